// A test's second process: the workbook as main starts it, with the demo
// learner logged in through the login window and results of this session
// not yet saved. It writes "valmis" and the learner's record file on its
// standard output, and runs on until its display goes away.
#include "exercise/oppilastiedot.h"
#include "ohjelma/kaynnistys.h"
#include "platform/fonts.h"
#include "startup/asetukset.h"
#include "startup/ui/sovellus.h"
#include "users/kayttajatiedosto.h"
#include "users/ui/frmkirjautuminen.h"

#include <QKeyEvent>
#include <QThreadPool>
#include <QTimer>

#include <cstdio>

namespace {

void kirjoita(QWidget* kenttä, const QString& teksti) {
    kenttä->setFocus();
    for (const QChar c : teksti) {
        QKeyEvent alas(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(kenttä, &alas);
        QKeyEvent ylös(QEvent::KeyRelease, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(kenttä, &ylös);
    }
}

// The demo learner logs in; the session's results stay in memory.
void kirjaudu() {
    users::frmKirjautuminen_t* w = users::Kirjautumisikkunan_toteutus().ikkuna();
    if (!w) {
        std::puts("ei kirjautumisikkunaa");
        std::fflush(stdout);
        return;
    }
    kirjoita(w->txtNimi, QStringLiteral("Demo"));
    kirjoita(w->txtSalasana, QStringLiteral("demo"));
    // The password is checked on a worker; its answer comes as an event.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    w->napit[users::Nappi_OK]->command();
    auto& tiedot = exercise::Oppilaan_tiedot;
    tiedot.Apukerrat = 4242;
    if (tiedot.Suorituskerrat.size() > 1) tiedot.Suorituskerrat[1] = 77;
    const QString tiedosto = users::Datatiedoston_polku(startup::Kurssinumero());
    std::printf("valmis %s\n", qUtf8Printable(tiedosto));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[]) {
    startup::ui::Sovellus app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    platform::installFontSubstitutions();
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    // Runs once the start-up has shown the login window.
    QTimer::singleShot(0, &app, kirjaudu);
    return startup::Aja(args);
}
