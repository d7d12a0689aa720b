// The dictation window on a demo exercise of the installation the build
// makes: the answer boxes' chords, their length limit, Tab round the rows,
// and a right word that goes green into its feedback box.
#include "dictionary/sanastotila.h"
#include "exercise/harjoitustila.h"
#include "fake_book.h"
#include "fake_contracts.h"
#include "fake_sound.h"
#include "harjoitusajo.h"
#include "media/mediatila.h"
#include "modaaliajuri.h"
#include "testing.h"

#include "dictation/sanelu.h"
#include "dictation/tarkistus.h"
#include "dictation/ui/frmsanelu.h"
#include "dictionary/sanakirjan_avaus.h"
#include "exercise/harjoitukset.h"
#include "exercise/infotekstit.h"
#include "exercise/modaalisuus.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/pisteytys.h"
#include "exercise/ui/modaalinen.h"
#include "help/ui/frmapu.h"
#include "media/aani.h"
#include "media/ui/kuvapalvelu.h"
#include "menu/palkkilomake.h"
#include "menu/palkkimalli.h"
#include "menu/valikkotila.h"
#include "platform/caps_lock.h"
#include "platform/cipher.h"
#include "platform/clock.h"
#include "platform/popup_menu.h"
#include "platform/richtext_view.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/kirjakomento.h"
#include "startup/konteksti.h"
#include "startup/ohjelmatila.h"

#include <QClipboard>

#include <QFileInfo>
#include <QGuiApplication>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

using dictation::ui::FrmSanelu;

namespace {

// OPSARO_INSTALL_DIR has to be a string literal, because QStringLiteral pastes its own prefix onto
// it. The slash added at the end lets the paths below be built by plain concatenation.
const QString asennus = QStringLiteral(OPSARO_INSTALL_DIR) + u'/';

// The settings of the demo installation with sounds on, as a start on it sets them.
void aseta_demoasennus_äänin() {
    // These settings belong to the whole program and this function does not put the old ones back,
    // so a test that depends on a setting has to set it for itself.
    auto& a = startup::Konteksti().Ohjelma_asetukset;
    a.Kielikoodi = QStringLiteral("GER");
    a.Tehtavat = asennus + QStringLiteral("Tehtavat/");
    a.Data = asennus + QStringLiteral("Data/");
    a.Aanet = asennus + QStringLiteral("Aanet/");
    a.Taso = QStringLiteral("2");
    startup::Konteksti().Paketit.Harjoituskuvapaketti = asennus + QStringLiteral("Kuvat/PW.QVZ");
    // Turns the sounds on for whoever calls this; a test that wants the same installation in
    // silence sets it to 0 again after the call.
    startup::Konteksti().Käyttäjäasetukset.Äänet_käytössä = 1;
}

// The window on demo exercise 21, silent, with row 0 current when the test body starts. The window
// is a member, so its constructor runs before SetUp has set any path; whatever depends on the
// settings has to wait for Lataa.
class Ikkuna : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running too, so the tests need no check of
        // their own.
        if (!QFileInfo::exists(asennus + QStringLiteral("Tehtavat/GER021.eat")))
            GTEST_SKIP() << "the demo installation has not been built";
        platform::setCipherKey(QByteArray());
        startup::Konteksti().Ohjelma_asetukset.Kielikoodi = QStringLiteral("GER");
        startup::Konteksti().Ohjelma_asetukset.Tehtavat = asennus + QStringLiteral("Tehtavat/");
        startup::Konteksti().Ohjelma_asetukset.Data = asennus + QStringLiteral("Data/");
        startup::Konteksti().Paketit.Harjoituskuvapaketti =
            asennus + QStringLiteral("Kuvat/PW.QVZ");
        // This fixture installs no sound device, and its tests look only at texts, focus, widgets
        // and scores.
        startup::Konteksti().Käyttäjäasetukset.Äänet_käytössä = 0;
        exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_tyyppi = 3;
        // The loader gets the name without the language code: the file looked for above is
        // GER021.eat, the argument is 021.eat and Kielikoodi is GER. It answers -1 when the
        // exercise was loaded.
        ASSERT_EQ(exercise::Lataa_harjoitus(exercise::Nykyinen_ajo(), QStringLiteral("021.eat")),
                  -1);
        // The order matters: the exercise is loaded before the window builds its rows from it, and
        // the window is on the screen before the focus is given.
        ASSERT_TRUE(ikkuna.Lataa(QSize(1024, 768)));
        ikkuna.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ikkuna));
        // Fires the focus timer by hand instead of waiting for it. This is the step that makes row
        // 0 current, which the tests take as their starting point.
        ikkuna.TimerFocus.laukea();
    }
    QString teksti(int r) const { return ikkuna.Teksti(r)->document().text(); }
    // A reference into the window's own model, so it shows the state after each key and must not
    // outlive the window.
    const dictation::Sanelun_tiedot& tiedot() const { return ikkuna.Malli().Tiedot(); }

    FrmSanelu ikkuna{testing_support::Harjoitusajo(), 21};
};

