// Experience for a kill, and the bounty a kill completes.
#include <gtest/gtest.h>

#include "combat/kill_rewards.h"
#include "guilds/bounty_list.h"
#include "platform/vb/vb.h"
#include "tests/monsters/monsters_fixture.h"

using namespace keldar;

namespace {

// The serials 7 and 9 differ from the table slots 0 and 1, so a bounty is found only if it is
// looked up by serial.
class KillRewards : public test::MonstersTest {
protected:
    void SetUp() override {
        MonstersTest::SetUp();
        Character& c = gudtCharacters(0);
        c.Name = "Ann";
        c.Guilds(0).Level = 1;
        c.PinExperience = 1000000;
        gudtMonsters(1).Level = 10;
        gudtBounties.ReDim(0, 1);
        gudtBounties(0).Serial = 7;
        gudtBounties(0).Kind = 1;
        gudtBounties(1).Serial = 9;
        gudtBounties(1).Kind = 1;
    }
    vb::Currency experience() const { return gudtCharacters(0).Experience; }
};

TEST_F(KillRewards, ExperienceForDamage) {
    monAwardKillExperience(0, 10, 1, 1);
    EXPECT_EQ(experience(), vb::Currency(70));
    // The total is compared again after damage of 0 and -5, so a loss would show as well as a
    // gain.
    for (vb::Integer none : {0, -5}) monAwardKillExperience(0, none, 1, 1);
    EXPECT_EQ(experience(), vb::Currency(70));
    // A chunk so large that the formula turns negative gives nothing rather than taking.
    monAwardKillExperience(0, 20000, 1, 1);
    EXPECT_EQ(experience(), vb::Currency(70));
}

// The cases fit Int(r x 100) < 100 / count: with three monsters 33 is below 33.3 and completes, 34
// does not; with one, even 99 completes.
TEST_F(KillRewards, BountyKillsOneInCount) {
    struct Case {
        vb::Integer count;
        vb::Single r;
        bool completes;
    } cases[] = {{3, 0.335f, true}, {3, 0.345f, false}, {1, 0.999f, true}, {2, 0.495f, true}, {2, 0.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " " << c.r);
        // A completed case leaves its name here and -1 in the group, so both are set again for
        // each case.
        gudtBounties(1).CompletedBy.clear();
        gudtRoomGroups(2) = group(1, c.count);
        gudtRoomGroups(2).BountySerial = 9;
        vb::ScriptRnd({c.r});
        monCheckBountyKill(0, 2);
        EXPECT_EQ(gudtBounties(1).CompletedBy, c.completes ? "Ann" : "");
        // A failed draw leaves the serial on the group, so a later kill can still complete the
        // bounty.
        EXPECT_EQ(gudtRoomGroups(2).BountySerial, c.completes ? -1 : 9);
    }
    EXPECT_TRUE(exists("DATA/KDATA28.KEL"));
    // The last case completes nothing, so this message dates from the case before it.
    EXPECT_EQ(messages.back(), "\"Ann\" killed the Monster1 with the bounty on its head!");

    gudtRoomGroups(2).BountySerial = 7;
    // With one monster left any draw completes the bounty, so none is scripted.
    gudtRoomGroups(2).Count = 1;
    monCheckBountyKill(0, 2, true);
    EXPECT_EQ(gudtBounties(0).CompletedBy, "Ann' companion");
    EXPECT_EQ(messages.back(), "\"Ann\"'s companion killed the Monster1 with the bounty on its head!");

    gudtRoomGroups(2).BountySerial = 8;  // no such bounty: no draw
    vb::ScriptRnd({0.0f});
    monCheckBountyKill(0, 2);
    EXPECT_EQ(vb::ScriptedDrawsLeft(), 1u);
}

}  // namespace
