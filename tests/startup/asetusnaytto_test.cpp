// The settings dialog's rules: filling, taking back, the apply button, the
// sound boxes' cascade, the three-state numbering box and the preview.
#include "startup/asetukset.h"
#include "startup/asetusnaytto.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"

#include <gtest/gtest.h>

#include <vector>

using namespace startup;
using K = Asetuskontrolli;

namespace {

// Drives the settings dialog's model as a plain object, with no window. Lataa fills the controls
// from the shared Konteksti() and from the looks that this helper supplies, Käyttäjä_napsauttaa
// and Aseta act for the learner, and Hae_asetusnäytöltä writes the controls back to the
// preferences and returns the chosen look. Preferences and switches therefore have to be set
// before Lataa, and results in the preferences are read after Hae_asetusnäytöltä. Tests with
// several cases make a new dialog for each, since clicks leave state in the object, while
// Konteksti() goes on from case to case.
Olemustiedot olemus(std::int16_t vaalennus = 1) {
    return {vaalennus, {QStringLiteral("vuoret"), QStringLiteral("antiikin_maailma")}};
}

struct Asetusnaytto : ::testing::Test {
    Asetusnäyttö_t m;
    void SetUp() override {
        // Konteksti() is shared by the tests, so the defaults are put back before each one.
        Aseta_oletusasetukset();
        // Element 0 is an empty placeholder and does not become a row. Both lists are given out of
        // alphabetical order, so that the sorting in the dialog shows.
        Konteksti().Arvosteluasteikot = {
            {}, {"Oletus", "/d/Oletus.asr"}, {"Kouluarvosana", "/d/k.asr"}};
        Konteksti().Valikkotyylit = {
            {}, {"Sininen", "/d/Sininen.mtk"}, {"Oletus", "/d/Oletus.mtk"}};
    }
};

TEST_F(Asetusnaytto, NumberingBoxCyclesOneStepPerClickFromWhateverItWasFilledWith) {
    // A starting value and the values expected after successive clicks. A click goes from 2 to 1,
    // from 1 to 0 and from 0 back to 2, so a start at 0 gives 2, 1, 0, 2.
    struct Tapaus {
        std::int16_t alku;
        std::vector<std::int16_t> askeleet; // the value after each click
    };
    const Tapaus tapaukset[] = {
        {0, {2, 1, 0, 2}},
        {2, {1, 0, 2, 1}},
        {1, {0, 2, 1, 0}},
    };
    for (const auto& t : tapaukset) {
        Asetusnäyttö_t n;
        startup::Konteksti().Käyttäjäasetukset.Numeroi_aukot = t.alku;
        n.Lataa(olemus());
        EXPECT_EQ(n.ChkNumeroiAukko.Arvo, t.alku);
        // Numerointitila follows the box from the moment of filling; if it started elsewhere, the
        // first click would take the wrong step.
        EXPECT_EQ(n.Numerointitila, t.alku);
        EXPECT_EQ(n.Esikatselu.Numero_näkyy, t.alku != 0);
        for (std::int16_t odotettu : t.askeleet) {
            n.Käyttäjä_napsauttaa(K::ChkNumeroiAukko);
            EXPECT_EQ(n.ChkNumeroiAukko.Arvo, odotettu) << "from " << t.alku;
            EXPECT_EQ(n.Numerointitila, odotettu);
            // "(1) " shows for grayed and checked.
            EXPECT_EQ(n.Esikatselu.Numero_näkyy, odotettu != 0);
        }
    }
}

TEST_F(Asetusnaytto, SoundBoxesCascadeFromSoundsToFeedbackToListening) {
    // Filled values, clicks and the expected locks. The feedback box is open when sounds are on,
    // and the listening boxes only when sounds and feedback are both on. With sounds 0 and
    // feedback 1 the listening boxes are locked, though feedback itself is ticked.
    struct Tapaus {
        const char* nimi;
        std::int16_t äänet, palaute;              // filled values
        std::vector<K> napsautukset;              // the learner's clicks
        bool palaute_käytössä, kuuntelu_käytössä; // afterwards
    };
    const Tapaus tapaukset[] = {
        {"all on", 1, 1, {}, true, true},
        {"feedback off", 1, 0, {}, true, false},
        {"sounds off", 0, 1, {}, false, false},
        {"sounds unchecked", 1, 1, {K::ChkÄänetKäytössä}, false, false},
        {"sounds back on, feedback checked",
         1,
         1,
         {K::ChkÄänetKäytössä, K::ChkÄänetKäytössä},
         true,
         true},
        {"sounds back on, feedback unchecked",
         1,
         0,
         {K::ChkÄänetKäytössä, K::ChkÄänetKäytössä},
         true,
         false},
        {"feedback checked", 1, 0, {K::ChkPalauteÄänet}, true, true},
        {"feedback unchecked", 1, 1, {K::ChkPalauteÄänet}, true, false},
    };
    for (const auto& t : tapaukset) {
        Asetusnäyttö_t n;
        startup::Konteksti().Käyttäjäasetukset.Äänet_käytössä = t.äänet;
        startup::Konteksti().Käyttäjäasetukset.Palauteäänet = t.palaute;
        n.Lataa(olemus());
        // Two clicks on the sound box bring back the earlier state: the feedback box keeps its own
        // tick while it is locked, and that tick decides about the listening boxes again.
        for (K k : t.napsautukset)
            n.Käyttäjä_napsauttaa(k);
        EXPECT_EQ(n.Ruutu_käytössä(K::ChkPalauteÄänet), t.palaute_käytössä) << t.nimi;
        EXPECT_EQ(n.Ruutu_käytössä(K::ChkKuunteleVastaus), t.kuuntelu_käytössä) << t.nimi;
        EXPECT_EQ(n.Ruutu_käytössä(K::ChkKuunteleKonteksti), t.kuuntelu_käytössä) << t.nimi;
        // The top box stays open when it is unchecked, or the learner could not turn the sounds on
        // again.
        EXPECT_TRUE(n.Ruutu_käytössä(K::ChkÄänetKäytössä)) << t.nimi;
    }
}

TEST_F(Asetusnaytto, SoundSwitchOffClearsTheSoundPreferencesAndLocksTheFrame) {
    startup::Konteksti().Ohjelma_asetukset.Ääni = 0;
    m.Lataa(olemus());
    // The preferences are already cleared here, before anything is taken back from the dialog:
    // Lataa itself writes the zeros.
    const auto& k = startup::Konteksti().Käyttäjäasetukset;
    EXPECT_EQ(k.Äänet_käytössä, 0);
    EXPECT_EQ(k.Palauteäänet, 0);
    EXPECT_EQ(k.Kuuntele_vastaus, 0);
    EXPECT_EQ(k.Kuuntele_konteksti, 0);
    EXPECT_EQ(m.ChkÄänetKäytössä.Arvo, 0);
    // Here the top box is locked too, unlike when the learner only unchecks it, because the
    // program's own switch rules the sounds out.
    for (K r :
         {K::ChkÄänetKäytössä, K::ChkPalauteÄänet, K::ChkKuunteleVastaus, K::ChkKuunteleKonteksti})
        EXPECT_FALSE(m.Ruutu_käytössä(r));
}

TEST_F(Asetusnaytto, SettingsSwitchesLockTheirControls) {
    startup::Konteksti().Ohjelma_asetukset.Painikeohjeet = 0;
    startup::Konteksti().Ohjelma_asetukset.Vaalennus_valittavissa = 0;
    // A background set by name in the program settings takes the choice away from the learner.
    startup::Konteksti().Ohjelma_asetukset.Taustamalli = QStringLiteral("saksa 2");
    m.Lataa(olemus());
    EXPECT_EQ(m.ChkToolTip.Arvo, 0);
    EXPECT_FALSE(m.ChkToolTip.Käytössä);
    EXPECT_FALSE(m.ChkKuvavaalennus.Käytössä);
    EXPECT_FALSE(m.ComboValikkoTausta.Käytössä);

    Asetusnäyttö_t n;
    startup::Konteksti().Ohjelma_asetukset.Taustamalli = QStringLiteral("OLETUS");
    // Taustamalli now leaves the choice open, so it is the named menu picture alone that locks the
    // list.
    startup::Konteksti().Ohjelma_asetukset.Valikkokuva = QStringLiteral("vuoret");
    n.Lataa(olemus());
    EXPECT_FALSE(n.ComboValikkoTausta.Käytössä);

    Asetusnäyttö_t o;
    // Taustamalli is still OLETUS from above. The list opens only when both settings stand at
    // their default, and the capitals in OLETUS make no difference.
    startup::Konteksti().Ohjelma_asetukset.Valikkokuva = QStringLiteral("Oletus");
    o.Lataa(olemus());
    EXPECT_TRUE(o.ComboValikkoTausta.Käytössä);
}

TEST_F(Asetusnaytto, ApplyIsEnabledByEveryChangeAndOnlyByAChange) {
    m.Lataa(olemus());
    EXPECT_FALSE(m.BtnKäytä_käytössä) << "after loading";
    // These two clicks come while the button is still off, so a wrong change signal from either
    // would be seen.
    m.Napsauta(K::TabAsetukset);
    m.Napsauta(K::btnTXVersio);
    EXPECT_FALSE(m.BtnKäytä_käytössä) << "the tab and the version button change nothing";

    const K muutokset[] = {K::ChkÄänetKäytössä,
                           K::ChkPalauteÄänet,
                           K::ChkKuunteleVastaus,
                           K::ChkKuunteleKonteksti,
                           K::ChkToolTip,
                           K::ChkValikonTilarivi,
                           K::ChkKuvavaalennus,
                           K::ChkTXAB,
                           K::ChkNumeroiAukko,
                           K::ChkAukkoVihje,
                           K::ChkValikonSulkeminen,
                           K::ChkValikonNumerointi,
                           K::ChkValikonLiukuvärjäys};
    for (K k : muutokset) {
        // Turns the button off again, so that each control has to turn it on by itself.
        m.Käytetty();
        m.Käyttäjä_napsauttaa(k);
        EXPECT_TRUE(m.BtnKäytä_käytössä) << static_cast<int>(k);
    }
    // Controls that take a value instead of a click. OptTulos goes to 5 before the grade list is
    // set, because that is the choice with which the list is open.
    const std::pair<K, int> valinnat[] = {
        {K::OptValikonSijoitus, 1},     {K::OptTulos, 5},          {K::OptFonttikoko, 2},
        {K::ListTuloksenEsitystapa, 1}, {K::ComboValikkotyyli, 1}, {K::ComboValikkoTausta, 1}};
    for (auto [k, arvo] : valinnat) {
        m.Käytetty();
        m.Aseta(k, arvo);
        EXPECT_TRUE(m.BtnKäytä_käytössä) << static_cast<int>(k);
    }
    m.Käytetty();
    EXPECT_FALSE(m.BtnKäytä_käytössä) << "after apply";
}

TEST_F(Asetusnaytto, TakingBackUnchangedControlsGivesThePreferencesAgain) {
    auto& k = startup::Konteksti().Käyttäjäasetukset;
    k.Numeroi_aukot = 1;
    k.Vihje_keskellä = 0;
    k.Valikkovalinnat.Sijoitus = 1;
    k.Valikkovalinnat.Tulosesitys = 5;
    k.Valikkovalinnat.Asteikon_nimi = QStringLiteral("Kouluarvosana");
    k.Valikkovalinnat.Kirjasinkoko = 2;
    k.Valikkovalinnat.Taustan_nimi = QStringLiteral("vuoret");
    // A copy, not a reference: Hae_asetusnäytöltä writes into k, and a reference would compare the
    // new values with themselves.
    const Käyttäjäasetukset_t ennen = k;
    m.Lataa(olemus());
    const Olemusvalinta o = m.Hae_asetusnäytöltä();
    // Both states are written out as records and compared byte by byte, which covers every field
    // that the writer stores without naming them here.
    platform::RecordWriter a, b;
    Kirjoita_käyttäjäasetukset(a, ennen);
    Kirjoita_käyttäjäasetukset(b, startup::Konteksti().Käyttäjäasetukset);
    EXPECT_EQ(a.data(), b.data());
    EXPECT_EQ(o.Taustan_nimi, QStringLiteral("vuoret"));
    // This 1 is the dimming given by olemus() by default and comes back unchanged.
    EXPECT_EQ(o.Vaalennus, 1);
}

TEST_F(Asetusnaytto, DimmingComesFromTheLooksAndSetsTheExerciseColours) {
    // The preference says 1 and the looks say 0. The looks win, and Lataa corrects the preference
    // at once.
    startup::Konteksti().Käyttäjäasetukset.Vaalennetut_taustat = 1;
    m.Lataa(olemus(0));
    EXPECT_EQ(startup::Konteksti().Käyttäjäasetukset.Vaalennetut_taustat, 0);
    EXPECT_EQ(m.ChkKuvavaalennus.Arvo, 0);
    m.Hae_asetusnäytöltä();
    // A reference into the settings, so the checks after the second Hae_asetusnäytöltä see the new
    // colours without fetching them again.
    const auto& v = startup::Konteksti().Ohjelma_asetukset.Tehtävävärit;
    EXPECT_EQ(v[0], 0xFF00);
    EXPECT_EQ(v[3], 0xFFFFFF);
    EXPECT_EQ(v[5], 0xFF8080);
    m.Käyttäjä_napsauttaa(K::ChkKuvavaalennus);
    EXPECT_EQ(m.Hae_asetusnäytöltä().Vaalennus, 1);
    // With dimming on, the exercise colours change to the darker set; entry 0, for example, goes
    // from 0xFF00 to 0x8000.
    EXPECT_EQ(v[0], 0x8000);
    EXPECT_EQ(v[2], 0xC0);
    EXPECT_EQ(v[5], 0xFF0000);
}

TEST_F(Asetusnaytto, GradeListIsOpenOnlyForGrades) {
    m.Lataa(olemus());
    // The loop ends at 5, which leaves the grade list open for the selection that follows.
    for (int i = 0; i <= 5; ++i) {
        m.Aseta(K::OptTulos, i);
        EXPECT_EQ(m.ListTuloksenEsitystapa.Käytössä, i == 5) << i;
    }
    // Row 0 is Kouluarvosana, because the rows are sorted and it comes before Oletus, although the
    // scales were given the other way round.
    m.Aseta(K::ListTuloksenEsitystapa, 0);
    m.Aseta(K::OptTulos, 2);
    m.Hae_asetusnäytöltä();
    // The selection is taken also while the list is locked.
    EXPECT_EQ(startup::Konteksti().Käyttäjäasetukset.Valikkovalinnat.Asteikon_nimi,
              QStringLiteral("Kouluarvosana"));
    EXPECT_EQ(startup::Konteksti().Käyttäjäasetukset.Valikkovalinnat.Tulosesitys, 2);
}

TEST_F(Asetusnaytto, ListsAreSortedAndSelectByNameOrTheFirstRow) {
    struct Tapaus {
        QString tyyli;
        QString valittu;
    };
    // A stored name selects its row; a name that is not in the list falls back to row 0, here
    // Oletus.
    const Tapaus tapaukset[] = {
        {"Sininen", "Sininen"},
        {"Oletus", "Oletus"},
        {"Poistettu", "Oletus"}, // a name no file carries: the first row
    };
    for (const auto& t : tapaukset) {
        Asetusnäyttö_t n;
        startup::Konteksti().Käyttäjäasetukset.Valikkovalinnat.Tyylin_nimi = t.tyyli;
        n.Lataa(olemus());
        EXPECT_EQ(n.ComboValikkotyyli.Rivit, QStringList({"Oletus", "Sininen"}));
        EXPECT_EQ(n.ComboValikkotyyli.Valittu_teksti(), t.valittu) << t.tyyli.toStdString();
    }
    // Only the placeholder is left, so the list has no rows. The selection is then -1, and an
    // empty name is taken back instead of a row being read.
    Konteksti().Valikkotyylit = {{}};
    Asetusnäyttö_t tyhjä;
    tyhjä.Lataa(olemus());
    EXPECT_EQ(tyhjä.ComboValikkotyyli.Valittu, -1);
    tyhjä.Hae_asetusnäytöltä();
    EXPECT_EQ(startup::Konteksti().Käyttäjäasetukset.Valikkovalinnat.Tyylin_nimi, QString());
}

TEST_F(Asetusnaytto, PreviewFollowsTheColumnSideNumberingAndHint) {
    // Three preferences and the left edges expected from them. With the text column on the left, A
    // starts at 300 and B at 300 + 2085 + 30 = 2415; the other way round B starts at 300 and A at
    // 300 + 555 + 30 = 885. The sample text begins 120 inside A, at 420, and the gap follows at
    // 420 + 480 + 405 = 1305. Without numbering the 405 drops out and the gap moves to 900.
    struct Tapaus {
        std::int16_t vasemmalla, numerointi, keskellä;
        int a, b, teksti0, aukko, vihje;
    };
    // Widths: A 2085, B 555; sample labels 480, 405, 540, 420; hint 900.
    const Tapaus tapaukset[] = {
        {1, 2, 1, 300, 2415, 420, 1305, 1305 + (540 - 900) / 2},
        {0, 2, 1, 885, 300, 1005, 1890, 1890 + (540 - 900) / 2},
        {1, 0, 1, 300, 2415, 420, 900, 900 + (540 - 900) / 2},
        {1, 1, 0, 300, 2415, 420, 1305, 1305},
    };
    for (const auto& t : tapaukset) {
        Asetusnäyttö_t n;
        startup::Konteksti().Käyttäjäasetukset.Tekstisarake_vasemmalla = t.vasemmalla;
        startup::Konteksti().Käyttäjäasetukset.Numeroi_aukot = t.numerointi;
        startup::Konteksti().Käyttäjäasetukset.Vihje_keskellä = t.keskellä;
        // Set before Lataa, which works out the positions from this width. With 121 the difference
        // is the even 1964, so halving it leaves no remainder.
        n.Esikatselu.LblAukkoA_leveys = 121;
        n.Lataa(olemus());
        const auto& e = n.Esikatselu;
        EXPECT_EQ(e.ShpAukkoA_vasen, t.a);
        EXPECT_EQ(e.ShpAukkoB_vasen, t.b);
        // (2085 - 121) / 2 = 982
        EXPECT_EQ(e.LblAukkoA_vasen, t.a + 982);
        EXPECT_EQ(e.LblAukkoText_vasen[0], t.teksti0);
        EXPECT_EQ(e.LblAukkoText_vasen[2], t.aukko);
        EXPECT_EQ(e.LblAukkoText_vasen[3], t.aukko + 540);
        // A centred hint is wider than the gap, 900 against 540, so it starts 180 to the left of
        // it: 1305 - 180 = 1125. Uncentred, it starts at the gap's own edge.
        EXPECT_EQ(e.LblAukkoVihje_vasen, t.vihje);
    }
}

TEST_F(Asetusnaytto, ClickingTheColumnBoxMovesTheColumnsAndTheSample) {
    startup::Konteksti().Käyttäjäasetukset.Tekstisarake_vasemmalla = 1;
    m.Lataa(olemus());
    m.Käyttäjä_napsauttaa(K::ChkTXAB);
    // The click alone rearranges the preview, with no new Lataa; the positions are those of the
    // second row in the table of the previous test.
    EXPECT_EQ(m.Esikatselu.ShpAukkoB_vasen, 300);
    EXPECT_EQ(m.Esikatselu.ShpAukkoA_vasen, 885);
    EXPECT_EQ(m.Esikatselu.LblAukkoText_vasen[0], 1005);
    m.Hae_asetusnäytöltä();
    // The preference is checked after the controls are taken back, the step that brings the
    // unchecked box into it.
    EXPECT_EQ(startup::Konteksti().Käyttäjäasetukset.Tekstisarake_vasemmalla, 0);
}

} // namespace
