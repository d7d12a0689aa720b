/*
 * Builds the placement screen as plain data in twips and keeps its label sizes in step with their
 * texts. The window's measures first become row geometry; from that the build lays out the
 * instruction words, then for each task a thumbnail, a row of pool words and a row of answer
 * places, and at the end shrinks the font if a row is too wide. Labels are placed from the right
 * edge of their neighbour, so a label has to be measured before the next one is placed. The
 * model's methods share the one screen, Näyttö, and find a word's two labels through the index
 * stored in the word.
 */
#include "placement/naytto.h"

#include "placement/sijoittelu.h"
#include "placement/sijoittelumalli.h"
#include "platform/clock.h"
#include "platform/twips.h"
#include "platform/vb.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace placement {

namespace {

// Measures with the screen's fonts: an auto-sizing label is as wide as its
// caption and as high as a line; a single border takes a pixel on every side,
// two with the 3-D look.
class Qt_mittari final : public Nimikemittari {
  public:
    // A size of zero or less falls back to 8 points, because Qt takes positive point sizes only.
    // Text width and line height are rounded up to whole pixels so that the caption is not cut,
    // and the border counts on both sides: a 3-D border adds four pixels to each dimension.
    Koko Mittaa(const QString& teksti, const Fontti& fontti, bool reunus,
                bool kolmiulotteinen) const override {
        QFont f(fontti.nimi);
        f.setPointSizeF(fontti.koko > 0 ? fontti.koko : 8.0);
        f.setBold(fontti.lihava);
        const QFontMetricsF m(f);
        const int reuna = reunus ? (kolmiulotteinen ? 2 : 1) : 0;
        const double leveys = std::ceil(m.horizontalAdvance(teksti)) + 2 * reuna;
        const double korkeus = std::ceil(m.height()) + 2 * reuna;
        return {platform::pixelsToTwips(static_cast<int>(leveys)),
                platform::pixelsToTwips(static_cast<int>(korkeus))};
    }
};

const Qt_mittari kQtMittari;

Nimike sanapohja() {
    Nimike n;
    n.Teksti = QStringLiteral("Label1");
    n.fontti = Fontti{QStringLiteral("Arial"), 14.25f, false};
    n.Väri = Nimikeväri::Pohja;
    return n;
}

Nimike ohjepohja() {
    Nimike n;
    n.Teksti = QStringLiteral("Ohje");
    n.fontti = Fontti{QStringLiteral("Arial"), 20.25f, true};
    n.Väri = Nimikeväri::Pohja;
    return n;
}

// A new element of an array as a copy of its template.
Nimike& uusi(std::vector<Nimike>& taulu) {
    // The template must exist, as front() of an empty array is undefined. The copy stays hidden
    // until its caller has placed it. The returned reference holds only until the array grows
    // again.
    Nimike n = taulu.front();
    n.Näkyvä = false;
    taulu.push_back(n);
    return taulu.back();
}

// Words are numbered from 1, so element 0 is no word of the task; at() throws on an index outside
// the array.
Sijoittelusana& tehtävänSana(Sijoittelutehtävä& t, int j) {
    return t.Sanat.at(static_cast<size_t>(j));
}

} // namespace

std::int32_t Pyöristä(double twipsit) {
    return static_cast<std::int32_t>(platform::roundHalfEven(twipsit));
}

Sijoittelunäyttö Tyhjä_näyttö() {
    Sijoittelunäyttö n;
    n.lblSana.push_back(sanapohja());
    n.lbl_Ohje.push_back(ohjepohja());
    // The thumbnail arrays also get an element 0, so that the thumbnail of task t is element t.
    n.picPikku.assign(1, Laatikko{});
    n.picPikkuPohja.assign(1, Laatikko{});
    return n;
}

const Nimikemittari& Näytön_nimikemittari() {
    return kQtMittari;
}

