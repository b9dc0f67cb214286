/*
 * Builds the message log window from a fixed design and binds it to window slot 3: the saved place
 * is taken when the form loads and written back when it unloads. Keys pressed in the window are
 * offered to the shared key handler before the list sees them. Code that writes messages reaches
 * the form and its list through kelMessageWindow.
 */
#include "charwindows/frmCharStat4.h"

#include "charwindows/character_windows.h"
#include "charwindows/message_window.h"
#include "platform/forms/dialogs.h"
#include "shell/drawing_surfaces.h"
#include "shell/form_scaling.h"
#include "shell/frmMain.h"
#include "shell/help_contexts.h"
#include "shell/key_handler.h"
#include "shell/window_layout.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"

namespace keldar {

vb::DefaultForm<frmCharStat4Form> frmCharStat4;

namespace {

using vb::Integer;

// Place, scale and saved position all go by this slot number; a different number in one of them
// would mix this window's data with another's.
constexpr Integer kSlot = 3;

const vb::FormDesign kDesign = vb::childForm("frmCharStat4", "Messages", 7005, 1155)
                                   .helpContext(help_contexts::kMessages)
                                   .at(3615, 9255)
                                   .fixedSingle()
                                   .noControlBox()
                                   .notInTaskbar()
                                   .keyPreviewOn()
                                   .back(0x00C0C0C0)
                                   .withFont("MS Sans Serif", 8.25f, true)
                                   .controls({
                                       vb::listBox("lstMessages", 15, 30, 6945, 1080)
                                           .back(0x00C0C0C0)
                                           .fore(vb::RGB(0, 0, 128))
                                           .noIntegralHeight()
                                           .withTag(":8"),
                                   });

}  // namespace

frmCharStat4Form::frmCharStat4Form() : vb::Form(kDesign) {
    setTag(":8");
    lstMessages.DblClick = [this] { lstMessages_DblClick(); };
}

void frmCharStat4Form::Form_Load() {
    kelTakeWindowPlace(*this, kSlot);
    setTag(":8");
    kelApplyFonts(*this);
    kelKeepFormOnScreen(*this);
    kelScaleForm(*this, gudtWindowSlots(kSlot));
}

void frmCharStat4Form::Form_Paint() { kelTileForm(frmMain->picTile(2), *this); }

void frmCharStat4Form::Form_KeyDown(Integer& KeyCode, Integer& Shift) {
    kelResumeNext([&] {
        // A key the handler took is zeroed, so the list does not act on it as well; key preview in
        // the design gives the form the key first.
        if (kelcharProcessKey(KeyCode, Shift)) {
            KeyCode = 0;
            Shift = 0;
        }
    });
}

void frmCharStat4Form::Form_Unload(Integer&) { kelcharSaveWindowPos(-1, kSlot, *this, true); }

void frmCharStat4Form::lstMessages_DblClick() {
    if (vb::MsgBox("Clear Message Window?", vb::vbQuestion | vb::vbYesNo, "Clear Window") != vb::vbYes) return;
    lstMessages.Clear();
    lstMessages.setListIndex(-1);
}

MessageWindowRef kelMessageWindow() {
    // Both addresses lead into the default instance, so the result is of use only as long as that
    // form exists.
    frmCharStat4Form& w = frmCharStat4.get();
    return {&w, &w.lstMessages};
}

}  // namespace keldar
