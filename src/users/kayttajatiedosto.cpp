#include "users/kayttajatiedosto.h"

#include "platform/cipher.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/record.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/tiedostonimi.h"
#include "users/tunnus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace users {

Käyttäjätietue NykyinenKäyttäjä;
QString KäyttäjäTiedosto;
std::int16_t Lopetetaan = 0;

const std::array<QString, 4> Kielikansiot = {QStringLiteral("Englanti"), QStringLiteral("Ruotsi"),
                                             QStringLiteral("Saksa"), QStringLiteral("Ranska")};

void Nollaa_käyttäjätiedot() {
    NykyinenKäyttäjä = Käyttäjätietue{};
    KäyttäjäTiedosto.clear();
    Lopetetaan = 0;
}

int Kielen_paikka(const QString& kieli) {
    const QString k = platform::lower1252(kieli);
    for (int i = 0; i < 4; ++i)
        if (platform::lower1252(Kielikansiot[static_cast<size_t>(i)]) == k) return i;
    return -1;
}

namespace {

QString Rekisteri() {
    return platform::withTrailingSeparator(
        platform::normalizePath(startup::Ohjelma_asetukset.OppilasPolku));
}

// The course of the edition's level text, or -1.
int Kurssi() {
    const QString t = startup::Ohjelma_asetukset.Taso.trimmed();
    if (t.size() != 1 || t[0] < u'0' || t[0] > u'3') return -1;
    return t[0].unicode() - u'0';
}

void Kirjoita_pari(platform::RecordWriter& w, const TiedostoPari& p) {
    w.text(p.Tiedosto);
    w.text(p.Kansio);
}

TiedostoPari Lue_pari(platform::RecordReader& r) {
    TiedostoPari p;
    p.Tiedosto = r.text();
    p.Kansio = r.text();
    return p;
}

// Every pair in the order the cipher passes over them.
template <typename F> void Jokainen_pari(Käyttäjätietue& k, F f) {
    for (auto& p : k.Varalla)
        f(p);
    for (auto& kieli : k.Tiedostot)
        for (auto& p : kieli)
            f(p);
}

QString Muunna(const QString& teksti, void (*muunnos)(QByteArray&)) {
    QByteArray b = platform::toCp1252(teksti);
    muunnos(b);
    QString s = platform::fromCp1252(b);
    s.remove(QChar(0));
    return s;
}

// Draws a data-file name and creates it empty in its own folder, so no
// other learner can be given the same file, even in the same instant.
QString Varaa_datatiedosto(const QString& kansio) {
    const QString polku = Rekisteri() + platform::normalizePath(kansio);
    const bool kansio_olemassa = platform::makeFolders(polku);
    for (int yritys = 0; yritys <= 10; ++yritys) {
        const QString nimi = startup::Arvo_tiedostonimi(25, 3, 10);
        if (nimi.isEmpty()) return {};
        // Without a writable folder the name cannot be reserved; the save
        // that creates the folder will tell of that.
        if (!kansio_olemassa) return nimi;
        QFile f(polku + nimi);
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return nimi;
        if (!QFileInfo::exists(polku + nimi)) return nimi;
    }
    return {};
}

} // namespace

QByteArray Kirjoita_käyttäjätietue(const Käyttäjätietue& k) {
    platform::RecordWriter w;
    w.text(k.Nimi);
    w.text(k.Salasana);
    for (const auto& p : k.Varalla)
        Kirjoita_pari(w, p);
    for (int kurssi = 0; kurssi < 4; ++kurssi)
        for (int kieli = 0; kieli < 4; ++kieli)
            Kirjoita_pari(w, k.Tiedostot[static_cast<size_t>(kieli)][static_cast<size_t>(kurssi)]);
    w.i16(k.Salattu);
    w.i16(k.Suolattu);
    return w.data();
}

Käyttäjätietue Lue_käyttäjätietue(const QByteArray& tavut) {
    platform::RecordReader r(tavut);
    Käyttäjätietue k;
    k.Nimi = r.text();
    k.Salasana = r.text();
    for (auto& p : k.Varalla)
        p = Lue_pari(r);
    for (int kurssi = 0; kurssi < 4; ++kurssi)
        for (int kieli = 0; kieli < 4; ++kieli)
            k.Tiedostot[static_cast<size_t>(kieli)][static_cast<size_t>(kurssi)] = Lue_pari(r);
    k.Salattu = r.i16();
    k.Suolattu = r.i16();
    return k;
}

