// The gap-fill window's choice labels and rule-video button on screen, and
// the first key typed into a freshly opened window.
#include "../fixture.h"
#include "harjoitusajo.h"
#include "ikkunan_ymparisto.h"
#include "tekstin_vari.h"

#include "common/fake_contracts.h"
#include "common/modaaliajuri.h"
#include "exercise/lopeta_harjoitus.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/pisteytys.h"
#include "exercise/ui/aanivalmistelu.h"
#include "exercise/ui/modaalinen.h"
#include "gapfill/aukkotaulukko.h"
#include "gapfill/aukkotila.h"
#include "gapfill/aukkotyyppi.h"
#include "gapfill/ui/frmaukko.h"
#include "gapfill/valinnat.h"
#include "help/saanto_fixture.h"
#include "help/ui/saanto_ikkuna.h"
#include "platform/clock.h"
#include "platform/colors.h"
#include "platform/kuvakontrollit.h"
#include "platform/richtext_view.h"
#include "platform/twips.h"
#include "startup/konteksti.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <functional>

namespace gapfill_tests {
namespace {

using namespace gapfill;
using gapfill::ui::FrmAukko;

// Drives real gap-fill windows with synthetic mouse and key events, then checks both what stands
// on screen and the model behind it. A test writes its exercise first, then a fixture's
// avaa_ikkuna sets the same number as the current exercise, builds the window and shows it. The
// first fixture covers typing, choice labels and the rule viewer, with a modal driver that hides
// the viewer at once so that no test blocks on it. The second covers numbered choices inside the
// text, where field offsets come from the model and are read anew after each change.
class Valintaikkuna : public Aukkotesti, protected Ikkunan_ympäristö {
  protected:
    void SetUp() override {
        Aukkotesti::SetUp();
        ikkuna.reset();
    }
    void TearDown() override {
        // The viewer goes before the media windows are unset, and both before the base teardown.
        // The pointers set in kirjoita_sääntömedia lead to members of this fixture and would
        // dangle in the next test if they stayed.
        help::ui::Pura_sääntö();
        help::ui::Aseta_sääntömediaikkunat(nullptr, nullptr);
        media::Aseta_optiset_levyt({});
        Aukkotesti::TearDown();
    }
    // The number must be the one given to kirjoita_harjoitus. Type and subtype together decide the
    // gap type: 8 and 2 give Valinta2, 10 and 1 give Aukko1. The window is shown but not yet
    // painted on return, so work tied to the first paint is still to come.
    FrmAukko& avaa_ikkuna(int numero, int tyyppi, int alalaji) {
        auto& h = exercise::Nykyinen_ajo().Nykyinen_harjoitus;
        h.Harjoituksen_tyyppi = std::int16_t(tyyppi);
        h.Harjoituksen_alalaji = std::int16_t(alalaji);
        h.Harjoituksen_numero = std::int16_t(numero);
        h.Harjoituksen_levy = 1;
        h.Harjoituksen_otsikko = QStringLiteral("1. Testi");
        FrmAukko& w = ui::Luo_aukkoikkuna(testing_support::Harjoitusajo(), ajotila);
        w.show();
        return w;
    }
    // The rule media of exercise 17, as the rule viewer's own tests make it.
    void kirjoita_sääntömedia() {
        // The slash belongs to the folder name, because file names are joined to it as they are.
        const QString kansio = dir.path() + u'/';
        auto& a = startup::Konteksti().Ohjelma_asetukset;
        a.Saanto = kansio;
        a.Saanto2.clear();
        // An empty list stands in for the optical drives, so the drives of the machine running the
        // tests play no part.
        media::Aseta_optiset_levyt([] { return QStringList{}; });
        const auto kirjoita = [&](const QString& nimi, const QByteArray& tavut) {
            testing_support::writeFile(kansio + nimi, tavut);
        };
        kirjoita(QStringLiteral("GERPicDat.dat"),
                 help::Muodosta_PicDat(builder::sääntömediatJsonista(
                     QJsonDocument::fromJson(saanto_testit::kSääntölähde).object())));
        kirjoita(QStringLiteral("GER2s1a.snd"), QByteArray(64, 'x'));
        media::Ääniindeksitietue t;
        // Both tables are marked as present with lower bound 1, so the single row pushed below is
        // number 1. The first table is present but has no rows.
        t.Harjoitusvälit.olemassa = true;
        t.Harjoitusvälit.alaraja = 1;
        t.Äänijaksot.olemassa = true;
        t.Äänijaksot.alaraja = 1;
        t.Äänijaksot.rivit.push_back({701, 10000, 20000, 1});
        kirjoita(QStringLiteral("GER2s1a.in2"), media::Muodosta_ääniindeksi(t));
        kirjoita(QStringLiteral("GER007.mpg"), QByteArray(16, 'v'));
        video.pituus = 5000;
        help::ui::Aseta_sääntömediaikkunat(&video, &ääni);
    }
    // Text of field k between its current offsets, end exclusive. No-break spaces come back as
    // underscores, so that an expectation can show the padding, as in "_x".
    QString gap(FrmAukko& w, int k) {
        const auto& a = malli().Aukkokentät.at(std::size_t(k));
        QString t = w.TXa_näkymä().document().textRange(a.Aukon_alku, a.Aukon_loppu - a.Aukon_alku);
        t.replace(QChar(0xA0), u'_');
        return t;
    }

