// The gap-fill window on the demo installation's own exercises, played with
// real mouse and key events: clicks into gaps, typing, and the word bank.
#include "../fixture.h"
#include "dictionary/sanastotila.h"
#include "harjoitusajo.h"
#include "ikkunan_ymparisto.h"
#include "tekstin_vari.h"

#include "builder/gap_writers.h"
#include "common/fake_contracts.h"
#include "common/modaaliajuri.h"
#include "dictionary/sanakirjan_avaus.h"
#include "exercise/harjoitukset.h"
#include "exercise/lopeta_harjoitus.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/pisteytys.h"
#include "exercise/ui/modaalinen.h"
#include "gapfill/aukkoharjoitus.h"
#include "gapfill/aukkotaulukko.h"
#include "gapfill/aukkotila.h"
#include "gapfill/aukkotyyppi.h"
#include "gapfill/lippuvahti.h"
#include "gapfill/tarkistus.h"
#include "gapfill/tulostus.h"
#include "gapfill/ui/frmaukko.h"
#include "gapfill/valinnat.h"
#include "help/ui/frmapu.h"
#include "help/ui/frmraportti.h"
#include "media/ajastimet.h"
#include "menu/palkkimalli.h"
#include "platform/colors.h"
#include "platform/drag.h"
#include "platform/popup_menu.h"
#include "platform/richtext_view.h"
#include "platform/twips.h"
#include "platform/vb.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"
#include "startup/lopetus.h"
#include "startup/ohjelmatila.h"
#include "startup/viestit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QPointer>
#include <QPrinter>

#include <QTest>
#include <climits>
#include <functional>
#include <set>

namespace gapfill_tests {
namespace {

using namespace gapfill;
using gapfill::ui::FrmAukko;

// Saves the window as the screen shows it when OPSARO_KUVAKANSIO names a folder.
void tallenna_kuva(QWidget& w, const QString& nimi) {
    const QString kansio = qEnvironmentVariable("OPSARO_KUVAKANSIO");
    if (kansio.isEmpty()) return;
    QDir().mkpath(kansio);
    QCoreApplication::processEvents();
    w.grab().save(QDir(kansio).filePath(nimi + QStringLiteral(".png")));
}

class Demoaukot : public Aukkotesti, protected Ikkunan_ympäristö {
  protected:
    void SetUp() override {
        Aukkotesti::SetUp();
        ikkuna.reset();
        ASSERT_TRUE(käytä_demoasennusta());
    }

    // Opens demo exercise `numero` in the window and lets its first timer run.
    FrmAukko& avaa_demo(int numero, int tyyppi, int alalaji) {
        auto& h = exercise::Nykyinen_ajo().Nykyinen_harjoitus;
        h.Harjoituksen_tyyppi = std::int16_t(tyyppi);
        h.Harjoituksen_alalaji = std::int16_t(alalaji);
        h.Harjoituksen_numero = std::int16_t(numero);
        h.Harjoituksen_levy = 1;
        h.Harjoituksen_otsikko = QStringLiteral("%1. Demo").arg(numero);
        FrmAukko& w = ui::Luo_aukkoikkuna(testing_support::Harjoitusajo(), ajotila);
        w.move(0, 0);
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        aika.advance(malli().Aukkoajastimet.Timer1.Interval());
        return w;
    }

    static platform::RichTextView& tx(FrmAukko& w) { return w.TXa_näkymä(); }

    // The whole text of gap g, its edges included.
    static QString aukon_koko_teksti(FrmAukko& w, int g) {
        const auto& a = w.Malli().Aukkokentät.at(std::size_t(g));
        return tx(w).document().textRange(a.Aukon_alku, a.Aukon_loppu - a.Aukon_alku);
    }

    // Demo exercise `numero` from its source, changed by `muuta`, written into
    // this test's exercise folder, which the settings then point at.
    void kirjoita_muutettu_demo(int numero, const std::function<void(QJsonObject&)>& lähde_muutos,
                                const std::function<void(Harjoitustietue&)>& muutos) {
        QFile f(QStringLiteral(OPSARO_DEMO_DIR "/aukot/GER%1.json")
                    .arg(numero, 3, 10, QLatin1Char('0')));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
        if (lähde_muutos) lähde_muutos(o);
        Harjoitustietue t = builder::gapExerciseFromJson(o);
        if (muutos) muutos(t);
        startup::Konteksti().Ohjelma_asetukset.Tehtavat = tehtävät();
        testing_support::writeFile(exercise::Aukkoharjoituksen_polku(std::int16_t(numero)),
                                   builder::gapExerciseFileBytes(t));
    }

    // The text of gap g between its two edge characters.
    static QString aukon_teksti(FrmAukko& w, int g) {
        const auto& a = w.Malli().Aukkokentät.at(std::size_t(g));
        return tx(w).document().textRange(a.Aukon_alku + 1, a.Aukon_loppu - a.Aukon_alku - 1);
    }

    // The point in the text's viewport where the caret before position p stands.
    static QPoint kohdan_piste(FrmAukko& w, int p) {
        const QPoint t = tx(w).caretPoint(p);
        return QPoint(platform::twipsToPixels(t.x()), platform::twipsToPixels(t.y()) + 4);
    }

    static QPoint aukon_keskikohta(FrmAukko& w, int g) {
        const auto& a = w.Malli().Aukkokentät.at(std::size_t(g));
        return kohdan_piste(w, (a.Aukon_alku + a.Aukon_loppu) / 2);
    }

    static void napsauta(FrmAukko& w, QPoint kohta) {
        QTest::mouseClick(tx(w).viewport(), Qt::LeftButton, Qt::NoModifier, kohta);
    }

    static QLabel* lappu(FrmAukko& w, const QString& sana) {
        for (const auto& l : w.SANA())
            if (l && l->isVisible() && l->text() == sana) return l.data();
        return nullptr;
    }

