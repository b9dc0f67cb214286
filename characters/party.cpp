/*
 * Keeps three slot numbers in step with the party array: giCurrentChar for the member shown,
 * giLoopChar for the one in focus and giActiveChar for the one acting. The switch functions set
 * these first and then redraw, because the drawing calls mostly take no slot.
 * kelmulUpdateCharacterList is where members without hits are taken out; unloading a member moves
 * the later ones down a slot, so it corrects giActiveChar before it switches and redraws. Joining
 * and leaving both end in that list pass when the party window is loaded.
 */
#include "characters/party.h"

#include "characters/character_notices.h"
#include "characters/companions.h"
#include "characters/death.h"
#include "characters/game_state.h"
#include "characters/party_position.h"
#include "characters/wording.h"
#include "city/city_notices.h"
#include "dungeon/dungeon_notices.h"
#include "dungeon/who_is_here.h"
#include "monsters/room_groups.h"
#include "monsters/room_notices.h"
#include "platform/vb/dialogs.h"
#include "startup/character_file.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/messages.h"
#include "startup/screen_state.h"

namespace keldar {

// A dead leader on level 0 gives false, so kelmulSwitch then takes its dungeon branch.
bool kelPartyInTown() {
    const Character& leader = gudtCharacters(0);
    return leader.DungeonLevel <= 0 && leader.Status == 0;
}

void kelmulSwitch(vb::Integer slot) {
    kelGuard("MULTIMOD:kelmulSwitch", "", [&] {
        kelPartyHighlightRow(-1);  // every row black and plain until the acting one is marked
        giLoopChar = slot;
        giActiveChar = slot;
        for (vb::Integer q = 0; q <= 9; ++q) kelcharShowBuffer(q);
        if (kelPartyInTown()) {
            kelMakeCityWindowCurrent();
            kelUpdateCityServiceWindows(CharDataRequest::Update);
            // Only this branch changes giCurrentChar. In the dungeon the acting member can differ
            // from the one whose sheet is shown.
            kelmulSwitchChar(slot);
        } else {
            kelSetDungeonCaption("Dungeon (" + gudtCharacters(slot).Name.trimmed() + ")");
            monShowCursor();
            const vb::Integer room = gudtCharacters(0).Area;
            if (gudtRoomHeader.TrapKind >= 0) monShowChest(room);
            if (monCountMonsters() > 0) monShowMonsters(room);
        }
        kelPartyHighlightRow(slot);
        kelRepaintCharacterSheetPage1();
        kelcharShowExpNeeded(giLoopChar, 9);
        kelcharShowExpNeeded(giLoopChar, 10);
    });
}

void kelmulSwitchChar(vb::Integer slot) {
    kelGuard("kelmulSwitchChar", ".", [&] {
        giCurrentChar = slot;
        giLoopChar = slot;
        giActiveChar = slot;
        kelcharStats(SheetForce::WhenActing, SheetSection::Caption);
        kelcharStats(SheetForce::WhenActing, SheetSection::Portrait);
        kelcharStats(SheetForce::WhenActing, SheetSection::All);
        kelShowMemberInCharacterWindows(slot);
        for (vb::Integer q = 0; q <= 9; ++q) kelcharShowBuffer(q);
        kelRepaintShownSheetPage();
        if (kelIsDungeonWindowLoaded())
            kelSetDungeonCaption(kelPartyOfOne() ? std::string("Dungeon")
                                                 : "Dungeon (" + gudtCharacters(giActiveChar).Name.trimmed() + ")");
    });
}

void kelmulRefreshParty() {
    kelUpdateBankWindow(CharDataRequest::Update);
    // The newest member sits in the last slot, so a caller must have loaded the member before
    // calling this.
    kelcharGetCarry(static_cast<vb::Integer>(gudtCharacters.UBound()));
    // The window is shown before the list is updated, since the list update does nothing while the
    // window is not loaded.
    kelShowPartyWindow();
    kelPartyUpdateCharacterList();
    kelcharStats(SheetForce::WhenActing, SheetSection::PartyLine);
    kelFocusCurrentWindow();
}

void kelPartyUpdateCharacterList() {
    if (kelIsPartyWindowLoaded()) kelmulUpdateCharacterList();
}

void kelmulUpdateCharacterList() {
    kelGuard("FRMGROUP:modUpdateCharacterList", ".", [&] {
        // A leader alone is never taken out here, even without hits; the loop below stops for the
        // same reason once one member is left.
        if (gudtCharacters.UBound() == 0) {
            kelPartyUpdateStats();
            return;
        }
        bool someoneDied = false;
        bool shownDied = false;
        for (long i = 0; i <= gudtCharacters.UBound(); ++i) {
            if (gudtCharacters.UBound() == 0) break;
            Character& c = gudtCharacters(i);
            if (c.Hits > 0) continue;
            const Integer slot = static_cast<Integer>(i);
            someoneDied = true;
            c.Hits = 0;
            if (c.DungeonLevel == gudtCharacters(0).DungeonLevel)
                kelAddMessage("\"" + c.Name.trimmed() + "\" has died!");
            if (c.Status == 0) kelcharSetDead(slot, 1);
            if (slot == giCurrentChar) shownDied = true;
            // Members above the leaving slot move down by one: with slot 1 leaving, an acting
            // member in slot 3 becomes slot 2.
            if (slot < giActiveChar) --giActiveChar;
            // Copies hits and status to the roster as well as the position, so it has to run after
            // the death is set and while the member still has a slot.
            kelmulUpdatePosition();
            // The size tells whether the unload worked. With slots 0 to 2 and slot 1 dead it drops
            // from 2 to 1, the old slot 2 becomes 1, and index 1 is looked at again.
            const long before = gudtCharacters.UBound();
            kelcharUnload(slot);
            if (giActiveChar > gudtCharacters.UBound()) giActiveChar = static_cast<Integer>(gudtCharacters.UBound());
            // A member that could not be saved stays in the party: go on with the next slot.
            if (gudtCharacters.UBound() < before) --i;
            kelmazLookAround(0, 0);
        }
        const Integer last = static_cast<Integer>(gudtCharacters.UBound());
        if (giActiveChar > last) giActiveChar = last;
        if (someoneDied) kelmazShowMaze();
        kelmazLookAround(0, 0);
        if (shownDied) kelmulSwitchChar(giActiveChar);
        kelPartyShowRows();
        kelcharStats(SheetForce::WhenActing, SheetSection::PartyLine);
        kelmulSwitch(giActiveChar);
        if (gudtCharacters(0).DungeonLevel > 0) {
            kelmazGetChars();
            kelmazLookAround(0, 0);
        }
        kelPartyUpdateStats();
    });
}

void kelmulUpdatePartyStats() { kelPartyUpdateStats(); }

// The list pass can take out members without hits, so slot numbers a caller holds may name someone
// else afterwards.
void kelmulUpdatePartyList() {
    kelPartyUpdateCharacterList();
    kelcharStats(SheetForce::WhenActing, SheetSection::PartyLine);
}

void kelmulLeaveParty(vb::Integer slot) {
    const std::string who = kelQuotedName(slot);
    if (gudtCharacters(0).DungeonLevel > 0 && monCountMonsters() > 0) {
        kelAddMessage(who + " cannot leave while monsters are in the area!");
        return;
    }
    if (giLoopChar == 0) {
        kelAddMessage("Leader cannot leave Party!");
        return;
    }
    if (vb::MsgBox("Ask " + who + " to Leave?", vb::vbQuestion | vb::vbYesNo, "Leave") != vb::vbYes) return;
    kelcharUnload(slot);
    kelmulUpdatePartyList();
    // In the dungeon kelmulSwitch leaves the shown member as it was, so kelmulSwitchChar follows
    // to bring the sheet to the acting one.
    kelmulSwitch(giActiveChar);
    kelmulSwitchChar(giActiveChar);
    kelUpdateBankWindow(CharDataRequest::Update);
}

}  // namespace keldar