    // Shows a modal window and hides it again at once, noting what was open.
    testing_support::FakeModalDriver ajuri{
        {.show = true, .after = testing_support::FakeModalDriver::After::Hide}};
    // Members rather than locals of a test, so that they outlive the body and are still there when
    // TearDown unsets the pointers to them.
    saanto_testit::FakeMediaikkuna video;
    saanto_testit::FakeMediaikkuna ääni;
};

TEST_F(Valintaikkuna, TheFirstKeyTypedAfterOpeningGoesIntoTheFirstGap) {
    kirjoita_harjoitus(1, yksi_lause());
    FrmAukko& w = avaa_ikkuna(1, 6, 1);
    platform::RichTextView& tx = w.TXa_näkymä();
    // The caret must start outside the gap, or the test would not show that the key is led into
    // it.
    ASSERT_EQ(tx.document().selStart(), 0);
    QTest::keyClick(&tx, Qt::Key_X);
    EXPECT_TRUE(gap(w, 1).startsWith(QStringLiteral("_x"))) << gap(w, 1).toStdString();
    // One padding character stays in front of the typed one: with a gap starting at 10, the
    // padding is at 10, x at 11 and the caret at 12.
    EXPECT_EQ(tx.document().selStart(), malli().Aukkokentät[1].Aukon_alku + 2);
}

TEST_F(Valintaikkuna, Valinta2LabelsStandInTheColumnAndCommitByDoubleClick) {
    QJsonObject lähde = yksi_lause();
    QJsonObject a1 = aukkolähde(1, QJsonArray{"heiße"}, QJsonArray{6});
    a1.insert(QStringLiteral("vaihtoehdot"), QJsonArray{QJsonArray{"heißt", 0}});
    QJsonObject a2 = aukkolähde(2, QJsonArray{"wohne"}, QJsonArray{6});
    a2.insert(QStringLiteral("vaihtoehdot"), QJsonArray{QJsonArray{"wohnst", 0}});
    lähde[QStringLiteral("aukot")] = QJsonArray{a1, a2};
    kirjoita_harjoitus(3, lähde);
    FrmAukko& w = avaa_ikkuna(3, 8, 2);
    ASSERT_EQ(malli().AukkoTyyppi, Valinta2);
    EXPECT_TRUE(w.fC().isVisible());
    // Two gaps with one answer and one wrong option each make four labels. The first two belong to
    // gap 1, which the search below relies on.
    ASSERT_EQ(w.Lbl_YOVaihtoehto().size(), 4u);
    QLabel* eka = w.Lbl_YOVaihtoehto()[0];
    EXPECT_TRUE(eka->isVisible());
    EXPECT_TRUE(eka->text().startsWith(QStringLiteral("a) ")));
    EXPECT_EQ(eka->parentWidget(), &w.fC());
    // A double click on the right label of gap 1 solves it; its labels go.
    int oikea = -1;
    // The order within a gap's pair is not assumed, so the right label is found by its ending,
    // after the letter prefix.
    for (int i = 0; i < 2; ++i)
        if (w.Lbl_YOVaihtoehto()[std::size_t(i)]->text().endsWith(QStringLiteral("heiße")))
            oikea = i;
    ASSERT_GE(oikea, 0);
    QLabel* lappu = w.Lbl_YOVaihtoehto()[std::size_t(oikea)];
    // A real double click is preceded by a plain click, so both are sent in that order.
    QTest::mouseClick(lappu, Qt::LeftButton);
    QTest::mouseDClick(lappu, Qt::LeftButton);
    // Truth is stored as -1 in these model fields, not as 1.
    EXPECT_EQ(malli().Aukkokentät[1].Ratkaistu, -1);
    EXPECT_FALSE(lappu->isVisible());
    EXPECT_EQ(malli().AktiivinenAukko, 2);
    // Enter commits the selected label of gap 2, whichever it is.
    const int valittu = malli().Valittu_lappu;
    QTest::keyClick(&w.TXa_näkymä(), Qt::Key_Return);
    // Either label may be the selected one, so both outcomes are checked. The right one solves the
    // last open gap and with it the exercise; the wrong one counts one wrong answer and leaves the
    // gap open.
    if (w.Lbl_YOVaihtoehto()[std::size_t(valittu)]->text().endsWith(QStringLiteral("wohne"))) {
        EXPECT_EQ(malli().Aukkoja_ratkaistu, -1);
    } else {
        EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[0].Väärät_vastaukset, 1);
        EXPECT_EQ(malli().Aukkokentät[2].Ratkaistu, 0);
    }
}

TEST_F(Valintaikkuna, RuleButtonOpensTheViewerAndBackReleasesIt) {
    kirjoita_sääntömedia();
    kirjoita_harjoitus(17, yksi_lause());
    bool nappi_pois = false;
    // Runs while the viewer is up, the one moment when the button's disabled state can be seen; it
    // is enabled again once the viewer closes. It must be set before the window opens, because the
    // first viewing comes without a click.
    ajuri.onShow = [&](QWidget&) {
        if (auto* w = ui::Aukkoikkuna_auki()) nappi_pois = !w->Pic_sääntö().isEnabled();
    };
    FrmAukko& w = avaa_ikkuna(17, 10, 1);
    ASSERT_EQ(malli().AukkoTyyppi, Aukko1);
    EXPECT_TRUE(w.Pic_sääntö().isVisible());
    // A rule exercise shows the viewer once the window stands painted.
    EXPECT_TRUE(ajuri.shown.empty()) << "before the window was painted";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ajuri.shown.empty(); }, 5000));
    ASSERT_EQ(ajuri.shown.size(), 1u);
    EXPECT_EQ(ajuri.shown[0].data(), help::ui::Sääntöikkuna());
    EXPECT_TRUE(nappi_pois) << "the button is off while the viewer is open";
    EXPECT_TRUE(w.Pic_sääntö().isEnabled());
    // The button opens the same viewer again.
    QTest::mouseClick(&w.Pic_sääntö(), Qt::LeftButton);
    // No wait is needed here: the click opens the viewer directly, and the driver hides it before
    // the click returns.
    ASSERT_EQ(ajuri.shown.size(), 2u);
    EXPECT_EQ(ajuri.shown[1].data(), ajuri.shown[0].data());
    // Going back releases it.
    w.ppPalaa();
    EXPECT_EQ(help::ui::Sääntöikkuna(), nullptr);
}

