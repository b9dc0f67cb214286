#include "platform/forms/event_wait.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <thread>

#include "platform/forms/runtime.h"
#include "platform/vb/datetime.h"

namespace vb {

void waitWithEvents(int ms) {
    if (ms < 1) ms = 1;
    if (clock::isManual()) {
        clock::advanceMs(ms);
        return;
    }
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, ms);
    auto now = std::chrono::steady_clock::now();
    if (now < until) std::this_thread::sleep_until(until);
}

void repaintNow() {
    if (QCoreApplication::instance()) QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

namespace {

QRect rectIn(QWidget* w, QWidget* top) { return QRect(w->mapTo(top, QPoint(0, 0)), w->size()); }

// The part of w's area inside its containers that no window or control above the painting root
// covers; what covers it inside the root the root's own painting puts on top.
QRegion uncovered(QWidget* w, QWidget* root, QWidget* top) {
    QRegion r(rectIn(w, top));
    bool outsideRoot = false;
    for (QWidget* c = w; c != top; c = c->parentWidget()) {
        QWidget* parent = c->parentWidget();
        if (parent == nullptr) return QRegion();
        if (c == root) outsideRoot = true;
        r &= rectIn(parent, top);
        if (!outsideRoot) continue;
        const QObjectList& siblings = parent->children();
        for (qsizetype i = siblings.indexOf(c) + 1; i < siblings.size(); ++i)
            if (siblings[i]->isWidgetType()) {
                auto* s = static_cast<QWidget*>(siblings[i]);
                if (!s->isWindow() && s->isVisible()) r -= rectIn(s, top);
            }
    }
    return r;
}

}  // namespace

// Qt's repaint() paints everything waiting in the window before it returns: a label refreshed
// in the middle of a map's drawing then also painted the whole half-drawn map. Here only the
// widget's area is painted (what covers it is left as it is) and shown.
bool detail::paintAloneNow(QWidget* w) {
    if (!w->isVisible() || !w->updatesEnabled()) return true;
    QWidget* top = w->window();
    QBackingStore* store = top->backingStore();
    QWindow* handle = top->windowHandle();
    if (store == nullptr || handle == nullptr || !handle->isExposed() || store->size() != top->size()) return false;
    // A widget that paints all its pixels itself is painted alone; another from its form's
    // client area, which puts what lies beneath and over it there.
    QWidget* root = w;
    if (!w->testAttribute(Qt::WA_OpaquePaintEvent))
        while (root != top && dynamic_cast<FormClient*>(root) == nullptr) root = root->parentWidget();
    const QRegion region = uncovered(w, root, top);
    if (region.isEmpty()) return true;
    const QPoint rootAt = root->mapTo(top, QPoint(0, 0));
    store->beginPaint(region);
    root->render(store->paintDevice(), region.boundingRect().topLeft(), region.translated(-rootAt),
                 QWidget::DrawWindowBackground | QWidget::DrawChildren);
    store->endPaint();
    store->flush(region, handle);
    return true;
}

}  // namespace vb
