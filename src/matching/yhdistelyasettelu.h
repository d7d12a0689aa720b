#pragma once
// The arithmetic of the matching window's layout: the margin unit, the row
// grid with its pictures, the sentence column and its common font size, the
// word column, the shadows and the shuffled word order. Everything in twips.
#include "platform/clock.h"

#include <QRect>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace matching {

// The margin unit U: the screen width in pixels integer-divided by 10.
int Reunayksikkö(int näytön_leveys_px);

// The rows of n items over a background `leveys` wide, whose click area is
// `korkeus` high. Index 0 of the lists is unused.
struct Rivien_mitat {
    int U = 0;
    int S = 0;                   // Kuvan_koko: picture side and row height
    int G = 0;                   // Rivin_väli: gap between rows
    int H1 = 0;                  // Lauserivin_korkeus: one line of a sentence
    std::vector<QRect> kuvat;    // imgKuva(i), when the row has no picture
    std::vector<QRect> kehykset; // picPKtausta(i)
    std::vector<QRect> lauseet;  // lblLause(i)
};
Rivien_mitat Laske_rivit(int näytön_leveys_px, int leveys, int korkeus, int n);

// A picture drawn in its frame stands at this offset inside it.
constexpr int Kuvan_paikka_kehyksessä = 65;

// The next smaller font size to try for the sentences.
int Seuraava_fonttikoko(int koko);
// The smallest size the sentence search goes down to.
constexpr int Pienin_lausekoko = 8;

// The width and height of one line of text at a size (the height of an
// empty line too).
using Rivimittari = std::function<std::pair<int, int>(const QString& teksti, int koko)>;
struct Sovitus {
    int koko = 0;
    bool mahtuu = true; // false: even the smallest size breaks the label's two lines
};
// The largest size from 48 down at which the text, wrapped word by word,
// fits two lines of a label `leveys` x `korkeus` with lines `H1` high.
Sovitus Sovita_lause(const QString& teksti, int leveys, int korkeus, int H1,
                     const Rivimittari& mitta);

// The shadow's offset to the right and down by the label's font size.
double Varjon_siirto(double fonttikoko);

// The left edge of the word column and the top of word label j in a row.
int Sanojen_vasen(const Rivien_mitat& m, int pisin_lauseleveys);
int Sanan_yläreuna(const Rivien_mitat& m, int j, int sanan_korkeus);
// The width the widest word may take.
int Sanan_leveysraja(const Rivien_mitat& m, int leveys);

// The lightened bands of the theme picture, as fractions of the width.
struct Kaista {
    double alku;
    double leveys;
    double voimakkuus;
};
std::vector<Kaista> Vaalennuskaistat(const Rivien_mitat& m, int leveys, int kuvan_vasen,
                                     int pisin_lauseleveys);

// A new word order: entries 1..n a random permutation of 1..n, entry 0 is 0.
std::vector<int> Sekoita_sanat(int n, platform::Random& satunnainen);

} // namespace matching
