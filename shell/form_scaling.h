#pragma once
// Fitting windows to the display and the font choices: kelScaleForm moves and sizes a window's
// controls after the window changed size and derives their font sizes from its width;
// kelApplyFonts replaces the two design fonts ("Courier New", "MS Sans Serif") by the chosen ones;
// kelSizeDialog enlarges a dialog for screens larger than 800 x 600 and then scales it. The
// setting "NoResize" (gbNoResize) turns all three off.
#include "shell/window_layout.h"

namespace vb {
class Form;
}

namespace keldar {

// True while kelScaleForm runs (a scaling raised from inside one returns at once).
extern bool gbScalingForm;
// While true (the control panel's reset), kelScaleForm scales even a window at its design size.
extern bool gbRestoringWindow;

// Scales the window's controls by its size against the slot's last scaled size and records the
// new size in the slot. The factors and the font sizes come from the client area (the outer size
// less the frame, whose border and caption keep their pixels at any size); a control designed in
// a larger font than its design font's usual size (8.25, Courier New 9) keeps that proportion. A
// control's Tag ":n" fixes its font size at n.
void kelScaleForm(vb::Form& form, WindowSlot& slot);
void kelApplyFonts(vb::Form& form);
// Records the dialog in slot 20, enlarges it by the screen's size against 800 x 600 (never
// smaller), centres it and scales it.
void kelSizeDialog(vb::Form& form);
// The same for a window whose picture must keep its shape (the main menu): grown by the smaller of
// the two factors in both directions.
void kelSizeForScreen(vb::Form& form, bool keepShape);

}  // namespace keldar
