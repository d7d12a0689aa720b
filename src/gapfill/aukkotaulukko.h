#pragma once
// The gap-field table: built once from the document's text fields, then the
// small look-ups every other part uses (is a gap in use, the gap at a
// position, the next and previous open gap, the gap number of a marker),
// the text order of the gaps and the highlight of the selected gap. The
// routines that work on the running exercise are Aukkoharjoitus's
// (aukkoharjoitus.h).
#include <QString>

#include <cstdint>

namespace gapfill {

// The gap number inside a marker ("#12", "#7%x", "O#3", "15").
std::int16_t Hae_aukon_numero(const QString& merkki);

} // namespace gapfill
