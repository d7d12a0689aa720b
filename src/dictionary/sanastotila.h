#pragma once
// What the dictionary keeps for the whole run: its tables and its window's
// contract. A part of the program context (startup::Konteksti()), made at
// its first use and destroyed with the context or by the program's full reset.
#include "dictionary/sanakirjan_avaus.h"
#include "dictionary/sanastotiedostot.h"
#include "startup/liitanta.h"

#include <cstdint>
#include <vector>

namespace dictionary {

struct Sanastotila {
    startup::Liitäntä<Sanakirjaikkuna_t> Sanakirjaikkuna{"dictionary::Sanakirjaikkuna"};
    // Position 0 is not an entry but exists; entries are at 1..Sanaston_yläraja.
    std::vector<Sanastotietue> Vieras_sanasto{};
    // Upper bound of Vieras_sanasto after loading, 0 when it could not be loaded.
    std::int16_t Sanaston_yläraja = 0;
    // Element i (1..) is the vocabulary position of the i-th entry in Finnish order.
    std::vector<std::int16_t> Sanastoindeksi{};
    Aakkostustaulukko Aakkostustaulu{};
};

// The part of the current context.
Sanastotila& Sanaston_tila();

} // namespace dictionary
