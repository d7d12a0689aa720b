// The common text, file and timer helpers.
#include "exercise/aiheluettelo.h"
#include "exercise/harjoitustila.h"
#include "fake_contracts.h"
#include "fake_sound.h"
#include "platform/cp1252.h"
#include "startup/apurutiinit.h"
#include "startup/konteksti.h"
#include "testing.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace startup;

// Pins down the edge cases of the text, file, topic and font helpers, mostly by tables of input
// and expected result. The topic list, the skipped words and the text measure are shared by the
// whole program, so the tests that set them put them back at their end.
TEST(Apurutiinit, PilkoTeksti) {
    struct Case {
        const char* teksti;
        const char* erotin;
        QStringList osat;
    } cases[] = {
        {"yksi;kaksi;", ";", {"yksi", "kaksi", ""}},
        {"", ";", {""}},
        {"   ", ";", {""}},
        {"ilman", ";", {"ilman"}},
        {"a\r\nb", "\r\n", {"a", "b"}},
        {"A;a", "a", {"A;", ""}}, // case-sensitive
        {";", ";", {"", ""}},
    };
    // A separator at the end yields a last empty part, and a text that is empty or only blanks
    // yields one empty part, not an empty list.
    for (const Case& c : cases)
        EXPECT_EQ(Pilko_teksti(QString::fromUtf8(c.teksti), QString::fromUtf8(c.erotin)), c.osat)
            << c.teksti;
    // 10000 separators make 10001 parts, the most allowed; one separator more throws.
    EXPECT_EQ(Pilko_teksti(QString(10000, u';'), ";").size(), 10001);
    EXPECT_THROW(Pilko_teksti(QString(10001, u';'), ";"), LiianMontaOsaa);
}

TEST(Apurutiinit, TiedostoOlemassa) {
    QTemporaryDir dir;
    testing_support::writeFile(dir.filePath("kansio/tiedosto.txt"), "x");
    // A variable and not a temporary, because the call rewrites the path it is given; p is
    // therefore set anew before the later cases.
    QString p = "  " + dir.filePath("kansio/tiedosto.txt") + " ";
    EXPECT_TRUE(Tiedosto_olemassa(p, 1));
    EXPECT_EQ(p, dir.filePath("kansio/tiedosto.txt")); // trimmed in place
    p = dir.filePath("kansio");
    EXPECT_FALSE(Tiedosto_olemassa(p, 1)); // a folder is not a file
    p = dir.filePath("kansio/tiedosto.txt/");
    EXPECT_FALSE(Tiedosto_olemassa(p, 1));
    p = dir.filePath("kansio");
    EXPECT_TRUE(Tiedosto_olemassa(p, 2));
    // Asked for with 2, a folder is found and its path comes back ending in a slash.
    EXPECT_EQ(p, dir.filePath("kansio") + "/");
    p = "";
    EXPECT_FALSE(Tiedosto_olemassa(p, 1));
    p = dir.filePath("puuttuu");
    EXPECT_FALSE(Tiedosto_olemassa(p, 0));
    // Only blanks are trimmed: a path ending in a tab names another file.
    p = dir.filePath("kansio/tiedosto.txt") + "\t";
    EXPECT_FALSE(Tiedosto_olemassa(p, 1));
}

TEST(Apurutiinit, Harjoitustyypit) {
    Alusta_harjoitustyypit();
    EXPECT_EQ(Hae_harjoitustyypin_numero("Osuma"), 1);
    EXPECT_EQ(Hae_harjoitustyypin_numero("Sääntö"), 10);
    EXPECT_EQ(Hae_harjoitustyypin_numero("Tripla"), 11);
    EXPECT_EQ(Hae_harjoitustyypin_numero("aukko"), -1);
    EXPECT_EQ(Hae_harjoitustyypin_numero(""), -1);
}

TEST(Apurutiinit, AiheHaut) {
    // The numbers expected below are positions in this list: the empty entry is 0, A1 is 1 and
    // A1.1 is 2.
    exercise::Harjoitusten_tila().Aiheluettelo = {
        {"", ""}, {"A1", "Artikkelit"}, {"A1.1", "Määräinen artikkeli"}};
    // The flag chooses what comes back: true gives the position, false the topic's text. A key
    // that is not found gives the empty alternative.
    EXPECT_EQ(std::get<std::int16_t>(exercise::Hae_aihe("A1.1", true)), 2);
    // A leading "key" is passed over, so this finds A1.
    EXPECT_EQ(std::get<QString>(exercise::Hae_aihe("keyA1", false)), "Artikkelit");
    // The key ends at the null character: what follows is ignored, and the blanks before it are
    // trimmed, leaving A1.
    EXPECT_EQ(
        std::get<std::int16_t>(exercise::Hae_aihe(QString(" A1 ") + QChar(0) + "#loppu", true)), 1);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(exercise::Hae_aihe("", true)));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(exercise::Hae_aihe("B2", true)));
    // Index 0 is found only by the number lookup.
    EXPECT_EQ(exercise::Hae_aiheen_numero(" "), 0);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(exercise::Hae_aihe("", false)));
    EXPECT_EQ(exercise::Hae_aiheen_numero(" A1.1 "), 2);
    EXPECT_EQ(exercise::Hae_aiheen_numero("A2"), -1);
    // Only blanks around the key are removed.
    EXPECT_EQ(exercise::Hae_aiheen_numero("A1\t"), -1);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(exercise::Hae_aihe("\tA1", true)));
    exercise::Harjoitusten_tila().Aiheluettelo.clear();
}

