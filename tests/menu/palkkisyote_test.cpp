// Bar input: presses, releases, hover texts and the command dispatch.
#include "exercise/harjoitustila.h"
#include "palkki_fixture.h"

#include "exercise/infotekstit.h"
#include "exercise/nykyinen_harjoitus.h"
#include "menu/palkkisyote.h"
#include "menu/valikkotila.h"
#include "startup/konteksti.h"

#include <stdexcept>

using namespace menu;

namespace {

// The middle of an element, in the box's pixels.
double keski(const Palkkipainike& b) {
    // Dividing by 2.0 keeps the half pixel: button 4, from 263 to 320, gives 291.5.
    return (b.Alku + b.Loppu) / 2.0;
}
// Heights that fall inside each band. The main row begins at row 41 of the bar's box, so 60 is in
// it and 25 is in the info strip above, while 20 is halfway down the 40-pixel caption.
constexpr double kPääpalkki = 60;
constexpr double kInfopalkki = 25;
constexpr double kOtsikko = 20;

// Stands in for the exercise windows. It hands out the same window for whatever type is asked and
// notes the types in order, so a test can also see that no request was made. The window is
// borrowed, not owned.
struct Exercisewindows : Harjoitusikkunat_t {
    Palkkilomake* ikkuna = nullptr;
    std::vector<int> pyydetyt;
    Palkkilomake* Harjoitusikkuna(std::int16_t tyyppi) override {
        pyydetyt.push_back(tyyppi);
        return ikkuna;
    }
};

} // namespace

struct Palkkisyote : Palkkiasennus {
    QPoint piste{100, 100};
    // The tests aim at Alku and Loppu of the elements, so the bar has to be painted once, after
    // the base set-up, before a click can be placed.
    void SetUp() override {
        Palkkiasennus::SetUp();
        piirrä();
    }
    void paina(const QString& laatikko, double x, double y) {
        Palkki_MouseDown(laatikko, lomake, 1, 0, x, y);
    }
    void päästä(const QString& laatikko, double x, double y) {
        Palkki_MouseUp(laatikko, lomake, 1, 0, x, y);
    }
    // A nappi of 0 means hovering and 1 means dragging with the button held.
    void liiku(const QString& laatikko, double x, double y, int nappi = 0) {
        // Each call shifts the pointer by one pixel, because a move reported from an unchanged
        // position is treated as no move and leaves the default text unrestored.
        piste += QPoint(1, 0);
        Palkki_MouseMove(laatikko, lomake, nappi, 0, x, y, piste);
    }
    // Press and release at one point. The command runs on the release, so both halves are needed.
    void napsauta(const QString& laatikko, double x, double y) {
        paina(laatikko, x, y);
        päästä(laatikko, x, y);
    }
    void napsauta_pää(int n) {
        napsauta(picPalkki_nimi, keski(menu::Valikon_tila().Palkkipainikkeet[n]), kPääpalkki);
    }
};

