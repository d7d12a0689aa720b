#pragma once
// The crossword's own copy of the loaded exercise: the word list, the
// exercise's topics and its stored layout, and the look-alike pattern by
// which the grid shows the letters that tell a word from its look-alikes.
// The crossword game owns one record; these functions work on the one given.
#include "exercise/harjoitukset.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace crossword {

// An alternative answer of a word.
struct Vaihtoehto {
    QString Vaihtoehtoteksti;
    std::int16_t Vaihtoehdon_ääni = 0;
};

// One word of the crossword.
struct Ristikkosana {
    std::vector<exercise::Aihepari> Aiheet;
    std::vector<Vaihtoehto> Vaihtoehdot; // read from element 1
    std::int16_t Ei_vastattava = 0;
    std::int16_t Harjoitus_testi = 0;
    std::int16_t Kuvanumero = 0;
    QString Sana; // as stored: untrimmed, possibly with a note in brackets
    QString Vihje;
    std::int16_t Äänenumero = 0;
    QString Inforivin_lisävihje;
    QString Sanakirjavihje;
    QString Apunäytön_lisävihje;
};

struct Ristikon_tiedot {
    // The words, element 0 always present and empty; a word's index is its word number.
    std::vector<Ristikkosana> Ristikkosanat = std::vector<Ristikkosana>(1);
    // The exercise's topic pairs; element 0 always exists.
    std::vector<exercise::Aihepari> Ristikon_aiheet = std::vector<exercise::Aihepari>(1);
    QString Ristikon_aihe;
    QString Tallennettu_asettelu;
    // The number of the crossword exercise shown.
    std::int16_t Ristikon_harjoitusnumero = 0;

    // The word, or the empty element 0 for a number outside the list.
    const Ristikkosana& Ristikkosana_numero(int sananumero) const;
};

// Fills the word list from the exercise record. Filter -1 keeps test items,
// 0 practice items, any other value every item. False, with the lists
// emptied, when the record is not a crossword.
bool Lue_ristikkoharjoitus(Ristikon_tiedot& tiedot, const exercise::Harjoitusaineisto& aineisto,
                           std::int16_t suodin);
// The word list the record gives under the filter, element 0 included,
// without touching the crossword's state.
std::vector<Ristikkosana> Ristikkosanat_aineistosta(const exercise::Harjoitusaineisto& aineisto,
                                                    std::int16_t suodin);
void Tyhjennä_ristikko(Ristikon_tiedot& tiedot);

// The word as the crossword lays it out: trimmed, and cut before a note in brackets.
QString Ristikon_sana(const QString& sana);

// The letters of the (upper-case) text that must be shown to tell word
// number `sananumero` from its alternatives: "*" there, the word's letter
// elsewhere. Empty when the word has no alternatives.
QString Homonyymikuvio(const Ristikon_tiedot& tiedot, int sananumero, const QString& teksti);

} // namespace crossword
