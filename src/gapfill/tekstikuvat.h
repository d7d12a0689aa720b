#pragma once
// Pictures of the exercise text. Every picture is an object of the text
// control; its "window" is the object itself, so the record's window handles
// hold object ids. At load the objects get their pictures from the record's
// lists; pictures fixed to a place of the page keep an anchor in the text
// that follows the edits, and the steady redraw puts each one back at its
// distance below its anchor's line. The routines are Aukkoharjoitus's
// (aukkoharjoitus.h).

namespace gapfill {

// Where a fixed picture should stand: twips relative to the text control.
struct Kuvan_kohde {
    int x = 0;
    int y = 0;
};

} // namespace gapfill
