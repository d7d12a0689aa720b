#pragma once
// The layout arithmetic of the help and report windows, in twips: the help
// window's width limits, aspect and zoom, the report's zoom fitting, and
// their scroll bars.
namespace help {

// The help window's layout from its width.
struct Apuikkunan_syöte {
    int leveys = 0;        // window width asked for
    int näytön_leveys = 0; // screen width
    int tekstin_ylä = 0;   // the text control's top
    int vierityspalkin_leveys = 255;
    int kehyksen_korkeus = 795; // the bottom strip
    int zoomi = 100;            // the text's zoom now
    int sivun_leveys = 0;       // the page width now
    int vasen_marginaali = 0;
    int oikea_marginaali = 0;
    int dokumentin_korkeus = 0; // at 100 %
    int maksimi = 0;            // the scroll bar's maximum now
    int pieni_askel = 1;
    int suuri_askel = 1;
};

struct Apuikkunan_asettelu {
    int leveys = 0;
    int korkeus = 0;
    int tekstin_leveys = 0;
    int tekstin_korkeus = 0;
    int vierityspalkin_vasen = 0;
    int zoomi = 100;
    int sivun_leveys = 0;
    bool vierityspalkki = false;
    int maksimi = 0;
    int pieni_askel = 1;
    int suuri_askel = 1;
};

// The width kept between 40 % and 70 % of the screen's width.
int Apuikkunan_leveys(int leveys, int näytön_leveys);

// The zoom that follows the window's height (per 100 twips of height), or
// the zoom as it is when the window is too low, the zoom out of range or
// the window too tall.
int Zoomi_korkeudesta(int korkeus, int zoomi, double prosenttia_sadalta, int alaraja);

Apuikkunan_asettelu Asettele_apuikkuna(const Apuikkunan_syöte& s);

// The report's zoom lowered one percent at a time until a page width fits
// the text area; never below Pienin_zoomi, so a page that never fits ends
// the lowering there.
constexpr int Pienin_zoomi = 10;
int Raportin_zoomi_leveyteen(int zoomi, int tekstin_leveys, int dokumentin_leveys);

struct Raportin_vieritys {
    bool näkyy = false;
    int maksimi = 0;
    int pieni_askel = 1;
    int suuri_askel = 1;
};
// The report's scroll bar from the document height at 100 % and the text
// control's height; shown when the text area less the strip is lower than
// the document.
Raportin_vieritys Raportin_vierityspalkki(int dokumentin_korkeus, int tekstin_korkeus, int zoomi,
                                          int pieni_askel, int suuri_askel);

} // namespace help
