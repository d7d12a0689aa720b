// The shuffle and the screen build of the placement exercise.
#include "fixture.h"

#include "exercise/nykyinen_harjoitus.h"
#include "platform/clock.h"
#include "platform/vb.h"

#include <set>

using namespace placement_tests;
using placement::Nimikeväri;

namespace {

// Reads the word order straight from the data, so the shuffle can be tested without labels. muunna
// stops after the conversion into malli.Tiedot; tests that look at malli.Näyttö open the exercise
// with avaa or malli.Avaa instead.
class Näyttötesti : public Sijoittelutesti {
  protected:
    // The words of task 1 in entry order.
    QString järjestys(int t = 1) const {
        QStringList r;
        const auto& tt = malli.Tiedot.Sijoittelutehtävät.at(static_cast<size_t>(t));
        // Entries count from 1 up to and including Sanamäärä, and so do tasks and labels in these
        // tests; index 0 is passed over.
        for (int j = 1; j <= tt.Sanamäärä; ++j)
            r << tt.Sanat[static_cast<size_t>(j)].Sanateksti;
        return r.join(u' ');
    }
    // lataa must come first, because the conversion reads the exercise from the current run's
    // Ladattu_harjoitus. The ASSERT leaves just this helper when it fails; the calling test goes
    // on and reports its own failures after it.
    void muunna(const QJsonObject& harjoitus) {
        lataa(harjoitus);
        ASSERT_EQ(placement::Hae_sijoittelutehtävä(malli.Tiedot,
                                                   exercise::Nykyinen_ajo().Ladattu_harjoitus,
                                                   exercise::Nykyinen_ajo().Pisteet, 0),
                  placement::Muunnos::Muunnettu);
    }
};

// A scripted source: the draws in order, and the ranges asked for.
struct Käsikirjoitus {
    std::deque<int> vedot;
    std::vector<std::pair<int, int>> kysytyt;
    // The returned function keeps a pointer to this object, so the script has to outlive the
    // shuffle that draws from it. front() on an empty deque is undefined, so a case must list at
    // least as many draws as the shuffle makes.
    placement::Arvonta arvonta() {
        return [this](int ala, int ylä) {
            kysytyt.emplace_back(ala, ylä);
            const int v = vedot.front();
            vedot.pop_front();
            return v;
        };
    }
};

// Runs the shuffle with scripted draws, which makes its result exact. Besides the new order it
// checks the number of draws, the range asked for in each one, and what travels with a word as
// opposed to what belongs to its position.
TEST_F(Näyttötesti, TheShuffleDrawsFromEveryMovablePosition) {
    struct Tapaus {
        const char* osat;
        std::deque<int> vedot;
        const char* tulos;
    };
    // A draw is a zero-based index among the movable entries, and the word there changes places
    // with the last one not yet settled. With {2, 0, 0}, A B C D becomes A B D C, then D B A C,
    // then B D A C. A draw equal to its upper bound swaps a word with itself, which is why {3, 2,
    // 1} keeps the order. One movable word or none needs no draw.
    const Tapaus tapaukset[] = {
        {"A B C D", {3, 2, 1}, "A B C D"},
        // The last word moves like any other.
        {"A B C D", {0, 2, 1}, "D B C A"},
        {"A B C D", {0, 0, 0}, "B C D A"},
        {"A B C D", {2, 0, 0}, "B D A C"},
        {"A B", {0}, "B A"},
        // Fixed words keep their places; the others shuffle among themselves.
        {"A B! C D!", {0}, "C B! A D!"},
        {"A! B!", {}, "A B"},
        {"A", {}, "A"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.osat);
        muunna(Harjoitus("lausesijoittelu", {Kohta("x", Osat(t.osat))}));
        Käsikirjoitus k{t.vedot, {}};
        // A copy, not a reference: the shuffle changes the words in place, and the checks below
        // need the order before it.
        const auto ennen = malli.Tiedot.Sijoittelutehtävät[1].Sanat;
        malli.Sekoita_sanat(1, k.arvonta());
        QString odotettu = QString::fromUtf8(t.tulos);
        // The "!" that marks a fixed word stands in the expected text for the reader; Sanateksti
        // does not contain it, so it goes before the comparison.
        odotettu.remove(u'!');
        EXPECT_EQ(järjestys(), odotettu);
        // Leftover draws mean that the shuffle stopped early, for instance by leaving the last
        // word out.
        EXPECT_TRUE(k.vedot.empty());
        // Fisher–Yates over the movable entries, from the last down.
        for (size_t i = 0; i < k.kysytyt.size(); ++i) {
            EXPECT_EQ(k.kysytyt[i].first, 0);
            // The upper bound is inclusive and falls by one per draw: four movable words ask for
            // (0, 3), (0, 2) and (0, 1), which is one draw fewer than there are words.
            EXPECT_EQ(k.kysytyt[i].second, static_cast<int>(k.kysytyt.size() - i));
        }
        // The right positions travel with the words; sounds and hints stay.
        const auto& jälkeen = malli.Tiedot.Sijoittelutehtävät[1].Sanat;
        for (size_t j = 1; j + 1 < jälkeen.size(); ++j) {
            // Paikka is the word's place in the right order. After D B C A the first entry must
            // have Paikka 4, since D was the fourth word before the shuffle.
            EXPECT_EQ(ennen[static_cast<size_t>(jälkeen[j].Paikka)].Sanateksti,
                      jälkeen[j].Sanateksti);
            // Kiinteä is compared by position, not by word: a fixed entry is still fixed at the
            // same index, so no swap has moved it.
            EXPECT_EQ(jälkeen[j].Kiinteä, ennen[j].Kiinteä);
        }
    }
}

// Uses the real random source in place of a script. A position that the shuffle skipped would show
// the same word in all 200 rounds, giving a set of size 1 instead of 5.
TEST_F(Näyttötesti, TheProgramsRandomSourceMovesEveryPosition) {
    muunna(Harjoitus("lausesijoittelu", {Kohta("x", Osat("A B C D E"))}));
    const auto alku = malli.Tiedot.Sijoittelutehtävät[1];
    // The fixed seed makes the 200 rounds repeatable. With even draws the chance that a given word
    // misses a given position throughout is 0.8 to the power of 200, so a failure points to the
    // shuffle and not to bad luck.
    platform::rng().seed(20260105);
    std::vector<std::set<QString>> nähdyt(6);
    for (int kerta = 0; kerta < 200; ++kerta) {
        // Each round starts from the unshuffled task; otherwise the rounds would build on each
        // other and could hide a shuffle that moves little.
        malli.Tiedot.Sijoittelutehtävät[1] = alku;
        malli.Sekoita_sanat(1, placement::Oletusarvonta());
        for (int j = 1; j <= 5; ++j)
            nähdyt[static_cast<size_t>(j)].insert(
                malli.Tiedot.Sijoittelutehtävät[1].Sanat[static_cast<size_t>(j)].Sanateksti);
    }
    for (int j = 1; j <= 5; ++j)
        EXPECT_EQ(nähdyt[static_cast<size_t>(j)].size(), 5u) << "position " << j;
}

// Pins down the numbering that the drop and mouse calls rely on, then the look of a freshly opened
// sentence row: which labels have borders, which can be dragged and where they stand.
TEST_F(Näyttötesti, LabelNumberingAndLooksOfSentencePlacement) {
    ASSERT_EQ(
        avaa(Harjoitus("lausesijoittelu", {Kohta("Er kommt.", Osat("Er kommt .")),
                                           Kohta("Die Frau sieht die Katze.",
                                                 Osat("Die Frau sieht die Katze ."), {}, 0)})),
        placement::Muunnos::Muunnettu);
    // Task 1 has labels 1..6, task 2 starts at 1 + 2 x 3.
    EXPECT_EQ(PoolIndex(1, 1), 1);
    // A task's pool labels come first and its answer labels follow, so an answer index is the pool
    // index plus the task's word count. Task 1 has three words: 1 + 3 = 4. Task 2 has six: 7 + 6 +
    // 5 = 18 for its last answer.
    EXPECT_EQ(AnswerIndex(1, 1), 4);
    EXPECT_EQ(PoolIndex(2, 1), 7);
    EXPECT_EQ(AnswerIndex(2, 6), 18);
    // Two labels for each of the 3 + 6 words, plus the unused index 0.
    EXPECT_EQ(malli.Näyttö.lblSana.size(), 19u);
    // The pool shows the sentence's first word as "die" although the exercise has "Die", so the
    // capital does not give its place away. The full stop is missing here because its pool label
    // is hidden.
    EXPECT_EQ(Allas(2), "die Frau sieht die Katze");
    EXPECT_EQ(Rivi(2), "_ _ _ _ _ .");
    // The full stop is on view in the answer row and still counts as 0 here: a word shown in place
    // is not recorded as a placement.
    EXPECT_EQ(Sijoitetut(2), "0 0 0 0 0 0");
    for (int j = 1; j <= 6; ++j) {
        const auto& allas = malli.Allasnimike(2, j);
        const auto& vastaus = malli.Vastausnimike(2, j);
        EXPECT_TRUE(allas.Raahattava);
        EXPECT_FALSE(vastaus.Raahattava);
        EXPECT_FALSE(allas.Reunus);
        EXPECT_TRUE(vastaus.Kolmiulotteinen);
        EXPECT_EQ(allas.Väri, Nimikeväri::Sana);
        EXPECT_EQ(allas.Ylä, malli.Näyttö.picPikku[2].Ylä);
        if (j < 6) {
            EXPECT_TRUE(vastaus.Reunus);
            EXPECT_EQ(vastaus.Väri, Nimikeväri::Pohja);
            EXPECT_EQ(vastaus.Teksti, placement::Tyhjä_paikka);
        } else {
            // The full stop stands in place; its pool label is hidden.
            EXPECT_FALSE(vastaus.Reunus);
            EXPECT_EQ(vastaus.Väri, Nimikeväri::Oikea);
            EXPECT_FALSE(allas.Näkyvä);
        }
    }
    // The answer row starts under the pool row and runs on by the word gap.
    EXPECT_EQ(malli.Vastausnimike(2, 1).Vasen, malli.Allasnimike(2, 1).Vasen);
    EXPECT_EQ(malli.Vastausnimike(2, 2).Vasen,
              malli.Vastausnimike(2, 1).Oikea() + malli.Tiedot.Sanaväli);
}

// Word placement sorts the given words to the front and leaves the gaps at the end. The numbers in
// the sentence refer to the parts, so (2) is "fahre" and (1) is "mit", and the right sentence is
// "Ich fahre mit dem Bus".
TEST_F(Näyttötesti, WordPlacementShowsTheGivenWordsFirst) {
    ASSERT_EQ(avaa(Harjoitus("sanasijoittelu", {Kohta("Ich fahre mit dem Bus.", Osat("mit fahre"),
                                                      "Ich (2) (1) dem Bus.")})),
              placement::Muunnos::Muunnettu);
    EXPECT_EQ(Rivi(1), "Ich dem Bus _ _");
    EXPECT_EQ(Allas(1), "fahre mit");
    EXPECT_EQ(Sijoitetut(1), "1 2 3 0 0");
    for (int j = 1; j <= 5; ++j) {
        const auto& s = malli.Tiedot.Sijoittelutehtävät[1].Sanat[static_cast<size_t>(j)];
        EXPECT_EQ(s.Kiinteä, 0);
        // Given words have Kiinteä 0 just like the movable ones; what tells them apart is
        // Siirrettävä, 0 for a given word and -1 for one that can be moved.
        EXPECT_EQ(s.Siirrettävä, j <= 3 ? 0 : -1);
        const auto& allas = malli.Allasnimike(1, j);
        const auto& vastaus = malli.Vastausnimike(1, j);
        EXPECT_TRUE(allas.Reunus);
        EXPECT_TRUE(allas.Kolmiulotteinen);
        // The reverse of sentence placement: here the pool labels have the border and the empty
        // answer slots have none.
        EXPECT_FALSE(vastaus.Reunus);
        EXPECT_TRUE(vastaus.Kolmiulotteinen);
        EXPECT_EQ(vastaus.Väri, j <= 3 ? Nimikeväri::Oikea : Nimikeväri::Pohja);
    }
    // The right positions follow the words through the partition.
    EXPECT_EQ(malli.Tiedot.Sijoittelutehtävät[1].Sanat[4].Paikka, 2);
    EXPECT_EQ(malli.Tiedot.Sijoittelutehtävät[1].Sanat[5].Paikka, 3);
}

TEST_F(Näyttötesti, WordSizeByScreenWidthAndTheWidestRowFitted) {
    QJsonArray pitkä;
    for (int i = 0; i < 25; ++i)
        pitkä.append(Osa(QStringLiteral("Wortteil%1").arg(i)));
    struct Tapaus {
        int leveys;
        QJsonArray osat;
        float koko;
    };
    const Tapaus tapaukset[] = {
        {800, Osat("Er kommt ."), 16},
        {1024, Osat("Er kommt ."), 22},
        {1280, Osat("Er kommt ."), 30},
        // 25 long words overflow 1280 pixels; the rule measurer makes widths
        // independent of the size, so the size goes down to 7 and the row
        // stays wider.
        {1280, pitkä, 7},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.leveys);
        lataa(Harjoitus("lausesijoittelu", {Kohta("x", t.osat), Kohta("y", Osat("Ja ."))}));
        // Calls malli.Avaa directly because the screen width changes from case to case. The height
        // stays at 768, so the starting size depends on the width alone.
        ASSERT_EQ(malli.Avaa(exercise::Nykyinen_ajo().Ladattu_harjoitus, Näyttömitat(t.leveys, 768),
                             paikallaan),
                  placement::Muunnos::Muunnettu);
        EXPECT_FLOAT_EQ(malli.Näyttö.Sanakoko, t.koko);
        // One size serves the whole screen: in the last case the short row "Ja ." goes down to 7
        // together with the long one.
        for (size_t i = 1; i < malli.Näyttö.lblSana.size(); ++i)
            EXPECT_FLOAT_EQ(malli.Näyttö.lblSana[i].fontti.koko, t.koko);
    }
}

