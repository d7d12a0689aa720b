// The demo course's menu data: a tree for every choice of levels that leads
// to every exercise of those levels, level tables that number the chapters
// as the topic index does, the type table, the themes, the grade scale and
// the bar pictures.
#include "exercise/harjoitustila.h"
#include "media/mediatila.h"
#include "palkki_fixture.h"

#include "exercise/aiheluettelo.h"
#include "exercise/harjoitustila.h"
#include "media/cdnumerot.h"
#include "menu/aloita_harjoitus.h"
#include "menu/arvosana_asteikko.h"
#include "menu/harjoitusindeksi.h"
#include "menu/valikkoteema.h"
#include "menu/valikkotiedostot.h"
#include "menu/valikkotila.h"
#include "startup/apurutiinit.h"
#include "startup/konteksti.h"
#include "users/kayttajatila.h"

using namespace menu;

// Points the settings at the installed demo course and reads its exercise table and topic index. A
// failed load is fatal here, and Google Test then skips the test body, so tests can take the table
// as loaded.
struct DemoValikot : Valikkoasennus {
    void SetUp() override {
        Valikkoasennus::SetUp();
        auto& a = startup::Konteksti().Ohjelma_asetukset;
        a.Data = QStringLiteral(OPSARO_INSTALL_DIR "/Data/");
        a.Kuvat = QStringLiteral(OPSARO_INSTALL_DIR "/Kuvat/");
        ASSERT_TRUE(exercise::Lataa_harjoitusluettelo().onnistui());
        exercise::Lataa_aiheluettelo(a.Data + "index.GER");
    }
    // The number of the main topic the index names so.
    static int pääaihe(const QString& nimi) {
        // Codes with a dot belong to sub-topics and are passed over: "3" gives 3, while "3.2" is
        // not considered even if its name matches.
        for (const auto& aihe : exercise::Harjoitusten_tila().Aiheluettelo)
            if (aihe.nimi == nimi && !aihe.koodi.contains(u'.')) return aihe.koodi.toInt();
        // No topic has the number -1, so a chapter missing from the index shows up as a mismatch.
        return -1;
    }
};

