#pragma once
// The display options of the main menu, which the learner's preferences set.
#include <array>
#include <cstdint>

namespace menu {

struct Valikkoasetukset_t {
    std::int32_t Valikon_sijoitus = 1;      // 1 side by side, 20 overlapping
    std::int16_t Valikon_sulkeutuminen = 0; // -1 columns close automatically
    std::int16_t Fonttikoko_min = 8;
    std::int16_t Fonttikoko_max = 14;
    std::int16_t Valikon_koko = 0;                           // -1 small, 0 normal, 1 large
    std::array<float, 3> Korkeuskertoimet{0.4F, 0.7F, 1.0F}; // for sizes -1, 0, 1
    std::int16_t Rivien_numerointi = -1;
    std::int16_t Rivien_liukuvärjäys = -1;
    std::int16_t Täyden_tuloksen_raja = 90;
    // How results are shown: 0 cut bar, 1 none, 5 percent, 6 number, 8 bar, 10 grade.
    std::int32_t Tuloksen_näyttötapa = 0;
};

// The defaults the main menu starts from.
void Nollaa_valikkoasetukset();

} // namespace menu
