// Sound effects by number: the level, variation and pitch rules of the sound table, the numbers
// that play nothing, missing files, queued sounds and the monster, weapon and spell pickers.
#include <gmock/gmock.h>

#include <set>

#include "startup/game_tables.h"
#include "tests/sound/sound_fixture.h"

namespace keldar {
namespace {

using namespace test;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// One row of the rules table: the sound entry, the effects volume it is played at, and the voice
// that must reach the back-end.
struct LevelCase {
    const char* what;
    SoundInfo entry;
    vb::Integer fxVolume;
    // Expected levels and pitch; -1 where the value is random and `check` decides.
    int left, right, pitch;
    // Null for rows whose values are all fixed. A row with a check must also give more than one
    // result over its rounds.
    bool (*check)(const dws::Voice&);
};

TEST_F(SoundTest, LevelVaryAndPitchRules) {
    // 256 is the unchanged level and the unchanged pitch. An offset is added to it, so 20 gives
    // 276. The rows with level mode 1 compute level * 256 / effects volume instead: at volume 128
    // the levels 128 and 64 become 256 and 128, and at volume 256 they stay 128 and 64.
    const LevelCase cases[] = {
        {"level offset added to both", sound("A.WAV", 20, 0, 0), 128, 276, 276, 256, nullptr},
        {"left and right from the table against effects volume 128", sound("A.WAV", 128, 1, 4, 0, 4, 64), 128, 256, 128,
         256, nullptr},
        {"the same against effects volume 256", sound("A.WAV", 128, 1, 4, 0, 4, 64), 256, 128, 64, 256, nullptr},
        {"an unknown level mode starts both at 0", sound("A.WAV", 0, 7, 4), 128, 0, 0, 256, nullptr},
        {"pitch offset", sound("A.WAV", 0, 0, 4, 20, 0), 128, 256, 256, 276, nullptr},
        {"random pitch with no spread stays", sound("A.WAV", 0, 0, 4, 0, 1), 128, 256, 256, 256, nullptr},
        {"unknown pitch mode keeps 256", sound("A.WAV", 0, 0, 4, 50, 9), 128, 256, 256, 256, nullptr},
        {"both levels move together by up to the spread", sound("A.WAV", 30, 0, 1), 128, -1, -1, 256,
         [](const dws::Voice& v) { return v.left == v.right && v.left >= 226 && v.left <= 286; }},
        {"one channel silenced", sound("A.WAV", 0, 0, 2), 128, -1, -1, 256,
         [](const dws::Voice& v) { return (v.left == 0) != (v.right == 0) && v.left + v.right == 256; }},
        {"moved, then perhaps one channel silenced", sound("A.WAV", 10, 0, 3), 128, -1, -1, 256,
         [](const dws::Voice& v) {
             // Either side may be the silent one, so the louder side is the one that shows how far
             // the level moved: at most 10 from 256.
             int loud = std::max(v.left, v.right);
             return loud >= 246 && loud <= 266 && (v.left == v.right || v.left == 0 || v.right == 0);
         }},
        {"pitch up by up to the spread", sound("A.WAV", 0, 0, 4, 40, 2), 128, 256, 256, -1,
         [](const dws::Voice& v) { return v.pitch >= 256 && v.pitch <= 296; }},
        {"pitch down by up to the spread", sound("A.WAV", 0, 0, 4, 40, 3), 128, 256, 256, -1,
         [](const dws::Voice& v) { return v.pitch >= 216 && v.pitch <= 256; }},
        {"pitch up or down", sound("A.WAV", 0, 0, 4, 40, 1), 128, 256, 256, -1,
         [](const dws::Voice& v) { return v.pitch >= 216 && v.pitch <= 296; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Entry 0 is left empty so that the sound under test has number 1.
        loadTable({sound(""), c.entry});
        giFXVolume = c.fxVolume;
        start();
        std::set<int> seen;
        // Repeated so that the random rules get many chances to leave their range and to show more
        // than one result.
        for (int round = 0; round < 40; ++round) {
            kelPlayWave(1);
            ASSERT_EQ(rec->plays.size(), 1u);
            const dws::Voice& v = rec->plays[0].voice;
            if (c.left >= 0) { EXPECT_EQ(v.left, c.left); }
            if (c.right >= 0) { EXPECT_EQ(v.right, c.right); }
            if (c.pitch >= 0) { EXPECT_EQ(v.pitch, c.pitch); }
            if (c.check) { EXPECT_TRUE(c.check(v)) << v.left << " " << v.right << " " << v.pitch; }
            // Folds the voice into one number: 256, 0, 256 becomes 25600256 and 0, 256, 256
            // becomes 256256. Equal voices give equal numbers, so two different numbers prove that
            // the plays varied.
            seen.insert(v.left * 100000 + v.right * 1000 + v.pitch);
            // Empties the list of plays, which lets the next round expect exactly one and read it
            // at index 0.
            rec->finishAllPlays();
        }
        // The random rules do vary from play to play.
        if (c.check) { EXPECT_GT(seen.size(), 1u); }
        // Shuts the sound down before the next row loads its own table and starts again.
        kelKillSound();
    }
    EXPECT_TRUE(dialogs->shown.empty());
}

TEST_F(SoundTest, GivenLevelsOverrideEveryRule) {
    // Both entries use variation rules that can silence a channel, so a rule still at work would
    // show up as a 0 in place of a given level.
    loadTable({sound(""), sound("A.WAV", 0, 0, 2), sound("B.WAV", 30, 0, 3)});
    start();
    for (int round = 0; round < 10; ++round) {
        kelPlayWave(1, {}, {}, 90, 40);
        kelPlayWave(2, {}, {}, 70, 71);
    }
    for (const auto& p : played()) {
        EXPECT_EQ(p.voice.left, p.sound == 1 ? 90 : 70);
        EXPECT_EQ(p.voice.right, p.sound == 1 ? 40 : 71);
    }
}

TEST_F(SoundTest, EffectsVolumeZeroWithScaledLevelsPlaysNothing) {
    // Level mode 1 works the level out from the effects volume. With that volume at 0 the play is
    // dropped quietly: no voice and no log entry.
    loadTable({sound(""), sound("A.WAV", 128, 1, 4)});
    giFXVolume = 0;
    start();
    kelPlayWave(1);
    EXPECT_TRUE(rec->plays.empty());
    EXPECT_TRUE(errorLog().empty());
}

TEST_F(SoundTest, NumbersOutsideTheTableAndEmptyEntriesPlayNothing) {
    loadTable({sound(""), sound("A.WAV"), sound("")});
    start();
    // Missing files are logged only in a game, so the empty log below means something only with
    // this set.
    gbInGame = true;
    // The table holds numbers 0 to 2. 3 is the first past its end, and 2 lies inside but names no
    // file.
    for (vb::Integer n : {0, -1, 3, 200, 2}) kelPlayWave(n);
    EXPECT_TRUE(rec->plays.empty());
    EXPECT_TRUE(errorLog().empty());
    EXPECT_TRUE(dialogs->shown.empty());
}

TEST_F(SoundTest, EffectsOffOpensNoFile) {
    loadTable({sound(""), sound("A.WAV")});
    start();
    gbNoFX = true;
    kelPlayWave(1);
    kelQueueWave(1);
    // A handle still at 0 shows that the wave was not even loaded, either by playing or by
    // queueing.
    EXPECT_EQ(giWaveHandles(1), 0);
    EXPECT_TRUE(rec->plays.empty());
}

TEST_F(SoundTest, AMissingWaveIsReportedOncePerPlayInAGameOnly) {
    loadTable({sound(""), sound("GONE.WAV")});
    // Removed before the start, so the table names a wave that has no file behind it.
    vb::Kill(path("MUSIC/GONE.WAV"));
    start();
    kelPlayWave(1);
    EXPECT_TRUE(errorLog().empty());
    gbInGame = true;
    kelPlayWave(1);
    kelPlayWave(1);
    auto log = errorLog();
    // Three plays leave two entries: the one outside a game is silent, and each later one reports
    // again.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_THAT(log[0], HasSubstr("Error 'file not found' playing " + gsBasePath + "MUSIC\\GONE.WAV!"));
    EXPECT_TRUE(rec->plays.empty());
}

TEST_F(SoundTest, AQueuedSoundStartsWhenTheLastOneEnds) {
    loadTable({sound(""), sound("A.WAV"), sound("B.WAV")});
    start();
    kelQueueWave(2);  // nothing started yet: at once
    ASSERT_EQ(rec->plays.size(), 1u);
    EXPECT_EQ(rec->plays[0].voice.after, 0);
    rec->finishAllPlays();
    kelPlayWave(1);
    // The second argument is the repeat count. The queued voice carries the play number of the
    // sound before it and waits for that one to end.
    kelQueueWave(2, 2);
    ASSERT_EQ(rec->plays.size(), 2u);
    EXPECT_EQ(rec->plays[1].voice.after, rec->plays[0].voice.playNumber);
    EXPECT_EQ(rec->plays[1].voice.repeat, 2);
    EXPECT_TRUE(rec->plays[1].waiting);
    rec->finishPlay(rec->plays[0].voice.playNumber);
    // The finished play has left the list, so index 0 is now the queued sound, no longer waiting.
    EXPECT_FALSE(rec->plays[0].waiting);
    EXPECT_THAT(playedNumbers(), ElementsAre(2));
}

TEST_F(SoundTest, SpellsSoundByTheirClass) {
    std::vector<SoundInfo> table(45, sound(""));
    // Only the numbers a spell may use get a file. Any other choice would play nothing and be
    // missed in the comparison.
    for (int n : {4, 28, 33, 42, 43, 44}) table[static_cast<std::size_t>(n)] = sound("S" + std::to_string(n) + ".WAV");
    loadTable(table);
    start();
    gudtSpells.ReDim(0, 7);
    // Pairs of class and level. The levels lie on both sides of 7, where classes 0, 1 and 2 gain a
    // second sound.
    const std::pair<vb::Integer, vb::Integer> spells[] = {{0, 3}, {1, 7}, {2, 9}, {9, 7},
                                                          {5, 8}, {0, 7}, {2, 6}, {22, 1}};
    for (long i = 0; i < 8; ++i) {
        gudtSpells(i).Class = spells[i].first;
        gudtSpells(i).Level = spells[i].second;
    }
    // Classes 0, 1, 2 and 9 sound as 28, 42, 33 and 44, and the other classes here as 4. Sound 43
    // joins in from level 7: class 0 plays 28 alone at level 3 but 28 and 43 at level 7. Classes 9
    // and 5 stay with one sound even at levels 7 and 8.
    const std::vector<int> expected[] = {{28}, {42, 43}, {33, 43}, {44}, {4}, {28, 43}, {33}, {4}};
    for (vb::Integer i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        kelPlaySpellSound(i);
        EXPECT_EQ(playedNumbers(), expected[i]);
        rec->finishAllPlays();
    }
}

TEST_F(SoundTest, PickersChooseOneOfTheFirstThreeSounds) {
    std::vector<SoundInfo> table(20, sound(""));
    for (int n = 1; n < 20; ++n) table[static_cast<std::size_t>(n)] = sound("W" + std::to_string(n) + ".WAV");
    loadTable(table);
    start();
    gudtMonsters.ReDim(0, 1);
    MonsterRecord& m = gudtMonsters(0);
    m.AttackSounds = {};
    // Each list gets its own run of three numbers, so a picker that reads the wrong list is caught
    // by the numbers it plays.
    for (long k = 0; k < 3; ++k) {
        m.AttackSounds(k) = static_cast<vb::Integer>(1 + k);
        m.DeathSounds(k) = static_cast<vb::Integer>(4 + k);
        m.HurtSounds(k) = static_cast<vb::Integer>(7 + k);
        m.NoiseSounds(k) = static_cast<vb::Integer>(10 + k);
        m.HitSounds(k) = static_cast<vb::Integer>(13 + k);
    }
    gudtItems.ReDim(0, 1);
    ItemRecord& it = gudtItems(0);
    // Item lists have a fourth slot. It holds 19, a number in no expected set, so a picker that
    // reached that slot would fail the comparison.
    for (long k = 0; k < 4; ++k) {
        it.SwingSounds(k) = static_cast<vb::Integer>(k < 3 ? 1 + k : 19);
        it.HitSounds(k) = static_cast<vb::Integer>(k < 3 ? 4 + k : 19);
        it.AltHitSounds(k) = static_cast<vb::Integer>(k < 3 ? 7 + k : 19);
        it.KillSounds(k) = static_cast<vb::Integer>(k < 3 ? 10 + k : 19);
    }
    struct Picker {
        const char* what;
        std::function<void()> play;
        int first;
    };
    // The two weapon hit rows differ only in the last argument: 0 picks from HitSounds (4 to 6), 1
    // from AltHitSounds (7 to 9).
    const Picker pickers[] = {
        {"monster attack", [] { kelPlayMonsterAttackSound(0); }, 1},
        {"monster death", [] { kelPlayMonsterDeathSound(0); }, 4},
        {"monster hurt", [] { kelPlayMonsterHurtSound(0); }, 7},
        {"monster noise", [] { kelPlayMonsterNoise(0); }, 10},
        {"monster hit", [] { kelPlayMonsterHitSound(0); }, 13},
        {"weapon swing", [] { kelPlayWeaponSwingSound(0); }, 1},
        {"weapon hit", [] { kelPlayWeaponHitSound(0, 0); }, 4},
        {"weapon hit on a special monster", [] { kelPlayWeaponHitSound(0, 1); }, 7},
        {"weapon kill", [] { kelPlayWeaponKillSound(0); }, 10},
    };
    for (const auto& p : pickers) {
        SCOPED_TRACE(p.what);
        std::set<int> seen;
        // With three equally likely sounds, the chance that 60 rounds miss one is below one in a
        // billion.
        for (int round = 0; round < 60; ++round) {
            p.play();
            for (int n : playedNumbers()) seen.insert(n);
            rec->finishAllPlays();
        }
        EXPECT_EQ(seen, (std::set<int>{p.first, p.first + 1, p.first + 2}));
    }
    // A noise heard from elsewhere keeps the levels it is given.
    kelPlayMonsterNoise(0, 64, 16);
    ASSERT_EQ(rec->plays.size(), 1u);
    EXPECT_EQ(rec->plays[0].voice.left, 64);
    EXPECT_EQ(rec->plays[0].voice.right, 16);
    rec->finishAllPlays();
    // The pickers obey the effects switch as well, not just direct calls by number.
    gbNoFX = true;
    kelPlayMonsterAttackSound(0);
    kelPlayWeaponKillSound(0);
    EXPECT_TRUE(rec->plays.empty());
}

TEST_F(SoundTest, AnOverflowingLevelIsReported) {
    // Level mode 0 adds the offset to 256, and 32767 + 256 = 33023 does not fit a 16-bit Integer.
    // The error is caught in kelPlayWave and logged, and no voice starts.
    loadTable({sound(""), sound("A.WAV", 32767, 0, 0)});
    start();
    kelPlayWave(1);
    EXPECT_TRUE(rec->plays.empty());
    ASSERT_EQ(errorLog().size(), 1u);
    EXPECT_THAT(errorLog()[0], HasSubstr("Error 'Overflow' occurred in DWSKeldar:kelPlayWave!"));
}

}  // namespace
}  // namespace keldar
