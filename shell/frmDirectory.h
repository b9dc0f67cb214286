#pragma once
// The folder picker of backup and restore. It opens on BACKUP in the program's folder (made when it
// is missing), follows the drive and folder the player chooses, and tells whether the folder shown
// holds backup files. The caller puts "Backup" or "Restore" into its Tag, shows it modally and
// reads the chosen folder back from the Tag (empty when the player cancelled), then unloads it.
#include "platform/forms/forms.h"

namespace keldar {

class frmDirectoryForm : public vb::Form {
public:
    frmDirectoryForm();

    vb::Label lblLabel{this, "lblLabel"};
    vb::Label lblDirectory{this, "lblDirectory"};
    vb::DriveListBox drvDrive{this, "drvDrive"};
    vb::DirListBox dirDirectory{this, "dirDirectory"};
    vb::Label lblInfo{this, "lblInfo"};
    vb::ControlArray<vb::CommandButton> cmdCommand{this, "cmdCommand"};

    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(vb::Integer& Cancel, vb::Integer UnloadMode) override;
    void drvDrive_Change();
    void dirDirectory_Change();
    void cmdCommand_Click(vb::Integer Index);

private:
    void modCheckBackupFiles();
    // Loading gave up after a second error: the dialog answers as cancelled once shown.
    bool mbLoadFailed = false;
};

extern vb::DefaultForm<frmDirectoryForm> frmDirectory;

}  // namespace keldar
