// Putting the learner's menu preferences into effect.
#include "palkki_fixture.h"

#include "exercise/nykyinen_harjoitus.h"
#include "menu/arvosana_asteikko.h"
#include "menu/asetukset_kayttoon.h"
#include "menu/valikkoasetukset.h"
#include "menu/valikkoteema.h"
#include "menu/valikkotila.h"
#include "startup/konteksti.h"

using namespace menu;

// Writes its own themes and grade scales on top of the bar fixture. The base set-up has to run
// first, because the data folder and the form used here come from it. The listings are read only
// after the files exist, or the new names would not be in them.
struct Asetukset_kayttoon : Palkkiasennus {
    void SetUp() override {
        Palkkiasennus::SetUp();
        testing_support::writeDataText(data + "Oletus.mtk", "; kommentti\nNIMI = Oletus\n", true);
        // This file and the next carry the same theme name but different LEFT values, 11 and 22,
        // so a test can tell which was loaded. The key is in small letters here and in capitals in
        // the others, and both must be accepted.
        testing_support::writeDataText(data + "Sininen.mtk", "nimi = Sininen\nLEFT = 11\n", true);
        testing_support::writeDataText(data + "Toinen sininen.mtk", "NIMI = Sininen\nLEFT = 22\n",
                                       true);
        // A scale file holds its name, the number of grades and then a limit and a grade for each:
        // here 49 "huono" and 100 "hyvä".
        kirjoita("Oletus.asr", {"Oletus", "2", "49", "huono", "100", "hyvä"});
        kirjoita("Tähdet.asr", {"Tähdet", "1", "100", "*"});
        startup::Hae_valikkotyylit();
        startup::Hae_arvosteluasteikot();
        // Drops the drawing commands left by the set-up, so tests can compare the whole list with
        // what their own call caused.
        lomake.komennot.clear();
    }
    // Returns a reference, so assigning through it changes the live settings that the tested call
    // reads.
    startup::Valikkovalinnat_t& v() {
        return startup::Konteksti().Käyttäjäasetukset.Valikkovalinnat;
    }
};

TEST_F(Asetukset_kayttoon, TheDefaultsGiveTheStartingOptions) {
    startup::Aseta_oletusasetukset();
    // Set to a value the defaults do not give, so the 0 expected below can only come from the
    // call.
    menu::Valikon_tila().Valikkoasetukset.Tuloksen_näyttötapa = 99;
    Ota_asetukset_käyttöön();
    const auto& a = menu::Valikon_tila().Valikkoasetukset;
    EXPECT_EQ(a.Valikon_sijoitus, 1);
    EXPECT_EQ(a.Valikon_sulkeutuminen, 0);
    EXPECT_EQ(a.Tuloksen_näyttötapa, 0);
    EXPECT_EQ(a.Rivien_numerointi, -1);
    EXPECT_EQ(a.Rivien_liukuvärjäys, -1);
    EXPECT_EQ(a.Valikon_koko, 0);
    EXPECT_EQ(menu::Valikon_tila().Valikkoteeman_polku, data + "Oletus.mtk");
    EXPECT_TRUE(menu::Valikon_tila().Arvosana_asteikko.Nimi.isEmpty());
    // The open columns are drawn again and the background painted.
    EXPECT_EQ(lomake.komennot, (QStringList{"Piirrä_avoimet_valikot", "Piirrä_valikkotausta"}));
    EXPECT_EQ(menu::Valikon_tila().Palkkikuvat.tausta.Width(), 64);
}

TEST_F(Asetukset_kayttoon, ChoicesMapToTheMenuOptions) {
    // The first six fields are the learner's choices and the last six the options they should
    // become. In the first case placement 1 becomes 20, closing 1 becomes -1 and font size 1
    // becomes -1; in the second, result choice 1 becomes 5 and font size 2 becomes 1.
    struct {
        std::int16_t sijoitus, sulkeutuu, tulos, numerointi, liukuväri, kirjasin;
        std::int32_t offset;
        std::int16_t sulkeutuminen;
        std::int32_t näyttötapa;
        std::int16_t numerot, liukuvärjäys, koko;
    } tapaukset[] = {
        {1, 1, 0, 0, 0, 1, 20, -1, 1, 0, 0, -1},
        {0, 0, 1, 1, 2, 2, 1, 0, 5, -1, -1, 1},
        {0, 2, 2, 2, 1, 0, 1, 0, 6, 0, -1, 0},
        {0, 0, 3, 1, 1, 0, 1, 0, 8, -1, -1, 0},
        // Values outside their choices leave the option as it was.
        {7, 0, 9, 1, 1, 5, 1, 0, 8, -1, -1, 0},
    };
    // The options are not reset between cases, and the order matters. The last case has 7, 9 and 5
    // outside their ranges and expects the 1, 8 and 0 left by the case before it.
    for (const auto& t : tapaukset) {
        v().Sijoitus = t.sijoitus;
        v().Sulkeutuu_automaattisesti = t.sulkeutuu;
        v().Tulosesitys = t.tulos;
        v().Rivien_numerointi = t.numerointi;
        v().Rivien_liukuvärjäys = t.liukuväri;
        v().Kirjasinkoko = t.kirjasin;
        Ota_asetukset_käyttöön();
        const auto& a = menu::Valikon_tila().Valikkoasetukset;
        SCOPED_TRACE(testing::Message() << "result choice " << t.tulos);
        EXPECT_EQ(a.Valikon_sijoitus, t.offset);
        EXPECT_EQ(a.Valikon_sulkeutuminen, t.sulkeutuminen);
        EXPECT_EQ(a.Tuloksen_näyttötapa, t.näyttötapa);
        EXPECT_EQ(a.Rivien_numerointi, t.numerot);
        EXPECT_EQ(a.Rivien_liukuvärjäys, t.liukuvärjäys);
        EXPECT_EQ(a.Valikon_koko, t.koko);
    }
}

