// A test's second process: the workbook as main starts it, with the demo
// learner logged in through the login window, as one desktop of a class.
// It writes "valmis" and the learner's record file on its standard output
// once logged in, and every message box as "viesti <title>: <text>" (the box
// answered with its first button). Commands on its standard input, one a
// line: "tulos <exercise> <score>" ends that exercise with the score as the
// exercise windows end one (and writes "tallennettu"); "apu" counts a help
// use. It ends as a session's end signal ends it.
#include "exercise/lopeta_harjoitus.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/oppilastiedot.h"
#include "exercise/pisteytys.h"
#include "ohjelma/kaynnistys.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "startup/asetukset.h"
#include "users/kayttajatiedosto.h"
#include "users/ui/frmkirjautuminen.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QSocketNotifier>
#include <QThreadPool>
#include <QTimer>

#include <cstdio>

#include <unistd.h>

namespace {

void rivi(const QString& teksti) {
    std::printf("%s\n", qUtf8Printable(teksti));
    std::fflush(stdout);
}

// Message boxes go to the standard output, so that the test reads them.
class Viestit : public platform::MessageService {
  public:
    platform::MsgResult show(const QString& text, const QString& title, platform::MsgButtons,
                             platform::MsgIcon) override {
        QString t = text;
        t.replace(u'\n', u' ');
        rivi(QStringLiteral("viesti ") + title + QStringLiteral(": ") + t);
        return platform::MsgResult::Ok;
    }
};

void kirjoita(QWidget* kenttä, const QString& teksti) {
    kenttä->setFocus();
    for (const QChar c : teksti) {
        QKeyEvent alas(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(kenttä, &alas);
        QKeyEvent ylös(QEvent::KeyRelease, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(kenttä, &ylös);
    }
}

// Once the start-up has shown the login window, the demo learner logs in.
bool kirjaudu() {
    users::FrmKirjautuminen* w = users::Kirjautumisikkunan_toteutus().ikkuna();
    if (startup::Käynnistysikkuna() || !w || !w->isVisible()) return false;
    kirjoita(w->txtNimi, QStringLiteral("Demo"));
    kirjoita(w->txtSalasana, QStringLiteral("demo"));
    // The password is checked on a worker; its answer comes as an event.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    w->napit[users::Nappi_OK]->command();
    rivi(QStringLiteral("valmis ") + users::Datatiedoston_polku(startup::Kurssinumero()));
    return true;
}

void komento(const QByteArray& r) {
    const QList<QByteArray> osat = r.trimmed().split(' ');
    if (osat.value(0) == "tulos" && osat.size() == 3) {
        auto& h = exercise::Nykyinen_harjoitus;
        h.Harjoituksen_numero = static_cast<std::int16_t>(osat[1].toInt());
        h.Harjoituksen_osa = 0;
        h.Harjoituksen_pääaihe = 1;
        exercise::Kohtatulokset.assign(1, exercise::KohtaTulos{});
        exercise::Kohtatulokset[0].Saadut_pisteet = osat[2].toFloat();
        exercise::Pisteytys_käynnissä = -1;
        exercise::Loppupalaute_näytetty = -1;
        exercise::Lopeta_harjoitus();
        rivi(QStringLiteral("tallennettu"));
    } else if (osat.value(0) == "apu") {
        exercise::Lisää_oppilaslaskuriin(exercise::Oppilaslaskuri::Apukerrat, 0);
        rivi(QStringLiteral("ok"));
    }
}

} // namespace

// As the program's main, with the login and the commands added.
int main(int argc, char* argv[]) {
    Viestit viestit;
    return startup::Ohjelma(argc, argv, [&viestit](const QStringList& komentorivi) {
        platform::setMessageService(&viestit);
        // The installation is the settings file's folder, not this program's.
        for (const QString& a : komentorivi)
            if (a.startsWith(QStringLiteral("/INI:")))
                platform::setProgramFolder(QFileInfo(a.mid(5)).absolutePath() + u'/');
        auto* katse = new QTimer(QCoreApplication::instance());
        katse->setInterval(50);
        QObject::connect(katse, &QTimer::timeout, [katse] {
            if (!kirjaudu()) return;
            katse->stop();
            auto* syöte = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read,
                                              QCoreApplication::instance());
            QObject::connect(syöte, &QSocketNotifier::activated, [syöte] {
                char puskuri[256];
                const ssize_t n = ::read(STDIN_FILENO, puskuri, sizeof puskuri);
                if (n <= 0) {
                    syöte->setEnabled(false);
                    return;
                }
                for (const QByteArray& r : QByteArray(puskuri, n).split('\n'))
                    if (!r.trimmed().isEmpty()) komento(r);
            });
        });
        katse->start();
    });
}
