// Guild titles, his/her, "You were" and the statistic message.
#include <gtest/gtest.h>

#include <set>

#include "characters/wording.h"
#include "tests/characters/rules_fixture.h"

using namespace keldar;

namespace {

using Lines = std::vector<std::string>;

class Wording : public test::RulesTest {
protected:
    std::string title(vb::Integer guild, vb::Integer level) {
        member(0).Guild = guild;
        member(0).Guilds(guild).Level = level;
        return kelcharGetTitle(0);
    }
};

TEST_F(Wording, TitleLadderBoundaries) {
    struct Case {
        vb::Integer guild, level;
        const char* title;
    } cases[] = {
        {0, -5, "Vagrant"},    {0, 9, "Vagrant"},        {0, 10, "Drifter"},         {0, 220, "Master Nomad"},
        {1, 229, "Master Swordsman"}, {1, 230, "Warlord"}, {2, 49, "Defender"},      {2, 210, "Master of the Guard"},
        {3, 219, "Weapons Master"}, {3, 220, "Death Master"}, {4, 69, "Criminal"},   {4, 210, "Master Villain"},
        {5, 229, "Seeker"},    {5, 230, "Master Seeker"}, {6, 239, "Master Thief"},   {6, 240, "Master of Shadows"},
        {7, 284, "Scavenger"}, {7, 285, "Master Scavenger"}, {8, 259, "Arch-Mage"},   {8, 260, "Master of Magic"},
        {9, 239, "Master Sorcerer"}, {9, 240, "Master of Elements"}, {10, 69, "SoothSayer"}, {10, 230, "Master Adept"},
        {11, 249, "Raiser of the Dead"}, {11, 250, "Master Healer"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.guild) + "/" + std::to_string(k.level));
        EXPECT_EQ(title(k.guild, k.level), k.title);
    }
    const size_t rungs[12] = {13, 13, 10, 9, 12, 14, 15, 11, 10, 10, 9, 9};
    for (vb::Integer g = 0; g < 12; ++g) {
        std::set<std::string> seen;
        for (vb::Integer L = 0; L <= 400; ++L) seen.insert(title(g, L));
        EXPECT_EQ(seen.size(), rungs[g]) << "guild " << g;
    }
    EXPECT_EQ(title(12, 50), "");
}

TEST_F(Wording, PossessiveAndSubject) {
    member(0).Sex = 0;
    EXPECT_EQ(kelcharHisHer(0), "his");
    member(0).Sex = 2;
    EXPECT_EQ(kelcharHisHer(0), "her");
    EXPECT_EQ(kelcharYouWere(0), "You were");
    partyOf(2);
    EXPECT_EQ(kelcharYouWere(0), "\"Ann\" was");
}

TEST_F(Wording, StatisticMessages) {
    struct Case {
        int members;
        vb::Integer sex, stat, change;
        const char* line;
    } cases[] = {
        {1, 0, 0, 2, "Your Strength has increased by 2."},
        {1, 0, 5, -3, "Your Dexterity has decreased by 3."},
        {2, 1, 2, -1, "\"Ann\" had her Wisdom decreased by 1."},
        {2, 0, 3, 4, "\"Ann\" had his Constitution increased by 4."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        partyOf(k.members);
        member(0).Sex = k.sex;
        messages.clear();
        kelcharStatRaiseMessage(0, k.stat, k.change);
        EXPECT_EQ(messages, (Lines{k.line}));
    }
    messages.clear();
    kelcharStatRaiseMessage(0, 1, 0);
    EXPECT_TRUE(messages.empty());
    kelcharStatRaiseMessage(0, 9, 1);
    EXPECT_TRUE(messages.empty());
    EXPECT_NE(errorLog().find("Error 'Subscript out of range' occurred in MAINMOD2:kelcharStatRaiseMessage."),
              std::string::npos);
}

}  // namespace
