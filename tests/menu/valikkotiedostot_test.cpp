// The menu tree, level table and exercise-type table files, and their damage.
#include "fake_contracts.h"
#include "fixture.h"

#include "menu/valikkotiedostot.h"
#include "menu/valikkotila.h"
#include "platform/record.h"
#include "startup/konteksti.h"

using namespace menu;
using testing_support::ProcessEnded;

namespace {

// Decodes the literals as UTF-8, which the ä and ö in them need. L({""}) yields a list of one
// empty line, not an empty list, and the tests below rely on that difference.
QStringList L(std::initializer_list<const char*> rivit) {
    QStringList l;
    for (const char* r : rivit)
        l << QString::fromUtf8(r);
    return l;
}

} // namespace

// Adds nothing to its base and gives these tests their own suite name.
struct Valikkotiedostot : Valikkoasennus {};

TEST_F(Valikkotiedostot, TreeRowsTargetsAndExerciseMarks) {
    // Menu 0 with a sub-menu row and two exercise rows, menu 1 with three rows
    // whose marks only count when exactly "#TRUE#"; lines after the last block
    // are ignored.
    const QStringList rivit = L({"1",
                                 "4",
                                 "3",
                                 " Substantiivit ",
                                 "1",
                                 "",
                                 "Harjoitus",
                                 "7",
                                 "#TRUE#",
                                 "Toinen",
                                 "8",
                                 "#TRUE#",
                                 "3",
                                 "a",
                                 "1",
                                 "#true#",
                                 "b",
                                 "0",
                                 "#TRUE# ",
                                 "c",
                                 "0",
                                 "#FALSE#",
                                 "ylimääräinen",
                                 "rivi"});
    // The first line is the highest menu number, not a count, so "1" announces menus 0 and 1. The
    // second line is the row capacity of a menu. Each menu then gives its row count and three
    // lines a row: text, target, mark.
    const Valikkotaulu puu = Tulkitse_valikkopuu(rivit);
    EXPECT_EQ(puu.Viimeinen_valikko, 1);
    EXPECT_EQ(puu.Rivien_enimmäismäärä, 4);
    EXPECT_EQ(puu.Rivimäärä(0), 3);
    EXPECT_EQ(puu.Rivimäärä(1), 3);
    // Menu, row counted from 1, then the expected text, target and exercise mark. A row marked as
    // an exercise reads -1, any other row 0. Exercise targets such as 7 and 8 may exceed the last
    // menu number, as they name no menu.
    struct Odotus {
        int m, r;
        const char* teksti;
        int kohde, harjoitus;
    } odotukset[] = {
        {0, 1, " Substantiivit ", 1, 0}, // taken unchanged, blanks and all
        {0, 2, "Harjoitus", 7, -1},
        {0, 3, "Toinen", 8, -1},
        {1, 1, "a", 1, 0}, // "#true#": another case
        {1, 2, "b", 0, 0}, // "#TRUE#" with a blank after it
        {1, 3, "c", 0, 0}, // target 0 points at menu 0
        {0, 0, "", 0, 0},  // row 0 is never filled
        {1, 4, "", 0, 0},  // rows past the count are empty
        {2, 1, "", 0, 0},  // and so is a menu that does not exist
    };
    for (const Odotus& o : odotukset) {
        SCOPED_TRACE(testing::Message() << o.m << "." << o.r);
        // Reading outside the filled rows is allowed and gives an empty row, so the last three
        // cases need no guard.
        EXPECT_EQ(puu(o.m, o.r).Teksti, QString::fromUtf8(o.teksti));
        EXPECT_EQ(puu(o.m, o.r).Kohde, o.kohde);
        EXPECT_EQ(puu(o.m, o.r).On_harjoitus, o.harjoitus);
    }
    // What the builder writes reads back the same.
    const Valikkotaulu takaisin = Tulkitse_valikkopuu(Kirjoita_valikkopuu(puu));
    // Compares parsed rows, not file lines: a mark such as "#true#" has already become 0 and need
    // not come back in its old spelling.
    for (int m = 0; m <= 1; ++m)
        for (int r = 1; r <= 3; ++r) {
            EXPECT_EQ(takaisin(m, r).Teksti, puu(m, r).Teksti);
            EXPECT_EQ(takaisin(m, r).Kohde, puu(m, r).Kohde);
            EXPECT_EQ(takaisin(m, r).On_harjoitus, puu(m, r).On_harjoitus);
        }
}

