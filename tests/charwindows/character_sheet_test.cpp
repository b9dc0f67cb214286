// The character sheet: its figures redrawn section by section, its page requests, the portrait,
// and the window places kept per character.
#include <filesystem>
#include <functional>

#include "characters/game_state.h"
#include "characters/guild_abilities.h"
#include "characters/wording.h"
#include "charwindows/frmParty.h"
#include "charwindows/objects_window.h"
#include "startup/game_tables.h"
#include "startup/vocabulary.h"
#include "tests/charwindows/character_windows_fixture.h"

namespace keldar {
namespace {

using vb::Integer;

// Puts a small party in town, opens the character windows around it and reads the result back from
// captions, colours, tags, tab numbers and the error log. Most tests change a record in
// gudtCharacters and then call the drawing or request procedure by hand, since a changed record
// shows nothing until it is drawn. Two indexes steer the drawing: giCurrentChar picks the
// character on the sheet and giActiveChar the one acting. The later tests save window places into
// the same records and watch the message list drop its oldest lines. Tests that provoke an error
// delete KERROR.TXT before the next check, because its mere existence is what they look at.
class Sheet : public test::CharacterWindowsTest {
protected:
    // Gives values that make each display rule visible. Age counts days: 16 * 365 + 200 = 6040,
    // which is 16.5 years and must show as 16. Hits are below zero, attack and defence have
    // fractions, and the larger amounts need a thousands separator. Statistics run from 10 to 15
    // so that a label bound to the wrong one is noticed.
    static Character figures(const std::string& name) {
        Character c = character(name);
        c.Age = 16 * 365 + 200;
        c.Hits = -5;
        c.MaxHits = 20;
        c.Attack = 10.7f;
        c.Defence = 9.2f;
        c.Experience = vb::Currency(1234);
        c.Gold = vb::Currency(1500);
        c.SpellPoints = 1234;
        for (long i = 0; i <= 5; ++i) c.Stats(i) = static_cast<Integer>(10 + i);
        c.StatMods(0) = 2;
        return c;
    }
    frmCharStat1Form& sheet() { return *frmCharStat1.instance(); }
    std::string stat(Integer i) { return sheet().lblStat(i).Caption(); }
};

TEST_F(Sheet, EverySectionShowsTheShownCharactersFigures) {
    openWindows({character("Ann"), character("Bob"), character("Cy")});
    // Bob is both shown and acting here, so unforced draws reach the sheet. The indexes are split
    // further down.
    giActiveChar = giCurrentChar = 1;
    // The record is replaced after the windows have opened, so the captions still show the old Bob
    // until kelcharStats runs.
    gudtCharacters(1) = figures("Bob");
    kelcharStats(0, 50);
    const Character& bob = gudtCharacters(1);
    EXPECT_EQ(sheet().lblRaceInfo.Caption(),
              gsSexes(bob.Sex) + " " + gudtRaces(bob.Race).Name + " (" + gsAlignments(bob.Alignment) + ")");
    EXPECT_EQ(sheet().lblGuildInfo.Caption(), kelcharGetTitle(1) + " (0)");
    EXPECT_EQ(stat(0), " 16");
    EXPECT_EQ(stat(1), "1,234/" + std::to_string(kelcharGetMaxSpellPoints(1))) << "grouped points, plain maximum";
    EXPECT_EQ(stat(3), "0/20") << "negative hits are shown, and stored, as 0";
    EXPECT_EQ(bob.Hits, 0);
    // Attack 10.7 and defence 9.2 are cut to whole numbers; rounding would have given 11 for the
    // attack.
    EXPECT_EQ(stat(4), "10/9");
    EXPECT_EQ(stat(5), "1,234");
    EXPECT_EQ(stat(6), "1,500");
    // Labels 7 to 12 hold statistics 0 to 5. Label 7 is therefore 10 plus the modifier 2, and
    // label 12 is the unmodified 15.
    EXPECT_EQ(stat(7), " 12") << "a statistic shows its modifier added";
    EXPECT_EQ(stat(12), " 15");
    EXPECT_EQ(sheet().lblGroupInfo.Caption(), "Character 2 of 3");
    EXPECT_NE(sheet().Caption(), "\"Bob\"") << "section 50 leaves the caption";
    kelcharStats(0, 1);
    EXPECT_EQ(sheet().Caption(), "\"Bob\"");

    // Spell level by the level in the current guild.
    const std::pair<Integer, const char*> levels[] = {{0, " 1"}, {1, " 1"}, {2, " 1"}, {3, " 2"}, {4, " 2"}, {5, " 3"}};
    // Two guild levels make one spell level, rounded up, and the result is at least 1: level 3
    // gives 2, level 4 still 2, level 5 gives 3, and level 0 gives 1.
    for (auto [level, shown] : levels) {
        gudtCharacters(1).Guilds(gudtCharacters(1).Guild).Level = level;
        kelcharStats(0, 6);
        EXPECT_EQ(stat(2), shown) << level;
    }

    // Another member acting: the sheet stays, the party window's lines follow the acting one.
    giActiveChar = 2;
    // Bob is still the shown character but no longer the acting one. His new experience must not
    // reach the sheet with a first argument of 0, so label 5 keeps 1,234, while the party window
    // reads Cy's gold. A first argument of -1 draws the shown character regardless and brings up
    // the 99.
    gudtCharacters(1).Experience = vb::Currency(99);
    gudtCharacters(2).Gold = vb::Currency(0);
    kelcharStats(0, 9);
    kelcharStats(0, 10);
    EXPECT_EQ(stat(5), "1,234");
    EXPECT_EQ(frmParty->lblGold.Caption(), "You have 0 Gold on you.");
    kelcharStats(-1, 9);
    EXPECT_EQ(stat(5), "99") << "forced, the shown character is drawn";

    // One character is left, so both indexes go back to 0 before the next draw; 1 and 2 would now
    // lie past the end of the array.
    gudtCharacters.ReDimPreserve(0);
    giActiveChar = giCurrentChar = 0;
    kelcharStats(0, 13);
    EXPECT_EQ(sheet().lblGroupInfo.Caption(), "You are Alone");
}

TEST_F(Sheet, StatisticAndConditionColours) {
    Character ann = figures("Ann");
    const RaceRecord& race = gudtRaces(ann.Race);
    // The two values stand on either side of the limit: the maximum plus 4 keeps colour 15, the
    // maximum plus 5 turns to 11.
    ann.Stats(0) = static_cast<Integer>(race.MaxStats(0) + 4);
    ann.Stats(1) = static_cast<Integer>(race.MaxStats(1) + 5);
    openWindows({ann});
    EXPECT_EQ(sheet().lblStat(7).ForeColor(), vb::QBColor(15));
    EXPECT_EQ(sheet().lblStat(8).ForeColor(), vb::QBColor(11)) << "at the race's maximum plus 5";

    // Condition 0 takes its colour from its value, and 2 and 3 share one. Condition 3, tested
    // below, keeps the colour it was given when the form loaded.
    const std::pair<Integer, int> poison[] = {{1, 14}, {2, 10}, {3, 10}, {4, 12}, {5, 0}};
    for (auto [value, colour] : poison) {
        gudtCharacters(0).Conditions(0) = value;
        kelcharStats(0, 12);
        EXPECT_TRUE(sheet().lblSpecial(0).Visible());
        EXPECT_EQ(sheet().lblSpecial(0).ForeColor(), vb::QBColor(colour)) << value;
    }
    gudtCharacters(0).Conditions(0) = 0;
    gudtCharacters(0).Conditions(3) = 1;
    kelcharStats(0, 12);
    EXPECT_FALSE(sheet().lblSpecial(0).Visible());
    EXPECT_TRUE(sheet().lblSpecial(3).Visible());
    EXPECT_EQ(sheet().lblSpecial(3).Caption(), gsConditions(3));
    EXPECT_EQ(sheet().lblSpecial(3).ForeColor(), vb::RGB(0, 255, 0)) << "the load's colour stays";
    EXPECT_LT(sheet().lblSpecial(2).Top(), sheet().lblSpecial(1).Top()) << "stacked upwards";
}

// The condition labels stand below the statistics and the portrait, inside what the Main page
// shows below the two rows of tabs, clear of one another.
TEST_F(Sheet, ConditionLabelsStandBetweenTheStatisticsAndTheBottomEdge) {
    openWindows({character("Ann")});
    frmCharStat1Form& s = sheet();
    // The number of tab rows decides how much height is left for the page, so the measurements
    // below hold for two rows and the test stops if there are more or fewer.
    ASSERT_EQ(s.tabStatTab.tabRows(), 2);
    const vb::Label& dexterity = s.lblStat(12);
    // Takes the lower of two bottom edges, that of the last statistic and that of the portrait, as
    // the line the condition labels must stay under.
    const vb::Single below = std::max(dexterity.Top() + dexterity.Height(), s.imgCSketch.Top() + s.imgCSketch.Height());
    const QWidget* page = s.picMainTile.widget();
    // The tab control's rectangle is moved into the page's own coordinates and cut with the page.
    // If the result equals the whole page, no part of it is hidden by the control's edges.
    const QRect shown = page->rect().intersected(
        QRect(page->mapFrom(s.tabStatTab.widget(), QPoint(0, 0)), s.tabStatTab.widget()->size()));
    EXPECT_EQ(shown, page->rect()) << "the page lies inside the tab control below its rows";
    for (Integer i = 0; i <= 6; ++i) {
        const vb::Label& label = s.lblSpecial(i);
        EXPECT_GE(label.Top(), below) << gsConditions(i);
        EXPECT_LE(label.Top() + label.Height(), s.picMainTile.ScaleHeight()) << gsConditions(i);
        EXPECT_LE(label.Left() + label.Width(), s.picMainTile.ScaleWidth()) << gsConditions(i);
        for (Integer j = 0; j < i; ++j) {
            const vb::Label& other = s.lblSpecial(j);
            // Two rectangles are clear of one another as soon as they are separated along one
            // axis. Edges that touch count as apart. With j below i, each pair is compared once.
            const bool apart =
                label.Left() >= other.Left() + other.Width() || other.Left() >= label.Left() + label.Width() ||
                label.Top() >= other.Top() + other.Height() || other.Top() >= label.Top() + label.Height();
            EXPECT_TRUE(apart) << gsConditions(i) << " and " << gsConditions(j);
        }
    }
}

// A request travels as text: the kind and five arguments joined by | in a Tag. Kinds for tab 6
// keep their arguments in lblCall, kinds for tabs 1 to 4 end up in the tag of that tab's picture,
// and the rest leave the tab alone.
TEST_F(Sheet, RequestsReachTheirPages) {
    openWindows({character("Ann")});
    frmCharStat1Form& s = sheet();
    struct Case {
        Integer kind;
        Integer tab;  // -1: the tab does not change
    };
    const Case cases[] = {{8, 6}, {1, 6}, {3, 1}, {6, 2}, {7, 3}, {4, 4}, {2, -1}, {5, -1}, {12, -1}, {40, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Starting from tab 0 each time is what lets a kind that changes no tab be recognised: it
        // must still read 0 afterwards.
        s.tabStatTab.setTab(0);
        kelcharSetInfo(c.kind, 7, 1, 2, 0, 0);
        EXPECT_EQ(s.tabStatTab.Tab(), c.tab < 0 ? 0 : c.tab);
        if (c.tab == 6) {
            // Kind 8, for example, leaves "8|7|1|2|0|0".
            EXPECT_EQ(s.lblCall.Tag(), std::to_string(c.kind) + "|7|1|2|0|0");
        } else if (c.tab > 0) {
            // Kind 3 turns to tab 1 and leaves "3|0|0|0|0|0" there: the 7, 1 and 2 passed in are
            // gone, because the tab change makes its own request with zeros.
            EXPECT_EQ(s.picTabPicture(c.tab).Tag(), std::to_string(c.kind) + "|0|0|0|0|0")
                << "the tab click asks afresh";
        }
    }
    EXPECT_EQ(s.picTabPicture(6).Tag(), "6|0|0|0|0|0") << "the Misc picture's own request never changes";

    // "More..." flips between a page and its description text, keeping the arguments.
    kelcharSetInfo(9, 12, 0, 0, 0, 0);
    // Shown by hand, because whether the spell page offers the button depends on the spell's
    // InfoText.
    s.cmdInfo.setVisible(true);
    vb::testing::click(s.cmdInfo);
    // The first 12 is the kind, changed from 9; the second is the spell number, which stays.
    EXPECT_EQ(s.lblCall.Tag(), "12|12|0|0|0|0");
    // The text box is showing for the second click, which turns kind 12 back into 9 and hides the
    // box.
    s.txtInfo.setVisible(true);
    s.cmdInfo.setVisible(true);
    vb::testing::click(s.cmdInfo);
    EXPECT_EQ(s.lblCall.Tag(), "9|12|0|0|0|0");
    EXPECT_FALSE(s.txtInfo.Visible());
    EXPECT_EQ(s.cmdInfo.Visible(), gudtSpells(12).InfoText >= 0) << "the spell page shows its own button";

    // A request while minimized restores the window first.
    s.setWindowState(vb::vbMinimized);
    kelcharSetInfo(8, 0, 0, 0, 0, 0);
    EXPECT_EQ(s.WindowState(), vb::vbNormal);

    // The port: any letter case repaints, and the caption is emptied; a broken request is reported.
    s.lblCall.setTag("1|2");
    s.lblCall.setCaption("update");
    EXPECT_EQ(s.lblCall.Caption(), "");
    ASSERT_TRUE(exists("KERROR.TXT"));
    EXPECT_NE(readFile("KERROR.TXT")
                  .find("Error 'Subscript out of range' has occurred in FRMCHAR1:picTabPicture_Paint (1|2)."),
              std::string::npos);
    // Deleted so that the check after the next request speaks for that request alone.
    std::filesystem::remove(path("KERROR.TXT"));
    s.lblCall.setTag("3");
    s.lblCall.setCaption("UPDATE");
    EXPECT_FALSE(exists("KERROR.TXT")) << "a text without | draws nothing and reports nothing";
}

// Each drawing procedure reports a fault under its own name and ending (the closing quote of the
// logged line marks where the text ends), and ends there.
TEST_F(Sheet, EachDrawingReportsItsFaultUnderItsOwnName) {
    openWindows({character("Ann")});
    Character& ann = gudtCharacters(0);
    struct Case {
        const char* where;
        std::function<void()> fault;
    };
    // Each fault is an index outside its table: a race, a quick slot, a window place, a monster
    // and a roster entry. The companion also gets a code no monster has, since a known code would
    // let the redraw repair the link. Carrying counts roster entries from 4, so 4 + 999 means
    // entry 999.
    const Case cases[] = {
        {"MAINMOD2:kelcharStats\"", [&] { ann.Race = 99, kelcharStats(0, 2); }},
        {"MAINMOD2:kelcharShowBuffer\"", [&] { ann.QuickSlots(2) = -5, kelcharShowBuffer(2); }},
        {"MAINMOD2:kelcharSaveWindowPos.\"", [&] { kelcharSaveWindowPos(-1, 21, sheet(), true); }},
        {"MAINMOD2:kelcharShowCompanions.\"",
         [&] { ann.Companions(0).Monster = 9999, ann.Companions(0).Code = -77, kelcharShowCompanions(0); }},
        {"MAINMOD2:kelcharShowCharry.\"", [&] { ann.Carrying = 4 + 999, kelcharShowCharry(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // ann is a reference into gudtCharacters, so the copy is needed to undo the planted fault,
        // and assigning it back repairs the live record before the next case.
        const Character saved = ann;
        const std::string before = sheet().lblBuffer(2).Caption();
        c.fault();
        ASSERT_TRUE(exists("KERROR.TXT"));
        EXPECT_NE(readFile("KERROR.TXT").find("Error 'Subscript out of range' occurred in " + std::string(c.where)),
                  std::string::npos)
            << readFile("KERROR.TXT");
        EXPECT_EQ(sheet().lblBuffer(2).Caption(), before) << "a failed quick slot keeps its text";
        // The log goes before the next round, or its ASSERT_TRUE would be met by this round's
        // file.
        std::filesystem::remove(path("KERROR.TXT"));
        ann = saved;
        messages();
    }
}

// The left button steps down and the right one up. From 0 a step down wraps to 24, and from 24 a
// step up wraps to 0.
TEST_F(Sheet, PortraitClicksWrapOverZeroToTwentyFour) {
    Character ann = character("Ann");
    ann.Portrait = 0;
    openWindows({ann});
    vb::testing::mouseDown(sheet().imgCSketch, vb::vbLeftButton, 5, 5);
    EXPECT_EQ(gudtCharacters(0).Portrait, 24);
    vb::testing::mouseDown(sheet().imgCSketch, vb::vbRightButton, 5, 5);
    EXPECT_EQ(gudtCharacters(0).Portrait, 0);
    vb::testing::mouseDown(sheet().imgCSketch, vb::vbRightButton, 5, 5);
    EXPECT_EQ(gudtCharacters(0).Portrait, 1);
}

TEST_F(Sheet, AQuickSlotsSpellCostStandsBesideItOnItsRow) {
    Character ann = character("Ann");
    ann.QuickSlots(4) = 40;
    openWindows({ann});
    const vb::Label& slot = sheet().lblBuffer(4);
    const vb::Label& cost = sheet().lblBufferStat(4);
    EXPECT_EQ(cost.Top(), slot.Top());
    EXPECT_GE(cost.Left(), slot.Left() + slot.Width());
    EXPECT_LE(cost.Left() + cost.Width(), sheet().ScaleWidth());
    EXPECT_EQ(cost.Alignment(), vb::vbRightJustify);
}

TEST_F(Sheet, WindowPlacesAreKeptPerCharacter) {
    Character ann = character("Ann");
    // Place 3 belongs to the message window. It is filled in before openWindows because the window
    // takes its position from the leader's record when it opens.
    ann.WindowPos(3).Left = 1500;
    ann.WindowPos(3).Top = 3000;
    openWindows({ann, character("Bob")});
    frmCharStat4Form& messagesWindow = *frmCharStat4.instance();
    EXPECT_EQ(messagesWindow.Left(), 1500) << "the leader's place";
    EXPECT_EQ(messagesWindow.Top(), 3000);

    // A minimised window keeps its last place and stores its state.
    messagesWindow.Move(600, 900);
    // A first argument of -1 stores the place for the whole party, which is why both records are
    // checked below.
    kelcharSaveWindowPos(-1, 3, messagesWindow, true);
    messagesWindow.setWindowState(vb::vbMinimized);
    kelcharSaveWindowPos(-1, 3, messagesWindow, true);
    for (long i = 0; i <= 1; ++i) {
        EXPECT_EQ(gudtCharacters(i).WindowPos(3).Left, 600);
        EXPECT_EQ(gudtCharacters(i).WindowPos(3).Top, 900);
        EXPECT_EQ(gudtCharacters(i).WindowPos(3).WindowState, vb::vbMinimized);
    }
    messagesWindow.setWindowState(vb::vbNormal);

    // Leaving: the shown character gets every place first, then the unloads give them to all.
    giCurrentChar = 1;
    frmParty->Move(450, 7200);
    kelcharSaveAllWindowPos();
    EXPECT_EQ(gudtCharacters(1).WindowPos(17).Top, 7200);
    EXPECT_NE(gudtCharacters(0).WindowPos(17).Top, 7200);
    kelUnloadGameForms();
    EXPECT_FALSE(frmCharStat1.isLoaded());
    EXPECT_FALSE(frmCharStat4.isLoaded());
    EXPECT_FALSE(frmParty.isLoaded());
    EXPECT_EQ(gudtCharacters(0).WindowPos(17).Top, 7200);
    EXPECT_EQ(giCurrentChar, 0) << "closing the party window shows the leader";
    EXPECT_EQ(gudtCharacters(0).WindowPos(0).WindowState, vb::vbNormal);
}

TEST_F(Sheet, TheMessageWindowKeepsItsLastLinesAndClearsOnRequest) {
    openWindows({character("Ann")});
    vb::ListBox& list = frmCharStat4.instance()->lstMessages;
    // Added straight to the list and not through kelAddMessage, so no line is dropped yet and all
    // 250 are there.
    for (int i = 0; i < 250; ++i) list.AddItem("old " + std::to_string(i));
    std::string three;
    for (int w = 0; w < 60; ++w) three += "wander ";
    kelAddMessage(three);
    // Counts the lines of the newest message from the bottom up. Continuation lines start with "
    // -- ", and the walk ends at the message's first line, which has no such mark.
    int wrapped = 1;
    while (list.List(static_cast<Integer>(list.ListCount() - wrapped)).rfind(" -- ", 0) == 0) ++wrapped;
    ASSERT_GE(wrapped, 3);
    // A message of three lines adds three and drops one: 250 + 3 - 1 = 252. The list can therefore
    // grow with long messages, while a one-line message leaves the count as it was.
    EXPECT_EQ(list.ListCount(), 250 + wrapped - 1) << "one oldest line goes per message";
    EXPECT_EQ(list.List(0), "old 1");
    EXPECT_EQ(list.ListIndex(), list.ListCount() - 1);
    const Integer count = list.ListCount();
    kelAddMessage("Short.");
    EXPECT_EQ(list.ListCount(), count);
    EXPECT_EQ(list.List(static_cast<Integer>(count - 1)), "Short.");

    // The answer is queued before the double click, because the question is asked and answered
    // while the click is being handled.
    dialogs->answer(vb::vbNo);
    vb::testing::dblClick(list);
    EXPECT_EQ(list.ListCount(), count);
    dialogs->answer(vb::vbYes);
    vb::testing::dblClick(list);
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(dialogs->shown.back().title, "Clear Window");
    EXPECT_EQ(dialogs->shown.back().prompt, "Clear Message Window?");
}

}  // namespace
}  // namespace keldar
