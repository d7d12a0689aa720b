// Listening in the window on a demo exercise: the bar's listen command opens
// the listen entries for the active gap and each plays its stretch of the
// installed sound files. With OPSARO_KUVAKANSIO set the open menu is saved
// as a picture (run under a virtual X display to see it as the screen shows it).
#include "../fixture.h"

#include "exercise/aiheluettelo.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/pisteytys.h"
#include "gapfill/aukkoharjoitus.h"
#include "gapfill/aukkotila.h"
#include "gapfill/ui/frmaukko.h"
#include "harjoitusajo.h"
#include "media/aaniindeksi.h"
#include "platform/files.h"
#include "platform/popup_menu.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"
#include "startup/viestit.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace gapfill_tests {
namespace {

using namespace gapfill;

class Kuuntelunäyttö : public Aukkotesti {
  protected:
    void SetUp() override {
        Aukkotesti::SetUp();
        ikkuna.reset();
        ASSERT_TRUE(käytä_demoasennusta());
        auto& h = exercise::Nykyinen_ajo().Nykyinen_harjoitus;
        h.Harjoituksen_tyyppi = 6;
        h.Harjoituksen_alalaji = 1;
        h.Harjoituksen_numero = 9;
        h.Harjoituksen_taso = 1;
        h.Harjoituksen_pääaihe = 2;
        h.Harjoituksen_otsikko = QStringLiteral("8. Preesens: verbin päätteet");
        exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoitusperhe = 1;
        w = &ui::Luo_aukkoikkuna(testing_support::Harjoitusajo(), ajotila);
        w->move(0, 0);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }

    // Where the installed sound index puts a sound number, in ms.
    std::pair<std::int64_t, std::int64_t> paikka(const QString& tiedosto, std::int32_t numero) {
        QByteArray tavut;
        EXPECT_TRUE(platform::readWholeFile(startup::Konteksti().Ohjelma_asetukset.Aanet +
                                                QStringLiteral("GER") + tiedosto +
                                                QStringLiteral(".in2"),
                                            tavut));
        for (const auto& j : media::Tulkitse_ääniindeksi(tavut).Äänijaksot.rivit)
            if (j.Ääninumero == numero) return {j.Alku, j.Loppu};
        ADD_FAILURE() << numero;
        return {};
    }

    ui::FrmAukko* w = nullptr;
};

TEST_F(Kuuntelunäyttö, TheBarCommandPlaysTheActiveGapsSounds) {
    ASSERT_EQ(malli().AktiivinenAukko, malli().AukkoJärjestys[1]);
    const struct {
        const char* valinta;
        const char* tiedosto;
        std::int32_t alku, loppu;
    } tapaukset[] = {
        {"Ratkaisu", "_a02_aukot", 9001001, 9001001},
        {"Konteksti", "_a02_bg", 9001001, 9001001},
        // The first gap's sentence opens a paragraph of three.
        {"Virke", "_a02_tekstit", 90001, 90001},
        {"Koko kappale", "_a02_tekstit", 90001, 90003},
        {"Koko teksti", "_a02_tekstit", 90001, 90008},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.valinta);
        ääni.events.clear();
        platform::ScriptedPopups valikot;
        valikot.pick({QStringLiteral("Kuuntele"), QString::fromUtf8(t.valinta)});
        w->ppKuuntelu();
        const auto soitot = ääni.of(QStringLiteral("play"));
        ASSERT_EQ(soitot.size(), 1u);
        EXPECT_TRUE(ääni.mediaFile().endsWith(
            QStringLiteral("GER") + QString::fromUtf8(t.tiedosto) + QStringLiteral(".snd")))
            << ääni.mediaFile().toStdString();
        const QString tiedosto = QString::fromUtf8(t.tiedosto);
        EXPECT_EQ(soitot[0].from, paikka(tiedosto, t.alku).first);
        EXPECT_EQ(soitot[0].to, paikka(tiedosto, t.loppu).second);
    }
    // The solution, the context and the sentence were charged.
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[1].Kuuntelukerrat, 3);
}

TEST_F(Kuuntelunäyttö, TheMenuOnScreen) {
    const QString kansio = qEnvironmentVariable("OPSARO_KUVAKANSIO");
    if (kansio.isEmpty()) GTEST_SKIP() << "no picture folder";
    // The real menu with its listen sub-menu open: its picture is taken, then it closes.
    QTimer::singleShot(400, [] {
        if (QWidget* avoin = QApplication::activePopupWidget()) {
            QTest::keyClick(avoin, Qt::Key_Down);
            QTest::keyClick(avoin, Qt::Key_Right);
        }
    });
    QTimer::singleShot(900, [&] {
        if (QScreen* näyttö = QGuiApplication::primaryScreen())
            näyttö->grabWindow(0).save(QDir(kansio).filePath(QStringLiteral("kuuntelu.png")));
        while (QWidget* avoin = QApplication::activePopupWidget())
            avoin->close();
    });
    w->ppKuuntelu();
    EXPECT_TRUE(QFile::exists(QDir(kansio).filePath(QStringLiteral("kuuntelu.png"))));
}

} // namespace
} // namespace gapfill_tests
