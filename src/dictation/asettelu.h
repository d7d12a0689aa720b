#pragma once
// The layout of a dictation round: the window's three panels, a speaker
// square and an answer box per row in one column (sentences) or two
// (words), the two selection frames, the fitted font sizes and the answer
// length limit. Everything in twips.
#include "dictation/sanelu.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace dictation {

struct Sanelulaatikko {
    std::int32_t Vasen = 0;
    std::int32_t Ylä = 0;
    std::int32_t Leveys = 0;
    std::int32_t Korkeus = 0;
};

// What the layout needs: the window, the bars, the round.
struct Sanelun_mitat {
    std::int32_t Leveys = 0;          // W
    std::int32_t Korkeus = 0;         // H
    std::int32_t Otsikon_ala = 0;     // C: caption bar's top plus its height
    std::int32_t Otsikon_korkeus = 0; // c
    std::int32_t Palkin_korkeus = 0;  // b
    std::int32_t Näytön_pikselit = 0; // screen width in pixels
    int Rivejä = 0;                   // R
    std::int16_t Tyyppi = 1;          // 1 words (two columns), 2 sentences
    QString Levein_teksti;            // trimmed by the layout
    int Pisin_vastaus = 0;            // L, characters
};

struct Sanelun_asettelu {
    Sanelulaatikko Kuvapaneeli[2];
    bool Oikea_sarake = false; // the right speaker column is shown
    Sanelulaatikko Paneeli;
    std::int32_t Sivu = 0; // S, the side of a speaker square
    int Riviä = 0;         // lines on screen
    // Per row: its column (0 left, 1 right), its picture back in that column,
    // its answer box (the feedback box has the same rectangle) in the panel.
    std::vector<int> Sarake;
    std::vector<Sanelulaatikko> Kuvatausta;
    std::vector<Sanelulaatikko> Teksti;
    Sanelulaatikko Valinta0; // in the panel, around answer box 0
    Sanelulaatikko Valinta1; // in the left column, around picture back 0
    float Apun_koko = 8.25f; // the measuring label after the line fit and box fit
    float Fontin_koko = 8.25f;
    int Enimmäispituus = 0; // characters an answer box accepts
};

// Lays the round out, fitting the measuring label by `mittari`. Rows of an
// odd count all get a line: the last line of word dictation then holds one
// row, on the left.
Sanelun_asettelu Asettele_sanelu(const Sanelun_mitat& m, const Sanelumittari& mittari);

// The speaker inside its picture back: 70 in from the left and top, 130
// from the right and bottom.
Sanelulaatikko Kaiutin_taustassa(const Sanelulaatikko& tausta);

} // namespace dictation
