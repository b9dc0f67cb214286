// The yardstick of the start-up measurement: a bare Qt multiple-document window with one child
// window, shown, then quit at once, marking the moment as the game does in its test start-up mode.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <iostream>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    auto* area = new QMdiArea;
    window.setCentralWidget(area);
    QMdiSubWindow* child = area->addSubWindow(new QLabel("Keldar II"));
    child->resize(320, 200);
    window.resize(800, 600);
    window.show();
    child->show();
    QTimer::singleShot(0, &app, [&app] {
        std::cerr << "KELDAR-SHOWN" << std::endl;
        app.quit();
    });
    return app.exec();
}
