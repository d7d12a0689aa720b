// Typed answers: the normalising, the alternatives and the four outcomes,
// the weight of a wrong try, and a gap where nothing belongs.
#include "fixture.h"

#include "common/fake_contracts.h"
#include "exercise/lausetarkastus.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/pisteytys.h"
#include "gapfill/aukkoharjoitus.h"
#include "gapfill/aukkotila.h"
#include "gapfill/tarkistus.h"
#include "platform/cp1252.h"
#include "platform/keys.h"
#include "platform/vb.h"

#include <functional>
#include <vector>

namespace gapfill_tests {
namespace {

using namespace gapfill;

// Each row gives the typed text and what must be left of it. Blanks and no-break spaces at the
// ends go, a run of either inside becomes one blank, asterisks vanish, and both the typographic
// quote and the acute accent become a plain apostrophe. In "* *" the asterisks go first in effect
// and the remaining blank is trimmed, so nothing is left.
TEST(Vastaus, NormalisingKeepsCaseAndLetters) {
    const QString rsq = platform::cp1252Char(146); // right single quotation mark
    const struct {
        QString sisään;
        QString ulos;
    } tapaukset[] = {
        {QStringLiteral("  heiße "), QStringLiteral("heiße")},
        {NBSP + QStringLiteral("heiße") + NBSP, QStringLiteral("heiße")},
        {QStringLiteral("hei*ße*"), QStringLiteral("heiße")},
        {QStringLiteral("ich   habe\u00a0\u00a0 es"), QStringLiteral("ich habe es")},
        {QStringLiteral("geht") + rsq + QStringLiteral("s"), QStringLiteral("geht's")},
        {QStringLiteral("geht´s"), QStringLiteral("geht's")},
        {QStringLiteral("Heiße"), QStringLiteral("Heiße")},
        {QStringLiteral("* *"), QString()},
        {QString(), QString()},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(Normalisoi_vastaus(t.sisään), t.ulos) << t.sisään.toStdString();
}

// Every test here starts with exercise 1 already open with these two gaps. A test that needs other
// answers writes exercise 1 again and opens it again.
class Vastaukset : public Aukkotesti {
  protected:
    void SetUp() override {
        Aukkotesti::SetUp();
        QJsonObject o = yksi_lause();
        // toArray gives a copy, so the changed array has to be put back into the object before the
        // exercise is written.
        QJsonArray aukot = o[QStringLiteral("aukot")].toArray();
        // Gap 1: "heiße"; "heisse" is right in principle; the empty
        // alternative never matches. Gap 2: "wohne", "lebe" accepted, "geht's".
        aukot[0] = aukkolähde(1, QJsonArray{"heiße", QJsonArray{"heisse", 1, 0, 0}, "",
                                            QJsonArray{"heiße", 2, 0, 0}});
        aukot[1] = aukkolähde(2, QJsonArray{"wohne", "lebe", "geht's"});
        o[QStringLiteral("aukot")] = aukot;
        kirjoita_harjoitus(1, o);
        // A failed assertion in SetUp keeps the test body from running, so no test works on an
        // exercise that did not open.
        ASSERT_TRUE(avaa(6, 1, 1));
    }
};

// The number found does not tell the outcome by itself: "wohne" and "lebst" both give 0, yet one
// is right and the other wrong. For gap 1 the number is the entry's place in the list counted from
// 0, so "heiße" gives 3 from the fourth entry and "heisse" gives 1. A plain further answer such as
// "lebe" gives -1.
TEST_F(Vastaukset, AlternativesAndTheFourOutcomes) {
    using L = Vastauksen_laji;
    const QString rsq = platform::cp1252Char(146);
    const struct {
        int aukko;
        QString vastaus;
        std::int16_t hyväksytty; // Hae_hyväksytty_vaihtoehto
        L laji;
    } tapaukset[] = {
        // The right answer wins over the same text listed as right in principle.
        {1, QStringLiteral("heiße"), 3, L::Oikein},
        {1, QStringLiteral("  heiße  "), 3, L::Oikein},
        {1, QStringLiteral("heisse"), 1, L::Periaatteessa_oikein},
        {1, QStringLiteral("Heiße"), 0, L::Väärin},
        {1, QStringLiteral("heise"), 0, L::Väärin},
        {1, QString(NBSP) + NBSP, 0, L::Tyhjä},
        {2, QStringLiteral("wohne"), 0, L::Oikein},
        {2, QStringLiteral("lebe"), -1, L::Oikein},
        {2, QStringLiteral("geht") + rsq + QStringLiteral("s"), -1, L::Oikein},
        {2, QStringLiteral("lebst"), 0, L::Väärin},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.vastaus.toStdString());
        // The search is given text that is already normalised, while Luokittele_vastaus below gets
        // the raw answer and has to reach the same result with its blanks and quotes still in
        // place.
        EXPECT_EQ(
            malli().Hae_hyväksytty_vaihtoehto(Normalisoi_vastaus(t.vastaus), std::int16_t(t.aukko)),
            t.hyväksytty);
        EXPECT_EQ(malli().Luokittele_vastaus(t.vastaus, std::int16_t(t.aukko)), t.laji);
    }
}

// Only the right answer returns -1 and marks the gap solved. Right in principle shows one message
// and costs no error, a wrong answer counts one error without a message, and "*" normalises to
// nothing, so it counts as empty and the gap shows its underscores.
TEST_F(Vastaukset, OutcomesApplyToGapAndScoring) {
    const struct {
        const char* nimi;
        QString vastaus;
        std::int16_t tulos;
        int ratkaistu;
        int väärät;
        int viestit;
        QString aukossa;
    } tapaukset[] = {
        {"right", QStringLiteral(" heiße "), -1, -1, 0, 0, QStringLiteral("heiße")},
        {"right in principle", QStringLiteral("heisse"), 0, 0, 0, 1, QString()},
        {"wrong", QStringLiteral("hose"), 0, 0, 1, 0, QString()},
        {"empty", QStringLiteral("*"), 0, 0, 0, 0, QStringLiteral("_______")},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // The expected counts are for one row alone. Without a new start the error of "wrong"
        // would still be counted in "empty", which expects 0.
        uusi_tapaus();
        viestit.shown.clear();
        QString vastaus = t.vastaus;
        EXPECT_EQ(malli().Tarkista_aukko(1, vastaus), t.tulos);
        EXPECT_EQ(malli().Aukkokentät[1].Ratkaistu, t.ratkaistu);
        EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[1].Väärät_vastaukset, t.väärät);
        EXPECT_EQ(int(viestit.shown.size()), t.viestit);
        // An empty expected text means that the row does not check the gap's text, not that the
        // gap must be empty.
        if (!t.aukossa.isEmpty()) {
            EXPECT_EQ(aukko(1), t.aukossa);
        }
    }
}

TEST_F(Vastaukset, AWrongTryWeighsItsErrorPercentUpTo15) {
    // Scores of the sentence comparison decide; the weight follows the percent.
    const struct {
        QString vastaus;
    } tapaukset[] = {{QStringLiteral("Ich habe das Buch gestern gekauft, glaube ich")},
                     {QStringLiteral("Ich habe das Buch gestern gekauf, glaube ich")},
                     {QStringLiteral("xyz")}};
    // The source is built anew from yksi_lause, so the alternatives set up by the fixture are gone
    // and the long sentence is the only answer of gap 1.
    QJsonObject o = yksi_lause();
    QJsonArray aukot = o[QStringLiteral("aukot")].toArray();
    aukot[0] = aukkolähde(1, QJsonArray{"Ich habe das Buch gestern gekauft, glaube ich"});
    o[QStringLiteral("aukot")] = aukot;
    kirjoita_harjoitus(1, o);
    ASSERT_TRUE(avaa(6, 1, 1));
    for (const auto& t : tapaukset) {
        const Vertailu v = malli().Vertaa_vastaukseen(1, t.vastaus);
        QString k, m;
        std::int16_t p = 0;
        const QString oikea = QStringLiteral("Ich habe das Buch gestern gekauft, glaube ich");
        const std::int32_t pisteet = exercise::Tarkista_lause(oikea, t.vastaus, k, m, p);
        // The right answer compared with itself gives the full score. It writes to k2 and m2
        // because m still has to be compared below; p may be shared since nobody reads it.
        QString k2, m2;
        const std::int32_t täysi = exercise::Tarkista_lause(oikea, oikea, k2, m2, p);
        // The percent is the share of the full score that is missing: 45 points of 50 would give
        // 10. A score of zero or less is 100 at once, which also keeps the percent from rising
        // above 100.
        const std::int32_t odotettu =
            pisteet <= 0 ? 100 : platform::CLng(100.0 - double(pisteet) / täysi * 100.0);
        EXPECT_EQ(v.virheprosentti, odotettu) << t.vastaus.toStdString();
        EXPECT_EQ(v.merkitty, m);
    }
    EXPECT_EQ(malli().Vertaa_vastaukseen(
                         1, QStringLiteral("Ich habe das Buch gestern gekauf, glaube ich"))
                      .virheprosentti <= 15,
              true);
    // The weight equals the percent up to and including 15 and jumps to 100 from 16 on.
    const struct {
        std::int32_t prosentti;
        float paino;
    } painot[] = {{0, 0}, {10, 10}, {15, 15}, {16, 100}, {100, 100}};
    for (const auto& p : painot)
        EXPECT_EQ(Virheen_paino(p.prosentti), p.paino) << p.prosentti;
}

// The gap table can disagree with the text only by a fault of the program;
// the answer's outcome stays right, no text outside the gap is cut or
// coloured, and the fault goes to the error log instead of vanishing.
TEST_F(Vastaukset, AGapTableThatDisagreesWithTheTextIsLoggedAndTheResultStands) {
    struct Tapaus {
        const char* nimi;
        std::function<void(Aukkokenttä&)> vika;
        const char* menettely; // named in the log line
    };
    const Tapaus tapaukset[] = {
        // A number recorded before the start of the text: nothing is cut.
        {"number before the text",
         [](Aukkokenttä& a) {
             a.Numeroitu = -1;
             // Added to the gap's start this gives -40 wherever the gap stands, so the place is
             // before the first character for any text.
             a.Numeron_siirto = -(a.Aukon_alku + 40);
             a.Numeron_pituus = 6;
         },
         "Tarkista_aukko"},
        // A number recorded past the end of the text.
        {"number past the text",
         [](Aukkokenttä& a) {
             a.Numeroitu = -1;
             a.Numeron_siirto = 500;
             a.Numeron_pituus = 3;
         },
         "Tarkista_aukko"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        uusi_tapaus();
        testing_support::ExitRecorder loki;
        // A reference, because the fault must reach the live table and a.Ratkaistu below must show
        // what the check wrote. It is taken after uusi_tapaus and holds only while the vector
        // keeps its storage.
        Aukkokenttä& a = malli().Aukkokentät[1];
        t.vika(a);
        const QString ennen = näkyvä_teksti();
        const int alku = a.Aukon_alku;
        // Taken before the check, since filling in the answer may move the end of the gap. The
        // text before and after is compared separately, so the gap itself may change its length.
        const QString jälkeen_aukon = ennen.mid(a.Aukon_loppu);
        QString vastaus = QStringLiteral("heiße");
        EXPECT_EQ(malli().Tarkista_aukko(1, vastaus), -1);
        EXPECT_EQ(a.Ratkaistu, -1);
        EXPECT_TRUE(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[1].Ratkaistu);
        EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[1].Väärät_vastaukset, 0);
        EXPECT_EQ(näkyvä_teksti().left(alku), ennen.left(alku));
        EXPECT_EQ(aukko(1), QStringLiteral("heiße"));
        EXPECT_TRUE(näkyvä_teksti().endsWith(jälkeen_aukon)) << näkyvä_teksti().toStdString();
        // Fatal, because the next line reads the first entry. Exactly one is expected: the fault
        // is neither lost nor reported twice.
        ASSERT_EQ(loki.log.size(), 1) << loki.log.join(u'|').toStdString();
        EXPECT_TRUE(loki.log[0].contains(QString::fromUtf8(t.menettely)))
            << loki.log[0].toStdString();
    }
}

// A gap number outside the table changes nothing and is logged.
TEST_F(Vastaukset, SavingTheTextOfAGapThatIsNotInTheTableIsLogged) {
    testing_support::ExitRecorder loki;
    // A copy of the whole table, to compare with after both calls; -1 lies before its first row
    // and 99 past its last.
    const std::vector<Aukkokenttä> ennen = malli().Aukkokentät;
    for (const std::int16_t g : {std::int16_t(-1), std::int16_t(99)}) {
        SCOPED_TRACE(g);
        loki.log.clear();
        malli().Tallenna_aukon_teksti(g);
        ASSERT_EQ(loki.log.size(), 1);
        EXPECT_TRUE(loki.log[0].contains(QStringLiteral("Tallenna_aukon_teksti")));
    }
    // The sizes must agree before the loop indexes both tables with the same k.
    ASSERT_EQ(malli().Aukkokentät.size(), ennen.size());
    for (std::size_t k = 0; k < ennen.size(); ++k) {
        EXPECT_EQ(malli().Aukkokentät[k].Muutettu, ennen[k].Muutettu) << k;
        EXPECT_EQ(malli().Aukkokentät[k].Nykyinen_teksti, ennen[k].Nykyinen_teksti) << k;
    }
}

TEST_F(Vastaukset, NothingBelongsInAGapWhoseAnswerIsADash) {
    QJsonObject o = yksi_lause();
    QJsonArray aukot = o[QStringLiteral("aukot")].toArray();
    aukot[0] = aukkolähde(1, QJsonArray{"-"});
    o[QStringLiteral("aukot")] = aukot;
    kirjoita_harjoitus(1, o);
    ASSERT_TRUE(avaa(6, 1, 1));
    // This test goes through the window instead of calling Tarkista_aukko: the click puts the
    // caret inside the gap, the dash is typed, and Return has the answer checked.
    ikkuna->napsauta(malli().Aukkokentät[1].Aukon_alku + 1);
    ikkuna->kirjoita(QStringLiteral("-"));
    ikkuna->näppäin(platform::vkReturn, 0, 13);
    EXPECT_EQ(malli().Aukkokentät[1].Ratkaistu, -1);
    // The dash is accepted as the answer but does not stay in the text, so the solved gap has no
    // length.
    EXPECT_EQ(malli().Aukkokentät[1].Aukon_alku, malli().Aukkokentät[1].Aukon_loppu);
    // The emptied gap keeps its place while the text before it changes.
    const int ennen = malli().Aukkokentät[1].Aukon_alku;
    auto& d = ikkuna->teksti.doc;
    // An empty selection at 0 makes this a pure insertion. Both ends must move by its three
    // characters, from 5 and 5 to 8 and 8 for example; if only one moved, the gap would take in
    // text that is not its own.
    d.select(0, 0);
    d.setSelText(QStringLiteral("abc"));
    EXPECT_EQ(malli().Aukkokentät[1].Aukon_alku, ennen + 3);
    EXPECT_EQ(malli().Aukkokentät[1].Aukon_loppu, ennen + 3);
}

} // namespace
} // namespace gapfill_tests
