// The choice subtypes through the fake window: Valinta1 groups written into
// the text and judged by clicks, Valinta2 choice labels selected and
// committed by mouse and keys, and what each choice records.
#include "fixture.h"

#include "exercise/nykyinen_harjoitus.h"
#include "exercise/pisteytys.h"
#include "gapfill/aukkoharjoitus.h"
#include "gapfill/aukkotaulukko.h"
#include "gapfill/aukkotila.h"
#include "gapfill/aukkotyyppi.h"
#include "gapfill/valinnat.h"
#include "media/ajastimet.h"
#include "media/mediatila.h"
#include "platform/clock.h"
#include "platform/keys.h"

namespace gapfill_tests {
namespace {

using namespace gapfill;

// Gives the options in the form the exercise source has them, a pair of text and 0. Blank texts
// are passed on as they are, since some tests need them.
QJsonArray vaihtoehdot(const QStringList& tekstit) {
    QJsonArray a;
    for (const QString& t : tekstit)
        a.append(QJsonArray{t, 0});
    return a;
}

// "Ich [1:heiße] Anna und [2:wohne] in Wien." with options for each gap.
QJsonObject valintalause(int laji, const QStringList& eka, const QStringList& toka) {
    // The tests pass 5 as laji for Valinta1 and 6 for Valinta2. The lists hold only the wrong
    // options, because the answer comes from the gap itself: {"heißt"} for the first gap offers
    // heißt and heiße.
    QJsonObject a1 = aukkolähde(1, QJsonArray{"heiße"}, QJsonArray{laji});
    a1.insert(QStringLiteral("vaihtoehdot"), vaihtoehdot(eka));
    QJsonObject a2 = aukkolähde(2, QJsonArray{"wohne"}, QJsonArray{laji});
    a2.insert(QStringLiteral("vaihtoehdot"), vaihtoehdot(toka));
    return QJsonObject{
        {QStringLiteral("aaninumero"), 1},
        {QStringLiteral("numerointi"),
         QJsonObject{{QStringLiteral("aukko"), QJsonArray{0, 0, 0}},
                     {QStringLiteral("cloze"), QJsonArray{0, 0, 0}},
                     {QStringLiteral("valinta"), QJsonArray{0, 0, 0}}}},
        {QStringLiteral("teksti"), QJsonArray{"Ich [1:heiße] Anna und [2:wohne] in Wien."}},
        {QStringLiteral("jaksot"), QJsonArray{"Ich heiße Anna und wohne in Wien."}},
        {QStringLiteral("aukot"), QJsonArray{a1, a2}}};
}

const QString NB(QChar(0xA0));

// Valinta1 keeps its options as fields of the text, found by markers such as V#1#2 (gap 1, option
// 2). Valinta2 keeps them as labels in one list that runs through all gaps. The helpers find
// either kind by what it is, since the order on the screen is drawn at random.
class Valinnat : public Aukkotesti {
  protected:
    // The field whose marker is the given one.
    std::int16_t kenttä(const QString& merkki) {
        for (std::size_t k = 1; k < malli().Aukkokentät.size(); ++k)
            if (malli().Aukkokentät[k].Merkki == merkki) return std::int16_t(k);
        // The failure does not stop the test, so a value must still be returned. The search starts
        // at 1, so 0 cannot be mistaken for a field that was found.
        ADD_FAILURE() << "no field " << merkki.toStdString();
        return 0;
    }
    // Two clicks in the field, as quick as a double click.
    void valitse(std::int16_t f) {
        // Worked out once, before the first click, so both clicks hit the same position. The test
        // clock is not moved between them.
        const int p = malli().Aukkokentät[std::size_t(f)].Aukon_alku + 1;
        ikkuna->napsauta(p);
        ikkuna->napsauta(p);
    }
    // Takes a scoring place, not a gap number; callers get it from the gap's Pisteytyskohta. Place
    // 0 is where the exercise's own result is read.
    const exercise::KohtaTulos& tulos(int kohta) {
        return exercise::Nykyinen_ajo().Pisteet.Kohtatulokset.at(std::size_t(kohta));
    }
    // The labels of a gap, in order.
    std::vector<int> gapin_laput(std::int16_t g) {
        // The values are indices into the whole label list, the same numbering that Valittu_lappu
        // uses. With two labels per gap, gap 1 has 0 and 1, and gap 2 has 2 and 3.
        std::vector<int> laput;
        for (std::size_t i = 0; i < malli().Lbl_YOVaihtoehto.size(); ++i)
            if (malli().Lbl_YOVaihtoehto[i].Aukko == g) laput.push_back(int(i));
        return laput;
    }
    // Types the letter of a label.
    void kirjain(int lappu) {
        // The letter is the first character of the caption: "b) heißt" gives key code B with the
        // character b.
        const QChar c = malli().Lbl_YOVaihtoehto.at(std::size_t(lappu)).Kuvateksti.at(0);
        ikkuna->näppäin(c.toUpper().unicode(), 0, c.unicode());
    }
    // Finds a label by its text, the caption without its first three characters ("a) "), so it
    // serves for wrong options as well as for the answer. The -1 after a failure is no valid
    // index.
    int oikea_lappu(std::int16_t g, const QString& vastaus) {
        for (int i : gapin_laput(g))
            if (malli().Lbl_YOVaihtoehto[std::size_t(i)].Kuvateksti.mid(3) == vastaus) return i;
        ADD_FAILURE() << "no label " << vastaus.toStdString();
        return -1;
    }
};

TEST_F(Valinnat, Valinta1WritesEachGapsGroupWithTheOptionsOnEitherSide) {
    // One option: before or after the answer, as the draw says.
    QStringList nähdyt;
    for (std::uint32_t siemen = 1; siemen <= 12; ++siemen) {
        uusi_tapaus();
        kirjoita_harjoitus(1, valintalause(5, {"heißt"}, {"wohnst"}));
        // The seed must be set before the exercise is opened, because the sides are drawn while
        // the group is written into the text.
        platform::rng().seed(siemen);
        ASSERT_TRUE(avaa(8, 1, 1));
        const QString t = näkyvä_teksti();
        const bool ennen = t.contains(QStringLiteral("Ich (_heißt / heiße_)  Anna"));
        const bool jälkeen = t.contains(QStringLiteral("Ich (_heiße / heißt_)  Anna"));
        // Exactly one of the two must hold. The inequality also fails when neither form is found,
        // for instance when a blank or a bracket is out of place.
        EXPECT_TRUE(ennen != jälkeen) << t.toStdString();
        nähdyt << (ennen ? QStringLiteral("ennen") : QStringLiteral("jälkeen"));
        // The gap keeps its own text, the option its own field.
        EXPECT_EQ(aukko(1), QStringLiteral("heiße"));
        EXPECT_EQ(aukko(kenttä(QStringLiteral("V#1#1"))), QStringLiteral("heißt"));
        EXPECT_EQ(malli().Aukkokentät[1].Merkki, QStringLiteral("O#1"));
        // The option fields do not count as gaps: the total stays at the two gaps of the sentence.
        EXPECT_EQ(malli().Aukkoja_yhteensä, 2);
    }
    // Twelve seeds must bring out both orders, otherwise a draw that always gave the same side
    // would pass the loop above.
    EXPECT_TRUE(nähdyt.contains(QStringLiteral("ennen")));
    EXPECT_TRUE(nähdyt.contains(QStringLiteral("jälkeen")));
}

TEST_F(Valinnat, Valinta1GapWithoutOptionsIsLeftOutSoTheExerciseCanEnd) {
    // One option is a blank and the other is empty, and neither counts as an option. The second
    // gap then has nothing to choose between, and its answer stands in the text as plain words.
    kirjoita_harjoitus(1, valintalause(5, {"heißt"}, {" ", ""}));
    ASSERT_TRUE(avaa(8, 1, 1));
    EXPECT_EQ(malli().Aukkoja_yhteensä, 1);
    EXPECT_TRUE(näkyvä_teksti().contains(QStringLiteral("Anna und wohne in Wien.")));
    valitse(1);
    // The counter turns to -1 when the last gap is solved, not to the number of gaps. With two
    // gaps in use it would be 1 at this point.
    EXPECT_EQ(malli().Aukkoja_ratkaistu, -1) << "the only gap in use ends the exercise";
    EXPECT_TRUE(media::Median_tila().Nappikuvat_äänet.Lopetuskello.Enabled());
}

TEST_F(Valinnat, Valinta1WrongClicksCountEachTimeAndTheRightOneReplacesTheGroup) {
    kirjoita_harjoitus(1, valintalause(5, {"heißt", "heißen"}, {"wohnst"}));
    platform::rng().seed(3);
    ASSERT_TRUE(avaa(8, 1, 1));
    // The marker names the second option, "heißen", wherever the draw has put it in the group.
    const std::int16_t väärä = kenttä(QStringLiteral("V#1#2"));
    valitse(väärä);
    valitse(väärä);
    const int kohta = malli().Aukkotieto(1)->Pisteytyskohta;
    // The same wrong option chosen twice costs two wrong answers, even though the clock has not
    // moved and the timer of the first is still pending.
    EXPECT_EQ(tulos(kohta).Väärät_vastaukset, 2);
    EXPECT_EQ(malli().Aukkoajastimet.Timer1.Interval(), 1000);
    EXPECT_EQ(malli().Aukkokentät[1].Ratkaistu, 0);
    valitse(1);
    EXPECT_EQ(malli().Aukkokentät[1].Ratkaistu, -1);
    EXPECT_TRUE(tulos(kohta).Ratkaistu);
    EXPECT_EQ(malli().Aukkoja_ratkaistu, 1);
    EXPECT_TRUE(ikkuna->perusinfot.last().contains(QStringLiteral("Ratkaistu: #v1001 / 2")));
    // The group up to the blank after ")" is now the answer alone.
    EXPECT_TRUE(näkyvä_teksti().contains(QStringLiteral("Ich heiße Anna und (_")))
        << näkyvä_teksti().toStdString();
    EXPECT_EQ(aukko(1), QStringLiteral("heiße"));
    // The field is only marked as gone and stays in the list, so the indices taken before the
    // answer remain valid.
    EXPECT_EQ(malli().Aukkokentät[std::size_t(väärä)].Poissa, -1);
    // The next open gap is active.
    EXPECT_EQ(malli().Kentän_aukko(malli().AktiivinenAukko), 2);
    // Clicking the solved answer again records nothing more.
    valitse(1);
    EXPECT_EQ(tulos(kohta).Väärät_vastaukset, 2);
    EXPECT_EQ(malli().Aukkoja_ratkaistu, 1);
    valitse(2);
    EXPECT_EQ(malli().Aukkoja_ratkaistu, -1);
    EXPECT_TRUE(näkyvä_teksti().contains(QStringLiteral("Ich heiße Anna und wohne in Wien.")))
        << näkyvä_teksti().toStdString();
}

// A wrong choice costs the gap points by the demo's penalty table: the gap
// answered right after one wrong choice earns less than the gap answered
// right at once, and the exercise's result is below full.
TEST_F(Valinnat, AWrongChoiceCostsTheGapPoints) {
    const QString asennus = QStringLiteral(OPSARO_INSTALL_DIR) + u'/';
    // The penalties come from the demo's own table, so it must be loaded, and the level set,
    // before an exercise is opened and its points are worked out.
    ASSERT_TRUE(
        exercise::Lataa_pistetaulukko(asennus + QStringLiteral("Data/Pisteet.qpz")).onnistui());
    exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_taso = 1;
    for (const int alalaji : {1, 2}) {
        SCOPED_TRACE(alalaji == 1 ? "Valinta1" : "Valinta2");
        kirjoita_harjoitus(1, valintalause(alalaji == 1 ? 5 : 6, {"heißt", "heißen"}, {"wohnst"}));
        platform::rng().seed(3);
        ASSERT_TRUE(avaa(8, alalaji, 1));
        // Guards the test itself: with a coefficient of zero a wrong choice would cost nothing,
        // and the comparison below could not hold.
        ASSERT_GT(exercise::Nykyinen_ajo().Pisteet.Hae_virhekerroin(exercise::Vastaus_väärin),
                  0.0f);
        const int eka = malli().Aukkotieto(1)->Pisteytyskohta;
        const int toka = malli().Aukkotieto(2)->Pisteytyskohta;
        ASSERT_NE(eka, toka);
        // Read before the first choice, as the full value to measure against. Both gaps must start
        // with the same points for the later comparison to mean anything.
        const float täydet = tulos(eka).Jäljellä_olevat_pisteet;
        ASSERT_GT(täydet, 0);
        ASSERT_FLOAT_EQ(tulos(toka).Jäljellä_olevat_pisteet, täydet);
        if (alalaji == 1) {
            valitse(kenttä(QStringLiteral("V#1#2")));
            // Lets the 1000 ms that follow a wrong Valinta1 choice run out before the next one.
            // Valinta2 below waits its own 1500 ms.
            aika.advance(1000);
            valitse(1);
            valitse(2);
        } else {
            malli().Lbl_YOVaihtoehto_DblClick(oikea_lappu(1, QStringLiteral("heißen")));
            aika.advance(1500);
            malli().Lbl_YOVaihtoehto_DblClick(oikea_lappu(1, QStringLiteral("heiße")));
            malli().Lbl_YOVaihtoehto_DblClick(oikea_lappu(2, QStringLiteral("wohne")));
        }
        ASSERT_TRUE(tulos(eka).Ratkaistu);
        ASSERT_TRUE(tulos(toka).Ratkaistu);
        EXPECT_EQ(tulos(eka).Väärät_vastaukset, 1);
        EXPECT_FLOAT_EQ(tulos(toka).Saadut_pisteet, täydet);
        EXPECT_LT(tulos(eka).Saadut_pisteet, täydet);
        // Two gaps at full points would give 2 * täydet. If a gap is worth 10, the exercise must
        // end below 20, because the first gap lost some.
        EXPECT_LT(tulos(0).Saadut_pisteet, 2 * täydet);
    }
}

TEST_F(Valinnat, Valinta2BuildsLabelsFromTheOptionsThatHaveText) {
    // An empty option between two others makes no label and loses none.
    kirjoita_harjoitus(1, valintalause(6, {"heißt", " ", "heißen"}, {}));
    for (std::uint32_t siemen = 1; siemen <= 6; ++siemen) {
        uusi_tapaus();
        kirjoita_harjoitus(1, valintalause(6, {"heißt", " ", "heißen"}, {}));
        platform::rng().seed(siemen);
        ASSERT_TRUE(avaa(8, 2, 1));
        const std::vector<int> eka = gapin_laput(1);
        // Two options with text and the answer make three; the blank one between them is skipped.
        ASSERT_EQ(eka.size(), 3u);
        QStringList tekstit;
        for (std::size_t j = 0; j < eka.size(); ++j) {
            const QString c = malli().Lbl_YOVaihtoehto[std::size_t(eka[j])].Kuvateksti;
            // The letters follow the place in the group, a then b then c, so the skipped option
            // leaves no hole in them.
            EXPECT_EQ(c.left(3), QString(QChar(u'a' + int(j))) + QStringLiteral(") "));
            tekstit << c.mid(3);
        }
        // Sorted because the order is drawn anew for the seed: the test asks which texts are
        // offered, not where they stand.
        tekstit.sort();
        EXPECT_EQ(tekstit, (QStringList{"heiße", "heißen", "heißt"}));
        // A gap without options offers its answer alone.
        ASSERT_EQ(gapin_laput(2).size(), 1u);
        EXPECT_EQ(malli().Lbl_YOVaihtoehto[std::size_t(gapin_laput(2)[0])].Kuvateksti,
                  QStringLiteral("a) wohne"));
    }
}

TEST_F(Valinnat, Valinta2CommitsAWrongAndThenTheRightLabel) {
    kirjoita_harjoitus(1, valintalause(6, {"heißt", "heißen"}, {"wohnst"}));
    ASSERT_TRUE(avaa(8, 2, 1));
    EXPECT_EQ(malli().Valittu_lappu, 0) << "the first label starts selected";
    EXPECT_EQ(malli().Lbl_YOVaihtoehto[0].Väri, malli().Aukkovärit.Väri_valittu);
    // The window holds as many labels as the model, so an index from one list can be used in the
    // other, as the colour check below does.
    ASSERT_EQ(ikkuna->vaihtoehdot.size(), malli().Lbl_YOVaihtoehto.size());
    const int oikea = oikea_lappu(1, QStringLiteral("heiße"));
    const int väärä = oikea_lappu(1, QStringLiteral("heißen"));
    const int kohta = malli().Aukkotieto(1)->Pisteytyskohta;

    malli().Lbl_YOVaihtoehto_DblClick(väärä);
    EXPECT_EQ(tulos(kohta).Väärät_vastaukset, 1);
    // The index of the wrong label is kept as the highlighted place until the timer ticks; -1
    // afterwards means that nothing is highlighted.
    EXPECT_EQ(malli().Korostettu_kohta, väärä);
    EXPECT_EQ(ikkuna->vaihtoehdot[std::size_t(väärä)].Väri, malli().Aukkovärit.Väri_väärä);
    EXPECT_EQ(malli().Aukkoajastimet.Timer1.Interval(), 1500);
    aika.advance(1500);
    EXPECT_EQ(malli().Korostettu_kohta, -1);
    EXPECT_EQ(malli().Lbl_YOVaihtoehto[std::size_t(väärä)].Väri, malli().Aukkovärit.Väri_valittu)
        << "still the selected label after the tick";

    malli().Lbl_YOVaihtoehto_DblClick(oikea);
    EXPECT_EQ(malli().Aukkokentät[1].Ratkaistu, -1);
    EXPECT_TRUE(ikkuna->perusinfot.last().contains(QStringLiteral("Ratkaistu: #v1001 / 2")));
    EXPECT_TRUE(tulos(kohta).Ratkaistu);
    EXPECT_EQ(tulos(kohta).Väärät_vastaukset, 1);
    EXPECT_EQ(aukko(1), QStringLiteral("heiße"));
    // The solved gap's labels are hidden but not taken out of the list, so the indices of the next
    // gap's labels do not move.
    for (int i : gapin_laput(1))
        EXPECT_FALSE(malli().Lbl_YOVaihtoehto[std::size_t(i)].Näkyvissä);
    EXPECT_FALSE(malli().Lbl_Vihje[1].Käytössä);
    // The next gap is active with its first label selected.
    EXPECT_EQ(malli().AktiivinenAukko, 2);
    EXPECT_EQ(malli().Lbl_YOVaihtoehto[std::size_t(malli().Valittu_lappu)].Aukko, 2);
    EXPECT_TRUE(malli().Lbl_YOVaihtoehto[std::size_t(malli().Valittu_lappu)].Näkyvissä);
}

TEST_F(Valinnat, Valinta2KeysChooseAndEnterCommitsOnlyAShownSelectedLabel) {
    kirjoita_harjoitus(1, valintalause(6, {"heißt"}, {"wohnst"}));
    ASSERT_TRUE(avaa(8, 2, 1));
    const int kohta1 = malli().Aukkotieto(1)->Pisteytyskohta;
    const int kohta2 = malli().Aukkotieto(2)->Pisteytyskohta;
    // Down and Up stay within the active gap's labels.
    ikkuna->näppäin(platform::vkDown);
    EXPECT_EQ(malli().Valittu_lappu, 1);
    ikkuna->näppäin(platform::vkDown);
    // Gap 1 has labels 0 and 1. A second Down would reach 2, which belongs to gap 2, so the
    // selection stays where it is.
    EXPECT_EQ(malli().Valittu_lappu, 1);
    ikkuna->näppäin(platform::vkUp);
    EXPECT_EQ(malli().Valittu_lappu, 0);
    // A letter chooses the label of that letter; other keys type nothing.
    const QString ennen = näkyvä_teksti();
    const int oikea = oikea_lappu(1, QStringLiteral("heiße"));
    kirjain(oikea);
    ikkuna->näppäin('X', 0, 'x');
    // With two labels only a and b choose anything, so the x after the letter must leave the
    // selection alone.
    EXPECT_EQ(malli().Valittu_lappu, oikea);
    EXPECT_EQ(näkyvä_teksti(), ennen);
    ikkuna->näppäin(platform::vkReturn, 0, 13);
    EXPECT_EQ(malli().Aukkokentät[1].Ratkaistu, -1);
    EXPECT_EQ(malli().AktiivinenAukko, 2);
    kirjain(oikea_lappu(2, QStringLiteral("wohne")));
    ikkuna->näppäin(platform::vkReturn, 0, 13);
    EXPECT_EQ(malli().Aukkoja_ratkaistu, -1);
    // Every label is gone now: Enter beeps and records nothing.
    const exercise::KohtaTulos t1 = tulos(kohta1);
    // Copies, not references: tulos() returns the live result, and a reference would compare equal
    // to itself whatever Enter had recorded.
    const exercise::KohtaTulos t2 = tulos(kohta2);
    ikkuna->näppäin(platform::vkReturn, 0, 13);
    EXPECT_EQ(ikkuna->äänimerkit, 1);
    EXPECT_EQ(tulos(kohta1).Väärät_vastaukset, t1.Väärät_vastaukset);
    EXPECT_EQ(tulos(kohta2).Väärät_vastaukset, t2.Väärät_vastaukset);
}

TEST_F(Valinnat, Valinta2LabelDroppedOnItsOwnGapIsCommitted) {
    kirjoita_harjoitus(1, valintalause(6, {"heißt"}, {"wohnst"}));
    ASSERT_TRUE(avaa(8, 2, 1));
    const int oikea = oikea_lappu(1, QStringLiteral("heiße"));
    // On another gap: that gap becomes active, nothing is judged.
    malli().Valinta2_pudotus(oikea, malli().Aukkokentät[2].Aukon_alku + 1);
    // The drop is given as a label index and a position in the text. The gap under that position
    // decides: a label of gap 1 dropped on gap 2 only moves the active gap there.
    EXPECT_EQ(malli().AktiivinenAukko, 2);
    EXPECT_EQ(malli().Aukkokentät[1].Ratkaistu, 0);
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[0].Väärät_vastaukset, 0);
    // On plain text: nothing.
    malli().Valinta2_pudotus(oikea, 0);
    EXPECT_EQ(malli().Aukkokentät[1].Ratkaistu, 0);
    malli().Valinta2_pudotus(oikea, malli().Aukkokentät[1].Aukon_alku + 1);
    // Gap 2 was still the active one before this drop, so a label can be committed on its own gap
    // without that gap being active first.
    EXPECT_EQ(malli().Aukkokentät[1].Ratkaistu, -1);
    EXPECT_EQ(aukko(1), QStringLiteral("heiße"));
    EXPECT_TRUE(malli().Siirrettävä_sana.isEmpty());
}

TEST_F(Valinnat, Valinta2LabelsStandBesideTheirGapAndHideWhenItLeavesTheColumn) {
    kirjoita_harjoitus(1, valintalause(6, {"heißt"}, {"wohnst"}));
    ASSERT_TRUE(avaa(8, 2, 1));
    const int ylä = malli().Laske_aukon_sijainti(1, 2);
    EXPECT_TRUE(malli().Lbl_Vihje[1].Näkyvissä);
    EXPECT_EQ(malli().Lbl_Vihje[1].Ylä, ylä);
    EXPECT_EQ(malli().Lbl_Vihje[1].Vasen, 50);
    const std::vector<int> laput = gapin_laput(1);
    EXPECT_EQ(malli().Lbl_YOVaihtoehto[std::size_t(laput[0])].Ylä, ylä);
    // The labels are stacked without a space between them: with the first at 100 and 20 high, the
    // second stands at 120.
    EXPECT_EQ(malli().Lbl_YOVaihtoehto[std::size_t(laput[1])].Ylä,
              ylä + malli().Lbl_YOVaihtoehto[std::size_t(laput[0])].Korkeus);
    // Scrolled so that the gap is above the text: its labels hide.
    ikkuna->teksti.setScrollTop(ylä + 5000);
    // Called directly after the scrolling, since the labels' places are worked out from where the
    // gap now stands in the view.
    malli().Sijoita_vaihtoehdot();
    EXPECT_FALSE(malli().Lbl_Vihje[1].Näkyvissä);
    for (int i : laput)
        EXPECT_FALSE(malli().Lbl_YOVaihtoehto[std::size_t(i)].Näkyvissä);
}

} // namespace
} // namespace gapfill_tests
