// Labels, buttons, check and option buttons, frames, text boxes, images, shapes and lines.
#include <qdrawutil.h>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextBlock>

#include <cmath>

#include "platform/forms/form.h"
#include "platform/forms/runtime.h"
#include "platform/forms/screen.h"
#include "platform/forms/widgets.h"
#include "platform/vb/cp1252.h"
#include "platform/vb/strings.h"

namespace vb {

using detail::captionText;
using detail::cp;
using detail::HandlerScope;
using detail::qs;

namespace {

// A password box shows one character (the language's "X") for every character typed.
class PasswordStyle : public QProxyStyle {
public:
    // Naming the style makes the proxy load its own base instance. A proxy given the application's
    // QStyle pointer would take ownership of it and delete it along with itself.
    explicit PasswordStyle(QChar c) : QProxyStyle(QApplication::style()->name()), c_(c) {}
    int styleHint(StyleHint hint, const QStyleOption* o, const QWidget* w, QStyleHintReturn* r) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return c_.unicode();
        // A delay of zero masks a typed character at once, on platforms that would otherwise show
        // it in clear for a moment.
        if (hint == SH_LineEdit_PasswordMaskDelay) return 0;
        return QProxyStyle::styleHint(hint, o, w, r);
    }

private:
    QChar c_;
};

// Keeps one style per mask character, shared by the text boxes that use it, since
// QWidget::setStyle does not take ownership. The QPointer turns null if the style is destroyed,
// and the next call then builds a new one.
QStyle* passwordStyle(char c) {
    static std::map<char, QPointer<PasswordStyle>> styles;
    auto& s = styles[c];
    if (!s) {
        // The cast keeps bytes from 0x80 up positive. As a signed char, 0x95 would reach the
        // conversion as a negative number.
        s = new PasswordStyle(QChar(cp1252ToUnicode(static_cast<unsigned char>(c))));
        s->setParent(qApp);  // goes with the application instead of leaking
    }
    return s;
}

// Drops the characters the code page cannot hold.
QString codePageOnly(const QString& s) {
    QString out;
    for (QChar ch : s) {
        char32_t u = ch.unicode();
        // The conversion answers '?' for a character it cannot map, so a real question mark has to
        // be let through before that answer is tested. A character outside the basic plane arrives
        // as two surrogates, each tested by itself.
        if (u == '?' || unicodeToCp1252(u) != '?') out += ch;
    }
    return out;
}

// Thickness of one side in pixels. The fit methods double it, and the paint methods inset by the
// same 2 pixels, so these numbers must change together.
int borderPx(Integer style) { return style == 0 ? 0 : 2; }

// Check and option buttons answer to a click anywhere on the control, not only on the box and text.
class WholeCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& p) const override { return rect().contains(p); }
};

class WholeRadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& p) const override { return rect().contains(p); }
};

}  // namespace

// --- Label ---

QWidget* Label::makeWidget(QWidget* parent) {
    // The callback reads the label's fields at paint time, which is why the setters below only
    // need to store a value and ask for an update.
    auto* w = new detail::PaintedWidget(this, parent, [this](QWidget* w) { paintLabel(w); });
    // An opaque label covers its whole area: nothing beneath needs painting first.
    w->setAttribute(Qt::WA_OpaquePaintEvent, backStyle_ == vbOpaque);
    return w;
}

void Label::readDesign(const ControlDesign& entry) {
    caption_ = entry.caption;
    alignment_ = entry.alignment;
    autoSize_ = entry.autoSize;
    wordWrap_ = entry.wordWrap;
    // A negative style in the design entry selects the default: opaque here, and no border on the
    // next line.
    backStyle_ = entry.backStyle < 0 ? vbOpaque : entry.backStyle;
    borderStyle_ = entry.borderStyle < 0 ? 0 : entry.borderStyle;
    // Runs last because it measures with the fields set above. With AutoSize on, the measured size
    // replaces the designed one.
    fit();
}

// Copies stored state only, without measuring or repainting. The cast is unchecked, so the caller
// must pass another Label.
void Label::copyFrom(const Control& other) {
    Control::copyFrom(other);
    const auto& o = static_cast<const Label&>(other);
    caption_ = o.caption_;
    alignment_ = o.alignment_;
    autoSize_ = o.autoSize_;
    wordWrap_ = o.wordWrap_;
    useMnemonic_ = o.useMnemonic_;
    backStyle_ = o.backStyle_;
    borderStyle_ = o.borderStyle_;
}

void Label::setCaption(const std::string& caption) {
    caption_ = caption;
    // The size is settled before Change fires, so a handler that reads the width or height gets
    // the values for the new caption. Assigning an equal caption fires Change again.
    fit();
    if (widget_) widget_->update();
    HandlerScope scope;
    Change();
}

void Label::setAlignment(Integer a) {
    if (a < 0 || a > 2) raise(errInvalidPropertyValue);
    alignment_ = a;
    if (widget_) widget_->update();
}

