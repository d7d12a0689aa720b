#pragma once
// Printing the gap exercise: which print jobs come out for the printing mode
// and the pages chosen, and the numbered list that follows the document:
// the hint of every gap, or the choices of every gap of a choice exercise.
// The window prints what the exercise (aukkoharjoitus.h) lays out.
#include <QString>

#include <cstdint>
#include <vector>

namespace gapfill {

// One line of the list job. A line without its line end leaves the next text
// on the same line.
struct Tulostusrivi {
    QString Teksti;
    QString Fontti;
    double Koko = 0; // points, 0 the printer's own
    int Vasen = -1;  // twips from the left edge of the text, -1 where the line goes on
    bool Rivinvaihto = true;
    bool operator==(const Tulostusrivi&) const = default;
};

// A choice label beside the text: its caption and its Tag (the gap number,
// ";" and a sound number).
struct Tulostettava_valinta {
    QString Caption;
    QString Tag;
};

struct Tulostussuunnitelma {
    // The document's print jobs, each the pages it prints in order.
    std::vector<std::vector<int>> Asiakirjatyöt;
    // The list job; nothing comes out when it is empty.
    std::vector<Tulostusrivi> Lista;
};

// The jobs of a printing mode for the pages F..T and C copies.
std::vector<std::vector<int>> Asiakirjan_tulostustyöt(std::int16_t moodi, int mistä, int mihin,
                                                      int kopiot);

// The page margins while printing: the bottom grows to 1440 twips, the left
// loses the right margin.
struct Tulostusreunat {
    int vasen = 0;
    int ala = 0;
};
Tulostusreunat Tulostuksen_reunat(int vasen, int oikea);

} // namespace gapfill
