// The commands' data: pop-up menus, dictionary, help screen, exercise change.
#include "fixture.h"

#include "crossword/komennot.h"
#include "exercise/nykyinen_harjoitus.h"
#include "platform/keys.h"

using namespace crossword;
using crossword_tests::Ikkuna;
using crossword_tests::Ristikko;
using crossword_tests::sanalista;

namespace {

// Builds the data behind the commands (menus, dictionary lookup, help screen, exercise stepping)
// from a small running game and checks the values. HAUS down and HASE across cross in that game,
// and the cursor starts on HAUS, so the builders answer for HAUS until a key or click moves it.
// Building and charging are separate calls: Valmistele_ returns the content, and Veloita_ then
// writes the counters of the current run.
class Komennot : public Ristikko {
  protected:
    void SetUp() override {
        Ristikko::SetUp();
        tiedot.Ristikon_aiheet = {{"1", "Substantiivit"}, {"", ""}, {"1.1", "Artikkelit"}};
        // Each entry gives word, clue, picture number, sound number, alternatives and topics; Hase
        // stops after the sound, so it has no topics.
        tiedot.Ristikkosanat = sanalista(
            {{"Haus", "talo", 3, 30, {"haus"}, {{"1.2", "Monikko"}, {"", ""}, {"5.1", ""}}},
             {"Hase", "jänis", 0, 40}});
        // A placement is word number, column, row and direction (1 down, 2 across), counted from
        // 1; the last argument is the number of picture slots per frame.
        peli.Aloita(asettelu({{1, 2, 1, 1}, {2, 1, 2, 2}}), 12);
    }
    // Captions that show which list and entry they came from.
    Aiheotsikot otsikot{[](int k, int j) { return QStringLiteral("otsikko %1/%2").arg(k).arg(j); },
                        [](int k, int j) { return QStringLiteral("avain %1/%2").arg(k).arg(j); }};
};

TEST_F(Komennot, TheTopicPopUpListsTheExercisesAndTheWordsTopicsWithKeys) {
    const Aihevalikko v = Rakenna_aihevalikko(peli, otsikot);
    ASSERT_EQ(v.tehtävän_aiheet.size(), 2u); // the pair with an empty key makes no entry
    EXPECT_EQ(v.tehtävän_aiheet[0].otsikko, "otsikko -1/0");
    // The second entry kept asks for index 2, not 1, because captions are fetched by position in
    // the source list. List -1 is the exercise's own topics.
    EXPECT_EQ(v.tehtävän_aiheet[1].avain, "avain -1/2");
    EXPECT_TRUE(v.tehtävän_aiheet_näkyvät);
    ASSERT_EQ(v.kohdan_aiheet.size(), 2u);
    EXPECT_EQ(v.kohdan_aiheet[0].otsikko, "otsikko 1/0"); // word number 1 of the list
    EXPECT_EQ(v.kohdan_aiheet[1].avain, "avain 1/2");
    EXPECT_TRUE(v.kohdan_aiheet_näkyvät);

    // Built afresh: the next word has no topics, so nothing of the last opening stays.
    peli.Näppäin_alas(platform::vkTab, 0, false);
    const Aihevalikko w = Rakenna_aihevalikko(peli, otsikot);
    EXPECT_TRUE(w.kohdan_aiheet.empty());
    EXPECT_FALSE(w.kohdan_aiheet_näkyvät);
    // Changed after Aloita, yet the next menu already follows it: with only a blank pair the
    // exercise's topics are hidden.
    tiedot.Ristikon_aiheet = {{"", ""}};
    EXPECT_FALSE(Rakenna_aihevalikko(peli, otsikot).tehtävän_aiheet_näkyvät);
}

TEST_F(Komennot, TheWordPopUpLeavesOutWhatTheBarHasDisabled) {
    Sanavalikko v = Rakenna_sanavalikko(peli, {}, otsikot);
    EXPECT_EQ(v.kuuntele, "&Kuuntele sana");
    EXPECT_EQ(v.sanakirja, "&Sanakirja");
    EXPECT_TRUE(v.kuuntele_näkyy && v.sanakirja_näkyy && v.aiheet_näkyvät && v.apunäyttö_näkyy);
    ASSERT_EQ(v.aiheet.size(), 2u);
    EXPECT_EQ(v.aiheet[1].otsikko, "otsikko 1/2");
    // The bar states are positional: topics, dictionary, help screen, listening. Each row switches
    // one off and only the matching entry goes, so {true, false, true, true} hides the dictionary
    // alone.
    struct Tapaus {
        Palkin_tilat palkki;
        bool kuuntele, sanakirja, aiheet, apu;
    } tapaukset[] = {
        {{true, false, true, true}, true, false, true, true},
        {{false, true, true, true}, true, true, false, true},
        {{true, true, false, true}, true, true, true, false},
        {{true, true, true, false}, false, true, true, true},
    };
    for (const auto& t : tapaukset) {
        v = Rakenna_sanavalikko(peli, t.palkki, otsikot);
        EXPECT_EQ(v.kuuntele_näkyy, t.kuuntele);
        EXPECT_EQ(v.sanakirja_näkyy, t.sanakirja);
        EXPECT_EQ(v.aiheet_näkyvät, t.aiheet);
        EXPECT_EQ(v.apunäyttö_näkyy, t.apu);
    }
}

TEST_F(Komennot, TheDictionaryLooksUpTypedLettersOrTheSolvedWord) {
    auto haku = Valmistele_sanakirja(peli);
    ASSERT_TRUE(haku);
    EXPECT_EQ(haku->hakuteksti, ""); // nothing typed yet
    EXPECT_TRUE(haku->vihjeteksti.isEmpty());
    EXPECT_TRUE(haku->vihjesana.isEmpty());
    peli.Näppäin_painettu('h');
    peli.Näppäin_painettu('a');
    haku = Valmistele_sanakirja(peli);
    EXPECT_EQ(haku->hakuteksti, "ha");

    // Charged only once it opened: one dictionary event per open letter item.
    peli.Veloita_sanakirja();
    // HAUS is being written downwards, so its crossing cell is charged through item 4, while item
    // 3 belongs to HASE.
    for (const int k : {2, 4, 5, 6})
        EXPECT_EQ(exercise::Nykyinen_ajo()
                      .Pisteet.Kohtatulokset.at(static_cast<size_t>(k))
                      .Sanakirjakerrat,
                  1)
            << k;
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset.at(3).Sanakirjakerrat,
              0); // the crossing's item across