    static void raahaa(QWidget* mistä, QWidget* mihin, QPoint kohta) {
        ASSERT_TRUE(mistä && mihin);
        const QPoint alku(mistä->width() / 2, mistä->height() / 2);
        QTest::mousePress(mistä, Qt::LeftButton, Qt::NoModifier, alku);
        ASSERT_TRUE(platform::dragManager().dragging());
        QTest::mouseMove(mistä, alku + QPoint(3, 3));
        QTest::mouseMove(mihin, kohta);
        QTest::mouseRelease(mihin, Qt::LeftButton, Qt::NoModifier, kohta);
    }
};

// A click into a gap that is not the active one puts the caret where the
// learner clicked, so the typed letters go there.
TEST_F(Demoaukot, AClickIntoAnotherGapPutsTheCaretAtThePress) {
    struct Tapaus {
        int kohta; // where in "arb" the click lands
        const char* kirjoitettu;
        const char* tulos;
    };
    const Tapaus tapaukset[] = {{3, "eitet", "arbeitet"}, {1, "x", "axrb"}, {0, "x", "xarb"}};
    for (const Tapaus& t : tapaukset) {
        FrmAukko& w = avaa_demo(9, 6, 1);
        ASSERT_EQ(malli().AukkoTyyppi, Aukko1);
        // Gap 2 gets "arb", then the learner goes back to gap 1.
        napsauta(w, aukon_keskikohta(w, 2));
        ASSERT_EQ(malli().AktiivinenAukko, 2);
        QTest::keyClicks(&tx(w), QStringLiteral("arb"));
        ASSERT_TRUE(aukon_teksti(w, 2).contains(QStringLiteral("arb")))
            << aukon_teksti(w, 2).toStdString();
        napsauta(w, aukon_keskikohta(w, 1));
        ASSERT_EQ(malli().AktiivinenAukko, 1);
        const int arb = tx(w).document().text().indexOf(QStringLiteral("arb"),
                                                        malli().Aukkokentät[2].Aukon_alku);
        napsauta(w, kohdan_piste(w, arb + t.kohta));
        EXPECT_EQ(malli().AktiivinenAukko, 2);
        EXPECT_EQ(tx(w).document().selStart(), arb + t.kohta) << t.tulos;
        QTest::keyClicks(&tx(w), QString::fromUtf8(t.kirjoitettu));
        EXPECT_EQ(aukon_teksti(w, 2).trimmed(), QString::fromUtf8(t.tulos));
        tallenna_kuva(w, QStringLiteral("aukko1_%1").arg(t.kohta));
        ui::Pura_aukkoikkuna();
    }
}

// Cloze2 is answered with words from the bank: no key writes into its text,
// neither in a fresh window nor after a click into a gap.
TEST_F(Demoaukot, Cloze2TextTakesNoKeys) {
    FrmAukko& w = avaa_demo(12, 7, 2);
    ASSERT_EQ(malli().AukkoTyyppi, Cloze2);
    const QString alussa = tx(w).document().text();
    QTest::keyClicks(&tx(w), QStringLiteral("ab"));
    EXPECT_EQ(tx(w).document().text(), alussa);
    napsauta(w, aukon_keskikohta(w, 2));
    EXPECT_EQ(malli().AktiivinenAukko, 2);
    QTest::keyClicks(&tx(w), QStringLiteral("ihm"));
    QTest::keyClick(&tx(w), Qt::Key_Backspace);
    QTest::keyClick(&tx(w), Qt::Key_Delete);
    EXPECT_EQ(tx(w).document().text(), alussa);
    EXPECT_EQ(malli().Aukkokentät[2].Ratkaistu, 0);
    tallenna_kuva(w, QStringLiteral("cloze2"));
}

// Two wrong words dropped in quick succession both go back to the bank.
TEST_F(Demoaukot, Cloze2TwoQuickWrongDropsBothGoBack) {
    FrmAukko& w = avaa_demo(12, 7, 2);
    ASSERT_EQ(malli().AukkoTyyppi, Cloze2);
    const QString aukko1 = aukon_koko_teksti(w, 1);
    const QString aukko2 = aukon_koko_teksti(w, 2);
    QWidget* teksti = tx(w).viewport();
    raahaa(lappu(w, QStringLiteral("des")), teksti, aukon_keskikohta(w, 1));
    EXPECT_TRUE(aukon_koko_teksti(w, 1).contains(QStringLiteral("des")))
        << aukon_koko_teksti(w, 1).toStdString() << "|" << aukko1.toStdString();
    aika.advance(200);
    raahaa(lappu(w, QStringLiteral("einen")), teksti, aukon_keskikohta(w, 2));
    EXPECT_TRUE(aukon_koko_teksti(w, 2).contains(QStringLiteral("einen")));
    aika.advance(2000);
    EXPECT_EQ(aukon_koko_teksti(w, 1), aukko1);
    EXPECT_EQ(aukon_koko_teksti(w, 2), aukko2);
    EXPECT_EQ(malli().Aukkokentät[1].Ratkaistu, 0);
    EXPECT_EQ(malli().Aukkokentät[2].Ratkaistu, 0);
    // Both labels are back in the bank.
    EXPECT_NE(lappu(w, QStringLiteral("des")), nullptr);
    EXPECT_NE(lappu(w, QStringLiteral("einen")), nullptr);
}

// A wrong word is always taken back, also when a right one is dropped before
// its half second is over (the right drop stops the timer that takes it back),
// on another gap or on the same one.
TEST_F(Demoaukot, Cloze2AWrongWordGoesBackWhenARightOneFollowsAtOnce) {
    struct Tapaus {
        const char* nimi;
        int väärä_aukko; // the gap the wrong word is dropped on; the right one goes to gap 2
    };
    const Tapaus tapaukset[] = {{"wrong on gap 1", 1}, {"wrong on gap 2 itself", 2}};
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        FrmAukko& w = avaa_demo(12, 7, 2);
        ASSERT_EQ(malli().AukkoTyyppi, Cloze2);
        const QString aukko1 = aukon_koko_teksti(w, 1);
        QWidget* teksti = tx(w).viewport();
        // "des" is one of the exercise's extra words: no gap takes it.
        raahaa(lappu(w, QStringLiteral("des")), teksti, aukon_keskikohta(w, t.väärä_aukko));
        ASSERT_TRUE(aukon_koko_teksti(w, t.väärä_aukko).contains(QStringLiteral("des")));
        aika.advance(200);
        const QString oikea = malli().Aukkotieto(2)->Vastaukset(0).Vastausteksti;
        raahaa(lappu(w, oikea), teksti, aukon_keskikohta(w, 2));
        ASSERT_EQ(malli().Aukkokentät[2].Ratkaistu, -1);
        aika.advance(2000);
        EXPECT_EQ(aukon_koko_teksti(w, 1), aukko1);
        EXPECT_TRUE(aukon_koko_teksti(w, 2).contains(oikea));
        EXPECT_FALSE(aukon_koko_teksti(w, 2).contains(QStringLiteral("des")));
        // The word is back in the bank, no longer marked wrong.
        QLabel* des = lappu(w, QStringLiteral("des"));
        ASSERT_NE(des, nullptr);
        EXPECT_NE(des->palette().color(QPalette::WindowText),
                  platform::colorFromBgr(malli().Aukkovärit.Väri_väärä));
        ui::Pura_aukkoikkuna();
    }
}

// Valinta2: a label rejected by a double click loses its wrong colour, also
// when a right label of another gap is committed before its timer is over.
TEST_F(Demoaukot, Valinta2ARejectedLabelLosesItsWrongColourWhenARightOneFollows) {
    FrmAukko& w = avaa_demo(15, 8, 2);
    ASSERT_EQ(malli().AukkoTyyppi, Valinta2);
    const auto lappu_aukossa = [&](int g, bool oikea) -> int {
        const QString vastaus = malli().Aukkotieto(g)->Vastaukset(0).Vastausteksti;
        for (std::size_t i = 0; i < malli().Lbl_YOVaihtoehto.size(); ++i) {
            const Valintalappu& l = malli().Lbl_YOVaihtoehto[i];
            if (l.Aukko == g && l.Näkyvissä && l.Kuvateksti.endsWith(vastaus) == oikea)
                return int(i);
        }
        return -1;
    };
    const int väärä = lappu_aukossa(1, false);
    ASSERT_GE(väärä, 0);
    QLabel* väärä_lappu = w.Lbl_YOVaihtoehto()[std::size_t(väärä)];
    const QColor punainen = platform::colorFromBgr(malli().Aukkovärit.Väri_väärä);
    QTest::mouseClick(väärä_lappu, Qt::LeftButton);
    QTest::mouseDClick(väärä_lappu, Qt::LeftButton);
    ASSERT_EQ(väärä_lappu->palette().color(QPalette::WindowText), punainen);
    aika.advance(200);
    const int oikea = lappu_aukossa(2, true);
    ASSERT_GE(oikea, 0);
    QLabel* oikea_lappu = w.Lbl_YOVaihtoehto()[std::size_t(oikea)];
    QTest::mouseClick(oikea_lappu, Qt::LeftButton);
    QTest::mouseDClick(oikea_lappu, Qt::LeftButton);
    ASSERT_EQ(malli().Aukkokentät[2].Ratkaistu, -1);
    aika.advance(3000);
    EXPECT_TRUE(väärä_lappu->isVisible());
    EXPECT_NE(väärä_lappu->palette().color(QPalette::WindowText), punainen);
}

// A letter typed between letters goes in, also where the gap's placeholders
// alone are as long as the gap's limit: they are not the learner's text.
TEST_F(Demoaukot, ALetterIsInsertedWhereThePlaceholdersReachTheGapsLimit) {
    struct Tapaus {
        int numero, tyyppi, alalaji;
        int aukko;
    };
    const Tapaus tapaukset[] = {{16, 9, 1, 1}, {16, 9, 1, 2}, {13, 7, 3, 6}};
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(testing::Message() << t.numero << " gap " << t.aukko);
        FrmAukko& w = avaa_demo(t.numero, t.tyyppi, t.alalaji);
        napsauta(w, aukon_keskikohta(w, t.aukko));
        ASSERT_EQ(malli().AktiivinenAukko, t.aukko);
        QTest::keyClick(&tx(w), Qt::Key_Home);
        // The placeholders run to the gap's limit.
        const QString täyte = aukon_teksti(w, t.aukko);
        ASSERT_EQ(täyte.count(QChar(NBSP)), täyte.size());
        ASSERT_GE(täyte.size(), malli().Aukon_enimmäispituus(std::int16_t(t.aukko)));
        QTest::keyClicks(&tx(w), QStringLiteral("hbe"));
        QTest::keyClick(&tx(w), Qt::Key_Left);
        QTest::keyClick(&tx(w), Qt::Key_Left);
        QTest::keyClicks(&tx(w), QStringLiteral("a"));
        EXPECT_EQ(aukon_teksti(w, t.aukko).trimmed(), QStringLiteral("habe"))
            << aukon_teksti(w, t.aukko).toStdString();
        ui::Pura_aukkoikkuna();
    }
}

