#include "shell/frmDirectory.h"

#include "platform/vb/vb.h"
#include "shell/form_scaling.h"
#include "shell/help_contexts.h"
#include "startup/error_reporter.h"
#include "startup/globals.h"

namespace keldar {

vb::DefaultForm<frmDirectoryForm> frmDirectory;

namespace {

constexpr vb::Long kDarkBlue = 0x00800000;
constexpr vb::Long kDarkRed = 0x00000080;

const vb::FormDesign kDesign =
    vb::form("frmDirectory", "Select Directory", 5430, 2340)
        .helpContext(help_contexts::kBackupFolder)
        .fixedDialog()
        .notInTaskbar()
        .withFont("MS Sans Serif", 8.25f, true)
        .controls({
            vb::label("lblLabel", 75, 90, 1560, 225, "Current Directory:").fore(kDarkBlue),
            vb::label("lblDirectory", 1650, 90, 3585, 225).fore(kDarkRed).bold(false),
            vb::driveList("drvDrive", 90, 420, 3540, 315),
            vb::dirList("dirDirectory", 90, 870, 3540, 1380),
            vb::label("lblInfo", 3810, 405, 1410, 1050, "BACKUP FILES NOT FOUND IN THIS DIRECTORY")
                .centred()
                .fore(0x000000FF),
            vb::button("cmdCommand", 3735, 1545, 1590, 315, "&Select").index(0).isDefault(),
            vb::button("cmdCommand", 3735, 1950, 1590, 315, "&Cancel").index(1).isCancel(),
        });

}  // namespace

frmDirectoryForm::frmDirectoryForm() : vb::Form(kDesign) {
    drvDrive.Change = [this] { drvDrive_Change(); };
    dirDirectory.Change = [this] { dirDirectory_Change(); };
    cmdCommand.Click = [this](vb::Integer Index) { cmdCommand_Click(Index); };
}

void frmDirectoryForm::Form_Load() {
    // The first error is passed over (a missing BACKUP folder fails the second step and is made in
    // the third); a second one gives up.
    bool failedOnce = false;
    auto step = [&](auto&& body) {
        if (mbLoadFailed) return;
        kelTry(body, [&](const vb::Error& e) {
            if (!failedOnce) {
                failedOnce = true;
                return;
            }
            vb::MsgBox("Error '" + e.Description +
                           "' occurred while attempting to load the Directory Form!  Does the directory exist?",
                       vb::vbExclamation, "Error!");
            mbLoadFailed = true;
        });
    };
    const std::string backup = gsBasePath + "BACKUP\\";
    step([&] { drvDrive.setDrive(gsBasePath); });
    step([&] { dirDirectory.setPath(backup); });
    if (failedOnce)
        step([&] {
            vb::MkDir(gsBasePath + "BACKUP");
            dirDirectory.setPath(backup);
        });
    step([&] { lblDirectory.setCaption(vb::UCase(vb::hostPath(backup))); });
    step([&] { modCheckBackupFiles(); });
    step([&] { kelSizeDialog(*this); });
}

void frmDirectoryForm::Form_Resize() {
    if (mbLoadFailed) {
        setTag("");
        Hide();
        return;
    }
    // Only the first showing carries the caller's mode word; a later resize (the Tag then empty)
    // keeps the caption rather than read "Select  Directory".
    if (Tag().empty()) return;
    setCaption("Select " + Tag() + " Directory");
    setTag("");
}

void frmDirectoryForm::Form_QueryUnload(vb::Integer& Cancel, vb::Integer UnloadMode) {
    // The close box answers as Cancel does; the caller reads the Tag and unloads the dialog.
    if (UnloadMode != vb::vbFormControlMenu) return;
    Cancel = 1;
    cmdCommand_Click(1);
}

void frmDirectoryForm::drvDrive_Change() {
    kelTry([&] { dirDirectory.setPath(drvDrive.Drive()); },
           [&](const vb::Error&) {
               vb::MsgBox("Error reading Drive " + drvDrive.Drive() + ".  Resetting to default.", vb::vbExclamation,
                          "Error!");
               // Back on the program folder's drive the folder list follows through Change; when
               // that drive is the one that failed, nothing changes and the list stays put.
               kelResumeNext([&] { drvDrive.setDrive(gsBasePath); });
           });
}

void frmDirectoryForm::dirDirectory_Change() {
    lblDirectory.setCaption(vb::UCase(dirDirectory.Path()));
    modCheckBackupFiles();
}

void frmDirectoryForm::modCheckBackupFiles() {
    if (FileExists(AddBackslash(dirDirectory.Path()) + "KDATA4.KEL")) {
        lblInfo.setCaption("BACKUP FILES FOUND IN THIS DIRECTORY");
        lblInfo.setForeColor(vb::RGB(0, 0, 128));
    } else {
        lblInfo.setCaption("BACKUP FILES NOT FOUND IN THIS DIRECTORY");
        lblInfo.setForeColor(vb::RGB(128, 0, 0));
    }
}

void frmDirectoryForm::cmdCommand_Click(vb::Integer Index) {
    setTag(Index == 0 ? dirDirectory.Path() : std::string());
    Hide();
}

}  // namespace keldar
