#include "platform/forms/application.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QTimer>

#include <malloc.h>

#include "platform/forms/fonts.h"

namespace vb {

int runApplication(int& argc, char** argv, const std::function<void()>& start, const std::function<void()>& afterStart) {
    // The drawing surfaces and the pictures they are built from are large: taken from the heap,
    // their memory is reused as one is freed and the next made, instead of being mapped afresh
    // (and faulted in page by page) each time.
    mallopt(M_MMAP_THRESHOLD, 128 << 20);
    mallopt(M_TOP_PAD, 32 << 20);
    QApplication app(argc, argv);
    prepareFonts();
    start();
    if (afterStart) QTimer::singleShot(0, &app, afterStart);
    return app.exec();
}

void setProgramIcon(const QImage& icon) { QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon))); }

}  // namespace vb
