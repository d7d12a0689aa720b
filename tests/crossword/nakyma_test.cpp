// What the window shows: picture clues, the clue line, the grid's fit and
// geometry, the window layout and the info line.
#include "fixture.h"

#include "crossword/komennot.h"
#include "crossword/lomakkeen_asettelu.h"
#include "crossword/nakyma.h"
#include "exercise/oppilasistunto.h"
#include "platform/keys.h"

#include <QLocale>

using namespace crossword;
using crossword_tests::Ikkuna;
using crossword_tests::Ristikko;
using crossword_tests::sanalista;

namespace {

// Four words in a row down the grid, three with pictures; two slots per frame.
//   A B C D   (words down, each starting on row 1 in its own column, two apart)
class Kuvat : public Ristikko {
  protected:
    void SetUp() override {
        Ristikko::SetUp();
        tiedot.Ristikkosanat = sanalista(
            {{"Ab", "eka", 11}, {"Cd", "toka", 0}, {"Ef", "kolmas", 13}, {"Gh", "neljäs", 14}});
    }
    void aloita(int paikkoja) {
        peli.Aloita(asettelu({{1, 1, 1, 1}, {2, 3, 1, 1}, {3, 5, 1, 1}, {4, 7, 1, 1}}), paikkoja);
    }
    // The clue rows shown by the visible slots, in slot order; -1 for a free slot.
    std::vector<int> kuvat() const {
        std::vector<int> k;
        for (int s = 1; s <= Kuvapaikkoja; ++s)
            if (peli.Kuvapaikka_nro(s).näkyvä) k.push_back(peli.Kuvapaikka_nro(s).sana);
        return k;
    }
    void sanaan(int sarake) { peli.Hiiri_alas(Paikka{sarake, 0}); }
};

TEST_F(Kuvat, FreeSlotsTakeThePicturesInClueOrder) {
    aloita(12);
    const std::vector<int> odotettu = {0,  2,  3,  -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                       -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    EXPECT_EQ(kuvat(), odotettu);
    EXPECT_EQ(peli.Valittu_kuvapaikka(), 1);
    sanaan(4);
    EXPECT_EQ(peli.Valittu_kuvapaikka(), 2);
    sanaan(2); // no picture: the frame stays where it was
    EXPECT_EQ(peli.Valittu_kuvapaikka(), 2);
    EXPECT_EQ(peli.Kuvapaikka_sanalle(2), 2);
    EXPECT_FALSE(peli.Kuvapaikka_sanalle(1));
}

TEST_F(Kuvat, MorePicturesThanSlotsReplaceSolvedThenUntouchedThenOthers) {
    aloita(1); // slots 1 and 13
    EXPECT_EQ(kuvat(), (std::vector<int>{0, 2}));
    sanaan(6); // word 3 has no slot: it takes the slot of an untouched word, the lowest
    EXPECT_EQ(kuvat(), (std::vector<int>{3, 2}));
    EXPECT_EQ(peli.Valittu_kuvapaikka(), 1);
    // Solve word 2 (row 2); then word 0 takes that slot rather than an untouched one.
    sanaan(4);
    peli.Näppäin_alas('E', 0, false);
    peli.Näppäin_painettu('e');
    peli.Näppäin_painettu('f');
    peli.Näppäin_painettu(13);
    ASSERT_TRUE(peli.Sana_ratkaistu(2));
    sanaan(0);
    EXPECT_EQ(kuvat(), (std::vector<int>{3, 0}));
    EXPECT_EQ(peli.Valittu_kuvapaikka(), 13);
    // With a wrong letter in word 0, word 2 takes the slot of the untouched word 3.
    peli.Näppäin_painettu('x');
    peli.Näppäin_painettu(13);
    sanaan(4);
    EXPECT_EQ(kuvat(), (std::vector<int>{2, 0}));
}

TEST_F(Kuvat, NoSlotsNoPictures) {
    aloita(0);
    EXPECT_TRUE(kuvat().empty());
    EXPECT_FALSE(peli.Valittu_kuvapaikka());
}

TEST_F(Kuvat, PictureClicksMoveToTheWordAndPlayItOnlyWhenSolved) {
    aloita(12);
    sanaan(6);
    EXPECT_FALSE(peli.Kuva_alas(1, 1));
    EXPECT_EQ(peli.Kursori(), (Paikka{0, 0}));
    EXPECT_EQ(peli.Kirjoitussuunta(), Sanan_suunta::Pysty);
    EXPECT_TRUE(ikkuna.soitetut.empty());
    EXPECT_TRUE(peli.Kuva_alas(2, 2)); // another button: the word pop-up
    EXPECT_EQ(peli.Kursori(), (Paikka{4, 0}));
    EXPECT_FALSE(peli.Kuva_alas(20, 1)); // a slot without a picture
    EXPECT_FALSE(peli.Kuva_alas(99, 1));
}

TEST_F(Kuvat, TheRightButtonOpensThePopUpOfTheClueWordEvenWithoutItsPicture) {
    aloita(12);
    sanaan(2); // word 1 has no picture
    const Paikka ennen = peli.Kursori();
    EXPECT_TRUE(peli.Hiiri_alas_oikea(Paikka{6, 1}));
    EXPECT_EQ(peli.Kursori(), ennen); // the right button never moves the cursor
    EXPECT_EQ(peli.Nykyinen_sana(), 1);
}

TEST_F(Kuvat, TheClueLineChangesWithTheWordAndShowsItsExtraHint) {
    aloita(12);
    EXPECT_EQ(peli.Vihjeteksti(), " eka");
    sanaan(2);
    EXPECT_EQ(peli.Vihjeteksti(), " toka");
    EXPECT_EQ(peli.Vihjeen_sana(), 1);
    EXPECT_EQ(ikkuna.lisävihjeet, (std::vector<QString>{"lisä Ab", "lisä Cd"}));
    sanaan(2); // the same clue: no new hint
    EXPECT_EQ(ikkuna.lisävihjeet.size(), 2u);
    EXPECT_EQ(Lisävihjerivi("x"), "#@000#n000  Lisävihje: #v100x");
}

TEST_F(Kuvat, APictureHintIsTheWordsHelpHintUntilSolved) {
    aloita(12);
    const auto v = Kuvan_vihjeteksti(peli, 2);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->vihje, "apu Ef");
    EXPECT_FALSE(v->ratkaistu);
    EXPECT_FALSE(Kuvan_vihjeteksti(peli, 5));
}

// ---- The grid in its box ---------------------------------------------------------

class Sovitus : public Ristikko {};

TEST_F(Sovitus, TheLargestFontWhoseLineFitsTheCellFromThirtyFiveDown) {
    tiedot.Ristikkosanat = sanalista({{"Haus", "talo"}});
    Ristikkoruudukko r;
    Rakenna_vihjelista(r, asettelu({{1, 1, 1, 2}})); // 4 columns, 1 row
    Rakenna_ruudukko(r, tiedot);
    const auto korkeus = [](float koko) { return koko * 20.0 + 3; }; // twips
    struct Tapaus {
        double vihjeen_yläreuna;
        double leveys;
        float koko;
        int ruutu;
        int vasen;
    } tapaukset[] = {
        {5000, 10000, 35, 703, 3494}, // room to spare: 35 points, cells one line high
        {5000, 2200, 24, 483, 34},    // width 2000 / 4 = 500 per cell
        {650, 10000, 24, 483, 3934},  // height 500 for the one row
        {200, 10000, 6, 123, 4654},   // no room at all: the floor
    };
    for (const auto& t : tapaukset) {
        const Ruudukon_mitat m = Sovita_ruudukko(r, t.vihjeen_yläreuna, t.leveys, korkeus);
        EXPECT_FLOAT_EQ(m.Fonttikoko, t.koko) << t.leveys << " " << t.vihjeen_yläreuna;
        EXPECT_EQ(m.Ruudun_koko, t.ruutu);
        EXPECT_EQ(m.Vasen_reuna, t.vasen);
        EXPECT_EQ(m.Yläreuna, 100);
    }
}

TEST_F(Sovitus, AGridWithoutLettersCountsAsOneCell) {
    const Ristikkoruudukko tyhjä;
    const Ruudukon_mitat m = Sovita_ruudukko(tyhjä, 1000, 1000, [](float k) { return k * 10.0; });
    EXPECT_FLOAT_EQ(m.Fonttikoko, 35);
    EXPECT_EQ(m.Ruudun_koko, 350);
}

TEST_F(Sovitus, TheCellUnderAPoint) {
    const Ruudukon_mitat m{300, 1000, 100, 20};
    struct Tapaus {
        double x, y;
        std::optional<Paikka> ruutu;
    } tapaukset[] = {
        {1001, 101, Paikka{0, 0}},
        {1299, 399, Paikka{0, 0}},
        {1300, 400, Paikka{1, 1}},
        {1000, 500, std::nullopt}, // on the left edge
        {1500, 100, std::nullopt},
        {1000 + 27 * 300 - 1, 500, Paikka{26, 1}},
        {1000 + 27 * 300, 500, std::nullopt},
        {1500, 100 + 25 * 300 - 1, Paikka{1, 24}},
        {1500, 100 + 25 * 300, std::nullopt},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(Ruutu_pisteessä(m, t.x, t.y), t.ruutu) << t.x << "," << t.y;
    EXPECT_EQ(Ruudun_alue(m, {2, 3}), QRect(1600, 1000, 300, 300));
}

TEST_F(Sovitus, AccentedCapitalsAreDrawnSmaller) {
    for (const char* k : {"Ä", "É", "Ñ", "Ö", "Ü"})
        EXPECT_TRUE(Piirretään_pienempänä(QString::fromUtf8(k))) << k;
    for (const char* k : {"ä", "A", "ß", "-", " ", ""})
        EXPECT_FALSE(Piirretään_pienempänä(QString::fromUtf8(k))) << k;
}

// ---- The window layout -----------------------------------------------------------

TEST_F(Sovitus, TheWindowLaysOutTwoFramesAroundTheGrid) {
    // 1024 x 768 pixels, caption 40 and bar 94 pixels high.
    const auto a = Asettele_ristikkolomake(15360, 11520, 600, 1410, 400);
    EXPECT_EQ(a.vasen_kehys, QRectF(0, 600, 1536, 9610));
    EXPECT_EQ(a.oikea_kehys, QRectF(15360 - 1546, 600, 1546, 9610));
    EXPECT_EQ(a.pohja, QRectF(1536, 600, 15360 - 1546 - 1536, 9610));
    EXPECT_EQ(a.paikan_koko, 1436);
    EXPECT_EQ(a.paikkoja, 6); // 9560 / 1486
    EXPECT_EQ(a.ylämarginaali, 322);
    ASSERT_EQ(a.pitimet.size(), 6u);
    EXPECT_DOUBLE_EQ(a.pitimet[0].left(), 1436 * 0.25 / 2 + 50 - 100);
    EXPECT_DOUBLE_EQ(a.pitimet[1].top() - a.pitimet[0].top(), 1436 + 50);
    EXPECT_DOUBLE_EQ(a.pitimet[0].width(), 1436 * 0.75 + 200);
    EXPECT_EQ(a.vihje, QRectF(50, 9610 - 400 - 50, a.pohja.width() - 100, 400));
    EXPECT_EQ(a.varjo, a.vihje.translated(20, 20));
    EXPECT_DOUBLE_EQ(a.tausta.width(), 15360);
    EXPECT_DOUBLE_EQ(a.kaistat[0].voimakkuus, 0.7);
    EXPECT_DOUBLE_EQ(a.kaistat[1].voimakkuus, 0.5);
    EXPECT_DOUBLE_EQ(a.kaistat[1].alku, (1536.0 + 50) / 15360);
    EXPECT_DOUBLE_EQ(a.kaistat[2].alku, a.kaistat[1].alku + a.kaistat[1].leveys);
    EXPECT_DOUBLE_EQ(Valinnan_yläreuna(a, 14), a.pitimet[1].top() - 50);
    EXPECT_EQ(Vihjeen_leveysraja(a), 9822);
}

TEST_F(Sovitus, SlotsPerFrameStayBetweenNoneAndTwelve) {
    EXPECT_EQ(Asettele_ristikkolomake(3000, 40000, 600, 1410, 400).paikkoja, 12); // tall, narrow
    EXPECT_EQ(Asettele_ristikkolomake(15360, 1500, 600, 1410, 400).paikkoja, 0);
    EXPECT_EQ(Asettele_ristikkolomake(500, 9000, 600, 1410, 400).paikkoja, 0); // slot size -50
}

TEST_F(Sovitus, TheLongestClueIsTheFirstOfGreatestLength) {
    const auto sanat = sanalista({{"a", "abc"}, {"b", "xyz"}, {"c", "ab"}});
    EXPECT_EQ(Pisin_vihje(sanat), "abc");
    EXPECT_EQ(Pisin_vihje(sanalista({{"a", ""}})), "");
}

TEST_F(Sovitus, TheResultLineShowsOneDecimal) {
    tiedot.Ristikkosanat = sanalista({{"Haus", "talo"}});
    tiedot.Ristikon_aihe = QStringLiteral("Ruoka");
    tiedot.Ristikon_harjoitusnumero = 3;
    exercise::Oppilaan_istunto().Oppilaan_tiedot().Parhaat_tulokset = {0, 0, 0, 87.26};
    peli.Aloita(asettelu({{1, 1, 1, 2}}), 0);
    peli.Näppäin_painettu('h');
    peli.Näppäin_painettu('x');
    peli.Näppäin_painettu(13);
    // The decimal separator follows the system's number format, as in the
    // other exercise windows.
    struct Tapaus {
        QLocale::Language kieli;
        const char* tulos;
        const char* paras;
    };
    const QLocale ennen;
    for (const Tapaus& c :
         {Tapaus{QLocale::C, "25.0", "87.3"}, Tapaus{QLocale::Finnish, "25,0", "87,3"}}) {
        QLocale::setDefault(QLocale(c.kieli));
        const Tulosrivi t = Ristikon_tulosrivi(peli);
        EXPECT_EQ(t.tulos, c.tulos);
        EXPECT_EQ(t.paras, c.paras);
        EXPECT_EQ(t.oikeat, "1");
        EXPECT_EQ(t.väärät, "1");
        EXPECT_EQ(t.aihe, "Ruoka");
    }
    QLocale::setDefault(ennen);
}

} // namespace
