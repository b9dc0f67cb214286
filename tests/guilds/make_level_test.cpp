// Making a level as a rule, without the guild window: each way it ends, what it takes, the boxes
// it shows, and the order in which a made level tells the windows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "characters/guild_costs.h"
#include "characters/wording.h"
#include "guilds/guild_masters.h"
#include "guilds/guild_notices.h"
#include "guilds/guild_quest_file.h"
#include "guilds/make_level.h"
#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/data_loader.h"
#include "startup/game_tables.h"
#include "tests/support/rules/folder_test.h"
#include "tests/support/rules/in_game.h"
#include "tests/support/rules/recording_notices.h"

namespace keldar::test {
namespace {

using vb::Currency;
using vb::Integer;

// The built game's tables and one character, Ann, in a running game; no window is open.
class MakeLevelTest : public InGameOn<FolderTest> {
protected:
    void SetUp() override {
        InGameOn<FolderTest>::SetUp();
        copyBuiltGame();
        vb::clock::setManual(vb::DateTime{vb::DateSerial(2026, 12, 21).serial + 0.5});
        kelReadAllData();
        gudtCharacters.ReDim(0, 0);
        Character& c = ann();
        c.Name = "Ann";
        for (Integer s = 0; s <= 5; ++s) c.Stats(s) = 10;
        for (long q = 0; q <= 9; ++q) c.QuickSlots(q) = -1;
        giActiveChar = giCurrentChar = 0;
        gudtGuilds(0).QuestChance = 0;
        for (Integer g = 0; g < giNumGuilds; ++g) gudtGuildMasters(g) = NameEntry{"Bob", 999};
        kelSetNotices(notices);
        dialogs->onShow = [this](const vb::ShownBox& b) {
            titles.push_back(b.title);
            log.push_back("box " + b.prompt.substr(0, b.prompt.find('\r')));
        };
    }
    void TearDown() override {
        kelSetNotices(nullptr);
        InGameOn<FolderTest>::TearDown();
    }
    Character& ann() { return gudtCharacters(0); }
    void questFile(const std::vector<GuildQuest>& quests) {
        std::vector<std::vector<GuildQuest>> all(static_cast<std::size_t>(giNumGuilds));
        all[0] = quests;
        writeFile("DATA/KDATA17.KEL", packGuildQuestFile(all));
    }
    // Level L in guild 0 with just the experience and gold the next level asks, no quest, not pinned.
    void ready(Integer L) {
        Character& c = ann();
        c.Guilds(0) = CharGuild{};
        c.Guilds(0).Level = L;
        c.MaxHits = c.Hits = 40;
        for (long s = 0; s <= 39; ++s) c.Items(s) = CharItem{};
        for (long k = 0; k <= 3; ++k) c.Companions(k) = CharCompanion{}, c.Companions(k).Monster = -1;
        c.Experience = Currency(static_cast<long>(kelcharGetExp(0)));
        c.Gold = Currency(static_cast<long>(kelcharGetGold(0)));
        c.BankGold = Currency(0);
        c.PinExperience = 100000000;
    }

    class Logged final : public RecordingNotices {
    public:
        explicit Logged(std::vector<std::string>& log) : log_(log) {}
        void notify(Notice what, const NoticeArgs& args) override {
            if (what == Notice::SheetSection) log_.push_back("sheet " + std::to_string(args.n[1]));
            if (what == Notice::GuildWindow) log_.push_back("part " + std::to_string(args.n[0]));
            RecordingNotices::notify(what, args);
        }
        void sound(const SoundCue& cue) override {
            log_.push_back("sound " + std::to_string(cue.sound));
            RecordingNotices::sound(cue);
        }

    private:
        std::vector<std::string>& log_;
    };

