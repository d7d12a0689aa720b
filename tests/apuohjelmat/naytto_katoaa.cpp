// A test's second process: the workbook as main starts it, with the demo
// learner logged in through the login window and results of this session
// not yet saved, and the workers decoding pictures. It writes "valmis" and
// the learner's record file on its standard output, and runs on until its
// display goes away.
#include "exercise/oppilastiedot.h"
#include "ohjelma/kaynnistys.h"
#include "platform/paths.h"
#include "platform/worker_pool.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"
#include "users/kayttajatiedosto.h"
#include "users/ui/frmkirjautuminen.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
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

// Once the start-up has shown the login window, the demo learner logs in;
// the session's results stay in memory. True when done.
bool kirjaudu() {
    users::FrmKirjautuminen* w = users::Kirjautumisikkunan_toteutus().ikkuna();
    if (startup::Käynnistysikkuna() || !w || !w->isVisible()) return false;
    kirjoita(w->txtNimi, QStringLiteral("Demo"));
    kirjoita(w->txtSalasana, QStringLiteral("demo"));
    // The password is checked on a worker; its answer comes as an event.
    startup::Konteksti().Taustatyöt.waitForDone();
    QCoreApplication::processEvents();
    w->napit[users::Nappi_OK]->command();
    auto& tiedot = exercise::Oppilaan_tiedot;
    tiedot.Apukerrat = 4242;
    if (tiedot.Suorituskerrat.size() > 1) tiedot.Suorituskerrat[1] = 77;
    // The workers decode pictures until the program's end stops them, as
    // the work ahead does while the learner is in the menu.
    QByteArray jpeg;
    QBuffer puskuri(&jpeg);
    puskuri.open(QIODevice::WriteOnly);
    QImage(1024, 768, QImage::Format_RGB32).save(&puskuri, "JPEG");
    platform::WorkerPool& työt = startup::Konteksti().Taustatyöt;
    for (int i = 0; i < 2; ++i)
        työt.start([jpeg, &työt] {
            while (!työt.stopped())
                (void)QImage::fromData(jpeg, "JPEG");
        });
    const QString tiedosto = users::Datatiedoston_polku(startup::Kurssinumero());
    std::printf("valmis %s\n", qUtf8Printable(tiedosto));
    std::fflush(stdout);
    return true;
}

} // namespace

// As the program's main, with the login added.
int main(int argc, char* argv[]) {
    return startup::Ohjelma(argc, argv, [](const QStringList& komentorivi) {
        // The installation is the settings file's folder, not this program's.
        for (const QString& a : komentorivi)
            if (a.startsWith(QStringLiteral("/INI:")))
                platform::setProgramFolder(QFileInfo(a.mid(5)).absolutePath() + u'/');
        // Looks for the login window until the start-up has shown it.
        auto* katse = new QTimer(QCoreApplication::instance());
        katse->setInterval(50);
        QObject::connect(katse, &QTimer::timeout, [katse] {
            if (kirjaudu()) katse->stop();
        });
        katse->start();
    });
}