TEST_F(Palkkisyote, EachElementRunsItsCommand) {
    exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoitusperhe = 1;
    menu::Valikon_tila().PalkkiTila.Tyhjä();
    menu::Valikon_tila().PalkkiTila.Harjoitus();
    menu::Valikon_tila().PalkkiTila.Päävalikko();
    // States are forced to 0 after the presets, so that no button is disabled or shows a pressed
    // look when the commands are called directly.
    for (auto& b : menu::Valikon_tila().Palkkipainikkeet)
        b.Tila = 0;
    for (auto& b : menu::Valikon_tila().Otsikkopainikkeet)
        b.Tila = 0;
    Piirrä_palkki(lomake);
    // Each row names one receiver at most: host is what the window is told to do, komento what
    // goes to the installed commands. The closing rows show that an unknown number, a capital
    // letter in the bar's name and element 0 run nothing.
    struct {
        const char* palkki;
        int elementti;
        const char* host;
        const char* komento;
    } tapaukset[] = {
        {"palkki", 1, "ppPalaa", ""},
        {"palkki", 2, "", "Näytönohje"},
        {"palkki", 3, "ppTekstora", ""},
        {"palkki", 4, "ppSanakirja", ""},
        {"palkki", 5, "ppApunäyttö", ""},
        {"palkki", 6, "ppKuuntelu", ""},
        {"palkki", 7, "", "Aloita_äänitys"},
        {"palkki", 8, "", "Soita_äänitys"},
        {"palkki", 9, "ppTulosta", ""},
        {"palkki", 10, "", "Raportti"},
        {"palkki", 11, "", "Asetukset"},
        {"palkki", 12, "", "Ohjekirja"},
        {"infobar", 1, "", "Erikoismerkit"},
        {"infobar", 2, "", ""},
        {"infobar", 3, "ppEdellinenharjoitus", ""},
        {"infobar", 4, "ppSeuraavaharjoitus", ""},
        {"infobar", 1002, "", "Harjoitustila"},
        {"infobar", 1004, "", "Testitila"},
        {"captionbar", 1, "", "Tietoja"},
        {"captionbar", 2, "Pienennä", ""},
        {"captionbar", 3, "ppExit", ""},
        {"infobar", 99, "", ""},
        {"Palkki", 1, "", ""},
        {"palkki", 0, "", ""},
    };
    for (const auto& t : tapaukset) {
        // Both lists grow with each command, so they are emptied for each row.
        lomake.komennot.clear();
        komennot.ajetut.clear();
        Suorita_palkkikomento(QString::fromLatin1(t.palkki), t.elementti, lomake);
        // Joining the list makes an empty text mean that nothing ran, and a command that ran twice
        // would show up with a comma.
        EXPECT_EQ(lomake.komennot.join(','), QString::fromUtf8(t.host)) << t.palkki << t.elementti;
        EXPECT_EQ(komennot.ajetut.join(','), QString::fromUtf8(t.komento))
            << t.palkki << t.elementti;
    }
}

TEST_F(Palkkisyote, CommandsFollowTheIconsAndTheState) {
    struct {
        const char* nimi;
        // Changes the state that the row depends on. It is run after the reset, just before the
        // command.
        std::function<void()> ehto;
        const char* palkki;
        int elementti;
        const char* tulos;
    } tapaukset[] = {
        {"exit icon", [] { menu::Valikon_tila().PalkkiTila.Palaa_Poistu(); }, "palkki", 1,
         "ppPoistu"},
        {"other icon", [] { menu::Valikon_tila().Palkkipainikkeet[1].Kuvake = 3; }, "palkki", 1,
         ""},
        {"stop recording", [] { menu::Valikon_tila().PalkkiTila.Rec_Stop(); }, "palkki", 7,
         "Lopeta_äänitys"},
        {"stop playing", [] { menu::Valikon_tila().PalkkiTila.Play_Stop(); }, "palkki", 8,
         "Pysäytä_soitto"},
        {"close in an exercise", [] { menu::Valikon_tila().HarjoitusKäynnissä = -1; }, "captionbar",
         3, "ppPalaa"},
        {"minimise another window", [] { menu::Valikon_tila().Päävalikkolomake = nullptr; },
         "captionbar", 2, ""},
        {"number field", [] {}, "infobar", 1001, ""},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // Starts each row from a fresh bar. The running flag and the main window are set by hand
        // as well, because rows of the table change them and the next row would inherit that.
        Alusta_palkki();
        menu::Valikon_tila().HarjoitusKäynnissä = 0;
        menu::Valikon_tila().Päävalikkolomake = &lomake;
        lomake.komennot.clear();
        komennot.ajetut.clear();
        t.ehto();
        Suorita_palkkikomento(QString::fromLatin1(t.palkki), t.elementti, lomake);
        // The two lists are put together, so a row passes only if the expected command ran and the
        // other receiver got nothing.
        EXPECT_EQ((lomake.komennot + komennot.ajetut).join(','), QString::fromUtf8(t.tulos));
    }
    // The number field command starts number entry.
    EXPECT_EQ(menu::Valikon_tila().Harjoitusnumerokenttä.Kohdistin, 0);
}

