// Required quests of the guild quest file, forfeiting, and the quest a level made brings.
#include <gtest/gtest.h>

#include "characters/guild_costs.h"
#include "guilds/guild_quests.h"
#include "guilds/news.h"
#include "guilds/once_only_indexes.h"
#include "platform/vb/rnd.h"
#include "tests/guilds/guild_fixture.h"

namespace keldar::test {
namespace {

// Writes a quest file for guild 1 with one record for each tested level and makes that guild Ann's
// current one. Tests set the level with at() and then call modCheckQuest, where 0 asks, 1 assigns
// and 2 completes. Many replace the file with records of their own.
class QuestTest : public GuildTest {
protected:
    // Guild 1's records at levels 5, 10 and 20 (kill Monster1, bring Item2, Monster3 as a companion),
    // and a story-once record at level 30 for story 3.
    void SetUp() override {
        GuildTest::SetUp();
        ann().Guild = 1;
        // The arguments of quest() are level, kind and target code. Monster codes are 100 plus the
        // index and item codes 200 plus the index, so 101 is Monster1 and 202 is Item2.
        GuildQuest story = quest(30, 0, 101);
        story.StoryOnce = 1;
        story.Story = 3;
        questFile(1, {quest(5, 0, 101), quest(10, 1, 202), quest(20, 2, 103), story});
    }
    void at(vb::Integer level) { ann().Guilds(1).Level = level; }
};

TEST_F(QuestTest, AskingFindsTheRecordOfTheLevelOnly) {
    // Story 3 is marked as told, which rules out the story-once record at level 30. Without this
    // line the last case would not test the rule.
    kelWriteStoryIndex(3);
    struct Case {
        vb::Integer level, expected;
    } cases[] = {{5, -1}, {10, -1}, {12, 0}, {20, -1}, {4, 0}, {30, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.level);
        at(k.level);
        EXPECT_EQ(modCheckQuest(0), k.expected);
    }
    EXPECT_TRUE(dialogs->shown.empty());
}

TEST_F(QuestTest, AGuildWithoutRecordsOrAFileOfOtherGuildsGivesNothing) {
    ann().Guild = 2;
    ann().Guilds(2).Level = 5;
    EXPECT_EQ(modCheckQuest(0), 0);
    EXPECT_EQ(modCheckQuest(1), 0);
    // The guild count no longer matches the one the quest file was written with. The check then
    // answers 0, as for a guild without records, and leaves a line in the error file.
    giNumGuilds = 3;
    EXPECT_EQ(modCheckQuest(0), 0);
    EXPECT_NE(readFile("KERROR.TXT").find("Number of guilds in quest file differs"), std::string::npos);
}

TEST_F(QuestTest, AssigningLogsTheQuestAndShowsItsTextWithoutTags) {
    GuildQuest q = quest(10, 1, 202);
    // AssignText is an index into the texts passed to questFile, counted from 0.
    q.AssignText = 0;
    questFile(1, {quest(5, 0, 101), q}, {"Bring it [4]back, friend."});
    // The tag [4] asks for story 4 to have been told, so without this line the quest would be held
    // back.
    kelWriteStoryIndex(4);
    at(10);
    // Set beforehand to show that assigning leaves QuestDone as it was.
    ann().Guilds(1).QuestDone = -1;
    EXPECT_EQ(modCheckQuest(1), -1);
    // QuestKind is the record's kind plus one, since 0 means no quest: kind 1, bring an item, is
    // stored as 2. QuestTarget keeps the item's code, not its index.
    EXPECT_EQ(ann().Guilds(1).QuestKind, 2);
    EXPECT_EQ(ann().Guilds(1).QuestTarget, 202);
    EXPECT_EQ(ann().Guilds(1).QuestDone, -1);
    EXPECT_EQ(logTexts(),
              std::vector<std::string>{"\"Ann\" was assigned the required level 10 quest to return with one Item2."});
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].title, "Required Quest Information");
    // The tag goes and the text closes up around it: "it [4]back" becomes "it back".
    EXPECT_EQ(dialogs->shown[0].prompt,
              "You have been assigned the required level 10 quest for this guild.\r\r\"Bring it back, friend.\"\r\r"
              "You must return with one Item2.");
}