// Aukko2's side column: the word label of gap g, and how far it stands
// below the top of its gap's line on the screen.
QLabel* sanalappu_aukolle(FrmAukko& w, int g) {
    const auto& laput = w.Malli().SANA;
    for (std::size_t i = 1; i < laput.size() && i < w.SANA().size(); ++i)
        if (platform::Val(laput[i].Tag) == g) return w.SANA()[i];
    return nullptr;
}
int lapun_etäisyys_aukosta(FrmAukko& w, int g) {
    QLabel* l = sanalappu_aukolle(w, g);
    if (!l) return INT_MIN;
    platform::RichTextView& t = w.TXa_näkymä();
    const int alku = w.Malli().Aukkokentät.at(std::size_t(g)).Aukon_alku;
    const QPoint aukko = t.viewport()->mapToGlobal(QPoint(
        0, platform::twipsToPixels(t.lineTop(std::clamp(alku + 1, 0, t.document().length())))));
    return l->mapToGlobal(QPoint(0, 0)).y() - aukko.y();
}

// Aukko2: Enter that solves a gap lays the word labels out again: the
// solved gap's label goes (hint hiding is on) and the next one stands level
// with its own gap, as the first one stood with its gap.
TEST_F(Demoaukot, Aukko2EnterThatSolvesAGapLaysTheWordLabelsOutAgain) {
    FrmAukko& w = avaa_demo(10, 6, 2);
    ASSERT_EQ(malli().AukkoTyyppi, Aukko2);
    ASSERT_TRUE(malli().Aukkoasetukset.Piilota_vihje);
    ASSERT_EQ(malli().AktiivinenAukko, 1);
    // A screen where the whole text shows: the text does not scroll, and a
    // scroll would lay the labels out anyway.
    w.resize(1280, 1000);
    QCoreApplication::processEvents();
    aika.advance(1000);
    QLabel* eka = sanalappu_aukolle(w, 1);
    ASSERT_TRUE(eka && eka->isVisible());
    const int etäisyys = lapun_etäisyys_aukosta(w, 1);
    const int vieritys = tx(w).scrollTop();
    QTest::keyClicks(&tx(w), malli().Aukkotieto(1)->Vastaukset(0).Vastausteksti);
    QTest::keyClick(&tx(w), Qt::Key_Return);
    ASSERT_EQ(malli().Aukkokentät[1].Ratkaistu, -1);
    ASSERT_EQ(tx(w).scrollTop(), vieritys);
    EXPECT_FALSE(eka->isVisible());
    QLabel* toka = sanalappu_aukolle(w, 2);
    ASSERT_TRUE(toka && toka->isVisible());
    EXPECT_EQ(lapun_etäisyys_aukosta(w, 2), etäisyys);
}