TEST_F(Näyttötesti, FittingShrinksUntilTheRowFits) {
    // A measurer whose widths follow the size: 4 twips per character and point.
    struct Kokomittari : placement::Nimikemittari {
        // Ties the width to the size, so that shrinking helps: "Wort5" takes 5 x 30 x 4 = 600
        // twips at size 30 and 400 at size 20, with 30 more for a border and 30 more for the
        // raised look.
        Koko Mittaa(const QString& teksti, const placement::Fontti& f, bool reunus,
                    bool kolme) const override {
            const std::int32_t lisä = (reunus ? 30 : 0) + (kolme ? 30 : 0);
            return {static_cast<std::int32_t>(teksti.size() * f.koko * 4) + lisä,
                    static_cast<std::int32_t>(f.koko * 20) + lisä};
        }
    } kokomittari;
    // Hides the fixture's malli for the rest of the test. Helpers such as järjestys read the
    // fixture's model, so the checks below have to go to this one directly.
    placement::Sijoittelumalli malli{näkymä, exercise::Nykyinen_ajo().Pisteet, kokomittari};
    QJsonArray osat;
    for (int i = 0; i < 20; ++i)
        osat.append(Osa(QStringLiteral("Wort%1").arg(i)));
    lataa(Harjoitus("lausesijoittelu", {Kohta("x", osat)}));
    const auto m = Näyttömitat(1280, 1024);
    ASSERT_EQ(malli.Avaa(exercise::Nykyinen_ajo().Ladattu_harjoitus, m, paikallaan),
              placement::Muunnos::Muunnettu);
    const std::int32_t käytettävissä = m.Näytön_leveys - m.Vierityspalkin_leveys;
    // Takes the wider of the two rows, since borders make pool and answer labels differ. It reads
    // the labels anew on each call and so can be used again after they are enlarged.
    const auto oikea = [&malli] {
        return std::max(malli.Allasnimike(1, 20).Oikea(), malli.Vastausnimike(1, 20).Oikea());
    };
    EXPECT_LT(malli.Näyttö.Sanakoko, 30);
    // The fit leaves five percent of the screen width free to the right of the row, besides the
    // scroll bar.
    EXPECT_LE(oikea() + 0.05 * m.Näytön_leveys, käytettävissä);
    // One point larger would not have fitted.
    const float saatu = malli.Näyttö.Sanakoko;
    // Lays both rows out by hand one point larger. Each label's size has to be set before the next
    // label is placed, because the next Vasen follows from this label's new right edge. The first
    // labels keep their place.
    for (int j = 1; j <= 20; ++j) {
        malli.Aseta_koko(malli.Allasnimike(1, j), saatu + 1);
        malli.Aseta_koko(malli.Vastausnimike(1, j), saatu + 1);
        if (j > 1) {
            malli.Allasnimike(1, j).Vasen =
                malli.Allasnimike(1, j - 1).Oikea() + malli.Tiedot.Sanaväli;
            malli.Vastausnimike(1, j).Vasen =
                malli.Vastausnimike(1, j - 1).Oikea() + malli.Tiedot.Sanaväli;
        }
    }
    EXPECT_GT(oikea() + 0.05 * m.Näytön_leveys, käytettävissä);
}

