// The guild window on the built game's tables: the list, what a guild tells a visitor, the buttons,
// making a level; and the guild log and library windows.
#include <gtest/gtest.h>

#include <algorithm>

#include "characters/guild_costs.h"
#include "characters/identification.h"
#include "characters/wording.h"
#include "guilds/guild_log.h"
#include "guilds/guild_masters.h"
#include "guilds/guild_quest_file.h"
#include "guilds/library_file.h"
#include "guilds/library_texts.h"
#include "guilds/windows/frmCityGuild.h"
#include "guilds/windows/frmGuildLog.h"
#include "guilds/windows/frmLibrary.h"
#include "monsters/monster_lookups.h"
#include "platform/forms/testing.h"
#include "shell/frmMain.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/vocabulary.h"
#include "startup/worth.h"
#include "tests/city_windows/city_fixture.h"

namespace keldar::test {
namespace {

using vb::Currency;
using vb::Integer;

// Each test starts with a party of one, Ann, at level 1 in guild 0 with all six statistics at 18.
// Tests change her record or the global guild tables directly and then press the window's buttons;
// ann() refers to the live party member, so what the window does to her is visible at once.
class GuildWindow : public CityTest {
protected:
    void SetUp() override {
        CityTest::SetUp();
        frmMain->Show();
        Character c = character("Ann");
        c.Guilds(0).Level = 1;
        for (Integer s = 0; s <= 5; ++s) c.Stats(s) = 18;
        party({c});
        // The masters are emptied so that no guild has one unless a test names one. Otherwise the
        // master line, and who takes over after a level, would depend on the loaded tables.
        for (Integer g = 0; g < giNumGuilds; ++g) gudtGuildMasters(g) = NameEntry{};
    }
    Character& ann() { return member(0); }
    // This is the form's default instance, so repeated calls within a test reach the same window
    // as long as it stays loaded.
    frmCityGuildForm& open() { return *frmCityGuild; }
    std::vector<std::string> listed(frmCityGuildForm& w) {
        std::vector<std::string> out;
        for (Integer k = 0; k < w.lstGuilds.ListCount(); ++k) out.push_back(w.lstGuilds.List(k));
        return out;
    }
    // Looks the row up by its ItemData, because guilds that refuse the character are left out and
    // a row's position need not be the guild's number. If the guild is not listed, the choice
    // stays as it was and Visit is pressed all the same.
    void visit(frmCityGuildForm& w, Integer guild) {
        for (Integer k = 0; k < w.lstGuilds.ListCount(); ++k)
            if (w.lstGuilds.ItemData(k) == guild) vb::testing::choose(w.lstGuilds, k);
        vb::testing::click(w.cmdVisit);
    }
    // Enough experience and gold for the next level in the current guild.
    void ready() {
        // Both amounts are set, not added, and match the need exactly, so a paid level leaves 0
        // gold. They follow the current level: call this after changing the level, and again after
        // each attempt that has spent the gold.
        ann().Experience = Currency(static_cast<long>(kelcharGetExp(0)));
        ann().Gold = Currency(static_cast<long>(kelcharGetGold(0)));
    }
};

TEST_F(GuildWindow, TheListShowsTheGuildsThatAdmitTheCharacterWithItsLevels) {
    ann().Guilds(0).Level = 3;
    // -1 has all bits set, so each guild first admits every race and alignment, and only the masks
    // cleared below can keep one off the list.
    for (Integer g = 0; g < giNumGuilds; ++g) gudtGuilds(g).RaceMask = gudtGuilds(g).AlignmentMask = -1;
    gudtGuilds(2).RaceMask = 0;  // refuses every race
    gudtGuilds(3).RaceMask = 0;
    ann().Guilds(3).Level = 2;  // but a member stays listed
    auto& w = open();
    std::vector<std::string> expected;
    for (Integer g = 0; g < giNumGuilds; ++g) {
        // Guild 2 is the only one missing. Guild 3 has the same empty race mask, but Ann's level
        // there keeps it, with that level in brackets.
        if (g == 2) continue;
        std::string e = gudtGuilds(g).Name;
        if (g == 0) e += " (3)";
        if (g == 3) e += " (2)";
        expected.push_back(e);
    }
    EXPECT_EQ(listed(w), expected);
    EXPECT_EQ(w.lblWelcome.Caption(), "Welcome to the " + gudtGuilds(0).Name + "'s guild!");
    EXPECT_EQ(w.lblGuildMaster.Caption(), " There is no GuildMaster");
    EXPECT_EQ(w.lblStatName(5).Caption(), vb::Left(gsStatNames(5), 3));
    EXPECT_EQ(w.lblWelcomeInfo.Caption(), "Welcome, Brother.\r");
    EXPECT_FALSE(w.cmdJoin.Enabled());
    EXPECT_TRUE(w.cmdInfo.Enabled());
    EXPECT_FALSE(w.cmdMake.Enabled());  // no experience yet

    // Guild 3 is one she belongs to but not her current one: she may return to it, while making a
    // level and asking for experience information are offered only by the current guild.
    visit(w, 3);
    EXPECT_EQ(w.cmdJoin.Caption(), "Re-Acquaint");
    EXPECT_TRUE(w.cmdJoin.Enabled());
    EXPECT_FALSE(w.cmdMake.Enabled());
    EXPECT_FALSE(w.cmdInfo.Enabled());
    EXPECT_EQ(vb::testing::captionsThatDoNotFit(w), std::vector<std::string>{});
}

TEST_F(GuildWindow, AVisitorHearsTheRefusalsInRaceAlignmentStatisticsOrder) {
    // Sex 1 selects "Sister" in the greeting of her own guild; the test above gets "Brother" with
    // the sex left as it was.
    ann().Sex = 1;
    ann().Alignment = 0;
    auto& w = open();
    EXPECT_EQ(w.lblWelcomeInfo.Caption(), "Welcome, Sister.\r");
    // She has no level in guild 1, so she is greeted as a visitor. This needs a guild 1 that
    // admits her by the loaded tables, since otherwise it would not be in the list to choose.
    visit(w, 1);
    EXPECT_EQ(w.lblWelcomeInfo.Caption(), "Welcome, Visitor.");
    EXPECT_EQ(w.cmdJoin.Caption(), "Join");
    EXPECT_TRUE(w.cmdJoin.Enabled());
    // All three conditions fail together: no race, no alignment, and a minimum of 19 against her
    // 18. Each adds its own line, so the text shows their order and that the first refusal does
    // not hide the others.
    gudtGuilds(1).RaceMask = 0;
    gudtGuilds(1).AlignmentMask = 0;
    gudtGuilds(1).MinStats(2) = 19;
    vb::testing::click(w.cmdVisit);  // the entry is still chosen: the list is not rebuilt
    EXPECT_EQ(w.lblWelcomeInfo.Caption(), "We don't accept " + gudtRaces(0).Name + "s!\rYou're " + gsAlignments(0) +
                                              "!  Go away!\rYour natural stats are too low to join!");
    EXPECT_FALSE(w.cmdJoin.Enabled());
    EXPECT_EQ(w.cmdJoin.Caption(), "Join");
}

TEST_F(GuildWindow, TheMasterLineNamesTheMasterOrTheCharacter) {
    gudtGuildMasters(0) = NameEntry{"Bob", 64};
    auto& w = open();
    EXPECT_EQ(w.lblGuildMaster.Caption(), " Bob (Level 64)");
    // The master is recognised by name. The window is already filled, so the changed table shows
    // only after UpdateCharData.
    gudtGuildMasters(0) = NameEntry{"Ann", 64};
    w.UpdateCharData();
    EXPECT_EQ(w.lblGuildMaster.Caption(), " You are the GuildMaster");
}

TEST_F(GuildWindow, ExpInfoTellsTheNeedsAndTheQuest) {
    // QuestKind 3 asks for a companion; QuestDone is a flag, with -1 for true, and makes the text
    // report the quest as completed.
    ann().Guilds(0).QuestKind = 3;
    ann().Guilds(0).QuestDone = -1;
    auto& w = open();
    vb::testing::click(w.cmdInfo);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    const std::string& t = dialogs->shown[0].prompt;
    EXPECT_EQ(dialogs->shown[0].title, "Current Experience Information");
    // rfind from position 0 that answers 0 means "begins with". The gold figures that follow are
    // not compared; the quest part is searched for separately below.
    EXPECT_EQ(t.rfind("We require you to have " + FormatMoney(Currency(static_cast<long>(kelcharGetExp(0))), 0) +
                          " experience to make the next level.\rYou currently have 0 experience.\r",
                      0),
              0u);
    EXPECT_NE(t.find("gold.\r\rYou have also been assigned a Quest to complete.\rYour quest has been completed."),
              std::string::npos);
}

TEST_F(GuildWindow, MakeLevelRefusalsAndTheGoldTakenBeforeTheQuest) {
    auto& w = open();
    // 999 is the highest level. This refusal is posted as a message, while the later ones open
    // dialogs.
    ann().Guilds(0).Level = 999;
    // Reading the messages also empties them, so the next reading holds only what the click posts.
    messages();
    // The handler is called directly here and in later tests, so that a refusal is reached even
    // while the button is disabled.
    w.cmdMake_Click();
    EXPECT_EQ(messages(), std::vector<std::string>{"You cannot learn any more from this Guild."});
    EXPECT_TRUE(dialogs->shown.empty());
    ann().Guilds(0).Level = 1;
    dialogs->clear();
    // Ann still has no experience. The refusal is followed by a second dialog with the same
    // information the Info button gives.
    w.cmdMake_Click();
    EXPECT_EQ(dialogs->shown[0].prompt, "You do not currently have enough experience to make a level.");
    EXPECT_EQ(dialogs->shown[1].title, "Current Experience Information");

    ready();
    // A pin limit far above her experience keeps her from being pinned, so no forfeit is offered
    // and the quest refusal is a plain message.
    ann().PinExperience = 1000000;
    ann().Guilds(0).QuestKind = 1;
    // Quest targets hold a creature's or item's Code, while the slots a character carries hold
    // table indexes. Mixing the two would make a quest match the wrong thing.
    ann().Guilds(0).QuestTarget = gudtMonsters(1).Code;
    // The bank holds the full price P and the hand 1 coin, P + 1 together. After the refused
    // attempt 1 is left in total, so P was taken before the quest was looked at.
    ann().BankGold = ann().Gold;
    ann().Gold = Currency(1);  // the bank pays what the hand lacks
    dialogs->clear();
    w.cmdMake_Click();
    EXPECT_EQ(dialogs->shown.at(0).prompt,
              "Quest has not been completed!\rYou must have defeated one " + vb::RTrim(gudtMonsters(1).Name) + ".");
    EXPECT_EQ(dialogs->shown.at(0).title, "MAKE LEVEL");
    EXPECT_EQ(ann().Guilds(0).Level, 1);
    EXPECT_EQ(ann().Gold + ann().BankGold, Currency(1));  // the price is gone all the same
}

TEST_F(GuildWindow, AMadeLevelRaisesHitsCongratulatesAndGivesTheNextQuest) {
    // With a chance of 0 no quest is drawn at random after the level, which is why QuestKind is
    // expected to be 0 at the end.
    gudtGuilds(0).QuestChance = 0;
    ann().MaxHits = ann().Hits = 20;
    // Hits start well below the maximum to show that a made level also heals her fully.
    ann().Hits = 3;
    ready();
    auto& w = open();
    w.cmdMake_Click();
    EXPECT_EQ(ann().Guilds(0).Level, 2);
    // Only a lower bound: the rolls and constitution add a random amount to the guild's gain. The
    // exact sums are checked with scripted draws in a later test.
    EXPECT_GE(ann().MaxHits, 20 + gudtGuilds(0).HitsPerLevel);
    EXPECT_EQ(ann().Hits, ann().MaxHits);
    EXPECT_EQ(ann().Gold, Currency(0));
    // Collects all prompts, since the congratulation need not be the first or only dialog.
    const std::vector<std::string> boxes = [&] {
        std::vector<std::string> out;
        for (const auto& b : dialogs->shown) out.push_back(b.prompt);
        return out;
    }();
    EXPECT_NE(std::find(boxes.begin(), boxes.end(), "Congratulations!\rYou are now Level 2!"), boxes.end());
    // The pin limit is set anew for the level just reached; kelcharGetPinExp is called after the
    // click and so works from level 2.
    EXPECT_EQ(ann().PinExperience, kelcharGetPinExp(0));
    EXPECT_EQ(gudtGuildMasters(0).Name, "Ann");  // no master yet: the first level made takes over
    EXPECT_FALSE(w.cmdMake.Enabled());
    EXPECT_EQ(listed(w).front(), gudtGuilds(0).Name + " (2)");
    EXPECT_EQ(ann().Guilds(0).QuestKind, 0);

    // A level where another guild is higher adds no hits.
    ann().Guilds(1).Level = 9;
    ann().MaxHits = 30;
    ready();
    w.cmdMake_Click();
    EXPECT_EQ(ann().Guilds(0).Level, 3);
    EXPECT_EQ(ann().MaxHits, 30);
    EXPECT_EQ(ann().Hits, 30);
}

TEST_F(GuildWindow, ANewTitleIsPostedAndLogged) {
    gudtGuilds(0).QuestChance = 0;
    // Empties the log, so that its first entry below is the one this test causes.
    writeFile("DATA/KDATA9.KEL", "");
    // The first level whose next level brings another title.
    Integer L = 1;
    for (;; ++L) {
        // The level is changed only to ask for the titles at L and L + 1, and is put back before
        // the loop goes on or ends.
        ann().Guilds(0).Level = L;
        const std::string now = kelcharGetTitle(0);
        ann().Guilds(0).Level = static_cast<Integer>(L + 1);
        const std::string next = kelcharGetTitle(0);
        ann().Guilds(0).Level = L;
        if (now != next) break;
        // Without this limit a guild whose title never changes would keep the loop running.
        ASSERT_LT(L, 200);
    }
    ann().Guilds(0).Level = static_cast<Integer>(L + 1);
    const std::string title = kelcharGetTitle(0);
    // The title is read at L + 1, but the level must go back to L because the click itself has to
    // make the step.
    ann().Guilds(0).Level = L;
    // A master of level 999 can't be overtaken here. Were the post free, Ann's own appointment
    // could add an entry to the log.
    gudtGuildMasters(0) = NameEntry{"Bob", 999};
    ready();
    messages();
    open().cmdMake_Click();
    const std::string level = vb::CStr(static_cast<long>(L + 1));
    const std::vector<std::string> posted = messages();
    EXPECT_NE(std::find(posted.begin(), posted.end(),
                        vb::UCase(gudtGuilds(0).Name) + "'S GUILD: You were appointed the title of \"" + title +
                            "\" for reaching Level " + level + "."),
              posted.end());
    const std::vector<GuildLogEntry> log = kelReadGuildLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0].Text, "\"Ann\" was appointed the title of \"" + title + "\" for reaching Level " + level + ".");
}