TEST_F(QuestTest, ATagBlockLastsForTheWholeCall) {
    GuildQuest first = quest(5, 0, 101), second = quest(5, 0, 102);
    first.AssignText = 0;
    second.AssignText = 1;
    // [7] needs story 7 told and <7> needs it untold. While it is untold the second record would
    // pass on its own, so the first answer of 0 can come only from the block carried over from the
    // first record.
    questFile(1, {first, second}, {"Needs [7]", "Not after <7>"});
    at(5);
    EXPECT_EQ(modCheckQuest(1), 0);  // story 7 untold: the first is blocked, and so the second
    EXPECT_EQ(ann().Guilds(1).QuestKind, 0);
    kelWriteStoryIndex(7);
    // With story 7 told the first record passes and is taken, hence target 101 and not 102. The
    // earlier block does not last into this call.
    EXPECT_EQ(modCheckQuest(1), -1);
    EXPECT_EQ(ann().Guilds(1).QuestTarget, 101);
}

TEST_F(QuestTest, ATargetMissingFromTheTablesAssignsNothing) {
    // No item has code 999. The target must be found before anything is stored, so the character
    // is left without a half-made quest and the log stays empty.
    questFile(1, {quest(5, 1, 999)});
    at(5);
    EXPECT_EQ(modCheckQuest(1), 0);
    EXPECT_EQ(ann().Guilds(1).QuestKind, 0);
    EXPECT_TRUE(logTexts().empty());
}

TEST_F(QuestTest, CompletionPaysOnlyTheQuestTheCharacterWasGiven) {
    GuildQuest q = quest(10, 1, 202);
    // RewardKind 2 is an item, and Reward is its code: 203 leads to item index 3. Story picks text
    // 0 for the news, and DoneText picks text 1 for the box.
    q.RewardKind = 2;
    q.Reward = 203;
    q.Gold = 500;
    q.Story = 0;
    q.DoneText = 1;
    // The same record twice, to show that a second match in one call does not pay again: the gold
    // must come to 500 and not 1000.
    questFile(1, {q, q}, {"The guild hails a hero!", "Well done."});
    at(10);
    EXPECT_EQ(modCheckQuest(2), 0);  // no quest given: nothing paid
    EXPECT_EQ(ann().Gold, vb::Currency(0));
    EXPECT_TRUE(dialogs->shown.empty());

    // Payment needs both values to match the record: kind 1 plus one gives 2, and the target is
    // 202.
    ann().Guilds(1).QuestKind = 2;
    ann().Guilds(1).QuestTarget = 202;
    // The answer is 0 here as well, though the reward is paid. A caller cannot tell from it
    // whether a quest was completed.
    EXPECT_EQ(modCheckQuest(2), 0);
    EXPECT_EQ(ann().Gold, vb::Currency(500));  // two records for the level pay once
    EXPECT_EQ(ann().Items(1).Item, 3);
    EXPECT_EQ(ann().Items(1).Code, 203);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Well done."});
    EXPECT_EQ(messages, (std::vector<std::string>{"You have received one Item3 as reward.",
                                                  "You have received 500 gold as reward."}));
    EXPECT_EQ(kelGetNumNewsEntries(), 1);
    EXPECT_NE(kelReadNewsEntry(1).find("GUILD NEWS:  The guild hails a hero!"), std::string::npos);
}

TEST_F(QuestTest, NoRoomForTheRewardStillPaysGoldAndNews) {
    GuildQuest q = quest(10, 0, 101);
    q.RewardKind = 2;
    q.Reward = 203;
    q.Gold = 50;
    q.Story = 0;
    questFile(1, {q}, {"News of Ann."});
    at(10);
    ann().Guilds(1).QuestKind = 1;
    ann().Guilds(1).QuestTarget = 101;
    // Fills slots 1 to 39, so the item has nowhere to go. The refusal concerns the item alone; the
    // gold and the news that follow it do not depend on it.
    for (long s = 1; s <= 39; ++s) ann().Items(s).Item = 1;
    modCheckQuest(2);
    EXPECT_EQ(messages, (std::vector<std::string>{"You do not have room to receive the reward!",
                                                  "You have received 50 gold as reward."}));
    EXPECT_EQ(ann().Gold, vb::Currency(50));
    EXPECT_EQ(kelGetNumNewsEntries(), 1);
}

