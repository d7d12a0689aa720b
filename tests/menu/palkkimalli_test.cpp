// The bar model: Alusta_palkki and the state presets of cPalkkiTila.
#include "exercise/nykyinen_harjoitus.h"
#include "media/mediatila.h"
#include "menu/valikkotila.h"
#include "palkki_fixture.h"
#include "startup/konteksti.h"

using namespace menu;

namespace {

// States written one character each: '0'..'5' the value, 'x' -1.
QString tilat(const Palkkipainike* alku, int määrä) {
    // The tables are used from element 1, so callers pass the address of the first element they
    // want. States 0, 2, -1, 0 give "02x0". The digit is the state added to '0', so apart from -1
    // only 0 to 9 come out readable.
    QString s;
    for (int i = 0; i < määrä; ++i)
        s += alku[i].Tila == -1 ? QChar(u'x') : QChar(u'0' + alku[i].Tila);
    return s;
}

} // namespace

struct Palkkimalli : Palkkiasennus {};

// Checks what SetUp left behind: Alusta_palkki has already run there, followed by Tyhjä and
// Päävalikko.
TEST_F(Palkkimalli, InitialisationFillsTablesTextsAndPictures) {
    EXPECT_EQ(menu::Valikon_tila().Palkkipainikkeet[1].Nimi, "v35");
    EXPECT_EQ(menu::Valikon_tila().Palkkipainikkeet[1].Kuvaus, "v36");
    // Element 0 is filler, so that the index is the button number. Icon numbers follow their own
    // order: button 3 has icon 4 and button 4 has icon 3.
    const int kuvakkeet[] = {0, 1, 2, 4, 3, 12, 13, 7, 6, 8, 9, 10, 11};
    // Message number of each button's name; the description is the next message, so button 3 gets
    // v39 and v40. The step is two except after buttons 7 and 8, where it is four, so no simple
    // formula would do. The underscore keeps the array from hiding viestit, used further down.
    const int viestit_[] = {0, 35, 37, 39, 41, 43, 45, 47, 51, 55, 57, 59, 61};
    for (int n = 1; n <= 12; ++n) {
        EXPECT_EQ(menu::Valikon_tila().Palkkipainikkeet[n].Kuvake, kuvakkeet[n]) << n;
        EXPECT_EQ(menu::Valikon_tila().Palkkipainikkeet[n].Nimi,
                  QStringLiteral("v%1").arg(viestit_[n]))
            << n;
        EXPECT_EQ(menu::Valikon_tila().Palkkipainikkeet[n].Kuvaus,
                  QStringLiteral("v%1").arg(viestit_[n] + 1))
            << n;
    }
    // The spare width of the main band goes after buttons 2, 6 and 8.
    float väli = 0;
    for (int n = 1; n <= 12; ++n)
        väli += menu::Valikon_tila().Palkkipainikkeet[n].Väli;
    // Exact float comparison works because the shares are binary fractions: 0.25 after button 2
    // and 0.5 after button 8 leave 0.25 for button 6.
    EXPECT_EQ(väli, 1.0F);
    EXPECT_EQ(menu::Valikon_tila().Palkkipainikkeet[2].Väli, 0.25F);
    EXPECT_EQ(menu::Valikon_tila().Palkkipainikkeet[8].Väli, 0.5F);
    const char* infot[] = {"", "v21", "v23", "v25", "v71"};
    const char* napit[] = {"", "v27", "v29", "v31", "v33"};
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(menu::Valikon_tila().Infoobjektit[n].Nimi, infot[n]);
        EXPECT_EQ(menu::Valikon_tila().Infopainikkeet[n].Nimi, napit[n]);
    }
    EXPECT_EQ(menu::Valikon_tila().Otsikkopainikkeet[1].Kuvaus, "v64");
    EXPECT_EQ(menu::Valikon_tila().Otsikkopainikkeet[2].Nimi, "v65");
    EXPECT_EQ(menu::Valikon_tila().Infovärit[3].Kirjain, u'k');
    EXPECT_EQ(menu::Valikon_tila().Infovärit[3].Väri, 0x00FFFF);
    EXPECT_EQ(menu::Valikon_tila().Infovärit[16].Kirjain, u'O');
    // The seven pictures at the sizes of the package.
    EXPECT_EQ(QSize(menu::Valikon_tila().Palkkikuvat.palkki.Width(),
                    menu::Valikon_tila().Palkkikuvat.palkki.Height()),
              QSize(278, 53));
    EXPECT_EQ(QSize(menu::Valikon_tila().Palkkikuvat.infobar.Width(),
                    menu::Valikon_tila().Palkkikuvat.infobar.Height()),
              QSize(361, 41));
    EXPECT_EQ(QSize(menu::Valikon_tila().Palkkikuvat.captionbar.Width(),
                    menu::Valikon_tila().Palkkikuvat.captionbar.Height()),
              QSize(121, 40));
    // Fourteen cells of 41 pixels, 574 in all. The highest icon number expected in these tests is
    // 14, on button 1 of the menu with login off.
    EXPECT_EQ(menu::Valikon_tila().Palkkikuvat.ikonit.Width(), 14 * 41);
    EXPECT_EQ(menu::Valikon_tila().Palkkikuvat.ikonit_maski.Width(), 14 * 41);
    EXPECT_EQ(menu::Valikon_tila().Palkkikuvat.kieli.Width(), 42);
    EXPECT_EQ(menu::Valikon_tila().Palkkikuvat.tausta.Width(), 64);
    EXPECT_TRUE(viestit.shown.empty());
    // Comes last, because it frees the pictures that the checks above measure.
    Vapauta_palkkikuvat();
    EXPECT_EQ(menu::Valikon_tila().Palkkikuvat.palkki.Width(), 0);
    EXPECT_TRUE(menu::Valikon_tila().Palkkikuvat.ikonit.hdc().isNull());
}

