/*
 * Paints the two bars of a main window, piece by piece, out of the skin pictures held in the
 * shared state that Valikon_tila returns. Sijoita_palkki has to come first: it turns the window
 * size into spare widths, box places and fonts, and paints the caption bar. Piirrä_palkki then
 * paints the button bar from left to right and writes the column range of its elements back into
 * that state. A new info-line text repaints just the lamp and the text field, at the columns the
 * last full drawing stored.
 */
#include "menu/palkkipiirto.h"

#include "menu/inforivi.h"
#include "menu/palkkilomake.h"
#include "menu/palkkimalli.h"
#include "menu/valikkoteema.h"
#include "menu/valikkotila.h"
#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/vb.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"
#include "startup/ohjelmatila.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

#include <algorithm>

namespace menu {

namespace {

// The low byte is red, so 0x0000FF is pure red, the reverse of the order in a QRgb.
QColor bgrVäri(std::int32_t bgr) {
    return platform::colorFromBgr(static_cast<std::uint32_t>(bgr));
}

// Text is measured as on a screen of 96 pixels to the inch, like the boxes' images.
const QImage& palkinMittalaite() {
    static const QImage laite(1, 1, QImage::Format_RGB32);
    return laite;
}

// Gates both the painting of the info text and its storing: with any value but 1 the two setters
// at the end leave the old text in place.
bool tilarivi_näkyy() {
    return startup::Käyttäjäasetukset().Valikkovalinnat.Näytä_tilarivi == 1;
}

// Halves go to the even neighbour: the 306.5 that Sijoita_palkki passes becomes 306.
int pyöristä(double v) {
    return static_cast<int>(platform::roundHalfEven(v));
}

// The icon of a main button: the mask cell put on with OR, then the icon
// cell with AND, so the icon shows on whatever lies under it.
void kuvake(QImage& kohde, int x, int y, std::int16_t n) {
    // The order matters: OR with a white mask pixel turns the ground white, and AND then leaves
    // the icon's own colour there. Where the mask is black and the icon white, both steps keep the
    // ground.
    const QImage& maski = menu::Valikon_tila().Palkkikuvat.ikonit_maski.hdc();
    const QImage& ikonit = menu::Valikon_tila().Palkkikuvat.ikonit.hdc();
    if (kohde.isNull()) return;
    const QRect solu = Palkkipalat.Kuvakesolu(n).alue();
    QPainter p(&kohde);
    if (!maski.isNull()) {
        p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        p.drawImage(QPoint(x, y), maski, solu);
    }
    if (!ikonit.isNull()) {
        p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        p.drawImage(QPoint(x, y), ikonit, solu);
    }
}

// A code cut short reads as if filled up with zeros, which tyyli takes as switched off.
QChar koodinMerkki(const QString& koodi, int i) {
    return i < koodi.size() ? koodi[i] : QChar(u'0');
}

// Sets the box's font style from a code's three flags.
void tyyli(Palkkipinta& pinta, const QString& koodi) {
    // Each code sets all three flags, so styles do not add up: "#n100" after an italic code gives
    // bold and no italic.
    pinta.Fontti.setBold(koodinMerkki(koodi, 2) != u'0');
    pinta.Fontti.setItalic(koodinMerkki(koodi, 3) != u'0');
    pinta.Fontti.setUnderline(koodinMerkki(koodi, 4) != u'0');
}

// Paints Infoteksti with its markup into the info line.
void piirrä_infoteksti(Palkkipinta& pinta) {
    QImage& kuva = pinta.Kuva();
    // The closing code puts the font back to plain, so a bold or underlined end does not carry
    // over into the exercise number, which is drawn later with the same font.
    QString s = menu::Valikon_tila().Infoteksti + QStringLiteral("#n000");
    const qsizetype n = menu::Valikon_tila().Infoteksti.size();
    // Counts the characters of codes only, five for each, not those of the text between them. With
    // "#n100abc", n is 8: the first code makes i 5, "abc" is painted, and the closing code makes
    // it 10, which ends the loop.
    qsizetype i = 0;
    int siirto = 0;
    const int alku =
        menu::Valikon_tila().Infoobjektit[Inforivi].Alku + Infopalat.Kentän_vasen.Leveys;
    while (i < n) {
        const qsizetype p = s.indexOf(u'#');
        QString osa;
        if (p < 0) {
            osa = s;
            s.clear();
            i = n;
        } else if (p == 0) {
            const QString koodi = s.left(5);
            // This code lights the lamp and leaves font and colour alone. The callers paint the
            // unlit lamp before the text, so it goes out again once a text has no such code.
            if (koodinMerkki(koodi, 1) == u'@') {
                Kopioi_pala(kuva, menu::Valikon_tila().Infoobjektit[Lamppu].Alku, 0,
                            menu::Valikon_tila().Palkkikuvat.infobar.hdc(),
                            Infopalat.Lamppu_päällä);
            } else {
                tyyli(pinta, koodi);
                // The colour letters are in entries 1 to 16. A letter not found there keeps the
                // colour in force, though the style flags have already been applied.
                for (size_t k = 1; k <= 16; ++k) {
                    if (menu::Valikon_tila().Infovärit[k].Kirjain == koodinMerkki(koodi, 1)) {
                        pinta.Tekstiväri = menu::Valikon_tila().Infovärit[k].Väri;
                        break;
                    }
                }
            }
            s.remove(0, 5);
            i += 5;
            continue;
        } else {
            osa = s.left(p);
            s.remove(0, p);
        }
        Kirjoita_teksti(pinta, alku + siirto, 19, osa);
        // The width is measured in the style just painted, so the next piece starts where this one
        // ends even when bold and plain text are mixed.
        siirto += Tekstin_leveys(pinta, osa);
    }
}

// The info line's field: left edge, stretched ground, right edge from x.
int piirrä_inforivin_kenttä(QImage& kuva, int x) {
    const QImage& infobar = menu::Valikon_tila().Palkkikuvat.infobar.hdc();
    Kopioi_pala(kuva, x, 0, infobar, Infopalat.Kentän_vasen);
    x += Infopalat.Kentän_vasen.Leveys;
    // The field takes 95 hundredths of the strip's spare width; Piirrä_palkki gives the rest to
    // the gap before the special-characters button. With no spare width nothing is stretched and
    // the two edges meet.
    const int w = pyöristä(0.95 * menu::Valikon_tila().Palkin_mitat.Infopalkin_vara);
    Venytä_pala(kuva, QRect(x, 0, w, 41), infobar, Infopalat.Kentän_pohja);
    x += w;
    Kopioi_pala(kuva, x, 0, infobar, Infopalat.Kentän_oikea);
    return x + Infopalat.Kentän_oikea.Leveys;
}

} // namespace

void Kopioi_pala(QImage& kohde, int x, int y, const QImage& lähde, const Kuvapala& pala) {
    // A picture that is not loaded is skipped here, so the callers can go on adding up columns
    // without testing for it.
    if (kohde.isNull() || lähde.isNull()) return;
    QPainter p(&kohde);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(x, y), lähde, pala.alue());
}

