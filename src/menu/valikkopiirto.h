#pragma once
// Drawing the columns of the cascading main menu: sizing and placing a column
// by its rows and the menu theme, then each row as a shaded bar with its
// text, exercise rows with their type symbol and result, sub-menu rows with
// an arrow, and the raised or sunken frame of the column.
#include "menu/valikkopino.h"

#include <QImage>
#include <QRect>
#include <QString>

namespace menu {

// The column pictures and the menu area as the drawing uses them. Positions
// and sizes are twips of the window unless named in pixels.
class Valikkosarakkeet {
  public:
    virtual ~Valikkosarakkeet() = default;
    // The drawing surface of column c, always its size.
    virtual QImage& Kuva(int sarake) = 0;
    virtual void Aseta_koko(int sarake, int leveys_px, int korkeus_px) = 0;
    virtual QRect Paikka(int sarake) const = 0;
    virtual void Aseta_paikka(int sarake, int vasen, int ylä) = 0;
    // Shows what has been drawn into the column.
    virtual void Päivitä(int sarake) = 0;
    // aluePic: its place and size, and its inner height in pixels.
    virtual QRect Valikkoalue() const = 0;
    virtual int Valikkoalueen_korkeus_px() const = 0;
};

// What the sizing yields.
struct Sarakkeen_mitat {
    int Leveys = 0;      // the column's width without its frame
    int Rivikorkeus = 0; // one row
    int Tekstin_vasen = 0;
};

// The row text shown: with the numbering off, a text that begins with a
// number greater than 0 shows only its part after the first blank.
QString Näytettävä_teksti(const QString& teksti, bool numerointi);

// Sizes column `sarake` for menu `valikko`: its picture's size, and the row
// height, column width and result width of the current theme slot.
Sarakkeen_mitat Mitoita_valikko(Valikkosarakkeet& s, int valikko, int sarake);
// Places the column: column 0 at the menu area's corner, a deeper one beside
// (or over half of) the one before it, level with the row that opened it,
// kept inside the area.
void Sijoita_valikko(Valikkosarakkeet& s, const Valikkopino& pino, int valikko, int sarake,
                     const Sarakkeen_mitat& m, int edellinen_rivikorkeus);

// Draws column `sarake` with menu `valikko`: every row (rivi -1) or one row,
// the highlighted row, as the current column or not; sizes and places it first.
void Piirrä_valikko(Valikkosarakkeet& s, const Valikkopino& pino, int valikko, int sarake,
                    int korostettu, bool nykyinen, int rivi);

// The result shown for exercise number `numero` on row `rivi` of its menu:
// the part result of a multi-part exercise, else the best result; rounded.
int Rivin_tulos(int numero, int rivi);

} // namespace menu
