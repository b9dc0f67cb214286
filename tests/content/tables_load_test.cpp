// The game reads the built tables as shipped, and the rules the rest of the game leans on hold.
#include <gtest/gtest.h>

#include "monsters/monster_lookups.h"
#include "startup/data_files.h"
#include "startup/game_tables.h"
#include "startup/worth.h"
#include "tests/support/rules/folder_test.h"
#include "tools/kelmake/content_check.h"

namespace keldar::test {
namespace {

class BuiltTables : public FolderTest {};

TEST_F(BuiltTables, TheGameLoadsEveryFixedTable) {
    copyBuiltGame();
    for (const char* f : {"KDATA1.KEL", "KDATA2.KEL", "KDATA3.KEL", "KDATA5.KEL", "KDATA29.KEL"})
        EXPECT_TRUE(kelReadDataFile(f)) << f;
    EXPECT_GE(giNumGuilds, 12);
    EXPECT_LE(giNumGuilds, 16);
    EXPECT_GE(giNumRaces, 8);
    EXPECT_LE(giNumRaces, 12);
    // A spell's number is also its place in the table, so reordering the table without renumbering
    // fails here.
    for (int s = 0; s < giNumSpells; ++s) EXPECT_EQ(gudtSpells(s).Number, s);
    int finals = 0;
    // The comparison adds 1 for each match, so a table with no such monster fails just as one with
    // two does.
    for (int m = 0; m < giNumMonsters; ++m) finals += gudtMonsters(m).Code == 277;
    EXPECT_EQ(finals, 1);
    // These two are pinned by position: a monster inserted or removed ahead of them shifts the
    // names and fails here.
    EXPECT_EQ(gudtMonsters(4).Name, "Slave");
    EXPECT_EQ(gudtMonsters(5).Name, "Disciple");
    monIndexMonsterTypes();
    kelComputeMaxWorth();
    // The maxima are looked at only after kelComputeMaxWorth has run.
    EXPECT_GT(gcMaxItemWorth, vb::Currency(1));
    EXPECT_GT(gcMaxMonsterWorth, vb::Currency(1));
    EXPECT_LT(gcMaxMonsterWorth, vb::Currency(32767));  // the hall of records ranks creatures by a 16-bit worth
}

// One or more names for each ending: man to men, us to i, y to ies, ch to ches, lf to lves, a
// plain s, and Cyclops, which stays as it is.
TEST(PluralNames, TheGameRulesAsTheMonsterNamesNeedThem) {
    const std::pair<const char*, const char*> cases[] = {
        {"Mudman", "Mudmen"},       {"Succubus", "Succubi"},     {"Harpy", "Harpies"}, {"Mind Leech", "Mind Leeches"},
        {"Dark Elf", "Dark Elves"}, {"Pit Wolf", "Pit Wolves"},  {"Mummy", "Mummies"}, {"Cyclops", "Cyclops"},
        {"Goblin", "Goblins"},      {"Mercenary", "Mercenaries"}};
    for (const auto& [one, many] : cases) EXPECT_EQ(kelmake::gamePlural(one), many);
}

}  // namespace
}  // namespace keldar::test
