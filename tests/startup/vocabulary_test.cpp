// The start-up tables: bounds, the words at their codes, the powers of two and the view geometry.
#include <gtest/gtest.h>

#include "startup/character_record.h"
#include "startup/vocabulary.h"
#include "tests/support/rules/folder_test.h"

using namespace keldar;

namespace {

// Checks the contents of the global start-up tables and the blank character record without filling
// them first. The lists are compared at both ends and at a few chosen words, because other code
// finds a word by its index and a shifted entry would change its meaning.
class Vocabulary : public test::FolderTest {};

TEST_F(Vocabulary, ListsHaveTheirBoundsAndEnds) {
    // The field upper is the highest index, not the count: gsSexes has 1 and holds two words. An
    // empty last means that the slot at upper exists but is blank, as in gsTraps, where 17 is
    // "Destruction" and 18 is "".
    struct Case {
        const char* name;
        const vb::Array<std::string>* list;
        long upper;
        const char* first;
        const char* last;  // the element at upper
    } cases[] = {
        {"gsDeathVerbs", &gsDeathVerbs, 16, "Melted", "Teleported"},
        {"gsTraps", &gsTraps, 18, "Not Trapped", ""},
        {"gsCombatActionNames", &gsCombatActionNames, 3, "None", "Spell"},
        {"gsContainers", &gsContainers, 1, "Box", "Chest"},
        {"gsCounts", &gsCounts, 11, "Zero", "A Lot"},
        {"gsConditions", &gsConditions, 7, "Poisoned", ""},
        {"gsDeathStates", &gsDeathStates, 8, "Dead", ""},
        {"gsSpellClasses", &gsSpellClasses, 23, "Fire", ""},
        {"gsSizes", &gsSizes, 5, "Very Small", "Huge"},
        {"gsStatNames", &gsStatNames, 5, "Strength", "Dexterity"},
        {"gsResistances", &gsResistances, 10, "Fire", "Acid"},
        {"gsAbilities", &gsAbilities, 5, "Thieving", "Perception"},
        {"gsMonsterProtections", &gsMonsterProtections, 5, "See Invisible", "Complete Weapon Resistance"},
        {"gsItemSpecials", &gsItemSpecials, 12, "Levitate", "Behead"},
        {"gsMonsterAttacks", &gsMonsterAttacks, 14, "Poison", "Behead"},
        {"gsSexes", &gsSexes, 1, "Male", "Female"},
        {"gsDirections", &gsDirections, 3, "North", "West"},
        {"gsAlignments", &gsAlignments, 2, "Good", "Evil"},
        {"gsAlignMarks", &gsAlignMarks, 3, "(u)", "(e)"},
        {"gsMazeFeatures", &gsMazeFeatures, 26, "Right Wall", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.list->LBound(), 0);
        EXPECT_EQ(c.list->UBound(), c.upper);
        EXPECT_EQ((*c.list)(0), c.first);
        EXPECT_EQ((*c.list)(c.upper), c.last);
    }
    // Words a careless copy would correct.
    EXPECT_EQ(gsDeathStates(5), "Annihalated");
    EXPECT_EQ(gsSpellClasses(12), "Dispell");
    EXPECT_EQ(gsMazeFeatures(25), "Lava");
    EXPECT_EQ(gsMazeFeatures(4), "Right SDoor");
    EXPECT_EQ(gsTraps(17), "Destruction");
}

TEST_F(Vocabulary, PowersOfTwoAndViewGeometry) {
    EXPECT_EQ(gcPowersOf2(0), vb::Currency(1));
    // Two to the 35th no longer fits in 32 bits, hence the long long literal. The table runs from
    // 0 to 35, and the next index raises an error instead of giving a value.
    EXPECT_EQ(gcPowersOf2(35), vb::Currency(34359738368LL));
    EXPECT_THROW(gcPowersOf2(36), vb::Error);
    const int lefts[8] = {0, 22, 32, 112, 132, 146, 182, 200};
    // Streams the index, since the eight edges share one line and a failure would not show which
    // is wrong.
    for (int r = 0; r < 8; ++r) EXPECT_EQ(giViewGeometry(r).Left, lefts[r]) << r;
    EXPECT_EQ(giViewGeometry(6).Height, 104);
    EXPECT_EQ(giViewGeometry(7).Unused, 0);
}

TEST_F(Vocabulary, InitialStateHoldsOneBlankCharacter) {
    EXPECT_EQ(gudtCharacters.UBound(), 0);
    EXPECT_TRUE(gudtCharacters(0).Name.isBlank());
    EXPECT_EQ(gudtCharacters(0).Gold, vb::Currency(0));
    // Pins the packed size of the record in bytes, so adding, removing or resizing a field fails
    // here.
    EXPECT_EQ(vb::packedSize(gudtCharacters(0)), 2887u);
}

}  // namespace