TEST_F(GuildWindow, APinnedCharacterMayForfeitOnlyAQuestTheGuildDoesNotRequire) {
    ann().Guilds(0).Level = 10;
    ann().Guilds(0).QuestKind = 1;
    ann().Guilds(0).QuestTarget = gudtMonsters(1).Code;
    ann().MaxHits = ann().Hits = 60;
    ready();
    // With the limit at 0 her experience is beyond it, which makes her pinned, and only then does
    // an open quest lead to the question of forfeiting.
    ann().PinExperience = 0;  // pinned
    // The quest file holds one list for each guild, so the outer vector must have giNumGuilds
    // entries even where a list is empty.
    std::vector<std::vector<GuildQuest>> quests(static_cast<std::size_t>(giNumGuilds));
    GuildQuest required;
    // The guild requires a quest when its list has this level and target. Both match Ann's level
    // 10 and her present quest, so forfeiting is refused.
    required.Level = 10;
    required.Target = gudtMonsters(1).Code;
    quests[0] = {required};
    writeFile("DATA/KDATA17.KEL", packGuildQuestFile(quests));
    auto& w = open();
    w.cmdMake_Click();
    EXPECT_NE(dialogs->shown.back().prompt.find("we cannot allow you to forfeit this quest since it is required by the "
                                                "guild to prove your abilities."),
              std::string::npos);
    EXPECT_EQ(ann().Guilds(0).Level, 10);

    // The window stays open while the file is replaced; the click that follows goes by the new
    // contents.
    quests[0].clear();
    writeFile("DATA/KDATA17.KEL", packGuildQuestFile(quests));
    // The refused attempt has already taken the price, so the gold has to be given again.
    ready();
    dialogs->clear();
    // The first Yes accepts the offer to forfeit, the second confirms the loss of levels. The
    // third dialog only reports the demotion.
    dialogs->answer(vb::vbYes);
    dialogs->answer(vb::vbYes);
    w.cmdMake_Click();
    ASSERT_GE(dialogs->shown.size(), 3u);
    EXPECT_EQ(
        dialogs->shown[1].prompt.rfind("If you forfeit this quest, you will be reduced to level 8.  This means", 0),
        0u);
    EXPECT_EQ(dialogs->shown[1].title, "forfeit Quest");
    EXPECT_EQ(dialogs->shown[1].buttons, vb::vbYesNo | vb::vbDefaultButton2 | vb::vbInformation);
    // Forfeiting costs two levels, 10 to 8, and clears the quest.
    EXPECT_EQ(ann().Guilds(0).Level, 8);
    EXPECT_EQ(ann().Guilds(0).QuestKind, 0);
    EXPECT_EQ(dialogs->shown.back().title, "Demotion Complete");
}