// Goes through all seven non-empty choices of the three levels. For each it rebuilds the tree,
// index and paths, then follows every exercise's path by hand, so the paths are checked against
// the menus themselves.
TEST_F(DemoValikot, EveryLevelChoiceLeadsToItsExercises) {
    const char* valinnat[] = {"A", "K", "E", "AK", "AE", "KE", "AKE"};
    // The greatest depth and the number of part menus are gathered over all choices and checked
    // once at the end, since a single level need not contain either.
    int syvin = 0;
    int osavalikoita = 0;
    for (const char* v : valinnat) {
        SCOPED_TRACE(v);
        const QString kirjaimet = QString::fromLatin1(v);
        // The flags go in the order A, K, E, so "AE" becomes -1, 0, -1. The codes built from them
        // must read the same as the text they came from.
        startup::Muodosta_tasokoodit(
            {kirjaimet.contains('A') ? std::int16_t(-1) : std::int16_t(0),
             kirjaimet.contains('K') ? std::int16_t(-1) : std::int16_t(0),
             kirjaimet.contains('E') ? std::int16_t(-1) : std::int16_t(0)});
        ASSERT_EQ(startup::Konteksti().Tasokirjaimet, kirjaimet);
        // The tree and the level table are both chosen by the level codes, so they are loaded
        // after those are set; the index and paths are made from the loaded data.
        Lataa_valikkopuu(Valikkotiedoston_nimi());
        Lataa_tasotiedot();
        ASSERT_TRUE(viestit.shown.empty());
        Luo_harjoitusindeksi();
        Luo_harjoituspolut();

        // The chapters are the exercise table's main-topic codes, numbered as in the index.
        ASSERT_EQ(static_cast<int>(menu::Valikon_tila().Pääaihenumerot.size()) - 1,
                  menu::Valikon_tila().Valikot.Rivimäärä(0));
        for (int r = 1; r <= menu::Valikon_tila().Valikot.Rivimäärä(0); ++r) {
            // A row's place in menu 0 and its topic number are two different things: the level
            // table gives the number from the topic index, while the lookup by text below gives
            // the row.
            EXPECT_EQ(menu::Valikon_tila().Pääaihenumerot[static_cast<size_t>(r)],
                      pääaihe(menu::Valikon_tila().Valikot(0, r).Teksti))
                << menu::Valikon_tila().Valikot(0, r).Teksti.toStdString();
            EXPECT_EQ(Hae_valikkokohdan_numero(menu::Valikon_tila().Valikot(0, r).Teksti), r);
        }

        for (std::int32_t i = 1; i <= exercise::Harjoitusten_tila().Harjoitusrivien_määrä; ++i) {
            const auto& rivi =
                exercise::Harjoitusten_tila().Harjoitusluettelo[static_cast<size_t>(i)];
            const QString polku = menu::Valikon_tila().Harjoituspolut[static_cast<size_t>(i)];
            // An exercise outside the chosen levels must have no path at all, so that the menu
            // cannot be sent to a row that is not there.
            if (!OnkoKoodiListassa(rivi.Tasokoodi, QString())) {
                EXPECT_TRUE(polku.isEmpty()) << rivi.Numero;
                continue;
            }
            // The path opens the menus down to the exercise, under its own chapter.
            const QStringList osat = polku.split(u'.', Qt::SkipEmptyParts);
            // Paths end with a dot, so "1.6." splits into "1" and "6" once empty parts are
            // dropped. An exercise with no path is caught here, before the first and last parts
            // are read.
            ASSERT_FALSE(osat.isEmpty()) << "no path to exercise " << rivi.Numero;
            // Each part of a path opens one column, so a path may not be longer than the number of
            // columns the menu can show.
            ASSERT_LE(osat.size(), Sarakkeita_enintään);
            EXPECT_EQ(menu::Valikon_tila().Valikot(0, osat[0].toInt()).Teksti, rivi.Pääaihe)
                << rivi.Numero;
            // The walk starts in menu 0, and each part except the last is a row that leads to
            // another menu. For "1.6.", row 1 of menu 0 gives the next menu, and row 6 of that
            // menu must be the exercise.
            int m = 0;
            for (qsizetype k = 0; k + 1 < osat.size(); ++k) {
                const Valikkokohta& kohta = menu::Valikon_tila().Valikot(m, osat[k].toInt());
                // On an exercise row the target is an exercise number, not a menu, so going on
                // from one would read an unrelated menu. That is why this check is fatal.
                ASSERT_EQ(kohta.On_harjoitus, 0);
                m = kohta.Kohde;
            }
            const Valikkokohta& loppu = menu::Valikon_tila().Valikot(m, osat.back().toInt());
            EXPECT_EQ(loppu.On_harjoitus, -1);
            EXPECT_EQ(loppu.Kohde, rivi.Numero);
            syvin = std::max(syvin, static_cast<int>(osat.size()));
        }
        // A multi-part exercise is a sub-menu of its parts, in part order.
        for (int m = 0; m <= menu::Valikon_tila().Valikot.Viimeinen_valikko; ++m) {
            // Part menus carry no mark of their own and are recognised by having three rows with
            // "Aukko" first.
            if (menu::Valikon_tila().Valikot.Rivimäärä(m) == 3 &&
                menu::Valikon_tila().Valikot(m, 1).Teksti == "Aukko") {
                EXPECT_EQ(menu::Valikon_tila().Valikot(m, 2).Teksti, "Cloze");
                EXPECT_EQ(menu::Valikon_tila().Valikot(m, 3).Teksti, "Valinta");
                for (int r = 1; r <= 3; ++r) {
                    EXPECT_EQ(menu::Valikon_tila().Valikot(m, r).On_harjoitus, -1);
                    // The three parts lead to the same exercise number. Only the row and its text
                    // tell them apart, which is why a start is given the row's text and asks the
                    // menu for the selected row.
                    EXPECT_EQ(menu::Valikon_tila().Valikot(m, r).Kohde,
                              menu::Valikon_tila().Valikot(m, 1).Kohde);
                }
                ++osavalikoita;
            }
        }
    }
    // Sub-menus three deep: an exercise in the fourth column.
    EXPECT_EQ(syvin, 4);
    // Without this the checks on part menus could pass by never finding one.
    EXPECT_GE(osavalikoita, 1);
}