void Venytä_pala(QImage& kohde, const QRect& alue, const QImage& lähde, const Kuvapala& pala) {
    if (kohde.isNull() || lähde.isNull() || alue.width() <= 0 || alue.height() <= 0) return;
    // A piece one pixel wide stretched at its own height (the caption's
    // ground) is each of its pixels repeated along its row: filled so,
    // without the painter's scaling, it is the same picture.
    if (pala.Leveys == 1 && pala.Korkeus == alue.height() && lähde.rect().contains(pala.alue()) &&
        kohde.format() == QImage::Format_RGB32 && lähde.format() == QImage::Format_RGB32) {
        // Raw row writes are not clipped as a painter's are, so the area is first cut to the
        // target. If nothing is left, the loop does not run.
        const QRect kirjoitettava = alue & kohde.rect();
        for (int y = kirjoitettava.top(); y <= kirjoitettava.bottom(); ++y) {
            // The source row is counted from the top of the uncut area, so a target cut off at its
            // upper edge still gets the matching rows.
            const QRgb väri =
                reinterpret_cast<const QRgb*>(lähde.constScanLine(pala.Ylä + y - alue.top()))[pala.Vasen];
            auto* rivi = reinterpret_cast<QRgb*>(kohde.scanLine(y));
            std::fill(rivi + kirjoitettava.left(), rivi + kirjoitettava.right() + 1, väri);
        }
        return;
    }
    QPainter p(&kohde);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // Without smoothing, stretched pixels keep the exact colours of the skin instead of blending
    // with their neighbours.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(alue, lähde, pala.alue());
}