TEST_F(GuildWindow, HitPointsFollowTheGainTheRollsAndConstitution) {
    GuildRecord& g = gudtGuilds(0);
    g.QuestChance = 0;
    // With these figures a new level up to 20 gives 10 hits plus rolls, and one above 20 gives a
    // flat 3.
    g.HitsPerLevel = 10;
    g.LevelLimit = 20;
    g.HitsAfterLimit = 3;
    struct Case {
        const char* why;
        Integer level;  // before the level is made
        // The random numbers the click will draw, in order; an empty list is used where the gain
        // needs none.
        std::vector<vb::Single> draws;
        Integer from, to;
    };
    // Constitution 18: below the base level a further 1 or 2.
    for (const Case& c : {Case{"roll 1: bonus 2, gain, constitution 2", 1, {0.0f, 0.99f, 0.6f}, 20, 34},
                          Case{"roll 3: gain and constitution 1", 1, {0.9f, 0.4f}, 20, 31},
                          Case{"at the base level: no constitution", 19, {0.5f, 0.5f}, 20, 32},
                          Case{"above the base level: the gain above base", 20, {}, 20, 23},
                          Case{"held at 999", 1, {0.9f, 0.4f}, 990, 999}}) {
        SCOPED_TRACE(c.why);
        ann().Guilds(0).Level = c.level;
        ann().Guilds(0).QuestKind = 0;  // the level made before may have brought a required quest
        ann().MaxHits = c.from;
        ann().Hits = 1;
        ready();
        // The draws are set last before the click, so nothing in the preparation can use them up.
        vb::ScriptRnd(c.draws);
        open().cmdMake_Click();
        EXPECT_EQ(ann().Guilds(0).Level, c.level + 1);
        EXPECT_EQ(ann().MaxHits, c.to);
        EXPECT_EQ(ann().Hits, c.to);
    }
    // Leaves no scripted draws behind for the tests that follow.
    vb::ScriptRnd({});
}