TEST_F(Ikkuna, ChordsTypeTheSpecialLettersAndShortcutsDoNothing) {
    // Replaces the keyboard's real Caps Lock state, which would otherwise decide whether Ctrl+C
    // gives ç or Ç on the machine that runs the test.
    platform::FixedCapsLock caps(false);
    platform::RichTextView* t = ikkuna.Teksti(0);
    struct Tapaus {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool caps;
        const char* tulos;
    };
    // Shift or Caps Lock alone is enough for the capital. Ctrl with Alt counts as Ctrl, which is
    // also how Windows reports AltGr. Ctrl+A and Ctrl+R have no letter and must leave the box
    // empty, neither selecting nor aligning anything that shows as text.
    const Tapaus tapaukset[] = {
        {Qt::Key_S, Qt::ControlModifier, false, "ß"},
        {Qt::Key_C, Qt::ControlModifier, false, "ç"},
        {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, false, "Ç"},
        {Qt::Key_C, Qt::ControlModifier, true, "Ç"},
        {Qt::Key_O, Qt::ControlModifier, false, "œ"},
        {Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier, false, "Œ"},
        {Qt::Key_C, Qt::ControlModifier | Qt::AltModifier, false, "ç"},
        {Qt::Key_A, Qt::ControlModifier, false, ""},
        {Qt::Key_R, Qt::ControlModifier, false, ""},
    };
    for (const Tapaus& k : tapaukset) {
        SCOPED_TRACE(k.tulos);
        caps.on = k.caps;
        // The box is emptied for each case, since the expected text is the one letter of this
        // chord and not the letters gathered so far.
        t->document().setText(QString());
        QTest::keyClick(t, k.key, k.mods);
        EXPECT_EQ(teksti(0), QString::fromUtf8(k.tulos));
    }
}

TEST_F(Ikkuna, ABoxTakesFifteenCharactersBeyondTheLongestAnswer) {
    platform::RichTextView* t = ikkuna.Teksti(0);
    // The limit comes from the longest answer of the whole exercise, not from this row's own, so
    // its size gives away nothing about the row. With a longest answer of 9 characters it is 24:
    // of the 29 typed here the last five are refused.
    const int raja = dictation::Pisin_vastaus(tiedot()) + 15;
    QTest::keyClicks(t, QString(raja + 5, u'x'));
    EXPECT_EQ(teksti(0).size(), raja);
}

