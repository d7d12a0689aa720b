// The gap-fill window on the rich-text control: it opens an exercise,
// lays out its columns, takes keys through the control as a learner types
// them, keeps the caret in the gap, and leaves through its bar commands.
#include "../fixture.h"
#include "harjoitusajo.h"
#include "ikkunan_ymparisto.h"

#include "common/fake_contracts.h"
#include "exercise/lopeta_harjoitus.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/oppilasistunto.h"
#include "exercise/oppilastiedot.h"
#include "gapfill/aukkotaulukko.h"
#include "gapfill/aukkotila.h"
#include "gapfill/aukkotyyppi.h"
#include "gapfill/ui/frmaukko.h"
#include "platform/richtext_view.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

namespace gapfill_tests {
namespace {

using namespace gapfill;
using gapfill::ui::FrmAukko;

class Aukkoikkunatesti : public Aukkotesti, protected Ikkunan_ympäristö {
  protected:
    void SetUp() override {
        Aukkotesti::SetUp();
        // The real window replaces the fake one.
        ikkuna.reset();
        kirjoita_harjoitus(1, yksi_lause());
    }

    FrmAukko& avaa_ikkuna(int numero = 1, int tyyppi = 6, int alalaji = 1) {
        auto& h = exercise::Nykyinen_ajo().Nykyinen_harjoitus;
        h.Harjoituksen_tyyppi = std::int16_t(tyyppi);
        h.Harjoituksen_alalaji = std::int16_t(alalaji);
        h.Harjoituksen_numero = std::int16_t(numero);
        h.Harjoituksen_otsikko = QStringLiteral("1. Testi");
        FrmAukko& w = ui::Luo_aukkoikkuna(testing_support::Harjoitusajo(), ajotila);
        w.show();
        return w;
    }

