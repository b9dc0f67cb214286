#include "shell/frmMain.h"

#include "startup/data_files.h"
#include "startup/globals.h"
#include "startup/startup_shutdown.h"

namespace keldar {

vb::DefaultForm<frmMainForm> frmMain;

namespace {

const vb::FormDesign kDesign = vb::mdiForm("frmMain", "").state(vb::vbMaximized);

}  // namespace

frmMainForm::frmMainForm() : vb::MDIForm(kDesign) {}

void frmMainForm::MDIForm_Load() { setCaption(std::string("K E L D A R  I I") + " (" + kelVersionStamp + ")"); }

// Closing the frame is the way into the orderly shut-down.
void frmMainForm::MDIForm_QueryUnload(vb::Integer& Cancel, vb::Integer UnloadMode) {
    (void)Cancel;
    (void)UnloadMode;
    if (gbEnding) return;
    kelEndProgram();
}

}  // namespace keldar
