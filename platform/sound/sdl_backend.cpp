#include "platform/sound/sdl_backend.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/sound/dwd.h"
#include "platform/sound/sound_libraries.h"
#include "platform/sound/soundfont.h"

namespace dws {

namespace {

// The loaded sound libraries: set by the first detect or open that finds them, before any call.
const libs::Api* gSound = nullptr;
bool haveLibraries(std::string* why = nullptr) {
    if (!gSound) gSound = libs::api(why);
    return gSound != nullptr;
}

}  // namespace

}  // namespace dws

// Every call of the libraries goes through the functions loaded.
#define SDL_SetHint (::dws::gSound->SDL_SetHint)
#define SDL_InitSubSystem (::dws::gSound->SDL_InitSubSystem)
#define SDL_QuitSubSystem (::dws::gSound->SDL_QuitSubSystem)
#define SDL_GetError (::dws::gSound->SDL_GetError)
#define SDL_OpenAudioDevice (::dws::gSound->SDL_OpenAudioDevice)
#define SDL_CloseAudioDevice (::dws::gSound->SDL_CloseAudioDevice)
#define Mix_OpenAudioDevice (::dws::gSound->Mix_OpenAudioDevice)
#define Mix_CloseAudio (::dws::gSound->Mix_CloseAudio)
#define Mix_AllocateChannels (::dws::gSound->Mix_AllocateChannels)
#define Mix_ChannelFinished (::dws::gSound->Mix_ChannelFinished)
#define Mix_HookMusic (::dws::gSound->Mix_HookMusic)
#define Mix_HaltChannel (::dws::gSound->Mix_HaltChannel)
#define Mix_Playing (::dws::gSound->Mix_Playing)
#define Mix_FreeChunk (::dws::gSound->Mix_FreeChunk)
#define Mix_QuickLoad_RAW (::dws::gSound->Mix_QuickLoad_RAW)
#define Mix_Volume (::dws::gSound->Mix_Volume)
#define Mix_PlayChannel (::dws::gSound->Mix_PlayChannel)
#define fluid_set_log_function (::dws::gSound->fluid_set_log_function)
#define new_fluid_settings (::dws::gSound->new_fluid_settings)
#define delete_fluid_settings (::dws::gSound->delete_fluid_settings)
#define fluid_settings_setnum (::dws::gSound->fluid_settings_setnum)
#define fluid_settings_setint (::dws::gSound->fluid_settings_setint)
#define fluid_settings_setstr (::dws::gSound->fluid_settings_setstr)
#define new_fluid_synth (::dws::gSound->new_fluid_synth)
#define delete_fluid_synth (::dws::gSound->delete_fluid_synth)
#define fluid_synth_sfload (::dws::gSound->fluid_synth_sfload)
#define fluid_synth_all_sounds_off (::dws::gSound->fluid_synth_all_sounds_off)
#define fluid_synth_system_reset (::dws::gSound->fluid_synth_system_reset)
#define fluid_synth_write_float (::dws::gSound->fluid_synth_write_float)
#define new_fluid_player (::dws::gSound->new_fluid_player)
#define delete_fluid_player (::dws::gSound->delete_fluid_player)
#define fluid_player_add (::dws::gSound->fluid_player_add)
#define fluid_player_set_loop (::dws::gSound->fluid_player_set_loop)
#define fluid_player_play (::dws::gSound->fluid_player_play)
#define fluid_player_stop (::dws::gSound->fluid_player_stop)
#define fluid_player_get_status (::dws::gSound->fluid_player_get_status)
#define fluid_is_midifile (::dws::gSound->fluid_is_midifile)

