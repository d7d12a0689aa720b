// A wrong answer typed into a gap of a demo exercise, marked letter by
// letter as the learner sees it: right letters in the right colour, letters
// of the answer standing in the wrong place in the misplaced colour, and
// letters the answer does not have in the wrong colour.
#include "../fixture.h"

#include "gapfill/aukkoharjoitus.h"
#include "gapfill/aukkotaulukko.h"
#include "gapfill/aukkotila.h"
#include "gapfill/aukkotyyppi.h"
#include "gapfill/ui/frmaukko.h"
#include "harjoitusajo.h"
#include "platform/colors.h"
#include "platform/richtext_view.h"

#include <QTest>

namespace gapfill_tests {
namespace {

using namespace gapfill;

class Kirjainvarit : public Aukkotesti {
  protected:
    void SetUp() override {
        Aukkotesti::SetUp();
        ikkuna.reset();
        ASSERT_TRUE(käytä_demoasennusta());
    }
};

// "Vielen Dank für deinen [1:langen] Brief!": each answer typed into the
// first gap and checked with Enter; a letter per code: V right, K part of a
// run of letters that the answer has elsewhere, P wrong.
TEST_F(Kirjainvarit, AWrongAnswersLettersTakeTheColourOfTheirKind) {
    const struct {
        const char* vastaus;
        const char* värit;
    } tapaukset[] = {
        // "la" stands in the answer, one place further on; "n" not there.
        {"nlagen", "PKKVVV"},
        {"lxngen", "VPVVVV"},
        // A single letter out of place is no run of the answer: wrong.
        {"lnagen", "VPPVVV"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.vastaus);
        valitse_harjoitus(7, 3, 13, QStringLiteral("13. Adjektiivin taivutus"));
        ui::FrmAukko& w = ui::Luo_aukkoikkuna(testing_support::Harjoitusajo(), ajotila);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        ASSERT_EQ(malli().AukkoTyyppi, Cloze3);
        platform::RichTextView& tx = w.TXa_näkymä();
        QTest::keyClick(&tx, Qt::Key_Tab);
        QTest::keyClick(&tx, Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_EQ(malli().AktiivinenAukko, malli().AukkoJärjestys[1]);
        QTest::keyClicks(&tx, QString::fromUtf8(t.vastaus));
        QTest::keyClick(&tx, Qt::Key_Return);
        const Aukkokenttä& a = malli().Aukkokentät[std::size_t(malli().AukkoJärjestys[1])];
        ASSERT_EQ(a.Ratkaistu, 0);
        const auto& v = malli().Aukkovärit;
        const auto näkyvä = [&](std::uint32_t väri) {
            return platform::Luettava_bgr(väri, {0xFFFFFF, v.Tausta_valittu});
        };
        QString nähty;
        const QString odotus = QString::fromLatin1(t.värit);
        for (int j = 1; j <= odotus.size(); ++j) {
            Lippuvahti oma(malli().Ohjelmallinen_muutos);
            tx.document().select(a.Aukon_alku + j, 1);
            const std::uint32_t c = tx.document().foreColor();
            nähty += c == näkyvä(v.Väri_oikea)          ? u'V'
                     : c == näkyvä(v.Väri_väärä_paikka) ? u'K'
                     : c == näkyvä(v.Väri_väärä)        ? u'P'
                                                        : u'?';
        }
        EXPECT_EQ(nähty, odotus);
        ui::Pura_aukkoikkuna();
    }
}

} // namespace
} // namespace gapfill_tests