    // H and A are still in their cells, so two more letters and Enter (13) solve HAUS. That moves
    // the cursor on to HASE, hence the click before the next lookup.
    peli.Näppäin_painettu('u');
    peli.Näppäin_painettu('s');
    peli.Näppäin_painettu(13);
    peli.Hiiri_alas(Paikka{1, 2}); // back to HAUS
    ASSERT_TRUE(peli.Sana_ratkaistu(0));
    haku = Valmistele_sanakirja(peli);
    EXPECT_EQ(haku->hakuteksti, "Haus");
    EXPECT_EQ(haku->vihjeteksti, "talo");
    EXPECT_EQ(haku->vihjesana, "perus Haus");
    peli.Veloita_sanakirja();
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset.at(2).Sanakirjakerrat,
              1); // a solved word costs nothing
}

TEST_F(Komennot, TheHelpScreenShowsTheWordAndChargesEvenWhenSolved) {
    const auto apu = Valmistele_apunäyttö(peli);
    ASSERT_TRUE(apu);
    EXPECT_EQ(apu->Oikeat_ratkaisut, std::vector<QString>{"Haus"});
    EXPECT_EQ(apu->Suomennokset, std::vector<QString>{"talo"});
    EXPECT_EQ(apu->Ratkaisujen_äänet, std::vector<std::int16_t>{30});
    EXPECT_EQ(apu->Kuvanumero, 3);
    EXPECT_EQ(apu->Lisävihjeteksti, "apu Haus");
    EXPECT_TRUE(apu->Oikea_ratkaisu.isEmpty());
    // Key and heading are joined with '#', and a key without a heading stands alone. Unlike in the
    // pop-ups, a blank pair keeps its place as an empty string.
    EXPECT_EQ(apu->Kohdan_aiheet, (std::vector<QString>{"1.2#Monikko", "", "5.1"}));
    EXPECT_EQ(apu->Harjoituksen_aiheet,
              (std::vector<QString>{"1#Substantiivit", "", "1.1#Artikkelit"}));
    EXPECT_EQ(apu->Vaihtoehdot, (std::vector<QString>{"", "haus"}));

    // Each call adds one to the items of HAUS, so two calls leave 2 there and nothing on item 3.
    peli.Veloita_apunäyttö();
    peli.Veloita_apunäyttö();
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset.at(2).Apukerrat, 2);
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset.at(3).Apukerrat, 0);
}

TEST_F(Komennot, ExerciseNumbersWrapAtTheTable) {
    struct Tapaus {
        std::int16_t nykyinen;
        int askel;
        std::int16_t odotettu;
    } tapaukset[] = {{1, -1, 20}, {20, 1, 1}, {5, 1, 6}, {5, -1, 4}};
    for (const auto& t : tapaukset)
        EXPECT_EQ(Seuraava_harjoitusnumero(t.nykyinen, t.askel, 20), t.odotettu);

    std::vector<std::int16_t> kokeillut;
    // The search steps before it asks, so 19 is not tried first: it asks 20, wraps to 1, then 2,
    // and stops at 3, where the predicate accepts.
    const auto ristikko = Etsi_ristikkoharjoitus(19, 1, 20, [&](std::int16_t n) {
        kokeillut.push_back(n);
        return n == 3;
    });
    EXPECT_EQ(ristikko, 3);
    EXPECT_EQ(kokeillut, (std::vector<std::int16_t>{20, 1, 2, 3}));
    kokeillut.clear();
    EXPECT_FALSE(Etsi_ristikkoharjoitus(4, -1, 20, [&](std::int16_t n) {
        kokeillut.push_back(n);
        return false;
    }));
    EXPECT_EQ(kokeillut.size(), 20u); // every number once, then it gives up
}

} // namespace