TEST_F(Palkkisyote, AReleaseOverAnotherElementRunsNothing) {
    const double y = kPääpalkki;
    // The press marks button 4 as pressed and remembers its number. The command waits for the
    // release, which is compared with that number.
    paina(picPalkki_nimi, keski(menu::Valikon_tila().Palkkipainikkeet[4]), y);
    EXPECT_EQ(menu::Valikon_tila().Palkkipainikkeet[4].Tila, 1);
    EXPECT_EQ(menu::Valikon_tila().Painettu_kohta, 4);
    päästä(picPalkki_nimi, keski(menu::Valikon_tila().Palkkipainikkeet[3]), y);
    EXPECT_TRUE(lomake.komennot.isEmpty());
    EXPECT_EQ(menu::Valikon_tila().Palkkipainikkeet[3].Tila, 0);
    EXPECT_EQ(menu::Valikon_tila().Palkkipainikkeet[4].Tila, 0);
    // 0 means that no element is held, so a later release can't be matched with this press.
    EXPECT_EQ(menu::Valikon_tila().Painettu_kohta, 0);
    // Outside the band, or exactly on an edge, nothing is hit either.
    paina(picPalkki_nimi, keski(menu::Valikon_tila().Palkkipainikkeet[4]), y);
    // Row 30 belongs to the info strip, so the release misses the button although its x is right.
    päästä(picPalkki_nimi, keski(menu::Valikon_tila().Palkkipainikkeet[4]), 30);
    // The edge itself is outside: a hit needs x to be greater than Alku. Touching buttons share an
    // edge value, so this keeps one point from hitting two of them.
    paina(picPalkki_nimi, menu::Valikon_tila().Palkkipainikkeet[4].Alku, y);
    päästä(picPalkki_nimi, menu::Valikon_tila().Palkkipainikkeet[4].Alku, y);
    // The box name is matched exactly, so a name in other letter case finds no element.
    paina(QStringLiteral("picpalkki"), keski(menu::Valikon_tila().Palkkipainikkeet[4]), y);
    päästä(QStringLiteral("picpalkki"), keski(menu::Valikon_tila().Palkkipainikkeet[4]), y);
    EXPECT_TRUE(lomake.komennot.isEmpty());
    // A disabled button is not pressed.
    paina(picPalkki_nimi, keski(menu::Valikon_tila().Palkkipainikkeet[6]), y);
    // -1 marks a disabled button, and the press must leave that state as it is.
    EXPECT_EQ(menu::Valikon_tila().Palkkipainikkeet[6].Tila, -1);
    EXPECT_EQ(menu::Valikon_tila().Painettu_kohta, 0);
    // A release over the pressed button runs it.
    napsauta_pää(4);
    // The list hasn't been cleared since the start, so the single entry also shows that none of
    // the earlier attempts ran a command.
    EXPECT_EQ(lomake.komennot, QStringList{"ppSanakirja"});
}

TEST_F(Palkkisyote, ThePressedLookFollowsThePointerWhileHeld) {
    const double y = kPääpalkki;
    paina(picPalkki_nimi, keski(menu::Valikon_tila().Palkkipainikkeet[4]), y);
    // Dragging off the button releases its look but doesn't forget it: moving back presses it
    // again, and the release then runs the command.
    liiku(picPalkki_nimi, keski(menu::Valikon_tila().Palkkipainikkeet[3]), y, 1);
    EXPECT_EQ(menu::Valikon_tila().Palkkipainikkeet[4].Tila, 0);
    liiku(picPalkki_nimi, keski(menu::Valikon_tila().Palkkipainikkeet[4]), y, 1);
    EXPECT_EQ(menu::Valikon_tila().Palkkipainikkeet[4].Tila, 1);
    päästä(picPalkki_nimi, keski(menu::Valikon_tila().Palkkipainikkeet[4]), y);
    EXPECT_EQ(lomake.komennot, QStringList{"ppSanakirja"});
}

