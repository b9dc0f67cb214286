// Crediting experience: the party's share, the pin value and the two messages; kill quests.
#include <gtest/gtest.h>

#include "characters/experience.h"
#include "tests/characters/rules_fixture.h"

using namespace keldar;

namespace {

using Lines = std::vector<std::string>;

// An experience factor of 1 fixes what a level needs, such as the 14 that the message test counts
// on.
class Experience : public test::RulesTest {
protected:
    void SetUp() override {
        test::RulesTest::SetUp();
        gudtGuilds(0).ExperienceFactor = 1;
    }
};

// Each member beyond the first takes 4 percent off the award: 25 x 0.96 = 24 for two, 92 of 100
// for three and 88 for four. The amount goes in by reference and comes back as what was credited.
// The high pin value keeps the cap out of these sums.
TEST_F(Experience, TheAwardShrinksWithThePartySize) {
    struct Case {
        int members;
        vb::Long award, credited;
    } cases[] = {{1, 100, 100}, {2, 25, 24}, {3, 100, 92}, {4, 100, 88}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.members);
        partyOf(k.members);
        Character& c = member(k.members - 1);
        c.Experience = vb::Currency(0);
        c.PinExperience = 1000000;
        vb::Long amount = k.award;
        kelcharAddExperience(static_cast<vb::Integer>(k.members - 1), amount);
        EXPECT_EQ(amount, k.credited);
        EXPECT_EQ(c.Experience, vb::Currency(k.credited));
    }
}

TEST_F(Experience, PinAndLevelMessages) {
    Character& c = member(0);
    c.Guilds(0).Level = 1;  // 14 needed
    c.PinExperience = 45;
    c.Experience = vb::Currency(10);
    vb::Long amount = 100;
    kelcharAddExperience(0, amount);
    EXPECT_EQ(c.Experience, vb::Currency(45));
    EXPECT_EQ(messages, (Lines{"You are now pinned."}));  // enough for a level too, but not said

    messages.clear();
    // Already at the pin value, the character gains nothing and the message is not repeated.
    amount = 50;
    kelcharAddExperience(0, amount);
    EXPECT_EQ(c.Experience, vb::Currency(45));
    EXPECT_TRUE(messages.empty());

    c.Experience = vb::Currency(10);
    // 10 + 10 = 20 passes the 14 needed and is told once; the next 5 brings 25 in silence.
    amount = 10;
    kelcharAddExperience(0, amount);
    amount = 5;
    kelcharAddExperience(0, amount);
    EXPECT_EQ(c.Experience, vb::Currency(25));
    EXPECT_EQ(messages, (Lines{"You now have enough experience to make a level."}));

    // Above a lowered pin field even an award of nothing brings it down.
    c.PinExperience = 20;
    amount = 0;
    kelcharAddExperience(0, amount);
    EXPECT_EQ(c.Experience, vb::Currency(20));

    messages.clear();
    partyOf(2);
    member(1).Guilds(0).Level = 1;
    member(1).PinExperience = 45;
    amount = 100;
    kelcharAddExperience(1, amount);
    // The call overwrites amount with the credited share, so it is set again each time.
    amount = 100;
    kelcharAddExperience(1, amount);
    member(1).PinExperience = 1000;
    amount = 100;
    // From 0 the credited 96 passes 14 without reaching the new pin of 1000, so only the level is
    // told.
    member(1).Experience = vb::Currency(0);
    kelcharAddExperience(1, amount);
    EXPECT_EQ(messages, (Lines{"\"B\" is now pinned.", "\"B\" now has enough experience to make a level."}));
}

// The kill is given as an index, 1, while the quest names its monster by code, 501. A quest is
// completed only if it is of kind 1, still open and in the current guild, and Counters(3) goes up
// with it.
TEST_F(Experience, AKillCompletesTheMonsterQuestsOfTheCurrentGuild) {
    giNumMonsters = 2;
    gudtMonsters.ReDim(0, 2);
    gudtMonsters(1).Code = 501;
    partyOf(4);
    member(1).Sex = 1;
    for (int i = 0; i < 4; ++i) {
        CharGuild& g = member(i).Guilds(0);
        g.QuestKind = 1;
        g.QuestTarget = 501;
    }
    member(2).Guilds(0).QuestKind = 2;          // an item quest
    member(3).Guilds(0).QuestDone = vb::True;   // already done
    member(3).Guilds(4) = member(0).Guilds(0);  // the same quest, but not in the current guild
    member(3).Guilds(4).QuestDone = 0;
    kelcharCheckQuest(1);
    EXPECT_EQ(messages, (Lines{"\"Ann\" completed his quest!", "\"B\" completed her quest!"}));
    EXPECT_EQ(member(0).Guilds(0).QuestDone, vb::True);
    EXPECT_EQ(member(1).Counters(3), vb::Currency(1));
    EXPECT_EQ(member(2).Counters(3), vb::Currency(0));
    EXPECT_EQ(member(3).Counters(3), vb::Currency(0));
    EXPECT_EQ(member(3).Guilds(4).QuestDone, 0);

    messages.clear();
    partyOf(1);
    member(0).Guilds(0).QuestDone = 0;
    kelcharCheckQuest(1);
    EXPECT_EQ(messages, (Lines{"You have completed your quest!"}));
    // The counter already stood at 1 from the first kill above.
    EXPECT_EQ(member(0).Counters(3), vb::Currency(2));
    kelcharCheckQuest(0);  // another monster
    EXPECT_EQ(messages.size(), 1u);
}

}  // namespace
