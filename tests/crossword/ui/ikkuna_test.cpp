// The crossword window on a small hand-made exercise whose words cannot all
// cross, so the stored layout is used and the cells are known:
//   . H . .        HAUS down from (1,0), HASE across row 1,
//   H A S E        KIND across row 5.
//   . U . .
//   . S . .
//   . . . .
//   K I N D
#include "dictionary/sanastotila.h"
#include "exercise/harjoitustila.h"
#include "exercise/ui/ikkunatila.h"
#include "harjoitusajo.h"
#include "ikkuna.h"
#include "media/mediatila.h"
#include "modaaliajuri.h"

#include "crossword/ristikkosanat.h"
#include "crossword/tallennettu_asettelu.h"
#include "exercise/harjoitukset.h"
#include "exercise/modaalisuus.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/ui/modaalinen.h"
#include "media/ajastimet.h"
#include "menu/palkkilomake.h"
#include "menu/ui/harjoitusikkunat.h"
#include "menu/valikkotila.h"
#include "platform/clock.h"
#include "platform/popup_menu.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"
#include "startup/ui/kayttoliittymatila.h"
#include "startup/ui/odotusdlg.h"

#include <QFileInfo>
#include <QLabel>

#include <functional>

using namespace crossword;
using namespace crossword_ui_tests;
using crossword::ui::FrmIsoristikko;
using testing_support::Installed;

