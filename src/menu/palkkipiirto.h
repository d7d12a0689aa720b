#pragma once
// Painting the bar model into a host window's two bar picture boxes: the
// button bar with its main band and info strip, the caption bar, and the info
// area alone. Everything is copied from the off-screen bar pictures into the
// boxes' persistent images and shown by one refresh at the end.
#include <QString>

class QImage;
class QPainter;
class QRect;
class QPoint;

namespace menu {

class Palkkilomake;
class Palkkipinta;
struct Kuvapala;

// Places and sizes both boxes at the window's size, computes the spare
// widths, sets the boxes' fonts and paints the caption bar.
void Sijoita_palkki(Palkkilomake& lomake);
// Loads the boxes' font and the glyphs of the main menu's caption and of
// common letters ahead of the bar's first drawing.
void Valmistele_palkin_fontti();
void Piirrä_palkki(Palkkilomake& lomake);
void Piirrä_otsikkopalkki(Palkkilomake& lomake);
// Repaints the lamp and the info line from the positions of the last painting.
void Piirrä_infoalue(Palkkilomake& lomake);
// A new info-line text, fitted and shown (nothing while the status line is off).
void Aseta_infoteksti(const QString& teksti, Palkkilomake& lomake);
// The same, and the fitted text becomes the window's default text.
void Aseta_perusinfoteksti(const QString& teksti, Palkkilomake& lomake);

// The caption text: the program title, " - " and the window title.
QString Otsikkoteksti();

// Raster copies of pieces of an off-screen picture onto a box's image.
void Kopioi_pala(QImage& kohde, int x, int y, const QImage& lähde, const Kuvapala& pala);
void Venytä_pala(QImage& kohde, const QRect& alue, const QImage& lähde, const Kuvapala& pala);
// Text out at (x, y), the top-left corner of the text, in the box's font and colour.
void Kirjoita_teksti(Palkkipinta& pinta, int x, int y, const QString& teksti);
int Tekstin_leveys(const Palkkipinta& pinta, const QString& teksti);
int Tekstin_korkeus(const Palkkipinta& pinta);

} // namespace menu
