#pragma once
// The rule media file ("GERPicDat.dat"): per exercise number the caption
// timeline, the slide timeline and the exercise's rule numbers. Read once per
// run, the first time the rule viewer opens; its captions are deciphered in
// place after reading. The data builder writes the file with the same code.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace help {

// A one-dimensional array stored with its lower bound; `olemassa` false is an
// array that was never allocated (stored with 0 dimensions).
template <class T> struct Sääntötaulu {
    bool olemassa = false;
    std::int32_t alaraja = 0;
    std::vector<T> rivit;

    // The upper bound; nothing for an unallocated array.
    std::optional<std::int64_t> ylä() const {
        if (!olemassa) return std::nullopt;
        return std::int64_t(alaraja) + std::int64_t(rivit.size()) - 1;
    }
    // Element i, or null when it lies outside the array.
    const T* kohta(std::int64_t i) const {
        if (!olemassa || i < alaraja || i > std::int64_t(alaraja) + std::int64_t(rivit.size()) - 1)
            return nullptr;
        return &rivit[static_cast<std::size_t>(i - alaraja)];
    }
    T* kohta(std::int64_t i) {
        return const_cast<T*>(static_cast<const Sääntötaulu&>(*this).kohta(i));
    }
};

struct Tekstitys {
    double Alku = 0;  // seconds from the start of the audio segment
    double Loppu = 0; // last second, same origin
    QByteArray Vieras_teksti;
    QByteArray Suomennosteksti;
};

struct Dia {
    double Alku = 0;
    double Loppu = 0;
};

struct SääntöMedia {
    Sääntötaulu<Tekstitys> Tekstitykset;
    Sääntötaulu<Dia> Diat; // a slide's number is its index
    QString Säännöt;       // rule numbers joined by "-"
};

using Sääntömediataulu = Sääntötaulu<SääntöMedia>;

// The stored form. Reading checks every dimension count, element count and
// text length against the bytes left and throws platform::RecordError.
Sääntömediataulu Tulkitse_PicDat(const QByteArray& tavut);
QByteArray Muodosta_PicDat(const Sääntömediataulu& taulu);

// Reads the file into Sääntömediat; false when it is missing or damaged,
// which leaves the table empty.
bool Lue_PicDat(const QString& polku);
// Deciphers the captions of entries 1.. in place.
void Pura_PicDat();

// The file name: the language code followed by "PicDat.dat".
QString PicDat_nimi();

enum class PicDat_tulos {
    Valmis,  // the table was loaded before or now
    Peruttu, // the learner cancelled the CD request: the viewer is not shown
};
// Makes sure the table is loaded (once per run).
PicDat_tulos Avaa_PicDat();

// The entry of the exercise; nothing when the number lies outside the table.
const SääntöMedia* Sääntömedia(std::int64_t harjoitus);

// The rule number of an entry: the first "-" part of Säännöt, trimmed; empty
// when the entry names no rule.
QString Sääntönumero_tekstistä(const QString& säännöt);
// The rule number formatted with at least three digits ("12" gives "012").
QString Muotoiltu_sääntönumero(const QString& sääntönumero);
// The video name: language code, formatted rule number, ".mpg".
QString Videon_nimi(const QString& sääntönumero);
// The slide member: formatted rule number, "\", slide number, ".jpg".
QString Dian_jäsen(const QString& sääntönumero, std::int64_t dia);

void Nollaa_sääntömediat();

} // namespace help
