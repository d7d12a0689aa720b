#pragma once
// The choice subtypes: Valinta1 writes each gap's options into the text as a
// bracketed group, Valinta2 shows them as lettered choice labels beside the
// gap. Building both, laying the labels out, selecting and committing a
// label, judging a Valinta1 click, and the confirmation of every subtype.
// The routines are Aukkoharjoitus's (aukkoharjoitus.h).
#include <QString>

#include <cstdint>

namespace gapfill {

// An option of a gap that has a text: its index and its text, trimmed.
struct Vaihtoehto {
    std::int64_t indeksi = 0; // its index in the gap's option list
    QString teksti;
};

} // namespace gapfill
