#pragma once
// The sound segments of the gap text: which segment covers a place of the
// text, the sound number of a gap, an answer or an instruction, keeping the
// segments and the gap places true while the text changes, and the sounds
// that follow a solved gap. The routines that work on the running exercise
// are Aukkoharjoitus's (aukkoharjoitus.h).

namespace gapfill {

// Has the player take the file of the answer sounds ahead of the first one,
// when a solved gap would play them; nothing is heard.
void Valmistele_ratkaistun_kohdan_ääni();

} // namespace gapfill
