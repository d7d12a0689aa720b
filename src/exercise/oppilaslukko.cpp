#include "exercise/oppilaslukko.h"

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/process.h"
#include "startup/konteksti.h"
#include "startup/liitannat.h"

#include <QFileInfo>
#include <QSysInfo>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <unistd.h>

namespace exercise {

namespace {

QString tämäKone() {
    QString kone = QSysInfo::machineHostName();
    return kone.isEmpty() ? QStringLiteral("?") : kone;
}

// An identity read from the system: hexadecimal digits and dashes only, so
// that a mark's line holds nothing else.
QString tunnus(const QByteArray& luettu) {
    QString t;
    for (const char c : luettu.trimmed().left(64))
        if (std::isxdigit(static_cast<unsigned char>(c)) || c == '-') t += QLatin1Char(c);
    return t;
}

QString tämänKoneenTunnus() {
    return tunnus(QSysInfo::machineUniqueId());
}
QString tämänKäynnistys() {
    return tunnus(QSysInfo::bootUniqueId());
}

// True when the mark was made on this machine during its running boot.
bool tälläKoneella(const Oppilaslukko_t& lukko) {
    if (lukko.Kone != tämäKone()) return false;
    // A mark of an older version names its host alone.
    if (lukko.Koneen_tunnus.isEmpty() && lukko.Käynnistys.isEmpty()) return true;
    return lukko.Koneen_tunnus == tämänKoneenTunnus() && lukko.Käynnistys == tämänKäynnistys();
}

bool tämänProsessin(const Oppilaslukko_t& lukko) {
    return tälläKoneella(lukko) && lukko.Prosessi == ::getpid();
}

[[nodiscard]] bool kirjoitaOma(const QString& datatiedosto) {
    return platform::writeFileAtomically(Lukkotiedosto(datatiedosto), Kirjoita_lukko(Oma_lukko()),
                                         platform::FileAccess::Learner);
}

// Why a mark that is there cannot be read.
QString lukemattomanSyy(const QString& polku) {
    const QFileInfo tieto(polku);
    if (tieto.isSymLink()) return QStringLiteral("sen paikalla on symbolinen linkki");
    if (tieto.isDir()) return QStringLiteral("sen paikalla on kansio");
    if (!tieto.isFile()) return QStringLiteral("sen paikalla on jotain muuta kuin tiedosto");
    return QStringLiteral("sitä ei voitu lukea");
}

} // namespace

QString Lukkotiedosto(const QString& datatiedosto) {
    return datatiedosto + QStringLiteral(".lukko");
}

Oppilaslukko_t Oma_lukko() {
    return {tämäKone(), static_cast<std::int64_t>(::getpid()), platform::clock().now(),
            tämänKoneenTunnus(), tämänKäynnistys()};
}

QByteArray Kirjoita_lukko(const Oppilaslukko_t& lukko) {
    QString t = QStringLiteral("kone=") + lukko.Kone;
    if (!lukko.Koneen_tunnus.isEmpty())
        t += QStringLiteral("\nkoneen_tunnus=") + lukko.Koneen_tunnus;
    if (!lukko.Käynnistys.isEmpty()) t += QStringLiteral("\nkaynnistys=") + lukko.Käynnistys;
    t += QStringLiteral("\nprosessi=") + QString::number(lukko.Prosessi) +
         QStringLiteral("\naika=") + lukko.Aika.toUTC().toString(Qt::ISODate) + u'\n';
    return t.toUtf8();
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
        } else if (avain == "koneen_tunnus") {
            l.Koneen_tunnus = tunnus(rivi.mid(yhtä + 1));
        } else if (avain == "kaynnistys") {
            l.Käynnistys = tunnus(rivi.mid(yhtä + 1));
        } else if (avain == "aika") {
            l.Aika = QDateTime::fromString(arvo, Qt::ISODate);
            aika = l.Aika.isValid();
        }
    }
    if (!kone || !prosessi || !aika || l.Prosessi <= 0) return std::nullopt;
    return l;
}

