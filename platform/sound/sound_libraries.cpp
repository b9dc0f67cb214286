/*
 * Loads three shared libraries at run time and hands out one table of their functions, so the
 * program itself need not link to them. One load serves the whole process: preload() can start it
 * early on another thread, and api() waits for it or, if nothing has started it, runs it on the
 * calling thread. The result, good or bad, is kept in a shared future, so a failed load is not
 * tried again.
 */
#include "platform/sound/sound_libraries.h"

#include <dlfcn.h>

#include <future>
#include <mutex>

namespace dws::libs {

namespace {

struct Loaded {
    Api api{};
    bool ok = false;
    std::string why;
};

// Stops at the first library that fails to open, leaving ok false and the reason in why. The order
// of names matters, because the lookups below pick a handle by its index: 0, 1 or 2.
Loaded load() {
    Loaded l;
    const char* names[] = {"libSDL2-2.0.so.0", "libSDL2_mixer-2.0.so.0", "libfluidsynth.so.3"};
    void* handles[3] = {};
    for (int i = 0; i < 3; ++i) {
        // Loaded for good: the process keeps them until it ends.
        handles[i] = ::dlopen(names[i], RTLD_NOW | RTLD_LOCAL);
        if (handles[i] == nullptr) {
            const char* e = ::dlerror();
            l.why = std::string(names[i]) + " could not be loaded: " + (e ? e : "unknown");
            return l;
        }
    }
    bool missing = false;
    // Only the first missing name is reported; later lookups still run but leave why alone.
    const auto find = [&](void* handle, const char* name, auto& fn) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(::dlsym(handle, name));
        if (fn == nullptr && !missing) {
            missing = true;
            l.why = std::string(name) + " is missing from the sound libraries";
        }
    };
    Api& a = l.api;
#define KELDAR_SOUND_FN(lib, name) find(handles[lib], #name, a.name)
    KELDAR_SOUND_FN(0, SDL_SetHint);
    KELDAR_SOUND_FN(0, SDL_InitSubSystem);
    KELDAR_SOUND_FN(0, SDL_QuitSubSystem);
    KELDAR_SOUND_FN(0, SDL_GetError);
    KELDAR_SOUND_FN(0, SDL_OpenAudioDevice);
    KELDAR_SOUND_FN(0, SDL_CloseAudioDevice);
    KELDAR_SOUND_FN(1, Mix_OpenAudioDevice);
    KELDAR_SOUND_FN(1, Mix_CloseAudio);
    KELDAR_SOUND_FN(1, Mix_AllocateChannels);
    KELDAR_SOUND_FN(1, Mix_ChannelFinished);
    KELDAR_SOUND_FN(1, Mix_HookMusic);
    KELDAR_SOUND_FN(1, Mix_HaltChannel);
    KELDAR_SOUND_FN(1, Mix_Playing);
    KELDAR_SOUND_FN(1, Mix_FreeChunk);
    KELDAR_SOUND_FN(1, Mix_QuickLoad_RAW);
    KELDAR_SOUND_FN(1, Mix_Volume);
    KELDAR_SOUND_FN(1, Mix_PlayChannel);
    KELDAR_SOUND_FN(2, fluid_set_log_function);
    KELDAR_SOUND_FN(2, new_fluid_settings);
    KELDAR_SOUND_FN(2, delete_fluid_settings);
    KELDAR_SOUND_FN(2, fluid_settings_setnum);
    KELDAR_SOUND_FN(2, fluid_settings_setint);
    KELDAR_SOUND_FN(2, fluid_settings_setstr);
    KELDAR_SOUND_FN(2, new_fluid_synth);
    KELDAR_SOUND_FN(2, delete_fluid_synth);
    KELDAR_SOUND_FN(2, fluid_synth_sfload);
    KELDAR_SOUND_FN(2, fluid_synth_all_sounds_off);
    KELDAR_SOUND_FN(2, fluid_synth_system_reset);
    KELDAR_SOUND_FN(2, fluid_synth_write_float);
    KELDAR_SOUND_FN(2, new_fluid_player);
    KELDAR_SOUND_FN(2, delete_fluid_player);
    KELDAR_SOUND_FN(2, fluid_player_add);
    KELDAR_SOUND_FN(2, fluid_player_set_loop);
    KELDAR_SOUND_FN(2, fluid_player_play);
    KELDAR_SOUND_FN(2, fluid_player_stop);
    KELDAR_SOUND_FN(2, fluid_player_get_status);
    KELDAR_SOUND_FN(2, fluid_is_midifile);
#undef KELDAR_SOUND_FN
    // Searched among what FluidSynth loaded; absent when it was built without OpenMP.
    a.omp_set_num_threads = reinterpret_cast<void (*)(int)>(::dlsym(handles[2], "omp_set_num_threads"));
    // A null omp_set_num_threads does not count as missing, so callers must test that pointer
    // before using it.
    l.ok = !missing;
    return l;
}

std::mutex gMutex;
std::shared_future<Loaded> gLoading;

// The first caller's launch policy decides how the load runs; later ones are ignored. The lock
// covers only the creation of the future, not the load.
std::shared_future<Loaded> loading(std::launch how) {
    std::lock_guard lock(gMutex);
    if (!gLoading.valid()) gLoading = std::async(how, load).share();
    return gLoading;
}

}  // namespace

// Returns without waiting although the returned future is dropped, since gLoading still holds the
// shared state.
void preload() { loading(std::launch::async); }

const Api* api(std::string* why) {
    // The reference stays valid after the temporary future is gone because gLoading owns the same
    // result.
    const Loaded& l = loading(std::launch::deferred).get();
    if (why) *why = l.why;
    return l.ok ? &l.api : nullptr;
}

}  // namespace dws::libs
