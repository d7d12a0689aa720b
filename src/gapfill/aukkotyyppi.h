#pragma once
// The gap subtypes, the per-subtype switches of "Aukkocfg.ini" and the
// subtype of the exercise the menu started.
#include "exercise/nykyinen_harjoitus.h"

#include <QString>

#include <cstdint>

namespace gapfill {

// Subtype codes (AukkoTyyppi).
enum Aukkolaji : std::int16_t {
    Ei_harjoitusta = -1,
    Aukko1 = 0,
    Aukko2 = 1,
    Cloze1 = 2,
    Cloze2 = 3,
    Cloze3 = 4,
    Valinta1 = 5,
    Valinta2 = 6,
    Muunnos = 9,
};

// The three switches of "Aukkocfg.ini" for the running subtype.
struct Aukkoasetukset_t {
    bool Numerointi_Oletus = false;
    bool Poista_Numerointi = false;
    bool Piilota_vihje = false;
};

// The subtype for the exercise's type and variant.
std::int16_t Hae_aukkotyyppi(const exercise::Harjoituskuvaus& kuvaus);
// The section name of a subtype in "Aukkocfg.ini" ("" for other codes).
QString Aukkolajin_nimi(std::int16_t laji);
// One key of the subtype's section: true when its value read as a number is not 0.
bool Lue_aukkoasetus(std::int16_t laji, const QString& avain);

} // namespace gapfill
