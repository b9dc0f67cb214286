// A combat round: its guard, the peaceful branch (running away, noticing, turning hostile), and
// the hostile one: a whole scripted round, chest openings, retargeting, the last kill.
#include "combat/combat_round.h"

#include "combat/combat_actions.h"
#include "combat/combat_state.h"
#include "startup/info_files.h"
#include "tests/combat/combat_fixture.h"

using namespace keldar;

namespace {

class CombatRound : public test::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        RoomTest::party({"Ann"}, 100);
        giActiveChar = 0;
        Character& c = gudtCharacters(0);
        c.Stats(4) = 18;  // Charisma
        c.Attack = c.Defence = 0;
        MonsterRecord& zombie = gudtMonsters(1);
        zombie.Attack = zombie.Defence = 0;
        zombie.Level = 0;
        zombie.Courage = 1;
        gudtRoomGroups = RoomGroups{};
        gudtRoomGroups(0) = group(1, 1);
        gudtRoomGroups(0).Hits = gudtRoomGroups(0).MaxHits = 8;
        gudtRoomGroups(0).Hostile = 0;
        gudtCombatActions(0).TargetGroup = 0;
        recordCombatLines();
    }
    // A leader with 3000 more hit points than the zombie's base: a fear of exactly 100.
    void feared() {
        gudtCharacters(0).Hits = gudtCharacters(0).MaxHits =
            static_cast<vb::Integer>(3000 + gudtMonsters(1).AverageHits);
    }
};

TEST_F(CombatRound, DoesNothingWhileARoundRunsOrNoMonstersAreNear) {
    feared();
    gbInCombatRound = true;
    vb::ScriptRnd({roll(1)});
    kelmulInitiateCombatRound(gudtCharacters(0).Area);
    EXPECT_EQ(vb::ScriptedDrawsLeft(), 1u);
    EXPECT_TRUE(gbInCombatRound);
    gbInCombatRound = false;
    gudtRoomGroups(0).Count = 0;
    kelmulInitiateCombatRound(gudtCharacters(0).Area);
    EXPECT_EQ(vb::ScriptedDrawsLeft(), 1u);
    EXPECT_FALSE(gbInCombatRound);
    vb::ScriptRnd({});
}

TEST_F(CombatRound, FrightenedPeacefulMonstersRunAwayOnTheLowDraws) {
    // Fear 100: 100 / 4 = 25 is above draws 1 to 24. A good leader of Charisma 18 is never noticed by
    // evil monsters (b 10 - a 22), so a draw of 25 only adds the notice draw.
    feared();
    struct Case {
        int draw;
        bool ran;
    };
    for (const Case k : {Case{1, true}, Case{24, true}, Case{25, false}}) {
        SCOPED_TRACE(k.draw);
        lines.clear();
        gudtRoomGroups(0).Count = 1;
        std::vector<vb::Single> draws = {roll(k.draw)};
        if (!k.ran) draws.push_back(roll(1));
        vb::ScriptRnd(draws);
        kelmulInitiateCombatRound(gudtCharacters(0).Area);
        EXPECT_EQ(vb::ScriptedDrawsLeft(), 0u);
        EXPECT_EQ(lines, k.ran ? std::vector<std::string>{"One Zombie ran away!"} : std::vector<std::string>{});
        EXPECT_EQ(gudtRoomGroups(0).Count, k.ran ? 0 : 1);
        EXPECT_EQ(gudtRoomGroups(0).Hostile, 0);
        EXPECT_FALSE(gbInCombatRound);
    }
}

TEST_F(CombatRound, NoticingMonstersTurnHostile) {
    // An evil leader of Charisma 1 facing good monsters: noticed on draws 1 to 99, unless afraid.
    Character& c = gudtCharacters(0);
    c.Alignment = 2;
    c.Stats(4) = 0;  // counts as 1
    gudtMonsters(1).Alignment = 0;
    struct Case {
        int notice;
        bool hostile;
    };
    for (const Case k : {Case{100, false}, Case{99, true}}) {
        SCOPED_TRACE(k.notice);
        gudtRoomGroups(0).Hostile = 0;
        vb::Randomize(3);
        std::vector<vb::Single> draws = {roll(100), roll(k.notice)};  // no flight; the notice
        if (k.hostile) draws.push_back(roll(50));                     // a fear of 3: they dare
        vb::ScriptRnd(draws);
        gbNoFX = true;
        kelmulInitiateCombatRound(c.Area);
        EXPECT_EQ(gudtRoomGroups(0).Hostile, k.hostile ? 1 : 0);
        EXPECT_FALSE(gbInCombatRound);
    }
}

