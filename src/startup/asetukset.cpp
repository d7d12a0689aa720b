#include "startup/asetukset.h"

#include "platform/cipher.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/vb.h"
#include "startup/apurutiinit.h"
#include "startup/kayttajaasetukset.h"
#include "startup/kirjayhteys_tila.h"
#include "startup/konteksti.h"
#include "startup/liitannat.h"
#include "startup/lopetus.h"
#include "startup/tallennusvirhe.h"
#include "startup/tiedostonimi.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cmath>

#include <sys/stat.h>

namespace startup {

namespace {

const QString kYhteiset = QStringLiteral("Yhteiset");

// The key from "Yhteiset", then from the language section.
std::optional<QString> haeAsetus(const QString& avain) {
    const auto& a = startup::Ohjelma_asetukset();
    if (auto v = platform::iniValue(a.Initiedosto, kYhteiset, avain)) return v;
    return platform::iniValue(a.Initiedosto, a.Kieli, avain);
}

// A folder value of the settings file: relative folders are taken from the
// program folder.
QString kansioArvo(const QString& arvo) {
    QString k = platform::normalizePath(Lisää_kenoviiva(arvo));
    if (!k.startsWith(u'/')) k = startup::Ohjelma_asetukset().Polku + k;
    return k;
}

QString extraIni() {
    return platform::withTrailingSeparator(startup::Ohjelma_asetukset().Polku) +
           QStringLiteral("Extra.ini");
}

// The data store that "Extra.ini" names, with a separator at its end; empty
// when none (or one not named from the root).
QString varastoKansio() {
    QString polku = extraIni();
    if (!Tiedosto_olemassa(polku, 1)) return {};
    QString store = Lue_extra_arvo(polku, QStringLiteral("Options"), QStringLiteral("DataStore"));
    if (store == platform::kUnknown) return {};
    store = platform::normalizePath(store);
    // A store must name its folder from the root: a relative one would put
    // the register wherever the program happened to be started from.
    if (!store.startsWith(u'/')) return {};
    if (!platform::endsWithSeparator(store)) store += platform::kSep;
    return store;
}

// Without a writable register nobody can log in by name: the learner may
// try again (after the folder was mended) or go on without the register.
void kysyRekisterikansio() {
    auto& a = startup::Konteksti().Ohjelma_asetukset;
    while (a.Rekisteri == 1 && !Kansio_kirjoitettava(a.OppilasPolku)) {
        const auto vastaus = platform::msgBox(
            QStringLiteral("Ohjelmaan ei voida kirjautua nimellä.") + Rivinvaihto + Rivinvaihto +
                a.OppilasPolku +
                QStringLiteral(" -kansio puuttuu tai siihen ei ole kirjoitusoikeuksia!") +
                Rivinvaihto + Rivinvaihto + QStringLiteral("Yritetäänkö uudestaan?"),
            QStringLiteral("Virhe!"), platform::MsgButtons::YesNo, platform::MsgIcon::Exclamation);
        if (vastaus != platform::MsgResult::Yes) a.Rekisteri = 0;
    }
}

// The notice is written only when it is not there as it should be: in a
// store shared by several accounts another learner's notice may not be
// replaced (a sticky folder), and need not be.
bool LueMinut_paikallaan(const QString& tiedosto, const QByteArray& teksti) {
    QByteArray nyt;
    return platform::readOwnFile(tiedosto, nyt) == platform::ReadResult::Ok && nyt == teksti;
}

} // namespace

void Nollaa_asetukset() {
    startup::Konteksti().Ohjelma_asetukset = OhjelmaAsetukset{};
    Konteksti().Komentorivi.clear();
}

int Kurssinumero() {
    const QString t = startup::Ohjelma_asetukset().Taso.trimmed();
    if (t.size() != 1 || t[0] < u'0' || t[0] > u'3') return -1;
    return t[0].unicode() - u'0';
}

QString Rekisterikansio() {
    return platform::withTrailingSeparator(
        platform::normalizePath(startup::Ohjelma_asetukset().OppilasPolku));
}

void Alusta_ohjelmatiedot() {
    auto& a = startup::Konteksti().Ohjelma_asetukset;
    a.Kieli = QStringLiteral("saksa");
    a.Kielikoodi = QStringLiteral("GER");
    a.Kielinumero = 2;
    a.Taso = QStringLiteral("2");
    a.Tuotekoodi = QStringLiteral("4212");
    a.Ohjelmaotsikko = QStringLiteral("Syntaro Opsaro - saksa 2 ");
    a.Versioteksti = QStringLiteral("ver 1.25 CD");
    a.Polku = platform::programFolder();
    a.Initiedosto.clear();
    a.Testi = 0;
    a.Tehtävävärit = {0x008000, 0x00C0C0, 0x0000C0, 0xC00000, 0, 0xFF0000, a.Tehtävävärit[6]};
    a.Oletusolemukset.Taustamalli = QStringLiteral("saksa 2");
    a.Oletusolemukset.Painikepalkki = QStringLiteral("perus - harmaa");
    a.Oletusolemukset.Valikkokuva = QStringLiteral("antiikin_maailma");
}

QString Lue_ini_arvo(const QString& osio, const QString& avain, const QString& tiedosto) {
    return platform::profileString(tiedosto, osio, avain);
}

void Lue_numeroasetus(std::int16_t& muuttuja, const QString& avain) {
    const auto arvo = haeAsetus(avain);
    if (!arvo) return;
    try {
        muuttuja = platform::CInt(platform::Val(*arvo));
    } catch (const platform::Overflow&) {
        // A number that does not fit the switch is a wrong key: the default stays.
        Ilmoita_asetusvirhe(startup::Ohjelma_asetukset().Kieli, avain, 2);
    }
}

void Lue_numeroasetus(float& muuttuja, const QString& avain) {
    const auto arvo = haeAsetus(avain);
    if (!arvo) return;
    const double v = platform::Val(*arvo);
    if (!std::isfinite(static_cast<float>(v))) {
        Ilmoita_asetusvirhe(startup::Ohjelma_asetukset().Kieli, avain, 2);
        return;
    }
    muuttuja = static_cast<float>(v);
}

QString Lisää_kenoviiva(const QString& teksti) {
    return platform::withTrailingSeparator(teksti);
}

void Ilmoita_asetusvirhe(const QString& osio, const QString& avain, int tila) {
    const QString alku =
        QStringLiteral("Virhe tiedostossa ") + Rivinvaihto +
        startup::Ohjelma_asetukset().Initiedosto + Rivinvaihto + Rivinvaihto +
        QStringLiteral("Osiosta [") + osio + QStringLiteral("] puuttuu määrittely: ") +
        Rivinvaihto + avain + QStringLiteral("=") + Rivinvaihto +
        QStringLiteral("tai itse määrittely on virheellinen.") + Rivinvaihto + Rivinvaihto;
    if (tila == 1)
        Lopeta_datavirheeseen(alku + QStringLiteral("Ohjelman suoritus lopetetaan."),
                              Lopetustapa::Heti);
    platform::msgBox(alku + QStringLiteral("Käytetään ohjelman oletusta."), QStringLiteral("Virhe"),
                     platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
}

bool Kansio_kirjoitettava(const QString& kansio) {
    const QString nimi = Arvo_tiedostonimi(8, 3, 0);
    if (nimi.isEmpty()) return false;
    const QString polku = platform::resolveCase(platform::withTrailingSeparator(kansio)) + nimi;
    QFile f(polku);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Text)) return false;
    const bool kirjoitettu = f.write("Opsaro\n") > 0;
    f.close();
    const bool poistettu = QFile::remove(polku);
    return kirjoitettu && poistettu;
}

