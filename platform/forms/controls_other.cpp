// Scroll bars, picture boxes, timers, the tab control, the common dialog and menus.
#include <qdrawutil.h>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOption>
#include <QTimer>

#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"
#include "platform/forms/runtime.h"
#include "platform/forms/screen.h"
#include "platform/forms/widgets.h"
#include "platform/vb/datetime.h"
#include "platform/win32/user32.h"

namespace vb {

using detail::captionText;
using detail::HandlerScope;
using detail::qs;

// --- ScrollBar ---

QWidget* ScrollBar::makeScrollBar(QWidget* parent, bool horizontal) {
    auto* s = new QScrollBar(horizontal ? Qt::Horizontal : Qt::Vertical, parent);
    // Without tracking, Qt holds valueChanged back until the slider is let go. A drag thus gives
    // Scroll through sliderMoved on the way and a single Change at its end.
    s->setTracking(false);
    s->setFocusPolicy(Qt::StrongFocus);  // a tab stop, moved by the arrow keys, as the language's bars
    detail::onSignal(s, &QScrollBar::sliderMoved, this, "Scroll", [this](int v) { userScrolled(v, true); });
    // applying_ goes along so that values written by applyRange are not reported as the player's.
    detail::onSignal(
        s, &QScrollBar::valueChanged, this, "Change", [this](int v) { userScrolled(v, false); }, &applying_);
    detail::relayMouse(s);
    return s;
}

void ScrollBar::readDesign(const ControlDesign& entry) {
    min_ = entry.min;
    max_ = entry.max;
    value_ = entry.value;
    small_ = entry.smallChange;
    large_ = entry.largeChange;
}

void ScrollBar::copyFrom(const Control& other) {
    Control::copyFrom(other);
    const auto& o = static_cast<const ScrollBar&>(other);
    min_ = o.min_;
    max_ = o.max_;
    value_ = o.value_;
    small_ = o.small_;
    large_ = o.large_;
}

void ScrollBar::applyKindState() { applyRange(); }

// Qt wants the lower bound first, while here min_ may be above max_. With 100 and 0 the widget
// gets the range 0 to 100 and is turned round, so that 100 sits at the starting end and the arrows
// follow.
void ScrollBar::applyRange() {
    auto* s = qobject_cast<QScrollBar*>(widget_.data());
    if (!s) return;
    applying_ = true;
    s->setRange(std::min(min_, max_), std::max(min_, max_));
    s->setInvertedAppearance(min_ > max_);
    s->setInvertedControls(min_ > max_);
    s->setSingleStep(small_);
    s->setPageStep(large_);
    // The value goes last because Qt clamps it to the range in force at that moment.
    s->setValue(value_);
    applying_ = false;
}

// A value left outside the new range moves to min_. With a range of 0 to 10 and a value of 3, a
// new minimum of 5 makes the value 5. No Change runs for that.
void ScrollBar::setMin(Integer v) {
    min_ = v;
    if (value_ < std::min(min_, max_) || value_ > std::max(min_, max_)) value_ = min_;
    applyRange();
}

void ScrollBar::setMax(Integer v) {
    max_ = v;
    if (value_ < std::min(min_, max_) || value_ > std::max(min_, max_)) value_ = min_;
    applyRange();
}

// The bounds may stand in either order, so they are sorted for the test. An equal value ends early
// without an event. Otherwise applyRange keeps the widget's signal quiet and Change is run from
// here, once.
void ScrollBar::setValue(Integer v) {
    if (v < std::min(min_, max_) || v > std::max(min_, max_)) raise(errInvalidPropertyValue);
    if (v == value_) return;
    value_ = v;
    applyRange();
    HandlerScope scope;
    Change();
}

void ScrollBar::setSmallChange(Integer v) {
    if (v < 1) raise(errInvalidPropertyValue);
    small_ = v;
    applyRange();
}

void ScrollBar::setLargeChange(Integer v) {
    if (v < 1) raise(errInvalidPropertyValue);
    large_ = v;
    applyRange();
}

// The value is stored during a drag too, so a Scroll handler reads the place the slider has
// reached.
void ScrollBar::userScrolled(int value, bool tracking) {
    value_ = static_cast<Integer>(value);
    if (tracking) Scroll();
    else Change();
}

// --- PictureBox ---

PictureBox::~PictureBox() {
    // The handle exists only if hWnd was asked for, and destroyWidget resets it to 0, so it is not
    // given back twice.
    if (hwnd_) win32::unregisterWindow(hwnd_);
}

// Builds two widgets: the outer one paints the border and the focus frame, and the canvas inside
// it carries the picture. applyGeometry keeps the canvas clear of the border.
QWidget* PictureBox::makeWidget(QWidget* parent) {
    auto* outer = new detail::PaintedWidget(this, parent, [this](QWidget* w) {
        QPainter p(w);
        if (borderStyle_ != 0) qDrawWinPanel(&p, w->rect(), w->palette(), true);
        // The focus shows as a frame in the highlight colour on the border, where the picture is not.
        if (w->hasFocus()) {
            // A pen two pixels wide on a rectangle drawn in by one fills the two border pixels
            // that borderPx reserves.
            p.setPen(QPen(w->palette().color(QPalette::Highlight), 2));
            p.drawRect(w->rect().adjusted(1, 1, -1, -1));
        }
    });
    auto* canvas = new detail::CanvasWidget(this, outer);
    // A picture box takes the focus, from a click on its picture too.
    outer->setFocusPolicy(Qt::StrongFocus);
    canvas->setFocusPolicy(Qt::ClickFocus);
    // The proxy passes the focus on to the outer widget, whose painting shows it.
    canvas->setFocusProxy(outer);
    canvasWidget_ = canvas;
    detail::tagWidget(canvas, this);
    return outer;
}

void PictureBox::readDesign(const ControlDesign& entry) {
    autoSize_ = entry.autoSize;
    // A negative style gets the single border.
    borderStyle_ = entry.borderStyle < 0 ? vbFixedSingle : entry.borderStyle;
    align_ = entry.alignEdge;
    setAutoRedraw(entry.autoRedraw);
    setScaleMode(entry.scaleMode);
}

// Ties the drawing surface to a new widget. The canvas is attached before the style and picture
// are applied to the surface, and without AutoRedraw the program has to paint the contents again.
void PictureBox::applyKindState() {
    attachCanvas(canvasWidget_);
    // Remembering the starting size keeps canvasResized from reporting it as a Resize.
    lastCanvasSize_ = canvasWidget_ ? canvasWidget_->size() : QSize();
    syncSurfaceStyle();
    Drawable::setPicture(Picture());
    if (!AutoRedraw()) markPaintOwed();
}

void PictureBox::copyFrom(const Control& other) {
    Control::copyFrom(other);
    const auto& o = static_cast<const PictureBox&>(other);
    autoSize_ = o.autoSize_;
    borderStyle_ = o.borderStyle_;
    align_ = o.align_;
    setAutoRedraw(o.AutoRedraw());
    setScaleMode(o.ScaleMode());
    Drawable::setPicture(o.Picture());
}

int PictureBox::borderPx() const { return borderStyle_ == 0 ? 0 : 2; }

// A box aligned to the top, standing directly on a form that is not an MDI form, is moved to the
// upper left corner and made as wide as the client area; its height stays. The stored fields are
// changed, so the position properties agree with the screen.
void PictureBox::applyGeometry() {
    if (align_ == vbAlignTop && !container_ && form_ && form_->clientWidget() && !form_->isMDIForm()) {
        left_ = 0;
        top_ = 0;
        width_ = pixelsToTwipsX(form_->clientWidget()->width());
    }
    Control::applyGeometry();
    if (widget_ && canvasWidget_) {
        // With a border of 2 the canvas loses 2 pixels on each side, 4 in width and 4 in height.
        int b = borderPx();
        canvasWidget_->setGeometry(widget_->rect().adjusted(b, b, -b, -b));
    }
}

void PictureBox::applyFont() {
    Control::applyFont();
    syncSurfaceStyle();
}

QFont PictureBox::drawFont() const { return makeFont(font_); }

QWidget* PictureBox::clientWidget() const { return canvasWidget_ ? canvasWidget_.data() : widget_.data(); }

// Registers a handle on first use and again if the old one no longer names a window. The
// registration keeps a pointer to this box for its DC, so it must end before the box does, which
// the destructor and destroyWidget see to.
win32::HWND PictureBox::hWnd() const {
    needsWidget();
    if (!hwnd_ || !win32::IsWindow(hwnd_)) {
        win32::WindowInfo wi;
        wi.outer = widget_;
        wi.client = canvasWidget_;
        auto* self = const_cast<PictureBox*>(this);
        wi.ownDC = [self] { return self->hDC(); };
        hwnd_ = win32::registerWindow(wi);
    }
    return hwnd_;
}

void PictureBox::setAutoSize(bool on) {
    autoSize_ = on;
    fitToPicture();
}

void PictureBox::setBorderStyle(Integer s) {
    borderStyle_ = s;
    applyGeometry();
    if (widget_) widget_->update();
}

void PictureBox::setPicture(const QImage& picture) {
    Drawable::setPicture(picture);
    fitToPicture();
}

// Sizes the box to its picture plus the border on both sides: a picture 100 pixels wide with a
// border of 2 needs 104. Without AutoSize or a picture the size stays.
void PictureBox::fitToPicture() {
    if (!autoSize_ || Picture().isNull()) return;
    int b = 2 * borderPx();
    width_ = pixelsToTwipsX(Picture().width() + b);
    height_ = pixelsToTwipsY(Picture().height() + b);
    applyGeometry();
    // The surface follows the new canvas size, and the picture is then set once more on the
    // refitted surface. The base method is called so that this does not come back here.
    fitSurface();
    Drawable::setPicture(Picture());
}

void PictureBox::setBackColor(Long c) {
    Control::setBackColor(c);
    syncSurfaceStyle();
    // A new background colour wipes what was drawn, as Cls does.
    if (widget_) Cls();
}

void PictureBox::setForeColor(Long c) {
    Control::setForeColor(c);
    syncSurfaceStyle();
}

void PictureBox::canvasResized() {
    if (!canvasWidget_) return;
    QSize now = canvasWidget_->size();
    // A repeated report of the same size is dropped, so Resize runs for real changes.
    if (now == lastCanvasSize_) return;
    lastCanvasSize_ = now;
    // The surface is refitted before the Resize handler runs, so the handler draws at the new
    // size.
    if (fitSurface() && !AutoRedraw()) markPaintOwed();
    detail::dispatch("Resize", [this] { Resize(); });
}

// The DC, the canvas and the handle all refer to the widgets, so they are let go before the base
// class destroys those.
void PictureBox::destroyWidget() {
    releaseDC();
    attachCanvas(nullptr);
    if (hwnd_) {
        win32::unregisterWindow(hwnd_);
        hwnd_ = 0;
    }
    canvasWidget_ = nullptr;
    Control::destroyWidget();
}

// --- Timer ---

TimerControl::~TimerControl() { stop(); }

QWidget* TimerControl::makeWidget(QWidget*) { return nullptr; }

// Clearing stopped_ is what allows a timer to start; a control whose widget was destroyed stays
// still until it is read or copied again.
void TimerControl::readDesign(const ControlDesign& entry) {
    interval_ = entry.interval;
    stopped_ = false;
    restart();
}

void TimerControl::copyFrom(const Control& other) {
    Control::copyFrom(other);
    interval_ = static_cast<const TimerControl&>(other).interval_;
    stopped_ = false;
    restart();
}

// An interval of 0 is accepted and leaves the timer idle, as restart shows.
void TimerControl::setInterval(Long ms) {
    if (ms < 0 || ms > 65535) raise(errInvalidPropertyValue);
    interval_ = ms;
    restart();
}

void TimerControl::setEnabled(bool on) {
    enabled_ = on;
    restart();
}

bool TimerControl::isRunning() const { return qtimer_ != nullptr || manualId_ != 0; }

void TimerControl::stop() {
    stopped_ = true;
    if (qtimer_) {
        qtimer_->stop();
        // A Tick handler may change the interval or disable its timer, which leads here from
        // inside the QTimer's own signal. Deleting it at once would pull the object away under
        // that call.
        qtimer_->deleteLater();
        qtimer_ = nullptr;
    }
    if (manualId_) {
        clock::removeTimer(manualId_);
        manualId_ = 0;
    }
}

void TimerControl::destroyWidget() { stop(); }

// Drops the running timer and starts a fresh one, so a change of interval or state begins a full
// new interval. stop() sets stopped_, so the former value is saved round the call.
void TimerControl::restart() {
    bool was = stopped_;
    stop();
    stopped_ = was;
    if (stopped_ || !enabled_ || interval_ <= 0 || !form_) return;
    // Under the manual clock the timer is an entry with that clock and not a QTimer; stop()
    // removes whichever is there.
    if (clock::isManual()) {
        manualId_ = clock::addTimer(interval_, [this] {
            detail::dispatch(
                "Timer", [this] { Tick(); }, false);
        });
    } else {
        // The QTimer has no parent, so stop() alone disposes of it. The destructor calls stop(),
        // without which the timer would go on calling a control that is gone.
        qtimer_ = new QTimer;
        qtimer_->setInterval(interval_);
        QObject::connect(qtimer_, &QTimer::timeout, qtimer_, [this] { detail::dispatch("Timer", [this] { Tick(); }); });
        qtimer_->start();
    }
}

// --- SSTab ---

namespace detail {
// The strip of tabs above the pages: one row while the captions fit the control's width, more rows
// (as the classic control's) when they do not; each row shares the width out among its tabs.
class TabRows : public QWidget {
public:
    TabRows(SSTab* tab, QWidget* parent) : QWidget(parent), tab_(tab) {
        // The strip is reached with the Tab key; a click chooses a tab without taking the focus.
        setFocusPolicy(Qt::TabFocus);
        setAttribute(Qt::WA_NoSystemBackground);
    }
    // Lays the tabs out in rows of rowHeight pixels; the number of rows.
    int layOut(int width, int rowHeight) {
        // A hidden tab keeps this empty rectangle, which painting skips and no click can hit.
        rects_.assign(static_cast<size_t>(tab_->Tabs()), QRect());
        const QFontMetrics fm(font());
        // There is one row from the start, so a strip without visible tabs still counts as one.
        std::vector<std::vector<int>> rows(1);
        int used = 0;
        for (Integer i = 0; i < tab_->Tabs(); ++i) {
            if (!tab_->TabVisible(i)) continue;
            const int w = need(fm, i);
            // An empty row takes its tab whatever the width, so a caption wider than the strip
            // gets a row of its own instead of wrapping for ever.
            if (!rows.back().empty() && used + w > width) {
                rows.emplace_back();
                used = 0;
            }
            rows.back().push_back(i);
            used += w;
        }
        for (size_t r = 0; r < rows.size(); ++r) {
            int total = 0;
            for (int i : rows[r]) total += need(fm, i);
            // With a width of 100 and needs of 20, 30 and 40, the spare 10 is dealt out as 10/3 =
            // 3, then 7/2 = 3, then the remaining 4. The tabs become 23, 33 and 44 wide, which add
            // up to 100.
            int x = 0, spare = std::max(0, width - total);
            for (size_t k = 0; k < rows[r].size(); ++k) {
                const int i = rows[r][k];
                // The room left over goes to the tabs in turn, the last taking what rounding leaves.
                int w = need(fm, i) + (k + 1 == rows[r].size() ? spare : spare / static_cast<int>(rows[r].size() - k));
                if (k + 1 < rows[r].size()) spare -= w - need(fm, i);
                rects_[static_cast<size_t>(i)] = QRect(x, static_cast<int>(r) * rowHeight, w, rowHeight);
                x += w;
            }
        }
        rows_ = static_cast<int>(rows.size());
        update();
        return rows_;
    }
    QRect tabRect(int i) const {
        return i >= 0 && i < static_cast<int>(rects_.size()) ? rects_[static_cast<size_t>(i)] : QRect();
    }
    // The width a caption takes at the strip's font, with its margins.
    int need(const QFontMetrics& fm, Integer i) const {
        // The "&" marks the access key and is not drawn, so "&File" is measured as "File". The 14
        // pixels are for both margins together.
        return fm.horizontalAdvance(QString(captionText(tab_->TabCaption(i))).remove('&')) + 14;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        for (Integer i = 0; i < tab_->Tabs(); ++i) {
            const QRect r = tabRect(i);
            if (r.isEmpty()) continue;
            const bool current = i == tab_->Tab();
            // The other tabs start two pixels lower, so the current one stands out above them.
            QRect face = current ? r : r.adjusted(0, 2, 0, 0);
            p.fillRect(face.adjusted(1, 1, -1, 0), palette().button());
            p.setPen(palette().light().color());
            p.drawLine(face.left(), face.bottom(), face.left(), face.top() + 2);
            p.drawLine(face.left() + 2, face.top(), face.right() - 2, face.top());
            p.drawPoint(face.left() + 1, face.top() + 1);
            p.setPen(palette().dark().color());
            p.drawLine(face.right(), face.top() + 2, face.right(), face.bottom());
            p.setPen(tab_->TabEnabled(i) ? palette().buttonText().color() : toQColor(vbGrayText));
            const int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
            p.drawText(face, flags, captionText(tab_->TabCaption(i)));
            if (current && hasFocus()) {
                QStyleOptionFocusRect fo;
                fo.initFrom(this);
                fo.rect = face.adjusted(3, 3, -3, -2);
                style()->drawPrimitive(QStyle::PE_FrameFocusRect, &fo, &p, this);
            }
        }
    }
    void mousePressEvent(QMouseEvent* e) override {
        for (Integer i = 0; i < tab_->Tabs(); ++i)
            if (tabRect(i).contains(e->position().toPoint()) && tab_->TabEnabled(i)) {
                dispatch("Click", [this, i] { tab_->userChoseTab(i); });
                return;
            }
    }
    // Left and Right look for the next tab that is visible and enabled: from tab 1, with tab 2
    // disabled, Right goes to tab 3. The search stops at either end without going round, and other
    // keys are left to QWidget.
    void keyPressEvent(QKeyEvent* e) override {
        const int step = e->key() == Qt::Key_Left ? -1 : e->key() == Qt::Key_Right ? 1 : 0;
        if (step == 0) return QWidget::keyPressEvent(e);
        for (Integer i = static_cast<Integer>(tab_->Tab() + step); i >= 0 && i < tab_->Tabs();
             i = static_cast<Integer>(i + step))
            if (tab_->TabVisible(i) && tab_->TabEnabled(i)) {
                dispatch("Click", [this, i] { tab_->userChoseTab(i); });
                return;
            }
    }

private:
    SSTab* tab_;
    std::vector<QRect> rects_;
    int rows_ = 1;
};
}  // namespace detail

QWidget* SSTab::makeWidget(QWidget* parent) {
    auto* host = new detail::PaintedWidget(this, parent, [this](QWidget* w) {
        QPainter p(w);
        p.fillRect(w->rect(), backQ());
        // The panel begins below the tab rows. rows_ is read at painting time, so a new layout
        // moves it too.
        int top = twipsToPixelsY(tabHeight_) * rows_;
        qDrawWinPanel(&p, QRect(0, top, w->width(), w->height() - top), w->palette(), false);
    });
    auto* strip = new detail::TabRows(this, host);
    strip_ = strip;
    pages_.clear();
    // Hidden tabs get a page as well, so a page's place in pages_ is its tab number.
    for (size_t i = 0; i < captions_.size(); ++i) {
        auto* page = new QWidget(host);
        page->setAttribute(Qt::WA_NoSystemBackground);
        detail::tagWidget(page, this);
        pages_.push_back(page);
    }
    detail::relayMouse(strip);
    return host;
}

// The visible and enabled flags are made as long as the captions, since one checked tab number
// indexes all three.
void SSTab::readDesign(const ControlDesign& entry) {
    captions_ = entry.tabs;
    tabVisible_.assign(captions_.size(), true);
    tabEnabled_.assign(captions_.size(), true);
    tabHeight_ = entry.tabHeight;
    tab_ = 0;
}

void SSTab::copyFrom(const Control& other) {
    Control::copyFrom(other);
    const auto& o = static_cast<const SSTab&>(other);
    captions_ = o.captions_;
    tabVisible_ = o.tabVisible_;
    tabEnabled_ = o.tabEnabled_;
    tabHeight_ = o.tabHeight_;
}

void SSTab::applyKindState() {
    showTab();
    layoutPages();
}

void SSTab::applyGeometry() {
    Control::applyGeometry();
    layoutPages();
}

// Lays out the strip first, because the number of rows decides where the pages go. It must run
// again after any change to the size, the font, the captions, their visibility or the tab height.
void SSTab::layoutPages() {
    if (!widget_) return;
    QRect r = widget_->rect();
    const int rowHeight = twipsToPixelsY(tabHeight_);
    if (strip_) rows_ = strip_->layOut(r.width(), rowHeight);
    // The pages keep their design places below the first row; further rows push them down.
    const int extra = (rows_ - 1) * rowHeight;
    for (auto& p : pages_)
        if (p) p->setGeometry(r.adjusted(0, extra, 0, extra));
    if (strip_) {
        strip_->setGeometry(0, 0, r.width(), rowHeight * rows_);
        // The pages start at the top of the control and would otherwise cover the strip.
        strip_->raise();
    }
    widget_->update();
}

int SSTab::tabRows() const { return rows_; }

QRect SSTab::tabRect(Integer tab) const { return strip_ ? strip_->tabRect(tab) : QRect(); }

QWidget* SSTab::tabStrip() const { return strip_; }

void SSTab::applyFont() {
    Control::applyFont();
    // The font is set before the layout because the tab widths are measured with it.
    if (strip_) strip_->setFont(makeFont(font_));
    layoutPages();
}

void SSTab::applyColors() {
    if (!widget_) return;
    widget_->update();
}

void SSTab::showTab() {
    for (size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i]) pages_[i]->setVisible(static_cast<Integer>(i) == tab_);
    // A page coming into view uncovers its picture boxes: those that do not keep their drawing
    // are owed a Paint, as a window that was covered is.
    if (form_)
        for (Control* c : form_->Controls())
            if (auto* pic = dynamic_cast<PictureBox*>(c);
                pic && c->Container() == this && c->containerTab() == tab_ && !pic->AutoRedraw()) {
                pic->markPaintOwed();
                if (pic->canvas()) pic->canvas()->update();
            }
    if (strip_) {
        strip_->update();
        strip_->raise();
    }
}