TEST_F(GuildWindow, AQuestNotDoneOrAGoldShortfallIsToldAndStops) {
    auto& w = open();
    ann().PinExperience = 1000000;  // not pinned
    struct Case {
        const char* why;
        Integer kind, target;
        const char* text;
    };
    // The names are trimmed because the dialog shows them without trailing blanks.
    const std::string item = vb::RTrim(gudtItems(5).Name), monster = vb::RTrim(gudtMonsters(2).Name);
    for (const Case& c : {Case{"an item", 2, gudtItems(5).Code, "You must return with one "},
                          Case{"a companion", 3, gudtMonsters(2).Code, "You must have returned with one "},
                          Case{"a kill of no known creature", 1, -999, ""}}) {
        SCOPED_TRACE(c.why);
        ann().Guilds(0).QuestKind = c.kind;
        ann().Guilds(0).QuestTarget = c.target;
        // Each attempt costs the full price even though it fails, so every round needs fresh gold.
        ready();
        dialogs->clear();
        w.cmdMake_Click();
        std::string expected = "Quest has not been completed!\r" + std::string(c.text);
        if (c.kind == 2) expected += item + ".";
        if (c.kind == 3) expected += monster + " as a companion.";
        // Exactly one dialog: as she is not pinned, no offer to forfeit follows.
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_EQ(dialogs->shown[0].prompt, expected);
        EXPECT_EQ(dialogs->shown[0].title, "MAKE LEVEL");
        EXPECT_EQ(ann().Guilds(0).Level, 1);
        EXPECT_EQ(ann().Gold, Currency(0));
    }

    // Pinned, with a quest the guild does not require: the forfeit is offered, and No keeps all.
    ann().PinExperience = 0;
    ready();
    dialogs->clear();
    // No leaves level and quest alone, unlike the accepted forfeit in the test above.
    dialogs->answer(vb::vbNo);
    w.cmdMake_Click();
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(
        dialogs->shown[0].prompt,
        "Quest has not been completed!\r\r\rSince you are pinned and have not yet completed your quest, you are given "
        "the opportunity of filing for forfeit.  Do you wish to do so?");
    EXPECT_EQ(dialogs->shown[0].title, "Make Level");
    EXPECT_EQ(dialogs->shown[0].buttons, vb::vbYesNo | vb::vbDefaultButton2 | vb::vbInformation);
    EXPECT_EQ(ann().Guilds(0).Level, 1);

    // The quest is removed so that only gold can stop her. One coin less than the price is enough
    // for a refusal, as long as the bank has nothing to make up the difference.
    ann().Guilds(0).QuestKind = 0;
    ready();
    ann().Gold = ann().Gold - Currency(1);
    dialogs->clear();
    w.cmdMake_Click();
    ASSERT_EQ(dialogs->shown.size(), 2u);
    EXPECT_EQ(dialogs->shown[0].prompt, "You currently do not have enough gold to make a level.");
    EXPECT_EQ(dialogs->shown[0].title, "Make Level");
    EXPECT_EQ(dialogs->shown[1].title, "Current Experience Information");
    EXPECT_EQ(ann().Guilds(0).Level, 1);
}

