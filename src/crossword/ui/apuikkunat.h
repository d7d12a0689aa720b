#pragma once
// The dictionary and the help screen as the crossword window opens them.
// Their windows implement this; until they are built the composition
// installs a stand-in that opens nothing.
#include "crossword/komennot.h"
#include "startup/liitanta.h"

#include <QString>

namespace crossword::ui {

class Ristikon_apuikkunat_t {
  public:
    virtual ~Ristikon_apuikkunat_t() = default;
    // Opens the dictionary modally on the word (side 1 Finnish, 2 foreign)
    // with the look-up hints when the search sets them; true when it opened.
    virtual bool Avaa_sanakirja(const Sanakirjahaku& haku, int puoli) = 0;
    // Shows the crossword's help screen with these contents; true when it opened.
    virtual bool Näytä_apunäyttö(const Ristikon_apunäyttö& sisältö) = 0;
};
extern startup::Liitäntä<Ristikon_apuikkunat_t> Ristikon_apuikkunat;

} // namespace crossword::ui
