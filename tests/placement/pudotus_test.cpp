// Drops of words on word labels and on the canvas, the row rebuild, the
// insertion marker and scrolling: what a (source, target) pair does to a row.
#include "fixture.h"

#include "platform/vb.h"

#include <cmath>

using namespace placement_tests;

namespace {

// One drop, written "[task:]source target": the source "p3" is the pool word
// of entry 3, "a2" the word at answer position 2; the target "a4" is the
// answer label of position 4 (dropped at its middle, "a4<" at its left
// edge, "a4>" at its right edge), "p2" a pool label, "x1" the first answer
// label of the other task, "c3" the canvas in the gap before answer
// position 3, "cE" the canvas right of the last answer label, "c0" the
// canvas's corner, outside every row.
struct Tapaus {
    // Names the case in the failure output through SCOPED_TRACE.
    const char* nimi;
    std::vector<const char*> ennen; // drops made first
    const char* pudotus;
    // "_" stands for an empty slot, so the text has one item for each position; a word such as
    // "nach Hause" is a single item.
    const char* rivi;  // the answer row after it
    const char* allas; // the pool words on view
    bool muuttui;      // the task is marked changed for the next check
};

// Turns written steps into drops on the model and compares the whole row, the pool and the changed
// mark afterwards. Drops alter the model, so the table tests open the exercise anew before each
// case.
class Pudotus : public Sijoittelutesti {
  protected:
    // Hands a ready-made drag to the model without a press or a move before it, so the drop rules
    // are tested apart from the mouse handling. Without a task prefix the step is about task 1.
    void pudota(const QString& askel) {
        int t = 1;
        QString s = askel;
        if (s.size() > 2 && s[1] == u':') {
            t = s[0].digitValue();
            s = s.mid(2);
        }
        const QStringList osat = s.split(u' ');
        ASSERT_EQ(osat.size(), 2) << askel.toStdString();
        const QString l = osat[0];
        const int j = l.mid(1).toInt();
        // Any source letter other than "p" is read as an answer label.
        const int lähde = l[0] == u'p' ? PoolIndex(t, j) : AnswerIndex(t, j);
        const placement::Raahattu r{true, lähde};
        QString k = osat[1];
        const QChar laji = k[0];
        // Canvas points are taken from the labels as they stand at the time of the drop: one twip
        // left of a label falls in the gap before it, and one twip below the first label's top is
        // inside the row.
        if (laji == u'c') {
            const auto& eka = malli.Vastausnimike(t, 1);
            const int N = malli.Tiedot.Sijoittelutehtävät[static_cast<size_t>(t)].Sanamäärä;
            if (k == "c0")
                malli.Pudota_pohjalle(r, 0, 0);
            else if (k == "cE")
                malli.Pudota_pohjalle(r, malli.Vastausnimike(t, N).Oikea() + 50, eka.Ylä + 1);
            else
                malli.Pudota_pohjalle(r, malli.Vastausnimike(t, k.mid(1).toInt()).Vasen - 1,
                                      eka.Ylä + 1);
            return;
        }
        // x is first a code and then a coordinate: 1 is already the left edge, -2 stands for the
        // right edge and 0 for the middle. The last two depend on the label's width, which is
        // known only after the target has been looked up.
        float x = -1;
        if (k.endsWith(u'<')) x = 1;
        if (k.endsWith(u'>')) x = -2;
        if (x != 1 && x != -2) x = 0;
        const QString numero = k.mid(1).remove(u'<').remove(u'>');
        int kohde = 0;
        if (laji == u'a') kohde = AnswerIndex(t, numero.toInt());
        if (laji == u'p') kohde = PoolIndex(t, numero.toInt());
        // 3 - t turns 1 into 2 and 2 into 1, so "x" needs an exercise with exactly two tasks.
        if (laji == u'x') kohde = AnswerIndex(3 - t, numero.toInt());
        const auto& n = malli.Näyttö.lblSana[static_cast<size_t>(kohde)];
        // Divides as a float, so an odd width keeps its half: 101 gives 50.5. The word placement
        // case "exactly at half" depends on this.
        if (x == 0) x = n.Leveys / 2.0f;
        if (x == -2) x = static_cast<float>(n.Leveys - 1);
        malli.Pudota_nimikkeelle(r, kohde, x, 1);
    }