TEST_F(Ikkuna, APasteIsPlainTextWithinTheLimit) {
    platform::RichTextView* t = ikkuna.Teksti(0);
    const int raja = dictation::Pisin_vastaus(tiedot()) + 15;
    // The clipboard holds more than fits, with a line break inside, so one paste tests both the
    // cleaning and the cutting.
    QGuiApplication::clipboard()->setText(QStringLiteral("Stra\r\n") + QString(raja, u'ß'));
    QTest::keyClicks(t, QStringLiteral("ab"));
    QTest::keyClick(t, Qt::Key_V, Qt::ControlModifier);
    // The carriage return and the line feed become one blank each. "ab", "Stra" and the two blanks
    // take 8 places, so with a limit of 24 only 16 of the 24 letters ß get in.
    EXPECT_EQ(teksti(0), QStringLiteral("abStra  ") + QString(raja - 8, u'ß'));
    // A solved box takes nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    // The text is put straight into the document, past the keyboard; the Return after it checks it
    // just as it would a typed answer.
    ikkuna.Teksti(1)->document().setText(tiedot().Sanelukierros[1].Oikea_teksti);
    QTest::keyClick(ikkuna.Teksti(1), Qt::Key_Return);
    ASSERT_TRUE(ikkuna.Ratkaistu(1));
    // Shift+Insert is the second paste shortcut. One more letter would be well within the length
    // limit, so only the solved state can be what keeps it out.
    QTest::keyClick(ikkuna.Teksti(1), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(teksti(1), tiedot().Sanelukierros[1].Oikea_teksti);
    // The clipboard is shared beyond this test, so nothing is left on it for the next one.
    QGuiApplication::clipboard()->clear();
}

TEST_F(Ikkuna, TabGoesRoundTheFreeRowsAndShiftTabFromTheFirstToTheLast) {
    const int n = ikkuna.Rivejä();
    // The demo exercise has five rows; the steps below go from row 0 back to row 4 and from row 4
    // on to row 0, the two places where the order wraps.
    ASSERT_EQ(n, 5);
    EXPECT_EQ(ikkuna.Nykyinen_rivi(), 0);
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, and not as Key_Tab with a modifier.
    QTest::keyClick(ikkuna.Teksti(0), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(ikkuna.Nykyinen_rivi(), n - 1);
    QTest::keyClick(ikkuna.Teksti(n - 1), Qt::Key_Tab);
    EXPECT_EQ(ikkuna.Nykyinen_rivi(), 0);
    // Tab has to move the focus without leaving a tab character in a box it passed.
    for (int r = 0; r < n; ++r)
        EXPECT_EQ(teksti(r), QString());
}

TEST_F(Ikkuna, ARightWordGoesGreenIntoItsFeedbackBoxAndTheNextRowIsCurrent) {
    const QString oikea = tiedot().Sanelukierros[0].Oikea_teksti;
    platform::RichTextView* t = ikkuna.Teksti(0);
    t->document().setText(oikea);
    QTest::keyClick(t, Qt::Key_Return);
    EXPECT_TRUE(ikkuna.Ratkaistu(0));
    EXPECT_EQ(teksti(0), oikea);
    // The answer box itself moves into the feedback box; its text is not copied to another widget.
    // The pointer t therefore stays good for the checks that follow.
    EXPECT_EQ(t->parentWidget(), ikkuna.Palaute(0));
    EXPECT_TRUE(ikkuna.Palaute(0)->isVisible());
    EXPECT_EQ(t->editMode(), 2);
    // The colour is read from the selection, so the first letter is selected before asking. The
    // cast is there because the colour constant is signed and foreColor is compared as unsigned.
    t->document().select(0, 1);
    EXPECT_EQ(t->document().foreColor(), static_cast<std::uint32_t>(dictation::Oikein_väri));
    EXPECT_EQ(ikkuna.Nykyinen_rivi(), 1);
    EXPECT_EQ(ikkuna.Oikeat_vastaukset(), 1);
    // The scores are shifted by one against the rows: row 0's item is entry 1, and entry 0 belongs
    // to the round as a whole.
    EXPECT_GT(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset.at(1).Saadut_pisteet, 0.0f);
    // Enter in the solved box checks nothing more.
    QTest::keyClick(t, Qt::Key_Return);
    // A second check of the same box would show here as 2 right answers, or as a wrong one on the
    // next line.
    EXPECT_EQ(ikkuna.Oikeat_vastaukset(), 1);
    EXPECT_EQ(ikkuna.Väärät_vastaukset(), 0);
}

// The clip numbers waiting in the play list, in order.
std::vector<int> kuultavat() {
    std::vector<int> n;
    // Reading starts at index 1, as entry 0 is not a waiting clip. A list of size 0 or 1 gives an
    // empty result. Nothing is taken out of the list, so a test has to stop the sounds between two
    // checks or it sees the earlier clips again.
    for (size_t i = 1; i < media::Median_tila().Nappikuvat_äänet.Soittolista.size(); ++i)
        n.push_back(media::Median_tila().Nappikuvat_äänet.Soittolista[i].Numero);
    return n;
}

// Sentence dictation with sounds on: a sentence accepted as typed is heard
// again when feedback sounds are on, and not otherwise.
TEST(Lausesanelu, AnAcceptedSentenceIsHeardAgainWithFeedbackSoundsOn) {
    if (!QFileInfo::exists(asennus + QStringLiteral("Tehtavat/GER005.eat")))
        GTEST_SKIP() << "the demo installation has not been built";
    // The clock, the sound device and the messages are declared outside the loop and before the
    // window, so they are still there while each pass closes its window.
    testing_support::VirtualTime aika;
    testing_support::FakeSoundDevice ääni;
    testing_support::FakeMessages viestit;
    // Connects the exercise side to the player for the length of this test.
    testing_support::Installed<media::Äänen_harjoitusliitäntä_t> harjoitus{
        media::Median_tila().Äänen_harjoitusliitäntä, exercise::Harjoitusten_tila().Äänen_harjoitus};
    // Each pass loads the exercise and builds the window anew, so the second one does not meet the
    // row already solved by the first.
    for (const std::int16_t palauteäänet : {1, 0}) {
        SCOPED_TRACE(palauteäänet);
        platform::setCipherKey(QByteArray());
        aseta_demoasennus_äänin();
        // The helper above leaves feedback sounds as they were, so each pass sets them itself.
        startup::Konteksti().Käyttäjäasetukset.Palauteäänet = palauteäänet;
        auto& h = exercise::Nykyinen_ajo().Nykyinen_harjoitus;
        h.Harjoituksen_tyyppi = 3;
        h.Harjoituksen_numero = 5;
        ASSERT_EQ(exercise::Lataa_harjoitus(exercise::Nykyinen_ajo(), QStringLiteral("005.eat")),
                  -1);
        FrmSanelu ikkuna(testing_support::Harjoitusajo(), 5);
        ASSERT_TRUE(ikkuna.Lataa(QSize(1024, 768)));
        ikkuna.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ikkuna));
        ikkuna.TimerFocus.laukea();
        // Guards the premise of the test: exercise 5 must be a sentence dictation, since words
        // follow other rules for what is heard after a check.
        ASSERT_EQ(ikkuna.Malli().Tiedot().Sanelutyyppi, 2);
        const auto& rivi = ikkuna.Malli().Tiedot().Sanelukierros.at(0);
        // Without a clip number there would be nothing to recognise in the play list.
        ASSERT_NE(rivi.Äänenumero, 0);
        // Row 0 has been playing since the focus timer. Its clip is cleared away, the sentence is
        // queued once on purpose to learn which numbers the player uses for it, and the list is
        // cleared again so that later only what Enter queued is found.
        media::Lopeta_äänet();
        media::Soita_leike(1, rivi.Äänenumero, 0);
        const std::vector<int> lause = kuultavat();
        ASSERT_FALSE(lause.empty());
        media::Lopeta_äänet();

        platform::RichTextView* t = ikkuna.Teksti(0);
        t->document().setText(rivi.Oikea_teksti);
        QTest::keyClick(t, Qt::Key_Return);
        ASSERT_TRUE(ikkuna.Ratkaistu(0));
        // Moving on to the next row may queue that row's sound after it.
        const std::vector<int> kuultu = kuultavat();
        // Only the first number is compared, because the next row's clip may follow. If the
        // sentence were clip 12 and the next row clip 13, the list would be 12, 13 with feedback
        // sounds on and just 13 with them off.
        if (palauteäänet == 1) {
            ASSERT_FALSE(kuultu.empty());
            EXPECT_EQ(kuultu.front(), lause.front());
        } else {
            EXPECT_EQ(std::count(kuultu.begin(), kuultu.end(), lause.front()), 0);
        }
        media::Lopeta_äänet();
    }
}

