#pragma once
// The guild log window: the entries of one guild (its number in the Tag), newest first with their
// age, and the cleaning of the whole log down to its newest entries.
#include "platform/forms/forms.h"

namespace keldar {

class frmGuildLogForm : public vb::Form {
public:
    frmGuildLogForm();

    vb::ListBox lstLog{this, "lstLog"};
    vb::Label lblEntries{this, "lblEntries"};
    vb::CommandButton cmdClean{this, "cmdClean"};
    vb::CommandButton cmdDone{this, "cmdDone"};

    void Form_Load() override;
    void Form_Resize() override;
    void Form_Paint() override;
    void cmdClean_Click();
    void cmdDone_Click();

private:
    void modLoadLog();
    void modCleanLog();
    bool mbBusy = false;
    long mlTotal = 0;  // entries of the whole log met while filling
};

extern vb::DefaultForm<frmGuildLogForm> frmGuildLog;

}  // namespace keldar
