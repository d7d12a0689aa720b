// The Cloze2 word bank in the window: words dragged by the mouse through
// the drag manager onto the gaps of the text, right, wrong and distractors.
#include "../fixture.h"

#include "common/fake_contracts.h"
#include "exercise/lopeta_harjoitus.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/pisteytys.h"
#include "gapfill/aukkotila.h"
#include "gapfill/sanapankki.h"
#include "gapfill/ui/frmaukko.h"
#include "platform/drag.h"
#include "platform/richtext_view.h"
#include "platform/twips.h"

#include <QLabel>
#include <QTest>

namespace gapfill_tests {
namespace {

using namespace gapfill;
using gapfill::ui::FrmAukko_w;

class Palautteet : public exercise::Loppupalautteen_näyttäjä_t {
  public:
    void Näytä_loppupalaute(int tila) override { näytetyt.push_back(tila); }
    std::vector<int> näytetyt;
};

class Sanapankki_ikkuna : public Aukkotesti {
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
    void TearDown() override {
        ui::Pura_aukkoikkuna();
        Aukkotesti::TearDown();
    }

    QLabel* lappu(FrmAukko_w& w, const QString& sana) {
        for (const auto& l : w.SANA())
            if (l && l->isVisible() && l->text() == sana) return l.data();
        return nullptr;
    }

    // The point of gap g's middle in the text control's viewport.
    QPoint aukon_kohta(FrmAukko_w& w, int g) {
        const auto& a = Aukkokentät.at(std::size_t(g));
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
        return exercise::Kohtatulokset.at(std::size_t(Aukkotieto(g)->Pisteytyskohta))
            .Väärät_vastaukset;
    }

    Palautteet palautteet;
    testing_support::Installed<exercise::Loppupalautteen_näyttäjä_t> palautteet_asennettu{
        exercise::Loppupalautteen_näyttäjä, palautteet};
    testing_support::ExitRecorder lopetus;
    testing_support::Installed<startup::Tallennuspalvelu_t> tallennus{startup::Tallennuspalvelu,
                                                                      lopetus};
};

TEST_F(Sanapankki_ikkuna, WordsDragOntoTheGaps) {
    auto& h = exercise::Nykyinen_harjoitus;
    h.Harjoituksen_tyyppi = 7;
    h.Harjoituksen_alalaji = 2;
    h.Harjoituksen_numero = 1;
    h.Harjoituksen_otsikko = QStringLiteral("1. Testi");
    FrmAukko_w& w = ui::Luo_aukkoikkuna();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    aika.advance(Aukkoajastimet.Timer1.Interval());
    ASSERT_TRUE(w.fC().isVisible());
    QWidget* teksti = w.TXa_näkymä().viewport();

    // The distractor onto gap 1: wrong, scored, shown for a moment.
    raahaa(lappu(w, QStringLiteral("heißt")), teksti, aukon_kohta(w, 1));
    EXPECT_EQ(väärät(1), 1);
    EXPECT_EQ(Korostettu_kohta, 1);
    aika.advance(500);
    EXPECT_EQ(Korostettu_kohta, -1);

    // Gap 2's word onto gap 1: wrong as well.
    raahaa(lappu(w, QStringLiteral("wohne")), teksti, aukon_kohta(w, 1));
    EXPECT_EQ(väärät(1), 2);
    aika.advance(500);

    // The right words solve the gaps; their labels leave the bank.
    raahaa(lappu(w, QStringLiteral("heiße")), teksti, aukon_kohta(w, 1));
    EXPECT_EQ(Aukkokentät[1].Ratkaistu, -1);
    EXPECT_EQ(lappu(w, QStringLiteral("heiße")), nullptr);
    raahaa(lappu(w, QStringLiteral("wohne")), teksti, aukon_kohta(w, 2));
    EXPECT_EQ(Aukkokentät[2].Ratkaistu, -1);
    EXPECT_EQ(Aukkoja_ratkaistu, -1);
    // The distractor stays to the end.
    EXPECT_NE(lappu(w, QStringLiteral("heißt")), nullptr);
}

} // namespace
} // namespace gapfill_tests
