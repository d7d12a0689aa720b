// The about box: its texts read from the package, a missing member, the
// close button's edges, the closing keys, the tabs, the dragging arithmetic
// and the rule viewer's dragging.
#include "builder/builder.h"
#include "help/tietoja.h"
#include "help/ui/tietoja_ikkuna.h"
#include "platform/cipher.h"
#include "platform/kuvakontrollit.h"
#include "platform/richtext_view.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"
#include "startup/ohjelmatila.h"

#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace help;

namespace {

// Wraps a text in a one-paragraph document and enciphers it as a package member. The text goes
// into the XML unescaped, so it must not contain < or &. The tests pass plain member names.
QByteArray asiakirja(const QString& teksti) {
    return builder::storedDocument(
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><richtext version=\"1\">"
                       "<p><r font=\"Arial\" size=\"10\">%1</r></p></richtext>")
            .arg(teksti)
            .toUtf8());
}

// Gives each test its own folder and package path. SetUp only points the program at the path; no
// package exists until a test calls kirjoitaPaketti or kaikkiTekstit, which lets a test choose the
// members that are absent.
class Tietoja : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString paketti;
    std::vector<QWidget*> näytetyt;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        paketti = dir.filePath(QStringLiteral("Tietoja.QVZ"));
        startup::Konteksti().Paketit.Tietojapaketti = paketti;
        startup::Konteksti().Ohjelma_asetukset.Kieli = QStringLiteral("saksa");
    }
    // The package with the texts named; the faces are always there.
    void kirjoitaPaketti(const QStringList& tekstit) {
        std::vector<builder::Pakettijäsen> jäsenet;
        // The two faces are plain blue and plain red so that a tab's picture tells which one it
        // was copied from by its red channel alone.
        QImage kasvot(480, 360, QImage::Format_RGB32);
        kasvot.fill(Qt::blue);
        jäsenet.push_back(
            {QStringLiteral("tietoja\\tietoja_a.jpg"), 1, builder::jpegTavut(kasvot)});
        kasvot.fill(Qt::red);
        jäsenet.push_back(
            {QStringLiteral("tietoja\\tietoja_b.jpg"), 2, builder::jpegTavut(kasvot)});
        // The pictures have numbers 1 and 2, so the texts are numbered from 3 in the order given.
        // Tests that check a member number depend on this.
        int n = 3;
        for (const QString& t : tekstit)
            jäsenet.push_back({QStringLiteral("tietoja\\") + t, n++, asiakirja(t)});
        // The file is closed, and its buffer written out, when f goes out of scope. The package is
        // therefore complete before the caller reads it.
        QFile f(paketti);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(builder::kokoaPaketti(jäsenet));
    }
    // These are the four texts the box needs when the language is "saksa". Another language would
    // ask for another fourth member.
    void kaikkiTekstit() {
        kirjoitaPaketti({QStringLiteral("yhtiedot.sal"), QStringLiteral("lisehdot.sal"),
                         QStringLiteral("kuvasto.sal"), QStringLiteral("tekgerr.sal")});
    }
    // Notes the window instead of showing it, so a test can count the showings without entering a
    // modal loop. The function holds this and must not outlive the fixture.
    ui::Modaalinäyttäjä kirjaaja() {
        return [this](QWidget& w) { näytetyt.push_back(&w); };
    }
};

TEST_F(Tietoja, TextsAreReadByNameAndDeciphered) {
    kaikkiTekstit();
    const auto tekstit = Lue_tietojatekstit(QStringLiteral("saksa"));
    // This has to be an ASSERT, since the lines below dereference the result.
    ASSERT_TRUE(tekstit);
    // Each member was written with its own name as its text, so finding the name shows that the
    // right member landed in slot 3, the fourth text.
    EXPECT_TRUE((*tekstit)[3].contains("tekgerr.sal"));
    EXPECT_TRUE((*tekstit)[0].startsWith("<?xml"));
}

TEST_F(Tietoja, FourthTextByEditionLanguage) {
    // The language is compared without regard to case, and one without a text of its own gives an
    // empty name instead of falling back to another language.
    const struct {
        const char* kieli;
        const char* nimi;
    } tapaukset[] = {{"saksa", "tekgerr.sal"},    {"SAKSA", "tekgerr.sal"},
                     {"ranska", "tekfrar.sal"},   {"ruotsi", "tekswer.sal"},
                     {"englanti", "tekengr.sal"}, {"viro", ""}};
    for (const auto& t : tapaukset)
        EXPECT_EQ(Tietojatekstin_nimi(4, QString::fromLatin1(t.kieli)), QString::fromLatin1(t.nimi))
            << t.kieli;
}