// Only the size changes. The left edge stays, so a longer caption moves Oikea() and the labels to
// the right must be placed anew.
void Sijoittelumalli::mittaa(Nimike& n) const {
    const auto k = mittari_.Mittaa(n.Teksti, n.fontti, n.Reunus, n.Kolmiulotteinen);
    n.Leveys = k.leveys;
    n.Korkeus = k.korkeus;
}

// The label is measured with a 3-D border even if it will be shown without one, so bordered and
// plain answers get the same top. A thumbnail at 1000 with side 1000, a label 400 high and a
// marker 200 high give 1500. The marker's size must be set beforehand, and the border is off
// afterwards, so asetaVastausnimikkeenAsu has to follow.
void Sijoittelumalli::asetaVastausnimikkeenYlä(Nimike& n, const Laatikko& kuva) const {
    Aseta_reunus(n, true, true);
    n.Ylä = Pyöristä(kuva.Ylä + kuva.Korkeus - n.Korkeus - Näyttö.Osoitin.Korkeus / 2.0);
    Aseta_reunus(n, false, false);
}

// An empty place gets a border when the items are pictures and none when they are words. A word
// given in advance has no border and takes the right-answer colour.
void Sijoittelumalli::asetaVastausnimikkeenAsu(Nimike& n, bool täytettävä, bool sanoina) const {
    if (täytettävä) {
        Aseta_reunus(n, !sanoina, true);
    } else {
        Aseta_reunus(n, false, true);
        n.Väri = Nimikeväri::Oikea;
    }
}

// Works from left to right: word i gets its new font, and with it its new width, before word i + 1
// is placed from its right edge. The first label of both rows keeps its left edge as the anchor.
void Sijoittelumalli::asetteleRivit(int t, float koko) {
    Sijoittelutehtävä& tt = tehtävä(t);
    const int N = tt.Sanamäärä;
    for (int i = 1; i <= N; ++i) {
        Nimike& allas = Allasnimike(t, i);
        Nimike& vastaus = Vastausnimike(t, i);
        Aseta_koko(allas, koko);
        Aseta_koko(vastaus, koko);
        if (i < N) {
            Allasnimike(t, i + 1).Vasen = allas.Oikea() + Tiedot.Sanaväli;
            Vastausnimike(t, i + 1).Vasen = vastaus.Oikea() + Tiedot.Sanaväli;
        }
    }
}

void Sijoittelumalli::Aseta_teksti(Nimike& n, const QString& teksti) const {
    n.Teksti = teksti;
    mittaa(n);
}

void Sijoittelumalli::Aseta_reunus(Nimike& n, bool reunus, bool kolmiulotteinen) const {
    n.Reunus = reunus;
    n.Kolmiulotteinen = kolmiulotteinen;
    mittaa(n);
}

void Sijoittelumalli::Aseta_koko(Nimike& n, float koko) const {
    n.fontti.koko = koko;
    mittaa(n);
}

Näytön_mitat Skaalaa_näyttö(std::int32_t näytön_leveys, std::int32_t näytön_korkeus,
                            std::int32_t otsikkopalkin_ylä, std::int32_t otsikkopalkin_korkeus,
                            std::int32_t palkin_korkeus, std::int32_t vierityspalkin_leveys,
                            std::int32_t twips_x, std::int32_t twips_y) {
    Näytön_mitat m;
    m.Näytön_leveys = näytön_leveys;
    m.Näytön_korkeus = näytön_korkeus;
    m.Otsikkopalkin_ala = otsikkopalkin_ylä + otsikkopalkin_korkeus;
    m.Otsikkopalkin_korkeus = otsikkopalkin_korkeus;
    // A provisional height, from which the row margin is taken (320); the build replaces it in its
    // own copy with the bottom of the last row.
    m.Pohjan_korkeus = 32000;
    m.Pohjan_leveys = näytön_leveys - vierityspalkin_leveys - 100;
    m.Sisäleveys = m.Pohjan_leveys;
    m.Vierityspalkin_leveys = vierityspalkin_leveys;
    m.Vierityspalkin_korkeus = näytön_korkeus - otsikkopalkin_korkeus - palkin_korkeus;
    m.Twips_x = twips_x;
    m.Twips_y = twips_y;
    return m;
}

