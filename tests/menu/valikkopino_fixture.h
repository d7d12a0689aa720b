#pragma once
// A small menu tree and a recording view for the navigation model.
#include "menu/valikkopino.h"

#include <QStringList>

#include <map>
#include <vector>

namespace menu_test {

struct Rivi {
    QString teksti;
    int kohde = 0;
    bool harjoitus = false;
};

// Menus by number, rows from 1; the position of exercise n is n + 100.
class Puu : public menu::Valikkorakenne {
  public:
    std::map<int, std::vector<Rivi>> valikot;

    int Rivimäärä(int m) const override {
        const auto it = valikot.find(m);
        return it == valikot.end() ? 0 : static_cast<int>(it->second.size());
    }
    bool On_harjoitus(int m, int r) const override { return rivi(m, r).harjoitus; }
    int Kohde(int m, int r) const override { return rivi(m, r).kohde; }
    QString Teksti(int m, int r) const override { return rivi(m, r).teksti; }
    int Harjoituksen_paikka(int n) const override { return n + 100; }

  private:
    const Rivi& rivi(int m, int r) const {
        static const Rivi tyhjä;
        const auto it = valikot.find(m);
        if (it == valikot.end() || r < 1 || r > static_cast<int>(it->second.size())) return tyhjä;
        return it->second[static_cast<size_t>(r - 1)];
    }
};

inline Rivi ali(const QString& t, int valikko) {
    return {t, valikko, false};
}
inline Rivi harj(const QString& t, int numero) {
    return {t, numero, true};
}

// menu 0: 1 -> menu 1, 2 -> menu 2, 3 exercise 7
// menu 1: 1 exercise 1, 2 -> menu 3, 3 exercise 2
// menu 2: 1 exercise 4
// menu 3: 1 exercise 5, 2 exercise 6
inline Puu pieniPuu() {
    Puu p;
    p.valikot[0] = {ali("1 Verbit", 1), ali("2 Substantiivit", 2), harj("3 Kertaus", 7)};
    p.valikot[1] = {harj("Preesens", 1), ali("Imperfekti", 3), harj("Perfekti", 2)};
    p.valikot[2] = {harj("Suku", 4)};
    p.valikot[3] = {harj("Vahvat", 5), harj("Heikot", 6)};
    return p;
}

// A chain deeper than five columns: menu k's row 1 opens menu k + 1.
inline Puu syväPuu() {
    Puu p;
    for (int k = 0; k < 6; ++k)
        p.valikot[k] = {ali(QStringLiteral("Syvemmälle"), k + 1), harj(QStringLiteral("H"), k + 1)};
    p.valikot[6] = {harj(QStringLiteral("Pohja"), 9)};
    return p;
}

class Näkymä : public menu::Valikkonäkymä {
  public:
    struct Piirto {
        int valikko, sarake, korostettu;
        bool nykyinen;
        int rivi;
    };
    std::vector<Piirto> piirrot;
    QStringList numerot;
    int tilarivit = 0;
    std::vector<std::pair<int, QString>> aloitukset;
    bool käynnissä = false;
    int rivikorkeus = 20;
    bool sulkeutuu = false;
    std::map<int, bool> näkyvyys;

    void Piirrä_valikko(int valikko, int sarake, int korostettu, bool nykyinen, int rivi) override {
        piirrot.push_back({valikko, sarake, korostettu, nykyinen, rivi});
    }
    void Aseta_näkyvyys(int sarake, bool näkyvä) override { näkyvyys[sarake] = näkyvä; }
    void Aseta_numerokenttä(const QString& teksti) override { numerot << teksti; }
    void Rakenna_tilarivi() override { ++tilarivit; }
    void Aloita_harjoitus(int numero, const QString& teksti) override {
        aloitukset.emplace_back(numero, teksti);
    }
    bool Harjoitus_käynnissä() const override { return käynnissä; }
    int Rivikorkeus() const override { return rivikorkeus; }
    bool Sulkeutuu_automaattisesti() const override { return sulkeutuu; }

    void tyhjennä() {
        piirrot.clear();
        numerot.clear();
        tilarivit = 0;
        aloitukset.clear();
    }
};

// One stop of a walk: column, menu and row.
struct Kohta {
    int syvyys, valikko, rivi;
    bool operator==(const Kohta& o) const {
        return syvyys == o.syvyys && valikko == o.valikko && rivi == o.rivi;
    }
};

// Every row of the tree in depth-first order from row 1 of menu 0, each row
// before the rows of its sub-menu; no deeper than five columns.
inline void syvyysjärjestys(const menu::Valikkorakenne& puu, int valikko, int syvyys,
                            std::vector<Kohta>& kohdat) {
    for (int r = 1; r <= puu.Rivimäärä(valikko); ++r) {
        kohdat.push_back({syvyys, valikko, r});
        if (!puu.On_harjoitus(valikko, r) && syvyys + 1 < menu::Valikkosarakkeita)
            syvyysjärjestys(puu, puu.Kohde(valikko, r), syvyys + 1, kohdat);
    }
}

// Presses Next until the walk is back at row 1 of column 0 (at most `raja`
// steps) and returns the stops, the start first.
inline std::vector<Kohta> seuraavaKierros(menu::Valikkopino& v, int raja) {
    std::vector<Kohta> kohdat{{v.Syvyys(), v.Sarakevalikko(v.Syvyys()), v.Valittu_rivi()}};
    for (int i = 0; i < raja; ++i) {
        v.Seuraava();
        const Kohta k{v.Syvyys(), v.Sarakevalikko(v.Syvyys()), v.Valittu_rivi()};
        if (k == kohdat.front()) break;
        kohdat.push_back(k);
    }
    return kohdat;
}

} // namespace menu_test
