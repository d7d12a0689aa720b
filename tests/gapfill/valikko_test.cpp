// The mouse on the exercise text: the pop-up menu prepared for the place
// pressed, the dictionary and help it opens and what they cost, and the
// additional hint opened and closed below its link.
#include "dictionary/sanastotila.h"
#include "fixture.h"

#include "common/fake_contracts.h"
#include "dictionary/sanakirjan_avaus.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/pisteytys.h"
#include "gapfill/aanikohdat.h"
#include "gapfill/aukkoharjoitus.h"
#include "gapfill/aukkotaulukko.h"
#include "gapfill/aukkotila.h"
#include "gapfill/ponnahdusvalikko.h"
#include "platform/popup_menu.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"

namespace gapfill_tests {
namespace {

using namespace gapfill;

// Stands in for the dictionary window: a request opens nothing and is kept as a pair of search
// word and starting side. The tests read the number of openings from the list's size and the word
// from its entries.
class Sanakirja : public dictionary::Sanakirjaikkuna_t {
  public:
    void Avaa_sanakirja(const dictionary::Sanakirjan_avaus& a) override {
        avaukset.emplace_back(a.Sanakirjan_hakusana, a.Sanakirjan_aloituspuoli);
    }
    std::vector<std::pair<QString, std::int32_t>> avaukset;
};

// Adds to the plain sentence a hint text, which gives the hint test something to open, and one
// grammar paragraph, which the menu test finds as a row even when the press is on plain text.
QJsonObject vihjeellinen_lause() {
    QJsonObject o = yksi_lause();
    o.insert(QStringLiteral("lisaohje"), QStringLiteral("Vinkki: ich heiße, du heißt."));
    o.insert(QStringLiteral("pykalat"), QJsonArray{QJsonArray{"2.1", "Preesens"}});
    return o;
}

class Valikko : public Aukkotesti {
  protected:
    // The exercise must be written before it is opened. The menu test also calls this by hand for
    // its rows, so it has to work more than once on the same fixture object.
    void SetUp() override {
        Aukkotesti::SetUp();
        kirjoita_harjoitus(1, vihjeellinen_lause());
        ASSERT_TRUE(avaa(6, 1, 1)); // Aukko1
    }
    // Looked up in the document at the time of the call, so the position is right both with the
    // hint open and with it closed.
    int linkki() const {
        return ikkuna->teksti.doc.fieldStart(malli().Näytön_tila.Lisävihjekenttä);
    }
    // One past the gap's start, so that the press falls inside the field and not on its edge. A
    // number outside the field list throws.
    int sisällä(int g) const { return malli().Aukkokentät.at(std::size_t(g)).Aukon_alku + 1; }
    // Takes a gap number and goes through the gap's record to its scoring place, because the
    // results are indexed by place and not by gap.
    const exercise::KohtaTulos& tulos(int g) {
        return exercise::Nykyinen_ajo().Pisteet.Kohtatulokset.at(
            std::size_t(malli().Aukkotieto(g)->Pisteytyskohta));
    }
    // What the document and the engine's places are now.
    struct Tila {
        // The saved form of the document is kept rather than its plain text, so the comparison
        // covers whatever else is saved along with the letters.
        QByteArray asiakirja;
        std::vector<std::pair<int, int>> aukot;
        std::vector<std::pair<int, int>> jaksot;
        bool operator==(const Tila&) const = default;
    };
    Tila tila() const {
        Tila t;
        t.asiakirja = ikkuna->teksti.doc.save();
        // Counting starts at field 1, so gap 1 lands in aukot[0]. The hint test relies on that
        // shift.
        for (std::size_t k = 1; k < malli().Aukkokentät.size(); ++k)
            t.aukot.emplace_back(malli().Aukkokentät[k].Aukon_alku,
                                 malli().Aukkokentät[k].Aukon_loppu);
        for (const Tekstijakso& j : malli().Ladattu_aukkoharjoitus.Äänitiedot.Tekstijaksot.alkiot)
            t.jaksot.emplace_back(j.Alku, j.Loppu);
        return t;
    }

