/*
 * Tests the crossword generator in two ways. Fit checks write words straight into the generator's
 * grid, set its bounding box by hand and ask about one more word. The other tests run the whole
 * generation and judge the result by rules, not by one expected layout: tarkista_asettelu rebuilds
 * the cells from the placed words and names the first broken rule. Word lists come from the demo
 * exercises' sources, a fixed pool or short hand-made sets, and their element 0 is an unused
 * placeholder.
 */
#include "fixture.h"

#include "builder/builder.h"
#include "platform/cp1252.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <set>

using namespace crossword;
using crossword_tests::Ristikko;
using crossword_tests::sanalista;

namespace {

// A word written into the scratch grid before the question.
struct Kirjoitus {
    const char* sana;
    int suunta; // 1 down, 2 across
    int x;
    int y;
};

Sanan_suunta suunta(int s) {
    return s == 1 ? Sanan_suunta::Pysty : Sanan_suunta::Vaaka;
}

TEST_F(Ristikko, FitRulesOnHandBuiltGrids) {
    const std::vector<Kirjoitus> haus = {{"HAUS", 1, 10, 10}}; // down, rows 10..13
    // In order: width, height, left column, top row. HAUS down from (10, 10) takes one column and
    // four rows.
    const Ristikkogeneraattori::Rajaus haus_laatikko{1, 4, 10, 10};
    // The coordinates settle each case: BAD across from column 9 puts its A on HAUS's A at (10,
    // 11), while BED would put an E there. Setting the box by hand reaches the size limits without
    // filling the grid: 24 columns from 10 end at 33, so BA from 9 makes 25 and passes, while CBA
    // from 8 makes 26 and fails. Rows work alike: 22 from 10 end at 31, so a start at 9 gives 23
    // and one at 8 gives 24.
    struct Tapaus {
        const char* mitä;
        std::vector<Kirjoitus> ruudukko;
        Ristikkogeneraattori::Rajaus laatikko;
        Kirjoitus kysymys;
        bool mahtuu;
    } tapaukset[] = {
        {"crossing an inner letter", haus, haus_laatikko, {"BAD", 2, 9, 11}, true},
        {"starting on the crossing", haus, haus_laatikko, {"AD", 2, 10, 11}, true},
        {"ending on the crossing", haus, haus_laatikko, {"DUS", 2, 8, 12}, false}, // U is not S
        {"ending on the crossing letter", haus, haus_laatikko, {"DU", 2, 9, 12}, true},
        {"a different letter in a cell", haus, haus_laatikko, {"BED", 2, 9, 11}, false},
        {"column 0", {}, {}, {"AB", 2, 0, 5}, false},
        {"row 0", {}, {}, {"AB", 1, 5, 0}, false},
        {"past the right edge", {}, {}, {"ABC", 2, 98, 5}, false},
        {"past the bottom edge", {}, {}, {"ABC", 1, 5, 78}, false},
        {"a letter right before the word", haus, haus_laatikko, {"ST", 1, 10, 14}, false},
        {"a letter right after the word", haus, haus_laatikko, {"XH", 1, 10, 8}, false},
        {"down beside a word down", haus, haus_laatikko, {"OX", 1, 11, 10}, false},
        {"across under a word across",
         {{"ABC", 2, 20, 20}},
         {3, 1, 20, 20},
         {"DEF", 2, 20, 21},
         false},
        {"across over a word across",
         {{"ABC", 2, 20, 20}},
         {3, 1, 20, 20},
         {"DEF", 2, 22, 19},
         false},
        {"across clear of every word", haus, haus_laatikko, {"XY", 2, 12, 11}, true},
        {"across right after a letter of a word down",
         haus,
         haus_laatikko,
         {"XY", 2, 11, 11},
         false},
        {"across beside a word down, no crossing",
         {{"AB", 1, 20, 20}},
         {1, 2, 20, 20},
         {"XY", 2, 20, 19},
         false},
        // A crossing cell (written down and across) under an inner letter.
        {"a crossing under an inner letter",
         {{"C", 1, 21, 21}, {"C", 2, 21, 21}},
         {1, 1, 21, 21},
         {"XYZ", 2, 20, 20},
         false},
        {"a crossing under the first letter",
         {{"C", 1, 20, 21}, {"C", 2, 20, 21}},
         {1, 1, 20, 21},
         {"XYZ", 2, 20, 20},
         false},
        {"the box grows to 25 columns", haus, {24, 4, 10, 10}, {"BA", 2, 9, 11}, true},
        {"the box would be 26 columns", haus, {24, 4, 10, 10}, {"CBA", 2, 8, 11}, false},
        {"the box grows to 23 rows", {{"AB", 2, 10, 10}}, {2, 22, 10, 10}, {"XA", 1, 10, 9}, true},
        {"the box would be 24 rows",
         {{"AB", 2, 10, 10}},
         {2, 22, 10, 10},
         {"YXA", 1, 10, 8},
         false},
    };
    const auto sanat = sanalista({});
    platform::Random satunnainen;
    for (const auto& t : tapaukset) {
        // Each case has a generator of its own, since a fitting word changes the box.
        Ristikkogeneraattori g(sanat, satunnainen);
        g.Tyhjennä();
        for (const auto& k : t.ruudukko)
            g.Kirjoita_sana(0, QString::fromUtf8(k.sana), suunta(k.suunta), k.x, k.y);
        g.Laatikko() = t.laatikko;
        // `auto` makes a copy here, not a reference, so these values stay as they were while the
        // question may change the box itself.
        const auto ennen = g.Laatikko();
        const bool mahtuu = g.Mahtuuko_sana(QString::fromUtf8(t.kysymys.sana),
                                            suunta(t.kysymys.suunta), t.kysymys.x, t.kysymys.y);
        EXPECT_EQ(mahtuu, t.mahtuu) << t.mitä;
        if (!mahtuu) {
            // A refusal changes nothing.
            EXPECT_EQ(g.Laatikko().Leveys, ennen.Leveys) << t.mitä;
            EXPECT_EQ(g.Laatikko().Korkeus, ennen.Korkeus) << t.mitä;
        }
    }
}

TEST_F(Ristikko, AFittingWordGrowsTheBoxInItsOwnDirection) {
    const auto sanat = sanalista({});
    platform::Random satunnainen;
    Ristikkogeneraattori g(sanat, satunnainen);
    g.Kirjoita_sana(0, QStringLiteral("HAUS"), Sanan_suunta::Pysty, 10, 10);
    g.Laatikko() = {1, 4, 10, 10};
    // BAD covers columns 9 to 11 on row 11. The box's left edge moves from 10 to 9 and its width
    // from 1 to 3; row 11 already lies within rows 10 to 13, so top and height stay.
    ASSERT_TRUE(g.Mahtuuko_sana(QStringLiteral("BAD"), Sanan_suunta::Vaaka, 9, 11));
    EXPECT_EQ(g.Laatikko().Vasen, 9);
    EXPECT_EQ(g.Laatikko().Leveys, 3);
    EXPECT_EQ(g.Laatikko().Ylä, 10);
    EXPECT_EQ(g.Laatikko().Korkeus, 4);
}

// ---- The property sweep ------------------------------------------------------

struct Solu {
    QChar kirjain;
    int pysty = 0; // word number + 1 of the word down through it
    // Both numbers are indexes into the layout, whose words start at element 1, so 0 means no word
    // in that direction.
    int vaaka = 0;
};

// Checks every rule a generated layout must keep; returns the first broken one.
std::string tarkista_asettelu(const Sijoitetut_sanat& s, const std::vector<Ristikkosana>& sanat) {
    // The first pass writes every word into this map and checks words and crossings; the second
    // needs the finished map to look at neighbouring cells.
    std::map<std::pair<int, int>, Solu> solut;
    int vasen = 1000, ylä = 1000, oikea = -1000, ala = -1000;
    std::set<QString> nähdyt;
    for (size_t i = 1; i < s.size(); ++i) {
        const Sijoitettu_sana& w = s[i];
        const QString odotettu = Ristikon_sana(sanat.at(static_cast<size_t>(w.Sananumero)).Sana);
        if (w.Kirjaimet != odotettu) return "letters are not the cut, trimmed word";
        if (w.Kirjaimet.size() < 2 || w.Kirjaimet.size() > 24) return "word length";
        // Compared in upper case, so "Haus" and "HAUS" count as one word.
        if (!nähdyt.insert(platform::upper1252(w.Kirjaimet)).second) return "a word placed twice";
        if (i == 1 && w.Suunta != Sanan_suunta::Pysty) return "first word not down";
        const bool vaaka = w.Suunta == Sanan_suunta::Vaaka;
        const int L = static_cast<int>(w.Kirjaimet.size());
        for (int k = 0; k < L; ++k) {
            const std::pair<int, int> p{vaaka ? w.Sarake + k : w.Sarake,
                                        vaaka ? w.Rivi : w.Rivi + k};
            Solu& c = solut[p];
            // A cell may be used twice only by one word down and one across, and with the same
            // letter.
            if (c.pysty || c.vaaka) {
                if (c.kirjain != w.Kirjaimet[k]) return "letters differ at a crossing";
                if ((vaaka && c.vaaka) || (!vaaka && c.pysty))
                    return "two words in one direction share a cell";
            }
            c.kirjain = w.Kirjaimet[k];
            (vaaka ? c.vaaka : c.pysty) = static_cast<int>(i);
            vasen = std::min(vasen, p.first);
            oikea = std::max(oikea, p.first);
            ylä = std::min(ylä, p.second);
            ala = std::max(ala, p.second);
        }
    }
    // An empty layout keeps every rule; it has to leave here, as the start values of the four
    // edges would fail the next check.
    if (s.size() <= 1) return {};
    if (vasen != 1 || ylä != 1) return "layout does not start at column 1, row 1";
    if (oikea - vasen + 1 > 25 || ala - ylä + 1 > 23) return "layout larger than 25 x 23";
    // Asks with `count` because `[]` would create the cell and make an empty place look taken.
    // Below, `[]` is used only for cells known to exist.
    const auto varattu = [&](int x, int y) { return solut.count({x, y}) > 0; };
    for (size_t i = 1; i < s.size(); ++i) {
        const Sijoitettu_sana& w = s[i];
        const bool vaaka = w.Suunta == Sanan_suunta::Vaaka;
        const int L = static_cast<int>(w.Kirjaimet.size());
        const int dx = vaaka ? 1 : 0, dy = vaaka ? 0 : 1;
        // The cell before the first letter and the one after the last, along the word's direction:
        // BAD across from column 9 must leave columns 8 and 12 of its row empty.
        if (varattu(w.Sarake - dx, w.Rivi - dy) || varattu(w.Sarake + dx * L, w.Rivi + dy * L))
            return "a letter right before or after a word";
        bool risteää_aiempaa = false;
        for (int k = 0; k < L; ++k) {
            const int x = w.Sarake + dx * k, y = w.Rivi + dy * k;
            const Solu& c = solut[{x, y}];
            const int toinen = vaaka ? c.pysty : c.vaaka;
            // Only a word placed earlier counts. With every later word crossing an earlier one,
            // the whole layout hangs together.
            if (toinen && toinen < static_cast<int>(i)) risteää_aiempaa = true;
            // A letter beside the word belongs to a word that crosses it right here.
            for (const int puoli : {-1, 1}) {
                // Steps sideways from the word: above and below for a word across, left and right
                // for a word down.
                const int sx = x + dy * puoli, sy = y + dx * puoli;
                if (!varattu(sx, sy)) continue;
                const Solu& n = solut[{sx, sy}];
                // The neighbour has to belong to the word that crosses at this very cell. With
                // HAUS down through the A of BAD, the H above and the U below that A carry HAUS's
                // index and pass; a letter above the D finds no crossing word at D to match and
                // fails. 0 means that the neighbour runs only parallel to the word.
                const int sivusana = vaaka ? n.pysty : n.vaaka;
                if (sivusana == 0 || sivusana != toinen) return "words touch beside a crossing";
            }
        }
        if (i >= 2 && !risteää_aiempaa) return "a later word crosses no earlier word";
    }
    return {};
}

std::vector<Ristikkosana> demolista(const QString& tiedosto) {
    QFile f(QStringLiteral(OPSARO_DEMO_DIR) + QStringLiteral("/harjoitukset/") + tiedosto);
    // EXPECT rather than ASSERT, because an ASSERT cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << tiedosto.toStdString();
    const auto aineisto = builder::exerciseFromJson(QJsonDocument::fromJson(f.readAll()).object());
    return Ristikkosanat_aineistosta(aineisto, 0);
}

// Word lists made of German-like words drawn from a fixed pool.
std::vector<Ristikkosana> satunnaislista(std::mt19937& g, int koko) {
    // Among them are hard cases: words with a note in brackets, an inner blank, outer blanks, a
    // single letter, a word of 34 letters, and "haus" beside "  Haus ", which differs from it only
    // in case once trimmed.
    static const char* const pooli[] = {"Apfel",
                                        "Birne",
                                        "Brot",
                                        "Butter",
                                        "Käse",
                                        "Milch",
                                        "Wasser",
                                        "Saft",
                                        "Kaffee",
                                        "Tee",
                                        "Zucker",
                                        "Salz",
                                        "Pfeffer",
                                        "Suppe",
                                        "Fleisch",
                                        "Fisch",
                                        "Ei",
                                        "Kuchen",
                                        "Straße",
                                        "Fuß",
                                        "Mädchen",
                                        "Tür",
                                        "Fenster",
                                        "Schule",
                                        "Lehrer",
                                        "Heft",
                                        "Stift",
                                        "Tafel",
                                        "Hund",
                                        "Katze",
                                        "Maus",
                                        "Vogel",
                                        "Pferd",
                                        "Kuh",
                                        "Schwein",
                                        "Baum",
                                        "Blume",
                                        "Wiese",
                                        "Wald",
                                        "Berg",
                                        "See",
                                        "Fluss",
                                        "Meer",
                                        "Sonne",
                                        "Mond",
                                        "Stern",
                                        "Regen",
                                        "Schnee",
                                        "Wind",
                                        "gehen (ging)",
                                        "kommen (kam)",
                                        "zu Hause",
                                        "Guten Tag",
                                        "Bahnhof",
                                        "Flughafen",
                                        "Krankenhaus",
                                        "Rathaus",
                                        "Kirche",
                                        "Brücke",
                                        "Straßenbahn",
                                        "xy",
                                        "Q",
                                        "Donaudampfschifffahrtsgesellschaft",
                                        "  Haus ",
                                        "haus"};
    const int n = static_cast<int>(std::size(pooli));
    std::vector<int> j(static_cast<size_t>(n));
    std::iota(j.begin(), j.end(), 0);
    std::shuffle(j.begin(), j.end(), g);
    std::vector<Ristikkosana> lista(1);
    // Taking the first `koko` of the shuffled indexes draws each pool entry at most once; a size
    // beyond the pool gives the whole pool.
    for (int i = 0; i < koko && i < n; ++i) {
        Ristikkosana s;
        s.Sana = QString::fromUtf8(pooli[j[static_cast<size_t>(i)]]);
        s.Vihje = QStringLiteral("vihje %1").arg(i);
        lista.push_back(s);
    }
    return lista;
}

TEST_F(Ristikko, GeneratedLayoutsKeepTheRulesOverManySeeds) {
    std::vector<std::pair<std::string, std::vector<Ristikkosana>>> listat = {
        {"GER003", demolista(QStringLiteral("GER003.json"))},
        {"GER019", demolista(QStringLiteral("GER019.json"))},
        {"GER020", demolista(QStringLiteral("GER020.json"))},
    };
    // One generator with a fixed seed feeds all the random lists in turn, so they repeat from run
    // to run; adding or removing a size changes the lists drawn after it.
    std::mt19937 g(20260105);
    for (const int koko : {1, 2, 5, 10, 14, 20, 30, 40, 60})
        listat.emplace_back("random " + std::to_string(koko), satunnaislista(g, koko));

    for (const auto& [nimi, sanat] : listat) {
        // Words that cannot be placed, such as a single letter, are counted too: the 70 % is of
        // the whole list.
        const int n = static_cast<int>(sanat.size()) - 1;
        int onnistui = 0;
        for (std::uint32_t siemen = 1; siemen <= 60; ++siemen) {
            platform::Random satunnainen;
            satunnainen.seed(siemen);
            Ristikkogeneraattori gen(sanat, satunnainen);
            const bool ok = gen.Luo_ristikko();
            const int p = gen.Sijoitettujen_määrä();
            if (ok) {
                ++onnistui;
                EXPECT_GE(p, 1) << nimi;
                // Seventy percent in whole numbers: of 16 words 12 are enough (120 against 112)
                // and 11 are not (110).
                EXPECT_GE(10 * p, 7 * n) << nimi << " seed " << siemen;
                EXPECT_LE(p, 35) << nimi;
                EXPECT_EQ(tarkista_asettelu(gen.Sijoitetut(), sanat), "")
                    << nimi << " seed " << siemen;
            } else {
                // A failure has to have one of three grounds: nothing placed, too few words, or
                // more than 35.
                EXPECT_TRUE(p == 0 || 10 * p < 7 * n || p > 35) << nimi << " seed " << siemen;
            }
        }
        // With 51 words 36 are needed (360 against 357), one over the limit; with 50 words 35
        // would still do.
        if (n > 50) {
            EXPECT_EQ(onnistui, 0) << nimi << ": 70 % of over 50 words is over 35";
        }
        if (nimi == "GER003" || nimi == "GER019") {
            EXPECT_GT(onnistui, 30) << nimi << " should usually come together";
        }
        // No second word can cross the first, so at most one word stands, and one of five is 10
        // against 35.
        if (nimi == "GER020") {
            EXPECT_EQ(onnistui, 0) << "its words share no letter";
        }
    }
}

TEST_F(Ristikko, NoWordStandsTwiceWhateverItsCase) {
    // Twins that differ only in case; a deferred twin used to be placed
    // later beside the other one.
    const std::vector<std::pair<const char*, std::vector<const char*>>> listat = {
        {"Schule and SCHULE",
         {"Schule", "SCHULE", "Lehrer", "Tafel", "Heft", "SCHAL", "LEHRE", "Stuhl", "Buch"}},
        {"Haus and haus",
         {"Haus", "haus", "Maus", "Hase", "USA", "Sahne", "Tasse", "suchen", "HAUT"}},
        {"three of one word",
         {"Apfel", "APFEL", "apfel", "Pferd", "Felder", "ELF", "Lampe", "Esel", "PFAD"}},
        {"twins with a note",
         {"Straße (f)", "STRASSE", "straße", "Tasse", "Rose", "SEE", "Strand", "Maß"}},
    };
    for (const auto& [nimi, sanat_c] : listat) {
        std::vector<Ristikkosana> sanat(1);
        for (const char* c : sanat_c) {
            Ristikkosana r;
            r.Sana = QString::fromUtf8(c);
            r.Vihje = QStringLiteral("vihje");
            sanat.push_back(r);
        }
        for (std::uint32_t siemen = 1; siemen <= 200; ++siemen) {
            platform::Random satunnainen;
            satunnainen.seed(siemen);
            Ristikkogeneraattori g(sanat, satunnainen);
            // The return value is left aside: no word may stand twice, whether or not the run
            // reaches the 70 %.
            g.Luo_ristikko();
            std::set<QString> nähdyt;
            for (size_t i = 1; i < g.Sijoitetut().size(); ++i)
                EXPECT_TRUE(nähdyt.insert(platform::upper1252(g.Sijoitetut()[i].Sana)).second)
                    << nimi << ", seed " << siemen << ": " << g.Sijoitetut()[i].Sana.toStdString()
                    << " twice";
        }
    }
}

TEST_F(Ristikko, SeventyPercentOfTenWordsIsEnough) {
    // Seven words that cross, and isolated words whose letters no other word has.
    const auto lista = [](int erillisiä) {
        std::vector<Ristikkosana> l = sanalista({{"Banane", ""},
                                                 {"Ananas", ""},
                                                 {"Sahne", ""},
                                                 {"Hase", ""},
                                                 {"Nase", ""},
                                                 {"Esel", ""},
                                                 {"Blase", ""}});
        // Their letters occur neither in the seven words above nor in one another, so such a word
        // can never cross. `erillisiä` can be at most 4.
        const char* const erilliset[] = {"qxq", "vwv", "jjy", "ööö"};
        for (int i = 0; i < erillisiä; ++i) {
            Ristikkosana s;
            s.Sana = QString::fromUtf8(erilliset[i]);
            l.push_back(s);
        }
        return l;
    };
    // Counts the seeds that succeed, so that the test cannot pass without having checked a single
    // crossword.
    int seitsemän = 0;
    for (std::uint32_t siemen = 1; siemen <= 40; ++siemen) {
        const auto kolme_erillistä = lista(3); // 7 of 10 can be placed
        const auto neljä_erillistä = lista(4); // at most 7 of 11: under 70 %
        platform::Random a;
        a.seed(siemen);
        Ristikkogeneraattori kolme(kolme_erillistä, a);
        if (kolme.Luo_ristikko()) {
            ++seitsemän;
            // Exactly 7: fewer is under 70 %, and the three isolated words cannot join.
            EXPECT_EQ(kolme.Sijoitettujen_määrä(), 7);
        }
        // The same seed again; here 7 placed words give 70 against 77, so no run may succeed.
        platform::Random b;
        b.seed(siemen);
        Ristikkogeneraattori neljä(neljä_erillistä, b);
        EXPECT_FALSE(neljä.Luo_ristikko()) << "seed " << siemen;
    }
    EXPECT_GT(seitsemän, 0);
}

TEST_F(Ristikko, NoUsableWordGivesNoCrossword) {
    // Four ways to have no usable word: no word at all, an empty one, a bare note with a single
    // letter, and 34 letters where 24 is the longest allowed.
    const std::vector<std::vector<Ristikkosana>> listat = {
        sanalista({}),
        sanalista({{"", "tyhjä"}}),
        sanalista({{"(nur)", "huomautus"}, {"a", "kirjain"}}),
        sanalista({{"Donaudampfschifffahrtsgesellschaft", "liian pitkä"}}),
    };
    for (const auto& sanat : listat) {
        platform::Random satunnainen;
        Ristikkogeneraattori g(sanat, satunnainen);
        EXPECT_FALSE(g.Luo_ristikko()) << sanat.size();
        EXPECT_EQ(g.Sijoitettujen_määrä(), 0);
    }
}

TEST_F(Ristikko, AWordTallerThanTheBoxIsNeverTheFirstWord) {
    // 24 letters fit across but not down.
    const auto sanat = sanalista({{"Abcdefghijklmnopqrstuvwx", ""}, {"xa", ""}});
    for (std::uint32_t siemen = 1; siemen <= 20; ++siemen) {
        platform::Random satunnainen;
        satunnainen.seed(siemen);
        Ristikkogeneraattori g(sanat, satunnainen);
        // A seed that fails is passed over. Success takes both words, as one of two is 10 against
        // 14, so the long word stands in each layout checked here, and across, because its 24
        // letters exceed the 23 rows.
        if (!g.Luo_ristikko()) continue;
        EXPECT_EQ(tarkista_asettelu(g.Sijoitetut(), sanat), "") << siemen;
        // The first word has to run down, which leaves only "xa" for that place.
        EXPECT_EQ(g.Sijoitetut()[1].Kirjaimet, "xa");
    }
}

} // namespace
