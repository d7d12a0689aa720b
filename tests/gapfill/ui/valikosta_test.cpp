// The gap-fill window as the learner opens it from the main menu of the
// program started on the demo installation: made afresh by the window
// registry, shown modally, the window in front that hosts the bar while it is
// shown, played by keys to the final feedback, and gone after the back command.
#include "common/demo_installation.h"
#include "common/fake_contracts.h"
#include "common/fake_sound.h"
#include "common/modaaliajuri.h"
#include "common/valikosta.h"
#include "dictionary/sanastotila.h"
#include "exercise/aiheluettelo.h"
#include "exercise/harjoitustila.h"
#include "ikkunan_ymparisto.h"

#include "dictionary/sanakirjan_avaus.h"
#include "exercise/lopeta_harjoitus.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/oppilasistunto.h"
#include "exercise/oppilastiedot.h"
#include "exercise/pisteytys.h"
#include "exercise/ui/modaalinen.h"
#include "gapfill/aukkoharjoitus.h"
#include "gapfill/ui/frmaukko.h"
#include "help/ui/saanto_ikkuna.h"
#include "media/ui/kuvaefektit.h"
#include "media/ui/kuvapalvelu.h"
#include "menu/harjoitusindeksi.h"
#include "menu/palkkilomake.h"
#include "menu/palkkimalli.h"
#include "menu/ui/harjoitusikkunat.h"
#include "menu/ui/valikkoikkunatila.h"
#include "menu/valikkotila.h"
#include "platform/clock.h"
#include "platform/dib.h"
#include "platform/kuvakontrollit.h"
#include "platform/richtext_view.h"
#include "startup/apurutiinit.h"
#include "startup/konteksti.h"
#include "startup/lopetus.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace gapfill_tests {
namespace {

using namespace gapfill;

// Text typed key by key, each letter with its own key code (ä and ß too,
// which QTest's key clicks do not know).
void kirjoita_näppäimin(QWidget& w, const QString& teksti) {
    for (const QChar c : teksti) {
        const char16_t iso = c.toUpper().unicode();
        const int avain = iso <= 0xFF ? int(iso) : int(Qt::Key_unknown);
        QKeyEvent alas(QEvent::KeyPress, avain, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&w, &alas);
        QKeyEvent ylös(QEvent::KeyRelease, avain, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&w, &ylös);
    }
}

// The text as drawn, without the labels over it: the lock of a modal screen
// greys those on purpose.
QImage tekstin_kuva(platform::RichTextView& näkymä) {
    QWidget& alusta = *näkymä.viewport();
    QImage kuva(alusta.size(), QImage::Format_RGB32);
    kuva.fill(Qt::black);
    alusta.render(&kuva, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return kuva;
}

bool yksivärinen(const QImage& k) {
    for (int y = 0; y < k.height(); ++y)
        for (int x = 0; x < k.width(); ++x)
            if (k.pixel(x, y) != k.pixel(0, 0)) return false;
    return true;
}

// Demo exercise 9, an Aukko1 text, opened from the menu.
constexpr int kHarjoitus = 9;

class Valikosta : public testing_support::Valikosta {
  protected:
    void SetUp() override {
        testing_support::Valikosta::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The program installed its own; the test's record instead.
        palautteet_asennettu.emplace(exercise::Harjoitusten_tila().Loppupalautteen_näyttäjä,
                                     palautteet);
        tallennus.emplace(startup::Konteksti().Tallennuspalvelu, lopetus);
        // The test's steps run inside the modal show of the gap-fill window,
        // or of a screen shown over it, instead of an event loop.
        ajuri.onShow = [this](QWidget& w) {
            auto* ikkuna = qobject_cast<ui::FrmAukko*>(&w);
            if (!ikkuna) {
                if (kun_päällä_näytetään) kun_päällä_näytetään(w);
                return;
            }
            aukkoikkuna = ikkuna;
            if (kun_näytetään) kun_näytetään(*ikkuna);
        };
    }
    void TearDown() override {
        tallennus.reset();
        palautteet_asennettu.reset();
        testing_support::Valikosta::TearDown();
    }

    // The program's timers run on this clock, and its sounds on this
    // device, from the start on.
    testing_support::VirtualTime aika;
    testing_support::FakeSoundDevice ääni;
    testing_support::FakeModalDriver ajuri{{.show = true}};
    QPointer<QWidget> aukkoikkuna; // the gap-fill window shown
    std::function<void(ui::FrmAukko&)> kun_näytetään;
    std::function<void(QWidget&)> kun_päällä_näytetään;
    Palautteet palautteet;
    testing_support::ExitRecorder lopetus;
    std::optional<testing_support::Installed<exercise::Loppupalautteen_näyttäjä_t>>
        palautteet_asennettu;
    std::optional<testing_support::Installed<startup::Tallennuspalvelu_t>> tallennus;
};

TEST_F(Valikosta, TheWindowIsInFrontWhileShownAndPlaysToTheFinalFeedback) {
    ASSERT_TRUE(menu::ui::Valikkoikkunoiden_tila().Harjoitusikkunat_rekisteri.Rekisteröity(
        menu::Harjoitusikkunalaji::FrmAukko));
    bool pelattu = false;
    kun_näytetään = [&](ui::FrmAukko& f) {
        auto* lomake = dynamic_cast<menu::Palkkilomake*>(&f);
        ASSERT_NE(lomake, nullptr);
        Aukkoharjoitus& m = f.Malli();
        ASSERT_EQ(m.AukkoTyyppi, Aukko1);
        // The window of every gap-fill type is the bar's host in front.
        EXPECT_EQ(menu::Valikon_tila().Harjoitusikkunat->Harjoitusikkuna(6), lomake);
        EXPECT_EQ(menu::Valikon_tila().Harjoitusikkunat->Harjoitusikkuna(9), lomake);
        EXPECT_EQ(menu::Valikon_tila().Harjoitusikkunat->Harjoitusikkuna(2), nullptr);
        EXPECT_EQ(menu::Anna_palkkilomake(), lomake);
        // The two bars sit at the window's edges, the text column between them.
        const QWidget& palkki = f.Palkkiruutu_palkki();
        const QWidget& otsikko = f.Palkkiruutu_otsikko();
        EXPECT_EQ(otsikko.y(), 0);
        EXPECT_EQ(palkki.geometry().bottom(), f.height() - 1);
        EXPECT_EQ(f.fA().y(), otsikko.geometry().bottom() + 1);
        EXPECT_EQ(f.fA().geometry().bottom() + 1, palkki.y());
        // Running: back usable, previous and next off.
        EXPECT_EQ(menu::Valikon_tila().Palkkipainikkeet[menu::Palaa].Tila, 0);
        EXPECT_EQ(menu::Valikon_tila().Infopainikkeet[menu::Edellinen].Tila, -1);
        EXPECT_EQ(menu::Valikon_tila().Infopainikkeet[menu::Seuraava].Tila, -1);
        // The standing line went to the bar's info line.
        EXPECT_TRUE(menu::Valikon_tila().Perusinfoteksti.contains(QStringLiteral("Ratkaistu")))
            << menu::Valikon_tila().Perusinfoteksti.toStdString();

        // Every gap answered right by keys, in the order the window moves on.
        platform::RichTextView& tx = f.TXa_näkymä();
        for (int kierros = 0; kierros < 100 && m.Aukkoja_ratkaistu != -1; ++kierros) {
            const std::int16_t g = m.AktiivinenAukko;
            ASSERT_GE(g, 1);
            ASSERT_NE(m.Aukkotieto(g), nullptr) << g;
            kirjoita_näppäimin(tx, m.Aukkotieto(g)->Vastaukset(0).Vastausteksti);
            QTest::keyClick(&tx, Qt::Key_Return);
        }
        ASSERT_EQ(m.Aukkoja_ratkaistu, -1);
        aika.advance(2999);
        EXPECT_TRUE(palautteet.näytetyt.empty());
        aika.advance(1);
        EXPECT_EQ(palautteet.näytetyt, std::vector<int>{-1});

        lomake->ppPalaa();
        EXPECT_EQ(menu::Valikon_tila().Lomake_suljettu, -1);
        EXPECT_FALSE(f.isVisible());
        pelattu = true;
    };
    aloita(kHarjoitus);
    ASSERT_TRUE(pelattu);
    // The registry has unloaded the window; the result is stored.
    EXPECT_TRUE(aukkoikkuna.isNull());
    EXPECT_EQ(ui::Aukkoikkuna_auki(), nullptr);
    EXPECT_EQ(menu::Valikon_tila().Harjoitusikkunat->Harjoitusikkuna(6), nullptr);
    const auto& t = exercise::Oppilaan_istunto().Oppilaan_tiedot();
    ASSERT_GT(t.Parhaat_tulokset.size(), std::size_t(kHarjoitus));
    EXPECT_FLOAT_EQ(float(t.Parhaat_tulokset[kHarjoitus]), 100.0f);
    EXPECT_EQ(lopetus.saves, 1);
}

// The menu's start makes the run the window plays: its descriptor is the
// row's exercise, a wrong answer typed into the window is scored by that
// run's scorer and lands in the learner's record under the item's topic and
// the exercise's main topic, and the next start plays on a fresh scorer
// while the record keeps what the first run wrote.
TEST_F(Valikosta, AWrongAnswerReachesTheRunsScorerAndTheRecordAndTheNextRunStartsAfresh) {
    const auto& luettelo = exercise::Harjoitusten_tila().Harjoitusluettelo;
    const auto paikka = static_cast<std::size_t>(menu::Harjoituksen_paikka(kHarjoitus));
    ASSERT_LT(paikka, luettelo.size());
    const exercise::Harjoitusrivi rivi = luettelo[paikka];
    // The learner's record as the login loads it for the default learner.
    exercise::Oppilasistunto& istunto = exercise::Oppilaan_istunto();
    ASSERT_TRUE(istunto.Lataa_oppilastiedot(QString(), QString()));
    const auto& t = istunto.Oppilaan_tiedot();

    std::shared_ptr<exercise::Harjoitusajo> ensimmäinen;
    int aihe = -1;
    int pääaihe = -1;
    std::int32_t aiheen_virheet = 0;
    std::int32_t pääaiheen_virheet = 0;
    kun_näytetään = [&](ui::FrmAukko& f) {
        exercise::Harjoitusajo& ajo = f.Ajo();
        // The window, its model and the menu hold the one run of this start.
        ensimmäinen = menu::Valikon_tila().Harjoitusajo.Jaettu();
        EXPECT_EQ(&ajo, ensimmäinen.get());
        EXPECT_EQ(&f.Malli().Ajo(), &ajo);
        // Its scorer records to the session of the learner logged in.
        EXPECT_EQ(&ajo.Pisteet.Istunto(), &istunto);
        const exercise::Harjoituskuvaus& h = ajo.Nykyinen_harjoitus;
        EXPECT_EQ(h.Harjoituksen_numero, rivi.Numero);
        EXPECT_EQ(h.Harjoituksen_tyyppi, startup::Hae_harjoitustyypin_numero(rivi.Tyyppinimi));
        EXPECT_TRUE(h.Harjoituksen_otsikko.endsWith(rivi.Otsikko))
            << h.Harjoituksen_otsikko.toStdString();
        EXPECT_EQ(h.Harjoitusperhe, 1);
        pääaihe = h.Harjoituksen_pääaihe;
        ASSERT_GE(pääaihe, 1);
        ASSERT_LE(pääaihe, 20);

        Aukkoharjoitus& m = f.Malli();
        const std::int16_t g = m.AktiivinenAukko;
        ASSERT_GE(g, 1);
        ASSERT_TRUE(ajo.Pisteet.Kohtatulokset.size() > 1);
        const exercise::Oppilastietue ennen = t;
        platform::RichTextView& tx = f.TXa_näkymä();
        kirjoita_näppäimin(tx, QStringLiteral("qqq"));
        QTest::keyClick(&tx, Qt::Key_Return);

        const auto& k = ajo.Pisteet.Kohtatulokset;
        EXPECT_EQ(k[0].Väärät_vastaukset, 1);
        int väärä = -1;
        for (std::size_t i = 1; i < k.size(); ++i)
            if (k[i].Väärät_vastaukset == 1) väärä = static_cast<int>(i);
        ASSERT_GE(väärä, 1);
        const auto tulos = exercise::Hae_aihe(k[static_cast<std::size_t>(väärä)].Aiheavain, true);
        ASSERT_TRUE(std::holds_alternative<std::int16_t>(tulos));
        aihe = std::get<std::int16_t>(tulos);
        ASSERT_GE(aihe, 1);
        ASSERT_LT(static_cast<std::size_t>(aihe), t.Aiheiden_virheet.size());
        const auto a = static_cast<std::size_t>(aihe);
        const auto p = static_cast<std::size_t>(pääaihe);
        EXPECT_EQ(t.Aiheiden_virheet[a], ennen.Aiheiden_virheet[a] + 1);
        EXPECT_EQ(t.Aiheiden_vastaukset[a], ennen.Aiheiden_vastaukset[a] + 1);
        EXPECT_EQ(t.Pääaihevirheet[p], ennen.Pääaihevirheet[p] + 1);
        EXPECT_EQ(t.Pääaihevastaukset[p], ennen.Pääaihevastaukset[p] + 1);
        aiheen_virheet = t.Aiheiden_virheet[a];
        pääaiheen_virheet = t.Pääaihevirheet[p];
        dynamic_cast<menu::Palkkilomake&>(f).ppPoistu();
    };
    aloita(kHarjoitus);
    ASSERT_NE(ensimmäinen, nullptr);
    ASSERT_GE(aihe, 1);
    // Leaving stored the run's result: one time done.
    ASSERT_GT(t.Suorituskerrat.size(), std::size_t(kHarjoitus));
    EXPECT_EQ(t.Suorituskerrat[kHarjoitus], 1);

    bool toinen_nähty = false;
    kun_näytetään = [&](ui::FrmAukko& f) {
        exercise::Harjoitusajo& ajo = f.Ajo();
        EXPECT_NE(&ajo, ensimmäinen.get());
        EXPECT_EQ(&exercise::Nykyinen_ajo(), &ajo);
        EXPECT_EQ(ajo.Nykyinen_harjoitus.Harjoituksen_numero, rivi.Numero);
        for (const exercise::KohtaTulos& k : ajo.Pisteet.Kohtatulokset) {
            EXPECT_EQ(k.Väärät_vastaukset, 0);
            EXPECT_FALSE(k.Ratkaistu);
        }
        EXPECT_EQ(ajo.Pisteet.Onko_vastattu(), 0);
        // The first run's scorer is left as it ended, and the record keeps its answer.
        EXPECT_EQ(ensimmäinen->Pisteet.Kohtatulokset[0].Väärät_vastaukset, 1);
        EXPECT_EQ(t.Aiheiden_virheet[static_cast<std::size_t>(aihe)], aiheen_virheet);
        EXPECT_EQ(t.Pääaihevirheet[static_cast<std::size_t>(pääaihe)], pääaiheen_virheet);
        toinen_nähty = true;
        dynamic_cast<menu::Palkkilomake&>(f).ppPoistu();
    };
    aloita(kHarjoitus);
    EXPECT_TRUE(toinen_nähty);
}

// Back from the bar shows the program's own final feedback over the exercise
// as it stood at the end: the window stays shown and drawn behind it.
TEST_F(Valikosta, TheExerciseStaysDrawnBehindItsFinalFeedback) {
    // The program's own final feedback window, not the record.
    palautteet_asennettu.reset();
    QPointer<ui::FrmAukko> harjoitus;
    QImage lopussa;
    bool palaute_nähty = false;
    kun_päällä_näytetään = [&](QWidget& palaute) {
        ASSERT_TRUE(harjoitus);
        EXPECT_EQ(palaute.windowTitle(), QStringLiteral("Loppupalaute"));
        EXPECT_TRUE(harjoitus->isVisible());
        EXPECT_FALSE(harjoitus->isMinimized());
        EXPECT_TRUE(harjoitus->TXa_näkymä().isVisible());
        // The text is drawn as it was before the back command, not blank.
        EXPECT_EQ(tekstin_kuva(harjoitus->TXa_näkymä()), lopussa);
        palaute_nähty = true;
    };
    kun_näytetään = [&](ui::FrmAukko& f) {
        harjoitus = &f;
        Aukkoharjoitus& m = f.Malli();
        platform::RichTextView& tx = f.TXa_näkymä();
        const std::int16_t g = m.AktiivinenAukko;
        ASSERT_GE(g, 1);
        ASSERT_NE(m.Aukkotieto(g), nullptr);
        kirjoita_näppäimin(tx, m.Aukkotieto(g)->Vastaukset(0).Vastausteksti);
        QTest::keyClick(&tx, Qt::Key_Return);
        lopussa = tekstin_kuva(tx);
        // The text shows something, so an equal picture later is no blank one.
        ASSERT_FALSE(yksivärinen(lopussa));
        testing_support::painaPalkinNappia(f.Palkkiruutu_palkki(), menu::Palaa);
    };
    aloita(kHarjoitus);
    EXPECT_TRUE(palaute_nähty);
    EXPECT_TRUE(aukkoikkuna.isNull());
}

// Previous, next and minimise leave the window and the exercise as they are.
TEST_F(Valikosta, PreviousNextAndMinimiseChangeNothing) {
    bool näytetty = false;
    kun_näytetään = [&](ui::FrmAukko& w) {
        auto& lomake = dynamic_cast<menu::Palkkilomake&>(w);
        const std::int16_t aktiivinen = w.Malli().AktiivinenAukko;
        lomake.ppEdellinenharjoitus();
        lomake.ppSeuraavaharjoitus();
        lomake.ppMinimize();
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(w.isMinimized());
        EXPECT_EQ(w.Malli().AktiivinenAukko, aktiivinen);
        EXPECT_EQ(exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_numero, kHarjoitus);
        EXPECT_EQ(menu::Valikon_tila().Lomake_suljettu, 0);
        lomake.ppPoistu();
        näytetty = true;
    };
    aloita(kHarjoitus);
    EXPECT_TRUE(näytetty);
    EXPECT_TRUE(aukkoikkuna.isNull());
}

// The bar's dictionary opens on the word at the kept text position, on the
// foreign side, and costs nothing; a kept position that is no number looks
// at the start of the text.
TEST_F(Valikosta, TheBarsDictionaryOpensOnTheKeptWordAndChargesNothing) {
    struct Sanakirja : dictionary::Sanakirjaikkuna_t {
        void Avaa_sanakirja(const dictionary::Sanakirjan_avaus& a) override {
            avaukset << QStringLiteral("%1|%2|%3")
                            .arg(a.Sanakirjan_hakusana)
                            .arg(a.Sanakirjan_aloituspuoli)
                            .arg(a.Sanakirjan_sananumero);
        }
        QStringList avaukset;
    } sanakirja;
    testing_support::Installed<dictionary::Sanakirjaikkuna_t> asennettu(
        dictionary::Sanaston_tila().Sanakirjaikkuna, sanakirja);
    struct Tapaus {
        const char* kohta; // the kept position; "@" stands for the position in the word "Anna"
        const char* sana;
    };
    const Tapaus tapaukset[] = {{"@", "Anna"}, {"", ""}, {"x", ""}};
    bool näytetty = false;
    kun_näytetään = [&](ui::FrmAukko& f) {
        const QString teksti = f.TXa_näkymä().document().text();
        ASSERT_TRUE(teksti.contains(QStringLiteral("Anna ")));
        const auto pisteet = exercise::Nykyinen_ajo().Pisteet.Kohtatulokset;
        for (const Tapaus& t : tapaukset) {
            sanakirja.avaukset.clear();
            QString kohta = QString::fromUtf8(t.kohta);
            if (kohta == u'@') kohta = QString::number(teksti.indexOf(QStringLiteral("Anna ")) + 2);
            f.Malli().Näytön_tila.Sanakirjan_kohta = kohta;
            f.ppSanakirja();
            EXPECT_EQ(sanakirja.avaukset, QStringList{QString::fromUtf8(t.sana) + "|2|0"})
                << t.kohta;
        }
        ASSERT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset.size(), pisteet.size());
        for (std::size_t k = 0; k < pisteet.size(); ++k)
            EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[k].Saadut_pisteet,
                      pisteet[k].Saadut_pisteet);
        f.ppPalaa();
        näytetty = true;
    };
    aloita(kHarjoitus);
    EXPECT_TRUE(näytetty);
}

