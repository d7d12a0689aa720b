// Menu themes: reading, key aliases, derivation of what a file leaves out,
// font fitting; grade scales.
#include "fixture.h"

#include "menu/arvosana_asteikko.h"
#include "menu/valikkoasetukset.h"
#include "menu/valikkoteema.h"
#include "menu/valikkotila.h"
#include "platform/record.h"
#include "platform/vb.h"

#include <QLocale>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <functional>

using namespace menu;
using testing_support::ProcessEnded;

namespace {

// Equal components make a grey, so the expected colours below can be given as one level.
std::int32_t harmaa(int g) {
    return Yhdistä_väri(g, g, g);
}

// Reads the lines as a theme without going through a file. They are taken as UTF-8 because some
// keys, such as TASOSÄVYERO, contain letters outside ASCII.
Valikkoteema teema(std::initializer_list<const char*> rivit) {
    QStringList l;
    for (const char* r : rivit)
        l << QString::fromUtf8(r);
    return Tulkitse_valikkoteema(l);
}

} // namespace

struct Teemat : Valikkoasennus {};

TEST_F(Teemat, ACommentsOnlyThemeGetsEveryDerivedValue) {
    // The second line looks like a setting but starts with a semicolon, so the name has to stay
    // Default. With no key given, each value checked below is a default or is derived from one.
    const Valikkoteema t = teema({"; vain huomautuksia", ";NIMI = Ei", "", "   "});
    EXPECT_EQ(t.NIMI, "Default");
    EXPECT_EQ(t.VALIKKOCOLOR, harmaa(220));
    EXPECT_EQ(t.PASSIIVIVALIKKOCOLOR, harmaa(210));
    // The levels grow darker by a factor of about 0.87: 234 gives 203.6, rounded to 204, and that
    // gives 177. The passive shades 214, 186 and 162 follow the same steps.
    EXPECT_EQ(t.HARJOITUSCOLOR,
              (std::array<std::int32_t, 3>{harmaa(234), harmaa(204), harmaa(177)}));
    EXPECT_EQ(t.PASSIIVIHARJOITUSCOLOR,
              (std::array<std::int32_t, 3>{harmaa(214), harmaa(186), harmaa(162)}));
    // The highlight on the light default menu is a quarter of the menu colour, 220 / 4 = 55. The
    // exercise text goes a fifth further the same way, 55 * 0.8 = 44.
    EXPECT_EQ(t.AKTIIVIVALIKKOCOLOR, harmaa(55));
    EXPECT_EQ(t.PASSIIVIAKTIIVIVALIKKOCOLOR, harmaa(132));
    EXPECT_EQ(t.AKTIIVIHARJOITUSCOLOR, harmaa(55));
    EXPECT_EQ(t.VALIKKOTXT.FONTCOLOR, 0);
    EXPECT_EQ(t.HARJOITUSTXT.FONTCOLOR, harmaa(44));
    EXPECT_EQ(t.PASSIIVIVALIKKOTXT.FONTCOLOR, harmaa(158));
    EXPECT_EQ(t.PASSIIVIHARJOITUSTXT.FONTCOLOR, harmaa(31));
    // 16777215 is white, 255 in all three components, which stands out on the dark highlight of
    // level 55.
    EXPECT_EQ(t.AKTIIVIVALIKKOTXT.FONTCOLOR, 16777215);
    EXPECT_EQ(t.AKTIIVIHARJOITUSTXT.FONTCOLOR, 16777215);
    for (const Tekstityyli* s :
         {&t.VALIKKOTXT, &t.HARJOITUSTXT, &t.PASSIIVIVALIKKOTXT, &t.PASSIIVIHARJOITUSTXT,
          &t.AKTIIVIHARJOITUSTXT, &t.AKTIIVIVALIKKOTXT}) {
        EXPECT_EQ(s->FONTNAME, "Arial");
        EXPECT_EQ(s->FONTSIZE, 8);
    }
    EXPECT_EQ(t.VALIKKOTXT.FONTBOLD, 0);
    // Flags follow the Basic convention, -1 for on and 0 for off. The two highlighted styles are
    // bold by default although the plain menu text isn't.
    EXPECT_EQ(t.AKTIIVIVALIKKOTXT.FONTBOLD, -1);
    EXPECT_EQ(t.AKTIIVIHARJOITUSTXT.FONTBOLD, -1);
    EXPECT_EQ(t.TXT_MARGINAALI_LEFT, 6);
    EXPECT_EQ(t.TXT_MARGINAALI_BOTTOM, 6);
    EXPECT_EQ(t.LEFT, 64);
    EXPECT_EQ(t.TOP, 32);
    EXPECT_EQ(t.TULOSLEVEYS, 32);
    EXPECT_EQ(t.RIVIKORKEUS, 24);
}