// Aukko2: the additional hint opened by its link pushes the text down; the
// word labels go down with it at once, and up again when it closes.
TEST_F(Demoaukot, Aukko2WordLabelsFollowTheTextWhenTheAdditionalHintOpens) {
    FrmAukko& w = avaa_demo(10, 6, 2);
    ASSERT_EQ(malli().AukkoTyyppi, Aukko2);
    const int etäisyys = lapun_etäisyys_aukosta(w, 1);
    ASSERT_NE(etäisyys, INT_MIN);
    const int alku = malli().Aukkokentät[1].Aukon_alku;
    const int linkki = tx(w).document().text().indexOf(QStringLiteral("Lisäohje"));
    ASSERT_GE(linkki, 0);
    for (const bool auki : {true, false}) {
        SCOPED_TRACE(auki ? "opened" : "closed");
        napsauta(w, kohdan_piste(w, linkki + 3));
        ASSERT_EQ(malli().Näytön_tila.Lisävihjeen_pituus != 0, auki);
        // The text moved: the gap is further on, and the label with it.
        EXPECT_EQ(malli().Aukkokentät[1].Aukon_alku != alku, auki);
        EXPECT_EQ(lapun_etäisyys_aukosta(w, 1), etäisyys);
    }
}

// The hint link's picture, drawn from the program's own folder, turns into
// its other picture when the hint opens and back when it closes.
TEST_F(Demoaukot, TheHintLinksPictureSwapsWhenTheHintOpensAndCloses) {
    auto& a = startup::Konteksti().Ohjelma_asetukset;
    const QString asennus = QStringLiteral(OPSARO_INSTALL_DIR) + u'/';
    a.Polku = asennus;
    a.Kuvat = asennus + QStringLiteral("Kuvat/");
    startup::Muodosta_pakettipolut();
    FrmAukko& w = avaa_demo(10, 6, 2);
    const std::int32_t kuva = malli().Näytön_tila.Lisävihjekuva;
    ASSERT_NE(kuva, 0) << "the link is its picture";
    // What the learner sees where the picture stands.
    const auto näkyvä = [&] {
        QCoreApplication::processEvents();
        const QRect r = tx(w).objectRect(kuva);
        const QRect px(platform::twipsToPixels(r.x()), platform::twipsToPixels(r.y()),
                       platform::twipsToPixels(r.width()), platform::twipsToPixels(r.height()));
        return tx(w).viewport()->grab(px).toImage();
    };
    const QImage alussa = näkyvä();
    ASSERT_FALSE(alussa.isNull());
    const QRect r = tx(w).objectRect(kuva);
    const QPoint keskellä(platform::twipsToPixels(r.center().x()),
                          platform::twipsToPixels(r.center().y()));
    napsauta(w, keskellä);
    ASSERT_NE(malli().Näytön_tila.Lisävihjeen_pituus, 0);
    const QImage auki = näkyvä();
    EXPECT_NE(auki, alussa);
    EXPECT_EQ(auki.size(), alussa.size());
    napsauta(w, keskellä);
    ASSERT_EQ(malli().Näytön_tila.Lisävihjeen_pituus, 0);
    const QImage kiinni = näkyvä();
    EXPECT_NE(kiinni, auki);
}

// The Tripla exercise's gap part: a line that starts with a gap starts with
// the gap's number, not with a blank; inside a line the number keeps its blank.
TEST_F(Demoaukot, AGapNumberThatStartsALineIsNotIndented) {
    exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_osa = 1;
    FrmAukko& w = avaa_demo(18, 6, 1);
    ASSERT_EQ(malli().AukkoTyyppi, Aukko1);
    const struct {
        int aukko;
        const char* edellä; // the character before the number
        const char* alku;   // how the number starts
    } tapaukset[] = {{1, " ", " ("}, {3, "\n", "("}};
    const platform::RichDocument& d = tx(w).document();
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.aukko);
        const Aukkokenttä& a = malli().Aukkokentät.at(std::size_t(t.aukko));
        ASSERT_EQ(a.Numeroitu, -1);
        const int alku = a.Aukon_alku + a.Numeron_siirto;
        const QString numero = d.textRange(alku, a.Numeron_pituus);
        EXPECT_TRUE(numero.startsWith(QString::fromUtf8(t.alku)) &&
                    numero.endsWith(QStringLiteral(")\u00a0\u00a0")))
            << numero.toStdString();
        EXPECT_EQ(d.textRange(alku - 1, 1), QString::fromUtf8(t.edellä));
    }
}

// What goes on paper has no screen-only things: no highlight on the active
// gap, no "Kuuntele ohje" link; the rest of the text is all there.
TEST_F(Demoaukot, APrintedGapExerciseCarriesNoScreenOnlyThings) {
    struct Tapaus {
        int numero, tyyppi, alalaji;
    };
    const Tapaus tapaukset[] = {{9, 6, 1}, {13, 7, 3}, {14, 8, 1}};
    const QString linkki = QStringLiteral("Kuuntele ohje");
    const auto korostettuja = [](platform::RichDocument& d, std::uint32_t väri) {
        int n = 0;
        for (int p = 0; p < d.length(); ++p) {
            d.select(p, 1);
            if (d.backColor() == väri) ++n;
        }
        return n;
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.numero);
        FrmAukko& w = avaa_demo(t.numero, t.tyyppi, t.alalaji);
        napsauta(w, aukon_keskikohta(w, 2));
        const std::uint32_t korostus = malli().AukkoTyyppi == Valinta1
                                           ? malli().Aukkovärit.Tausta_valittu_vaihtoehto
                                           : malli().Aukkovärit.Tausta_valittu;
        platform::RichDocument ruutu;
        ASSERT_TRUE(ruutu.load(tx(w).document().save()));
        ASSERT_GT(korostettuja(ruutu, korostus), 0);
        ASSERT_EQ(ruutu.text().count(linkki), 1);
        platform::RichDocument paperi;
        ASSERT_TRUE(w.Tulostettava_teksti(paperi, tx(w).document().page()));
        EXPECT_EQ(korostettuja(paperi, korostus), 0);
        EXPECT_FALSE(paperi.text().contains(linkki));
        EXPECT_EQ(paperi.length(), ruutu.length() - linkki.size());
        ui::Pura_aukkoikkuna();
    }
}

