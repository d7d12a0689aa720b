#pragma once
// Where the dictionary window's controls stand, in twips: the design places,
// the German edition's wide foreign side without the picture panel, and the
// entry text's field between the painted frame buttons; the caption and the
// flag of the edition's language.
#include <QRect>
#include <QString>

namespace dictionary {

struct Sanakirjan_asettelu {
    int leveys = 9345; // the window
    int korkeus = 2955;
    QString otsikko;
    // The hidden flag image whose picture the foreign flag takes; empty: none.
    QString vieras_lippu;
    bool kuvapaneeli_näkyy = true;
    bool soittonappi_näkyy = true;
    // Paint state of the sound button: 0 painted, 2 not painted.
    int Soittonapin_tila = 0;

    QRect Suomenlippu{60, 0, 480, 480};
    QRect Suomalainen_teksti{600, 60, 3315, 375};
    QRect Lista_suomi{60, 480, 3855, 1530};
    QRect Picture1{3955, 548, 1395, 1395};
    QRect Kuva{0, 0, 1305, 1305};
    QRect Englanninlippu{8760, 0, 480, 480};
    QRect Englantilainen_teksti{5400, 60, 3315, 375};
    QRect Lista_englanti{5400, 480, 3855, 1530};
    QRect im_poistu{180, 2280, 615, 555};
    QRect IM_SOITA{1060, 2280, 615, 555};
    QRect IM_PALAA{8610, 2280, 615, 555};
    QRect SKinfo{1870, 2310, 6495, 475};
    QRect lSovitus{1920, 2040, 75, 195};
};

// The frame's measures in pixels: the width of a frame button and of the
// frame's left end piece, and the window's inner width.
struct Kehyksen_mitat {
    int napin_leveys = 0;
    int vasen_pää = 0;
    int sisäleveys = 0;
};

// The layout at load and activation. Kieli is the language's name ("saksa"),
// kielikoodi its code ("GER").
Sanakirjan_asettelu Asettele_sanakirja(const QString& kieli, const QString& kielikoodi,
                                       bool äänet_käytössä, const Kehyksen_mitat& kehys);

} // namespace dictionary
