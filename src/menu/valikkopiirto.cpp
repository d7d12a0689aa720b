/*
 * Sizes, places and paints one column of the main menu into its own picture. Piirrä_valikko drives
 * the work: Mitoita_valikko measures the rows and sets the picture's size, Sijoita_valikko puts
 * the column beside or over the one before it, and then the rows are painted from filled boxes and
 * text. The measured widths and row height are also written to the current theme, which the
 * columns share, so the order of sizing and reading the theme matters. Row texts, options and the
 * grade scale come from the menu state, results from the learner's session.
 */
#include "menu/valikkopiirto.h"

#include "exercise/harjoitukset.h"
#include "exercise/harjoitustila.h"
#include "exercise/oppilasistunto.h"
#include "exercise/oppilastiedot.h"
#include "menu/arvosana_asteikko.h"
#include "menu/harjoitusindeksi.h"
#include "menu/valikkoasetukset.h"
#include "menu/valikkoteema.h"
#include "menu/valikkotiedostot.h"
#include "menu/valikkotila.h"
#include "platform/colors.h"
#include "platform/twips.h"
#include "platform/vb.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace menu {

namespace {

// The level lists of the row colours, beginner to advanced.
const QString tasolistat[3] = {QStringLiteral("A AK KA"), QStringLiteral("AK KA K EK KE"),
                               QStringLiteral("KE EK E")};

QColor väri(std::int32_t v) {
    return platform::colorFromBgr(static_cast<std::uint32_t>(v));
}

// Moves each colour part towards 0 by the share k: 200 with k 0.5 becomes 100.
std::int32_t tummempi(std::int32_t c, double k) {
    const Värin_osat o = Pura_väri(c);
    auto f = [k](double x) { return platform::roundHalfEven(x - k * x); };
    return Yhdistä_väri(f(o.punainen), f(o.vihreä), f(o.sininen));
}

// Moves each colour part towards 255 by the share k: 155 with k 0.1 becomes 155 + 10 = 165.
std::int32_t vaaleampi(std::int32_t c, double k) {
    const Värin_osat o = Pura_väri(c);
    auto f = [k](double x) { return platform::roundHalfEven(x + k * (255 - x)); };
    return Yhdistä_väri(f(o.punainen), f(o.vihreä), f(o.sininen));
}

int px(double v) {
    // Floor rather than a plain cast, so that negative positions also round down: -0.5 gives -1,
    // not 0.
    return static_cast<int>(std::floor(v));
}

// A filled box given by two opposite corners, both inside it.
void laatikko(QPainter& p, double x1, double y1, double x2, double y2, std::int32_t c) {
    // Sorting the corners lets callers give them in either order. As both ends are filled, x from
    // 2 to 4 paints three pixels.
    const QRect r(QPoint(px(std::min(x1, x2)), px(std::min(y1, y2))),
                  QPoint(px(std::max(x1, x2)), px(std::max(y1, y2))));
    p.fillRect(r, väri(c));
}

std::int32_t rgb(int r, int g, int b) {
    // Red sits in the lowest byte, as väri expects: rgb(255, 255, 0) is 65535, yellow.
    return r + 256 * g + 65536 * b;
}

QFont fontti(const Tekstityyli& t, bool lihava) {
    QFont f(t.FONTNAME);
    // A size of 0 or less falls back to 8 points. Boldness comes from the caller, not from the
    // style, because measuring and drawing choose it differently.
    f.setPointSizeF(t.FONTSIZE > 0 ? t.FONTSIZE : 8);
    f.setBold(lihava);
    f.setItalic(t.FONTITALIC != 0);
    return f;
}

// Measured as on a screen of 96 pixels to the inch, like the column pictures.
const QImage& mittalaite() {
    static const QImage laite(1, 1, QImage::Format_RGB32);
    return laite;
}

double tekstinLeveys(const QFont& f, const QString& t) {
    return QFontMetricsF(f, &mittalaite()).horizontalAdvance(t);
}

// Text out with (x, y) its top-left corner, or its top centre.
void kirjoita(QPainter& p, const QFont& f, std::int32_t c, double x, double y, const QString& t,
              bool keskitetty) {
    const QFontMetricsF m(f, &mittalaite());
    if (keskitetty) x -= m.horizontalAdvance(t) / 2;
    p.setFont(f);
    p.setPen(väri(c));
    // drawText takes the baseline, so the ascent is added to the top edge.
    p.drawText(QPointF(px(x), px(y) + m.ascent()), t);
}

bool onMonta_osaa(const QString& tyyppi) {
    return tyyppi == QStringLiteral("Tripla") || tyyppi == QStringLiteral("Tarina") ||
           tyyppi == QStringLiteral("Dialogi");
}

// The table row of an exercise number, nullptr for a number no row holds.
const exercise::Harjoitusrivi* harjoitusrivi(int numero) {
    // Position 0 is also what the index gives for a number it does not hold.
    const auto p = static_cast<std::size_t>(Harjoituksen_paikka(numero));
    if (p >= exercise::Harjoitusten_tila().Harjoitusluettelo.size() ||
        exercise::Harjoitusten_tila().Harjoitusluettelo[p].Numero != numero)
        return nullptr;
    return &exercise::Harjoitusten_tila().Harjoitusluettelo[p];
}

} // namespace