// The exercise rows of the current column stay readable on a theme that
// gives only its menu colour: their text stands well apart from the row's
// shade at every level.
TEST_F(Teemat, ExerciseRowTextStandsApartFromItsRowOnLightAndDarkMenus) {
    const char* valikot[] = {"VALIKKO = 220 220 220", "VALIKKO = 40 40 40", "VALIKKO = 40 70 140",
                             "VALIKKO = 200 210 230"};
    for (const char* rivi : valikot) {
        const Valikkoteema t = teema({rivi});
        const Värin_osat teksti = Pura_väri(t.HARJOITUSTXT.FONTCOLOR);
        // The check covers the three levels separately, since the text has one colour but three
        // backgrounds. For the menu of 220 the text is 44 and the darkest row 177, which leaves a
        // difference of 133.
        for (const std::int32_t tausta : t.HARJOITUSCOLOR) {
            const Värin_osat r = Pura_väri(tausta);
            const int ero =
                (std::abs(teksti.punainen - r.punainen) + std::abs(teksti.vihreä - r.vihreä) +
                 std::abs(teksti.sininen - r.sininen)) /
                3;
            // The difference is the mean over red, green and blue, rounded down by the integer
            // division. A change to the derivation must keep it at 80 or more for both light and
            // dark menus.
            EXPECT_GE(ero, 80) << rivi;
        }
    }
}