TEST_F(Valintaikkuna, NoLineOfTheTextRunsUnderTheRuleButton) {
    kirjoita_sääntömedia();
    QJsonObject lähde = yksi_lause();
    // Long enough to wrap into several lines, so that some of them stand beside the button.
    lähde[QStringLiteral("alkuteksti")] = QStringLiteral(
        "Katso ensin video. Kirjoita sitten adjektiivi oikeassa vertailumuodossa. Perusmuoto "
        "näkyy aukon yläpuolella, ja sen vieressä on vielä pitkä selitys, joka jatkuu ja jatkuu.");
    kirjoita_harjoitus(17, lähde);
    FrmAukko& w = avaa_ikkuna(17, 10, 1);
    QApplication::processEvents();
    platform::RichTextView& tx = w.TXa_näkymä();
    const QRect nappi = w.Pic_sääntö().geometry();
    ASSERT_TRUE(w.Pic_sääntö().isVisible());
    const int pituus = tx.document().length();
    // Makes sure that the long opening text really reached the window before its lines are
    // measured.
    ASSERT_GT(pituus, 150);
    int rinnalla = 0;
    for (int p = 0; p < pituus; ++p) {
        const QPoint k = tx.caretPoint(p);
        // Line positions are in twips within the text view. Converted to pixels and moved by the
        // view's own place, they can be compared with the button's geometry.
        const int ylä = tx.y() + platform::twipsToPixels(tx.lineTop(p));
        const int ala = ylä + platform::twipsToPixels(tx.lineHeight(p));
        // Lines wholly above or below the button are free to use the full width. With the button's
        // top at 10, a line from 0 to 10 is skipped and one from 10 to 24 is checked.
        if (ala <= nappi.top() || ylä >= nappi.bottom()) continue;
        ++rinnalla;
        EXPECT_LT(tx.x() + platform::twipsToPixels(k.x()), nappi.left()) << p;
    }
    // Without this count the loop could pass by skipping every position.
    EXPECT_GT(rinnalla, 0) << "a line of the text stands level with the button";
}

