// The help and report windows opened through the modal guard: what they
// show, their layout, links, keys, and printing the report to PDF.
#include "exercise/harjoitustila.h"
#include "exercise/ui/apunaytot.h"
#include "exercise/ui/ikkunatila.h"

#include "builder/builder.h"
#include "common/fake_contracts.h"
#include "common/fake_sound.h"
#include "common/modaaliajuri.h"
#include "common/testing.h"
#include "exercise/aiheluettelo.h"
#include "exercise/harjoitukset.h"
#include "exercise/harjoitustila.h"
#include "exercise/modaalisuus.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/oppilasistunto.h"
#include "exercise/oppilastiedot.h"
#include "exercise/pisteytys.h"
#include "exercise/ui/modaalinen.h"
#include "help/apunaytto.h"
#include "help/aputila.h"
#include "help/ikkunat.h"
#include "help/raportti.h"
#include "help/ui/frmapu.h"
#include "help/ui/frmraportti.h"
#include "media/ikkunan_kehys.h"
#include "media/mediatila.h"
#include "platform/files.h"
#include "platform/kuvakontrollit.h"
#include "platform/richtext_view.h"
#include "startup/asetukset.h"
#include "startup/kirjakomento.h"
#include "startup/konteksti.h"
#include "startup/liitannat.h"
#include "startup/ohjelmatila.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using namespace exercise;
using namespace exercise::ui;
using help::ui::FrmApu;
using help::ui::FrmRaportti;

namespace {

// Runs the real help and report windows against recording fakes. The fixture writes small
// templates into a temporary folder, installs the fakes in the program's shared state and sets a
// fixed screen size. A test then either opens a window through the modal guard, where the driver's
// onShow callback inspects and closes it, or builds the form directly and calls its methods.
// Results are read from the form, the fakes' records, the shared flags and the PDF files. Delays
// are stepped with the virtual clock.
constexpr int twips = 15;

// Records the order in which the guard switches the button bar. Redraws are left out of the list,
// so extra painting cannot upset the comparison.
class IkkunoidenPalkki : public Modaalipalkki {
  public:
    void Tyhjä() override { kutsut << "Tyhjä"; }
    void Harjoitus() override { kutsut << "Harjoitus"; }
    void Päävalikko() override { kutsut << "Päävalikko"; }
    void Piirrä() override {}
    bool Harjoitus_käynnissä() const override { return harjoitus; }
    QStringList kutsut;
    // While this is true, the bar is expected to return to Harjoitus, not Päävalikko, when a
    // window closes.
    bool harjoitus = true;
};

// Stands in for the main form. The fixture puts a button on this widget to see whether the guard
// disables the form's controls while a window is open and enables them afterwards.
class IkkunoidenLomake : public Etuikkuna {
  public:
    QWidget* Anna_palkkilomake() override { return &ikkuna; }
    QWidget ikkuna;
};

// Plain strip pictures: a grey band and an icon strip of 20 cells.
class Kehys : public media::Kehyskuvien_lähde {
  public:
    Kehys() {
        kuvat.Palkki = QImage(400, 53, QImage::Format_RGB32);
        kuvat.Palkki.fill(Qt::gray);
        // 20 cells of 40 pixels make a strip of 800 x 40; the mask below must have the same size
        // to match it cell by cell.
        kuvat.Ikonit = QImage(20 * 40, 40, QImage::Format_RGB32);
        kuvat.Ikonit.fill(Qt::blue);
        kuvat.Ikonimaski = QImage(20 * 40, 40, QImage::Format_RGB32);
        kuvat.Ikonimaski.fill(Qt::black);
    }
    const media::Kehyskuvat& Anna_kehyskuvat() override { return kuvat; }
    media::Kehyskuvat kuvat;
};

// Keeps the textbook commands in the order sent, as pairs of number and text, so that a test can
// compare the whole sequence at once.
class Kirja : public startup::Kirjakomennot {
  public:
    void Lähetä_kirjakomento(std::int32_t k, const QString& a) override {
        lähetetyt.push_back({k, a});
    }
    std::vector<std::pair<int, QString>> lähetetyt;
};

// Counts the saves and reports success, which lets the report test prove that opening the report
// saves the learner's data once.
class Tallennus : public startup::Tallennuspalvelu_t {
  public:
    bool Tallenna_oppilastiedot() override {
        ++tallennettu;
        return true;
    }
    void Kirjoita_virhelogiin(const QString&) override {}
    int tallennettu = 0;
};

class Lähteet : public Oppilastietojen_lähteet {
  public:
    int Suurin_harjoitusnumero() const override { return 3; }
    QStringList Päävalikon_rivit() const override { return {"Substantiivit", "Verbit"}; }
    QString Pääaihekoodi(int) const override { return {}; }
};

// Builds a rich text document with one paragraph per string. The angle brackets are escaped so
// that placeholders such as <SUOMENNOS> arrive as text and not as tags. An ampersand is not
// escaped, so the strings must not hold a bare one.
QString rivit(const QStringList& r) {
    QString x = QStringLiteral("<?xml version=\"1.0\"?>\n<richtext version=\"1\">\n");
    // Taken by value because replace changes the string in place and the list is const.
    for (QString s : r)
        x += QStringLiteral("<p><r>") + s.replace(u'<', "&lt;").replace(u'>', "&gt;") +
             QStringLiteral("</r></p>\n");
    return x + QStringLiteral("</richtext>\n");
}

// Sends both halves of a click to the same point, so it works whether the widget acts on the press
// or on the release.
void napsauta(QWidget* w) {
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(2, 2));
}