// The demo's sentence that says "zehn" is right with the number in figures,
// as a learner who hears it may well write it.
TEST(Lausesanelu, ANumberHeardIsRightInFiguresToo) {
    if (!QFileInfo::exists(asennus + QStringLiteral("Tehtavat/GER005.eat")))
        GTEST_SKIP() << "the demo installation has not been built";
    testing_support::VirtualTime aika;
    testing_support::FakeSoundDevice ääni;
    testing_support::FakeMessages viestit;
    platform::setCipherKey(QByteArray());
    aseta_demoasennus_äänin();
    // Overrides the helper, which has just turned the sounds on; this test is about the verdict
    // alone.
    startup::Konteksti().Käyttäjäasetukset.Äänet_käytössä = 0;
    auto& h = exercise::Nykyinen_ajo().Nykyinen_harjoitus;
    h.Harjoituksen_tyyppi = 3;
    h.Harjoituksen_numero = 5;
    ASSERT_EQ(exercise::Lataa_harjoitus(exercise::Nykyinen_ajo(), QStringLiteral("005.eat")), -1);
    FrmSanelu ikkuna(testing_support::Harjoitusajo(), 5);
    ASSERT_TRUE(ikkuna.Lataa(QSize(1024, 768)));
    ikkuna.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ikkuna));
    ikkuna.TimerFocus.laukea();
    const auto& kierros = ikkuna.Malli().Tiedot().Sanelukierros;
    int r = -1;
    // The rows are shuffled, so the sentence is looked for by its beginning and not by a fixed row
    // number. If it is not found, r stays -1 and the assertion below stops the test.
    for (size_t i = 0; i < kierros.size(); ++i)
        if (kierros[i].Oikea_teksti.startsWith(QStringLiteral("Um zehn Uhr"))) r = int(i);
    ASSERT_GE(r, 0) << "the round holds the sentence with the time";
    platform::RichTextView* t = ikkuna.Teksti(r);
    // The focus makes the row current first, as it would be for a learner writing in it.
    t->setFocus();
    t->document().setText(QStringLiteral("Um 10 Uhr bin ich nach Hause gekommen."));
    QTest::keyClick(t, Qt::Key_Return);
    EXPECT_TRUE(ikkuna.Ratkaistu(r));
    // A solved row alone would not show that the figures were accepted at once; no wrong answer
    // may have been counted either.
    EXPECT_EQ(ikkuna.Väärät_vastaukset(), 0);
}

