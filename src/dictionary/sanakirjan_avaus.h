#pragma once
// What opening the dictionary hands to its window: the word and side to open
// on, the lookup hints an exercise window leaves for the foreign-side search,
// and which callers open it how.
#include "dictionary/sanastohaku.h"

#include <QString>

#include <cstdint>

namespace dictionary {

// One opening of the dictionary: what the caller gives the window and what
// the window keeps of it while it is open.
struct Sanakirjan_avaus {
    // The word to open on, as the caller gave it.
    QString Sanakirjan_hakusana;
    // 1 the Finnish side, 2 the foreign side, anything else no side.
    std::int16_t Sanakirjan_aloituspuoli = 0;
    // An entry position to open on (0: the word is used); while the window is
    // open, the picture number of the entry shown.
    std::int16_t Sanakirjan_sananumero = 0;
    // The lookup hints: the Finnish text of the exercise item and its foreign
    // base form. They steer the foreign-side search to the homonym meant.
    QString Sanakirjan_vihjeteksti;
    QString Sanakirjan_vihjesana;
    // Searches since the opening: the opening's own check and every
    // foreign-side search count one.
    std::int16_t Sanakirjan_hakulaskuri = 0;
};

// The opening of a word on a side (1 Finnish, 2 foreign) or on an entry
// position (0: the word is used), with the lookup hints.
Sanakirjan_avaus Sanakirjan_avaus_sanalle(const QString& sana, std::int32_t puoli,
                                          std::int16_t sananumero,
                                          const QString& vihjeteksti = QString(),
                                          const QString& vihjesana = QString());

// Counts one search; from the eleventh of an opening on, the hints are gone.
void Laske_sanakirjan_haku(Sanakirjan_avaus& avaus);

// LöytyyköSanastosta without its window part: counts the search, replaces
// the word by its trimmed lower-case form and tells whether the shared
// binary search finds it (an entry whose key begins with the word's key).
bool Löytyykö_sanastosta(const Sanastonäkymä& s, QString& sana, Sanakirjan_avaus& avaus);

// Who opens the dictionary, and with what.
enum class Sanakirjan_avaaja {
    Päävalikko,      // the main menu's bar command
    Harjoitusikkuna, // the bar command of a matching, hit, dictation, crossword or placement window
    Aukko_palkki,    // the gap-fill screen's bar command
    Aukko_ponnahdus, // the gap-fill screen's pop-up item outside a gap
    Aukko_valinta1,  // that pop-up item on a gap of subtype 5
    Aukko_muu_aukko, // that pop-up item on a gap of another subtype
};

// What a caller knows when it opens the dictionary.
struct Sanakirjan_avaustieto {
    QString argumentti;  // the bar command's argument (exercise windows)
    QString kohdan_sana; // the word in question: the item's word, the word at
                         // the kept text position, the gap field's text or
                         // the word kept with the gap
    QString vihjeteksti; // the exercise window's hints for its item
    QString vihjesana;
};

struct Sanakirjan_avauspyyntö {
    QString sana;
    std::int32_t puoli = 2;
    std::int16_t sananumero = 0;
    // The caller gives the hints of its item; the others open without hints.
    bool asettaa_vihjeet = false;
    QString vihjeteksti;
    QString vihjesana;
    // The answer event Vastaus_sanakirja: recorded for the gap before the
    // call, or for the item after the dictionary has closed.
    bool kirjaa_ennen = false;
    bool kirjaa_jälkeen = false;
};

Sanakirjan_avauspyyntö Sanakirjan_avauspyyntö_kutsujalle(Sanakirjan_avaaja avaaja,
                                                         const Sanakirjan_avaustieto& tieto);

// Avaa_sanakirja, the one way to open the dictionary window: the main menu
// and every exercise window open it through this; the window implements it.
class Sanakirjaikkuna_t {
  public:
    virtual ~Sanakirjaikkuna_t() = default;
    // Opens the window modally on the opening's word and side or entry
    // position, and returns when the learner has closed it; at once while
    // another modal screen is open. The hints are kept unless the vocabulary
    // has the word.
    virtual void Avaa_sanakirja(const Sanakirjan_avaus& avaus) = 0;
    // An opening without hints.
    void Avaa_sanakirja(const QString& sana, std::int32_t puoli, std::int16_t sananumero) {
        Avaa_sanakirja(Sanakirjan_avaus_sanalle(sana, puoli, sananumero));
    }
};

} // namespace dictionary
