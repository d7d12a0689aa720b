// What the services below the menu reach through the program's wiring: the
// menu rows and main-topic codes, the progress strip, the info line, the
// record button and the release of the bar pictures.
#include "media/mediatila.h"
#include "palkki_fixture.h"

#include "exercise/harjoitustila.h"
#include "exercise/infotekstit.h"
#include "exercise/oppilasistunto.h"
#include "exercise/oppilastiedot.h"
#include "exercise/pisteytys.h"
#include "media/ajastimet.h"
#include "menu/harjoitusindeksi.h"
#include "menu/valikkotiedostot.h"
#include "menu/valikkotila.h"
#include "startup/konteksti.h"
#include "startup/lopetus.h"

using namespace menu;

// Draws the bar once after the base set-up, so the redraw count need not be zero when a test
// begins; the tests compare it with a value they read themselves.
struct Palvelut : Palkkiasennus {
    void SetUp() override {
        Palkkiasennus::SetUp();
        piirrä();
    }
};

TEST_F(Palvelut, TheStudentRecordReadsTheMenuRowsAndMainTopics) {
    menu::Valikon_tila().Valikot.Viimeinen_valikko = 0;
    menu::Valikon_tila().Valikot.Rivimäärät = {2};
    // Row 0 of a menu is an empty placeholder, so the two rows counted above stand at 1 and 2.
    // They lead to exercises 9 and 7, the reverse of the order in the exercise list below, so the
    // expected rows show that the menu's order is the one kept.
    menu::Valikon_tila().Valikot.Rivit = {{{}, {"Verbit", 9, -1}, {"Substantiivit", 7, -1}}};
    harjoitukset({{7, "A", "Substantiivit"}, {9, "K", "Verbit"}});
    Luo_harjoitusindeksi();
    const auto& lähteet = *exercise::Oppilaan_istunto().Oppilastietolähteet;
    EXPECT_EQ(lähteet.Päävalikon_rivit(), QStringList({"Verbit", "Substantiivit"}));
    EXPECT_EQ(lähteet.Pääaihekoodi(7), "Substantiivit");
    EXPECT_EQ(lähteet.Pääaihekoodi(9), "Verbit");
    EXPECT_EQ(lähteet.Pääaihekoodi(8), ""); // no row holds it
    // Number 8 falls in a gap and 500 lies beyond the highest number, 9; both give an empty code,
    // not an error.
    EXPECT_EQ(lähteet.Pääaihekoodi(500), "");
    EXPECT_EQ(lähteet.Suurin_harjoitusnumero(), 9);
}

TEST_F(Palvelut, ScoringAndTheInfoHelpersReachTheBarOfTheWindowInFront) {
    const int ennen = lomake.palkki.päivitykset;
    exercise::Harjoitusten_tila().Pisteytyksen_liitännät->Aseta_edistyminen(7, 14);
    // Progress is stored scaled, not as the count given: 7 of 14 becomes 8.
    EXPECT_EQ(menu::Valikon_tila().Edistyminen, 8);
    EXPECT_GT(lomake.palkki.päivitykset, ennen);

    exercise::Anna_inforivi().Aseta_perusinfoteksti(QStringLiteral("#n000Tulos: #v10085 %"));
    EXPECT_EQ(menu::Valikon_tila().Perusinfoteksti, "#n000Tulos: #v10085 %");
    exercise::Anna_inforivi().Aseta_infoteksti(QStringLiteral("vihje"));
    EXPECT_EQ(menu::Valikon_tila().Infoteksti, "vihje");
    EXPECT_EQ(menu::Valikon_tila().Perusinfoteksti, "#n000Tulos: #v10085 %");

    // Without a window in front nothing is drawn and nothing fails.
    menu::Valikon_tila().Päävalikkolomake = nullptr;
    const int jälkeen = lomake.palkki.päivitykset;
    exercise::Harjoitusten_tila().Pisteytyksen_liitännät->Aseta_edistyminen(0, 100);
    exercise::Anna_inforivi().Aseta_infoteksti(QStringLiteral("toinen"));
    EXPECT_EQ(lomake.palkki.päivitykset, jälkeen);
    // Progress is stored even with no window, so 8 becomes 0, but the info text is left alone:
    // "toinen" is dropped and "vihje" stays.
    EXPECT_EQ(menu::Valikon_tila().Edistyminen, 0);
    EXPECT_EQ(menu::Valikon_tila().Infoteksti, "vihje");
}

TEST_F(Palvelut, TheRecordingTimerRestoresTheRecordButton) {
    menu::Valikon_tila().PalkkiTila.Rec_Stop();
    // Read after Rec_Stop, so a redraw made there cannot pass for one made by the timer's step.
    const int ennen = lomake.palkki.päivitykset;
    media::Median_tila().Ajastimien_vaiheet->Palauta_äänityspainike();
    EXPECT_EQ(menu::Valikon_tila().Palkkipainikkeet[Äänitys].Kuvake, Kuvake_äänitä);
    EXPECT_GT(lomake.palkki.päivitykset, ennen);
}

TEST_F(Palvelut, TheExitReleasesTheBarPictures) {
    // Without a loaded bar picture here, its zero width below would hold even if nothing were
    // released.
    ASSERT_GT(menu::Valikon_tila().Palkkikuvat.palkki.Width(), 0);
    startup::Konteksti().Lopetuksen_vaiheet->Vapauta_palkkikuvat();
    EXPECT_EQ(menu::Valikon_tila().Palkkikuvat.palkki.Width(), 0);
    EXPECT_EQ(menu::Valikon_tila().Palkkikuvat.tausta.Width(), 0);
}
