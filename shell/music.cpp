/*
 * Chooses, plays and fades MIDI songs, with mbFading as the lock between them. kelChooseNewMIDI
 * turns the party's place into a song number, and kelPlayMIDI fades out a running song, starts the
 * new file and applies the volume. A fade handles window events while it waits, so another song
 * request can arrive in the middle; the flag turns it away. kelInitSongTable has to fill in the
 * file names before the first song is played.
 */
#include "shell/music.h"

#include <cmath>

#include "characters/game_state.h"
#include "city/windows/frmCityMain.h"
#include "platform/forms/event_wait.h"
#include "platform/sound/dws.h"
#include "platform/vb/vb.h"
#include "platform/win32/winmm.h"
#include "shell/form_helpers.h"
#include "shell/sound_library.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/globals.h"

namespace keldar {

vb::FixedArray<std::string, 0, 9> gsSongFiles;
bool mbFading = false;

namespace {

using vb::Integer;
using vb::Long;

bool modCityWindowLoaded() { return IsFormLoaded(frmCityMain); }

Long checked32(long long v) {
    if (v < -2147483648LL || v > 2147483647LL) vb::raise(vb::errOverflow);
    return static_cast<Long>(v);
}

Integer checked16(long v) {
    if (v < -32768 || v > 32767) vb::raise(vb::errOverflow);
    return static_cast<Integer>(v);
}

}  // namespace

void kelInitSongTable() {
    static const char* plain[10] = {"CITY.MID",    "CITY2.MID", "MAIN.MID", "DUNGEON.MID", "INTRO.MID",
                                    "GENERAL.MID", "GEN2.MID",  "GEN3.MID", "EERIE3.MID",  "THEME.MID"};
    static const char* canvas[10] = {"CITYSC.MID",   "CITY2SC.MID", "MAINSC.MID", "DUNGEOSC.MID", "INTROSC.MID",
                                     "GENERASC.MID", "GEN2SC.MID",  "GEN3SC.MID", "EERIE3SC.MID", "THEMESC.MID"};
    // The names are copied for the setting as it is now, so a change of gbSoundCanvas takes effect
    // only after another call.
    for (int i = 0; i < 10; ++i) gsSongFiles(i) = gbSoundCanvas ? canvas[i] : plain[i];
}

bool kelSongPlaying() {
    Long status = 0;
    dws::dws_MSongStatus(status);
    return (status & 0xFFFF) == 1;
}

void kelPlayMIDI(Integer song) {
    if (gbNoMusic || gbEnding || mbFading) return;
    if (kelSongPlaying()) kelFadeMIDI();
    std::string path = gsBasePath + "MUSIC\\" + gsSongFiles(song);
    if (!FileExists(path)) {
        if (gbInGame) kelReportError("Error finding " + path + "!");
        return;
    }
    dws::SongRequest request{path, 1};
    bool ok = dws::dws_MPlay(request) != 0;
    // A fade leaves the device at its last low step, so the music volume is set again for the new
    // song.
    kelChangeMIDIVolume(giMusicVolume);
    if (!ok) dwsShowError();
}

void kelChooseNewMIDI() {
    kelGuard("MUSIC:kelChooseNewMIDI", "!", [&] {
        if (gbNoMusic || gbEnding || mbFading) return;
        Integer song;
        if (!modCityWindowLoaded() && !gbInGame) {
            song = 9;
        } else if (gudtCharacters(0).DungeonLevel == 0) {
            song = static_cast<Integer>(vb::Int(2 * vb::Rnd()));
        } else {
            // Rnd stays below 1, so this gives 2 to 9; the town's draw above gives 0 or 1.
            song = static_cast<Integer>(vb::Int(8 * vb::Rnd()) + 2);
        }
        kelPlayMIDI(song);
    });
}

void kelFadeMIDI() {
    if (mbFading) return;
    mbFading = true;
    kelTry(
        [&] {
            if (!kelSongPlaying()) return;
            Integer remembered = giMusicVolume;
            double v = giMusicVolume;
            vb::Single t = vb::Timer();
            while (v > 0) {
                // Timer falls back to 0 at midnight; the absolute difference is then large, and
                // the fade goes on instead of waiting.
                if (std::fabs(vb::Timer() - t) > 0.05f) {
                    v -= 10;
                    // From 127 the steps run 117, 107 and so on down to 7; the next would be -3,
                    // so the loop ends and the song is cleared.
                    if (v < 1) break;
                    // kelChangeMIDIVolume may write to its argument, so it gets a copy.
                    Integer copy = vb::CInt(v);
                    kelChangeMIDIVolume(copy);
                    t = vb::Timer();
                } else {
                    // The windows keep painting while the song fades.
                    vb::waitWithEvents(10);
                }
            }
            dws::dws_MClear();
            giMusicVolume = remembered;
        },
        [](const vb::Error&) {});
    // Reached after an early return or an error too; a flag left set would block later songs.
    mbFading = false;
}

bool kelStopMIDI() {
    return kelTry([&] { dws::dws_MClear(); }, [](const vb::Error&) {});
}

bool kelInitializeMIDI() {
    bool result = false;
    kelTry(
        [&] {
            if (gbNoMusic) return;
            kelChangeMIDIVolume(giMusicVolume);
            result = true;
        },
        [&](const vb::Error&) { result = false; });
    return result;
}

void kelChangeMIDIVolume(Integer& volume) {
    kelGuard("MUSIC:kelChangeMIDIVolume", "!", [&] {
        if (!gbMIDIVolume) return;
        // The cap also keeps the next product in range: 127 * 256 is 32512, while 128 * 256 would
        // overflow an Integer.
        if (volume > 127) volume = 127;
        Integer half = checked16(static_cast<long>(volume) * 256);
        // Both 16-bit halves carry the same level, one per stereo channel: 32512 becomes
        // 0x7F007F00.
        Long value = checked32(static_cast<long long>(checked32(static_cast<long long>(half) * 65536)) + half);
        gudtSoundDriverInfo.MidiDevice = 0;
        Long reserved = 0;
        dws::dws_DGetInfo(gudtSoundDriverInfo, reserved);
        win32::midiOutSetVolume(static_cast<std::uint32_t>(gudtSoundDriverInfo.MidiDevice),
                                static_cast<std::uint32_t>(value));
    });
}

}  // namespace keldar