// Changes the tab for the program. The new page is shown before Click runs, and Click receives the
// tab that was left. Setting the current tab again does nothing.
void SSTab::setTab(Integer tab) {
    checkTab(tab);
    if (tab == tab_) return;
    Integer before = tab_;
    tab_ = tab;
    showTab();
    HandlerScope scope;
    Click(before);
}

// The path from the mouse and the keys, through TabRows. An invalid number is ignored here where
// setTab raises an error.
void SSTab::userChoseTab(int tab) {
    if (tab < 0 || tab >= Tabs() || tab == tab_) return;
    Integer before = tab_;
    tab_ = static_cast<Integer>(tab);
    showTab();
    Click(before);
}

void SSTab::checkTab(Integer tab) const {
    if (tab < 0 || tab >= Tabs()) raise(errInvalidPropertyValue);
}

std::string SSTab::TabCaption(Integer tab) const {
    checkTab(tab);
    return captions_[static_cast<size_t>(tab)];
}

void SSTab::setTabCaption(Integer tab, const std::string& caption) {
    checkTab(tab);
    captions_[static_cast<size_t>(tab)] = caption;
    // A longer or shorter caption can change the number of rows, so the pages may move as well.
    layoutPages();
}

bool SSTab::TabVisible(Integer tab) const {
    checkTab(tab);
    return tabVisible_[static_cast<size_t>(tab)];
}

