// The workbook program.
#include "ohjelma/kaynnistys.h"
#include "platform/fonts.h"
#include "platform/session_bus.h"
#include "platform/toolkit_texts.h"
#include "startup/ui/sovellus.h"

int main(int argc, char* argv[]) {
    platform::skipUnreachableSessionBus();
    startup::ui::Sovellus app(argc, argv);
    // Windows are unloaded and shown again in turn (start window, login,
    // main menu); closing one is never an exit of its own.
    app.setQuitOnLastWindowClosed(false);
    platform::installFontSubstitutions();
    platform::installFinnishToolkitTexts();
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    // The program is driven by its windows and timers until its one exit.
    return startup::Aja(args);
}
