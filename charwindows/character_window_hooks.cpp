// Stand-ins for the character sheet, the objects window and the party window, which the character
// windows subsystem completes.
#include "charwindows/character_window_hooks.h"

#include "platform/forms/form.h"
#include "startup/character_record.h"

namespace keldar {

void kelcharShowCompanions(vb::Integer) {}
void kelcharShowCharry() {}
void kelcharShowBuffer(vb::Integer) {}
vb::Integer kelGetItemFromClass(vb::Integer) { return -1; }
void kelUpdatePartyStats() {}
void kelRepaintSheetPage() {}

// One loop serves both cases: for -1 it runs from 0 to the table's upper bound, for character 2
// from 2 to 2.
void kelcharSaveWindowPos(vb::Integer character, vb::Integer slot, vb::Form& form, bool saveState) {
    // Returning before the loop keeps the place and the state stored earlier, even when saveState
    // is set.
    if (form.WindowState() == vb::vbMinimized) return;
    const long first = character == -1 ? 0 : character;
    const long last = character == -1 ? gudtCharacters.UBound() : character;
    for (long c = first; c <= last; ++c) {
        CharWindowPos& p = gudtCharacters(c).WindowPos(slot);
        p.Left = vb::CLng(form.Left());
        p.Top = vb::CLng(form.Top());
        p.Width = vb::CLng(form.Width());
        p.Height = vb::CLng(form.Height());
        // Without saveState the stored state keeps its former value while the four measures
        // change.
        if (saveState) p.WindowState = form.WindowState();
    }
}

}  // namespace keldar