void Label::setAutoSize(bool on) {
    // Turning this off keeps the last fitted size, as fit() then returns at once.
    autoSize_ = on;
    fit();
}

void Label::setWordWrap(bool on) {
    wordWrap_ = on;
    fit();
}

void Label::setBackStyle(Integer s) {
    backStyle_ = s;
    if (!widget_) return;
    // The attribute has to follow the back style. A transparent label paints no background, so if
    // it stayed marked opaque, old pixels would remain behind its text.
    widget_->setAttribute(Qt::WA_OpaquePaintEvent, backStyle_ == vbOpaque);
    widget_->update();
}

void Label::setBorderStyle(Integer s) {
    borderStyle_ = s;
    fit();
    if (widget_) widget_->update();
}

void Label::setUseMnemonic(bool on) {
    useMnemonic_ = on;
    if (widget_) widget_->update();
}

// An auto-sized label depends on the font's metrics, so a new font means measuring again.
void Label::applyFont() {
    Control::applyFont();
    fit();
}

// Measures the caption in pixels and stores the size in twips. With word wrap the width is kept
// and just the height follows the text; without it both do. Does nothing unless AutoSize is on.
void Label::fit() {
    if (!autoSize_) return;
    QFontMetrics fm(makeFont(font_));
    int b = 2 * borderPx(borderStyle_);
    QString t = captionText(caption_);
    int flags = useMnemonic_ ? Qt::TextShowMnemonic : 0;
    QRect r;
    if (wordWrap_) {
        // The text wraps inside the border, so both sides come off the width. The lower bound of 1
        // keeps the wrapping rectangle valid when the label is narrower than its border.
        int w = std::max(1, twipsToPixelsX(width_) - b);
        r = fm.boundingRect(QRect(0, 0, w, 100000), flags | Qt::TextWordWrap, t);
        height_ = pixelsToTwipsY(r.height() + b);
    } else {
        // The huge rectangle leaves the text unconstrained. A caption measuring 100 by 13 pixels
        // with a border (b = 4) gives a label of 104 by 17 pixels.
        r = fm.boundingRect(QRect(0, 0, 100000, 100000), flags, t);
        width_ = pixelsToTwipsX(r.width() + b);
        height_ = pixelsToTwipsY(r.height() + b);
    }
    applyGeometry();
}

namespace {

// The sunken two-pixel border of a label, as qDrawWinPanel draws it, in four lines of fills: its
// polylines cost more than the label's text.
void sunkenPanel(QPainter& p, const QRect& r, const QPalette& pal) {
    const int x = r.x(), y = r.y(), w = r.width(), h = r.height();
    // The fills assume whole device pixels and room for two distinct rings. On a scaled display,
    // or at 4 pixels or less either way, Qt's own routine draws the panel.
    if (p.device()->devicePixelRatio() != 1 || w <= 4 || h <= 4) {
        qDrawWinPanel(&p, r, pal, true);
        return;
    }
    const QColor outerTopLeft = pal.dark().color(), outerBottomRight = pal.light().color();
    const QColor innerTopLeft = pal.shadow().color(), innerBottomRight = pal.midlight().color();
    // Order matters at the corners: the light bottom and right edges are filled after the dark
    // ones and own the shared corner pixels. In a panel 10 by 6 at the origin, the outer left edge
    // covers rows 0 to 4 and the bottom edge takes row 5 in full.
    p.fillRect(x, y, 1, h - 1, outerTopLeft);
    p.fillRect(x, y, w - 1, 1, outerTopLeft);
    p.fillRect(x, y + h - 1, w, 1, outerBottomRight);
    p.fillRect(x + w - 1, y, 1, h, outerBottomRight);
    // The inner ring repeats the pattern one pixel in. In the same 10 by 6 panel its left edge
    // covers rows 1 to 3 and its bottom edge lies on row 4, columns 1 to 8.
    p.fillRect(x + 1, y + 1, 1, h - 3, innerTopLeft);
    p.fillRect(x + 1, y + 1, w - 3, 1, innerTopLeft);
    p.fillRect(x + 1, y + h - 2, w - 2, 1, innerBottomRight);
    p.fillRect(x + w - 2, y + 1, 1, h - 2, innerBottomRight);
}

}  // namespace

void Label::paintLabel(QWidget* w) {
    QPainter p(w);
    QRect r = w->rect();
    // This fill is what entitles the widget to its opaque paint attribute; without it an opaque
    // label would show stale pixels.
    if (backStyle_ == vbOpaque) p.fillRect(r, backQ());
    if (borderStyle_ != 0) {
        sunkenPanel(p, r, w->palette());
        r.adjust(2, 2, -2, -2);
    }
    int flags = Qt::AlignTop | Qt::TextWordWrap;
    if (useMnemonic_) flags |= Qt::TextShowMnemonic;
    // The width of such a label was measured for unwrapped text. Rounding between pixels and twips
    // could leave it a pixel short, and wrapping would then push the last word out of sight.
    if (autoSize_ && !wordWrap_) flags &= ~Qt::TextWordWrap;
    flags |= alignment_ == vbCenter ? Qt::AlignHCenter : alignment_ == vbRightJustify ? Qt::AlignRight : Qt::AlignLeft;
    p.setFont(makeFont(font_));
    QString t = captionText(caption_);
    // Disabled text is drawn twice, white and shifted one pixel down and right, then grey on top,
    // which gives an engraved look.
    if (!enabled_) {
        p.setPen(QColor(255, 255, 255));
        p.drawText(r.translated(1, 1), flags, t);
        p.setPen(QColor(128, 128, 128));
    } else {
        p.setPen(foreQ());
    }
    p.drawText(r, flags, t);
}

