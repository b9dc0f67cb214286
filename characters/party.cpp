#include "characters/party.h"

#include "characters/character_notices.h"
#include "characters/companions.h"
#include "characters/game_state.h"
#include "characters/wording.h"
#include "city/city_notices.h"
#include "dungeon/dungeon_notices.h"
#include "monsters/room_groups.h"
#include "monsters/room_notices.h"
#include "platform/vb/dialogs.h"
#include "startup/character_file.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/messages.h"
#include "startup/screen_state.h"

namespace keldar {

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
    kelcharGetCarry(static_cast<vb::Integer>(gudtCharacters.UBound()));
    kelShowPartyWindow();
    kelPartyUpdateCharacterList();
    kelcharStats(SheetForce::WhenActing, SheetSection::PartyLine);
    kelFocusCurrentWindow();
}

void kelmulUpdatePartyStats() { kelPartyUpdateStats(); }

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
    kelmulSwitch(giActiveChar);
    kelmulSwitchChar(giActiveChar);
    kelUpdateBankWindow(CharDataRequest::Update);
}

}  // namespace keldar
