#pragma once
// The hall of records window: the six statistic records in the left column and the six other
// records in the right one, each a heading over the holder, the day and the value.
#include "platform/forms/forms.h"

namespace keldar {

class frmHallForm : public vb::Form {
public:
    frmHallForm();

    vb::ControlArray<vb::Label> lblLabel{this, "lblLabel"};
    vb::ControlArray<vb::PictureBox> picPicture{this, "picPicture"};
    vb::ControlArray<vb::Label> lblRecordStat{this, "lblRecordStat"};
    vb::ControlArray<vb::Label> lblRecordChar{this, "lblRecordChar"};
    vb::ControlArray<vb::Label> lblHistoryStat{this, "lblHistoryStat"};
    vb::ControlArray<vb::Label> lblHistoryChar{this, "lblHistoryChar"};
    vb::ControlArray<vb::CommandButton> cmdCommand{this, "cmdCommand"};

    void Form_Load() override;
    void Form_Paint() override;
    void cmdCommand_Click(vb::Integer Index);

private:
    void modShowRecords();
};

extern vb::DefaultForm<frmHallForm> frmHall;

}  // namespace keldar
