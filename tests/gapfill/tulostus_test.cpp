// Printing: the jobs of each printing mode and the numbered list that
// follows the document.
#include "fixture.h"

#include "gapfill/aukkotila.h"
#include "gapfill/aukkotyyppi.h"
#include "gapfill/tulostus.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"

namespace gapfill_tests {
namespace {

using namespace gapfill;
using Työt = std::vector<std::vector<int>>;

// Tests the job calculation by itself, without a window or a printer. The outer vector holds print
// jobs and the inner one the pages of a job in printing order.
TEST(Tulostustyöt, EachModeMakesItsJobs) {
    const struct {
        std::int16_t moodi;
        int mistä, mihin, kopiot;
        Työt työt;
    } tapaukset[] = {
        // One job per page.
        {2, 1, 3, 2, {{1}, {2}, {3}, {1}, {2}, {3}}},
        {3, 2, 3, 1, {{2}, {3}}},
        // One job of every page of every copy.
        {0, 1, 3, 2, {{1, 2, 3, 1, 2, 3}}},
        {4, 1, 3, 2, {{1, 2, 3, 1, 2, 3}}},
        {1, 2, 2, 3, {{2, 2, 2}}},
        // No document in an unknown mode, nor for an empty range.
        {5, 1, 3, 1, {}},
        {-1, 1, 3, 1, {}},
        {2, 3, 2, 1, {}},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(Asiakirjan_tulostustyöt(t.moodi, t.mistä, t.mihin, t.kopiot), t.työt)
            << "mode " << t.moodi;
}

// Source with deliberate holes: gap 2 has neither a hint nor cloze hints, and the hint of gap 1
// has spaces around it, so leaving out and trimming can both be seen in the list.
QJsonObject vihjeelliset() {
    // Gap 2 has no hint of its own kind; every gap is a gap in Aukko1, Cloze1 and Cloze3.
    const auto aukko = [](int k, const char* vastaus, const char* vihje, QJsonArray cloze) {
        QJsonObject o = aukkolähde(k, QJsonArray{vastaus}, QJsonArray{0, 2, 4});
        o[QStringLiteral("vihje")] = QString::fromUtf8(vihje);
        o[QStringLiteral("cloze")] = cloze;
        return o;
    };
    return QJsonObject{
        {QStringLiteral("aaninumero"), 1},
        {QStringLiteral("teksti"), QJsonArray{"Ich [1:heiße] Anna und [2:wohne] in [3:Wien]."}},
        {QStringLiteral("aukot"),
         QJsonArray{aukko(1, "heiße", " heißen ", QJsonArray{"nimi", "", "heißen"}),
                    aukko(2, "wohne", "", QJsonArray{"", "", ""}),
                    aukko(3, "Wien", "kaupunki", QJsonArray{"pääkaupunki", "", "Wien"})}}};
}

class Tulostuslista : public Aukkotesti {};

// A line's number is the gap's place in the text, not its place in the list. With nothing to show
// for gap 2 the list goes from 1 to 3, and " heißen " is printed without its spaces.
TEST_F(Tulostuslista, HintsAreNumberedByTheirPlaceInTheText) {
    const struct {
        int tyyppi, alalaji;
        QStringList rivit;
    } tapaukset[] = {
        {6, 1, {"1. heißen", "3. kaupunki"}},
        {7, 1, {"1. nimi", "3. pääkaupunki"}},
        {7, 3, {"1. heißen", "3. Wien"}},
        // Transformation: the document only.
        {9, 1, {}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.tyyppi * 10 + t.alalaji);
        QJsonObject o = vihjeelliset();
        // The source gaps are not of the transformation kind, so their kinds are replaced before
        // opening. Each object is a copy and has to be written back into the array.
        if (t.tyyppi == 9) {
            QJsonArray aukot = o[QStringLiteral("aukot")].toArray();
            for (qsizetype i = 0; i < aukot.size(); ++i) {
                QJsonObject a = aukot[i].toObject();
                a[QStringLiteral("lajit")] = QJsonArray{9};
                aukot[i] = a;
            }
            o[QStringLiteral("aukot")] = aukot;
        }
        kirjoita_harjoitus(1, o);
        ASSERT_TRUE(avaa(t.tyyppi, t.alalaji, 1));
        QStringList rivit;
        for (const Tulostusrivi& r : malli().Tulostettava_lista({})) {
            rivit << r.Teksti;
            EXPECT_EQ(r.Fontti, QStringLiteral("Arial"));
            EXPECT_GT(r.Koko, 0);
        }
        EXPECT_EQ(rivit, t.rivit);
    }
}

TEST_F(Tulostuslista, ADisabledGapIsLeftOutAndTheOthersKeepTheirNumbers) {
    kirjoita_harjoitus(1, vihjeelliset());
    ASSERT_TRUE(avaa(7, 1, 1));
    // The fields are numbered from 1 here, so this disables the first gap. The remaining line
    // keeps its 3, because numbers are not given out again.
    malli().Aukkokentät[1].Poissa = -1;
    ASSERT_EQ(malli().Tulostettava_lista({}).size(), 1u);
    EXPECT_EQ(malli().Tulostettava_lista({})[0].Teksti, QStringLiteral("3. pääkaupunki"));
}

TEST_F(Tulostuslista, ChoicesStandUnderTheNumberOfTheirGap) {
    kirjoita_harjoitus(1, vihjeelliset());
    ASSERT_TRUE(avaa(6, 1, 1));
    malli().AukkoTyyppi = Valinta2;
    // The number before the semicolon ties a label to its gap: the two labels beginning with 1
    // share one heading, and the change to 2 starts another.
    const std::vector<Tulostettava_valinta> laput = {
        {QStringLiteral("a) heiße"), QStringLiteral("1;1001001")},
        {QStringLiteral("b) heißt"), QStringLiteral("1;1001201")},
        {QStringLiteral("a) wohne"), QStringLiteral("2;1002001")},
    };
    const QString A = QStringLiteral("Arial");
    // Each group is an empty row, the gap number in a row of its own, then its labels. Only the
    // number rows have false as their last value.
    const std::vector<Tulostusrivi> odotettu = {
        {QString(), QString(), 0, 0, true},
        {QStringLiteral("1. "), A, 12, 0, false},
        {QStringLiteral("a) heiße"), A, 12, 400, true},
        {QStringLiteral("b) heißt"), A, 12, 400, true},
        {QString(), QString(), 0, 0, true},
        {QStringLiteral("2. "), A, 12, 0, false},
        {QStringLiteral("a) wohne"), A, 12, 400, true},
    };
    EXPECT_EQ(malli().Tulostettava_lista(laput), odotettu);
    // No choice labels, no list.
    EXPECT_TRUE(malli().Tulostettava_lista({}).empty());
    // Options inside the text are printed with the document only.
    malli().AukkoTyyppi = Valinta1;
    EXPECT_TRUE(malli().Tulostettava_lista(laput).empty());
}

// The plan joins both parts: mode 4 puts pages 1 and 2 into one job, and the list has the hints of
// gaps 1 and 3. The third argument is 0, yet the pages are still printed once.
TEST_F(Tulostuslista, ThePlanFollowsThePrintingModeOfTheSettings) {
    kirjoita_harjoitus(1, vihjeelliset());
    ASSERT_TRUE(avaa(6, 1, 1));
    startup::Konteksti().Ohjelma_asetukset.Tulostusmoodi = 4;
    const Tulostussuunnitelma s = malli().Suunnittele_tulostus(1, 2, 0, {});
    EXPECT_EQ(s.Asiakirjatyöt, (Työt{{1, 2}}));
    EXPECT_EQ(s.Lista.size(), 2u);
}

} // namespace
} // namespace gapfill_tests
