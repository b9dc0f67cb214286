// Spell costs, casting classes and finding spells by name and number.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "combat/combat_actions.h"
#include "spells/spell_lookups.h"
#include "startup/character_record.h"
#include "startup/game_tables.h"
#include "tests/support/rules/folder_test.h"
#include "tests/support/rules/in_game.h"

using namespace keldar;

namespace {

// The tests fill small global tables of guilds, spells and one character, then ask the lookups for
// cost, level, casting class and index. The helpers setSpells and guilds write those tables, and
// the table tests change them between rows. Two lookups also touch shared state, giSpellLevelGuild
// and the member's combat action, which is checked separately.
class SpellLookups : public test::InGameOn<test::FolderTest> {
protected:
    void SetUp() override {
        InGameOn::SetUp();
        giNumGuilds = 3;
        gudtGuilds.ReDim(0, 3);
        gudtCharacters.ReDim(0, 0);
        setSpells({"Fire", "Fireball", "Fire Storm", "Heal"});
    }
    void setSpells(std::initializer_list<const char*> names) {
        giNumSpells = static_cast<vb::Integer>(names.size());
        // ReDim drops the former records, so levels, costs and classes set by an earlier call are
        // gone. The upper bound leaves one unnamed slot past the last spell.
        gudtSpells.ReDim(0, giNumSpells);
        int p = 0;
        for (const char* n : names) {
            gudtSpells(p).Name = n;
            // Numbers start at 10 so that a number can never be mistaken for an index in these
            // tables.
            gudtSpells(p).Number = static_cast<vb::Integer>(p + 10);
            ++p;
        }
    }
    // Teaching level, base cost and the character's level for each guild (0 0 0: none).
    void guilds(std::initializer_list<std::array<int, 3>> rows) {
        // Writes only as many guilds as there are rows; guilds beyond them keep their old values,
        // so a shorter list needs the tables cleared first.
        SpellRecord& s = gudtSpells(0);
        Character& c = gudtCharacters(0);
        long g = 0;
        for (const auto& r : rows) {
            s.GuildLevels(g) = static_cast<vb::Integer>(r[0]);
            s.GuildCosts(g) = static_cast<vb::Integer>(r[1]);
            c.Guilds(g).Level = static_cast<vb::Integer>(r[2]);
            ++g;
        }
    }
};

TEST_F(SpellLookups, Costs) {
    struct Case {
        const char* what;
        std::initializer_list<std::array<int, 3>> guilds;
        vb::Integer cost;
    } cases[] = {
        {"one guild: Int(5 / 5 x 10 x 1.9)", {{5, 10, 9}}, 19},
        {"raised to the teaching level", {{10, 2, 39}}, 10},
        {"no teaching guild", {{0, 10, 9}, {5, 10, 0}}, 0},
        {"the cheaper guild", {{5, 10, 9}, {2, 10, 9}}, 7},
        {"a dearer guild after changes nothing", {{2, 10, 9}, {1, 100, 1}}, 7},
        {"a price of 0 rises to the teaching level", {{5, 0, 9}, {1, 10, 3}}, 5},
        {"spell level 512 counts as 255", {{10, 200, 1023}}, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows differ in length, so a second guild left from the previous row would otherwise
        // offer a price of its own.
        gudtCharacters(0) = Character{};
        gudtSpells(0).GuildLevels = {};
        guilds(c.guilds);
        EXPECT_EQ(kelcharGetSpellPoints(0, 0), c.cost);
    }
    EXPECT_EQ(kelcharGetSpellLevel(0, 0), 512);  // the level itself is not capped

    // Asking for the cost of spell -1 returns 0 and also resets the spell chosen in the combat
    // action, a side effect callers must expect.
    gudtCombatActions(0).Spell = 2;
    EXPECT_EQ(kelcharGetSpellPoints(0, -1), 0);
    EXPECT_EQ(gudtCombatActions(0).Spell, -1);
}

TEST_F(SpellLookups, ANonQualifyingCallKeepsTheLastGuild) {
    guilds({{0, 0, 0}, {1, 5, 4}});
    EXPECT_EQ(kelcharGetSpellLevel(0, 0), 2);
    EXPECT_EQ(giSpellLevelGuild, 1);
    // Without a guild level nothing qualifies: level and guild come back as 0, yet the global
    // still names guild 1. It therefore means something only after a call that returned a level.
    gudtCharacters(0).Guilds(1).Level = 0;
    EXPECT_EQ(kelcharGetSpellLevel(0, 0), 0);
    EXPECT_EQ(kelcharGetSpellGuild(0, 0), 0);
    EXPECT_EQ(giSpellLevelGuild, 1);
}

// Modes 7 and 10 win over the damage check and give Either. Otherwise a spell needs damage and a
// class other than 9, 21 or 22 to be Combat. Mode 207 is not treated as 7.
TEST_F(SpellLookups, CastingClasses) {
    struct Case {
        vb::Integer damage, spellClass, mode, expected;
    } cases[] = {
        {10, 1, 0, SpellClass::Combat},     {0, 1, 0, SpellClass::NonCombat},   {10, 9, 0, SpellClass::NonCombat},
        {10, 21, 0, SpellClass::NonCombat}, {10, 22, 0, SpellClass::NonCombat}, {0, 1, 7, SpellClass::Either},
        {10, 1, 10, SpellClass::Either},    {0, 1, 207, SpellClass::NonCombat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.damage << " " << c.spellClass << " " << c.mode);
        gudtSpells(1).DamageBase = c.damage;
        gudtSpells(1).Class = c.spellClass;
        gudtSpells(1).EffectMode = c.mode;
        EXPECT_EQ(kelGetSpellClass(1), c.expected);
    }
}

// Case is ignored and a unique beginning is enough. "Fir" fits three names and an empty text fits
// them all, so both are ambiguous, while "Fireballs" is longer than the name it resembles and
// finds nothing.
TEST_F(SpellLookups, FindingByNameAndNumber) {
    const std::string ambiguous = "Spell name is ambiguous!", notFound = "Spell not found!";
    struct Case {
        const char* typed;
        vb::Integer found;
        std::string message;
    } cases[] = {
        {"fire", 0, ""},       {"FIREB", 1, ""},       {"fire s", 2, ""},
        {"Fire Storm", 2, ""}, {"Fir", -1, ambiguous}, {"", -1, ambiguous},
        {"He", 3, ""},         {"Ice", -1, notFound},  {"Fireballs", -1, notFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        EXPECT_EQ(kelcharFindSpellByName(c.typed), c.found);
        EXPECT_EQ(messages, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    }
    // The exact name wins wherever it stands.
    setSpells({"Fireball", "Fire Storm", "Fire"});
    // The exact match now stands last, after two names that also begin with it, so a search that
    // stops at the first or second hit would fail.
    EXPECT_EQ(kelcharFindSpellByName("fire"), 2);

    // Number 12 belongs to the third spell, 10 + 2; an unknown number gives -1.
    EXPECT_EQ(kelcharGetSpellFromIndex(12), 2);
    EXPECT_EQ(kelcharGetSpellFromIndex(99), -1);
}

}  // namespace
