#pragma once
// A game folder with a small sound table (sound 2 the volume sample, 11 the chime of effects
// switched on, both scaled against the effects volume), stub songs, the recording sound library,
// settings read from an empty store, and a 1024 x 768 screen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "characters/game_state.h"
#include "platform/forms/forms.h"
#include "platform/forms/testing.h"
#include "platform/sound/recording_backend.h"
#include "platform/vb/vb.h"
#include "shell/frmDirectory.h"
#include "shell/frmOptions.h"
#include "shell/music.h"
#include "shell/sound_library.h"
#include "startup/data_files.h"
#include "startup/globals.h"
#include "startup/registry_settings.h"
#include "startup/sound_table.h"
#include "tests/support/game_folder.h"

namespace keldar::test {

// A short mono 16-bit WAV.
inline std::string shortWav() {
    auto le = [](std::string& s, std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    const int frames = 441;
    std::string s = "RIFF";
    le(s, 36 + frames * 2, 4);
    s += "WAVEfmt ";
    le(s, 16, 4);
    le(s, 1, 2);
    le(s, 1, 2);
    le(s, 22050, 4);
    le(s, 44100, 4);
    le(s, 2, 2);
    le(s, 16, 2);
    s += "data";
    le(s, frames * 2, 4);
    for (int i = 0; i < frames; ++i)
        le(s, static_cast<std::uint32_t>(static_cast<std::int16_t>(std::lround(9000 * std::sin(i / 3.0)))) & 0xFFFF, 2);
    return s;
}

class OptionsTest : public GameFolderTest {
protected:
    void SetUp() override {
        GameFolderTest::SetUp();
        rec = std::make_shared<dws::RecordingBackend>();
        dws::setBackend(rec);
        vb::Screen.reset();
        vb::Screen.setSizePixels(1024, 768);
        vb::clearLastUnhandledError();
        // Songs fade on the manual clock, so nothing waits.
        vb::clock::setManual(vb::DateTime{vb::DateSerial(2024, 3, 1).serial + 0.5});
        gbSoundStarted = gbEnding = false;
        gudtWaveSlots.Erase();

        std::vector<SoundInfo> sounds(12);
        for (std::size_t i = 0; i < sounds.size(); ++i) sounds[i].Name = "Sound " + std::to_string(i);
        sounds[0].Name = "(none)";
        for (std::size_t i : {2u, 11u}) {
            sounds[i].WaveFile = "S" + std::to_string(i) + ".WAV";
            sounds[i].LevelMode = 1;  // levels scaled against the effects volume
            sounds[i].Level = 64;
            sounds[i].RightLevel = 64;
            sounds[i].VaryMode = 4;
            sounds[i].PitchMode = 4;
            writeFile("MUSIC/" + sounds[i].WaveFile, shortWav());
        }
        writeFile("DATA/KDATA29.KEL", packSoundFile(sounds));
        ASSERT_TRUE(kelReadDataFile("KDATA29.KEL"));
        for (bool canvas : {true, false}) {
            gbSoundCanvas = canvas;
            kelInitSongTable();
            for (long i = 0; i <= 9; ++i) writeFile("MUSIC/" + gsSongFiles(i), "MThd");
        }
        readSettings();
        gsProFont = "Courier New";
        gsngProFontSize = 9;
        gsNonProFont = "MS Sans Serif";
        gsngNonProFontSize = 8;
    }

    void TearDown() override {
        vb::unloadAllForms();
        vb::testing::flush();
        kelKillSound();
        gudtWaveSlots.Erase();
        dws::setBackend(nullptr);
        vb::setDrivesForTesting({});
        vb::Screen.reset();
        EXPECT_FALSE(vb::lastUnhandledError().has_value())
            << "a handler failed: " << (vb::lastUnhandledError() ? vb::lastUnhandledError()->Description : "");
        GameFolderTest::TearDown();
    }

    // Every flag off, then the settings of the store, as the start-up reads them.
    void readSettings() {
        for (bool* f : {&gbNoResize, &gbNoMusic, &gbNoFX, &gbNoPartyFX, &gbNoTiling, &gbNoDing, &gbNoLoadAutomap,
                        &gbNoHelpSound, &gbNoAutoSave, &gbNoGraphics, &gbNoBlinkCursor, &gbSoundCanvas, &gbMIDIVolume})
            *f = false;
        kelReadRegistry();
        kelInitSongTable();
    }

    // Starts the library and the effects as the start-up does; the log starts empty.
    void startSound() {
        ASSERT_TRUE(kelInitializeSound());
        ASSERT_TRUE(kelInitializeFX());
        rec->take();
    }

    std::string setting(const std::string& name) {
        return regGetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, name, REG_SZ);
    }

    // The settings file and the names of the values it holds.
    std::string store() const { return readFile("registry/HKEY_LOCAL_MACHINE.ini"); }
    std::vector<std::string> storedNames() const {
        std::vector<std::string> names;
        std::istringstream in(store());
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] == '"') names.push_back(line.substr(1, line.find('"', 1) - 1));
        return names;
    }

    // The texts of the message boxes shown so far.
    std::vector<std::string> boxes() const {
        std::vector<std::string> out;
        for (const auto& b : dialogs->shown)
            if (b.kind == "MsgBox") out.push_back(b.title + ": " + b.prompt);
        return out;
    }

    // The window as the player sees it (shown without waiting: the tests play the player).
    frmOptionsForm& open() {
        frmOptions->Show();
        return *frmOptions;
    }

    std::shared_ptr<dws::RecordingBackend> rec;
};

}  // namespace keldar::test
