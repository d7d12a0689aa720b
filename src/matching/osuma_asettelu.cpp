/*
 * Computes where the parts of the hit window go, in twips, from the window size and the measures
 * of its bars. Positions designed for 800 x 600 are scaled to the panel; picture size, label rows
 * and listening panel then follow from the scaled strip and panel, in that order. The other
 * functions place a picture box, fit a font through the caller's measure and size the mode
 * selector. No state is kept between calls.
 */
#include "matching/osuma_asettelu.h"

#include "platform/twips.h"
#include "platform/vb.h"

#include <algorithm>
#include <cmath>

namespace matching {

namespace {

// A design measure of 800 x 600 laid over the panel, stored as single precision.
QRectF suunnittelu(double vasen, double ylä, double leveys, double korkeus, double W, double H) {
    const auto x = [W](double m) { return static_cast<double>(static_cast<float>(m / 800 * W)); };
    const auto y = [H](double m) { return static_cast<double>(static_cast<float>(m / 600 * H)); };
    return QRectF(x(vasen), y(ylä), x(leveys), y(korkeus));
}

} // namespace

Osumalomakkeen_asettelu Asettele_osumalomake(double leveys, double korkeus, double otsikon_ylä,
                                             double otsikon_korkeus, double palkin_korkeus,
                                             int paikkoja, std::int16_t harjoitustila) {
    Osumalomakkeen_asettelu a;
    a.Paneeli = QRectF(0, otsikon_korkeus + otsikon_ylä - 10, leveys,
                       korkeus - otsikon_korkeus - palkin_korkeus + 100);
    const double W = a.Paneeli.width();
    const double H = a.Paneeli.height();
    a.Osuma_Pohja = suunnittelu(102, 115, 587, 168, W, H);
    a.picNopeus_pohja = suunnittelu(217, 413, 355, 30, W, H);
    a.picMIINUS = suunnittelu(185, 415, 26, 27, W, H);
    a.picPLUS = suunnittelu(577, 415, 28, 27, W, H);

    // With a panel 12000 wide and 9000 high the strip is 8805 x 2520, so a picture's side is 2320.
    a.Kuvakoko = platform::roundHalfEven(a.Osuma_Pohja.height() - 200);
    const auto leveysKok =
        static_cast<std::int32_t>(platform::roundHalfEven(a.Osuma_Pohja.width()));
    // Two pictures more than the whole steps that fit: 8805 / 2420 gives 3, plus 2 makes 5. The
    // cap of 9 stays within the ten boxes.
    a.Kuvia_rivissä =
        std::min(9, platform::IntDiv(leveysKok, static_cast<std::int32_t>(a.Kuvakoko) + 100) + 2);
    if (paikkoja < a.Kuvia_rivissä) a.Kuvia_rivissä = paikkoja;
    if (paikkoja < 4) return a;

    const bool sanat = harjoitustila == 0;
    a.Laatikoita_rivissä = sanat ? 3 : 1;
    a.Tekstilaatikoita = sanat ? 6 : 3;
    const double jakaja = sanat ? 2 : 3;
    const int korjaus = sanat ? 600 : 400;
    // In a panel 12000 wide, words get 9600 / 3 - 600 = 2600 and sentences 9600 - 400 = 9200.
    const int laatikon_leveys =
        platform::IntDiv(static_cast<std::int32_t>(platform::roundHalfEven(W * 0.8)),
                         a.Laatikoita_rivissä) -
        korjaus;
    for (int i = 0; i < a.Tekstilaatikoita; ++i) {
        QRectF& r = a.L1[static_cast<size_t>(i)];
        // The rows together take 0.13 of the panel height, as two rows of words or three rows of
        // sentences.
        const double k = H * (0.13 / jakaja);
        if (i < a.Laatikoita_rivissä) {
            r = QRectF(W * 0.1 + i * 200 + 500 + double(i) * laatikon_leveys, 310.0 / 600 * H,
                       laatikon_leveys, k);
        } else {
            const QRectF& y = a.L1[static_cast<size_t>(i - a.Laatikoita_rivissä)];
            r = QRectF(y.left(), y.top() + y.height(), laatikon_leveys, k);
        }
    }
    const double kl = H * 0.15;
    a.Kuuntelu_pohja = QRectF((W - kl) / 2, a.L1[0].top() - a.L1[0].height() / 4, kl, kl);
    a.Lausu_ääniosuma = QRectF(75, 75, kl - 200, kl - 200);
    a.valmis = true;
    return a;
}

// Box 0 starts one whole step left of the strip, so it slides into view from outside.
double Kuvan_vasen(int i, double kuvakoko) {
    return (i - 1) * (kuvakoko + 100);
}

Tekstifontti Laske_Osuma_Tekstifontti(const std::vector<QString>& tekstit, double leveys,
                                      double korkeus, const Osumamittari& mittari) {
    Tekstifontti f;
    // Size 9 is the last one measured; when it fails, 8 is returned unmeasured and korkein still
    // holds the height at 9. An empty list fits at once at 30.
    for (int s = 30;; --s) {
        double levein = 0;
        double korkein = 0;
        for (const QString& t : tekstit) {
            const auto [w, h] = mittari(t, s);
            levein = std::max(levein, platform::roundHalfEven(w));
            korkein = std::max(korkein, platform::roundHalfEven(h));
        }
        f.korkein = korkein;
        if (levein <= leveys && korkein <= korkeus) {
            f.koko = s;
            return f;
        }
        if (s - 1 < 9) {
            f.koko = 8;
            return f;
        }
    }
}

QSizeF Valitsimen_koko(double leveys, double korkeus, double näytön_leveys, double näytön_korkeus) {
    constexpr double tpp = platform::kTwipsPerPixel;
    // The screen's scale against 800 x 600 is divided out, so a window filling the screen gets a
    // selector of 316 x 144 pixels at any resolution.
    const auto sx = static_cast<float>(näytön_leveys / (tpp * 800));
    const auto sy = static_cast<float>(näytön_korkeus / (tpp * 600));
    return QSizeF(leveys / sx * 316 / 800, korkeus / sy * 144 / 600);
}

QRectF Tyyppinapin_alue(int nappi, QSizeF v) {
    const double w = v.width();
    const double h = v.height();
    if (nappi == 0) return QRectF(43.0 / 316 * w, 29.0 / 144 * h, 110.0 / 316 * w, 102.0 / 144 * h);
    return QRectF(160.0 / 316 * w, 29.0 / 144 * h, 116.0 / 316 * w, 102.0 / 144 * h);
}

} // namespace matching