class Ikkunat : public ::testing::Test {
  protected:
    // The data folder is set before the templates are written and before their path is asked for.
    // Windows opened by the tests read these files, so everything here must be ready before the
    // test body starts.
    void SetUp() override {
        const QString data = dir.path() + QStringLiteral("/Data/");
        startup::Konteksti().Ohjelma_asetukset.Data = data;
        startup::Konteksti().Ohjelma_asetukset.Taso = QStringLiteral("2");
        testing_support::writeFile(
            data + "TXpohjaSIJOITTELU.TX",
            builder::storedDocument(
                rivit({"Oikea ratkaisu", "<OIKEA RATKAISU>", "<SUOMENNOS>", "Lisävihje",
                       "<LISÄVIHJE>", "<TEKSTORAPYKÄLÄ>", "<TEKSTORAPYKÄLÄTEHTÄVÄ>"})
                    .toUtf8()));
        QStringList raportti = {"Raportti: <Oppilas> <Pvm>", "Tehdyt <TehdytHarjoitukset>"};
        // The 120 extra lines make the report longer than its window and than one page; the scroll
        // bar and the copy order could not be tested without them.
        for (int i = 0; i < 120; ++i)
            raportti << QStringLiteral("Rivi %1 raportin pituudeksi").arg(i);
        testing_support::writeFile(help::Raporttipohjan_polku(),
                                   builder::storedDocument(rivit(raportti).toUtf8()));
        exercise::Harjoitusten_tila().Aiheluettelo = {{"", ""}, {"1", "Substantiivit"}};
        // Four entries give indexes 0 to 3, which covers the largest exercise number 3 that
        // Lähteet reports.
        exercise::Harjoitusten_tila().Harjoitusluettelo.assign(4, {});
        // Type 4 goes with the TXpohjaSIJOITTELU.TX template written above; the gap test changes
        // to type 6 and writes its own template.
        exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_tyyppi = 4;
        Oppilaan_istunto().Oppilaan_tiedot().Nimi = QStringLiteral("Leena");
        help::ui::Aseta_näytön_koko(&näyttö);
        startup::Konteksti().Paketit.PalPin_paketti =
            QStringLiteral(OPSARO_INSTALL_DIR "/Kuvat/PalPin.QVZ");
        // The parent widget owns the button and deletes it, so the raw pointer needs no delete.
        nappi = new QPushButton(&lomake.ikkuna);
    }
    // The screen size is a pointer to a fixture member and the dialog callbacks capture locals of
    // the tests by reference. Both outlive their targets in the shared state unless they are
    // cleared here.
    void TearDown() override {
        help::ui::Aseta_näytön_koko(nullptr);
        help::ui::Aseta_tulostusdialogi({});
    }