void Kirjoita_teksti(Palkkipinta& pinta, int x, int y, const QString& teksti) {
    QImage& kuva = pinta.Kuva();
    if (kuva.isNull() || teksti.isEmpty()) return;
    QPainter p(&kuva);
    p.setFont(pinta.Fontti);
    p.setPen(bgrVäri(pinta.Tekstiväri));
    // The caller's y is the top of the text line, while drawText wants the baseline, so the ascent
    // is added.
    p.drawText(x, y + QFontMetrics(pinta.Fontti, &palkinMittalaite()).ascent(), teksti);
}

int Tekstin_leveys(const Palkkipinta& pinta, const QString& teksti) {
    // Uses the same measuring device as Kirjoita_teksti and needs no picture, so positions can be
    // worked out even when the box has none.
    return QFontMetrics(pinta.Fontti, &palkinMittalaite()).horizontalAdvance(teksti);
}

int Tekstin_korkeus(const Palkkipinta& pinta) {
    return QFontMetrics(pinta.Fontti, &palkinMittalaite()).height();
}

QString Otsikkoteksti() {
    return startup::Ohjelma_asetukset().Ohjelmaotsikko + QStringLiteral(" - ") +
           startup::Ikkunaotsikko();
}

void Valmistele_palkin_fontti() {
    // The font Sijoita_palkki gives the boxes.
    QFont f(QStringLiteral("MS Sans Serif"), 8);
    // Family and size must stay equal to those set in Sijoita_palkki; otherwise the glyphs
    // prepared here are not the ones the bars draw.
    f.setFamily(QStringLiteral("MS SANS SERIF"));
    f.setPointSize(10);
    // The main menu's caption (its window title is the maker's line), and
    // the letters the bar's info line mostly shows.
    platform::rasterizeGlyphsAhead(f, startup::Ohjelma_asetukset().Ohjelmaotsikko +
                                          QStringLiteral(" - ") + startup::Valmistajarivi +
                                          Valikon_kirjaimet());
}

