// The talk lists and the talk entries with their conditional blocks.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "monsters/monster_talk.h"
#include "platform/vb/vb.h"
#include "startup/info_files.h"
#include "tests/monsters/monsters_fixture.h"

using namespace keldar;

namespace {

// Checks which talk number is drawn for a list entry, and which text a talk entry yields for the
// character's state. Both kinds of entry are packed into data files that the tests rewrite as they
// go, and the lookups see the new content without a reload call. Character 0 supplies what the
// conditions are tested against.
class MonsterTalk : public test::MonstersTest {
protected:
    void lists(const std::vector<std::string>& entries) { writeFile("DATA/KDATA38.KEL", packInfoFile(entries)); }
    // The blank entry 0 puts the tested text at number 1, the number the tests ask for.
    void talk(const std::string& entry) { writeFile("DATA/KDATA39.KEL", packInfoFile({"", entry})); }
};

TEST_F(MonsterTalk, TalkLists) {
    // The numbers follow the two dashes, split at commas. An empty place between commas counts as
    // a 0, a trailing comma adds nothing, and an entry without a list gives 0.
    struct Case {
        const char* entry;
        std::set<vb::Integer> numbers;
    } cases[] = {
        {"Guard--7", {7}}, {"Guard--7,", {7}}, {"Guard--7,8,9", {7, 8, 9}},  {"Guard--12,,15", {12, 0, 15}},
        {"Guard--", {0}},  {"", {0}},          {"Guard-- 30, 31", {30, 31}}, {"No list at all", {0}},
    };
    std::vector<std::string> entries;
    for (const Case& c : cases) entries.push_back(c.entry);
    lists(entries);
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        SCOPED_TRACE(cases[n].entry);
        std::set<vb::Integer> seen;
        // Scaled by three, these draws fall on places 0, 1, 1, 2, 2, and by two on 0, 0, 1, 1, 1,
        // so each number of a list turns up.
        for (vb::Single r : {0.0f, 0.34f, 0.5f, 0.67f, 0.999f}) {
            vb::ScriptRnd({r});
            seen.insert(monGetTalkIndex(static_cast<vb::Integer>(n)));
        }
        EXPECT_EQ(seen, cases[n].numbers);
    }
    EXPECT_EQ(monGetTalkIndex(99), 0);
}

TEST_F(MonsterTalk, TalkEntries) {
    Character& c = gudtCharacters(0);
    struct Who {
        vb::Integer alignment, race, guild, level;
    };
    // The spacing is part of the syntax: [A0{X}] and [ A0 {X}] both fail to match alignment 0, so
    // the plain {N} stands. Brackets inside braces are ordinary text.
    struct Case {
        const char* entry;
        Who who;
        const char* text;
    } cases[] = {
        {"Well met, traveller.", {0, 0, 0, 1}, "Well met, traveller."},
        {"{Go away.}", {0, 0, 0, 1}, "Go away."},
        {"[A0 {W}][A2 {E}]{N}", {2, 0, 0, 1}, "E"},
        {"[A0 {W}][A2 {E}]{N}", {1, 0, 0, 1}, "N"},
        {"[A0 {W}][A2 {E}]{N}", {0, 0, 0, 1}, "N"},
        {"{N}[A0 {W}][A2 {E}]", {0, 0, 0, 1}, "W"},
        {"{N}[A0 {W}][A2 {E}]", {1, 0, 0, 1}, "N"},
        {"{N}[A0 {W}][A2 {E}]", {2, 0, 0, 1}, "E"},
        {"[A0 R1 {X}][A0 {Y}]", {0, 1, 0, 1}, "X"},
        {"[A0 R1 {X}][A0 {Y}]", {0, 2, 0, 1}, "Y"},
        {"{N}[A0{X}]", {0, 0, 0, 1}, "N"},
        {"{N}[G3(>10) {X}]", {0, 0, 3, 11}, "X"},
        {"{N}[G3(>10) {X}]", {0, 0, 3, 5}, "N"},
        {"{N}[G3(>10) {X}]", {0, 0, 2, 11}, "N"},
        {"{N}[M3(=5),{X}]", {0, 0, 0, 5}, "X"},
        {"{N}[ A0 {X}]", {0, 0, 0, 1}, "N"},
        {"{Plain [A0] and 12 inside}", {1, 0, 0, 1}, "Plain [A0] and 12 inside"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.entry << " alignment " << k.who.alignment << " race " << k.who.race
                                        << " guild " << k.who.guild << " level " << k.who.level);
        c = Character{};
        c.Alignment = k.who.alignment;
        c.Race = k.who.race;
        c.Guild = k.who.guild;
        // The level goes to guild 3 whatever the current guild is. That separates G3, which fails
        // for a member of guild 2 at level 11, from M3, which matches at level 5 with guild 0.
        c.Guilds(3).Level = k.who.level;
        for (CharCompanion& m : c.Companions) m.Monster = -1;
        talk(k.entry);
        EXPECT_EQ(monGetTalkTalk(0, 1), k.text);
    }
    talk("");
    EXPECT_EQ(monGetTalkTalk(0, 1), "");
    EXPECT_EQ(monGetTalkTalk(0, 40), "");
}

TEST_F(MonsterTalk, ItemAndCompanionConditions) {
    Character& c = gudtCharacters(0);
    for (CharCompanion& m : c.Companions) m.Monster = -1;
    c.Companions(2).Monster = 3;  // code 103, behind two free slots
    c.Items(39).Code = 555;
    talk("{N}[C103 {C}]");
    EXPECT_EQ(monGetTalkTalk(0, 1), "C");
    talk("{N}[C104 {C}]");
    EXPECT_EQ(monGetTalkTalk(0, 1), "N");
    talk("{N}[I555,S0 {I}]");
    EXPECT_EQ(monGetTalkTalk(0, 1), "I");
    // The entry in the file is unchanged; taking the item away is enough to bring back the plain
    // text.
    c.Items(39).Code = 0;
    EXPECT_EQ(monGetTalkTalk(0, 1), "N");
}

}  // namespace
