#include "ohjelma/tallennus.h"

#include "exercise/harjoitukset.h"
#include "exercise/harjoitustila.h"
#include "exercise/olemustiedoston_suoja.h"
#include "exercise/oppilasistunto.h"
#include "exercise/oppilaslukko.h"
#include "exercise/oppilastiedot.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/pause.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"
#include "startup/tallennusvirhe.h"
#include "users/kayttajatiedosto.h"
#include "users/kayttajatila.h"
#include "users/tunnus.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <cstring>
#include <utility>

namespace startup {

std::int16_t Virhetarkennin = 0;

namespace {

using exercise::Tallennusvirhe;

Tallennuslaite levy;
Tallennuslaite* asennettu = nullptr;
// The file whose write failed in the last attempt; empty after a success.
QString tallentamaton;
// Why no save can succeed in a folder (a server that cannot rename over a
// file), for the learner to read once; the folders already told of.
QString selitys;
QStringList kerrotutKansiot;
QStringList kirjatutKansiot; // those whose reason is in the log
// The system's error number of the disk's last failed call; 0 when it
// succeeded or a device of a test answered instead.
int levyvirhe = 0;

QString päiväys(const QDateTime& t) {
    return t.toString(QStringLiteral("dd.MM.yyyy"));
}
QString kellonaika(const QDateTime& t) {
    return t.toString(QStringLiteral("HH:mm:ss"));
}

QString järjestelmänSyy(int virhe) {
    return virhe == 0 ? QString() : QString::fromLocal8Bit(std::strerror(virhe));
}

void varmistaKansio(const QString& kansio) {
    if (QFileInfo(kansio).isDir()) return;
    levyvirhe = 0;
    if (!Tallennustiedostot().Luo_kansio(kansio))
        throw Tallennusvirhe{76, QStringLiteral("Polkua ei löydy"), järjestelmänSyy(levyvirhe)};
    Kirjaa_luotu_kansio(kansio, Rekisterikansio());
}

// A server without an atomic rename (some network shares) refuses to put
// the new file over the old one: every save of an existing record fails.
QString korvauskielto(const QString& polku) {
    const QString kansio = QFileInfo(polku).path();
    return QStringLiteral("Kansio ") + kansio +
           QStringLiteral(" ei salli tiedoston korvaamista uudella (tiedostoa ei voi nimetä "
                          "uudelleen olemassa olevan päälle). Tietojasi ei voida tallentaa "
                          "tähän kansioon. Pyydä opettajaa tai ylläpitoa tarkistamaan, että "
                          "verkkolevy tukee tiedostojen atomista uudelleennimeämistä.");
}

void kirjoita(const QString& polku, const QByteArray& tavut) {
    levyvirhe = 0;
    if (Tallennustiedostot().Kirjoita(polku, tavut)) return;
    const int virhe = levyvirhe;
    if (virhe == EPERM && platform::plainFileExists(polku)) {
        selitys = korvauskielto(polku);
        const QString kansio = QFileInfo(polku).path();
        if (!kirjatutKansiot.contains(kansio)) {
            kirjatutKansiot << kansio;
            Kirjoita_virhelogiin(selitys);
        }
    }
    throw Tallennusvirhe{75, QStringLiteral("Tiedoston käsittelyvirhe"), järjestelmänSyy(virhe)};
}

// The disk side of the learner session's save: the device in use, the
// error log, and the step reached for the failure's report.
class Levytallennus final : public exercise::Tallennuskohde {
  public:
    platform::ReadResult Lue(const QString& polku, QByteArray& tavut) override {
        return Tallennustiedostot().Lue(polku, tavut);
    }
    void Kirjoita(const QString& polku, const QByteArray& tavut) override {
        kirjoita(polku, tavut);
    }
    void Varmista_kansio(const QString& kansio) override { varmistaKansio(kansio); }
    void Vaihe(std::int16_t vaihe) override { Virhetarkennin = vaihe; }
    void Kirjoita_virhelogiin(const QString& teksti) override {
        startup::Kirjoita_virhelogiin(teksti);
    }
};

QString totuus(bool b) {
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

QString järjestelmärivi() {
    const QString versio = QSysInfo::kernelVersion();
    if (versio.isEmpty()) return QStringLiteral("Windows: Ei versiotietoja\r\n");
    return QSysInfo::kernelType() + QStringLiteral(": \t") + versio +
           QStringLiteral("\tKoontikäännös: \t") + QSysInfo::productVersion();
}

void kirjoitaVirheraportti(const exercise::Oppilasistunto& istunto, const Tallennusvirhe& v,
                           qsizetype yläraja) {
    const QDateTime nyt = platform::clock().now();
    const auto& a = startup::Ohjelma_asetukset();
    const QString nimi = istunto.Oppilaan_tiedot().Nimi;
    QStringList rivit;
    rivit << QStringLiteral("; Syntaro Opsaro virhelogi") << QString()
          << QStringLiteral("[Istunto]")
          << QStringLiteral("Päiväys: ") + päiväys(nyt) + u' ' + kellonaika(nyt)
          << QStringLiteral("Istuntoaika: 0")
          << QStringLiteral("Käyttäjätiedosto: ") + users::Käyttäjien_tila().KäyttäjäTiedosto
          << QStringLiteral("Tunnus: ") + Lokiteksti(nimi) << QString() << QStringLiteral("[Virhe]")
          << QStringLiteral("Virhenumero: %1").arg(v.numero)
          << QStringLiteral("Virhekuvaus: ") + v.kuvausSyineen()
          << QStringLiteral("Virhetarkennin: %1").arg(Virhetarkennin)
          << QStringLiteral("Ubound ennen tallennusta: %1").arg(yläraja) << QString()
          << QStringLiteral("[Ympäristö]") << QStringLiteral("Windows: ") + järjestelmärivi();
    QString ajopolku = platform::programFolder();
    while (ajopolku.size() > 1 && platform::endsWithSeparator(ajopolku))
        ajopolku.chop(1);
    rivit << QStringLiteral("Ajopolku: ") + ajopolku << QString() << QStringLiteral("[Ohjelma]")
          << QStringLiteral("Tuotekoodi: ") + a.Tuotekoodi;
    // The flag numbered course - 1 of the three counted from 1: the first
    // for course 2; course 1 has none and its line is left out.
    const int taso = startup::Kurssinumero() - 1;
    if (taso >= 1 && taso <= 3)
        rivit << QStringLiteral("Tasovalinta: ") +
                     totuus(users::Käyttäjien_tila().Tasot[static_cast<size_t>(taso - 1)] != 0);
    rivit << QStringLiteral("Polku: ") + a.Polku << QStringLiteral("Initiedosto: ") + a.Initiedosto
          << QStringLiteral("Testi: ") + totuus(a.Testi != 0) << QStringLiteral("Kieli: ") + a.Kieli
          << QStringLiteral("Taso: ") + a.Taso << QString() << QStringLiteral("[Ini]")
          << QStringLiteral("OppilasPolku: ") + a.OppilasPolku
          << QStringLiteral("Kirjautuminen: %1").arg(a.Kirjautuminen)
          << QStringLiteral("OletusTallennus: %1").arg(a.Oletustietojentallennus) << QString();
    const QString teksti = rivit.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    // Support finds in the log what the register lacks.
    const auto kirjoitaTai_kirjaa = [](const QString& polku, const QByteArray& tavut) {
        levyvirhe = 0;
        if (Tallennustiedostot().Kirjoita(polku, tavut)) return;
        const QString syy = järjestelmänSyy(levyvirhe);
        Kirjoita_virhelogiin(QStringLiteral("Virheraportin tiedostoa ") + polku +
                             QStringLiteral(" ei voitu kirjoittaa") +
                             (syy.isEmpty() ? QString() : QStringLiteral(" (") + syy + u')') +
                             u'.');
    };
    kirjoitaTai_kirjaa(Rekisterikansio() + Virheraportin_nimi(nyt, nimi, QStringLiteral(".ul")),
                       platform::toCp1252(teksti));
    const QDateTime kopioaika = platform::clock().now();
    kirjoitaTai_kirjaa(Rekisterikansio() +
                           Virheraportin_nimi(kopioaika, nimi, QStringLiteral(".uf")),
                       exercise::Kirjoita_oppilastietue(istunto.Oppilaan_tiedot()));
}

} // namespace

platform::ReadResult Tallennuslaite::Lue(const QString& polku, QByteArray& tavut) {
    return platform::readOwnFile(polku, tavut);
}

bool Tallennuslaite::Kirjoita(const QString& polku, const QByteArray& tavut) {
    const bool ok = platform::writeFileAtomically(polku, tavut, platform::FileAccess::Learner);
    levyvirhe = ok ? 0 : errno;
    return ok;
}

bool Tallennuslaite::Lisää(const QString& polku, const QByteArray& tavut) {
    const bool ok = platform::appendToFile(polku, tavut);
    levyvirhe = ok ? 0 : errno;
    return ok;
}

bool Tallennuslaite::Luo_kansio(const QString& polku) {
    const bool ok = platform::makeFolders(polku);
    levyvirhe = ok ? 0 : errno;
    return ok;
}

Tallennuslaite& Tallennustiedostot() {
    return asennettu ? *asennettu : levy;
}

void Aseta_tallennuslaite(Tallennuslaite* laite) {
    asennettu = laite;
}

void Nollaa_tallennus() {
    Virhetarkennin = 0;
    asennettu = nullptr;
    tallentamaton.clear();
    selitys.clear();
    kerrotutKansiot.clear();
    kirjatutKansiot.clear();
    levyvirhe = 0;
}

Tallennusvirheen_selitys_t Tallennusvirheen_selitys() {
    if (selitys.isEmpty()) return {};
    const QString kansio = tallentamaton.isEmpty() ? QString() : QFileInfo(tallentamaton).path();
    const bool kerrottu = kerrotutKansiot.contains(kansio);
    if (!kerrottu) kerrotutKansiot << kansio;
    return {selitys, kerrottu};
}

QString Tallentamaton_tiedosto() {
    return tallentamaton;
}

QString Lokiteksti(const QString& nimi) {
    QString t;
    t.reserve(nimi.size());
    for (QChar c : nimi) {
        const char16_t u = c.unicode();
        if (u == u'\\') {
            t += QStringLiteral("\\\\");
        } else if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029) {
            // A line break or tab in a stored name could forge a line or a field.
            t += QStringLiteral("\\x%1").arg(static_cast<unsigned>(u), 2, 16, QChar(u'0'));
        } else {
            t += c;
        }
    }
    return t;
}

QString Virheraportin_nimi(const QDateTime& aika, const QString& nimi, const QString& pääte) {
    QString turvallinen;
    // A stored name may be far longer than the login admits; the file name
    // must stay within what the file system takes.
    for (QChar c : nimi.left(users::Nimen_enimmäispituus)) {
        // Only letters, digits and hyphens reach a file name: a stored name
        // cannot lead the report out of the register.
        const bool kelpaa = c.isLetterOrNumber() || c == u'-';
        turvallinen += kelpaa ? c : u'_';
    }
    return aika.toString(QStringLiteral("yyyy_MM_dd")) + u'_' +
           aika.toString(QStringLiteral("HH_mm_ss")) + u'_' + turvallinen + pääte;
}

QString Lokin_käyttäjä() {
    const auto& istunto = exercise::Oppilaan_istunto();
    if (!istunto.Oppilaan_nimi().isEmpty()) return istunto.Oppilaan_nimi();
    // The learner logging in is named before a record is: the failures of
    // an account's creation and of a damaged record's load are theirs.
    if (!users::Käyttäjien_tila().Kirjautuva_nimi.isEmpty())
        return users::Käyttäjien_tila().Kirjautuva_nimi;
    return istunto.Oppilaan_tiedot().Nimi;
}

void Kirjoita_virhelogiin(const QString& teksti) {
    if (startup::Ohjelma_asetukset().VirheLogi == 0) return;
    try {
        const QDateTime nyt = platform::clock().now();
        const QString rivi = päiväys(nyt) + u'\t' + kellonaika(nyt) + u'\t' +
                             startup::Ohjelma_asetukset().Tuotekoodi + u'\t' +
                             Lokiteksti(Lokin_käyttäjä()) + u'\t' + teksti + QStringLiteral("\r\n");
        const QString loki = Rekisterikansio() + QStringLiteral("virheet.log");
        levyvirhe = 0;
        // The log cannot take the line of its own failure: it goes to the
        // program's output for whoever runs it.
        if (!Tallennustiedostot().Lisää(loki, platform::toCp1252(rivi))) {
            const QString syy = järjestelmänSyy(levyvirhe);
            qWarning().noquote() << QStringLiteral("Virhelokiin ") + loki +
                                        QStringLiteral(" ei voitu kirjoittaa") +
                                        (syy.isEmpty() ? QString()
                                                       : QStringLiteral(" (") + syy + u')') +
                                        QStringLiteral(": ") + teksti;
        }
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("Virhelokin rivi jäi kirjoittamatta: ") +
                                    QString::fromLocal8Bit(e.what());
    }
}

std::int16_t Yritä_tallentaa_oppilastiedot(exercise::Oppilasistunto& istunto) {
    Virhetarkennin = 1;
    const qsizetype yläraja =
        static_cast<qsizetype>(istunto.Oppilaan_tiedot().Parhaat_tulokset.size()) - 1;
    if (startup::Ohjelma_asetukset().Rekisteri != 1) {
        Virhetarkennin = 51;
        return 0;
    }
    // A failed attempt is logged, and reported when the log is on; it fails
    // whether or not the log is on, so the caller retries and reports it.
    selitys.clear();
    auto epäonnistui = [&istunto, yläraja](const Tallennusvirhe& v) -> std::int16_t {
        tallentamaton = users::Käyttäjien_tila().KäyttäjäTiedosto;
        try {
            Kirjoita_virhelogiin(
                QStringLiteral("Virhe oppilastietojen tallennuksessa. Virhe %1/%2 - %3.")
                    .arg(v.numero)
                    .arg(Virhetarkennin)
                    .arg(v.kuvausSyineen()));
            if (startup::Ohjelma_asetukset().VirheLogi != 0)
                kirjoitaVirheraportti(istunto, v, yläraja);
        } catch (const std::exception&) {
        }
        return Virhetarkennin == 0 ? 1 : Virhetarkennin;
    };
    try {
        Levytallennus levylle;
        istunto.Tallenna(levylle);
        tallentamaton.clear();
        return 0;
    } catch (const Tallennusvirhe& v) {
        return epäonnistui(v);
    } catch (const std::exception& e) {
        return epäonnistui(Tallennusvirhe{5, QString::fromLocal8Bit(e.what())});
    }
}

bool Tallenna_oppilastiedot(exercise::Oppilasistunto& istunto) {
    if (users::Käyttäjien_tila().Lopetetaan == -1) return true;
    // Before a record was loaded or made there is nothing of a learner's to
    // save; the default learner's record has a name of its own.
    if (!users::Käyttäjien_tila().Oppilastiedot_käytössä && istunto.Oppilaan_nimi().isEmpty() &&
        istunto.Oppilaan_tiedot().Nimi.isEmpty())
        return true;
    int epäonnistumiset = 0;
    for (;;) {
        if (Yritä_tallentaa_oppilastiedot(istunto) == 0) {
            // The mark of the learner's login shows when this copy last saved.
            istunto.Päivitä_oppilaslukko();
            if (epäonnistumiset > 0)
                Kirjoita_virhelogiin(
                    QStringLiteral("Oppilastietojen uudelleentallennus onnistui."));
            return true;
        }
        // A session whose saves are refused gains nothing by a wait and a retry.
        if (istunto.Tallennus_estetty()) return false;
        if (++epäonnistumiset >= 3) {
            Kirjoita_virhelogiin(
                QStringLiteral("Oppilastietoja ei voitu tallentaa kolmen yrityskerran jälkeen."));
            return false;
        }
        // A share that failed a moment ago (a busy server, a file held by a
        // scanner) gets a moment before the next attempt.
        platform::pauseFor(Tallennusyritysten_väli_ms);
    }
}

} // namespace startup