// Must run again whenever the window size changes, since both drawings take their widths from the
// measures stored here. It repaints the caption bar but not the button bar.
void Sijoita_palkki(Palkkilomake& lomake) {
    auto& m = menu::Valikon_tila().Palkin_mitat;
    const QSize koko = lomake.Koko();
    const int W = koko.width();
    // Entry 0 of the table is unused, hence the one less. Twelve buttons in a window 1024 wide
    // leave 1024 - (12 * 57 + 2 * 15) = 310 spare pixels.
    const int painikkeita = static_cast<int>(menu::Valikon_tila().Palkkipainikkeet.size()) - 1;
    // A window narrower than the bar keeps its buttons apart: no negative gaps.
    m.Pääpalkin_vara = std::max(
        0, W - (painikkeita * Palkkipalat.Nappi.Leveys + 2 * Palkkipalat.Oikea_pää.Leveys));
    const auto& i = Infopalat;
    // Has to list exactly the pieces Piirrä_palkki puts into the info strip, with 48 for the
    // number field and 16 for the progress field. They add up to 305, so a width of 1024 leaves
    // 1024 - 306 = 718 spare.
    const int kiinteät = i.Vasen_pää.Leveys + i.Erotin.Leveys + i.Lamppu.Leveys + i.Erotin.Leveys +
                         i.Kentän_vasen.Leveys + i.Kentän_oikea.Leveys + i.Erotin.Leveys +
                         i.Alkuosa.Leveys + i.Erikoismerkit.Leveys + i.Erotin.Leveys +
                         i.Harjoitus.Leveys + i.Erotin.Leveys + i.Kentän_vasen.Leveys +
                         i.Edellinen.Leveys + 48 + i.Seuraava.Leveys + i.Kentän_oikea.Leveys +
                         i.Erotin.Leveys + i.Kentän_vasen.Leveys + 16 + i.Kentän_oikea.Leveys +
                         i.Oikea_pää.Leveys;
    m.Infopalkin_vara = std::max(0, W - pyöristä(kiinteät + 1.5));

    // The button bar sits at the bottom edge: in a window 768 high its top is 768 - 94 = 674.
    const int ylä = koko.height() - m.Palkin_korkeus;
    lomake.picPalkki().Sijoita(QRect(0, ylä, W, m.Palkin_korkeus));
    m.Palkin_vasen = 0;
    m.Palkin_yläreuna = ylä;
    m.Palkin_leveys = W;
    lomake.picCaptionBar().Sijoita(QRect(0, 0, W, m.Otsikkopalkin_korkeus));
    m.Otsikkopalkin_leveys = W;

    // Fonts and colour are set before the caption is painted below, because its title is written
    // with them.
    for (Palkkipinta* pinta : {&lomake.picPalkki(), &lomake.picCaptionBar()}) {
        pinta->Fontti.setFamily(QStringLiteral("MS SANS SERIF"));
        pinta->Fontti.setPointSize(10);
        pinta->Tekstiväri = 0xFFFFFF;
    }
    Piirrä_otsikkopalkki(lomake);
}

