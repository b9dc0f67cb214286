// The monsters strike: who is attacked, whether a first or parting strike comes, breath through the
// companions, deaths, and the touch of a thief.
#include "combat/monster_attack.h"

#include "combat/combat_actions.h"
#include "combat/combat_state.h"
#include "combat/touch_effects.h"
#include "tests/combat/combat_fixture.h"

using namespace keldar;

namespace {

class MonsterAttack : public test::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        MonsterRecord& z = gudtMonsters(1);
        z.Courage = 2;  // never flees
        z.Size = 5;     // one attacker a turn
        z.AttacksPerRound = 1;
        z.Level = 10;
        z.Stats(0) = 10;  // damage base
        z.Stats(5) = 20;  // attack skill
        party({"Ann"});
        recordCombatLines();
    }
    void party(std::initializer_list<const char*> names) {
        RoomTest::party(names, 500);
        for (long i = 0; i <= gudtCharacters.UBound(); ++i) {
            gudtCharacters(i).Stats(5) = 20;
            gudtCombatActions(i).TargetGroup = 0;  // a group to fight: the battle goes on
        }
    }
    void zombies(std::initializer_list<vb::Integer> groupSlots) {
        gudtRoomGroups = RoomGroups{};
        for (vb::Integer s : groupSlots) {
            gudtRoomGroups(s) = group(1, 1);
            gudtRoomGroups(s).Hits = gudtRoomGroups(s).MaxHits = 10;
            gudtRoomGroups(s).Attack = 10;
        }
        gudtRoomGroups(0).Hostile = 1;
    }
    // Who each report was about: the quoted name its first line starts with.
    std::vector<std::string> victims() const {
        std::vector<std::string> v;
        for (const std::string& l : lines)
            if (l[0] == '"') v.push_back(l.substr(1, l.find('"', 1) - 1));
        return v;
    }
};

TEST_F(MonsterAttack, VictimsAreDrawnFromTheFrontOfTheParty) {
    party({"Ann", "Bob", "Cid", "Dee"});
    giActiveChar = 0;
    const vb::Single blow[] = {0.5f, 0.5f, 0.5f, 0.5f};  // the blow's four draws
    std::vector<vb::Single> draws;
    for (int k : {53, 54, 80, 81, 93, 94}) {
        draws.push_back(roll(k));
        draws.insert(draws.end(), std::begin(blow), std::end(blow));
    }
    vb::ScriptRnd(draws);
    zombies({0, 1, 2, 3});
    kelmulMonsterAttack(0);
    zombies({0, 1});
    kelmulMonsterAttack(0);
    EXPECT_EQ(vb::ScriptedDrawsLeft(), 0u);
    EXPECT_EQ(victims(), (std::vector<std::string>{"Ann", "Bob", "Bob", "Cid", "Cid", "Dee"}));
}

TEST_F(MonsterAttack, FirstAndPartingStrikesDependOnTheVictimsDexterity) {
    struct Case {
        vb::Integer mode, skillOverDexterity;
        int draw;
        bool strikes;
    } cases[] = {
        {1, -10, 4, true},   {1, -10, 5, false},  // raised to 5
        {1, 11, 100, true},                       // 105: no upper limit
        {2, 11, 97, true},   {2, 11, 98, false},  // held to 98
        {0, -50, 100, true},                      // the round's turn always strikes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " draw " << c.draw);
        lines.clear();
        gudtMonsters(1).Stats(5) = static_cast<vb::Integer>(20 + c.skillOverDexterity);
        zombies({0});
        std::vector<vb::Single> draws = {roll(1)};
        if (c.mode != 0) draws.push_back(roll(c.draw));
        draws.insert(draws.end(), {0.5f, 0.5f, 0.5f, 0.5f});
        vb::ScriptRnd(draws);
        kelmulMonsterAttack(c.mode);
        EXPECT_EQ(!lines.empty(), c.strikes);
    }
}

// A strike outside the rounds (the first on arrival) shows in the party window at once, for a
// character alone too: no round may follow to refresh the window.
TEST_F(MonsterAttack, AStrikeOutsideTheRoundsShowsInThePartyWindow) {
    std::vector<vb::Integer> shown;  // Ann's hits whenever the party window is told to show them
    probeNotices([&](Notice n) {
        if (n == Notice::PartyStats) shown.push_back(gudtCharacters(0).Hits);
    });
    zombies({0});
    vb::ScriptRnd({roll(1), roll(1), 0.5f, 0.5f, 0.5f, 0.5f});
    kelmulMonsterAttack(1);
    ASSERT_FALSE(lines.empty());
    const Character& ann = gudtCharacters(0);
    ASSERT_LT(ann.Hits, ann.MaxHits);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), ann.Hits);
}

TEST_F(MonsterAttack, BreathIsReducedByEachResistingCompanionInTurn) {
    gudtMonsters(1).AttackKinds(3) = 1;  // fire breath
    gudtMonsters(2).Resistances(0) = 50;
    Character& ann = gudtCharacters(0);
    for (vb::Integer s : {0, 1}) {
        CharCompanion& k = ann.Companions(s);
        k.Monster = 2;
        k.Hits = k.MaxHits = 40;
        k.Defence = 5;
    }
    zombies({0});
    // Breath roll (chance 20 against a character of no guild level), breath damage, the blow's
    // target (the character), the blow.
    vb::ScriptRnd({0.0f, 0.5f, 0.0f, 0.5f, 0.5f, 0.5f, 0.5f});
    monMonsterAttack(0, 0, 18);
    ASSERT_FALSE(lines.empty());
    // 11 damage, 8 after the first companion, 6 after the second.
    EXPECT_EQ(lines[0], "You were Breathed on by 1 Zombie for 6 damage!  ");
    EXPECT_EQ(ann.Companions(0).Hits, 32);
    EXPECT_EQ(ann.Companions(1).Hits, 34);
}