void SSTab::setTabVisible(Integer tab, bool on) {
    checkTab(tab);
    tabVisible_[static_cast<size_t>(tab)] = on;
    layoutPages();
}

bool SSTab::TabEnabled(Integer tab) const {
    checkTab(tab);
    return tabEnabled_[static_cast<size_t>(tab)];
}

void SSTab::setTabEnabled(Integer tab, bool on) {
    checkTab(tab);
    tabEnabled_[static_cast<size_t>(tab)] = on;
    // Enabling changes only the text colour, so a repaint is enough.
    if (strip_) strip_->update();
}

// The height is kept in twips and converted to the container's unit on the way out, and back in
// setTabHeight.
Single SSTab::TabHeight() const { return tabHeight_ / containerUnitTwips(); }

void SSTab::setTabHeight(Single h) {
    if (h < 0) raise(errInvalidPropertyValue);
    tabHeight_ = h * containerUnitTwips();
    layoutPages();
    if (widget_) widget_->update();
}

// Returns null for an invalid tab, and also before makeWidget has built the pages, instead of
// raising an error.
QWidget* SSTab::pageWidget(Integer tab) const {
    if (tab < 0 || tab >= static_cast<Integer>(pages_.size())) return nullptr;
    return pages_[static_cast<size_t>(tab)];
}