TEST_F(Teemat, KeysAndTheirAliases) {
    using Tarkistus = std::function<std::int32_t(const Valikkoteema&)>;
    // Three different components, so that a reader mixing up their order would be noticed.
    const std::int32_t c = Yhdistä_väri(10, 20, 30);
    // Each case reads its line as a whole theme and looks at one field. Keys match in upper or
    // lower case, and a fourth colour number is ignored. An unknown key, an equals sign without
    // blanks around it and a key with nothing after the sign are passed over, which leaves the
    // menu at its default of 220.
    struct Tapaus {
        const char* rivi;
        // Reads the field to compare. Sizes are cast to int here so that colours, sizes and flags
        // fit in one table.
        Tarkistus kenttä;
        std::int32_t arvo;
    } tapaukset[] = {
        {"VALIKKO = 10 20 30", [](auto& t) { return t.VALIKKOCOLOR; }, c},
        {"color = 10 20 30", [](auto& t) { return t.VALIKKOCOLOR; }, c},
        {"Harjoitus = 10 20 30", [](auto& t) { return t.HARJOITUSCOLOR[0]; }, c},
        {"HARJOITUSCOLOR(2) = 10 20 30", [](auto& t) { return t.HARJOITUSCOLOR[2]; }, c},
        {"PASSIIVICOLOR = 10 20 30", [](auto& t) { return t.PASSIIVIVALIKKOCOLOR; }, c},
        {"AKTIIVICOLOR = 10 20 30", [](auto& t) { return t.AKTIIVIVALIKKOCOLOR; }, c},
        {"PASSIIVIVALINTA = 10 20 30", [](auto& t) { return t.PASSIIVIAKTIIVIVALIKKOCOLOR; }, c},
        {"TXTCOLOR = 10 20 30", [](auto& t) { return t.VALIKKOTXT.FONTCOLOR; }, c},
        {"TXT.COLOR = 10 20 30 99", [](auto& t) { return t.VALIKKOTXT.FONTCOLOR; }, c},
        {"AKTIIVITXTCOLOR = 10 20 30", [](auto& t) { return t.AKTIIVIVALIKKOTXT.FONTCOLOR; }, c},
        {"HARJOITUSTXT.COLOR = 10 20 30", [](auto& t) { return t.HARJOITUSTXT.FONTCOLOR; }, c},
        {"PASSIIVITXT.FONTCOLOR = 10 20 30", [](auto& t) { return t.PASSIIVIVALIKKOTXT.FONTCOLOR; },
         c},
        {"VALIKKOTXT.FONTSIZE = 11",
         [](auto& t) { return static_cast<int>(t.VALIKKOTXT.FONTSIZE); }, 11},
        {"TXT.FONTSIZE = 12", [](auto& t) { return static_cast<int>(t.VALIKKOTXT.FONTSIZE); }, 12},
        {"LEFT = 7", [](auto& t) { return t.LEFT; }, 7},
        {"tulosleveys =  40 ", [](auto& t) { return t.TULOSLEVEYS; }, 40},
        {"MARGINAALI = 3", [](auto& t) { return t.TXT_MARGINAALI_RIGHT; }, 3},
        {"PASSIIVITXT.FONTBOLD = True", [](auto& t) { return t.PASSIIVIVALIKKOTXT.FONTBOLD; }, -1},
        {"AKTIIVITXT.FONTBOLD = 0", [](auto& t) { return t.AKTIIVIVALIKKOTXT.FONTBOLD; }, 0},
        {"HARJOITUSTXT.FONTITALIC = 1", [](auto& t) { return t.HARJOITUSTXT.FONTITALIC; }, -1},
        {"TUNTEMATON = 1 2 3", [](auto& t) { return t.VALIKKOCOLOR; }, harmaa(220)},
        {"VALIKKO=10 20 30", [](auto& t) { return t.VALIKKOCOLOR; }, harmaa(220)},
        {"VALIKKO =", [](auto& t) { return t.VALIKKOCOLOR; }, harmaa(220)},
    };
    for (const Tapaus& k : tapaukset)
        EXPECT_EQ(k.kenttä(teema({k.rivi})), k.arvo) << k.rivi;

    // One key sets several fields; a later line changes only its own.
    const Valikkoteema p = teema({"PASSIIVI = 1 2 3", "PASSIIVIHARJOITUSCOLOR(1) = 4 5 6"});
    // PASSIIVI colours the passive menu and the three passive exercise levels. The second line
    // then replaces level 1 only: level 2 keeps 1 2 3 and isn't derived anew from the changed
    // level 1.
    EXPECT_EQ(p.PASSIIVIVALIKKOCOLOR, Yhdistä_väri(1, 2, 3));
    EXPECT_EQ(p.PASSIIVIHARJOITUSCOLOR[0], Yhdistä_väri(1, 2, 3));
    EXPECT_EQ(p.PASSIIVIHARJOITUSCOLOR[1], Yhdistä_väri(4, 5, 6));
    EXPECT_EQ(p.PASSIIVIHARJOITUSCOLOR[2], Yhdistä_väri(1, 2, 3));
    const Valikkoteema v = teema({"VALINTA = 9 9 9"});
    // VALINTA sets the highlight of sub-menu rows and of exercise rows together.
    EXPECT_EQ(v.AKTIIVIVALIKKOCOLOR, harmaa(9));
    EXPECT_EQ(v.AKTIIVIHARJOITUSCOLOR, harmaa(9));
    const Valikkoteema b = teema({"AKTIIVIBOLD = False"});
    // The two highlighted styles are bold unless told otherwise, so 0 here shows that a given
    // value wins over the derived one.
    EXPECT_EQ(b.AKTIIVIVALIKKOTXT.FONTBOLD, 0);
    EXPECT_EQ(b.AKTIIVIHARJOITUSTXT.FONTBOLD, 0);
    const Valikkoteema m = teema({"TXT.MARGINAALI = 4", "TXT.MARGINAALI.TOP = 9"});
    // The general margin comes first in the file and the top one after it, so only the top becomes
    // 9. The left and bottom margins keep 4.
    EXPECT_EQ(m.TXT_MARGINAALI_LEFT, 4);
    EXPECT_EQ(m.TXT_MARGINAALI_TOP, 9);
    EXPECT_EQ(m.TXT_MARGINAALI_BOTTOM, 4);
    // Names keep their inner blanks and lose the final one; NIMI keeps it.
    const Valikkoteema n = teema({"NIMI = Sininen teema", "FONT = Times New Roman", "x"});
    // The line given has no blank at its end; the one expected after the last word comes from the
    // reading. Anything that compares theme names has to allow for it. The last line, x, has no
    // equals sign and changes nothing.
    EXPECT_EQ(n.NIMI, "Sininen teema ");
    EXPECT_EQ(n.VALIKKOTXT.FONTNAME, "Times New Roman");
    EXPECT_EQ(n.HARJOITUSTXT.FONTNAME, "Times New Roman");
    // A key given twice takes the later value.
    EXPECT_EQ(teema({"LEFT = 1", "left = 2"}).LEFT, 2);
}

