#pragma once
// The gap display: the cue labels above the gaps, the steady redraw while
// the engine rewrites the text, the scroll bar's range and the gap ranges
// the word bank reads.
#include <QString>

#include <cstdint>

namespace gapfill {

// Lays the cue labels out: mode 0 creates them, -1 updates them. An update
// while the cover is shown waits for the caller to hide it and call again.
void Päivitä_aukkonäyttö(std::int16_t tila);
// Redraws the text under the cover, keeping scroll position, selection and edit mode.
void Päivitä_tekstinäkymä();
// Fits the scroll bar's range to the document height.
void Aseta_vierityspalkki(int lisä);
// The position in AukkoJärjestys of the last gap inside the text window (0
// none); `eka` gets the position of the first one.
std::int16_t Näkyvä_aukkoalue(std::int16_t& eka);
// The number of the next unsolved gap outside Muutosalue as text, or "".
QString Hae_seuraava_ratkaisematon();

// The overlap pass of the cue labels on one line, with sp twips between
// neighbours; hidden labels take no part.
void Erota_vihjelaput(int sp);

} // namespace gapfill