namespace dws {

namespace {

constexpr int kMaxVoices = 64;
constexpr int kChunkFrames = 1024;

// Above this level the music is bent smoothly towards full scale instead of clipping.
constexpr float kKnee = 0.8f;

float softLimit(float x) {
    float a = std::fabs(x);
    if (a <= kKnee) return x;
    float over = (a - kKnee) / (1.0f - kKnee);
    float y = kKnee + (1.0f - kKnee) * std::tanh(over);
    return x < 0 ? -y : y;
}

void quietFluidLog() {
    static std::once_flag once;
    std::call_once(once, [] {
        fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
        fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
        fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    });
}

// FluidSynth built with OpenMP reads a sound font's samples in a parallel region, which starts a
// team as big as the machine whose threads then spin for a while after it. The team of the thread
// that loads is held to that thread alone (the runtime is only there when FluidSynth brought it).
void loadOnThisThreadOnly() {
    if (gSound->omp_set_num_threads) gSound->omp_set_num_threads(1);
}

}  // namespace

struct SdlBackend::Impl {
    // A play that sounds on a channel, or waits for an earlier one.
    struct Play {
        int playNumber = 0;
        int after = 0;
        std::uintptr_t buffer = 0;
        int repeat = 1;
        std::vector<std::int16_t> samples;
        Mix_Chunk* chunk = nullptr;
    };

    // Everything below the device lock: the mixer is only called with `m` held, and the mixer's
    // own callbacks never take `m`, so the two cannot wait on each other.
    std::mutex m;
    bool opened = false;
    int voices = 16;
    int masterLeft = 256, masterRight = 256;
    std::map<int, Play> active;  // by channel
    std::deque<Play> waiting;

    // Channels that finished, reported from the mixer's thread to the worker.
    std::mutex fm;
    std::condition_variable fcv;
    std::deque<std::pair<int, int>> finished;  // channel, play number
    bool stopWorker = false;
    std::thread worker;
    std::array<std::atomic<int>, kMaxVoices> channelPlay{};

    // The synthesizer, for the whole session. Its sound font loads on a thread of its own, so
    // opening the device does not wait for it; a song asked for meanwhile starts when it is ready.
    std::mutex mm;
    std::condition_variable synthCv;
    std::string soundFont;
    bool searched = false;
    bool loading = false;
    std::thread loader;
    std::string loadWarning;  // said on the caller's thread: the warning sink may touch windows
    struct Song {
        std::string path;
        int playCount = 1;
    };
    std::optional<Song> pendingSong;
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr;
    std::atomic<std::uint16_t> songLeft{0xFFFF}, songRight{0xFFFF};
    std::vector<float> bufL, bufR;
    bool midiOn = false;

    // Closing the device waits for its thread to play out what it holds (SDL lets it drain for two
    // buffers): that wait runs here, after the mixer is silent, so the game's shut-down goes on.
    std::thread closer;
    void waitForClose() {
        if (closer.joinable()) closer.join();
    }

    std::atomic<std::uint64_t> mixed{0};
    std::mutex mixedM;
    std::condition_variable mixedCv;

    static std::atomic<Impl*> current;

    ~Impl() {
        waitForClose();
        if (loader.joinable()) loader.join();
        if (player) delete_fluid_player(player);
        if (synth) delete_fluid_synth(synth);
        if (settings) delete_fluid_settings(settings);
    }

    const std::string& font() {
        if (!searched) {
            searched = true;
            std::vector<std::string> tried;
            soundFont = findSoundFont(&tried);
            if (soundFont.empty()) {
                std::string list;
                for (const auto& t : tried) list += (list.empty() ? "" : ", ") + t;
                warn(
                    "No General MIDI sound font found (set KELDAR_SOUNDFONT or the registry value SoundFont; looked at " +
                    list + "); music is off.");
            }
        }
        return soundFont;
    }

    // The synthesizer is made on the first open that wants music and kept for the session. True
    // when there is (or will be) one.
    bool makeSynth() {
        std::lock_guard lock(mm);
        if (synth || loading) return true;
        if (font().empty()) return false;
        quietFluidLog();
        loading = true;
        if (loader.joinable()) loader.join();
        loader = std::thread([this, font = soundFont] { loadSynth(font); });
        return true;
    }

    void loadSynth(const std::string& font) {
        loadOnThisThreadOnly();
        fluid_settings_t* made = new_fluid_settings();
        fluid_settings_setnum(made, "synth.sample-rate", dwd::kRate);
        fluid_settings_setnum(made, "synth.gain", kSynthGain);
        fluid_settings_setint(made, "synth.cpu-cores", 1);
        fluid_settings_setstr(made, "player.timing-source", "sample");
        fluid_synth_t* loaded = new_fluid_synth(made);
        bool ok = loaded && fluid_synth_sfload(loaded, font.c_str(), 1) != FLUID_FAILED;
        std::lock_guard lock(mm);
        loading = false;
        if (ok) {
            settings = made;
            synth = loaded;
            if (pendingSong) startSong(pendingSong->path, pendingSong->playCount);
        } else {
            loadWarning = "The sound font " + font + " could not be loaded; music is off.";
            if (loaded) delete_fluid_synth(loaded);
            delete_fluid_settings(made);
            soundFont.clear();
        }
        pendingSong.reset();
        synthCv.notify_all();
    }

