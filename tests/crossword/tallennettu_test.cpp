/*
 * Checks stored crossword layouts from three sides: reading the lines, choosing between a stored
 * and a generated layout, and refusing bad ones when course data is built.
 * Lue_tallennettu_asettelu matches lines against the word list and gives back either the placed
 * words or one error. Valmistele_asettelu tries the generator first and turns to the stored text
 * when that fails. The builder tests write a small course into a temporary directory and compare
 * the error message.
 */
#include "fixture.h"

#include "builder/builder.h"
#include "crossword/tallennettu_asettelu.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace crossword;
using crossword_tests::Ristikko;
using crossword_tests::sanalista;

namespace {

// The list has a word with a blank at its end, one with a note and one too long to lay out, to try
// what the reader trims, keeps and refuses. Its element 0 is unused, so number 0 in a line means
// sanat[1].
class Tallennettu : public Ristikko {
  protected:
    // Words 1..4; the stored lines name them by number minus one.
    const std::vector<Ristikkosana> sanat =
        sanalista({{"Haus ", "talo", 3, 30},
                   {"gehen (ging)", "mennä"},
                   {"Hase", "jänis"},
                   {"Donaudampfschifffahrtsgesellschaft", "liian pitkä"}});
};

TEST_F(Tallennettu, LinesAreReadOrRefusedWhole) {
    struct Tapaus {
        const char* mitä;
        // A line splits at ";" into at least eight fields. Counted from 0, field 1 is the word, 3
        // the column, 4 the row, 5 the direction (2 across, 1 down) and 7 the word number. The
        // second case has an x in field 6 and more fields after 7, and is still taken.
        QString teksti;
        std::optional<Asetteluvirhe> virhe; // none: taken
        int rivi = 0;
        int sanoja = 0;
    } tapaukset[] = {
        {"two words", ";HAUS;;1;1;2;;0\n;hase;;1;1;1;;2\n", {}, 0, 2},
        {"case-blind, trimmed word", ";  haus ;;3;2;2;x;0;more;fields\n", {}, 0, 1},
        {"the note belongs to the word", ";gehen (ging);;1;1;1;;1\n", {}, 0, 1},
        {"carriage returns around numbers", ";Haus;;1;1;2;;0\r\n", {}, 0, 1},
        {"a last line without its line feed is not read",
         ";Haus;;1;1;2;;0\n;Hase;;9;9;9",
         {},
         0,
         1},
        {"empty", "", Asetteluvirhe::Ei_rivejä, 0},
        {"no complete line", ";Haus;;1;1;2;;0", Asetteluvirhe::Ei_rivejä, 0},
        {"seven fields", ";Haus;;1;1;2;\n", Asetteluvirhe::Liian_vähän_kenttiä, 1},
        {"an empty line", ";Haus;;1;1;2;;0\n\n", Asetteluvirhe::Liian_vähän_kenttiä, 2},
        {"column not a number", ";Haus;;a;1;2;;0\n", Asetteluvirhe::Ei_luku, 1},
        {"row with a fraction", ";Haus;;1;1.5;2;;0\n", Asetteluvirhe::Ei_luku, 1},
        {"word number empty", ";Haus;;1;1;2;;\n", Asetteluvirhe::Ei_luku, 1},
        {"word number too large for a field", ";Haus;;1;1;2;;99999\n", Asetteluvirhe::Ei_luku, 1},
        {"word number past the list", ";Haus;;1;1;2;;4\n", Asetteluvirhe::Ei_sanaa, 1},
        {"word number below the list", ";Haus;;1;1;2;;-1\n", Asetteluvirhe::Ei_sanaa, 1},
        {"another word", ";Hase;;1;1;2;;0\n", Asetteluvirhe::Sana_ei_täsmää, 1},
        {"the word without its note", ";gehen;;1;1;1;;1\n", Asetteluvirhe::Sana_ei_täsmää, 1},
        {"direction 0", ";Haus;;1;1;0;;0\n", Asetteluvirhe::Tuntematon_suunta, 1},
        {"direction 3", ";Haus;;1;1;3;;0\n", Asetteluvirhe::Tuntematon_suunta, 1},
        {"a word of 34 letters", ";Donaudampfschifffahrtsgesellschaft;;1;1;2;;3\n",
         Asetteluvirhe::Kelvoton_sana, 1},
        {"column 0", ";Haus;;0;1;2;;0\n", Asetteluvirhe::Ruudukon_ulkopuolella, 1},
        {"row 0", ";Haus;;1;0;2;;0\n", Asetteluvirhe::Ruudukon_ulkopuolella, 1},
        {"across to column 27", ";Haus;;24;1;2;;0\n;Hase;;1;1;1;;2\n", {}, 0, 2},
        {"across past column 27", ";Haus;;25;1;2;;0\n;Hase;;1;1;1;;2\n",
         Asetteluvirhe::Ruudukon_ulkopuolella, 1},
        {"columns move to start at 1", ";Haus;;40;1;2;;0\n", {}, 0, 1},
        {"down to row 25", ";Haus;;1;22;1;;0\n", {}, 0, 1},
        {"down past row 25", ";Haus;;1;23;1;;0\n", Asetteluvirhe::Ruudukon_ulkopuolella, 1},
        {"crossing letters agree", ";Haus;;1;2;2;;0\n;Hase;;1;2;1;;2\n", {}, 0, 2},
        {"crossing letters differ", ";Haus;;1;2;2;;0\n;Hase;;3;1;1;;2\n",
         Asetteluvirhe::Ristiriitainen_risteys, 2},
    };
    // The column limit applies after the columns are moved to start at 1; rows are not moved. Haus
    // at column 24 ends at 24 + 3 = 27 and just fits, at 25 it would need 28. There Hase in column
    // 1 prevents a shift, while Haus alone at column 40 moves to 1. Down from row 22 it ends at
    // 25, from row 23 at 26, which is refused.
    for (const auto& t : tapaukset) {
        const Tallennettu_tulos tulos = Lue_tallennettu_asettelu(t.teksti, sanat);
        if (!t.virhe) {
            // gtest evaluates the message only when the check fails, so virhe is dereferenced only
            // when it holds an error.
            EXPECT_FALSE(tulos.virhe)
                << t.mitä << ": " << Asettelun_virheteksti(*tulos.virhe).toStdString();
            EXPECT_EQ(static_cast<int>(tulos.sanat.size()) - 1, t.sanoja) << t.mitä;
        } else {
            ASSERT_TRUE(tulos.virhe) << t.mitä;
            // The word of 34 letters would also run past column 27, so its error kind shows that
            // the word is judged before its place.
            EXPECT_EQ(tulos.virhe->laji, *t.virhe) << t.mitä;
            EXPECT_EQ(tulos.virhe->rivi, t.rivi) << t.mitä;
            EXPECT_EQ(tulos.sanat.size(), 1u) << t.mitä; // nothing of a refused layout
        }
    }
}

TEST_F(Tallennettu, AStoredWordTakesItsLettersCluePictureAndSound) {
    const Tallennettu_tulos t = Lue_tallennettu_asettelu(
        QStringLiteral(";Haus;;3;4;2;;0\n;GEHEN (GING);;1;1;1;;1\n"), sanat);
    ASSERT_FALSE(t.virhe);
    ASSERT_EQ(t.sanat.size(), 3u);
    const Sijoitettu_sana& haus = t.sanat[1];
    EXPECT_EQ(haus.Kirjaimet, "HAUS"); // no trailing blank cell
    EXPECT_EQ(haus.Sananumero, 1);
    EXPECT_EQ(haus.Sarake, 3);
    EXPECT_EQ(haus.Rivi, 4);
    EXPECT_EQ(haus.Suunta, Sanan_suunta::Vaaka);
    EXPECT_EQ(haus.Vihje, "talo"); // the clue, as the generator gives it
    EXPECT_EQ(haus.Kuvanumero, 3);
    EXPECT_EQ(haus.Äänenumero, 30);
    EXPECT_EQ(t.sanat[2].Kirjaimet, "GEHEN"); // the note never becomes cells
    EXPECT_EQ(t.sanat[2].Suunta, Sanan_suunta::Pysty);
}

TEST_F(Tallennettu, MoreThanAHundredWordsAreRefused) {
    std::vector<Ristikkosana> paljon(1);
    QString teksti;
    // One word above the limit of a hundred. All lie on the same two cells with the same letters,
    // so no crossing conflicts and no word leaves the grid, which leaves the count as the ground
    // for refusal.
    for (int i = 0; i < 101; ++i) {
        Ristikkosana s;
        s.Sana = QStringLiteral("ab");
        paljon.push_back(s);
        // Every word on a row of its own would leave the grid anyway; the count is tested first.
        teksti += QStringLiteral(";ab;;1;1;2;;%1\n").arg(i);
    }
    const Tallennettu_tulos t = Lue_tallennettu_asettelu(teksti, paljon);
    ASSERT_TRUE(t.virhe);
    EXPECT_EQ(t.virhe->laji, Asetteluvirhe::Liikaa_sanoja);
}

TEST_F(Tallennettu, WordsWithoutSharedLettersComeOnlyFromTheStoredLayout) {
    // No two of these words have a letter in common, so none can cross and the generator fails
    // whatever the random numbers are.
    const auto erilliset = sanalista({{"Zoo", ""}, {"Bad", ""}, {"Tee", ""}, {"Uhr", ""}});
    const QString tallennettu =
        QStringLiteral(";Zoo;;1;1;2;;0\n;Bad;;5;1;2;;1\n;Tee;;1;3;2;;2\n;Uhr;;5;3;2;;3\n");
    platform::Random satunnainen;
    const auto valmis = Valmistele_asettelu(erilliset, tallennettu, satunnainen);
    ASSERT_TRUE(valmis);
    EXPECT_TRUE(valmis->tallennettu);
    EXPECT_EQ(valmis->sanat.size(), 5u);
}

TEST_F(Tallennettu, AFailingListWithoutAValidStoredLayoutGivesUpAfterTheRounds) {
    const auto erilliset = sanalista({{"Zoo", ""}, {"Bad", ""}, {"Tee", ""}, {"Uhr", ""}});
    for (const QString& tallennettu :
         {QString(), QStringLiteral(";Zoo;;1;1;2;;7\n"), QStringLiteral(";Zoo;;1;1;2;;0")}) {
        platform::Random satunnainen;
        EXPECT_FALSE(Valmistele_asettelu(erilliset, tallennettu, satunnainen, 3));
    }
    const auto tyhjä = sanalista({});
    platform::Random satunnainen;
    EXPECT_FALSE(Valmistele_asettelu(tyhjä, QString(), satunnainen));
}

TEST_F(Tallennettu, AGeneratedLayoutComesFirst) {
    // A name other than sanat avoids hiding the fixture's list. The two words share H, A and S, so
    // they can be crossed, and the stored line is valid as well; the false flag shows which layout
    // wins.
    const auto sanat2 = sanalista({{"Haus", ""}, {"Hase", ""}});
    platform::Random satunnainen;
    const auto valmis =
        Valmistele_asettelu(sanat2, QStringLiteral(";Haus;;1;1;2;;0\n"), satunnainen);
    ASSERT_TRUE(valmis);
    EXPECT_FALSE(valmis->tallennettu);
}

// ---- The data builder refuses what the program could not lay out ----------------

class Rakentaja : public Ristikko {
  protected:
    static QJsonObject kohta(const QString& sana) {
        return QJsonObject{{"sanaosat", QJsonArray{QJsonObject{{"sana", sana}, {"aani", "0"}}}},
                           {"suomennos", "vihje"}};
    }
    // Builds one crossword exercise; the builder's message, or "" when it built.
    std::string rakenna(QJsonArray kohdat, const QString& asettelu) {
        QTemporaryDir dir;
        const QString lähde = dir.path() + QStringLiteral("/lahde/");
        QJsonObject harjoitus{{"tyyppi", "ristikko"}, {"asettelu", asettelu}, {"kohdat", kohdat}};
        // Both files have to exist before buildCourse runs: rakenna.json lists the exercise and
        // names R.json as its source.
        testing_support::writeFile(lähde + QStringLiteral("R.json"),
                                   QJsonDocument(harjoitus).toJson());
        const QJsonObject merkintä{
            {"kind", "exercise"}, {"source", "R.json"}, {"target", "Tehtavat/GER003.eat"}};
        testing_support::writeFile(
            lähde + QStringLiteral("rakenna.json"),
            QJsonDocument(QJsonObject{{"files", QJsonArray{merkintä}}}).toJson());
        try {
            // Only a BuildError becomes a message; another exception passes through and fails the
            // test.
            builder::buildCourse(lähde, dir.path() + QStringLiteral("/asennus/"));
        } catch (const builder::BuildError& e) {
            return e.what();
        }
        return {};
    }
};

TEST_F(Rakentaja, RefusesCrosswordsTheProgramCouldNotLayOut) {
    const QJsonArray kaksi{kohta("Haus"), kohta("Hase")};
    struct Tapaus {
        const char* mitä;
        // In the third case number 0 names Haus while the line says Hase. The last case has a
        // single letter and a text that is nothing but a note, so neither gives a word of at least
        // 2 letters.
        QJsonArray kohdat;
        QString asettelu;
        const char* viesti; // part of the message; "" for a built exercise
    } tapaukset[] = {
        {"two words, no stored layout", kaksi, "", ""},
        {"a valid stored layout", kaksi, ";Haus;;1;1;2;;0\n", ""},
        {"a stored line naming another word", kaksi, ";Hase;;1;1;2;;0\n", "line 1"},
        {"a stored layout without a line feed", kaksi, ";Haus;;1;1;2;;0", "no complete line"},
        {"an item without a word part", QJsonArray{kohta("Haus"), QJsonObject{{"suomennos", "x"}}},
         "", "item 2 has no word part"},
        {"no word to lay out", QJsonArray{kohta("a"), kohta("(nur)")}, "", "no word of 2 to 24"},
    };
    for (const auto& t : tapaukset) {
        const std::string viesti = rakenna(t.kohdat, t.asettelu);
        // An empty text is found in any string, so a successful build needs the exact comparison.
        if (*t.viesti == 0)
            EXPECT_EQ(viesti, "") << t.mitä;
        else
            EXPECT_NE(viesti.find(t.viesti), std::string::npos) << t.mitä << ": " << viesti;
    }
}

} // namespace