    QTemporaryDir dir;
    // 1000 x 750 pixels, that is 15000 x 11250 twips. The help window's limits of 40 and 70
    // percent thus come to 400 and 700 pixels.
    help::ui::Näytön_koko näyttö{1000 * twips, 750 * twips};
    testing_support::FakeMessages viestit;
    testing_support::VirtualTime aika;
    IkkunoidenPalkki palkki;
    IkkunoidenLomake lomake;
    Kehys kehys;
    Kirja kirja;
    Tallennus tallennus;
    Lähteet lähteet;
    // Shows nothing itself: the test looks into the window and closes it.
    testing_support::FakeModalDriver ajuri;
    // The installers are declared after the fakes they refer to. Members are destroyed in reverse
    // order, so each installer goes before its fake; moving them up would leave references to
    // destroyed objects.
    testing_support::Installed<Modaalipalkki> p_{Harjoitusten_tila().Modaalipalkin_liitäntä,
                                                 palkki};
    testing_support::Installed<Etuikkuna> l_{Harjoitusikkunoiden_tila().Etuikkunan_liitäntä,
                                             lomake};
    testing_support::Installed<media::Kehyskuvien_lähde> k_{
        media::Median_tila().Kehyskuvien_liitäntä, kehys};
    testing_support::Installed<startup::Kirjakomennot> c_{
        startup::Konteksti().Kirjakomentojen_liitäntä, kirja};
    testing_support::Installed<startup::Tallennuspalvelu_t> t_{
        startup::Konteksti().Tallennuspalvelu, tallennus};
    testing_support::Installed<Oppilastietojen_lähteet> o_{Oppilaan_istunto().Oppilastietolähteet,
                                                           lähteet};
    QPushButton* nappi = nullptr;
};

} // namespace

// Follows the guard's flag through a whole showing: -1 refuses a new window, 0 lets it open, it is
// -1 again while the window is up and 0 after it closes.
TEST_F(Ikkunat, HelpScreenOpensOnlyWhenNoOtherScreenIsOpen) {
    help::Apunäytön_tiedot_t tiedot;
    tiedot.Oikea_ratkaisu = QStringLiteral("Ich gehe.");
    Harjoitusten_tila().Modaalinäyttö_auki = -1;
    EXPECT_FALSE(help::ui::Näytä_apunäyttö(tiedot));
    EXPECT_EQ(ajuri.count(), 0);

    Harjoitusten_tila().Modaalinäyttö_auki = 0;
    tiedot.Ääninumero = 12;
    tiedot.Suomennos = QStringLiteral("Menen.");
    // Runs while the window is showing. The cast to a reference throws if another kind of window
    // was opened, and the count checked afterwards proves that these expectations ran at all.
    ajuri.onShow = [&](QWidget& w) {
        auto& apu = dynamic_cast<FrmApu&>(w);
        EXPECT_EQ(Harjoitusten_tila().Modaalinäyttö_auki, -1);
        EXPECT_FALSE(nappi->isEnabled());
        EXPECT_EQ(apu.windowTitle(), QStringLiteral("Apunäyttö"));
        EXPECT_EQ(apu.width(), 600);
        // Follows from the width: 600 / 1.5 = 400.
        EXPECT_EQ(apu.height(), 400);
        // The template has the solution and the translation in adjacent paragraphs, hence a single
        // line break between them.
        EXPECT_TRUE(
            apu.TXapunäyttö->document().text().contains(QStringLiteral("Ich gehe.\nMenen.")));
        EXPECT_FALSE(apu.Kuva->isVisibleTo(&apu)); // no picture number
        napsauta(apu.im_poistu);
    };
    EXPECT_TRUE(help::ui::Näytä_apunäyttö(tiedot));
    EXPECT_EQ(ajuri.count(), 1);
    EXPECT_TRUE(nappi->isEnabled());
    EXPECT_EQ(Harjoitusten_tila().Modaalinäyttö_auki, 0);
    EXPECT_EQ(palkki.kutsut, (QStringList{"Tyhjä", "Harjoitus"}));
    EXPECT_TRUE(help::ui::Avoin_apuikkuna().isNull());
}