QString Näytettävä_teksti(const QString& teksti, bool numerointi) {
    // With numbering off, drops everything up to the first space of a text that begins with a
    // positive number: "12 Verbs" becomes "Verbs". A text without a number or without a space
    // stays whole.
    if (numerointi || platform::Val(teksti) <= 0) return teksti;
    const auto i = teksti.indexOf(u' ');
    return i < 0 ? teksti : teksti.mid(i + 1);
}

// For the exercise types made of several parts, the menu row serves as the part number and gives
// that part's result. For the others, and for a number the index doesn't hold, the best result is
// read by exercise number, or 0 outside the table.
int Rivin_tulos(int numero, int rivi) {
    const exercise::Harjoitusrivi* h = harjoitusrivi(numero);
    double tulos = 0;
    if (h && onMonta_osaa(h->Tyyppinimi)) {
        tulos = exercise::Oppilaan_istunto().Pura_osatulos(numero, rivi);
    } else {
        const auto& t = exercise::Oppilaan_istunto().Oppilaan_tiedot().Parhaat_tulokset;
        if (numero >= 0 && static_cast<std::size_t>(numero) < t.size())
            tulos = t[static_cast<std::size_t>(numero)];
    }
    return static_cast<int>(platform::roundHalfEven(tulos));
}

// Besides returning the sizes, this writes the result width, column width and row height to the
// shared theme and resizes the column's picture. Call it before Sijoita_valikko, which reads the
// column's new width.
Sarakkeen_mitat Mitoita_valikko(Valikkosarakkeet& s, int valikko, int sarake) {
    Valikkoteema& teema = Nykyinen_valikkoteema();
    // Measured in bold if one of these three styles is bold, so that the column also has room for
    // the widest way a row may be drawn.
    const bool lihava = teema.VALIKKOTXT.FONTBOLD || teema.AKTIIVIVALIKKOTXT.FONTBOLD ||
                        teema.AKTIIVIHARJOITUSTXT.FONTBOLD;
    const QFont f = fontti(teema.VALIKKOTXT, lihava);
    const bool numerointi = menu::Valikon_tila().Valikkoasetukset.Rivien_numerointi == -1;
    const int rivejä = menu::Valikon_tila().Valikot.Rivimäärä(valikko);
    double levein = 0;
    int korkein = 0;
    bool harjoituksia = false;
    for (int r = 1; r <= rivejä; ++r) {
        const Valikkokohta& k = menu::Valikon_tila().Valikot(valikko, r);
        levein = std::max(levein, tekstinLeveys(f, Näytettävä_teksti(k.Teksti, numerointi)));
        korkein = std::max(korkein, Valikkofontin_korkeus(f.family(), f.pointSizeF(), lihava));
        if (k.On_harjoitus) harjoituksia = true;
    }
    // The result field is as wide as the longest percentage it has to hold.
    teema.TULOSLEVEYS =
        static_cast<std::int16_t>(std::ceil(tekstinLeveys(f, QStringLiteral("100%"))));
    Sarakkeen_mitat m;
    m.Rivikorkeus = korkein + teema.TXT_MARGINAALI_TOP + teema.TXT_MARGINAALI_BOTTOM;
    // The row height is added to the width as room for the square symbol box. With text 101 wide,
    // side margins of 5, a result width of 30 and rows 20 high, this gives 101 + 10 + 30 + 20 + 2
    // = 163. A menu without exercises has no box: it ends up at 163 - 22 = 141, and its text
    // starts further left.
    m.Leveys = static_cast<int>(std::ceil(levein)) + teema.TXT_MARGINAALI_LEFT +
               teema.TXT_MARGINAALI_RIGHT + teema.TULOSLEVEYS + m.Rivikorkeus + 2;
    if (harjoituksia) {
        m.Tekstin_vasen = teema.TXT_MARGINAALI_LEFT + m.Rivikorkeus - 2;
    } else {
        m.Tekstin_vasen = teema.TXT_MARGINAALI_LEFT + 2;
        m.Leveys -= m.Rivikorkeus + 2;
    }
    teema.SARAKELEVEYS = static_cast<std::int16_t>(m.Leveys);
    teema.RIVIKORKEUS = static_cast<std::int16_t>(m.Rivikorkeus);
    // The picture is two pixels larger each way than the rows, for the frame.
    s.Aseta_koko(sarake, m.Leveys + 2, rivejä * m.Rivikorkeus + 2);
    return m;
}