// --- CommonDialog ---

QWidget* CommonDialog::makeWidget(QWidget*) { return nullptr; }

void CommonDialog::ShowFont() {
    if ((flags_ & cdlCFBoth) == 0) raise(24574, "No fonts exist.");
    // The dialog works on a copy, so cancelling leaves font_ as it was.
    FontChoice choice{font_.name, font_.size, font_.bold, font_.italic, font_.underline, font_.strikethrough};
    HandlerScope scope;
    if (windowDialogDriver().chooseFont(title_, flags_, choice)) {
        font_ = FontDesc{choice.name, choice.size, choice.bold, choice.italic, choice.underline, choice.strikethrough};
        return;
    }
    // Cancelling is silent unless the program asked for it as an error.
    if (cancelError_) raise(cdlCancel, "Cancel was selected.");
}

// --- Menu ---

QWidget* Menu::makeWidget(QWidget*) { return nullptr; }

void Menu::readDesign(const ControlDesign& entry) {
    caption_ = entry.caption;
    checked_ = entry.checked;
}

void Menu::copyFrom(const Control& other) {
    Control::copyFrom(other);
    const auto& o = static_cast<const Menu&>(other);
    caption_ = o.caption_;
    checked_ = o.checked_;
}

// Collects the direct children in the form's order, afresh on each call. The entries of a submenu
// belong to that submenu's own entries().
std::vector<Menu*> Menu::entries() const {
    std::vector<Menu*> out;
    if (!form_) return out;
    for (Control* c : form_->Controls())
        if (c->Container() == this)
            if (auto* m = dynamic_cast<Menu*>(c)) out.push_back(m);
    return out;
}