    // With mm held and the synthesizer there.
    int startSong(const std::string& hostPath, int playCount) {
        if (player) {
            fluid_player_stop(player);
            delete_fluid_player(player);
            player = nullptr;
        }
        fluid_synth_all_sounds_off(synth, -1);
        fluid_synth_system_reset(synth);
        player = new_fluid_player(synth);
        if (!player || fluid_player_add(player, hostPath.c_str()) != FLUID_OK) {
            if (player) delete_fluid_player(player);
            player = nullptr;
            return errNotSupported;
        }
        fluid_player_set_loop(player, std::max(1, playCount));
        if (fluid_player_play(player) != FLUID_OK) return errNotSupported;
        return 0;
    }

    // Passes on what the loading thread could not do.
    void sayLoadWarning() {
        std::string text;
        {
            std::lock_guard lock(mm);
            text.swap(loadWarning);
        }
        if (!text.empty()) warn(text);
    }

    static void channelDone(int channel) {
        Impl* self = current.load();
        if (!self || channel < 0 || channel >= kMaxVoices) return;
        {
            std::lock_guard lock(self->fm);
            self->finished.emplace_back(channel, self->channelPlay[static_cast<std::size_t>(channel)].load());
        }
        self->fcv.notify_one();
    }

    static void musicHook(void* ud, Uint8* stream, int len) {
        auto* self = static_cast<Impl*>(ud);
        int frames = len / 4;
        auto* out = reinterpret_cast<std::int16_t*>(stream);
        {
            std::lock_guard lock(self->mm);
            if (self->synth && self->midiOn) {
                self->bufL.resize(static_cast<std::size_t>(frames));
                self->bufR.resize(static_cast<std::size_t>(frames));
                fluid_synth_write_float(self->synth, frames, self->bufL.data(), 0, 1, self->bufR.data(), 0, 1);
                float gl = self->songLeft.load() / 65535.0f, gr = self->songRight.load() / 65535.0f;
                for (int i = 0; i < frames; ++i) {
                    out[2 * i] = static_cast<std::int16_t>(
                        std::lround(softLimit(self->bufL[static_cast<std::size_t>(i)] * gl) * 32767.0f));
                    out[2 * i + 1] = static_cast<std::int16_t>(
                        std::lround(softLimit(self->bufR[static_cast<std::size_t>(i)] * gr) * 32767.0f));
                }
            } else {
                std::fill(stream, stream + len, 0);
            }
        }
        self->mixed.fetch_add(static_cast<std::uint64_t>(frames));
        self->mixedCv.notify_all();
    }

    int freeChannel() {
        for (int c = 0; c < voices; ++c)
            if (!active.count(c) && !Mix_Playing(c)) return c;
        return -1;
    }

    bool known(int playNumber) {
        for (const auto& [c, p] : active)
            if (p.playNumber == playNumber) return true;
        for (const auto& p : waiting)
            if (p.playNumber == playNumber) return true;
        return false;
    }

    // Starts a play on a free channel; an error number otherwise.
    int start(Play&& p) {
        int c = freeChannel();
        if (c < 0) return errNoSpaceForSound;
        Uint32 bytes = static_cast<Uint32>(p.samples.size() * sizeof(std::int16_t));
        p.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(p.samples.data()), bytes);
        if (!p.chunk) return errBadDPlay;
        channelPlay[static_cast<std::size_t>(c)] = p.playNumber;
        Mix_Volume(c, MIX_MAX_VOLUME);
        Mix_Chunk* chunk = p.chunk;
        int loops = p.repeat - 1;
        active[c] = std::move(p);
        if (Mix_PlayChannel(c, chunk, loops) < 0) {
            Mix_FreeChunk(chunk);
            active.erase(c);
            return errBadDPlay;
        }
        return 0;
    }