// Each length is rounded before others are derived from it. A canvas 10000 wide and 32000 high
// gives margin 320, left edge 200, thumbnail side 1000, drop 200, row height 1400, first word at
// 1400 and line end at 9900. Rivien_viivat repeats part of these formulas, so a change here must
// be made there too.
Rivigeometria Laske_rivigeometria(std::int32_t W, std::int32_t H) {
    Rivigeometria g;
    g.marginaali = Pyöristä(0.01 * H);
    g.vasen_reuna = Pyöristä(0.02 * W);
    g.pikkukuvan_sivu = Pyöristä(0.1 * W);
    g.pikkukuvan_pudotus = Pyöristä(0.2 * g.pikkukuvan_sivu);
    g.rivin_korkeus = Pyöristä(1.4 * g.pikkukuvan_sivu);
    g.ekan_sanan_vasen = g.vasen_reuna + g.pikkukuvan_sivu + Pyöristä(0.02 * W);
    g.viivan_loppu = Pyöristä(0.85 * W) + g.ekan_sanan_vasen;
    g.osoittimen_pohja = Pyöristä(0.1 * g.rivin_korkeus);
    return g;
}

Arvonta Oletusarvonta() {
    return [](int ala, int ylä) { return platform::rng().between(ala, ylä); };
}

Nimike& Sijoittelumalli::Allasnimike(int t, int j) {
    return Näyttö.lblSana.at(static_cast<size_t>(sana(t, j).Sananimike));
}

const Nimike& Sijoittelumalli::Allasnimike(int t, int j) const {
    return Näyttö.lblSana.at(static_cast<size_t>(sana(t, j).Sananimike));
}

// A row's answer labels follow its pool labels directly. With three words the first row has pool
// labels 1 to 3 and answers 4 to 6, so the answer of word 2 is 2 + 3 = 5.
int Sijoittelumalli::Vastausnimikkeen_indeksi(int t, int j) const {
    return sana(t, j).Sananimike + tehtävä(t).Sanamäärä;
}

Nimike& Sijoittelumalli::Vastausnimike(int t, int j) {
    return Näyttö.lblSana.at(static_cast<size_t>(Vastausnimikkeen_indeksi(t, j)));
}

const Nimike& Sijoittelumalli::Vastausnimike(int t, int j) const {
    return Näyttö.lblSana.at(static_cast<size_t>(Vastausnimikkeen_indeksi(t, j)));
}

// A Fisher-Yates shuffle over the positions of the movable words; fixed words keep theirs. If word
// 2 of four is fixed, the list is 1, 3, 4 and the draws are from 0 to 2 and then 0 to 1. With
// fewer than two movable words nothing is drawn.
void Sijoittelumalli::Sekoita_sanat(int t, const Arvonta& arvo) {
    Sijoittelutehtävä& tt = tehtävä(t);
    std::vector<int> liikkuvat;
    for (int j = 1; j <= tt.Sanamäärä; ++j)
        if (tehtävänSana(tt, j).Kiinteä == 0) liikkuvat.push_back(j);
    for (int i = static_cast<int>(liikkuvat.size()) - 1; i >= 1; --i) {
        const int k = arvo(0, i);
        // A word moves with its own position, sound and hint; the screen fields
        // are still empty and both entries are movable.
        std::swap(tehtävänSana(tt, liikkuvat[static_cast<size_t>(i)]),
                  tehtävänSana(tt, liikkuvat[static_cast<size_t>(k)]));
    }
}

