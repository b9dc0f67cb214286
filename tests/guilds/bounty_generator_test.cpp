// The bounty generator with scripted draws over a small table and the graphic server's phrases: the
// fields and text it makes, the levels it names, gold-only rewards, trimming, and the searches
// that give up.
#include "guilds/bounty_generator.h"
#include "dungeon/automap_file.h"
#include "guilds/bounty_list.h"
#include "startup/game_tables.h"
#include "startup/worth.h"
#include "tests/support/rules/folder_test.h"

namespace keldar {
namespace {

using vb::Currency;
using vb::Integer;
using vb::Single;

class BountyGenerator : public test::FolderTest {
protected:
    void SetUp() override {
        FolderTest::SetUp();
        copyBuiltGame();
        serverPhrases();
        giNumItems = 3;
        gudtItems.ReDim(0, 3);
        item(0, "Torch", 0, 10);
        item(1, "Long Sword", 1, 400);
        item(2, "Shield", 1, 160);
        giNumMonsters = 3;
        gudtMonsters.ReDim(0, 3);
        monster(0, "Rat", 1);
        monster(1, "Orc", 1);
        monster(2, "Troll", 2);
        // Every worth is a small share of these: all ratios are 0, so any entry fits as a reward.
        gcMaxItemWorth = gcMaxMonsterWorth = Currency(1000);
        gudtBounties.ReDim(0, 0);
        gudtBounties(0).Kind = -1;
        glBountySerial = 0;
    }
    void TearDown() override {
        vb::ScriptRnd({});
        if (giAutoMapFile) vb::Close(giAutoMapFile);
        giAutoMapFile = 0;
        FolderTest::TearDown();
    }
    // Each phrase group's size (string first / 100 + 6) and its first phrase, the one a draw of 0
    // picks, as the graphic server gives them.
    void serverPhrases() {
        struct Group {
            Integer first, size;
            const char* phrase;
        };
        for (const Group& g :
             {Group{200, 7, "The Seer"}, Group{300, 6, "The dissection society"}, Group{400, 6, "The city"},
              Group{500, 5, "has asked for the return of one"}, Group{600, 5, "has requested the detention of one"},
              Group{700, 5, "seeks the death of one"}, Group{800, 5, "for study by the Library"},
              Group{900, 5, "for study by the Library"}, Group{1000, 5, "to satisfy revenge"},
              Group{1100, 5, "The reward shall be one"}, Group{1200, 5, "Payment shall be one tamed"},
              Group{1300, 5, "Completor of this task shall receive"}}) {
            notices->serverStrings[static_cast<Integer>(g.first / 100 + 6)] = std::to_string(g.size);
            notices->serverStrings[g.first] = g.phrase;
        }
    }
    static void item(long i, const char* name, Integer level, vb::Long price) {
        ItemRecord& r = gudtItems(i);
        r.Name = name;
        r.Code = static_cast<Integer>(200 + i);
        r.Level = level;
        r.Rarity = 1;
        r.BasePrice = price;
    }
    static void monster(long i, const char* name, Integer level) {
        MonsterRecord& r = gudtMonsters(i);
        r.Name = name;
        r.Code = static_cast<Integer>(100 + i);
        r.Level = level;
        r.Frequency = 1;
        r.Attack = 2;
        r.AverageHits = 4;
    }
    static void deepest(Integer level) {
        ASSERT_TRUE(kelmazOpenAutoMap());
        vb::Put(giAutoMapFile, kAutoMapDeepestKnownRecord, level);
    }
    // Generates with exactly these draws; every one of them must be used.
    void generate(Integer days, std::vector<Single> draws) {
        vb::ScriptRnd(std::move(draws));
        kelGenerateBounties(days);
        EXPECT_EQ(vb::ScriptedDrawsLeft(), 0u);
    }
    static long count() { return gudtBounties(0).Kind == -1 ? 0 : static_cast<long>(gudtBounties.size()); }
    static Bounty completed(const char* by) {
        Bounty b;
        b.Kind = 1;
        b.Text = "old";
        b.CompletedBy = by;
        return b;
    }
    // The four phrases, each the group's first.
    static constexpr Single kFirst = 0;
    static constexpr Single kStop = 0.99f;
};

TEST_F(BountyGenerator, AnItemForAnItemAndGold) {
    // go, level U=1, kind item, threshold 50, start at the sword, reward an item, start at the
    // shield, gold asked, half of 400 - 160, four phrases, stop.
    generate(50, {0, 0, 0, 0.5f, 0.3f, 0, 0.5f, 0.9f, 0.5f, kFirst, kFirst, kFirst, kFirst, kStop});
    ASSERT_EQ(count(), 1);
    const Bounty& b = gudtBounties(0);
    EXPECT_EQ(b.Text,
              "The Seer has asked for the return of one Long Sword for study by the Library.  The reward shall be one "
              "Shield and 120 gold.");
    EXPECT_EQ(b.Kind, 0);
    EXPECT_EQ(b.Level, 0);
    EXPECT_EQ(b.Target, 201);
    EXPECT_EQ(b.RewardKind, 0);
    EXPECT_EQ(b.Reward, 202);
    EXPECT_EQ(b.Gold, Currency(120));
    EXPECT_EQ(b.CompletedBy, "");
    EXPECT_EQ(b.Serial, 1);

    gudtBounties.ReDim(0, 0);
    kelReadBountyFile();
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(gudtBounties(0).Text, b.Text);
}

TEST_F(BountyGenerator, AtDepthTwoTheFallbackMakesLevelTwoTwiceInThree) {
    deepest(5);  // counts as 2
    struct Case {
        Single u;
        Integer level;
    };
    for (const Case& c :
         {Case{0.1f, 2}, Case{0.325f, 2}, Case{0.335f, 1}, Case{0.655f, 1}, Case{0.665f, 2}, Case{0.995f, 2}}) {
        SCOPED_TRACE(c.u);
        gudtBounties.ReDim(0, 0);
        gudtBounties(0).Kind = -1;
        // go, U, a kill, threshold 50, start at the orc, gold alone, no gold drawn, phrases, stop.
        generate(50, {0, c.u, 0.34f, 0.5f, 0.3f, 0.7f, 0, kFirst, kFirst, kFirst, kFirst, kStop});
        ASSERT_EQ(count(), 1);
        EXPECT_EQ(gudtBounties(0).Level, c.level);
        EXPECT_NE(gudtBounties(0).Text.find(" on level " + std::to_string(c.level) + " "), std::string::npos);
    }
}

TEST_F(BountyGenerator, GoldAloneIsHalfToOneAndAHalfTheItemsPrice) {
    gudtItems(1).BasePrice = 100;
    struct Case {
        Single draw;
        Currency gold;
    };
    for (const Case& c : {Case{0, Currency(50)}, Case{0.5f, Currency(100)},
                          Case{0.99999f, Currency::fromDouble(50 + 0.99999f * 100.0)}}) {
        SCOPED_TRACE(c.draw);
        gudtBounties.ReDim(0, 0);
        gudtBounties(0).Kind = -1;
        generate(50, {0, 0, 0, 0.5f, 0.3f, 0.7f, c.draw, kFirst, kFirst, kFirst, kFirst, kStop});
        ASSERT_EQ(count(), 1);
        const Bounty& b = gudtBounties(0);
        EXPECT_EQ(b.RewardKind, 2);
        EXPECT_EQ(b.Gold, c.gold);
        EXPECT_LT(b.Gold, Currency(150));
        EXPECT_EQ(b.Text.find(" and"), std::string::npos) << b.Text;
        EXPECT_NE(b.Text.find("  Completor of this task shall receive "), std::string::npos) << b.Text;
    }
}

TEST_F(BountyGenerator, TrimmingTakesTheOldestOpenBountyAndKeepsCompletedOnes) {
    gudtBounties.ReDim(0, 31);
    for (long k = 0; k <= 31; ++k) gudtBounties(k) = completed("");
    gudtBounties(31) = completed("Ann");
    gudtBounties(29).Text = "kept";
    generate(1, {kStop});
    ASSERT_EQ(count(), 31);
    EXPECT_EQ(gudtBounties(30).CompletedBy, "Ann");
    EXPECT_EQ(gudtBounties(29).Text, "kept");

    gudtBounties.ReDim(0, 39);
    for (long k = 0; k <= 39; ++k) gudtBounties(k) = completed("Ann");
    gudtBounties(5).CompletedBy = "Bob' companion";
    generate(1, {kStop});
    EXPECT_EQ(count(), 40);
    gudtBounties.ReDim(0, 0);
    kelReadBountyFile();
    EXPECT_EQ(count(), 40);
}

TEST_F(BountyGenerator, ARewardSearchThatRunsOutEndsTheCallUnsaved) {
    // The sword is the only item in reach of the shield's level: with the shield unrewardable and
    // the sword the target itself, an item reward never comes.
    gudtItems(2).Rarity = 0;
    std::vector<Single> draws = {0, 0, 0, 0.5f, 0.3f, 0.7f, 0, kFirst, kFirst, kFirst, kFirst,  // a gold bounty
                                 0, 0, 0, 0.5f, 0.3f, 0};                                       // an item reward
    draws.insert(draws.end(), 1000, 0.3f);
    generate(50, draws);
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(gudtBounties(0).RewardKind, 2);
    EXPECT_FALSE(exists("DATA/KDATA28.KEL"));
}

TEST_F(BountyGenerator, NoMonsterOfTheLevelMeansNoBountyThisTime) {
    gudtMonsters(0).Level = gudtMonsters(1).Level = 2;
    std::vector<Single> draws = {0, 0, 0.34f, 0.5f};  // a kill on level 1
    draws.insert(draws.end(), 1000, 0.3f);
    draws.push_back(kStop);
    generate(50, draws);
    EXPECT_EQ(count(), 0);
    EXPECT_TRUE(exists("DATA/KDATA28.KEL"));
}

}  // namespace
}  // namespace keldar
