#pragma once
// The painting decisions of the crossword that need no widget: the colours
// of a cell from its state, the fitting of the grid's font and position to
// its box, the cell under a point, and the texts of the info line.
#include "crossword/peli.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace crossword {

// Colours as blue-green-red values.
namespace Värit {
constexpr std::int32_t Ruudukon_tausta = 0xFFFF80;
constexpr std::int32_t Täyttö = 0x80FFFF; // letter cell outside the current word
constexpr std::int32_t Sana = 0xC0FFC0;   // cells of the current word
constexpr std::int32_t Kursori = 0x8080FF;
constexpr std::int32_t Varjo = 0xC00000;
constexpr std::int32_t Reuna = 0x000000;
constexpr std::int32_t Kirjain = 0x800000; // typed, not checked
constexpr std::int32_t Oikea = 0x008000;
constexpr std::int32_t Väärä = 0x0000C0;
} // namespace Värit

std::int32_t Kirjaimen_väri(Kirjaintila tila);
// The fill of a cell; none for a cell of no word, where the background shows.
std::optional<std::int32_t> Ruudun_täyttöväri(const Ristikkopeli& peli, Paikka paikka);

// Where the grid lies in its box, in twips.
struct Ruudukon_mitat {
    int Ruudun_koko = 0;
    int Vasen_reuna = 0;
    int Yläreuna = 100;
    float Fonttikoko = 0;
};
// The height in twips of a text line ("ÄÅy") at a font size.
using Rivikorkeus = std::function<double(float koko)>;
// The font is never made smaller than this, however large the grid.
constexpr float Pienin_ruudukon_fonttikoko = 6;
// The largest font from 35 points down whose line fits the cell size that
// the used columns and rows leave; a cell is one line high and the used
// columns are centred in the width.
Ruudukon_mitat Sovita_ruudukko(const Ristikkoruudukko& r, double vihjeen_yläreuna,
                               double pohjan_leveys, const Rivikorkeus& korkeus);
// The cell under a point of the grid box, when the point lies in the grid area.
std::optional<Paikka> Ruutu_pisteessä(const Ruudukon_mitat& m, double x, double y);
// The square of a cell; its shadow lies Varjon_siirto twips right and down.
QRect Ruudun_alue(const Ruudukon_mitat& m, Paikka paikka);
constexpr int Varjon_siirto = 20;
// An accented capital is drawn one point smaller and this much lower.
constexpr int Aksentin_lasku = 30;
bool Piirretään_pienempänä(const QString& kirjain);

// The info line's extra hint, marked up.
QString Lisävihjerivi(const QString& lisävihje);
constexpr int Lisävihjeen_aika_ms = 6000;

// The parts of the standing result line.
struct Tulosrivi {
    QString tulos;
    QString paras;
    QString oikeat;
    QString väärät;
    QString aihe;
};
Tulosrivi Ristikon_tulosrivi(const Ristikkopeli& peli);

} // namespace crossword
