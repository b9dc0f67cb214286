// Naming monster groups, counting the room's monsters, and the monster lookups.
#include <gtest/gtest.h>

#include <cmath>

#include "monsters/monster_lookups.h"
#include "platform/vb/vb.h"
#include "tests/monsters/monsters_fixture.h"

using namespace keldar;

namespace {

// Checks the name shown for a monster group and the lookups over the room's groups and the monster
// table. The tests write straight into the shared tables and then call a lookup, so later
// expectations rest on what earlier lines left there. The leader starts on dungeon level 1;
// setting that to 0 turns off both the unseen names and the monster count.
class GroupNames : public test::MonstersTest {};

// Counts of 0 and 1 keep the singular, as in Orc with 0 and Thief with 1. From 2 up the ending
// decides, and case matters: Dark Elf gives Dark Elves, but Wood elf gives Wood elfs.
TEST_F(GroupNames, PluralRules) {
    struct Case {
        const char* name;
        vb::Integer count;
        const char* expected;
        // clang-format off
    } cases[] = {
        {"Medusae", 3, "Medusae"},       {"Ilex", 3, "Ilex"},             {"Wolfish", 3, "Wolfish"},
        {"Kasu", 3, "Kasu"},   {"Oshi", 3, "Oshi"},             {"Stoa", 3, "Stoa"},
        {"Tengi", 3, "Tengi"},           {"Kubi", 3, "Kubi"},             {"Ghoul Skul", 3, "Ghoul Skul"},
        {"Satyr", 3, "Satyr"},           {"Banshee", 3, "Banshee"},       {"Banshee", 0, "Banshee"},
        {"Thief", 1, "Thief"},           {"Orc", 0, "Orc"},               {"Skeleton", 3, "Skeletons"},
        {"Lizard man", 3, "Lizard men"}, {"Shaman", 3, "Shamen"},         {"Incubus", 3, "Incubi"},
        {"Fungus", 2, "Fungi"},          {"Parakeet", 2, "Parakei"},       {"Harpy", 3, "Harpies"},
        {"Fairy", 2, "Fairies"},         {"Leech", 3, "Leeches"},         {"Lich", 3, "Lichs"},
        {"Pegasus", 2, "Pegasumi"},        {"Thief", 3, "Thieves"},         {"Dwarf", 2, "Dwarves"},
        {"Dark Elf", 3, "Dark Elves"},   {"Wood elf", 3, "Wood elfs"},    {"Mummy", 3, "Mummies"},
        {"Werewolf", 3, "Werewolves"},   {"Cyclops", 3, "Cyclops"},       {"Orc", 2, "Orcs"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gudtMonsters(1).Name = c.name;
        EXPECT_EQ(monGroupName(0, c.count, group(1, c.count)), c.expected);
    }
}

TEST_F(GroupNames, SightAndIdentification) {
    giNumMonsterTypes = 6;
    gudtMonsterTypes.ReDim(0, 6);
    gudtMonsterTypes(2) = NameEntry{"Wolf", 1};
    giNumMonsterClasses = 2;
    gudtMonsterClasses.ReDim(0, 2);
    gudtMonsterClasses(1) = NameEntry{"Canine", 0};
    gudtMonsters(2).Name = "Warg";
    gudtMonsters(3).Name = "Hound";
    MonsterGroup g = group(2, 3);
    g.ShownIndex = 3;  // misidentified
    // IdLevel picks the source of the name: 0 takes shown monster 3, Hound; 1 takes the type of
    // real monster 2, Wolf; 2 takes the class, Canine. The plural follows the count argument, not
    // g.Count, which stays 3 while a count of 1 gives Wolf.
    struct Case {
        vb::Byte idLevel;
        vb::Integer count;
        const char* expected;
    } cases[] = {{0, 3, "Hounds"}, {1, 1, "Wolf"}, {1, 2, "Wolves"}, {2, 2, "Canines"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        g.IdLevel = c.idLevel;
        EXPECT_EQ(monGroupName(0, c.count, g), c.expected);
    }

    // Invisibility is read from the real monster 2, although the group shows itself as monster 3.
    gudtMonsters(2).Protections(1) = 0.5f;  // invisible
    g.IdLevel = 0;
    EXPECT_EQ(monGroupName(0, 1, g), "Unseen Monster");
    EXPECT_EQ(monGroupName(0, 2, g), "Unseen Monsters");
    gudtCharacters(0).Conditions(5) = -1;  // See Invisible
    EXPECT_EQ(monGroupName(0, 2, g), "Hounds");
    gudtCharacters(0).Conditions(5) = 0;
    gudtCharacters(0).DungeonLevel = 0;
    EXPECT_EQ(monGroupName(0, 2, g), "Hounds");
    EXPECT_EQ(monGroupName(0, 2, group(-1, 2)), "");
    g.ShownIndex = 40;
    EXPECT_THROW(monGroupName(0, 2, g), vb::Error);
}

TEST_F(GroupNames, CountsAndLiveGroups) {
    const vb::Integer counts[] = {2, 0, -1, 3};
    // The -1 is skipped, not added in: 2 + 3 gives 5, where a plain sum would give 4.
    for (int s = 0; s < 4; ++s) gudtRoomGroups(s) = group(1, counts[s]);
    EXPECT_EQ(monCountMonsters(), 5);
    EXPECT_FALSE(monCountMonsters().IsEmpty());
    gudtCharacters(0).DungeonLevel = 0;
    EXPECT_TRUE(monCountMonsters().IsEmpty());
    EXPECT_TRUE(monCountMonsters() == 0);

    gudtRoomGroups(2).Count = 0;
    vb::Integer slot = 2;
    // A dead group at the given slot gives -1 and sets the caller's slot to -1 as well. Starting
    // from -1 searches from the front and finds group 0.
    EXPECT_EQ(monFirstLiveGroup(slot), -1);
    EXPECT_EQ(slot, -1);
    EXPECT_EQ(monFirstLiveGroup(slot), 0);
    slot = 3;
    EXPECT_EQ(monFirstLiveGroup(slot), 3);
    EXPECT_EQ(slot, 3);
    gudtRoomGroups(0).Count = 0;
    slot = -1;
    EXPECT_EQ(monFirstLiveGroup(slot), 3);
    gudtRoomGroups(3).Count = 0;
    EXPECT_EQ(monFirstLiveGroup(slot), -1);
    slot = 4;
    EXPECT_THROW(monFirstLiveGroup(slot), vb::Error);
}

TEST_F(GroupNames, FinalAdversaryAndPower) {
    gudtMonsters(4).Code = kFinalAdversaryCode;
    EXPECT_TRUE(monIsSpecial(1, 4));
    EXPECT_FALSE(monIsSpecial(0, 4));
    EXPECT_FALSE(monIsSpecial(1, 3));
    EXPECT_FALSE(monIsSpecial(1, -1));

    gudtMonsters(1).Level = 10;
    gudtMonsters(1).PowerLevel = 3;
    // log(10) is about 2.3026 and PowerLevel 3 weighs as 3 + 1, so the power is about 9.21.
    EXPECT_NEAR(monPower(group(1, 1)), std::log(10.0) * 4, 1e-5);
    gudtMonsters(1).Level = 0;
    try {
        monPower(group(1, 1));
        FAIL() << "a level of 0 has no logarithm";
    } catch (const vb::Error& e) { EXPECT_EQ(e.Number, vb::errInvalidCall); }
}

}  // namespace
