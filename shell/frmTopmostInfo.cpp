/*
 * Shows a small topmost notice while combat is paused and keeps it in step with gbPaused.
 * kelTogglePause sets the flag and opens the notice; the button, Space or a second toggle closes
 * it and clears the flag. Other keys typed in the notice go on to the general key handler, so the
 * game's keys keep working there.
 */
#include "shell/frmTopmostInfo.h"

#include "monsters/room_groups.h"
#include "platform/forms/screen.h"
#include "platform/win32/user32.h"
#include "shell/help_contexts.h"
#include "shell/key_handler.h"
#include "startup/error_reporter.h"

namespace keldar {

vb::DefaultForm<frmTopmostInfoForm> frmTopmostInfo;

namespace {

const vb::FormDesign kDesign =
    vb::form("frmTopmostInfo", "Combat Paused...", 3600, 1050)
        .helpContext(help_contexts::kCombatPaused)
        .fixedDialog()
        .noControlBox()
        .notInTaskbar()
        .keyPreviewOn()
        .controls({
            vb::label("lblInfo", 75, 60, 3480, 630,
                      "Combat has been paused so that you may select your character's actions.  After you are "
                      "finished, click OK to resume.")
                .wraps(),
            vb::button("cmdOK", 2355, 720, 1185, 315, "&OK").isDefault(),
        });

}  // namespace

frmTopmostInfoForm::frmTopmostInfoForm() : vb::Form(kDesign) {
    cmdOK.Click = [this] { cmdOK_Click(); };
}

void frmTopmostInfoForm::Form_Load() { Move((vb::Screen.Width() - Width()) / 2, (vb::Screen.Height() - Height()) / 2); }

void frmTopmostInfoForm::InitializeForm(const std::string& psCaption, const std::string& psInformation) {
    if (!psCaption.empty()) setCaption(psCaption);
    if (!psInformation.empty()) lblInfo.setCaption(psInformation);
    // The window is shown first and then raised; the two flags make SetWindowPos ignore the zero
    // position and size.
    Show();
    win32::SetWindowPos(hWnd(), win32::HWND_TOPMOST, 0, 0, 0, 0, win32::SWP_NOMOVE | win32::SWP_NOSIZE);
}

void frmTopmostInfoForm::Form_KeyDown(vb::Integer& KeyCode, vb::Integer& Shift) {
    if (KeyCode == 32) {
        cmdOK_Click();
        return;
    }
    if (kelcharProcessKey(KeyCode, Shift)) {
        // Zeroing the key stops the focused control from acting on it as well.
        KeyCode = 0;
        Shift = 0;
    }
}

void frmTopmostInfoForm::cmdOK_Click() {
    // After the unload only the global flag is touched, no member of the form.
    vb::Unload(*this);
    gbPaused = false;
}

void kelTogglePause() {
    // Resuming does not ask for monsters, so a pause can be ended even when none are left.
    if (gbPaused) {
        gbPaused = false;
        frmTopmostInfo.Unload();
    } else if (monCountMonsters() > 0) {
        gbPaused = true;
        frmTopmostInfo->InitializeForm("", "");
    }
}

}  // namespace keldar
