#include "platform/forms/event_wait.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>

#include <chrono>
#include <thread>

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

}  // namespace vb
