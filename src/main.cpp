// The workbook program.
#include "ohjelma/kaynnistys.h"
#include "ohjelma/kytkennat.h"
#include "platform/fonts.h"
#include "platform/muistinvaraus.h"
#include "platform/session_bus.h"
#include "platform/toolkit_texts.h"
#include "startup/asetukset.h"
#include "startup/lopetus.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    platform::Pidä_vapautettu_muisti();
    platform::skipUnreachableSessionBus();
    QApplication app(argc, argv);
    // Windows are unloaded and shown again in turn (start window, login,
    // main menu); closing one is never an exit of its own.
    app.setQuitOnLastWindowClosed(false);
    platform::installFontSubstitutions();
    platform::installFinnishToolkitTexts();
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    startup::Komentorivi = args;
    startup::Kytke_palvelut();
    startup::Main();
    // From here on the program is driven by its windows and timers; it ends
    // only through its one exit, also should the event loop stop.
    app.exec();
    startup::Lopeta_ohjelma(nullptr);
}