TEST_F(CombatRound, MonstersTurningHostileSpeakOrAttack) {
    // Noticed as in the test above; the monsters of the acting member's target speak their second
    // talk entry, or the party only hears that it is attacked.
    Character& c = gudtCharacters(0);
    c.Alignment = 2;
    c.Stats(4) = 1;
    gudtMonsters(1).Alignment = 0;
    writeFile("DATA/KDATA38.KEL", packInfoFile({"", "Zombie--1"}));
    writeFile("DATA/KDATA39.KEL", packInfoFile({"", "[A1 {Go away!}]{You smell of the grave.}"}));
    struct Case {
        vb::Integer talkEntry, target;
        const char* said;
    } cases[] = {
        {-1, 0, "You are being attacked!"},
        {1, 0, "Zombie: \"You smell of the grave."},
        {1, -1, "Zombie: \"You smell of the grave."},  // no target: the front group speaks
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.said);
        messages.clear();
        gudtMonsters(1).TalkEntries(1) = k.talkEntry;
        gudtRoomGroups(0) = group(1, 1);
        gudtRoomGroups(0).Hits = gudtRoomGroups(0).MaxHits = 8;
        gudtRoomGroups(0).Hostile = 0;
        gudtCombatActions(0).TargetGroup = k.target;
        vb::Randomize(3);
        // No flight, the notice, the courage, then the talk list's draw.
        vb::ScriptRnd({roll(100), roll(50), roll(50), 0.0f});
        gbNoFX = true;
        kelmulInitiateCombatRound(c.Area);
        EXPECT_EQ(gudtRoomGroups(0).Hostile, 1);
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.front(), k.said);
    }
}

// A party of two, the second with a companion, against an Orc and two Rats.
class WholeRound : public test::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        sword();
        RoomTest::party({"Ann", "Bob"}, 100);
        for (long i = 0; i <= 1; ++i) {
            Character& c = gudtCharacters(i);
            c.Stats(0) = 30;
            c.Swings = 0;
            c.Weapons(0) = 1;
            c.Weapons(1) = -1;
            gudtCombatActions(i).Action = 1;
            gudtCombatActions(i).TargetGroup = 0;
        }
        gudtCharacters(0).Stats(0) = 100;  // Ann strikes hard
        CharCompanion& rat = gudtCharacters(1).Companions(0);
        rat.Monster = 3;
        rat.Hits = rat.MaxHits = 20;
        rat.Attack = 20;
        giActiveChar = 0;
        for (vb::Integer m : {2, 3}) {
            MonsterRecord& r = gudtMonsters(m);
            r.Courage = 2;  // fearless: no flight draws
            r.Size = 5;     // one attacker a turn
            r.AttacksPerRound = 1;
            r.Stats(0) = 10;
            r.SoleWeaponCode = -1;
        }
        gudtMonsters(3).AverageHits = 6;
        gudtRoomGroups = RoomGroups{};
        gudtRoomGroups(0) = group(2, 1);  // an Orc
        gudtRoomGroups(0).Hits = gudtRoomGroups(0).MaxHits = 10;
        gudtRoomGroups(1) = group(3, 2);  // two Rats
        gudtRoomGroups(1).Hits = gudtRoomGroups(1).MaxHits = 6;
        gudtRoomGroups(0).Hostile = 1;
        recordCombatLines();
        notices->facts[Query::CombatTimerOn] = 1;
    }
};

TEST_F(WholeRound, TwoMembersAndACompanionAgainstTwoGroups) {
    // Ann kills the Orc; Bob's target is then empty and he turns to the Rats; his companion kills
    // one; the last Rat strikes Bob.
    vb::ScriptRnd({0.99f, 0.99f, 0.5f,  0.5f, 0.0f, 0.0f,  // Ann: no critical or backstab, 16 damage
                   0.99f, 0.99f, 0.99f, 0.5f, 0.0f, 0.0f,  // Bob: 2 damage
                   0.5f,                                   // the companion's blow stays on the Rats
                   0.5f,  0.5f,  0.0f,  0.0f,              // its blow: 6 damage
                   0.0f,  0.0f,                            // the next Rat: 5 hits
                   0.9f,                                   // the Rats strike Bob
                   0.0f,                                   // him, not his companion
                   0.5f,  0.5f,  0.0f,  0.0f});            // 8 damage
    kelmulInitiateCombatRound(gudtCharacters(0).Area);
    EXPECT_EQ(vb::ScriptedDrawsLeft(), 0u);
    EXPECT_EQ(lines, (std::vector<std::string>{"\"Ann\" killed one Orc!", "\"Bob\" hit one Rat for 2 damage!",
                                               "\"Bob\" was hit by 1 attacking Rat 1 time for a total of 8 damage."}));
    EXPECT_EQ(gudtRoomGroups(0).Count, 0);
    EXPECT_EQ(gudtRoomGroups(1).Count, 1);
    EXPECT_EQ(gudtRoomGroups(1).Hits, 5);
    EXPECT_EQ(gudtRoomGroups(1).MaxHits, 5);
    for (long i = 0; i <= 1; ++i) EXPECT_EQ(gudtCombatActions(i).TargetGroup, 1);
    EXPECT_EQ(gudtCharacters(0).Hits, 100);
    EXPECT_EQ(gudtCharacters(1).Hits, 92);
    EXPECT_EQ(gudtCharacters(1).Companions(0).Hits, 20);
    EXPECT_EQ(gudtCharacters(0).Counters(0), vb::Currency(1));
    EXPECT_EQ(gudtCharacters(1).Counters(0), vb::Currency(0));  // the companion's kill is not his
    EXPECT_FALSE(gbInCombatRound);
}