TEST_F(Ikkuna, TheTopicButtonListsTheExerciseAndRowTopicsAndOpensTheChosenOne) {
    // The recorder takes the place of the textbook, so a chosen topic ends up as a line in
    // kirja.komennot instead of opening a book.
    testing_support::Kirjan_kirjaaja kirja;
    testing_support::Installed<startup::Kirjakomennot> asennettu{
        startup::Konteksti().Kirjakomentojen_liitäntä, kirja};
    platform::ScriptedPopups valikot;
    // A list's lines: the topics that have a key, as the textbook names them.
    const auto rivit = [](const std::vector<exercise::Aihepari>& aiheet, int kohta) {
        // Topics without a key are left out, but the index passed on is still the one in the full
        // list. With keys at 0 and 2 only, the headings asked for are those of 0 and 2, not of 0
        // and 1.
        QStringList l;
        for (size_t i = 0; i < aiheet.size(); ++i)
            if (!aiheet[i].Avain.isEmpty())
                l << QStringLiteral("  ") + exercise::Anna_aiheen_otsikko(kohta, int(i));
        return l;
    };
    // The item number -1 stands for the exercise itself, here and in Anna_aiheen_avain below.
    const QStringList tehtävän = rivit(tiedot().Sanelun_aiheet, -1);
    ASSERT_FALSE(tehtävän.isEmpty()) << "the demo exercise has topics";
    // The current row's item lists its own topics, or else the exercise's.
    const int r = ikkuna.Nykyinen_rivi();
    const dictation::Sanelukohta* k = dictation::Rivin_kohta(tiedot(), r);
    ASSERT_NE(k, nullptr);
    // The first topic decides: an item whose first topic has no key counts as having none, and the
    // exercise's topics are listed in its place.
    const bool omat = !k->Aiheet.empty() && !k->Aiheet[0].Avain.isEmpty();
    // Titles are asked for by the item's index, not by the row, because the shuffle separates the
    // two.
    const QStringList kohdan =
        omat ? rivit(k->Aiheet, tiedot().Sanelukierros[size_t(r)].Kohdan_indeksi) : tehtävän;
    QStringList odotettu{QStringLiteral("Syntaroaiheet:"), QStringLiteral("-"),
                         QStringLiteral("Tehtävän syntaroaiheet")};
    odotettu << tehtävän << QStringLiteral("Tehtäväkohdan syntaroaiheet") << kohdan
             << QStringLiteral("Sisällysluettelo");

    const QString eka = tehtävän[0].trimmed();
    // The heading is part of the choice because the same topic can stand under both headings, and
    // does so whenever the item falls back on the exercise's list. The line itself is given
    // without its two leading blanks.
    valikot.pick({QStringLiteral("Tehtävän syntaroaiheet"), eka});
    ikkuna.ppTekstora();
    ASSERT_EQ(valikot.openings.size(), 1u);
    EXPECT_EQ(valikot.openings[0].menu, QStringLiteral("mnuPOPUP_Syntaroaiheet"));
    EXPECT_EQ(valikot.openings[0].lines, odotettu);
    // The first line of the menu is the first topic that has a key, which need not be topic 0. The
    // search ends because the list was asserted not to be empty.
    int i = 0;
    while (tiedot().Sanelun_aiheet[size_t(i)].Avain.isEmpty())
        ++i;
    EXPECT_EQ(kirja.komennot, QStringList{QStringLiteral("%1|%2")
                                              .arg(startup::Kirjakomento_avaa_aihe)
                                              .arg(exercise::Anna_aiheen_avain(-1, i))});
    // The table of contents is command 16 without a key.
    valikot.pick({QStringLiteral("Sisällysluettelo")});
    ikkuna.ppTekstora();
    EXPECT_EQ(kirja.komennot.last(), QStringLiteral("16|"));
}

} // namespace

