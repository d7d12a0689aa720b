// The gap-fill window as the main menu opens it: made afresh by the window
// registry, shown modally, the window in front that hosts the bar while it is
// shown, played by keys to the final feedback, and gone after the back command.
#include "../fixture.h"

#include "common/fake_contracts.h"
#include "dictionary/sanakirjan_avaus.h"
#include "exercise/lopeta_harjoitus.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/oppilastiedot.h"
#include "exercise/pisteytys.h"
#include "exercise/ui/modaalinen.h"
#include "gapfill/aukkotaulukko.h"
#include "gapfill/aukkotila.h"
#include "gapfill/ui/frmaukko.h"
#include "media/ajastimet.h"
#include "menu/palkkilomake.h"
#include "menu/palkkimalli.h"
#include "menu/ui/harjoitusikkunat.h"
#include "menu/ui/valikkoikkunatila.h"
#include "menu/valikkotila.h"
#include "platform/richtext_view.h"
#include "startup/konteksti.h"
#include "startup/lopetus.h"

#include <QPointer>
#include <QTest>

#include <functional>

namespace gapfill_tests {
namespace {

using namespace gapfill;

class Palautteet : public exercise::Loppupalautteen_näyttäjä_t {
  public:
    void Näytä_loppupalaute(int tila) override { näytetyt.push_back(tila); }
    std::vector<int> näytetyt;
};

// Runs the test's steps inside the modal show instead of an event loop.
class Ajuri : public exercise::ui::Modaaliajuri {
  public:
    void Näytä(QWidget& w) override {
        näytetty = &w;
        w.show();
        if (kun_näytetään) kun_näytetään(w);
    }
    QPointer<QWidget> näytetty;
    std::function<void(QWidget&)> kun_näytetään;
};

class Valikosta : public Aukkotesti {
  protected:
    void SetUp() override {
        Aukkotesti::SetUp();
        ikkuna.reset();
        kirjoita_harjoitus(1, yksi_lause());
        auto& h = exercise::Nykyinen_harjoitus;
        h.Harjoituksen_tyyppi = 6;
        h.Harjoituksen_alalaji = 1;
        h.Harjoituksen_numero = 1;
        h.Harjoituksen_otsikko = QStringLiteral("1. Testi");
        menu::Valikon_tila().HarjoitusKäynnissä = -1;
        exercise::ui::Aseta_modaaliajuri(&ajuri);
    }
    void TearDown() override {
        exercise::ui::Aseta_modaaliajuri(nullptr);
        ui::Pura_aukkoikkuna();
        Aukkotesti::TearDown();
    }
    void avaa() {
        menu::Harjoitusikkunan_avaus avaus;
        avaus.Ikkuna = menu::Harjoitusikkunalaji::FrmAukko;
        avaus.Harjoitusnumero = 1;
        menu::ui::Valikkoikkunoiden_tila().Harjoitusikkunat_rekisteri.Näytä_modaalisesti(avaus);
    }

