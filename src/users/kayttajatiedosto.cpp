/*
 * Keeps the learner's record and its user file: loading, saving, renaming, and the table of data
 * files per language and course. The working record is Käyttäjien_tila().NykyinenKäyttäjä. Its
 * table is deciphered for use and enciphered again by a save, with Salattu telling the present
 * form, while Suolattu tells whether name and password still stand as typed. A save first looks at
 * the file already there, so that an unreadable one is left alone and a damaged one is moved
 * aside. Datakansion_polku and Datatiedoston_polku check the table's names before making a path of
 * them.
 */
#include "users/kayttajatiedosto.h"

#include "platform/cipher.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/record.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"
#include "startup/tallennusvirhe.h"
#include "startup/tiedostonimi.h"
#include "users/kayttajatila.h"
#include "users/tunnus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace users {

// The index is the language slot of the stored table, so reordering the names would attach saved
// file pairs to other languages.
const std::array<QString, 4> Kielikansiot = {QStringLiteral("Englanti"), QStringLiteral("Ruotsi"),
                                             QStringLiteral("Saksa"), QStringLiteral("Ranska")};

// Resets the record and four login fields only; the looks, the levels and Oppilastiedot_käytössä
// keep their values.
void Nollaa_käyttäjätiedot() {
    users::Käyttäjien_tila().NykyinenKäyttäjä = Käyttäjätietue{};
    users::Käyttäjien_tila().KäyttäjäTiedosto.clear();
    users::Käyttäjien_tila().Lopetetaan = 0;
    users::Käyttäjien_tila().Kirjautuva_nimi.clear();
    users::Käyttäjien_tila().Käyttäjätiedoston_virheen_syy.clear();
}

int Kielen_paikka(const QString& kieli) {
    const QString k = platform::lower1252(kieli);
    for (int i = 0; i < 4; ++i)
        if (platform::lower1252(Kielikansiot[static_cast<size_t>(i)]) == k) return i;
    return -1;
}

// The stored form, the one field list of the reader, the writer and the
// cipher walk. The table is stored course by course, the language slot
// running fastest.
template <class F, platform::RecordOf<TiedostoPari> T> void kentät(F& f, T& p) {
    f.ciphered(p.Tiedosto);
    f.ciphered(p.Kansio);
}

// The order of these calls is the file format: moving a field here makes the files already stored
// unreadable or misread.
template <class F, platform::RecordOf<Käyttäjätietue> T> void kentät(F& f, T& k) {
    f(k.Nimi);
    f(k.Salasana);
    f(k.Varalla);
    // The stored order is Tiedostot[0][0], [1][0], [2][0], [3][0], then [0][1] and so on. Swapping
    // the loops would load existing files into the wrong slots.
    for (std::size_t kurssi = 0; kurssi < 4; ++kurssi)
        for (std::size_t kieli = 0; kieli < 4; ++kieli)
            f(k.Tiedostot[kieli][kurssi]);
    // Stored with the record, so that after a load Pura_käyttäjäindeksi knows whether the table
    // has to be deciphered.
    f(k.Salattu);
    f(k.Suolattu);
}

namespace {

// The conversion works on the bytes of code page 1252, in place. Zero characters are dropped from
// the result, which can therefore be shorter than the input.
QString muunna(const QString& teksti, void (*muunnos)(QByteArray&)) {
    QByteArray b = platform::toCp1252(teksti);
    muunnos(b);
    QString s = platform::fromCp1252(b);
    s.remove(QChar(0));
    return s;
}

// Draws a data-file name and creates it empty in its own folder, so no
// other learner can be given the same file, even in the same instant.
QString varaaDatatiedosto(const QString& kansio) {
    const QString polku = startup::Rekisterikansio() + platform::normalizePath(kansio);
    const bool oli = platform::folderExists(polku);
    const bool kansio_olemassa = platform::makeFolders(polku);
    // Only a folder that was missing before and exists now is recorded as created.
    if (!oli && kansio_olemassa) startup::Kirjaa_luotu_kansio(polku, startup::Rekisterikansio());
    // Up to eleven draws; another one is made only when the drawn name already exists.
    for (int yritys = 0; yritys <= 10; ++yritys) {
        const QString nimi = startup::Arvo_tiedostonimi(25, 3, 10);
        if (nimi.isEmpty()) return {};
        // Without a writable folder the name cannot be reserved; the save
        // that creates the folder will tell of that.
        if (!kansio_olemassa) return nimi;
        if (platform::createNewFile(polku + nimi)) return nimi;
        // The file could not be created although none has that name, so a new draw would not help.
        // The name is handed out unreserved and the later save meets the real fault.
        if (!QFileInfo::exists(polku + nimi)) return nimi;
    }
    return {};
}

} // namespace