    Sanakirja sanakirja;
    // Declared after the dictionary it installs: members are destroyed in reverse order, so this
    // one goes first, while the dictionary still exists.
    testing_support::Installed<dictionary::Sanakirjaikkuna_t> sanakirja_asennettu{
        dictionary::Sanaston_tila().Sanakirjaikkuna, sanakirja};
    platform::ScriptedPopups valikot;
};

TEST_F(Valikko, TheHintOpensAndClosesAsExactInverses) {
    const Tila alussa = tila();
    const QString teksti = ikkuna->teksti.doc.text();
    malli().TXa_MouseDown(1, linkki());
    const QString auki = ikkuna->teksti.doc.text();
    EXPECT_TRUE(auki.contains(QStringLiteral("Vinkki: ich heiße, du heißt.\n")));
    EXPECT_EQ(auki.size() - teksti.size(), malli().Näytön_tila.Lisävihjeen_pituus);
    // The gaps and the spoken segments moved with the text.
    EXPECT_EQ(aukko(1), QStringLiteral("_") + QString(aukko(1).size() - 2, u'_') + u'_');
    // The gap's start moves by exactly the length put in: a gap at 40 with a hint of 30 characters
    // above it must now start at 70. aukot[0] is gap 1.
    EXPECT_EQ(malli().Aukkokentät[1].Aukon_alku,
              alussa.aukot[0].first + malli().Näytön_tila.Lisävihjeen_pituus);
    malli().TXa_MouseDown(2, linkki()); // any button toggles it
    // Compares the saved document, the gap ranges and the segment ranges in one go, so a range
    // left one character off fails even when the text looks right.
    EXPECT_EQ(tila(), alussa);
    EXPECT_EQ(malli().Näytön_tila.Lisävihjeen_pituus, 0);
    // Open and shut again: no drift.
    malli().TXa_MouseDown(1, linkki());
    EXPECT_EQ(ikkuna->teksti.doc.text(), auki);
    malli().TXa_MouseDown(1, linkki());
    EXPECT_EQ(tila(), alussa);
    // Two openings and two closings make four toggles, and a toggle empties the bar and then puts
    // the exercise's bar back: four pairs, eight entries.
    EXPECT_EQ(ikkuna->palkki, (QStringList{"Tyhjä", "Harjoitus", "Tyhjä", "Harjoitus", "Tyhjä",
                                           "Harjoitus", "Tyhjä", "Harjoitus"}));
    EXPECT_FALSE(ikkuna->kansi);
}

TEST_F(Valikko, DictionaryAfterARightClickOpensOnThatGapsWordAndCharges) {
    // The pick is set before the press, since the menu opens and is answered within the mouse call
    // itself.
    valikot.pick({QStringLiteral("Sanakirja")});
    malli().TXa_MouseDown(2, sisällä(2));
    ASSERT_EQ(valikot.openings.size(), 1u);
    ASSERT_EQ(sanakirja.avaukset.size(), 1u);
    // The word is the gap's hidden answer, which the learner has not yet typed. That is why this
    // way in is charged to gap 2.
    EXPECT_EQ(sanakirja.avaukset[0].first, QStringLiteral("wohne"));
    EXPECT_EQ(sanakirja.avaukset[0].second, 1);
    EXPECT_EQ(tulos(2).Sanakirjakerrat, 1);
    // The bar's dictionary button after that right click is free and never
    // shows the hidden answer: it looks at the word at the caret.
    malli().Avaa_sanakirja_palkista();
    ASSERT_EQ(sanakirja.avaukset.size(), 2u);
    EXPECT_NE(sanakirja.avaukset[1].first, QStringLiteral("wohne"));
    EXPECT_EQ(tulos(2).Sanakirjakerrat, 1);
    // A left click on plain text: the word there, nothing charged.
    const int anna = ikkuna->teksti.doc.text().indexOf(QStringLiteral("Anna")) + 1;
    // The position is one past the start of "Anna", inside the word. The click also moves the
    // caret away from the gap, so the bar's button finds this word.
    malli().TXa_MouseDown(1, anna);
    malli().Avaa_sanakirja_palkista();
    ASSERT_EQ(sanakirja.avaukset.size(), 3u);
    EXPECT_EQ(sanakirja.avaukset[2].first, QStringLiteral("Anna"));
    EXPECT_EQ(tulos(1).Sanakirjakerrat, 0);
}

TEST_F(Valikko, RightClickMenuFollowsThePlaceTheSoundsAndTestMode) {
    struct Tapaus {
        const char* nimi;
        bool äänet;
        bool testi;
        bool gap;
        bool valikko;
        bool kuuntele;
        bool apua;
    };
    const Tapaus tapaukset[] = {
        {"gap, sounds on", true, false, true, true, true, true},
        {"gap, sounds off", false, false, true, true, false, true},
        // Help keeps its last state: on plain text it is the active gap's.
        {"plain text", true, false, false, true, true, true},
        {"test mode", true, true, true, false, false, false},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // The fixture is taken down and set up by hand, so that a row starts with a newly opened
        // exercise and not with the active gap of the row before.
        TearDown();
        SetUp();
        // The scripted menus belong to the fixture object and outlive the set-up above, so the
        // openings of the previous row must be cleared for the count below.
        valikot.openings.clear();
        startup::Konteksti().Käyttäjäasetukset.Äänet_käytössä = t.äänet ? 1 : 0;
        startup::Konteksti().Ohjelma_asetukset.Testi = t.testi ? -1 : 0;
        const int anna = ikkuna->teksti.doc.text().indexOf(QStringLiteral("Anna")) + 1;
        malli().TXa_MouseDown(2, t.gap ? sisällä(2) : anna);
        ASSERT_EQ(valikot.openings.size(), t.valikko ? 1u : 0u);
        // Test mode is switched off before the early continue, otherwise the row without a menu
        // would skip it.
        startup::Konteksti().Ohjelma_asetukset.Testi = 0;
        if (!t.valikko) continue;
        const QStringList rivit = valikot.openings[0].lines;
        EXPECT_EQ(rivit.contains(QStringLiteral("Kuuntele")), t.kuuntele)
            << rivit.join('|').toStdString();
        EXPECT_EQ(rivit.contains(QStringLiteral("Pysäytä")), t.kuuntele);
        EXPECT_EQ(rivit.contains(QStringLiteral("Apunäyttö")), t.apua);
        EXPECT_TRUE(rivit.contains(QStringLiteral("Sanakirja")));
        // The gap's grammar reference and the exercise's paragraph.
        EXPECT_EQ(rivit.filter(QStringLiteral("Preesens §")).size(), t.gap ? 2 : 1)
            << rivit.join('|').toStdString();
        if (t.gap) {
            EXPECT_EQ(malli().AktiivinenAukko, 2);
        }
    }
}

TEST_F(Valikko, HelpScreenChargesAnUnsolvedGapOnly) {
    valikot.pick({QStringLiteral("Apunäyttö")});
    malli().TXa_MouseDown(2, sisällä(1));
    EXPECT_EQ(ikkuna->aukkoavut, (std::vector<std::int16_t>{1}));
    EXPECT_EQ(tulos(1).Apukerrat, 1);
    // Solved: shown again, charged no more.
    ikkuna->napsauta(sisällä(1));
    ikkuna->kirjoita(QStringLiteral("heiße"));
    // Enter commits the typed answer. From here on the gap counts as solved, with -1 as the mark.
    ikkuna->näppäin(13, 0, 13);
    ASSERT_EQ(malli().Aukkokentät[1].Ratkaistu, -1);
    // Set by hand, so that the command is aimed at the solved gap whichever gap the right answer
    // left active.
    malli().AktiivinenAukko = 1;
    malli().Menu_Apua_Click();
    EXPECT_EQ(ikkuna->aukkoavut, (std::vector<std::int16_t>{1, 1}));
    // The window's list grew to two while the count stayed at one: showing the help and charging
    // for it are separate steps.
    EXPECT_EQ(tulos(1).Apukerrat, 1);
    // No active gap: nothing.
    malli().AktiivinenAukko = 0;
    malli().Menu_Apua_Click();
    EXPECT_EQ(ikkuna->aukkoavut.size(), 2u);
}

} // namespace
} // namespace gapfill_tests
