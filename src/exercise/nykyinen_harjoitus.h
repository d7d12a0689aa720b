#pragma once
// One run of an exercise: what the menu's start set (the descriptor), its
// scoring and the exercise data loaded for it. The menu makes a run at each
// start, hands it to the window's creator and keeps it while it is open.
#include "exercise/harjoitukset.h"
#include "exercise/pisteytys.h"
#include "media/aani.h"

#include <QString>

#include <cstdint>

namespace exercise {

struct Harjoitustila;
class Oppilasistunto;

struct Harjoituskuvaus {
    std::int16_t Harjoituksen_numero = 0;
    std::int16_t Harjoituksen_tyyppi = 0;  // 1..11 in the order of the type names
    std::int16_t Harjoituksen_alalaji = 1; // the variant, 1 or more
    std::int16_t Harjoituksen_taso = 0;    // 1 beginner, 2 intermediate, 3 advanced
    std::int16_t Harjoituksen_pääaihe = 0; // 1..20
    std::int16_t Harjoituksen_osa = 0;     // 0 whole exercise, 1..3 a part
    std::int16_t Harjoituksen_levy = 1;    // course CD of the exercise's media
    QString Harjoituksen_otsikko;
    // 1 the gap-fill family is loaded, 2 the other types.
    std::int16_t Harjoitusperhe = 0;
};

// A run: its scorer reads the descriptor, so the run stays where it was made.
struct Harjoitusajo {
    Harjoitusajo(Harjoitustila& tila, Oppilasistunto& istunto, const Harjoituskuvaus& kuvaus);
    Harjoitusajo(const Harjoitusajo&) = delete;
    Harjoitusajo& operator=(const Harjoitusajo&) = delete;

    Harjoituskuvaus Nykyinen_harjoitus;
    Pisteytys Pisteet;
    // The non-gap exercise loaded for this run.
    Harjoitusaineisto Ladattu_harjoitus{};
};

// The run the menu keeps: the one open, or else the last one, which the next
// start takes what it does not set from. The menu implements it.
class Harjoitusajon_haltija_t {
  public:
    virtual ~Harjoitusajon_haltija_t() = default;
    virtual Harjoitusajo& Ajo() = 0;
};

// The run the menu keeps, for the code under the windows that reads it (the
// sound, the info texts, the feedback, the help screens).
Harjoitusajo& Nykyinen_ajo();

// The running exercise as the sound service reads it.
class Äänen_harjoitus_t final : public media::Äänen_harjoitusliitäntä_t {
  public:
    media::Äänen_harjoitustiedot Lue() const override;
    void Aseta_levy(std::int16_t levy) override;
};

} // namespace exercise