TEST_F(Ikkunat, HelpWindowKeepsItsWidthLimitsAspectAndReadOnlyText) {
    FrmApu w;
    struct Tapaus {
        int leveys, odotettu;
    };
    for (const Tapaus& c : std::vector<Tapaus>{{900, 700}, {300, 400}, {500, 500}}) {
        SCOPED_TRACE(c.leveys);
        // The height of 100 is deliberately out of proportion; the layout replaces it with width /
        // 1.5, for example 700 / 1.5 rounded to 467.
        w.resize(c.leveys, 100);
        // Called directly because Qt holds back the resize event of a widget that is not shown.
        w.Asettele();
        EXPECT_EQ(w.width(), c.odotettu);
        EXPECT_EQ(w.height(), int(c.odotettu / 1.5 + 0.5));
    }
    // The text hides while laid out and shows 50 ms after the last layout.
    EXPECT_TRUE(w.TXapunäyttö->isHidden());
    // 49 ms and then 1 ms pin the delay to exactly 50. isHidden is used since isVisible would be
    // false throughout: the window itself is never shown.
    aika.advance(49);
    EXPECT_TRUE(w.TXapunäyttö->isHidden());
    aika.advance(1);
    EXPECT_FALSE(w.TXapunäyttö->isHidden());

    w.TXapunäyttö->document().setText(QStringLiteral("abc"));
    // A letter, a line break, a movement and a deletion must all leave the text alone, while
    // setText from the program still changes it.
    for (int k : {Qt::Key_A, Qt::Key_Return, Qt::Key_Left, Qt::Key_Delete})
        QTest::keyClick(w.TXapunäyttö, Qt::Key(k));
    EXPECT_EQ(w.TXapunäyttö->document().text(), QStringLiteral("abc"));

    // A long text shows the window's own scroll bar, which scrolls the text.
    QString pitkä;
    for (int i = 0; i < 200; ++i)
        pitkä += QStringLiteral("rivi %1\n").arg(i);
    w.TXapunäyttö->document().setText(pitkä);
    w.Asettele();
    EXPECT_FALSE(w.VScroll1->isHidden());
    // Half of the maximum is a real move only if the layout gave the bar a range, so this also
    // checks that the maximum is above zero.
    w.VScroll1->setValue(w.VScroll1->maximum() / 2);
    EXPECT_GT(w.TXapunäyttö->scrollTop(), 0);
}

// A link of kind 1 sends command 6 with its target, except that the exact text SIS sends command
// 16 with no text. The comparison is case-sensitive, so sis is an ordinary target. Kind 3 sends
// nothing.
TEST_F(Ikkunat, HelpLinksGoToTheTextbookAndPictureErrorsAreToldOnce) {
    FrmApu w;
    w.Linkki_napsautettu(1, QStringLiteral("SIS"));
    w.Linkki_napsautettu(1, QStringLiteral("sis"));
    // The explicit length 5 keeps the zero character inside the string; without it the text would
    // end at A1. The command is expected to carry A1#2, with the zero removed.
    w.Linkki_napsautettu(1, QString::fromUtf8("A1\0#2", 5));
    w.Linkki_napsautettu(3, QStringLiteral("A1"));
    EXPECT_EQ(kirja.lähetetyt,
              (std::vector<std::pair<int, QString>>{{16, ""}, {6, "sis"}, {6, "A1#2"}}));
    bool peruuta = false;
    // Error 57 is cancelled without a message.
    w.Tekstin_virhe(57, "x", peruuta);
    EXPECT_TRUE(peruuta);
    EXPECT_TRUE(viestit.shown.empty());
    for (int n : {20057, 53}) {
        // Reset in each round, so a true value afterwards must come from this call. Both errors
        // are cancelled, but the second adds no message.
        peruuta = false;
        w.Tekstin_virhe(n, QStringLiteral("ei kuvaa"), peruuta);
        EXPECT_TRUE(peruuta);
    }
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_EQ(viestit.shown[0].title, QStringLiteral("Tarvittava kuvafiltteri puuttuu!"));
    EXPECT_TRUE(viestit.shown[0].text.contains(QStringLiteral("Virhe: ei kuvaa")));
}