void Sijoittelumalli::Rakenna_sijoittelunäyttö(const Näytön_mitat& mitat, const Arvonta& arvo) {
    Sijoittelunäyttö& n = Näyttö;
    n.mitat = mitat;
    const std::int32_t W = mitat.Pohjan_leveys;
    const Rivigeometria g = Laske_rivigeometria(W, mitat.Pohjan_korkeus);
    n.geometria = g;
    const bool sanoina = On_sanasijoittelu();
    // The templates must be there before the resize, which would otherwise create bare labels
    // without font or caption.
    if (n.lblSana.empty()) n.lblSana.push_back(sanapohja());
    if (n.lbl_Ohje.empty()) n.lbl_Ohje.push_back(ohjepohja());
    n.lblSana.resize(1);
    n.lbl_Ohje.resize(1);
    n.picPikku.assign(1, Laatikko{});
    n.picPikkuPohja.assign(1, Laatikko{});
    n.Osoitin = Osoitinkuva{};
    n.kohtaosoitin = Kohtaosoitin{};

    // The instruction words, wrapped at the canvas's inner width.
    std::int32_t y = g.marginaali;
    const QStringList ohjesanat =
        platform::Trim(Tiedot.Sijoittelun_ohjeteksti).split(u' ', Qt::SkipEmptyParts);
    for (int i = 0; i < ohjesanat.size(); ++i) {
        Nimike& l = uusi(n.lbl_Ohje);
        Aseta_teksti(l, ohjesanat[i]);
        l.Väri = Nimikeväri::Sana;
        if (i == 0) {
            l.Vasen = g.vasen_reuna;
            l.Ylä = g.marginaali;
        } else {
            // The new label is already the last element, so the previous one is second from the
            // end.
            const Nimike& ed = n.lbl_Ohje[n.lbl_Ohje.size() - 2];
            l.Vasen = ed.Oikea() + 100;
            l.Ylä = ed.Ylä;
            // The right margin is as wide as the left one. A word that would cross it starts a new
            // line, 100 twips below the previous word's bottom.
            if (mitat.Sisäleveys - g.vasen_reuna < l.Oikea()) {
                l.Vasen = g.vasen_reuna;
                l.Ylä = ed.Ylä + ed.Korkeus + 100;
            }
        }
        l.Näkyvä = true;
    }
    if (n.lbl_Ohje.size() > 1) {
        const Nimike& viim = n.lbl_Ohje.back();
        y = Pyöristä(static_cast<double>(viim.Ylä) + viim.Korkeus + g.marginaali);
    }

    // The word size by the screen's width in pixels.
    const std::int32_t pikselit = mitat.Näytön_leveys / mitat.Twips_x;
    const float koko = pikselit < 1024 ? 16.0f : pikselit == 1024 ? 22.0f : 30.0f;
    // Set on the template before the rows are built, so that the word labels copied from it
    // inherit the size.
    n.lblSana[0].fontti.koko = koko;
    n.Sanakoko = koko;

    // The marker's size has to be known before the rows, since the tops of the answer labels
    // depend on it.
    const std::int32_t osoitin = Pyöristä(1.2 * g.osoittimen_pohja);
    n.Osoitin.Leveys = osoitin;
    n.Osoitin.Korkeus = osoitin;
    std::int32_t pohjan_korkeus = mitat.Pohjan_korkeus;

    for (int t = 1; t <= Tiedot.Tehtävien_määrä; ++t) {
        Sijoittelutehtävä& tt = tehtävä(t);
        const int N = tt.Sanamäärä;
        Sekoita_sanat(t, arvo);
        if (sanoina) {
            // Given words move to the front after the shuffle, and the stable partition keeps the
            // order within both groups: movable c, given A, movable b, given D becomes A, D, c, b.
            // Each given word then counts as placed at its own position, and from here on only
            // Siirrettävä tells it from the others, as Kiinteä is cleared.
            std::stable_partition(tt.Sanat.begin() + 1, tt.Sanat.begin() + 1 + N,
                                  [](const Sijoittelusana& s) { return s.Kiinteä != 0; });
            for (int k = 1; k <= N; ++k) {
                Sijoittelusana& s = tehtävänSana(tt, k);
                s.Siirrettävä = s.Kiinteä != 0 ? 0 : -1;
                s.Kiinteä = 0;
                if (s.Siirrettävä == 0) s.Sijoitettu = k;
            }
        } else {
            for (int k = 1; k <= N; ++k) {
                Sijoittelusana& s = tehtävänSana(tt, k);
                s.Siirrettävä = s.Kiinteä != 0 ? 0 : -1;
            }
        }
        pohjan_korkeus = y + g.rivin_korkeus + g.marginaali;

        Laatikko kuva{g.vasen_reuna, y + g.pikkukuvan_pudotus, g.pikkukuvan_sivu,
                      g.pikkukuvan_sivu};
        n.picPikku.push_back(kuva);
        n.picPikkuPohja.push_back(
            Laatikko{kuva.Vasen - 50, kuva.Ylä - 50, kuva.Leveys + 100, kuva.Korkeus + 100});

        for (int i = 1; i <= N; ++i) {
            Sijoittelusana& s = tehtävänSana(tt, i);
            // Read before the label is added, when the array's size equals the new label's index.
            s.Sananimike = static_cast<int>(n.lblSana.size());
            Nimike& l = uusi(n.lblSana);
            l.Raahattava = true;
            Aseta_teksti(l, s.Siirrettävä == -1 ? u' ' + platform::Trim(s.Sanateksti) + u' '
                                                : QString());
            if (sanoina) Aseta_reunus(l, true, true);
            l.Väri = Nimikeväri::Sana;
            if (i == 1) {
                l.Vasen = g.ekan_sanan_vasen;
            } else {
                const Nimike& ed = Allasnimike(t, i - 1);
                // A fixed word has an empty pool label that ends where the previous label ends, so
                // the next word follows after a single gap and no hole shows.
                l.Vasen = s.Kiinteä != 0 ? ed.Oikea() - l.Leveys : ed.Oikea() + Tiedot.Sanaväli;
            }
            l.Näkyvä = true;
            l.Ylä = kuva.Ylä;
        }
        // A second pass, because the answer index counts on the row's pool labels lying together
        // before its answers.
        for (int i = 1; i <= N; ++i) {
            Sijoittelusana& s = tehtävänSana(tt, i);
            Nimike& l = uusi(n.lblSana);
            l.Raahattava = true;
            asetaVastausnimikkeenYlä(l, kuva);
            if (s.Siirrettävä != 0) {
                Aseta_teksti(l, Tyhjä_paikka);
            } else {
                Aseta_teksti(l, u' ' + platform::Trim(s.Sanateksti) + u' ');
                Allasnimike(t, i).Näkyvä = false;
            }
            asetaVastausnimikkeenAsu(l, s.Siirrettävä != 0, sanoina);
            // Both rows start at the same left edge; after that the answers run by their own
            // widths, which are final once their look is set.
            l.Vasen = i == 1 ? Allasnimike(t, 1).Vasen
                             : Vastausnimike(t, i - 1).Oikea() + Tiedot.Sanaväli;
            l.Näkyvä = true;
            l.Raahattava = false;
        }
        y += g.rivin_korkeus + 1;
    }
    n.mitat.Pohjan_korkeus = pohjan_korkeus;

    // The widest row decides whether the words get smaller.
    const std::int32_t käytettävissä = mitat.Näytön_leveys - mitat.Vierityspalkin_leveys;
    std::int32_t suurin = 0;
    int leveä = 0;
    for (int t = 1; t <= Tiedot.Tehtävien_määrä; ++t) {
        const int N = tehtävä(t).Sanamäärä;
        // A task without words has no last label to measure.
        if (N < 1) continue;
        const std::int32_t yli =
            std::max(Allasnimike(t, N).Oikea(), Vastausnimike(t, N).Oikea()) - käytettävissä;
        if (yli > suurin) {
            suurin = yli;
            leveä = t;
        }
    }
    if (suurin <= 0) return;

    float k = koko;
    double yli = suurin;
    const int N = tehtävä(leveä).Sanamäärä;
    // Shrinking starts when a row passes the usable width, but goes on until 5 % of the screen
    // width is free as well. On a screen 20000 wide with a 300 scroll bar, it starts above 19700
    // and stops at 18700 or below, or when the font is down to 7 points. Only the row that was
    // widest at the first size is tried.
    while (k > 7 && yli > 0) {
        k -= 1;
        asetteleRivit(leveä, k);
        yli = std::max(Allasnimike(leveä, N).Oikea(), Vastausnimike(leveä, N).Oikea()) +
              0.05 * mitat.Näytön_leveys - käytettävissä;
    }
    n.lblSana[0].fontti.koko = k;
    n.Sanakoko = k;
    for (int t = 1; t <= Tiedot.Tehtävien_määrä; ++t) {
        asetteleRivit(t, k);
        Sijoittelutehtävä& tt = tehtävä(t);
        for (int i = 1; i <= tt.Sanamäärä; ++i) {
            Nimike& l = Vastausnimike(t, i);
            // The smaller font changed the label's height, so its top is worked out again; this
            // clears the border, which the next call restores.
            asetaVastausnimikkeenYlä(l, n.picPikku[static_cast<size_t>(t)]);
            asetaVastausnimikkeenAsu(l, tehtävänSana(tt, i).Siirrettävä != 0, sanoina);
        }
    }
}

