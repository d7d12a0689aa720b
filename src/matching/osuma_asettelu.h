#pragma once
// The layout arithmetic of the hit window in twips: the device panel, the
// picture strip, the speed slider, the word labels, the listening panel and
// the mode selector, for any window size.
#include <QRectF>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace matching {

constexpr int Osumalaatikoita = 10; // the picture boxes P2 and the labels L1

struct Osumalomakkeen_asettelu {
    QRectF Paneeli;
    QRectF Osuma_Pohja; // within Paneeli
    QRectF picNopeus_pohja;
    QRectF picMIINUS;
    QRectF picPLUS;
    double Kuvakoko = 0; // the side of a moving picture
    int Kuvia_rivissä = 0;
    int Tekstilaatikoita = 0;
    int Laatikoita_rivissä = 0;
    std::array<QRectF, Osumalaatikoita> L1{}; // the labels in use, before the font is fitted
    QRectF Kuuntelu_pohja;
    QRectF Lausu_ääniosuma; // within Kuuntelu_pohja
    // False with fewer than four items in play: nothing below the strip is laid out.
    bool valmis = false;
};

// Asettele_osumalomake for a window of the given size; the caption bar's top
// and height and the button bar's height are the bars'.
Osumalomakkeen_asettelu Asettele_osumalomake(double leveys, double korkeus, double otsikon_ylä,
                                             double otsikon_korkeus, double palkin_korkeus,
                                             int paikkoja, std::int16_t harjoitustila);

// Aseta_kuvalaatikot: the left edge of picture box i; every box has Top 100.
double Kuvan_vasen(int i, double kuvakoko);

// Laske_Osuma_Tekstifontti: the largest size from 30 down at which every
// text fits the label; 8 when none fits at 9. The measure gives a text's
// width and height in twips at a size.
struct Tekstifontti {
    int koko = 30;
    double korkein = 0;
};
using Osumamittari = std::function<std::pair<double, double>(const QString& teksti, int koko)>;
Tekstifontti Laske_Osuma_Tekstifontti(const std::vector<QString>& tekstit, double leveys,
                                      double korkeus, const Osumamittari& mittari);

// The mode selector, drawn for an 800 x 600 screen: its size in twips for a
// window of the given size on a screen of the given size (twips).
QSizeF Valitsimen_koko(double leveys, double korkeus, double näytön_leveys, double näytön_korkeus);
// The two mode buttons within the selector: 0 listening, 1 reading.
QRectF Tyyppinapin_alue(int nappi, QSizeF valitsin);

} // namespace matching
