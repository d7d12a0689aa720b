#include "exercise/oppilaslukko.h"

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/process.h"

#include <QSysInfo>

#include <cerrno>
#include <csignal>

#include <unistd.h>

namespace exercise {

namespace {

// The data file whose mark this process holds; empty when none.
QString pidetty;
bool lopussaVapautetaan = false;

QString tämäKone() {
    QString kone = QSysInfo::machineHostName();
    return kone.isEmpty() ? QStringLiteral("?") : kone;
}

Oppilaslukko_t oma() {
    return {tämäKone(), static_cast<std::int64_t>(::getpid()), platform::clock().now()};
}

bool kirjoitaOma(const QString& datatiedosto) {
    return platform::writeFileAtomically(Lukkotiedosto(datatiedosto), Kirjoita_lukko(oma()),
                                         platform::FileAccess::Learner);
}

} // namespace

QString Lukkotiedosto(const QString& datatiedosto) {
    return datatiedosto + QStringLiteral(".lukko");
}

QByteArray Kirjoita_lukko(const Oppilaslukko_t& lukko) {
    return (QStringLiteral("kone=") + lukko.Kone + QStringLiteral("\nprosessi=") +
            QString::number(lukko.Prosessi) + QStringLiteral("\naika=") +
            lukko.Aika.toUTC().toString(Qt::ISODate) + u'\n')
        .toUtf8();
}

std::optional<Oppilaslukko_t> Lue_lukko(const QByteArray& teksti) {
    Oppilaslukko_t l;
    bool kone = false, prosessi = false, aika = false;
    for (const QByteArray& rivi : teksti.split('\n')) {
        const qsizetype yhtä = rivi.indexOf('=');
        if (yhtä <= 0) continue;
        const QByteArray avain = rivi.left(yhtä);
        const QString arvo = QString::fromUtf8(rivi.mid(yhtä + 1)).trimmed();
        if (avain == "kone") {
            l.Kone = arvo.left(255);
            kone = !l.Kone.isEmpty();
        } else if (avain == "prosessi") {
            l.Prosessi = arvo.toLongLong(&prosessi);
        } else if (avain == "aika") {
            l.Aika = QDateTime::fromString(arvo, Qt::ISODate);
            aika = l.Aika.isValid();
        }
    }
    if (!kone || !prosessi || !aika || l.Prosessi <= 0) return std::nullopt;
    return l;
}

bool Lukko_voimassa(const Oppilaslukko_t& lukko, const QDateTime& nyt) {
    if (lukko.Kone == tämäKone()) {
        if (lukko.Prosessi == ::getpid()) return false;
        // A process of this host is asked directly: a crashed one is gone.
        if (lukko.Prosessi > 0 && lukko.Prosessi <= INT32_MAX &&
            (::kill(static_cast<pid_t>(lukko.Prosessi), 0) == 0 || errno == EPERM))
            return true;
        return false;
    }
    const std::int64_t ikä = lukko.Aika.secsTo(nyt);
    return ikä < Lukon_vanhenemisaika_s;
}

std::optional<Oppilaslukko_t> Lukitse_oppilastiedosto(const QString& datatiedosto) {
    if (!pidetty.isEmpty() && pidetty != datatiedosto) Vapauta_oppilaslukko();
    std::optional<Oppilaslukko_t> toinen;
    QByteArray teksti;
    if (platform::readOwnFile(Lukkotiedosto(datatiedosto), teksti) == platform::ReadResult::Ok) {
        const auto l = Lue_lukko(teksti);
        if (l && Lukko_voimassa(*l, platform::clock().now())) toinen = l;
    }
    // The mark is this process's from now on: the other copy, if it still
    // runs, warns its own learner at its next login only.
    if (kirjoitaOma(datatiedosto)) {
        pidetty = datatiedosto;
        if (!lopussaVapautetaan) {
            lopussaVapautetaan = true;
            platform::atProcessEnd([] { Vapauta_oppilaslukko(); });
        }
    }
    return toinen;
}

void Päivitä_oppilaslukko() {
    if (!pidetty.isEmpty()) kirjoitaOma(pidetty);
}

void Vapauta_oppilaslukko() {
    if (pidetty.isEmpty()) return;
    const QString lukko = Lukkotiedosto(pidetty);
    pidetty.clear();
    // Only this process's own mark goes: another copy may have taken it over.
    QByteArray teksti;
    if (platform::readOwnFile(lukko, teksti) != platform::ReadResult::Ok) return;
    const auto l = Lue_lukko(teksti);
    if (l && l->Kone == tämäKone() && l->Prosessi == ::getpid()) platform::removeFile(lukko);
}

void Nollaa_oppilaslukko() {
    Vapauta_oppilaslukko();
    pidetty.clear();
    lopussaVapautetaan = false;
}

QString Käytössä_muualla_teksti(const Oppilaslukko_t& toinen) {
    return QStringLiteral("Tunnuksesi on jo käytössä toisessa avoimessa ohjelmassa (kone ") +
           toinen.Kone + QStringLiteral(", kirjautuminen tai tallennus viimeksi ") +
           toinen.Aika.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")) +
           QStringLiteral(").\n\nJos käytät ohjelmaa yhtä aikaa molemmissa, kumpikin tallentaa "
                          "tietosi kokonaan, ja myöhempi tallennus korvaa aiemman: toisessa "
                          "tehdyt tulokset katoavat. Lopeta ohjelma toisessa ensin. Jos toinen "
                          "kone on jo suljettu, voit jatkaa tavalliseen tapaan.");
}

} // namespace exercise
