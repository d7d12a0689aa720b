#pragma once
// Pictures fixed to a place of the exercise text: their anchors follow the
// edits of the text.
#include <cstdint>

namespace gapfill {

// Shifts the anchors at or after the edit point (Kohdistimen_paikka), and
// those at 0, by the change of the text's length since `vanha_pituus`.
// The caller stores the new length.
void Siirrä_kuvat(std::int32_t vanha_pituus);

} // namespace gapfill
