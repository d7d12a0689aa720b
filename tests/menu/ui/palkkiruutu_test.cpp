// The bar parts of a real window, driven by mouse events.
#include "../palkki_fixture.h"
#include "ikkuna.h"

#include "fake_sound.h"
#include "menu/palkkisyote.h"
#include "menu/ui/tyokaluvihje.h"
#include "menu/valikkotila.h"

#include <QTest>

using namespace menu;

struct Palkkiruutu : Palkkiasennus {
    std::unique_ptr<Testi_ikkuna> ikkuna;
    void SetUp() override {
        Palkkiasennus::SetUp();
        ikkuna = std::make_unique<Testi_ikkuna>();
        ikkuna->show();
        ikkuna->resize(900, 500);
    }
    void TearDown() override {
        ikkuna.reset();
        Palkkiasennus::TearDown();
    }
    QPoint pää(int n) {
        return QPoint((menu::Valikon_tila().Palkkipainikkeet[n].Alku +
                       menu::Valikon_tila().Palkkipainikkeet[n].Loppu) /
                          2,
                      60);
    }
};

TEST_F(Palkkiruutu, TheBoxesSitAtTheWindowsEdges) {
    EXPECT_EQ(ikkuna->Palkkiruutu_palkki().geometry(), QRect(0, 500 - 94, 900, 94));
    EXPECT_EQ(ikkuna->Palkkiruutu_otsikko().geometry(), QRect(0, 0, 900, 40));
    EXPECT_EQ(ikkuna->Palkkiruutu_palkki().objectName(), "picPalkki");
    ikkuna->resize(1000, 700);
    EXPECT_EQ(ikkuna->Palkkiruutu_palkki().geometry(), QRect(0, 700 - 94, 1000, 94));
    EXPECT_EQ(menu::Valikon_tila().Palkin_mitat.Palkin_leveys, 1000);
    // What the bar painted is what the box shows.
    const QImage näkyvä =
        ikkuna->Palkkiruutu_palkki().grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(näkyvä.pixel(pää(3)), ikkuna->Palkkiruutu_palkki().Image().pixel(pää(3)));
}

TEST_F(Palkkiruutu, ClicksAndMovesReachTheBar) {
    auto& palkki = ikkuna->Palkkiruutu_palkki();
    QTest::mouseClick(&palkki, Qt::LeftButton, {}, pää(4));
    EXPECT_EQ(ikkuna->komennot, QStringList{"ppSanakirja"});
    // Held, moved off, released elsewhere: nothing.
    QTest::mousePress(&palkki, Qt::LeftButton, {}, pää(3));
    EXPECT_EQ(menu::Valikon_tila().Palkkipainikkeet[3].Tila, 1);
    QTest::mouseMove(&palkki, pää(4));
    EXPECT_EQ(menu::Valikon_tila().Palkkipainikkeet[3].Tila, 0);
    QTest::mouseRelease(&palkki, Qt::LeftButton, {}, pää(4));
    EXPECT_EQ(ikkuna->komennot.size(), 1);
    // A move shows the button's description in the info line.
    QTest::mouseMove(&palkki, pää(1) + QPoint(2, 0));
    EXPECT_EQ(menu::Valikon_tila().Infoteksti, "v36");
    // The caption bar's close item exits on the main menu.
    auto& otsikko = ikkuna->Palkkiruutu_otsikko();
    const Palkkipainike& sulje = menu::Valikon_tila().Otsikkopainikkeet[3];
    QTest::mouseClick(&otsikko, Qt::LeftButton, {}, QPoint((sulje.Alku + sulje.Loppu) / 2, 20));
    ASSERT_FALSE(ikkuna->komennot.empty());
    EXPECT_EQ(ikkuna->komennot.back(), "ppExit");
}

TEST_F(Palkkiruutu, ABalloonShowsTheButtonsNameAfterThePointerRests) {
    testing_support::VirtualTime aika;
    auto& vihje = ui::Työkaluvihje();
    ASSERT_TRUE(vihje.Create(ikkuna.get()));
    vihje.setMaxTipWidth(300);
    vihje.setDelayTime(2, 5000);
    auto& palkki = ikkuna->Palkkiruutu_palkki();
    ASSERT_TRUE(vihje.AddTool(&palkki, QString()));
    QTest::mouseMove(&palkki, pää(4));
    QTest::mouseMove(&palkki, pää(4) + QPoint(1, 0));
    EXPECT_FALSE(vihje.Näkyvissä());
    aika.advance(500);
    EXPECT_TRUE(vihje.Näkyvissä());
    EXPECT_EQ(vihje.Näkyvä_teksti(), "v41");
    // Moving to the next button changes the text of the balloon shown.
    QTest::mouseMove(&palkki, pää(10));
    EXPECT_EQ(vihje.Näkyvä_teksti(), "v57");
    aika.advance(5000);
    EXPECT_FALSE(vihje.Näkyvissä());
    // Timed out, it waits for the pointer to leave before it shows again.
    QTest::mouseMove(&palkki, pää(3));
    aika.advance(1000);
    EXPECT_FALSE(vihje.Näkyvissä());
    // A press hides it at once.
    QTest::mouseMove(ikkuna.get(), QPoint(450, 250));
    QTest::mouseMove(&palkki, pää(3));
    aika.advance(500);
    EXPECT_EQ(vihje.Näkyvä_teksti(), "v39");
    QTest::mousePress(&palkki, Qt::LeftButton, {}, pää(3));
    EXPECT_FALSE(vihje.Näkyvissä());
    QTest::mouseRelease(&palkki, Qt::LeftButton, {}, pää(3));
    aika.advance(1000);
    EXPECT_FALSE(vihje.Näkyvissä());
    // The next move shows it again; a disabled button has no balloon.
    QTest::mouseMove(&palkki, pää(3) + QPoint(1, 0));
    aika.advance(500);
    EXPECT_EQ(vihje.Näkyvä_teksti(), "v39");
    QTest::mouseMove(&palkki, pää(5));
    EXPECT_FALSE(vihje.Näkyvissä());
    // Over a gap with no button the balloon text is empty: nothing shows.
    QTest::mouseMove(&palkki, QPoint(menu::Valikon_tila().Palkkipainikkeet[2].Loppu + 3, 60));
    aika.advance(2000);
    EXPECT_FALSE(vihje.Näkyvissä());
}
