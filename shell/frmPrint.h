#pragma once
// The print window: a printable copy of the automap's level (dark on white) with its heading and
// numbers, sent to the printer as soon as it is shown.
#include "platform/forms/forms.h"

namespace keldar {

class frmPrintForm : public vb::Form {
public:
    frmPrintForm();

    vb::PictureBox picMaze{this, "picMaze"};

    void Form_Load() override;
    void Form_Resize() override;
    // Sends the window to the printer.
    void modPrint();
    // The heading and the row and column numbers.
    void modDrawPrintFrame();
};

extern vb::DefaultForm<frmPrintForm> frmPrint;

// The heading over the printed map: "Keldar 0.97b, Level 2".
std::string kelPrintHeading(vb::Integer level);

// Draws the window's own client area (never what lies over it) stretched to width x height at
// (x, y) of the target device context. False when nothing was drawn.
bool prnPrintClient(vb::Long targetDC, vb::Long x, vb::Long y, vb::Long pageWidth, vb::Long pageHeight,
                    vb::Form& window, vb::Single width, vb::Single height);

}  // namespace keldar