TEST_F(MonsterAttack, DeathsAreToldBeforeTheMemberDies) {
    gudtMonsters(1).AttackKinds(3) = 1;
    zombies({0});
    gudtCharacters(0).Hits = 5;
    vb::ScriptRnd({0.0f, 0.5f});
    monMonsterAttack(0, 0, 18);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0], "You were killed by the breath attack of a Zombie.");
    EXPECT_NE(gudtCharacters(0).Status, 0);
    EXPECT_TRUE(lines.empty());  // the attack ends there: no report
}

TEST_F(MonsterAttack, AcidAndBlowDeathsGoToTheCombatList) {
    gudtMonsters(1).AttackKinds(5) = 1;  // acid: a roll below 10, then 21 damage
    zombies({0});
    gudtCharacters(0).Hits = 5;
    vb::ScriptRnd({0.0f, 0.5f});
    monMonsterAttack(0, 0, 18);
    EXPECT_EQ(lines, std::vector<std::string>{"You were killed by the acidic attack of a Zombie."});
    EXPECT_NE(gudtCharacters(0).Status, 0);

    // A beheading takes the last hit: the report comes first, then the death.
    lines.clear();
    gudtMonsters(1).AttackKinds(5) = 0;
    gudtMonsters(1).AttackKinds(14) = 5;
    gudtCharacters(0).Status = 0;
    gudtCharacters(0).Hits = 1;
    zombies({0});
    vb::ScriptRnd({0.0f});
    monMonsterAttack(0, 0, 18);
    EXPECT_EQ(lines, (std::vector<std::string>{"You were Beheaded by 1 Zombie 1 time for a total of 1 damage.",
                                               "You were killed by a Zombie."}));
}

TEST_F(MonsterAttack, AHelpCryFromALowMemberOfAParty) {
    party({"Ann", "Bob"});
    gudtCharacters(1).Hits = 9;
    gudtCharacters(1).MaxHits = 200;
    gudtRoomGroups = RoomGroups{};  // the group is gone: nothing but the cry
    monMonsterAttack(1, 0, 18);
    EXPECT_EQ(messages, std::vector<std::string>{"Bob - \"Help! My hits are 9/200!\""});
    party({"Ann"});
    gudtCharacters(0).Hits = 9;
    messages.clear();
    monMonsterAttack(0, 0, 18);
    EXPECT_TRUE(messages.empty());
}

TEST_F(MonsterAttack, AThiefThatIsBlockedOrGetsAway) {
    gudtMonsters(1).AttackKinds(13) = 1;  // steal
    Character& ann = gudtCharacters(0);
    ann.Guilds(0).Level = 1;
    ann.DungeonLevel = 1;
    for (bool blocked : {true, false}) {
        SCOPED_TRACE(blocked);
        lines.clear();
        zombies({0});
        gudtRoomGroups(0).Count = 2;
        gudtCombatActions(0).TargetGroup = 0;
        gudtCombatActions(0).GoldStolen = vb::Currency(0);
        ann.Gold = vb::Currency(1000000);
        gudtRoomHeader = RoomHeader{0, 1, vb::Currency(90), 0, 0};
        TallyTable tally;
        vb::Integer damage = 3;
        // Guard roll, guard draw, the amount, the item slot (empty), the flight roll, the block roll.
        vb::ScriptRnd({0.0f, 0.0f, 0.5f, 0.0f, roll(90), blocked ? roll(1) : roll(100)});
        monMonsterAttack2(0, tally, 0, 0, damage);
        const vb::Long taken = tally(0).KindAmount(13);
        EXPECT_GT(taken, 0);
        EXPECT_EQ(ann.Gold, vb::Currency(static_cast<long>(1000000 - taken)));
        if (blocked) {
            EXPECT_EQ(gudtCombatActions(0).GoldStolen, vb::Currency(static_cast<long>(taken)));
            EXPECT_EQ(gudtRoomGroups(0).Count, 2);
            EXPECT_EQ(lines, std::vector<std::string>{"You blocked the monster from running away!"});
        } else {
            EXPECT_EQ(gudtCombatActions(0).GoldStolen, vb::Currency(0));
            EXPECT_EQ(gudtRoomGroups(0).Count, 1);
            EXPECT_EQ(gudtRoomHeader.Gold, vb::Currency(45));  // its share of the room's gold went with it
        }
    }
}

TEST_F(MonsterAttack, ElectrocutionIsLikelierAgainstTheStronger) {
    gudtMonsters(1).Level = 12;
    gudtMonsters(1).AttackKinds(6) = 1;
    struct Case {
        vb::Integer level;  // the character's highest guild level
        int chance;
    } cases[] = {{20, 90}, {10, 50}, {8, 10}};
    for (const Case& c : cases) {
        for (int draw : {c.chance - 1, c.chance}) {
            SCOPED_TRACE(testing::Message() << "level " << c.level << " roll " << draw);
            gudtCharacters(0).Guilds(0).Level = c.level;
            zombies({0});
            TallyTable tally;
            vb::Integer damage = 3;
            vb::ScriptRnd({draw / 100.0f + 0.005f, 0.5f});
            monMonsterAttack2(0, tally, 0, 0, damage);
            EXPECT_EQ(tally(0).KindEvents(6), draw < c.chance ? 1 : 0);
        }
    }
}

}  // namespace