TEST_F(Palkkisyote, PracticeTestToggleSwitchesOnce) {
    // A reference, so b.Tila below shows the state after each step.
    const Palkkipainike& b = menu::Valikon_tila().Infopainikkeet[2];
    const double x = keski(b);
    // The toggle keeps its mode in the state: 2 is practice, 4 is test, and 5 is practice while
    // held down. Only a release over the button moves it from one mode to the other.
    EXPECT_EQ(b.Tila, 2);
    paina(picPalkki_nimi, x, kInfopalkki);
    EXPECT_EQ(b.Tila, 5);
    // Dragging away has to bring back 2 and not 4, because the mode hasn't been switched yet.
    liiku(picPalkki_nimi, keski(menu::Valikon_tila().Infopainikkeet[1]), kInfopalkki, 1);
    EXPECT_EQ(b.Tila, 2);
    liiku(picPalkki_nimi, x, kInfopalkki, 1);
    EXPECT_EQ(b.Tila, 5);
    päästä(picPalkki_nimi, x, kInfopalkki);
    EXPECT_EQ(b.Tila, 4);
    EXPECT_EQ(komennot.ajetut, QStringList{"Testitila"});
    // Back to practice.
    napsauta(picPalkki_nimi, x, kInfopalkki);
    EXPECT_EQ(b.Tila, 2);
    EXPECT_EQ(komennot.ajetut, (QStringList{"Testitila", "Harjoitustila"}));
    // A release elsewhere leaves the unpressed look and switches nothing.
    paina(picPalkki_nimi, x, kInfopalkki);
    päästä(picPalkki_nimi, keski(menu::Valikon_tila().Infopainikkeet[1]), kInfopalkki);
    liiku(picPalkki_nimi, keski(menu::Valikon_tila().Infopainikkeet[1]), kInfopalkki);
    EXPECT_EQ(b.Tila, 2);
    // Still the two commands from before, so the abandoned press sent nothing.
    EXPECT_EQ(komennot.ajetut.size(), 2);
}

TEST_F(Palkkisyote, NumberFieldStartsEntryOnlyOnTheMainMenu) {
    const double x = keski(menu::Valikon_tila().Infoobjektit[3]);
    // A cursor at 0 means that number entry has started, and -1 that it is off.
    napsauta(picPalkki_nimi, x, kInfopalkki);
    EXPECT_EQ(menu::Valikon_tila().Harjoitusnumerokenttä.Kohdistin, 0);
    // Clears the entry started by the first click, so that the -1 at the end tells about the
    // second click alone.
    menu::Valikon_tila().Harjoitusnumerokenttä = {};
    menu::Valikon_tila().HarjoitusKäynnissä = -1;
    exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_tyyppi = 6;
    Exercisewindows ikkunat;
    ikkunat.ikkuna = &lomake;
    testing_support::Installed<Harjoitusikkunat_t> käytössä(menu::Valikon_tila().Harjoitusikkunat,
                                                            ikkunat);
    napsauta(picPalkki_nimi, x, kInfopalkki);
    EXPECT_EQ(menu::Valikon_tila().Harjoitusnumerokenttä.Kohdistin, -1);
}

