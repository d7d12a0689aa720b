// The dictation window on a demo exercise of the installation the build
// makes: the answer boxes' chords, their length limit, Tab round the rows,
// and a right word that goes green into its feedback box.
#include "fake_book.h"
#include "fake_contracts.h"
#include "fake_sound.h"
#include "testing.h"

#include "dictation/sanelu.h"
#include "dictation/tarkistus.h"
#include "dictation/ui/frmsanelu.h"
#include "exercise/harjoitukset.h"
#include "exercise/infotekstit.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/pisteytys.h"
#include "media/aani.h"
#include "media/ui/kuvapalvelu.h"
#include "platform/caps_lock.h"
#include "platform/cipher.h"
#include "platform/clock.h"
#include "platform/popup_menu.h"
#include "platform/richtext_view.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/kirjakomento.h"
#include "startup/ohjelmatila.h"

#include <QClipboard>

#include <QFileInfo>
#include <QGuiApplication>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using dictation::ui::frmSanelu;

namespace {

const QString asennus = QStringLiteral(OPSARO_INSTALL_DIR) + u'/';

class Ikkuna : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!QFileInfo::exists(asennus + QStringLiteral("Tehtavat/GER021.eat")))
            GTEST_SKIP() << "the demo installation has not been built";
        platform::setCipherKey(QByteArray());
        startup::Ohjelma_asetukset.Kielikoodi = QStringLiteral("GER");
        startup::Ohjelma_asetukset.Tehtavat = asennus + QStringLiteral("Tehtavat/");
        startup::Ohjelma_asetukset.Data = asennus + QStringLiteral("Data/");
        startup::Paketit.Harjoituskuvapaketti = asennus + QStringLiteral("Kuvat/PW.QVZ");
        startup::Käyttäjäasetukset.Äänet_käytössä = 0;
        exercise::Nykyinen_harjoitus.Harjoituksen_tyyppi = 3;
        ASSERT_EQ(exercise::Lataa_harjoitus(QStringLiteral("021.eat")), -1);
        dictation::Sanelun_harjoitusnumero = 21;
        ASSERT_TRUE(ikkuna.Lataa(QSize(1024, 768)));
        ikkuna.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ikkuna));
        ikkuna.TimerFocus.laukea();
    }
    void TearDown() override { media::Nollaa_kuvapalvelu(); }

    QString teksti(int r) const { return ikkuna.Teksti(r)->document().text(); }

    frmSanelu ikkuna;
};

TEST_F(Ikkuna, ChordsTypeTheSpecialLettersAndShortcutsDoNothing) {
    platform::FixedCapsLock caps(false);
    platform::RichTextView* t = ikkuna.Teksti(0);
    struct Tapaus {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool caps;
        const char* tulos;
    };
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
        t->document().setText(QString());
        QTest::keyClick(t, k.key, k.mods);
        EXPECT_EQ(teksti(0), QString::fromUtf8(k.tulos));
    }
}

TEST_F(Ikkuna, ABoxTakesFifteenCharactersBeyondTheLongestAnswer) {
    platform::RichTextView* t = ikkuna.Teksti(0);
    const int raja = dictation::Pisin_vastaus() + 15;
    QTest::keyClicks(t, QString(raja + 5, u'x'));
    EXPECT_EQ(teksti(0).size(), raja);
}

