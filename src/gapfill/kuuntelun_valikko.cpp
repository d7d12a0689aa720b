#include "gapfill/kuuntelun_valikko.h"

#include "gapfill/kuuntelu.h"

namespace gapfill {

void Kuuntelu_valikkoon(std::int64_t kohta, std::int16_t aukkotila) {
    std::int32_t paikka = std::int32_t(kohta);
    TutkiKuunteluMenu(paikka, aukkotila);
}

void Klikattu_sana_valikkoon(std::int64_t kohta) {
    std::int32_t paikka = std::int32_t(kohta);
    TutkiKlikattuSanaMenu(paikka);
}

} // namespace gapfill