// A gap stored with any activity value but 0 is in use: the usual stored
// True (-1) gives a choice gap its options as 1 does.
TEST_F(Demoaukot, ActivityValuesOtherThanZeroAndOneServeTheChoiceSubtypes) {
    struct Tapaus {
        int numero, alalaji;
        std::int16_t arvo;
    };
    const Tapaus tapaukset[] = {{14, 1, 1}, {14, 1, -1}, {14, 1, 2}, {15, 2, 1}, {15, 2, -1}};
    // The options per gap in use: Valinta1 its option fields, Valinta2 its labels.
    const auto vaihtoehtoja = [this](int g) {
        int n = 0;
        if (malli().AukkoTyyppi == Valinta1) {
            for (const Aukkokenttä& a : malli().Aukkokentät)
                if (a.Merkki.startsWith(QStringLiteral("V#%1#").arg(g))) ++n;
        } else {
            for (const Valintalappu& l : malli().Lbl_YOVaihtoehto)
                if (l.Aukko == g) ++n;
        }
        return n;
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(testing::Message() << t.numero << " " << t.arvo);
        kirjoita_muutettu_demo(t.numero, nullptr, [&](Harjoitustietue& h) {
            for (Aukkotietue& a : h.Aukot.alkiot)
                for (std::int16_t& k : a.Käytössä)
                    if (k != 0) k = t.arvo;
        });
        FrmAukko& w = avaa_demo(t.numero, 8, t.alalaji);
        ASSERT_GT(malli().Aukkoja_yhteensä, 1);
        for (std::size_t c = 1; c < malli().AukkoJärjestys.size(); ++c) {
            int g = malli().AukkoJärjestys[c];
            if (malli().AukkoTyyppi == Valinta1)
                g = Hae_aukon_numero(malli().Aukkokentät[std::size_t(g)].Merkki);
            EXPECT_GE(vaihtoehtoja(g), 2) << "gap " << g;
        }
        (void)w;
        ui::Pura_aukkoikkuna();
    }
}

// The bar's dictionary after a right click on an unsolved gap looks at what
// the learner typed there, and costs nothing.
TEST_F(Demoaukot, TheBarsDictionaryAfterARightClickOnAGapIsFreeAndHidesTheAnswer) {
    struct Sanakirja : dictionary::Sanakirjaikkuna_t {
        void Avaa_sanakirja(const dictionary::Sanakirjan_avaus& a) override {
            avaukset << QStringLiteral("%1|%2")
                            .arg(a.Sanakirjan_hakusana)
                            .arg(a.Sanakirjan_aloituspuoli);
        }
        QStringList avaukset;
    } sanakirja;
    testing_support::Installed<dictionary::Sanakirjaikkuna_t> asennettu(
        dictionary::Sanaston_tila().Sanakirjaikkuna, sanakirja);
    platform::ScriptedPopups valikot;
    FrmAukko& w = avaa_demo(9, 6, 1);
    napsauta(w, aukon_keskikohta(w, 2));
    QTest::keyClicks(&tx(w), QStringLiteral("arb"));
    const int arb =
        tx(w).document().text().indexOf(QStringLiteral("arb"), malli().Aukkokentät[2].Aukon_alku);
    const auto pisteet = exercise::Nykyinen_ajo().Pisteet.Kohtatulokset;
    QTest::mouseClick(tx(w).viewport(), Qt::RightButton, Qt::NoModifier, kohdan_piste(w, arb + 1));
    ASSERT_EQ(valikot.openings.size(), 1u);
    w.ppSanakirja();
    EXPECT_EQ(sanakirja.avaukset, QStringList{QStringLiteral("arb|2")});
    ASSERT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset.size(), pisteet.size());
    for (std::size_t k = 0; k < pisteet.size(); ++k)
        EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[k].Väärät_vastaukset,
                  pisteet[k].Väärät_vastaukset);
    for (std::size_t k = 0; k < pisteet.size(); ++k)
        EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[k].Saadut_pisteet,
                  pisteet[k].Saadut_pisteet);
}

// A right click on a gap lists the gap's grammar topics, the elements from 1
// on of its topic array, whatever index the stored array starts at.
TEST_F(Demoaukot, ARightClickListsAGapsTopicsWhereverItsTopicArrayStarts) {
    struct Tapaus {
        const char* nimi;
        std::int32_t alaraja;
        bool tyhjä_ensin; // element 0 the unused one, as the builder writes it
        int aiheita;      // the topic entries listed
    };
    const Tapaus tapaukset[] = {
        {"as the builder writes it", 0, true, 1},
        {"from element 1", 1, false, 1},
        {"from element 2", 2, false, 1},
        {"from element 7", 7, false, 1},
        {"the only topic at element 0, never listed", 0, false, 0},
        {"no element, the bound at 3", 3, false, -1},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        kirjoita_muutettu_demo(9, nullptr, [&](Harjoitustietue& h) {
            for (Aukkotietue& a : h.Aukot.alkiot) {
                std::vector<Tekstipari> aiheet;
                if (t.tyhjä_ensin) aiheet.emplace_back();
                if (t.aiheita >= 0)
                    aiheet.push_back({QStringLiteral("2.1"), QStringLiteral("Aukon aihe")});
                a.Aiheet = Vb_taulukko<Tekstipari>::alkaen(t.alaraja, std::move(aiheet));
            }
        });
        platform::ScriptedPopups valikot;
        FrmAukko& w = avaa_demo(9, 6, 1);
        for (const auto& v : viestit.shown)
            ADD_FAILURE() << v.text.toStdString();
        ASSERT_GT(malli().Aukkoja_yhteensä, 1);
        QTest::mouseClick(tx(w).viewport(), Qt::RightButton, Qt::NoModifier,
                          aukon_keskikohta(w, 2));
        ASSERT_EQ(valikot.openings.size(), 1u);
        const QStringList rivit = valikot.openings[0].lines;
        // The gap's topics, and no entry left over with its design caption.
        EXPECT_EQ(rivit.filter(QStringLiteral("-->Aukon aihe")).size(), std::max(t.aiheita, 0))
            << rivit.join(u'|').toStdString();
        EXPECT_FALSE(rivit.join(u'|').contains(QStringLiteral("AukkoPykälä")))
            << rivit.join(u'|').toStdString();
        ui::Pura_aukkoikkuna();
    }
}