QByteArray Kirjoita_käyttäjätietue(const Käyttäjätietue& k) {
    return platform::writeRecord(k);
}

Käyttäjätietue Lue_käyttäjätietue(const QByteArray& tavut) {
    return platform::readRecord<Käyttäjätietue>(tavut);
}

QString Käyttäjätiedoston_polku(const QString& nimi) {
    return startup::Rekisterikansio() + Laske_Tunnusluku(nimi) + QStringLiteral(".usr");
}

void Ilmoita_käyttäjätiedoston_virhe(const QString& nimi) {
    QString polku;
    // A name that has no valid key leaves the path empty, and the failure is still reported.
    try {
        polku = Käyttäjätiedoston_polku(nimi);
    } catch (const Kelvoton_nimi&) {
    }
    // The log names the learner whose account it was, before any record does.
    users::Käyttäjien_tila().Kirjautuva_nimi = nimi;
    startup::Ilmoita_tallennusvirhe(polku, startup::Tallennuksen_jatko::Myöhemmin,
                                    users::Käyttäjien_tila().Käyttäjätiedoston_virheen_syy);
}

// Name and password stay as given, with Suolattu 0, until Tallenna_käyttäjätiedosto replaces them
// by their stored forms.
bool Alusta_käyttäjätiedot(const QString& nimi, const QString& salasana) {
    users::Käyttäjien_tila().NykyinenKäyttäjä = Käyttäjätietue{};
    users::Käyttäjien_tila().NykyinenKäyttäjä.Nimi = nimi;
    users::Käyttäjien_tila().NykyinenKäyttäjä.Salasana = salasana;
    return true;
}

