#include "gapfill/tekstikuvat.h"

#include "gapfill/aukkoikkuna.h"
#include "gapfill/aukkotietue.h"
#include "gapfill/aukkotila.h"

namespace gapfill {

void Siirrä_kuvat(std::int32_t vanha_pituus) {
    const std::int32_t pituus = Ikkuna().TXa().asiakirja().length();
    if (pituus == vanha_pituus) return;
    const std::int32_t muutos = pituus - vanha_pituus;
    auto& kuvat = Ladattu_aukkoharjoitus.Otsikko.Tekstikuvat;
    // Row 0 is not a picture.
    for (std::int64_t r = std::max<std::int64_t>(1, kuvat.alaraja); r <= kuvat.ylä(); ++r) {
        Tekstikuva& k = kuvat(r);
        if (k.Ankkuri >= Kohdistimen_paikka || k.Ankkuri == 0) k.Ankkuri += muutos;
    }
}

} // namespace gapfill
