/*
 * Draws into a persistent image and lets the canvas widget merely copy it to the screen. Each
 * drawing call converts its coordinates from the scale mode to pixels, changes the image, and then
 * asks the canvas to update, except while a Paint handler is running. Paint is raised from two
 * places: the canvas's own paint when one is owed, and an explicit repaint. The image follows the
 * canvas's size, and the device context draws on the same surface, so both ways of drawing share
 * one result.
 */
#include "platform/forms/drawing.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/forms/colors.h"
#include "platform/forms/runtime.h"
#include "platform/forms/screen.h"

namespace vb {

namespace {
win32::COLORREF colorref(Long c) { return static_cast<win32::COLORREF>(resolveColor(c)); }
int gQtPaints = 0;  // Paint handlers running inside a paint of the window system
}  // namespace

bool detail::insideQtPaint() { return gQtPaints > 0; }

Drawable::Drawable() {
    // One pixel gives painters a valid image to work on before a canvas is attached.
    surface_.image = QImage(1, 1, QImage::Format_RGB32);
    surface_.image.fill(Qt::white);
    // The callback holds this object's address, which stays correct because the class cannot be
    // copied.
    surface_.changed = [this] { changed(); };
}

Drawable::~Drawable() { releaseDC(); }

void Drawable::releaseDC() {
    if (dc_) {
        win32::releaseSurfaceDC(dc_);
        dc_ = 0;
    }
}

win32::HDC Drawable::hDC() {
    // A box resized since it was last painted gets its new size before anything draws through it.
    fitSurface();
    // The style is copied again on each request, so a caller that keeps an old handle draws with
    // the font and colours of the last hDC or Print call.
    syncSurfaceStyle();
    if (!dc_) dc_ = win32::surfaceDC(&surface_);
    return dc_;
}

void Drawable::syncSurfaceStyle() {
    surface_.font = drawFont();
    surface_.foreColor = colorref(drawForeColor());
    surface_.backColor = colorref(drawBackColor());
    surface_.transparentText = fontTransparent_;
}

void Drawable::setScaleMode(Integer mode) {
    if (mode != vbTwips && mode != vbPixels) notHandled("ScaleMode " + std::to_string(mode));
    scaleMode_ = mode;
}

Single Drawable::scaleUnitTwips() const { return scaleMode_ == vbPixels ? Screen.TwipsPerPixelX() : 1; }
Single Drawable::scaleUnitTwipsY() const { return scaleMode_ == vbPixels ? Screen.TwipsPerPixelY() : 1; }

Single Drawable::ScaleWidth() const {
    int px = canvas_ ? canvas_->width() : surface_.image.width();
    // A canvas 200 pixels wide at 15 twips per pixel gives 3000 in twips and 200 in pixels.
    return pixelsToTwipsX(px) / scaleUnitTwips();
}

Single Drawable::ScaleHeight() const {
    int px = canvas_ ? canvas_->height() : surface_.image.height();
    return pixelsToTwipsY(px) / scaleUnitTwipsY();
}

// At 15 twips per pixel, 300 in twips mode and 20 in pixel mode both come to pixel 20. The result
// may be fractional.
double Drawable::toPxX(Single v) const { return static_cast<double>(v) * scaleUnitTwips() / Screen.TwipsPerPixelX(); }
double Drawable::toPxY(Single v) const { return static_cast<double>(v) * scaleUnitTwipsY() / Screen.TwipsPerPixelY(); }

void Drawable::changed() {
    // An update asked for while Paint is running would only schedule another paint of the same
    // image.
    if (!painting_ && canvas_) canvas_->update();
}

void Drawable::attachCanvas(QWidget* canvas) {
    canvas_ = canvas;
    fitSurface();
}

bool Drawable::fitSurface() {
    if (!canvas_) return false;
    // At least one pixel each way, since a painter cannot work on an empty image.
    QSize size = canvas_->size().expandedTo(QSize(1, 1));
    if (surface_.image.size() == size) return false;
    QImage img(size, QImage::Format_RGB32);
    img.fill(toQColor(drawBackColor()));
    {
        QPainter p(&img);
        // The old drawing keeps its top left corner: a larger canvas shows the back colour in the
        // added area, a smaller one cuts the drawing off.
        p.drawImage(0, 0, surface_.image);
    }
    surface_.image = img;
    return true;
}

void Drawable::paintCanvas(QWidget* canvas) {
    fitSurface();
    // With AutoRedraw on the debt is kept, so turning it off later makes the next paint raise
    // Paint.
    if (!autoRedraw_ && paintOwed_) {
        // Cleared before the handler runs, so a paint marked as owed during it is kept for the
        // next time.
        paintOwed_ = false;
        painting_ = true;
        Cls();
        ++gQtPaints;
        detail::dispatch("Paint", [this] { raisePaint(); });
        --gQtPaints;
        painting_ = false;
    }
    QPainter p(canvas);
    p.drawImage(0, 0, surface_.image);
}

void Drawable::repaintCanvas() {
    fitSurface();
    if (!autoRedraw_) {
        paintOwed_ = false;
        painting_ = true;
        Cls();
        // Paint is raised directly here, so an exception from it can reach the caller; the
        // destructor then still clears the flag, without which later drawing would not update the
        // canvas.
        struct Reset {
            bool& b;
            ~Reset() { b = false; }
        } reset{painting_};
        raisePaint();
    }
    // The debt was settled above, so the paint this schedules normally just copies the image.
    if (canvas_) canvas_->update();
}

// Does not notify the canvas; callers do that once they have finished.
void Drawable::clearToPicture() {
    QPainter p(&surface_.image);
    p.fillRect(surface_.image.rect(), toQColor(drawBackColor()));
    if (!picture_.isNull()) p.drawImage(0, 0, picture_);
}

void Drawable::setPicture(const QImage& picture) {
    // Converted once here to the format of the surface image, so each clear can copy it without
    // conversion. A null image removes the picture.
    picture_ = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
    clearToPicture();
    changed();
}

void Drawable::Cls() {
    clearToPicture();
    currentX_ = currentY_ = 0;
    changed();
}

void Drawable::Print(const std::string& text, bool newline) {
    syncSurfaceStyle();
    QFont f = drawFont();
    QFontMetrics fm(f);
    QString t = detail::qs(text);
    double x = toPxX(currentX_), y = toPxY(currentY_);
    int w = fm.horizontalAdvance(t);
    {
        QPainter p(&surface_.image);
        p.setFont(f);
        if (!fontTransparent_) p.fillRect(QRectF(x, y, w, fm.height()), toQColor(drawBackColor()));
        p.setPen(toQColor(drawForeColor()));
        // The current position is the top of the text, while drawText expects the baseline, hence
        // the ascent.
        p.drawText(QPointF(x, y + fm.ascent()), t);
    }
    if (newline) {
        currentX_ = 0;
        // The height of any single line will do: at 16 pixels and 15 twips per pixel, the position
        // moves down 240 twips.
        currentY_ += TextHeight("X");
    } else {
        currentX_ += TextWidth(text);
    }
    changed();
}

// A box on whole pixels of a plain 32-bit picture is filled directly: the same pixels the
// painter fills, without setting a painter up for every box (a map of small boxes made that
// the larger part of its drawing). False when the painter must do it.
bool Drawable::fillWholePixels(QPointF a, QPointF b, const QColor& colour) {
    QImage& image = surface_.image;
    // The pixels are overwritten, not blended, so only an opaque colour gives the painter's
    // result.
    if (image.format() != QImage::Format_RGB32 || colour.alpha() != 255) return false;
    const double coords[] = {a.x(), a.y(), b.x(), b.y()};
    for (double v : coords)
        if (v != std::floor(v) || std::abs(v) > 1e6) return false;
    const int left = std::max(0, static_cast<int>(std::min(a.x(), b.x())));
    // Right and bottom are exclusive: a box from 2 to 7 fills columns 2 to 6. Corners may come in
    // either order.
    const int right = std::min(image.width(), static_cast<int>(std::max(a.x(), b.x())));
    const int top = std::max(0, static_cast<int>(std::min(a.y(), b.y())));
    const int bottom = std::min(image.height(), static_cast<int>(std::max(a.y(), b.y())));
    // Nothing is visible, but the box counts as done, so the painter is not started for it.
    if (right <= left || bottom <= top) return true;
    std::uint8_t* base = image.bits();
    const auto stride = static_cast<std::size_t>(image.bytesPerLine());
    const auto width = static_cast<std::size_t>(right - left);
    const std::uint32_t value = colour.rgba();
    // Four pixels a store, a row's last four laid over the ones before (a fill may be done twice).
    using Four = std::uint32_t __attribute__((vector_size(16)));
    const Four four = {value, value, value, value};
    for (int y = top; y < bottom; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(base + static_cast<std::size_t>(y) * stride) + left;
        // The overlapping last store would begin before the box in so narrow a row.
        if (width < 4) {
            std::fill_n(row, width, value);
            continue;
        }
        for (std::size_t x = 0; x + 4 <= width; x += 4) std::memcpy(row + x, &four, sizeof four);
        // For a width of 10 the loop fills 0 to 7 and this store 6 to 9. For a multiple of four it
        // repeats the last block.
        std::memcpy(row + width - 4, &four, sizeof four);
    }
    return true;
}

void Drawable::Line(Single x1, Single y1, Single x2, Single y2, std::optional<Long> colour, LineKind kind) {
    QColor c = toQColor(colour ? *colour : drawForeColor());
    QPointF a(toPxX(x1), toPxY(y1)), b(toPxX(x2), toPxY(y2));
    if (kind == LineKind::FilledBox && fillWholePixels(a, b, c)) {
        // The fast way must leave the same position and notification as the painter's way below.
        currentX_ = x2;
        currentY_ = y2;
        changed();
        return;
    }
    {
        QPainter p(&surface_.image);
        if (kind == LineKind::FilledBox) {
            p.fillRect(QRectF(a, b).normalized(), c);
        } else {
            QPen pen(c);
            // The width is in pixels whatever the scale mode, and never below one.
            pen.setWidth(std::max<int>(1, drawWidth_));
            p.setPen(pen);
            if (kind == LineKind::Box) p.drawRect(QRectF(a, b).normalized());
            else p.drawLine(a, b);
        }
    }
    // The position becomes the second point as given, even if the box was normalised for drawing.
    currentX_ = x2;
    currentY_ = y2;
    changed();
}

void Drawable::clearBox(Single x1, Single y1, Single x2, Single y2) {
    const QRectF box = QRectF(QPointF(toPxX(x1), toPxY(y1)), QPointF(toPxX(x2), toPxY(y2))).normalized();
    {
        QPainter p(&surface_.image);
        // The clip lets the picture be drawn from its usual origin, so the part shown in the box
        // lines up with the rest. The current position does not move.
        p.setClipRect(box);
        p.fillRect(box, toQColor(drawBackColor()));
        if (!picture_.isNull()) p.drawImage(0, 0, picture_);
    }
    changed();
}

void Drawable::PSet(Single x, Single y, std::optional<Long> colour) {
    // Rounding down matters left of and above the image: -0.5 becomes -1 and is outside, where a
    // plain cast would give pixel 0.
    int px = static_cast<int>(std::floor(toPxX(x))), py = static_cast<int>(std::floor(toPxY(y)));
    if (surface_.image.rect().contains(px, py))
        surface_.image.setPixelColor(px, py, toQColor(colour ? *colour : drawForeColor()));
    // The position moves even when the point fell outside the image and nothing was drawn.
    currentX_ = x;
    currentY_ = y;
    changed();
}

Long Drawable::Point(Single x, Single y) const {
    int px = static_cast<int>(std::floor(toPxX(x))), py = static_cast<int>(std::floor(toPxY(y)));
    // Outside the image the answer is -1 instead of a colour.
    if (!surface_.image.rect().contains(px, py)) return -1;
    return fromQColor(surface_.image.pixelColor(px, py));
}

Single Drawable::TextWidth(const std::string& text) const {
    QFontMetrics fm(drawFont());
    int widest = 0;
    // Text of several lines is as wide as its widest line.
    for (const QString& line : detail::qs(text).split('\n')) widest = std::max(widest, fm.horizontalAdvance(line));
    return pixelsToTwipsX(widest) / scaleUnitTwips();
}

Single Drawable::TextHeight(const std::string& text) const {
    QFontMetrics fm(drawFont());
    // Counts line breaks plus one, so an empty text is still one line high.
    int lines = static_cast<int>(detail::qs(text).count('\n')) + 1;
    return pixelsToTwipsY(fm.height() * lines) / scaleUnitTwipsY();
}

}  // namespace vb