namespace {

// Builds one exercise item holding a single word part. The clue, extra hint and base form are
// derived from the word, so kohta("Haus", "talo") gets the extra hint "lisä Haus" that a later
// test searches for. The default topic list holds one blank pair, not zero pairs, which is what an
// item without a topic of its own looks like here.
exercise::HarjoitusKohta kohta(const QString& sana, const QString& suomennos,
                               std::vector<exercise::Aihepari> aiheet = {{}}) {
    exercise::HarjoitusKohta k;
    exercise::Sanaosa o;
    o.Sanateksti = sana;
    o.Vihje = QStringLiteral("lisä ") + sana;
    o.Lisävihje = QStringLiteral("apu ") + sana;
    o.Perusmuoto = sana;
    o.Äänenumero = QStringLiteral("7");
    k.Sanaosat.push_back(o);
    k.Suomennos = suomennos;
    k.Aiheet = std::move(aiheet);
    return k;
}

// Fixture around one three-word exercise. SetUp fills the shared exercise state, avaa() then
// builds and loads the window from it, and the recording fakes below show what the window sent
// out. A test that needs a different exercise must change the shared state between SetUp and the
// load.
class Ikkuna : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fixed seed makes random choices repeat from run to run.
        platform::rng().seed(11);
        // The help text can be read only while its screen is up, so the driver hands each shown
        // window to the recorder at that moment.
        apuajuri.onShow = [this](QWidget& w) { apu.Katso(w); };
        media::Alusta_nappikuvat_äänet();
        // The hover test relies on tips being on at the start and switches them off halfway.
        startup::Konteksti().Käyttäjäasetukset.Painikevihjeet = 1;
        // This exercise has no sounds; the demo course's test plays them.
        startup::Konteksti().Käyttäjäasetukset.Palauteäänet = 0;
        auto& h = exercise::Nykyinen_ajo().Nykyinen_harjoitus;
        h.Harjoituksen_numero = 3;
        h.Harjoituksen_tyyppi = 2;
        auto& a = exercise::Nykyinen_ajo().Ladattu_harjoitus;
        // The loaded exercise is shared state that outlives a test, so it is emptied before being
        // filled again.
        a = {};
        a.Tyyppi = QStringLiteral("ristikko");
        a.Aiheteksti = QStringLiteral("Substantiivit");
        a.Aiheet = {{QStringLiteral("1.1"), QStringLiteral("Sukupuoli")}};
        // One line per word. The numbers after the word are column and row counted from 1, then
        // the direction, 1 for down and 2 for across: Haus;;2;1;1 starts at cell (1,0) and runs
        // down, Kind;;1;6;2 starts at (0,5) and runs across.
        a.Asetteluteksti = QStringLiteral(";Haus;;2;1;1;;0\n;Hase;;1;2;2;;1\n;Kind;;1;6;2;;2\n");
        // Index 0 is a blank item, so the words stand at 1 to 3. Haus alone gets a topic of its
        // own, which the pop-up test compares with Kind.
        a.Kohdat = {{},
                    kohta(QStringLiteral("Haus"), QStringLiteral("talo"),
                          {{QStringLiteral("1.2"), QStringLiteral("Monikko")}}),
                    kohta(QStringLiteral("Hase"), QStringLiteral("jänis")),
                    kohta(QStringLiteral("Kind"), QStringLiteral("lapsi"))};
    }
    // The window goes first.
    void TearDown() override { ikkuna.reset(); }
    // Replaces the window with a freshly loaded one. The old window is destroyed first, because
    // make_unique would otherwise build the new one while the old still existed. A failed load is
    // reported but does not stop the test, so the reference is valid either way; a test that
    // expects the load to fail builds the window itself.
    FrmIsoristikko& avaa() {
        ikkuna.reset();
        ikkuna = std::make_unique<FrmIsoristikko>(testing_support::Harjoitusajo(), 3);
        EXPECT_TRUE(ikkuna->Lataa());
        return *ikkuna;
    }
    const Ristikkopeli& peli() const { return ikkuna->Peli(); }
    // Cell coordinates are column and row from 0; the result is in the coordinates of the grid
    // box, so mouse events must go to pohja and not to the window.
    QPoint keskipiste(int x, int y) const { return ikkuna->Ruudun_keskipiste({x, y}); }
    // The fill of a cell as painted, a little inside its border.
    QColor täyttö(int x, int y) const {
        // Grabbing renders the grid box as it is now, so the colour read is what would be painted
        // after the latest key or click.
        const QImage kuva = ikkuna->pohja->grab().toImage();
        const QRect r = Ruudun_alue(ikkuna->Mitat(), {x, y});
        // The cell area is in units of 15 to a pixel. Three pixels in from the corner clears the
        // border while staying away from the letter in the middle.
        return kuva.pixelColor(r.x() / 15 + 3, r.y() / 15 + 3);
    }
    // The colour constants keep red in the lowest byte and blue in the highest: 0xFF8040 gives red
    // 0x40, green 0x80 and blue 0xFF. The top byte must be zero, since the blue shift is not
    // masked.
    static QColor bgr(std::int32_t v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, v >> 16); }
    // Each character is sent synchronously as a press and a release, so the play's state can be
    // checked as soon as this returns.
    void kirjoita(const QString& t) {
        for (const QChar c : t)
            merkki(*ikkuna, c);
    }

    // From here on the declaration order matters. Members are built downwards and destroyed
    // upwards, so each fake exists before the Installed object that refers to it and is still
    // there when that object goes.
    testing_support::FakeMessages viestit;
    testing_support::VirtualTime aika;
    Inforivi_kirjuri info;
    Installed<exercise::Inforivi> info_asennettu{exercise::Harjoitusten_tila().Inforivin_liitäntä,
                                                 info};
    Vihje_kirjuri vihje;
    Installed<exercise::ui::Työkaluvihje> vihje_asennettu{
        exercise::ui::Harjoitusikkunoiden_tila().Työkaluvihjeen_liitäntä, vihje};
    Kirja_kirjuri kirja;
    Installed<startup::Kirjakomennot> kirja_asennettu{startup::Konteksti().Kirjakomentojen_liitäntä,
                                                      kirja};
    Apuikkunat apu;
    Installed<dictionary::Sanakirjaikkuna_t> apu_asennettu{
        dictionary::Sanaston_tila().Sanakirjaikkuna, apu};
    testing_support::FakeModalDriver apuajuri{
        {.after = testing_support::FakeModalDriver::After::Hide}};
    Edistyminen edistyminen;
    Installed<exercise::Pisteytysliitännät> edistyminen_asennettu{
        exercise::Harjoitusten_tila().Pisteytyksen_liitännät, edistyminen};
    Loppupalaute loppupalaute;
    Installed<exercise::Loppupalautteen_näyttäjä_t> palaute_asennettu{
        exercise::Harjoitusten_tila().Loppupalautteen_näyttäjä, loppupalaute};
    // Declared last so that it would be destroyed before the fakes even without TearDown.
    std::unique_ptr<FrmIsoristikko> ikkuna;
};

