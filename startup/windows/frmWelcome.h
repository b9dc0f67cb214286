#pragma once
// The welcome window shown while the program loads: the splash picture, the version, and the label
// every loading step writes its caption into.
#include <QImage>

#include "platform/forms/forms.h"

namespace keldar {

class frmWelcomeForm : public vb::Form {
public:
    frmWelcomeForm();

    vb::Image Image1{this, "Image1"};
    vb::ControlArray<vb::Label> lblLabel{this, "lblLabel"};
    vb::Label lblVersion{this, "lblVersion"};
    vb::Label lblLoading{this, "lblLoading"};
    vb::Label lblInfo{this, "lblInfo"};
    // Hidden: the drawing-surface builder may load pictures into it to copy them.
    vb::PictureBox picCopyPicture{this, "picCopyPicture"};

    void Form_Load() override;
    void lblLoading_Change();
};

extern vb::DefaultForm<frmWelcomeForm> frmWelcome;

// The splash picture built into the program (a plain one when the build had no art).
QImage kelSplashPicture();

}  // namespace keldar