namespace {

// The main menu's side of a start: where it was sent and what it shows.
struct Demovalikko : Valikon_toimet {
    QStringList polut;
    QString numero;
    void Pysäytä_numerokenttä() override {}
    void Jatka_numerokenttää() override {}
    // Fixed at row 1, which is enough because the exercises started with this menu are not
    // multi-part ones.
    int Valittu_rivi() const override { return 1; }
    void Siirry_valikkopolkuun(const QString& p) override { polut << p; }
    void Piirrä_palkit() override {}
    void Piirrä_otsikkopalkki() override {}
    void Aseta_perusinfoteksti(const QString&) override {}
    void Aseta_harjoitusnumero(const QString& t) override { numero = t; }
    void Pienennä_nappikuvat() override {}
    void Poista_temp_kuvat() override {}
};

// Closes at once, noting the caption the exercise window was given.
struct Suljettava_ikkuna : Harjoitusikkunoiden_näyttäjä_t {
    QString otsikko;
    // The caption is copied while the window counts as open, because it is put back when the
    // exercise ends. Returning at once is what closes the window.
    void Näytä_modaalisesti(const Harjoitusikkunan_avaus&) override {
        otsikko = startup::Konteksti().Ikkunaotsikko;
    }
};

} // namespace

// Every exercise the menus list sits at a position the learner is shown, so
// leaving it reopens the menu at its row with its position in the caption.
TEST_F(DemoValikot, LeavingAnExerciseReopensTheMenuAtItsRow) {
    // All three levels are chosen, so the menus hold the whole course.
    startup::Muodosta_tasokoodit({-1, -1, -1});
    auto& a = startup::Konteksti().Ohjelma_asetukset;
    a.Tehtavat = QStringLiteral(OPSARO_INSTALL_DIR "/Tehtavat/");
    a.Kielikoodi = QStringLiteral("GER");
    Lataa_valikkopuu(Valikkotiedoston_nimi());
    Lataa_tasotiedot();
    startup::Alusta_harjoitustyypit();
    Lataa_harjoitustyypit(a.Data + "ht.ht");
    Luo_harjoitusindeksi();
    Luo_harjoituspolut();
    // A start is refused when the main topic has no disc, so the list is filled with "1" well past
    // the number of chapters. The spare 20 cover topic numbers greater than the number of rows in
    // menu 0.
    media::Median_tila().CD_numerot =
        QStringList(static_cast<qsizetype>(menu::Valikon_tila().Pääaihenumerot.size() + 20),
                    QStringLiteral("1"));
    ASSERT_TRUE(viestit.shown.empty());

    for (int m = 0; m <= menu::Valikon_tila().Valikot.Viimeinen_valikko; ++m) {
        for (int r = 1; r <= menu::Valikon_tila().Valikot.Rivimäärä(m); ++r) {
            // Rows that open a sub-menu have a menu number as their target, and looking that up as
            // an exercise would be meaningless.
            if (menu::Valikon_tila().Valikot(m, r).On_harjoitus == 0) continue;
            // Positions count from 1. An exercise that is in the menus but has no position would
            // leave the caption without its number.
            EXPECT_GE(Harjoituksen_paikka(menu::Valikon_tila().Valikot(m, r).Kohde), 1)
                << "exercise " << menu::Valikon_tila().Valikot(m, r).Kohde;
        }
    }

    // Declared before the object that installs it, so it is still alive when the installation is
    // undone.
    Suljettava_ikkuna ikkuna;
    testing_support::Installed<Harjoitusikkunoiden_näyttäjä_t> asennettu{
        menu::Valikon_tila().Harjoitusikkunoiden_näyttäjä, ikkuna};
    struct Tapaus {
        int numero;
        const char* otsikko;
    };
    // The titles are those of the demo course. They are passed in as the row's text and also
    // expected in the caption, so editing the course's titles means editing these too.
    const Tapaus tapaukset[] = {
        {1, "Osu oikeaan: substantiivit artikkeleineen"},
        {3, "Ristikko: ruoka ja juoma"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.numero);
        // A new menu for each case, so the single path expected below comes from this start alone.
        Demovalikko valikko;
        // The position is asked for rather than taken from the exercise number, since the two may
        // differ. At position 5 the caption would begin with "5. " and the number shown would be
        // "5".
        const int paikka = Harjoituksen_paikka(t.numero);
        EXPECT_GE(paikka, 1);
        Aloita_harjoitus(valikko, t.numero, QString::fromUtf8(t.otsikko));
        EXPECT_EQ(ikkuna.otsikko, QString::number(paikka) + ". " + QString::fromUtf8(t.otsikko));
        EXPECT_EQ(valikko.numero, QString::number(paikka));
        ASSERT_EQ(valikko.polut.size(), 1);
        // The path opens the menus down to the exercise's own row.
        const QStringList osat = valikko.polut[0].split(u'.', Qt::SkipEmptyParts);
        ASSERT_FALSE(osat.isEmpty()) << "the menu reopens with no columns";
        // The same walk as in the level test: from menu 0, each part but the last gives the next
        // menu, and the last row must be the exercise that was just left.
        int m = 0;
        for (qsizetype k = 0; k + 1 < osat.size(); ++k)
            m = menu::Valikon_tila().Valikot(m, osat[k].toInt()).Kohde;
        EXPECT_EQ(menu::Valikon_tila().Valikot(m, osat.back().toInt()).Kohde, t.numero);
        EXPECT_EQ(menu::Valikon_tila().Valikot(m, osat.back().toInt()).On_harjoitus, -1);
    }
}

