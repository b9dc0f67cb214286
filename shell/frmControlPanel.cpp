/*
 * Lets the player set four options of the acting character and bring the game's windows back to a
 * known size. Form_Load fills the check boxes and a list of open windows, and the buttons all pass
 * through modCommand. Reset returns windows to their default size, while Adjust to Display
 * computes a new layout for the main window's client area. Both write the saved places as well as
 * the live windows, so windows that are closed now can follow too. Windows are found by caption or
 * by handle, and gudtWindowSlots ties a handle to its slot number.
 */
#include "shell/frmControlPanel.h"

#include <vector>

#include "characters/dead_choices.h"
#include "characters/game_state.h"
#include "city/windows/city_windows.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/screen.h"
#include "platform/vb/vb.h"
#include "shell/drawing_surfaces.h"
#include "shell/form_scaling.h"
#include "shell/frmMain.h"
#include "shell/frmOptions.h"
#include "shell/help_contexts.h"
#include "shell/window_layout.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"

namespace keldar {

vb::DefaultForm<frmControlPanelForm> frmControlPanel;

namespace {

using vb::Integer;
using vb::Long;

constexpr Long kYellow = vb::RGB(255, 255, 0);

// Check box i and the option word of the acting character it stands for.
constexpr std::pair<Integer, long> kOptionBoxes[] = {{3, 0}, {0, 2}, {1, 3}, {2, 4}};

// The index of each cmdCommand is the case number in modCommand, and the index of each chkCheck is
// the first number of a pair in kOptionBoxes; renumbering a control here means changing it there
// too.
const vb::FormDesign kDesign =
    // Wider than the 4245 twips first drawn, by the room the window list needs for the objects
    // window's caption with its count of free slots.
    vb::form("frmControlPanel", "Control Panel", 4755, 3885)
        .helpContext(help_contexts::kControlPanel)
        .fixedSingle()
        .noControlBox()
        .notInTaskbar()
        .back(0x00C0C0C0)
        .withFont("MS Sans Serif", 8.25f, true)
        .controls({
            vb::label("lblLabel", 105, 60, 1650, 195, "Character Options").index(0).fore(kYellow).transparent(),
            vb::pictureBox("picPicture", 195, 285, 4380, 765).noBorder().back(0x00C0C0C0),
            vb::checkBox("chkCheck", 0, 0, 1750, 285, "&Hide").index(0).in("picPicture").align(vb::vbRightJustify),
            vb::checkBox("chkCheck", 0, 330, 1750, 285, "&Preload Char.")
                .index(1)
                .in("picPicture")
                .align(vb::vbRightJustify),
            vb::checkBox("chkCheck", 1890, 0, 1860, 285, "&Auto Change Lev").index(3).in("picPicture"),
            vb::checkBox("chkCheck", 1905, 270, 1750, 420, "&No Perception Msgs.").index(2).in("picPicture"),
            vb::label("lblLabel", 90, 1125, 1650, 195, "Window Control").index(1).fore(kYellow).transparent(),
            vb::listBox("lstWindows", 195, 1380, 2700, 1425),
            vb::button("cmdCommand", 2985, 1395, 1605, 345, "&Reset").index(2),
            vb::button("cmdCommand", 2985, 1785, 1605, 345, "Adjust to &Display").index(4),
            vb::button("cmdCommand", 2985, 2640, 1605, 345, "&Show").index(6),
            vb::button("cmdCommand", 2160, 3105, 2535, 345, "Game Options...").index(5),
            vb::button("cmdCommand", 2160, 3495, 1245, 345, "&OK").index(0).isDefault(),
            vb::button("cmdCommand", 3450, 3495, 1245, 345, "&Cancel").index(1).isCancel(),
        });

bool hiddenFromList(const vb::Form* f) {
    const Long handle = static_cast<Long>(f->hWnd());
    // A slot with handle 0 holds no window, so it is passed over before the handles are compared.
    for (Integer slot : {kAutoMapSlot, Integer(11), Integer(12), Integer(15), Integer(16), Integer(19)})
        if (gudtWindowSlots(slot).WindowHandle != 0 && gudtWindowSlots(slot).WindowHandle == handle) return true;
    return false;
}

// Compares the whole caption and returns the first match, so of two windows with the same caption
// only the first in the collection is found.
vb::Form* windowCaptioned(const std::string& caption) {
    for (vb::Form* f : vb::Forms())
        if (f->Caption() == caption) return f;
    return nullptr;
}

// Handle 0 marks an empty slot and yields null at once, which lets adjustToDisplay pass any slot
// without checking it.
vb::Form* windowWithHandle(Long handle) {
    if (handle == 0) return nullptr;
    for (vb::Form* f : vb::Forms())
        if (static_cast<Long>(f->hWnd()) == handle) return f;
    return nullptr;
}

// Stops at 19 because kelSizeForScreen reuses slot 20 for whichever dialog it sized last, this
// panel included. The handle must not be 0, which would match the first empty slot; -1 means no
// slot has it.
Integer slotOfHandle(Long handle) {
    for (Integer s = 0; s <= 19; ++s)
        if (gudtWindowSlots(s).WindowHandle == handle) return s;
    return -1;
}

// Has to run before a window is sized and scaled: kelScaleForm returns without doing anything for
// a minimized window.
void makeNormal(vb::Form& f) {
    if (f.WindowState() != vb::vbNormal) f.setWindowState(vb::vbNormal);
}

// The saved size a slot's default gives; the automap's default is in pixels.
void storeSize(CharWindowPos& p, Integer slot, double sx, double sy) {
    // At 15 twips per pixel an automap default of 200 pixels gives 3000 twips before sx is
    // applied; the other slots are in twips already and multiply by 1. Only the size is written,
    // the place stays.
    const double ux = slot == kAutoMapSlot ? vb::Screen.TwipsPerPixelX() : 1;
    const double uy = slot == kAutoMapSlot ? vb::Screen.TwipsPerPixelY() : 1;
    p.Width = vb::CLng(gudtWindowSlots(slot).DefaultWidth * ux * sx);
    p.Height = vb::CLng(gudtWindowSlots(slot).DefaultHeight * uy * sy);
}

}  // namespace

frmControlPanelForm::frmControlPanelForm() : vb::Form(kDesign) {
    cmdCommand.Click = [this](Integer Index) { cmdCommand_Click(Index); };
}

void frmControlPanelForm::Form_Load() {
    const Character& acting = gudtCharacters(giActiveChar);
    for (auto [box, option] : kOptionBoxes)
        chkCheck(box).setValue(acting.Options(option) != 0 ? vb::vbChecked : vb::vbUnchecked);
    lstWindows.AddItem("<ALL>");
    for (vb::Form* f : vb::Forms()) {
        // Leaves only visible child windows of the main window, without this panel and the slots
        // hiddenFromList names.
        if (f == this || f->isMDIForm() || !f->isMDIChild() || !f->Visible() || hiddenFromList(f)) continue;
        lstWindows.AddItem(f->Caption());
        // Keeps the handle with the row just added, so that adjustToDisplay can find the slot
        // without the caption. Row 0, "<ALL>", gets none.
        lstWindows.setItemData(static_cast<Integer>(lstWindows.ListCount() - 1), static_cast<Long>(f->hWnd()));
    }
    lstWindows.setListIndex(0);
    kelSizeDialog(*this);
}

void frmControlPanelForm::Form_Paint() { kelTileForm(frmMain->picTile(2), *this); }

void frmControlPanelForm::Form_Unload(Integer&) {
    // Runs however the panel closes, by OK, Cancel or Game Options. It looks at slot 0, while the
    // check boxes belong to giActiveChar.
    if (gudtCharacters(0).Status != 0) kelcharIsDead(0);
}

void frmControlPanelForm::cmdCommand_Click(Integer Index) {
    kelGuard("FRMCONTR:cmdCommand_Click", ".", [&] { modCommand(Index); });
}

void frmControlPanelForm::modCommand(Integer Index) {
    switch (Index) {
    case 0: {
        Character& acting = gudtCharacters(giActiveChar);
        // A checked box is stored as -1, the Basic value of True, though loading accepts any
        // nonzero word as checked. The boxes are read before the panel unloads.
        for (auto [box, option] : kOptionBoxes)
            acting.Options(option) = chkCheck(box).Value() == vb::vbChecked ? -1 : 0;
        vb::Unload(*this);
        kelFocusCurrentForm();
        break;
    }
    case 1: vb::Unload(*this); break;
    case 2:
        // Row 0 and no selection (-1) both mean all windows.
        if (lstWindows.ListIndex() > 0) {
            kelRestoreWindow(lstWindows.Text());
        } else {
            kelCloseCityServiceWindows();
            // Resets the saved sizes of every slot, so windows not open now are covered too; the
            // loop after it handles those on the list. Its row 0 is looked up like a caption, and
            // a caption without a window changes nothing.
            for (Integer s = 0; s <= 20; ++s) storeSize(gudtCharacters(0).WindowPos(s), s, 1, 1);
            for (Integer i = 0; i < lstWindows.ListCount(); ++i) kelRestoreWindow(lstWindows.List(i));
        }
        vb::Screen.setMousePointer(vb::vbDefault);
        break;
    case 4: adjustToDisplay(); break;
    case 5:
        vb::Unload(*this);
        frmOptions->Show(vb::vbModal);
        break;
    case 6:
        if (lstWindows.ListIndex() < 0) break;
        // Raises the chosen window, then the panel again so that it stays on top.
        if (vb::Form* f = windowCaptioned(lstWindows.Text())) {
            f->ZOrder();
            ZOrder();
        }
        break;
    default: break;
    }
}

void frmControlPanelForm::adjustToDisplay() {
    const Integer answer =
        vb::MsgBox("Are you using Large Fonts?", vb::vbQuestion | vb::vbYesNoCancel, "Adjust Windows to Display");
    if (answer == vb::vbCancel) return;
    const double f = answer == vb::vbYes ? 1.25 : 1.0;
    vb::Screen.setMousePointer(vb::vbHourglass);
    // The windows take the sizes and places of a new character's layout for this client area and
    // font factor: grown by the screen against 800 x 600 as far as they fit side by side, every one
    // inside the main window (growing them by the screen alone pushed them over its edges and over
    // one another).
    const ClientArea area = kelClientArea();
    // Works on a copy, so the saved places stay unchanged until each target is settled below.
    vb::FixedArray<CharWindowPos, 0, 20> layout = gudtCharacters(0).WindowPos;
    const double scale = kelLayOutWindows(layout, area, f);
    const bool all = lstWindows.ListIndex() <= 0;
    std::vector<Integer> chosen;
    if (all) {
        for (Integer s = 0; s <= 19; ++s) chosen.push_back(s);
    } else {
        const Integer s = slotOfHandle(lstWindows.ItemData(lstWindows.ListIndex()));
        if (s >= 0) chosen.push_back(s);
    }
    for (Integer s : chosen) {
        // Null for a slot whose window is not open; its saved place is handled after the loop when
        // all are adjusted.
        vb::Form* w = windowWithHandle(gudtWindowSlots(s).WindowHandle);
        if (!w || w == this) continue;
        makeNormal(*w);
        // A window of the layout takes its place there when all move; one adjusted alone keeps its
        // place, moved only as far as it takes to stay inside.
        CharWindowPos target = layout(s);
        if (!all || target.Width <= 0 || target.Height <= 0) {
            // Starts from the window's present place and its default size times the scale, then
            // cuts the size to the area before the place is corrected. A default width of 6000 at
            // scale 1.5 gives 9000, which an area 8000 wide cuts to 8000.
            target = CharWindowPos{vb::CLng(w->Left()), vb::CLng(w->Top()), 0, 0, vb::vbNormal};
            storeSize(target, s, scale, scale);
            target.Width = std::min<Long>(target.Width, vb::CLng(area.width));
            target.Height = std::min<Long>(target.Height, vb::CLng(area.height));
            kelKeepPlaceInArea(target, area);
        }
        CharWindowPos& saved = gudtCharacters(0).WindowPos(s);
        saved.Left = target.Left;
        saved.Top = target.Top;
        saved.Width = target.Width;
        saved.Height = target.Height;
        w->Move(static_cast<vb::Single>(target.Left), static_cast<vb::Single>(target.Top));
        // The tag is set only while the width changes. Code run by that change sees "RESIZE", code
        // run by the height change sees an empty tag, when both sides are final.
        w->setTag("RESIZE");
        w->setWidth(static_cast<vb::Single>(target.Width));
        w->setTag("");
        w->setHeight(static_cast<vb::Single>(target.Height));
        // The automap draws at its own size; the other windows scale their controls and fonts.
        if (s != kAutoMapSlot) kelScaleForm(*w, gudtWindowSlots(s));
    }
    if (all) {
        kelCloseCityServiceWindows();
        for (Integer s = 0; s <= 20; ++s) {
            if (s == kAutoMapSlot || s == kPlacesAreaSlot) continue;
            CharWindowPos& saved = gudtCharacters(0).WindowPos(s);
            // Covers closed windows as well. A slot the layout gives a size takes its whole place;
            // the others get only a scaled default size and keep their saved corner.
            if (layout(s).Width > 0 && layout(s).Height > 0) {
                saved = layout(s);
            } else {
                storeSize(saved, s, scale, scale);
            }
        }
        // The automap keeps its own size but takes its place in the layout, so that it covers none.
        gudtCharacters(0).WindowPos(kAutoMapSlot) = layout(kAutoMapSlot);
        kelRecordPlacesArea(gudtCharacters(0).WindowPos, area);
    }
    vb::Screen.setMousePointer(vb::vbDefault);
}

void kelRestoreWindow(const std::string& caption) {
    vb::Screen.setMousePointer(vb::vbHourglass);
    kelTry(
        [&] {
            vb::Form* w = windowCaptioned(caption);
            const Integer slot = w ? slotOfHandle(static_cast<Long>(w->hWnd())) : Integer(-1);
            // Leaves only the inner function, so the pointer and the flag are still reset below.
            if (slot < 0) return;
            // The window is about to get its default size, and at that size kelScaleForm would
            // return without touching the controls unless this flag is set.
            gbRestoringWindow = true;
            const WindowSlot& ws = gudtWindowSlots(slot);
            if (w->Width() != ws.DefaultWidth || w->Height() != ws.DefaultHeight) {
                makeNormal(*w);
                CharWindowPos& p = gudtCharacters(giCurrentChar).WindowPos(slot);
                p.Width = ws.DefaultWidth;
                p.Height = ws.DefaultHeight;
                w->setWidth(ws.DefaultWidth);
                w->setHeight(ws.DefaultHeight);
                // Scales from the last recorded size to the new one: going from 9000 back to 6000
                // wide shrinks the controls to about two thirds, frame aside.
                kelScaleForm(*w, gudtWindowSlots(slot));
            }
        },
        [](const vb::Error&) {});
    vb::Screen.setMousePointer(vb::vbDefault);
    // Cleared outside kelTry, so an error swallowed there cannot leave the flag set for later
    // scalings.
    gbRestoringWindow = false;
}

}  // namespace keldar
