// The character windows' calls, stand-ins until those windows land.
#include "charwindows/character_sheet_hooks.h"

#include "city/frmCityMain.h"
#include "platform/forms/form.h"
#include "startup/character_record.h"

namespace keldar {

void kelcharStats(vb::Integer, vb::Integer) {}
void kelcharShowBuffer(vb::Integer) {}
void kelcharShowExpNeeded(vb::Integer, vb::Integer) {}
void kelcharShowCharry() {}
vb::PictureBox* kelCharacterSheetPagePicture(vb::Integer) { return nullptr; }
void kelLoadCharacterWindows() {}
void kelShowMemberInCharacterWindows(vb::Integer) {}
void kelRepaintCharacterSheetPage1() {}
void kelRepaintItemFrame() {}
void kelcharSaveAllWindowPos() {}
void kelUnloadGameForms() { frmCityMain.Unload(); }
void kelcharShowCompanions(vb::Integer) {}
void kelcharShowInfo(vb::Integer) {}
vb::Integer kelGetItemFromClass(vb::Integer) { return -1; }
void kelRepaintSheetPage() {}
void kelRedrawCharSheetPage(vb::Integer) {}
void kelShowFreeSlots() {}
void kelUpdateClassInfoPage(vb::Integer) {}
void kelUpdateItemClassesPage() {}
vb::Single kelItemFrameWidth() { return 0; }
void kelcharFillSpellClasses() {}

void kelcharSaveWindowPos(vb::Integer character, vb::Integer slot, vb::Form& form, bool saveState) {
    // Leaving before the loop keeps the places stored earlier, and it also means that no minimised
    // state reaches WindowState below.
    if (form.WindowState() == vb::vbMinimized) return;
    // -1 spans members 0 to the upper bound; another number makes first and last equal, so the
    // loop runs once. With three members, -1 covers 0, 1 and 2.
    const long first = character == -1 ? 0 : character;
    const long last = character == -1 ? gudtCharacters.UBound() : character;
    for (long c = first; c <= last; ++c) {
        CharWindowPos& p = gudtCharacters(c).WindowPos(slot);
        // The form's measures go through vb::CLng, which rounds to a whole number before storing.
        p.Left = vb::CLng(form.Left());
        p.Top = vb::CLng(form.Top());
        p.Width = vb::CLng(form.Width());
        p.Height = vb::CLng(form.Height());
        // Without saveState the state stored before stays beside the new place and size.
        if (saveState) p.WindowState = form.WindowState();
    }
}

}  // namespace keldar
