/*
 * Runs the seer's window, whose four buttons form one control array with a single click handler.
 * The button's index picks the character, monster or item search or the exit. The searches are
 * separate functions, and after each one the focus returns to its button. The form keeps no data
 * of its own, only its place in the window layout.
 */
#include "guilds/windows/frmCitySeer.h"

#include "charwindows/character_windows.h"
#include "city/windows/frmCityMain.h"
#include "guilds/locating.h"
#include "platform/forms/dialogs.h"
#include "shell/drawing_surfaces.h"
#include "shell/form_scaling.h"
#include "shell/help_contexts.h"
#include "shell/key_handler.h"
#include "shell/window_layout.h"
#include "startup/error_reporter.h"

namespace keldar {

vb::DefaultForm<frmCitySeerForm> frmCitySeer;

namespace {

using vb::Integer;

// Used for taking, scaling, saving and leaving the window's place; all four must name the same
// slot.
constexpr Integer kSlot = 19;

// Builds one element of the cmdCommand array at the common height of 360. The index given here is
// the number cmdCommand_Click switches on, so the two must change together.
vb::ControlDesign command(Integer i, vb::Single left, vb::Single top, vb::Single width, const char* caption) {
    return vb::button("cmdCommand", left, top, width, 360, caption).index(i).back(vb::vbWindowBackground);
}

const vb::FormDesign kDesign = vb::childForm("frmCitySeer", "The Seer", 5790, 3015)
                                   .helpContext(help_contexts::kSeer)
                                   .at(3975, 2700)
                                   .fixedDialog()
                                   .noControlBox()
                                   .keyPreviewOn()
                                   .withFont("MS Sans Serif", 8.25f, true)
                                   .controls({
                                       command(0, 315, 1380, 1680, "Locate &Character").isDefault(),
                                       command(1, 4200, 2445, 1185, "E&xit").isCancel(),
                                       command(2, 2310, 1380, 1500, "Find &Monster"),
                                       command(3, 3900, 1380, 1500, "Seek &Item"),
                                       vb::label("lblLabel", 225, 0, 4905, 300, "Welcome to the City Seer!")
                                           .index(1)
                                           .centred()
                                           .fore(vb::vbYellow)
                                           .transparent()
                                           .withFont("MS Sans Serif", 12, true)
                                           .withTag(":12"),
                                       vb::label("lblLabel", 2010, 885, 1725, 210, "Seer Options")
                                           .index(0)
                                           .centred()
                                           .fore(vb::vbWhite)
                                           .transparent(),
                                       vb::image("imgBackground", -15, -15, 5805, 3030).stretched(),
                                   });

}  // namespace

frmCitySeerForm::frmCitySeerForm() : vb::Form(kDesign) {
    cmdCommand.Click = [this](Integer Index) { cmdCommand_Click(Index); };
}

void frmCitySeerForm::Form_Load() {
    imgBackground.setPicture(kelServerPicture(905));
    // The picture covers the whole form and is last in the design, so it is sent behind the
    // buttons and labels.
    imgBackground.ZOrder(vb::vbSendToBack);
    kelTakeWindowPlace(*this, kSlot, true, true);
    kelKeepFormOnScreen(*this);
    kelApplyFonts(*this);
}

void frmCitySeerForm::Form_Resize() {
    // Scaling is done here and not in Form_Load. It happens only while the form's Tag is empty;
    // once the Tag holds something, a further resize leaves the controls alone.
    if (Tag().empty()) kelScaleForm(*this, gudtWindowSlots(kSlot));
}

// The position is saved before the slot is given up.
void frmCitySeerForm::Form_Unload(Integer&) {
    kelcharSaveWindowPos(-1, kSlot, *this, true);
    kelLeaveWindowSlot(kSlot);
}

void frmCitySeerForm::UpdateCharData(const std::string&) {}

// An error in a search skips the rest of its case, including the return of the focus, and goes to
// the handler below, which shows it in a message box. An index without a case does nothing.
void frmCitySeerForm::cmdCommand_Click(Integer Index) {
    kelTry(
        [&] {
            switch (Index) {
            case 0:
                kelSeerLocateCharacter();
                cmdCommand(0).SetFocus();
                break;
            case 1:
                // As every building's exit: the city is the window the focus returns to.
                vb::Unload(*this);
                // The city must be made the current form before the focus call, which works on
                // whichever form is current.
                kelSetCurrentForm(frmCityMain.instance());
                kelFocusCurrentForm();
                break;
            case 2:
                modLocateMonster();
                cmdCommand(2).SetFocus();
                break;
            case 3:
                modLocateItem();
                cmdCommand(3).SetFocus();
                break;
            default: break;
            }
        },
        [](const vb::Error& e) {
            vb::MsgBox("Error '" + e.Description + "' Occurred in FRMSEEK:CMDCOMMAND_CLICK.  Please report.",
                       vb::vbExclamation, "Error");
        });
}

// This window has no edit boxes, so keys go straight to the common key handling without the test
// the guild window makes.
void frmCitySeerForm::Form_KeyDown(Integer& KeyCode, Integer& Shift) {
    kelResumeNext([&] { kelcharProcessKey(KeyCode, Shift); });
}

}  // namespace keldar
