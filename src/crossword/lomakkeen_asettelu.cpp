/*
 * Computes the crossword window's rectangles from a few sizes, without touching a widget.
 * Asettele_ristikkolomake fixes the two side frames first, then the grid box between them, and
 * derives the slots, the clue line and the background bands from those. The other functions read
 * the finished layout or the word list.
 */
#include "crossword/lomakkeen_asettelu.h"

#include "platform/vb.h"

#include <algorithm>

namespace crossword {

Ristikkolomakkeen_asettelu Asettele_ristikkolomake(double W, double H, double C, double P,
                                                   double vihjeen_korkeus) {
    using platform::roundHalfEven;
    Ristikkolomakkeen_asettelu a;
    const double kehyksen_korkeus = H - C - P + 100;
    const double vasen_leveys = W * 0.1;
    a.vasen_kehys = QRectF(0, C, vasen_leveys, kehyksen_korkeus);
    const double oikea_leveys = W * 0.1 + 10;
    a.oikea_kehys = QRectF(W - oikea_leveys, C, oikea_leveys, kehyksen_korkeus);
    // The box takes the width the frames leave, so the three together fill W: 1200, 9590 and 1210
    // for a W of 12000.
    a.pohja = QRectF(vasen_leveys, C, a.oikea_kehys.left() - vasen_leveys, kehyksen_korkeus);

    const int s = static_cast<int>(roundHalfEven(vasen_leveys - 100));
    const int korkeus = static_cast<int>(roundHalfEven(kehyksen_korkeus - 50));
    a.paikan_koko = s;
    // The test keeps a very narrow window from dividing by zero or a negative number. With s =
    // 1100 and a frame height of 8000, 7950 / 1150 gives 6 slots.
    a.paikkoja = s + 50 > 0 ? std::clamp(korkeus / (s + 50), 0, 12) : 0;
    const int n = a.paikkoja;
    // Half of what n slots and n + 1 gaps of 50 leave over: (8000 - 350 - 6600) / 2 = 525.
    a.ylämarginaali =
        static_cast<int>(roundHalfEven((kehyksen_korkeus - 50.0 * (n + 1) - double(s) * n) / 2));
    for (int i = 1; i <= n; ++i) {
        const double vasen = s * 0.25 / 2 + 50;
        // The picture is three quarters of the slot size, so an eighth of s on either side centres
        // it in the slot. The holder then reaches 100 beyond the picture.
        const double ylä = s * 0.25 / 2 + a.ylämarginaali + double(s) * (i - 1) + 50.0 * i;
        a.pitimet.emplace_back(vasen - 100, ylä - 100, s * 0.75 + 200, s * 0.75 + 200);
    }
    a.kuva = QRectF(50, 50, s * 0.75, s * 0.75);
    a.valinta = QRectF(50, 0, s, s);
    a.valinta2 = QRectF(50, 50, s - 100, s - 100);

    a.vihje =
        QRectF(50, a.pohja.height() - vihjeen_korkeus - 50, a.pohja.width() - 100, vihjeen_korkeus);
    a.varjo = a.vihje.translated(20, 20);
    a.tausta = QRectF(a.vasen_kehys.left(), a.vasen_kehys.top(),
                      vasen_leveys + a.pohja.width() + oikea_leveys, kehyksen_korkeus);

    // The grid is lightened less than the picture columns.
    const double raja = (vasen_leveys + 50) / W;
    const double keski = (a.pohja.width() - 100) / W;
    // Each side band reaches 50 into the grid box and the middle one is 100 shorter, so the
    // fractions add up to 1 without a gap.
    a.kaistat = {Vaalennuskaista{0, raja, 0.7}, Vaalennuskaista{raja, keski, 0.5},
                 Vaalennuskaista{raja + keski, (oikea_leveys + 50) / W, 0.7}};
    return a;
}

double Valinnan_yläreuna(const Ristikkolomakkeen_asettelu& a, int paikka) {
    // Slots 13 and up lie in the right frame and share the holders of the left: slot 13 uses
    // holder 1.
    const int i = paikka > 12 ? paikka - 12 : paikka;
    if (i < 1 || i > static_cast<int>(a.pitimet.size())) return 0;
    return a.pitimet[static_cast<size_t>(i - 1)].top() - 50;
}

QString Pisin_vihje(const std::vector<Ristikkosana>& sanat) {
    QString pisin;
    bool ensimmäinen = true;
    for (const Ristikkosana& s : sanat) {
        // The strict comparison keeps the earlier of two equally long clues.
        if (ensimmäinen || s.Vihje.size() > pisin.size()) pisin = s.Vihje;
        ensimmäinen = false;
    }
    return pisin;
}

int Vihjeen_leveysraja(const Ristikkolomakkeen_asettelu& a) {
    return static_cast<int>(platform::roundHalfEven(a.pohja.width() * 0.8));
}

} // namespace crossword
