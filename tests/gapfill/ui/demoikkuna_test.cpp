// The gap-fill window on a demo exercise of the installation: the Cloze3
// text with its cue labels, and a wrong answer marked letter by letter.
// The window is saved as a picture when OPSARO_KUVAKANSIO names a folder
// (run under a virtual X display to see it as the screen shows it).
#include "../fixture.h"

#include "exercise/aiheluettelo.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/pisteytys.h"
#include "exercise/ui/aanivalmistelu.h"
#include "gapfill/aukkoharjoitus.h"
#include "gapfill/aukkotaulukko.h"
#include "gapfill/aukkotila.h"
#include "gapfill/aukkotyyppi.h"
#include "gapfill/ui/frmaukko.h"
#include "harjoitusajo.h"
#include "media/ui/kuvaefektit.h"
#include "media/ui/kuvapalvelu.h"
#include "platform/colors.h"
#include "platform/dib.h"
#include "platform/richtext_view.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"
#include "startup/lopetus.h"
#include "startup/ohjelmatila.h"
#include "startup/viestit.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QTest>

namespace gapfill_tests {
namespace {

using namespace gapfill;

class Demoikkuna : public Aukkotesti {
  protected:
    void SetUp() override {
        Aukkotesti::SetUp();
        ikkuna.reset();
        ASSERT_TRUE(käytä_demoasennusta());
    }
    // The demo exercise made the running one and its window shown, as its
    // menu row opens it.
    ui::FrmAukko& näytä(int tyyppi, int alalaji, int numero, const QString& otsikko) {
        valitse_harjoitus(tyyppi, alalaji, numero, otsikko);
        ui::FrmAukko& w = ui::Luo_aukkoikkuna(testing_support::Harjoitusajo(), ajotila);
        w.move(0, 0);
        w.show();
        return w;
    }
};

TEST_F(Demoikkuna, Cloze3ShowsCueLabelsAndMarksAWrongAnswer) {
    ui::FrmAukko& w = näytä(7, 3, 13, QStringLiteral("13. Adjektiivin taivutus"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_EQ(malli().AukkoTyyppi, Cloze3);
    platform::RichTextView& tx = w.TXa_näkymä();
    // The cue label of the active gap stands over it.
    int näkyviä = 0;
    for (const auto& l : w.lbl_Sana())
        if (l && l->isVisible()) ++näkyviä;
    EXPECT_GT(näkyviä, 0);
    // Into the first gap, then a wrong answer: the gap stays open and its
    // wrong letters take the wrong colour.
    QTest::keyClick(&tx, Qt::Key_Tab);
    QTest::keyClick(&tx, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(malli().AktiivinenAukko, malli().AukkoJärjestys[1]);
    QTest::keyClicks(&tx, QStringLiteral("langes"));
    QTest::keyClick(&tx, Qt::Key_Return);
    const Aukkokenttä& a = malli().Aukkokentät[std::size_t(malli().AukkoJärjestys[1])];
    EXPECT_EQ(a.Ratkaistu, 0);
    // The wrong colour in its shade that reads on the paper and the highlight.
    const std::uint32_t väärä = platform::Luettava_bgr(
        malli().Aukkovärit.Väri_väärä, {0xFFFFFF, malli().Aukkovärit.Tausta_valittu});
    bool väärä_väri = false;
    for (int p = a.Aukon_alku; p <= a.Aukon_loppu; ++p) {
        Lippuvahti oma(malli().Ohjelmallinen_muutos);
        tx.document().select(p, 1);
        if (tx.document().foreColor() == väärä) väärä_väri = true;
    }
    EXPECT_TRUE(väärä_väri);
    const QString kansio = qEnvironmentVariable("OPSARO_KUVAKANSIO");
    if (!kansio.isEmpty()) {
        QDir().mkpath(kansio);
        EXPECT_TRUE(w.grab().save(kansio + QStringLiteral("/aukkoikkuna_cloze3.png")));
    }
}

// The box that covers the text while it changes shows the text as it
// stands, whether it goes up at once or after a worker has made its picture
// ready: the window looks the same with the box up.
TEST_F(Demoikkuna, TheCoverShowsTheTextAsItStandsBeforeAndAfterItsPictureIsReady) {
    ui::FrmAukko& w = näytä(7, 3, 13, QStringLiteral("13. Adjektiivin taivutus"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    for (const bool valmis : {false, true}) {
        SCOPED_TRACE(valmis);
        if (valmis) {
            // The window's work after its paint, and the worker's, done.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    startup::Konteksti().Taustatyöt.waitForDone();
                    return !exercise::ui::Jälkitöitä_jäljellä(w);
                },
                5000));
            QCoreApplication::processEvents();
        }
        const QImage ilman = w.grab().toImage();
        w.näytä_kansi();
        ASSERT_TRUE(w.kansi_näkyvissä());
        EXPECT_EQ(w.grab().toImage(), ilman);
        w.piilota_kansi();
    }
}

// The word bank's column shows one of the gap screen's five surface
// pictures, lightened and stretched to the column, pixel for pixel as the
// bitmap lightened at its full size and then stretched.
TEST_F(Demoikkuna, TheColumnShowsASurfacePictureLightenedAndStretchedToIt) {
    startup::Konteksti().Ohjelma_asetukset.Kuvat = QStringLiteral(OPSARO_INSTALL_DIR "/Kuvat/");
    startup::Muodosta_pakettipolut();
    ui::FrmAukko& w = näytä(7, 2, 12, QStringLiteral("12. Sijamuodot tekstissä"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(w.fC().isVisible());
    const QImage näkyy = w.fC()
                             .palette()
                             .brush(QPalette::Window)
                             .textureImage()
                             .convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(näkyy.size(), w.fC().size());
    int samoja = 0;
    for (int n = 1; n <= 5; ++n) {
        platform::Dib_kuva b = platform::Dib_kuva::kuvasta(
            media::Pura_jpg_jäsen(startup::Paketit().AukPin_paketti, n));
        media::Korosta_paneeli(b, 0.0f, 1.0f, 0.2f);
        const QImage odotettu =
            b.kuvaksi()
                .scaled(w.fC().size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                .convertToFormat(QImage::Format_RGB32);
        if (odotettu == näkyy) ++samoja;
    }
    EXPECT_EQ(samoja, 1);
}

// The Cloze3 text and both Cloze2 texts, whose instructions say the word
// stands above the gap.
struct Vihjeharjoitus {
    int tyyppi;
    int alalaji;
    int numero;
    const char* otsikko;
};

class Vihjelaput : public Demoikkuna, public ::testing::WithParamInterface<Vihjeharjoitus> {};

TEST_P(Vihjelaput, StandAboveTheirGapsAtEveryTextSize) {
    const Vihjeharjoitus& h = GetParam();
    ui::FrmAukko& w = näytä(h.tyyppi, h.alalaji, h.numero, QString::fromUtf8(h.otsikko));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QString kansio = qEnvironmentVariable("OPSARO_KUVAKANSIO");
    // The screen's own text size, then those of a small screen up to a large one.
    for (const int zoom : {w.TXa_näkymä().zoom(), 60, 100, 180, 260}) {
        SCOPED_TRACE(zoom);
        // The labels are built anew for the text size, as when the window first lays out.
        w.TXa_näkymä().setZoom(zoom);
        malli().lbl_Sana.resize(1);
        malli().Päivitä_aukkonäyttö(0);
        QCoreApplication::processEvents();
        if (!kansio.isEmpty()) {
            QDir().mkpath(kansio);
            w.grab().save(kansio + QStringLiteral("/vihjelaput_%1_%2.png").arg(h.numero).arg(zoom));
        }
        int näkyviä = 0;
        for (std::size_t i = 1; i < malli().lbl_Sana.size() && i < w.lbl_Sana().size(); ++i) {
            const QLabel* l = w.lbl_Sana()[i];
            if (!l || !l->isVisible()) continue;
            ++näkyviä;
            const std::int16_t k = malli().lbl_Sana[i].Aukko;
            // The label ends above the gap's line and not more than a line higher.
            const int rivin_ylä = platform::twipsToPixels(malli().Laske_aukon_sijainti(k, 2));
            const int rivi =
                platform::twipsToPixels(malli().Laske_aukon_sijainti(k, 3)) - rivin_ylä;
            EXPECT_LE(l->geometry().bottom(), rivin_ylä + 1) << "gap " << k;
            EXPECT_GE(l->geometry().bottom(), rivin_ylä - rivi) << "gap " << k;
        }
        EXPECT_GT(näkyviä, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Demo, Vihjelaput,
                         ::testing::Values(Vihjeharjoitus{7, 3, 13, "13. Adjektiivin taivutus"},
                                           Vihjeharjoitus{7, 2, 12, "12. Sijamuodot tekstissä"},
                                           Vihjeharjoitus{7, 2, 22,
                                                          "22. Datiivin prepositiot tekstissä"}),
                         [](const ::testing::TestParamInfo<Vihjeharjoitus>& i) {
                             return "Exercise" + std::to_string(i.param.numero);
                         });

} // namespace
} // namespace gapfill_tests