namespace {

// The dictation window with sounds on, opened on a demo exercise as the
// menu opens it, with the focus timer run: row 0 is current and playing.
class Kuuntelu : public ::testing::Test {
  protected:
    // Called from the test body and not from SetUp, so that a test can choose the exercise and
    // open several in turn. A failed assertion or a skip in here only leaves this function, so the
    // caller has to check HasFatalFailure and IsSkipped before it touches the window. The number
    // is padded to three digits: 5 gives GER005.eat.
    void avaa(int numero) {
        if (!QFileInfo::exists(
                asennus + QStringLiteral("Tehtavat/GER%1.eat").arg(numero, 3, 10, QChar(u'0'))))
            GTEST_SKIP() << "the demo installation has not been built";
        platform::setCipherKey(QByteArray());
        aseta_demoasennus_äänin();
        // With feedback sounds off, the play list holds the rows' own clips and nothing that a
        // check would add.
        startup::Konteksti().Käyttäjäasetukset.Palauteäänet = 0;
        auto& h = exercise::Nykyinen_ajo().Nykyinen_harjoitus;
        h.Harjoituksen_tyyppi = 3;
        h.Harjoituksen_numero = static_cast<std::int16_t>(numero);
        ASSERT_EQ(
            exercise::Lataa_harjoitus(exercise::Nykyinen_ajo(),
                                      QStringLiteral("%1.eat").arg(numero, 3, 10, QChar(u'0'))),
            -1);
        // What the menu does when it starts an exercise.
        menu::Valikon_tila().HarjoitusKäynnissä = -1;
        menu::Valikon_tila().PalkkiTila.Harjoitus();
        // The round shuffles its rows with this generator. A fixed seed, set before the window
        // loads, gives the same order of rows in every run.
        platform::rng().seed(7);
        ikkuna = std::make_unique<FrmSanelu>(testing_support::Harjoitusajo(),
                                             static_cast<std::int16_t>(numero));
        ASSERT_TRUE(ikkuna->Lataa(QSize(1024, 768)));
        ikkuna->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ikkuna.get()));
        ikkuna->TimerFocus.laukea();
        // The tests use row 2 beside row 0.
        ASSERT_GE(ikkuna->Rivejä(), 3);
    }
    // The window closes as the menu closes it.
    void sulje() {
        // The window goes first, while the menu still counts the exercise as running; the sounds
        // are stopped last, so the next exercise starts with an empty play list.
        ikkuna.reset();
        menu::Valikon_tila().HarjoitusKäynnissä = 0;
        media::Lopeta_äänet();
    }

    const dictation::Sanelun_tiedot& tiedot() const { return ikkuna->Malli().Tiedot(); }

    // What the program's player queues for row r's clip.
    std::vector<int> leike(int r) const {
        // Stops whatever is playing both before and after, so a test must read the play list it is
        // interested in before it calls this.
        media::Lopeta_äänet();
        media::Soita_leike(1, tiedot().Sanelukierros.at(static_cast<size_t>(r)).Äänenumero, 1);
        std::vector<int> n = kuultavat();
        media::Lopeta_äänet();
        return n;
    }

    // A press of the given button in row r's answer box.
    void paina(int r, Qt::MouseButton nappi) {
        // In a scrolling text view the mouse events belong to the viewport, not to the outer
        // widget.
        QWidget* alue = ikkuna->Teksti(r)->viewport();
        QTest::mousePress(alue, nappi, Qt::NoModifier, QPoint(4, 4));
        QTest::mouseRelease(alue, nappi, Qt::NoModifier, QPoint(4, 4));
    }

    testing_support::VirtualTime aika;
    testing_support::FakeSoundDevice ääni;
    testing_support::FakeMessages viestit;
    testing_support::Installed<media::Äänen_harjoitusliitäntä_t> harjoitus{
        media::Median_tila().Äänen_harjoitusliitäntä, exercise::Harjoitusten_tila().Äänen_harjoitus};
    platform::ScriptedPopups valikot;
    // Declared last and so destroyed first: a test that ends without sulje still closes its window
    // while the clock, the sound device and the pop-ups exist.
    std::unique_ptr<FrmSanelu> ikkuna;
};

