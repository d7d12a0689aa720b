#pragma once
// Pictures of the exercise text. Every picture is an object of the text
// control; its "window" is the object itself, so the record's window handles
// hold object ids. At load the objects get their pictures from the record's
// lists; pictures fixed to a place of the page keep an anchor in the text
// that follows the edits, and the steady redraw puts each one back at its
// distance below its anchor's line.
#include <cstdint>
#include <vector>

namespace gapfill {

// One flag per row of the list of the running load pass: the row has been
// given to an object.
extern std::vector<bool> Käytetyt_kuvarivit;

// Where a fixed picture should stand: twips relative to the text control.
struct Kuvan_kohde {
    int x = 0;
    int y = 0;
};

// Writes object number and window into the rows of Tekstikuvat, one row per
// fixed picture in the control's order.
void Kerää_tekstin_kuvat();
// Pass 1 gives the group-1 objects their pictures from Objektitiedot, pass 2
// the group-2 objects theirs from Objektit.
void Lataa_tekstin_kuvat(std::int16_t& kierros);
// Writes the windows of the inline objects into the rows of Objektit that
// carry their names.
void Hae_tekstin_objektit();

// Shifts the anchors at or after the edit point (Kohdistimen_paikka), and
// those at 0, by the change of the text's length since `vanha_pituus`.
// The caller stores the new length.
void Siirrä_kuvat(std::int32_t vanha_pituus);

// Fills the target of a row's picture; -1 when the picture does not stand
// there, 0 when it does or when the row has no anchor.
std::int16_t Mittaa_kuvan_paikka(std::int16_t& rivi, Kuvan_kohde& kohde);
// Scrolls until the row's picture no longer lies above the control.
void Vieritä_kuvaan(std::int16_t& rivi);
// The rows of Tekstikuvat sorted by the top of their pictures (element 0 is
// a work slot).
void Järjestä_kuvat(std::vector<std::int16_t>& järjestys);
// Puts every fixed picture anchored after `kohdistin` back at its offset
// below its anchor's line. Part of the steady redraw.
void Sijoita_tekstikuvat(std::int32_t kohdistin);

void Nollaa_tekstikuvat();

} // namespace gapfill
