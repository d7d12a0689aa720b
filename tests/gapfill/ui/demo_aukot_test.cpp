// The gap-fill window on the demo installation's own exercises, played with
// real mouse and key events: clicks into gaps, typing, and the word bank.
#include "../fixture.h"
#include "ikkunan_ymparisto.h"

#include "builder/gap_writers.h"
#include "common/fake_contracts.h"
#include "dictionary/sanakirjan_avaus.h"
#include "exercise/harjoitukset.h"
#include "exercise/lopeta_harjoitus.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/pisteytys.h"
#include "exercise/ui/modaalinen.h"
#include "gapfill/aukkotaulukko.h"
#include "gapfill/aukkotila.h"
#include "gapfill/aukkotyyppi.h"
#include "gapfill/sanapankki.h"
#include "gapfill/tulostus.h"
#include "gapfill/ui/frmaukko.h"
#include "gapfill/valinnat.h"
#include "help/ui/frmapu.h"
#include "help/ui/frmraportti.h"
#include "media/ajastimet.h"
#include "menu/palkkimalli.h"
#include "platform/drag.h"
#include "platform/popup_menu.h"
#include "platform/richtext_view.h"
#include "platform/twips.h"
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
#include <functional>

namespace gapfill_tests {
namespace {

using namespace gapfill;
using gapfill::ui::FrmAukko_w;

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
    void TearDown() override {
        ui::Pura_aukkoikkuna();
        Aukkotesti::TearDown();
    }

    // Opens demo exercise `numero` in the window and lets its first timer run.
    FrmAukko_w& avaa_demo(int numero, int tyyppi, int alalaji) {
        auto& h = exercise::Nykyinen_harjoitus;
        h.Harjoituksen_tyyppi = std::int16_t(tyyppi);
        h.Harjoituksen_alalaji = std::int16_t(alalaji);
        h.Harjoituksen_numero = std::int16_t(numero);
        h.Harjoituksen_levy = 1;
        h.Harjoituksen_otsikko = QStringLiteral("%1. Demo").arg(numero);
        FrmAukko_w& w = ui::Luo_aukkoikkuna();
        w.move(0, 0);
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        aika.advance(Aukkoajastimet.Timer1.Interval());
        return w;
    }

    static platform::RichTextView& tx(FrmAukko_w& w) { return w.TXa_näkymä(); }