// A Valinta1 table holds entries with nothing at them, at the text's first
// character: the gaps the subtype leaves out and the wrong options of a
// solved gap. The exercise opens, and the caret goes there, as anywhere else.
TEST_F(Demoaukot, Valinta1EntriesWithNothingAtTheTextsStartNeverCatchTheCaret) {
    struct Tapaus {
        const char* nimi;
        int käytössä; // gaps 1 .. käytössä are Valinta1 gaps, the others left out
        bool ratkaise;
    };
    const Tapaus tapaukset[] = {
        {"gap 1 alone in use, six left out", 1, false},
        {"every gap in use, gap 1 solved", 7, true},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        kirjoita_muutettu_demo(14, nullptr, [&](Harjoitustietue& h) {
            for (std::int64_t k = 1; k <= h.Aukot.ylä(); ++k)
                h.Aukot(k).Käytössä[std::size_t(Valinta1)] = k <= t.käytössä ? 1 : 0;
        });
        FrmAukko& w = avaa_demo(14, 8, 1);
        ASSERT_EQ(malli().AukkoTyyppi, Valinta1);
        ASSERT_EQ(malli().Aukkoja_yhteensä, t.käytössä);
        if (t.ratkaise) {
            // The answer's field chosen as the learner chooses: two clicks.
            napsauta(w, aukon_keskikohta(w, 1));
            napsauta(w, aukon_keskikohta(w, 1));
            ASSERT_EQ(malli().Aukkokentät[1].Ratkaistu, -1);
        }
        napsauta(w, kohdan_piste(w, 0));
        EXPECT_EQ(tx(w).document().selStart(), 0);
        EXPECT_TRUE(w.isVisible());
        ui::Pura_aukkoikkuna();
    }
}

// Printing a Valinta2 exercise makes a second job with the choice groups.
TEST_F(Demoaukot, Valinta2PrintsItsChoiceListAsASecondJob) {
    startup::Konteksti().Ohjelma_asetukset.Tulostusmoodi = 0;
    const QString tiedosto = dir.filePath(QStringLiteral("valinta2.pdf"));
    help::ui::Aseta_tulostusdialogi([&](QWidget*, QPrinter& p, int, help::ui::Tulostusvalinta& v) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(tiedosto);
        v.mistä = 1;
        v.mihin = 1;
        v.kopiot = 1;
        return true;
    });
    FrmAukko& w = avaa_demo(15, 8, 2);
    ASSERT_EQ(malli().AukkoTyyppi, Valinta2);
    tallenna_kuva(w, QStringLiteral("valinta2"));
    w.ppTulosta();
    help::ui::Aseta_tulostusdialogi({});
    EXPECT_TRUE(QFile::exists(tiedosto));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("valinta2-2.pdf"))));
    for (const auto& v : viestit.shown)
        EXPECT_NE(v.text, QStringLiteral("Tulostus ei onnistunut."));
    // The list groups the labels by gap: "1. " then each caption.
    const std::vector<Tulostettava_valinta> valinnat = w.Tulostettavat_valinnat();
    ASSERT_EQ(valinnat.size(), malli().Lbl_YOVaihtoehto.size());
    ASSERT_FALSE(valinnat.empty());
    const auto lista = malli().Suunnittele_tulostus(1, 1, 1, valinnat).Lista;
    QStringList rivit;
    for (const Tulostusrivi& r : lista)
        rivit << r.Teksti;
    EXPECT_TRUE(rivit.contains(QStringLiteral("1. ")));
    EXPECT_TRUE(rivit.contains(QStringLiteral("2. ")));
    EXPECT_TRUE(rivit.contains(valinnat[0].Caption));
}

// A textbook link whose data names several references opens the pop-up with
// those references and nothing else of a gap.
TEST_F(Demoaukot, ATextbookLinkWithSeveralReferencesOpensThemInThePopup) {
    platform::ScriptedPopups valikot;
    FrmAukko& w = avaa_demo(15, 8, 2);
    platform::RichDocument& d = tx(w).document();
    int linkki = 0;
    for (const int k : d.fieldIds())
        if (d.fieldData(k).contains(QStringLiteral("id="))) linkki = k;
    ASSERT_NE(linkki, 0);
    // A right click on a gap first leaves the gap's entries in the menu.
    QTest::mouseClick(tx(w).viewport(), Qt::RightButton, Qt::NoModifier, aukon_keskikohta(w, 1));
    napsauta(w, kohdan_piste(w, d.fieldStart(linkki) + 1));
    ASSERT_EQ(valikot.openings.size(), 2u);
    const QStringList rivit = valikot.openings[1].lines;
    EXPECT_FALSE(rivit.join(u'|').contains(QStringLiteral("AukkoPykälä")))
        << rivit.join(u'|').toStdString();
    EXPECT_FALSE(rivit.contains(QStringLiteral("Apunäyttö")));
    int viitteitä = 0;
    for (const QString& r : rivit)
        if (r.contains(QStringLiteral("Perfekti")) || r.contains(QStringLiteral("Imperfekti")))
            ++viitteitä;
    EXPECT_GE(viitteitä, 2) << rivit.join(u'|').toStdString();
}

// The help screen of a gap: the exercise's topic once, no empty " §0" link;
// without grammar paragraphs the table of contents.
TEST_F(Demoaukot, TheGapHelpLinksTheTopicsWithoutAnEmptyOne) {
    for (const bool pykälät : {true, false}) {
        SCOPED_TRACE(pykälät);
        // The help screen's text and links, read while it is shown.
        QString teksti;
        QStringList linkit;
        {
            testing_support::FakeModalDriver ajuri{
                {.after = testing_support::FakeModalDriver::After::Close}};
            ajuri.onShow = [&](QWidget& w) {
                if (auto* apu = dynamic_cast<help::ui::FrmApu*>(&w)) {
                    w.show();
                    tallenna_kuva(w, QStringLiteral("apunaytto"));
                    teksti = apu->TXapunäyttö->document().text();
                    const platform::RichDocument& d = apu->TXapunäyttö->document();
                    for (const int k : d.fieldIds())
                        linkit << d.fieldData(k);
                }
            };
            if (!pykälät)
                kirjoita_muutettu_demo(
                    13, [](QJsonObject& o) { o.remove(QStringLiteral("pykalat")); }, nullptr);
            FrmAukko& w = avaa_demo(13, 7, 3);
            w.ppApunäyttö();
        }
        ASSERT_FALSE(teksti.isEmpty());
        EXPECT_FALSE(teksti.contains(QStringLiteral(" §0"))) << teksti.toStdString();
        for (const QString& l : linkit)
            EXPECT_FALSE(l.trimmed().isEmpty());
        EXPECT_EQ(teksti.contains(QStringLiteral("Sisällysluettelo")), !pykälät)
            << teksti.toStdString();
        if (pykälät) {
            EXPECT_EQ(teksti.count(QStringLiteral("Adjektiivin taivutus §")), 2)
                << teksti.toStdString();
        }
        ui::Pura_aukkoikkuna();
    }
}