TEST_F(Tietoja, MemberMissingFromTheDirectoryIsMissing) {
    kirjoitaPaketti({QStringLiteral("yhtiedot.sal"), QStringLiteral("lisehdot.sal"),
                     QStringLiteral("kuvasto.sal")});
    // Neither member 0 nor the number the caller came with stands in for it.
    for (std::int16_t alku : {0, 1, 3}) {
        // The number is passed by reference and can be changed by the call, so each round works on
        // a copy.
        std::int16_t nro = alku;
        EXPECT_TRUE(Lue_tiedosto_paketista(nro, QStringLiteral("tekgerr.sal")).isEmpty()) << alku;
    }
    std::int16_t nro = 0;
    EXPECT_FALSE(Lue_tiedosto_paketista(nro, QStringLiteral("KUVASTO.SAL")).isEmpty());
    // The lookup ignores case, needs no folder before the name and writes back the number it
    // found: two pictures, then yhtiedot 3, lisehdot 4 and kuvasto 5.
    EXPECT_EQ(nro, 5);
    // One missing text is enough to make the whole set count as missing.
    EXPECT_FALSE(Lue_tietojatekstit(QStringLiteral("saksa")));
}

TEST_F(Tietoja, MissingTextKeepsTheBoxFromShowing) {
    // Here both lisehdot.sal and the fourth text are left out.
    kirjoitaPaketti({QStringLiteral("yhtiedot.sal"), QStringLiteral("kuvasto.sal")});
    ui::Näytä_tietoja(kirjaaja());
    EXPECT_TRUE(näytetyt.empty());
    EXPECT_EQ(ui::Tietojaikkuna(), nullptr);
    // The next opening loads afresh.
    kaikkiTekstit();
    // The package has been rewritten under the same path, so this succeeds only if the earlier
    // failure was not remembered.
    ui::Näytä_tietoja(kirjaaja());
    EXPECT_EQ(näytetyt.size(), 1u);
    EXPECT_NE(ui::Tietojaikkuna(), nullptr);
}

TEST_F(Tietoja, CloseKeys) {
    kaikkiTekstit();
    const struct {
        Qt::Key näppäin;
        bool sulkee;
    } tapaukset[] = {{Qt::Key_Return, true}, {Qt::Key_Enter, true}, {Qt::Key_Space, true},
                     {Qt::Key_Escape, true}, {Qt::Key_A, false},    {Qt::Key_Tab, false},
                     {Qt::Key_F1, false}};
    for (const auto& t : tapaukset) {
        // The function given here just shows the window and returns, so the test can go on and
        // send keys. A closing key hides the window, hence a new opening for every row.
        ui::Näytä_tietoja([](QWidget& w) { w.show(); });
        auto* w = ui::Tietojaikkuna();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible());
        // Keys reach the window first, also while a pane has the focus.
        QTest::keyClick(w->TX[1], t.näppäin);
        EXPECT_EQ(!w->isVisible(), t.sulkee) << t.näppäin;
        // Keys that don't close leave the window up. It is hidden here so that each row starts
        // from a closed box.
        w->hide();
    }
}

TEST_F(Tietoja, CloseButtonEdges) {
    // The two far edges differ. On a 25 by 22 button x is accepted from 0 to 24, but y from 0 to
    // 22.
    const struct {
        int x, y;
        bool sulkee;
    } tapaukset[] = {{0, 0, true},    {24, 21, true}, {25, 10, false}, // x = width: not on it
                     {10, 22, true},                                   // y = height: on it
                     {10, 23, false}, {-1, 5, false}, {5, -1, false}};
    for (const auto& t : tapaukset)
        EXPECT_EQ(Sulkunapin_osuma(t.x, t.y, 25, 22), t.sulkee) << t.x << "," << t.y;
}

