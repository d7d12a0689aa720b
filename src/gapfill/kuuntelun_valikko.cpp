#include "gapfill/kuuntelun_valikko.h"

namespace gapfill {

// The listen entries keep their last state until the listening menu is
// prepared here.
void Kuuntelu_valikkoon(std::int64_t, std::int16_t) {}

void Klikattu_sana_valikkoon(std::int64_t) {}

} // namespace gapfill