// The label column shows the gap screen's picture, lightened.
TEST_F(Demoaukot, TheLabelColumnShowsItsPicture) {
    startup::Konteksti().Paketit.AukPin_paketti =
        QStringLiteral(OPSARO_INSTALL_DIR) + QStringLiteral("/Kuvat/AukPin.QVZ");
    FrmAukko& w = avaa_demo(12, 7, 2);
    const QBrush tausta = w.fC().palette().brush(QPalette::Window);
    ASSERT_FALSE(tausta.textureImage().isNull());
    // Lightened: no pixel of it is darker than the lightening allows.
    const QImage kuva = tausta.textureImage();
    int tummin = 255;
    for (int y = 0; y < kuva.height(); y += 7)
        for (int x = 0; x < kuva.width(); x += 7)
            tummin = std::min(tummin, qGray(kuva.pixel(x, y)));
    EXPECT_GE(tummin, 40);
}

// The hint link's two pictures come with the installation.
TEST_F(Demoaukot, TheHintLinksPicturesAreInstalled) {
    const QString asennus = QStringLiteral(OPSARO_INSTALL_DIR) + u'/';
    for (const char* nimi : {"alas.jpg", "ylös.jpg"})
        EXPECT_FALSE(QImage(asennus + QString::fromUtf8(nimi)).isNull()) << nimi;
}

// A second Cloze2 exercise in one run starts with word label 1 marked.
TEST_F(Demoaukot, ASecondCloze2RunStartsWithTheFirstLabelMarked) {
    for (const int numero : {12, 22}) {
        SCOPED_TRACE(numero);
        FrmAukko& w = avaa_demo(numero, 7, 2);
        ASSERT_EQ(malli().Valittu_lappu, 1);
        EXPECT_TRUE(w.SANA()[1]->font().bold());
        ui::Pura_aukkoikkuna();
    }
}

// The mouse over a cue label tells the typing message on the info line.
TEST_F(Demoaukot, ACueLabelShowsTheTypingMessage) {
    FrmAukko& w = avaa_demo(13, 7, 3);
    QLabel* lappu = nullptr;
    for (const auto& l : w.lbl_Sana())
        if (l && l->isVisible()) lappu = l.data();
    ASSERT_NE(lappu, nullptr);
    // Two points: a move to where the pointer already stands (an earlier
    // test may have left it there) sends no event.
    QTest::mouseMove(lappu, QPoint(1, 1));
    QTest::mouseMove(lappu, QPoint(2, 2));
    EXPECT_TRUE(w.Infoteksti().contains(startup::Anna_viesti(174))) << w.Infoteksti().toStdString();
}

// One long word makes the Valinta2 labels no smaller than the smallest
// readable size (or their usual size, when that is smaller still).
TEST_F(Demoaukot, Valinta2LabelsKeepAReadableSizeForALongWord) {
    avaa_demo(15, 8, 2);
    ASSERT_FALSE(malli().Lbl_YOVaihtoehto.empty());
    const double tavallinen = malli().Lbl_YOVaihtoehto[0].Kirjasin.Koko;
    ui::Pura_aukkoikkuna();
    kirjoita_muutettu_demo(15, nullptr, [](Harjoitustietue& h) {
        for (Aukkotietue& a : h.Aukot.alkiot)
            for (Vaihtoehtorivi& v : a.Vaihtoehdot.alkiot)
                if (!v.Vaihtoehtoteksti.isEmpty())
                    v.Vaihtoehtoteksti =
                        QStringLiteral("Donaudampfschifffahrtsgesellschaftskapitän");
    });
    avaa_demo(15, 8, 2);
    ASSERT_FALSE(malli().Lbl_YOVaihtoehto.empty());
    for (const Valintalappu& l : malli().Lbl_YOVaihtoehto)
        EXPECT_GE(l.Kirjasin.Koko, std::min(tavallinen, 8.0)) << l.Kuvateksti.toStdString();
}

// What the grammar sub-menu offers at each opening of the pop-up: the keys
// of the topic range's entries and of the gap's entries shown.
class Syntarovalikot : public platform::PopupPresenter {
  public:
    struct Avaus {
        QStringList välin;
        QStringList aukon;
        QStringList rivit;
    };
    Syntarovalikot() { platform::setPopupPresenter(this); }
    ~Syntarovalikot() override { platform::setPopupPresenter(nullptr); }
    platform::PopupEntry* choose(platform::PopupMenu& m, QPoint) override {
        Avaus a;
        const auto näkyvät = [&](const QString& nimi, QStringList& avaimet) {
            for (int k = 0; k < 64; ++k)
                if (const platform::PopupEntry* e = m.find(nimi, k); e && e->visible)
                    avaimet << e->tag;
        };
        näkyvät(QStringLiteral("Menu_TekstiPykälä"), a.välin);
        näkyvät(QStringLiteral("Menu_AukkoPykälä"), a.aukon);
        a.rivit = m.visibleLines();
        avaukset.push_back(a);
        return nullptr;
    }
    std::vector<Avaus> avaukset;
};

// A press with the caret just in front of a gap (the gap's own field begins
// there) is a press on the text: the left button opens the topic range's
// pop-up, the right one lists no empty grammar entry for the gap's field.
TEST_F(Demoaukot, APressJustInFrontOfAGapTakesTheGapsFieldForNoLink) {
    const QStringList välin{QStringLiteral("2.3"), QStringLiteral("2.4")};
    for (const Qt::MouseButton nappi : {Qt::LeftButton, Qt::RightButton}) {
        SCOPED_TRACE(nappi == Qt::LeftButton ? "left" : "right");
        Syntarovalikot valikot;
        FrmAukko& w = avaa_demo(15, 8, 2);
        // Gap 4 stands in the sentence whose topic range has two topics.
        const int alku = malli().Aukkokentät.at(4).Aukon_alku;
        const platform::RichDocument& d = tx(w).document();
        ASSERT_NE(d.fieldAt(alku), 0);
        QTest::mouseClick(tx(w).viewport(), nappi, Qt::NoModifier, kohdan_piste(w, alku));
        ASSERT_EQ(d.selStart(), alku);
        ASSERT_EQ(valikot.avaukset.size(), 1u);
        const Syntarovalikot::Avaus& a = valikot.avaukset[0];
        EXPECT_EQ(a.välin, välin);
        EXPECT_TRUE(a.aukon.isEmpty()) << a.aukon.join(u'|').toStdString();
        EXPECT_FALSE(a.rivit.join(u'|').contains(QStringLiteral("§0")))
            << a.rivit.join(u'|').toStdString();
        ui::Pura_aukkoikkuna();
    }
}