TEST_F(Palkkimalli, PresetsByElementAndCondition) {
    // Bound once and used in every round, also by the conditions that capture it, so the resets
    // below must change this object in place.
    auto& a = startup::Konteksti().Ohjelma_asetukset;
    using Esiasetus = void (cPalkkiTila::*)();
    // One row per situation. In the strings the n-th character is element n, so "0200" means that
    // info button 2 has state 2 and the other three have 0.
    struct Tapaus {
        const char* nimi;
        Esiasetus esiasetus;
        std::function<void()> ehdot;
        const char* pää;     // main buttons 1..12
        const char* info;    // info buttons 1..4
        char edistymä;       // info field 4
        const char* otsikko; // caption items 1..3
        int kuvake1;
        const char* teksti1;
        const char* sulje; // texts of caption item 3
    } tapaukset[] = {
        {"menu", &cPalkkiTila::Päävalikko, [] {}, "0000xxxxx000", "0200", 'x', "000", 1, "v35",
         "v67"},
        {"menu, login off", &cPalkkiTila::Päävalikko, [&] { a.Kirjautuminen = 0; }, "0000xxxxx000",
         "0200", 'x', "000", 14, "v67", "v67"},
        {"menu, test mode", &cPalkkiTila::Päävalikko, [&] { a.Testi = -1; }, "0000xxxxx000", "0400",
         'x', "000", 1, "v35", "v67"},
        {"menu, book, dictionary and settings off", &cPalkkiTila::Päävalikko,
         [&] { a.Tekstora = a.Sanakirja = a.Asetusnäyttö = 0; }, "00xxxxxxx0x0", "0200", 'x', "000",
         1, "v35", "v67"},
        {"menu, gap-fill family", &cPalkkiTila::Päävalikko,
         [] { exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoitusperhe = 1; }, "0000xxxxx000",
         "0200", 'x', "000", 1, "v35", "v67"},
        {"exercise", &cPalkkiTila::Harjoitus,
         [] { exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoitusperhe = 1; }, "000000000000",
         "0xxx", '0', "xx0", 1, "v35", "v35"},
        {"exercise, login off", &cPalkkiTila::Harjoitus,
         [&] {
             // Family 1 keeps button 9 on, so this row expects the same as plain "exercise": the
             // login switch makes no difference to this preset.
             a.Kirjautuminen = 0, exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoitusperhe = 1;
         },
         "000000000000", "0xxx", '0', "xx0", 1, "v35", "v35"},
        {"exercise, other family", &cPalkkiTila::Harjoitus,
         [] { exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoitusperhe = 2; }, "00000000x000",
         "0xxx", '0', "xx0", 1, "v35", "v35"},
        {"exercise, sounds off by the learner", &cPalkkiTila::Harjoitus,
         [] { startup::Konteksti().Käyttäjäasetukset.Äänet_käytössä = 0; }, "00000xxxx000", "0xxx",
         '0', "xx0", 1, "v35", "v35"},
        {"exercise, sound switch off", &cPalkkiTila::Harjoitus, [&] { a.Ääni = 0; }, "00000xxxx000",
         "0xxx", '0', "xx0", 1, "v35", "v35"},
        {"exercise, no playback device", &cPalkkiTila::Harjoitus,
         [] { media::Median_tila().Äänilaitteet.Ei_toistolaitetta = -1; }, "00000x00x000", "0xxx",
         '0', "xx0", 1, "v35", "v35"},
        {"exercise, no recording device", &cPalkkiTila::Harjoitus,
         [] { media::Median_tila().Äänilaitteet.Ei_äänityslaitetta = -1; }, "000000xxx000", "0xxx",
         '0', "xx0", 1, "v35", "v35"},
        {"exercise, help screen and print off", &cPalkkiTila::Harjoitus,
         [&] {
             // Family 1 is needed here: with the default family 2 button 9 would be off anyway,
             // and its x would not show the effect of the print switch.
             a.Apunäyttö = 0, a.Tulostus = 0,
             exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoitusperhe = 1;
         },
         "0000x000x000", "0xxx", '0', "xx0", 1, "v35", "v35"},
        {"exercise, test mode", &cPalkkiTila::Harjoitus,
         [&] { a.Testi = -1, exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoitusperhe = 1; },
         "00xxxxxx00x0", "0xxx", '0', "xx0", 1, "v35", "v35"},
        {"feedback", &cPalkkiTila::Palaute, [] {}, "0xxxxxxxxxxx", "xxxx", 'x', "000", 1, "v35",
         "v67"},
        {"empty", &cPalkkiTila::Tyhjä, [] {}, "xxxxxxxxxxxx", "xxxx", 'x', "000", 1, "v35", "v67"},
        {"empty, login off", &cPalkkiTila::Tyhjä, [&] { a.Kirjautuminen = 0; }, "xxxxxxxxxxxx",
         "xxxx", 'x', "000", 1, "v67", "v67"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // Undoes the previous row's settings. Testi is not among the switches set below, so its
        // return from -1 depends on this call, while the messages from SetUp have to survive it.
        startup::Alusta_ohjelmatiedot();
        a.Kirjautuminen = a.Tekstora = a.Sanakirja = a.Apunäyttö = a.Asetusnäyttö = a.Ääni =
            a.Tulostus = 1;
        startup::Konteksti().Käyttäjäasetukset = {};
        media::Median_tila().Äänilaitteet = {};
        // Family 2 turns button 9 off in the exercise preset. So in "00000x00x000", the row
        // without a playback device, the device accounts for button 6 and the family for button 9.
        exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoitusperhe = 2;
        t.ehdot();
        // The callers apply Tyhjä first; the menu preset ran before that.
        Alusta_palkki();
        // Run so that the later presets meet a used bar, not a fresh one. With login off this
        // preset gives button 1 icon 14 and text v67; after Tyhjä the last row expects icon 1, but
        // still the text v67.
        menu::Valikon_tila().PalkkiTila.Päävalikko();
        menu::Valikon_tila().PalkkiTila.Tyhjä();
        (menu::Valikon_tila().PalkkiTila.*t.esiasetus)();
        EXPECT_EQ(tilat(&menu::Valikon_tila().Palkkipainikkeet[1], 12), QString::fromLatin1(t.pää));
        EXPECT_EQ(tilat(&menu::Valikon_tila().Infopainikkeet[1], 4), QString::fromLatin1(t.info));
        EXPECT_EQ(tilat(&menu::Valikon_tila().Infoobjektit[4], 1),
                  QString(QChar::fromLatin1(t.edistymä)));
        EXPECT_EQ(tilat(&menu::Valikon_tila().Otsikkopainikkeet[1], 3),
                  QString::fromLatin1(t.otsikko));
        EXPECT_EQ(menu::Valikon_tila().Palkkipainikkeet[1].Kuvake, t.kuvake1);
        EXPECT_EQ(menu::Valikon_tila().Palkkipainikkeet[1].Nimi, t.teksti1);
        EXPECT_EQ(menu::Valikon_tila().Otsikkopainikkeet[3].Nimi, t.sulje);
        // The other info fields never change.
        EXPECT_EQ(tilat(&menu::Valikon_tila().Infoobjektit[1], 3), "000");
    }
}

TEST_F(Palkkimalli, SingleSwitches) {
    // Recording and playing show the stop icon while they run.
    menu::Valikon_tila().PalkkiTila.Rec_Stop();
    EXPECT_EQ(menu::Valikon_tila().Palkkipainikkeet[7].Kuvake, 5);
    menu::Valikon_tila().PalkkiTila.Rec_Rec();
    // Icon 7 is the one Alusta_palkki gives button 7, so Rec_Rec restores the starting picture.
    EXPECT_EQ(menu::Valikon_tila().Palkkipainikkeet[7].Kuvake, 7);
    menu::Valikon_tila().PalkkiTila.Play_Stop();
    EXPECT_EQ(menu::Valikon_tila().Palkkipainikkeet[8].Kuvake, 5);
    // With sounds off, enabling listening leaves the button as it was.
    startup::Konteksti().Käyttäjäasetukset.Äänet_käytössä = 0;
    // Set by hand because the menu preset left it at -1; a 0 that survives the call shows that the
    // button was not turned off.
    menu::Valikon_tila().Palkkipainikkeet[6].Tila = 0;
    menu::Valikon_tila().PalkkiTila.Kuuntelu_Enable();
    EXPECT_EQ(menu::Valikon_tila().Palkkipainikkeet[6].Tila, 0);
    // Sounds must be on again, or the call would leave the button alone as above. A missing
    // playback device, unlike sounds switched off, actively sets the state to -1.
    startup::Konteksti().Käyttäjäasetukset.Äänet_käytössä = 1;
    media::Median_tila().Äänilaitteet.Ei_toistolaitetta = -1;
    menu::Valikon_tila().PalkkiTila.Kuuntelu_Enable();
    EXPECT_EQ(menu::Valikon_tila().Palkkipainikkeet[6].Tila, -1);
    menu::Valikon_tila().PalkkiTila.Harjoitus_Enable();
    // The menu preset in SetUp had left this button at 2.
    EXPECT_EQ(menu::Valikon_tila().Infopainikkeet[2].Tila, 0);
    // Drawing a window that is not there draws nothing.
    menu::Valikon_tila().PalkkiTila.Redraw(nullptr);
    // There is no result to compare: the check is that both calls return when given a null window.
    menu::Valikon_tila().PalkkiTila.Piirrä(nullptr);
}
