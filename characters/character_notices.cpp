/*
 * Turns each call from the rules into one notice for the windows, so that the rules need not know
 * any window. Nearly all calls go one way through tell, with their arguments packed in the order
 * they were given, and nothing comes back to the caller. The exception is kelIsPartyWindowLoaded,
 * which asks a query and returns its answer. No state is kept here, and nothing is checked or
 * filtered before it is passed on.
 */
#include "characters/character_notices.h"

#include "startup/notices.h"

namespace keldar {

namespace {
// The arguments travel as bare positions without names, so changing their order in one of the
// calls below needs the same change wherever that notice is read.
void tell(Notice what, NoticeArgs args = {}) { kelNotices().notify(what, args); }
}  // namespace

void kelcharStats(vb::Integer force, vb::Integer section) { tell(Notice::SheetSection, {force, section}); }
void kelcharShowInfo(vb::Integer kind, vb::Integer a, vb::Integer b, vb::Integer c, vb::Integer d, vb::Integer e) {
    tell(Notice::SheetInfo, {kind, a, b, c, d, e});
}
void kelRedrawCharSheetPage(vb::Integer page) { tell(Notice::SheetPage, {page}); }
void kelRepaintCharacterSheetPage1() { tell(Notice::SheetPage1); }
void kelRepaintShownSheetPage() { tell(Notice::ShownSheetPage); }
void kelShowQuestLinesIfShown() { tell(Notice::SheetQuestLines); }
void kelcharShowItem(vb::Integer character, vb::Integer mode, vb::Integer slot) {
    tell(Notice::ItemSlot, {character, mode, slot});
}
void kelShowFreeSlots() { tell(Notice::FreeSlots); }
void kelUpdateClassInfoPage(vb::Integer character) { tell(Notice::ClassInfo, {character}); }
void kelUpdateItemClassesPage() { tell(Notice::ItemClasses); }
void kelEnableItemSelection(vb::Integer selectionType, vb::Integer selectLevel) {
    tell(Notice::ItemSelection, {selectionType, selectLevel});
}
void kelcharShowBuffer(vb::Integer quickSlot) { tell(Notice::QuickSlot, {quickSlot}); }
void kelcharShowCompanions(vb::Integer character) { tell(Notice::Companions, {character}); }
void kelcharShowCharry() { tell(Notice::Carried); }
void kelCompanionBound(vb::Integer slot, vb::Integer binding) { tell(Notice::CompanionBound, {slot, binding}); }
void kelcharFillSpellClasses() { tell(Notice::SpellClasses); }
void kelEmptySpellClasses() { tell(Notice::SpellClassesEmptied); }
void kelcharShowExpNeeded(vb::Integer character, vb::Integer section) {
    tell(Notice::ExperienceLine, {character, section});
}
void kelShowMemberInCharacterWindows(vb::Integer slot) { tell(Notice::MemberShown, {slot}); }
void kelPartyShowRows() { tell(Notice::PartyList); }
void kelPartyUpdateStats() { tell(Notice::PartyStats); }
void kelPartyHighlightRow(int slot) { tell(Notice::PartyRow, {slot}); }
void kelShowPartyWindow() { tell(Notice::PartyWindow); }
// Any answer other than 0 counts as loaded.
bool kelIsPartyWindowLoaded() { return kelNotices().query(Query::PartyWindowLoaded) != 0; }
void kelUpdateInteractCharacters() { tell(Notice::InteractList); }

}  // namespace keldar