void Lue_asetustiedosto() {
    auto& a = startup::Konteksti().Ohjelma_asetukset;
    Konteksti().Kirjayhteys.Tulostuslupa_lähetetty = 0;

    // "/INI:" names the settings file: the rest of its argument as typed, so
    // a quoted path keeps its blanks and its case. A relative path is taken
    // from the program folder, whatever folder the program was started from.
    a.Initiedosto.clear();
    for (const QString& argumentti : Konteksti().Komentorivi) {
        if (platform::upper1252(argumentti.left(5)) != QStringLiteral("/INI:")) continue;
        const QString polku = platform::normalizePath(argumentti.mid(5));
        a.Initiedosto = polku.startsWith(u'/') ? polku : a.Polku + polku;
        break;
    }
    if (a.Initiedosto.isEmpty()) a.Initiedosto = a.Polku + QStringLiteral("VelmoSO.ini");

    if (!Tiedosto_olemassa(a.Initiedosto, 1)) {
        // Name the file that was looked for, also when "/INI:" named another one.
        const qsizetype raja = a.Initiedosto.lastIndexOf(u'/');
        const QString kansio = a.Initiedosto.left(raja + 1);
        const QString nimi = a.Initiedosto.mid(raja + 1);
        Lopeta_datavirheeseen(
            QStringLiteral("Ohjelman käynnistyksessä tapahtui virhe!") + Rivinvaihto + Rivinvaihto +
                QStringLiteral("Tietokoneesi kansiosta:") + Rivinvaihto + kansio + Rivinvaihto +
                Rivinvaihto + QStringLiteral("puuttuu tiedosto:") + Rivinvaihto + nimi +
                Rivinvaihto + Rivinvaihto + QStringLiteral("Ohjelman suoritus lopetetaan."),
            Lopetustapa::Heti);
    }
    a.Initiedosto = platform::resolveCase(a.Initiedosto);

    // The installation may carry its own key for the course data.
    if (auto avain = haeAsetus(QStringLiteral("Salausavain")))
        platform::setCipherKey(platform::toCp1252(*avain));

    // Each switch starts from its default and changes only when found.
    auto kytkin = [](auto& muuttuja, auto oletus, const QString& avain) {
        muuttuja = oletus;
        Lue_numeroasetus(muuttuja, avain);
    };
    kytkin(a.Tervetuloa, std::int16_t{0}, QStringLiteral("Tervetuloa"));
    kytkin(a.Kirjautuminen, std::int16_t{1}, QStringLiteral("Kirjautuminen"));
    kytkin(a.Arvostelutiukkuus, 1.0f, QStringLiteral("Arvostelutiukkuus"));
    kytkin(a.Apunäyttö, std::int16_t{1}, QStringLiteral("Apunäyttö"));
    kytkin(a.Sanakirja, std::int16_t{1}, QStringLiteral("Sanakirja"));
    kytkin(a.Tekstora, std::int16_t{1}, QStringLiteral("Tekstora"));
    kytkin(a.Asetusnäyttö, std::int16_t{1}, QStringLiteral("Asetusnäyttö"));
    kytkin(a.Ääni, std::int16_t{1}, QStringLiteral("Ääni"));
    startup::Konteksti().Käyttäjäasetukset.Äänet_käytössä = a.Ääni;
    kytkin(a.Tulostus, std::int16_t{1}, QStringLiteral("Tulostus"));
    kytkin(a.Tulostusmoodi, std::int16_t{2}, QStringLiteral("Tulostusmoodi"));
    kytkin(a.VirheLogi, std::int16_t{1}, QStringLiteral("VirheLogi"));
    kytkin(a.Rekisteri, std::int16_t{1}, QStringLiteral("Rekisteri"));
    kytkin(a.Painikeohjeet, std::int16_t{1}, QStringLiteral("Painikeohjeet"));
    startup::Konteksti().Käyttäjäasetukset.Painikevihjeet = a.Painikeohjeet;

    a.Valikkokuva = haeAsetus(QStringLiteral("Valikkokuva")).value_or(QStringLiteral("Oletus"));
    a.Painikepalkki = haeAsetus(QStringLiteral("Painikepalkki")).value_or(QStringLiteral("Oletus"));
    a.Taustamalli = haeAsetus(QStringLiteral("Taustamalli")).value_or(QStringLiteral("Oletus"));

    a.Taustavaalennus = a.Vaalennus = startup::Konteksti().Käyttäjäasetukset.Vaalennetut_taustat =
        1;
    if (const auto v = haeAsetus(QStringLiteral("Taustavaalennus"))) {
        if (platform::lower1252(*v) == QStringLiteral("oletus")) {
            a.Vaalennus_valittavissa = -1;
        } else {
            const std::int16_t arvo = *v == QStringLiteral("0") ? 0 : 1;
            a.Taustavaalennus = a.Vaalennus =
                startup::Konteksti().Käyttäjäasetukset.Vaalennetut_taustat = arvo;
            a.Vaalennus_valittavissa = 0;
        }
    } else {
        a.Vaalennus_valittavissa = -1;
    }

    struct Kansio {
        const char16_t* avain;
        QString* muuttuja;
        int puuttuessa; // 1 fatal, 2 warning, 0 copy of the first folder
        QString* kopio;
    };
    const Kansio kansiot[] = {
        {u"Data", &a.Data, 2, nullptr},         {u"Tehtavat", &a.Tehtavat, 1, nullptr},
        {u"Kuvat", &a.Kuvat, 2, nullptr},       {u"Aanet", &a.Aanet, 2, nullptr},
        {u"Aanet2", &a.Aanet2, 0, &a.Aanet},    {u"Saanto", &a.Saanto, 2, nullptr},
        {u"Saanto2", &a.Saanto2, 0, &a.Saanto}, {u"Users", &a.OppilasPolku, 2, nullptr},
    };
    for (const Kansio& k : kansiot) {
        const QString avain = QString::fromUtf16(k.avain);
        if (const auto v = haeAsetus(avain)) {
            *k.muuttuja = kansioArvo(*v);
            continue;
        }
        if (k.kopio) {
            *k.muuttuja = *k.kopio;
            continue;
        }
        *k.muuttuja = Lisää_kenoviiva(platform::kUnknown);
        Ilmoita_asetusvirhe(a.Kieli, avain, k.puuttuessa);
        if (k.muuttuja == &a.OppilasPolku) a.Rekisteri = 0;
    }

    // With a data store the register moves there: the question is about the
    // folder that will be used, once the store is prepared.
    if (varastoKansio().isEmpty()) kysyRekisterikansio();

    kytkin(a.Oletustietojentallennus, std::int16_t{0}, QStringLiteral("Oletustietojentallennus"));
    a.Oletussalasana =
        haeAsetus(QStringLiteral("Oletussalasana")).value_or(OhjelmaAsetukset{}.Oletussalasana);
    // Where the companion program's folder is looked up; a relative path is
    // taken from the program folder.
    const QString rekisteri = platform::normalizePath(
        haeAsetus(QStringLiteral("Rekisteritiedosto")).value_or(QStringLiteral("rekisteri.ini")));
    a.Rekisteritiedosto = rekisteri.startsWith(u'/') ? rekisteri : a.Polku + rekisteri;
}