TEST_F(Valikkotiedostot, DamagedFilesAreFaultsNotCrashes) {
    // The cases break one rule at a time. With a capacity of 1 and a count of 2, all six row lines
    // are present, so only the capacity can cause the refusal. Target 5 with an empty mark is a
    // menu number, and menu 0 is the only one there. 99999 exceeds 32767, the largest signed
    // 16-bit value.
    struct Tapaus {
        const char* miksi;
        QStringList rivit;
    } tapaukset[] = {
        {"empty file", L({""})},
        {"no capacity line", L({"0"})},
        {"no menus", L({"-1", "3"})},
        {"negative capacity", L({"0", "-2", "0"})},
        {"count line missing", L({"1", "2", "0"})},
        {"rows past the last line", L({"0", "2", "2", "a", "1", "#TRUE#", "b"})},
        {"more rows than the capacity", L({"0", "1", "2", "a", "1", "#TRUE#", "b", "2", "#TRUE#"})},
        {"negative row count", L({"0", "1", "-1"})},
        {"sub-menu row naming no menu", L({"0", "1", "1", "a", "5", ""})},
        {"negative sub-menu target", L({"0", "1", "1", "a", "-1", ""})},
        {"number beyond 16 bits", L({"0", "99999", "0"})},
        {"huge menu count", L({"32000", "32000", "0"})},
    };
    // Only RecordError counts as a pass; another exception or a normal return fails the case and
    // prints its reason.
    for (const Tapaus& t : tapaukset)
        EXPECT_THROW(Tulkitse_valikkopuu(t.rivit), platform::RecordError) << t.miksi;
}

TEST_F(Valikkotiedostot, DamagedMenuFileEndsWithTheDataFileMessage) {
    // Must exist before the load, because it counts the saves made while the program is ending.
    testing_support::ExitRecorder lopetus;
    // Announces two rows, which need six lines, but holds the three lines of one row.
    kirjoita("2_A.var", L({"0", "1", "2", "a", "1", "#TRUE#"}));
    EXPECT_THROW(Lataa_valikkopuu(data + "2_A.var"), ProcessEnded);
    // An assertion rather than an expectation: the lines below index the first message and must
    // not run when there is none.
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_TRUE(viestit.shown[0].text.startsWith("Ohjelmatiedoston avauksessa tapahtui virhe!"));
    // The message gives the bare file name, although the load was called with the full path.
    EXPECT_TRUE(viestit.shown[0].text.contains("Tiedosto 2_A.var voi olla varattu tai vioittunut"));
    EXPECT_TRUE(viestit.shown[0].text.endsWith("Ohjelman suoritus lopetetaan."));
    EXPECT_EQ(lopetus.saves, 1); // through the orderly exit
}

TEST_F(Valikkotiedostot, MenuFileOfTheChosenLevelsIsLoaded) {
    startup::Konteksti().Tasokirjaimet = "AK";
    // The level letters go into the name unchanged between "2_" and ".var".
    EXPECT_EQ(Valikkotiedoston_nimi(), data + "2_AK.var");
    kirjoita("2_AK.var", L({"0", "2", "2", "Verbit", "0", "", "Nomen", "0", ""}));
    Lataa_valikkopuu(Valikkotiedoston_nimi());
    EXPECT_EQ(menu::Valikon_tila().Valikot.Rivimäärä(0), 2);
    // The search compares whole texts exactly, so another case or a trailing blank finds nothing
    // and gives -1. The empty text also gives -1, although the unused row 0 reads as empty.
    struct {
        const char* teksti;
        int rivi;
    } haut[] = {{"Verbit", 1}, {"Nomen", 2}, {"verbit", -1}, {"Verbit ", -1}, {"", -1}};
    for (const auto& h : haut)
        EXPECT_EQ(Hae_valikkokohdan_numero(QString::fromUtf8(h.teksti)), h.rivi) << h.teksti;
}

