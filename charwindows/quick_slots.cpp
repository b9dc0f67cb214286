// The character sheet's quick slots: each names a carried slot (0 to 39) or a spell (40 and up),
// is filled by dropping an item or a spell row on it and fires as Shift with its digit.
#include "characters/game_state.h"
#include "characters/identification.h"
#include "charwindows/character_windows.h"
#include "charwindows/frmCharStat1.h"
#include "charwindows/frmCharStat3.h"
#include "shell/key_handler.h"
#include "spells/spell_lookups.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"

namespace keldar {

using vb::Integer;
using vb::Single;

namespace {
constexpr vb::Long kDarkCyan = vb::RGB(0, 128, 128);
}

// Redraws both labels of quick slot i from the active character's record. The stored number is -1
// for empty, 0 to 39 for a carried slot, or 40 plus a spell index, so 43 means gudtSpells(3).
void frmCharStat1Form::modShowBuffer(Integer i) {
    kelGuard("MAINMOD2:kelcharShowBuffer", "", [&] {
        Character& c = gudtCharacters(giActiveChar);
        Integer v = c.QuickSlots(i);
        // A spell number beyond the table is drawn as empty. Only the local copy changes; the
        // record keeps its number.
        if (v >= 40 && v - 40 > gudtSpells.UBound()) v = -1;
        std::string text = "(Nothing)", cost;
        if (v >= 0 && v <= 39) {
            const CharItem& slot = c.Items(v);
            // The carried slot has been emptied since it was assigned, so the record drops the
            // reference and the text stays "(Nothing)".
            if (slot.Item <= 0) c.QuickSlots(i) = -1;
            else
                text = "Item #" + vb::Trim(vb::Str(v + 1)) + ". " +
                       kelItemName(slot.Item, slot.IDLevel, slot.Alignment, slot.Charges);
        } else if (v >= 40) {
            text = "\"" + gudtSpells(v - 40).Name + "\"";
            const Integer points = kelcharGetSpellPoints(giActiveChar, static_cast<Integer>(v - 40));
            cost = points == 0 ? "?" : vb::Trim(vb::Str(points));
        } else if (v != -1) {
            // Only numbers below -1 get here; they raise error 9, subscript out of range, inside
            // the guard.
            vb::Err().Raise(9);
        }
        lblBuffer(i).setCaption(vb::Trim(vb::Str(i + 1)) + ". " + text);
        lblBufferStat(i).setCaption(cost);
    });
}

void views::kelcharShowBuffer(Integer quickSlot) {
    if (frmCharStat1Form* sheet = frmCharStat1.instance()) sheet->modShowBuffer(quickSlot);
}

void frmCharStat1Form::lblBuffer_Click(Integer Index) {
    if (gudtCharacters(giActiveChar).DungeonLevel <= 0) return;
    // Indexes 0 to 8 become key codes 49 to 57 (digits 1 to 9), and index 9 becomes 48, the digit
    // 0.
    Integer key = Index == 9 ? 48 : static_cast<Integer>(49 + Index);
    Integer shift = 1;
    kelcharProcessKey(key, shift);
}

namespace {
// What a drop on a quick slot stands for: an item-class entry becomes the item label behind it.
vb::Control* quickSlotSource(vb::Control& source) {
    if (source.Tag() != "CLASSITEM") return &source;
    // The label belongs to the objects window, so without that window there is nothing to point to
    // and the drop is ignored.
    frmCharStat3Form* objects = frmCharStat3.instance();
    const Integer slot = kelGetItemFromClass(source.Index());
    if (!objects || slot < 0 || slot > 39) return nullptr;
    return &objects->lblItem(slot);
}
}  // namespace

void frmCharStat1Form::lblBuffer_DragOver(Integer Index, vb::Control& Source, Single, Single, Integer State) {
    vb::Control* source = quickSlotSource(Source);
    if (!source || (source->Tag() != "ITEM" && source->Tag() != "SPELL")) return;
    if (State == vb::vbEnter) lblBuffer(Index).setBackColor(kDarkCyan);
    else if (State == vb::vbLeave) lblBuffer(Index).setBackColor(tabStatTab.BackColor());
}

void frmCharStat1Form::lblBuffer_DragDrop(Integer Index, vb::Control& Source, Single, Single) {
    vb::Control* source = quickSlotSource(Source);
    Character& c = gudtCharacters(giActiveChar);
    if (source && source->Tag() == "ITEM") {
        c.QuickSlots(Index) = source->Index();
    } else if (source && source->Tag() == "SPELL") {
        // A dragged spell row carries only its name, so the index is looked up by caption. The
        // loop does not stop at a match: with duplicate names the last one wins.
        for (Integer n = 0; n < giNumSpells; ++n)
            if (gudtSpells(n).Name == source->Caption()) c.QuickSlots(Index) = static_cast<Integer>(n + 40);
    }
    lblBuffer(Index).setBackColor(tabStatTab.BackColor());
    modShowBuffer(Index);
}

}  // namespace keldar
