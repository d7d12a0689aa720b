#pragma once
// The gap subtype of the running exercise, the per-subtype switches of
// "Aukkocfg.ini", the numbering decision and the listening weights.
#include <QString>

#include <array>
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

// The subtype of the running exercise.
extern std::int16_t AukkoTyyppi;

// The three switches of "Aukkocfg.ini" for the running subtype.
struct Aukkoasetukset_t {
    bool Numerointi_Oletus = false;
    bool Poista_Numerointi = false;
    bool Piilota_vihje = false;
};
extern Aukkoasetukset_t Aukkoasetukset;

// Listening weights in percent: solution, context, sentence.
extern std::array<std::int16_t, 3> Kuuntelukertoimet;

// The subtype for the running exercise's type and variant.
std::int16_t Hae_aukkotyyppi();
// The section name of a subtype in "Aukkocfg.ini" ("" for other codes).
QString Aukkolajin_nimi(std::int16_t laji);
// One key of the subtype's section: true when its value read as a number is not 0.
bool Lue_aukkoasetus(std::int16_t laji, const QString& avain);
// Reads the three switches of the subtype into Aukkoasetukset.
void Lue_aukkoasetukset(std::int16_t laji);
// Whether the gaps of the running exercise are numbered.
bool Numeroidaanko_aukot(std::int16_t laji);
void Alusta_kuuntelukertoimet();

} // namespace gapfill
