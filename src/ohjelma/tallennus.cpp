#include "ohjelma/tallennus.h"

#include "exercise/harjoitukset.h"
#include "exercise/harjoitustila.h"
#include "exercise/olemustiedoston_suoja.h"
#include "exercise/oppilaslukko.h"
#include "exercise/oppilastiedot.h"
#include "exercise/oppilastietojen_yhdistys.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/pause.h"
#include "platform/record.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"
#include "startup/tallennusvirhe.h"
#include "users/kayttajatiedosto.h"
#include "users/kayttajatila.h"
#include "users/olemusasetukset.h"
#include "users/tasot.h"
#include "users/tunnus.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

namespace startup {

std::int16_t Virhetarkennin = 0;

namespace {

struct Tallennusvirhe {
    Tallennusvirhe(int n, QString k, QString s = {})
        : numero(n), kuvaus(std::move(k)), syy(std::move(s)) {}
    int numero;
    QString kuvaus;
    QString syy; // the system's error text, where it told one
    QString kuvausSyineen() const {
        return syy.isEmpty() ? kuvaus : kuvaus + QStringLiteral(" (") + syy + u')';
    }
};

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

// Adds to a 16-bit total as the stored field allows.
void lisää16(std::int16_t& kenttä, std::int64_t lisä) {
    const std::int64_t v = kenttä + lisä;
    if (v > std::numeric_limits<std::int16_t>::max() ||
        v < std::numeric_limits<std::int16_t>::min())
        throw Tallennusvirhe{6, QStringLiteral("Ylivuoto")};
    kenttä = static_cast<std::int16_t>(v);
}

void päivitäKäyttöaika(exercise::Oppilastietue& t) {
    constexpr std::int64_t Päivä = 86400000, Tunti = 3600000, Minuutti = 60000, Sekunti = 1000;
    Virhetarkennin = 20;
    const std::int32_t vanha = exercise::Viimeisin_tallennus;
    std::int64_t kulunut = static_cast<std::int64_t>(Tikkilaskuri()) - vanha;
    if (kulunut < 0) kulunut = 4293993600LL - vanha + Tikkilaskuri();
    // Still negative: count nothing rather than lower the totals.
    if (kulunut < 0) kulunut = 0;
    Virhetarkennin = 21;
    const std::int64_t päivät = kulunut / Päivä;
    lisää16(t.Käyttöpäivät, päivät);
    kulunut -= päivät * Päivä;
    Virhetarkennin = 22;
    const std::int64_t tunnit = kulunut / Tunti;
    lisää16(t.Käyttötunnit, tunnit);
    kulunut -= tunnit * Tunti;
    Virhetarkennin = 23;
    const std::int64_t minuutit = kulunut / Minuutti;
    lisää16(t.Käyttöminuutit, minuutit);
    kulunut -= minuutit * Minuutti;
    Virhetarkennin = 24;
    const std::int64_t sekunnit = kulunut / Sekunti;
    Virhetarkennin = 25;
    if (t.Käyttöminuutit > 59) {
        lisää16(t.Käyttötunnit, 1);
        t.Käyttöminuutit -= 60;
    }
    if (t.Käyttötunnit > 23) {
        lisää16(t.Käyttöpäivät, 1);
        t.Käyttötunnit -= 24;
    }
    Virhetarkennin = 26;
    exercise::Viimeisin_tallennus =
        static_cast<std::int32_t>(static_cast<std::int64_t>(Tikkilaskuri()) - sekunnit * Sekunti);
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

// True when exercise e keeps the packed results of its parts.
bool moniosainen(int e) {
    for (const exercise::Harjoitusrivi& r : exercise::Harjoitusten_tila().Harjoitusluettelo)
        if (r.Numero == e) return platform::lower1252(r.Tyyppinimi) == QStringLiteral("tripla");
    return false;
}

// Writes the learner's record. When the file changed since this session
// read or wrote it (the learner is logged in on another desktop too), only
// what this session changed is applied to what the file holds now, so that
// neither copy undoes the other's results. Nothing is written when the file
// already holds what would be.
void tallennaOppilastiedosto(const QString& polku) {
    auto& t = exercise::Oppilaan_tiedot;
    auto& pohja = exercise::Oppilastiedoston_pohja();
    QByteArray levyllä;
    const platform::ReadResult luettu = Tallennustiedostot().Lue(polku, levyllä);
    if (luettu == platform::ReadResult::Failed)
        throw Tallennusvirhe{75, QStringLiteral("Oppilastiedostoa ei voitu lukea"),
                             järjestelmänSyy(errno)};
    // What is written, and the base of the next save once it is written. The
    // session's record changes only when the write succeeded, so that a
    // retry merges from the same start.
    exercise::Oppilastietue kirjoitettava = t;
    exercise::Oppilastietue seuraava_pohja = t;
    QStringList korvatut;
    // An empty file holds nobody's work: a new learner's file is reserved
    // empty until its first save.
    if (luettu == platform::ReadResult::Ok && !levyllä.isEmpty() &&
        (!pohja.Levyllä || *pohja.Levyllä != levyllä)) {
        std::optional<exercise::Oppilastietue> toinen;
        try {
            toinen = exercise::Lue_oppilastietue(levyllä);
            if (toinen->Aloituspäivä.isEmpty() && toinen->Nimi.isEmpty()) toinen.reset();
        } catch (const platform::RecordError&) {
        }
        if (toinen) {
            exercise::Oppilastietue levyn_pohja = pohja.Pohja;
            if (pohja.Levyllä) {
                try {
                    levyn_pohja = exercise::Lue_oppilastietue(*pohja.Levyllä);
                } catch (const platform::RecordError&) {
                }
            }
            const exercise::Oppilastietue oma = t;
            auto yhdistetty = exercise::Yhdistä_oppilastiedot(
                {&pohja.Pohja, &oma, &levyn_pohja, &*toinen, moniosainen});
            kirjoitettava = std::move(yhdistetty.Tietue);
            if (yhdistetty.Keskiarvot_laskettava && exercise::Oppilastietolähteet.Asennettu() &&
                !exercise::Oppilastietolähteet->Päävalikon_rivit().isEmpty()) {
                // The averages are counted on the session's record.
                t = kirjoitettava;
                exercise::Laske_aiheiden_keskiarvot();
                kirjoitettava = t;
                t = oma;
            }
            korvatut = yhdistetty.Korvatut;
            // The session's own preferences stay in use; the file keeps
            // those of whichever copy changed them last.
            seuraava_pohja = kirjoitettava;
            seuraava_pohja.Asetukset = oma.Asetukset;
        } else {
            // Another copy's record cannot be read to keep what it holds:
            // it is kept aside for support before this session's replaces it.
            const QString sivuun = Siirrä_sivuun(polku);
            if (sivuun.isEmpty())
                throw Tallennusvirhe{75, QStringLiteral("Vioittunutta oppilastiedostoa ei "
                                                        "voitu siirtää talteen")};
            Kirjoita_virhelogiin(QStringLiteral("Tallennettaessa vioittunut oppilastiedosto ") +
                                 polku + QStringLiteral(" siirrettiin nimelle ") + sivuun + u'.');
            const QString k =
                QStringLiteral("oppilastiedosto oli vioittunut; se on tallessa nimellä ") + sivuun;
            if (!pohja.Kertomatta.contains(k)) pohja.Kertomatta << k;
            levyllä.clear();
        }
    }
    const QByteArray tavut = exercise::Kirjoita_oppilastietue(kirjoitettava);
    if (luettu != platform::ReadResult::Ok || levyllä.isEmpty() || tavut != levyllä)
        kirjoita(polku, tavut);
    t = std::move(kirjoitettava);
    pohja.Pohja = std::move(seuraava_pohja);
    pohja.Levyllä = tavut;
    if (!korvatut.isEmpty()) {
        for (const QString& k : korvatut)
            if (!pohja.Kertomatta.contains(k)) pohja.Kertomatta << k;
        Kirjoita_virhelogiin(QStringLiteral("Oppilastiedostoon ") + polku +
                             QStringLiteral(" oli tallennettu toisesta ohjelmasta; tallennus "
                                            "yhdisti tulokset, mutta korvasi: ") +
                             korvatut.join(QStringLiteral("; ")) + u'.');
    }
}

QString totuus(bool b) {
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

QString järjestelmärivi() {
    const QString versio = QSysInfo::kernelVersion();
    if (versio.isEmpty()) return QStringLiteral("Windows: Ei versiotietoja\r\n");
    return QSysInfo::kernelType() + QStringLiteral(": \t") + versio +
           QStringLiteral("\tKoontikäännös: \t") + QSysInfo::productVersion();
}

void kirjoitaVirheraportti(const Tallennusvirhe& v, qsizetype yläraja) {
    const QDateTime nyt = platform::clock().now();
    const auto& a = startup::Konteksti().Ohjelma_asetukset;
    const QString nimi = exercise::Oppilaan_tiedot.Nimi;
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
                       exercise::Kirjoita_oppilastietue(exercise::Oppilaan_tiedot));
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

bool Tallennus_estetty() {
    return exercise::Tallennus_estetty != 0;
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
    if (!exercise::Oppilaan_nimi.isEmpty()) return exercise::Oppilaan_nimi;
    // The learner logging in is named before a record is: the failures of
    // an account's creation and of a damaged record's load are theirs.
    if (!users::Käyttäjien_tila().Kirjautuva_nimi.isEmpty())
        return users::Käyttäjien_tila().Kirjautuva_nimi;
    return exercise::Oppilaan_tiedot.Nimi;
}

void Kirjoita_virhelogiin(const QString& teksti) {
    if (startup::Konteksti().Ohjelma_asetukset.VirheLogi == 0) return;
    try {
        const QDateTime nyt = platform::clock().now();
        const QString rivi = päiväys(nyt) + u'\t' + kellonaika(nyt) + u'\t' +
                             startup::Konteksti().Ohjelma_asetukset.Tuotekoodi + u'\t' +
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

std::int16_t Yritä_tallentaa_oppilastiedot() {
    Virhetarkennin = 1;
    auto& t = exercise::Oppilaan_tiedot;
    const qsizetype yläraja = static_cast<qsizetype>(t.Parhaat_tulokset.size()) - 1;
    if (startup::Konteksti().Ohjelma_asetukset.Rekisteri != 1) {
        Virhetarkennin = 51;
        return 0;
    }
    // A failed attempt is logged, and reported when the log is on; it fails
    // whether or not the log is on, so the caller retries and reports it.
    selitys.clear();
    auto epäonnistui = [yläraja](const Tallennusvirhe& v) -> std::int16_t {
        tallentamaton = users::Käyttäjien_tila().KäyttäjäTiedosto;
        try {
            Kirjoita_virhelogiin(
                QStringLiteral("Virhe oppilastietojen tallennuksessa. Virhe %1/%2 - %3.")
                    .arg(v.numero)
                    .arg(Virhetarkennin)
                    .arg(v.kuvausSyineen()));
            if (startup::Konteksti().Ohjelma_asetukset.VirheLogi != 0)
                kirjoitaVirheraportti(v, yläraja);
        } catch (const std::exception&) {
        }
        return Virhetarkennin == 0 ? 1 : Virhetarkennin;
    };
    try {
        users::Pura_käyttäjäindeksi();
        const int kurssi = startup::Kurssinumero();
        const QString oppilastiedosto = users::Datatiedoston_polku(kurssi);
        Virhetarkennin = 10;
        users::Käyttäjien_tila().KäyttäjäTiedosto = oppilastiedosto;
        if (oppilastiedosto.isEmpty())
            throw Tallennusvirhe{52, QStringLiteral("Virheellinen tiedoston nimi")};

        Virhetarkennin = 11;
        t.Käyttöpäivä = päiväys(platform::clock().now());
        if (exercise::Uusi_istunto != 0) {
            if (t.Istuntoja < std::numeric_limits<std::int32_t>::max()) ++t.Istuntoja;
            exercise::Uusi_istunto = 0;
        }

        päivitäKäyttöaika(t);

        Virhetarkennin = 30;
        t.Asetukset = startup::Konteksti().Käyttäjäasetukset;
        varmistaKansio(users::Datakansion_polku(kurssi));
        Virhetarkennin = 31;
        if (exercise::Tallennus_estetty != 0)
            throw Tallennusvirhe{75, QStringLiteral("Vioittunutta oppilastiedostoa ei korvata")};
        tallennaOppilastiedosto(oppilastiedosto);
        Virhetarkennin = 32;
        Virhetarkennin = 33;

        const QString olemustiedosto = users::Datatiedoston_polku(0);
        Virhetarkennin = 40;
        users::Käyttäjien_tila().KäyttäjäTiedosto = olemustiedosto;
        if (olemustiedosto.isEmpty())
            throw Tallennusvirhe{52, QStringLiteral("Virheellinen tiedoston nimi")};
        exercise::Olemusasetusten_kopio = users::Käyttäjien_tila().Olemusasetukset;
        // A looks file unread at login is not replaced by the same looks.
        if (exercise::Olemustiedosto_säästetään(users::Käyttäjien_tila().Olemusasetukset)) {
            Virhetarkennin = 51;
            tallentamaton.clear();
            return 0;
        }
        // Looks this session did not change are not written: another copy's
        // choice stays.
        const QByteArray olemukset =
            users::Kirjoita_olemusasetukset(exercise::Olemusasetusten_kopio);
        auto& pohja = exercise::Oppilastiedoston_pohja();
        if (pohja.Olemukset == olemukset) {
            Virhetarkennin = 51;
            tallentamaton.clear();
            return 0;
        }
        varmistaKansio(users::Datakansion_polku(0));
        Virhetarkennin = 42;
        kirjoita(olemustiedosto, olemukset);
        pohja.Olemukset = olemukset;
        exercise::Olemustiedosto_omaksi();
        Virhetarkennin = 50;
        Virhetarkennin = 51;
        tallentamaton.clear();
        return 0;
    } catch (const Tallennusvirhe& v) {
        return epäonnistui(v);
    } catch (const std::exception& e) {
        return epäonnistui(Tallennusvirhe{5, QString::fromLocal8Bit(e.what())});
    }
}

bool Tallenna_oppilastiedot() {
    if (users::Käyttäjien_tila().Lopetetaan == -1) return true;
    // Before a record was loaded or made there is nothing of a learner's to
    // save; the default learner's record has a name of its own.
    if (!users::Käyttäjien_tila().Oppilastiedot_käytössä && exercise::Oppilaan_nimi.isEmpty() &&
        exercise::Oppilaan_tiedot.Nimi.isEmpty())
        return true;
    int epäonnistumiset = 0;
    for (;;) {
        if (Yritä_tallentaa_oppilastiedot() == 0) {
            // The mark of the learner's login shows when this copy last saved.
            exercise::Päivitä_oppilaslukko();
            if (epäonnistumiset > 0)
                Kirjoita_virhelogiin(
                    QStringLiteral("Oppilastietojen uudelleentallennus onnistui."));
            return true;
        }
        // A session whose saves are refused gains nothing by a wait and a retry.
        if (exercise::Tallennus_estetty != 0) return false;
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