// The column of each exercise with one, and the number of the picture of the
// gap screen's five surface pictures it shows (0: none of them).
int sarakkeen_kuva(ui::FrmAukko& w) {
    const QImage näkyy = w.fC()
                             .palette()
                             .brush(QPalette::Window)
                             .textureImage()
                             .convertToFormat(QImage::Format_RGB32);
    for (int n = 1; n <= 5; ++n) {
        // The bitmap lightened at its full size, then stretched to the column.
        platform::Dib_kuva b = platform::Dib_kuva::kuvasta(
            media::Pura_jpg_jäsen(startup::Paketit().AukPin_paketti, n));
        media::Korosta_paneeli(b, 0.0f, 1.0f, 0.2f);
        const QImage odotettu =
            b.kuvaksi()
                .scaled(w.fC().size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                .convertToFormat(QImage::Format_RGB32);
        if (odotettu == näkyy) return n;
    }
    return 0;
}

// The texts of the labels shown in the column, from the top, left to right,
// then those of the word labels in their order.
QString sarakkeen_laput(ui::FrmAukko& w) {
    std::vector<const QLabel*> laput;
    for (const QLabel* l : w.fC().findChildren<QLabel*>())
        if (l->isVisibleTo(&w.fC()) && !l->text().isEmpty()) laput.push_back(l);
    std::sort(laput.begin(), laput.end(), [](const QLabel* a, const QLabel* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    QStringList tekstit;
    for (const QLabel* l : laput)
        tekstit << l->text();
    // The word labels in their order, shown or not yet.
    for (const QPointer<QLabel>& l : w.SANA())
        if (l && !l->text().isEmpty()) tekstit << u'#' + l->text();
    return tekstit.join(u'|');
}

// How many numbers the program's random source has given since it was seeded.
int arvontoja_siemenestä(std::uint32_t siemen) {
    std::mt19937 e(siemen);
    for (int n = 0; n < 100000; ++n, e.discard(1))
        if (e == platform::rng().engine()) return n;
    return -1;
}

struct Sarakkeellinen {
    int numero;
    int kuva;          // the surface picture the column shows
    const char* laput; // its labels in order
    int arvontoja;     // the random numbers drawn up to the shown window
};

class Sarakkeelliset : public Valikosta, public ::testing::WithParamInterface<Sarakkeellinen> {};

// An exercise with a label column opened from the menu after the random
// source was seeded: the column shows the surface picture and the labels in
// the order these openings have always drawn from that seed, and the source
// has given as many numbers, so every draw after the opening is the same too.
TEST_P(Sarakkeelliset, ShowTheColumnPictureAndLabelsTheSeedHasAlwaysGiven) {
    const Sarakkeellinen& h = GetParam();
    bool nähty = false;
    kun_näytetään = [&](ui::FrmAukko& f) {
        ASSERT_TRUE(f.fC().isVisible());
        EXPECT_EQ(arvontoja_siemenestä(7), h.arvontoja);
        EXPECT_EQ(sarakkeen_kuva(f), h.kuva);
        EXPECT_EQ(sarakkeen_laput(f), QString::fromUtf8(h.laput));
        nähty = true;
        dynamic_cast<menu::Palkkilomake&>(f).ppPalaa();
    };
    platform::rng().seed(7);
    aloita(h.numero);
    EXPECT_TRUE(nähty);
}

INSTANTIATE_TEST_SUITE_P(
    Demo, Sarakkeelliset,
    ::testing::Values(Sarakkeellinen{10, 5,
                                     "(1) können|(2) müssen|(3) dürfen|(4) müssen (du)|"
                                     "(5) können|(6) dürfen|(7) müssen|#(1) können|"
                                     "#(2) müssen|#(3) dürfen|#(4) müssen (du)|"
                                     "#(5) können|#(6) dürfen|#(7) müssen",
                                     6},
                      Sarakkeellinen{12, 5,
                                     "#des|#ihn|#einen|#ihren|#ihm|#einem|#dem|#ihrem|"
                                     "#den|#dem|#ihrem",
                                     6},
                      Sarakkeellinen{15, 1,
                                     "1. |a) habe|b) hat|c) bin|2. |a) habe|b) hatte|"
                                     "c) hat|3. |a) gegessen|b) essen|c) aßen|4. |"
                                     "a) konnte|b) habe gekonnt|c) könnte|5. |"
                                     "a) gefallen|b) gefällt|c) gefiel|6. |a) waren|"
                                     "b) war|c) bin",
                                     18},
                      Sarakkeellinen{22, 5, "#für|#ohne|#durch|#mit|#zu|#seit|#von|#nach", 6}),
    [](const auto& i) { return "Exercise" + std::to_string(i.param.numero); });

// The picture the picture service draws of a member of the rule package into
// a box of the given box's size.
QImage palvelun_laitekuva(const platform::PictureBox& malli, const QString& nimi) {
    platform::PictureBox b;
    b.ScaleMode = malli.ScaleMode;
    b.resize(malli.size());
    media::Näytä_kuva(&b, startup::Paketit().Sääntöpaketti, 0, nimi, media::Laji_jpg);
    return b.Picture();
}

// The rule viewer that a rule exercise opens by itself shows the device, its
// knob and the device's two looks as the picture service draws them into
// boxes of their sizes. A press on the play button shows the pressed look
// there and only there, while the normal look kept for the button stays as
// it was; a release off the button brings the normal look back.
TEST_F(Valikosta, TheRuleViewerShowsTheDeviceLooksAsTheServiceDrawsThem) {
    bool nähty = false;
    kun_päällä_näytetään = [&](QWidget& w) {
        auto* s = qobject_cast<help::ui::FrmSaanto*>(&w);
        if (!s) return;
        nähty = true;
        const QImage normaali =
            palvelun_laitekuva(*s->Pic_VideoLaite[2], QStringLiteral("videolaite_normaali.jpg"));
        const QImage painettu =
            palvelun_laitekuva(*s->Pic_VideoLaite[1], QStringLiteral("videolaite_painettu.jpg"));
        ASSERT_FALSE(normaali.isNull());
        ASSERT_FALSE(painettu.isNull());
        EXPECT_EQ(s->Pic_VideoLaite[2]->Picture(), normaali);
        EXPECT_EQ(s->Pic_VideoLaite[2]->Image(), normaali);
        EXPECT_EQ(s->Pic_VideoLaite[0]->Picture(), normaali);
        EXPECT_EQ(s->Pic_VideoLaite[1]->Picture(), painettu);
        EXPECT_EQ(s->Pic_palkki->Picture(),
                  palvelun_laitekuva(*s->Pic_palkki, QStringLiteral("video_nappi.jpg")));

        const QRect nappi = s->Lbl_Play->geometry();
        ASSERT_FALSE(normaali.copy(nappi) == painettu.copy(nappi));
        QTest::mousePress(s->Lbl_Play, Qt::LeftButton, {}, s->Lbl_Play->rect().center());
        QImage alhaalla = s->Pic_VideoLaite[2]->Picture();
        EXPECT_EQ(alhaalla.copy(nappi), painettu.copy(nappi));
        {
            QPainter p(&alhaalla);
            p.drawImage(nappi.topLeft(), normaali.copy(nappi));
        }
        EXPECT_EQ(alhaalla, normaali) << "the press changed the device outside the button";
        EXPECT_EQ(s->Pic_VideoLaite[0]->Picture(), normaali);
        QTest::mouseRelease(s->Lbl_Play, Qt::LeftButton, {}, QPoint(-4, -4));
        EXPECT_EQ(s->Pic_VideoLaite[2]->Picture(), normaali);
        QTest::mouseClick(s->Lbl_Sulje, Qt::LeftButton, {}, s->Lbl_Sulje->rect().center());
    };
    kun_näytetään = [&](ui::FrmAukko& f) {
        // The rule button opens it, as it opens by itself once the window is
        // on the screen.
        ASSERT_TRUE(f.Pic_sääntö().isVisible());
        QTest::mouseClick(&f.Pic_sääntö(), Qt::LeftButton, {}, f.Pic_sääntö().rect().center());
        EXPECT_TRUE(nähty);
        dynamic_cast<menu::Palkkilomake&>(f).ppPalaa();
    };
    // The rule media as the installation has them.
    const QDir lähde(testing_support::demoInstallation() + QStringLiteral("/Saanto"));
    ASSERT_TRUE(QDir(polku).mkpath(QStringLiteral("Saanto")));
    for (const QString& nimi : lähde.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(lähde.filePath(nimi), polku + QStringLiteral("Saanto/") + nimi));
    // The disc of the video is asked for and cancelled: the viewer shows slides.
    viestit.answer(platform::MsgResult::Cancel);
    aloita(17);
    EXPECT_TRUE(nähty);
}

} // namespace
} // namespace gapfill_tests