// x runs from left to right through each band, and the Alku and Loppu written on the way give the
// columns an element takes up, whatever its state.
void Piirrä_palkki(Palkkilomake& lomake) {
    Palkkipinta& pinta = lomake.picPalkki();
    QImage& kuva = pinta.Kuva();
    const auto& m = menu::Valikon_tila().Palkin_mitat;
    const auto& pp = Palkkipalat;
    const QImage& palkki = menu::Valikon_tila().Palkkikuvat.palkki.hdc();
    const QImage& infobar = menu::Valikon_tila().Palkkikuvat.infobar.hdc();
    const int W = m.Palkin_leveys;
    const int y = m.Pääpalkin_yläreuna;

    // Main band.
    const int laatat = static_cast<int>(platform::Int(
                           static_cast<double>(W - 2 * pp.Vasen_pää.Leveys) / pp.Tausta.Leveys)) +
                       1;
    // The tiles may run past the right end, where the picture cuts them off. At width 1024, laatat
    // is 13 and the last tile starts at column 1016. The end pieces are therefore painted after
    // them.
    for (int k = 0; k <= laatat; ++k)
        Kopioi_pala(kuva, pp.Vasen_pää.Leveys + pp.Tausta.Leveys * k, y, palkki, pp.Tausta);
    Kopioi_pala(kuva, 0, y, palkki, pp.Vasen_pää);
    Kopioi_pala(kuva, W - pp.Oikea_pää.Leveys + 1, y, palkki, pp.Oikea_pää);
    int x = pp.Vasen_pää.Leveys;
    for (size_t n = 1; n < menu::Valikon_tila().Palkkipainikkeet.size(); ++n) {
        Palkkipainike& b = menu::Valikon_tila().Palkkipainikkeet[n];
        b.Alku = x;
        // A disabled button gets neither face nor icon, just the band's ground, but still takes
        // its 57 columns, so its neighbours stay where they are.
        if (b.Tila == 0) {
            Kopioi_pala(kuva, x, y, palkki, pp.Nappi);
            kuvake(kuva, x + m.Kuvakkeen_siirto.x(), y + m.Kuvakkeen_siirto.y(), b.Kuvake);
        } else if (b.Tila == 1) {
            Kopioi_pala(kuva, x, y, palkki, pp.Painettu_nappi);
            kuvake(kuva, x + m.Painetun_kuvakkeen_siirto.x(), y + m.Painetun_kuvakkeen_siirto.y(),
                   b.Kuvake);
        }
        x += pp.Nappi.Leveys;
        b.Loppu = x;
        // The fraction is dropped: a share of 0.25 of 310 spare pixels gives 77, not 77.5.
        x += static_cast<int>(platform::Int(b.Väli * m.Pääpalkin_vara));
    }

    // Info strip.
    const auto& ip = Infopalat;
    Kopioi_pala(kuva, 0, 0, infobar, ip.Vasen_pää);
    x = ip.Vasen_pää.Leveys;
    // Moves x on by itself, unlike tyhjä below, after which the caller has to add the width.
    const auto erotin = [&] {
        Kopioi_pala(kuva, x, 0, infobar, ip.Erotin);
        x += ip.Erotin.Leveys;
    };
    const auto tyhjä = [&](const Kuvapala& pala, int leveys) {
        Venytä_pala(kuva, QRect(x, 0, leveys, 41), infobar, pala);
    };

    erotin();
    menu::Valikon_tila().Infoobjektit[Lamppu].Alku = x;
    Kopioi_pala(kuva, x, 0, infobar, ip.Lamppu);
    x += ip.Lamppu.Leveys;
    menu::Valikon_tila().Infoobjektit[Lamppu].Loppu = x;

    erotin();
    menu::Valikon_tila().Infoobjektit[Inforivi].Alku = x;
    x = piirrä_inforivin_kenttä(kuva, x);
    menu::Valikon_tila().Infoobjektit[Inforivi].Loppu = x;
    // Comes after the unlit lamp and after Alku of the info line is stored, as the text painting
    // reads that column and may light the lamp.
    if (tilarivi_näkyy()) piirrä_infoteksti(pinta);

    erotin();
    Kopioi_pala(kuva, x, 0, infobar, ip.Alkuosa);
    x += ip.Alkuosa.Leveys;
    // The added pixel makes up for the rounding in Sijoita_palkki: at width 1024 the strip is 305
    // fixed, 682 for the info line and 36 + 1 here, exactly 1024.
    const int väli = pyöristä(0.05 * m.Infopalkin_vara) + 1;
    tyhjä(ip.Erotin, väli);
    x += väli;

    Palkkipainike& erikois = menu::Valikon_tila().Infopainikkeet[Erikoismerkit];
    erikois.Alku = x;
    if (erikois.Tila == 0)
        Kopioi_pala(kuva, x, 0, infobar, ip.Erikoismerkit);
    else if (erikois.Tila == 1)
        Kopioi_pala(kuva, x, 0, infobar, ip.Erikoismerkit_painettu);
    else
        tyhjä(ip.Erotin, ip.Erikoismerkit.Leveys);
    x += ip.Erikoismerkit.Leveys;
    erikois.Loppu = x;

    erotin();
    Palkkipainike& tila = menu::Valikon_tila().Infopainikkeet[Harjoitustila];
    tila.Alku = x;
    // Unlike the other buttons, this one shows its mode and its pressing in one number. All its
    // pictures are 21 wide, so the columns after it do not depend on the state.
    switch (tila.Tila) {
    case 2:
        Kopioi_pala(kuva, x, 0, infobar, ip.Harjoitus);
        break;
    case 3:
        Kopioi_pala(kuva, x, 0, infobar, ip.Painettu_testissä);
        break;
    case 4:
        Kopioi_pala(kuva, x, 0, infobar, ip.Testi);
        break;
    case 5:
        Kopioi_pala(kuva, x, 0, infobar, ip.Painettu_harjoituksessa);
        break;
    case -1:
        tyhjä(ip.Erotin, ip.Harjoitus.Leveys);
        break;
    default:
        break;
    }
    x += ip.Harjoitus.Leveys;
    tila.Loppu = x;

    erotin();
    Kopioi_pala(kuva, x, 0, infobar, ip.Kentän_vasen);
    x += ip.Kentän_vasen.Leveys;
    const auto nuoli = [&](Palkkipainike& b, const Kuvapala& normaali, const Kuvapala& painettu) {
        b.Alku = x;
        if (b.Tila == 0)
            Kopioi_pala(kuva, x, 0, infobar, normaali);
        else if (b.Tila == 1)
            Kopioi_pala(kuva, x, 0, infobar, painettu);
        else
            tyhjä(ip.Kentän_pohja, normaali.Leveys);
        x += normaali.Leveys;
        b.Loppu = x;
    };
    nuoli(menu::Valikon_tila().Infopainikkeet[Edellinen], ip.Edellinen, ip.Edellinen_painettu);
    Palkkipainike& numero = menu::Valikon_tila().Infoobjektit[Numerokenttä];
    numero.Alku = x;
    tyhjä(ip.Kentän_pohja, 48);
    x += 48;
    numero.Loppu = x;
    nuoli(menu::Valikon_tila().Infopainikkeet[Seuraava], ip.Seuraava, ip.Seuraava_painettu);
    Kopioi_pala(kuva, x, 0, infobar, ip.Kentän_oikea);
    x += ip.Kentän_oikea.Leveys;

    const auto& kenttä = menu::Valikon_tila().Harjoitusnumerokenttä;
    // Centres the number in its 48 columns: a text 20 wide starts 24 - 10 = 14 pixels after Alku.
    const int tx = pyöristä(numero.Alku + (numero.Loppu - numero.Alku) / 2.0 -
                            Tekstin_leveys(pinta, kenttä.Teksti) / 2.0);
    Kirjoita_teksti(pinta, tx, 20, kenttä.Teksti);
    if (kenttä.Vilkkuvaihe == -1 && kenttä.Kohdistin >= 0) {
        // A cursor position past the end, for example 5 in the text "12", is drawn after the last
        // character.
        const qsizetype c = std::min<qsizetype>(kenttä.Kohdistin, kenttä.Teksti.size());
        const int cx = tx + Tekstin_leveys(pinta, kenttä.Teksti.left(c));
        if (!kuva.isNull()) {
            QPainter p(&kuva);
            p.setPen(Qt::black);
            // The text line covers rows 20 to its height + 19, so the cursor stays one pixel
            // inside it at both ends.
            p.drawLine(cx, 21, cx, Tekstin_korkeus(pinta) + 18);
        }
    }

    erotin();
    Palkkipainike& edistymä = menu::Valikon_tila().Infoobjektit[Edistymä];
    edistymä.Alku = x;
    if (edistymä.Tila == -1) {
        // 38 is the 11 + 16 + 11 of the field's edges and ground, so the strip keeps its length
        // when the progress field is hidden.
        tyhjä(ip.Erotin, 38);
        x += 38;
    } else {
        Kopioi_pala(kuva, x, 0, infobar, ip.Kentän_vasen);
        x += ip.Kentän_vasen.Leveys;
        tyhjä(ip.Kentän_pohja, 16);
        x += 16;
        // The limit keeps the lines inside the field: 15 gives eight of them, every second row
        // from 34 up to 20, while 1 gives a single line.
        const int e = std::min<int>(menu::Valikon_tila().Edistyminen, 15);
        if (e > 0 && menu::Valikon_tila().HarjoitusKäynnissä == -1 && !kuva.isNull()) {
            // This painter must end with its block, because Kopioi_pala opens another on the same
            // picture. The right edge copied next also covers the last column of the lines.
            QPainter p(&kuva);
            p.setPen(QColor(0, 255, 0));
            for (int k = 0; k <= e; k += 2)
                p.drawLine(x - 17, 34 - k, x, 34 - k);
        }
        Kopioi_pala(kuva, x, 0, infobar, ip.Kentän_oikea);
        x += ip.Kentän_oikea.Leveys;
    }
    edistymä.Loppu = x;
    Kopioi_pala(kuva, x, 0, infobar, ip.Oikea_pää);
    pinta.Päivitä();
}

