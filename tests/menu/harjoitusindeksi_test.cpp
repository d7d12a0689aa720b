// The exercise index, the menu paths and the level-code test.
#include "fixture.h"

#include "menu/harjoitusindeksi.h"
#include "menu/valikkotiedostot.h"
#include "menu/valikkotila.h"
#include "startup/konteksti.h"

using namespace menu;

namespace {

struct R {
    const char* teksti;
    int kohde;
    bool harjoitus;
};

// A menu tree from its menus' rows, menu 0 first.
Valikkotaulu puu(std::initializer_list<std::initializer_list<R>> valikot) {
    Valikkotaulu t;
    for (const auto& v : valikot) {
        std::vector<Valikkokohta> rivit(1);
        for (const R& r : v)
            rivit.push_back({QString::fromUtf8(r.teksti), static_cast<std::int16_t>(r.kohde),
                             r.harjoitus ? std::int16_t(-1) : std::int16_t(0)});
        t.Rivimäärät.push_back(static_cast<std::int16_t>(rivit.size() - 1));
        t.Rivien_enimmäismäärä =
            std::max(t.Rivien_enimmäismäärä, static_cast<std::int16_t>(rivit.size() - 1));
        t.Rivit.push_back(std::move(rivit));
    }
    t.Viimeinen_valikko = static_cast<std::int16_t>(t.Rivit.size() - 1);
    return t;
}

} // namespace

struct Harjoitusindeksit : Valikkoasennus {};

TEST_F(Harjoitusindeksit, IndexPointsAtTheLaterRowOfANumber) {
    harjoitukset({{5, "A", "X"}, {2, "A", "X"}, {5, "K", "X"}, {-3, "A", "X"}});
    Luo_harjoitusindeksi();
    ASSERT_EQ(menu::Valikon_tila().Harjoitusindeksi.size(), 6u);
    const std::int32_t odotus[] = {0, 0, 2, 0, 0, 3};
    for (int n = 0; n <= 5; ++n)
        EXPECT_EQ(menu::Valikon_tila().Harjoitusindeksi[static_cast<size_t>(n)], odotus[n]) << n;
    // Numbers outside the index, negative ones included, give position 0.
    for (int n : {-3, 6, 32767})
        EXPECT_EQ(Harjoituksen_paikka(n), 0) << n;
}

TEST_F(Harjoitusindeksit, PathsLeadFromTheTopColumnToTheExercise) {
    startup::Konteksti().Tasokoodit = "A AK KA";
    harjoitukset({{1, "A", "X"}, {2, "K", "X"}, {3, "AK", "X"}, {4, "A", "X"}, {9, "A", "X"}});
    menu::Valikon_tila().Valikot = puu({
        {{"Luku 1", 1, false}, {"Luku 2", 2, false}},
        {{"h1", 1, true}, {"Ali", 3, false}, {"h2", 2, true}},
        {{"h3", 3, true}, {"h1 toiseen kertaan", 1, true}},
        {{"h4", 4, true}, {"h3 syvemmällä", 3, true}},
    });
    Luo_harjoituspolut();
    ASSERT_EQ(menu::Valikon_tila().Harjoituspolut.size(), 6u);
    const char* odotus[] = {
        "",       // position 0 never has a path
        "1.1.",   // the first occurrence in menu order, then row order
        "",       // its level is not chosen, though it is in the tree
        "2.1.",   // menu 2 comes before menu 3
        "1.2.1.", // through the sub-menu opened from menu 1
        "",       // in no menu
    };
    for (size_t i = 0; i < menu::Valikon_tila().Harjoituspolut.size(); ++i)
        EXPECT_EQ(menu::Valikon_tila().Harjoituspolut[i], QString::fromUtf8(odotus[i])) << i;
}

TEST_F(Harjoitusindeksit, ChainsBeyondTheColumnsOrInACircleGetNoPath) {
    startup::Konteksti().Tasokoodit = "A";
    harjoitukset({{1, "A", "X"}, {2, "A", "X"}, {3, "A", "X"}});
    // Exercise 1 lies five menus down: six path elements for five columns.
    // Exercise 2 lies four down: five elements, the most there is room for.
    // Exercise 3's first occurrence hangs under two menus that open each other;
    // the search gives it up and finds it again in a later menu.
    menu::Valikon_tila().Valikot = puu({
        {{"a", 1, false}, {"x", 8, false}},
        {{"b", 2, false}},
        {{"c", 3, false}},
        {{"d", 4, false}},
        {{"e", 5, false}, {"h2", 2, true}},
        {{"h1", 1, true}},
        {{"kehä", 7, false}, {"h3", 3, true}},
        {{"kehä", 6, false}},
        {{"h3", 3, true}},
    });
    Luo_harjoituspolut();
    EXPECT_EQ(menu::Valikon_tila().Harjoituspolut[1], "");
    EXPECT_EQ(menu::Valikon_tila().Harjoituspolut[2], "1.1.1.1.2.");
    EXPECT_EQ(menu::Valikon_tila().Harjoituspolut[3], "2.1.");
}

TEST_F(Harjoitusindeksit, LevelCodesCompareAsWholeTokens) {
    startup::Konteksti().Tasokoodit = " K AK KA EK KE";
    struct {
        const char* koodi;
        const char* lista;
        bool tulos;
    } tapaukset[] = {
        {"AK", "A AK KA", true}, {"K", "AK KA", false},   {"A", "A AK KA", true},
        {"KA", "A AK KA", true}, {"a", "A AK KA", false}, {"", "A  K", true},
        {"", "A K", false},      {"K", "", true},         {"A", "", false},
        {"", "", true}, // the selection of level 2 alone begins with a blank
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(OnkoKoodiListassa(QString::fromUtf8(t.koodi), QString::fromUtf8(t.lista)),
                  t.tulos)
            << '"' << t.koodi << "\" in \"" << t.lista << '"';
}