    // A play is over (or was dropped): the plays waiting for it start now, in the order they came.
    void release(int playNumber) {
        std::deque<int> done{playNumber};
        while (!done.empty()) {
            int n = done.front();
            done.pop_front();
            for (auto it = waiting.begin(); it != waiting.end();) {
                if (it->after != n) {
                    ++it;
                    continue;
                }
                Play p = std::move(*it);
                it = waiting.erase(it);
                int number = p.playNumber;
                if (start(std::move(p)) != 0) done.push_back(number);
            }
        }
    }

    void runWorker() {
        for (;;) {
            std::pair<int, int> item;
            {
                std::unique_lock lock(fm);
                fcv.wait(lock, [&] { return stopWorker || !finished.empty(); });
                if (finished.empty()) return;
                item = finished.front();
                finished.pop_front();
            }
            std::lock_guard lock(m);
            auto it = active.find(item.first);
            if (it == active.end() || it->second.playNumber != item.second) continue;
            if (Mix_Playing(item.first)) continue;
            Mix_FreeChunk(it->second.chunk);
            active.erase(it);
            release(item.second);
        }
    }
};

std::atomic<SdlBackend::Impl*> SdlBackend::Impl::current{nullptr};

SdlBackend::SdlBackend() : d(std::make_unique<Impl>()) {}

SdlBackend::~SdlBackend() { close(); }

bool SdlBackend::detect(DetectResult& result) {
    d->waitForClose();
    result = DetectResult{};
    if (std::string why; !haveLibraries(&why)) {
        warn("No sound libraries (" + why + "); sound and music are off.");
        return true;
    }
    bool opened;
    {
        std::lock_guard lock(d->m);
        opened = d->opened;
    }
    bool device = opened;
    if (!opened) {
        // SDL would otherwise turn SIGINT and SIGTERM into quit events nobody reads, and the game
        // could then only be stopped with SIGKILL.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            SDL_AudioSpec want{}, have{};
            want.freq = static_cast<int>(dwd::kRate);
            want.format = AUDIO_S16SYS;
            want.channels = 2;
            // A short buffer: closing the probe waits for the device's thread to finish one.
            want.samples = 64;
            if (SDL_AudioDeviceID probe = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0)) {
                SDL_CloseAudioDevice(probe);
                device = true;
            }
        }
        if (!device) warn(std::string("No audio device (") + SDL_GetError() + "); sound and music are off.");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (!device) return true;
    result.DigitalCaps = kDigitalPlayback | kDigital44k;
    std::lock_guard lock(d->mm);
    if (!d->font().empty()) result.MidiKinds = kMidiGenericSynth | kMidiMapper;
    return true;
}

