// The listening part of the pop-up menu's preparation, called by the mouse
// handling of the text in its fixed order. The listen entries of the menu
// (Menu_kuuntele and its entries, Menu_Stop) are built with the menu; what
// they offer and play is prepared here.
#include "gapfill/aukkoharjoitus.h"

namespace gapfill {

void Aukkoharjoitus::Kuuntelu_valikkoon(std::int64_t kohta, std::int16_t aukkotila) {
    std::int32_t paikka = std::int32_t(kohta);
    TutkiKuunteluMenu(paikka, aukkotila);
}

void Aukkoharjoitus::Klikattu_sana_valikkoon(std::int64_t kohta) {
    std::int32_t paikka = std::int32_t(kohta);
    TutkiKlikattuSanaMenu(paikka);
}

} // namespace gapfill
