// A bare Qt program that loads the libraries the workbook loads, starts its
// application object, turns the event loop once and ends: the floor of a
// whole-process start.
#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