TEST_F(Valikkotiedostot, LevelTableNumbersEachTopRow) {
    // The text after the last line break is not used.
    EXPECT_EQ(Tulkitse_tasotiedot(L({"3", "1", " 7", ""})),
              (std::vector<std::int16_t>{0, 3, 1, 7}));
    // Reading a number stops at the first character that does not fit, so "5x" gives 5. The "9"
    // has no line break after it and is dropped.
    EXPECT_EQ(Tulkitse_tasotiedot(L({"4", "5x", "9"})), (std::vector<std::int16_t>{0, 4, 5}));
    // An empty line that ends in a line break is still a row, with the number 0. Element 0 is a
    // filler that lets the index equal the row number.
    EXPECT_EQ(Tulkitse_tasotiedot(L({"", ""})), (std::vector<std::int16_t>{0, 0}));
    // Without a line break there is no row at all.
    EXPECT_THROW(Tulkitse_tasotiedot(L({"3"})), platform::RecordError);
    EXPECT_THROW(Tulkitse_tasotiedot(L({""})), platform::RecordError);

    startup::Konteksti().Tasokirjaimet = "E";
    kirjoita("GERE.PVN", L({"2", "5"}));
    Lataa_tasotiedot();
    // Both numbers arrive, so kirjoita ends its last line with a line break too.
    EXPECT_EQ(menu::Valikon_tila().Pääaihenumerot, (std::vector<std::int16_t>{0, 2, 5}));
    // Written without kirjoita, since the text must lack a line break to be refused.
    testing_support::writeFile(data + "GERE.PVN", builder::encipheredDataText("2"));
    EXPECT_THROW(Lataa_tasotiedot(), ProcessEnded);
    ASSERT_FALSE(viestit.shown.empty());
    EXPECT_TRUE(viestit.shown.back().text.contains("GERE.PVN"));
}

TEST_F(Valikkotiedostot, TypeTableTakesTheTableNameFirst) {
    // "1" is the highest index, so two entries of three lines follow: table name, form type, menu
    // mark.
    const auto taulu =
        Tulkitse_harjoitustyypit(L({"1", "Tarina", "Aukko", "A", "Osuma", "Osuma", "O"}));
    ASSERT_EQ(taulu.size(), 2u);
    EXPECT_EQ(taulu[0].Taulunimi, "Tarina");
    EXPECT_EQ(taulu[0].Lomaketyyppi, "Aukko");
    EXPECT_EQ(taulu[0].Valikkomerkki, "A");
    EXPECT_EQ(taulu[1].Lomaketyyppi, "Osuma");
    EXPECT_EQ(Tulkitse_harjoitustyypit(Kirjoita_harjoitustyypit(taulu)).size(), 2u);
    // Five lines where two entries need six, a highest index of -1, and a list with no lines at
    // all, which mid(1) makes by cutting off the only one.
    for (const QStringList& vika : {L({"1", "a", "b", "c", "d", "e"}), L({"-1"}), L({""}).mid(1)})
        EXPECT_THROW(Tulkitse_harjoitustyypit(vika), platform::RecordError)
            << vika.join('|').toStdString();

    kirjoita("ht.ht", L({"0", "Osuma", "Osuma", "O"}));
    Lataa_harjoitustyypit(data + "ht.ht");
    ASSERT_EQ(menu::Valikon_tila().Harjoitustyyppitaulu.size(), 1u);
    // The same file now promises three entries and holds one, so the load that worked above must
    // end the program.
    kirjoita("ht.ht", L({"2", "Osuma", "Osuma", "O"}));
    EXPECT_THROW(Lataa_harjoitustyypit(data + "ht.ht"), ProcessEnded);
    ASSERT_FALSE(viestit.shown.empty());
    EXPECT_TRUE(viestit.shown.back().text.contains("ht.ht"));
}
