#pragma once
// What the picture service keeps for the whole run. A part of the program
// context (startup::Konteksti()), made at its first use and destroyed with
// the context or by the program's full reset.
#include "media/ui/kuvapalvelu.h"
#include "startup/liitanta.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace media::ui {

struct Kuvatila {
    startup::Liitäntä<Olemuspolut> Olemuksen_polut{"media::Olemuksen_polut"};
    // Size of a memory bitmap that receives a metafile at natural size.
    std::int32_t Oletuskuvan_leveys = 300;
    std::int32_t Oletuskuvan_korkeus = 300;
    // Paths of the temporary picture files; index 0 is an empty entry. Empty
    // until the first reset by Poista_temp_kuvat or the first window picture.
    std::vector<QString> Temp_kuvat{};
    bool Temp_kuvat_luotu = false;
    // The two picture-size tables, index 0..n.
    std::vector<Kuvakoko> Kuvataulu_vk{};
    std::vector<Kuvakoko> Kuvataulu_wmf{}; // name empty, size in twips
};

// The part of the current context.
Kuvatila& Kuvien_tila();

} // namespace media::ui
