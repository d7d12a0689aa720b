// A test's second process: the workbook as main starts it, with the demo
// learner logged in through the login window, as one desktop of a class.
// It writes "valmis" and the learner's record file on its standard output
// once logged in, and every message box as "viesti <title>: <text>" (the box
// answered with its first button). Commands on its standard input, one a
// line: "tulos <exercise> <score>" ends that exercise with the score as the
// exercise windows end one (and writes "tallennettu"); "apu" counts a help
// use. It ends as a session's end signal ends it.
#include "demokirjautuminen.h"
#include "exercise/lopeta_harjoitus.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/oppilasistunto.h"
#include "exercise/oppilastiedot.h"
#include "exercise/pisteytys.h"
#include "platform/messagebox.h"
#include "startup/asetukset.h"
#include "users/kayttajatiedosto.h"

#include <QCoreApplication>
#include <QSocketNotifier>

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

// Once the start-up has shown the login window, the demo learner logs in.
bool kirjaudu() {
    if (!apuohjelma::kirjaudu_demona()) return false;
    rivi(QStringLiteral("valmis ") + users::Datatiedoston_polku(startup::Kurssinumero()));
    return true;
}

void komento(const QByteArray& r) {
    const QList<QByteArray> osat = r.trimmed().split(' ');
    if (osat.value(0) == "tulos" && osat.size() == 3) {
        auto& h = exercise::Nykyinen_ajo().Nykyinen_harjoitus;
        h.Harjoituksen_numero = static_cast<std::int16_t>(osat[1].toInt());
        h.Harjoituksen_osa = 0;
        h.Harjoituksen_pääaihe = 1;
        exercise::Nykyinen_ajo().Pisteet.Kohtatulokset.assign(1, exercise::KohtaTulos{});
        exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[0].Saadut_pisteet = osat[2].toFloat();
        exercise::Nykyinen_ajo().Pisteet.Pisteytys_käynnissä = -1;
        exercise::Nykyinen_ajo().Pisteet.Loppupalaute_näytetty = -1;
        exercise::Lopeta_harjoitus(exercise::Nykyinen_ajo());
        rivi(QStringLiteral("tallennettu"));
    } else if (osat.value(0) == "apu") {
        exercise::Oppilaan_istunto().Lisää_oppilaslaskuriin(exercise::Oppilaslaskuri::Apukerrat, 0);
        rivi(QStringLiteral("ok"));
    }
}

// Commands are read from the standard input as they come.
void lue_komennot() {
    auto* syöte =
        new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, QCoreApplication::instance());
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
}

} // namespace

// As the program's main, with the login and the commands added.
int main(int argc, char* argv[]) {
    Viestit viestit;
    return apuohjelma::aja_kirjautuen(
        argc, argv,
        [] {
            if (!kirjaudu()) return false;
            lue_komennot();
            return true;
        },
        [&viestit] { platform::setMessageService(&viestit); });
}