TEST_F(Ikkuna, APasteIsPlainTextWithinTheLimit) {
    platform::RichTextView* t = ikkuna.Teksti(0);
    const int raja = dictation::Pisin_vastaus() + 15;
    QGuiApplication::clipboard()->setText(QStringLiteral("Stra\r\n") + QString(raja, u'ß'));
    QTest::keyClicks(t, QStringLiteral("ab"));
    QTest::keyClick(t, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(teksti(0), QStringLiteral("abStra  ") + QString(raja - 8, u'ß'));
    // A solved box takes nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    ikkuna.Teksti(1)->document().setText(dictation::Sanelukierros[1].Oikea_teksti);
    QTest::keyClick(ikkuna.Teksti(1), Qt::Key_Return);
    ASSERT_TRUE(ikkuna.Ratkaistu(1));
    QTest::keyClick(ikkuna.Teksti(1), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(teksti(1), dictation::Sanelukierros[1].Oikea_teksti);
    QGuiApplication::clipboard()->clear();
}

TEST_F(Ikkuna, TabGoesRoundTheFreeRowsAndShiftTabFromTheFirstToTheLast) {
    const int n = ikkuna.Rivejä();
    ASSERT_EQ(n, 5);
    EXPECT_EQ(ikkuna.Nykyinen_rivi(), 0);
    QTest::keyClick(ikkuna.Teksti(0), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(ikkuna.Nykyinen_rivi(), n - 1);
    QTest::keyClick(ikkuna.Teksti(n - 1), Qt::Key_Tab);
    EXPECT_EQ(ikkuna.Nykyinen_rivi(), 0);
    for (int r = 0; r < n; ++r)
        EXPECT_EQ(teksti(r), QString());
}

TEST_F(Ikkuna, ARightWordGoesGreenIntoItsFeedbackBoxAndTheNextRowIsCurrent) {
    const QString oikea = dictation::Sanelukierros[0].Oikea_teksti;
    platform::RichTextView* t = ikkuna.Teksti(0);
    t->document().setText(oikea);
    QTest::keyClick(t, Qt::Key_Return);
    EXPECT_TRUE(ikkuna.Ratkaistu(0));
    EXPECT_EQ(teksti(0), oikea);
    EXPECT_EQ(t->parentWidget(), ikkuna.Palaute(0));
    EXPECT_TRUE(ikkuna.Palaute(0)->isVisible());
    EXPECT_EQ(t->editMode(), 2);
    t->document().select(0, 1);
    EXPECT_EQ(t->document().foreColor(), static_cast<std::uint32_t>(dictation::Oikein_väri));
    EXPECT_EQ(ikkuna.Nykyinen_rivi(), 1);
    EXPECT_EQ(ikkuna.Oikeat_vastaukset(), 1);
    EXPECT_GT(exercise::Kohtatulokset.at(1).Saadut_pisteet, 0.0f);
    // Enter in the solved box checks nothing more.
    QTest::keyClick(t, Qt::Key_Return);
    EXPECT_EQ(ikkuna.Oikeat_vastaukset(), 1);
    EXPECT_EQ(ikkuna.Väärät_vastaukset(), 0);
}

// The clip numbers waiting in the play list, in order.
std::vector<int> kuultavat() {
    std::vector<int> n;
    for (size_t i = 1; i < media::Soittolista.size(); ++i)
        n.push_back(media::Soittolista[i].Numero);
    return n;
}

// Sentence dictation with sounds on: a sentence accepted as typed is heard
// again when feedback sounds are on, and not otherwise.
TEST(Lausesanelu, AnAcceptedSentenceIsHeardAgainWithFeedbackSoundsOn) {
    if (!QFileInfo::exists(asennus + QStringLiteral("Tehtavat/GER005.eat")))
        GTEST_SKIP() << "the demo installation has not been built";
    testing_support::VirtualTime aika;
    testing_support::FakeSoundDevice ääni;
    testing_support::FakeMessages viestit;
    testing_support::Installed<media::Äänen_harjoitusliitäntä_t> harjoitus{
        media::Äänen_harjoitusliitäntä, exercise::Äänen_harjoitus};
    for (const std::int16_t palauteäänet : {1, 0}) {
        SCOPED_TRACE(palauteäänet);
        platform::setCipherKey(QByteArray());
        startup::Ohjelma_asetukset.Kielikoodi = QStringLiteral("GER");
        startup::Ohjelma_asetukset.Tehtavat = asennus + QStringLiteral("Tehtavat/");
        startup::Ohjelma_asetukset.Data = asennus + QStringLiteral("Data/");
        startup::Ohjelma_asetukset.Aanet = asennus + QStringLiteral("Aanet/");
        startup::Ohjelma_asetukset.Taso = QStringLiteral("2");
        startup::Paketit.Harjoituskuvapaketti = asennus + QStringLiteral("Kuvat/PW.QVZ");
        startup::Käyttäjäasetukset.Äänet_käytössä = 1;
        startup::Käyttäjäasetukset.Palauteäänet = palauteäänet;
        auto& h = exercise::Nykyinen_harjoitus;
        h.Harjoituksen_tyyppi = 3;
        h.Harjoituksen_numero = 5;
        ASSERT_EQ(exercise::Lataa_harjoitus(QStringLiteral("005.eat")), -1);
        dictation::Sanelun_harjoitusnumero = 5;
        frmSanelu ikkuna;
        ASSERT_TRUE(ikkuna.Lataa(QSize(1024, 768)));
        ikkuna.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ikkuna));
        ikkuna.TimerFocus.laukea();
        ASSERT_EQ(dictation::Sanelutyyppi, 2);
        const auto& rivi = dictation::Sanelukierros.at(0);
        ASSERT_NE(rivi.Äänenumero, 0);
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
        if (palauteäänet == 1) {
            ASSERT_FALSE(kuultu.empty());
            EXPECT_EQ(kuultu.front(), lause.front());
        } else {
            EXPECT_EQ(std::count(kuultu.begin(), kuultu.end(), lause.front()), 0);
        }
        media::Lopeta_äänet();
        dictation::Nollaa_sanelu();
    }
}

TEST_F(Ikkuna, TheTopicButtonListsTheExerciseAndRowTopicsAndOpensTheChosenOne) {
    testing_support::Kirjan_kirjaaja kirja;
    testing_support::Installed<startup::Kirjakomennot> asennettu{startup::Kirjakomentojen_liitäntä,
                                                                 kirja};
    platform::ScriptedPopups valikot;
    // A list's lines: the topics that have a key, as the textbook names them.
    const auto rivit = [](const std::vector<exercise::Aihepari>& aiheet, int kohta) {
        QStringList l;
        for (size_t i = 0; i < aiheet.size(); ++i)
            if (!aiheet[i].Avain.isEmpty())
                l << QStringLiteral("  ") + exercise::Anna_aiheen_otsikko(kohta, int(i));
        return l;
    };
    const QStringList tehtävän = rivit(dictation::Sanelun_aiheet, -1);
    ASSERT_FALSE(tehtävän.isEmpty()) << "the demo exercise has topics";
    // The current row's item lists its own topics, or else the exercise's.
    const int r = ikkuna.Nykyinen_rivi();
    const dictation::Sanelukohta* k = dictation::Rivin_kohta(r);
    ASSERT_NE(k, nullptr);
    const bool omat = !k->Aiheet.empty() && !k->Aiheet[0].Avain.isEmpty();
    const QStringList kohdan =
        omat ? rivit(k->Aiheet, dictation::Sanelukierros[size_t(r)].Kohdan_indeksi) : tehtävän;
    QStringList odotettu{QStringLiteral("Syntaroaiheet:"), QStringLiteral("-"),
                         QStringLiteral("Tehtävän syntaroaiheet")};
    odotettu << tehtävän << QStringLiteral("Tehtäväkohdan syntaroaiheet") << kohdan
             << QStringLiteral("Sisällysluettelo");

    const QString eka = tehtävän[0].trimmed();
    valikot.pick({QStringLiteral("Tehtävän syntaroaiheet"), eka});
    ikkuna.ppTekstora();
    ASSERT_EQ(valikot.openings.size(), 1u);
    EXPECT_EQ(valikot.openings[0].menu, QStringLiteral("mnuPOPUP_Syntaroaiheet"));
    EXPECT_EQ(valikot.openings[0].lines, odotettu);
    int i = 0;
    while (dictation::Sanelun_aiheet[size_t(i)].Avain.isEmpty())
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