TEST_F(QuestTest, ACompanionRewardTakesTheFirstFreeSlot) {
    GuildQuest q = quest(10, 0, 101);
    // RewardKind 1 is a companion, and Reward 104 is the code of monster index 4.
    q.RewardKind = 1;
    q.Reward = 104;
    questFile(1, {q});
    at(10);
    ann().Guilds(1).QuestKind = 1;
    ann().Guilds(1).QuestTarget = 101;
    // Slot 0 is taken, so the reward must land in slot 1 and leave the first companion in place.
    ann().Companions(0).Monster = 2;
    modCheckQuest(2);
    const CharCompanion& k = ann().Companions(1);
    EXPECT_EQ(k.Monster, 4);
    EXPECT_EQ(k.Code, 104);
    // The companion arrives unhurt: Hits equals MaxHits.
    EXPECT_EQ(k.Hits, 12);
    EXPECT_EQ(k.MaxHits, 12);
    EXPECT_EQ(k.Binding, 5);
    EXPECT_EQ(messages, std::vector<std::string>{"You have received a Monster4 for a companion as reward."});
}

TEST_F(QuestTest, ForfeitLosesTheLogarithmOfTheLevelAndSetsTheThreshold) {
    at(10);
    ann().Guilds(1).QuestKind = 1;
    ann().MaxHits = ann().Hits = 30;
    ann().Sex = 0;
    vb::ScriptRnd({0.9f, 0.9f});  // k = 3 at both levels: only the hit gain goes
    // The 2 is the number of levels to lose, the whole part of ln 10 = 2.30. Each lost level uses
    // one of the scripted draws.
    modForfeitQuest(1, 2);
    EXPECT_EQ(ann().Guilds(1).Level, 8);
    EXPECT_EQ(ann().MaxHits, 15);  // 30 - 10 - 10 held at the floor
    EXPECT_EQ(ann().Hits, 15);
    EXPECT_EQ(ann().Guilds(1).QuestKind, 0);
    // kelcharGetExp works from the level stored in the current guild, so the level goes down to 7
    // to get the threshold for reaching 8 and is then put back. The forfeit must leave the
    // experience exactly on that threshold.
    ann().Guilds(1).Level = 7;
    const vb::Long threshold = kelcharGetExp(0);
    ann().Guilds(1).Level = 8;
    EXPECT_EQ(ann().Experience, vb::Currency(static_cast<long>(threshold)));
    // Sex 0 gives "his" in the log and 1 gives "her", as the level-one test shows.
    EXPECT_EQ(logTexts(), std::vector<std::string>{"\"Ann\" was demoted by 2 levels for not completing his quest."});
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"You have been demoted to level 8."});
}

TEST_F(QuestTest, ForfeitKeepsHitsWhereAnotherGuildIsAsHighAndRefusesACurse) {
    at(10);
    // Guild 2 at level 12 stands above the levels being lost, so the 30 hits stay while guild 1
    // still falls to 8.
    ann().Guilds(2).Level = 12;
    ann().MaxHits = ann().Hits = 30;
    modForfeitQuest(1, 2);
    EXPECT_EQ(ann().MaxHits, 30);
    EXPECT_EQ(ann().Guilds(1).Level, 8);

    // The item is both worn and cursed. The forfeit is refused before anything changes, so the
    // level stays at 8.
    ann().Items(4).Item = 1;
    ann().Items(4).Equipped = 1;
    ann().Items(4).Cursed = 1;
    // The first forfeit showed its own box, which has to go before the refusal can be compared
    // alone.
    dialogs->shown.clear();
    modForfeitQuest(1, 2);
    EXPECT_EQ(ann().Guilds(1).Level, 8);
    EXPECT_EQ(boxTexts(),
              std::vector<std::string>{"Your Aura is Tainted!\rCnanot forfeit quest until cursed items are removed."});
}