QString Käyttäjätiedoston_polku(const QString& nimi) {
    return Rekisteri() + Laske_Tunnusluku(nimi) + QStringLiteral(".usr");
}

bool Alusta_käyttäjätiedot(const QString& nimi, const QString& salasana) {
    NykyinenKäyttäjä = Käyttäjätietue{};
    NykyinenKäyttäjä.Nimi = nimi;
    NykyinenKäyttäjä.Salasana = salasana;
    return true;
}

bool Lue_käyttäjätiedosto(const QString& nimi) {
    try {
        const QString polku = Käyttäjätiedoston_polku(nimi);
        if (!platform::plainFileExists(polku)) return false;
        QByteArray tavut;
        if (!platform::readWholeFile(polku, tavut)) return false;
        // A damaged file leaves the record in memory as it was.
        NykyinenKäyttäjä = Lue_käyttäjätietue(tavut);
        Pura_käyttäjäindeksi();
        return true;
    } catch (...) {
        return false;
    }
}

bool Tallenna_käyttäjätiedosto(const QString& nimi) {
    try {
        const QString polku = Käyttäjätiedoston_polku(nimi);
        Salaa_käyttäjäindeksi();
        auto& k = NykyinenKäyttäjä;
        if (k.Suolattu == 0) {
            k.Salasana = Laske_salasanatiiviste(k.Salasana);
            k.Nimi = Sala_salasana(k.Nimi);
            k.Suolattu = 1;
        }
        // A damaged user file still names the learner's data files: it is
        // kept aside for support rather than written over.
        if (Käyttäjätiedosto_vioittunut(nimi) && startup::Siirrä_sivuun(polku).isEmpty())
            return false;
        return platform::writeFileAtomically(polku, Kirjoita_käyttäjätietue(k));
    } catch (...) {
        return false;
    }
}

bool Käyttäjätiedosto_vioittunut(const QString& nimi) {
    try {
        const QString polku = Käyttäjätiedoston_polku(nimi);
        if (!platform::plainFileExists(polku)) return false;
        QByteArray tavut;
        if (!platform::readWholeFile(polku, tavut)) return true;
        (void)Lue_käyttäjätietue(tavut);
        return false;
    } catch (const platform::RecordError&) {
        return true;
    } catch (...) {
        return false;
    }
}

bool Vaihda_käyttäjän_nimi(const QString& vanha_nimi, const QString& uusi_nimi,
                           const QString& uusi_salasana) {
    try {
        const QString vanha = Käyttäjätiedoston_polku(vanha_nimi);
        const QString uusi = Käyttäjätiedoston_polku(uusi_nimi);
        if (uusi != vanha && platform::plainFileExists(uusi)) return false;
        const Käyttäjätietue talteen = NykyinenKäyttäjä;
        NykyinenKäyttäjä.Nimi = uusi_nimi;
        NykyinenKäyttäjä.Salasana = uusi_salasana;
        NykyinenKäyttäjä.Suolattu = 0;
        if (!Tallenna_käyttäjätiedosto(uusi_nimi)) {
            NykyinenKäyttäjä = talteen;
            return false;
        }
        if (uusi != vanha) QFile::remove(platform::resolveCase(vanha));
        return true;
    } catch (...) {
        return false;
    }
}

void Muodosta_käyttäjäindeksi() {
    const int paikka = Kielen_paikka(startup::Ohjelma_asetukset.Kieli);
    const int t = Kurssi();
    if (paikka < 0 || t < 0) return;
    Pura_käyttäjäindeksi();
    auto& kieli = NykyinenKäyttäjä.Tiedostot[static_cast<size_t>(paikka)];
    const QString kansio = Kielikansiot[static_cast<size_t>(paikka)];
    auto& nykyinen = kieli[static_cast<size_t>(t)];
    if (nykyinen.Tiedosto.isEmpty()) {
        nykyinen.Kansio = kansio + startup::Ohjelma_asetukset.Taso.trimmed() + u'\\';
        nykyinen.Tiedosto = Varaa_datatiedosto(nykyinen.Kansio);
    }
    auto& olemus = kieli[0];
    if (olemus.Tiedosto.isEmpty()) {
        olemus.Kansio = kansio + QStringLiteral("0\\");
        olemus.Tiedosto = Varaa_datatiedosto(olemus.Kansio);
    }
}

