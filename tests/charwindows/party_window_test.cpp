// The party window: its rows, the members who die, rearranging by dragging rows, what may be
// dropped on a row, the experience lines under the rows, and the party options window.
#include "charwindows/party_window.h"
#include "characters/game_state.h"
#include "characters/guild_costs.h"
#include "characters/party.h"
#include "charwindows/frmPartyOptions.h"
#include "combat/combat_actions.h"
#include "monsters/room_groups.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "tests/charwindows/character_windows_fixture.h"

namespace keldar {
namespace {

using vb::Integer;
using Lines = std::vector<std::string>;

// Drives the party window with simulated clicks, drags and refresh calls, then checks captions,
// colours, messages and the global party data behind them. openWindows puts a test's own
// characters into gudtCharacters; from then on the tests change that array and the other globals
// directly, so a refresh has to run before the rows are read again. The fixture helpers join a
// row's columns into one string and turn the shared state into a fight. Messages are compared
// exactly, and a later check expects only what was said since the previous read.
class Party : public test::CharacterWindowsTest {
protected:
    frmPartyForm& window() { return *frmParty.instance(); }
    std::string row(Integer r) {
        frmPartyForm& w = window();
        return w.lblName(r).Caption() + "|" + w.lblHits(r).Caption() + "|" + w.lblStatus(r).Caption() + "|" +
               w.lblOption(r).Caption();
    }
    // The party on level 1 with live hostile monsters in its room.
    void monstersAttack() {
        // Every member is moved, not just the leader, so the whole party stands on the same level
        // as the fight.
        for (long i = 0; i <= gudtCharacters.UBound(); ++i) gudtCharacters(i).DungeonLevel = 1;
        gudtRoomGroups(0).Hostile = 1;
        // All four groups are emptied before group 0 gets its two monsters. A test can therefore
        // end the fight by setting that one count back to 0.
        for (long g = 0; g <= 3; ++g) gudtRoomGroups(g).Count = 0;
        gudtRoomGroups(0).Count = 2;
        gudtRoomGroups(0).MonsterIndex = 1;
    }
};

TEST_F(Party, RowsShowEveryMemberWithColoursForTheActingOneAndForConditions) {
    Character bob = character("Bob");
    // Two conditions at once: the status column joins a two-letter code for each, giving "PoPa"
    // instead of "OK".
    bob.Conditions(0) = 2;
    bob.Conditions(2) = 1;
    bob.Hits = 7;
    openWindows({character("Ann"), bob, character("Cy")});
    frmPartyForm& w = window();
    EXPECT_EQ(w.miRowCount, 3);
    // The name column is padded with blanks, so the second row is compared only from its first bar
    // onwards.
    EXPECT_EQ(vb::RTrim(row(0)), "Ann                           |20/20|OK|None");
    EXPECT_EQ(row(1).substr(row(1).find('|')), "|7/20|PoPa|None");
    EXPECT_EQ(w.lblStatus(0).ForeColor(), vb::RGB(0, 0, 128));
    EXPECT_EQ(w.lblStatus(1).ForeColor(), vb::RGB(128, 0, 0));
    EXPECT_GT(w.lblName(1).Top(), w.lblName(0).Top()) << "each row under the one above";

    // The click lands on the status column, not the name, to show that the whole row reacts. The
    // loop then checks that exactly one row carries the green, bold marking.
    vb::testing::click(w.lblStatus(2));
    EXPECT_EQ(giActiveChar, 2) << "any column chooses the member";
    for (Integer r = 0; r <= 2; ++r) {
        const bool acting = r == 2;
        EXPECT_EQ(w.lblName(r).ForeColor(), acting ? vb::RGB(0, 128, 0) : vb::vbBlack) << r;
        EXPECT_EQ(w.lblHits(r).ForeColor(), acting ? vb::RGB(0, 128, 0) : vb::vbBlack) << r;
        EXPECT_EQ(w.lblName(r).FontBold(), acting) << r;
    }
    EXPECT_EQ(giCurrentChar, 2) << "in town the acting member is shown too";

    // A queued action shows until no monster is left, then the refresh clears it.
    gudtCombatActions(1).Action = 1;
    monstersAttack();
    kelPartyUpdateStats();
    EXPECT_EQ(w.lblOption(1).Caption(), "Fight");
    gudtRoomGroups(0).Count = 0;
    kelPartyUpdateStats();
    EXPECT_EQ(w.lblOption(1).Caption(), "None");
    // The refresh resets the stored action itself and not only its caption, so nothing stays
    // queued once the room is empty.
    EXPECT_EQ(gudtCombatActions(1).Action, 0);

    // Rows of members who left are hidden, not destroyed.
    gudtCharacters.ReDimPreserve(0);
    // Member 2 was acting and no longer exists after the array shrank to one entry. Both indexes
    // must point at a valid member before the refresh uses them.
    giActiveChar = giCurrentChar = 0;
    kelPartyUpdateCharacterList();
    // miRowCount counts the rows made so far, not the members: it stays 3 while the party is down
    // to one.
    EXPECT_EQ(w.miRowCount, 3);
    EXPECT_TRUE(w.lblName(0).Visible());
    EXPECT_FALSE(w.lblName(1).Visible());
    EXPECT_FALSE(w.lblOption(2).Visible());
}

TEST_F(Party, DeadMembersAreAnnouncedAndRemovedButTheLastStays) {
    openWindows({character("Ann"), character("Bob"), character("Cy")});
    // The acting member is one of those about to die, so index 2 becomes invalid during the
    // refresh and has to fall back to 0.
    giActiveChar = 2;
    gudtCharacters(1).Hits = -3;
    gudtCharacters(1).DungeonLevel = 4;  // away from the leader: no announcement
    // Zero hits already count as dead, just as -3 does. Two neighbouring members fall in the same
    // call, so removing one must not make the pass miss the other.
    gudtCharacters(2).Hits = 0;
    kelPartyUpdateCharacterList();
    EXPECT_EQ(messages(), (Lines{"\"Cy\" has died!"}));
    ASSERT_EQ(gudtCharacters.UBound(), 0);
    EXPECT_EQ(giActiveChar, 0);
    EXPECT_EQ(window().lblName(0).Caption().substr(0, 3), "Ann");
    EXPECT_FALSE(window().lblName(1).Visible());
    EXPECT_FALSE(window().lblName(2).Visible());

    gudtCharacters(0).Hits = 0;
    kelPartyUpdateCharacterList();
    EXPECT_EQ(gudtCharacters.UBound(), 0) << "the last member stays, whatever its hits";
    EXPECT_TRUE(messages().empty());
    // Status 2 is set together with a condition to show which wins: the caption reads "Stoned" and
    // the condition's code does not appear.
    gudtCharacters(0).Status = 2;
    gudtCharacters(0).Conditions(0) = 1;
    kelPartyUpdateStats();
    EXPECT_EQ(window().lblStatus(0).Caption(), "Stoned") << "a dead member is never shown as OK";
    EXPECT_EQ(window().lblStatus(0).ForeColor(), vb::RGB(128, 0, 0));
    kelmazGetChars();
    // Bob died without an announcement, yet he must be stored dead exactly like Cy.
    for (const char* dead : {"Bob", "Cy"}) {
        const Integer r = rosterIndex(dead);
        // A negative index means the name was not found, so the test stops here before using it on
        // the roster.
        ASSERT_GE(r, 0);
        EXPECT_NE(gudtCharRoster(r).DeadStatus, 0) << dead << " is stored dead";
    }
}

TEST_F(Party, DraggingARowOntoAnotherRearrangesTheParty) {
    openWindows({character("Ann"), character("Bob"), character("Cy")});
    frmPartyForm& w = window();
    gudtCombatActions(2).Action = 2;
    // The drag starts on a name and ends on a hits label, so the drop does not depend on hitting
    // the same column.
    vb::simulateDrag(w.lblName(2), w.lblHits(0), 5, 5);
    EXPECT_EQ(gudtCharacters(0).Name.trimmed(), "Cy");
    // The two members trade places and Bob stays in the middle. Inserting Cy at the front would
    // have given Cy, Ann, Bob instead.
    EXPECT_EQ(gudtCharacters(2).Name.trimmed(), "Ann");
    EXPECT_EQ(giActiveChar, 0) << "the dragged member acts";
    EXPECT_EQ(messages(), (Lines{"\"Cy\" is now party leader!"}));
    EXPECT_EQ(w.lblName(0).Caption().substr(0, 2), "Cy");
    EXPECT_EQ(w.lblName(0).BackColor(), vb::RGB(255, 255, 224));

    // Onto itself: only selected.
    vb::simulateDrag(w.lblName(1), w.lblName(1), 5, 5);
    EXPECT_EQ(giActiveChar, 1);
    EXPECT_EQ(gudtCharacters(1).Name.trimmed(), "Bob");
    EXPECT_TRUE(messages().empty());

    // In the dungeon while monsters fight, rows stay.
    monstersAttack();
    vb::simulateDrag(w.lblName(1), w.lblName(0), 5, 5);
    EXPECT_EQ(messages(), (Lines{"You cannot rearrange the party during combat!"}));
    EXPECT_EQ(gudtCharacters(0).Name.trimmed(), "Cy");
}

TEST_F(Party, GiftsAreRefusedInCombatAndOnTheGiversOwnRow) {
    openWindows({character("Ann"), character("Bob")});
    frmPartyForm& w = window();
    frmCharStat1Form& sheet = *frmCharStat1.instance();
    // The gold figure belongs to the character sheet, so this drag goes from one window to
    // another.
    vb::Label& gold = sheet.lblStat(6);
    EXPECT_EQ(gold.Tag(), "GOLD");

    // Gold and banked items light the row up while they are over it; a row does not.
    w.lblName(1).DragOver(gold, 5, 5, vb::vbEnter);
    EXPECT_EQ(w.lblName(1).BackColor(), vb::RGB(0, 128, 128));
    // Leaving must put the resting colour back, or a row the drag merely passed over would stay
    // lit.
    w.lblName(1).DragOver(gold, 5, 5, vb::vbLeave);
    EXPECT_EQ(w.lblName(1).BackColor(), vb::RGB(255, 255, 224));
    w.lblName(1).DragOver(w.lblName(0), 5, 5, vb::vbEnter);
    EXPECT_EQ(w.lblName(1).BackColor(), vb::RGB(255, 255, 224));

    monstersAttack();
    vb::simulateDrag(gold, w.lblName(1), 5, 5);
    EXPECT_EQ(messages(), (Lines{"You cannot give items or gold during combat!"}));
    EXPECT_EQ(gudtCharacters(1).Gold, vb::Currency(0));
}

TEST_F(Party, TheGoldFigureGivesTheWholePurseButNeverMoreThanItHolds) {
    Character ann = character("Ann");
    ann.Gold = vb::Currency::fromDouble(13.5);
    openWindows({ann, character("Bob")});
    frmPartyForm& w = window();
    vb::Label& gold = frmCharStat1.instance()->lblStat(6);
    vb::simulateDrag(gold, w.lblName(0), 5, 5);
    EXPECT_EQ(gudtCharacters(0).Gold, vb::Currency::fromDouble(13.5)) << "onto the giver's own row: nothing";
    vb::simulateDrag(gold, w.lblName(1), 5, 5);
    // Only whole gold moves: of 13.5, Bob gets 13 and Ann keeps 0.5. Rounding up to 14 would take
    // more than she has.
    EXPECT_EQ(gudtCharacters(1).Gold, vb::Currency(13));
    EXPECT_EQ(gudtCharacters(0).Gold, vb::Currency::fromDouble(0.5));
    EXPECT_EQ(giActiveChar, 0) << "a gift selects no member";
    EXPECT_FALSE(messages().empty());
}

TEST_F(Party, TheExperienceLinesTellWhatTheNextLevelNeeds) {
    openWindows({character("Ann")});
    Character& ann = gudtCharacters(0);
    // The guild level is fixed before the experience requirement is asked for, and the expected
    // texts are built from that answer and this level.
    ann.Guilds(ann.Guild).Level = 1;
    frmPartyForm& w = window();
    const vb::Long needed = kelcharGetExp(0);
    // With a requirement of zero, the first case below would already have enough experience and
    // would not show the level line.
    ASSERT_GT(needed, 0);
    struct Case {
        vb::Long experience, pin;
        const char* line;
    };
    const std::string next = std::to_string(ann.Guilds(ann.Guild).Level + 1);
    // Below the requirement the line names the next level; its text depends on the computed
    // amount, so nullptr stands for it. From the requirement on, the pin decides: equal values
    // read "Pinned", otherwise the line shows pin minus experience, such as 1,000 when the pin
    // lies 1,000 higher.
    const Case cases[] = {
        {0, 0, nullptr},
        {needed, needed, "You are Pinned."},
        {needed + 50, needed + 50, "You are Pinned."},
        {needed + 50, needed, "You need -50 more experience to pin."},
        {needed, needed + 1000, "You need 1,000 more experience to pin."},
    };
    for (const Case& c : cases) {
        ann.Experience = vb::Currency(c.experience);
        ann.PinExperience = c.pin;
        kelcharShowExpNeeded(0, 9);
        EXPECT_EQ(w.lblExperience.Caption(), c.line ? c.line
                                                    : "You need " + FormatMoney(vb::Currency(needed), 0) +
                                                          " more experience for level " + next + ".");
    }
    ann.Gold = vb::Currency(1234567);
    // The second argument selects the line: 9 above filled the experience line, while 10 and 11
    // must both leave the purse in the gold line.
    kelcharShowExpNeeded(0, 10);
    EXPECT_EQ(w.lblGold.Caption(), "You have 1,234,567 Gold on you.");
    kelcharShowExpNeeded(0, 11);
    EXPECT_EQ(w.lblGold.Caption(), "You have 1,234,567 Gold on you.");

    // The F5 messages: the level line and the quest.
    ann.Experience = vb::Currency(needed);
    // Experience equal to the pin keeps the first message the same for all the quests, so only the
    // quest line varies in the loop.
    ann.PinExperience = needed;
    CharGuild& g = ann.Guilds(ann.Guild);
    const std::string gold = FormatMoney(vb::Currency(kelcharGetGold(0)), 0);
    struct Quest {
        Integer kind, target, done;
        std::string line;
    };
    // Monster and item targets are given by Code, not by table index, and target -999 is expected
    // to name monster 0. Kind 7 adds no line until QuestDone is set, and then only reports
    // completion.
    const Quest quests[] = {
        {0, 0, 0, ""},
        {1, gudtMonsters(3).Code, 0, "You must defeat one " + gudtMonsters(3).Name + "."},
        {3, -999, 0, "You must return with one " + gudtMonsters(0).Name + " as a companion."},
        {2, gudtItems(5).Code, 0, "You must return with one " + gudtItems(5).Name + "."},
        {7, 0, 0, ""},
        {7, 0, 1, "Your quest has been completed."},
    };
    for (const Quest& q : quests) {
        g.QuestKind = q.kind;
        g.QuestTarget = q.target;
        g.QuestDone = q.done;
        kelcharShowExpQuest();
        Lines expected{"You are Pinned and need " + gold + " gold for level " + next + "."};
        if (!q.line.empty()) expected.push_back(q.line);
        EXPECT_EQ(messages(), expected) << q.kind;
    }
    // Short of the level's experience, and past it but short of the pin.
    g.QuestKind = 0;
    // Being 25 short of the level is reported first. Once the level's experience is reached, the
    // same message counts towards the pin instead, here 1,000, and still names the gold and the
    // level.
    ann.Experience = vb::Currency(needed - 25);
    kelcharShowExpQuest();
    EXPECT_EQ(messages(), Lines{"You need 25 more experience and " + gold + " gold for level " + next + "."});
    ann.Experience = vb::Currency(needed);
    ann.PinExperience = needed + 1000;
    kelcharShowExpQuest();
    EXPECT_EQ(messages(), Lines{"You need 1,000 more experience to pin and " + gold + " gold for level " + next + "."});
}

TEST_F(Party, OptionsAreStoredAsTheyAreChosen) {
    Character ann = character("Ann"), bob = character("Bob"), cy = character("Cy");
    ann.Options(5) = 7;
    bob.Options(5) = 1;
    cy.Options(5) = 99;
    openWindows({ann, bob, cy});
    std::vector<std::string> seen;
    // The handler must be registered before the window is shown, because it plays the user's part
    // while the modal window is open.
    dialogs->onModal("frmPartyOptions", [&](vb::Form& f) {
        auto& o = static_cast<frmPartyOptionsForm&>(f);
        EXPECT_EQ(o.lstCharacters.ListCount(), 3);
        // Captions of all set options are joined, so two options set at once would show up in the
        // text. A dash means the buffer list is disabled.
        auto shown = [&] {
            std::string s;
            for (Integer k = 0; k <= 3; ++k)
                if (o.optOption(k).Value()) s += o.optOption(k).Caption();
            return s + "|" + (o.cmbBuffer.Enabled() ? o.cmbBuffer.Text() : std::string("-"));
        };
        seen.push_back(shown());  // the leader, selected on opening
        vb::testing::choose(o.lstCharacters, 1);
        seen.push_back(shown());
        // Choosing the buffer option enables the list and starts it at buffer 1. Entry 7 then
        // reads 8, because list entries count from 0.
        vb::testing::click(o.optOption(3));
        seen.push_back(shown());
        vb::testing::choose(o.cmbBuffer, 7);
        seen.push_back(shown());
        vb::testing::click(o.optOption(1));
        seen.push_back(shown());
        vb::testing::choose(o.lstCharacters, 2);
        seen.push_back(shown());
        // This click ends the modal window, so that kelShowPartyOptions returns and the stored
        // options can be checked.
        vb::testing::click(o.cmdCommand);
    });
    kelShowPartyOptions();
    EXPECT_EQ(seen, (Lines{"Buffer|5", "Fight|-", "Buffer|1", "Buffer|8", "Fight|-", "Nothing|-"}));
    EXPECT_EQ(gudtCharacters(0).Options(5), 7) << "looking changes nothing";
    // Bob started at 1 and passed through buffers 1 and 8, so this value comes from the last click
    // on "Fight".
    EXPECT_EQ(gudtCharacters(1).Options(5), 1);
    // 99 is displayed as "Nothing", but selecting the member must not write that back.
    EXPECT_EQ(gudtCharacters(2).Options(5), 99) << "a value no window stores is left alone";
    EXPECT_FALSE(frmPartyOptions.isLoaded());
}

}  // namespace
}  // namespace keldar
