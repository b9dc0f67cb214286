// What the rules tell the windows through the installed notices: message lines, combat lines,
// sound cues and the windows to show or bring up to date arrive in order with their arguments, the
// taps still see them, what the rules ask is the receiver's answer, and an error the receiver
// raises reaches the sender's guard.
#include <gmock/gmock.h>

#include <functional>
#include <memory>

#include "characters/game_state.h"
#include "city/city_notices.h"
#include "dungeon/dungeon_notices.h"
#include "guilds/guild_notices.h"
#include "platform/vb/vb.h"
#include "startup/game_tables.h"
#include "startup/globals.h"
#include "startup/messages.h"
#include "startup/screen_state.h"
#include "startup/sound_cues.h"
#include "tests/support/game_folder.h"
#include "tests/support/rules/recording_notices.h"

namespace keldar {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

class NoticesTest : public test::GameFolderTest {
protected:
    void SetUp() override {
        GameFolderTest::SetUp();
        kelSetNotices(notices);
    }
    void TearDown() override {
        kelSetNotices(nullptr);
        gbInGame = false;
        gbNoFX = false;
        GameFolderTest::TearDown();
    }
    std::shared_ptr<test::RecordingNotices> notices = std::make_shared<test::RecordingNotices>();
};

TEST_F(NoticesTest, MessagesReachTheWindowsOnlyInAGameAndAnErrorThereIsTheMessageLinesOwn) {
    std::vector<std::string> tapped;
    kelSetMessageRecorder([&](const std::string& t) { tapped.push_back(t); });
    kelAddMessage("before the game");
    gbInGame = true;
    kelAddMessage("one");
    kelAddMessage("two");
    EXPECT_THAT(notices->messages, ElementsAre("one", "two"));
    EXPECT_EQ(tapped, notices->messages);

    class Failing final : public test::RecordingNotices {
        void message(const std::string&) override { vb::raise(vb::errOverflow); }
    };
    kelSetNotices(std::make_shared<Failing>());
    kelAddMessage("three");
    kelSetMessageRecorder(nullptr);
    EXPECT_THAT(readFile("KERROR.TXT"), HasSubstr("Error 'Overflow' occurred in MAINMOD2:kelAddMessage!"));
}

TEST_F(NoticesTest, CombatLinesKeepTheirTypeAndTheTapSeesThemFirst) {
    std::vector<std::string> order;
    kelSetCombatMessageRecorder([&](const std::string& t, vb::Integer) { order.push_back("tap " + t); });
    class Ordered final : public test::RecordingNotices {
    public:
        std::vector<std::string>* order = nullptr;
        void combatLine(const std::string& t, vb::Integer type) override {
            order->push_back("window " + t);
            RecordingNotices::combatLine(t, type);
        }
    };
    auto ordered = std::make_shared<Ordered>();
    ordered->order = &order;
    kelSetNotices(ordered);
    AddCombatMessage("Hit!", 0);
    AddCombatMessage("Dies!", 2);
    kelSetCombatMessageRecorder(nullptr);
    EXPECT_THAT(ordered->combatLines, ElementsAre(Pair("Hit!", 0), Pair("Dies!", 2)));
    EXPECT_THAT(order, ElementsAre("tap Hit!", "window Hit!", "tap Dies!", "window Dies!"));
}

TEST_F(NoticesTest, SoundCuesCarryEveryArgumentAndAPickerWithEffectsOffDrawsNothing) {
    kelPlayWave(5);
    kelPlayWave(6, 2, 9, 64, 16);
    kelQueueWave(7, 3);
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
    gudtMonsters(0).AttackSounds(0) = 11;
    gudtMonsters(0).AttackSounds(1) = 11;
    gudtMonsters(0).AttackSounds(2) = 11;
    notices->clear();
    gbNoFX = true;
    vb::SeedRnd(0x1234);
    kelPlayMonsterAttackSound(0);
    const vb::Single next = vb::Rnd();
    vb::SeedRnd(0x1234);
    EXPECT_EQ(vb::Rnd(), next);
    EXPECT_TRUE(notices->sounds.empty());
    gbNoFX = false;
    kelPlayMonsterAttackSound(0);
    ASSERT_EQ(notices->sounds.size(), 1u);
    EXPECT_EQ(notices->sounds[0].sound, 11);
}

TEST_F(NoticesTest, WindowCallsAndSignsOfWorkArriveAsOneNoticeEachWithTheirArguments) {
    struct Case {
        const char* call;
        std::function<void()> send;
        Notice what;
        vb::Long number;
        std::string text;
    } cases[] = {
        {"kelShowPartyWindow", [] { kelShowPartyWindow(); }, Notice::PartyWindow, 0, ""},
        {"kelUnloadDungeonWindow", [] { kelUnloadDungeonWindow(); }, Notice::DungeonWindowClosed, 0, ""},
        {"kelShowCityWindow", [] { kelShowCityWindow(); }, Notice::CityWindow, 0, ""},
        {"kelMakeCityWindowCurrent", [] { kelMakeCityWindowCurrent(); }, Notice::CityWindowCurrent, 0, ""},
        {"kelUpdateCityServiceWindows", [] { kelUpdateCityServiceWindows("UPDATE"); }, Notice::CityServiceWindows, 0,
         "UPDATE"},
        {"kelUpdateBankWindow", [] { kelUpdateBankWindow("UPDATE:"); }, Notice::BankWindow, 0, "UPDATE:"},
        {"kelRefreshGuildWindow", [] { kelRefreshGuildWindow(kGuildWindowList | kGuildWindowEligibility); },
         Notice::GuildWindow, 6, ""},
        {"kelFocusCurrentWindow", [] { kelFocusCurrentWindow(); }, Notice::CurrentWindowFocused, 0, ""},
        {"kelSetLoadingCaption", [] { kelSetLoadingCaption("Creating GM File..."); }, Notice::LoadingCaption, 0,
         "Creating GM File..."},
        {"kelSetBusyPointer(true)", [] { kelSetBusyPointer(true); }, Notice::BusyPointer, 1, ""},
        {"kelSetBusyPointer(false)", [] { kelSetBusyPointer(false); }, Notice::BusyPointer, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        notices->clear();
        c.send();
        ASSERT_EQ(notices->seen.size(), 1u);
        EXPECT_EQ(notices->seen[0].what, c.what);
        EXPECT_EQ(notices->seen[0].args.n[0], c.number);
        EXPECT_EQ(notices->seen[0].args.text, c.text);
    }
    kelPause(0.25f);
    EXPECT_THAT(notices->pauses, ElementsAre(0.25f));
}

TEST_F(NoticesTest, WhetherThePartyWindowIsLoadedIsTheReceiversAnswer) {
    EXPECT_FALSE(kelIsPartyWindowLoaded());
    notices->facts[Query::PartyWindowLoaded] = 1;
    EXPECT_TRUE(kelIsPartyWindowLoaded());
}

TEST_F(NoticesTest, WithNoneInstalledEverythingIsDroppedAndEveryQuestionCancelled) {
    kelSetNotices(nullptr);
    gbInGame = true;
    kelAddMessage("lost");
    AddCombatMessage("lost", 0);
    kelPlayWave(1);
    EXPECT_TRUE(notices->messages.empty() && notices->combatLines.empty() && notices->sounds.empty());
    EXPECT_TRUE(kelNotices().ask({"Caption", "Question?", "", QuestionMode::Inquiry}).cancelled);
    EXPECT_EQ(kelNotices().query(Query::CombatTimerOn), 0);
}

}  // namespace
}  // namespace keldar