// Checks the type table from both sides: each of its form types must be known to the program, and
// each type name used in the exercise table must be found in it.
TEST_F(DemoValikot, TypeTableNamesEveryTypeOfTheExerciseTable) {
    startup::Alusta_harjoitustyypit();
    Lataa_harjoitustyypit(startup::Konteksti().Ohjelma_asetukset.Data + "ht.ht");
    ASSERT_EQ(menu::Valikon_tila().Harjoitustyyppitaulu.size(), 11u);
    for (const auto& t : menu::Valikon_tila().Harjoitustyyppitaulu) {
        // Known types are numbered from 1, so anything lower means that the form type was not
        // recognised.
        EXPECT_GE(startup::Hae_harjoitustyypin_numero(t.Lomaketyyppi), 1);
        EXPECT_EQ(t.Valikkomerkki.size(), 1);
    }
    // Row 0 of the exercise table is not an exercise, so the loop starts at 1 and includes the
    // last row.
    for (std::int32_t i = 1; i <= exercise::Harjoitusten_tila().Harjoitusrivien_määrä; ++i) {
        const QString& nimi =
            exercise::Harjoitusten_tila().Harjoitusluettelo[static_cast<size_t>(i)].Tyyppinimi;
        EXPECT_TRUE(std::any_of(menu::Valikon_tila().Harjoitustyyppitaulu.begin(),
                                menu::Valikon_tila().Harjoitustyyppitaulu.end(),
                                [&](const Harjoitustyyppi& t) { return t.Taulunimi == nimi; }))
            << nimi.toStdString();
    }
}

TEST_F(DemoValikot, ThemesAndGradeScale) {
    startup::Hae_valikkotyylit();
    startup::Hae_arvosteluasteikot();
    const int oletus = startup::Hae_valinta(startup::Konteksti().Valikkotyylit, "Oletus");
    const int sininen = startup::Hae_valinta(startup::Konteksti().Valikkotyylit, "Sininen");
    // The results are used as indexes below, and real entries are expected above 0, so a missing
    // theme has to stop the test here.
    ASSERT_GT(oletus, 0);
    ASSERT_GT(sininen, 0);
    // Two themes are loaded one after the other, so the second set of checks also shows that the
    // new colours replace the earlier ones.
    Lataa_valikkoteema(startup::Konteksti().Valikkotyylit[static_cast<size_t>(oletus)].polku, 0);
    EXPECT_EQ(Nykyinen_valikkoteema().VALIKKOCOLOR, Yhdistä_väri(220, 220, 220));
    EXPECT_EQ(Nykyinen_valikkoteema().AKTIIVIVALIKKOCOLOR, Yhdistä_väri(55, 55, 55));
    Lataa_valikkoteema(startup::Konteksti().Valikkotyylit[static_cast<size_t>(sininen)].polku, 0);
    const Valikkoteema& t = Nykyinen_valikkoteema();
    // The expected name ends with a space, although the theme was found in the list by "Sininen"
    // without one.
    EXPECT_EQ(t.NIMI, "Sininen ");
    EXPECT_EQ(t.VALIKKOCOLOR, Yhdistä_väri(40, 70, 140));
    EXPECT_EQ(t.PASSIIVIHARJOITUSCOLOR[0], Yhdistä_väri(120, 140, 170));
    EXPECT_EQ(t.AKTIIVIHARJOITUSCOLOR, Yhdistä_väri(240, 190, 40));
    EXPECT_EQ(t.TXT_MARGINAALI_TOP, 5);
    // Bold uses the same -1 for on as the other flags.
    EXPECT_EQ(t.AKTIIVIHARJOITUSTXT.FONTBOLD, -1);

    const int asteikko = startup::Hae_valinta(startup::Konteksti().Arvosteluasteikot, "Oletus");
    ASSERT_GT(asteikko, 0);
    Lataa_arvosana_asteikko(
        startup::Konteksti().Arvosteluasteikot[static_cast<size_t>(asteikko)].polku);
    // The sizes are checked first and are fatal, because the last limit and the grade at index 1
    // are read directly afterwards.
    ASSERT_EQ(menu::Valikon_tila().Arvosana_asteikko.Rajat.size(), 8u);
    ASSERT_GE(menu::Valikon_tila().Arvosana_asteikko.Arvosanat.size(), 2u);
    EXPECT_EQ(menu::Valikon_tila().Arvosana_asteikko.Rajat.back(), 100);
    EXPECT_EQ(menu::Valikon_tila().Arvosana_asteikko.Arvosanat[1], "4");
    EXPECT_TRUE(viestit.shown.empty());
}