bool Lukko_voimassa(const Oppilaslukko_t& lukko, const QDateTime& nyt) {
    if (tälläKoneella(lukko)) {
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

namespace {

// Removes the mark of the data file held, and forgets it.
void vapauta(QString& pidetty) {
    if (pidetty.isEmpty()) return;
    const QString lukko = Lukkotiedosto(pidetty);
    pidetty.clear();
    // Only this process's own mark goes: another copy may have taken it over.
    QByteArray teksti;
    if (platform::readOwnFile(lukko, teksti) != platform::ReadResult::Ok) return;
    const auto l = Lue_lukko(teksti);
    if (l && tämänProsessin(*l)) platform::removeFile(lukko);
}

} // namespace

Oppilaslukko::Oppilaslukko() : pidetty_(std::make_shared<QString>()) {}

Oppilaslukko::~Oppilaslukko() {
    Vapauta_oppilaslukko();
}

Lukituksen_tulos_t Oppilaslukko::Lukitse_oppilastiedosto(const QString& datatiedosto) {
    if (!pidetty_->isEmpty() && *pidetty_ != datatiedosto) Vapauta_oppilaslukko();
    Lukituksen_tulos_t tulos;
    const QString polku = Lukkotiedosto(datatiedosto);
    QByteArray teksti;
    switch (platform::readOwnFile(polku, teksti)) {
    case platform::ReadResult::Ok:
        if (const auto l = Lue_lukko(teksti); l && Lukko_voimassa(*l, platform::clock().now()))
            tulos.Toinen = l;
        break;
    case platform::ReadResult::Missing:
        break;
    case platform::ReadResult::Failed:
        // Something else at the mark's place would silence every warning.
        tulos.Virhe = lukemattomanSyy(polku);
        return tulos;
    }
    // The mark is this process's from now on: the other copy, if it still
    // runs, warns its own learner at its next login only.
    if (!kirjoitaOma(datatiedosto)) {
        const int virhe = errno;
        tulos.Virhe = QStringLiteral("sitä ei voitu kirjoittaa");
        if (virhe != 0)
            tulos.Virhe +=
                QStringLiteral(" (") + QString::fromLocal8Bit(std::strerror(virhe)) + u')';
        return tulos;
    }
    *pidetty_ = datatiedosto;
    if (!lopussa_vapautetaan_) {
        lopussa_vapautetaan_ = true;
        platform::atProcessEnd([mark = std::weak_ptr<QString>(pidetty_)] {
            if (const auto pidetty = mark.lock()) vapauta(*pidetty);
        });
    }
    return tulos;
}

void Oppilaslukko::Päivitä_oppilaslukko() {
    const QString& pidetty = *pidetty_;
    if (pidetty.isEmpty()) return;
    QByteArray teksti;
    switch (platform::readOwnFile(Lukkotiedosto(pidetty), teksti)) {
    case platform::ReadResult::Ok:
        if (const auto l = Lue_lukko(teksti);
            l && !tämänProsessin(*l) && Lukko_voimassa(*l, platform::clock().now()))
            return;
        break;
    case platform::ReadResult::Missing:
        break;
    case platform::ReadResult::Failed:
        return;
    }
    // The mark is a warning to another login, not the learner's data: a
    // failed renewal costs nothing of the save, and the log tells of it.
    if (!kirjoitaOma(pidetty)) {
        const int virhe = errno;
        if (auto* palvelu = startup::Konteksti().Tallennuspalvelu.Toteutus())
            palvelu->Kirjoita_virhelogiin(
                QStringLiteral("Kirjautumismerkkiä ") + Lukkotiedosto(pidetty) +
                QStringLiteral(" ei voitu kirjoittaa") +
                (virhe != 0
                     ? QStringLiteral(" (") + QString::fromLocal8Bit(std::strerror(virhe)) + u')'
                     : QString()) +
                u'.');
    }
}

void Oppilaslukko::Vapauta_oppilaslukko() {
    vapauta(*pidetty_);
}

QString Käytössä_muualla_teksti(const Oppilaslukko_t& toinen) {
    // The host name is whatever the mark's writer put there: it is shown as
    // text, without line breaks or other control characters.
    QString kone;
    for (const QChar c : toinen.Kone.left(64))
        kone += c.isPrint() ? c : QChar(u'?');
    return QStringLiteral("Tunnuksesi on jo käytössä toisessa avoimessa ohjelmassa (kone ") + kone +
           QStringLiteral(", kirjautuminen tai tallennus viimeksi ") +
           toinen.Aika.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")) +
           QStringLiteral(").\n\nJos käytät ohjelmaa yhtä aikaa molemmissa, kummassakin tehdyt "
                          "tulokset tallentuvat, mutta asetusten muutoksista jää voimaan "
                          "viimeksi tallennettu. Lopeta ohjelma toisessa ensin. Jos toinen "
                          "kone on jo suljettu, voit jatkaa tavalliseen tapaan.");
}

QString Lukko_ei_käytössä_teksti(const QString& datatiedosto, const QString& virhe) {
    return QStringLiteral("Ohjelma ei voinut tarkistaa, onko tunnuksesi käytössä toisessa "
                          "avoimessa ohjelmassa: merkintätiedoston ") +
           Lukkotiedosto(datatiedosto) + u' ' + virhe +
           QStringLiteral(".\n\nJos käytät ohjelmaa samalla tunnuksella myös toisessa koneessa, "
                          "lopeta se ensin. Pyydä opettajaa poistamaan tiedoston paikalla "
                          "oleva kansio tai tiedosto.");
}

} // namespace exercise
