// The city window: the arrival in town on a party, the destinations and their keys, entering the
// dungeon and leaving the game.
#include <filesystem>

#include "charwindows/character_windows.h"
#include "charwindows/frmCharStat1.h"
#include "charwindows/frmCharStat3.h"
#include "charwindows/frmCharStat4.h"
#include "charwindows/frmParty.h"
#include "city/windows/frmCityBank.h"
#include "city/windows/frmCityCStore.h"
#include "city/windows/frmCityMain.h"
#include "city/windows/frmCityMorgue.h"
#include "city/windows/frmCityStore.h"
#include "guilds/windows/frmCityGuild.h"
#include "guilds/windows/frmCitySeer.h"
#include "guilds/windows/frmCityTavern.h"
#include "platform/help/winhelp.h"
#include "shell/form_helpers.h"
#include "shell/help_contexts.h"
#include "startup/game_tables.h"
#include "tests/city_windows/city_fixture.h"

namespace keldar {
namespace {

using vb::Integer;
using Lines = std::vector<std::string>;

// Takes a party through its stay in town: arrival, the buildings, the way into the dungeon and the
// way out of the game. Opening the city form carries out the arrival, which heals, ages and saves
// the members, so the party and any carried body must be ready before frmCityMain is first used.
// Destinations are then reached by button, picture or Alt key, and Esc leaves a building. Events
// are flushed after a form is closed, before the tests look at what is still loaded. Dee, stored
// with no hits left and outside the party, is the body that others carry.
class City : public test::CityTest {
protected:
    void SetUp() override {
        CityTest::SetUp();
        Character dee = character("Dee");
        // Dee starts on a dungeon level so that the move to town made by her carrier's arrival
        // shows as a change to 0.
        dee.DungeonLevel = 1;
        dee.X = dee.Y = 5;
        dee.Hits = 0;
        dee.Status = 1;
        deeRecord = store(dee);
    }
    // A member back from the maze: hurt, poisoned, diseased, with effects, a live and a dead
    // companion, and lost flags.
    static Character fromTheMaze(const std::string& name) {
        // Every value set here differs from what arrival should leave behind, so a step that was
        // skipped shows up in the checks. The second companion has 0 hits to prove that healing
        // passes over the dead.
        Character c = character(name);
        c.Hits = 7;
        c.Conditions(0) = 3;
        c.Conditions(1) = 2;
        c.EffectBits = 0x55;
        c.Area = 12;
        c.LostFlags(0) = c.LostFlags(1) = c.LostFlags(2) = 1;
        c.Companions(0).Monster = 1;
        c.Companions(0).Hits = 1;
        c.Companions(0).MaxHits = 30;
        c.Companions(1).Monster = 2;
        c.Companions(1).Hits = 0;
        c.Companions(1).MaxHits = 40;
        return c;
    }
    // The record number in the character file, kept so that a test can read Dee back after the
    // arrival has rewritten her.
    long deeRecord = 0;
};

TEST_F(City, ArrivalMendsEveryMemberAndSavesThem) {
    Character ann = fromTheMaze("Ann");
    Character bob = fromTheMaze("Bob");
    bob.Conditions(2) = 4;  // paralysed
    bob.Carrying = 1;       // a companion slot: still carried after arrival
    party({ann, bob});
    // Carrying holds two kinds of value: a roster index is stored with 4 added, while a small
    // number such as Bob's 1 names a companion slot. Arrival clears only the first kind, to -1.
    member(0).Carrying = rosterIndex("Dee") + 4;
    // This first use loads the form and runs the whole arrival, without a call to Show.
    auto& city = *frmCityMain;
    EXPECT_EQ(city.Caption(), "The City");
    for (long i = 0; i <= 1; ++i) {
        SCOPED_TRACE(i);
        const Character& m = member(i);
        EXPECT_EQ(m.Hits, m.MaxHits);
        EXPECT_EQ(m.Conditions(0), 0);
        EXPECT_EQ(m.Conditions(1), 0);
        EXPECT_EQ(m.Conditions(2), 0);
        EXPECT_EQ(m.EffectBits, 0);
        EXPECT_EQ(m.Area, -1);
        EXPECT_EQ(m.Companions(0).Hits, 30);
        EXPECT_EQ(m.Companions(1).Hits, 0);  // the dead stay dead
        // Read back from the character file, since a member healed only in memory would pass the
        // checks above.
        const Character saved = stored(m.RecordNo);
        EXPECT_EQ(saved.Hits, m.MaxHits);
        EXPECT_EQ(saved.Companions(0).Hits, 30);
    }
    EXPECT_EQ(member(0).LostFlags(0) + member(0).LostFlags(1) + member(0).LostFlags(2), 0);
    EXPECT_EQ(member(0).Carrying, -1);
    EXPECT_EQ(member(1).Carrying, 1);
    // 7 of 20 hits heal in (100 - 35) / 3.25 = 20 days.
    EXPECT_EQ(messages(),
              (Lines{"\"Ann's\" healing added 2 week(s) and 6 day(s) of age.", "\"Ann\" is no longer carrying \"Dee\".",
                     "\"Bob's\" healing added 2 week(s) and 6 day(s) of age."}));
    // The body lies in town now.
    EXPECT_EQ(stored(deeRecord).DungeonLevel, 0);
    EXPECT_EQ(stored(deeRecord).Area, -1);
    // The roster in memory keeps its own copy of the dungeon level, which must change along with
    // the stored record.
    EXPECT_EQ(gudtCharRoster(rosterIndex("Dee")).DungeonLevel, 0);
}

TEST_F(City, ALoneCarrierIsToldInTheSecondPerson) {
    party({fromTheMaze("Ann")});
    member(0).Carrying = rosterIndex("Dee") + 4;
    frmCityMain->Show();
    // With a party of one the messages say "Your" and "You" instead of the name. The 20 days of
    // healing are again told as 2 weeks and 6 days.
    EXPECT_EQ(messages(),
              (Lines{"Your healing added 2 week(s) and 6 day(s) of age.", "You are no longer carrying \"Dee\"."}));
}

TEST_F(City, TimePassesForTheWorldOnlyWhenTheLeaderHeals) {
    // The stores restock, and save their stock, only on the days the leader rests.
    for (bool leaderHurt : {false, true}) {
        SCOPED_TRACE(leaderHurt ? "leader hurt" : "leader at full hits");
        // With the stock file removed first, its presence after the arrival shows whether the
        // stores restocked.
        std::filesystem::remove(path("DATA/KDATA6.KEL"));
        Character ann = character("Ann");
        if (leaderHurt) ann.Hits = 10;
        // Bob is hurt in both rounds and healed in both, so only the leader's own hits can account
        // for the difference in the stock file.
        party({ann, fromTheMaze("Bob")});
        frmCityMain->Show();
        EXPECT_EQ(exists("DATA/KDATA6.KEL"), leaderHurt);
        EXPECT_EQ(member(1).Hits, member(1).MaxHits);
        // The arrival runs when the form loads, so the form has to go before the next round can
        // have one.
        vb::Unload(*frmCityMain);
        vb::testing::flush();
    }
}

TEST_F(City, AFreshCharacterOpensTheWindowAtItsDefaultSize) {
    Character ann = character("Ann");
    // An empty place replaces the default size that character() filled in, so the window has to
    // find its size by itself.
    ann.WindowPos(10) = CharWindowPos{};
    party({ann});
    auto& city = *frmCityMain;
    EXPECT_EQ(city.Width(), 7320);
    EXPECT_EQ(city.Height(), 4080);
    // The slot table holds the window's handle while it is open and goes back to 0 once it is
    // unloaded.
    EXPECT_EQ(gudtWindowSlots(10).WindowHandle, static_cast<vb::Long>(city.hWnd()));
    EXPECT_TRUE(vb::testing::captionsThatDoNotFit(city).empty());
    // Leaving town keeps the place for every member.
    party({ann, character("Bob")});
    // The party was replaced while the window stayed open, so the place is written to whoever is
    // in the party at unloading. Bob, the second member, is checked because the leader alone would
    // not show that everyone gets it.
    city.Move(300, 450);
    vb::Unload(city);
    vb::testing::flush();
    EXPECT_EQ(member(1).WindowPos(10).Left, 300);
    EXPECT_EQ(member(1).WindowPos(10).Top, 450);
    EXPECT_EQ(gudtWindowSlots(10).WindowHandle, 0);
}

TEST_F(City, EveryButtonHasItsAltKeyTheTavernsToo) {
    struct Case {
        Integer key, shift, destination;
    };
    // A shift of 4 is Alt alone. B with no modifier, or with 6, which is Ctrl and Alt together,
    // gives -1, as does the unassigned Q.
    for (Case c :
         {Case{'S', 4, 0}, Case{'B', 4, 1}, Case{'M', 4, 2}, Case{'R', 4, 3}, Case{'G', 4, 4}, Case{'D', 4, 5},
          Case{'X', 4, 6}, Case{'C', 4, 7}, Case{'T', 4, 8}, Case{'B', 0, -1}, Case{'B', 6, -1}, Case{'Q', 4, -1}}) {
        SCOPED_TRACE(testing::Message() << static_cast<char>(c.key) << " with " << c.shift);
        EXPECT_EQ(kelCityDestinationOfKey(c.key, c.shift), c.destination);
    }
    // Ties the key table to the captions: the letter after the ampersand in button i must lead
    // back to destination i, so changing one without the other fails here.
    for (Integer i = 0; i < 9; ++i) {
        const std::string caption = frmCityMain->cmdCommand(i).Caption();
        const auto amp = caption.find('&');
        // Stops the test at a caption without an ampersand, where npos + 1 would wrap to 0 and the
        // first letter would be taken for the key.
        ASSERT_NE(amp, std::string::npos) << caption;
        EXPECT_EQ(kelCityDestinationOfKey(static_cast<Integer>(std::toupper(caption[amp + 1])), 4), i) << caption;
    }
}

TEST_F(City, DestinationsOpenInTownAndNotFromTheMaze) {
    party({character("Ann")});
    auto& city = *frmCityMain;
    vb::testing::key(city, 'B', vb::vbAltMask);
    EXPECT_TRUE(IsFormLoaded(frmCityBank));
    vb::testing::click(city.imgPicture(2));
    EXPECT_TRUE(IsFormLoaded(frmCityMorgue));
    // Both buildings are closed again, so that finding either one loaded at the end could only
    // mean it had been reopened.
    vb::Unload(*frmCityBank);
    vb::Unload(*frmCityMorgue);
    vb::testing::flush();
    // The city window is still open, but the leader now stands on a dungeon level, and neither the
    // button nor the Alt key may open a building.
    member(0).DungeonLevel = 1;
    vb::testing::click(city.cmdCommand(1));
    vb::testing::key(city, 'M', vb::vbAltMask);
    EXPECT_FALSE(IsFormLoaded(frmCityBank));
    EXPECT_FALSE(IsFormLoaded(frmCityMorgue));
}

// A building opened for the first time stands over the city, inside the client area, leaving
// the character sheet, the party, the messages and the objects window of the first-open layout in
// view.
TEST_F(City, ABuildingOpensOverTheCityLeavingTheOtherWindowsInView) {
    for (auto [w, h] : {std::pair{800, 600}, std::pair{1024, 768}, std::pair{1280, 960}}) {
        SCOPED_TRACE(w);
        vb::Screen.setSizePixels(w, h);
        Character ann = character("Ann");
        // The client area depends on the screen size, so it is read after the resize. The layout
        // is then written into Ann before she joins the party, because the windows take their
        // places from the member.
        const ClientArea area = kelClientArea();
        kelLayOutWindows(ann.WindowPos, area);
        party({ann});
        kelLoadCharacterWindows();
        frmParty->Show();
        auto& city = *frmCityMain;
        city.Show();
        vb::testing::flush();
        const std::vector<vb::Form*> beside = {frmCharStat1.instance(), frmParty.instance(), frmCharStat4.instance(),
                                               frmCharStat3.instance()};
        // D and X are left out because they leave the city instead of opening a building.
        for (Integer key : {'S', 'B', 'M', 'R', 'G', 'C', 'T'}) {
            SCOPED_TRACE(std::string(1, static_cast<char>(key)));
            city.SetFocus();
            vb::testing::key(city, key, vb::vbAltMask);
            vb::testing::flush();
            vb::Form* b = vb::Screen.ActiveForm();
            // If the city were still the active form, no building would have opened and the checks
            // below would measure the wrong window.
            ASSERT_NE(b, &city);
            EXPECT_GE(b->Left(), 0);
            EXPECT_GE(b->Top(), 0);
            EXPECT_LE(b->Left() + b->Width(), area.width);
            EXPECT_LE(b->Top() + b->Height(), area.height);
            for (vb::Form* o : beside) {
                ASSERT_NE(o, nullptr);
                // Two windows are apart when one ends at or before the start of the other, across
                // or down. Sharing an edge is allowed: a window at 0 that is 100 wide is clear of
                // one starting at 100.
                const bool apart = b->Left() + b->Width() <= o->Left() || o->Left() + o->Width() <= b->Left() ||
                                   b->Top() + b->Height() <= o->Top() || o->Top() + o->Height() <= b->Top();
                EXPECT_TRUE(apart) << b->Name() << " over " << o->Name();
            }
            vb::testing::key(*b, vb::vbKeyEscape, 0);
            vb::testing::flush();
        }
        // Each screen size needs its own first opening, so all game windows are closed before the
        // next round.
        kelUnloadGameForms();
        vb::testing::flush();
    }
}

// Leaving any building gives the city the focus again, so that its Alt-keys open the next one.
TEST_F(City, LeavingABuildingGivesTheCityTheFocus) {
    party({character("Ann")});
    kelLoadCharacterWindows();
    auto& city = *frmCityMain;
    city.Show();
    struct Case {
        Integer key;
        // A function instead of a pointer, because the instance exists only while the building is
        // open and must be looked up again after Esc, when it is null.
        vb::Form* (*window)();
    };
    const Case cases[] = {
        {'S', []() -> vb::Form* { return frmCityStore.instance(); }},
        {'B', []() -> vb::Form* { return frmCityBank.instance(); }},
        {'M', []() -> vb::Form* { return frmCityMorgue.instance(); }},
        {'R', []() -> vb::Form* { return frmCitySeer.instance(); }},
        {'G', []() -> vb::Form* { return frmCityGuild.instance(); }},
        {'C', []() -> vb::Form* { return frmCityCStore.instance(); }},
        {'T', []() -> vb::Form* { return frmCityTavern.instance(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, static_cast<char>(c.key)));
        city.SetFocus();
        vb::testing::key(city, c.key, vb::vbAltMask);
        vb::testing::flush();
        vb::Form* building = c.window();
        ASSERT_NE(building, nullptr);
        // The player has looked at the character sheet while in the building.
        frmCharStat1->SetFocus();
        building->SetFocus();
        vb::testing::key(*building, vb::vbKeyEscape, 0);
        vb::testing::flush();
        EXPECT_EQ(c.window(), nullptr) << "Esc leaves the building";
        EXPECT_EQ(vb::Screen.ActiveForm(), &city);
    }
}

TEST_F(City, F1OpensTheHelpPageOfTheWindowInFront) {
    party({character("Ann")});
    auto& city = *frmCityMain;
    struct Case {
        Integer key;
        vb::Form* (*window)();
        vb::Long page;
    };
    // Key 0 stands for the city window itself, which is already open and needs no Alt key.
    for (Case c : {Case{0, []() -> vb::Form* { return &*frmCityMain; }, help_contexts::kCityWindow},
                   Case{'B', []() -> vb::Form* { return &*frmCityBank; }, help_contexts::kBank},
                   Case{'T', []() -> vb::Form* { return &*frmCityTavern; }, help_contexts::kTavern},
                   Case{'S', []() -> vb::Form* { return &*frmCityStore; }, help_contexts::kStore},
                   Case{'C', []() -> vb::Form* { return &*frmCityCStore; }, help_contexts::kConfinementStore},
                   Case{'M', []() -> vb::Form* { return &*frmCityMorgue; }, help_contexts::kMorgue},
                   Case{'G', []() -> vb::Form* { return &*frmCityGuild; }, help_contexts::kGuildHall},
                   Case{'R', []() -> vb::Form* { return &*frmCitySeer; }, help_contexts::kSeer}}) {
        SCOPED_TRACE(c.page);
        if (c.key) vb::testing::key(city, c.key, vb::vbAltMask);
        vb::Form& w = *c.window();
        w.SetFocus();
        vb::testing::key(w, vb::vbKeyF1, 0);
        EXPECT_EQ(help::shownContext(), c.page);
        // Closes the help again before the next window asks for its page.
        win32::WinHelpA(0, vb::App::HelpFile(), win32::HELP_QUIT, 0);
    }
}

TEST_F(City, TheDungeonStartsAtTheFirstStairsWithTheLeaderActing) {
    party({character("Ann"), character("Bob")});
    // Bob is made the active member first, so that the leader's index 0 after the descent is a
    // real change.
    giActiveChar = giCurrentChar = 1;
    auto& city = *frmCityMain;
    // A building is left open on purpose: entering the dungeon must close it along with the city
    // window.
    vb::testing::click(city.cmdCommand(1));
    ASSERT_TRUE(IsFormLoaded(frmCityBank));
    vb::testing::click(city.cmdCommand(5));
    vb::testing::flush();
    EXPECT_EQ(giActiveChar, 0);
    EXPECT_EQ(member(0).DungeonLevel, 1);
    EXPECT_EQ(member(0).X, 17);
    EXPECT_EQ(member(0).Y, 19);
    EXPECT_EQ(member(0).Facing, 1);
    EXPECT_FALSE(IsFormLoaded(frmCityMain));
    EXPECT_FALSE(IsFormLoaded(frmCityBank));
}

TEST_F(City, ExitAsksFirst) {
    party({character("Ann")});
    auto& city = *frmCityMain;
    // The answer is set before the click because the question is asked and answered while the
    // click is being handled.
    dialogs->answer(vb::vbNo);
    vb::testing::click(city.cmdCommand(6));
    EXPECT_EQ(shownBoxes().back(), "EXIT|Exit to Main Menu?");
    EXPECT_TRUE(IsFormLoaded(frmCityMain));
    dialogs->answer(vb::vbYes);
    // The Alt key must lead to the same question as the button. This time the answer is yes, which
    // closes the city window and clears gbInGame.
    vb::testing::key(city, 'X', vb::vbAltMask);
    vb::testing::flush();

    EXPECT_FALSE(IsFormLoaded(frmCityMain));
    EXPECT_FALSE(gbInGame);
}

}  // namespace
}  // namespace keldar
