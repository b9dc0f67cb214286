// The tavern: news loaded eleven at once and then one per tick, the bounty board's lines, handing
// in an item or a live companion, rewards and the room they need, and collecting completed kills.
#include <algorithm>

#include "guilds/bounty_list.h"
#include "guilds/news.h"
#include "guilds/once_only_indexes.h"
#include "guilds/windows/frmCityTavern.h"
#include "startup/game_tables.h"
#include "tests/city_windows/city_fixture.h"

namespace keldar {
namespace {

using vb::Currency;
using vb::Integer;

// Ann starts with 100 gold and an empty board. Tests fill gudtBounties directly and then open the
// form, which lists the board and settles completed kills as it opens; hand-ins go through the
// form's own controls.
class Tavern : public test::CityTest {
protected:
    void SetUp() override {
        CityTest::SetUp();
        Character ann = character("Ann");
        ann.Gold = Currency(100);
        party({ann});
        gudtBounties.ReDim(0, 0);
        // An empty board is one entry of Kind -1, not an array without entries.
        gudtBounties(0).Kind = -1;
        // Two plain items and three monsters of the shipped tables.
        sword = plainItem(1);
        // The search starts after the sword, so the two items differ.
        shield = plainItem(sword + 1);
        orc = 1;
        troll = 2;
    }
    // Takes the first item from the given index that is neither unique nor without a level, so its
    // rewards do not fall under the once-only rule. Gives -1 if there is none.
    static Integer plainItem(Integer from) {
        for (Integer i = from; i < giNumItems; ++i)
            if (gudtItems(i).Unique == 0 && gudtItems(i).Level >= 0) return i;
        return -1;
    }
    // Kind 0 asks for an item, 1 for a kill, 2 for a live companion. RewardKind 0 gives an item, 1
    // a companion, 2 gold alone; gold can also come on top of the first two. Target and reward are
    // codes, not table indexes.
    static Bounty bounty(Integer kind, Integer target, Integer rewardKind, Integer reward, long gold,
                         const std::string& by = "") {
        Bounty b;
        b.Kind = kind;
        b.Target = target;
        b.RewardKind = rewardKind;
        b.Reward = reward;
        b.Gold = Currency(gold);
        b.Text = "Bounty text";
        b.CompletedBy = by;
        return b;
    }
    // Needs at least one bounty: an empty list would ask for an upper bound of -1, while an empty
    // board is written as a single Kind -1 entry.
    static void board(const std::vector<Bounty>& list) {
        gudtBounties.ReDim(0, static_cast<long>(list.size()) - 1);
        for (std::size_t i = 0; i < list.size(); ++i) gudtBounties(static_cast<long>(i)) = list[i];
    }
    static Integer itemCode(Integer i) { return gudtItems(i).Code; }
    static Integer monsterCode(Integer m) { return gudtMonsters(m).Code; }
    static std::vector<std::string> lines(vb::ListBox& list) {
        std::vector<std::string> out;
        for (Integer i = 0; i < list.ListCount(); ++i) out.push_back(list.List(i));
        return out;
    }
    // The array's size alone would count the marker entry of an empty board as one bounty.
    static long bountyCount() { return gudtBounties(0).Kind == -1 ? 0 : static_cast<long>(gudtBounties.size()); }
    frmCityTavernForm& open() {
        frmCityTavern->Show();
        return *frmCityTavern;
    }
    // Opens the tavern afresh (its board as gudtBounties holds it) and hands in for a line.
    void turnIn(Integer line) {
        // Unloaded first, so that opening builds the list from the present gudtBounties and not
        // from an earlier visit.
        frmCityTavern.Unload();
        frmCityTavernForm& t = open();
        vb::testing::choose(t.lstBounty, line);
        vb::testing::click(t.cmdCommand(0));
    }
    // Index and code are set together, since bounties ask for codes while the slot also holds the
    // table index.
    static void carry(Character& c, Integer slot, Integer item, bool equipped) {
        c.Items(slot).Item = item;
        c.Items(slot).Code = gudtItems(item).Code;
        c.Items(slot).Equipped = equipped ? 1 : 0;
    }
    // Hits of 0 make a dead companion, which a bounty does not accept.
    static void companion(Character& c, Integer slot, Integer monster, Integer hits) {
        c.Companions(slot).Monster = monster;
        c.Companions(slot).Code = gudtMonsters(monster).Code;
        c.Companions(slot).Hits = hits;
        c.Companions(slot).MaxHits = 10;
    }
    Integer sword = 0, shield = 0, orc = 0, troll = 0;
};

// The list runs from newest to oldest, and each line's ItemData holds its entry number. With 30
// entries the eleventh line is entry 30 - 11 + 1 = 20, and 19 ticks bring in the rest, down to
// entry 1.
TEST_F(Tavern, ElevenNewsAtOnceThenOnePerTick) {
    struct Case {
        Integer entries;
        Integer atOnce;
        bool loading;
    };
    for (const Case& c : {Case{5, 5, false}, Case{30, 11, true}}) {
        SCOPED_TRACE(c.entries);
        // Adds only what is lacking: the second case keeps the first five entries and writes 25
        // more.
        while (kelGetNumNewsEntries() < c.entries) {
            std::string text = "Entry " + std::to_string(kelGetNumNewsEntries() + 1);
            kelAddNewsEntry(text);
        }
        frmCityTavernForm& t = open();
        ASSERT_EQ(t.lstNews.ListCount(), c.atOnce);
        EXPECT_EQ(t.lstNews.List(0), "(Today) Entry " + std::to_string(c.entries));
        EXPECT_EQ(t.lstNews.ItemData(c.atOnce - 1), c.entries - c.atOnce + 1);
        EXPECT_EQ(t.txtInfo.Text(), "(Today) Entry " + std::to_string(c.entries));
        EXPECT_EQ(t.lblNews.Caption(), c.loading ? "News! (Loading...)" : "News!");
        for (Integer tick = 1; tick <= c.entries - c.atOnce; ++tick) vb::clock::advanceMs(250);
        EXPECT_EQ(t.lstNews.ListCount(), c.entries);
        EXPECT_EQ(t.lstNews.ItemData(c.entries - 1), 1);
        // The tick that loads the last entry does not end the loading; one more finds nothing
        // left, resets the caption and stops the timer.
        vb::clock::advanceMs(250);
        EXPECT_EQ(t.lblNews.Caption(), "News!");
        EXPECT_FALSE(t.timLoadNews.isRunning());
        // Unloaded so that the next case loads its news from the start.
        vb::Unload(t);
    }
}

TEST_F(Tavern, LongNewsIsCutAtFiftyAndShownWholeWhenChosen) {
    std::string text(60, 'x');
    kelAddNewsEntry(text);
    std::string shorter = "Short";
    kelAddNewsEntry(shorter);
    frmCityTavernForm& t = open();
    const std::string whole = "(Today) " + std::string(60, 'x');
    // The "(Today) " in front counts towards the fifty: 8 characters of it and 42 of the text
    // stay, then the dots.
    EXPECT_EQ(t.lstNews.List(1), whole.substr(0, 50) + "...");
    EXPECT_EQ(t.lstNews.List(0), "(Today) Short");
    vb::testing::choose(t.lstNews, 1);
    EXPECT_EQ(t.txtInfo.Text(), whole);
}

TEST_F(Tavern, TheBoardNamesTargetLevelAndReward) {
    Bounty kill = bounty(1, monsterCode(orc), 2, 0, 300);
    // With a level the line says "on lev 2"; killAnywhere has none set, and its line leaves that
    // part out.
    kill.Level = 2;
    Bounty killAnywhere = bounty(1, monsterCode(orc), 0, itemCode(shield), 0);
    board({bounty(0, itemCode(sword), 0, itemCode(shield), 50), kill,
           bounty(2, monsterCode(troll), 1, monsterCode(orc), 0), killAnywhere});
    // Zed is not in the party, so opening asks nothing about this bounty; the name only shows up
    // in the text of the chosen line.
    gudtBounties(2).CompletedBy = "Zed";
    frmCityTavernForm& t = open();
    const std::string& orcName = gudtMonsters(orc).Name;
    EXPECT_EQ(lines(t.lstBounty),
              (std::vector<std::string>{
                  "Seeking " + gudtItems(sword).Name + ", offering a " + gudtItems(shield).Name + " and gold.",
                  "Kill " + orcName + " on lev 2, offering Gold.",
                  "Return with " + gudtMonsters(troll).Name + ", offering one " + orcName,
                  "Kill " + orcName + ", offering a " + gudtItems(shield).Name}));
    EXPECT_EQ(t.lblBounties.Caption(), "Bounties (4 Entries)");
    vb::testing::choose(t.lstBounty, 2);
    EXPECT_EQ(t.txtInfo.Text(), "Bounty text\r\n\r\nAlready completed by Zed");
    vb::Unload(t);

    gudtBounties.ReDim(0, 0);
    gudtBounties(0).Kind = -1;
    frmCityTavernForm& empty = open();
    // The placeholder is a line of the list but not a bounty, so the list is disabled and the
    // caption counts 0.
    EXPECT_EQ(lines(empty.lstBounty), (std::vector<std::string>{"<NONE>"}));
    EXPECT_FALSE(empty.lstBounty.Enabled());
    EXPECT_EQ(empty.lblBounties.Caption(), "Bounties (0 Entries)");
}

TEST_F(Tavern, AnItemIsHandedInUnequippedFirstForTheReward) {
    carry(member(0), 1, sword, true);
    carry(member(0), 2, sword, false);
    board({bounty(0, itemCode(sword), 2, 0, 120)});
    // Takes away the messages so far, so that the next call returns only those of the hand-in.
    messages();
    turnIn(0);
    // The worn sword stays although it is in the earlier slot; the loose one in slot 2 is given
    // up.
    EXPECT_EQ(member(0).Items(1).Item, sword);
    EXPECT_EQ(member(0).Items(2).Item, 0);
    EXPECT_EQ(member(0).Gold, Currency(220));
    const std::vector<std::string> said = messages();
    ASSERT_GE(said.size(), 2u);
    // The reward is announced first and the hand-in last. Only the start and end of the last
    // message are checked, leaving the item's description open.
    EXPECT_EQ(said[0], "You have received 120 gold as reward.");
    EXPECT_EQ(said.back().substr(0, 5), "Your ");
    EXPECT_NE(said.back().find(" has been turned in."), std::string::npos);
    EXPECT_EQ(bountyCount(), 0);
    EXPECT_EQ(lines(frmCityTavern->lstBounty), (std::vector<std::string>{"<NONE>"}));
    EXPECT_EQ(
        kelReadNewsEntry(kelGetNumNewsEntries()),
        "(Today) \"Ann\" completed a bounty and  received 120 gold  for trading one " + gudtItems(sword).Name + ".");
}

TEST_F(Tavern, DeadCompanionsAreSkippedAndALiveOneTurnedIn) {
    // The dead troll stands in front of the live one, so the search has to pass over it, say so,
    // and go on to slot 1.
    companion(member(0), 0, troll, 0);
    companion(member(0), 1, troll, 5);
    board({bounty(2, monsterCode(troll), 1, monsterCode(orc), 10)});
    messages();
    turnIn(0);
    EXPECT_EQ(member(0).Companions(0).Monster, troll);
    EXPECT_EQ(member(0).Companions(1).Monster, -1);
    // The reward took the first free slot, 2, before the handed-in one was freed.
    const CharCompanion& got = member(0).Companions(2);
    EXPECT_EQ(got.Monster, orc);
    EXPECT_EQ(got.Hits, gudtMonsters(orc).AverageHits);
    EXPECT_EQ(got.Binding, 5);
    const std::vector<std::string> said = messages();
    EXPECT_EQ(said.front(), "Skipping dead companion...");
    EXPECT_NE(std::find(said.begin(), said.end(),
                        "You have received a " + gudtMonsters(orc).Name + " for a companion as reward."),
              said.end());
    // Messages count companions from one: slot 1 is "Companion #2".
    EXPECT_EQ(said.back(), "You have turned in Companion #2.");
    EXPECT_EQ(kelReadNewsEntry(kelGetNumNewsEntries()),
              "(Today) \"Ann\" completed a bounty and  received a " + gudtMonsters(orc).Name +
                  ", and 10 gold  for trading one live " + gudtMonsters(troll).Name + ".");

    // Removes the reward too, leaving only the dead troll. That is not enough for the bounty,
    // which stays on the board.
    member(0).Companions(2).Monster = -1;
    board({bounty(2, monsterCode(troll), 2, 0, 10)});
    dialogs->shown.clear();
    turnIn(0);
    EXPECT_EQ(shownBoxes(),
              (std::vector<std::string>{"Turn in Bounty|You do not have the requirement for this bounty with you."}));
    EXPECT_EQ(bountyCount(), 1);
}

// The reward is placed before the handed-in item leaves, so the sword's own slot does not count as
// room. A refused hand-in changes neither pack nor board.
TEST_F(Tavern, WithoutRoomAnItemRewardWaitsButGoldIsPaid) {
    for (Integer s = 1; s <= 39; ++s) carry(member(0), s, shield, false);
    carry(member(0), 7, sword, false);
    board({bounty(0, itemCode(sword), 0, itemCode(shield), 0)});
    messages();
    turnIn(0);
    EXPECT_EQ(
        messages(),
        (std::vector<std::string>{"You do not have room to receive the reward!  Come back later when you have room!"}));
    EXPECT_EQ(member(0).Items(7).Item, sword);
    EXPECT_EQ(bountyCount(), 1);

    // The same bounty now pays gold alone, which needs no slot. The form stays open with its line
    // still chosen, and the click works from the changed entry: 100 + 5 = 105.
    gudtBounties(0).RewardKind = 2;
    gudtBounties(0).Gold = Currency(5);
    vb::testing::click(frmCityTavern->cmdCommand(0));
    EXPECT_EQ(member(0).Items(7).Item, 0);
    EXPECT_EQ(member(0).Gold, Currency(105));
}

TEST_F(Tavern, AUniqueRewardIsMadeOnceAndItsPriceIsPaidWhenItIsTaken) {
    // -1 marks the item as one that may be made once only.
    gudtItems(shield).Unique = -1;
    carry(member(0), 1, sword, false);
    carry(member(0), 2, sword, false);
    board({bounty(0, itemCode(sword), 0, itemCode(shield), 0), bounty(0, itemCode(sword), 0, itemCode(shield), 0)});
    turnIn(0);
    EXPECT_EQ(member(0).Items(3).Item, shield);  // the first free slot; the sword left slot 1
    // Taking the reward enters its code in the once-only index, which is what turns the next such
    // reward into gold.
    EXPECT_TRUE(kelCheckItemIndex(itemCode(shield)));
    turnIn(0);
    EXPECT_EQ(member(0).Items(2).Item, 0);
    EXPECT_EQ(member(0).Gold, Currency(100) + Currency(gudtItems(shield).BasePrice));
}

TEST_F(Tavern, CollectingOffersEachMembersKillsAndCancelDropsThemAll) {
    Character bob = character("Bob");
    party({member(0), bob});
    // Three of the five are Bob's, counting his companion's. Yes pays the first 40; Cancel at the
    // next question drops that one and the last unpaid, so 5 - 1 - 2 = 2 remain.
    board({bounty(1, monsterCode(orc), 2, 0, 40, "Bob"), bounty(1, monsterCode(orc), 2, 0, 7, "Nobody"),
           bounty(1, monsterCode(orc), 2, 0, 1, "Bob' companion"), bounty(1, monsterCode(orc), 2, 0, 2, "Ann"),
           bounty(1, monsterCode(orc), 2, 0, 3, "Bob")});
    // Queued before the form opens, because the questions are asked during opening.
    dialogs->answer(vb::vbYes);
    dialogs->answer(vb::vbCancel);
    frmCityTavernForm& t = open();
    EXPECT_EQ(member(1).Gold, Currency(40));
    // Bob's companion's kill is his too; Cancel drops every one of his, and Ann is not asked.
    const std::vector<std::string> boxes = shownBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    // Ann stands first in the party, yet the first question is about Bob, whose kill comes first
    // on the board.
    EXPECT_EQ(boxes[0],
              "Collect Bounty|\"Bob\" has completed the following Bounty:\r\rBounty text\r\rDo you wish to collect?");
    ASSERT_EQ(bountyCount(), 2);
    EXPECT_EQ(gudtBounties(0).CompletedBy, "Nobody");
    EXPECT_EQ(gudtBounties(1).CompletedBy, "Ann");
    EXPECT_EQ(t.lstBounty.ListCount(), 2);
    vb::Unload(t);

    dialogs->shown.clear();
    // No gives up the bounty: Ann's entry goes without payment, and only the one by "Nobody", who
    // is not in the party, is left.
    dialogs->answer(vb::vbNo);
    open();
    EXPECT_EQ(shownBoxes().size(), 1u);
    EXPECT_EQ(bountyCount(), 1);
    EXPECT_EQ(member(0).Gold, Currency(100));
    // Wipes the board in memory and reads it back, which shows that the settled board was saved to
    // the file.
    gudtBounties.ReDim(0, 0);
    kelReadBountyFile();
    EXPECT_EQ(gudtBounties(0).CompletedBy, "Nobody");
}

}  // namespace
}  // namespace keldar