// Each failure gives false, an invalid name included, and the caller cannot tell them apart here;
// Käyttäjätiedoston_tila can.
bool Lue_käyttäjätiedosto(const QString& nimi) {
    try {
        QByteArray tavut;
        if (platform::readOwnFile(Käyttäjätiedoston_polku(nimi), tavut) != platform::ReadResult::Ok)
            return false;
        // A damaged file leaves the record in memory as it was.
        users::Käyttäjien_tila().NykyinenKäyttäjä = Lue_käyttäjätietue(tavut);
        Pura_käyttäjäindeksi();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The record in memory changes even when the write then fails: the table is left enciphered and
// name and password are in their stored forms. Vaihda_käyttäjän_nimi keeps a copy to restore for
// that reason.
bool Tallenna_käyttäjätiedosto(const QString& nimi) {
    users::Käyttäjien_tila().Käyttäjätiedoston_virheen_syy.clear();
    try {
        const QString polku = Käyttäjätiedoston_polku(nimi);
        Salaa_käyttäjäindeksi();
        auto& k = users::Käyttäjien_tila().NykyinenKäyttäjä;
        // Done once per typed password: Suolattu becomes 1, and a second pass would hash the hash,
        // which no typed password could match.
        if (k.Suolattu == 0) {
            k.Salasana = Laske_salasanatiiviste(k.Salasana);
            k.Nimi = Sala_salasana(k.Nimi);
            k.Suolattu = 1;
        }
        switch (Käyttäjätiedoston_tila(nimi)) {
        case Käyttäjätiedoston_tila_t::Lukukelvoton:
            // What could not be read may be whole: it is never written over.
            return false;
        case Käyttäjätiedoston_tila_t::Vioittunut:
            // A damaged user file still names the learner's data files: it is
            // kept aside for support rather than written over.
            if (startup::Siirrä_sivuun(polku).isEmpty()) return false;
            break;
        case Käyttäjätiedoston_tila_t::Puuttuu:
        case Käyttäjätiedoston_tila_t::Kunnossa:
            break;
        }
        // Cleared so that a number left by an earlier call is not reported as the reason of this
        // write.
        errno = 0;
        if (platform::writeFileAtomically(polku, Kirjoita_käyttäjätietue(k),
                                          platform::FileAccess::Learner))
            return true;
        if (errno != 0)
            users::Käyttäjien_tila().Käyttäjätiedoston_virheen_syy =
                QString::fromLocal8Bit(std::strerror(errno));
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

// Reads the file and tries to parse it without touching the record in memory. A name without a
// valid key counts as having no file.
Käyttäjätiedoston_tila_t Käyttäjätiedoston_tila(const QString& nimi) {
    QString polku;
    try {
        polku = Käyttäjätiedoston_polku(nimi);
    } catch (const Kelvoton_nimi&) {
        return Käyttäjätiedoston_tila_t::Puuttuu;
    }
    QByteArray tavut;
    switch (platform::readOwnFile(polku, tavut)) {
    case platform::ReadResult::Missing:
        return Käyttäjätiedoston_tila_t::Puuttuu;
    case platform::ReadResult::Failed:
        return Käyttäjätiedoston_tila_t::Lukukelvoton;
    case platform::ReadResult::Ok:
        break;
    }
    try {
        (void)Lue_käyttäjätietue(tavut);
        return Käyttäjätiedoston_tila_t::Kunnossa;
    } catch (const platform::RecordError&) {
        return Käyttäjätiedoston_tila_t::Vioittunut;
    }
}

QString Käyttäjätiedoston_toinen_omistaja(const QString& nimi) {
    try {
        return platform::otherAccountOwning(Käyttäjätiedoston_polku(nimi));
    } catch (const Kelvoton_nimi&) {
        return {};
    }
}

bool Käyttäjätiedosto_vioittunut(const QString& nimi) {
    return Käyttäjätiedoston_tila(nimi) == Käyttäjätiedoston_tila_t::Vioittunut;
}

Nimenvaihdon_tulos_t Vaihda_käyttäjän_nimi(const QString& vanha_nimi, const QString& uusi_nimi,
                                           const QString& uusi_salasana) {
    // Starts as Ei_tehty, so the early returns report that nothing was changed.
    Nimenvaihdon_tulos_t tulos;
    try {
        const QString vanha = Käyttäjätiedoston_polku(vanha_nimi);
        const QString uusi = Käyttäjätiedoston_polku(uusi_nimi);
        // When both names lead to the same path, as in a change of password only, the existing
        // file is the learner's own and may be replaced.
        if (uusi != vanha && platform::plainFileExists(uusi)) return tulos;
        auto& käyttäjä = users::Käyttäjien_tila().NykyinenKäyttäjä;
        const Käyttäjätietue talteen = käyttäjä;
        käyttäjä.Nimi = uusi_nimi;
        käyttäjä.Salasana = uusi_salasana;
        // Makes the save convert the new name and password; left at 1, both would be stored as
        // typed.
        käyttäjä.Suolattu = 0;
        if (!Tallenna_käyttäjätiedosto(uusi_nimi)) {
            käyttäjä = talteen;
            return tulos;
        }
        // With an unchanged path the write has already replaced the old file, and deleting it
        // would delete the new one. An old file that is already gone counts as removed.
        if (uusi == vanha || platform::removeFile(vanha) || errno == ENOENT) {
            tulos.Tulos = Nimenvaihto::Tehty;
            return tulos;
        }
        // The old name would still log in with the old password: the change
        // is taken back rather than left half made.
        tulos.Vanha_tiedosto = platform::resolveCase(vanha);
        tulos.Syy = QString::fromLocal8Bit(std::strerror(errno));
        käyttäjä = talteen;
        const bool peruttu = platform::removeFile(uusi) || errno == ENOENT;
        tulos.Tulos = peruttu ? Nimenvaihto::Vanhaa_ei_poistettu : Nimenvaihto::Molemmat_jäivät;
        return tulos;
    } catch (const std::exception&) {
        return tulos;
    }
}

// Draws names for the pairs still missing in the current language: the current course and course
// 0, the looks. With Ruotsi and level "2" the folders are "Ruotsi2\" and "Ruotsi0\". Pairs that
// have a file name are kept, so a repeated call does not detach a learner from existing files.
void Muodosta_käyttäjäindeksi() {
    const int paikka = Kielen_paikka(startup::Ohjelma_asetukset().Kieli);
    const int t = startup::Kurssinumero();
    if (paikka < 0 || t < 0) return;
    // A plain name put into an enciphered table would be skipped by the next enciphering, because
    // Salattu is already -1, and garbled by the next deciphering.
    Pura_käyttäjäindeksi();
    auto& kieli = users::Käyttäjien_tila().NykyinenKäyttäjä.Tiedostot[static_cast<size_t>(paikka)];
    const QString kansio = Kielikansiot[static_cast<size_t>(paikka)];
    auto& nykyinen = kieli[static_cast<size_t>(t)];
    if (nykyinen.Tiedosto.isEmpty()) {
        nykyinen.Kansio = kansio + startup::Ohjelma_asetukset().Taso.trimmed() + u'\\';
        nykyinen.Tiedosto = varaaDatatiedosto(nykyinen.Kansio);
    }
    auto& olemus = kieli[0];
    if (olemus.Tiedosto.isEmpty()) {
        olemus.Kansio = kansio + QStringLiteral("0\\");
        olemus.Tiedosto = varaaDatatiedosto(olemus.Kansio);
    }
}

// Without a known language or course the earlier choice stays.
void Valitse_käyttäjätiedosto() {
    const int paikka = Kielen_paikka(startup::Ohjelma_asetukset().Kieli);
    const int t = startup::Kurssinumero();
    if (paikka < 0 || t < 0) return;
    const auto& p =
        users::Käyttäjien_tila()
            .NykyinenKäyttäjä.Tiedostot[static_cast<size_t>(paikka)][static_cast<size_t>(t)];
    users::Käyttäjien_tila().KäyttäjäTiedosto = p.Kansio + p.Tiedosto;
}

// Salattu is -1 for an enciphered table and 0 for a plain one. The check lets callers ask for a
// form without knowing the present one; a second enciphering would leave a table that one
// deciphering cannot restore.
void Salaa_käyttäjäindeksi(Käyttäjätietue& k) {
    if (k.Salattu == -1) return;
    platform::cipherTexts(k, [](QString& t) { t = muunna(t, platform::SalaaTeksti); });
    k.Salattu = -1;
}

void Pura_käyttäjäindeksi(Käyttäjätietue& k) {
    if (k.Salattu == 0) return;
    platform::cipherTexts(k, [](QString& t) { t = muunna(t, platform::PuraSalaus); });
    k.Salattu = 0;
}

void Salaa_käyttäjäindeksi() {
    Salaa_käyttäjäindeksi(users::Käyttäjien_tila().NykyinenKäyttäjä);
}

void Pura_käyttäjäindeksi() {
    Pura_käyttäjäindeksi(users::Käyttäjien_tila().NykyinenKäyttäjä);
}

// A relative path is refused, as it would be created under whatever the working directory happens
// to be.
bool Luo_kansiopolku(const QString& polku) {
    const QString p = platform::normalizePath(polku);
    if (!QDir::isAbsolutePath(p)) return false;
    return platform::makeFolders(p);
}

// "ab12.dat" passes; ".dat", "ab.", "a.b.c" and "a/b.c" do not. The limit of 64 characters
// includes the point.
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

// "Ruotsi2\" passes; "..\" fails on its points and "a\b\" on the inner separator, so the result
// stays one level below the register.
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

// The ranges are checked before the table is indexed, and the table is deciphered before its
// folder name is judged.
QString Datakansion_polku(int kurssi) {
    const int paikka = startup::Ohjelma_asetukset().Kielinumero;
    if (paikka < 0 || paikka > 3 || kurssi < 0 || kurssi > 3) return {};
    Pura_käyttäjäindeksi();
    const auto& p =
        users::Käyttäjien_tila()
            .NykyinenKäyttäjä.Tiedostot[static_cast<size_t>(paikka)][static_cast<size_t>(kurssi)];
    if (!Kelvollinen_kansio(p.Kansio)) return {};
    return startup::Rekisterikansio() + platform::normalizePath(p.Kansio);
}

// Datakansion_polku has already checked both indexes and deciphered the table, so its non-empty
// answer is what permits the indexing below.
QString Datatiedoston_polku(int kurssi) {
    const QString kansio = Datakansion_polku(kurssi);
    if (kansio.isEmpty()) return {};
    const int paikka = startup::Ohjelma_asetukset().Kielinumero;
    const auto& p =
        users::Käyttäjien_tila()
            .NykyinenKäyttäjä.Tiedostot[static_cast<size_t>(paikka)][static_cast<size_t>(kurssi)];
    if (!Kelvollinen_tiedostonimi(p.Tiedosto)) return {};
    return kansio + p.Tiedosto;
}

} // namespace users