    // The whole text of gap g, its edges included.
    static QString aukon_koko_teksti(FrmAukko_w& w, int g) {
        const auto& a = Aukkokentät.at(std::size_t(g));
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
    static QString aukon_teksti(FrmAukko_w& w, int g) {
        const auto& a = Aukkokentät.at(std::size_t(g));
        return tx(w).document().textRange(a.Aukon_alku + 1, a.Aukon_loppu - a.Aukon_alku - 1);
    }

    // The point in the text's viewport where the caret before position p stands.
    static QPoint kohdan_piste(FrmAukko_w& w, int p) {
        const QPoint t = tx(w).caretPoint(p);
        return QPoint(platform::twipsToPixels(t.x()), platform::twipsToPixels(t.y()) + 4);
    }

    static QPoint aukon_keskikohta(FrmAukko_w& w, int g) {
        const auto& a = Aukkokentät.at(std::size_t(g));
        return kohdan_piste(w, (a.Aukon_alku + a.Aukon_loppu) / 2);
    }

    static void napsauta(FrmAukko_w& w, QPoint kohta) {
        QTest::mouseClick(tx(w).viewport(), Qt::LeftButton, Qt::NoModifier, kohta);
    }

    static QLabel* lappu(FrmAukko_w& w, const QString& sana) {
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
        FrmAukko_w& w = avaa_demo(9, 6, 1);
        ASSERT_EQ(AukkoTyyppi, Aukko1);
        // Gap 2 gets "arb", then the learner goes back to gap 1.
        napsauta(w, aukon_keskikohta(w, 2));
        ASSERT_EQ(AktiivinenAukko, 2);
        QTest::keyClicks(&tx(w), QStringLiteral("arb"));
        ASSERT_TRUE(aukon_teksti(w, 2).contains(QStringLiteral("arb")))
            << aukon_teksti(w, 2).toStdString();
        napsauta(w, aukon_keskikohta(w, 1));
        ASSERT_EQ(AktiivinenAukko, 1);
        const int arb =
            tx(w).document().text().indexOf(QStringLiteral("arb"), Aukkokentät[2].Aukon_alku);
        napsauta(w, kohdan_piste(w, arb + t.kohta));
        EXPECT_EQ(AktiivinenAukko, 2);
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
    FrmAukko_w& w = avaa_demo(12, 7, 2);
    ASSERT_EQ(AukkoTyyppi, Cloze2);
    const QString alussa = tx(w).document().text();
    QTest::keyClicks(&tx(w), QStringLiteral("ab"));
    EXPECT_EQ(tx(w).document().text(), alussa);
    napsauta(w, aukon_keskikohta(w, 2));
    EXPECT_EQ(AktiivinenAukko, 2);
    QTest::keyClicks(&tx(w), QStringLiteral("ihm"));
    QTest::keyClick(&tx(w), Qt::Key_Backspace);
    QTest::keyClick(&tx(w), Qt::Key_Delete);
    EXPECT_EQ(tx(w).document().text(), alussa);
    EXPECT_EQ(Aukkokentät[2].Ratkaistu, 0);
    tallenna_kuva(w, QStringLiteral("cloze2"));
}

// Two wrong words dropped in quick succession both go back to the bank.
TEST_F(Demoaukot, Cloze2TwoQuickWrongDropsBothGoBack) {
    FrmAukko_w& w = avaa_demo(12, 7, 2);
    ASSERT_EQ(AukkoTyyppi, Cloze2);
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
    EXPECT_EQ(Aukkokentät[1].Ratkaistu, 0);
    EXPECT_EQ(Aukkokentät[2].Ratkaistu, 0);
    // Both labels are back in the bank.
    EXPECT_NE(lappu(w, QStringLiteral("des")), nullptr);
    EXPECT_NE(lappu(w, QStringLiteral("einen")), nullptr);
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
    const auto vaihtoehtoja = [](int g) {
        int n = 0;
        if (AukkoTyyppi == Valinta1) {
            for (const Aukkokenttä& a : Aukkokentät)
                if (a.Merkki.startsWith(QStringLiteral("V#%1#").arg(g))) ++n;
        } else {
            for (const Valintalappu& l : Lbl_YOVaihtoehto)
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
        FrmAukko_w& w = avaa_demo(t.numero, 8, t.alalaji);
        ASSERT_GT(Aukkoja_yhteensä, 1);
        for (std::size_t c = 1; c < AukkoJärjestys.size(); ++c) {
            int g = AukkoJärjestys[c];
            if (AukkoTyyppi == Valinta1) g = Hae_aukon_numero(Aukkokentät[std::size_t(g)].Merkki);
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
        void Avaa_sanakirja(const QString& sana, std::int32_t puoli, std::int16_t) override {
            avaukset << QStringLiteral("%1|%2").arg(sana).arg(puoli);
        }
        QStringList avaukset;
    } sanakirja;
    testing_support::Installed<dictionary::Sanakirjaikkuna_t> asennettu(dictionary::Sanakirjaikkuna,
                                                                        sanakirja);
    platform::ScriptedPopups valikot;
    FrmAukko_w& w = avaa_demo(9, 6, 1);
    napsauta(w, aukon_keskikohta(w, 2));
    QTest::keyClicks(&tx(w), QStringLiteral("arb"));
    const int arb =
        tx(w).document().text().indexOf(QStringLiteral("arb"), Aukkokentät[2].Aukon_alku);
    const auto pisteet = exercise::Kohtatulokset;
    QTest::mouseClick(tx(w).viewport(), Qt::RightButton, Qt::NoModifier, kohdan_piste(w, arb + 1));
    ASSERT_EQ(valikot.openings.size(), 1u);
    w.ppSanakirja();
    EXPECT_EQ(sanakirja.avaukset, QStringList{QStringLiteral("arb|2")});
    ASSERT_EQ(exercise::Kohtatulokset.size(), pisteet.size());
    for (std::size_t k = 0; k < pisteet.size(); ++k)
        EXPECT_EQ(exercise::Kohtatulokset[k].Väärät_vastaukset, pisteet[k].Väärät_vastaukset);
    for (std::size_t k = 0; k < pisteet.size(); ++k)
        EXPECT_EQ(exercise::Kohtatulokset[k].Saadut_pisteet, pisteet[k].Saadut_pisteet);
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
    FrmAukko_w& w = avaa_demo(15, 8, 2);
    ASSERT_EQ(AukkoTyyppi, Valinta2);
    tallenna_kuva(w, QStringLiteral("valinta2"));
    w.ppTulosta();
    help::ui::Aseta_tulostusdialogi({});
    EXPECT_TRUE(QFile::exists(tiedosto));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("valinta2-2.pdf"))));
    for (const auto& v : viestit.shown)
        EXPECT_NE(v.text, QStringLiteral("Tulostus ei onnistunut."));
    // The list groups the labels by gap: "1. " then each caption.
    const std::vector<Tulostettava_valinta> valinnat = w.Tulostettavat_valinnat();
    ASSERT_EQ(valinnat.size(), Lbl_YOVaihtoehto.size());
    ASSERT_FALSE(valinnat.empty());
    const auto lista = Suunnittele_tulostus(1, 1, 1, valinnat).Lista;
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
    FrmAukko_w& w = avaa_demo(15, 8, 2);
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
    struct Ajuri : exercise::ui::Modaaliajuri {
        void Näytä(QWidget& w) override {
            if (auto* apu = dynamic_cast<help::ui::FrmApu*>(&w)) {
                w.show();
                tallenna_kuva(w, QStringLiteral("apunaytto"));
                teksti = apu->TXapunäyttö->document().text();
                const platform::RichDocument& d = apu->TXapunäyttö->document();
                for (const int k : d.fieldIds())
                    linkit << d.fieldData(k);
            }
            w.close();
        }
        QString teksti;
        QStringList linkit;
    };
    for (const bool pykälät : {true, false}) {
        SCOPED_TRACE(pykälät);
        Ajuri ajuri;
        exercise::ui::Aseta_modaaliajuri(&ajuri);
        if (!pykälät)
            kirjoita_muutettu_demo(
                13, [](QJsonObject& o) { o.remove(QStringLiteral("pykalat")); }, nullptr);
        FrmAukko_w& w = avaa_demo(13, 7, 3);
        w.ppApunäyttö();
        exercise::ui::Aseta_modaaliajuri(nullptr);
        ASSERT_FALSE(ajuri.teksti.isEmpty());
        EXPECT_FALSE(ajuri.teksti.contains(QStringLiteral(" §0"))) << ajuri.teksti.toStdString();
        for (const QString& l : ajuri.linkit)
            EXPECT_FALSE(l.trimmed().isEmpty());
        EXPECT_EQ(ajuri.teksti.contains(QStringLiteral("Sisällysluettelo")), !pykälät)
            << ajuri.teksti.toStdString();
        if (pykälät) {
            EXPECT_EQ(ajuri.teksti.count(QStringLiteral("Adjektiivin taivutus §")), 2)
                << ajuri.teksti.toStdString();
        }
        ui::Pura_aukkoikkuna();
    }
}

// The label column shows the gap screen's picture, lightened.
TEST_F(Demoaukot, TheLabelColumnShowsItsPicture) {
    startup::Konteksti().Paketit.AukPin_paketti =
        QStringLiteral(OPSARO_INSTALL_DIR) + QStringLiteral("/Kuvat/AukPin.QVZ");
    FrmAukko_w& w = avaa_demo(12, 7, 2);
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
        FrmAukko_w& w = avaa_demo(numero, 7, 2);
        ASSERT_EQ(Valittu_lappu, 1);
        EXPECT_TRUE(w.SANA()[1]->font().bold());
        ui::Pura_aukkoikkuna();
    }
}

// The mouse over a cue label tells the typing message on the info line.
TEST_F(Demoaukot, ACueLabelShowsTheTypingMessage) {
    FrmAukko_w& w = avaa_demo(13, 7, 3);
    QLabel* lappu = nullptr;
    for (const auto& l : w.lbl_Sana())
        if (l && l->isVisible()) lappu = l.data();
    ASSERT_NE(lappu, nullptr);
    QTest::mouseMove(lappu, QPoint(2, 2));
    EXPECT_TRUE(w.Infoteksti().contains(startup::Anna_viesti(174))) << w.Infoteksti().toStdString();
}

// One long word makes the Valinta2 labels no smaller than the smallest
// readable size (or their usual size, when that is smaller still).
TEST_F(Demoaukot, Valinta2LabelsKeepAReadableSizeForALongWord) {
    avaa_demo(15, 8, 2);
    ASSERT_FALSE(Lbl_YOVaihtoehto.empty());
    const double tavallinen = Lbl_YOVaihtoehto[0].Kirjasin.Koko;
    ui::Pura_aukkoikkuna();
    kirjoita_muutettu_demo(15, nullptr, [](Harjoitustietue& h) {
        for (Aukkotietue& a : h.Aukot.alkiot)
            for (Vaihtoehtorivi& v : a.Vaihtoehdot.alkiot)
                if (!v.Vaihtoehtoteksti.isEmpty())
                    v.Vaihtoehtoteksti =
                        QStringLiteral("Donaudampfschifffahrtsgesellschaftskapitän");
    });
    avaa_demo(15, 8, 2);
    ASSERT_FALSE(Lbl_YOVaihtoehto.empty());
    for (const Valintalappu& l : Lbl_YOVaihtoehto)
        EXPECT_GE(l.Kirjasin.Koko, std::min(tavallinen, 8.0)) << l.Kuvateksti.toStdString();
}

} // namespace
} // namespace gapfill_tests
