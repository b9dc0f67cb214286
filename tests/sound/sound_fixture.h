/*
 * Builds small WAV files and sound records in code, and gives the sound tests a fixture that runs
 * the game's sound layer against a recording backend. SetUp installs that backend and puts the
 * sound globals in a known state; a test can then write its table with loadTable and bring the
 * library up with start. The plays the backend records are traced back through gudtWaveSlots and
 * giWaveHandles to sound numbers. TearDown stops the sound before it takes the backend away.
 */
#pragma once
// A game folder with a small sound table, a few short WAV files and the recording sound library.
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "characters/game_state.h"
#include "platform/sound/recording_backend.h"
#include "platform/vb/vb.h"
#include "shell/music.h"
#include "shell/sound_effects.h"
#include "shell/sound_library.h"
#include "startup/character_record.h"
#include "startup/data_files.h"
#include "startup/globals.h"
#include "startup/sound_table.h"
#include "tests/support/game_folder.h"

namespace keldar::test {

// A mono 16-bit WAV of a sine, `frames` long at `rate`.
inline std::string sineWav(int frames, int rate = 22050, double hz = 440) {
    auto le = [](std::string& s, std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    std::string s = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the samples. For 2205 frames that is 36 + 4410 = 4446.
    le(s, 36 + static_cast<std::uint32_t>(frames) * 2, 4);
    s += "WAVEfmt ";
    le(s, 16, 4);
    le(s, 1, 2);
    le(s, 1, 2);
    le(s, static_cast<std::uint32_t>(rate), 4);
    // Bytes per second, then bytes per frame and bits per sample; these must agree with 16-bit
    // mono, so a frame is 2 bytes.
    le(s, static_cast<std::uint32_t>(rate) * 2, 4);
    le(s, 2, 2);
    le(s, 16, 2);
    s += "data";
    le(s, static_cast<std::uint32_t>(frames) * 2, 4);
    for (int i = 0; i < frames; ++i)
        le(s,
           static_cast<std::uint32_t>(
               static_cast<std::int16_t>(std::lround(12000 * std::sin(2 * 3.14159265 * hz * i / rate)))) &
               0xFFFF,
           2);
    return s;
}

// An empty wave is named "(none)" but keeps an empty WaveFile, which loadTable takes as a sound
// without a file.
inline SoundInfo sound(const std::string& wave, vb::Integer level = 0, vb::Integer levelMode = 0,
                       vb::Integer varyMode = 4, vb::Integer pitchVary = 0, vb::Integer pitchMode = 4,
                       vb::Integer rightLevel = 0) {
    SoundInfo s;
    s.Name = wave.empty() ? "(none)" : wave;
    s.WaveFile = wave;
    s.Level = level;
    s.RightLevel = rightLevel;
    s.LevelMode = levelMode;
    s.VaryMode = varyMode;
    s.PitchVary = pitchVary;
    s.PitchMode = pitchMode;
    return s;
}

class SoundTest : public GameFolderTest {
protected:
    void SetUp() override {
        GameFolderTest::SetUp();
        rec = std::make_shared<dws::RecordingBackend>();
        dws::setBackend(rec);
        gbNoFX = gbNoMusic = gbMIDIVolume = gbSoundCanvas = gbEnding = gbSoundStarted = false;
        giFXVolume = giMusicVolume = 128;
        giMIDICaps = 16;
        giLastSoundNumber = 0;
        gudtWaveSlots.Erase();
        gudtCharacters.ReDim(0, 0);
    }
    void TearDown() override {
        // Has to run while the recorder is still installed, so that the stop goes to the same
        // backend as the start.
        kelKillSound();
        gudtWaveSlots.Erase();
        dws::setBackend(nullptr);
        GameFolderTest::TearDown();
    }

    // Writes the table as DATA\KDATA29.KEL, reads it back as the game does, and writes a WAV file
    // for every name the table holds.
    void loadTable(const std::vector<SoundInfo>& sounds) {
        writeFile("DATA/KDATA29.KEL", packSoundFile(sounds));
        ASSERT_TRUE(kelReadDataFile("KDATA29.KEL"));
        // An existing file is kept, so sounds that share a wave write it once. The 2205 frames
        // last a tenth of a second.
        for (const auto& s : sounds)
            if (!s.WaveFile.empty() && !exists("MUSIC/" + s.WaveFile)) writeFile("MUSIC/" + s.WaveFile, sineWav(2205));
    }

    // Starts the library and the effects as the start-up does.
    void start() {
        ASSERT_TRUE(kelInitializeSound());
        ASSERT_TRUE(kelInitializeFX());
        // Drops the start-up calls from the log, so a test sees only what it causes itself.
        rec->take();
    }

    // The plays the library has been handed, with the sound number whose wave each one plays.
    struct Played {
        int sound;
        dws::Voice voice;
    };
    std::vector<Played> played() const {
        std::vector<Played> out;
        for (const auto& p : rec->plays) {
            // Stays -1 when no loaded sound owns the buffer; a handle of 0 means the sound has no
            // slot.
            int number = -1;
            for (long i = 0; i <= giWaveHandles.UBound(); ++i) {
                vb::Integer h = giWaveHandles(i);
                if (h > 0 && gudtWaveSlots.inBounds(h) && gudtWaveSlots(h).Buffer == p.voice.buffer)
                    number = static_cast<int>(i);
            }
            out.push_back({number, p.voice});
        }
        return out;
    }
    std::vector<int> playedNumbers() const {
        std::vector<int> n;
        for (const auto& p : played()) n.push_back(p.sound);
        return n;
    }

    // The lines appended to KERROR.TXT.
    std::vector<std::string> errorLog() const {
        std::vector<std::string> lines;
        std::string text = exists("KERROR.TXT") ? readFile("KERROR.TXT") : "";
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            // A last line without a newline still counts: end becomes the text size and the next
            // start ends the loop.
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty()) lines.push_back(line);
            start = end + 1;
        }
        return lines;
    }

    std::shared_ptr<dws::RecordingBackend> rec;
};

}  // namespace keldar::test
