// Starting an exercise: the running-exercise state, the window chosen by the
// type, multi-part exercises, refused starts, and the menu put back after.
#include "common/fake_contracts.h"
#include "common/testing.h"
#include "exercise/harjoitukset.h"
#include "exercise/harjoitustila.h"
#include "exercise/nykyinen_harjoitus.h"
#include "media/aukkoaanipaketti.h"
#include "media/cdnumerot.h"
#include "media/mediatila.h"
#include "menu/aloita_harjoitus.h"
#include "menu/harjoitusindeksi.h"
#include "menu/palkkilomake.h"
#include "menu/palkkimalli.h"
#include "menu/valikkotiedostot.h"
#include "menu/valikkotila.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"
#include "startup/ohjelmatila.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using menu::Harjoitusikkunalaji;
using menu::Harjoitusikkunan_avaus;

namespace {

// Stands in for the main menu and logs its calls as short words in one list, so a test can check
// their order as well as their presence. Paths and the exercise number are kept apart from that
// list.
struct Toimet : menu::Valikon_toimet {
    QStringList kutsut;
    QStringList polut;
    // Starts as a text no exercise would produce, so a number that was set, even to an empty text,
    // can be told from one never set.
    QString numero = QStringLiteral("(ei)");
    // The row reported as selected. For a multi-part exercise this decides the part number, so
    // tests set it before the start.
    int valittu = 1;
    void Pysäytä_numerokenttä() override { kutsut << QStringLiteral("pysäytä"); }
    void Jatka_numerokenttää() override { kutsut << QStringLiteral("jatka"); }
    int Valittu_rivi() const override { return valittu; }
    void Siirry_valikkopolkuun(const QString& p) override { polut << p; }
    void Piirrä_palkit() override { kutsut << QStringLiteral("palkit"); }
    void Piirrä_otsikkopalkki() override { kutsut << QStringLiteral("otsikko"); }
    // The text is joined to the prefix, so clearing the status line leaves exactly "info:" in the
    // list.
    void Aseta_perusinfoteksti(const QString& t) override { kutsut << QStringLiteral("info:") + t; }
    void Aseta_harjoitusnumero(const QString& t) override { numero = t; }
    // Leaves no trace in the list, so no test here depends on this call.
    void Pienennä_nappikuvat() override {}
    void Poista_temp_kuvat() override { kutsut << QStringLiteral("temp"); }
};

// Records every window it is asked to show, with the state at that moment.
struct Näyttäjä : menu::Harjoitusikkunoiden_näyttäjä_t {
    std::vector<Harjoitusikkunan_avaus> avaukset;
    // A copy, not a reference: the running flag and the caption are put back when the start
    // returns, so what the window saw has to be saved while it is showing.
    exercise::Harjoituskuvaus nähty;
    std::int16_t käynnissä = 0;
    std::int16_t perhe = 0;
    QString otsikko;
    // Optional hook that runs while the window counts as open. Tests use it to throw or to try a
    // second start from inside the first.
    std::function<void()> aikana;
    // Everything is recorded before the hook runs, so the opening is still on record when the hook
    // throws.
    void Näytä_modaalisesti(const Harjoitusikkunan_avaus& a) override {
        avaukset.push_back(a);
        nähty = exercise::Nykyinen_ajo().Nykyinen_harjoitus;
        käynnissä = menu::Valikon_tila().HarjoitusKäynnissä;
        perhe = exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoitusperhe;
        otsikko = startup::Konteksti().Ikkunaotsikko;
        // Calling an empty std::function throws bad_function_call, so tests that set no hook
        // depend on this check.
        if (aikana) aikana();
    }
};

// Builds one row of the exercise table. The title is made from the number, so rivi(3, ...) is
// titled "Otsikko 3", which lets the caption checks work out the expected text. Sub-type 0 means
// none was given, and the start is expected to turn it into 1.
exercise::Harjoitusrivi rivi(int numero, const char* tyyppi, const char* taso, int alalaji = 0,
                             const char* aihe = "Verbit") {
    exercise::Harjoitusrivi r;
    r.Numero = static_cast<std::int16_t>(numero);
    r.Tyyppinimi = QString::fromUtf8(tyyppi);
    r.Tasokoodi = QString::fromUtf8(taso);
    r.Alalaji = static_cast<std::int16_t>(alalaji);
    r.Pääaihe = QString::fromUtf8(aihe);
    r.Otsikko = QStringLiteral("Otsikko %1").arg(numero);
    return r;
}

// Builds a small world in memory: a type table, one menu with three topics, two discs and fifteen
// exercises. The window recorder is declared before the object that installs it, so it is
// constructed first and destroyed last, and the installed pointer does not outlive it.
class Aloitus : public ::testing::Test {
  protected:
    testing_support::FakeMessages viestit;
    testing_support::ExitRecorder lopetus;
    Toimet toimet;
    Näyttäjä näyttäjä;
    testing_support::Installed<menu::Harjoitusikkunoiden_näyttäjä_t> asennettu{
        menu::Valikon_tila().Harjoitusikkunoiden_näyttäjä, näyttäjä};