TEST_F(Teemat, DerivationFollowsTheGivenColours) {
    // A dark menu colour lightens its derived highlight, a light one darkens it.
    const Valikkoteema tumma = teema({"VALIKKOCOLOR = 0 0 128"});
    // Blue lies in the highest of the three bytes: 128 * 65536 = 8388608.
    EXPECT_EQ(tumma.VALIKKOCOLOR, 8388608);
    // Here the highlight is a quarter of the menu colour, 128 / 4 = 32.
    EXPECT_EQ(tumma.AKTIIVIVALIKKOCOLOR, Yhdistä_väri(0, 0, 32));
    const Valikkoteema vaalea = teema({"VALIKKOCOLOR = 100 0 0"});
    // Here the highlight goes towards white, keeping a quarter of each component's distance from
    // 255: 255 - 155 / 4 gives 216 and 255 - 255 / 4 gives 191.
    EXPECT_EQ(vaalea.AKTIIVIVALIKKOCOLOR, Yhdistä_väri(216, 191, 191));
    // The exercise text goes the way the highlight goes, away from the menu colour.
    EXPECT_EQ(vaalea.HARJOITUSTXT.FONTCOLOR, Yhdistä_väri(224, 204, 204));
    // The level tint darkens levels 1 and 2 from level 0.
    const Valikkoteema sävy = teema({"HARJOITUSCOLOR = 200 100 0", "TASOSÄVYERO = 0.5"});
    // Each level is made from the one before it: with 0.5, 200 100 0 becomes 100 50 0 and then 50
    // 25 0. The components are scaled separately, so the hue stays the same.
    EXPECT_EQ(sävy.HARJOITUSCOLOR[1], Yhdistä_väri(100, 50, 0));
    EXPECT_EQ(sävy.HARJOITUSCOLOR[2], Yhdistä_väri(50, 25, 0));
    EXPECT_EQ(teema({"HARJOITUSCOLOR = 200 100 0", "VÄMUKE = -1"}).HARJOITUSCOLOR[1],
              Yhdistä_väri(174, 87, 0));
    // Bold sub-menu text makes the highlighted and passive sub-menu text bold.
    const Valikkoteema lihava = teema({"VALIKKOTXT.FONTBOLD = -1", "FONTSIZE = 10"});
    // Bold passes from the sub-menu text to the passive sub-menu text but not to the passive
    // exercise text, while FONTSIZE reaches the highlighted exercise text as well.
    EXPECT_EQ(lihava.PASSIIVIVALIKKOTXT.FONTBOLD, -1);
    EXPECT_EQ(lihava.PASSIIVIHARJOITUSTXT.FONTBOLD, 0);
    EXPECT_EQ(lihava.AKTIIVIHARJOITUSTXT.FONTSIZE, 10);
}

TEST_F(Teemat, ValuesThatDoNotConvertAreFaults) {
    // Each line has a known key whose value can't be used: not a number, too few colour
    // components, or 40000, which is above 32767, the largest 16-bit value. In the second line the
    // trouble is the double blank before the equals sign, since extra blanks after it are accepted
    // elsewhere. A blank after the sign with no value is a fault too, while a line ending at the
    // sign is ignored.
    for (const char* rivi : {"LEFT = kymmenen", "LEFT  =  5", "VALIKKO = 1 2", "VALIKKO = 1 x 3",
                             "FONTSIZE = suuri", "AKTIIVIBOLD = ehkä", "TOP = 40000", "LEFT = "})
        EXPECT_THROW(teema({rivi}), platform::RecordError) << rivi;
    // Components below 0 count as 0, above 255 as 255.
    EXPECT_EQ(teema({"VALIKKO = -20 300 99999"}).VALIKKOCOLOR, Yhdistä_väri(0, 255, 255));
}

