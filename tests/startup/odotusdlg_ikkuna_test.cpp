// The wait dialog's window: what it shows, where, and its animation.
#include "startup/ui/kayttoliittymatila.h"
#include "startup/ui/odotusdlg.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <gtest/gtest.h>
#include <memory>

using startup::clOdotusDlg;

TEST(OdotusIkkuna, OpensCentredWithItsTextsAndBar) {
    clOdotusDlg d;
    ASSERT_TRUE(d.Avaa("Siirrytään päävalikkoon", "Odota hetki...", -1, -1, "-1"));
    d.Lisää(25, "Ladataan tasotiedot");
    auto* w = d.ikkuna();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isVisible()) << "on the screen only once the events run";
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Odota hetki...");
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w->size(), QSize(332, 133));
    EXPECT_EQ(w->frameGeometry().center(),
              QGuiApplication::primaryScreen()->availableGeometry().center());
    EXPECT_EQ(w->lbKehoite->text(), "Siirrytään päävalikkoon");
    EXPECT_TRUE(w->lbKehoite->font().bold());
    EXPECT_EQ(w->lbSelite->text(), "Ladataan tasotiedot");
    EXPECT_EQ(w->pbAika->value(), 25);
    EXPECT_EQ(w->pbAni->pixmap().size(), QSize(102, 78));
    EXPECT_EQ(d.Näkyvissä(), -1);

    d.Piilota();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(d.Auki(), -1) << "hiding does not close";
    d.Näkyvissä(-1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(d.Sulje(1));
    EXPECT_EQ(d.ikkuna(), nullptr);
}

TEST(OdotusIkkuna, EachStepShowsTheNextAnimationCell) {
    clOdotusDlg d;
    ASSERT_TRUE(d.Avaa("Avataan harjoitus...", "Odota hetki...", -1, -1, "-1"));
    EXPECT_EQ(d.ikkuna()->näkyväSolu(), 0);
    std::vector<int> solut;
    for (int i = 0; i < 10; ++i) {
        d.Lisää(1, "-1");
        solut.push_back(d.ikkuna()->näkyväSolu());
    }
    EXPECT_EQ(solut, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 0, 1}));
    // Setting the value itself does not step the animation.
    d.arvo(50);
    EXPECT_EQ(d.ikkuna()->näkyväSolu(), 1);
    d.Vaihda(60, "-1");
    EXPECT_EQ(d.ikkuna()->näkyväSolu(), 2);
}

TEST(OdotusIkkuna, AClosedDialogDoesNotAnimate) {
    clOdotusDlg d;
    d.Näytä();
    d.Lisää(1, "-1");
    EXPECT_EQ(d.ikkuna()->Kehyslaskuri, 0);
    EXPECT_EQ(d.ikkuna()->näkyväSolu(), 0);
}

TEST(OdotusIkkuna, TheSingleInstanceResets) {
    startup::Käyttöliittymän_tila().OdotusDlg.Avaa("A", "B", -1, -1, "C");
    startup::Nollaa_odotusdlg();
    EXPECT_EQ(startup::Käyttöliittymän_tila().OdotusDlg.Auki(), 0);
    EXPECT_EQ(startup::Käyttöliittymän_tila().OdotusDlg.Käyttäjä(), "Class_Initialize");
    EXPECT_EQ(startup::Käyttöliittymän_tila().OdotusDlg.ikkuna(), nullptr);
}