// Works in twips, while row heights and the lower limit are in pixels. A later column starts at
// the right edge of the one before it, or at its middle when the columns overlap. Its top is level
// with the chosen row there: row 3 with rows 20 high lies (3 - 1) * 20 = 40 pixels down, so the
// height must be the previous column's, not this one's.
void Sijoita_valikko(Valikkosarakkeet& s, const Valikkopino& pino, int valikko, int sarake,
                     const Sarakkeen_mitat& m, int edellinen_rivikorkeus) {
    const QRect alue = s.Valikkoalue();
    int vasen = 0;
    int ylä = 0;
    if (sarake == 0) {
        vasen = alue.left() + platform::pixelsToTwips(4);
        ylä = alue.top() + platform::pixelsToTwips(4);
    } else {
        const QRect edellinen = s.Paikka(sarake - 1);
        vasen = edellinen.left() + (menu::Valikon_tila().Valikkoasetukset.Valikon_sijoitus < 20
                                        ? edellinen.width()
                                        : edellinen.width() / 2);
        ylä = edellinen.top() +
              platform::pixelsToTwips((pino.Sarakerivi(sarake - 1) - 1) * edellinen_rivikorkeus);
        // A column reaching below the menu area moves up by the excess, so that its last row ends
        // at the area's bottom.
        const int alaraja_px = platform::twipsToPixels(ylä) +
                               menu::Valikon_tila().Valikot.Rivimäärä(valikko) * m.Rivikorkeus;
        if (alaraja_px > s.Valikkoalueen_korkeus_px())
            ylä -= platform::pixelsToTwips(alaraja_px) - alue.height();
        const int leveys = s.Paikka(sarake).width();
        // Moves the column left when it would pass the right edge: 400 wide at 700 in an area of
        // 1000 goes to 600.
        if (vasen + leveys > alue.width()) vasen -= vasen + leveys - alue.width();
    }
    s.Aseta_paikka(sarake, vasen, ylä);
}