// An empty list of shown windows right after opening proves nothing, since a rule exercise has one
// then too. The check therefore waits for the work after the paint.
TEST_F(Valintaikkuna, OtherExercisesHaveNoRuleButton) {
    kirjoita_harjoitus(1, yksi_lause());
    FrmAukko& w = avaa_ikkuna(1, 6, 1);
    // Painted, and the work after the paint done: no viewer came.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !exercise::ui::Jälkitöitä_jäljellä(w); }, 5000));
    EXPECT_FALSE(w.Pic_sääntö().isVisible());
    EXPECT_TRUE(ajuri.shown.empty());
}

} // namespace
} // namespace gapfill_tests

namespace gapfill_tests {
namespace {

using namespace gapfill;
using gapfill::ui::FrmAukko;

// "Ich [1:heiße] Anna, [2:wohne] in Wien und [3:lerne] Deutsch." as a
// numbered Valinta1 exercise, every gap with options.
QJsonObject numeroidut_valinnat() {
    const auto aukko = [](int n, const char* vastaus, const QStringList& vaihtoehdot) {
        QJsonObject a = aukkolähde(n, QJsonArray{QString::fromUtf8(vastaus)}, QJsonArray{5});
        QJsonArray v;
        for (const QString& t : vaihtoehdot)
            v.append(QJsonArray{t, 0});
        a.insert(QStringLiteral("vaihtoehdot"), v);
        return a;
    };
    // The numbers in the text's brackets pair with those of the gap entries. The option counts,
    // one, two and one, are relied on by ryhmät_paikallaan.
    return QJsonObject{
        {QStringLiteral("aaninumero"), 1},
        {QStringLiteral("numerointi"),
         QJsonObject{{QStringLiteral("aukko"), QJsonArray{0, 0, 0}},
                     {QStringLiteral("cloze"), QJsonArray{0, 0, 0}},
                     {QStringLiteral("valinta"), QJsonArray{1, 0, 0}}}},
        {QStringLiteral("teksti"),
         QJsonArray{"Ich [1:heiße] Anna, [2:wohne] in Wien und [3:lerne] Deutsch."}},
        {QStringLiteral("jaksot"), QJsonArray{"Ich heiße Anna, wohne in Wien und lerne Deutsch."}},
        {QStringLiteral("aukot"),
         QJsonArray{aukko(1, "heiße", {"heißt"}), aukko(2, "wohne", {"wohnst", "wohnen"}),
                    aukko(3, "lerne", {"lernst"})}}};
}

class Numeroidut : public Aukkotesti, protected Ikkunan_ympäristö {
  protected:
    void SetUp() override {
        Aukkotesti::SetUp();
        ikkuna.reset();
    }
    // Always type 8, subtype 1 and number 1, which give Valinta1, so the exercise has to be
    // written under number 1.
    FrmAukko& avaa_ikkuna() {
        auto& h = exercise::Nykyinen_ajo().Nykyinen_harjoitus;
        h.Harjoituksen_tyyppi = 8;
        h.Harjoituksen_alalaji = 1;
        h.Harjoituksen_numero = 1;
        h.Harjoituksen_levy = 1;
        h.Harjoituksen_otsikko = QStringLiteral("1. Testi");
        FrmAukko& w = ui::Luo_aukkoikkuna(testing_support::Harjoitusajo(), ajotila);
        w.show();
        return w;
    }
    static QString teksti(FrmAukko& w) { return w.TXa_näkymä().document().text(); }
    // A field's characters as they stand in the text.
    static QString kentässä(FrmAukko& w, std::size_t f) {
        const Aukkokenttä& a = w.Malli().Aukkokentät.at(f);
        return teksti(w).mid(a.Aukon_alku, a.Aukon_loppu - a.Aukon_alku);
    }
    // Two clicks in the middle of a field, as the learner chooses an option.
    static void valitse(FrmAukko& w, std::size_t f) {
        platform::RichTextView& tx = w.TXa_näkymä();
        const Aukkokenttä& a = w.Malli().Aukkokentät.at(f);
        // The point is worked out once, so the second click hits the same spot whatever the first
        // one redraws. A field from 20 to 25 is clicked at 22; the 4 pixels added below bring the
        // point down from the top edge of the line.
        const QPoint t = tx.caretPoint((a.Aukon_alku + a.Aukon_loppu) / 2);
        const QPoint p(platform::twipsToPixels(t.x()), platform::twipsToPixels(t.y()) + 4);
        QTest::mouseClick(tx.viewport(), Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseClick(tx.viewport(), Qt::LeftButton, Qt::NoModifier, p);
    }
    // The pair is the text colour first, then the background.
    static std::pair<std::uint32_t, std::uint32_t> väri(FrmAukko& w, int p, int n = 1) {
        return Tekstin_väri(w, p, n);
    }
    // Every unsolved gap: its number " (k)" and two no-break spaces right
    // before its group's "(", its own answer and every option in their fields.
    static void ryhmät_paikallaan(FrmAukko& w, const std::vector<int>& avoimet) {
        const QString NB(QChar(0xA0));
        const QString t = teksti(w);
        for (const int g : avoimet) {
            SCOPED_TRACE(g);
            const Aukkokenttä& a = w.Malli().Aukkokentät.at(std::size_t(g));
            ASSERT_EQ(a.Numeroitu, -1);
            // Ryhmän_alku counts back from the gap's start to the two no-break spaces before the
            // bracket. With a gap at 20 and a value of 12, those stand at 8 and 9 and the bracket
            // at 10.
            const int ryhmä = a.Aukon_alku - a.Ryhmän_alku + 2;
            const QString numero = QStringLiteral(" (%1)").arg(g) + NB + NB;
            EXPECT_EQ(t.mid(ryhmä, 2), QStringLiteral("(") + NB);
            // The group is white on its own background (in the shade on which
            // white reads), the number outside it.
            const std::uint32_t tausta =
                platform::Luettava_bgr(w.Malli().Aukkovärit.Tausta_vaihtoehto, {0xFFFFFF});
            EXPECT_EQ(väri(w, ryhmä), std::make_pair(std::uint32_t(0xFFFFFF), tausta));
            // Four back from the bracket is the digit itself: with the bracket at 10, " (2)" fills
            // 4 to 7 and the digit is at 6.
            EXPECT_NE(väri(w, ryhmä - 4).second, tausta);
            EXPECT_EQ(t.mid(ryhmä - numero.size(), numero.size()), numero) << t.toStdString();
            // Ryhmän_loppu counts forward from the gap's end to just past the closing bracket, so
            // the three characters read are the padding, the bracket and the sentence's own space.
            EXPECT_EQ(t.mid(a.Aukon_loppu + a.Ryhmän_loppu - 2, 3), NB + QStringLiteral(") "));
            EXPECT_EQ(kentässä(w, std::size_t(g)),
                      w.Malli().Aukkotieto(std::int16_t(g))->Vastaukset(0).Vastausteksti);
            int vaihtoehtoja = 0;
            for (std::size_t f = 1; f < w.Malli().Aukkokentät.size(); ++f) {
                const Aukkokenttä& o = w.Malli().Aukkokentät[f];
                // Marks read as V, gap and option, so "V#2#1" is option 1 of gap 2. Fields with
                // Poissa set no longer stand in the text and are passed over.
                if (!o.Merkki.startsWith(QStringLiteral("V#%1#").arg(g)) || o.Poissa != 0) continue;
                ++vaihtoehtoja;
                const auto j = std::int64_t(o.Merkki.section(u'#', 2).toInt());
                EXPECT_EQ(kentässä(w, f),
                          w.Malli().Aukkotieto(std::int16_t(g))->Vaihtoehdot(j).Vaihtoehtoteksti)
                    << o.Merkki.toStdString();
                // Inside the group.
                EXPECT_GT(o.Aukon_alku, ryhmä);
                EXPECT_LT(o.Aukon_loppu, a.Aukon_loppu + a.Ryhmän_loppu);
            }
            // Only gap 2 was written with two options. The count also catches an option that is
            // missing altogether, which the loop alone would not.
            EXPECT_EQ(vaihtoehtoja, g == 2 ? 2 : 1);
        }
    }
};

TEST_F(Numeroidut, Valinta1NumbersStandBeforeTheGroupsAndMoveToTheAnswerWhenSolved) {
    // Both sides of the draw for the options before and after the gap.
    for (const std::uint32_t siemen : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(siemen);
        // Each seed gets a fresh fixture. The framework's own SetUp comes before the first round
        // and its TearDown after the last, so the calls stay paired.
        TearDown();
        SetUp();
        kirjoita_harjoitus(1, numeroidut_valinnat());
        // Seeded before the window is built, so that the draw made on opening follows the seed.
        platform::rng().seed(siemen);
        FrmAukko& w = avaa_ikkuna();
        ASSERT_EQ(malli().AukkoTyyppi, Valinta1);
        ASSERT_EQ(malli().Aukkoja_yhteensä, 3);
        ryhmät_paikallaan(w, {1, 2, 3});
        // A fatal assertion in the helper leaves only the helper, so the test has to stop itself
        // here.
        if (HasFailure()) return;

        // A wrong option of the middle gap changes no place.
        std::size_t väärä = 0;
        for (std::size_t f = 1; f < malli().Aukkokentät.size(); ++f)
            if (malli().Aukkokentät[f].Merkki.startsWith(QStringLiteral("V#2#"))) väärä = f;
        // The search starts at 1, so 0 can only mean that no option of gap 2 was found.
        ASSERT_NE(väärä, 0u);
        valitse(w, väärä);
        EXPECT_EQ(malli().Aukkokentät[2].Ratkaistu, 0);
        // The list still holds gap 2, so both of its options, the wrong one just chosen included,
        // must remain on screen.
        ryhmät_paikallaan(w, {1, 2, 3});

        // Its answer: the group gives way to the answer and the number goes,
        // green and with one no-break space, in front of the word.
        const QString NB(QChar(0xA0));
        valitse(w, 2);
        ASSERT_EQ(malli().Aukkokentät[2].Ratkaistu, -1);
        EXPECT_TRUE(
            teksti(w).contains(QStringLiteral(", (2)") + NB + QStringLiteral(" wohne in Wien")))
            << teksti(w).toStdString();
        EXPECT_EQ(kentässä(w, 2), QStringLiteral("wohne"));
        const int n = int(teksti(w).indexOf(QStringLiteral("(2)")));
        EXPECT_EQ(väri(w, n, 3).first, malli().Aukkovärit.Väri_oikea);
        // The gaps before and after it keep their numbers and options in place.
        ryhmät_paikallaan(w, {1, 3});

        // Solved in the order 2, 3, 1, so that gaps both before and after a solved one are checked
        // after the text has changed length.
        valitse(w, 3);
        ryhmät_paikallaan(w, {1});
        valitse(w, 1);
        EXPECT_EQ(malli().Aukkoja_ratkaistu, -1);
        // Only the end is compared, as other text may stand before the sentence. By now every
        // bracketed group has given way to its number and answer.
        EXPECT_TRUE(teksti(w).endsWith(
            QStringLiteral("Ich (1)") + NB + QStringLiteral(" heiße Anna, (2)") + NB +
            QStringLiteral(" wohne in Wien und (3)") + NB + QStringLiteral(" lerne Deutsch.")))
            << teksti(w).toStdString();
        // No message is expected in the whole round, so each one shown is a failure. The list is
        // then emptied so that a later round does not report it again.
        for (const auto& v : viestit.shown)
            ADD_FAILURE() << v.text.toStdString();
        viestit.shown.clear();
    }
}

} // namespace
} // namespace gapfill_tests
