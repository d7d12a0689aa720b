// The workbook program.
#include "platform/fonts.h"
#include "startup/asetukset.h"
#include "startup/kaynnistys.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    platform::installFontSubstitutions();
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    startup::Komentorivi = args.join(u' ');
    startup::Main();
    // From here on the program is driven by its windows and timers; it ends
    // only through its one exit.
    return app.exec();
}
