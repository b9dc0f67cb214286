// What the rules tell the windows through the installed notices: message lines, combat lines,
// sound cues, a character's aspect, the party's room and square, and the windows to show or bring up
// to date arrive in order with their arguments, the taps still see them, an error the receiver
// raises reaches the sender's guard, and questions come back answered or cancelled.
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>

#include "characters/character_notices.h"
#include "characters/game_state.h"
#include "characters/questions.h"
#include "city/city_notices.h"
#include "dungeon/dungeon_notices.h"
#include "guilds/guild_notices.h"
#include "monsters/room_notices.h"
#include "platform/vb/vb.h"
#include "startup/game_tables.h"
#include "startup/globals.h"
#include "startup/messages.h"
#include "startup/sound_cues.h"
#include "tests/support/rules/folder_test.h"
#include "tests/support/rules/recording_notices.h"

namespace keldar {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

// Installs a recorder as the receiver of the rules' notices and checks what the senders deliver to
// it. A test calls a sender, then reads the recorder: messages, combatLines, sounds, questions and
// pauses have their own lists, and the other notices land in seen as a kind with its arguments.
// Reads run the other way: a test sets facts, or prepares an answer or a cancel, and the sender
// returns it. Receiver, taps and gb flags are global, so the fixture resets the receiver and flags
// after each test, while a test that sets a tap must clear it.
class NoticesTest : public test::FolderTest {
protected:
    void SetUp() override {
        FolderTest::SetUp();
        // The fixture keeps its own reference, so a test can still inspect this recorder after
        // installing another receiver or none.
        kelSetNotices(notices);
    }
    void TearDown() override {
        // Uninstalled before the base teardown, so that nothing sent from there on reaches this
        // test's recorder. The two flags would otherwise carry over into the next test.
        kelSetNotices(nullptr);
        gbInGame = false;
        gbNoFX = false;
        FolderTest::TearDown();
    }
    std::shared_ptr<test::RecordingNotices> notices = std::make_shared<test::RecordingNotices>();
};

TEST_F(NoticesTest, MessagesReachTheWindowsOnlyInAGameAndAnErrorThereIsTheMessageLinesOwn) {
    std::vector<std::string> tapped;
    // The tap is a callback apart from the receiver. It captures the local vector by reference, so
    // it has to be removed before the test returns.
    kelSetMessageRecorder([&](const std::string& t) { tapped.push_back(t); });
    // gbInGame is not set yet, so this line must reach neither the window nor the tap; both lists
    // below start at "one".
    kelAddMessage("before the game");
    gbInGame = true;
    kelAddMessage("one");
    kelAddMessage("two");
    EXPECT_THAT(notices->messages, ElementsAre("one", "two"));
    EXPECT_EQ(tapped, notices->messages);

    // Raises where the recorder would have stored the line, standing for a window that fails while
    // showing it.
    class Failing final : public test::RecordingNotices {
        void message(const std::string&) override { vb::raise(vb::errOverflow); }
    };
    kelSetNotices(std::make_shared<Failing>());
    // This call has to return normally: the error is caught inside kelAddMessage. If it escaped,
    // the test would end here with the tap still pointing at a dead local.
    kelAddMessage("three");
    kelSetMessageRecorder(nullptr);
    // The log entry names the sending routine as the place of the error, not the receiver that
    // raised it.
    EXPECT_THAT(readFile("KERROR.TXT"), HasSubstr("Error 'Overflow' occurred in MAINMOD2:kelAddMessage!"));
}

TEST_F(NoticesTest, CombatLinesKeepTheirTypeAndTheTapSeesThemFirst) {
    // Tap and receiver write to this one vector, which makes their relative order visible.
    // gbInGame stays unset here, so combat lines are not held back outside a game as messages are.
    std::vector<std::string> order;
    kelSetCombatMessageRecorder([&](const std::string& t, vb::Integer) { order.push_back("tap " + t); });
    class Ordered final : public test::RecordingNotices {
    public:
        // Must point at the test's vector before the first line is sent, since combatLine uses it
        // without a null check.
        std::vector<std::string>* order = nullptr;
        void combatLine(const std::string& t, vb::Integer type) override {
            order->push_back("window " + t);
            // The base call still stores the text and type, which the Pair expectations below
            // read.
            RecordingNotices::combatLine(t, type);
        }
    };
    auto ordered = std::make_shared<Ordered>();
    ordered->order = &order;
    // Takes the place of the fixture's recorder, so the lines are looked up in ordered and not in
    // notices.
    kelSetNotices(ordered);
    AddCombatMessage("Hit!", 0);
    AddCombatMessage("Dies!", 2);
    kelSetCombatMessageRecorder(nullptr);
    EXPECT_THAT(ordered->combatLines, ElementsAre(Pair("Hit!", 0), Pair("Dies!", 2)));
    // The interleaving also shows that a line has reached both listeners before the next one is
    // sent.
    EXPECT_THAT(order, ElementsAre("tap Hit!", "window Hit!", "tap Dies!", "window Dies!"));
}

TEST_F(NoticesTest, SoundCuesCarryEveryArgumentAndAPickerWithEffectsOffDrawsNothing) {
    // With the sound alone, repeat, after, left and right arrive as 0 and queued as false.
    kelPlayWave(5);
    // The five values all differ, so two arguments swapped on the way would show up below.
    kelPlayWave(6, 2, 9, 64, 16);
    // The second argument of kelQueueWave arrives as repeat, and queued is what sets this cue
    // apart from a played one.
    kelQueueWave(7, 3);
    // An assertion and not an expectation, because the lines below index into the list.
    ASSERT_EQ(notices->sounds.size(), 3u);
    const SoundCue& plain = notices->sounds[0];
    EXPECT_EQ(plain.sound, 5);
    EXPECT_FALSE(plain.repeat || plain.after || plain.left || plain.right || plain.queued);
    const SoundCue& full = notices->sounds[1];
    EXPECT_EQ(full.sound, 6);
    EXPECT_EQ(full.repeat, 2);
    EXPECT_EQ(full.after, 9);
    EXPECT_EQ(full.left, 64);
    EXPECT_EQ(full.right, 16);
    EXPECT_FALSE(full.queued);
    const SoundCue& queued = notices->sounds[2];
    EXPECT_EQ(queued.sound, 7);
    EXPECT_EQ(queued.repeat, 3);
    EXPECT_TRUE(queued.queued);

    // The pick is the rules' draw: with effects off it must not move the random sequence.
    gudtMonsters.ReDim(0);
    // The same sound goes into the three slots, so the random pick may land on any of them and the
    // cue is still 11.
    gudtMonsters(0).AttackSounds(0) = 11;
    gudtMonsters(0).AttackSounds(1) = 11;
    gudtMonsters(0).AttackSounds(2) = 11;
    // Drops the three cues sent above, so the emptiness check below is about the monster call
    // alone.
    notices->clear();
    gbNoFX = true;
    // The same seed is set twice. If the silent call drew even one number, next would be the
    // second number of the sequence and would not match the first number drawn after reseeding.
    vb::SeedRnd(0x1234);
    kelPlayMonsterAttackSound(0);
    const vb::Single next = vb::Rnd();
    vb::SeedRnd(0x1234);
    EXPECT_EQ(vb::Rnd(), next);
    EXPECT_TRUE(notices->sounds.empty());
    gbNoFX = false;
    // The same call with effects on sends exactly one cue, which shows that the silence above came
    // from the flag.
    kelPlayMonsterAttackSound(0);
    ASSERT_EQ(notices->sounds.size(), 1u);
    EXPECT_EQ(notices->sounds[0].sound, 11);
}

TEST_F(NoticesTest, TheRoomAndSquareCallsSendTheirNoticeWithTheirArgumentsInOrder) {
    // One row per call. Flags travel as numbers, true as 1 and false as 0. The two automap rows
    // show how a left-out square is told from a real one: kelAutomapUpdateMap(2) sends 2, 0, 0, 0,
    // 0, while (4, 7, 0) sends 4, 7, 0, 1, 1, so the final ones mark x and y as given and a y of 0
    // still counts.
    struct Case {
        const char* call;
        // Wrapped in a function so that the call runs inside the loop, after the recorder is
        // cleared, and not while the table is being built.
        std::function<void()> send;
        Notice what;
        // Leading arguments only; the loop fills the rest with zeros. A row may list six at most,
        // the size of the array they are copied into.
        std::vector<vb::Long> numbers;
        std::string text;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"monShowMonsters", [] { monShowMonsters(-1); }, Notice::Monsters, {-1}, ""},
        {"monShowCursor", [] { monShowCursor(); }, Notice::Cursor, {}, ""},
        {"monShowMood", [] { monShowMood(); }, Notice::Mood, {}, ""},
        {"monShowChest", [] { monShowChest(3); }, Notice::Chest, {3}, ""},
        {"monFrameGroup", [] { monFrameGroup(2); }, Notice::GroupFrame, {2}, ""},
        {"monClearGroupLabels", [] { monClearGroupLabels(); }, Notice::GroupLabelsCleared, {}, ""},
        {"monSetTrapLabel", [] { monSetTrapLabel(0xFF0000, "Poison Needle"); }, Notice::TrapLabel, {0xFF0000},
         "Poison Needle"},
        {"monHideTrapPicture", [] { monHideTrapPicture(); }, Notice::TrapPictureHidden, {}, ""},
        {"kelmazShowMaze", [] { kelmazShowMaze(); }, Notice::View, {}, ""},
        {"kelAutomapUpdateMap", [] { kelAutomapUpdateMap(2); }, Notice::Automap, {2, 0, 0, 0, 0}, ""},
        {"kelAutomapUpdateMap x y", [] { kelAutomapUpdateMap(4, 7, 0); }, Notice::Automap, {4, 7, 0, 1, 1}, ""},
        {"kelAutomapDrawCursor", [] { kelAutomapDrawCursor(); }, Notice::AutomapCursor, {}, ""},
        {"kelmazShowRoomList", [] { kelmazShowRoomList(3); }, Notice::RoomList, {3}, ""},
        {"kelDungeonSetRoomLabel", [] { kelDungeonSetRoomLabel("Room 4"); }, Notice::RoomLabel, {}, "Room 4"},
        {"kelDungeonSetCombatLabel", [] { kelDungeonSetCombatLabel("Fight"); }, Notice::CombatLabel, {}, "Fight"},
        {"kelDungeonSetSquareInfo", [] { kelDungeonSetSquareInfo("Stairs"); }, Notice::SquareInfo, {}, "Stairs"},
        {"kelDungeonSetGetItemVisible", [] { kelDungeonSetGetItemVisible(true); }, Notice::GetItemButton, {1}, ""},
        {"kelDungeonEnableCombatTimer", [] { kelDungeonEnableCombatTimer(false); }, Notice::CombatTimer, {0}, ""},
        {"kelmazSetCombatInterval", [] { kelmazSetCombatInterval(1000); }, Notice::CombatInterval, {1000}, ""},
        {"kelDungeonEnableAilmentTimer", [] { kelDungeonEnableAilmentTimer(true); }, Notice::AilmentTimer, {1}, ""},
        {"kelDungeonClearCombatList", [] { kelDungeonClearCombatList(); }, Notice::CombatListCleared, {}, ""},
        {"kelDungeonClearView", [] { kelDungeonClearView(); }, Notice::ViewCleared, {}, ""},
        {"kelDungeonShowDead", [] { kelDungeonShowDead(true, "DEAD"); }, Notice::DeadScreen, {1}, "DEAD"},
        {"kelDungeonShowWait", [] { kelDungeonShowWait(false, ""); }, Notice::WaitButton, {0}, ""},
        {"kelDungeonEnableWait", [] { kelDungeonEnableWait(true); }, Notice::WaitEnabled, {1}, ""},
        {"kelDungeonShowMonsterArea", [] { kelDungeonShowMonsterArea(false); }, Notice::MonsterArea, {0}, ""},
        {"kelDungeonHideTrap", [] { kelDungeonHideTrap(); }, Notice::TrapHidden, {}, ""},
        {"kelDungeonRefresh", [] { kelDungeonRefresh(); }, Notice::DungeonRefresh, {}, ""},
        {"kelDungeonFocus", [] { kelDungeonFocus(); }, Notice::DungeonFocus, {}, ""},
        {"kelSetDungeonCaption", [] { kelSetDungeonCaption("Dungeon (Bo)"); }, Notice::DungeonCaption, {},
         "Dungeon (Bo)"},
        {"kelUnloadDungeonWindow", [] { kelUnloadDungeonWindow(); }, Notice::DungeonWindowClosed, {}, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // Without this the notices of earlier rows would still be in seen and the count of one
        // would fail from the second row on.
        notices->clear();
        c.send();
        // Exactly one: a call that also sent a second notice fails here. The assertion leaves the
        // test, so later rows do not run after such a failure.
        ASSERT_EQ(notices->seen.size(), 1u);
        const auto& seen = notices->seen[0];
        EXPECT_EQ(seen.what, c.what);
        // Starts as six zeros, then the row's numbers overwrite the front: {3} becomes 3, 0, 0, 0,
        // 0, 0. Comparing the whole array also proves that unused arguments are sent as zero.
        std::array<vb::Long, 6> numbers{};
        std::copy(c.numbers.begin(), c.numbers.end(), numbers.begin());
        EXPECT_EQ(seen.args.n, numbers);
        EXPECT_EQ(seen.args.text, c.text);
    }
}

TEST_F(NoticesTest, TheRoomAndSquareReadsAnswerFromTheirOwnFact) {
    // clang-format off
    const std::vector<std::pair<Query, std::function<bool()>>> reads = {
        {Query::CombatTimerOn, kelDungeonCombatTimerEnabled},
        {Query::GetItemShown, kelDungeonGetItemVisible},
        {Query::TrapLabelShown, monTrapLabelShown},
        {Query::DungeonWindowLoaded, kelIsDungeonWindowLoaded},
    };
    // clang-format on
    for (const auto& [fact, read] : reads) {
        SCOPED_TRACE(static_cast<int>(fact));
        notices->facts.clear();
        // Every other fact in the table is 1 and the tested one is absent, so a read that asked
        // for one of its neighbours would answer true and fail. An absent fact reads as false.
        for (const auto& other : reads)
            if (other.first != fact) notices->facts[other.first] = 1;
        EXPECT_FALSE(read());
        notices->facts[fact] = 1;
        EXPECT_TRUE(read());
    }
    // Reading a fact goes through the query path and must not leave a notice behind.
    EXPECT_TRUE(notices->seen.empty());
}

TEST_F(NoticesTest, WindowCallsAndSignsOfWorkArriveAsOneNoticeEachWithTheirArguments) {
    // These calls carry one number at most, so a row has a single field for it. In the guild row
    // the two window flags are joined with a bitwise or and arrive as the one number 6.
    struct Case {
        const char* call;
        std::function<void()> send;
        Notice what;
        vb::Long number;
        std::string text;
        // clang-format off
    } cases[] = {
        {"kelShowCityWindow", [] { kelShowCityWindow(); }, Notice::CityWindow, 0, ""},
        {"kelMakeCityWindowCurrent", [] { kelMakeCityWindowCurrent(); }, Notice::CityWindowCurrent, 0, ""},
        {"kelUpdateCityServiceWindows", [] { kelUpdateCityServiceWindows(CharDataRequest::Update); },
         Notice::CityServiceWindows, static_cast<vb::Long>(CharDataRequest::Update), ""},
        {"kelUpdateBankWindow(Gold)", [] { kelUpdateBankWindow(CharDataRequest::Gold); }, Notice::BankWindow,
         static_cast<vb::Long>(CharDataRequest::Gold), ""},
        {"kelRefreshGuildWindow", [] { kelRefreshGuildWindow(kGuildWindowList | kGuildWindowEligibility); },
         Notice::GuildWindow, 6, ""},
        {"kelFocusCurrentWindow", [] { kelFocusCurrentWindow(); }, Notice::CurrentWindowFocused, 0, ""},
        {"kelSetLoadingCaption", [] { kelSetLoadingCaption("Creating GM File..."); }, Notice::LoadingCaption, 0,
         "Creating GM File..."},
        {"kelSetBusyPointer(true)", [] { kelSetBusyPointer(true); }, Notice::BusyPointer, 1, ""},
        {"kelSetBusyPointer(false)", [] { kelSetBusyPointer(false); }, Notice::BusyPointer, 0, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        notices->clear();
        c.send();
        ASSERT_EQ(notices->seen.size(), 1u);
        EXPECT_EQ(notices->seen[0].what, c.what);
        // Only the first slot is compared here; the other five are not looked at, unlike in the
        // room and square test.
        EXPECT_EQ(notices->seen[0].args.n[0], c.number);
        EXPECT_EQ(notices->seen[0].args.text, c.text);
    }
    kelPause(0.25f);
    // A quarter has an exact binary form, so the float can be compared for equality.
    EXPECT_THAT(notices->pauses, ElementsAre(0.25f));
}

TEST_F(NoticesTest, WithNoneInstalledEverythingIsDroppedAndEveryQuestionCancelled) {
    kelSetNotices(nullptr);
    // Set so that the message is dropped for want of a receiver and not because no game is
    // running.
    gbInGame = true;
    kelAddMessage("lost");
    AddCombatMessage("lost", 0);
    kelPlayWave(1);
    // The fixture's recorder is detached but still readable, and it must have received nothing.
    EXPECT_TRUE(notices->messages.empty() && notices->combatLines.empty() && notices->sounds.empty());
    // kelNotices() stays usable with nothing installed. The question comes back as cancelled, not
    // as an empty typed answer, so a caller does not mistake silence for input.
    EXPECT_TRUE(kelNotices().ask({"Caption", "Question?", "", QuestionMode::Inquiry}).cancelled);
    // Zero is what the read functions turn into false, so without a receiver the timer counts as
    // off.
    EXPECT_EQ(kelNotices().query(Query::CombatTimerOn), 0);
}

TEST_F(NoticesTest, EachCharacterCallSendsItsOwnNoticeWithItsArgumentsInOrder) {
    // Rows have no name, so a failure prints the number of the expected notice instead. The first
    // two rows must send the same thing: SheetForce::Always and SheetSection::PartyLine are the -1
    // and 13 of the plain form.
    struct Case {
        std::function<void()> call;
        Notice what;
        std::vector<vb::Long> args;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {[] { kelcharStats(-1, 13); }, Notice::SheetSection, {-1, 13}},
        {[] { kelcharStats(SheetForce::Always, SheetSection::PartyLine); }, Notice::SheetSection, {-1, 13}},
        {[] { kelcharStats(SheetForce::WhenActing, SheetSection::All); }, Notice::SheetSection, {0, 50}},
        {[] { kelcharShowInfo(8, 1, 2, 3, 4, 5); }, Notice::SheetInfo, {8, 1, 2, 3, 4, 5}},
        {[] { kelRedrawCharSheetPage(2); }, Notice::SheetPage, {2}},
        {[] { kelRepaintCharacterSheetPage1(); }, Notice::SheetPage1, {}},
        {[] { kelRepaintShownSheetPage(); }, Notice::ShownSheetPage, {}},
        {[] { kelShowQuestLinesIfShown(); }, Notice::SheetQuestLines, {}},
        {[] { kelcharShowItem(3, 1, 39); }, Notice::ItemSlot, {3, 1, 39}},
        {[] { kelShowFreeSlots(); }, Notice::FreeSlots, {}},
        {[] { kelUpdateClassInfoPage(4); }, Notice::ClassInfo, {4}},
        {[] { kelUpdateItemClassesPage(); }, Notice::ItemClasses, {}},
        {[] { kelEnableItemSelection(2, 7); }, Notice::ItemSelection, {2, 7}},
        {[] { kelcharShowBuffer(9); }, Notice::QuickSlot, {9}},
        {[] { kelcharShowCompanions(5); }, Notice::Companions, {5}},
        {[] { kelcharShowCharry(); }, Notice::Carried, {}},
        {[] { kelCompanionBound(3, -1); }, Notice::CompanionBound, {3, -1}},
        {[] { kelcharFillSpellClasses(); }, Notice::SpellClasses, {}},
        {[] { kelEmptySpellClasses(); }, Notice::SpellClassesEmptied, {}},
        {[] { kelcharShowExpNeeded(2, 10); }, Notice::ExperienceLine, {2, 10}},
        {[] { kelShowMemberInCharacterWindows(6); }, Notice::MemberShown, {6}},
        {[] { kelPartyShowRows(); }, Notice::PartyList, {}},
        {[] { kelPartyUpdateStats(); }, Notice::PartyStats, {}},
        {[] { kelPartyHighlightRow(-1); }, Notice::PartyRow, {-1}},
        {[] { kelShowPartyWindow(); }, Notice::PartyWindow, {}},
        {[] { kelUpdateInteractCharacters(); }, Notice::InteractList, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        notices->clear();
        c.call();
        ASSERT_EQ(notices->seen.size(), 1u) << static_cast<int>(c.what);
        EXPECT_EQ(notices->seen[0].what, c.what);
        // Padded with zeros to the six slots a notice has; kelcharShowInfo is the row that fills
        // them all.
        std::array<vb::Long, 6> expected{};
        std::copy(c.args.begin(), c.args.end(), expected.begin());
        EXPECT_EQ(notices->seen[0].args.n, expected) << static_cast<int>(c.what);
    }

    // No fact is set yet, and a window nobody reports on counts as not loaded.
    EXPECT_FALSE(kelIsPartyWindowLoaded());
    notices->facts[Query::PartyWindowLoaded] = 1;
    EXPECT_TRUE(kelIsPartyWindowLoaded());
}

TEST_F(NoticesTest, QuestionsCarryTheirModeAndTellACancelFromEveryTypedText) {
    // clang-format off
    const std::vector<std::pair<std::string, QuestionMode>> words = {
        {"PASSWORD", QuestionMode::Password},   {"COMPNAME", QuestionMode::CompanionName},
        {"INQUERY", QuestionMode::Inquiry},     {"TELEPORT", QuestionMode::Teleport},
        {"DISPLACEMENT", QuestionMode::Displacement}, {"COMP", QuestionMode::Companion},
        {"SPELL", QuestionMode::Spell},         {"SPELLHEAL", QuestionMode::SpellHeal},
        {"SPELLRAISE", QuestionMode::SpellRaise}, {"PICKUP", QuestionMode::PickUp},
        {"JOIN", QuestionMode::Join},           {"LOCATE", QuestionMode::Locate},
        {"FETCH", QuestionMode::Fetch},         {"LOADCHAR", QuestionMode::LoadCharacter},
    };
    // clang-format on
    for (const auto& [word, mode] : words) {
        // Checked in both directions, so a word and its mode must map one to one. SPELL beside
        // SPELLHEAL and COMP beside COMPNAME need a match on the whole word, not on a prefix.
        EXPECT_EQ(kelQuestionMode(word), mode) << word;
        EXPECT_EQ(kelQuestionModeWord(mode), word);
    }

    // The typed text is deliberately the same "-1" that kelAskQuestion returns for a cancel;
    // kelAsk keeps the two apart through the cancelled flag.
    notices->answer("-1");
    const QuestionAnswer typed = kelAsk("Change Password", "Enter Old Password", "old", QuestionMode::Password);
    EXPECT_FALSE(typed.cancelled);
    EXPECT_EQ(typed.text, "-1");
    ASSERT_EQ(notices->questions.size(), 1u);
    EXPECT_EQ(notices->questions[0].caption, "Change Password");
    EXPECT_EQ(notices->questions[0].question, "Enter Old Password");
    EXPECT_EQ(notices->questions[0].defaultText, "old");
    EXPECT_EQ(notices->questions[0].mode, QuestionMode::Password);

    // A cancel as the callers compare it: "-1", except the empty text of an inquiry.
    notices->cancel();
    EXPECT_EQ(kelAskQuestion("Location?", "Coords?", "", QuestionMode::Teleport), "-1");
    notices->cancel();
    // For an inquiry, cancelling gives the same result as typing nothing, so its callers test for
    // empty text and not for "-1".
    EXPECT_EQ(kelAskQuestion("LOCATE ITEM", "Name of the Item?", "", QuestionMode::Inquiry), "");
    notices->answer("Sword");
    EXPECT_EQ(kelAskQuestion("LOCATE ITEM", "Name of the Item?", "", QuestionMode::Inquiry), "Sword");

    // A word the dialog does not know is no mode.
    EXPECT_FALSE(kelQuestionMode("SPELLS"));
    // The match is case-sensitive: SPELL is a known word, its lower-case form is not.
    EXPECT_FALSE(kelQuestionMode("spell"));
}

}  // namespace
}  // namespace keldar