int SdlBackend::open(const DetectResult&, const DriverSetup& setup) {
    d->waitForClose();
    if (!haveLibraries()) return errNotSupported;
    std::lock_guard lock(d->m);
    if (d->opened) return errAlreadyInitialized;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        warn(std::string("The audio device could not be started: ") + SDL_GetError());
        return errNotSupported;
    }
    // Always 44.1 kHz 16-bit stereo, whatever format was asked for; no changes allowed: SDL converts
    // for the device, so buffers stay in the library's format.
    if (Mix_OpenAudioDevice(static_cast<int>(dwd::kRate), AUDIO_S16SYS, 2, kChunkFrames, nullptr, 0) != 0) {
        warn(std::string("The audio device could not be opened: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return errNotSupported;
    }
    d->voices = std::clamp<int>(setup.Voices, 1, kMaxVoices);
    Mix_AllocateChannels(d->voices);
    d->mixed = 0;
    Impl::current = d.get();
    Mix_ChannelFinished(&Impl::channelDone);
    d->stopWorker = false;
    d->worker = std::thread([this] { d->runWorker(); });
    d->midiOn = setup.MidiKind != 0 && d->makeSynth();
    Mix_HookMusic(&Impl::musicHook, d.get());
    d->opened = true;
    return 0;
}

void SdlBackend::close() {
    if (!d) return;
    {
        std::lock_guard lock(d->m);
        if (!d->opened) return;
        d->waiting.clear();
        Mix_HaltChannel(-1);
    }
    {
        std::lock_guard lock(d->fm);
        d->stopWorker = true;
    }
    d->fcv.notify_one();
    if (d->worker.joinable()) d->worker.join();
    std::lock_guard lock(d->m);
    Mix_HookMusic(nullptr, nullptr);
    Mix_ChannelFinished(nullptr);
    for (auto& [c, p] : d->active) Mix_FreeChunk(p.chunk);
    d->active.clear();
    d->finished.clear();
    Impl::current = nullptr;
    // Nothing plays any more (the channels are halted, the music hook is gone).
    d->closer = std::thread([] {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    });
    {
        std::lock_guard mlock(d->mm);
        d->pendingSong.reset();
        if (d->player) {
            fluid_player_stop(d->player);
            delete_fluid_player(d->player);
            d->player = nullptr;
        }
        if (d->synth) fluid_synth_system_reset(d->synth);
    }
    d->opened = false;
}

void SdlBackend::setMasterVolume(int left, int right) {
    std::lock_guard lock(d->m);
    d->masterLeft = left;
    d->masterRight = right;
}

int SdlBackend::play(const Voice& v) {
    std::lock_guard lock(d->m);
    if (!d->opened) return errNotInitialized;
    Impl::Play p;
    p.playNumber = v.playNumber;
    p.after = v.after;
    p.buffer = v.buffer;
    p.repeat = v.repeat;
    // The play gets its own copy at its pitch and levels, so the caller's buffer is not read later.
    double speed = v.pitch / 256.0 * static_cast<double>(v.wave.rate) / dwd::kRate;
    p.samples =
        dwd::render(v.wave, speed, v.left / 256.0 * d->masterLeft / 256.0, v.right / 256.0 * d->masterRight / 256.0);
    if (p.samples.empty()) return 0;
    if (p.after > 0 && d->known(p.after)) {
        d->waiting.push_back(std::move(p));
        return 0;
    }
    return d->start(std::move(p));
}

void SdlBackend::stopWaves() {
    std::lock_guard lock(d->m);
    if (!d->opened) return;
    d->waiting.clear();
    Mix_HaltChannel(-1);
}

bool SdlBackend::inUse(std::uintptr_t buffer) {
    std::lock_guard lock(d->m);
    for (const auto& [c, p] : d->active)
        if (p.buffer == buffer && Mix_Playing(c)) return true;
    for (const auto& p : d->waiting)
        if (p.buffer == buffer) return true;
    return false;
}

int SdlBackend::playSong(const std::string& hostPath, int playCount) {
    d->sayLoadWarning();
    if (!d->opened) return errNotInitialized;
    if (!d->midiOn) return 0;  // no synthesizer: the song is silent, as the log says
    if (!fluid_is_midifile(hostPath.c_str())) return errNotSupported;
    std::lock_guard lock(d->mm);
    if (d->synth) return d->startSong(hostPath, playCount);
    if (d->loading) d->pendingSong = Impl::Song{hostPath, playCount};
    return 0;  // a font that failed to load leaves the song silent
}

bool SdlBackend::songPlaying() {
    d->sayLoadWarning();
    std::lock_guard lock(d->mm);
    if (d->pendingSong) return true;
    return d->player && fluid_player_get_status(d->player) == FLUID_PLAYER_PLAYING;
}

void SdlBackend::stopSong() {
    std::lock_guard lock(d->mm);
    d->pendingSong.reset();
    if (!d->player) return;
    fluid_player_stop(d->player);
    delete_fluid_player(d->player);
    d->player = nullptr;
    fluid_synth_all_sounds_off(d->synth, -1);
}

void SdlBackend::setSongVolume(std::uint16_t left, std::uint16_t right) {
    d->songLeft = left;
    d->songRight = right;
}

int SdlBackend::midiDevice() { return d->opened && d->midiOn ? 0 : -1; }

std::uint64_t SdlBackend::framesMixed() const { return d->mixed.load(); }

void SdlBackend::waitForClose() { d->waitForClose(); }

bool SdlBackend::waitForSynth(int timeoutMs) {
    std::unique_lock lock(d->mm);
    d->synthCv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return !d->loading; });
    return d->synth != nullptr;
}

bool SdlBackend::waitForFrames(std::uint64_t frames, int timeoutMs) {
    std::unique_lock lock(d->mixedM);
    return d->mixedCv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return d->mixed.load() >= frames; });
}

}  // namespace dws
