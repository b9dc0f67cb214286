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

// The player closing the frame is the way into the orderly shut-down.
void frmMainForm::MDIForm_QueryUnload(vb::Integer& Cancel, vb::Integer UnloadMode) {
    (void)Cancel;
    if (gbEnding || UnloadMode != vb::vbFormControlMenu) return;
    kelEndProgram();
}

}  // namespace keldar
