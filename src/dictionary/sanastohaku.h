#pragma once
// The collation key and the searches of the vocabulary by foreign word: the
// binary search shared by the dictionary window, its opening and the gap-fill
// screen, and the two lookups built on it.
#include "dictionary/sanastotiedostot.h"

#include <QString>

#include <cstdint>
#include <span>

namespace dictionary {

// What the searches read: the vocabulary (position 0 is no entry), the index
// in Finnish order and the collation table. The program looks at its loaded
// tables; tests and benchmarks hand in their own.
struct Sanastonäkymä {
    std::span<const Sanastotietue> sanasto;
    std::span<const std::int16_t> indeksi;
    const Aakkostustaulukko* taulu = nullptr;

    // The last entry position, 0 when there is no entry.
    int yläraja() const { return sanasto.empty() ? 0 : static_cast<int>(sanasto.size()) - 1; }
    // The entry at a position; an empty record outside the vocabulary.
    const Sanastotietue& tietue(int kohta) const;
    // The last index position, 0 when there is none.
    int indeksin_yläraja() const {
        return indeksi.empty() ? 0 : static_cast<int>(indeksi.size()) - 1;
    }
    // The vocabulary position at an index position; 0 outside the index.
    int indeksin_alkio(int i) const;
};

// The loaded tables of the program.
Sanastonäkymä Ladattu_sanasto();

// The collation key: each character with a collation text replaced by that
// text trimmed. Case is not folded.
QString Muunna_aakkostusmuotoon(const QString& teksti);
QString Muunna_aakkostusmuotoon(const QString& teksti, const Aakkostustaulukko* taulu);

// The sound number of the entry whose foreign word is the word, 0 when none.
std::int16_t Etsi_vieras_sana(const QString& sana);
std::int16_t Etsi_vieras_sana(const Sanastonäkymä& s, const QString& sana);

// One field of the entry whose foreign word is the word: mode 0 the Finnish
// word, 2 the sound number text, 4 the picture number text; empty when none.
QString Etsi_sanastosta(const QString& sana, std::int32_t tila);
QString Etsi_sanastosta(const Sanastonäkymä& s, const QString& sana, std::int32_t tila);

// The shared binary search. The opening's check and the window's foreign
// side round the middle to the even neighbour, the two lookups round down;
// all but the opening's check settle an equal comparison one entry further
// when only the query has leading excluded words (seuraava).
enum class Keskikohta { Alas, Parillinen };
struct Hakutulos {
    bool löytyi = false;
    int kohta = 1;
};
Hakutulos Hae_sanastosta(const Sanastonäkymä& s, const QString& sana, Keskikohta keskikohta,
                         bool seuraava = false);

// The order the foreign-side searches assume of the vocabulary: the foreign
// word lower-cased, its leading excluded words dropped, as collation key.
// The data builder sorts by it.
QString Järjestysavain(const QString& sana, const Aakkostustaulukko* taulu);

// The number at the head of a text as a 16-bit integer, clamped into range.
std::int16_t Luku16(const QString& teksti);

} // namespace dictionary
