#pragma once
// Gap formatting: the placeholder every empty gap shows, the preparation and
// numbering of the gaps, the one way the engine rewrites a gap, the
// instruction text and the captions of the grammar-paragraph menu.
#include "gapfill/aukkoikkuna.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace gapfill {

// The measuring label Lbl_SanaMitta's font.
Fontti Sanamitan_kirjasin();

// The placeholder: as many no-break spaces as the average right answer is
// wide. Empty when nothing was measured or a no-break space has no width.
QString Muodosta_aukkotäyte(std::int64_t aukko, std::int16_t tila, std::int16_t laji);
// The number of placeholder characters for an average answer width and the
// width of one no-break space (halves to even; 0 for a width of 0 or less).
std::int32_t Täytemerkkejä(std::int32_t keskileveys, std::int32_t välin_leveys);
// The number text put in front of the n-th numbered gap.
QString Numeroteksti(int n);

// Writes the placeholders, and numbers where the subtype numbers, into every gap.
void Muotoile_aukot(std::int16_t laji);
// Replaces the gap's text; the caret, the selection and the gap's
// background stay, the text is underlined.
void Kirjoita_aukkoon(std::int16_t aukko, const QString& teksti);
// The instruction text as a formatted fragment, built in TempTX; empty when
// the subtype has none.
QByteArray Lisää_ohjeteksti();
// The caption of a grammar-paragraph menu entry.
QString Muotoile_pykälävalikko(const QString& viite, const QString& otsikko);

} // namespace gapfill
