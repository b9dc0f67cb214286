// The real library on SDL's file-backed audio device: an effect and a song must come out as real
// samples, loud enough to hear and never clipped.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sound/dws.h"
#include "platform/sound/sdl_backend.h"
#include "platform/sound/soundfont.h"
#include "tests/support/game_folder.h"

namespace keldar {
namespace {

using namespace test;

struct Level {
    double peak = 0;
    double rms = 0;
    long clipped = 0;
};

Level measure(const std::vector<std::int16_t>& s, std::size_t fromFrame, std::size_t toFrame) {
    Level l;
    double sum = 0;
    std::size_t n = 0;
    for (std::size_t i = fromFrame * 2; i < toFrame * 2 && i < s.size(); ++i, ++n) {
        double v = s[i] / 32768.0;
        l.peak = std::max(l.peak, std::fabs(v));
        sum += v * v;
        if (s[i] >= 32767 || s[i] <= -32768) ++l.clipped;
    }
    l.rms = n ? std::sqrt(sum / static_cast<double>(n)) : 0;
    return l;
}

class DiskOutputTest : public GameFolderTest {
protected:
    void SetUp() override {
        GameFolderTest::SetUp();
        saved_ = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", path("out.raw").c_str(), 1);
        // Write as fast as the mixer can fill, a millisecond between buffers.
        setenv("SDL_DISKAUDIODELAY", "1", 1);
    }
    void TearDown() override {
        dws::dws_Kill();
        dws::setBackend(nullptr);
        setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
        GameFolderTest::TearDown();
    }
    std::string saved_;
};

TEST_F(DiskOutputTest, AnEffectAndASongComeOutUnclipped) {
    if (dws::findSoundFont().empty()) GTEST_SKIP() << "no General MIDI sound font installed";
    const std::string music = builtGameFolder() + "/MUSIC/";
    std::ifstream wavIn(music + "FANFARE.WAV", std::ios::binary);
    ASSERT_TRUE(wavIn) << "the built game folder has no FANFARE.WAV";
    std::vector<std::uint8_t> wav((std::istreambuf_iterator<char>(wavIn)), std::istreambuf_iterator<char>());

    auto sdl = std::make_shared<dws::SdlBackend>();
    dws::setBackend(sdl);
    dws::DetectResult detect;
    ASSERT_TRUE(dws::dws_DetectHardWare(detect));
    ASSERT_TRUE(detect.DigitalCaps & dws::kDigitalPlayback);
    ASSERT_NE(detect.MidiKinds, 0);
    dws::DriverSetup setup;
    setup.MidiKind = dws::kMidiMapper;
    setup.DigitalFormat = dws::kFormat44k;
    setup.Voices = 16;
    ASSERT_TRUE(dws::dws_Init(detect, setup)) << dws::dws_ErrNo();
    ASSERT_TRUE(sdl->waitForSynth(30000));
    dws::dws_XDig(256, 256);

    // The effect alone.
    vb::Long length = static_cast<vb::Long>(wav.size());
    ASSERT_TRUE(dws::dws_WAV2DWD(wav.data(), length, nullptr));
    std::vector<std::uint8_t> block(static_cast<std::size_t>(length));
    vb::Long fileLength = static_cast<vb::Long>(wav.size());
    ASSERT_TRUE(dws::dws_WAV2DWD(wav.data(), fileLength, block.data()));
    dws::PlayRequest play;
    play.Flags = dws::kPlayFixed1 | dws::kPlayFixed2;
    play.Buffer = reinterpret_cast<std::uintptr_t>(block.data());
    play.Repeat = 1;
    ASSERT_TRUE(dws::dws_DPlay(play)) << dws::dws_ErrNo();
    // Counted from when the effect sounds: the device may mix ahead of a busy machine's test.
    std::uint64_t effectFrom = sdl->framesMixed();
    EXPECT_GT(play.PlayNumber, 0);
    ASSERT_TRUE(sdl->waitForFrames(effectFrom + 2 * 44100, 30000));
    std::uint64_t songFrom = sdl->framesMixed();

    // Then a song, with the effect once more on top of it.
    dws::SongRequest song{music + "THEME.MID", 1};
    ASSERT_TRUE(dws::dws_MPlay(song)) << dws::dws_ErrNo();
    ASSERT_TRUE(dws::dws_DPlay(play));
    ASSERT_TRUE(sdl->waitForFrames(songFrom + 12 * 44100, 60000));
    vb::Long status = 0;
    ASSERT_TRUE(dws::dws_MSongStatus(status));
    EXPECT_EQ(status & 0xFFFF, 1);
    ASSERT_TRUE(dws::dws_Kill());

    std::ifstream out(path("out.raw"), std::ios::binary);
    std::vector<char> raw((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(raw.size() / 2);
    std::memcpy(samples.data(), raw.data(), samples.size() * 2);

    // The device writes buffers before the library's counting starts, so the file's frames are
    // found by their sound: nothing plays before the effect, and the song fills the end.
    std::size_t frames = samples.size() / 2;
    std::size_t first = 0;
    while (first < frames && std::abs(samples[first * 2]) < 300 && std::abs(samples[first * 2 + 1]) < 300) ++first;
    ASSERT_LT(first, frames) << "the file holds only silence";
    std::size_t effectFrames = static_cast<std::size_t>(songFrom - effectFrom);
    ASSERT_GE(frames, first + effectFrames + 11 * 44100) << "the song is missing from the file";
    Level effect = measure(samples, first, first + 44100);
    EXPECT_GT(effect.peak, 0.3);
    EXPECT_GT(effect.rms, 0.02);
    Level tune = measure(samples, frames - 10 * 44100, frames - 2 * 44100);
    EXPECT_GT(tune.peak, 0.1);
    EXPECT_GT(tune.rms, 0.01);
    Level all = measure(samples, 0, samples.size() / 2);
    EXPECT_EQ(all.clipped, 0);
    EXPECT_LT(all.peak, 0.99);
}

// The sound font loads while the program goes on: a song asked for at once counts as playing and
// sounds as soon as the synthesizer is ready.
TEST_F(DiskOutputTest, ASongAskedForWhileTheFontLoadsStartsWhenItIsReady) {
    if (dws::findSoundFont().empty()) GTEST_SKIP() << "no General MIDI sound font installed";
    auto sdl = std::make_shared<dws::SdlBackend>();
    dws::setBackend(sdl);
    dws::DetectResult detect;
    ASSERT_TRUE(dws::dws_DetectHardWare(detect));
    dws::DriverSetup setup;
    setup.MidiKind = dws::kMidiMapper;
    setup.DigitalFormat = dws::kFormat44k;
    setup.Voices = 16;
    ASSERT_TRUE(dws::dws_Init(detect, setup)) << dws::dws_ErrNo();
    dws::SongRequest song{builtGameFolder() + "/MUSIC/THEME.MID", 1};
    ASSERT_TRUE(dws::dws_MPlay(song)) << dws::dws_ErrNo();
    vb::Long status = 0;
    ASSERT_TRUE(dws::dws_MSongStatus(status));
    EXPECT_EQ(status & 0xFFFF, 1);
    ASSERT_TRUE(sdl->waitForSynth(30000));
    ASSERT_TRUE(sdl->waitForFrames(sdl->framesMixed() + 6 * 44100, 60000));
    ASSERT_TRUE(dws::dws_MSongStatus(status));
    EXPECT_EQ(status & 0xFFFF, 1);
    ASSERT_TRUE(dws::dws_Kill());

    std::ifstream out(path("out.raw"), std::ios::binary);
    std::vector<char> raw((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(raw.size() / 2);
    std::memcpy(samples.data(), raw.data(), samples.size() * 2);
    std::size_t frames = samples.size() / 2;
    ASSERT_GE(frames, 6u * 44100);
    Level tune = measure(samples, frames - 4 * 44100, frames);
    EXPECT_GT(tune.peak, 0.1);
    EXPECT_GT(tune.rms, 0.01);
}

}  // namespace
}  // namespace keldar