TEST_F(Teemat, NumbersReadTheSameInAnyLocale) {
    // Both the Qt default locale and the C numeric locale belong to the whole process, so they are
    // kept here and put back at the end; otherwise later tests would run with a decimal comma.
    const QLocale vanha;
    QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
    const char* c_vanha = std::setlocale(LC_NUMERIC, nullptr);
    // The text is copied because the pointer from setlocale may no longer be valid after the next
    // call to it.
    const std::string säilö = c_vanha ? c_vanha : "C";
    // Finnish writes decimals with a comma. On a system without this locale the call changes
    // nothing, and the Qt default set above still puts the reading to the test.
    std::setlocale(LC_NUMERIC, "fi_FI.UTF-8");
    EXPECT_EQ(teema({"FONTSIZE = 9.5"}).VALIKKOTXT.FONTSIZE, 9.5);
    EXPECT_EQ(teema({"FONTSIZE = 9,5"}).VALIKKOTXT.FONTSIZE, 9.5);
    // Decimals inside the derivation are covered too: a tint cut off at the dot would count as 0
    // and not give half of 200.
    EXPECT_EQ(teema({"HARJOITUS = 200 0 0", "TASOSÄVYERO = 0.5"}).HARJOITUSCOLOR[1],
              Yhdistä_väri(100, 0, 0));
    std::setlocale(LC_NUMERIC, säilö.c_str());
    QLocale::setDefault(vanha);
}

TEST_F(Teemat, ADamagedThemeFileEndsWithTheDataFileMessage) {
    testing_support::writeDataText(data + "Rikki.mtk", "NIMI = Rikki\nLEFT = vasen\n", true);
    // The text for LEFT is the same kind of fault that teema reports as a RecordError. Loaded from
    // a file it instead shows a message and ends the program, which the test sees as ProcessEnded.
    EXPECT_THROW(Lataa_valikkoteema(data + "Rikki.mtk", 0), ProcessEnded);
    // Checked fatally because back() on an empty list is undefined. The message has to name the
    // file so that the user knows which one is damaged.
    ASSERT_FALSE(viestit.shown.empty());
    EXPECT_TRUE(viestit.shown.back().text.contains("Rikki.mtk"));

    testing_support::writeDataText(data + "Hyvä.mtk", "NIMI = Hyvä\nLEFT = 9\n", true);
    // Set before the load to show that the column width already in the slot outlives the new
    // theme, whose file doesn't mention it.
    menu::Valikon_tila().Valikkoteemat[0].SARAKELEVEYS = 123;
    Lataa_valikkoteema(data + "Hyvä.mtk", 0);
    EXPECT_EQ(Nykyinen_valikkoteema().LEFT, 9);
    // The column width is not reset by a load.
    EXPECT_EQ(Nykyinen_valikkoteema().SARAKELEVEYS, 123);
}

// The theme read ahead, while the learner types, tells nothing and ends
// nothing when its file is missing or damaged: the menu's own load does.
TEST_F(Teemat, AThemeReadAheadIsQuietAboutAMissingOrDamagedFile) {
    testing_support::writeDataText(data + "Rikki.mtk", "NIMI = Rikki\nLEFT = vasen\n", true);
    testing_support::writeDataText(data + "Hyvä.mtk",
                                   "NIMI = Hyvä\nLEFT = 9\nVALIKKOTXT.FONTNAME = Tahoma\n", true);
    // A missing file and a damaged one both give an empty result, so the caller can't tell them
    // apart and has no need to.
    EXPECT_FALSE(Lue_valikkoteema_hiljaa(data + "Puuttuu.mtk").has_value());
    EXPECT_FALSE(Lue_valikkoteema_hiljaa(data + "Rikki.mtk").has_value());
    const std::optional<Valikkoteema> hyvä = Lue_valikkoteema_hiljaa(data + "Hyvä.mtk");
    ASSERT_TRUE(hyvä.has_value());
    // Tested before the ordinary load below, so that an empty list speaks for the three quiet
    // reads alone.
    EXPECT_TRUE(viestit.shown.empty());
    Lataa_valikkoteema(data + "Hyvä.mtk", 0);
    // The quiet read has to give the same theme as the ordinary load, or a theme read ahead would
    // look different from one read when the menu needs it.
    EXPECT_EQ(hyvä->LEFT, Nykyinen_valikkoteema().LEFT);
    EXPECT_EQ(hyvä->VALIKKOTXT.FONTNAME, Nykyinen_valikkoteema().VALIKKOTXT.FONTNAME);
}

