// Music: the song table, the song for the party's place, the fade, and the MIDI device volume.
#include <gmock/gmock.h>

#include <set>

#include "startup/character_record.h"
#include "tests/sound/sound_fixture.h"

namespace keldar {
namespace {

using namespace test;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class MusicTest : public SoundTest {
protected:
    // Writes a small file for every song of both sets, so a test may switch sets and still find
    // its songs. The table is filled again after each change of gbSoundCanvas, because the names
    // come from that flag; the plain set goes last and stays in force.
    void SetUp() override {
        SoundTest::SetUp();
        gbSoundCanvas = true;
        kelInitSongTable();
        for (long i = 0; i <= 9; ++i) writeFile("MUSIC/" + gsSongFiles(i), "MThd");
        gbSoundCanvas = false;
        kelInitSongTable();
        for (long i = 0; i <= 9; ++i) writeFile("MUSIC/" + gsSongFiles(i), "MThd");
        ASSERT_TRUE(kelInitializeSound());
        // Drops what the start itself recorded, so each test sees only its own calls.
        rec->take();
    }

    // The file name of the song that plays now.
    std::string playing() const {
        // The back-end holds the path with forward slashes. With no song the string is empty and
        // comes back as it is.
        std::size_t slash = rec->song.find_last_of('/');
        return slash == std::string::npos ? rec->song : rec->song.substr(slash + 1);
    }

    // Returns the left and right words of the volume changes since the last take. Taking empties
    // the record, so entries of other kinds are lost, and a bare call serves to clear it.
    std::vector<std::string> volumes() {
        std::vector<std::string> v;
        for (const auto& line : rec->take())
            if (line.rfind("MIDI volume ", 0) == 0) v.push_back(line.substr(12));
        return v;
    }
};

TEST_F(MusicTest, SongTableHoldsEitherSet) {
    EXPECT_EQ(gsSongFiles(0), "CITY.MID");
    EXPECT_EQ(gsSongFiles(3), "DUNGEON.MID");
    EXPECT_EQ(gsSongFiles(9), "THEME.MID");
    gbSoundCanvas = true;
    kelInitSongTable();
    const char* sc[] = {"CITYSC.MID",   "CITY2SC.MID", "MAINSC.MID", "DUNGEOSC.MID", "INTROSC.MID",
                        "GENERASC.MID", "GEN2SC.MID",  "GEN3SC.MID", "EERIE3SC.MID", "THEMESC.MID"};
    // Every name of this set keeps to eight characters before the dot, which is why DUNGEON and
    // GENERAL are cut short.
    for (long i = 0; i <= 9; ++i) EXPECT_EQ(gsSongFiles(i), sc[i]);
}

TEST_F(MusicTest, TheSongFollowsTheParty) {
    struct Place {
        const char* what;
        bool inGame;
        vb::Integer level;
        std::set<std::string> allowed;
    };
    const Place places[] = {
        {"outside a game", false, 3, {"THEME.MID"}},
        {"in town", true, 0, {"CITY.MID", "CITY2.MID"}},
        {"in the dungeon",
         true,
         4,
         {"MAIN.MID", "DUNGEON.MID", "INTRO.MID", "GENERAL.MID", "GEN2.MID", "GEN3.MID", "EERIE3.MID", "THEME.MID"}},
    };
    for (const auto& p : places) {
        SCOPED_TRACE(p.what);
        gbInGame = p.inGame;
        gudtCharacters(0).DungeonLevel = p.level;
        std::set<std::string> seen;
        // The choice is random. If the eight dungeon songs are equally likely, the chance that 120
        // rounds miss one of them is below one in a million.
        for (int round = 0; round < 120; ++round) {
            // Ending the song first means that kelChooseNewMIDI has nothing to fade before it
            // starts the next one.
            rec->finishSong();
            kelChooseNewMIDI();
            seen.insert(playing());
        }
        // Equality checks both ways: no song from elsewhere was played, and none of the allowed
        // ones was left out.
        EXPECT_EQ(seen, p.allowed);
    }
    EXPECT_TRUE(errorLog().empty());
}

TEST_F(MusicTest, NoSongStartsWhileMusicIsOffOrTheProgramEnds) {
    gbNoMusic = true;
    kelChooseNewMIDI();
    kelPlayMIDI(9);
    // Music is switched on again before gbEnding is set, so each flag must hold the songs back by
    // itself.
    gbNoMusic = false;
    gbEnding = true;
    kelChooseNewMIDI();
    kelPlayMIDI(9);
    EXPECT_TRUE(rec->take().empty());
}

TEST_F(MusicTest, MissingSongsAreReportedOnlyInAGame) {
    vb::Kill(path("MUSIC/THEME.MID"));
    kelPlayMIDI(9);
    EXPECT_TRUE(errorLog().empty());
    gbInGame = true;
    kelPlayMIDI(9);
    // The single entry comes from the second call; the one made outside a game left the log empty.
    ASSERT_EQ(errorLog().size(), 1u);
    EXPECT_THAT(errorLog()[0], HasSubstr("Error finding " + gsBasePath + "MUSIC\\THEME.MID!"));
    EXPECT_TRUE(rec->song.empty());
}

TEST_F(MusicTest, ARefusedSongIsTold) {
    // The back-end refuses the next song with this number, and the player sees its text in a
    // dialog.
    rec->failSong = dws::errNotSupported;
    kelPlayMIDI(9);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].prompt, "DWS Error 'Not Supported' occurred!");
}

