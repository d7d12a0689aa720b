#pragma once
// The arithmetic of the crossword window's layout: the two picture-clue
// frames beside the grid box, the picture slots in them, the clue line and
// its shadow, and the lightened bands of the background picture.
#include "crossword/ristikkosanat.h"

#include <QRectF>
#include <QString>

#include <array>
#include <vector>

namespace crossword {

struct Vaalennuskaista {
    double alku = 0;   // fraction of the picture width
    double leveys = 0; // fraction of the picture width
    double voimakkuus = 0;
};

// Positions and sizes in twips; frames and the grid box in the window,
// the rest in their parent.
struct Ristikkolomakkeen_asettelu {
    QRectF vasen_kehys;
    QRectF oikea_kehys;
    QRectF pohja;
    int paikan_koko = 0;
    int paikkoja = 0; // slots per frame, 0..12
    int ylämarginaali = 0;
    std::vector<QRectF> pitimet; // slot holders 1..paikkoja, the same in both frames
    QRectF kuva;                 // the picture inside its holder
    QRectF valinta;              // the frame of the selected picture (its top follows the slot)
    QRectF valinta2;             // the picture inside that frame
    QRectF vihje;                // the clue line in the grid box
    QRectF varjo;                // its second copy
    QRectF tausta;               // where the background picture is composed
    std::array<Vaalennuskaista, 3> kaistat{};
};

// Lays the window out from its size and the heights of the caption bar and
// the button bar (C and P) and the clue line's height.
Ristikkolomakkeen_asettelu Asettele_ristikkolomake(double leveys, double korkeus, double C,
                                                   double P, double vihjeen_korkeus);
// The top of the selected-picture frame over a slot's holder.
double Valinnan_yläreuna(const Ristikkolomakkeen_asettelu& a, int paikka);

// The clue that decides the clue line's font: the first of greatest length.
QString Pisin_vihje(const std::vector<Ristikkosana>& sanat);
// The clue line's font is fitted into this width and between these sizes.
int Vihjeen_leveysraja(const Ristikkolomakkeen_asettelu& a);
constexpr int Vihjeen_pienin_koko = 8;
constexpr int Vihjeen_suurin_koko = 24;

} // namespace crossword
