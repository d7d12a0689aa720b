#pragma once
// The running exercise: written by the menu's exercise start, read by the
// scoring, sound, feedback and end-of-exercise code.
#include "media/aani.h"

#include <QString>

#include <cstdint>

namespace exercise {

struct NykyinenHarjoitus {
    std::int16_t Harjoituksen_numero = 0;
    std::int16_t Harjoituksen_tyyppi = 0;  // 1..11 in the order of the type names
    std::int16_t Harjoituksen_alalaji = 1; // the variant, 1 or more
    std::int16_t Harjoituksen_taso = 0;    // 1 beginner, 2 intermediate, 3 advanced
    std::int16_t Harjoituksen_pääaihe = 0; // 1..20
    std::int16_t Harjoituksen_osa = 0;     // 0 whole exercise, 1..3 a part
    std::int16_t Harjoituksen_levy = 1;    // course CD of the exercise's media
    QString Harjoituksen_otsikko;
};

extern NykyinenHarjoitus Nykyinen_harjoitus;

// 1 the gap-fill family is loaded, 2 the other types.
extern std::int16_t Harjoitusperhe;

// Back to the state before any exercise ran.
void Nollaa_nykyinen_harjoitus();

// The running exercise as the sound service reads it.
class Äänen_harjoitus_t final : public media::Äänen_harjoitusliitäntä_t {
  public:
    media::Äänen_harjoitustiedot Lue() const override;
    void Aseta_levy(std::int16_t levy) override;
};
extern Äänen_harjoitus_t Äänen_harjoitus;

} // namespace exercise