TEST_F(Ikkuna, OpensOnTheStoredLayoutWithTheCursorOnTheFirstWordAndScoresEveryLetter) {
    avaa();
    EXPECT_TRUE(viestit.shown.empty());
    // The waiting dialog must be closed again once loading is over.
    EXPECT_EQ(startup::Käyttöliittymän_tila().OdotusDlg.Auki(), 0);
    EXPECT_EQ(peli().Kursori(), (Paikka{1, 0}));
    EXPECT_EQ(peli().Kirjoitussuunta(), Sanan_suunta::Pysty);
    // The clue label and its shadow carry the same text, with a leading space.
    EXPECT_EQ(ikkuna->LB_vihje->text(), " talo");
    EXPECT_EQ(ikkuna->lblVarjo->text(), " talo");
    // 11 letter cells, the crossing counted twice.
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset.size(), 13u);
    // The first item's value shows on the bar's progress strip.
    ASSERT_FALSE(edistyminen.arvot.empty());
    // One item out of twelve is worth 100 / 12, about 8.33 per cent.
    EXPECT_NEAR(edistyminen.arvot.back().first, 100.0f / 12, 1e-3);
    // The three areas fill the width between the bars.
    const auto& a = ikkuna->Asettelu();
    EXPECT_EQ(ikkuna->Kuvakehyspohja[0]->width() + ikkuna->pohja->width() +
                  ikkuna->Kuvakehyspohja[1]->width(),
              ikkuna->width());
    // QRect::bottom() is top + height - 1, so a bar flush with the lower edge of a 600 pixel
    // window ends at 599.
    EXPECT_EQ(ikkuna->Palkkiruutu_palkki().geometry().bottom(), ikkuna->height() - 1);
    EXPECT_EQ(ikkuna->Palkkiruutu_otsikko().geometry().top(), 0);
    EXPECT_GT(a.paikkoja, 0);
}

TEST_F(Ikkuna, PaintsTheCursorTheCurrentWordAndTheOtherCellsInTheirFills) {
    avaa();
    const QColor kursori = bgr(Värit::Kursori);
    const QColor sana = bgr(Värit::Sana);
    const QColor muu = bgr(Värit::Täyttö);
    // The cursor cell also belongs to the current word; the cursor's fill wins there.
    EXPECT_EQ(täyttö(1, 0), kursori);
    EXPECT_EQ(täyttö(1, 3), sana);
    EXPECT_EQ(täyttö(0, 1), muu);
    EXPECT_EQ(täyttö(0, 5), muu);
    // An empty cell shows the grid box's background.
    EXPECT_EQ(täyttö(2, 3), bgr(Värit::Ruudukon_tausta));
}

TEST_F(Ikkuna, KeysReachThePlayAsTheToolkitDeliversThem) {
    avaa();
    // One row of the key table: what is sent to a freshly opened window, and where the cursor, the
    // direction and the first cell must end up.
    struct Tapaus {
        const char* nimi;
        std::function<void(QWidget&)> näppäimet;
        Paikka kursori;
        Sanan_suunta suunta;
        QString solussa; // the text of cell (1,0) afterwards
    };
    // Each case starts at (1,0) writing down. Shift+Tab wraps from the first word to the last,
    // KIND at (0,5). The last case first goes down to the crossing (1,1), because a move to the
    // right needs a letter cell there: (2,1) is the S of HASE, and the direction turns across.
    const Tapaus tapaukset[] = {
        {"a letter types and moves down",
         [](QWidget& w) { merkki(w, u'h'); },
         {1, 1},
         Sanan_suunta::Pysty,
         "H"},
        {"Tab goes to the next word, not to another control",
         [](QWidget& w) { näppäin(w, Qt::Key_Tab, Qt::NoModifier, "\t"); },
         {0, 1},
         Sanan_suunta::Vaaka,
         ""},
        {"Shift+Tab goes back to the last word",
         [](QWidget& w) { näppäin(w, Qt::Key_Backtab, Qt::ShiftModifier, "\t"); },
         {0, 5},
         Sanan_suunta::Vaaka,
         ""},
        {"Ctrl+S types sharp s",
         [](QWidget& w) { näppäin(w, Qt::Key_S, Qt::ControlModifier); },
         {1, 1},
         Sanan_suunta::Pysty,
         QStringLiteral("ß")},
        {"Ctrl+A types nothing",
         [](QWidget& w) { näppäin(w, Qt::Key_A, Qt::ControlModifier); },
         {1, 0},
         Sanan_suunta::Pysty,
         ""},
        {"End goes to the word's last cell",
         [](QWidget& w) { näppäin(w, Qt::Key_End); },
         {1, 3},
         Sanan_suunta::Pysty,
         ""},
        {"Right moves across",
         [](QWidget& w) { näppäin(w, Qt::Key_Down), näppäin(w, Qt::Key_Right); },
         {2, 1},
         Sanan_suunta::Vaaka,
         ""},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // A new window for each case, so that a letter or cursor move from the previous one does
        // not carry over.
        avaa();
        t.näppäimet(*ikkuna);
        EXPECT_EQ(peli().Kursori(), t.kursori);
        EXPECT_EQ(peli().Kirjoitussuunta(), t.suunta);
        EXPECT_EQ(peli().Ruudukko()(1, 0).Näytetty_kirjain, t.solussa);
    }
}

