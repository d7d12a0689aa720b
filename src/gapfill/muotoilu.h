#pragma once
// Gap formatting: the placeholder every empty gap shows, the preparation and
// numbering of the gaps, the one way the engine rewrites a gap, the
// instruction text and the captions of the grammar-paragraph menu. The
// routines that work on the running exercise are Aukkoharjoitus's
// (aukkoharjoitus.h).
#include "gapfill/aukkoikkuna.h"

#include <QString>

#include <cstdint>

namespace gapfill {

// The measuring label Lbl_SanaMitta's font.
Fontti Sanamitan_kirjasin();

// The number of placeholder characters for an average answer width and the
// width of one no-break space (halves to even; 0 for a width of 0 or less).
std::int32_t Täytemerkkejä(std::int32_t keskileveys, std::int32_t välin_leveys);
// The number text put in front of the n-th numbered gap; a gap that starts
// a line gets no blank in front of its number, which would indent the line.
QString Numeroteksti(int n, bool rivin_alussa = false);

// The caption of a grammar-paragraph menu entry.
QString Muotoile_pykälävalikko(const QString& viite, const QString& otsikko);

} // namespace gapfill
