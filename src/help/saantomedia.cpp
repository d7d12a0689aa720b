/*
 * Loads the rule media table into the shared help state and builds the names of the video and
 * slide files that belong to a rule. The kentät templates describe the stored layout once for both
 * reading and writing. Avaa_PicDat settles the folder, has Lue_PicDat read the file and runs
 * Pura_PicDat straight after a successful read; Sääntömedia then looks entries up in the finished
 * table.
 */
#include "help/saantomedia.h"

#include "exercise/nykyinen_harjoitus.h"
#include "help/aputila.h"
#include "media/aanipolku.h"
#include "platform/cipher.h"
#include "platform/record.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"

#include <QFile>

#include <type_traits>

namespace help {

namespace {

// Lets the array form of kentät accept a Sääntötaulu of whatever element type, and nothing else.
template <class T> struct OnSääntötaulu : std::false_type {};
template <class T> struct OnSääntötaulu<Sääntötaulu<T>> : std::true_type {};

QByteArray lueTiedosto(const QString& polku) {
    QFile f(polku);
    // Thrown as a RecordError so that Lue_PicDat treats a file it cannot open like a damaged one.
    if (!f.open(QIODevice::ReadOnly)) throw platform::RecordError("rule media: cannot open");
    return f.readAll();
}

} // namespace

// The stored form, one field list for the reader, the writer and the
// deciphering. Every array may be one never dimensioned; captions are
// enciphered.
template <class F, class S>
requires OnSääntötaulu<std::remove_const_t<S>>::value void kentät(F& f, S& t) {
    f.boundedArray(t.rivit, t.alaraja, t.olemassa, platform::StoredRank::OneOrNone);
}

template <class F, platform::RecordOf<Tekstitys> T> void kentät(F& f, T& t) {
    // The order of these calls is the order of the fields in the file; changing it makes existing
    // files unreadable.
    f(t.Alku);
    f(t.Loppu);
    f.ciphered(t.Vieras_teksti);
    f.ciphered(t.Suomennosteksti);
}

template <class F, platform::RecordOf<Dia> T> void kentät(F& f, T& d) {
    f(d.Alku);
    f(d.Loppu);
}

template <class F, platform::RecordOf<SääntöMedia> T> void kentät(F& f, T& m) {
    // Each array leads back to the template above and from there to the form of its elements, so
    // one table pulls in the whole nested layout.
    f(m.Tekstitykset);
    f(m.Diat);
    f(m.Säännöt);
}

Sääntömediataulu Tulkitse_PicDat(const QByteArray& tavut) {
    return platform::readRecord<Sääntömediataulu>(tavut);
}

QByteArray Muodosta_PicDat(const Sääntömediataulu& taulu) {
    return platform::writeRecord(taulu);
}

bool Lue_PicDat(const QString& polku) {
    QString koe = polku;
    if (!startup::Tiedosto_olemassa(koe, 1)) return false;
    help::Avun_tila().Sääntömediat = {};
    try {
        // A damaged file leaves no half-read table behind.
        help::Avun_tila().Sääntömediat = Tulkitse_PicDat(lueTiedosto(koe));
        return true;
    } catch (const platform::RecordError&) {
        return false;
    }
}

// Works in place and leaves no mark that it has run, so it must follow each successful read once
// and not be repeated on the same table.
void Pura_PicDat() {
    // One step per caption the file holds: the loops over the entries and
    // their captions run over what is there, from index 1.
    platform::cipherTexts(help::Avun_tila().Sääntömediat,
                          [](QByteArray& teksti) { platform::PuraSalaus(teksti); });
}

QString PicDat_nimi() {
    return startup::Ohjelma_asetukset().Kielikoodi + QStringLiteral("PicDat.dat");
}

PicDat_tulos Avaa_PicDat() {
    const QString nimi = PicDat_nimi();
    QString koe = help::Avun_tila().Sääntökansio + nimi;
    if (!startup::Tiedosto_olemassa(koe, 1)) {
        const QString kansio = media::Hae_äänipolku(nimi, 1);
        // A cancelled CD request: the opener does not show the viewer.
        if (kansio.isEmpty()) return PicDat_tulos::Peruttu;
        help::Avun_tila().Sääntökansio = kansio;
    }
    // No table, or an upper bound of 0, counts as not loaded, and reading is then tried again at
    // the next opening. A failed read also ends in Valmis, so callers have to look at the table
    // itself.
    if (const auto ylä = help::Avun_tila().Sääntömediat.ylä(); ylä && *ylä != 0)
        return PicDat_tulos::Valmis;
    if (Lue_PicDat(help::Avun_tila().Sääntökansio + nimi)) Pura_PicDat();
    return PicDat_tulos::Valmis;
}

const SääntöMedia* Sääntömedia(std::int64_t harjoitus) {
    // The pointer leads into the shared table and holds only until that table is read again or
    // reset.
    return help::Avun_tila().Sääntömediat.kohta(harjoitus);
}

QString Sääntönumero_tekstistä(const QString& säännöt) {
    if (säännöt.trimmed().isEmpty()) return {};
    // "12-15" gives "12".
    return startup::Pilko_teksti(säännöt, QStringLiteral("-")).value(0).trimmed();
}

QString Muotoiltu_sääntönumero(const QString& sääntönumero) {
    const QString t = sääntönumero.trimmed();
    bool luku = !t.isEmpty();
    for (const QChar c : t)
        if (!c.isDigit()) luku = false;
    // Text with other characters than digits comes back trimmed but unpadded, and a number longer
    // than three digits is not cut.
    if (!luku) return t;
    return t.rightJustified(3, u'0');
}

QString Videon_nimi(const QString& sääntönumero) {
    // Language code "GER" and rule "7" give "GER007.mpg".
    return startup::Ohjelma_asetukset().Kielikoodi + Muotoiltu_sääntönumero(sääntönumero) +
           QStringLiteral(".mpg");
}

QString Dian_jäsen(const QString& sääntönumero, std::int64_t dia) {
    // Rule "7" and slide 3 give "007\3.jpg".
    return Muotoiltu_sääntönumero(sääntönumero) + u'\\' + QString::number(dia) +
           QStringLiteral(".jpg");
}

void Nollaa_sääntömediat() {
    help::Avun_tila().Sääntömediat = {};
    help::Avun_tila().Sääntökansio.clear();
}

} // namespace help
