/*
 * Reads and writes the exercise table and the exercise files, and loads them into the running
 * program. The kentät templates list the fields of each record once, and reading, writing and the
 * cipher pass all follow that list. A read leaves the texts enciphered, so Pura_harjoitustekstit
 * has to run before they are used. Loading an exercise reads, deciphers, collects the topic keys
 * of the scored items and then sets up the scorer with them. Gap exercises instead hand their raw
 * bytes to a reader supplied by the caller.
 */
#include "exercise/harjoitukset.h"

#include "exercise/harjoitustila.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/pisteytys.h"
#include "platform/cipher.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"

namespace exercise {

// The stored forms. Every text of an exercise file is enciphered on its own;
// the table is stored plain.
template <class F, platform::RecordOf<Harjoitusrivi> T> void kentät(F& f, T& r) {
    // The order of these calls is the order of the fields in the file. Moving, adding or dropping
    // one makes existing tables unreadable, and the same holds for the other records below.
    f(r.Pääaihe);
    f(r.Vara1);
    f(r.Otsikko);
    f(r.Numero);
    f(r.Tasokoodi);
    f(r.Tyyppinimi);
    f(r.Alalaji);
    f(r.Aukko_alalaji);
    f(r.Cloze_alalaji);
    f(r.Valinta_alalaji);
    f(r.Vara2);
}

template <class F, platform::RecordOf<Aihepari> T> void kentät(F& f, T& a) {
    // Fields passed through ciphered() are the ones the cipher pass changes. A text passed plainly
    // here would stay unreadable after loading.
    f.ciphered(a.Avain);
    f.ciphered(a.Teksti);
}

template <class F, platform::RecordOf<Sanaosa> T> void kentät(F& f, T& s) {
    f.ciphered(s.Sanateksti);
    f.ciphered(s.Vihje);
    f.ciphered(s.Lisävihje);
    f.ciphered(s.Äänenumero);
    f.ciphered(s.Perusmuoto);
    f(s.Kiinteä);
}

template <class F, platform::RecordOf<Vaihtoehto> T> void kentät(F& f, T& v) {
    f.ciphered(v.Vastaus);
    f(v.Arvo);
}

template <class F, platform::RecordOf<HarjoitusKohta> T> void kentät(F& f, T& k) {
    // The parts, choices and topics are records of their own, with their fields listed in the
    // overloads above.
    f(k.Sanaosat);
    f.ciphered(k.Lauseteksti);
    f.ciphered(k.Näyttömalli);
    f.ciphered(k.Lauseen_vihje);
    f.ciphered(k.Lauseen_äänenumero);
    f.ciphered(k.Suomennos);
    f(k.Vaihtoehdot);
    f(k.Kuvanumero);
    f(k.Isot_kirjaimet);
    f(k.Testikohta);
    f(k.Ei_vastattava);
    f(k.Aiheet);
}

// The items may start at element 0 or 1; the decipher pass reads them from
// element 1.
template <class F, platform::RecordOf<Harjoitusaineisto> T> void kentät(F& f, T& a) {
    f(a.Vara1);
    f.ciphered(a.Aiheteksti);
    f.ciphered(a.Teksti2);
    f(a.Luku1);
    f(a.Luku2);
    f(a.Vara2);
    f.ciphered(a.Tyyppi);
    f.ciphered(a.Alatyyppi);
    f(a.Aiheet);
    f.ciphered(a.Asetteluteksti);
    f.ciphered(a.Ohjeteksti);
    f.itemsFromZeroOrOne(a.Kohdat, a.Kohtien_alaraja);
}

namespace {

using platform::RecordError;
using platform::RecordReader;
using platform::RecordWriter;

void pura(QString& teksti) {
    // The cipher works on bytes in place, so the text goes through code page 1252 and back. salaa
    // must use the same code page, or a text would not survive the round trip.
    QByteArray b = platform::toCp1252(teksti);
    platform::PuraSalaus(b);
    teksti = platform::fromCp1252(b);
}

void salaa(QString& teksti) {
    QByteArray b = platform::toCp1252(teksti);
    platform::SalaaTeksti(b);
    teksti = platform::fromCp1252(b);
}

void näytäVirhe(const QString& teksti) {
    platform::msgBox(teksti, QStringLiteral("Virhe"), platform::MsgButtons::Ok,
                     platform::MsgIcon::Critical);
}

QString vioittunutTiedosto(const QString& polku) {
    return QStringLiteral("Tiedosto ") + polku +
           QStringLiteral(" voi olla varattu tai vioittunut. Jos tiedosto on vioittunut, kopioi se "
                          "CD-levyltä.");
}

void ilmoitaHarjoitusvirhe(const QString& polku, bool puuttuu) {
    const QString syy = puuttuu ? QStringLiteral("Tiedosto ") + polku + QStringLiteral(" puuttuu.")
                                : vioittunutTiedosto(polku);
    näytäVirhe(QStringLiteral("Harjoituksen avauksessa tapahtui virhe!") + startup::Rivinvaihto +
               startup::Rivinvaihto + syy + startup::Rivinvaihto + startup::Rivinvaihto +
               QStringLiteral("Harjoitusta ei voi aloittaa."));
}

} // namespace

QByteArray Kirjoita_harjoitusluettelo(const std::vector<Harjoitusrivi>& rivit) {
    // An empty table would store the upper bound -1, which the reader refuses, so it is stopped
    // before anything is written.
    if (rivit.empty()) throw std::invalid_argument("an exercise table needs at least one row");
    RecordWriter w;
    // The upper bound of the rows, then the rows.
    w.i32(static_cast<std::int32_t>(rivit.size()) - 1);
    platform::FieldWriter f(w);
    for (const Harjoitusrivi& r : rivit)
        f(r);
    return w.data();
}

std::vector<Harjoitusrivi> Lue_harjoitusluettelo_tavuista(const QByteArray& tavut) {
    RecordReader r(tavut);
    const std::int32_t n = r.i32();
    if (n < 0) throw RecordError("exercise table without rows");
    // The row count comes from the file, so it is held against the bytes available before memory
    // is reserved for it. The widening to 64 bits lets the largest bound, 2147483647, take the
    // added 1 without overflowing.
    r.needElements(static_cast<qint64>(n) + 1, platform::minimumStoredSize<Harjoitusrivi>());
    std::vector<Harjoitusrivi> rivit(static_cast<size_t>(n) + 1);
    platform::FieldReader f(r);
    for (Harjoitusrivi& x : rivit)
        f(x);
    return rivit;
}

QByteArray Kirjoita_harjoitusaineisto(const Harjoitusaineisto& a) {
    return platform::writeRecord(a);
}

Harjoitusaineisto Lue_harjoitusaineisto_tavuista(const QByteArray& tavut) {
    return platform::readRecord<Harjoitusaineisto>(tavut);
}

void Pura_harjoitustekstit(Harjoitusaineisto& aineisto) {
    platform::cipherTexts(aineisto, pura);
}
void Salaa_harjoitustekstit(Harjoitusaineisto& aineisto) {
    platform::cipherTexts(aineisto, salaa);
}

std::vector<QString> Pisteytettävien_kohtien_aiheet(const Harjoitusaineisto& a) {
    const QString harjoituksen = a.Aiheet.empty() ? QString() : a.Aiheet[0].Avain;
    // Element 0 stays empty so that the keys count from 1, like the items.
    std::vector<QString> avaimet(1);
    for (size_t i = 1; i < a.Kohdat.size(); ++i) {
        const HarjoitusKohta& k = a.Kohdat[i];
        // Skipped items leave no gap. If item 2 of four is not to be answered, items 1, 3 and 4
        // get the keys 1, 2 and 3, so a position in this list is not an item number.
        if (k.Ei_vastattava == 1) continue;
        // An item without topic pairs counts under the exercise's topic.
        const QString oma = k.Aiheet.empty() ? QString() : k.Aiheet[0].Avain;
        avaimet.push_back(oma.isEmpty() ? harjoituksen : oma);
    }
    return avaimet;
}

startup::Lataustulos Lataa_harjoitusluettelo() {
    const auto& as = startup::Ohjelma_asetukset();
    QString polku = as.Data + as.Kielikoodi + QStringLiteral(".KT");
    if (!startup::Tiedosto_olemassa(polku, 1))
        return startup::Lataustulos::Virhe(
            QStringLiteral("Ohjelman avauksessa tapahtui virhe!") + startup::Rivinvaihto +
            startup::Rivinvaihto + QStringLiteral("Tiedosto ") + polku +
            QStringLiteral(" puuttuu.") + startup::Rivinvaihto + startup::Rivinvaihto +
            QStringLiteral("Ohjelman suoritus lopetetaan."));
    bool luettu = false;
    try {
        QByteArray tavut;
        if (platform::readWholeFile(polku, tavut)) {
            auto& tila = Harjoitusten_tila();
            // The parser throws before the assignment takes place, so a damaged file leaves the
            // previous table and row count as they were.
            tila.Harjoitusluettelo = Lue_harjoitusluettelo_tavuista(tavut);
            // This is the index of the last row, one less than the number of rows stored.
            tila.Harjoitusrivien_määrä =
                static_cast<std::int32_t>(tila.Harjoitusluettelo.size()) - 1;
            luettu = true;
        }
    } catch (const RecordError&) {
        luettu = false;
    }
    if (!luettu)
        return startup::Lataustulos::Virhe(
            QStringLiteral("Ohjelmatiedoston avauksessa tapahtui virhe!") + startup::Rivinvaihto +
            startup::Rivinvaihto + vioittunutTiedosto(polku) + startup::Rivinvaihto +
            startup::Rivinvaihto + QStringLiteral("Ohjelman suoritus lopetetaan."));
    return startup::Lataustulos::Onnistui();
}

std::int16_t Lataa_harjoitus(Harjoitusajo& ajo, const QString& nimi) {
    // The family is set before the file is looked for, so it stays changed even when the load
    // fails.
    ajo.Nykyinen_harjoitus.Harjoitusperhe = 2;
    const auto& as = startup::Ohjelma_asetukset();
    // A name with a backslash is taken as a complete path. Any other is placed in the exercise
    // folder behind the language code.
    QString polku = nimi.contains(u'\\') ? nimi : as.Tehtavat + as.Kielikoodi + nimi;
    const QString näytettävä = platform::normalizePath(polku.trimmed());
    // A failed load empties the record, so no window runs on the previous exercise.
    if (!startup::Tiedosto_olemassa(polku, 1)) {
        ajo.Ladattu_harjoitus = Harjoitusaineisto{};
        ilmoitaHarjoitusvirhe(näytettävä, true);
        return 0;
    }
    try {
        QByteArray tavut;
        if (!platform::readWholeFile(polku, tavut)) throw RecordError("cannot read");
        Harjoitusaineisto uusi = Lue_harjoitusaineisto_tavuista(tavut);
        // The topic keys are enciphered in the file too, so this must come before they are
        // collected below.
        Pura_harjoitustekstit(uusi);
        const std::vector<QString> avaimet = Pisteytettävien_kohtien_aiheet(uusi);
        // The scorer takes the number of items as a 16-bit value, which ends at 32767; a larger
        // count would wrap in the cast. Checking here, before the record is moved and the scorer
        // is set up, leaves the earlier scores untouched.
        if (avaimet.size() - 1 > 32767) throw RecordError("too many items");
        ajo.Ladattu_harjoitus = std::move(uusi);
        ajo.Pisteet.Alusta_pisteet(static_cast<std::int16_t>(avaimet.size() - 1), avaimet);
        return -1;
    } catch (const std::exception&) {
        ajo.Ladattu_harjoitus = Harjoitusaineisto{};
        ilmoitaHarjoitusvirhe(näytettävä, false);
        return 0;
    }
}

// The number is filled with zeros to three digits, so 7 gives "007.tht" after the language code; a
// longer number is not cut.
QString Aukkoharjoituksen_polku(std::int16_t numero) {
    const auto& as = startup::Ohjelma_asetukset();
    return as.Tehtavat + as.Kielikoodi + QStringLiteral("%1").arg(numero, 3, 10, QChar(u'0')) +
           QStringLiteral(".tht");
}

std::int16_t Lataa_aukkoharjoitus(Harjoitusajo& ajo, std::int16_t numero,
                                  Aukkoharjoitusliitäntä& lukija) {
    // As in Lataa_harjoitus, the family changes whatever the outcome. The loaded record and the
    // scorer in ajo are not touched here.
    ajo.Nykyinen_harjoitus.Harjoitusperhe = 1;
    QString polku = Aukkoharjoituksen_polku(numero);
    auto tyhjennä = [&lukija] { lukija.Tyhjennä(); };
    // A missing file is reported only by the return value 0, without a message, unlike a missing
    // file in Lataa_harjoitus.
    if (!startup::Tiedosto_olemassa(polku, 1)) {
        tyhjennä();
        return 0;
    }
    bool luettu = false;
    try {
        QByteArray tavut;
        // The reader is called only when the whole file was read. Its false and an exception from
        // it count as the same failure.
        luettu = platform::readWholeFile(polku, tavut) && lukija.Lue(tavut);
    } catch (const std::exception&) {
        luettu = false;
    }
    if (!luettu) {
        // The reader is emptied before the message opens, so no half-read exercise remains in it
        // while the box waits for an answer.
        tyhjennä();
        ilmoitaHarjoitusvirhe(platform::normalizePath(polku), false);
        return 0;
    }
    return -1;
}

} // namespace exercise
