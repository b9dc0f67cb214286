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

// Qt's repaint() paints everything waiting in the window before it returns: a label refreshed
// in the middle of a map's drawing then also painted the whole half-drawn map. Here only the
// widget's area is painted, from the window down, so what covers it or lies beneath stays right.
bool detail::paintAloneNow(QWidget* w) {
    if (!w->isVisible() || !w->updatesEnabled()) return true;
    QWidget* top = w->window();
    QBackingStore* store = top->backingStore();
    QWindow* handle = top->windowHandle();
    if (store == nullptr || handle == nullptr || !handle->isExposed() || store->size() != top->size()) return false;
    const QRegion region = w->visibleRegion().translated(w->mapTo(top, QPoint(0, 0))) & QRegion(top->rect());
    if (region.isEmpty()) return true;
    store->beginPaint(region);
    top->render(store->paintDevice(), region.boundingRect().topLeft(), region,
                QWidget::DrawWindowBackground | QWidget::DrawChildren);
    store->endPaint();
    store->flush(region, handle);
    return true;
}

}  // namespace vb