TEST_F(Teemat, MenuFontFitsSixteenRowsIntoTheArea) {
    menu::Valikon_tila().Valikkoteemat[0] = teema({});
    // Sets the height of the area, fits the font and returns the size. The result is written into
    // the current theme, so each call replaces the size left by the previous one.
    const auto koko = [](int korkeus, std::int16_t valikon_koko) {
        menu::Valikon_tila().Valikkoalueen_korkeus = korkeus;
        Sovita_valikkofontti(valikon_koko);
        return Nykyinen_valikkoteema().VALIKKOTXT.FONTSIZE;
    };
    // A taller area or a larger menu size never gives a smaller font.
    EXPECT_LE(koko(500, 0), koko(700, 0));
    EXPECT_LE(koko(700, -1), koko(700, 0));
    EXPECT_LE(koko(700, 0), koko(700, 1));
    // The fitted size holds 16 rows in the area.
    const double s = koko(700, 0);
    // A row is the height of the text plus 12, the top and bottom margins of 6 each. The 490 is
    // seven tenths of the area's 700, the part the menu may use at size 0. The height is measured
    // in bold because the highlighted rows are bold.
    EXPECT_LE(16 * (Valikkofontin_korkeus("Arial", s, true) + 12), 490);
    // Within the limits of the options.
    EXPECT_EQ(koko(100000, 1), 14);
    EXPECT_EQ(koko(10, 0), 8);  // not even 6 fits: 8, not 6
    EXPECT_EQ(koko(700, 7), 8); // a size outside -1..1 has no area
    menu::Valikon_tila().Valikkoasetukset.Fonttikoko_min = 10;
    // When nothing fits, the size falls back to 8, and the lower limit then raises it to 10.
    EXPECT_EQ(koko(10, 0), 10);
    // Every style takes the size.
    const Valikkoteema& t = Nykyinen_valikkoteema();
    // Rows mustn't change their height when they become passive or highlighted, so the other
    // styles have to follow the fitted size.
    EXPECT_EQ(t.PASSIIVIHARJOITUSTXT.FONTSIZE, t.VALIKKOTXT.FONTSIZE);
    EXPECT_EQ(t.AKTIIVIVALIKKOTXT.FONTSIZE, t.VALIKKOTXT.FONTSIZE);
}

