// The encounter of a room the party enters: its line, the monsters' nerve, the dead leader, the
// offer to join.
#include "monsters/encounter.h"

#include "combat/combat_actions.h"
#include "combat/combat_state.h"
#include "guilds/bounty_list.h"
#include "tests/monsters/room_fixture.h"

using namespace keldar;

namespace {

class Encounter : public test::RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        giChestCountdown.ReDim(0, 4);
        gudtCombatActions = {};
        gudtMonsters(1).Courage = 1;
        recordCombatLines();
    }
    // Room 18 holding the groups (made this moment, so not due again).
    void holding(RoomGroups groups) {
        for (MonsterGroup& g : groups) g.CreatedAt = vb::Timer();
        store(18, groups, RoomHeader{});
    }
    void party(std::initializer_list<const char*> names, vb::Integer hits = 8) { RoomTest::party(names, hits); }
    // The room whose groups the monster area was last told to show (-2: none); while it shows
    // groups the area runs the combat timer.
    vb::Long shownRoom() const {
        for (auto n = notices->seen.rbegin(); n != notices->seen.rend(); ++n)
            if (n->what == Notice::Monsters) return n->args.n[0];
        return -2;
    }
};

TEST_F(Encounter, TheLineNamesTheLiveGroupsInSlotOrder) {
    RoomGroups g;
    g(0) = group(1, 2);
    g(0).Hostile = 1;
    g(2) = group(2, 1);
    holding(g);
    vb::ScriptRnd({0.99f});  // the zombies keep their nerve
    monCheckGroupInfo(18);
    EXPECT_EQ(lines, std::vector<std::string>{"An Encounter!  2 Zombies, 1 Orc."});
    EXPECT_EQ(gudtRoomGroups(0).Hostile, 1);
    EXPECT_EQ(gudtCombatActions(0).TargetGroup, 0);
    EXPECT_EQ(shownRoom(), 18);
    EXPECT_EQ(giChestCountdown(0), 0);  // nothing queued: no opening under way
}

TEST_F(Encounter, AMemberWhoFrightensTheMonstersMakesThemPeaceful) {
    // The fear of a member grows with its hits over the monster's: 30 hits a point.
    struct Case {
        vb::Integer hits;  // of the second member
        const char* word;
    } cases[] = {{788, "slightly wary"},
                 {1238, "fairly wary"},
                 {1838, "extremely wary"},
                 {3038, "afraid"},
                 {3068, "very afraid"}};  // fears 25, 40, 60, 100 and 101
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        lines.clear();
        party({"Ann", "Bob", "Cid"});
        gudtCharacters(1).Hits = c.hits;
        RoomGroups g;
        g(0) = group(1, 1);
        g(0).Hostile = 1;
        holding(g);
        // Ann and Cid frighten nobody; Bob's roll of 1 is below any fear above 1.
        vb::ScriptRnd({0.99f, 0.0f, 0.99f});
        monCheckGroupInfo(18);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], std::string("The creature(s) in group 1 seem to be ") + c.word + " of \"Bob\".");
        EXPECT_EQ(lines[1], "An Encounter!  1 Zombie.");
        EXPECT_EQ(gudtRoomGroups(0).Hostile, 0);
    }
    // Alone, the member is "you".
    lines.clear();
    party({"Ann"}, 1838);
    RoomGroups g;
    g(0) = group(1, 1);
    g(0).Hostile = 1;
    holding(g);
    vb::ScriptRnd({0.0f});
    monCheckGroupInfo(18);
    EXPECT_EQ(lines.front(), "The creature(s) in group 1 seem to be extremely wary of you.");
}

TEST_F(Encounter, PeacefulMonstersAreNotJudgedAgain) {
    RoomGroups g;
    g(0) = group(1, 1);
    g(0).Hostile = 0;
    holding(g);
    party({"Ann"}, 3068);
    vb::ScriptRnd({0.0f});
    monCheckGroupInfo(18);
    EXPECT_EQ(lines, std::vector<std::string>{"An Encounter!  1 Zombie."});
    EXPECT_EQ(vb::ScriptedDrawsLeft(), 1u);
}

TEST_F(Encounter, ADeadLeaderAndOffersToJoin) {
    for (vb::Integer joiners : {1, 3}) {
        SCOPED_TRACE(joiners);
        lines.clear();
        RoomGroups g;
        g(0) = group(1, 4);
        g(0).Joiners = joiners;
        holding(g);
        monCheckGroupInfo(18);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1], joiners == 1 ? "1 Zombie offers to 'j'oin." : "3 Zombies offer to 'j'oin.");
    }
    lines.clear();
    gudtCharacters(0).Status = 1;
    RoomGroups g;
    g(0) = group(1, 2);
    holding(g);
    gudtCombatActions(0).TargetGroup = -1;
    monCheckGroupInfo(18);
    EXPECT_EQ(lines, std::vector<std::string>{"You are dead..."});
    EXPECT_EQ(gudtCombatActions(0).TargetGroup, 0);
}

TEST_F(Encounter, ACorridorHoldsNoEncounter) {
    monCheckGroupInfo(0);
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(notices->saw(Notice::CombatTimer, {0}));
    EXPECT_FALSE(notices->saw(Notice::CombatTimer, {1}));
    EXPECT_EQ(shownRoom(), -1);
    EXPECT_EQ(gudtRoomGroups(0).MonsterIndex, -1);
}

}  // namespace