TEST_F(WholeRound, ChestCountdownsRunOutOrAreCancelledOnceTheGoldIsTaken) {
    gudtRoomHeader.Gold = 50;
    gudtRoomHeader.ChestMonster = 2;
    for (long i = 0; i <= 1; ++i) gudtCombatActions(i).Action = 2;  // Defend: no swings
    gudtCharacters(1).Companions(0).Monster = -1;
    giChestCountdown(0) = 2;
    giChestCountdown(1) = 3;
    // The acting member's countdown comes first in the round; the other member's is never shown.
    vb::Randomize(5);
    kelmulInitiateCombatRound(gudtCharacters(0).Area);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Opening Chest (1 round(s) to go)");
    for (const std::string& l : lines) {
        if (l.starts_with("Opening Chest")) { EXPECT_EQ(l, "Opening Chest (1 round(s) to go)"); }
    }
    EXPECT_EQ(giChestCountdown(0), 1);
    EXPECT_EQ(giChestCountdown(1), 2);
    // Ann opens it and takes the gold; Bob's countdown ends without a word.
    lines.clear();
    kelmulInitiateCombatRound(gudtCharacters(0).Area);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Open Chest: Not Trapped!");
    EXPECT_EQ(lines[1], "Your share is 25 Gold!");
    EXPECT_EQ(lines.size(), 4u);  // and one report of each group's attack
    EXPECT_EQ(giChestCountdown(0), 0);
    EXPECT_EQ(giChestCountdown(1), -1);
    EXPECT_EQ(gudtRoomHeader.Gold, vb::Currency(0));
}

TEST_F(WholeRound, MembersWhoseGroupWasEmptiedTurnToTheNextInTheRound) {
    gudtCombatActions(0).Action = 2;  // Ann defends: only the end of the round moves her on
    gudtCharacters(1).Stats(0) = 100;
    gudtCharacters(1).Companions(0).Monster = -1;
    vb::ScriptRnd({0.99f, 0.99f, 0.5f, 0.5f, 0.0f, 0.0f});  // Bob kills the Orc
    vb::Randomize(5);
    kelmulInitiateCombatRound(gudtCharacters(0).Area);
    EXPECT_EQ(lines.at(0), "\"Bob\" killed one Orc!");
    EXPECT_EQ(gudtCombatActions(0).TargetGroup, 1);
    EXPECT_EQ(gudtCombatActions(1).TargetGroup, 1);
}

TEST_F(WholeRound, TheLastKillEndsTheBattleAndTheRound) {
    gudtRoomGroups(1) = MonsterGroup{};
    gudtRoomGroups(1).MonsterIndex = -1;
    giChestCountdown(1) = 2;
    vb::ScriptRnd({0.99f, 0.99f, 0.5f, 0.5f, 0.0f, 0.0f});  // Ann kills the Orc
    const std::uint32_t generator = vb::RndState();
    kelmulInitiateCombatRound(gudtCharacters(0).Area);
    // Nobody acts after her: no draw beyond her swing, Bob's countdown stands, no monster strikes.
    EXPECT_EQ(vb::ScriptedDrawsLeft(), 0u);
    EXPECT_EQ(vb::RndState(), generator);
    EXPECT_EQ(lines, (std::vector<std::string>{"\"Ann\" killed one Orc!", "Victory!", "You didn't find any Gold!"}));
    EXPECT_EQ(giChestCountdown(1), 2);
    EXPECT_FALSE(gbInCombatRound);
}

}  // namespace