TEST_F(GuildWindow, QuestItemsAndCreaturesAreTakenAndCarriedItemsBetterKnown) {
    gudtGuilds(0).QuestChance = 0;
    auto& w = open();
    // The only copy is equipped: the guild asks first, and No keeps it (the price is spent).
    ann().Guilds(0).QuestKind = 2;
    ann().Guilds(0).QuestTarget = gudtItems(5).Code;
    ann().Items(4).Item = 5;
    ann().Items(4).Equipped = 1;
    ready();
    dialogs->clear();
    dialogs->answer(vb::vbNo);
    w.cmdMake_Click();
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].prompt,
              "We see that you are currently using the Item that we require from you to make a "
              "level.  Is this the item you wish to turn in?");
    EXPECT_EQ(dialogs->shown[0].buttons, vb::vbQuestion | vb::vbYesNo);
    EXPECT_EQ(ann().Items(4).Item, 5);
    EXPECT_EQ(ann().Guilds(0).Level, 1);
    // The price is taken before the question about the equipped item, so No loses the gold but
    // neither the item nor a level. ready() must be called again for the second attempt.
    EXPECT_EQ(ann().Gold, Currency(0));
    ready();
    dialogs->answer(vb::vbYes);
    messages();
    w.cmdMake_Click();
    // An emptied item slot holds 0; a free companion slot, further down, holds -1.
    EXPECT_EQ(ann().Items(4).Item, 0);
    EXPECT_EQ(ann().Guilds(0).Level, 2);
    std::vector<std::string> posted = messages();
    EXPECT_NE(std::find(posted.begin(), posted.end(),
                        "GUILD: We have taken the item for which you were quested for from your person."),
              posted.end());

    ann().Guilds(0).QuestKind = 3;
    ann().Guilds(0).QuestTarget = gudtMonsters(2).Code;
    ann().Companions(2).Monster = 2;
    // The companion needs hits above 0, as a dead one is refused.
    ann().Companions(2).Hits = 4;
    ann().Items(6).Item = 5;
    // A lower IDLevel means the item is better known, so 3 leaves room for improvement when the
    // level rises.
    ann().Items(6).IDLevel = 3;
    gudtItems(5).Level = 0;  // easy to know: a character of level 3 tells more of it
    ready();
    w.cmdMake_Click();
    EXPECT_EQ(ann().Guilds(0).Level, 3);
    EXPECT_EQ(ann().Companions(2).Monster, -1);
    // A companion handed in counts in Counters(3), an item in Counters(4), as the item test below
    // shows.
    EXPECT_EQ(ann().Counters(3), Currency(1));
    posted = messages();
    EXPECT_NE(std::find(posted.begin(), posted.end(),
                        "GUILD: We have taken the creature for which you were quested from your company."),
              posted.end());
    const Integer v = kelcharItemIDLevel(0, 5);
    // Guards the check below: if her perception gave 3 or more, nothing would improve and no
    // message would be posted.
    ASSERT_LT(v, 3);
    EXPECT_EQ(ann().Items(6).IDLevel, v);
    EXPECT_NE(std::find(posted.begin(), posted.end(),
                        "With your increased Perception, you have identified Item #7 as: " + kelItemName(5, v, 0, 0)),
              posted.end());
}

TEST_F(GuildWindow, ADeadQuestCompanionIsRefusedEvenWithALiveOneLater) {
    ann().Guilds(0).QuestKind = 3;
    ann().Guilds(0).QuestTarget = gudtMonsters(2).Code;
    // The dead companion sits in the lower slot. The search stops at the first match and refuses
    // it, so the living one in slot 3 is neither taken nor accepted in its place.
    ann().Companions(1).Monster = 2;
    ann().Companions(1).Hits = 0;
    ann().Companions(3).Monster = 2;
    ann().Companions(3).Hits = 5;
    ready();
    messages();
    open().cmdMake_Click();
    // The refusal is a posted message, not a dialog.
    EXPECT_EQ(messages(), std::vector<std::string>{"GUILD: We don't take dead quests!"});
    EXPECT_EQ(ann().Guilds(0).Level, 1);
    EXPECT_EQ(ann().Companions(3).Monster, 2);
}

TEST_F(GuildWindow, AnItemQuestTakesTheUnequippedCopy) {
    gudtGuilds(0).QuestChance = 0;
    const Integer item = 5;
    ann().Guilds(0).QuestKind = 2;
    ann().Guilds(0).QuestTarget = gudtItems(item).Code;
    // The equipped copy comes first, yet the one in slot 7 is taken. No answer is prepared,
    // because the question about an item in use belongs to the case where there is no other copy.
    ann().Items(2).Item = item;
    ann().Items(2).Equipped = 1;
    ann().Items(7).Item = item;
    ready();
    open().cmdMake_Click();
    EXPECT_EQ(ann().Items(7).Item, 0);
    EXPECT_EQ(ann().Items(2).Item, item);
    EXPECT_EQ(ann().Guilds(0).Level, 2);
    EXPECT_EQ(ann().Counters(4), Currency(1));
}

TEST_F(GuildWindow, TheLogWindowListsOneGuildNewestFirstAndOffersCleaning) {
    const vb::Long today = vb::DayNumber(vb::Today());
    writeFile("DATA/KDATA9.KEL", "");  // without the masters' appointments
    std::vector<GuildLogEntry> entries;
    // An entry is guild, day number and text. These are written oldest first, with one for another
    // guild between them, so the expected lines show both the reversed order and the selection.
    entries.push_back({1, today - 3, "Old news."});
    entries.push_back({2, today, "Other guild."});
    entries.push_back({1, today - 1, "Yesterday."});
    entries.push_back({1, today, "Now."});
    kelAppendGuildLogEntries(entries);
    struct Seen {
        std::vector<std::string> lines;
        std::string caption, count;
        bool clean = false;
    };
    auto show = [&](Integer guild) {
        Seen s;
        // The handler must be set before Show, which returns only when the modal window closes.
        // Pressing Done ends it, and s outlives the handler because Show has returned by then.
        dialogs->onModal("frmGuildLog", [&s](vb::Form& f) {
            auto& log = static_cast<frmGuildLogForm&>(f);
            for (Integer k = 0; k < log.lstLog.ListCount(); ++k) s.lines.push_back(log.lstLog.List(k));
            s.caption = log.Caption();
            s.count = log.lblEntries.Caption();
            s.clean = log.cmdClean.Visible();
            vb::testing::click(log.cmdDone);
        });
        // The window reads the guild to list from its Tag, so this comes before Show.
        frmGuildLog->setTag(vb::CStr(static_cast<long>(guild)));
        frmGuildLog->Show(vb::vbModal);
        return s;
    };
    Seen s = show(1);
    EXPECT_EQ(s.lines, (std::vector<std::string>{"TODAY: Now.", "1 DAY AGO: Yesterday.", "3 DAYS AGO: Old news."}));
    EXPECT_EQ(s.caption, "Log of the " + gudtGuilds(1).Name);
    EXPECT_EQ(s.count, "3 Entries");
    EXPECT_FALSE(s.clean);
    s = show(3);
    // An empty log still has one row, the placeholder, so the number of rows is no count of
    // entries; the label rightly says 0.
    EXPECT_EQ(s.lines, std::vector<std::string>{"No Entries"});
    EXPECT_EQ(s.count, "0 Entries");

    // The Clean button shows above 50 entries per guild in the whole log.
    const long atLimit = 50L * giNumGuilds - 4;
    kelAppendGuildLogEntries(
        std::vector<GuildLogEntry>(static_cast<std::size_t>(atLimit), GuildLogEntry{2, today, "x"}));
    EXPECT_FALSE(show(1).clean);
    kelAppendGuildLogEntries({GuildLogEntry{2, today, "y"}});
    EXPECT_TRUE(show(1).clean);
}

