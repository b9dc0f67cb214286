#include "platform/forms/application.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTimer>

#include <malloc.h>

#include <memory>

#include "platform/forms/fonts.h"

namespace vb {

namespace {

// The focused control always shows that it has the focus, as the classic controls' dotted ring
// does, not only after the player has moved it with the keys.
class FocusCueStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawPrimitive(PrimitiveElement e, const QStyleOption* o, QPainter* p, const QWidget* w) const override {
        QProxyStyle::drawPrimitive(e, withCue(o).get(), p, w);
    }
    void drawControl(ControlElement e, const QStyleOption* o, QPainter* p, const QWidget* w) const override {
        QProxyStyle::drawControl(e, withCue(o).get(), p, w);
        // A focused button also gets the classic dotted ring inside its face, plain to see.
        if (e == CE_PushButton && o && (o->state & State_HasFocus)) {
            p->save();
            QPen pen(o->palette.buttonText().color(), 1, Qt::DotLine);
            p->setPen(pen);
            p->setBrush(Qt::NoBrush);
            p->drawRect(o->rect.adjusted(4, 4, -5, -5));
            p->restore();
        }
    }
    void drawComplexControl(ComplexControl c, const QStyleOptionComplex* o, QPainter* p,
                            const QWidget* w) const override {
        auto cued = withCue(o);
        QProxyStyle::drawComplexControl(c, static_cast<const QStyleOptionComplex*>(cued.get()), p, w);
    }

private:
    // The option as given, with the keyboard's focus cue on while it has the focus.
    static std::shared_ptr<const QStyleOption> withCue(const QStyleOption* o) {
        if (!o || !(o->state & State_HasFocus) || (o->state & State_KeyboardFocusChange))
            return std::shared_ptr<const QStyleOption>(o, [](const QStyleOption*) {});
        if (auto* b = qstyleoption_cast<const QStyleOptionButton*>(o)) return cued(*b);
        if (auto* c = qstyleoption_cast<const QStyleOptionComboBox*>(o)) return cued(*c);
        if (auto* f = qstyleoption_cast<const QStyleOptionFrame*>(o)) return cued(*f);
        if (auto* s = qstyleoption_cast<const QStyleOptionSlider*>(o)) return cued(*s);
        if (auto* r = qstyleoption_cast<const QStyleOptionFocusRect*>(o)) return cued(*r);
        return std::shared_ptr<const QStyleOption>(o, [](const QStyleOption*) {});
    }
    template <class Option>
    static std::shared_ptr<const QStyleOption> cued(const Option& o) {
        auto copy = std::make_shared<Option>(o);
        copy->state |= State_KeyboardFocusChange;
        return copy;
    }
};

}  // namespace

int runApplication(int& argc, char** argv, const std::function<void()>& start, const std::function<void()>& afterStart,
                   const std::function<void()>& early) {
    // The drawing surfaces and the pictures they are built from are large: taken from the heap,
    // their memory is reused as one is freed and the next made, instead of being mapped afresh
    // (and faulted in page by page) each time.
    mallopt(M_MMAP_THRESHOLD, 128 << 20);
    mallopt(M_TOP_PAD, 32 << 20);
    QApplication app(argc, argv);
    if (early) early();
    app.setStyle(new FocusCueStyle(QApplication::style()->name()));
    prepareFonts();
    start();
    if (afterStart) QTimer::singleShot(0, &app, afterStart);
    return app.exec();
}

void setProgramIcon(const QImage& icon) { QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon))); }

}  // namespace vb