    platform::RichTextView& teksti(FrmAukko& w) { return w.TXa_näkymä(); }
    QString gap(FrmAukko& w, int k) {
        const auto& a = malli().Aukkokentät.at(std::size_t(k));
        QString t = teksti(w).document().textRange(a.Aukon_alku, a.Aukon_loppu - a.Aukon_alku);
        t.replace(QChar(0xA0), u'_');
        return t;
    }
};

// The message of a missing picture filter is shown once in the run, not once
// per exercise: the screen keeps that it was shown across its windows.
TEST_F(Aukkoikkunatesti, ThePictureFilterMessageIsShownOnceInTheRun) {
    for (int kerta = 1; kerta <= 2; ++kerta) {
        SCOPED_TRACE(kerta);
        FrmAukko& w = avaa_ikkuna();
        bool peruttu = false;
        w.TXa_näkymä().events.error(20057, QStringLiteral("JPEG"), peruttu);
        EXPECT_TRUE(peruttu);
    }
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_EQ(viestit.shown[0].title, QStringLiteral("Tarvittava kuvafiltteri puuttuu!"));
}

TEST_F(Aukkoikkunatesti, OpensTheExerciseWithItsHeadAndTheFirstGapActive) {
    FrmAukko& w = avaa_ikkuna();
    EXPECT_EQ(malli().AukkoTyyppi, Aukko1);
    EXPECT_EQ(malli().Näytön_tila.Näyttö_alustettu, -1);
    EXPECT_EQ(malli().AktiivinenAukko, 1);
    EXPECT_TRUE(teksti(w).isVisible());
    EXPECT_FALSE(w.kansi_näkyvissä());
    EXPECT_TRUE(teksti(w).document().text().contains(QStringLiteral("Lisäohje")));
    // Aukko1 has no label column: text at the left, its scroll bar right of it.
    EXPECT_FALSE(w.fC().isVisible());
    EXPECT_EQ(w.fA().x(), w.width() / 200);
    EXPECT_EQ(w.TX_Scrolli().x(), w.fA().geometry().right() + 1);
    EXPECT_TRUE(w.Perusinfoteksti().contains(QStringLiteral("Ratkaistu: ")));
    // A second show changes neither the text nor the active gap.
    const QString ennen = teksti(w).document().text();
    w.hide();
    w.show();
    EXPECT_EQ(teksti(w).document().text(), ennen);
    EXPECT_EQ(malli().AktiivinenAukko, 1);
}

TEST_F(Aukkoikkunatesti, KeysTypedIntoTheControlAnswerTheGapsInTurn) {
    FrmAukko& w = avaa_ikkuna();
    platform::RichTextView& tx = teksti(w);
    // The caret starts at the top of the text: the first key brings it into
    // the active gap and is typed there.
    EXPECT_EQ(tx.document().selStart(), 0);
    QTest::keyClicks(&tx, QStringLiteral("heiße"));
    EXPECT_TRUE(gap(w, 1).startsWith(QStringLiteral("_heiße_"))) << gap(w, 1).toStdString();
    QTest::keyClick(&tx, Qt::Key_Return);
    EXPECT_EQ(malli().Aukkokentät[1].Ratkaistu, -1);
    EXPECT_EQ(malli().Aukkoja_ratkaistu, 1);
    EXPECT_EQ(malli().AktiivinenAukko, 2);
    EXPECT_TRUE(w.Perusinfoteksti().contains(QStringLiteral("Tulos: #v10050.0")));
    // The mouse over the text column brings the standing line up to date.
    QMouseEvent liike(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&w.fA(), &liike);
    EXPECT_TRUE(w.Perusinfoteksti().contains(QStringLiteral("Ratkaistu: #v1001 / 2")))
        << w.Perusinfoteksti().toStdString();
    // A wrong answer stays open and keeps the gap active.
    QTest::keyClicks(&tx, QStringLiteral("lebt"));
    QTest::keyClick(&tx, Qt::Key_Return);
    EXPECT_EQ(malli().Aukkokentät[2].Ratkaistu, 0);
    EXPECT_EQ(malli().AktiivinenAukko, 2);
}

TEST_F(Aukkoikkunatesti, DeletionKeysNeverCrossTheGapBoundary) {
    FrmAukko& w = avaa_ikkuna();
    platform::RichTextView& tx = teksti(w);
    const int pituus = tx.document().length();
    const QString ennen = gap(w, 1);
    // At the inside start Backspace removes nothing; Left does not leave the gap.
    QTest::keyClick(&tx, Qt::Key_Backspace);
    QTest::keyClick(&tx, Qt::Key_Left);
    EXPECT_EQ(tx.document().length(), pituus);
    EXPECT_EQ(gap(w, 1), ennen);
    QTest::keyClicks(&tx, QStringLiteral("ab"));
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(&tx, Qt::Key_Backspace);
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(&tx, Qt::Key_Delete);
    const QString jäljellä = gap(w, 1);
    EXPECT_TRUE(jäljellä.startsWith(u'_') && jäljellä.endsWith(u'_')) << jäljellä.toStdString();
    EXPECT_EQ(malli().Hae_aukko_kohdasta(tx.document().selStart()), 1);
    // Ctrl+V, Ctrl+Z and Ctrl+X do nothing to the text.
    const QString teksti_nyt = tx.document().text();
    QTest::keyClick(&tx, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&tx, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&tx, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(tx.document().text(), teksti_nyt);
}

TEST_F(Aukkoikkunatesti, TabMovesBetweenTheOpenGaps) {
    FrmAukko& w = avaa_ikkuna();
    platform::RichTextView& tx = teksti(w);
    QTest::keyClick(&tx, Qt::Key_Tab);
    EXPECT_EQ(malli().AktiivinenAukko, 2);
    EXPECT_EQ(malli().Hae_aukko_kohdasta(tx.document().selStart()), 2);
    QTest::keyClick(&tx, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(malli().AktiivinenAukko, 1);
}

// A gap takes letters up to twice its longest answer, or ten more than that
// where that is longer; further letters are dropped.
TEST_F(Aukkoikkunatesti, AGapTakesLettersUpToItsLimit) {
    const struct {
        const char* vastaus;
        int kirjaimia; // letters the gap takes
    } tapaukset[] = {
        {"Ei", 12},
        {"Abendbrot", 19},
        {"Gartenzwerge", 24},
        {"Donaudampfschifffahrt", 42},
    };
    // Short gaps after them keep the placeholders of every gap short: the
    // letters typed replace those first.
    QStringList vastaukset;
    for (const auto& t : tapaukset)
        vastaukset << QString::fromUtf8(t.vastaus);
    for (int i = 0; i < 20; ++i)
        vastaukset << QStringLiteral("a");
    QString rivi, lause;
    QJsonArray aukot;
    for (int i = 0; i < vastaukset.size(); ++i) {
        rivi += QStringLiteral(" [%1:%2],").arg(i + 1).arg(vastaukset[i]);
        lause += u' ' + vastaukset[i] + u',';
        aukot.append(aukkolähde(i + 1, QJsonArray{vastaukset[i]}));
    }
    kirjoita_harjoitus(2, QJsonObject{{QStringLiteral("aaninumero"), 1},
                                      {QStringLiteral("teksti"), QJsonArray{"Ich sehe" + rivi}},
                                      {QStringLiteral("jaksot"), QJsonArray{"Ich sehe" + lause}},
                                      {QStringLiteral("aukot"), aukot}});
    FrmAukko& w = avaa_ikkuna(2);
    platform::RichTextView& tx = teksti(w);
    for (std::size_t i = 0; i < std::size(tapaukset); ++i) {
        SCOPED_TRACE(tapaukset[i].vastaus);
        const int n = int(i) + 1;
        ASSERT_EQ(malli().AktiivinenAukko, n);
        QTest::keyClicks(&tx, QString(60, u'x'));
        EXPECT_EQ(gap(w, n).count(u'x'), tapaukset[i].kirjaimia) << gap(w, n).toStdString();
        QTest::keyClick(&tx, Qt::Key_Tab);
    }
}

TEST_F(Aukkoikkunatesti, AMissingFileLeavesTheWindowEmptyWithItsText) {
    FrmAukko& w = avaa_ikkuna(7);
    EXPECT_EQ(malli().AukkoTyyppi, Ei_harjoitusta);
    EXPECT_EQ(teksti(w).document().text(), QStringLiteral("Tehtävän tiedostoa ei ole"));
    EXPECT_TRUE(teksti(w).isVisible());
    EXPECT_FALSE(w.kansi_näkyvissä());
}

TEST_F(Aukkoikkunatesti, TheBackCommandStoresTheResultAndUnloadsTheWindow) {
    FrmAukko& w = avaa_ikkuna();
    QTest::keyClick(&teksti(w), Qt::Key_Tab); // to gap 2 and back: the caret is in gap 1
    QTest::keyClick(&teksti(w), Qt::Key_Tab);
    QTest::keyClicks(&teksti(w), QStringLiteral("heiße"));
    QTest::keyClick(&teksti(w), Qt::Key_Return);
    QPointer<FrmAukko> ikkuna_auki(&w);
    w.ppPalaa();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(ui::Aukkoikkuna_auki(), nullptr);
    EXPECT_EQ(palautteet.näytetyt, std::vector<int>{-1});
    const auto& t = exercise::Oppilaan_istunto().Oppilaan_tiedot();
    ASSERT_GT(t.Suorituskerrat.size(), 1u);
    EXPECT_EQ(t.Suorituskerrat[1], 1);
    EXPECT_FLOAT_EQ(float(t.Parhaat_tulokset[1]), 50.0f);
    EXPECT_EQ(lopetus.saves, 1);
    // The window goes once its handler has returned, and the engine forgets it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ikkuna_auki.isNull());
    EXPECT_EQ(ui::Aukkoikkuna_auki(), nullptr);
}

TEST_F(Aukkoikkunatesti, ColumnsFollowTheTextColumnSetting) {
    // The label column only exists for the subtypes with labels; without it
    // the text starts at the left whatever the setting.
    startup::Konteksti().Käyttäjäasetukset.Tekstisarake_vasemmalla = 0;
    FrmAukko& w = avaa_ikkuna();
    EXPECT_EQ(w.fA().x(), w.width() / 200);
    const int leveys = w.fA().width();
    w.Skaalaa_AukkoNäyttö();
    EXPECT_EQ(w.fA().width(), leveys);
}

} // namespace
} // namespace gapfill_tests

namespace gapfill_tests {
namespace {

// The first answer typed after the window has settled (its refresh timer
// has run) is checked by the first Enter, in each typing subtype.
struct Kirjoituslaji {
    int tyyppi;
    int alalaji;
    std::int16_t aukkotyyppi;
};

class Ensimmainen_vastaus : public Aukkoikkunatesti,
                            public ::testing::WithParamInterface<Kirjoituslaji> {};

TEST_P(Ensimmainen_vastaus, IsCheckedByTheFirstEnter) {
    const Kirjoituslaji laji = GetParam();
    QJsonObject lähde = yksi_lause();
    lähde[QStringLiteral("aukot")] =
        QJsonArray{aukkolähde(1, QJsonArray{"heiße"}, QJsonArray{0, 2, 4}),
                   aukkolähde(2, QJsonArray{"wohne"}, QJsonArray{0, 2, 4})};
    kirjoita_harjoitus(2, lähde);
    FrmAukko& w = avaa_ikkuna(2, laji.tyyppi, laji.alalaji);
    ASSERT_EQ(malli().AukkoTyyppi, laji.aukkotyyppi);
    aika.advance(200);
    platform::RichTextView& tx = teksti(w);
    QTest::keyClicks(&tx, QStringLiteral("heiße"));
    aika.advance(300);
    QTest::keyClick(&tx, Qt::Key_Return);
    EXPECT_EQ(malli().Aukkokentät[1].Ratkaistu, -1) << gap(w, 1).toStdString();
    EXPECT_EQ(malli().AktiivinenAukko, 2);
}

INSTANTIATE_TEST_SUITE_P(Lajit, Ensimmainen_vastaus,
                         ::testing::Values(Kirjoituslaji{6, 1, Aukko1}, Kirjoituslaji{7, 1, Cloze1},
                                           Kirjoituslaji{7, 3, Cloze3}));

} // namespace
} // namespace gapfill_tests
