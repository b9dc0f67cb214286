#pragma once
// Drawing on a form or a picture box: the persistent image (a win32::Surface that the drawing
// functions reach through hDC), Cls, Print, Line, PSet, CurrentX/CurrentY and the scale mode.
//
// With AutoRedraw on, what is drawn stays and no Paint event is raised. With it off, the image is
// cleared to the back colour and Paint is raised when the window is first shown, when it changes
// size and on Refresh; what Paint draws is kept until then.
#include <QColor>
#include <QImage>
#include <QPointF>

#include <functional>
#include <optional>
#include <string>

#include "platform/vb/types.h"
#include "platform/win32/surface.h"

class QWidget;

namespace vb {

enum class LineKind { Line, Box, FilledBox };

class Drawable {
public:
    Drawable();
    virtual ~Drawable();
    Drawable(const Drawable&) = delete;
    Drawable& operator=(const Drawable&) = delete;

    // The device context of the persistent image; stays valid while the window is loaded.
    win32::HDC hDC();
    win32::Surface& surface() { return surface_; }
    // The persistent image (the language's Image property).
    const QImage& persistentImage() const { return surface_.image; }

    bool AutoRedraw() const { return autoRedraw_; }
    void setAutoRedraw(bool on) { autoRedraw_ = on; }
    Integer ScaleMode() const { return scaleMode_; }
    void setScaleMode(Integer mode);
    // The inner size in the scale mode.
    Single ScaleWidth() const;
    Single ScaleHeight() const;

    Single CurrentX() const { return currentX_; }
    Single CurrentY() const { return currentY_; }
    void setCurrentX(Single x) { currentX_ = x; }
    void setCurrentY(Single y) { currentY_ = y; }
    Integer DrawWidth() const { return drawWidth_; }
    void setDrawWidth(Integer w) { drawWidth_ = w; }
    bool FontTransparent() const { return fontTransparent_; }
    void setFontTransparent(bool t) { fontTransparent_ = t; }

    // The picture behind the drawing; Cls brings it back.
    const QImage& Picture() const { return picture_; }
    void setPicture(const QImage& picture);

    // Clears to the back colour (and the picture); CurrentX and CurrentY return to 0.
    void Cls();
    // Text at CurrentX, CurrentY in the font and fore colour; with newline the position moves to
    // the start of the next line, without it to the end of the text.
    void Print(const std::string& text = "", bool newline = true);
    void Line(Single x1, Single y1, Single x2, Single y2, std::optional<Long> colour = {},
              LineKind kind = LineKind::Line);
    // Clears a box as Cls clears the whole: the back colour and the picture come back in it.
    void clearBox(Single x1, Single y1, Single x2, Single y2);
    void PSet(Single x, Single y, std::optional<Long> colour = {});
    Long Point(Single x, Single y) const;
    Single TextWidth(const std::string& text) const;
    Single TextHeight(const std::string& text) const;

    // Paints again: raises Paint at once when AutoRedraw is off, then shows the image.
    void repaintCanvas();

    // --- The layer's side ---
    // Twips per unit of the scale mode.
    Single scaleUnitTwips() const;
    // Fits the image to the canvas's pixel size, keeping what is drawn; true when it changed.
    bool fitSurface();
    void attachCanvas(QWidget* canvas);
    QWidget* canvas() const { return canvas_; }
    // Called by the canvas's paint: raises Paint first when one is owed.
    void paintCanvas(QWidget* canvas);
    void markPaintOwed() { paintOwed_ = true; }
    void releaseDC();

protected:
    virtual void raisePaint() = 0;
    virtual Long drawBackColor() const = 0;
    virtual Long drawForeColor() const = 0;
    virtual QFont drawFont() const = 0;
    void syncSurfaceStyle();

private:
    // Twips per vertical unit of the scale mode.
    Single scaleUnitTwipsY() const;
    double toPxX(Single v) const;
    double toPxY(Single v) const;
    // Fills the image with the back colour and puts the picture on it.
    void clearToPicture();
    bool fillWholePixels(QPointF a, QPointF b, const QColor& colour);
    void changed();
    win32::Surface surface_;
    win32::HDC dc_ = 0;
    QWidget* canvas_ = nullptr;
    bool autoRedraw_ = false;
    Integer scaleMode_ = 1;
    Single currentX_ = 0, currentY_ = 0;
    Integer drawWidth_ = 1;
    bool fontTransparent_ = true;
    QImage picture_;
    bool paintOwed_ = true;
    bool painting_ = false;
};

}  // namespace vb