TEST_F(Ikkuna, AClickOnACellMovesTheCursorAndTheWordColourThere) {
    avaa();
    // Cell (2,5) is the N of KIND, a word that shares no cell with the others, so the clue,
    // direction and word colour must all change.
    klikkaa(*ikkuna->pohja, keskipiste(2, 5));
    EXPECT_EQ(peli().Kursori(), (Paikka{2, 5}));
    EXPECT_EQ(peli().Kirjoitussuunta(), Sanan_suunta::Vaaka);
    EXPECT_EQ(ikkuna->LB_vihje->text(), " lapsi");
    EXPECT_EQ(täyttö(2, 5), bgr(Värit::Kursori));
    EXPECT_EQ(täyttö(0, 5), bgr(Värit::Sana));
    EXPECT_EQ(täyttö(1, 3), bgr(Värit::Täyttö));
    // A click beside the letters leaves the cursor.
    klikkaa(*ikkuna->pohja, keskipiste(3, 3));
    // Row 3 has a letter in column 1 alone, so (3,3) is a blank cell.
    EXPECT_EQ(peli().Kursori(), (Paikka{2, 5}));
}

TEST_F(Ikkuna, TypingAWordRightAndEnterColoursItAndCountsTheAttempts) {
    avaa();
    // Typed in lower case although the word is stored as "Haus"; the check on Enter must not
    // depend on case.
    kirjoita(QStringLiteral("haus"));
    näppäin(*ikkuna, Qt::Key_Return, Qt::NoModifier, "\r");
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(peli().Ruudukko()(1, y).Tila, Kirjaintila::Oikein) << y;
    // Four cells give five attempts: H, U and S once each, and A once for HAUS and once for HASE.
    EXPECT_EQ(peli().Oikeat_yritykset(), 5); // the crossing reports for both words
    // The cursor goes on to the next word still to be solved.
    EXPECT_EQ(peli().Kursori(), (Paikka{0, 1}));
    // The result line follows the count.
    ASSERT_FALSE(info.rivit.isEmpty());
    EXPECT_TRUE(info.rivit.back().contains(u'5')) << info.rivit.back().toStdString();
}