void Valitse_käyttäjätiedosto() {
    const int paikka = Kielen_paikka(startup::Ohjelma_asetukset.Kieli);
    const int t = Kurssi();
    if (paikka < 0 || t < 0) return;
    const auto& p = NykyinenKäyttäjä.Tiedostot[static_cast<size_t>(paikka)][static_cast<size_t>(t)];
    KäyttäjäTiedosto = p.Kansio + p.Tiedosto;
}

QString Salaa_merkkijono(QString& teksti, std::int32_t pituus) {
    Q_UNUSED(pituus);
    teksti = Muunna(teksti, platform::SalaaTeksti);
    return teksti;
}

void Salaa_käyttäjäindeksi() {
    auto& k = NykyinenKäyttäjä;
    if (k.Salattu == -1) return;
    Jokainen_pari(k, [](TiedostoPari& p) {
        p.Kansio = Muunna(p.Kansio, platform::SalaaTeksti);
        p.Tiedosto = Muunna(p.Tiedosto, platform::SalaaTeksti);
    });
    k.Salattu = -1;
}

void Pura_käyttäjäindeksi() {
    auto& k = NykyinenKäyttäjä;
    if (k.Salattu == 0) return;
    Jokainen_pari(k, [](TiedostoPari& p) {
        p.Kansio = Muunna(p.Kansio, platform::PuraSalaus);
        p.Tiedosto = Muunna(p.Tiedosto, platform::PuraSalaus);
    });
    k.Salattu = 0;
}

bool Luo_kansiopolku(const QString& polku) {
    const QString p = platform::normalizePath(polku);
    if (!QDir::isAbsolutePath(p)) return false;
    return platform::makeFolders(p);
}

bool Kelvollinen_tiedostonimi(const QString& nimi) {
    const qsizetype piste = nimi.indexOf(u'.');
    if (piste <= 0 || piste != nimi.lastIndexOf(u'.') || piste == nimi.size() - 1 ||
        nimi.size() > 64)
        return false;
    for (qsizetype i = 0; i < nimi.size(); ++i) {
        const QChar c = nimi[i];
        if (i == piste) continue;
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')))
            return false;
    }
    return true;
}

bool Kelvollinen_kansio(const QString& kansio) {
    if (kansio.size() < 2 || kansio.size() > 64) return false;
    const QChar viimeinen = kansio.back();
    if (viimeinen != u'\\' && viimeinen != u'/') return false;
    for (qsizetype i = 0; i + 1 < kansio.size(); ++i) {
        const QChar c = kansio[i];
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')))
            return false;
    }
    return true;
}

QString Datakansion_polku(int kurssi) {
    const int paikka = startup::Ohjelma_asetukset.Kielinumero;
    if (paikka < 0 || paikka > 3 || kurssi < 0 || kurssi > 3) return {};
    Pura_käyttäjäindeksi();
    const auto& p =
        NykyinenKäyttäjä.Tiedostot[static_cast<size_t>(paikka)][static_cast<size_t>(kurssi)];
    if (!Kelvollinen_kansio(p.Kansio)) return {};
    return Rekisteri() + platform::normalizePath(p.Kansio);
}

QString Datatiedoston_polku(int kurssi) {
    const QString kansio = Datakansion_polku(kurssi);
    if (kansio.isEmpty()) return {};
    const int paikka = startup::Ohjelma_asetukset.Kielinumero;
    const auto& p =
        NykyinenKäyttäjä.Tiedostot[static_cast<size_t>(paikka)][static_cast<size_t>(kurssi)];
    if (!Kelvollinen_tiedostonimi(p.Tiedosto)) return {};
    return kansio + p.Tiedosto;
}

} // namespace users