TEST_F(Kuuntelu, TheSpeakersAndTheListeningCommandsPlayTheirRowsClip) {
    // Words in two columns and sentences in one.
    for (const int numero : {21, 5}) {
        SCOPED_TRACE(numero);
        avaa(numero);
        if (HasFatalFailure() || IsSkipped()) return;
        // Taken before the calls to leike, which would empty the list that the focus timer filled.
        const std::vector<int> alku = kuultavat();
        const std::vector<int> rivi0 = leike(0);
        const std::vector<int> rivi2 = leike(2);
        ASSERT_FALSE(rivi2.empty());
        ASSERT_NE(rivi0, rivi2) << "rows 0 and 2 have the same clip";
        // The focus timer made row 0 current and played it.
        EXPECT_EQ(alku, rivi0);

        // Another row's speaker makes that row current, plays it once and
        // puts the speaker frame round its speaker.
        QTest::mouseClick(ikkuna->Kaiutin(2), Qt::LeftButton);
        EXPECT_EQ(ikkuna->Nykyinen_rivi(), 2);
        // The whole list is compared, so a clip queued twice, or row 0's clip left in front of it,
        // would fail.
        EXPECT_EQ(kuultavat(), rivi2);
        QWidget* kehys = ikkuna->Valinta(1);
        QWidget* tausta = ikkuna->Kaiutin(2)->parentWidget();
        EXPECT_TRUE(kehys->isVisible());
        // Both widgets need the same parent for the next check to mean anything, because
        // geometry() is given in the parent's coordinates.
        EXPECT_EQ(kehys->parentWidget(), tausta->parentWidget());
        EXPECT_TRUE(kehys->geometry().contains(tausta->geometry().center()));
        media::Lopeta_äänet();

        // A second click on the current row's speaker plays it again.
        QTest::mouseClick(ikkuna->Kaiutin(2), Qt::LeftButton);
        // Unlike a repeated focus, which does nothing on the row that is already current, a
        // repeated click has to play.
        EXPECT_EQ(kuultavat(), rivi2);
        media::Lopeta_äänet();

        // The right button on a speaker does nothing.
        QTest::mouseClick(ikkuna->Kaiutin(1), Qt::RightButton);
        EXPECT_EQ(ikkuna->Nykyinen_rivi(), 2);
        EXPECT_TRUE(kuultavat().empty());

        // The speaker's picture in the frame plays the current row.
        auto* kuva = kehys->findChild<QWidget*>();
        ASSERT_NE(kuva, nullptr);
        QTest::mouseClick(kuva, Qt::LeftButton);
        EXPECT_EQ(kuultavat(), rivi2);
        media::Lopeta_äänet();

        // The word pop-up's "Kuuntele" and the bar's listening button.
        valikot.pick({QStringLiteral("Kuuntele")});
        // The choice is laid ready before the press, since the pop-up is answered while it opens.
        paina(2, Qt::RightButton);
        ASSERT_EQ(valikot.openings.size(), 1u);
        EXPECT_EQ(valikot.openings[0].menu, QStringLiteral("mnuPOPUP_Sana"));
        EXPECT_EQ(kuultavat(), rivi2);
        media::Lopeta_äänet();
        ikkuna->ppKuuntelu();
        EXPECT_EQ(kuultavat(), rivi2);
        EXPECT_EQ(ikkuna->Nykyinen_rivi(), 2);
        // A message box at any point of the pass is a failure, and its text is reported.
        for (const auto& v : viestit.shown)
            ADD_FAILURE() << v.text.toStdString();
        viestit.shown.clear();
        // The next exercise expects exactly one opening again, so the record is emptied.
        valikot.openings.clear();
        sulje();
    }
}

// Records every opening of the dictionary: the word, the side and the hint.
class Sanakirja : public dictionary::Sanakirjaikkuna_t {
  public:
    void Avaa_sanakirja(const dictionary::Sanakirjan_avaus& a) override {
        // The three parts are joined by bars, so a word without a hint is recorded as "defg|2|".
        avaukset << QStringLiteral("%1|%2|%3")
                        .arg(a.Sanakirjan_hakusana)
                        .arg(a.Sanakirjan_aloituspuoli)
                        .arg(a.Sanakirjan_vihjeteksti);
    }
    QStringList avaukset;
};