// The topics that a left press on a topic range offers stay with that
// pop-up: a right press on plain text after it lists none of them.
TEST_F(Demoaukot, ALeftPressTopicPopupLeavesNoTopicsForTheNext) {
    Syntarovalikot valikot;
    FrmAukko& w = avaa_demo(15, 8, 2);
    const QString teksti = tx(w).document().text();
    const int välillä = int(teksti.indexOf(QStringLiteral("kein Bier"))) + 6;
    const int välin_ulkona = int(teksti.indexOf(QStringLiteral("Freitag"))) + 1;
    ASSERT_GT(välillä, 0);
    ASSERT_GT(välin_ulkona, 0);
    napsauta(w, kohdan_piste(w, välillä));
    ASSERT_EQ(valikot.avaukset.size(), 1u);
    EXPECT_EQ(valikot.avaukset[0].välin,
              (QStringList{QStringLiteral("2.3"), QStringLiteral("2.4")}));
    QTest::mouseClick(tx(w).viewport(), Qt::RightButton, Qt::NoModifier,
                      kohdan_piste(w, välin_ulkona));
    ASSERT_EQ(valikot.avaukset.size(), 2u);
    EXPECT_TRUE(valikot.avaukset[1].välin.isEmpty())
        << valikot.avaukset[1].välin.join(u'|').toStdString();
    // And a left press in the range again offers its own topics once each.
    napsauta(w, kohdan_piste(w, välillä));
    ASSERT_EQ(valikot.avaukset.size(), 3u);
    EXPECT_EQ(valikot.avaukset[2].välin, valikot.avaukset[0].välin);
}

// The colour of the letter at text position p.
std::uint32_t kirjaimen_väri(FrmAukko& w, int p) {
    return Tekstin_väri(w, p).first;
}

// A right answer typed into a numbered gap and confirmed with Enter: the
// gap is solved and scored once, its number goes back in front of the word,
// and nothing else of the text moves; nothing goes to the error log.
TEST_F(Demoaukot, ARightAnswerInANumberedGapScoresAndKeepsItsNumber) {
    FrmAukko& w = avaa_demo(18, 6, 1);
    ASSERT_EQ(malli().AukkoTyyppi, Aukko1);
    const Aukkokenttä& a = malli().Aukkokentät.at(1);
    ASSERT_EQ(a.Numeroitu, -1);
    const QString ennen = tx(w).document().text();
    const int numeron_alku = a.Aukon_alku + a.Numeron_siirto;
    napsauta(w, aukon_keskikohta(w, 1));
    ASSERT_EQ(malli().AktiivinenAukko, 1);
    QTest::keyClicks(&tx(w), QStringLiteral("weil"));
    QTest::keyClick(&tx(w), Qt::Key_Return);
    EXPECT_EQ(a.Ratkaistu, -1);
    const auto& tulos = exercise::Nykyinen_ajo().Pisteet.Kohtatulokset.at(
        std::size_t(malli().Aukkotieto(1)->Pisteytyskohta));
    EXPECT_TRUE(tulos.Ratkaistu);
    EXPECT_EQ(tulos.Väärät_vastaukset, 0);
    const QString jälkeen = tx(w).document().text();
    EXPECT_EQ(jälkeen.left(numeron_alku), ennen.left(numeron_alku));
    // The number stands before the word, with only blanks between them.
    const qsizetype numero = jälkeen.indexOf(QStringLiteral("Hause, (1)"));
    const qsizetype sana = jälkeen.indexOf(QStringLiteral("weil ich krank bin."));
    ASSERT_TRUE(numero > 0 && sana > numero) << jälkeen.toStdString();
    EXPECT_TRUE(jälkeen.mid(numero + 10, sana - numero - 10).trimmed().isEmpty())
        << jälkeen.toStdString();
    EXPECT_TRUE(lopetus.log.isEmpty()) << lopetus.log.join(u'|').toStdString();
}

// A wrong answer is scored as wrong once and stays in its gap with each
// letter coloured by what the comparison found: right, wrong or misplaced.
TEST_F(Demoaukot, AWrongAnswersLettersShowWhatTheComparisonFound) {
    FrmAukko& w = avaa_demo(18, 6, 1);
    // An answer to "weil" with right and misplaced letters both.
    QString vastaus;
    for (const char* ehdokas : {"wiel", "weli", "wlie", "lewi", "iewl", "wile"}) {
        const QString k = malli().Vertaa_vastaukseen(1, QString::fromLatin1(ehdokas)).koodit;
        if (k.contains(u'V') && k.contains(u'K')) {
            vastaus = QString::fromLatin1(ehdokas);
            break;
        }
    }
    ASSERT_FALSE(vastaus.isEmpty());
    napsauta(w, aukon_keskikohta(w, 1));
    ASSERT_EQ(malli().AktiivinenAukko, 1);
    QTest::keyClicks(&tx(w), vastaus);
    QTest::keyClick(&tx(w), Qt::Key_Return);
    const Aukkokenttä& a = malli().Aukkokentät.at(1);
    EXPECT_EQ(a.Ratkaistu, 0);
    EXPECT_EQ(exercise::Nykyinen_ajo()
                  .Pisteet.Kohtatulokset.at(std::size_t(malli().Aukkotieto(1)->Pisteytyskohta))
                  .Väärät_vastaukset,
              1);
    const Vertailu v = malli().Vertaa_vastaukseen(1, vastaus);
    ASSERT_TRUE(aukon_teksti(w, 1).startsWith(v.merkitty)) << aukon_teksti(w, 1).toStdString();
    const auto& värit = malli().Aukkovärit;
    const auto luettava = [&](std::uint32_t c) {
        return platform::Luettava_bgr(c, {0xFFFFFF, värit.Tausta_valittu});
    };
    std::set<QChar> koodit;
    for (int j = 0; j < v.koodit.size() && j < v.merkitty.size(); ++j) {
        const QChar c = v.koodit[j];
        const std::uint32_t odotettu = c == u'P'   ? luettava(värit.Väri_väärä)
                                       : c == u'V' ? luettava(värit.Väri_oikea)
                                       : c == u'K' ? luettava(värit.Väri_väärä_paikka)
                                                   : kirjaimen_väri(w, a.Aukon_alku + 1 + j);
        EXPECT_EQ(kirjaimen_väri(w, a.Aukon_alku + 1 + j), odotettu)
            << j << " " << QString(c).toStdString();
        koodit.insert(c);
    }
    EXPECT_TRUE(koodit.count(u'V') && koodit.count(u'K')) << v.koodit.toStdString();
    EXPECT_TRUE(lopetus.log.isEmpty()) << lopetus.log.join(u'|').toStdString();
}

} // namespace
} // namespace gapfill_tests