// The fitted size is the largest from 92 down at which 16 rows fit, as
// trying every size in turn finds it, in each of the fonts the program
// substitutes and for areas from none to a large screen's.
TEST_F(Teemat, MenuFontIsTheLargestSizeThatFits) {
    // The limits are opened to the whole range of the search, 6 to 92, so that they can't hide a
    // wrong result.
    menu::Valikon_tila().Valikkoasetukset.Fonttikoko_min = 6;
    menu::Valikon_tila().Valikkoasetukset.Fonttikoko_max = 92;
    for (const char* fontti : {"Arial", "Times New Roman", "MS Sans Serif", "Tahoma"}) {
        for (const bool lihava : {false, true}) {
            Valikkoteema t = teema({});
            t.VALIKKOTXT.FONTNAME = QString::fromLatin1(fontti);
            t.VALIKKOTXT.FONTBOLD = lihava;
            // The highlighted styles are bold by default and would make the fitting measure bold
            // in both rounds. Turned off, they leave the choice to lihava alone.
            t.AKTIIVIVALIKKOTXT.FONTBOLD = false;
            t.AKTIIVIHARJOITUSTXT.FONTBOLD = false;
            menu::Valikon_tila().Valikkoteemat[0] = t;
            for (const int korkeus : {0, 10, 150, 333, 490, 700, 701, 950, 1400, 2500, 6000}) {
                SCOPED_TRACE(
                    QStringLiteral("%1 %2 %3").arg(fontti).arg(lihava).arg(korkeus).toStdString());
                menu::Valikon_tila().Valikkoalueen_korkeus = korkeus;
                // The usable height is a share of the area rounded to a whole number, with halves
                // going to the even one. Factor 1 belongs to menu size 0, the size fitted below.
                // The rounding has to match the program's, since one pixel can decide whether a
                // size fits.
                const double käytettävissä = platform::roundHalfEven(
                    static_cast<double>(korkeus) *
                    double(menu::Valikon_tila().Valikkoasetukset.Korkeuskertoimet[1]));
                // Stays at 8 when not even size 6 fits, as with areas of 0 and 10.
                int odotettu = 8;
                // Goes down from the top and stops at the first size that fits, so the result is
                // the largest one even if text heights don't grow evenly with the size.
                for (int pt = 92; pt >= 6; --pt)
                    if (16.0 * (Valikkofontin_korkeus(t.VALIKKOTXT.FONTNAME, pt, lihava) +
                                t.TXT_MARGINAALI_TOP + t.TXT_MARGINAALI_BOTTOM) <=
                        käytettävissä) {
                        odotettu = pt;
                        break;
                    }
                Sovita_valikkofontti(0);
                EXPECT_EQ(Nykyinen_valikkoteema().VALIKKOTXT.FONTSIZE, odotettu);
            }
        }
    }
}

// With the options' limits the fitted size is the one the whole search from
// 92 down would find, then held within the limits, for limits inside and
// outside the sizes the search tries.
TEST_F(Teemat, MenuFontWithinTheLimitsIsTheWholeSearchsSizeHeldInThem) {
    struct Rajat {
        std::int16_t alin, ylin;
    };
    // The pairs include a single allowed size, 8 to 8, a range starting well above the fallback of
    // 8, 20 to 40, and one reaching past the largest size tried, 9 to 100.
    const Rajat rajat[] = {{8, 14},  {8, 8},  {14, 14}, {10, 12},
                           {20, 40}, {6, 30}, {12, 92}, {9, 100}};
    for (const char* fontti : {"Times New Roman", "MS Sans Serif"}) {
        Valikkoteema t = teema({});
        t.VALIKKOTXT.FONTNAME = QString::fromLatin1(fontti);
        menu::Valikon_tila().Valikkoteemat[0] = t;
        // One bold style among the three is enough to measure in bold, because a row has to keep
        // its height when it is highlighted. In this theme the highlighted styles are bold, so the
        // value is true.
        const bool lihava =
            t.VALIKKOTXT.FONTBOLD || t.AKTIIVIVALIKKOTXT.FONTBOLD || t.AKTIIVIHARJOITUSTXT.FONTBOLD;
        for (const int korkeus : {0, 10, 150, 333, 490, 634, 700, 950, 1400, 6000}) {
            const double käytettävissä = platform::roundHalfEven(
                static_cast<double>(korkeus) *
                double(menu::Valikon_tila().Valikkoasetukset.Korkeuskertoimet[1]));
            // The search depends on the font and the height but not on the limits, so one result
            // serves the eight pairs of limits.
            int löydetty = 8;
            for (int pt = 92; pt >= 6; --pt)
                if (16.0 * (Valikkofontin_korkeus(t.VALIKKOTXT.FONTNAME, pt, lihava) +
                            t.TXT_MARGINAALI_TOP + t.TXT_MARGINAALI_BOTTOM) <=
                    käytettävissä) {
                    löydetty = pt;
                    break;
                }
            for (const Rajat& r : rajat) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3-%4")
                                 .arg(fontti)
                                 .arg(korkeus)
                                 .arg(r.alin)
                                 .arg(r.ylin)
                                 .toStdString());
                menu::Valikon_tila().Valikkoasetukset.Fonttikoko_min = r.alin;
                menu::Valikon_tila().Valikkoasetukset.Fonttikoko_max = r.ylin;
                menu::Valikon_tila().Valikkoalueen_korkeus = korkeus;
                // The limits are applied after the search, so they also hold the fallback: a found
                // 8 becomes 10 within 10 to 12 and 20 within 20 to 40, while a found 30 becomes 14
                // within 8 to 14.
                const int odotettu = std::min<int>(std::max<int>(löydetty, r.alin), r.ylin);
                Sovita_valikkofontti(0);
                EXPECT_EQ(Nykyinen_valikkoteema().VALIKKOTXT.FONTSIZE, odotettu);
                // The size can also be asked for directly from a theme, the options, a height and
                // a menu size. It must agree with the size Sovita_valikkofontti stores in the
                // current theme, so a change to one has to be made to both.
                EXPECT_EQ(
                    Sovitettu_valikkofontti(t, menu::Valikon_tila().Valikkoasetukset, korkeus, 0),
                    odotettu);
            }
        }
    }
}