TEST_F(MusicTest, DeviceVolumeWord) {
    gbMIDIVolume = true;
    giMusicVolume = 128;
    kelChangeMIDIVolume(giMusicVolume);
    EXPECT_EQ(giMusicVolume, 127);  // the clamp changes the setting
    vb::Integer zero = 0, sixty = 60;
    kelChangeMIDIVolume(zero);
    kelChangeMIDIVolume(sixty);
    // Each half of the device word is the volume times 256: 127 gives 7F00 and 60 gives 3C00.
    EXPECT_THAT(volumes(), ElementsAre("7F00 7F00", "0000 0000", "3C00 3C00"));
    // Volume control off: the device is never touched and the setting keeps values above 127.
    gbMIDIVolume = false;
    vb::Integer loud = 200;
    kelChangeMIDIVolume(loud);
    EXPECT_EQ(loud, 200);
    EXPECT_TRUE(volumes().empty());
    EXPECT_TRUE(kelInitializeMIDI());
    gbNoMusic = true;
    EXPECT_FALSE(kelInitializeMIDI());
}

TEST_F(MusicTest, AVolumeTooLowForTheWordIsReported) {
    gbMIDIVolume = true;
    vb::Integer low = -128;
    // The clamp at 127 does not touch low values. The overflow is caught inside the routine, which
    // logs it and sends nothing to the device.
    kelChangeMIDIVolume(low);
    EXPECT_TRUE(volumes().empty());
    ASSERT_EQ(errorLog().size(), 1u);
    EXPECT_THAT(errorLog()[0], HasSubstr("Error 'Overflow' occurred in MUSIC:kelChangeMIDIVolume!"));
}

TEST_F(MusicTest, FadeStepsDownAndStops) {
    // A quarter of a day is six in the morning, far from midnight, where the Timer count starts
    // again at zero and would spoil the measured time.
    vb::clock::setManual(vb::DateTime{vb::DateSerial(2024, 3, 1).serial + 0.25});
    gbMIDIVolume = true;
    giMusicVolume = 128;
    kelPlayMIDI(9);
    volumes();
    giMusicVolume = 128;  // a setting above 127 fades from where it stands
    double before = vb::Timer();
    kelFadeMIDI();
    double took = vb::Timer() - before;
    // Each step takes off 10: 128 becomes 118 (76 in hex), then 108 (6C), down to 8. The
    // thirteenth step would fall below zero, so it sends no volume and the song stops.
    EXPECT_THAT(volumes(), ElementsAre("7600 7600", "6C00 6C00", "6200 6200", "5800 5800", "4E00 4E00", "4400 4400",
                                       "3A00 3A00", "3000 3000", "2600 2600", "1C00 1C00", "1200 1200", "0800 0800"));
    EXPECT_TRUE(rec->song.empty());
    EXPECT_EQ(giMusicVolume, 128);  // the fade changes only copies
    // Thirteen steps of a twentieth of a second each.
    EXPECT_GE(took, 13 * 0.05);
    EXPECT_LT(took, 13 * 0.07);
}

TEST_F(MusicTest, ShortFadesAndFadesOfNothing) {
    vb::clock::setManual(vb::DateTime{vb::DateSerial(2024, 3, 1).serial + 0.25});
    gbMIDIVolume = true;
    kelFadeMIDI();  // nothing plays: nothing happens
    EXPECT_TRUE(rec->take().empty());
    giMusicVolume = 5;
    kelPlayMIDI(9);
    rec->take();
    kelFadeMIDI();
    // 5 less 10 is already below zero, so the stop comes without any volume change.
    EXPECT_THAT(rec->take(), ElementsAre("MIDI stop"));
    EXPECT_EQ(giMusicVolume, 5);
}

TEST_F(MusicTest, ANewSongFadesTheOldOneFirst) {
    vb::clock::setManual(vb::DateTime{vb::DateSerial(2024, 3, 1).serial + 0.25});
    kelPlayMIDI(9);
    rec->take();
    kelPlayMIDI(0);
    auto log = rec->take();
    // The old song must stop before the new one starts, so the order of the two entries matters.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "MIDI stop");
    EXPECT_THAT(log[1], HasSubstr("MIDI start "));
    EXPECT_EQ(playing(), "CITY.MID");
    EXPECT_TRUE(kelStopMIDI());
    EXPECT_TRUE(rec->song.empty());
}

}  // namespace
}  // namespace keldar
