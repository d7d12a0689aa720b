// The Cloze2 word bank in the window: words dragged by the mouse through
// the drag manager onto the gaps of the text, right, wrong and distractors;
// and the demo exercise whose words each serve every gap they fit.
#include "../fixture.h"
#include "harjoitusajo.h"
#include "ikkunan_ymparisto.h"

#include "common/fake_contracts.h"
#include "exercise/aiheluettelo.h"
#include "exercise/lopeta_harjoitus.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/pisteytys.h"
#include "gapfill/aukkoharjoitus.h"
#include "gapfill/aukkotila.h"
#include "gapfill/aukkotyyppi.h"
#include "gapfill/ui/frmaukko.h"
#include "platform/drag.h"
#include "platform/richtext_view.h"
#include "platform/twips.h"
#include "startup/asetukset.h"
#include "startup/viestit.h"

#include <QLabel>
#include <QTest>

namespace gapfill_tests {
namespace {

using namespace gapfill;
using gapfill::ui::FrmAukko;

class Sanapankki_ikkuna : public Aukkotesti, protected Ikkunan_ympäristö {
  protected:
    void SetUp() override {
        Aukkotesti::SetUp();
        ikkuna.reset();
        QJsonObject o = yksi_lause();
        QJsonArray aukot = o[QStringLiteral("aukot")].toArray();
        for (int i = 0; i < 2; ++i) {
            QJsonObject a = aukot[i].toObject();
            a[QStringLiteral("lajit")] = QJsonArray{3};
            aukot[i] = a;
        }
        o[QStringLiteral("aukot")] = aukot;
        o[QStringLiteral("lisasanat")] = QJsonArray{QJsonArray{"heißt", ""}};
        kirjoita_harjoitus(1, o);
    }

    QLabel* lappu(FrmAukko& w, const QString& sana) {
        for (const auto& l : w.SANA())
            if (l && l->isVisible() && l->text() == sana) return l.data();
        return nullptr;
    }

    // The point of gap g's middle in the text control's viewport.
    QPoint aukon_kohta(FrmAukko& w, int g) {
        const auto& a = malli().Aukkokentät.at(std::size_t(g));
        const QPoint t = w.TXa_näkymä().caretPoint((a.Aukon_alku + a.Aukon_loppu) / 2);
        return QPoint(platform::twipsToPixels(t.x()), platform::twipsToPixels(t.y()) + 4);
    }

    void raahaa(QWidget* mistä, QWidget* mihin, QPoint kohta) {
        ASSERT_TRUE(mistä && mihin);
        const QPoint alku(mistä->width() / 2, mistä->height() / 2);
        QTest::mousePress(mistä, Qt::LeftButton, Qt::NoModifier, alku);
        ASSERT_TRUE(platform::dragManager().dragging());
        QTest::mouseMove(mistä, alku + QPoint(3, 3));
        QTest::mouseMove(mihin, kohta);
        QTest::mouseRelease(mihin, Qt::LeftButton, Qt::NoModifier, kohta);
        EXPECT_FALSE(platform::dragManager().dragging());
    }

    int väärät(int g) {
        return exercise::Nykyinen_ajo()
            .Pisteet.Kohtatulokset.at(std::size_t(malli().Aukkotieto(g)->Pisteytyskohta))
            .Väärät_vastaukset;
    }
};

TEST_F(Sanapankki_ikkuna, WordsDragOntoTheGaps) {
    auto& h = exercise::Nykyinen_ajo().Nykyinen_harjoitus;
    h.Harjoituksen_tyyppi = 7;
    h.Harjoituksen_alalaji = 2;
    h.Harjoituksen_numero = 1;
    h.Harjoituksen_otsikko = QStringLiteral("1. Testi");
    FrmAukko& w = ui::Luo_aukkoikkuna(testing_support::Harjoitusajo(), ajotila);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    aika.advance(malli().Aukkoajastimet.Timer1.Interval());
    ASSERT_TRUE(w.fC().isVisible());
    QWidget* teksti = w.TXa_näkymä().viewport();

    // The distractor onto gap 1: wrong, scored, shown for a moment.
    raahaa(lappu(w, QStringLiteral("heißt")), teksti, aukon_kohta(w, 1));
    EXPECT_EQ(väärät(1), 1);
    EXPECT_EQ(malli().Korostettu_kohta, 1);
    aika.advance(500);
    EXPECT_EQ(malli().Korostettu_kohta, -1);

    // Gap 2's word onto gap 1: wrong as well.
    raahaa(lappu(w, QStringLiteral("wohne")), teksti, aukon_kohta(w, 1));
    EXPECT_EQ(väärät(1), 2);
    aika.advance(500);

    // The right words solve the gaps; their labels leave the bank.
    raahaa(lappu(w, QStringLiteral("heiße")), teksti, aukon_kohta(w, 1));
    EXPECT_EQ(malli().Aukkokentät[1].Ratkaistu, -1);
    EXPECT_EQ(lappu(w, QStringLiteral("heiße")), nullptr);
    raahaa(lappu(w, QStringLiteral("wohne")), teksti, aukon_kohta(w, 2));
    EXPECT_EQ(malli().Aukkokentät[2].Ratkaistu, -1);
    EXPECT_EQ(malli().Aukkoja_ratkaistu, -1);
    // The distractor stays to the end.
    EXPECT_NE(lappu(w, QStringLiteral("heißt")), nullptr);
}

// A word selected by a click turns bold: its label grows with it, so the
// whole word still shows, and the label it leaves shrinks back.
TEST_F(Sanapankki_ikkuna, ASelectedWordShowsWhole) {
    auto& h = exercise::Nykyinen_ajo().Nykyinen_harjoitus;
    h.Harjoituksen_tyyppi = 7;
    h.Harjoituksen_alalaji = 2;
    h.Harjoituksen_numero = 1;
    h.Harjoituksen_otsikko = QStringLiteral("1. Testi");
    FrmAukko& w = ui::Luo_aukkoikkuna(testing_support::Harjoitusajo(), ajotila);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    aika.advance(malli().Aukkoajastimet.Timer1.Interval());
    // The label is as wide as its word in its font, to the pixel.
    auto koko_sana = [](QLabel* l) {
        return std::abs(l->width() - l->fontMetrics().horizontalAdvance(l->text())) <= 1;
    };
    for (const QString& sana : {QStringLiteral("heißt"), QStringLiteral("wohne")}) {
        QLabel* l = lappu(w, sana);
        ASSERT_NE(l, nullptr);
        QTest::mouseClick(l, Qt::LeftButton, Qt::NoModifier, QPoint(l->width() / 2, 4));
        EXPECT_TRUE(l->font().bold()) << sana.toStdString();
        for (const auto& k : w.SANA()) {
            if (!k || !k->isVisible()) continue;
            EXPECT_TRUE(koko_sana(k)) << k->text().toStdString();
        }
    }
}

// The demo installation's exercise 22, whose bank keeps a used word for the
// next gap of the same word.
class Jaetut_sanat : public Sanapankki_ikkuna {
  protected:
    void SetUp() override {
        Sanapankki_ikkuna::SetUp();
        ASSERT_TRUE(käytä_demoasennusta());
    }