TEST(Apurutiinit, OhitaAlkusanat) {
    // The phrases stand between line breaks, with one also before the first and after the last.
    exercise::Harjoitusten_tila().Poikkeussanat = "\r\nder\r\nder große\r\nein\r\n";
    struct Case {
        const char* teksti;
        int pituus;
        const char* tulos;
    } cases[] = {
        {"der große Hund", 50, "Hund"}, // the longest phrase wins
        {"Der Hund", 50, "Hund"},
        {"  ein Haus ", 50, "Haus"},
        {"der", 50, "der"}, // a single word stays
        {"das Haus", 50, "das Haus"},
        {"der Hund", 2, "Hu"},
        {"\tder Hund", 50, "\tder Hund"}, // only blanks are trimmed
    };
    // The phrase is taken off before the text is cut: "der Hund" with length 2 gives "Hu", not
    // "de". Case does not matter in the match, as "Der Hund" shows.
    for (const Case& c : cases)
        EXPECT_EQ(exercise::Ohita_alkusanat(QString::fromUtf8(c.teksti), c.pituus),
                  QString::fromUtf8(c.tulos))
            << c.teksti;
    exercise::Harjoitusten_tila().Poikkeussanat.clear();
}

TEST(Apurutiinit, MerkkiTestit) {
    for (int k = 0; k < 256; ++k) {
        // The gaps are deliberate: 198, 199, 208, 215 and 216 (Æ, Ç, Ð, × and Ø) do not count, nor
        // do the small letters from 224 up.
        const bool aksentti = (k >= 192 && k <= 197) || (k >= 200 && k <= 207) ||
                              (k >= 209 && k <= 214) || (k >= 217 && k <= 221);
        EXPECT_EQ(Onko_aksenttikirjain(QString(platform::cp1252Char(k))), aksentti) << k;
    }
    // Exactly one character is expected; two accented letters together do not count.
    EXPECT_FALSE(Onko_aksenttikirjain("ÀÀ"));
    EXPECT_EQ(Korjaa_heittomerkit(QString("a´b`c") + QChar(0x2019) + "d" + QChar(0x2018)),
              "a'b'c'd'");
    // The digits are the number in three bits: 4 gives 100 and 3 gives 011. 9 needs four bits, so
    // only the prefix is left.
    EXPECT_EQ(Muodosta_bittikoodi('n', 4), "#n100");
    EXPECT_EQ(Muodosta_bittikoodi('n', 3), "#n011");
    EXPECT_EQ(Muodosta_bittikoodi('n', 9), "#n");
    // The letter is given by its code in code page 1252, where 0xE4 is ä.
    EXPECT_EQ(Muodosta_bittikoodi(0xE4, 0), "#ä000");
}

TEST(Apurutiinit, SovitaFonttikoko) {
    // A measure that grows 100 twips wide and 20 high per point.
    Aseta_tekstimittari([](const QString&, const QString&, float koko) {
        return std::pair<int, int>(static_cast<int>(koko * 100), static_cast<int>(koko * 20));
    });
    // The four numbers are the box's width and height, then the smallest and largest size. A zero
    // sets no limit of its own, and the search then ends at 47.
    EXPECT_EQ(Sovita_fonttikoko("x", "Arial", 0, 0, 0, 0), 47);    // nothing is too large
    EXPECT_EQ(Sovita_fonttikoko("x", "Arial", 2000, 0, 0, 0), 19); // 20 pt is 2000 wide: too large
    // Size 15 is 300 high and fits under 301; 16 would be 320.
    EXPECT_EQ(Sovita_fonttikoko("x", "Arial", 0, 301, 0, 0), 15);
    // Even size 10 is 1000 wide against a limit of 100, so the result can be a size that does not
    // fit.
    EXPECT_EQ(Sovita_fonttikoko("x", "Arial", 100, 0, 10, 20), 10); // nothing fits: the smallest
    // Takes the made-up measure away again; the comparison below needs real text widths, since the
    // made-up one ignores the text.
    Aseta_tekstimittari(nullptr);
    // The real measure: a longer text gets a smaller size in the same box.
    const float lyhyt = Sovita_fonttikoko("Hund", "Arial", 3000, 0, 0, 0);
    const float pitkä = Sovita_fonttikoko("Hundehütte im Garten", "Arial", 3000, 0, 0, 0);
    EXPECT_GT(lyhyt, pitkä);
}
