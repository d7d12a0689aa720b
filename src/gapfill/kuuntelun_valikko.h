#pragma once
// The listening part of the pop-up menu's preparation, called by the mouse
// handling of the text in its fixed order. The listen entries of the menu
// (Menu_kuuntele and its entries, Menu_Stop) are built with the menu; what
// they offer and play is prepared here.
#include <cstdint>

namespace gapfill {

// The listen entries for a character position (gap flag 0), or for a gap,
// 1000 + a text field, or 0 (gap flag -1).
void Kuuntelu_valikkoon(std::int64_t kohta, std::int16_t aukkotila);
// The "Sana" entry for the word at a character position.
void Klikattu_sana_valikkoon(std::int64_t kohta);

} // namespace gapfill
