// Ageing and healing: the days, the wording of the span, and world time for the leader only.
#include <gtest/gtest.h>

#include "characters/ageing.h"
#include "dungeon/maze_file.h"
#include "tests/characters/rules_fixture.h"

using namespace keldar;

namespace {

using Lines = std::vector<std::string>;

class Ageing : public test::RulesTest {
protected:
    void SetUp() override {
        test::RulesTest::SetUp();
        // The two stores restock nothing and no bounty comes (a first draw above any chance), then a
        // placing pass, when one runs, tries a level at once.
        vb::ScriptRnd({0.999f, 0.999f, 0.999f, 0.0f, 0.0f});
    }
    void TearDown() override {
        kelmazCloseMazeFiles();
        test::RulesTest::TearDown();
    }
    // The world's placing pass ran: without a maze here it reports that it could not work.
    bool worldTimePassed() const { return errorLog().find("MAZEMOD:kelmazPlaceItem!") != std::string::npos; }
};

TEST_F(Ageing, SpansAreToldInDaysAndWeeks) {
    struct Case {
        long days;
        const char* text;
    } cases[] = {{1, "1 day(s)"},
                 {7, "7 day(s)"},
                 {8, "1 week(s) and 1 day(s)"},
                 {14, "2 week(s)"},
                 {23, "3 week(s) and 2 day(s)"},
                 {54, "7 week(s) and 5 day(s)"}};
    for (const Case& k : cases) EXPECT_EQ(kelAgeSpanText(k.days), k.text);
}

TEST_F(Ageing, HealingCostsDaysInProportionToTheMissingHits) {
    Character& c = member(0);
    c.Hits = 10;
    c.MaxHits = 40;
    c.Age = 6000;
    kelcharAddAge(-1, 0, 0, -1);
    EXPECT_EQ(c.Hits, 40);
    EXPECT_EQ(c.Age, 6023);
    EXPECT_EQ(messages, (Lines{"Your healing added 3 week(s) and 2 day(s) of age."}));
    EXPECT_TRUE(worldTimePassed());

    messages.clear();
    kelcharAddAge(-1, 0, 0, -1);  // at full hits: nothing at all
    EXPECT_EQ(c.Age, 6023);
    EXPECT_TRUE(messages.empty());

    c.Hits = 0;
    kelcharAddAge(0, 0, 0, -1);  // silent
    EXPECT_EQ(c.Age, 6054);      // CInt(100 / 3.25) = 31
    EXPECT_TRUE(messages.empty());
}

TEST_F(Ageing, OtherMembersAgeWithoutWorldTime) {
    partyOf(2);
    Character& b = member(1);
    b.Hits = 10;
    b.MaxHits = 40;
    kelcharAddAge(-1, 1, 0, -1);
    EXPECT_EQ(b.Age, 23);
    EXPECT_FALSE(worldTimePassed());
    kelcharAddAge(-1, 1, 28, 0);
    kelcharAddAge(-1, 0, 0, 0);  // 0 days outside healing: nothing
    EXPECT_EQ(messages,
              (Lines{"\"B's\" healing added 3 week(s) and 2 day(s) of age.", "\"B\" is now 4 week(s) older."}));
    EXPECT_FALSE(worldTimePassed());  // ageing that is not healing moves no world time either
    partyOf(1);
    messages.clear();
    kelcharAddAge(-1, 0, 8, 0);
    EXPECT_EQ(messages, (Lines{"You are now 1 week(s) and 1 day(s) older."}));
}

TEST_F(Ageing, ClearingEffectsFreesAParalysedCharacter) {
    Character& c = member(0);
    for (int s = 0; s < 6; ++s) c.Stats(s) = 10;
    c.Stats(0) = 16;  // share 8
    c.Attack = c.Defence = 20;
    giNumRaces = 1;
    monSetTempModifiers(0, 0, 5);
    ASSERT_EQ(c.Attack, 12);
    for (long k : {0, 1, 3, 4, 5, 6}) c.Conditions(k) = 3;
    c.SpellResistances(4) = 50;
    kelcharClearEffects(0);
    EXPECT_EQ(c.Attack, 20);
    EXPECT_EQ(c.Defence, 20);
    for (long k = 0; k <= 6; ++k) EXPECT_EQ(c.Conditions(k), 0) << k;
    EXPECT_EQ(c.SpellResistances(4), 0);
}

}  // namespace
