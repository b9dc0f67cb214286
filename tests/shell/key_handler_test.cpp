// The game's keys through the general key handler: what each key does and answers in town and in
// the dungeon, the pause notice, and the party keys (join, pool, pick up, put down).
#include "shell/key_handler.h"
#include "characters/game_state.h"
#include "charwindows/frmCharStat3.h"
#include "charwindows/frmInteract.h"
#include "combat/combat_actions.h"
#include "monsters/room_groups.h"
#include "platform/help/winhelp.h"
#include "shell/frmControlPanel.h"
#include "shell/frmMain.h"
#include "shell/frmTopmostInfo.h"
#include "shell/help_contexts.h"
#include "shell/key_queue.h"
#include "shell/window_layout.h"
#include "startup/character_file.h"
#include "startup/password_hash.h"
#include "tests/charwindows/character_windows_fixture.h"

namespace keldar {
namespace {

using vb::Integer;
using Lines = std::vector<std::string>;

class Keys : public test::CharacterWindowsTest {
protected:
    // Calls the key handler directly, without a window or focus. The shift value is a sum: 1 for
    // Shift, 2 for Ctrl, 4 for Alt, so 6 is Ctrl+Alt. Letters are passed as capitals because those
    // equal their key codes.
    bool press(Integer key, Integer shift = 0) { return kelcharProcessKey(key, shift); }
    // Level 0 is town and 1 the dungeon. Every member is moved, so the party must already be set
    // up.
    void intoTheDungeon() {
        for (long i = 0; i <= gudtCharacters.UBound(); ++i) gudtCharacters(i).DungeonLevel = 1;
    }
    // Clears the four groups first, so that exactly one hostile group of two monsters remains
    // whatever an earlier step left behind.
    void monstersAttack() {
        intoTheDungeon();
        for (long g = 0; g <= 3; ++g) gudtRoomGroups(g) = MonsterGroup{};
        gudtRoomGroups(0).Hostile = 1;
        gudtRoomGroups(0).Count = 2;
        gudtRoomGroups(0).MonsterIndex = 1;
    }
    // Follows the form's current instance, so it may be used only while the character sheet is
    // loaded.
    frmCharStat1Form& sheet() { return *frmCharStat1.instance(); }
    // The pause flag and the room groups are globals that outlive a test; left set, they would put
    // the next test into a paused game or a fight.
    void TearDown() override {
        gbPaused = false;
        for (long g = 0; g <= 3; ++g) gudtRoomGroups(g) = MonsterGroup{};
        CharacterWindowsTest::TearDown();
    }
};

TEST_F(Keys, EachKeyAnswersAsItsRowSays) {
    openWindows({character("Ann"), character("Bob")});
    struct Case {
        const char* what;
        bool dungeon;
        Integer key, shift;
        bool result;
    };
    // clang-format off
    const Case cases[] = {
        {"Ctrl+S is a page key", false, 'S', 2, false},
        {"Ctrl+Shift+S is not", false, 'S', 3, true},
        {"Alt+1 switches", false, '1', 4, false},
        {"Alt+5 in a party of two", false, '5', 4, false},
        {"Alt+Tab held back", false, 9, 4, false},
        {"Alt+F4 left to the system", false, 115, 4, false},
        {"F4 shows the resistances", false, 115, 0, true},
        {"M consumed in town", false, 'M', 0, true},
        {"Alt+R in town", false, 'R', 4, false},
        {"an unknown key", false, 'Z', 0, false},
        {"F3 in the dungeon is the dungeon's to answer", true, 114, 0, false},
        {"M in the dungeon too", true, 'M', 0, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The place and the active member are set again for every row, since the rows alternate
        // between town and dungeon and a key such as Alt+1 changes who is active.
        for (long i = 0; i <= 1; ++i) gudtCharacters(i).DungeonLevel = c.dungeon ? 1 : 0;
        giActiveChar = giCurrentChar = 1;
        EXPECT_EQ(press(c.key, c.shift), c.result);
    }
    // Reading the messages also takes them away, so later checks do not see what these rows
    // produced.
    messages();

    for (long i = 0; i <= 1; ++i) gudtCharacters(i).DungeonLevel = 0;
    // Starting on tab 2 makes both changes visible: Ctrl+S moves to tab 0 and Ctrl+R to tab 1.
    sheet().tabStatTab.setTab(2);
    press('S', 2);
    EXPECT_EQ(sheet().tabStatTab.Tab(), 0);
    press('R', 2);
    EXPECT_EQ(sheet().tabStatTab.Tab(), 1);
    // Alt+1 selects index 0, one less than the digit, so the active member is first moved away
    // from it. N then steps from 0 to 1 and back to 0 in this party of two.
    giActiveChar = 1;
    press('1', 4);
    EXPECT_EQ(giActiveChar, 0);
    press('N');
    EXPECT_EQ(giActiveChar, 1);
    press('N');
    EXPECT_EQ(giActiveChar, 0) << "past the last member comes the leader";
    // F3, key 114, opens tab 0 here in town, while in the dungeon the same key was left unanswered
    // above. Key 120 is F9.
    press(114);
    EXPECT_EQ(sheet().tabStatTab.Tab(), 0);
    press(120);
    EXPECT_EQ(sheet().tabStatTab.Tab(), 5);

    // The quest belongs to the member's current guild, so the guild number serves as the index.
    // The slash key with Ctrl+Alt (6) leaves the quest alone; only with Shift added (7) is it
    // cleared.
    gudtCharacters(0).Guilds(gudtCharacters(0).Guild).QuestKind = 2;
    press(191, 6);
    EXPECT_EQ(gudtCharacters(0).Guilds(gudtCharacters(0).Guild).QuestKind, 2);
    press(191, 7);
    EXPECT_EQ(gudtCharacters(0).Guilds(gudtCharacters(0).Guild).QuestKind, 0);

    gbInGame = false;
    EXPECT_FALSE(press('N'));
    EXPECT_EQ(giActiveChar, 0) << "no game: nothing happens";
}

TEST_F(Keys, NobodyLeavesWhileTheLivingFight) {
    openWindows({character("Ann"), character("Bob")});
    monstersAttack();
    // A Status of 1 means dead. In the second pass the acting member is dead but Ann still lives,
    // so the refusal must look at the whole party and not only at who pressed the key.
    const std::pair<const char*, Integer> whoActs[] = {{"a living member acts", 0}, {"a dead member acts", 1}};
    for (auto [what, slot] : whoActs) {
        SCOPED_TRACE(what);
        gudtCharacters(1).Status = slot == 1 ? 1 : 0;
        giActiveChar = slot;
        // Emptied in each pass, so the check for no question concerns this key press alone.
        dialogs->shown.clear();
        EXPECT_TRUE(press('Q'));
        EXPECT_EQ(messages(), (Lines{"Cannot exit while monsters are in the area!"}));
        EXPECT_EQ(dialogs->beeps(), 1);
        EXPECT_TRUE(shownBoxes().empty()) << "no question";
        EXPECT_TRUE(gbInGame);
    }

    // In town the question comes; No stays in the game.
    for (long i = 0; i <= 1; ++i) gudtCharacters(i).DungeonLevel = 0;
    gudtCharacters(1).Status = 0;
    giActiveChar = 0;
    dialogs->shown.clear();
    // The answer is queued before the key is pressed, because the question is asked and answered
    // inside that call.
    dialogs->answer(vb::vbNo);
    EXPECT_TRUE(press('Q'));
    EXPECT_EQ(shownBoxes(), (Lines{"EXIT|Exit to Main Menu?"}));
    EXPECT_TRUE(gbInGame);
}

TEST_F(Keys, DefendAndThePause) {
    openWindows({character("Ann")});
    press('D');
    EXPECT_EQ(gudtCombatActions(0).Action, 0) << "no monsters: no defence";
    monstersAttack();
    // A spell chosen earlier must not survive the change to defending; -1 stands for no spell.
    gudtCombatActions(0).Spell = 12;
    press('D');
    EXPECT_EQ(gudtCombatActions(0).Action, 2);
    EXPECT_EQ(gudtCombatActions(0).Spell, -1);

    press('P', 1);
    EXPECT_TRUE(gbPaused);
    // The test has to stop here if the notice is not loaded, because the following lines work on
    // the form itself.
    ASSERT_TRUE(frmTopmostInfo.isLoaded());
    EXPECT_EQ(frmTopmostInfo->Caption(), "Combat Paused...");
    // The event procedure takes its arguments by reference, as Visual Basic does, so it needs
    // variables and not constants.
    Integer space = vb::vbKeySpace, none = 0;
    frmTopmostInfo->Form_KeyDown(space, none);
    EXPECT_FALSE(gbPaused);
    EXPECT_FALSE(frmTopmostInfo.isLoaded());

    press('P', 1);
    ASSERT_TRUE(gbPaused);
    Integer p = 'P', shift = 1;
    frmTopmostInfo->Form_KeyDown(p, shift);
    EXPECT_FALSE(gbPaused) << "Shift+P in the notice resumes";
    EXPECT_FALSE(frmTopmostInfo.isLoaded());

    // The monsters are still there, so the leader's death is the only thing that changed since the
    // two pauses that worked.
    gudtCharacters(0).Status = 1;
    press('P', 1);
    EXPECT_FALSE(gbPaused) << "a dead leader cannot pause";
}

TEST_F(Keys, PoolingGathersTheGoldOnTheActingMember) {
    Character ann = character("Ann"), bob = character("Bob"), cy = character("Cy");
    ann.Gold = vb::Currency(100);
    bob.Gold = vb::Currency(20);
    cy.Gold = vb::Currency::fromDouble(3.5);
    openWindows({ann, bob, cy});
    // The acting member is the middle one, so gold has to arrive from both sides: 100 + 20 + 3.5 =
    // 123.5.
    giActiveChar = giCurrentChar = 1;
    EXPECT_TRUE(press('P', 4));
    EXPECT_EQ(gudtCharacters(1).Gold, vb::Currency::fromDouble(123.5));
    EXPECT_EQ(gudtCharacters(0).Gold, vb::Currency(0));
    EXPECT_EQ(gudtCharacters(2).Gold, vb::Currency(0));
    EXPECT_EQ(messages(), (Lines{"Pool of party's on-hand gold to \"Bob\" completed!"}));
    // The sheet shows whole gold, so 123.5 appears as 124. The purse itself keeps the half, as
    // checked above.
    EXPECT_EQ(sheet().lblStat(6).Caption(), "124") << "the sheet shows the new purse";

    monstersAttack();
    press('P', 4);
    EXPECT_EQ(messages(), (Lines{"Cannot pool gold while in combat!"}));
    // Only Ann remains, so both indexes must return to 0; index 1 would lie outside the party.
    gudtCharacters.ReDimPreserve(0);
    giActiveChar = giCurrentChar = 0;
    // The fight has to end first, or the combat refusal would come again in place of the one for a
    // party of one.
    for (long g = 0; g <= 3; ++g) gudtRoomGroups(g) = MonsterGroup{};
    press('P', 4);
    EXPECT_EQ(messages(), (Lines{"Nobody else in party to Pool to!"}));
}

// Adds the keys that ask for a stored character. These tests store their characters first and then
// call kelmazGetChars, because the choices come from the roster it reads and not directly from the
// file.
class PartyKeys : public Keys {
protected:
    // A stored character that is not in the party, standing in town with the party.
    static Character stranger(const std::string& name, Integer alignment) {
        Character c = character(name);
        c.Alignment = alignment;
        // Low hits make the healing visible when the character joins in town.
        c.Hits = 3;
        return c;
    }
    // Presses a key and answers the character list it opens, returning the names that were
    // offered. An empty answer presses Cancel. The result is empty if no list appeared, so a
    // caller can tell a refusal from a question.
    std::vector<std::string> offeredWhile(Integer key, Integer shift, const std::string& answer) {
        std::vector<std::string> offered;
        // The handler writes into a local list by reference, so the key has to be pressed before
        // this function returns.
        dialogs->onModal("frmInteract", [&, answer](vb::Form& f) {
            auto& q = static_cast<frmInteractForm&>(f);
            for (Integer i = 0; i < q.cmbCharacter.ListCount(); ++i) offered.push_back(q.cmbCharacter.List(i));
            if (answer.empty()) {
                vb::testing::click(q.cmdCancel);
            } else {
                q.cmbCharacter.setText(answer);
                vb::testing::click(q.cmdOK);
            }
        });
        press(key, shift);
        return offered;
    }
};

TEST_F(PartyKeys, AStoredCharacterJoinsUnlessThePartyIsFullOrOppositelyAligned) {
    store(stranger("Dee", 0));
    store(stranger("Eli", 2));
    openWindows({character("Ann"), character("Bob")});
    kelmazGetChars();

    // Both stored names are offered whatever their alignment; the check comes after the choice.
    // Eli with alignment 2 is turned away, while Dee with 0 is taken below.
    EXPECT_EQ(offeredWhile('A', 0, "Eli"), (Lines{"Dee", "Eli"}));
    EXPECT_EQ(messages(), (Lines{"\"Eli\" is oppositely aligned to one or more members of the party!"}));
    EXPECT_EQ(gudtCharacters.UBound(), 1) << "the party is as before";

    offeredWhile('A', 0, "Dee");
    ASSERT_EQ(gudtCharacters.UBound(), 2);
    // The name is a fixed-length field filled up with blanks, so it is trimmed before it is
    // compared.
    EXPECT_EQ(gudtCharacters(2).Name.trimmed(), "Dee");
    EXPECT_EQ(gudtCharacters(2).Hits, gudtCharacters(2).MaxHits) << "joining in town heals";
    EXPECT_EQ(frmParty.instance()->lblName(2).Caption().substr(0, 3), "Dee");

    // Four members, indexes 0 to 3, make a full party. The refusal must come before the list is
    // opened.
    gudtCharacters.ReDimPreserve(3);
    gudtCharacters(3) = character("Fay");
    dialogs->shown.clear();
    EXPECT_TRUE(press('A'));
    EXPECT_EQ(messages(), (Lines{"Your party is too full!"}));
    EXPECT_TRUE(shownBoxes().empty()) << "no question before the refusal";
}

TEST_F(PartyKeys, PickingUpAndPuttingDownABody) {
    Character gus = character("Gus");
    gus.Hits = 0;
    gus.Status = 1;
    store(gus);
    Character bob = character("Bob");
    bob.Hits = 0;
    bob.Status = 1;
    openWindows({character("Ann"), character("Cy")});
    // Bob is added dead and then saved, so the file holds two bodies, and only his place in the
    // party can keep him off the list. The save must precede kelmazGetChars for the roster to know
    // him.
    gudtCharacters.ReDimPreserve(2);
    gudtCharacters(2) = bob;
    kelcharSave(2);
    kelmazGetChars();

    EXPECT_EQ(offeredWhile('P', 0, "Gus"), (Lines{"Gus"})) << "a member of the party is no body to carry";
    const Integer gusIndex = rosterIndex("Gus");
    // Carrying uses one number for two kinds of load: 0 to 3 name a companion slot, and a stored
    // character is its roster index plus 4. A body at roster index 2 would thus be 6; -1 means
    // nothing is carried.
    EXPECT_EQ(gudtCharacters(0).Carrying, gusIndex + 4);
    EXPECT_EQ(messages(), (Lines{"\"Ann\" is now carrying \"Gus\"."}));

    // Ann is moved after picking up the body, so the stored position can equal 7 only if putting
    // it down writes her place into the record.
    gudtCharacters(0).X = 7;
    press('L');
    EXPECT_EQ(gudtCharacters(0).Carrying, -1);
    EXPECT_EQ(messages(), (Lines{"\"Ann\" is no longer carrying \"Gus\"."}));
    kelmazGetChars();
    Character stored;
    {
        // The block ends the file object's life as soon as the record has been read, before the
        // result is checked.
        CharFile file;
        file.read(gudtCharRoster(rosterIndex("Gus")).RecordNo, stored);
    }
    EXPECT_EQ(stored.X, 7) << "the body stays where it was put down";
}

TEST_F(PartyKeys, AJoinRefusedForItsPasswordItsDeathOrItsRecordLeavesThePartyAsItWas) {
    Character dee = stranger("Dee", 1);
    dee.Password = kelHashPassword("moss");
    store(dee);
    Character gus = stranger("Gus", 1);
    gus.Status = 1;
    gus.Hits = 0;
    store(gus);
    // The record number is kept because the emptying below goes to the file directly. The roster
    // still lists Ivy, so she can be chosen although her record no longer names her.
    const long ivyRecord = store(stranger("Ivy", 1));
    openWindows({character("Ann")});
    kelmazGetChars();
    {
        // Ivy's record is emptied after the roster was read.
        Character blank;
        blank.Name = " ";
        CharFile file;
        file.write(ivyRecord, blank);
    }

    // The rows are built after the roster was read, because one of them already asks for Gus's
    // index. A row lists every message and box it expects, so an extra question fails it too.
    struct Case {
        const char* what;
        std::vector<std::string> answers;  // the list's choice, then the password
        Integer carrying;                  // Ann carries this stored character (-1: nothing)
        Lines lines;
        Lines boxes;
        // clang-format off
    } cases[] = {
        {"the password question cancelled", {"=Dee", "<cancel>"}, -1, {}, {"Form|frmInteract", "Form|frmInteract"}},
        {"a wrong password", {"=Dee", "mist"}, -1, {}, {"Form|frmInteract", "Form|frmInteract", "SORRY!|Incorrect Password!"}},
        {"dead with no raise pending",
         {"=Gus"},
         -1,
         {"\"Gus\" is Dead!  Cast a Resurrect spell on the character to have them re-join!"},
         {"Form|frmInteract"}},
        {"dead and carried by the acting member", {"=Gus"}, rosterIndex("Gus"), {"Drop the character before you raise them!"}, {"Form|frmInteract"}},
        {"a record that is no longer there",
         {"=Ivy"},
         -1,
         {},
         {"Form|frmInteract", "ERROR!|An error occurred while trying\rto load Ivy!"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Forgets the boxes of the previous row, so that the comparison below covers this row
        // alone.
        dialogs->clear();
        // A stored character's index is shifted by 4 to keep it apart from the companion slots; -1
        // is passed through unshifted.
        member(0).Carrying = c.carrying < 0 ? Integer(-1) : static_cast<Integer>(c.carrying + 4);
        // Queued one at a time in the order the boxes appear: the choice from the list first, then
        // the password.
        for (const std::string& a : c.answers) answers({a});
        EXPECT_TRUE(press('A'));
        EXPECT_EQ(messages(), c.lines);
        EXPECT_EQ(shownBoxes(), c.boxes);
        EXPECT_EQ(gudtCharacters.UBound(), 0) << "nobody joined";
    }
    member(0).Carrying = -1;

    // With monsters about nobody is raised into the party.
    Character hal = stranger("Hal", 1);
    hal.Status = 1;
    hal.Hits = 0;
    hal.DungeonLevel = 1;
    // A raise is pending for Hal, so the refusal for a dead character without one does not apply
    // and the combat check is reached.
    hal.RaiseChance = 50;
    // Ann is copied before the party is built again from that copy.
    const Character ann = member(0);
    store(hal);
    party({ann});
    monstersAttack();
    answers({"=Hal"});
    press('A');
    EXPECT_EQ(messages(), (Lines{"Cannot raise character in Combat!"}));
    EXPECT_EQ(gudtCharacters.UBound(), 0);
}

TEST_F(PartyKeys, AHiddenBodyIsNotPickedUpAndACarriedCompanionIsLeftBehind) {
    Character gus = character("Gus");
    gus.Status = 1;
    gus.Hits = 0;
    gus.Options(2) = -1;  // hidden
    store(gus);
    Character ann = character("Ann");
    ann.Companions(1).Monster = 1;
    ann.Companions(1).Name = "Rex";
    // A value below 4 names a companion slot, so Ann carries Rex from slot 1 and no stored
    // character.
    ann.Carrying = 1;
    openWindows({ann});
    kelmazGetChars();

    answers({"=Gus"});
    EXPECT_TRUE(press('P'));
    EXPECT_EQ(messages(), (Lines{"\"Gus\" is Hidden!"}));
    EXPECT_EQ(member(0).Carrying, 1) << "the companion is still carried";

    // Rex is not a stored character with a record to go back to; putting him down empties his
    // slot.
    press('L');
    EXPECT_EQ(messages(), (Lines{"\"Ann\" is no longer carrying \"Rex\"."}));
    EXPECT_EQ(member(0).Carrying, -1);
    EXPECT_EQ(member(0).Companions(1).Monster, -1) << "the companion stays behind";
}

TEST_F(Keys, AnErrorInAKeyIsReportedAndTheKeyEnds) {
    openWindows({character("Ann")});
    // With no current form, the Escape key (27) reaches for an object that is not there. That
    // raises the error the log must name.
    gfrmCurrentForm = vb::FormRef();
    // The log must not exist yet, or the text found below could stem from an earlier error.
    EXPECT_FALSE(exists("KERROR.TXT"));
    press(27);
    EXPECT_NE(readFile("KERROR.TXT")
                  .find("\"Error 'Object variable or With block variable not set' Occurred in "
                        "MAINMOD2:kelcharProcessKey.  Please Report.\""),
              std::string::npos)
        << readFile("KERROR.TXT");
}

// A failing button of the control panel is reported under the panel's name and ends that click;
// the panel stays open.
TEST_F(Keys, AnErrorInAControlPanelButtonIsReportedAndTheClickEnds) {
    openWindows({character("Ann")});
    // Key 121 is F10, which opens the control panel.
    ASSERT_TRUE(press(121));
    giActiveChar = 7;  // no such member: OK cannot write the options
    vb::testing::click(frmControlPanel.instance()->cmdCommand(0));
    // Restored before the panel is closed, so that Cancel works with a member that exists.
    giActiveChar = 0;
    EXPECT_NE(readFile("KERROR.TXT").find("Error 'Subscript out of range' occurred in FRMCONTR:cmdCommand_Click."),
              std::string::npos)
        << readFile("KERROR.TXT");
    EXPECT_TRUE(frmControlPanel.isLoaded());
    vb::testing::click(frmControlPanel.instance()->cmdCommand(1));
}

// Adjust to Display on every window: each takes its place and size of the layout for the client
// area, all inside it and none over another, larger on a larger screen and smaller with Large
// Fonts, their fonts following; the saved places are the windows' own.
TEST_F(Keys, AdjustToDisplayKeepsEveryWindowInsideAndApart) {
    struct Case {
        int w, h;
        Integer answer;
    };
    // Holds the font size of the previous row, so the order of the rows matters: the second must
    // exceed the first, and the third, on the same screen but with large fonts, must fall below
    // the second.
    double before = 0;
    for (const Case& c : {Case{800, 600, vb::vbNo}, Case{1280, 960, vb::vbNo}, Case{1280, 960, vb::vbYes}}) {
        SCOPED_TRACE(std::to_string(c.w) + (c.answer == vb::vbYes ? " large fonts" : ""));
        // The screen size is set before the windows open, so that they are created for it.
        vb::Screen.setSizePixels(c.w, c.h);
        openWindows({character("Ann")});
        ASSERT_TRUE(press(121));
        frmControlPanelForm& panel = *frmControlPanel.instance();
        // Queued for the question about large fonts, which the click on the next button asks.
        dialogs->answer(c.answer);
        vb::testing::click(panel.cmdCommand(4));
        vb::testing::flush();
        const ClientArea area = kelClientArea();
        std::vector<std::pair<Integer, vb::Form*>> open = {{0, frmCharStat1.instance()},
                                                           {2, frmCharStat3.instance()},
                                                           {3, frmCharStat4.instance()},
                                                           {17, frmParty.instance()}};
        for (auto [slot, f] : open) {
            SCOPED_TRACE(f->Name());
            EXPECT_GE(f->Left(), 0);
            EXPECT_GE(f->Top(), 0);
            // The extra twip allows for rounding when places are converted; a window may not stick
            // out by more.
            EXPECT_LE(f->Left() + f->Width(), area.width + 1);
            EXPECT_LE(f->Top() + f->Height(), area.height + 1);
            const CharWindowPos& saved = gudtCharacters(0).WindowPos(slot);
            // Fifteen twips are one pixel at the usual screen resolution, so the saved place may
            // differ from the real one by a pixel at most.
            EXPECT_NEAR(saved.Left, f->Left(), 15);
            EXPECT_NEAR(saved.Width, f->Width(), 15);
            EXPECT_TRUE(vb::testing::captionsThatDoNotFit(*f).empty()) << vb::testing::captionsThatDoNotFit(*f).front();
            for (auto [otherSlot, g] : open) {
                // Looks at each pair once and skips the window itself; the slot numbers serve as
                // the order.
                if (otherSlot <= slot) continue;
                // Two rectangles are apart when one ends before the other begins in at least one
                // direction. Edges that touch count as apart, since the comparisons allow
                // equality.
                const bool apart = f->Left() + f->Width() <= g->Left() || g->Left() + g->Width() <= f->Left() ||
                                   f->Top() + f->Height() <= g->Top() || g->Top() + g->Height() <= f->Top();
                EXPECT_TRUE(apart) << f->Name() << " and " << g->Name();
            }
        }
        const double font = frmCharStat1.instance()->lblStat(0).FontSize();
        // The first row matches neither branch, as it has nothing to be compared with and only
        // supplies the starting size.
        if (c.w == 1280 && c.answer == vb::vbNo) {
            EXPECT_GT(font, before) << "the fonts grow with the windows";
        } else if (c.answer == vb::vbYes) {
            EXPECT_LT(font, before) << "large fonts: smaller windows";
        }
        before = font;
        vb::testing::click(panel.cmdCommand(1));
        // The windows are unloaded, so the next row opens new ones for its own screen size.
        kelUnloadGameForms();
    }
}

TEST_F(Keys, TheControlPanelListsTheGameWindowsAndKeepsTheOptionsUntilOK) {
    Character ann = character("Ann");
    ann.Options(2) = -1;  // hidden
    openWindows({ann});
    frmCharStat1.instance()->setCaption("\"Ann\"");
    EXPECT_TRUE(press(121));
    ASSERT_TRUE(frmControlPanel.isLoaded());
    frmControlPanelForm& panel = *frmControlPanel.instance();
    std::vector<std::string> listed;
    for (Integer i = 0; i < panel.lstWindows.ListCount(); ++i) listed.push_back(panel.lstWindows.List(i));
    EXPECT_EQ(listed, (Lines{"<ALL>", "\"Ann\"", "Objects & Spells (39 slots free)", "Messages", "Party Information"}));
    // The first box shows option 2, which is -1 for a hidden character; the box with index 2
    // belongs to option 4.
    EXPECT_EQ(panel.chkCheck(0).Value(), vb::vbChecked);
    EXPECT_EQ(panel.chkCheck(2).Value(), vb::vbUnchecked);
    EXPECT_TRUE(vb::testing::captionsThatDoNotFit(panel).empty());
    EXPECT_GE(panel.Width(), 4245) << "on 1024 x 768 the dialog is not smaller than designed";
    EXPECT_LE(panel.Left() + panel.Width(), vb::Screen.Width());

    // Reset of every window: the leader's saved sizes go back to the defaults, the automap's in
    // twips like every other place.
    gudtCharacters(0).WindowPos(17).Width = 99;
    // The width of 99 set just before is no default, so finding the default afterwards proves that
    // the reset wrote it.
    vb::testing::click(panel.cmdCommand(2));
    EXPECT_EQ(gudtCharacters(0).WindowPos(17).Width, gudtWindowSlots(17).DefaultWidth);
    EXPECT_EQ(gudtCharacters(0).WindowPos(kAutoMapSlot).Width, gudtWindowSlots(kAutoMapSlot).DefaultWidth * 15);

    // The box is ticked and then abandoned with Cancel. The option must still be 0, because the
    // panel writes to the character only on OK.
    vb::testing::click(panel.chkCheck(2));
    vb::testing::click(panel.cmdCommand(1));
    EXPECT_EQ(gudtCharacters(0).Options(4), 0) << "Cancel writes nothing";
    press(121);
    // The panel was unloaded by Cancel, so the new one is fetched through instance() and the
    // earlier reference is no longer used.
    vb::testing::click(frmControlPanel.instance()->chkCheck(2));
    vb::testing::click(frmControlPanel.instance()->chkCheck(0));
    vb::testing::click(frmControlPanel.instance()->cmdCommand(0));
    EXPECT_FALSE(frmControlPanel.isLoaded());
    // The two clicks go in opposite directions: one option turns from 0 to -1, the other from -1
    // to 0, so OK must write both on and off.
    EXPECT_EQ(gudtCharacters(0).Options(4), -1);
    EXPECT_EQ(gudtCharacters(0).Options(2), 0);
}

// F1 opens the page of the window it is pressed in; from the control panel, which stays on top,
// the help stays on top too, so it is seen in front of it.
TEST_F(Keys, F1OpensEachGameWindowsPageAndFromTheControlPanelInFrontOfIt) {
    frmMain->Show();
    openWindows({character("Ann")});
    frmCharStat3->Show();
    struct Case {
        vb::Form* window;
        vb::Long page;
    };
    for (Case c :
         {Case{frmCharStat1.instance(), help_contexts::kCharacterSheet},
          Case{frmCharStat3.instance(), help_contexts::kObjects},
          Case{frmCharStat4.instance(), help_contexts::kMessages}, Case{frmParty.instance(), help_contexts::kParty}}) {
        SCOPED_TRACE(c.page);
        ASSERT_NE(c.window, nullptr);
        // The page depends on the window that has the focus, so it is moved before F1 is pressed.
        c.window->SetFocus();
        vb::testing::key(*c.window, vb::vbKeyF1, 0);
        ASSERT_EQ(help::shownContext(), c.page);
        EXPECT_FALSE(help::helpWindow()->windowFlags() & Qt::WindowStaysOnTopHint);
        // Closing the help between rows makes each check see a newly opened page and a new window,
        // not the flags of the previous one.
        win32::WinHelpA(0, vb::App::HelpFile(), win32::HELP_QUIT, 0);
    }
    press(121);
    ASSERT_TRUE(frmControlPanel.isLoaded());
    vb::testing::key(*frmControlPanel.instance(), vb::vbKeyF1, 0);
    ASSERT_EQ(help::shownContext(), help_contexts::kControlPanel);
    EXPECT_TRUE(help::helpWindow()->windowFlags() & Qt::WindowStaysOnTopHint);
    vb::testing::click(frmControlPanel.instance()->cmdCommand(1));
    win32::WinHelpA(0, vb::App::HelpFile(), win32::HELP_QUIT, 0);
}

// The expected texts use the SendKeys notation: + for Shift, ^ for Ctrl and % for Alt, with the
// key in parentheses and named keys in braces. Shift also picks the character, so key 188 gives a
// comma alone and "+(<)" with Shift. Shift and Ctrl together (3) give neither prefix, as in the
// plain "z", and the Shift key on its own gives no text at all.
TEST(KeyQueue, EachQueuedKeyBecomesItsTypedText) {
    struct Case {
        Integer key, shift;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        {112, 0, "{F1}"},  {121, 2, "^({F10})"}, {9, 4, "%({TAB})"}, {13, 0, "{ENTER}"}, {27, 0, "{ESC}"},
        {37, 0, "{LEFT}"}, {40, 1, "+({DOWN})"}, {16, 1, ""},        {188, 1, "+(<)"},   {188, 0, ","},
        {190, 1, "+(>)"},  {65, 0, "a"},         {65, 1, "+(A)"},    {90, 3, "z"},       {49, 0, "1"},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(kelQueuedKeyText(c.key, c.shift), c.text) << c.key << "/" << c.shift;
}

}  // namespace
}  // namespace keldar