TEST_F(GuildWindow, CleaningFromTheLogWindowKeepsTheNewestFifty) {
    writeFile("DATA/KDATA9.KEL", "");
    const vb::Long today = vb::DayNumber(vb::Today());
    kelAppendGuildLogEntries(
        std::vector<GuildLogEntry>(static_cast<std::size_t>(50L * giNumGuilds + 1), GuildLogEntry{1, today, "x"}));
    // The answers are used in order: Yes to cleaning, No to saving the removed entries as text.
    dialogs->answer(vb::vbYes);
    dialogs->answer(vb::vbNo);
    dialogs->onModal("frmGuildLog", [](vb::Form& f) {
        auto& log = static_cast<frmGuildLogForm&>(f);
        ASSERT_TRUE(log.cmdClean.Visible());
        vb::testing::click(log.cmdClean);
        // After cleaning, the open window updates itself: the log is below the limit, so the
        // button goes, and the count falls to 50.
        EXPECT_FALSE(log.cmdClean.Visible());
        EXPECT_EQ(log.lblEntries.Caption(), "50 Entries");
        vb::testing::click(log.cmdDone);
    });
    frmGuildLog->setTag("1");
    frmGuildLog->Show(vb::vbModal);
    std::vector<std::string> asked;
    for (const auto& b : dialogs->shown)
        if (b.kind == "MsgBox") asked.push_back(b.title + "|" + b.prompt);
    EXPECT_EQ(asked,
              (std::vector<std::string>{
                  "Clean Log File|Cleaning the Guild Log will remove all but 50 entries from the entire guild log "
                  "with the option of writing old entries to a text file.  Do you wish to Proceed?",
                  "Clean Guild Log|Do you want the erased log entries to be written to GUILDLOG.TXT?"}));
    EXPECT_EQ(kelReadGuildLog().size(), 50u);
    // Cleaning leaves this second file behind even when the text file is declined.
    EXPECT_TRUE(exists("DATA/KDATA9B.KEL"));
    EXPECT_FALSE(exists("DATA/GUILDLOG.TXT"));
}

// Adds an open library file to the guild fixture and marks every monster and item as unknown, so
// that a test's own know() calls decide what the library shows. Section 0 holds monsters and
// section 1 items.
class LibraryWindow : public GuildWindow {
protected:
    void SetUp() override {
        GuildWindow::SetUp();
        ASSERT_TRUE(kelOpenLibraryFile());
        // Nothing known yet, whatever the game's start recorded.
        for (Integer m = 0; m < giNumMonsters; ++m) know(0, m, -1);
        for (Integer i = 0; i < giNumItems; ++i) know(1, i, -1);
    }
    // Reads the entry first and changes only its knowledge, so counts, dates and places survive.
    // The section comes first here, while the library's own functions take the index first.
    void know(Integer section, Integer index, Integer knowledge) {
        LibraryEntry e;
        kelGetLibraryEntry(index, section, e);
        e.Knowledge = knowledge;
        kelWriteLibraryEntry(index, section, e);
    }
};

TEST_F(LibraryWindow, MonsterTextsGrowWithKnowledge) {
    const MonsterRecord& m = gudtMonsters(1);
    // Knowledge runs from 1 to 4 in this test, and each step reveals more: size at 1, type at 2, a
    // remark that abilities are unknown at 3, and the abilities themselves at 4.
    know(0, 1, 1);
    const std::string one = kelGetLibraryEntryText(m.Name, 0);
    EXPECT_EQ(one.rfind("MONSTER: " + m.Name + "\r\n\r\nAll that is known about ", 0), 0u);
    EXPECT_NE(one.find(" is that they are " + gsSizes(m.Size) +
                       " in Size.\r\n\r\nIt is estimated that very little is "
                       "known about this creature.\r\n\r\nThere are no known deaths associated with this monster.\r\n"
                       "It is not known who first recorded this Creature.\r\nThis creature was last seen by a lost "
                       "character, it is not known how many days ago."),
              std::string::npos);
    know(0, 1, 2);
    EXPECT_NE(kelGetLibraryEntryText(m.Name, 0).find(" sized " + gudtMonsterTypes(m.MonsterType).Name + "s.\r\n"),
              std::string::npos);
    know(0, 1, 3);
    EXPECT_NE(
        kelGetLibraryEntryText(m.Name, 0).find("it is not yet known if or what special abilities this creature has."),
        std::string::npos);
    know(0, 1, 4);
    const std::string four = kelGetLibraryEntryText(m.Name, 0);
    EXPECT_NE(four.find("it is also known that these creatures"), std::string::npos);
    EXPECT_NE(four.find("It is estimated that all is known about this creature."), std::string::npos);
    // Looking up a monster also leaves its index in this global.
    EXPECT_EQ(giLibraryMonster, 1);
    // An unknown name gives an error text as the result and does not throw.
    EXPECT_EQ(kelGetLibraryEntryText("No such creature", 0), "ERROR looking up No such creature!");
}

