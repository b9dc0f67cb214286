#pragma once
// The Screen object, the program-wide helpers of the forms runtime (DoEvents, SendKeys) and the
// twips arithmetic. The screen's size, twips per pixel and colour depth can be set by tests;
// otherwise they come from the primary monitor, at 15 twips per pixel.
#include <QImage>

#include <string>

#include "platform/vb/dialogs.h"  // Beep, the boxes
#include "platform/vb/program.h"  // App::Title, App::HelpFile
#include "platform/vb/types.h"

namespace vb {

class Form;
class Control;

class ScreenObject {
public:
    // Size in twips.
    Single Width() const;
    Single Height() const;
    Integer TwipsPerPixelX() const { return tppX_; }
    Integer TwipsPerPixelY() const { return tppY_; }
    int widthPixels() const;
    int heightPixels() const;
    // The display's colour depth (shared with GetDeviceCaps(BITSPIXEL)).
    int BitsPerPixel() const;

    // The pointer over every window of the program: one setting, not a stack.
    Integer MousePointer() const { return mousePointer_; }
    void setMousePointer(Integer pointer);
    void setMouseIcon(const QImage& icon);

    Form* ActiveForm() const;
    Control* ActiveControl() const;

    // For tests and odd displays.
    void setSizePixels(int width, int height);
    void setTwipsPerPixel(Integer x, Integer y);
    void setBitsPerPixel(int bits);
    void reset();

private:
    int widthPx_ = 0;  // 0: the primary monitor's
    int heightPx_ = 0;
    Integer tppX_ = 15;
    Integer tppY_ = 15;
    Integer mousePointer_ = 0;
    QImage mouseIcon_;
    bool overriding_ = false;
};

extern ScreenObject Screen;

// Twips and pixels at the screen's scale.
inline Single pixelsToTwipsX(double px) { return static_cast<Single>(px * Screen.TwipsPerPixelX()); }
inline Single pixelsToTwipsY(double px) { return static_cast<Single>(px * Screen.TwipsPerPixelY()); }
int twipsToPixelsX(double twips);
int twipsToPixelsY(double twips);

// Lets pending window events run (timers, repaints, input), then returns.
void DoEvents();
// Types keys into the focused window of this program (never another program's), in the
// language's SendKeys notation: "{F1}", "{TAB}", "~" or "{ENTER}", "+x" Shift, "^x" Ctrl, "%x" Alt,
// "+(ab)" a held group, "{x 3}" repeats. Without wait the keys are posted and arrive with the
// next events; with wait they are delivered before the call returns.
void SendKeys(const std::string& keys, bool wait = false);
// The same keys posted to one form of this program only (never waiting).
void SendKeysTo(Form& target, const std::string& keys);

}  // namespace vb