// Loads the demo course's own picture packages and checks the fixed piece sizes. A package drawn
// with other measurements fails here.
TEST_F(DemoValikot, BarPicturesHaveThePieceLayout) {
    // Both package paths have to be set before the bar is initialised, since that is when the
    // pictures are read.
    users::Käyttäjien_tila().PainikepalkkiPaketti =
        startup::Konteksti().Ohjelma_asetukset.Kuvat + "perus - harmaa.PPZ";
    users::Käyttäjien_tila().TaustakuvaPaketti =
        startup::Konteksti().Ohjelma_asetukset.Kuvat + "saksa 2.PTZ";
    Alusta_palkki();
    EXPECT_TRUE(viestit.shown.empty());
    EXPECT_EQ(QSize(menu::Valikon_tila().Palkkikuvat.palkki.Width(),
                    menu::Valikon_tila().Palkkikuvat.palkki.Height()),
              QSize(278, 53));
    EXPECT_EQ(QSize(menu::Valikon_tila().Palkkikuvat.infobar.Width(),
                    menu::Valikon_tila().Palkkikuvat.infobar.Height()),
              QSize(361, 41));
    EXPECT_EQ(QSize(menu::Valikon_tila().Palkkikuvat.captionbar.Width(),
                    menu::Valikon_tila().Palkkikuvat.captionbar.Height()),
              QSize(121, 40));
    // The icons and their mask are strips of 14 squares, each 41 pixels wide, so both must measure
    // 574 by 41.
    for (const media::cMemoryPic* k :
         {&menu::Valikon_tila().Palkkikuvat.ikonit, &menu::Valikon_tila().Palkkikuvat.ikonit_maski})
        EXPECT_EQ(QSize(k->Width(), k->Height()), QSize(14 * 41, 41));
    EXPECT_GT(menu::Valikon_tila().Palkkikuvat.kieli.Width(), 0);
    // Each of the 14 icons has pixels, and the mask is white exactly there.
    const QImage& ikonit = menu::Valikon_tila().Palkkikuvat.ikonit.hdc();
    const QImage& maski = menu::Valikon_tila().Palkkikuvat.ikonit_maski.hdc();
    // Icon n covers the columns from (n - 1) * 41 up to but not including n * 41: icon 2 takes
    // columns 41 to 81.
    for (int n = 1; n <= 14; ++n) {
        int pikseleitä = 0;
        for (int y = 0; y < 41; ++y)
            for (int x = (n - 1) * 41; x < n * 41; ++x) {
                // The mask removes the alpha byte, so only the colour is compared. Pure white
                // counts as background and any other colour as part of the icon.
                const bool ikoni = (ikonit.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
                const QRgb m = maski.pixel(x, y) & 0xFFFFFF;
                // Fatal, so a wrong mask stops at its first bad pixel and names the place instead
                // of reporting thousands.
                ASSERT_EQ(m, ikoni ? 0xFFFFFFu : 0u) << n << " at " << x << "," << y;
                pikseleitä += ikoni;
            }
        // A square has 1681 pixels. Asking for more than 40 of them catches a blank or nearly
        // blank icon, which the mask comparison alone would accept.
        EXPECT_GT(pikseleitä, 40) << "icon " << n;
    }
}