// --- CommandButton ---

QWidget* CommandButton::makeWidget(QWidget* parent) {
    auto* b = new QPushButton(parent);
    // Stops Qt from making the button a dialog's default just because it has the focus; the
    // default button is tracked in default_ instead.
    b->setAutoDefault(false);
    detail::onSignal(b, &QPushButton::clicked, this, "Click", [this](bool) { Click(); });
    detail::relayMouse(b);
    return b;
}

void CommandButton::readDesign(const ControlDesign& entry) {
    caption_ = entry.caption;
    default_ = entry.defaultButton;
    cancel_ = entry.cancelButton;
    style_ = entry.style;
}

// The default_ flag is not copied: a copy that took it from its source would put two default
// buttons on one form.
void CommandButton::copyFrom(const Control& other) {
    Control::copyFrom(other);
    const auto& o = static_cast<const CommandButton&>(other);
    caption_ = o.caption_;
    cancel_ = o.cancel_;
    style_ = o.style_;
}

void CommandButton::setCaption(const std::string& caption) {
    caption_ = caption;
    if (auto* b = qobject_cast<QPushButton*>(widget_.data())) b->setText(captionText(caption));
}

void CommandButton::setDefault(bool on) {
    // A form has one default button at most, so turning this one on clears the flag on the others.
    // Without a form there are no others to clear.
    if (on && form_) {
        for (Control* c : form_->Controls())
            if (auto* b = dynamic_cast<CommandButton*>(c); b && b != this) b->default_ = false;
    }
    default_ = on;
}

// Setting the value to True acts as a press and runs Click. The button stores no value, so False
// has no effect.
void CommandButton::setValue(bool on) {
    if (!on) return;
    HandlerScope scope;
    Click();
}

void CommandButton::applyColors() {
    // A standard button keeps the system's colours; a graphical one (Style 1) shows BackColor.
    if (!widget_) return;
    QPalette p = widget_->palette();
    detail::setTextColor(p, QPalette::ButtonText, foreQ());
    if (style_ == 1) p.setColor(QPalette::Button, backQ());
    widget_->setPalette(p);
}

// makeWidget creates the button without text; the stored caption reaches it here.
void CommandButton::applyKindState() {
    if (auto* b = qobject_cast<QPushButton*>(widget_.data())) b->setText(captionText(caption_));
}

// --- CheckBox ---

namespace {

// A check or option button's caption broken at spaces to the width its box leaves, as the
// language's buttons wrap theirs when the control is tall enough for more than one line.
QString buttonText(QAbstractButton* b, const std::string& caption, bool exclusive) {
    QString text = captionText(caption);
    // Measures with the widget's current font and size, so both must be applied before this is
    // called. The applyFont and applyGeometry overrides below call their base class first for that
    // reason.
    QFontMetrics fm(b->font());
    // A button too low for two lines keeps its caption on one, and a caption with its own line
    // breaks is left as it is.
    if (b->height() < 2 * fm.height() || text.contains('\n')) return text;
    QStyle* st = b->style();
    int box =
        st->pixelMetric(exclusive ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, b) +
        st->pixelMetric(exclusive ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
    // What remains after the indicator, its spacing and a margin of 2. A width of 100 with a 13
    // pixel box and 6 pixels of spacing leaves 79.
    int room = b->width() - box - 2;
    // The ampersand that marks an access key is not drawn as a character, so it must not count
    // towards the width.
    auto shown = [&](const QString& t) { return fm.horizontalAdvance(QString(t).remove('&')); };
    if (room <= 0 || shown(text) <= room) return text;
    QStringList lines;
    QString line;
    // Fills each line greedily, and runs of spaces collapse to one. With room for 79 pixels, if
    // "Save all" takes 50 and "Save all files" 82, the result is "Save all" above "files".
    for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
        QString next = line.isEmpty() ? word : line + ' ' + word;
        // The break needs a non-empty line, so a single word wider than the room gets a line to
        // itself instead of producing an empty line before it.
        if (!line.isEmpty() && shown(next) > room) {
            lines << line;
            line = word;
        } else {
            line = next;
        }
    }
    if (!line.isEmpty()) lines << line;
    return lines.join('\n');
}

}  // namespace

