// Marking generated groups with the kill bounties they answer.
#include <gtest/gtest.h>

#include "guilds/bounty_list.h"
#include "monsters/bounty_marks.h"
#include "platform/vb/vb.h"
#include "tests/monsters/monsters_fixture.h"

using namespace keldar;

namespace {

class BountyMarks : public test::MonstersTest {
protected:
    void SetUp() override {
        MonstersTest::SetUp();
        reset();
    }
    // Restores everything the cases below change, globals included, so that each case starts from
    // two open kill bounties on the party's level 3.
    void reset() {
        gudtCharacters(0).DungeonLevel = 3;
        gudtCharacters(0).Conditions(5) = 0;
        gudtMonsters(2).Protections(1) = 0;
        gudtBounties.ReDim(0, 1);
        bounty(0, 1, 3, 102, 40);  // monster 2
        bounty(1, 1, 3, 101, 41);  // monster 1
    }
    static void bounty(long i, vb::Integer kind, vb::Integer level, vb::Integer target, vb::Long serial) {
        Bounty& b = gudtBounties(i);
        b.Kind = kind;
        b.Level = level;
        b.Target = target;
        b.Serial = serial;
    }
    RoomGroups groups;
};

// Group 1 takes serial 40. Group 2 is the same monster and group 3 fits the other bounty, yet both
// stay at -1, because one call marks a single group at most.
TEST_F(BountyMarks, OnlyTheFirstFittingGroupIsMarked) {
    groups(0) = group(3, 2);
    groups(1) = group(2, 2);
    groups(2) = group(2, 1);
    groups(3) = group(1, 1);
    // The first argument selects the job: -1 marks groups that fit a bounty, while 0, used in the
    // last test, announces those already marked.
    monCheckBountyRecognize(-1, groups);
    EXPECT_EQ(groups(0).BountySerial, -1);
    EXPECT_EQ(groups(1).BountySerial, 40);
    EXPECT_EQ(groups(2).BountySerial, -1);
    EXPECT_EQ(groups(3).BountySerial, -1);
}

TEST_F(BountyMarks, WhatAGroupMustBeToBeMarked) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas capture nothing; they change the group they are
        // given or the game's globals.
        void (*change)(MonsterGroup&);
        bool marked;
    } cases[] = {
        {"as it is", [](MonsterGroup&) {}, true},
        {"misidentified", [](MonsterGroup& g) { g.ShownIndex = 3; }, false},
        {"seen by its type", [](MonsterGroup& g) { g.IdLevel = 1; }, false},
        {"empty", [](MonsterGroup& g) { g.Count = 0; }, false},
        {"on another level", [](MonsterGroup&) { gudtCharacters(0).DungeonLevel = 4; }, false},
        {"a completed bounty", [](MonsterGroup&) { gudtBounties(0).CompletedBy = "Ann"; }, false},
        {"an item bounty", [](MonsterGroup&) { gudtBounties(0).Kind = 0; }, false},
        {"invisible, unseen", [](MonsterGroup&) { gudtMonsters(2).Protections(1) = 1; }, false},
        {"invisible, seen",
         [](MonsterGroup&) {
             gudtMonsters(2).Protections(1) = 1;
             gudtCharacters(0).Conditions(5) = -1;
         },
         true},
        {"the empty list",
         [](MonsterGroup&) {
             // An empty list is still one record, told by its Kind of -1. Its level matches the
             // party's, so the level does not rule it out.
             gudtBounties.ReDim(0, 0);
             gudtBounties(0) = Bounty{};
             gudtBounties(0).Kind = -1;
             gudtBounties(0).Level = 3;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        groups(0) = group(2, 1);
        c.change(groups(0));
        monCheckBountyRecognize(-1, groups);
        EXPECT_EQ(groups(0).BountySerial, c.marked ? 40 : -1);
    }
}

TEST_F(BountyMarks, RoamingMonstersAreMarkedByChance) {
    gudtMonsters(2).Frequency = 50;  // taken on a roll below 90
    // Draws of 0.895 and 0.905 fall just on either side of 90 in 100.
    for (auto [r, marked] : {std::pair{0.895f, true}, std::pair{0.905f, false}}) {
        groups(0) = group(2, 1);
        vb::ScriptRnd({r});
        monCheckBountyRecognize(-1, groups);
        EXPECT_EQ(groups(0).BountySerial, marked ? 40 : -1) << r;
    }
}

// Messages count groups from 1, and a group of one is worded differently from a group of several.
// Serial 77 matches no listed bounty, so group 3 gets no message.
TEST_F(BountyMarks, MeetingMarkedGroups) {
    groups(0) = group(2, 1);
    groups(0).BountySerial = 40;
    groups(1) = group(1, 3);
    groups(1).BountySerial = 41;
    groups(2) = group(3, 2);
    groups(2).BountySerial = 77;  // no longer listed
    monCheckBountyRecognize(0, groups);
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "You recognize the creature in group #1 has a bounty on its head!",
                            "You recognize one of the creatures in group #2 has a bounty on its head!",
                        }));
}

}  // namespace