    QStringList näkyvät(FrmAukko& w) {
        QStringList sanat;
        for (const auto& l : w.SANA())
            if (l && l->isVisible()) sanat << l->text();
        sanat.sort();
        return sanat;
    }

    // A click on the label selects it; Enter puts it into the active gap.
    void valitse_ja_enter(FrmAukko& w, QLabel* l) {
        ASSERT_NE(l, nullptr);
        QTest::mouseClick(l, Qt::LeftButton, Qt::NoModifier, QPoint(l->width() / 2, 4));
        QTest::keyClick(&w.TXa_näkymä(), Qt::Key_Return);
    }
};

TEST_F(Jaetut_sanat, AWordServesEveryGapItFitsAndItsLabelStays) {
    auto& h = exercise::Nykyinen_ajo().Nykyinen_harjoitus;
    h.Harjoituksen_tyyppi = 7;
    h.Harjoituksen_alalaji = 2;
    h.Harjoituksen_numero = 22;
    h.Harjoituksen_otsikko = QStringLiteral("22. Datiivin prepositiot tekstissä");
    FrmAukko& w = ui::Luo_aukkoikkuna(testing_support::Harjoitusajo(), ajotila);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_EQ(malli().AukkoTyyppi, Cloze2);
    aika.advance(malli().Aukkoajastimet.Timer1.Interval());
    QWidget* teksti = w.TXa_näkymä().viewport();

    // Each word stands once, the extra words with them; the later gap of a
    // shared word has no label of its own.
    const QStringList alussa = näkyvät(w);
    EXPECT_EQ(alussa, (QStringList{"durch", "für", "mit", "nach", "ohne", "seit", "von", "zu"}));
    EXPECT_EQ(malli().Aukkokentät[1].Jaettu_sana, 0);
    EXPECT_EQ(malli().Aukkokentät[5].Jaettu_sana, -1);
    EXPECT_EQ(malli().Aukkokentät[6].Jaettu_sana, -1);

    // The same label solves both gaps of its word and stays.
    QLabel* mit = lappu(w, QStringLiteral("mit"));
    raahaa(mit, teksti, aukon_kohta(w, 1));
    EXPECT_EQ(malli().Aukkokentät[1].Ratkaistu, -1);
    EXPECT_EQ(lappu(w, QStringLiteral("mit")), mit);
    raahaa(mit, teksti, aukon_kohta(w, 5));
    EXPECT_EQ(malli().Aukkokentät[5].Ratkaistu, -1);
    EXPECT_EQ(lappu(w, QStringLiteral("mit")), mit);

    // An extra word is wrong, scored, and stays too.
    raahaa(lappu(w, QStringLiteral("für")), teksti, aukon_kohta(w, 2));
    EXPECT_EQ(malli().Aukkokentät[2].Ratkaistu, 0);
    EXPECT_EQ(väärät(2), 1);
    aika.advance(500);
    EXPECT_EQ(malli().AktiivinenAukko, 2);

    // Chosen by a click and Enter: the word used in gap 2 goes into gap 6 as
    // well, though its label first belonged to gap 2.
    QLabel* zu = lappu(w, QStringLiteral("zu"));
    valitse_ja_enter(w, zu);
    EXPECT_EQ(malli().Aukkokentät[2].Ratkaistu, -1);
    for (int i = 0; i < 5 && malli().AktiivinenAukko != 6; ++i)
        QTest::keyClick(&w.TXa_näkymä(), Qt::Key_Tab);
    ASSERT_EQ(malli().AktiivinenAukko, 6);
    valitse_ja_enter(w, zu);
    EXPECT_EQ(malli().Aukkokentät[6].Ratkaistu, -1);
    EXPECT_EQ(väärät(6), 0);

    for (const auto& [g, sana] : {std::pair{3, "seit"}, {4, "von"}, {7, "nach"}})
        raahaa(lappu(w, QString::fromUtf8(sana)), teksti, aukon_kohta(w, g));
    EXPECT_EQ(malli().Aukkoja_ratkaistu, -1);
    // No label left the bank.
    EXPECT_EQ(näkyvät(w), alussa);
}

} // namespace
} // namespace gapfill_tests