// ---- Extra.ini and the shared data store ----

QString Lue_extra_arvo(const QString& tiedosto, const QString& osio, const QString& avain) {
    return platform::profileString(tiedosto, osio, avain);
}

bool Rakenna_kansiopolku(const QString& polku) {
    const QString p = platform::normalizePath(polku);
    // Only absolute local paths can be built; a network path ("//server")
    // or a drive-letter path has no root here.
    if (!p.startsWith(u'/') || p.startsWith(QStringLiteral("//"))) return false;
    Vaihda_hiiren_osoitin(11);
    const bool ok = platform::makeFolders(platform::withTrailingSeparator(p));
    Vaihda_hiiren_osoitin(0);
    return ok;
}

bool Kirjoita_LueMinut(const QString& kansio) {
    const QStringList rivit = {
        QStringLiteral("Tämä kansio sisältää Velmo-ohjelmien oppilasrekisterin."),
        QString(),
        QStringLiteral("Älä poista tätä kansiota tai tämän kansion alikansioita."),
        QStringLiteral("Kansiot sisältävät tietoja Velmo-ohjelmien käytöstä."),
        QStringLiteral("Kansioiden tai tiedostojen poistaminen tai muuttaminen"),
        QStringLiteral("hävittää tiedot ohjelmien käytöstä ja voi estää"),
        QStringLiteral("tietojen tallentamisen jatkossa!"),
    };
    QString teksti;
    for (const QString& r : rivit)
        teksti += r + Rivinvaihto;
    const QString k =
        platform::resolveCase(platform::withTrailingSeparator(platform::normalizePath(kansio)));
    if (!platform::folderExists(k)) return false;
    const QByteArray tavut = platform::toCp1252(teksti);
    const QString tiedosto = k + QStringLiteral("LueMinut.txt");
    if (LueMinut_paikallaan(tiedosto, tavut)) return true;
    if (platform::writeFileAtomically(tiedosto, tavut)) return true;
    // A notice the teacher's set-up or another learner made, which this
    // account may not read or replace (a sticky folder), is there all the same.
    struct stat st;
    return ::lstat(QFile::encodeName(tiedosto).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

namespace {

// Prepares the data store that "Extra.ini" names and moves the register into
// it; nothing here ends the program or asks anything.
void valmisteleVarasto(const QString& store) {
    auto& a = startup::Konteksti().Ohjelma_asetukset;
    const QString polku = extraIni();
    a.DataStore = store;

    if (!Kirjoita_LueMinut(store)) {
        Rakenna_kansiopolku(store);
        if (!Kirjoita_LueMinut(store)) return;
    }
    // The store keeps its name: folders are hidden here only by a leading
    // point, which would move the store away from where other programs look.

    QString ala = Lue_extra_arvo(polku, QStringLiteral("SubDirs"), QStringLiteral("SubDirSyntaro"));
    if (ala == platform::kUnknown) {
        ala = QStringLiteral("Syntaro/");
    } else {
        ala = platform::normalizePath(ala);
        if (!ala.endsWith(u'/')) ala += u'/';
        if (ala.startsWith(u'/')) ala.remove(0, 1);
    }
    const QString rekisteri = store + ala;
    const bool oli = platform::folderExists(rekisteri);
    if (!Kirjoita_LueMinut(rekisteri)) {
        Rakenna_kansiopolku(rekisteri);
        if (!Kirjoita_LueMinut(rekisteri)) return;
    }
    a.OppilasPolku = rekisteri;
    // A register folder a learner made in a shared store is that learner's.
    if (!oli) Kirjaa_luotu_kansio(rekisteri, store);
}

} // namespace

void Lue_lisäasetukset() {
    auto& a = startup::Konteksti().Ohjelma_asetukset;
    const QString polku = extraIni();
    QString tarkistettava = polku;
    if (!Tiedosto_olemassa(tarkistettava, 1)) return;

    static const QStringList päällä = {QStringLiteral("1"), QStringLiteral("on"),
                                       QStringLiteral("yes"), QStringLiteral("päällä"),
                                       QStringLiteral("kyllä")};
    const QString silent = platform::lower1252(
        Lue_extra_arvo(polku, QStringLiteral("Options"), QStringLiteral("SilentLoad")));
    a.SilentLoad = päällä.contains(silent) ? -1 : 0;

    // Folder names keep their case: on this file system case tells folders apart.
    const QString store = varastoKansio();
    if (store.isEmpty()) return;
    valmisteleVarasto(store);
    // The question the settings file's register left for now, about the
    // folder that is used: the store's, or the settings file's when the
    // store could not be prepared.
    kysyRekisterikansio();
}

} // namespace startup
