// The rule viewer's window: the entry the gap-fill screen calls, its play
// and close buttons, its switches, and the unload with the exercise.
#include "saanto_fixture.h"

#include "help/aputila.h"
#include "help/ui/saanto_ikkuna.h"
#include "platform/kuvakontrollit.h"

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <cstdlib>
#include <vector>

using namespace help;
using namespace saanto_testit;

namespace {

// Lends the fixture's fake windows to the viewer, which is shared by the whole program, and counts
// how often it is shown.
class SaantoIkkuna : public SääntöKansio {
  protected:
    int näytöt = 0;
    void SetUp() override {
        SääntöKansio::SetUp();
        ui::Aseta_sääntömediaikkunat(&video, &ääni);
    }
    // The viewer goes before the media windows it was given.
    void TearDown() override {
        ui::Pura_sääntö();
        ui::Aseta_sääntömediaikkunat(nullptr, nullptr);
        SääntöKansio::TearDown();
    }
    // Stands in for the modal display: it shows the window and returns at once, so the test can go
    // on clicking while the window is open. It refers to the fixture and must not outlive it.
    ui::Modaalinäyttäjä näytä() {
        return [this](QWidget& w) {
            ++näytöt;
            w.show();
        };
    }
    // Press and release at the same point inside the widget, which counts as a click. The drag
    // test sends the two events itself because it needs different points.
    static void klikkaa(QWidget* w, QPoint p = {3, 3}) {
        QTest::mousePress(w, Qt::LeftButton, {}, p);
        QTest::mouseRelease(w, Qt::LeftButton, {}, p);
    }
};

TEST_F(SaantoIkkuna, OpensPlaysAndHidesOnClose) {
    ASSERT_TRUE(ui::Näytä_sääntö(näytä()));
    auto* w = ui::Sääntöikkuna();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(näytöt, 1);
    EXPECT_TRUE(w->MCI_Video->isVisible());
    klikkaa(w->Lbl_Play);
    EXPECT_EQ(ääni.tila, QStringLiteral("playing"));
    EXPECT_FALSE(w->Lbl_DiaRasti->isEnabled());
    // 2.5 s into the segment falls in the second caption, 2.2 to 4.6 s. The translation is read
    // from its shadow label, which must carry the same text as the line.
    ääni.Kulje(2500);
    EXPECT_EQ(w->Lbl_Vieras->text(), QStringLiteral("groß, größer, am größten"));
    EXPECT_EQ(w->Lbl_SuomennosVarjo->text(), QStringLiteral("iso, isompi, isoin"));
    // Closing stops the audio and only hides the window.
    klikkaa(w->Lbl_Sulje);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(ääni.tila, QStringLiteral("stopped"));
    // Showing it again keeps the place: no new load.
    ASSERT_TRUE(ui::Näytä_sääntö(näytä()));
    EXPECT_EQ(ui::Sääntöikkuna(), w);
    // The segment's start 30000 plus the 2500 played. A new load would have put the position back
    // to 30000.
    EXPECT_EQ(ääni.kohta, 32500);
    ui::Pura_sääntö();
    EXPECT_EQ(ui::Sääntöikkuna(), nullptr);
}

TEST_F(SaantoIkkuna, PressDraggedOffThePlayButtonChangesNothing) {
    ASSERT_TRUE(ui::Näytä_sääntö(näytä()));
    auto* w = ui::Sääntöikkuna();
    QTest::mousePress(w->Lbl_Play, Qt::LeftButton, {}, QPoint(3, 3));
    // The release lands 5 pixels beyond the label's right edge. The button acts on a release
    // inside it, so the press alone must not start the audio.
    QTest::mouseRelease(w->Lbl_Play, Qt::LeftButton, {}, QPoint(w->Lbl_Play->width() + 5, 3));
    EXPECT_EQ(ääni.tila, QStringLiteral("stopped"));
    EXPECT_FALSE(w->Soitin().Näkymä().Toistaa);
}

TEST_F(SaantoIkkuna, SwitchLabelsAndTickBoxesDoTheSame) {
    ASSERT_TRUE(ui::Näytä_sääntö(näytä()));
    auto* w = ui::Sääntöikkuna();
    // With the speech off the background track at 10000 is chosen, and with both sounds on the
    // mixed track at 30000. The label and its tick box take turns here, so both are shown to reach
    // the same switch.
    klikkaa(w->Lbl_Aaniraita);
    EXPECT_EQ(w->Lbl_AaniraitaRasti->text(), QString());
    EXPECT_EQ(w->Soitin().Jakson_alku(), 10000);
    klikkaa(w->Lbl_AaniraitaRasti);
    EXPECT_EQ(w->Lbl_AaniraitaRasti->text(), QStringLiteral("X"));
    EXPECT_EQ(w->Soitin().Jakson_alku(), 30000);
    klikkaa(w->Lbl_DiaShow);
    EXPECT_EQ(w->Lbl_DiaRasti->text(), QStringLiteral("X"));
    EXPECT_FALSE(w->MCI_Video->isVisible());
    klikkaa(w->Lbl_SuomennosNakyy);
    EXPECT_FALSE(w->Lbl_Suomennos->isVisible());
    // The line and its shadow are two labels and have to be hidden together. The switch state is
    // stored as 0 for off, to be used by later loads.
    EXPECT_FALSE(w->Lbl_SuomennosVarjo->isVisible());
    EXPECT_EQ(help::Avun_tila().Sääntökytkimet.Suomennos_näkyy, 0);
}

TEST_F(SaantoIkkuna, CancelledCdRequestUnloadsBeforeShowing) {
    // Without the sound file the load asks for the CD, and the prepared Cancel ends it. The viewer
    // must be gone before the display function is reached, hence no showing is counted.
    QFile::remove(kansio + QStringLiteral("GER2s1a.snd"));
    peruKysymykset();
    EXPECT_FALSE(ui::Näytä_sääntö(näytä()));
    EXPECT_EQ(näytöt, 0);
    EXPECT_EQ(ui::Sääntöikkuna(), nullptr);
}

// Without the video the slides show: the one the load shows, then each as
// the sound reaches it, each the package's own picture.
TEST_F(SaantoIkkuna, WithoutTheVideoEachSlideIsThePackagesPicture) {
    // Three clearly different colours, so that one pixel tells which slide is showing.
    const QColor värit[] = {QColor(200, 30, 30), QColor(30, 160, 30), QColor(30, 30, 200)};
    std::vector<builder::Pakettijäsen> diat;
    for (int i = 0; i < 3; ++i) {
        QImage kuva(64, 48, QImage::Format_RGB32);
        kuva.fill(värit[i]);
        // Members are named by rule number and a slide number from 1, as the viewer asks for them:
        // "007\1.jpg" is the first slide of rule 7.
        diat.push_back({QStringLiteral("007\\%1.jpg").arg(i + 1), i + 1,
                        builder::jpegTavut(kuva, 95)});
    }
    kirjoita(QStringLiteral("GER2s1k.QWZ"), builder::kokoaPaketti(diat));
    // The video file is in the folder but its window refuses to open, which must lead to slides
    // just as a missing file does.
    video.avautuu = false;
    // The centre pixel keeps clear of the picture's edges. With no picture it returns an invalid
    // colour, which reads as black and matches none of the three.
    const auto väri = [](const ui::FrmSaanto& w) {
        const QImage& kuva = w.Pic_DiaShow->Picture();
        return kuva.isNull() ? QColor() : kuva.pixelColor(kuva.rect().center());
    };
    // JPEG does not keep colours exactly, so each channel may be off by up to 11.
    const auto lähellä = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12 &&
               std::abs(a.blue() - b.blue()) < 12;
    };
    ASSERT_TRUE(ui::Näytä_sääntö(näytä()));
    auto* w = ui::Sääntöikkuna();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Pic_DiaShow->isVisibleTo(w));
    EXPECT_FALSE(w->MCI_Video->isVisibleTo(w));
    EXPECT_TRUE(lähellä(väri(*w), värit[0])) << väri(*w).name().toStdString();
    klikkaa(w->Lbl_Play);
    for (int i = 1; i < 3; ++i) {
        // The positions become 2.4 s and 4.8 s, inside the second and the third slide.
        ääni.Kulje(2400);
        EXPECT_TRUE(lähellä(väri(*w), värit[i])) << i << " " << väri(*w).name().toStdString();
    }
}

TEST_F(SaantoIkkuna, UnloadGivesTheVolumeBack) {
    ASSERT_TRUE(ui::Näytä_sääntö(näytä()));
    auto* w = ui::Sääntöikkuna();
    klikkaa(w->Lbl_Taustamelu);
    // The fake window's volume was 800 when the viewer loaded. Muting sets it to 0, and unloading
    // must put back what was found.
    klikkaa(w->Lbl_Aaniraita); // both off: silent
    EXPECT_EQ(ääni.voimakkuus, 0);
    ui::Pura_sääntö();
    EXPECT_EQ(ääni.voimakkuus, 800);
}

} // namespace