TEST_F(Kuuntelu, DictionaryAndHelpOpenOnTheRowsWordAndAreChargedOnlyWhenTheyOpened) {
    Sanakirja sanakirja;
    testing_support::Installed<dictionary::Sanakirjaikkuna_t> asennettu{
        dictionary::Sanaston_tila().Sanakirjaikkuna, sanakirja};
    // The help screen is looked into while it is shown, then closed.
    QStringList apunäytöt;
    // The driver hides the help screen once it is shown; a modal screen would otherwise wait for a
    // learner to close it.
    testing_support::FakeModalDriver ajuri{
        {.after = testing_support::FakeModalDriver::After::Hide}};
    // The text is copied during the showing, because the screen may be gone once the call returns.
    ajuri.onShow = [&apunäytöt](QWidget& w) {
        if (auto* apu = qobject_cast<help::ui::FrmApu*>(&w))
            apunäytöt << apu->TXapunäyttö->document().text();
    };
    avaa(21);
    if (HasFatalFailure() || IsSkipped()) return;
    // Looks the score up anew at each call, through the row's own result index, so it gives the
    // count as it stands now.
    const auto sanakirjakerrat = [](int r) {
        return exercise::Nykyinen_ajo()
            .Pisteet.Kohtatulokset.at(static_cast<size_t>(dictation::Rivin_tulos(r)))
            .Sanakirjakerrat;
    };
    const auto apukerrat = [](int r) {
        return exercise::Nykyinen_ajo()
            .Pisteet.Kohtatulokset.at(static_cast<size_t>(dictation::Rivin_tulos(r)))
            .Apukerrat;
    };

    // An unanswered box: the word at the caret, or the selection.
    platform::RichTextView* t = ikkuna->Teksti(0);
    QTest::keyClicks(t, QStringLiteral("abc defg"));
    struct Tapaus {
        int alku, pituus;
        const char* sana;
    };
    // In "abc defg" the caret at 8 is behind the last letter and at 5 inside the word, and both
    // give "defg"; at 0 it gives "abc". A selection wins over the word around it: two letters from
    // 4 give only "de".
    const Tapaus tapaukset[] = {{8, 0, "defg"}, {0, 0, "abc"}, {5, 0, "defg"}, {4, 2, "de"}};
    int kerrat = 0;
    for (const Tapaus& k : tapaukset) {
        SCOPED_TRACE(k.sana);
        t->document().select(k.alku, k.pituus);
        ikkuna->ppSanakirja();
        // One counter serves for the openings and the charges, which have to rise together: after
        // the four cases both stand at 4.
        ASSERT_EQ(sanakirja.avaukset.size(), ++kerrat);
        EXPECT_EQ(sanakirja.avaukset.back(), QString::fromUtf8(k.sana) + QStringLiteral("|2|"));
        EXPECT_EQ(sanakirjakerrat(0), kerrat);
    }
    // Under another modal screen the dictionary does not open: no charge.
    exercise::Harjoitusten_tila().Modaalinäyttö_auki = -1;
    ikkuna->ppSanakirja();
    // The flag is shared by the whole program and is put back at once, or the openings further
    // down would be refused as well.
    exercise::Harjoitusten_tila().Modaalinäyttö_auki = 0;
    EXPECT_EQ(sanakirjakerrat(0), kerrat);

    // A solved row, chosen by the learner's right press: the pop-up's
    // dictionary opens on its word with the row's translation as the hint.
    int r = -1;
    // Starts at row 1 because row 0 holds the half-written text. Only an answer without a blank
    // will do, as the dictionary is expected to open on the whole answer.
    for (int i = 1; i < ikkuna->Rivejä() && r < 0; ++i)
        if (!tiedot().Sanelukierros[static_cast<size_t>(i)].Oikea_teksti.contains(u' ')) r = i;
    ASSERT_GT(r, 0) << "every row holds several words";
    const dictation::Sanelurivi& kohta = tiedot().Sanelukierros[static_cast<size_t>(r)];
    QTest::mouseClick(ikkuna->Kaiutin(r), Qt::LeftButton);
    ASSERT_EQ(ikkuna->Nykyinen_rivi(), r);
    ikkuna->Teksti(r)->document().setText(kohta.Oikea_teksti);
    QTest::keyClick(ikkuna->Teksti(r), Qt::Key_Return);
    ASSERT_TRUE(ikkuna->Ratkaistu(r));
    valikot.pick({QStringLiteral("Sanakirja")});
    paina(r, Qt::RightButton);
    ASSERT_EQ(valikot.openings.size(), 1u);
    // Solving the row had moved the round on to another one, so it is the right press that makes
    // this row current again.
    EXPECT_EQ(ikkuna->Nykyinen_rivi(), r);
    ASSERT_EQ(sanakirja.avaukset.size(), kerrat + 2);
    EXPECT_EQ(sanakirja.avaukset.back(),
              kohta.Oikea_teksti + QStringLiteral("|2|") + kohta.Hakusana);
    // The charge goes to the row the pop-up was opened on, whose own count starts from nothing.
    EXPECT_EQ(sanakirjakerrat(r), 1);

    // The help screen shows the row's answer; charged only when it opened.
    ikkuna->ppApunäyttö();
    ASSERT_EQ(apunäytöt.size(), 1);
    EXPECT_TRUE(apunäytöt[0].contains(kohta.Oikea_teksti)) << apunäytöt[0].toStdString();
    EXPECT_EQ(apukerrat(r), 1);
    valikot.pick({QStringLiteral("Apunäyttö")});
    paina(r, Qt::RightButton);
    // The record still holds the opening for the dictionary, so this is the second.
    ASSERT_EQ(valikot.openings.size(), 2u);
    EXPECT_EQ(apunäytöt.size(), 2);
    EXPECT_EQ(apukerrat(r), 2);
    exercise::Harjoitusten_tila().Modaalinäyttö_auki = -1;
    ikkuna->ppApunäyttö();
    exercise::Harjoitusten_tila().Modaalinäyttö_auki = 0;
    // A refused help screen leaves both the screens shown and the charge at 2.
    EXPECT_EQ(apunäytöt.size(), 2);
    EXPECT_EQ(apukerrat(r), 2);
    // Row 0 was charged for the dictionary but never for help: the two counts are kept apart, and
    // so are the rows.
    EXPECT_EQ(apukerrat(0), 0);
}

} // namespace