TEST_F(LibraryWindow, ItemTextsAndTheWindowsListAndSearch) {
    const ItemRecord& it = gudtItems(3);
    know(1, 3, 2);
    const std::string two = kelGetLibraryEntryText(it.Name, 1);
    EXPECT_EQ(two.rfind("ITEM: " + it.Name + "\r\n\r\nThis item is a member of the " + gudtItemTypes(it.ItemType).Name +
                            " class.\r\nOffering an A/D of ",
                        0),
              0u);
    EXPECT_NE(two.find("It is estimated that almost everything is known about this Item."), std::string::npos);
    know(1, 3, 4);
    EXPECT_NE(kelGetLibraryEntryText(it.Name, 1).find("It is estimated that all is known about this Item."),
              std::string::npos);

    // Two known monsters beside the one known item make the two lists tell apart: 2 rows at first,
    // 1 after the switch to items.
    know(0, 1, 1);
    know(0, 2, 1);
    dialogs->onModal("frmLibrary", [&](vb::Form& f) {
        auto& lib = static_cast<frmLibraryForm&>(f);
        EXPECT_EQ(lib.lstList.ListCount(), 2);
        EXPECT_NE(lib.txtInfo.Text().find("MONSTER: "), std::string::npos);
        // The first three letters of the second row must find something; "zzzz" finds nothing and
        // brings the message box checked at the end.
        vb::testing::type(lib.txtSearch, vb::Left(lib.lstList.List(1), 3));
        vb::testing::key(lib.txtSearch, vb::vbKeyReturn, 0, "\r");
        vb::testing::type(lib.txtSearch, "zzzz");
        vb::testing::key(lib.txtSearch, vb::vbKeyReturn, 0, "\r");
        // Option 0 switches the list to items although items are section 1, so the option's number
        // is not the section's.
        vb::testing::click(lib.optOption(0));
        EXPECT_EQ(lib.lstList.ListCount(), 1);
        EXPECT_EQ(lib.lstList.List(0), it.Name);
        EXPECT_EQ(vb::testing::captionsThatDoNotFit(lib), std::vector<std::string>{});
        vb::testing::click(lib.cmdCommand(0));
    });
    frmLibrary->Show(vb::vbModal);
    std::vector<std::string> boxes;
    for (const auto& b : dialogs->shown)
        if (b.kind == "MsgBox") boxes.push_back(b.prompt);
    EXPECT_EQ(boxes.back(), "No match was found.");
}