TEST_F(QuestTest, ForfeitAtLevelOneLosesNothingButTheQuest) {
    at(1);
    ann().Guilds(1).QuestKind = 1;
    ann().Sex = 1;
    // ln 1 = 0, so no level goes and the level cannot drop below 1. The quest is still cleared,
    // and the log and the box appear as for a real demotion.
    modForfeitQuest(1, 0);
    EXPECT_EQ(ann().Guilds(1).Level, 1);
    EXPECT_EQ(ann().Guilds(1).QuestKind, 0);
    EXPECT_EQ(logTexts(), std::vector<std::string>{"\"Ann\" was demoted by 0 levels for not completing her quest."});
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"You have been demoted to level 1."});
}

// The quest after a level, with guild 2 (no required quests) and scripted draws.
class RandomQuestTest : public QuestTest {
protected:
    // The base set-up writes records for guild 1 alone. Moving Ann to guild 2 makes the
    // required-quest check find nothing, and control passes on to the questmaster.
    void SetUp() override {
        QuestTest::SetUp();
        ann().Guild = 2;
    }
};

TEST_F(RandomQuestTest, BelowLevelFiveOnlyACertainChanceGivesAQuest) {
    gudtGuilds(2).QuestChance = 99;
    ann().Guilds(2).Level = 4;
    // At 99 the call ends before the first questmaster message, so the messages stay empty.
    kelGuildQuestAfterLevel(0, 2, 4);
    EXPECT_EQ(ann().Guilds(2).QuestKind, 0);
    EXPECT_TRUE(messages.empty());
    gudtGuilds(2).QuestChance = 100;
    vb::ScriptRnd({0.0f, 0.5f, 0.5f});  // roll (unused), not let off, a kill quest
    // The script stops before the monster is picked, so the test checks the kind of quest and not
    // its target.
    kelGuildQuestAfterLevel(0, 2, 4);
    EXPECT_EQ(ann().Guilds(2).QuestKind, 1);
    EXPECT_EQ(messages.front(), "Questmaster is going through his books...");
}

TEST_F(RandomQuestTest, TheQuestLevelIsTheLevelOverTwentyFiveRounded) {
    gudtGuilds(2).QuestChance = 100;
    struct Case {
        vb::Integer level;
        vb::Integer power;
    } cases[] = {{37, 1}, {38, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.level);
        messages.clear();
        ann().Guilds(2).Level = k.level;
        // roll 0, not let off, a kill quest; then the draw of type k.power (first pick, no offset).
        vb::ScriptRnd({0.0f, 0.5f, 0.5f, (k.power + 0.5f) / 5, 0.1f, 0.0f, 0.0f});
        kelGuildQuestAfterLevel(0, 2, k.level);
        EXPECT_EQ(ann().Guilds(2).QuestTarget, 100 + k.power);
        EXPECT_EQ(messages.back(), "You must defeat one Monster" + std::to_string(k.power) + ".");
    }
    EXPECT_EQ(logTexts().back(), "\"Ann\" was assigned a quest to kill one Monster2.");
}

TEST_F(RandomQuestTest, NoFittingMonsterOrItemEndsWithoutAQuest) {
    for (vb::Integer m = 1; m <= 4; ++m) gudtMonsters(m).PowerLevel = 9;
    // No script is set, since no draw could find a fitting monster. The search has to give up by
    // itself with -1 instead of drawing for ever.
    EXPECT_EQ(modGetQuestMonster(1, 1), -1);
    gudtGuilds(2).QuestChance = 100;
    vb::ScriptRnd({0.0f, 0.5f, 0.5f});
    // The failure shows up only after the kind has been drawn, so the player sees a message, but
    // QuestKind must still be 0.
    kelGuildQuestAfterLevel(0, 2, 12);
    EXPECT_EQ(messages.back(), "Error assigning Quest Monster.  You got lucky!");
    EXPECT_EQ(ann().Guilds(2).QuestKind, 0);
    giNumItemTypes = 3;
    EXPECT_EQ(kelChooseQuestItem(1), -1);  // every item is priced below 100
}

