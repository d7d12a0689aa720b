// A bare Qt program that loads the libraries the workbook loads, starts its
// application object and maps one window titled as the login window: the
// floor of a whole-process start. It runs until it is ended.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget ikkuna;
    ikkuna.setWindowTitle(QStringLiteral("Opsaro"));
    ikkuna.resize(400, 300);
    ikkuna.show();
    return app.exec();
}