QWidget* CheckBox::makeWidget(QWidget* parent) {
    auto* b = new WholeCheckBox(parent);
    // Reversing the layout direction moves the box to the right of the text. It is read when the
    // widget is made.
    if (alignment_ == vbRightJustify) b->setLayoutDirection(Qt::RightToLeft);
    // Qt emits clicked for a user's click but not when code sets the check state, so show() cannot
    // raise Click by this route.
    detail::onSignal(b, &QCheckBox::clicked, this, "Click", [this](bool) { userToggled(); });
    detail::relayMouse(b);
    return b;
}

void CheckBox::readDesign(const ControlDesign& entry) {
    caption_ = entry.caption;
    value_ = entry.value;
    alignment_ = entry.alignment;
}

void CheckBox::copyFrom(const Control& other) {
    Control::copyFrom(other);
    const auto& o = static_cast<const CheckBox&>(other);
    caption_ = o.caption_;
    value_ = o.value_;
    alignment_ = o.alignment_;
}

// Pushes the stored caption and value to the widget with its signals blocked. Does nothing while
// there is no widget.
void CheckBox::show() {
    if (auto* b = qobject_cast<QCheckBox*>(widget_.data())) {
        QSignalBlocker block(b);
        b->setText(buttonText(b, caption_, false));
        // The third state is enabled just while the value is grayed; otherwise a user's clicks
        // could cycle into it.
        b->setTristate(value_ == vbGrayed);
        b->setCheckState(value_ == vbChecked ? Qt::Checked : value_ == vbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
    }
}

void CheckBox::setCaption(const std::string& caption) {
    caption_ = caption;
    show();
}

// The caption's line breaks depend on the control's size, so the text is set again once the new
// geometry is in place.
void CheckBox::applyGeometry() {
    Control::applyGeometry();
    show();
}

void CheckBox::applyFont() {
    Control::applyFont();
    show();
}

void CheckBox::setValue(Integer v) {
    if (v < 0 || v > 2) raise(errInvalidPropertyValue);
    // Assigning the current value fires no Click; a real change does, as if the user had made it.
    if (v == value_) return;
    value_ = v;
    show();
    HandlerScope scope;
    Click();
}

// Runs after Qt has changed the box, so the value is read back from the widget instead of being
// pushed to it.
void CheckBox::userToggled() {
    auto* b = qobject_cast<QCheckBox*>(widget_.data());
    if (!b) return;
    value_ = b->checkState() == Qt::Checked            ? vbChecked
             : b->checkState() == Qt::PartiallyChecked ? vbGrayed
                                                       : vbUnchecked;
    // A click on a grayed box moves it to checked. Without this line the third state would stay
    // enabled, and a later click on the unchecked box would turn it gray again.
    b->setTristate(false);
    Click();
}

// --- OptionButton ---

QWidget* OptionButton::makeWidget(QWidget* parent) {
    auto* b = new WholeRadioButton(parent);
    // Qt's own exclusion groups buttons by parent widget alone. choose() does the grouping here,
    // by container and tab.
    b->setAutoExclusive(false);
    if (alignment_ == vbRightJustify) b->setLayoutDirection(Qt::RightToLeft);
    detail::onSignal(b, &QRadioButton::clicked, this, "Click", [this](bool) { userChose(); });
    detail::relayMouse(b);
    return b;
}

void OptionButton::readDesign(const ControlDesign& entry) {
    caption_ = entry.caption;
    // Either field of the design entry can mark the button as chosen.
    value_ = entry.value != 0 || entry.checked;
    alignment_ = entry.alignment;
}

void OptionButton::copyFrom(const Control& other) {
    Control::copyFrom(other);
    const auto& o = static_cast<const OptionButton&>(other);
    caption_ = o.caption_;
    alignment_ = o.alignment_;
    // A copy starts unchosen, because two buttons of one group must not both be on.
    value_ = false;
}

void OptionButton::setCaption(const std::string& caption) {
    caption_ = caption;
    show();
}

void OptionButton::applyGeometry() {
    Control::applyGeometry();
    show();
}

void OptionButton::applyFont() {
    Control::applyFont();
    show();
}

void OptionButton::show() {
    if (auto* b = qobject_cast<QRadioButton*>(widget_.data())) {
        QSignalBlocker block(b);
        b->setText(buttonText(b, caption_, true));
        b->setChecked(value_);
    }
}

// Makes this the one chosen button of its group, meaning the option buttons with the same
// container and the same tab. The one that was on is cleared and redrawn without a Click of its
// own.
void OptionButton::choose() {
    if (form_) {
        for (Control* c : form_->Controls()) {
            auto* o = dynamic_cast<OptionButton*>(c);
            if (o && o != this && o->container_ == container_ && o->tab_ == tab_ && o->value_) {
                o->value_ = false;
                o->show();
            }
        }
    }
    value_ = true;
    show();
}

void OptionButton::setValue(bool v) {
    // Clearing a button fires no event and chooses no other, so its group may be left with none
    // on. Setting True fires Click even if the button was already chosen.
    if (!v) {
        value_ = false;
        show();
        return;
    }
    choose();
    HandlerScope scope;
    Click();
}

void OptionButton::userChose() {
    // With Qt's exclusion off, clicking a button that is already on unchecks it in the widget.
    // choose() checks it again, so a click cannot clear it, and Click still runs.
    choose();
    Click();
}

// --- Frame ---

QWidget* Frame::makeWidget(QWidget* parent) {
    auto* g = new detail::FrameBox(this, parent);
    g->setFlat(borderStyle_ == 0);
    // The frame paints its own background instead of letting its parent's show through.
    g->setAutoFillBackground(true);
    return g;
}

void Frame::readDesign(const ControlDesign& entry) {
    caption_ = entry.caption;
    // Unlike a label, a frame whose design names no border style gets a border.
    borderStyle_ = entry.borderStyle < 0 ? 1 : entry.borderStyle;
}

void Frame::copyFrom(const Control& other) {
    Control::copyFrom(other);
    const auto& o = static_cast<const Frame&>(other);
    caption_ = o.caption_;
    borderStyle_ = o.borderStyle_;
}

void Frame::applyKindState() {
    if (auto* g = qobject_cast<QGroupBox*>(widget_.data())) g->setTitle(captionText(caption_));
}

void Frame::setCaption(const std::string& caption) {
    caption_ = caption;
    if (auto* g = qobject_cast<QGroupBox*>(widget_.data())) g->setTitle(captionText(caption));
}

// --- TextBox ---

QWidget* TextBox::makeWidget(QWidget* parent) {
    // The widget class depends on multiLine_, so the methods below test for both kinds. The scroll
    // bars are likewise fixed when the widget is made.
    if (multiLine_) {
        auto* e = new QPlainTextEdit(parent);
        // The classic text box keeps a pixel between its frame and its text, not four.
        e->document()->setDocumentMargin(1);
        // With a horizontal scroll bar, long lines run on and scroll; without one they wrap at the
        // widget's width.
        e->setLineWrapMode(scrollBars_ & vbHorizontal ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        e->setVerticalScrollBarPolicy(scrollBars_ & vbVertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        e->setHorizontalScrollBarPolicy(scrollBars_ & vbHorizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        // textChanged also fires when code replaces the text. The applying_ flag is handed over so
        // that such changes can be told from typing.
        detail::onSignal(
            e, &QPlainTextEdit::textChanged, this, "Change", [this] { userEdited(); }, &applying_);
        detail::relayMouse(e);
        return e;
    }
    auto* e = new QLineEdit(parent);
    // textEdited fires for user edits and not for setText, so the single-line box needs no flag.
    detail::onSignal(e, &QLineEdit::textEdited, this, "Change", [this](const QString&) { userEdited(); });
    detail::relayMouse(e);
    return e;
}

// Pushes the stored text and settings to whichever widget exists. applying_ is raised throughout
// because setPlainText emits textChanged, which would otherwise look like typing.
void TextBox::applyKindState() {
    applying_ = true;
    if (auto* e = qobject_cast<QLineEdit*>(widget_.data())) {
        e->setText(qs(text_));
        // Zero means no limit was set, and QLineEdit's own default of 32767 applies.
        e->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
        e->setReadOnly(locked_);
        e->setAlignment(alignment_ == vbCenter         ? Qt::AlignHCenter
                        : alignment_ == vbRightJustify ? Qt::AlignRight
                                                       : Qt::AlignLeft);
        if (passwordChar_) {
            e->setStyle(passwordStyle(passwordChar_));
            e->setEchoMode(QLineEdit::Password);
        } else {
            e->setEchoMode(QLineEdit::Normal);
        }
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(widget_.data())) {
        QString s = qs(text_);
        // text_ keeps carriage return and line feed pairs, while the edit widget works with single
        // line feeds. userEdited() converts the other way.
        s.replace("\r\n", "\n");
        t->setPlainText(s);
        t->setReadOnly(locked_);
    }
    applying_ = false;
}

void TextBox::readDesign(const ControlDesign& entry) {
    text_ = entry.caption;
    maxLength_ = entry.maxLength;
    passwordChar_ = entry.passwordChar;
    multiLine_ = entry.multiLine;
    scrollBars_ = entry.scrollBars;
    locked_ = entry.locked;
    alignment_ = entry.alignment;
}

void TextBox::copyFrom(const Control& other) {
    Control::copyFrom(other);
    const auto& o = static_cast<const TextBox&>(other);
    text_ = o.text_;
    maxLength_ = o.maxLength_;
    passwordChar_ = o.passwordChar_;
    multiLine_ = o.multiLine_;
    scrollBars_ = o.scrollBars_;
    locked_ = o.locked_;
    alignment_ = o.alignment_;
}

// text_ is the copy that counts: setText() writes it before the widget, and userEdited() refreshes
// it after typing, so this works without a widget too.
std::string TextBox::Text() const { return text_; }

// Change fires once per assignment, even for equal text, and after the widget has been updated.
void TextBox::setText(const std::string& text) {
    text_ = text;
    applyKindState();
    HandlerScope scope;
    Change();
}

// Brings what the user typed or pasted back into text_, first removing what the code page cannot
// hold, then fires Change.
void TextBox::userEdited() {
    QString s;
    if (auto* e = qobject_cast<QLineEdit*>(widget_.data())) {
        s = e->text();
        QString clean = codePageOnly(s);
        if (clean != s) {
            // The cursor moves back by the number of characters dropped. Pasting three characters
            // after "ab", one of them unmappable, puts it at 5 and the cleaned text has 4, so it
            // ends at 4.
            int pos = e->cursorPosition() - static_cast<int>(s.size() - clean.size());
            e->setText(clean);
            e->setCursorPosition(std::max(0, pos));
            s = clean;
        }
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(widget_.data())) {
        s = t->toPlainText();
        QString clean = codePageOnly(s);
        // QPlainTextEdit has no length limit of its own, so it is enforced after the fact. With a
        // limit of 5, "abcdefg" is cut to "abcde".
        if (maxLength_ > 0 && clean.size() > maxLength_) clean.truncate(maxLength_);
        if (clean != s) {
            applying_ = true;
            t->setPlainText(clean);
            // setPlainText sends the cursor to the start, where further typing would land in front
            // of the text.
            t->moveCursor(QTextCursor::End);
            applying_ = false;
            s = clean;
        }
        s.replace("\n", "\r\n");
    }
    text_ = cp(s);
    Change();
}

void TextBox::setMaxLength(Integer n) {
    if (n < 0) raise(errInvalidPropertyValue);
    maxLength_ = n;
    applyKindState();
}

void TextBox::setPasswordChar(const std::string& c) {
    // Just the first character counts; an empty string stores 0, which turns masking off.
    passwordChar_ = c.empty() ? 0 : c[0];
    applyKindState();
}

void TextBox::setLocked(bool on) {
    locked_ = on;
    applyKindState();
}

Long TextBox::SelStart() const {
    // QLineEdit reports a selection start of -1 when nothing is selected, so the cursor position
    // stands in. Without a widget the stored values answer.
    if (auto* e = qobject_cast<QLineEdit*>(widget_.data()))
        return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
    if (auto* t = qobject_cast<QPlainTextEdit*>(widget_.data())) return t->textCursor().selectionStart();
    return selStart_;
}

Long TextBox::SelLength() const {
    if (auto* e = qobject_cast<QLineEdit*>(widget_.data()))
        return e->hasSelectedText() ? static_cast<Long>(e->selectedText().size()) : 0;
    if (auto* t = qobject_cast<QPlainTextEdit*>(widget_.data()))
        return t->textCursor().selectionEnd() - t->textCursor().selectionStart();
    return selLength_;
}

std::string TextBox::SelText() const {
    Long s = SelStart(), n = SelLength();
    // Mid counts from 1 and SelStart from 0. In "abcdef", start 2 and length 3 become Mid(text, 3,
    // 3), which gives "cde".
    return Mid(text_, s + 1, n);
}

void TextBox::setSelStart(Long start) {
    selStart_ = std::clamp<Long>(start, 0, static_cast<Long>(text_.size()));
    // Moving the start drops the selection, so a caller selecting a range must set the start first
    // and the length second.
    selLength_ = 0;
    if (auto* e = qobject_cast<QLineEdit*>(widget_.data())) e->setCursorPosition(selStart_);
    else if (auto* t = qobject_cast<QPlainTextEdit*>(widget_.data())) {
        QTextCursor c = t->textCursor();
        c.setPosition(selStart_);
        t->setTextCursor(c);
    }
}

void TextBox::setSelLength(Long length) {
    Long start = SelStart();
    selStart_ = start;
    // The length is cut to what follows the start. With ten characters and a start of 7, asking
    // for 5 selects 3.
    selLength_ = std::clamp<Long>(length, 0, static_cast<Long>(text_.size()) - start);
    if (auto* e = qobject_cast<QLineEdit*>(widget_.data())) e->setSelection(start, selLength_);
    else if (auto* t = qobject_cast<QPlainTextEdit*>(widget_.data())) {
        QTextCursor c = t->textCursor();
        c.setPosition(start);
        // The first setPosition places both ends of the selection; KeepAnchor then moves just the
        // cursor and leaves the anchor at the start.
        c.setPosition(start + selLength_, QTextCursor::KeepAnchor);
        t->setTextCursor(c);
    }
}

// Replaces the selection, or inserts at the cursor when nothing is selected. In "abcdef" with
// start 2 and length 3, assigning "X" gives "abXf" with the cursor at 3.
void TextBox::setSelText(const std::string& text) {
    Long s = SelStart(), n = SelLength();
    std::string t = text_.substr(0, static_cast<size_t>(s)) + text + text_.substr(static_cast<size_t>(s + n));
    setText(t);
    // Comes after setText, which replaces the widget's text and loses the cursor. A Change handler
    // therefore runs before the cursor is put in place.
    setSelStart(s + static_cast<Long>(text.size()));
}

// --- Image ---

QWidget* Image::makeWidget(QWidget* parent) {
    return new detail::PaintedWidget(this, parent, [this](QWidget* w) { paintImage(w); });
}

void Image::readDesign(const ControlDesign& entry) {
    stretch_ = entry.stretch;
    borderStyle_ = entry.borderStyle < 0 ? 0 : entry.borderStyle;
}

void Image::copyFrom(const Control& other) {
    Control::copyFrom(other);
    const auto& o = static_cast<const Image&>(other);
    picture_ = o.picture_;
    stretch_ = o.stretch_;
    borderStyle_ = o.borderStyle_;
}

void Image::setPicture(const QImage& picture) {
    picture_ = picture;
    fit();
    if (widget_) widget_->update();
}

void Image::setStretch(bool on) {
    stretch_ = on;
    fit();
    if (widget_) widget_->update();
}

void Image::setBorderStyle(Integer s) {
    borderStyle_ = s;
    fit();
    if (widget_) widget_->update();
}

void Image::fit() {
    // A stretched picture adapts to the control, and an empty one has no size to adopt, so both
    // keep the current size. Otherwise a 32 by 32 picture with a border makes the control 36 by 36
    // pixels.
    if (stretch_ || picture_.isNull()) return;
    int b = 2 * borderPx(borderStyle_);
    width_ = pixelsToTwipsX(picture_.width() + b);
    height_ = pixelsToTwipsY(picture_.height() + b);
    applyGeometry();
}

void Image::paintImage(QWidget* w) {
    QPainter p(w);
    QRect r = w->rect();
    if (borderStyle_ != 0) {
        sunkenPanel(p, r, w->palette());
        r.adjust(2, 2, -2, -2);
    }
    // Tested after the border is drawn, so a control without a picture still shows its frame.
    if (picture_.isNull()) return;
    // Stretched pixels keep hard edges instead of being blended.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (stretch_) p.drawImage(r, picture_);
    else p.drawImage(r.topLeft(), picture_);
}

// --- Shape ---

QWidget* Shape::makeWidget(QWidget* parent) {
    auto* w = new detail::PaintedWidget(this, parent, [this](QWidget* w) { paintShape(w); });
    // Mouse events pass through to whatever lies beneath the shape.
    w->setTransparentForMouse(true);
    return w;
}

void Shape::readDesign(const ControlDesign& entry) {
    shape_ = entry.shape;
    borderStyle_ = entry.borderStyle < 0 ? vbBSSolid : entry.borderStyle;
    borderWidth_ = entry.borderWidth;
    borderColor_ = entry.borderColor;
    fillStyle_ = entry.fillStyle;
    fillColor_ = entry.fillColor;
    backStyle_ = entry.backStyle < 0 ? vbTransparent : entry.backStyle;
}

void Shape::copyFrom(const Control& other) {
    Control::copyFrom(other);
    const auto& o = static_cast<const Shape&>(other);
    shape_ = o.shape_;
    borderStyle_ = o.borderStyle_;
    borderWidth_ = o.borderWidth_;
    borderColor_ = o.borderColor_;
    fillStyle_ = o.fillStyle_;
    fillColor_ = o.fillColor_;
    backStyle_ = o.backStyle_;
}

// Each setter stores its value and repaints. No geometry changes, even for the border width,
// because paintShape() draws the border inside the control's own rectangle.
#define VB_SHAPE_SETTER(Fn, field, T)   \
    void Shape::Fn(T v) {               \
        field = v;                      \
        if (widget_) widget_->update(); \
    }
VB_SHAPE_SETTER(setShapeKind, shape_, Integer)
VB_SHAPE_SETTER(setBorderStyle, borderStyle_, Integer)
VB_SHAPE_SETTER(setBorderWidth, borderWidth_, Integer)
VB_SHAPE_SETTER(setBorderColor, borderColor_, Long)
VB_SHAPE_SETTER(setFillStyle, fillStyle_, Integer)
VB_SHAPE_SETTER(setFillColor, fillColor_, Long)
VB_SHAPE_SETTER(setBackStyle, backStyle_, Integer)
#undef VB_SHAPE_SETTER

void Shape::paintShape(QWidget* w) {
    QPainter p(w);
    QRectF r = QRectF(w->rect());
    if (shape_ == vbShapeSquare || shape_ == vbShapeCircle || shape_ == vbShapeRoundedSquare) {
        // The square kinds use the largest centred square that fits: a control of 200 by 100 draws
        // in 100 by 100, starting 50 from the left.
        double s = std::min(r.width(), r.height());
        r = QRectF(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
    }
    double bw = std::max<int>(1, borderWidth_);
    // A pen straddles the outline it follows, so half its width would be clipped at the widget's
    // edge. A border of 4 moves the outline in by 2.
    QRectF inner = r.adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2);
    QPen pen(toQColor(borderColor_));
    pen.setWidthF(bw);
    pen.setJoinStyle(Qt::MiterJoin);
    if (borderStyle_ == vbBSTransparent) pen = Qt::NoPen;
    else if (borderStyle_ == vbBSDash) pen.setStyle(Qt::DashLine);
    else if (borderStyle_ == vbBSDot) pen.setStyle(Qt::DotLine);
    p.setPen(pen);
    QBrush brush = Qt::NoBrush;
    // A solid fill takes precedence over the back colour, which shows only when the back style is
    // opaque.
    if (fillStyle_ == vbFSSolid) brush = QBrush(toQColor(fillColor_));
    else if (backStyle_ == vbOpaque) brush = QBrush(backQ());
    p.setBrush(brush);
    switch (shape_) {
    case vbShapeOval:
    case vbShapeCircle: p.drawEllipse(inner); break;
    case vbShapeRoundedRectangle:
    // The radii are percentages, so the corners grow with the shape.
    case vbShapeRoundedSquare: p.drawRoundedRect(inner, 15, 15, Qt::RelativeSize); break;
    default: p.drawRect(inner); break;
    }
}

// --- Line ---

QWidget* Line::makeWidget(QWidget* parent) {
    auto* w = new detail::PaintedWidget(this, parent, [this](QWidget* w) { paintLine(w); });
    w->setTransparentForMouse(true);
    return w;
}

void Line::readDesign(const ControlDesign& entry) {
    x1_ = entry.x1;
    y1_ = entry.y1;
    x2_ = entry.x2;
    y2_ = entry.y2;
    borderColor_ = entry.borderColor;
    borderWidth_ = entry.borderWidth;
    borderStyle_ = entry.borderStyle < 0 ? vbBSSolid : entry.borderStyle;
}

void Line::copyFrom(const Control& other) {
    Control::copyFrom(other);
    const auto& o = static_cast<const Line&>(other);
    x1_ = o.x1_;
    y1_ = o.y1_;
    x2_ = o.x2_;
    y2_ = o.y2_;
    borderColor_ = o.borderColor_;
    borderWidth_ = o.borderWidth_;
    borderStyle_ = o.borderStyle_;
}

// Endpoints are stored in twips and converted to the container's unit at the property boundary. If
// that unit is 15 twips, setting X1 to 10 stores 150, and reading it divides back to 10.
Single Line::X1() const { return x1_ / containerUnitTwips(); }
Single Line::Y1() const { return y1_ / containerUnitTwips(); }
Single Line::X2() const { return x2_ / containerUnitTwips(); }
Single Line::Y2() const { return y2_ / containerUnitTwips(); }
void Line::setX1(Single v) {
    x1_ = v * containerUnitTwips();
    applyGeometry();
}
void Line::setY1(Single v) {
    y1_ = v * containerUnitTwips();
    applyGeometry();
}
void Line::setX2(Single v) {
    x2_ = v * containerUnitTwips();
    applyGeometry();
}
void Line::setY2(Single v) {
    y2_ = v * containerUnitTwips();
    applyGeometry();
}
void Line::setBorderColor(Long c) {
    borderColor_ = c;
    if (widget_) widget_->update();
}
void Line::setBorderWidth(Integer w) {
    borderWidth_ = w;
    // The width feeds the padding around the line, so the widget must be resized as well as
    // repainted.
    applyGeometry();
}

// Derives the widget's rectangle from the two endpoints instead of a position and size. The
// corners are sorted because a line may run in any direction.
void Line::applyGeometry() {
    if (!widget_) return;
    // The padding leaves room for the pen and keeps a level or upright line from having a sliver
    // of a widget. From (10,20) to (50,20) with width 3, the widget spans 7 to 53 across and 17 to
    // 23 down.
    int pad = std::max<int>(1, borderWidth_);
    int ax = twipsToPixelsX(x1_), ay = twipsToPixelsY(y1_), bx = twipsToPixelsX(x2_), by = twipsToPixelsY(y2_);
    QRect r = QRect(QPoint(std::min(ax, bx), std::min(ay, by)), QPoint(std::max(ax, bx), std::max(ay, by)));
    widget_->setGeometry(r.adjusted(-pad, -pad, pad, pad));
    // Needed even when the rectangle stays the same: swapping Y1 and Y2 flips the diagonal without
    // moving or resizing the widget.
    widget_->update();
}

void Line::paintLine(QWidget* w) {
    QPainter p(w);
    QPen pen(toQColor(borderColor_));
    pen.setWidth(std::max<int>(1, borderWidth_));
    if (borderStyle_ == vbBSTransparent) return;
    if (borderStyle_ == vbBSDash) pen.setStyle(Qt::DashLine);
    if (borderStyle_ == vbBSDot) pen.setStyle(Qt::DotLine);
    p.setPen(pen);
    // The endpoints are in the parent's coordinates and the painter in the widget's. With the
    // widget at (7,17), the point (10,20) is drawn at (3,3).
    QPoint origin = w->geometry().topLeft();
    QPoint a(twipsToPixelsX(x1_), twipsToPixelsY(y1_)), b(twipsToPixelsX(x2_), twipsToPixelsY(y2_));
    p.drawLine(a - origin, b - origin);
}

}  // namespace vb