// To be called after answer captions have changed, as their widths no longer fit the old places.
// The first answer stays put and the others follow from left to right. With words as items, the
// colour comes from the word standing in the place, not from the place's own number: if place 3
// holds word 1 and word 1 was given, place 3 gets the right-answer colour.
void Sijoittelumalli::Asettele_kohdan_sanat(int t) {
    Sijoittelutehtävä& tt = tehtävä(t);
    for (int i = 2; i <= tt.Sanamäärä; ++i)
        Vastausnimike(t, i).Vasen = Vastausnimike(t, i - 1).Oikea() + Tiedot.Sanaväli;
    if (!On_sanasijoittelu()) return;
    for (int i = 1; i <= tt.Sanamäärä; ++i) {
        const Sijoittelusana& k = tehtävänSana(tt, tehtävänSana(tt, i).Sijoitettu);
        Vastausnimike(t, i).Väri = k.Siirrettävä == 0 ? Nimikeväri::Oikea : Nimikeväri::Sana;
    }
}

// Each separator is a black line with a grey one a pixel lower and further right. The first row
// gets a pair above and below, later rows only below, so three rows give four pairs. With canvas
// width 10000 and the first thumbnail at 520, the pairs start at 320 and 1720. Without rows the
// result is empty.
std::vector<Viiva> Rivien_viivat(const Sijoittelunäyttö& n) {
    const std::int32_t W = n.mitat.Pohjan_leveys;
    const std::int32_t x0 = Pyöristä(0.02 * W);
    const std::int32_t s = Pyöristä(0.1 * W);
    const std::int32_t xr = s + x0 + Pyöristä(0.02 * W) + Pyöristä(0.85 * W);
    const std::int32_t K = Pyöristä(0.2 * s);
    const std::int32_t h = Pyöristä(1.4 * s);
    const std::int32_t px = n.mitat.Twips_x;
    const std::int32_t py = n.mitat.Twips_y;
    std::vector<Viiva> viivat;
    auto pari = [&](std::int32_t y) {
        viivat.push_back({x0, y, xr, y, false});
        viivat.push_back({x0 + px, y + py, xr + px, y + py, true});
    };
    for (size_t c = 1; c < n.picPikku.size(); ++c) {
        const std::int32_t ylä = n.picPikku[c].Ylä - K;
        if (c == 1) pari(ylä);
        pari(ylä + h);
    }
    return viivat;
}

} // namespace placement