// --- Making controls by kind ---

std::unique_ptr<Control> makeControl(Kind kind, const std::string& name, Integer index) {
    switch (kind) {
    case Kind::Label: return std::make_unique<Label>(name, index);
    case Kind::CommandButton: return std::make_unique<CommandButton>(name, index);
    case Kind::CheckBox: return std::make_unique<CheckBox>(name, index);
    case Kind::OptionButton: return std::make_unique<OptionButton>(name, index);
    case Kind::Frame: return std::make_unique<Frame>(name, index);
    case Kind::TextBox: return std::make_unique<TextBox>(name, index);
    case Kind::ListBox: return std::make_unique<ListBox>(name, index);
    case Kind::ComboBox: return std::make_unique<ComboBox>(name, index);
    case Kind::HScrollBar: return std::make_unique<HScrollBar>(name, index);
    case Kind::VScrollBar: return std::make_unique<VScrollBar>(name, index);
    case Kind::PictureBox: return std::make_unique<PictureBox>(name, index);
    case Kind::Image: return std::make_unique<Image>(name, index);
    case Kind::Shape: return std::make_unique<Shape>(name, index);
    case Kind::Line: return std::make_unique<Line>(name, index);
    case Kind::Timer: return std::make_unique<TimerControl>(name, index);
    case Kind::SSTab: return std::make_unique<SSTab>(name, index);
    case Kind::CommonDialog: return std::make_unique<CommonDialog>(name, index);
    case Kind::DriveListBox: return std::make_unique<DriveListBox>(name, index);
    case Kind::DirListBox: return std::make_unique<DirListBox>(name, index);
    case Kind::Menu: return std::make_unique<Menu>(name, index);
    // A form is not made here, so it leaves the switch and ends in the error below, as would a
    // kind without a case.
    case Kind::Form: break;
    }
    raise(errNotHandled, std::string("No control of kind ") + kindName(kind));
}

}  // namespace vb