// A negative rivi paints all rows, otherwise just that one; a row past the end paints nothing but
// the frame. korostettu is the selected row, and nykyinen tells whether this is the current
// column.
void Piirrä_valikko(Valikkosarakkeet& s, const Valikkopino& pino, int valikko, int sarake,
                    int korostettu, bool nykyinen, int rivi) {
    // A copy on purpose: Mitoita_valikko overwrites the row height in the theme, and
    // Sijoita_valikko needs the value from before that. The reference uusi below reads the theme
    // after the sizing.
    const Valikkoteema T = Nykyinen_valikkoteema();
    const Sarakkeen_mitat mitat = Mitoita_valikko(s, valikko, sarake);
    Sijoita_valikko(s, pino, valikko, sarake, mitat, T.RIVIKORKEUS);
    const Valikkoteema& uusi = Nykyinen_valikkoteema();

    const int W = mitat.Leveys;
    const int H = mitat.Rivikorkeus;
    const int X0 = mitat.Tekstin_vasen;
    // The result column by this sizing's width, not the one before it.
    const int TL = uusi.TULOSLEVEYS;
    const int M = T.TXT_MARGINAALI_TOP;
    const auto& a = menu::Valikon_tila().Valikkoasetukset;
    const bool numerointi = a.Rivien_numerointi == -1;
    const bool liukuväri = a.Rivien_liukuvärjäys == -1;
    const bool palkki = a.Tuloksen_näyttötapa == 0 || a.Tuloksen_näyttötapa == 8;
    const int rivejä = menu::Valikon_tila().Valikot.Rivimäärä(valikko);

    QImage& kuva = s.Kuva(sarake);
    // Opened after the sizing, so that it paints on a picture that already has its new size.
    QPainter p(&kuva);
    const int ensimmäinen = rivi < 0 ? 1 : rivi;
    const int viimeinen = rivi < 0 ? rivejä : std::min(rivi, rivejä);
    for (int r = ensimmäinen; r <= viimeinen; ++r) {
        const Valikkokohta& k = menu::Valikon_tila().Valikot(valikko, r);
        const exercise::Harjoitusrivi* h = k.On_harjoitus ? harjoitusrivi(k.Kohde) : nullptr;
        // An exercise the index does not know is drawn as a plain row.
        const bool harjoitus = h != nullptr;
        // Rows follow each other without gaps or overlap: with H 20, row 1 covers 1 to 20 and row
        // 2 covers 21 to 40.
        const int y0 = (r - 1) * H + 1;
        const int y1 = r * H;
        int taso = 0;
        if (harjoitus)
            for (int i = 0; i < 3; ++i)
                if (OnkoKoodiListassa(h->Tasokoodi, tasolistat[i])) taso = i;
        const bool valittu = r == korostettu;
        std::int32_t teksti = 0;
        std::int32_t c = 0;
        // The colours go by k.On_harjoitus, so an exercise the index doesn't know still gets
        // exercise colours and a result field, but no symbol, result or arrow.
        if (valittu && !k.On_harjoitus) {
            teksti = T.AKTIIVIVALIKKOTXT.FONTCOLOR;
            c = nykyinen ? T.AKTIIVIVALIKKOCOLOR : T.PASSIIVIAKTIIVIVALIKKOCOLOR;
        } else if (valittu) {
            teksti = T.AKTIIVIHARJOITUSTXT.FONTCOLOR;
            c = T.AKTIIVIHARJOITUSCOLOR;
        } else if (!k.On_harjoitus) {
            teksti = nykyinen ? T.VALIKKOTXT.FONTCOLOR : T.PASSIIVIVALIKKOTXT.FONTCOLOR;
            c = nykyinen ? T.VALIKKOCOLOR : T.PASSIIVIVALIKKOCOLOR;
        } else {
            const auto L = static_cast<std::size_t>(taso);
            teksti = nykyinen ? T.HARJOITUSTXT.FONTCOLOR : T.PASSIIVIHARJOITUSTXT.FONTCOLOR;
            c = nykyinen ? T.HARJOITUSCOLOR[L] : T.PASSIIVIHARJOITUSCOLOR[L];
        }
        const bool lihava = valittu ? T.AKTIIVIVALIKKOTXT.FONTBOLD : T.VALIKKOTXT.FONTBOLD;
        const QFont f = fontti(T.VALIKKOTXT, lihava);

        laatikko(p, 0, y0, W, y1, c);
        if (liukuväri) {
            // Shades the top and bottom quarters: with H 20, row 1 gets bands from 1 to 5 and from
            // 15 to 20. In the current column the light is on top and the row looks raised; in the
            // others the shades are swapped.
            const double ala = y1 - H / 4.0;
            const double ylä = y1 - 3.0 * H / 4.0;
            laatikko(p, 0, ala, W, y1, nykyinen ? tummempi(c, 0.05) : vaaleampi(c, 0.1));
            laatikko(p, 0, y0, W, ylä, nykyinen ? vaaleampi(c, 0.1) : tummempi(c, 0.05));
        }
        if (k.On_harjoitus) laatikko(p, W - 2 - TL, y0 + 2, W - 2, y1 - 2, tummempi(c, 0.1));
        const std::int32_t tumma = tummempi(c, 0.5);
        const std::int32_t vaalea = vaaleampi(c, 0.5);
        laatikko(p, 2, y1 - 2, W, y1, tumma);
        laatikko(p, W - 2, y0 + 2, W, y1, tumma);
        if (harjoitus) {
            // Dark edges at the top and left here, and light ones at the bottom and right further
            // down, make the symbol box and the bar's box look sunken, the reverse of the row's
            // own edges.
            laatikko(p, 4, y0 + 4, H - 3, y0 + 5, tumma);
            laatikko(p, 4, y0 + 4, 6, y0 + H - 7, tumma);
            if (palkki) {
                laatikko(p, W - TL + 2, y0 + 4, W - 6, y0 + 5, tumma);
                laatikko(p, W - TL + 1, y0 + 4, W - TL + 2, y0 + H - 6, tumma);
            }
        }
        laatikko(p, 2, y0, W - 2, y0 + 1, vaalea);
        laatikko(p, 2, y0, 4, y1 - 2, vaalea);
        // The row's text in the shade of its colour that reads on every band of the row.
        const auto pohjat = {static_cast<std::uint32_t>(c),
                             static_cast<std::uint32_t>(liukuväri ? tummempi(c, 0.05) : c),
                             static_cast<std::uint32_t>(liukuväri ? vaaleampi(c, 0.1) : c)};
        // lisä asks for more contrast than the usual limit.
        const auto luettava = [&](std::int32_t v, std::initializer_list<std::uint32_t> taustat,
                                  double lisä = 0) {
            return static_cast<std::int32_t>(platform::Luettava_bgr(
                static_cast<std::uint32_t>(v), taustat, platform::kLuettava_kontrasti + lisä));
        };
        kirjoita(p, f, luettava(teksti, pohjat), X0, y0 + M,
                 Näytettävä_teksti(k.Teksti, numerointi), false);

        if (harjoitus) {
            laatikko(p, 6, y0 + H - 6, H - 1, y0 + H - 5, vaalea);
            laatikko(p, H - 2, y0 + 6, H - 1, y0 + H - 5, vaalea);
            if (palkki) {
                laatikko(p, W - TL + 3, y0 + H - 6, W - 5, y0 + H - 5, vaalea);
                laatikko(p, W - 6, y0 + 6, W - 5, y0 + H - 5, vaalea);
            }
            // The type symbol, raised in three layers.
            QString merkki;
            for (const auto& t : menu::Valikon_tila().Harjoitustyyppitaulu)
                if (t.Taulunimi == h->Tyyppinimi) {
                    merkki = t.Valikkomerkki;
                    break;
                }
            // Yellow or white tells variants of a type apart. In a Tripla the row is the part: row
            // 1 is white, row 2 yellow only when its Cloze subtype is 2, and rows from 3 on are
            // yellow.
            bool keltainen = false;
            if (h->Tyyppinimi == QStringLiteral("Cloze"))
                keltainen = h->Alalaji == 2;
            else if (h->Tyyppinimi == QStringLiteral("Tripla"))
                keltainen = r >= 3 || (r == 2 && h->Cloze_alalaji == 2);
            else
                keltainen = h->Vara2 != QStringLiteral("A");
            const QFont lihava_f = fontti(T.VALIKKOTXT, true);
            // Drawn from the back forwards, black, grey and then the colour, each one pixel
            // further left and up; another order would cover the top layer.
            kirjoita(p, lihava_f, 0, H / 2.0 + 3, y0 + M + 1, merkki, true);
            kirjoita(p, lihava_f, rgb(128, 128, 128), H / 2.0 + 2, y0 + M, merkki, true);
            kirjoita(p, lihava_f, keltainen ? rgb(255, 255, 0) : rgb(255, 255, 255), H / 2.0 + 1,
                     y0 + M - 1, merkki, true);

            // The result.
            int F = Rivin_tulos(k.Kohde, r);
            const QFont ohut = fontti(T.VALIKKOTXT, false);
            QString tulos;
            switch (a.Tuloksen_näyttötapa) {
            case 5:
                if (F != 0) tulos = QString::number(F) + u'%';
                break;
            case 6:
                if (F != 0) tulos = QString::number(F);
                break;
            case 10: {
                const auto& as = menu::Valikon_tila().Arvosana_asteikko;
                // Both lists are indexed with the same i, so the shorter one sets the end. Entry 0
                // is passed over, and the first limit not below F gives the grade: with limits 0,
                // 50, 70, 100 a result of 60 takes grade 2. A result above the last limit shows
                // none.
                const auto n = std::min(as.Rajat.size(), as.Arvosanat.size());
                for (std::size_t i = 1; i < n; ++i)
                    if (as.Rajat[i] >= F) {
                        tulos = as.Arvosanat[i];
                        break;
                    }
                break;
            }
            default:
                break;
            }
            if (!tulos.isEmpty())
                kirjoita(p, ohut,
                         // The thin strokes of the small result never reach their full colour.
                         luettava(rgb(255, 255, 255),
                                  {static_cast<std::uint32_t>(tummempi(c, 0.1))}, 1.0),
                         W - TL / 2.0 - 2, y0 + M, tulos, true);
            if (palkki && F > 0) {
                // L is the bar's full length and S the length of one of its five steps: TL 47
                // gives L 36 and S 7.
                const int L = TL - 11;
                int S = 0;
                if (a.Tuloksen_näyttötapa == 0) {
                    // The cut bar shows whole fifths: over 90 counts as full, the rest rounds
                    // down, so 75 becomes 60 and anything under 20 becomes 0. The fill colour and
                    // length below use this rounded F.
                    if (F > 90) F = 100;
                    F = F / 20 * 20;
                    S = L / 5;
                }
                std::int32_t täyttö = T.PASSIIVIVALIKKOCOLOR;
                if (nykyinen)
                    täyttö = F < a.Täyden_tuloksen_raja ? rgb(255, 255, 0) : rgb(0, 255, 0);
                // The end of the fill, measured from the bar's left: L 36 and F 60 give 21.6. The
                // boxes that follow are layered ground, fill, shadow, light, so their order
                // matters.
                const double pää = L * F / 100.0;
                laatikko(p, W - TL + 3, y0 + 6, W - TL + 4 + pää, y0 + H - 6, rgb(210, 210, 210));
                laatikko(p, W - TL + 4, y0 + 7, W - TL + 3 + pää, y0 + H - 7, täyttö);
                const std::int32_t harmaa = rgb(150, 150, 150);
                laatikko(p, W - TL + 5, y0 + H - 8, W - TL + 3 + pää, y0 + H - 7, harmaa);
                laatikko(p, W - TL + 3 + pää, y0 + 8, W - TL + 3 + pää, y0 + H - 7, harmaa);
                if (a.Tuloksen_näyttötapa == 0)
                    for (int n = 1; n <= F / 20; ++n) {
                        const int x = W - TL + 3 + n * S;
                        laatikko(p, x, y0 + 8, x + 1, y0 + H - 7, harmaa);
                    }
                const std::int32_t valo = rgb(240, 240, 240);
                laatikko(p, W - TL + 3, y0 + 6, W - TL + 4, y0 + H - 9, valo);
                laatikko(p, W - TL + 3, y0 + 6, W - TL + 2 + pää, y0 + 7, valo);
            }
        } else if (!k.On_harjoitus) {
            // Rows that are not exercises get an arrow pointing right. With H 30 its base stands
            // 10 pixels from the right edge and runs from y0 + 9 to y0 + 21.
            const QColor nuoli = valittu ? Qt::white : Qt::black;
            const QPolygonF kolmio({QPointF(W - 6, y0 + H / 2.0),
                                    QPointF(W - H / 3.0, y0 + H / 6.0 + 4),
                                    QPointF(W - H / 3.0, y0 + H - H / 6.0 - 4)});
            p.setPen(nuoli);
            p.setBrush(nuoli);
            p.drawPolygon(kolmio);
            p.setBrush(Qt::NoBrush);
        }
    }
    // The frame: the current column raised, the others sunken.
    const int SW = kuva.width();
    const int SH = kuva.height();
    const std::int32_t valo = nykyinen ? rgb(240, 240, 240) : rgb(150, 150, 150);
    const std::int32_t varjo = nykyinen ? rgb(150, 150, 150) : rgb(235, 235, 235);
    laatikko(p, 0, 0, SW, 2, valo);
    laatikko(p, 0, 0, 2, SH, valo);
    laatikko(p, 0, SH - 2, W + 2, SH, varjo);
    laatikko(p, SW - 2, 0, SW, SH, varjo);
    // The painter must let go of the picture before the column is updated from it.
    p.end();
    s.Päivitä(sarake);
}

} // namespace menu
