/*
 * Offers four services through one button array whose index selects the morgue function to call.
 * Three buttons are fixed; the one for a dead companion appears when morgueDeadCompanion finds one
 * for the acting character, and it is worked out on load and again at each UpdateCharData. The
 * companion's slot and price are kept in two fields between showing the offer and the click. Size
 * and place come from the window slot, and the form's tag holds back scaling until loading is
 * nearly done.
 */
#include "city/windows/frmCityMorgue.h"

#include "characters/companions.h"
#include "characters/game_state.h"
#include "charwindows/character_windows.h"
#include "city/morgue.h"
#include "city/windows/frmCityMain.h"
#include "platform/forms/dialogs.h"
#include "shell/drawing_surfaces.h"
#include "shell/form_helpers.h"
#include "shell/form_scaling.h"
#include "shell/help_contexts.h"
#include "shell/key_handler.h"
#include "shell/window_layout.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"

namespace keldar {

vb::DefaultForm<frmCityMorgueForm> frmCityMorgue;

namespace {

using vb::Integer;

// Index into gudtWindowSlots and the saved window places; load, resize and unload must agree on
// it.
constexpr Integer kSlot = 16;
constexpr vb::Long kLightGrey = 0x00C0C0C0;

// The index given here is the case number in cmdCommand_Click, not the position in the column:
// from top to bottom the column reads 3, 1, 0.
vb::ControlDesign command(Integer i, vb::Single left, vb::Single top, vb::Single width, const char* caption) {
    return vb::button("cmdCommand", left, top, width, 345, caption)
        .index(i)
        .back(vb::vbBlack)
        .withFont("MS Sans Serif", 8.25f, false);
}

// Tops of 465, 870 and 1275 with a height of 345 leave gaps of 60. The right edge is 3525 + 1875 =
// 5400, the same as Exit's 4110 + 1290. Enter presses button 0 and Escape presses Exit.
const vb::FormDesign kDesign =
    vb::childForm("frmCityMorgue", "Morgue", 5550, 3330)
        .helpContext(help_contexts::kMorgue)
        .at(5100, 3120)
        .fixedDialog()
        .noControlBox()
        .keyPreviewOn()
        .back(kLightGrey)
        .withFont("MS Sans Serif", 8.25f, true)
        .controls({
            // The three stand in one column, their right edges on the Exit button's (drawn first
            // 15 twips apart from one another).
            command(0, 3525, 1275, 1875, "&Raise Character").isDefault(),
            command(1, 3525, 870, 1875, "&Grab Body"),
            command(2, 105, 2865, 3810, "&Raise Companion #3 for 500000000").hidden(),
            command(3, 3525, 465, 1875, "&Hire Rescuers"),
            vb::button("cmdExit", 4110, 2850, 1290, 345, "E&xit").isCancel(),
            vb::label("Label1", 60, 0, 3780, 375, "Welcome to the Morgue!")
                .fore(0x00FFFFFF)
                .transparent()
                .withFont("MS Sans Serif", 12, true)
                .withTag(":12"),
            vb::image("imgPicture", -15, -15, 5595, 3390).stretched(),
        });

}  // namespace

frmCityMorgueForm::frmCityMorgueForm() : vb::Form(kDesign) {
    cmdCommand.Click = [this](Integer Index) { cmdCommand_Click(Index); };
    cmdExit.Click = [this] { cmdExit_Click(); };
}

void frmCityMorgueForm::Form_Load() {
    // Any tag but the empty one makes Form_Resize do nothing, so the size changes below do not
    // scale a window that is still being set up.
    setTag("NEW");
    imgPicture.setPicture(kelServerPicture(906));
    // The picture covers the whole form and is last in the design, so it has to go behind the
    // label and buttons.
    imgPicture.ZOrder(vb::vbSendToBack);
    const CharWindowPos saved = kelSavedWindowPlace(kSlot);
    // Left and top both 0 stand for "no saved place". A window left exactly in that corner is
    // therefore centred the next time.
    if (saved.Left != 0 || saved.Top != 0)
        Move(static_cast<vb::Single>(saved.Left), static_cast<vb::Single>(saved.Top));
    // A slot never saved (0) takes the default size rather than open the window with no size.
    const WindowSlot& ws = gudtWindowSlots(kSlot);
    setWidth(static_cast<vb::Single>(saved.Width != 0 ? saved.Width : ws.DefaultWidth));
    setHeight(static_cast<vb::Single>(saved.Height != 0 ? saved.Height : ws.DefaultHeight));
    // Centred once it has its size.
    if (saved.Left == 0 && saved.Top == 0) kelCentreBuilding(*this);
    modShowRaiseCompanion();
    // From here on a resize scales the controls.
    setTag("");
    WindowSlot& slot = gudtWindowSlots(kSlot);
    slot.ScaledHeight = slot.DefaultHeight;
    slot.ScaledWidth = slot.DefaultWidth;
    slot.WindowHandle = static_cast<vb::Long>(hWnd());
    kelKeepFormOnScreen(*this);
    kelApplyFonts(*this);
}

void frmCityMorgueForm::Form_Resize() {
    if (Tag().empty()) kelScaleForm(*this, gudtWindowSlots(kSlot));
}

void frmCityMorgueForm::Form_Unload(Integer&) {
    kelcharSaveWindowPos(-1, kSlot, *this, true);
    kelLeaveWindowSlot(kSlot);
}

// The argument is ignored; the offer is looked up afresh for giActiveChar.
void frmCityMorgueForm::UpdateCharData(const std::string&) { modShowRaiseCompanion(); }

void frmCityMorgueForm::modShowRaiseCompanion() {
    const CompanionRaise raise = morgueDeadCompanion(giActiveChar);
    // A negative slot means there is no companion to raise. The two fields keep their last values,
    // but the button that uses them is hidden.
    if (raise.slot < 0) {
        cmdCommand(2).setVisible(false);
        return;
    }
    // Kept so that the click passes on the very price and slot that the caption shows, without a
    // second lookup.
    mlRaiseCompanionCost = raise.cost;
    miRaiseCompanionSlot = raise.slot;
    cmdCommand(2).setCaption("Raise " + kelcharCompanionName(giActiveChar, raise.slot) + " for " +
                             FormatMoney(vb::Currency(raise.cost), 0));
    cmdCommand(2).setVisible(true);
}

void frmCityMorgueForm::cmdCommand_Click(Integer Index) {
    kelTry(
        [&] {
            switch (Index) {
            case 0: morgueRaiseCharacter(); break;
            case 1: morgueGrabBody(); break;
            case 2:
                // The offer goes away when the raise succeeds; after a refusal it stays, and the
                // player can try again.
                if (morgueRaiseCompanion(miRaiseCompanionSlot, mlRaiseCompanionCost)) cmdCommand(2).setVisible(false);
                break;
            case 3: morgueHireRescuers(); break;
            default: break;
            }
        },
        [](const vb::Error& e) {
            vb::MsgBox("Error '" + e.Description + "' Occurred in FRMMORG:cmdCommand.", vb::vbExclamation, "Error!");
        });
}

void frmCityMorgueForm::cmdExit_Click() {
    // The city becomes current after the unload, so nothing done while closing can replace it. No
    // member is used past this point.
    vb::Unload(*this);
    kelSetCurrentForm(frmCityMain.instance());
    kelFocusCurrentForm();
}

void frmCityMorgueForm::Form_KeyDown(Integer& KeyCode, Integer& Shift) {
    const vb::Control* focus = ActiveControl();
    // In a list or text box only the Tab handling is tried, and other keys stay with the control
    // for typing or moving. Elsewhere the key goes to the general handler.
    if (focus && (focus->is<vb::ListBox>() || focus->is<vb::TextBox>())) {
        if (kelcharProcessTabKey(KeyCode, Shift)) {
            KeyCode = 0;
            Shift = 0;
        }
        return;
    }
    kelcharProcessKey(KeyCode, Shift);
}

}  // namespace keldar