    // Carries out one case. tehtävä is the task that is checked; the steps name their own task, so
    // a case about task 2 needs both the "2:" prefix and the argument 2.
    void aja(const Tapaus& t, int tehtävä = 1) {
        SCOPED_TRACE(t.nimi);
        for (const char* a : t.ennen)
            pudota(QString::fromUtf8(a));
        // The preparing drops set the changed mark too. It is cleared between them and the drop
        // under test, so that what is read below comes from that drop alone.
        for (auto& tt : malli.Tiedot.Sijoittelutehtävät)
            tt.Muutettu = 0;
        const int nykyinen = malli.Nykyinen_kohta;
        pudota(QString::fromUtf8(t.pudotus));
        EXPECT_EQ(Rivi(tehtävä), QString::fromUtf8(t.rivi));
        EXPECT_EQ(Allas(tehtävä), QString::fromUtf8(t.allas));
        // Muutettu uses -1 for true and 0 for false, so it is compared with those values and not
        // as a bool.
        EXPECT_EQ(malli.Tiedot.Sijoittelutehtävät[static_cast<size_t>(tehtävä)].Muutettu,
                  t.muuttui ? -1 : 0);
        EXPECT_EQ(malli.Raahaus_käynnissä, 0);
        (void)nykyinen;
        // Every movable word is either in the pool or at exactly one position.
        const auto& tt = malli.Tiedot.Sijoittelutehtävät[static_cast<size_t>(tehtävä)];
        for (int i = 1; i <= tt.Sanamäärä; ++i) {
            // Words with another value than -1 are not the user's to place and have no pool label
            // to return to, so the count below does not apply to them.
            if (tt.Sanat[static_cast<size_t>(i)].Siirrettävä != -1) continue;
            int kertaa = 0;
            // Sijoitettu belongs to the position and holds the number of the entry standing there.
            // After "p2 a1" position 1 holds 2, so entry 2 is found once and its pool label must
            // be hidden. A count of 2 would be a duplicated word, and 0 with a hidden pool label a
            // lost one.
            for (int j = 1; j <= tt.Sanamäärä; ++j)
                if (tt.Sanat[static_cast<size_t>(j)].Sijoitettu == i) ++kertaa;
            EXPECT_EQ(kertaa, malli.Allasnimike(tehtävä, i).Näkyvä ? 0 : 1) << "entry " << i;
        }
    }