TEST_F(RandomQuestTest, TheQuestMonsterStaysInsideTheDrawnType) {
    // Type 1 holds monsters 1 (power 3) and 2 (power 1), type 2 monster 3 (power 1): a draw of type
    // 1 at power 1 finds nothing in the type's run from its first and draws again.
    gudtMonsters(1).PowerLevel = 3;
    gudtMonsters(2).PowerLevel = 1;
    gudtMonsters(2).MonsterType = 1;
    gudtMonsters(3).PowerLevel = 1;
    gudtMonsters(3).MonsterType = 2;
    gudtMonsters(4).MonsterType = 3;
    // The types were just changed, and the search starts from each type's first monster, so the
    // index has to be rebuilt before drawing.
    monIndexMonsterTypes();
    // 0.3 draws type 1. Monster 2 would fit by its power but stands behind monster 1 with power 3,
    // so it is not reached. The later 0.5 draws type 2, which gives monster 3.
    vb::ScriptRnd({0.3f, 0.1f, 0.0f, 0.5f, 0.1f, 0.0f, 0.0f});
    EXPECT_EQ(modGetQuestMonster(1, 1), 3);
}

TEST_F(RandomQuestTest, TheItemChoiceKeepsToTheRunAndRefusesCheapOrCursedItems) {
    giNumItemTypes = 2;
    for (vb::Integer i = 1; i <= 5; ++i) {
        gudtItems(i).ItemType = 1;
        gudtItems(i).Level = 1;
        gudtItems(i).BasePrice = 150;
        gudtItems(i).Rarity = 5;
    }
    gudtItems(2).Cursed = 1;
    gudtItems(3).BasePrice = 99;
    gudtItems(4).Level = 3;  // ends the run at quest level 1 (item level 1)
    // Type 1, whose run at item level 1 is items 1-3: item 2 (cursed), item 3 (too cheap), item 1.
    vb::ScriptRnd({0.6f, 0.4f, 0.6f, 0.7f, 0.6f, 0.1f});
    EXPECT_EQ(kelChooseQuestItem(1), 1);
    // No draw may be left over: at rarity 5 the choice takes no third draw for rarity.
    EXPECT_EQ(vb::ScriptedDrawsLeft(), 0u);
    // A rarity below 5 passes one draw in four: 50 refuses, 20 accepts.
    gudtItems(1).Rarity = 4;
    // Now each try takes three draws. Item 1 is picked both times; 0.5 turns it down and 0.2 lets
    // it through.
    vb::ScriptRnd({0.6f, 0.1f, 0.5f, 0.6f, 0.1f, 0.2f});
    EXPECT_EQ(kelChooseQuestItem(1), 1);
    EXPECT_EQ(vb::ScriptedDrawsLeft(), 0u);
    // 0.99 * 3 = 2.97 stays at the third item, which is too cheap, so the second pair decides.
    vb::ScriptRnd({0.6f, 0.99f, 0.6f, 0.1f});  // the last pick of the run is item 3, never item 4
    gudtItems(1).Rarity = 5;
    EXPECT_EQ(kelChooseQuestItem(1), 1);
}

TEST_F(RandomQuestTest, ARequiredQuestSkipsTheQuestmaster) {
    questFile(2, {quest(5, 0, 101)});
    // A chance of 0 rules out the questmaster, so the quest can come only from the guild's record.
    gudtGuilds(2).QuestChance = 0;
    ann().Guilds(2).Level = 5;
    // An older quest of another kind is in place, and the required one must overwrite it.
    ann().Guilds(2).QuestKind = 2;
    kelGuildQuestAfterLevel(0, 2, 5);
    EXPECT_EQ(ann().Guilds(2).QuestKind, 1);
    EXPECT_EQ(ann().Guilds(2).QuestTarget, 101);
    EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace keldar::test