TEST_F(Ikkunat, GapHelpOpensThroughTheGuard) {
    exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_tyyppi = 6;
    // The three markers share one paragraph, so the text before the gap, the answer and the text
    // after it join into "Ich gehe." on one line.
    testing_support::writeFile(
        startup::Konteksti().Ohjelma_asetukset.Data + "TXpohjaAUKKO.TX",
        builder::storedDocument(rivit({"<BGALKU><OIKEA RATKAISU><BGLOPPU>"}).toUtf8()));
    help::Aukkoavun_tiedot t;
    t.Vastaukset = {{QStringLiteral("gehe"), 0}};
    t.Ennen = QStringLiteral("Ich ");
    t.Jälkeen = QStringLiteral(".");
    t.Ääninumero = [](int laji, int n) { return QStringLiteral("%1%2").arg(laji).arg(n); };
    QString teksti;
    ajuri.onShow = [&](QWidget& w) {
        auto& apu = dynamic_cast<FrmApu&>(w);
        // Copied out during the showing because the window is not to be relied on after it closes.
        teksti = apu.TXapunäyttö->document().text();
        EXPECT_EQ(apu.width(), 600);
        apu.close();
    };
    EXPECT_TRUE(help::ui::Näytä_aukkoapu(t));
    EXPECT_TRUE(teksti.startsWith(QStringLiteral("Ich gehe.")));
    Harjoitusten_tila().Modaalinäyttö_auki = -1;
    EXPECT_FALSE(help::ui::Näytä_aukkoapu(t));
    EXPECT_EQ(ajuri.count(), 1);
}