    Ajuri ajuri;
    Palautteet palautteet;
    testing_support::Installed<exercise::Loppupalautteen_näyttäjä_t> palautteet_asennettu{
        exercise::Loppupalautteen_näyttäjä, palautteet};
    testing_support::ExitRecorder lopetus;
    testing_support::Installed<startup::Tallennuspalvelu_t> tallennus{
        startup::Konteksti().Tallennuspalvelu, lopetus};
};

TEST_F(Valikosta, TheWindowIsInFrontWhileShownAndPlaysToTheFinalFeedback) {
    ASSERT_TRUE(menu::ui::Valikkoikkunoiden_tila().Harjoitusikkunat_rekisteri.Rekisteröity(
        menu::Harjoitusikkunalaji::FrmAukko));
    ajuri.kun_näytetään = [&](QWidget& w) {
        auto* lomake = dynamic_cast<menu::Palkkilomake*>(&w);
        ASSERT_NE(lomake, nullptr);
        // The window of every gap-fill type is the bar's host in front.
        EXPECT_EQ(menu::Valikon_tila().Harjoitusikkunat->Harjoitusikkuna(6), lomake);
        EXPECT_EQ(menu::Valikon_tila().Harjoitusikkunat->Harjoitusikkuna(9), lomake);
        EXPECT_EQ(menu::Valikon_tila().Harjoitusikkunat->Harjoitusikkuna(2), nullptr);
        EXPECT_EQ(menu::Anna_palkkilomake(), lomake);
        // The two bars sit at the window's edges, the text column between them.
        auto& f = static_cast<ui::FrmAukko_w&>(w);
        const QWidget& palkki = f.Palkkiruutu_palkki();
        const QWidget& otsikko = f.Palkkiruutu_otsikko();
        EXPECT_EQ(otsikko.y(), 0);
        EXPECT_EQ(palkki.geometry().bottom(), w.height() - 1);
        EXPECT_EQ(f.fA().y(), otsikko.geometry().bottom() + 1);
        EXPECT_EQ(f.fA().geometry().bottom() + 1, palkki.y());
        // Running: back usable, previous and next off.
        EXPECT_EQ(menu::Valikon_tila().Palkkipainikkeet[menu::Palaa].Tila, 0);
        EXPECT_EQ(menu::Valikon_tila().Infopainikkeet[menu::Edellinen].Tila, -1);
        EXPECT_EQ(menu::Valikon_tila().Infopainikkeet[menu::Seuraava].Tila, -1);
        // The standing line went to the bar's info line.
        EXPECT_TRUE(menu::Valikon_tila().Perusinfoteksti.contains(QStringLiteral("Ratkaistu")))
            << menu::Valikon_tila().Perusinfoteksti.toStdString();

        platform::RichTextView& tx = f.TXa_näkymä();
        QTest::keyClicks(&tx, QStringLiteral("heiße"));
        QTest::keyClick(&tx, Qt::Key_Return);
        QTest::keyClicks(&tx, QStringLiteral("wohne"));
        QTest::keyClick(&tx, Qt::Key_Return);
        EXPECT_EQ(Aukkoja_ratkaistu, -1);
        aika.advance(2999);
        EXPECT_TRUE(palautteet.näytetyt.empty());
        aika.advance(1);
        EXPECT_EQ(palautteet.näytetyt, std::vector<int>{-1});

        lomake->ppPalaa();
        EXPECT_EQ(menu::Valikon_tila().Lomake_suljettu, -1);
        EXPECT_FALSE(w.isVisible());
    };
    avaa();
    // The registry has unloaded the window; the result is stored.
    EXPECT_TRUE(ajuri.näytetty.isNull());
    EXPECT_EQ(ui::Aukkoikkuna_auki(), nullptr);
    EXPECT_FALSE(Aukkoikkuna_asennettu());
    EXPECT_EQ(menu::Valikon_tila().Harjoitusikkunat->Harjoitusikkuna(6), nullptr);
    const auto& t = exercise::Oppilaan_tiedot;
    ASSERT_GT(t.Parhaat_tulokset.size(), 1u);
    EXPECT_FLOAT_EQ(float(t.Parhaat_tulokset[1]), 100.0f);
    EXPECT_EQ(lopetus.saves, 1);
}

// Previous, next and minimise leave the window and the exercise as they are.
TEST_F(Valikosta, PreviousNextAndMinimiseChangeNothing) {
    ajuri.kun_näytetään = [&](QWidget& w) {
        auto& lomake = dynamic_cast<menu::Palkkilomake&>(w);
        const std::int16_t aktiivinen = AktiivinenAukko;
        lomake.ppEdellinenharjoitus();
        lomake.ppSeuraavaharjoitus();
        lomake.ppMinimize();
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(w.isMinimized());
        EXPECT_EQ(AktiivinenAukko, aktiivinen);
        EXPECT_EQ(exercise::Nykyinen_harjoitus.Harjoituksen_numero, 1);
        EXPECT_EQ(menu::Valikon_tila().Lomake_suljettu, 0);
        lomake.ppPoistu();
    };
    avaa();
    EXPECT_TRUE(ajuri.näytetty.isNull());
}

// The bar's dictionary opens on the word at the kept text position, on the
// foreign side, and costs nothing; a kept position that is no number looks
// at the start of the text.
TEST_F(Valikosta, TheBarsDictionaryOpensOnTheKeptWordAndChargesNothing) {
    struct Sanakirja : dictionary::Sanakirjaikkuna_t {
        void Avaa_sanakirja(const QString& sana, std::int32_t puoli, std::int16_t n) override {
            avaukset << QStringLiteral("%1|%2|%3").arg(sana).arg(puoli).arg(n);
        }
        QStringList avaukset;
    } sanakirja;
    testing_support::Installed<dictionary::Sanakirjaikkuna_t> asennettu(dictionary::Sanakirjaikkuna,
                                                                        sanakirja);
    struct Tapaus {
        const char* kohta; // the kept position; "@" stands for the position in "Anna"
        const char* sana;
    };
    const Tapaus tapaukset[] = {{"@", "Anna"}, {"", ""}, {"x", ""}};
    ajuri.kun_näytetään = [&](QWidget& w) {
        auto& f = static_cast<ui::FrmAukko_w&>(w);
        const QString teksti = f.TXa_näkymä().document().text();
        const auto pisteet = exercise::Kohtatulokset;
        for (const Tapaus& t : tapaukset) {
            sanakirja.avaukset.clear();
            QString kohta = QString::fromUtf8(t.kohta);
            if (kohta == u'@') kohta = QString::number(teksti.indexOf(QStringLiteral("Anna")) + 2);
            Näytön_tila.Sanakirjan_kohta = kohta;
            f.ppSanakirja();
            EXPECT_EQ(sanakirja.avaukset, QStringList{QString::fromUtf8(t.sana) + "|2|0"})
                << t.kohta;
        }
        ASSERT_EQ(exercise::Kohtatulokset.size(), pisteet.size());
        for (std::size_t k = 0; k < pisteet.size(); ++k)
            EXPECT_EQ(exercise::Kohtatulokset[k].Saadut_pisteet, pisteet[k].Saadut_pisteet);
        f.ppPalaa();
    };
    avaa();
}

} // namespace
} // namespace gapfill_tests