void Piirrä_otsikkopalkki(Palkkilomake& lomake) {
    Palkkipinta& pinta = lomake.picCaptionBar();
    QImage& kuva = pinta.Kuva();
    const auto& op = Otsikkopalat;
    const QImage& caption = menu::Valikon_tila().Palkkikuvat.captionbar.hdc();
    const int Wc = menu::Valikon_tila().Palkin_mitat.Otsikkopalkin_leveys;
    const int h = menu::Valikon_tila().Palkin_mitat.Otsikkopalkin_korkeus;

    // Repainting the whole ground wipes the old title. The title comes before the buttons, so one
    // that is too long disappears under them.
    Venytä_pala(kuva, QRect(0, 0, Wc, h), caption, op.Pohja);
    Kirjoita_teksti(pinta, menu::Valikon_tila().Palkkikuvat.kieli.Width() + 6, 12, Otsikkoteksti());
    Kopioi_pala(kuva, Wc - 1, 0, caption, op.Pohja);
    int x = Wc - 2;
    // Works from right to left, so x is first the column past the button and then its first one.
    // At width 1024, Sulje gets Loppu 1022 and Alku 1002. In any state but 0 and 1 the ground is
    // left showing.
    const auto kohta = [&](Palkkipainike& b, const Kuvapala& normaali, const Kuvapala& painettu) {
        b.Loppu = x;
        x -= normaali.Leveys;
        if (b.Tila == 0)
            Kopioi_pala(kuva, x, 0, caption, normaali);
        else if (b.Tila == 1)
            Kopioi_pala(kuva, x, 0, caption, painettu);
        b.Alku = x;
    };
    kohta(menu::Valikon_tila().Otsikkopainikkeet[Sulje], op.Sulje, op.Sulje_painettu);
    Kopioi_pala(kuva, x, 0, caption, op.Pohja);
    x -= 1;
    kohta(menu::Valikon_tila().Otsikkopainikkeet[Pienennä], op.Pienennä, op.Pienennä_painettu);
    Kopioi_pala(kuva, x, 0, caption, op.Pohja);
    x -= 1;
    kohta(menu::Valikon_tila().Otsikkopainikkeet[Tietoja], op.Tietoja, op.Tietoja_painettu);
    const QImage& kieli = menu::Valikon_tila().Palkkikuvat.kieli.hdc();
    Kopioi_pala(kuva, 0, 6, kieli, Kuvapala{kieli.width(), kieli.height(), 0, 0});
    pinta.Päivitä();
}