TEST_F(Palkkisyote, CaptionItems) {
    napsauta(picCaptionBar_nimi, keski(menu::Valikon_tila().Otsikkopainikkeet[2]), kOtsikko);
    napsauta(picCaptionBar_nimi, keski(menu::Valikon_tila().Otsikkopainikkeet[3]), kOtsikko);
    // Minimise and exit go to the window, while the about item goes to the installed commands and
    // is missing from this list.
    EXPECT_EQ(lomake.komennot, (QStringList{"Pienennä", "ppExit"}));
    napsauta(picCaptionBar_nimi, keski(menu::Valikon_tila().Otsikkopainikkeet[1]), kOtsikko);
    EXPECT_EQ(komennot.ajetut, QStringList{"Tietoja"});
    // During an exercise the about and minimise items are off; close goes back.
    menu::Valikon_tila().PalkkiTila.Tyhjä();
    menu::Valikon_tila().PalkkiTila.Harjoitus();
    menu::Valikon_tila().HarjoitusKäynnissä = -1;
    // Just the window's list is cleared. The other keeps its one "Tietoja", so the last check
    // would show a second entry if the about item still worked.
    lomake.komennot.clear();
    // All three items are clicked, but only close answers, and with ppPalaa instead of the ppExit
    // it gave on the main menu.
    for (int n = 1; n <= 3; ++n)
        napsauta(picCaptionBar_nimi, keski(menu::Valikon_tila().Otsikkopainikkeet[n]), kOtsikko);
    EXPECT_EQ(lomake.komennot, QStringList{"ppPalaa"});
    EXPECT_EQ(komennot.ajetut, QStringList{"Tietoja"});
}

TEST_F(Palkkisyote, AGuardedCommandRunsOnceAtATime) {
    // The report's modal window lets a second click through its event loop.
    int sisäkkäin = 0;
    // Clicks the report button again from inside the running report. The counter allows a single
    // nested click, so a broken guard fails the test instead of recursing without end.
    komennot.ajon_aikana = [&](const QString& k) {
        if (k == "Raportti" && sisäkkäin++ == 0) napsauta_pää(10);
    };
    napsauta_pää(10);
    // One entry for two clicks: the inner one found the flag set and ran nothing. The flag has to
    // be 0 again afterwards, or the button would stay dead.
    EXPECT_EQ(komennot.ajetut, QStringList{"Raportti"});
    EXPECT_EQ(menu::Valikon_tila().Käynnissä.Raportti_käynnissä, 0);
    // A command that fails leaves its flag clear.
    komennot.ajon_aikana = [](const QString&) { throw std::runtime_error("ei onnistu"); };
    // Element 11 is the settings button. The exception passes through to the caller, and the flag
    // must be cleared on that path too.
    EXPECT_THROW(Suorita_palkkikomento(QStringLiteral("palkki"), 11, lomake), std::runtime_error);
    EXPECT_EQ(menu::Valikon_tila().Käynnissä.Asetukset_käynnissä, 0);
    komennot.ajon_aikana = nullptr;
    // Run again without the failing hook to show that the settings can still be opened after the
    // error.
    Suorita_palkkikomento(QStringLiteral("palkki"), 11, lomake);
    ASSERT_FALSE(komennot.ajetut.empty());
    // Looks at the last entry alone, since the list still holds the report from the first half.
    EXPECT_EQ(komennot.ajetut.back(), "Asetukset");
}