    // Task 1 has six entries and ends in a fixed full stop; task 2 has three and no fixed end. The
    // "|" keeps "nach Hause" together as one word.
    void avaaLauseet() {
        ASSERT_EQ(avaa(Harjoitus("lausesijoittelu",
                                 {Kohta("Die Frau sieht die Katze.",
                                        Osat("Die Frau sieht die Katze ."), {}, 0),
                                  Kohta("Wir gehen nach Hause", Osat("Wir gehen nach|Hause"))})),
                  placement::Muunnos::Muunnettu);
    }
    // In task 1 the given words Ich, mit, dem and Bus are entries 1 to 4, so the pool words are p5
    // "fahre" and p6 "nach Hause". Positions 5 and 6 start empty.
    void avaaSanat() {
        ASSERT_EQ(avaa(Harjoitus("sanasijoittelu",
                                 {Kohta("Ich fahre mit dem Bus nach Hause.",
                                        Osat("fahre nach|Hause"), "Ich (1) mit dem Bus (2)."),
                                  Kohta("Er kommt.", Osat("kommt"), "Er (1).")})),
                  placement::Muunnos::Muunnettu);
    }
};

// In sentence placement a drop on a slot fills just that slot and the other words stay put. A word
// already there goes back to the pool, even when the dropped word comes from the answer row: there
// is no exchange. Drops that change nothing must also leave the task unmarked.
TEST_F(Pudotus, SentencePlacementOnWordLabels) {
    const Tapaus tapaukset[] = {
        {"a pool word into an empty slot",
         {},
         "p2 a1",
         "Frau _ _ _ _ .",
         "die sieht die Katze",
         true},
        {"a pool word onto a placed word sends that one back",
         {"p2 a1"},
         "p3 a1",
         "sieht _ _ _ _ .",
         "die Frau die Katze",
         true},
        {"an answer word into an empty slot",
         {"p2 a1"},
         "a1 a3",
         "_ _ Frau _ _ .",
         "die sieht die Katze",
         true},
        {"an answer word onto a placed word",
         {"p2 a1", "p3 a2"},
         "a1 a2",
         "_ Frau _ _ _ .",
         "die sieht die Katze",
         true},
        {"onto a pool label", {}, "p2 p3", "_ _ _ _ _ .", "die Frau sieht die Katze", false},
        {"onto a word shown in place",
         {},
         "p2 a6",
         "_ _ _ _ _ .",
         "die Frau sieht die Katze",
         false},
        {"onto itself", {"p2 a1"}, "a1 a1", "Frau _ _ _ _ .", "die sieht die Katze", false},
        {"onto another task's row", {}, "p2 x1", "_ _ _ _ _ .", "die Frau sieht die Katze", false},
        {"from a word shown in place",
         {},
         "a6 a1",
         "_ _ _ _ _ .",
         "die Frau sieht die Katze",
         false},
        {"from an empty slot", {}, "a1 a2", "_ _ _ _ _ .", "die Frau sieht die Katze", false},
    };
    for (const auto& t : tapaukset) {
        avaaLauseet();
        aja(t);
    }
}

// A drop in a gap inserts the word, and the words from there on move right until an empty slot
// takes up the shift. With "Frau sieht _ _ _ ." and "die" dropped in front, slot 3 takes up the
// shift and slots 4 and 5 are untouched. A moved answer word frees its own slot first, which can
// then take up the shift. Outside the rows an answer word returns to the pool.
TEST_F(Pudotus, SentencePlacementOnTheCanvas) {
    const Tapaus tapaukset[] = {
        {"a pool word in front of the first slot",
         {},
         "p2 c1",
         "Frau _ _ _ _ .",
         "die sieht die Katze",
         true},
        {"a pool word pushes the row's words to the next empty slot",
         {"p2 a1", "p3 a2"},
         "p1 c1",
         "die Frau sieht _ _ .",
         "die Katze",
         true},
        {"a pool word right of the last slot is not placed",
         {},
         "p2 cE",
         "_ _ _ _ _ .",
         "die Frau sieht die Katze",
         false},
        {"an answer word cannot pass the fixed last position",
         {"p2 a1", "p3 a2"},
         "a1 cE",
         "Frau sieht _ _ _ .",
         "die die Katze",
         false},
        {"an answer word outside the rows goes back to the pool",
         {"p2 a1"},
         "a1 c0",
         "_ _ _ _ _ .",
         "die Frau sieht die Katze",
         true},
        {"a pool word outside the rows stays in the pool",
         {},
         "p2 c0",
         "_ _ _ _ _ .",
         "die Frau sieht die Katze",
         false},
        {"an answer word right behind itself stays",
         {"p2 a1", "p3 a2", "p1 a3"},
         "a2 c3",
         "Frau sieht die _ _ .",
         "die Katze",
         false},
        {"an answer word moved left",
         {"p2 a1", "p3 a2", "p1 a3"},
         "a3 c1",
         "die Frau sieht _ _ .",
         "die Katze",
         true},
        {"an answer word on its own left gap stays",
         {"p2 a1", "p3 a2"},
         "a2 c2",
         "Frau sieht _ _ _ .",
         "die die Katze",
         false},
        {"a pool word pushes the words up to the next empty slot",
         {"p1 a1", "p2 a2", "p3 a3", "p4 a4"},
         "p5 c1",
         "Katze die Frau sieht die .",
         "",
         true},
    };
    for (const auto& t : tapaukset) {
        avaaLauseet();
        aja(t);
    }
    // A row without a fixed end.
    const Tapaus toinen[] = {
        {"an answer word right of the last slot goes last, the others close up",
         {"2:p1 a1", "2:p2 a2"},
         "2:a1 cE",
         "gehen _ Wir",
         "nach Hause",
         true},
        {"a full run up to the row's end pushes its last word back to the pool",
         {"2:p2 a2", "2:p3 a3"},
         "2:p1 c2",
         "_ Wir gehen",
         "nach Hause",
         true},
    };
    // For "Wir gehen _", taking Wir to the end moves gehen to position 1 and the empty slot to 2,
    // giving "gehen _ Wir". For "_ gehen nach Hause", inserting Wir at position 2 finds no empty
    // slot to its right, so "nach Hause" drops out to the pool; the empty slot on the left is not
    // used.
    for (const auto& t : toinen) {
        avaaLauseet();
        aja(t, 2);
    }
}

// Word placement keeps the row closed up, with the empty slots at the end. A drop therefore
// inserts, and the half of the label it hits decides the side. Given words cannot be dragged but
// do shift to make room. Dropping a placed word on the middle of its right neighbour exchanges the
// two, although "in front of the neighbour" would be where it already stands.
TEST_F(Pudotus, WordPlacementOnWordLabels) {
    const Tapaus tapaukset[] = {
        {"a pool word on a word's left half goes in front of it",
         {},
         "p5 a2<",
         "Ich fahre mit dem Bus _",
         "nach Hause",
         true},
        {"a pool word on a word's right half goes after it",
         {},
         "p5 a2>",
         "Ich mit fahre dem Bus _",
         "nach Hause",
         true},
        {"exactly at half counts as left",
         {},
         "p5 a2",
         "Ich fahre mit dem Bus _",
         "nach Hause",
         true},
        {"a pool word on an empty slot goes after the last word",
         {},
         "p6 a5",
         "Ich mit dem Bus nach Hause _",
         "fahre",
         true},
        {"the last slot while the one before is empty",
         {},
         "p5 a6",
         "Ich mit dem Bus fahre _",
         "nach Hause",
         true},
        {"the word before the empty last slot onto it",
         {"p5 a5"},
         "a5 a6",
         "Ich mit dem Bus fahre _",
         "nach Hause",
         false},
        {"two placed words change places",
         {"p5 a5", "p6 a6"},
         "a5 a6",
         "Ich mit dem Bus nach Hause fahre",
         "",
         true},
        {"a placed word in front of a given word takes it along",
         {"p5 a5"},
         "a5 a1<",
         "fahre Ich mit dem Bus _",
         "nach Hause",
         true},
        {"a placed word onto an empty slot goes after the last word",
         {"p5 a2<"},
         "a2 a6",
         "Ich mit dem Bus fahre _",
         "nach Hause",
         true},
        {"onto another task's row", {}, "p5 x1", "Ich mit dem Bus _ _", "fahre nach Hause", false},
    };
    for (const auto& t : tapaukset) {
        avaaSanat();
        aja(t);
    }
}

// The same closing-up rule for drops beside the labels. Unlike in sentence placement, a word
// dragged out of the row leaves no hole: "Ich fahre mit dem Bus _" becomes "Ich mit dem Bus _ _".
// A drop in the gap directly behind the word itself must not mark the task as changed.
TEST_F(Pudotus, WordPlacementOnTheCanvas) {
    const Tapaus tapaukset[] = {
        {"anywhere in the row's empty part lands after the last word",
         {},
         "p6 cE",
         "Ich mit dem Bus nach Hause _",
         "fahre",
         true},
        {"in the gap right behind itself changes nothing",
         {"p5 a2<"},
         "a2 c3",
         "Ich fahre mit dem Bus _",
         "nach Hause",
         false},
        {"outside the rows the words behind it close up",
         {"p5 a2<"},
         "a2 c0",
         "Ich mit dem Bus _ _",
         "fahre nach Hause",
         true},
        {"a pool word outside the rows stays",
         {},
         "p5 c0",
         "Ich mit dem Bus _ _",
         "fahre nach Hause",
         false},
        {"a given word is not dragged",
         {},
         "a1 c0",
         "Ich mit dem Bus _ _",
         "fahre nach Hause",
         false},
        {"in front of the first word", {}, "p6 c1", "nach Hause Ich mit dem Bus _", "fahre", true},
    };
    for (const auto& t : tapaukset) {
        avaaSanat();
        aja(t);
    }
}

// The rebuild moves words from label to label, so border, colour and draggability have to move
// with them. After the drop the row is "Ich fahre mit dem Bus _", and only position 2 may look
// like a word placed by the user.
TEST_F(Pudotus, TheRebuildMarksPlacedWordsAsTheCheckReadsThem) {
    avaaSanat();
    pudota("p5 a2<");
    for (int j = 1; j <= 6; ++j) {
        const auto& n = malli.Vastausnimike(1, j);
        const bool oma = j == 2;
        // A placed word has a border and can be dragged; the given ones cannot.
        EXPECT_EQ(n.Reunus, oma) << j;
        EXPECT_EQ(n.Raahattava, oma) << j;
        // Position 6 is the empty slot and is left out of the colour check, since it shows neither
        // kind of word.
        if (j <= 5) {
            EXPECT_EQ(n.Väri, oma ? placement::Nimikeväri::Sana : placement::Nimikeväri::Oikea)
                << j;
        }
    }
}

// The marker shows where a drop would land, so its places follow the drop rules: the middle of a
// gap, the middle of a slot, and nowhere for a target that takes no word.
TEST_F(Pudotus, InsertionMarkerOverTheCanvasAndTheLabels) {
    avaaLauseet();
    const auto& o = malli.Näyttö.Osoitin;
    const auto& kuva = malli.Näyttö.picPikku[1];
    // Kept as double so that the halves below are not cut before the final floor.
    const double MW = o.Leveys;
    const double väli = malli.Tiedot.Sanaväli;
    const auto& a3 = malli.Vastausnimike(1, 3);
    const auto& a6 = malli.Vastausnimike(1, 6);
    const double y = a3.Ylä + 1;
    struct Paikka {
        const char* nimi;
        double x, y;
        bool näkyy;
        double vasen;
    };
    // The marker's middle is put on the gap's middle. With a label at 1000, a word gap of 100 and
    // a marker 60 wide, the left edge is 1000 - 30 - 50 = 920, and the marker covers 920 to 980 in
    // the gap from 900 to 1000.
    const Paikka paikat[] = {
        {"in the gap before slot 3", a3.Vasen - 1.0, y, true,
         std::floor(a3.Vasen - MW / 2 - väli / 2)},
        {"right of the last slot", a6.Oikea() + 40.0, y, true,
         std::floor(a6.Vasen + a6.Leveys - MW / 2 + väli / 2)},
        {"on no row", 100, 0, false, 0},
    };
    for (const auto& p : paikat) {
        SCOPED_TRACE(p.nimi);
        malli.Hiiri_pohjan_yllä(p.x, p.y);
        EXPECT_EQ(o.Näkyvä, p.näkyy);
        // A hidden marker has no agreed position, so the rest is checked for visible ones.
        if (!p.näkyy) continue;
        EXPECT_EQ(o.Vasen, p.vasen);
        EXPECT_EQ(o.Ylä, std::floor(kuva.Ylä + 0.95 * kuva.Korkeus));
    }
    // Dragging a word of task 1 over task 2's row hides the marker.
    malli.Hiiri_pohjan_yllä(a3.Vasen - 1.0, y);
    // The source belongs to task 1 and the point to task 2. A drop there is refused, so the marker
    // must not offer it.
    malli.Raahaus_pohjan_yllä({true, PoolIndex(1, 2)}, malli.Vastausnimike(2, 1).Vasen + 10.0,
                              malli.Vastausnimike(2, 1).Ylä + 1.0);
    EXPECT_FALSE(o.Näkyvä);
    // Over an answer slot the marker is centred on it; over a fixed word it goes.
    malli.Nimike_liikkuu(AnswerIndex(1, 2), 0, 5, 5);
    const auto& a2 = malli.Vastausnimike(1, 2);
    EXPECT_TRUE(o.Näkyvä);
    EXPECT_EQ(o.Vasen, std::floor(a2.Leveys / 2.0 + a2.Vasen - MW / 2));
    malli.Nimike_liikkuu(AnswerIndex(1, 6), 0, 5, 5);
    EXPECT_FALSE(o.Näkyvä);
}

// In word placement the marker goes to one side of a word, depending on the half under the mouse.
// Empty slots give it no new place, so the previous one has to survive.
TEST_F(Pudotus, WordPlacementMarkerBesideTheLastWord) {
    avaaSanat();
    const auto& o = malli.Näyttö.Osoitin;
    const double MW = o.Leveys;
    const auto& bus = malli.Vastausnimike(1, 4);
    const auto& dem = malli.Vastausnimike(1, 3);
    // Right half of the last given word: as far right as half the gap to its left.
    malli.Nimike_liikkuu(AnswerIndex(1, 4), 0, static_cast<float>(bus.Leveys), 1);
    // The last word has no real gap on its right, so the one on its left serves as the measure.
    // Its half is rounded to even, while half the marker is floored separately: a marker 61 wide
    // counts as 30. Joining the two roundings could shift the result by one.
    const double g = platform::roundHalfEven((bus.Vasen - dem.Oikea()) / 2.0);
    EXPECT_EQ(o.Vasen, std::floor(bus.Vasen + bus.Leveys - std::floor(MW / 2) + g));
    EXPECT_TRUE(o.Näkyvä);
    // An empty slot changes the hints but leaves the marker.
    const double ennen = o.Vasen;
    malli.Nimike_liikkuu(AnswerIndex(1, 6), 0, 1, 1);
    EXPECT_EQ(o.Vasen, ennen);
    // Right of the row the last answer label is an empty slot: the marker stays.
    malli.Hiiri_pohjan_yllä(malli.Vastausnimike(1, 6).Oikea() + 40.0, bus.Ylä + 1.0);
    EXPECT_EQ(o.Vasen, ennen);
}

// A pool word shows its own hint and an answer slot shows the task's. A pool word without a hint
// gives an empty text and does not fall back on the task's hint.
TEST_F(Pudotus, HintsOfPoolWordsAndAnswerLabels) {
    QJsonArray osat = Osat("Er kommt");
    QJsonObject kommt = osat[1].toObject();
    kommt["vihje"] = "tulee";
    // toObject returned a copy, so the changed part has to be written back into the array.
    osat[1] = kommt;
    QJsonObject k = Kohta("Er kommt", osat);
    k["vihje"] = "Verbi toisena.";
    ASSERT_EQ(avaa(Harjoitus("lausesijoittelu", {k})), placement::Muunnos::Muunnettu);
    struct Tapaus {
        int nimike;
        const char* vihje;
        const char* rivi;
    };
    const Tapaus tapaukset[] = {
        {PoolIndex(1, 2), "vihje 2 'tulee' 0 0 0 -1", "rivi 'tulee' 0 -1 0"},
        {PoolIndex(1, 1), "vihje 1 '' 0 0 0 -1", "rivi '' 0 -1 0"},
        // An answer slot has a border in sentence placement.
        {AnswerIndex(1, 1), "vihje 3 'Verbi toisena.' 0 0 0 -1", "rivi 'Verbi toisena.' 0 0 -1"},
    };
    for (const auto& t : tapaukset) {
        // Emptied so that the size check counts the two entries of this one move.
        näkymä.vihjeet.clear();
        malli.Nimike_liikkuu(t.nimike, 0, 1, 1);
        ASSERT_EQ(näkymä.vihjeet.size(), 2);
        EXPECT_EQ(näkymä.vihjeet[0], t.vihje);
        EXPECT_EQ(näkymä.vihjeet[1], t.rivi);
        EXPECT_EQ(malli.Hiiren_nimike, t.nimike);
    }
}

// Walks through press, move and release. Nimike_liikkuu returns true when a drag is to start,
// which needs a pressed label and the left button.
TEST_F(Pudotus, PressingAndReleasingLabels) {
    avaaLauseet();
    // A press picks the task and only a Tag "1" label with the left button may drag.
    malli.Nimike_alas(PoolIndex(2, 1), 1, 10.4f, 20.6f);
    EXPECT_EQ(malli.Nykyinen_kohta, 2);
    EXPECT_EQ(malli.Painettu_nimike, PoolIndex(2, 1));
    // The press point is rounded, not cut: 20.6 becomes 21.
    EXPECT_EQ(malli.Hiiri_x, 10);
    EXPECT_EQ(malli.Hiiri_y, 21);
    EXPECT_FALSE(malli.Nimike_liikkuu(PoolIndex(2, 1), 2, 1, 1));
    EXPECT_TRUE(malli.Nimike_liikkuu(PoolIndex(2, 1), 1, 1, 1));
    // The drag is already under way after the first true, so further moves must not start it
    // again.
    EXPECT_FALSE(malli.Nimike_liikkuu(PoolIndex(2, 1), 1, 2, 2));
    malli.Nimike_ylös(PoolIndex(2, 1), 1);
    EXPECT_EQ(malli.Raahaus_käynnissä, 0);
    EXPECT_EQ(malli.Painettu_nimike, -1);
    // The answer slot is empty: pressing it still makes its task current, but Painettu_nimike
    // stays -1 and the move after it starts no drag.
    malli.Nimike_alas(AnswerIndex(1, 1), 1, 1, 1);
    EXPECT_EQ(malli.Nykyinen_kohta, 1);
    EXPECT_EQ(malli.Painettu_nimike, -1);
    EXPECT_FALSE(malli.Nimike_liikkuu(AnswerIndex(1, 1), 1, 1, 1));
}

// Two tasks and twenty give a low and a tall canvas, and the values cover both ends and the middle
// of the scroll range.
TEST_F(Pudotus, ScrollingStaysInsideTheCanvas) {
    struct Tapaus {
        int tehtäviä;
        std::int16_t arvo;
    };
    const Tapaus tapaukset[] = {{2, 0}, {2, 50}, {2, 100}, {20, 0}, {20, 50}, {20, 100}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(testing::Message() << t.tehtäviä << " tasks, value " << t.arvo);
        QJsonArray kohdat;
        for (int i = 0; i < t.tehtäviä; ++i)
            kohdat.append(Kohta("Er kommt.", Osat("Er kommt .")));
        ASSERT_EQ(avaa(Harjoitus("lausesijoittelu", kohdat)), placement::Muunnos::Muunnettu);
        const auto& m = malli.Näyttö.mitat;
        malli.Vieritys_muuttui(t.arvo);
        // The canvas never starts below the caption bar nor ends above the view's bottom
        // while it is taller than the view.
        EXPECT_LE(malli.Pohjan_yläreuna, m.Otsikkopalkin_ala);
        // With a caption bar ending at 300, a view 5000 high and a canvas of 12000, the canvas's
        // top may run from 300 down to 300 + 5000 - 12000 = -6700. A canvas that fits in the view
        // stays directly under the caption bar whatever the value is.
        if (m.Pohjan_korkeus > m.Vierityspalkin_korkeus)
            EXPECT_GE(malli.Pohjan_yläreuna + m.Pohjan_korkeus,
                      m.Otsikkopalkin_ala + m.Vierityspalkin_korkeus);
        else
            EXPECT_EQ(malli.Pohjan_yläreuna, m.Otsikkopalkin_ala);
    }
    // Making the last task current scrolls it into view.
    QJsonArray kohdat;
    for (int i = 0; i < 20; ++i)
        kohdat.append(Kohta("Er kommt.", Osat("Er kommt .")));
    ASSERT_EQ(avaa(Harjoitus("lausesijoittelu", kohdat)), placement::Muunnos::Muunnettu);
    // Pressing the canvas inside the last row makes that task current; the point is given in
    // canvas coordinates, ten below the thumbnail's top.
    malli.Pohja_alas(malli.Näyttö.picPikku[20].Ylä + 10.0);
    EXPECT_EQ(malli.Nykyinen_kohta, 20);
    const auto& ko = malli.Näyttö.kohtaosoitin;
    // The task marker's Ylä counts from the canvas's top. Adding Pohjan_yläreuna, which is
    // negative once the canvas has scrolled far enough, gives its place in the window.
    EXPECT_GE(ko.Ylä + malli.Pohjan_yläreuna, 0);
    EXPECT_LE(ko.Ylä + malli.Pohjan_yläreuna + ko.Korkeus,
              malli.Näyttö.mitat.Otsikkopalkin_ala + malli.Näyttö.mitat.Vierityspalkin_korkeus);
    EXPECT_GT(malli.Vierityksen_arvo, 0);
}

} // namespace