TEST_F(LibraryWindow, EverythingKnownReadsTheWholeMonsterAndItemText) {
    const std::string NL = "\r\n";
    const vb::Long today = vb::DayNumber(vb::Today());
    MonsterRecord& m = gudtMonsters(1);
    m.Attack = 12;
    m.Defence = 7;
    m.AverageHits = 30;
    // All lists are cleared first, so that the text holds only the values set below and doesn't
    // depend on the loaded tables.
    for (long k = 0; k <= 5; ++k) m.Stats(k) = m.Protections(k) = 0;
    for (long k = 0; k <= 14; ++k) m.AttackKinds(k) = 0;
    for (long k = 0; k <= 22; ++k) m.SpellLevels(k) = 0;
    for (long k = 0; k <= 10; ++k) m.Resistances(k) = 0;
    m.Stats(0) = 15;
    m.Stats(3) = 9;
    m.Protections(1) = 2.5f;
    m.AttackKinds(2) = 3;
    m.SpellLevels(4) = 2;
    m.Resistances(0) = 50;
    m.Resistances(3) = 25;
    m.InfoText = -1;
    LibraryEntry e;
    kelGetLibraryEntry(1, 0, e);
    e.Knowledge = 4;
    e.Kills = 2;
    e.Count = Currency(3);
    e.FirstRecorder = "Ann";
    e.Place = "17,19,2";
    e.Date = today - 5;
    kelWriteLibraryEntry(1, 0, e);
    // A group of two is built only to get the plural name the text uses for the creature.
    MonsterGroup two;
    two.MonsterIndex = two.ShownIndex = 1;
    const std::string plural = monGroupName(0, 2, two);
    EXPECT_EQ(
        kelGetLibraryEntryText(m.Name, 0),
        "MONSTER: " + m.Name + NL + NL + plural + " are " + gsSizes(m.Size) + " sized " +
            gudtMonsterTypes(m.MonsterType).Name + "s who are generally " + gsAlignments(m.Alignment) + " in nature." +
            NL + "With an average A/D of 12/7, and average hits of 30 and a 15 " + gsStatNames(0) + ", 9 " +
            gsStatNames(3) + ", it is also known that these creatures abilities and attacks include: " +
            gsMonsterProtections(1) + "(2.5), " + gsMonsterAttacks(2) + "(3), \"" + gsSpellClasses(4) +
            "(2)\" Spells." + NL + plural + " are 50% " + gsResistances(0) + ", 25% " + gsResistances(3) +
            " resistant." + NL + NL + "It is estimated that all is known about this creature." + NL + NL +
            "Records have it that Explorers have been killed by this creature 2 times." + NL +
            "A total of 3 of these creatures have been seen." + NL + "\"Ann\" was the first to record this Creature." +
            NL + "This creature was last seen at 17,19,2, 5 days ago.");
    // Without abilities, attacks or resistances; protections alone are abilities.
    m.Protections(1) = 0;
    // With all of these at 0 the text has its own sentences for "none" instead of empty lists.
    m.AttackKinds(2) = 0;
    m.SpellLevels(4) = 0;
    m.Resistances(0) = m.Resistances(3) = 0;
    EXPECT_NE(kelGetLibraryEntryText(m.Name, 0).find("these creatures have no special attacks or abilities." + NL +
                                                     plural + " are not resistant to anything." + NL),
              std::string::npos);
    // A protection without any attack or spell changes the wording from "abilities and attacks
    // include" to "abilities include".
    m.Protections(0) = 1;
    EXPECT_NE(kelGetLibraryEntryText(m.Name, 0).find("these creatures abilities include: " + gsMonsterProtections(0) +
                                                     "(1)." + NL),
              std::string::npos);

    ItemRecord& it = gudtItems(3);
    gudtItemTypes(it.ItemType).Value = 0;
    it.Attack = 4;
    it.Defence = 2;
    it.DamageFactor = 1.5f;
    it.Cursed = 1;
    it.Hands = 2;
    it.Swings = 2;
    // Spell counts from 1, with the spell's table index one lower: 1 here appears in the text as
    // gudtSpells(0).
    it.Spell = 1;
    it.Charges = 5;
    for (long k = 0; k <= 12; ++k) it.Specials(k) = 0;
    for (long k = 0; k <= 10; ++k) it.Resistances(k) = 0;
    for (long k = 0; k <= 5; ++k) it.MinStats(k) = it.StatMods(k) = 0;
    it.Specials(0) = 1.5f;
    it.Resistances(2) = 10;
    it.MinStats(1) = 12;
    it.StatMods(4) = 2;
    it.SpecialKind = 0;
    it.ClassRestricted = -1;
    it.GuildInterest = -1;
    // Bit g stands for guild g: 5 is binary 101, so guilds 0 and 2 are listed, each with its own
    // price.
    it.GuildMask = 5;  // guilds 0 and 2
    it.InfoText = -1;
    LibraryEntry found;
    kelGetLibraryEntry(3, 1, found);
    found.Knowledge = 4;
    found.Count = Currency(2);
    // The source is stored as the monster's Code and shown as its name. The place of an item is
    // printed after "on level", while a monster's place is printed as it stands.
    found.Source = m.Code;
    found.Place = "3";
    found.Date = today - 1;
    // An empty name gives the sentence that the recorder is not known.
    found.FirstRecorder = "";
    kelWriteLibraryEntry(3, 1, found);
    EXPECT_EQ(kelGetLibraryEntryText(it.Name, 1),
              "ITEM: " + it.Name + NL + NL + "This item is a member of the " + gudtItemTypes(it.ItemType).Name +
                  " class." + NL +
                  "Offering an A/D of 4/2 and a damage modifier of 1.5 to a properly aligned character, this item is "
                  "CURSED, offers 2 swings and is a " +
                  gsCounts(2) + "-handed Item and Casts \"" + gudtSpells(0).Name + "\" up to 5 times." + NL +
                  "This item also offers the following when equipped: " + gsItemSpecials(0) + "(1.5) Ability, " +
                  gsResistances(2) + "(10) Resistance." + NL + "Requiring 12 " + gsStatNames(1) +
                  " to equip or use, and modifying 2 " + gsStatNames(4) +
                  " when equipped, this is a Class Restricted Item  and a Guild Interest Item that is usable by the "
                  "following Guilds: " +
                  gudtGuilds(0).Name + " (" + vb::CStr(static_cast<long>(kelGetGuildItemPrice(3, 0))) + "), " +
                  gudtGuilds(2).Name + " (" + vb::CStr(static_cast<long>(kelGetGuildItemPrice(3, 2))) + ")." + NL + NL +
                  "It is estimated that all is known about this Item." + NL + NL +
                  "Reports have it that 2 of these items have been found, the last one from a " + m.Name +
                  " on level 3, just 1 day ago." + NL + "It is not known who first recorded this Item.");

    // The day phrases of both texts, and a source the library did not record.
    struct Case {
        vb::Long date;
        const char* monster;
        const char* item;
    };
    // A code the library can't trace to a monster reads "a unknown monster".
    found.Source = -2;
    for (const Case& c :
         {Case{0, "it is not known how many days ago.", ", it is not known how many days ago."},
          Case{today, "just Today.", " just Today."}, Case{today + 3, "3 days ago.", ", 3 days ago."}}) {
        SCOPED_TRACE(c.date);
        e.Date = found.Date = c.date;
        // One kill is worded "1 time", against "2 times" in the full text above.
        e.Kills = 1;
        kelWriteLibraryEntry(1, 0, e);
        kelWriteLibraryEntry(3, 1, found);
        const std::string monster = kelGetLibraryEntryText(m.Name, 0);
        EXPECT_NE(monster.find("killed by this creature 1 time." + NL), std::string::npos);
        // The monster text ends with the day phrase, so its tail is compared; in the item text a
        // line about the recorder follows, so the phrase is searched for with its line break.
        EXPECT_EQ(monster.substr(monster.size() - std::string(c.monster).size()), c.monster);
        EXPECT_NE(kelGetLibraryEntryText(it.Name, 1)
                      .find("the last one from a unknown monster on level 3" + std::string(c.item) + NL),
                  std::string::npos);
    }
}

TEST_F(LibraryWindow, AnEmptySectionListsNoEntries) {
    dialogs->onModal("frmLibrary", [&](vb::Form& f) {
        auto& lib = static_cast<frmLibraryForm&>(f);
        // Nothing is known, so the list holds one placeholder row and is disabled to keep it from
        // being chosen as an entry.
        EXPECT_EQ(lib.lstList.List(0), "<NO ENTRIES>");
        EXPECT_FALSE(lib.lstList.Enabled());
        EXPECT_EQ(lib.lblEntries.Caption(),
                  "There are " + vb::CStr(static_cast<long>(kelGetLibraryEntryCount(0))) + " Monster Entries.");
        vb::testing::click(lib.cmdCommand(0));
    });
    frmLibrary->Show(vb::vbModal);
}

}  // namespace
}  // namespace keldar::test
