/*
 * Computes sizes, zoom and scroll bar values for the help and report windows from plain numbers,
 * without touching a window. Asettele_apuikkuna works in a chain: the width gives the height, the
 * height the zoom, and the zoom the page width and scroll range, so its steps cannot be reordered.
 */
#include "help/ikkunamitat.h"

#include "platform/vb.h"

#include <algorithm>

namespace help {

namespace {

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int pyöristä(double v) {
    return static_cast<int>(platform::roundHalfEven(v));
}

} // namespace

// On a screen 20000 wide, the result stays between 8000 and 14000.
int Apuikkunan_leveys(int leveys, int näytön_leveys) {
    const double ylä = 0.7 * näytön_leveys;
    const double ala = 0.4 * näytön_leveys;
    double w = leveys;
    if (w >= ylä) w = ylä;
    if (w < ala) w = ala;
    return pyöristä(w);
}

int Zoomi_korkeudesta(int korkeus, int zoomi, double prosenttia_sadalta, int alaraja) {
    // The last test admits heights up to 13333, whatever percentage is passed. A height of 8000 at
    // 2.2 gives zoom 176.
    if (korkeus > alaraja && zoomi > 10 && zoomi < 401 && (korkeus / 100.0) * 3 <= 400)
        return pyöristä((korkeus / 100.0) * prosenttia_sadalta);
    return zoomi;
}

Apuikkunan_asettelu Asettele_apuikkuna(const Apuikkunan_syöte& s) {
    Apuikkunan_asettelu a;
    a.leveys = Apuikkunan_leveys(s.leveys, s.näytön_leveys);
    a.korkeus = pyöristä(a.leveys / 1.5);
    const int tausta = a.korkeus - s.kehyksen_korkeus;
    a.tekstin_korkeus = a.korkeus > 1999 ? std::max(0, tausta - s.tekstin_ylä) : 0;
    a.vierityspalkin_vasen = a.leveys - s.vierityspalkin_leveys;
    a.tekstin_leveys = std::max(0, a.leveys - s.vierityspalkin_leveys);
    a.zoomi = Zoomi_korkeudesta(a.korkeus, s.zoomi, 2.2, 502);
    // The division needs a zoom other than zero; Zoomi_korkeudesta returns an out-of-range zoom
    // unchanged.
    const int w =
        pyöristä((100.0 / a.zoomi) * a.tekstin_leveys) + s.vasen_marginaali + s.oikea_marginaali;
    a.sivun_leveys = w - 100 >= 3000 ? w : s.sivun_leveys;
    // The steps follow the maximum the bar had before this layout.
    a.pieni_askel = s.pieni_askel;
    a.suuri_askel = s.suuri_askel;
    // At a text height of exactly 5000 neither branch applies and the steps stay as they were.
    if (s.maksimi > 1000 && a.tekstin_korkeus > 5000) {
        a.pieni_askel = pyöristä(s.maksimi / 5.0);
        a.suuri_askel = pyöristä(s.maksimi / 2.0);
    } else if (s.maksimi > 1000 && a.tekstin_korkeus < 5000) {
        a.pieni_askel = pyöristä(s.maksimi / 3.0);
        a.suuri_askel = pyöristä(s.maksimi / 2.0);
    }
    const int N = pyöristä(a.zoomi / 100.0 * s.dokumentin_korkeus);
    const int V = a.tekstin_korkeus - s.tekstin_ylä;
    a.vierityspalkki = V < N;
    // Zero or negative when the document fits, in which case the bar is not shown.
    a.maksimi = N - V;
    return a;
}

int Raportin_zoomi_leveyteen(int zoomi, int tekstin_leveys, int dokumentin_leveys) {
    // Captures zoomi by reference, so each pass measures with the lowered value. A document 10000
    // wide in a text area of 9000 ends at 89, since equal widths do not count as fitting.
    auto W = [&] { return pyöristä(zoomi / 100.0 * dokumentin_leveys); };
    while (tekstin_leveys <= W() && zoomi > Pienin_zoomi)
        --zoomi;
    return zoomi;
}

Raportin_vieritys Raportin_vierityspalkki(int dokumentin_korkeus, int tekstin_korkeus, int zoomi,
                                          int pieni_askel, int suuri_askel) {
    Raportin_vieritys v;
    // The range is in document units at 100 %, so the text height is divided by the zoom: 20000 -
    // 6000 / 0.5 = 8000, with steps 800 and 3000.
    v.maksimi = pyöristä(dokumentin_korkeus - tekstin_korkeus / (zoomi / 100.0));
    v.pieni_askel = pieni_askel;
    v.suuri_askel = suuri_askel;
    if (tekstin_korkeus - 53 * 15 < dokumentin_korkeus) {
        v.näkyy = true;
        v.pieni_askel = pyöristä(v.maksimi / 10.0);
        v.suuri_askel = pyöristä(tekstin_korkeus / 2.0);
    }
    return v;
}

} // namespace help