TEST_F(Palkkisyote, AnUnloadedWindowIsNotDrawnInto) {
    // Marks the window as closed once the command has run, as an unload during the command would.
    lomake.komennon_jälkeen = [](const QString&) { menu::Valikon_tila().Lomake_suljettu = -1; };
    const int ennen = lomake.palkki.päivitykset;
    napsauta_pää(1);
    EXPECT_EQ(lomake.komennot, QStringList{"ppPalaa"});
    // The press drew the pressed look; the release after the unload drew nothing.
    EXPECT_EQ(lomake.palkki.päivitykset, ennen + 1);

    // A window destroyed by its own command is not touched afterwards.
    auto* toinen = new Valelomake;
    // The function is a member of the object it deletes, so the delete has to stay its last step.
    toinen->komennon_jälkeen = [toinen](const QString&) { delete toinen; };
    // The flag is cleared again, so the second half doesn't lean on the closed mark left by the
    // first.
    menu::Valikon_tila().Lomake_suljettu = 0;
    // The handlers are called directly because the helpers work on lomake. After the release
    // toinen is gone and must not be used again, not even for a check.
    Palkki_MouseDown(picPalkki_nimi, *toinen, 1, 0, keski(menu::Valikon_tila().Palkkipainikkeet[1]),
                     kPääpalkki);
    Palkki_MouseUp(picPalkki_nimi, *toinen, 1, 0, keski(menu::Valikon_tila().Palkkipainikkeet[1]),
                   kPääpalkki);
    // The held element is kept in the shared state and not in the window, so it can and must be
    // cleared even though the window no longer exists.
    EXPECT_EQ(menu::Valikon_tila().Painettu_kohta, 0);
}

TEST_F(Palkkisyote, HoverTextsAndBalloons) {
    Aseta_perusinfoteksti(QStringLiteral("#n000Valikko: #o100¤Verbit¤"), lomake);
    liiku(picPalkki_nimi, keski(menu::Valikon_tila().Palkkipainikkeet[4]), kPääpalkki);
    // An element has two texts: button 4 puts v42 on the info line and v41 in the balloon. The
    // caption item further down has v64 and v63 in the same way.
    EXPECT_EQ(menu::Valikon_tila().Infoteksti, "v42");
    EXPECT_EQ(lomake.palkki.vihje, "v41");
    EXPECT_EQ(lomake.palkki.tooltip, "");
    EXPECT_EQ(lomake.otsikko.tooltip, "");
    // Over the info line the balloon shows the current text without markup.
    liiku(picPalkki_nimi, keski(menu::Valikon_tila().Infoobjektit[2]), kInfopalkki);
    // The ¤ signs of the given text are gone from the stored one, while the colour codes stay. The
    // balloon drops the codes as well.
    EXPECT_EQ(menu::Valikon_tila().Infoteksti, "#n000Valikko: #o100Verbit");
    EXPECT_EQ(lomake.palkki.vihje, "Valikko: Verbit");
    // Over a caption item, its texts.
    liiku(picCaptionBar_nimi, keski(menu::Valikon_tila().Otsikkopainikkeet[1]), kOtsikko);
    EXPECT_EQ(menu::Valikon_tila().Infoteksti, "v64");
    EXPECT_EQ(lomake.otsikko.vihje, "v63");
    // Over nothing, the default text and no balloons.
    liiku(picPalkki_nimi, 3, kPääpalkki);
    EXPECT_EQ(menu::Valikon_tila().Infoteksti, "#n000Valikko: #o100Verbit");
    EXPECT_EQ(lomake.palkki.vihje, "");
    EXPECT_EQ(lomake.otsikko.vihje, "");
    // A disabled button gives neither.
    liiku(picPalkki_nimi, keski(menu::Valikon_tila().Palkkipainikkeet[6]), kPääpalkki);
    // Button 6 is disabled, so the default text from the step before has to remain on the line.
    EXPECT_EQ(menu::Valikon_tila().Infoteksti, "#n000Valikko: #o100Verbit");
    // With the button tips off no balloon is set.
    startup::Konteksti().Käyttäjäasetukset.Painikevihjeet = 0;
    liiku(picPalkki_nimi, keski(menu::Valikon_tila().Palkkipainikkeet[4]), kPääpalkki);
    // The setting concerns the balloons alone: the info line still changes to the button's text.
    EXPECT_EQ(menu::Valikon_tila().Infoteksti, "v42");
    EXPECT_EQ(lomake.palkki.vihje, "");
}