TEST_F(Teemat, ColourHelpers) {
    struct {
        std::int32_t väri;
        int r, g, b;
    } tapaukset[] = {{0, 0, 0, 0},
                     {16777215, 255, 255, 255},
                     {0x123456, 0x56, 0x34, 0x12},
                     {8388608, 0, 0, 128}};
    for (const auto& t : tapaukset) {
        // Red is the lowest byte and blue the highest, so 0x123456 splits into red 0x56, green
        // 0x34 and blue 0x12, the reverse of the order used on the web.
        const Värin_osat o = Pura_väri(t.väri);
        EXPECT_EQ(o.punainen, t.r);
        EXPECT_EQ(o.vihreä, t.g);
        EXPECT_EQ(o.sininen, t.b);
        EXPECT_EQ(Yhdistä_väri(t.r, t.g, t.b), t.väri);
    }
    // Components are held within 0 to 255, so 300 gives 255 and -5 gives 0. The fraction 2.5 goes
    // to the even 2, which puts 2 * 65536 in the blue byte.
    EXPECT_EQ(Yhdistä_väri(300, -5, 2.5), 255 + 65536 * 2);
}

TEST_F(Teemat, GradeScale) {
    // The name comes first, then the number of grades, then a limit and a grade name for each. The
    // count of 3 takes up six lines, so the last one, ylim., is left over and ignored.
    const QStringList rivit{"Kouluarvosanat", "3",   "49",         "hylätty", "79",
                            "hyvä",           "100", "kiitettävä", "ylim."};
    const Arvosana_asteikko_t a = Tulkitse_arvosana_asteikko(rivit);
    EXPECT_EQ(a.Nimi, "Kouluarvosanat");
    // Element 0 is a filler with limit 0, so grade n is found at index n and three grades make
    // four elements.
    EXPECT_EQ(a.Rajat, (std::vector<std::int16_t>{0, 49, 79, 100}));
    EXPECT_EQ(a.Arvosanat[3], "kiitettävä");
    // Writing the scale and reading it back has to give the same limits, which also shows that the
    // filler isn't written out as a grade.
    EXPECT_EQ(Tulkitse_arvosana_asteikko(Kirjoita_arvosana_asteikko(a)).Rajat, a.Rajat);
    // Shorter than its count promises.
    EXPECT_THROW(Tulkitse_arvosana_asteikko(rivit.mid(0, 7)), platform::RecordError);
    // A name without a count is as much a fault as a negative count. A count of 0 is allowed and
    // leaves only element 0.
    EXPECT_THROW(Tulkitse_arvosana_asteikko({"Nimi"}), platform::RecordError);
    EXPECT_THROW(Tulkitse_arvosana_asteikko({"Nimi", "-1"}), platform::RecordError);
    EXPECT_EQ(Tulkitse_arvosana_asteikko({"Tyhjä", "0"}).Rajat.size(), 1u);

    // Six lines end after the second grade although the count says three. Loaded from a file, the
    // fault ends the program with a message naming the file, as with a damaged theme.
    kirjoita("Lyhyt.asr", rivit.mid(0, 6));
    EXPECT_THROW(Lataa_arvosana_asteikko(data + "Lyhyt.asr"), ProcessEnded);
    ASSERT_FALSE(viestit.shown.empty());
    EXPECT_TRUE(viestit.shown.back().text.contains("Lyhyt.asr"));
}
