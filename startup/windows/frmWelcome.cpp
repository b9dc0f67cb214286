/*
 * Lays out the welcome window and keeps it painted while the program loads. The design table
 * describes the window and its controls, and the constructor hooks up the loading label's change
 * event. Form_Load then supplies the splash picture, version and information line, which the
 * design leaves blank. Later captions written to lblLoading reach the screen through that event.
 */
#include "startup/windows/frmWelcome.h"

#include "platform/forms/built_in_picture.h"
#include "shell/form_helpers.h"
#include "startup/data_files.h"

namespace keldar {

extern const vb::BuiltInPicture kSplashPicture;

vb::DefaultForm<frmWelcomeForm> frmWelcome;

namespace {

// The control names match those the form's members are constructed with in the class; rename them
// in both places together.
const vb::FormDesign kDesign =
    vb::form("frmWelcome", "", 4485, 4620)
        .fixedDialog()
        .noControlBox()
        .back(0x00C0C0C0)
        .withFont("MS Sans Serif", 8.25f, true)
        .controls({
            vb::image("Image1", 0, 0, 4500, 4500).stretched(),
            vb::label("lblLabel", 0, 0, 4500, 540, "K E L D A R   I I")
                .index(0)
                .fore(0x000000FF)
                .withFont("Times New Roman", 20.25f, true)
                .centred()
                .transparent(),
            vb::label("lblVersion", -15, 405, 4500, 225)
                .fore(0x0000FFFF)
                .withFont("MS Sans Serif", 8.25f)
                .centred()
                .transparent(),
            vb::label("lblLoading", 0, 4125, 4470, 225, "Please wait while the program loads...")
                .fore(0x00FFFFFF)
                .centred()
                .transparent(),
            vb::label("lblInfo", 75, 4350, 4320, 255).border().centred().withFont("MS Sans Serif", 8.25f),
            vb::pictureBox("picCopyPicture", 3195, 2445, 885, 765).hidden().keepsDrawing().autoSized().noBorder(),
        });

}  // namespace

QImage kelSplashPicture() { return vb::builtInPicture(kSplashPicture); }

frmWelcomeForm::frmWelcomeForm() : vb::Form(kDesign) {
    // Hooked up in the constructor, so the handler is in place before Form_Load runs.
    lblLoading.Change = [this] { lblLoading_Change(); };
}

void frmWelcomeForm::Form_Load() {
    Image1.setPicture(kelSplashPicture());
    // Starting from a std::string makes each + join text; two plain literals cannot be added.
    lblVersion.setCaption(std::string("Version ") + kelVersionStamp + " (" + "6/28/97" + ")");
    lblInfo.setCaption("A Linux rebuild: code, pictures and sound all new");
    CenterForm(*this);
    // Comes last, so the first painting already has the picture, the captions and the centred
    // position.
    Refresh();
}

// A caption set during the blocking start-up shows at once.
void frmWelcomeForm::lblLoading_Change() { lblLoading.Refresh(); }

}  // namespace keldar