TEST_F(Palkkisyote, AMoveRestoresTheDefaultTextOnlyWhenThePointerMoved) {
    Aseta_perusinfoteksti(QStringLiteral("oletus"), lomake);
    // Marks each remembered line as sent, so the 0 expected below can come only from the handler.
    for (auto& paikka : exercise::Harjoitusten_tila().Inforivin_muisti)
        paikka.Lähetetty = -1;
    Aseta_infoteksti(QStringLiteral("vihje harjoituksesta"), lomake);
    // A timer calls with the pointer where it was: nothing changes.
    Palkki_MouseMove(picPalkki_nimi, lomake, 0, 0, 3, kPääpalkki, QPoint(5, 5));
    // The first call at (5, 5) counts as a move, since no earlier call gave that position, and so
    // the default text returns. It also makes (5, 5) the position that the next call is compared
    // with.
    EXPECT_EQ(menu::Valikon_tila().Infoteksti, "oletus");
    Aseta_infoteksti(QStringLiteral("vihje harjoituksesta"), lomake);
    Palkki_MouseMove(picPalkki_nimi, lomake, 0, 0, 3, kPääpalkki, QPoint(5, 5));
    // Same position as before, so the hint set by the exercise survives. Without this rule a timer
    // would wipe such hints at once.
    EXPECT_EQ(menu::Valikon_tila().Infoteksti, "vihje harjoituksesta");
    EXPECT_EQ(exercise::Harjoitusten_tila().Inforivin_muisti[0].Lähetetty, 0);
    // A real move restores it.
    Palkki_MouseMove(picPalkki_nimi, lomake, 0, 0, 3, kPääpalkki, QPoint(6, 5));
    EXPECT_EQ(menu::Valikon_tila().Infoteksti, "oletus");
}

TEST(PalkkisyoteDeathTest, MissingContractsStopTheProgramWithTheirNames) {
    // The threadsafe style starts the test program anew for each death check, so the statement
    // doesn't run in a copy of a process that may have other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Valelomake lomake;
    // The statement runs in a child process, so removing the commands there doesn't touch the
    // state of the other tests. The text after it has to be found in the child's error output.
    EXPECT_DEATH(
        {
            menu::Valikon_tila().Palkkikomennot.Asenna(nullptr);
            Suorita_palkkikomento(QStringLiteral("palkki"), Ohjekirja, lomake);
        },
        "menu::Palkkikomennot");
    // The exercise windows are needed only with an exercise running and a type set, so both are
    // arranged before the window is asked for.
    EXPECT_DEATH(
        {
            menu::Valikon_tila().Harjoitusikkunat.Asenna(nullptr);
            menu::Valikon_tila().HarjoitusKäynnissä = -1;
            menu::Valikon_tila().Harjoitusajo.Ajo().Nykyinen_harjoitus.Harjoituksen_tyyppi = 3;
            Anna_palkkilomake();
        },
        "menu::Harjoitusikkunat");
}

TEST_F(Palkkisyote, TheWindowInFrontHostsTheBar) {
    menu::Valikon_tila().HarjoitusKäynnissä = -1;
    exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_tyyppi = 3;
    // With the windows installed the window of the type is asked for.
    Exercisewindows ikkunat;
    ikkunat.ikkuna = &lomake;
    testing_support::Installed<Harjoitusikkunat_t> käytössä(menu::Valikon_tila().Harjoitusikkunat,
                                                            ikkunat);
    EXPECT_EQ(Anna_palkkilomake(), &lomake);
    exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_tyyppi = 0;
    // Type 0 means no exercise window: the answer is null and the installed windows aren't asked,
    // which is why the list below still holds just the 3.
    EXPECT_EQ(Anna_palkkilomake(), nullptr);
    EXPECT_EQ(ikkunat.pyydetyt, std::vector<int>{3});
    menu::Valikon_tila().HarjoitusKäynnissä = 0;
    // With no exercise running the type no longer matters, and the bar's window is found although
    // the type is still 0.
    EXPECT_EQ(Anna_palkkilomake(), &lomake);
}