TEST_F(Ikkuna, TheLastSolvedCellStartsTheEndTimerWhoseTickShowsTheFinalFeedback) {
    avaa();
    kirjoita(QStringLiteral("haus"));
    näppäin(*ikkuna, Qt::Key_Return, Qt::NoModifier, "\r");
    kirjoita(QStringLiteral("hase"));
    näppäin(*ikkuna, Qt::Key_Return, Qt::NoModifier, "\r");
    // KIND is still open after two words, so the timer must not have started yet.
    EXPECT_FALSE(media::Median_tila().Nappikuvat_äänet.Lopetuskello.Enabled());
    kirjoita(QStringLiteral("kind"));
    näppäin(*ikkuna, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_TRUE(peli().Ruudukko().Ratkaistu());
    EXPECT_TRUE(media::Median_tila().Nappikuvat_äänet.Lopetuskello.Enabled());
    // Virtual time, so the three seconds pass at once and the tick runs inside this call.
    aika.advance(3000);
    EXPECT_EQ(loppupalaute.näytetty, 1);
}

TEST_F(Ikkuna, TheExtraHintStandsSixSecondsThenTheResultLineComesBack) {
    avaa();
    ASSERT_FALSE(info.rivit.isEmpty());
    // The hint was written during loading, possibly followed by other lines, so it is searched for
    // instead of being expected last.
    const int i = info.rivit.lastIndexOf(Lisävihjerivi(QStringLiteral("lisä Haus")));
    ASSERT_GE(i, 0);
    EXPECT_TRUE(ikkuna->Lisävihje_näkyvissä());
    // Counting lines around the limit pins the time exactly: none is added at 5999 ms, and one is
    // added at 6000 ms.
    const qsizetype ennen = info.rivit.size();
    aika.advance(5999);
    EXPECT_EQ(info.rivit.size(), ennen);
    aika.advance(1);
    EXPECT_FALSE(ikkuna->Lisävihje_näkyvissä());
    ASSERT_EQ(info.rivit.size(), ennen + 1);
    EXPECT_TRUE(info.rivit.back().contains(QStringLiteral("Tulos")))
        << info.rivit.back().toStdString();
}

// Runs the same two commands twice, once with another modal screen marked as open and once
// without, and compares the charges on the letter items of HAUS.
TEST_F(Ikkuna, DictionaryAndHelpChargeTheWordsLettersOnlyWhenTheyOpened) {
    struct Tapaus {
        bool avautuu;
        std::int16_t sanakirjakerrat;
        std::int16_t apukerrat;
    };
    // The help screen's template from the demo installation, when it has been built.
    const QString asennus = QStringLiteral(OPSARO_INSTALL_DIR) + u'/';
    // Without the template the number of help screens and the charges are still checked; the text
    // check alone is skipped.
    const bool pohjat = QFileInfo::exists(asennus + QStringLiteral("Data/TXpohjaRISTIKKO.TX"));
    if (pohjat) startup::Konteksti().Ohjelma_asetukset.Data = asennus + QStringLiteral("Data/");
    for (const Tapaus t : {Tapaus{false, 0, 0}, Tapaus{true, 1, 1}}) {
        SCOPED_TRACE(t.avautuu);
        avaa();
        // The recorder outlives the window, so the previous round's entries are removed before
        // counting.
        apu.haut.clear();
        apu.apunäytöt.clear();
        // Another modal screen keeps both from opening.
        exercise::Harjoitusten_tila().Modaalinäyttö_auki = t.avautuu ? 0 : -1;
        ikkuna->ppSanakirja();
        ikkuna->ppApunäyttö();
        // Cleared straight after the commands, because the flag is shared and the next round opens
        // a new window.
        exercise::Harjoitusten_tila().Modaalinäyttö_auki = 0;
        // The dictionary request is recorded in both rounds, even when the modal flag is set. A
        // recorded request therefore does not mean a charge; the counters below tell the rounds
        // apart.
        ASSERT_EQ(apu.haut.size(), 1u);
        EXPECT_EQ(apu.haut.back().Sanakirjan_aloituspuoli, 2);
        EXPECT_EQ(apu.haut.back().Sanakirjan_hakusana, QString()); // nothing typed yet
        EXPECT_TRUE(apu.haut.back().Sanakirjan_vihjeteksti.isEmpty());
        ASSERT_EQ(apu.apunäytöt.size(), t.avautuu ? 1 : 0);
        if (t.avautuu && pohjat) {
            EXPECT_TRUE(apu.apunäytöt.back().contains(QStringLiteral("Haus")));
        }
        // Every letter item of HAUS (down items of its cells).
        for (int y = 0; y < 4; ++y) {
            // The cell's down item. At the crossing (1,1) there is also an across item belonging
            // to HASE, which this loop does not look at.
            const int k = peli().Ruudukko()(1, y).Pystykohta;
            // Item numbers index the result list and start at 1, so a zero would mean that the
            // cell has no down word.
            ASSERT_GT(k, 0);
            EXPECT_EQ(exercise::Nykyinen_ajo()
                          .Pisteet.Kohtatulokset[static_cast<size_t>(k)]
                          .Sanakirjakerrat,
                      t.sanakirjakerrat);
            EXPECT_EQ(
                exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[static_cast<size_t>(k)].Apukerrat,
                t.apukerrat);
        }
    }
}

// A solved word opens the dictionary on itself with its clue and base form as
// the look-up hints; letters typed open without hints, whatever an earlier
// opening had.
TEST_F(Ikkuna, TheDictionaryOpensOnASolvedWordWithItsHintsAndOnTypedLettersWithout) {
    // A click on a solved word would play it; this exercise has no sounds.
    startup::Konteksti().Käyttäjäasetukset.Äänet_käytössä = 0;
    avaa();
    ASSERT_EQ(peli().Kursori(), (Paikka{1, 0}));
    kirjoita(QStringLiteral("haus"));
    näppäin(*ikkuna, Qt::Key_Return, Qt::NoModifier, "\r");
    ASSERT_TRUE(peli().Sana_ratkaistu(0));
    // Enter moved the cursor on to HASE, so HAUS has to be chosen again. Cell (1,2) belongs to
    // HAUS alone, which leaves no doubt about the word.
    klikkaa(*ikkuna->pohja, keskipiste(1, 2));
    ikkuna->ppSanakirja();
    ASSERT_EQ(apu.haut.size(), 1u);
    // A solved word is looked up in the item's own spelling, "Haus", not as the typed "haus".
    EXPECT_EQ(apu.haut[0].Sanakirjan_hakusana, QStringLiteral("Haus"));
    EXPECT_EQ(apu.haut[0].Sanakirjan_aloituspuoli, 2);
    EXPECT_EQ(apu.haut[0].Sanakirjan_vihjeteksti, QStringLiteral("talo"));
    EXPECT_EQ(apu.haut[0].Sanakirjan_vihjesana, QStringLiteral("Haus"));

    klikkaa(*ikkuna->pohja, keskipiste(0, 5)); // KIND, nothing typed
    // Two letters of four leave KIND unsolved, so the search word is just what was typed.
    kirjoita(QStringLiteral("ki"));
    ikkuna->ppSanakirja();
    ASSERT_EQ(apu.haut.size(), 2u);
    EXPECT_EQ(apu.haut[1].Sanakirjan_hakusana, QStringLiteral("ki"));
    EXPECT_TRUE(apu.haut[1].Sanakirjan_vihjeteksti.isEmpty());
    EXPECT_TRUE(apu.haut[1].Sanakirjan_vihjesana.isEmpty());
}

TEST_F(Ikkuna, PopUpMenusAreBuiltForTheCurrentWordAndSendTheirCommands) {
    // Stands in for the real menus: it records each opening and chooses the entry named by pick().
    platform::ScriptedPopups valikot;
    avaa();
    valikot.pick({"Sisällysluettelo"});
    ikkuna->ppTekstora();
    ASSERT_EQ(valikot.openings.size(), 1u);
    EXPECT_EQ(valikot.openings[0].menu, "mnuPOPUP_Syntaroaiheet");
    const QStringList& aiheet = valikot.openings[0].lines;
    ASSERT_FALSE(aiheet.isEmpty());
    EXPECT_EQ(aiheet.first(), "Syntaroaiheet:");
    EXPECT_TRUE(aiheet.contains("Tehtävän syntaroaiheet"));
    EXPECT_TRUE(aiheet.contains("Tehtäväkohdan syntaroaiheet"));
    // The recorder writes the command number, a space and the argument. The argument is empty
    // here, hence the trailing space.
    EXPECT_EQ(kirja.komennot, QStringList{"16 "});

    // The right button on the grid opens the word pop-up of the clue line's word.
    valikot.pick({"Sanakirja"});
    // A right click opens the menu without moving the cursor, unlike the left click used further
    // down.
    klikkaa(*ikkuna->pohja, keskipiste(1, 2), Qt::RightButton);
    ASSERT_EQ(valikot.openings.size(), 2u);
    EXPECT_EQ(valikot.openings[1].menu, "mnuPOPUP_Sana");
    EXPECT_EQ(valikot.openings[1].lines.first(), "Kuuntele sana");
    EXPECT_TRUE(valikot.openings[1].lines.contains("Syntaroaiheet"));
    EXPECT_EQ(apu.haut.size(), 1u);
    // The cursor stays where it was.
    EXPECT_EQ(peli().Kursori(), (Paikka{1, 0}));

    // KIND has no topic of its own: its word pop-up has no topics entry,
    // and the topic items of the last opening are gone.
    klikkaa(*ikkuna->pohja, keskipiste(0, 5));
    klikkaa(*ikkuna->pohja, keskipiste(0, 5), Qt::RightButton);
    ASSERT_EQ(valikot.openings.size(), 3u);
    EXPECT_FALSE(valikot.openings[2].lines.contains("Syntaroaiheet"));
    // Topic entries are added as further elements of this item for each opening. Only element 0
    // may remain, otherwise Haus's topic would show up under Kind.
    EXPECT_EQ(ikkuna->mnuPOPUP_Sana.elements("mnuPOPUP_Sana_Syntoaihe"), std::vector<int>{0});
}

TEST_F(Ikkuna, AHoverOverACellGivesTheGridItsHintAndButtonTipsOffGiveNone) {
    avaa();
    // Sends a move with no button held to the grid box, at the centre of the given cell.
    const auto liiku = [&](int x, int y) {
        QMouseEvent e(QEvent::MouseMove, QPointF(keskipiste(x, y)),
                      ikkuna->pohja->mapToGlobal(QPointF(keskipiste(x, y))), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(ikkuna->pohja, &e);
    };
    liiku(1, 2);
    EXPECT_EQ(ikkuna->pohja->toolTip(), "Ratkaise kohta!");
    // A crossing of two unsolved words, neither in the clue line: both clues.
    liiku(1, 1);
    EXPECT_EQ(ikkuna->pohja->toolTip(), "Pystysanan vihje: talo    Vaakasanan vihje: jänis");
    liiku(2, 5);
    EXPECT_EQ(ikkuna->pohja->toolTip(), "lapsi");
    // Changed while the window is open: the setting has to be read at each move, and an old tip
    // must be cleared, not left standing.
    startup::Konteksti().Käyttäjäasetukset.Painikevihjeet = 0;
    liiku(1, 2);
    EXPECT_EQ(ikkuna->pohja->toolTip(), "");
}

TEST_F(Ikkuna, ACrosswordThatCannotBeLaidOutGoesBackWithAMessageAndNoResult) {
    auto& a = exercise::Nykyinen_ajo().Ladattu_harjoitus;
    // KIND shares no letter with HAUS or HASE, so the words cannot be crossed by generating, and
    // without the stored text there is no layout to fall back on.
    a.Asetteluteksti.clear();
    // Built here instead of with avaa(), which expects the load to succeed.
    ikkuna = std::make_unique<FrmIsoristikko>(testing_support::Harjoitusajo(), 3);
    EXPECT_FALSE(ikkuna->Lataa());
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_EQ(viestit.shown[0].text, Ristikko_ei_valmistu_viesti());
    EXPECT_EQ(startup::Käyttöliittymän_tila().OdotusDlg.Auki(), 0);
    EXPECT_EQ(loppupalaute.näytetty, 0);
    // SetUp made the type 2; zero shows that the exercise was given up and not left as current.
    EXPECT_EQ(exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_tyyppi, 0);
}

TEST_F(Ikkuna, BackStopsTheEndTimerAndClosesTheWindow) {
    avaa();
    // Shown first, otherwise the visibility check at the end would hold without the window ever
    // being closed.
    ikkuna->show();
    // Started by hand, which saves solving the crossword just to have a running timer.
    media::Median_tila().Nappikuvat_äänet.Lopetuskello.setEnabled(true);
    ikkuna->ppPalaa();
    EXPECT_FALSE(media::Median_tila().Nappikuvat_äänet.Lopetuskello.Enabled());
    EXPECT_FALSE(ikkuna->isVisible());
    EXPECT_EQ(exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_tyyppi, 0);
}

} // namespace

namespace {

// What the menu calls: the window registered for crosswords loads, is shown
// modally and is the bar's window in front while it is shown; its back
// command closes it with the bar told not to redraw on it.
TEST_F(Ikkuna, TheMenuShowsTheWindowModallyAsTheBarsWindowInFront) {
    // What the shown window was like.
    struct Näkymä {
        QWidget* näytetty = nullptr;
        std::int16_t numero = 0;
        bool näkyi = false;
        menu::Palkkilomake* edessä = nullptr;
        QWidget* edessä_ikkuna = nullptr;
        std::int16_t suljettu = 0;
        // Starts as true so that the check fails if the callback never runs or the back command
        // leaves the window up.
        bool näkyy_lopuksi = true;
    } ajuri;
    testing_support::FakeModalDriver modaalit({.show = true});
    // Runs while the window is shown. The order matters: the number, visibility and front window
    // are read first, then the back command is given, then the closing flag and the visibility are
    // read again.
    modaalit.onShow = [&ajuri](QWidget& w) {
        ajuri.näytetty = &w;
        if (auto* r = dynamic_cast<FrmIsoristikko*>(&w))
            ajuri.numero = r->Peli().Tiedot.Ristikon_harjoitusnumero;
        ajuri.näkyi = w.isVisible();
        ajuri.edessä = menu::Anna_palkkilomake();
        // A cast across to the widget side of the same object, so that it can be compared with the
        // window the driver was given.
        ajuri.edessä_ikkuna = dynamic_cast<QWidget*>(ajuri.edessä);
        if (ajuri.edessä) ajuri.edessä->ppPalaa();
        ajuri.suljettu = menu::Valikon_tila().Lomake_suljettu;
        ajuri.näkyy_lopuksi = w.isVisible();
    };
    menu::ui::Harjoitusikkunarekisteri rekisteri;
    Installed<menu::Harjoitusikkunat_t> ikkunat{menu::Valikon_tila().Harjoitusikkunat, rekisteri};
    // The registry holds a factory, not a window, so each modal showing builds its own crossword
    // window from the opening data.
    rekisteri.Rekisteröi(menu::Harjoitusikkunalaji::frmIsoristikko,
                         [](const menu::Harjoitusikkunan_avaus& a) -> std::unique_ptr<QWidget> {
                             return crossword::ui::Luo_ristikkoikkuna(a);
                         });
    menu::Valikon_tila().HarjoitusKäynnissä = -1;
    menu::Harjoitusikkunan_avaus avaus;
    avaus.Ajo = testing_support::Harjoitusajo();
    avaus.Ikkuna = menu::Harjoitusikkunalaji::frmIsoristikko;
    avaus.Harjoitusnumero = 3;
    rekisteri.Näytä_modaalisesti(avaus);
    EXPECT_EQ(ajuri.numero, 3);
    ASSERT_NE(ajuri.näytetty, nullptr);
    EXPECT_TRUE(ajuri.näkyi);
    EXPECT_EQ(ajuri.edessä_ikkuna, ajuri.näytetty);
    EXPECT_EQ(ajuri.suljettu, -1);
    // The load ran at the show: its progress reached the bar of this window.
    ASSERT_FALSE(edistyminen.ikkunat.empty());
    // The first progress report already had this window in front, so it was set there before the
    // load began and not after it.
    EXPECT_EQ(edistyminen.ikkunat.front(), ajuri.edessä);
    EXPECT_FALSE(ajuri.näkyy_lopuksi);
    EXPECT_EQ(rekisteri.Avoin_ikkuna(), nullptr);
    EXPECT_TRUE(viestit.shown.empty());

    // Without a layout the learner is told so once, and nothing shows.
    ajuri = Näkymä{};
    exercise::Nykyinen_ajo().Ladattu_harjoitus.Asetteluteksti.clear();
    // The first showing ended with the back command, which sets the type to zero, so it is put
    // back before opening again.
    exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_tyyppi = 2;
    rekisteri.Näytä_modaalisesti(avaus);
    EXPECT_FALSE(ajuri.näkyi);
    EXPECT_EQ(ajuri.edessä, nullptr);
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_EQ(viestit.shown[0].text, Ristikko_ei_valmistu_viesti());
    // The menu state is shared by the whole program and outlives the fixture, so both flags are
    // returned to zero for the tests that follow.
    menu::Valikon_tila().HarjoitusKäynnissä = 0;
    menu::Valikon_tila().Lomake_suljettu = 0;
}

} // namespace
