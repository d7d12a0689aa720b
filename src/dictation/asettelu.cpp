/*
 * Turns the window's measurements and row count into the rectangles and font sizes of a dictation
 * round. The side panels come first, because their width and height bound the speaker square,
 * whose side then sets the row spacing. Answer boxes start with a provisional height that feeds
 * the font fitting, and are resized and centred on their squares afterwards. Nothing is kept
 * between calls.
 */
#include "dictation/asettelu.h"

#include "dictation/sanelu.h"
#include "platform/vb.h"
#include "startup/apurutiinit.h"

#include <algorithm>

namespace dictation {

namespace {

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
std::int32_t pyöristä(double v) {
    return static_cast<std::int32_t>(platform::roundHalfEven(v));
}

Sanelulaatikko kehys(const Sanelulaatikko& l) {
    return {l.Vasen - 50, l.Ylä - 50, l.Leveys + 100, l.Korkeus + 100};
}

} // namespace

Sanelulaatikko Kaiutin_taustassa(const Sanelulaatikko& t) {
    return {70, 70, t.Leveys - 200, t.Korkeus - 200};
}

Sanelun_asettelu Asettele_sanelu(const Sanelun_mitat& m, const Sanelumittari& mittari) {
    Sanelun_asettelu a;
    const bool sanat = m.Tyyppi != 2;
    const std::int32_t W = m.Leveys;
    const std::int32_t korkeus = m.Korkeus - m.Otsikon_korkeus - m.Palkin_korkeus + 100;
    const std::int32_t sarake = pyöristä(0.1 * W);
    a.Kuvapaneeli[0] = {0, m.Otsikon_ala, sarake, korkeus};
    a.Kuvapaneeli[1] = {W - sarake - 10, m.Otsikon_ala, sarake, korkeus};
    a.Oikea_sarake = sanat;
    a.Paneeli = {sarake, m.Otsikon_ala, sanat ? a.Kuvapaneeli[1].Vasen - sarake : W - sarake,
                 korkeus};

    // The speaker grid.
    const int R = std::max(1, m.Rivejä);
    // Words pair up, so 5 rows need (5 + 1) / 2 = 3 lines.
    const int n = sanat ? (R + 1) / 2 : R;
    a.Riviä = n;
    std::int32_t S = pyöristä(sarake - 300.0);
    // Each line takes a square plus a 50 gap. With korkeus 8000 and n 8 this gives 944, so a 1200
    // square shrinks to 925.
    const std::int32_t h = pyöristä((korkeus - 50.0 - 50.0 * n) / n);
    if (S > h) S = pyöristä(0.98 * h);
    S = std::max<std::int32_t>(S, 1);
    a.Sivu = S;

    // The line fit: the largest size up to 48 at which the label is no higher than a line.
    const QString T = platform::Trim(m.Levein_teksti);
    float apu = 48;
    while (apu > 1 && mittari(T, apu).second > S)
        apu -= 1;
    const std::int32_t apuKorkeus = mittari(T, apu).second;

    // Halves the leftover height to centre the rows: korkeus 8000, S 1200 and n 5 give 850,
    // leaving 900 above the first square and below the last.
    const std::int32_t y0 = pyöristä((korkeus - 50.0 - (S + 50.0) * n) / 2);
    const std::int32_t PW = a.Paneeli.Leveys;
    const std::int32_t tekstiLeveys = sanat ? (PW - 1600) / 2 : PW - 800;
    const std::int32_t alkuKorkeus = pyöristä(0.9 * apuKorkeus);
    for (int k = 0; k < R; ++k) {
        const int linja = sanat ? k / 2 : k;
        const int sar = sanat ? k % 2 : 0;
        const std::int32_t ylä = y0 + 50 + (S + 50) * linja;
        const std::int32_t vasen = pyöristä((sarake - S) / 2.0);
        a.Sarake.push_back(sar);
        a.Kuvatausta.push_back({vasen, ylä, S, S});
        const std::int32_t tv = sar == 0 ? 400 : 400 + tekstiLeveys + 800;
        // The right box takes what remains, so an odd twip lands there: PW 10001 gives widths 4200
        // and 4201.
        a.Teksti.push_back({tv, ylä, sar == 0 ? tekstiLeveys : PW - 400 - tv, alkuKorkeus});
    }
    a.Valinta1 = kehys(a.Kuvatausta[0]);

    // Font fitting and the final heights.
    const std::int32_t BW = a.Teksti[0].Leveys;
    // Both font fits need this provisional height, which the loop below overwrites with H1.
    const std::int32_t B0 = a.Teksti[0].Korkeus;
    const std::int32_t px = m.Näytön_pikselit;
    const float koko1 = startup::Sovita_fonttikoko(T, QStringLiteral("Arial"),
                                                   pyöristä(BW - (2 * px) / 10), B0, 8, 60);
    a.Apun_koko = koko1;
    const std::int32_t H1 = mittari(T, koko1).second;
    a.Fontin_koko = startup::Sovita_fonttikoko(T, QStringLiteral("Arial"), pyöristä(BW - px),
                                               pyöristä(0.9 * B0), 8, 60);
    for (int k = 0; k < R; ++k) {
        Sanelulaatikko& t = a.Teksti[static_cast<size_t>(k)];
        t.Korkeus = H1;
        t.Ylä = a.Kuvatausta[static_cast<size_t>(k)].Ylä + platform::IntDiv(pyöristä(S - H1), 2);
    }
    // Must follow the loop, or the frame would surround the provisional box.
    a.Valinta0 = kehys(a.Teksti[0]);
    a.Enimmäispituus = m.Pisin_vastaus + 15;
    return a;
}

} // namespace dictation