TEST_F(Tietoja, ReleaseOnTheCloseButton) {
    kaikkiTekstit();
    ui::Näytä_tietoja([](QWidget& w) { w.show(); });
    auto* w = ui::Tietojaikkuna();
    ASSERT_NE(w, nullptr);
    const int leveys = w->PicExit->width();
    // The press lands on the last column of the button and the release three pixels past its edge.
    // The place of the release decides, so the box stays open.
    QTest::mousePress(w->PicExit, Qt::LeftButton, {}, QPoint(leveys - 1, 2));
    QTest::mouseRelease(w->PicExit, Qt::LeftButton, {}, QPoint(leveys + 3, 2));
    EXPECT_TRUE(w->isVisible());
    QTest::mousePress(w->PicExit, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(w->PicExit, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(w->isVisible());
}

TEST_F(Tietoja, TabsBringTheirPaneForwardAndAreKeptBetweenOpenings) {
    kaikkiTekstit();
    ui::Näytä_tietoja([](QWidget& w) { w.show(); });
    auto* w = ui::Tietojaikkuna();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Valittu(), 0);
    const QImage normaali0 = w->PicNappi[0]->Picture();
    // A press alone changes the tab, without waiting for the release, and the right button works
    // like the left.
    QTest::mousePress(w->PicNappi[2], Qt::RightButton, {}, QPoint(3, 3));
    EXPECT_EQ(w->Valittu(), 2);
    EXPECT_TRUE(w->TX[2]->isVisible());
    // The pane scrolls only up and down.
    EXPECT_TRUE(w->TX[2]->verticalScrollBar()->isVisible());
    EXPECT_FALSE(w->TX[2]->horizontalScrollBar()->isVisible());
    // The pressed tab is copied from the pressed face (red), the others from the normal one.
    EXPECT_GT(qRed(w->PicNappi[2]->Picture().pixel(5, 5)), 200);
    EXPECT_LT(qRed(w->PicNappi[0]->Picture().pixel(5, 5)), 60);
    w->hide();
    ui::Näytä_tietoja([](QWidget& v) { v.show(); });
    // Hiding does not destroy the window. The second opening brings back the same object, and the
    // chosen tab with it.
    EXPECT_EQ(ui::Tietojaikkuna(), w);
    EXPECT_EQ(w->Valittu(), 2);
    (void)normaali0;
}

TEST(TietojaSiirto, WindowStaysOnTheScreen) {
    // A 480 by 360 window on this screen can have its left edge at most at 1000 - 480 = 520 and
    // its top at most at 800 - 360 = 440. The upper limit is applied first and 0 last, so a window
    // larger than the screen ends at 0.
    const QSize näyttö(1000, 800);
    const struct {
        QRect ikkuna;
        QPoint siirto;
        QPoint odotettu;
    } tapaukset[] = {
        {{100, 100, 480, 360}, {20, -30}, {120, 70}},
        {{100, 100, 480, 360}, {900, 0}, {520, 100}}, // against the right edge
        {{100, 100, 480, 360}, {0, 900}, {100, 440}}, // against the bottom edge
        {{100, 100, 480, 360}, {-500, -500}, {0, 0}}, // past the top left
        {{0, 0, 480, 900}, {0, 50}, {0, 0}},          // taller than the screen: top 0
        {{0, 0, 1200, 300}, {50, 0}, {0, 0}},         // wider than the screen: left 0
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(Tutki_formin_sijainti(t.ikkuna, t.siirto, näyttö), t.odotettu) << t.siirto.x();
}

TEST(SaantoSiirto, DeviceStaysOnTheScreen) {
    // The limits here are 15000 - 8700 = 6300 for the left edge and 12000 - 9600 = 2400 for the
    // top.
    const QSize näyttö(15000, 12000);
    const QRect ikkuna(3000, 2000, 8700, 9600);
    // The window moves by mouse minus grab: 3000 + 900 - 600 = 3300. In the second row 3000 - 3600
    // = -600 is held at 0, and the grab point then becomes the mouse position. A grab with x 0
    // means that nothing is being dragged.
    const struct {
        QPoint tartunta, hiiri, paikka, uusi_tartunta;
    } tapaukset[] = {
        {{600, 600}, {900, 500}, {3300, 1900}, {600, 600}},
        {{600, 600}, {-3000, 600}, {0, 2000}, {-3000, 600}},  // the left edge
        {{600, 600}, {5000, 600}, {6300, 2000}, {5000, 600}}, // the right edge
        {{600, 600}, {600, 2000}, {3000, 2400}, {600, 2000}}, // the bottom edge
        {{0, 600}, {900, 900}, {3000, 2000}, {0, 600}},       // no grab
    };
    for (const auto& t : tapaukset) {
        // The grab point comes back along with the place, and the next move has to start from it.
        const auto s = Siirrä_sääntöikkunaa(ikkuna, t.tartunta, t.hiiri, näyttö);
        EXPECT_EQ(s.paikka, t.paikka) << t.hiiri.x() << "," << t.hiiri.y();
        EXPECT_EQ(s.tartunta, t.uusi_tartunta) << t.hiiri.x() << "," << t.hiiri.y();
    }
}

TEST(SaantoPaikka, OpensCentredAndClearOfTheBar) {
    // A 600 by 480 viewer is centred at (1024 - 600) / 2 = 212 and (768 - 480) / 2 = 144. Only the
    // top changes to clear the bar: 560 - 480 = 80 puts it above. In the fifth row the places are
    // 130 and 350, and 350 is nearer to the centred 284. In the last, 300 above and 368 below are
    // both too little, so it rests on the bottom edge at 288.
    const QRect näyttö(0, 0, 1024, 768);
    const struct {
        const char* nimi;
        QSize ikkuna;
        QRect vapaana;
        QPoint paikka;
    } tapaukset[] = {
        {"nothing to keep clear", {600, 480}, {}, {212, 144}},
        {"a bar below the centred viewer", {600, 480}, {0, 700, 1024, 68}, {212, 144}},
        {"a tall bar: up above it", {600, 480}, {0, 560, 1024, 208}, {212, 80}},
        {"an area at the top: down below it", {600, 480}, {0, 0, 1024, 200}, {212, 200}},
        {"room on both sides: the nearer", {600, 200}, {0, 330, 1024, 20}, {212, 350}},
        {"room on neither side: the roomier edge", {600, 480}, {0, 300, 1024, 100}, {212, 288}},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(Sääntöikkunan_paikka(t.ikkuna, näyttö, t.vapaana), t.paikka) << t.nimi;
}

} // namespace