    std::vector<std::string> log, titles;
    std::shared_ptr<Logged> notices = std::make_shared<Logged>(log);
};

TEST_F(MakeLevelTest, EachOutcomeTakesWhatItShouldAndShowsItsBoxes) {
    const Integer monster = gudtMonsters(2).Code, item = gudtItems(5).Code;
    GuildQuest required;
    required.Level = 10;
    required.Target = monster;
    enum Pay { Keeps, Pays };
    struct Case {
        const char* why;
        Integer level;
        std::function<void(Character&)> arrange;
        std::vector<int> answers;
        std::vector<GuildQuest> required;  // the guild's quest file
        MadeLevel result;
        Pay pay;
        Integer levelAfter;
        std::vector<std::string> titles;
    };
    const auto questOf = [](Integer kind, Integer target, Integer done = 0) {
        return [=](Character& c) {
            c.Guilds(0).QuestKind = kind;
            c.Guilds(0).QuestTarget = target;
            c.Guilds(0).QuestDone = done;
        };
    };
    const auto pinned = [](std::function<void(Character&)> f) {
        return [=](Character& c) {
            f(c);
            c.PinExperience = 0;
        };
    };
    // clang-format off
    const std::vector<Case> cases{
        {"nothing more to learn", 999, [](Character&) {}, {}, {}, MadeLevel::NothingMoreToLearn, Keeps, 999, {}},
        {"experience short", 1, [](Character& c) { c.Experience = c.Experience - Currency(1); }, {}, {},
         MadeLevel::NotEnoughExperience, Keeps, 1, {"Make Level", "Current Experience Information"}},
        {"gold short, the bank counted", 1,
         [](Character& c) {
             c.Gold = c.Gold - Currency(2);
             c.BankGold = Currency(1);
         },
         {}, {}, MadeLevel::NotEnoughGold, Keeps, 1, {"Make Level", "Current Experience Information"}},
        {"plain", 1, [](Character&) {}, {}, {}, MadeLevel::Made, Pays, 2, {"MAKE LEVEL"}},
        {"the bank pays what the hand lacks", 1,
         [](Character& c) {
             c.BankGold = c.Gold;
             c.Gold = Currency(0);
         },
         {}, {}, MadeLevel::Made, Pays, 2, {"MAKE LEVEL"}},
        {"kill not done", 1, questOf(1, monster), {}, {}, MadeLevel::QuestNotDone, Pays, 1, {"MAKE LEVEL"}},
        {"kill done", 1, questOf(1, monster, -1), {}, {}, MadeLevel::Made, Pays, 2, {"MAKE LEVEL"}},
        {"item missing", 1, questOf(2, item), {}, {}, MadeLevel::QuestNotDone, Pays, 1, {"MAKE LEVEL"}},
        {"the item in use kept", 1,
         [=](Character& c) {
             questOf(2, item)(c);
             c.Items(4).Item = 5;
             c.Items(4).Equipped = 1;
         },
         {vb::vbNo}, {}, MadeLevel::ItemKept, Pays, 1, {"Keldar II"}},
        {"the item in use handed in", 1,
         [=](Character& c) {
             questOf(2, item)(c);
             c.Items(4).Item = 5;
             c.Items(4).Equipped = 1;
         },
         {vb::vbYes}, {}, MadeLevel::Made, Pays, 2, {"Keldar II", "MAKE LEVEL"}},
        {"creature missing", 1, questOf(3, monster), {}, {}, MadeLevel::QuestNotDone, Pays, 1, {"MAKE LEVEL"}},
        {"a dead creature", 1,
         [=](Character& c) {
             questOf(3, monster)(c);
             c.Companions(1).Monster = 2;
         },
         {}, {}, MadeLevel::DeadCompanion, Pays, 1, {}},
        {"the creature handed in", 1,
         [=](Character& c) {
             questOf(3, monster)(c);
             c.Companions(1).Monster = 2;
             c.Companions(1).Hits = 5;
         },
         {}, {}, MadeLevel::Made, Pays, 2, {"MAKE LEVEL"}},
        {"pinned, the quest required", 10, pinned(questOf(1, monster)), {}, {required},
         MadeLevel::QuestRequired, Pays, 10, {"Make Level"}},
        {"pinned, forfeit not filed", 10, pinned(questOf(1, monster)), {vb::vbNo}, {}, MadeLevel::ForfeitDeclined, Pays,
         10, {"Make Level"}},
        {"pinned, forfeit not confirmed", 10, pinned(questOf(1, monster)), {vb::vbYes, vb::vbNo}, {},
         MadeLevel::ForfeitDeclined, Pays, 10, {"Make Level", "forfeit Quest"}},
        {"pinned, forfeited: log 11 levels lost", 10, pinned(questOf(1, monster)), {vb::vbYes, vb::vbYes}, {},
         MadeLevel::Forfeited, Pays, 8, {"Make Level", "forfeit Quest", "Demotion Complete"}},
    };
    // clang-format on
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        questFile(k.required);
        ready(k.level);
        k.arrange(ann());
        const Currency before = ann().Gold + ann().BankGold;
        const vb::Long price = kelcharGetGold(0);
        dialogs->clear();
        for (int a : k.answers) dialogs->answer(a);
        titles.clear();

        const LevelOutcome out = kelMakeLevel();

        EXPECT_EQ(out.result, k.result);
        EXPECT_EQ(out.paid, k.pay == Pays ? price : 0);
        EXPECT_EQ(ann().Gold + ann().BankGold, before - Currency(static_cast<long>(out.paid)));
        EXPECT_EQ(out.level, k.levelAfter);
        EXPECT_EQ(ann().Guilds(0).Level, k.levelAfter);
        EXPECT_EQ(titles, k.titles);
        EXPECT_FALSE(exists("KERROR.TXT")) << readFile("KERROR.TXT");
        if (k.result == MadeLevel::Made) {
            EXPECT_EQ(ann().Guilds(0).QuestKind, 0);
            EXPECT_EQ(ann().Items(4).Item, 0);
            EXPECT_EQ(ann().Companions(1).Monster, -1);
        }
    }
}

TEST_F(MakeLevelTest, AMadeLevelTellsTheWindowsInTheOrderThePlayerMeetsThem) {
    ready(1);
    ann().MaxHits = 20;
    // Roll 3: no bonus; constitution 10 adds nothing.
    vb::ScriptRnd({0.9f});
    const LevelOutcome out = kelMakeLevel();
    vb::ScriptRnd({});
    EXPECT_EQ(out.result, MadeLevel::Made);
    EXPECT_EQ(out.hitsGained, gudtGuilds(0).HitsPerLevel);
    EXPECT_EQ(ann().Hits, 20 + gudtGuilds(0).HitsPerLevel);
    // clang-format off
    const std::vector<std::string> expected{
        "sheet 10",  // the price paid
        "sheet 50",
        "sound 53",
        "box Congratulations!",
        "part " + std::to_string(kGuildWindowMakeButton),  // the button once the box is closed
        "part " + std::to_string(kGuildWindowList),
    };
    // clang-format on
    EXPECT_EQ(log, expected);
    EXPECT_EQ(notices->count(Notice::QuickSlot), 10);
    EXPECT_TRUE(notices->saw(Notice::ShownSheetPage));
}

TEST_F(MakeLevelTest, TheOutcomeNamesATitleOnlyWhenTheNewLevelBringsAnother) {
    Integer changes = 0, stays = 0;
    std::string next;
    for (Integer L = 1; L < 200 && (changes == 0 || stays == 0); ++L) {
        ready(static_cast<Integer>(L + 1));
        const std::string after = kelcharGetTitle(0);
        ready(L);
        if (kelcharGetTitle(0) != after && changes == 0) changes = L, next = after;
        if (kelcharGetTitle(0) == after && stays == 0) stays = L;
    }
    ASSERT_TRUE(changes > 0 && stays > 0);
    ready(changes);
    EXPECT_EQ(kelMakeLevel().title, next);
    ready(stays);
    EXPECT_EQ(kelMakeLevel().title, "");
}

}  // namespace
}  // namespace keldar::test
