#pragma once
// The dictionary as the gap-fill screen opens it from the bar.

namespace gapfill {

// The bar's dictionary command: the dictionary opens, on its foreign side,
// on the word at the position the pop-up menu's dictionary entry keeps.
// Nothing is charged for it, except after a right click on an unsolved
// gap, when it opens on that gap's word as the pop-up menu's entry does.
void Avaa_sanakirja_palkista();

} // namespace gapfill