// Needs an earlier Piirrä_palkki, which stores the columns of the lamp and the info line. Painting
// the unlit lamp and the empty field first removes what the previous text left.
void Piirrä_infoalue(Palkkilomake& lomake) {
    Palkkipinta& pinta = lomake.picPalkki();
    QImage& kuva = pinta.Kuva();
    Kopioi_pala(kuva, menu::Valikon_tila().Infoobjektit[Lamppu].Alku, 0,
                menu::Valikon_tila().Palkkikuvat.infobar.hdc(), Infopalat.Lamppu);
    piirrä_inforivin_kenttä(kuva, menu::Valikon_tila().Infoobjektit[Inforivi].Alku);
    if (tilarivi_näkyy()) piirrä_infoteksti(pinta);
    pinta.Päivitä();
}

void Aseta_infoteksti(const QString& teksti, Palkkilomake& lomake) {
    if (!tilarivi_näkyy()) return;
    // Taken from the text as given, before Sovita_infoteksti works on the stored copy.
    menu::Valikon_tila().Infoobjektit[Inforivi].Nimi = Riisu_muotoilu(teksti);
    menu::Valikon_tila().Infoteksti = teksti;
    Sovita_infoteksti(lomake);
    Piirrä_infoalue(lomake);
}

void Aseta_perusinfoteksti(const QString& teksti, Palkkilomake& lomake) {
    if (!tilarivi_näkyy()) return;
    menu::Valikon_tila().Infoobjektit[Inforivi].Nimi = Riisu_muotoilu(teksti);
    menu::Valikon_tila().Infoteksti = teksti;
    Sovita_infoteksti(lomake);
    // Copied only after Sovita_infoteksti has run, so the base text is the one that is painted and
    // not the raw argument.
    menu::Valikon_tila().Perusinfoteksti = menu::Valikon_tila().Infoteksti;
    Piirrä_infoalue(lomake);
}

} // namespace menu
