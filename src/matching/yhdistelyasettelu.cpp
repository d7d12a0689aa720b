/*
 * Turns the window's size, the number of items and the measured text widths into positions and
 * sizes. The row grid comes first, since the word column, its width limit and the lightened bands
 * are all worked out from its U, S and rectangles. The font search measures text through a
 * callback, and no state is kept between calls.
 */
#include "matching/yhdistelyasettelu.h"

#include "platform/vb.h"

#include <algorithm>
#include <numeric>

namespace matching {

int Reunayksikkö(int näytön_leveys_px) {
    return näytön_leveys_px / 10;
}

Rivien_mitat Laske_rivit(int näytön_leveys_px, int leveys, int korkeus, int n) {
    Rivien_mitat m;
    const int U = Reunayksikkö(näytön_leveys_px);
    m.U = U;
    const auto pyöristä = [](double v) { return static_cast<int>(platform::roundHalfEven(v)); };
    // The side wanted by the width is capped by the height: with U 100, an area of 10000 x 7000
    // and 5 items, 1300 gives way to 6100 / 6 = 1016.
    int S = pyöristä(leveys * 0.08 + 5.0 * U);
    const int korkeussääntö = pyöristä(korkeus - (n + 4.0) * U) / (n + 1);
    if (korkeussääntö < S) S = korkeussääntö;
    // The height the pictures leave is split into n + 4 gaps: two above the first row, n - 1
    // between rows and three below the last. In the same example 1920 / 9 gives 213.
    const int G = pyöristä(korkeus - double(n) * S) / (n + 4);
    if (S < 0) S = 0;
    m.S = S;
    m.G = G;
    m.H1 = static_cast<int>(platform::Int(S * 0.4));
    m.kuvat.assign(static_cast<size_t>(n) + 1, QRect());
    m.kehykset.assign(static_cast<size_t>(n) + 1, QRect());
    m.lauseet.assign(static_cast<size_t>(n) + 1, QRect());
    int t = 2 * G;
    const int lauseleveys = pyöristä(leveys * 0.6 - 4.0 * U);
    for (int i = 1; i <= n; ++i) {
        const QRect kuva(2 * U, t, S, S);
        t += S + G;
        m.kuvat[static_cast<size_t>(i)] = kuva;
        m.kehykset[static_cast<size_t>(i)] =
            QRect(kuva.x() - 100, kuva.y() - 100, S + 200, S + 200);
        m.lauseet[static_cast<size_t>(i)] =
            QRect(5 * U + S, kuva.y() - 100 + S / 10 + 200, lauseleveys, 2 * m.H1);
    }
    return m;
}

int Seuraava_fonttikoko(int koko) {
    if (koko <= 20) return koko - 1;
    if (koko <= 30) return koko - 2;
    return koko - 4;
}

Sovitus Sovita_lause(const QString& teksti, int leveys, int korkeus, int H1,
                     const Rivimittari& mitta) {
    // The sizes tried are 48, 44, 40, 36, 32, 28, 26, 24, 22, 20, 19 and so on down by one.
    for (int koko = 48;; koko = Seuraava_fonttikoko(koko)) {
        if (koko < Pienin_lausekoko) return {Pienin_lausekoko, false};
        QString rivi;
        int rivejä = 1;
        qsizetype alku = 0;
        bool liian_suuri = false;
        for (;;) {
            if (mitta(rivi, koko).second > korkeus) {
                liian_suuri = true;
                break;
            }
            const qsizetype p = teksti.indexOf(u' ', alku);
            // The blank stays at the end of its word, so it counts in the measured width.
            const QString sana = p < 0 ? teksti.mid(alku) : teksti.mid(alku, p - alku + 1);
            rivi += sana;
            const auto [w, h] = mitta(rivi, koko);
            const bool yli = w > leveys;
            // A line taller than H1 leaves no room for a second one, so at such a size the text
            // has to stay on one line.
            if (yli && h > H1) {
                liian_suuri = true;
                break;
            }
            if (yli && rivejä == 1) {
                // The word begins the second line.
                rivejä = 2;
                rivi = sana;
            } else if (yli) {
                liian_suuri = true;
                break;
            }
            if (p < 0) break;
            alku = p + 1;
        }
        if (!liian_suuri) return {koko, true};
    }
}

double Varjon_siirto(double fonttikoko) {
    if (fonttikoko < 16) return 9.5;
    if (fonttikoko <= 18) return 14.5;
    return 20;
}

int Sanojen_vasen(const Rivien_mitat& m, int pisin_lauseleveys) {
    const int lauseen_vasen = m.lauseet.size() > 1 ? m.lauseet[1].x() : 5 * m.U + m.S;
    return pisin_lauseleveys + lauseen_vasen + 2 * m.U;
}

int Sanan_yläreuna(const Rivien_mitat& m, int j, int sanan_korkeus) {
    // Centred in S from the frame's top, which puts the word's middle 100 above the picture's.
    return m.kehykset.at(static_cast<size_t>(j)).y() + (m.S - sanan_korkeus) / 2;
}

int Sanan_leveysraja(const Rivien_mitat& m, int leveys) {
    return static_cast<int>(platform::roundHalfEven(leveys * 0.27 - 2.0 * m.U));
}

std::vector<Kaista> Vaalennuskaistat(const Rivien_mitat& m, int leveys, int kuvan_vasen,
                                     int pisin_lauseleveys) {
    if (leveys <= 0) return {};
    // The second band's width is W - e written out, so the bands meet at e: 6500 of 10000 gives 0
    // to 0.65, then 0.65 to 1.
    const double e = kuvan_vasen + m.S + pisin_lauseleveys + 5.0 * m.U;
    const double W = leveys;
    return {{0, e / W, 0.7},
            {e / W, (W - 5.0 * m.U - kuvan_vasen - m.S - pisin_lauseleveys) / W, 0.5}};
}

std::vector<int> Sekoita_sanat(int n, platform::Random& satunnainen) {
    // A negative n gives just entry 0.
    std::vector<int> r(static_cast<size_t>(std::max(0, n)) + 1);
    std::iota(r.begin(), r.end(), 0);
    // Fisher-Yates over entries 1..n.
    for (int i = n; i > 1; --i)
        std::swap(r[static_cast<size_t>(i)], r[static_cast<size_t>(satunnainen.between(1, i))]);
    return r;
}

} // namespace matching