    void SetUp() override {
        startup::Alusta_harjoitustyypit();
        auto& s = startup::Konteksti().Ohjelma_asetukset;
        // The sound folder and the language code are both parts of the package path expected in
        // the sound package test: "/aanet/" at the front and "GER" before the extension.
        s.Aanet = QStringLiteral("/aanet/");
        s.Kielikoodi = QStringLiteral("GER");
        s.Tehtavat = QStringLiteral("/ei/ole/");
        // The third and fourth entries pair two different names. The exercise rows below use the
        // second of each pair, Sanelu and Sijoittelu. "Tuntematon" is left out on purpose of the
        // table, so exercise 12 has a type nothing recognises.
        menu::Valikon_tila().Harjoitustyyppitaulu = {
            {"Osuma", "Osuma", "O"},         {"Ristikko", "Ristikko", "R"},
            {"Kuuntelu", "Sanelu", "K"},     {QString::fromUtf8("Järjestys"), "Sijoittelu", "J"},
            {"Yhdistely", "Yhdistely", "Y"}, {"Aukko", "Aukko", "A"},
            {"Cloze", "Cloze", "C"},         {"Valinta", "Valinta", "V"},
            {"Muunnos", "Muunnos", "M"},     {QString::fromUtf8("Sääntö"), "Sääntö", "S"},
            {"Tripla", "Tripla", "T"},
        };
        // Menu 0 has three rows, and its row list begins with a blank entry because rows are
        // counted from 1. Keep that blank when adding topics, or each text moves one row away from
        // its topic number.
        auto& v = menu::Valikon_tila().Valikot;
        v.Viimeinen_valikko = 0;
        v.Rivimäärät = {3};
        v.Rivit = {{{}, {"Verbit", 0, 0}, {"Sanat", 0, 0}, {"Tyhjä", 0, 0}}};
        // Runs parallel to the rows of menu 0: row 1 is topic 1, row 2 is topic 2, but row 3 is
        // topic 7. With only two discs listed below, topic 7 has none, which is what makes
        // exercise 15 a refused start.
        menu::Valikon_tila().Pääaihenumerot = {0, 1, 2, 7};
        media::Median_tila().CD_numerot = QStringList{"1", "2"};
        // Row 0 is a filler so that an exercise's number equals its index; the direct uses of
        // l[11] and of path 6 rely on that. New rows belong at the end.
        auto& l = exercise::Harjoitusten_tila().Harjoitusluettelo;
        l = {rivi(0, "", ""),
             rivi(1, "Osuma", "A", 1),
             rivi(2, "Ristikko", "AK"),
             rivi(3, "Sanelu", "KE", 2, "Sanat"),
             rivi(4, "Sijoittelu", "E"),
             rivi(5, "Yhdistely", "K"),
             rivi(6, "Aukko", "KA", 0),
             rivi(7, "Cloze", "A", 3),
             rivi(8, "Valinta", "A"),
             rivi(9, "Muunnos", "A"),
             rivi(10, "Sääntö", "A"),
             rivi(11, "Tripla", "EK"),
             rivi(12, "Tuntematon", "A"),
             rivi(13, "Osuma", "A", 2),
             rivi(14, "Aukko", "A", 0, "Ei valikossa"),
             rivi(15, "Aukko", "A", 0, "Tyhjä")};
        // The three parts of exercise 11 get different sub-types, 4, 5 and 6, so a test can tell
        // which field a started part took its value from.
        l[11].Aukko_alalaji = 4;
        l[11].Cloze_alalaji = 5;
        l[11].Valinta_alalaji = 6;
        // The count leaves out the filler row: 16 entries give 15 exercises.
        exercise::Harjoitusten_tila().Harjoitusrivien_määrä =
            static_cast<std::int32_t>(l.size()) - 1;
        menu::Luo_harjoitusindeksi();
        // One path for each table row, filler included. Only exercise 6 gets a real one, so tests
        // about returning to the menu have to use that exercise.
        menu::Valikon_tila().Harjoituspolut.assign(l.size(), QString());
        menu::Valikon_tila().Harjoituspolut[6] = QStringLiteral("1.6.");
    }
};

// Which window each type opens and what it finds set.
TEST_F(Aloitus, EachTypeOpensItsWindowWithTheRunningExerciseSet) {
    // An empty window value means that no window may open. The perhe column is compared only when
    // one does, since it is read from the recorder.
    struct Tapaus {
        int numero;
        std::optional<Harjoitusikkunalaji> ikkuna;
        int tyyppi, alalaji, taso, perhe;
    };
    // The level is the lowest one the code contains, whatever the order of its letters, with A as
    // 1, K as 2 and E as 3: "KE" gives 2, and "KA" gives 1 although K comes first. A sub-type of 0
    // in the table is expected as 1, as in exercise 2, while the 3 of exercise 7 stays 3. Types 6
    // to 10 share one window, so the type number is what tells them apart.
    const std::vector<Tapaus> tapaukset = {
        {1, Harjoitusikkunalaji::frmOsuma, 1, 1, 1, 2},
        {2, Harjoitusikkunalaji::frmIsoristikko, 2, 1, 1, 2},
        {3, Harjoitusikkunalaji::FrmSanelu, 3, 2, 2, 2},
        {4, Harjoitusikkunalaji::FrmSijoittelu, 4, 1, 3, 2},
        {5, Harjoitusikkunalaji::frmYhdistely, 5, 1, 2, 2},
        {6, Harjoitusikkunalaji::FrmAukko, 6, 1, 1, 1},
        {7, Harjoitusikkunalaji::FrmAukko, 7, 3, 1, 1},
        {8, Harjoitusikkunalaji::FrmAukko, 8, 1, 1, 1},
        {9, Harjoitusikkunalaji::FrmAukko, 9, 1, 1, 1},
        {10, Harjoitusikkunalaji::FrmAukko, 10, 1, 1, 1},
        {12, std::nullopt, -1, 1, 1, 1},
    };
    for (const auto& t : tapaukset) {
        // The recorder lives through the whole loop, so it is emptied to make the count below
        // belong to this case alone.
        näyttäjä.avaukset.clear();
        menu::Aloita_harjoitus(toimet, t.numero, QStringLiteral("rivi"));
        // Fatal on a mismatch, because the checks below index the first opening.
        ASSERT_EQ(näyttäjä.avaukset.size(), t.ikkuna ? 1U : 0U) << t.numero;
        // Without a window the recorder still holds the previous case's copy, so the live state is
        // read instead. For exercise 12 that shows type -1 stored even though nothing opened.
        const auto& h = t.ikkuna ? näyttäjä.nähty : exercise::Nykyinen_ajo().Nykyinen_harjoitus;
        if (t.ikkuna) {
            EXPECT_EQ(näyttäjä.avaukset[0].Ikkuna, *t.ikkuna) << t.numero;
            EXPECT_EQ(näyttäjä.avaukset[0].Harjoitusnumero, t.numero);
            // The flag is -1 while an exercise runs and 0 otherwise.
            EXPECT_EQ(näyttäjä.käynnissä, -1);
            EXPECT_EQ(näyttäjä.perhe, t.perhe) << t.numero;
            // Both markers are replaced by the same number, so exercise 3 gives "3. Otsikko 3".
            // The first 3 is the position put in front, the second is part of the title.
            EXPECT_EQ(näyttäjä.otsikko, QStringLiteral("%1. Otsikko %1").arg(t.numero));
        }
        EXPECT_EQ(h.Harjoituksen_tyyppi, t.tyyppi) << t.numero;
        EXPECT_EQ(h.Harjoituksen_alalaji, t.alalaji) << t.numero;
        EXPECT_EQ(h.Harjoituksen_taso, t.taso) << t.numero;
        // Part 0 marks an exercise without parts; parts themselves count from 1.
        EXPECT_EQ(h.Harjoituksen_osa, 0);
        // By the time the start returns, the flag and the caption must be back to their idle
        // values, also when no window was opened.
        EXPECT_EQ(menu::Valikon_tila().HarjoitusKäynnissä, 0);
        EXPECT_EQ(startup::Konteksti().Ikkunaotsikko, startup::Valmistajarivi);
    }
}

// Exercise 3 has the topic "Sanat", found on row 2 of menu 0. The level table gives that row topic
// number 2, and the second entry of the disc list is "2".
TEST_F(Aloitus, MainTopicAndDiscComeFromTheLevelTableAndTheDiscList) {
    menu::Aloita_harjoitus(toimet, 3, QStringLiteral("rivi"));
    EXPECT_EQ(näyttäjä.nähty.Harjoituksen_pääaihe, 2);
    EXPECT_EQ(näyttäjä.nähty.Harjoituksen_levy, 2);
}

// Exercise 6 has level code "KA", which counts as level 1. The expected name is therefore the
// sound folder, SNDAU, 1, the language code GER and the extension.
TEST_F(Aloitus, GapFillFamilyGetsItsSoundPackageByLevel) {
    menu::Aloita_harjoitus(toimet, 6, QStringLiteral("rivi"));
    EXPECT_EQ(media::Median_tila().Aukkoäänipaketti, QStringLiteral("/aanet/SNDAU1GER.QVZ"));
}

// Exercises 1 and 13 are the same type and differ in sub-type: 1 opens with mode 0, 2 with mode
// -1. The recorder is not emptied between the starts, so the openings stand in start order.
TEST_F(Aloitus, HitListByVariant) {
    menu::Aloita_harjoitus(toimet, 1, QStringLiteral("rivi"));
    menu::Aloita_harjoitus(toimet, 13, QStringLiteral("rivi"));
    ASSERT_EQ(näyttäjä.avaukset.size(), 2U);
    EXPECT_EQ(näyttäjä.avaukset[0].Osuman_harjoitustila, 0);
    EXPECT_EQ(näyttäjä.avaukset[1].Osuman_harjoitustila, -1);
}

// The row's text picks the type and the selected row gives the part number. "Cloze" on row 2
// therefore runs as type 7, part 2, with the sub-type 5 stored for Cloze in the table row. A text
// that names no type, such as "Tarina", opens nothing.
TEST_F(Aloitus, MultiPartExerciseStartsThePartOfTheChosenRow) {
    struct Tapaus {
        const char* rivin_teksti;
        int valittu;
        bool ikkuna;
        int tyyppi, alalaji;
    };
    const std::vector<Tapaus> tapaukset = {
        {"Aukko", 1, true, 6, 4},
        {"Cloze", 2, true, 7, 5},
        {"Valinta", 3, true, 8, 6},
        {"Tarina", 4, false, -1, 1},
    };
    for (const auto& t : tapaukset) {
        näyttäjä.avaukset.clear();
        toimet.valittu = t.valittu;
        menu::Aloita_harjoitus(toimet, 11, QString::fromUtf8(t.rivin_teksti));
        ASSERT_EQ(näyttäjä.avaukset.size(), t.ikkuna ? 1U : 0U) << t.rivin_teksti;
        // The copy in the recorder would still be the previous part's, so the remaining checks are
        // skipped.
        if (!t.ikkuna) continue;
        EXPECT_EQ(näyttäjä.avaukset[0].Ikkuna, Harjoitusikkunalaji::FrmAukko);
        EXPECT_EQ(näyttäjä.nähty.Harjoituksen_tyyppi, t.tyyppi);
        EXPECT_EQ(näyttäjä.nähty.Harjoituksen_osa, t.valittu);
        EXPECT_EQ(näyttäjä.nähty.Harjoituksen_alalaji, t.alalaji);
        EXPECT_EQ(näyttäjä.nähty.Harjoituksen_taso, 2) << "EK";
    }
}

// A refusal has to come before anything is touched: one message, no window, the old exercise
// number still in place, and not even the call that stops the number field.
TEST_F(Aloitus, RefusedStartsChangeNothingAndSayWhy) {
    struct Tapaus {
        const char* nimi;
        int numero;
    };
    // 99 is beyond the table, 14 has a topic that menu 0 does not list, and 15 has topic 7 while
    // there are only two discs.
    const std::vector<Tapaus> tapaukset = {
        {"no table row", 99},
        {"main topic not in menu 0", 14},
        {"no disc for the main topic", 15},
    };
    for (const auto& t : tapaukset) {
        viestit.shown.clear();
        // 42 is no exercise in the table, so finding it afterwards proves that the refused start
        // did not write its own number.
        exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_numero = 42;
        menu::Aloita_harjoitus(toimet, t.numero, QStringLiteral("rivi"));
        EXPECT_TRUE(näyttäjä.avaukset.empty()) << t.nimi;
        EXPECT_EQ(viestit.shown.size(), 1U) << t.nimi;
        EXPECT_EQ(menu::Valikon_tila().HarjoitusKäynnissä, 0) << t.nimi;
        EXPECT_EQ(exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_numero, 42) << t.nimi;
        EXPECT_TRUE(toimet.kutsut.isEmpty()) << t.nimi;
    }
}

// The exception must reach the caller, yet the clean-up still has to run on the way out: flag
// cleared, return button back to state 0 and the number field resumed as the last call.
TEST_F(Aloitus, AFailureWhileTheWindowRunsStillGivesTheMenuBack) {
    näyttäjä.aikana = [] { throw std::runtime_error("ikkuna kaatui"); };
    EXPECT_THROW(menu::Aloita_harjoitus(toimet, 6, QStringLiteral("rivi")), std::runtime_error);
    EXPECT_EQ(menu::Valikon_tila().HarjoitusKäynnissä, 0);
    // Fatal when the list is empty, because back() on an empty list is undefined.
    ASSERT_FALSE(toimet.kutsut.empty());
    EXPECT_EQ(toimet.kutsut.back(), QStringLiteral("jatka"));
    EXPECT_EQ(menu::Valikon_tila().Palkkipainikkeet[menu::Palaa].Tila, 0);
}

// The hook tries to start exercise 7 while 6 is open. If that were let through, the second window
// would run the same hook again and the starts would nest without end, so the running flag has to
// stop it before the recorder is reached.
TEST_F(Aloitus, NoSecondStartWhileOneRuns) {
    näyttäjä.aikana = [this] { menu::Aloita_harjoitus(toimet, 7, QStringLiteral("rivi")); };
    menu::Aloita_harjoitus(toimet, 6, QStringLiteral("rivi"));
    EXPECT_EQ(näyttäjä.avaukset.size(), 1U);
}

// The path is the one stored for exercise 6 in the set-up, and the number shown is its position.
// "info:" with nothing after it is the emptied status line. Stopping the number field comes first
// and resuming it comes last, with the other menu calls in between.
TEST_F(Aloitus, TheMenuReopensAtTheExerciseWithItsPositionAndAnEmptyStatusLine) {
    menu::Aloita_harjoitus(toimet, 6, QStringLiteral("rivi"));
    ASSERT_EQ(toimet.polut.size(), 1);
    EXPECT_EQ(toimet.polut[0], QStringLiteral("1.6."));
    EXPECT_EQ(toimet.numero, QStringLiteral("6"));
    ASSERT_TRUE(toimet.kutsut.contains(QStringLiteral("info:")));
    EXPECT_EQ(toimet.kutsut.front(), QStringLiteral("pysäytä"));
    EXPECT_EQ(toimet.kutsut.back(), QStringLiteral("jatka"));
}

} // namespace