// Follows the vertical layout from the top margin through the instruction and both task rows to
// the canvas's height. The cases cover no instruction, one word between spaces that must not yield
// empty labels, and a text that wraps.
TEST_F(Näyttötesti, InstructionWordsAndRowGeometry) {
    struct Tapaus {
        const char* ohje;
        int sanoja;
        int rivejä;
    };
    const Tapaus tapaukset[] = {
        {"", 0, 0},
        {"  Järjestä  ", 1, 1},
        // 33 words of about 700 twips wrap at the canvas's width.
        {"Vedä sanat oikeaan järjestykseen ja paina Enter kun lause on valmis. "
         "Vedä sanat oikeaan järjestykseen ja paina Enter kun lause on valmis. "
         "Vedä sanat oikeaan järjestykseen ja paina Enter kun lause on valmis.",
         33, 2},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.ohje);
        QJsonObject h = Harjoitus(
            "lausesijoittelu", {Kohta("a", Osat("Er kommt .")), Kohta("b", Osat("Wir gehen ."))});
        h["ohje"] = QString::fromUtf8(t.ohje);
        ASSERT_EQ(avaa(h), placement::Muunnos::Muunnettu);
        const auto& g = malli.Näyttö.geometria;
        EXPECT_EQ(static_cast<int>(malli.Näyttö.lbl_Ohje.size()) - 1, t.sanoja);
        // Labels on one line share their Ylä, so the number of distinct values is the number of
        // lines.
        std::set<std::int32_t> rivit;
        for (size_t i = 1; i < malli.Näyttö.lbl_Ohje.size(); ++i) {
            const auto& l = malli.Näyttö.lbl_Ohje[i];
            rivit.insert(l.Ylä);
            EXPECT_LE(l.Oikea(), malli.Näyttö.mitat.Sisäleveys - g.vasen_reuna);
            EXPECT_EQ(l.Väri, Nimikeväri::Sana);
        }
        EXPECT_EQ(static_cast<int>(rivit.size()), t.rivejä);
        // y is the expected top of the current row. Without an instruction the first row starts
        // one margin down; otherwise it starts one margin below the last instruction word.
        std::int32_t y = g.marginaali;
        if (t.sanoja > 0) {
            const auto& viim = malli.Näyttö.lbl_Ohje.back();
            y = viim.Ylä + viim.Korkeus + g.marginaali;
        }
        // Each row: thumbnail under its top, the next row one twip below the last.
        for (int r = 1; r <= 2; ++r) {
            const auto& kuva = malli.Näyttö.picPikku[static_cast<size_t>(r)];
            EXPECT_EQ(kuva.Ylä, y + g.pikkukuvan_pudotus);
            EXPECT_EQ(kuva.Vasen, g.vasen_reuna);
            EXPECT_EQ(kuva.Leveys, g.pikkukuvan_sivu);
            const auto& pohja = malli.Näyttö.picPikkuPohja[static_cast<size_t>(r)];
            EXPECT_EQ(pohja.Ylä, kuva.Ylä - 50);
            EXPECT_EQ(pohja.Leveys, kuva.Leveys + 100);
            // The answer row ends half a marker above the thumbnail's bottom,
            // measured with a slot's border.
            const auto& v = malli.Vastausnimike(r, 1);
            EXPECT_TRUE(v.Reunus);
            // The half marker can end in .5, and the expected value rounds that to the even
            // neighbour: 100.5 gives 100 and 101.5 gives 102. Plain rounding up would be one twip
            // off in some layouts.
            EXPECT_EQ(v.Ylä + v.Korkeus,
                      platform::roundHalfEven(kuva.Ylä + kuva.Korkeus -
                                              malli.Näyttö.Osoitin.Korkeus / 2.0));
            y += g.rivin_korkeus + 1;
        }
        // The loop adds the one-twip step after the last row too, and the -1 takes it back.
        EXPECT_EQ(malli.Näyttö.mitat.Pohjan_korkeus, y - 1 + g.marginaali);
        // A black and a grey line at the top of the first row and under every row.
        EXPECT_EQ(placement::Rivien_viivat(malli.Näyttö).size(), 6u);
    }
}

TEST_F(Näyttötesti, RelayingARowFollowsTheCaptions) {
    ASSERT_EQ(avaa(Harjoitus("lausesijoittelu", {Kohta("a", Osat("Er kommt heute ."))})),
              placement::Muunnos::Muunnettu);
    // Puts a longer caption into the first slot, which makes that label's right edge move. The row
    // is expected to join up again once Asettele_kohdan_sanat has run, so a caption change needs
    // that call after it.
    malli.Aseta_teksti(malli.Vastausnimike(1, 1), " kommt ");
    malli.Asettele_kohdan_sanat(1);
    for (int j = 2; j <= 4; ++j)
        EXPECT_EQ(malli.Vastausnimike(1, j).Vasen,
                  malli.Vastausnimike(1, j - 1).Oikea() + malli.Tiedot.Sanaväli);
}

} // namespace
