/*
 * Builds the about box from a table of controls, fills in the icon and the version text when it
 * loads, and answers its three buttons. It leans on the main window, whose tile paints the
 * background and whose handle is passed to the help call, so frmMain has to exist while this box
 * is open.
 */
#include "shell/frmAbout.h"

#include "platform/help/winhelp.h"
#include "shell/drawing_surfaces.h"
#include "shell/form_scaling.h"
#include "shell/frmCredits.h"
#include "shell/frmMain.h"
#include "shell/help_contexts.h"
#include "shell/program_picture.h"
#include "startup/data_files.h"

namespace keldar {

vb::DefaultForm<frmAboutForm> frmAbout;

namespace {

// Places are in twips, and a control put in picPicture is measured from that box's corner, not the
// window's. kelScaleForm looks the fonts up here: the title's 9.75 against the usual 8.25 keeps a
// weight of about 1.18 at any window size.
const vb::FormDesign kDesign =
    vb::form("frmAbout", "About KELDAR", 4260, 1425)
        .helpContext(help_contexts::kAbout)
        .fixedDialog()
        .noControlBox()
        .notInTaskbar()
        .back(0x00C0C0C0)
        .withFont("MS Sans Serif", 8.25f, true)
        .controls({
            vb::label("Label1", 645, 90, 3630, 240, "KELDAR II: Embervale")
                .index(0)
                .withFont("MS Sans Serif", 9.75f, true)
                .fore(0x00000080)
                .transparent(),
            // Wider than designed (3195): the version line is cut with the fonts this platform has.
            vb::label("lblVersion", 660, 375, 3555, 180).fore(0x00800000).transparent(),
            vb::image("imgImage", 90, 105, 480, 480),
            vb::pictureBox("picPicture", 90, 645, 4080, 345).back(0x00E0FFFF),
            vb::label("lblInfo", 15, 30, 4005, 240, "Rebuilt for Linux: every line, picture and sound new")
                .in("picPicture")
                .centred()
                .withFont("Times New Roman", 8.25f)
                .fore(0x00000000)
                .back(0x00E0FFFF),
            vb::button("cmdInfo", 90, 1080, 1425, 285, "&BETA Information").hidden(),
            vb::button("cmdCredits", 1590, 1080, 1260, 285, "Credits..."),
            // Escape closes it too: the window has no control box to close it by.
            vb::button("cmdOK", 2925, 1080, 1260, 285, "OK").isDefault().isCancel(),
        });

}  // namespace

frmAboutForm::frmAboutForm() : vb::Form(kDesign) {
    cmdInfo.Click = [this] { cmdInfo_Click(); };
    cmdCredits.Click = [this] { cmdCredits_Click(); };
    cmdOK.Click = [this] { cmdOK_Click(); };
}

void frmAboutForm::Form_Load() {
    imgImage.setPicture(kelProgramIcon());
    lblVersion.setCaption(std::string("32-bit ") + "Version " + kelVersionStamp + " (Last Edited " + "6/28/97" + ")");
    // The design hides this button, so without this line it would stay out of sight.
    cmdInfo.setVisible(true);
    kelSizeDialog(*this);
}

void frmAboutForm::Form_Paint() { kelTileForm(frmMain->picTile(1), *this); }

void frmAboutForm::cmdInfo_Click() {
    win32::WinHelpA(frmMain->hWnd(), vb::App::HelpFile(), win32::HELP_CONTEXT, help_contexts::kInformation);
}

// Modal: the about box takes no input until the credits are closed.
void frmAboutForm::cmdCredits_Click() { frmCredits->Show(vb::vbModal); }

void frmAboutForm::cmdOK_Click() { vb::Unload(*this); }

}  // namespace keldar