TEST_F(Asetukset_kayttoon, GradeScaleAndThemeByTheirNames) {
    // Result choice 5 becomes option 10 and is the one that uses a grade scale by name, so the
    // scale's name is set along with it.
    v().Tulosesitys = 5;
    v().Asteikon_nimi = "Tähdet";
    v().Tyylin_nimi = "Sininen";
    Ota_asetukset_käyttöön();
    EXPECT_EQ(menu::Valikon_tila().Valikkoasetukset.Tuloksen_näyttötapa, 10);
    EXPECT_EQ(menu::Valikon_tila().Arvosana_asteikko.Nimi, "Tähdet");
    // Two themes of one name: the one listed first.
    const QString eka = startup::Konteksti()
                            .Valikkotyylit[static_cast<size_t>(startup::Hae_valinta(
                                startup::Konteksti().Valikkotyylit, "Sininen"))]
                            .polku;
    EXPECT_EQ(menu::Valikon_tila().Valikkoteeman_polku, eka);
    // The expected value follows from whichever file was listed first, so the test does not depend
    // on the order in which the folder is read.
    EXPECT_EQ(Nykyinen_valikkoteema().LEFT, eka.endsWith("Toinen sininen.mtk") ? 22 : 11);
    // A name no file carries, or an empty one, loads nothing: what was loaded stays.
    v().Asteikon_nimi = "Poistettu";
    v().Tyylin_nimi = "";
    Ota_asetukset_käyttöön();
    EXPECT_EQ(menu::Valikon_tila().Arvosana_asteikko.Nimi, "Tähdet");
    EXPECT_EQ(menu::Valikon_tila().Valikkoteeman_polku, eka);
    // The empty scale name is tried separately, since the round before used a name that no file
    // has. The result option must stay 10 as well.
    v().Asteikon_nimi = "";
    Ota_asetukset_käyttöön();
    EXPECT_EQ(menu::Valikon_tila().Valikkoasetukset.Tuloksen_näyttötapa, 10);
    EXPECT_EQ(menu::Valikon_tila().Arvosana_asteikko.Nimi, "Tähdet");
}

// With no main form set the call must still return normally. The fixture's form remains as a
// witness that nothing was sent to it.
TEST_F(Asetukset_kayttoon, WithoutAMainMenuNothingIsDrawn) {
    menu::Valikon_tila().Päävalikkolomake = nullptr;
    Ota_asetukset_käyttöön();
    EXPECT_TRUE(lomake.komennot.isEmpty());
}

TEST_F(Asetukset_kayttoon, StatusLineUpdateRepaintsOnlyWhenSwitchedOff) {
    piirrä();
    // Counted after the first drawing, so only repaints caused by the calls below make a
    // difference.
    const int ennen = lomake.palkki.päivitykset;
    Päivitä_tilarivi(true);
    EXPECT_EQ(lomake.palkki.päivitykset, ennen);
    Päivitä_tilarivi(false);
    EXPECT_EQ(lomake.palkki.päivitykset, ennen + 1);
    // While an exercise runs, the exercise window's info area.
    struct Ikkunat : Harjoitusikkunat_t {
        Valelomake harjoitus;
        Palkkilomake* Harjoitusikkuna(std::int16_t) override { return &harjoitus; }
    } ikkunat;
    ikkunat.harjoitus.palkki.Sijoita(QRect(0, 0, 1024, 94));
    // Declared after the windows it installs, so it is destroyed before them when the test ends.
    testing_support::Installed<Harjoitusikkunat_t> käytössä(menu::Valikon_tila().Harjoitusikkunat,
                                                            ikkunat);
    // Both values are needed to send the update to the exercise window: -1 says that an exercise
    // is running, and the type says which window to ask for.
    menu::Valikon_tila().HarjoitusKäynnissä = -1;
    exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_tyyppi = 7;
    Päivitä_tilarivi(false);
    EXPECT_EQ(ikkunat.harjoitus.palkki.päivitykset, 1);
    // The menu's own bar stays at the earlier count, so the repaint moved to the other window and
    // was not done twice.
    EXPECT_EQ(lomake.palkki.päivitykset, ennen + 1);
}