// Made ahead while the learner types, a piece per call so that no key waits
// long; the opening then shows the window made, and an opening before the
// last piece shows it whole all the same.
TEST(OdotusIkkuna, MadeAheadAPieceAtATimeAndTheOpeningShowsTheWindowMade) {
    clOdotusDlg d;
    int paloja = 0;
    while (d.Valmistele() && paloja < 20)
        ++paloja;
    EXPECT_GE(paloja, 3) << "made in one piece";
    EXPECT_LT(paloja, 20);
    auto* w = d.ikkuna();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->testAttribute(Qt::WA_WState_Created));
    EXPECT_FALSE(d.Valmistele());
    EXPECT_EQ(d.ikkuna(), w);

    ASSERT_TRUE(d.Avaa("Siirrytään päävalikkoon", "-1", -1, -1, "-1"));
    EXPECT_EQ(d.ikkuna(), w);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->size(), QSize(332, 133));
    EXPECT_EQ(w->pbAni->pixmap().size(), QSize(102, 78));

    clOdotusDlg kesken;
    ASSERT_TRUE(kesken.Valmistele());
    ASSERT_TRUE(kesken.Avaa("Siirrytään päävalikkoon", "-1", -1, -1, "-1"));
    ASSERT_NE(kesken.ikkuna(), nullptr);
    QCoreApplication::processEvents();
    EXPECT_TRUE(kesken.ikkuna()->isVisible());
    EXPECT_EQ(kesken.ikkuna()->size(), QSize(332, 133));
    EXPECT_EQ(kesken.ikkuna()->pbAni->pixmap().size(), QSize(102, 78));
    EXPECT_FALSE(kesken.Valmistele()) << "an open dialog is not made again";
    EXPECT_TRUE(kesken.ikkuna()->isVisible());
}

namespace {

// Counts the times a window went to the screen.
class Näyttölaskuri : public QObject {
  public:
    int näytetty = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show) ++näytetty;
        return false;
    }
};

} // namespace

// A piece of work that ends before the window system's events run could not
// have its window drawn: no window goes to the screen and off again. Hidden
// or closed before the events run, the window stays off the screen; shown
// again, it goes there once they run.
TEST(OdotusIkkuna, AWaitEndedBeforeTheEventsRunPutsNoWindowOnTheScreen) {
    clOdotusDlg d;
    Näyttölaskuri laskuri;
    ASSERT_TRUE(d.Avaa("Siirrytään päävalikkoon", "-1", -1, -1, "-1"));
    d.ikkuna()->installEventFilter(&laskuri);
    for (int i = 0; i < 4; ++i)
        d.Lisää(10, "Ladataan valikot");
    EXPECT_TRUE(d.Sulje(1));
    QCoreApplication::processEvents();
    EXPECT_EQ(laskuri.näytetty, 0);

    ASSERT_TRUE(d.Avaa("Avataan harjoitus...", "Odota hetki...", -1, -1, "-1"));
    auto* w = d.ikkuna();
    w->installEventFilter(&laskuri);
    d.Piilota();
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(laskuri.näytetty, 0);
    EXPECT_EQ(d.Näkyvissä(), 0);
    d.Näytä();
    d.Näytä();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(laskuri.näytetty, 1);
    EXPECT_EQ(d.Näkyvissä(), -1);
    EXPECT_TRUE(d.Sulje(1));
    EXPECT_FALSE(w->isVisible());
}

// The bar's style drawn follows every change of style, whatever the steps
// between.
TEST(OdotusIkkuna, TheBarDrawsTheStyleLastSet) {
    clOdotusDlg d;
    ASSERT_TRUE(d.Avaa("Avataan harjoitus...", "Odota hetki...", -1, -1, "-1"));
    const auto lohkoina = [&] { return d.ikkuna()->pbAika->styleSheet().contains("width: 9px"); };
    EXPECT_FALSE(lohkoina()) << "style 1 at first";
    for (const int tyyli : {0, 0, 1, 0, 1, 1}) {
        d.Tyyli(tyyli);
        d.Lisää(5, "-1");
        d.Vaihda(d.arvo() + 1, "-1");
        EXPECT_EQ(lohkoina(), tyyli == 0) << tyyli;
    }
}

// A message or question put up while the work waits for it stays readable:
// the wait window, kept on top, does not go to the screen over it.
TEST(OdotusIkkuna, TheWaitWindowDoesNotCoverAMessageShownMeanwhile) {
    clOdotusDlg d;
    auto viesti = std::make_unique<QDialog>();
    viesti->setModal(true);
    viesti->show();
    ASSERT_TRUE(d.Avaa("Avataan harjoitus...", "Odota hetki...", -1, -1, "-1"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(d.ikkuna()->isVisible());
    EXPECT_EQ(d.Näkyvissä(), -1);
    viesti.reset();
    d.Näytä();
    QCoreApplication::processEvents();
    EXPECT_TRUE(d.ikkuna()->isVisible());
    EXPECT_TRUE(d.Sulje(1));
}
