// Joining a guild: the fee, the question, the refusals and the switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "characters/guild_costs.h"
#include "guilds/guild_joining.h"
#include "startup/messages.h"
#include "startup/vocabulary.h"
#include "tests/guilds/guild_fixture.h"

namespace keldar::test {
namespace {

// Guilds that grant no attack or defence raises, so no other guild penalises the joiner.
class JoinTest : public GuildTest {
protected:
    void SetUp() override {
        GuildTest::SetUp();
        for (int g = 0; g < 4; ++g) gudtGuilds(g).PenaltyFactor1 = gudtGuilds(g).PenaltyFactor2 = 0;
    }
};

TEST_F(JoinTest, TheFeeGrowsWithTheSquareOfFactorsAndSpells) {
    EXPECT_EQ(kelGuildJoinFee(1), vb::Currency(0));
    gudtGuilds(1).AbilityFactors(2) = 1.0f;
    gudtGuilds(1).AbilityFactors(4) = -2.0f;
    giNumSpells = 5;
    gudtSpells.ReDim(0, 5);
    for (int s = 0; s < 4; ++s) gudtSpells(s).GuildLevels(1) = 3;
    gudtSpells(4).GuildLevels(1) = -2;
    EXPECT_EQ(kelGuildJoinFee(1), vb::Currency::fromDouble(5356 * 8.5 * 8.5));
}

TEST_F(JoinTest, ASecondGuildIsFreeAndTheOldExperienceStaysBehind) {
    ann().Experience = vb::Currency(700);
    ann().Gold = vb::Currency(10);
    ann().Guilds(1).Experience = vb::Currency(3);
    EXPECT_TRUE(kelJoinGuild(1));
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(
        dialogs->shown[0].prompt,
        "A WARNING!\rYour combined experience is below that which is recommended.\rOur requirements for advancement "
        "may be too difficult for you at this point.\r\rJoin the Fighter's guild?");
    EXPECT_EQ(dialogs->shown[0].title, "JOIN GUILD");
    EXPECT_EQ(ann().Guild, 1);
    EXPECT_EQ(ann().Guilds(1).Level, 1);
    EXPECT_EQ(ann().Guilds(0).Experience, vb::Currency(700));
    EXPECT_EQ(ann().Experience, vb::Currency(3));
    EXPECT_EQ(ann().Gold, vb::Currency(10));
    EXPECT_EQ(ann().PinExperience, kelcharGetPinExp(0));
    EXPECT_EQ(logTexts(), std::vector<std::string>{"\"Ann\" joined our guild."});

    dialogs->clear();
    EXPECT_TRUE(kelJoinGuild(0));  // back: no question, the experience comes back, no log entry
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(ann().Experience, vb::Currency(700));
    EXPECT_EQ(ann().Guilds(0).Level, 1);
    EXPECT_EQ(logTexts().size(), 1u);
}

TEST_F(JoinTest, AThirdGuildCostsItsFeeFromHandAndBank) {
    ann().Guilds(1).Level = 10;
    gudtGuilds(2).AbilityFactors(0) = 1.0f;  // fee 5356 x 2.5^2 = 33475
    ann().Gold = vb::Currency(30000);
    ann().BankGold = vb::Currency(3475);
    EXPECT_TRUE(kelJoinGuild(2));
    EXPECT_EQ(dialogs->shown[0].prompt, "Cost to join the Magician's guildis 33,475.\r\rDo you wish to join?");
    EXPECT_EQ(ann().Gold, vb::Currency(0));
    EXPECT_EQ(ann().BankGold, vb::Currency(0));
    EXPECT_EQ(ann().Guild, 2);
}

TEST_F(JoinTest, RefusalsChangeNothing) {
    ann().Guilds(1).Level = 10;
    gudtGuilds(2).AbilityFactors(0) = 1.0f;
    ann().Gold = vb::Currency(33474);
    struct Case {
        const char* name;
        int answer;
        bool cursed;
        std::string lastBox;
    } cases[] = {
        {"declined", vb::vbNo, false, "Cost to join the Magician's guildis 33,475.\r\rDo you wish to join?"},
        {"too little gold", vb::vbYes, false, "Not enough gold!"},
        {"a cursed item worn", vb::vbYes, true, "Your Aura is Tainted with one or more cursed items!"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        dialogs->clear();
        ann().Items(5).Item = k.cursed ? 1 : 0;
        ann().Items(5).Equipped = 1;
        ann().Items(5).Cursed = 1;
        dialogs->answer(k.answer);
        EXPECT_FALSE(kelJoinGuild(2));
        EXPECT_EQ(boxTexts().back(), k.lastBox);
        EXPECT_EQ(ann().Guild, 0);
        EXPECT_EQ(ann().Guilds(2).Level, 0);
        EXPECT_EQ(ann().Gold, vb::Currency(33474));
    }
}

TEST_F(JoinTest, TheWarningGoesAtLevelTenAndThePenaltyIsTold) {
    ann().Guilds(0).Level = 10;
    kelJoinGuild(1);
    EXPECT_EQ(dialogs->shown[0].prompt, "Join the Fighter's guild?");
    dialogs->clear();
    gudtGuilds(0).PenaltyFactor1 = 5;
    kelJoinGuild(2);
    EXPECT_EQ(
        dialogs->shown[0].prompt,
        "Since you are experienced with the ways of one or more other guilds, it is our policy that we inform you "
        "that you may be penalized based on the combined abilities which you have obtained from the other "
        "guild(s).  This may raise the experience and gold we require from you in order to make levels.\r\r"
        "Cost to join the Magician's guildis 0.\r\rDo you wish to join?");
}

TEST_F(JoinTest, ItemsTheNewGuildForbidsAreUnequippedWithOneLine) {
    ann().Items(2).Item = 2;
    ann().Items(2).Equipped = 1;
    ann().Items(3).Item = 3;
    ann().Items(3).Equipped = 1;
    gudtItems(2).GuildMask = gudtItems(3).GuildMask = 1;  // the current guild's alone: the Wanderers'
    gudtItems(2).ClassRestricted = gudtItems(3).ClassRestricted = -1;
    // Items of type 0, in a class of which two may be worn.
    const auto types = gudtItemTypes;
    const auto classes = gudtItemClasses;
    gudtItemTypes.ReDim(0, 0);
    gudtItemTypes(0).Value = 1;
    gudtItemClasses.ReDim(0, 1);
    gudtItemClasses(1).Value = 2;
    gudtItems(2).ItemType = gudtItems(3).ItemType = 0;
    std::vector<std::string> posted;
    kelSetMessageRecorder([&](const std::string& text) { posted.push_back(text); });
    EXPECT_TRUE(kelJoinGuild(1));
    kelSetMessageRecorder(nullptr);
    EXPECT_EQ(ann().Items(2).Equipped, 0);
    EXPECT_EQ(ann().Items(3).Equipped, 0);
    EXPECT_EQ(
        std::count_if(posted.begin(), posted.end(), [](const std::string& m) { return m.rfind("GUILD: ", 0) == 0; }),
        1);
    EXPECT_NE(std::find(posted.begin(), posted.end(), "GUILD: One or more items were unequipped when you joined..."),
              posted.end());
    gudtItemTypes = types;
    gudtItemClasses = classes;
}

TEST_F(JoinTest, AVisitIsGreetedWelcomedOrRefusedForEveryReason) {
    const auto words = gsAlignments;
    gsAlignments.ReDim(0, 2);
    gsAlignments(1) = "Evil";
    gudtRaces(0).Name = "Elf";
    struct Case {
        const char* why;
        std::function<void(Character&, GuildRecord&)> arrange;
        GuildWelcome expected;
    };
    const std::string all = "We don't accept Elfs!\rYou're Evil!  Go away!\rYour natural stats are too low to join!";
    for (const Case& k : std::vector<Case>{
             {"a brother",
              [](Character&c, GuildRecord&) { c.Guilds(1).Level = 1; },
              {"Welcome, Brother.\r", "Re-Acquaint", false}},
             {"a sister, refused or not",
              [](Character&c, GuildRecord&g) { c.Guilds(1).Level = 3, c.Sex = 1, g.RaceMask = 0; },
              {"Welcome, Sister.\r", "Re-Acquaint", false}},
             {"a visitor", [](Character&, GuildRecord&) {}, {"Welcome, Visitor.", "Join", false}},
             {"every refusal, the caption kept",
              [](Character&c, GuildRecord&g) {
                  c.Alignment = 1;
                  g.RaceMask = 0;
                  g.AlignmentMask = 1;  // alignment 0 only
                  g.MinStats(5) = 1;
              },
              {all, "", true}},
             {"one low statistic",
              [](Character&, GuildRecord&g) { g.MinStats(0) = 1, g.MinStats(3) = 1; },
              {"Your natural stats are too low to join!", "", true}},
         }) {
        SCOPED_TRACE(k.why);
        const Character before = ann();
        const GuildRecord guild = gudtGuilds(1);
        gudtGuilds(1).RaceMask = gudtGuilds(1).AlignmentMask = -1;
        k.arrange(ann(), gudtGuilds(1));
        const GuildWelcome w = kelGuildWelcome(0, 1);
        EXPECT_EQ(w.text, k.expected.text);
        EXPECT_EQ(w.joinCaption, k.expected.joinCaption);
        EXPECT_EQ(w.refused, k.expected.refused);
        ann() = before;
        gudtGuilds(1) = guild;
    }
    gsAlignments = words;
}

}  // namespace
}  // namespace keldar::test