namespace {

// Counts the page objects in the raw bytes, or gives -1 if the file cannot be opened. The pattern
// wants a character other than s after /Page, which leaves out the /Pages nodes of the page tree.
// Latin-1 maps every byte to one character, so binary data does no harm.
int pdf_sivuja(const QString& polku) {
    QFile f(polku);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    return int(QString::fromLatin1(f.readAll())
                   .count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

} // namespace

TEST_F(Ikkunat, ReportShowsTheFiguresAndPrintsCollatedCopiesToPdf) {
    const QString pdf = dir.path() + QStringLiteral("/raportti.pdf");
    int dialogit = 0;
    int sivuja = 0;
    // Replaces the print dialog: the callback receives the page count, sends the output to a PDF
    // file and chooses pages 1 to n in two copies. Returning true means print.
    help::ui::Aseta_tulostusdialogi(
        [&](QWidget*, QPrinter& p, int n, help::ui::Tulostusvalinta& v) {
            ++dialogit;
            sivuja = n;
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            v = {1, n, 2};
            return true;
        });
    std::vector<int> tulostetut;
    ajuri.onShow = [&](QWidget& w) {
        auto& r = dynamic_cast<FrmRaportti&>(w);
        EXPECT_EQ(r.windowTitle(), QStringLiteral("Tilanneraportti"));
        // 90 percent of the 750-pixel screen height.
        EXPECT_EQ(r.height(), 675);
        EXPECT_EQ(r.width(), 607);
        EXPECT_EQ(help::Avun_tila().Ohita_raportin_asettelu, 0);
        // Just the start is compared, as the date that follows depends on the day of the run.
        EXPECT_TRUE(r.TXraportti->document().text().startsWith(QStringLiteral("Raportti: Leena ")))
            << r.TXraportti->document().text().left(80).toStdString();
        EXPECT_FALSE(nappi->isEnabled());
        // The first showing lays the report out: a page width fits the text.
        r.Asettele();
        EXPECT_LT(r.TXraportti->zoom(), 100);
        EXPECT_FALSE(r.VScroll1->isHidden());
        EXPECT_FALSE(r.Im_Tulosta->isHidden());
        napsauta(r.Im_Tulosta);
        tulostetut = r.Tulostetut_sivut();
        napsauta(r.im_poistu);
    };
    EXPECT_TRUE(help::ui::Näytä_tilanneraportti());
    EXPECT_EQ(tallennus.tallennettu, 1);
    EXPECT_EQ(dialogit, 1);
    // With a single page, collated and uncollated copies would both give 1, 1 and the order would
    // prove nothing. With three pages the expected list is 1, 2, 3, 1, 2, 3.
    ASSERT_GE(sivuja, 2);
    std::vector<int> odotettu;
    for (int k = 0; k < 2; ++k)
        for (int s = 1; s <= sivuja; ++s)
            odotettu.push_back(s);
    EXPECT_EQ(tulostetut, odotettu);
    EXPECT_EQ(pdf_sivuja(pdf), 2 * sivuja);
    // Any message means the printing went wrong; its text goes into the failure output.
    for (const auto& v : viestit.shown)
        ADD_FAILURE() << v.text.toStdString();
    EXPECT_EQ(Harjoitusten_tila().Modaalinäyttö_auki, 0);
    EXPECT_TRUE(nappi->isEnabled());
}

TEST_F(Ikkunat, ReportPrintingCancelFailureAndTheSwitch) {
    const QString pdf = dir.path() + QStringLiteral("/ei.pdf");
    FrmRaportti r;
    r.TXraportti->document().setText(QStringLiteral("yksi sivu"));
    // Cancel prints nothing.
    help::ui::Aseta_tulostusdialogi([&](QWidget*, QPrinter& p, int, help::ui::Tulostusvalinta&) {
        // A file name is set even though the dialog is cancelled, so a print started by mistake
        // would leave a file to be found.
        p.setOutputFileName(pdf);
        return false;
    });
    r.Tulosta();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(r.Tulostetut_sivut().empty());
    // A printer that cannot start is told to the learner.
    help::ui::Aseta_tulostusdialogi([&](QWidget*, QPrinter& p, int, help::ui::Tulostusvalinta& v) {
        p.setOutputFormat(QPrinter::PdfFormat);
        // The folders in this path do not exist, so the PDF cannot be opened for writing.
        p.setOutputFileName(dir.path() + QStringLiteral("/ei/ole/kansiota.pdf"));
        v = {1, 1, 1};
        return true;
    });
    r.Tulosta();
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_EQ(viestit.shown[0].title, QStringLiteral("Tulosta"));
    // With printing off there is no print button and the command does nothing.
    startup::Konteksti().Ohjelma_asetukset.Tulostus = 0;
    // Built after the setting was changed, because r already had its button by then.
    FrmRaportti ilman;
    EXPECT_TRUE(ilman.Im_Tulosta->isHidden());
    ilman.Tulosta();
    EXPECT_EQ(viestit.shown.size(), 1u);
}

// A failed write of the printed report leaves the file that was there and is told.
TEST_F(Ikkunat, ReportPrintedIntoAFileGoesInWholeOrNotAtAll) {
    const QString pdf = dir.path() + QStringLiteral("/raportti.pdf");
    // Old contents that must survive the failed print.
    testing_support::writeFile(pdf, "aiempi");
    FrmRaportti r;
    r.TXraportti->document().setText(QStringLiteral("yksi sivu"));
    help::ui::Aseta_tulostusdialogi([&](QWidget*, QPrinter& p, int, help::ui::Tulostusvalinta& v) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        v = {1, 1, 1};
        return true;
    });
    {
        // The block limits the fault to the first print; the second one, after it, runs with
        // normal file writing.
        testing_support::FileFaultScript viat;
        viat.fail(platform::FileStep::Write, pdf, ENOSPC);
        r.Tulosta();
    }
    ASSERT_EQ(viestit.shown.size(), 1u);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "aiempi");
    // Closed before printing again so that this test does not hold the file open while it is
    // replaced.
    f.close();
    // The same form and dialog now succeed: no new message appears and the old contents give way
    // to a one-page PDF.
    r.Tulosta();
    EXPECT_EQ(viestit.shown.size(), 1u);
    EXPECT_EQ(pdf_sivuja(pdf), 1);
    help::ui::Aseta_tulostusdialogi({});
}

TEST_F(Ikkunat, ReportSizeChangesOfTheBuilderRunNoLayout) {
    FrmRaportti r;
    r.show();
    r.TXraportti->show();
    // The flag covers one size change: the next Aseta_koko clears it and leaves the text visible.
    // The change after that, to a different width, runs the layout, which hides the text until its
    // delay has passed.
    help::Avun_tila().Ohita_raportin_asettelu = -1;
    r.Aseta_koko(9000, 9000);
    EXPECT_EQ(help::Avun_tila().Ohita_raportin_asettelu, 0);
    EXPECT_FALSE(r.TXraportti->isHidden());
    r.Aseta_koko(8000, 9000);
    EXPECT_TRUE(r.TXraportti->isHidden());
    aika.advance(300);
    EXPECT_FALSE(r.TXraportti->isHidden());
}
