// The message table and its file grammar.
#include "fake_contracts.h"
#include "fixture.h"

#include "startup/konteksti.h"
#include "startup/viestit.h"

using namespace startup;

// Checks message parsing from two sides: lists of lines given straight to the parser, then a file
// on disk read into the table that lookups by number use. Parsing faults come as two exception
// types, one for a malformed header line and one for other faults. The file reader turns each into
// a result with its own text, and showing that text and ending the program is a separate, later
// step.
TEST(Viestit, Grammar) {
    const QStringList rivit = {
        "; kommentti",
        ": toinen",
        "",
        "5 eka=1",
        "Ensimmäinen _",
        "rivi",
        "7 toka=2",
        "Kaksi_",
        "  osaa  ",
        "9 rivit=0",
        "yksi vbCrLf kaksi vbCrLfkolme",
        "12 x=3",
        "vanha",
        "12 x=3",
        "uusi",
        "  13   välit = 4 ",
        "  Teksti  ",
    };
    const QStringList t = Tulkitse_viestit(rivit);
    // The highest number is 13, so the list has 14 entries, 0 to 13; numbers without a message
    // stay empty.
    ASSERT_EQ(t.size(), 14);
    EXPECT_EQ(t[0], "");
    // The blank before "_" survives the join, whereas "Kaksi_" joins without one.
    EXPECT_EQ(t[5], "Ensimmäinen rivi");
    EXPECT_EQ(t[6], "");
    EXPECT_EQ(t[7], "Kaksiosaa");
    // Blanks around the marker go with it, whether or not one follows.
    EXPECT_EQ(t[9], "yksi\r\nkaksi\r\nkolme");
    // Number 12 occurs twice, and the later text wins.
    EXPECT_EQ(t[12], "uusi");
    EXPECT_EQ(t[13], "Teksti");
    EXPECT_EQ(Tulkitse_viestit({"; vain kommentteja"}), QStringList{""});
    // Only blanks are trimmed: a tab after "_" ends the message there, and a
    // line of a tab is no comment.
    EXPECT_EQ(Tulkitse_viestit({"3 x=1", "\tyksi _\t", "4 y=1", "kaksi"}),
              (QStringList{"", "", "", "\tyksi _\t", "kaksi"}));
    EXPECT_THROW(Tulkitse_viestit({"\t"}), ViestivirheOtsake);
}

TEST(Viestit, GrammarErrors) {
    EXPECT_THROW(Tulkitse_viestit({"12=3", "teksti"}), ViestivirheOtsake);
    EXPECT_THROW(Tulkitse_viestit({"12 x", "teksti"}), ViestivirheOtsake);
    EXPECT_THROW(Tulkitse_viestit({"12 x=3"}), ViestivirheMuu);            // no text line
    EXPECT_THROW(Tulkitse_viestit({"12 x=3", "jatkuu_"}), ViestivirheMuu); // runs past the end
    // The header is well formed here, but its number is refused, hence the other exception type.
    EXPECT_THROW(Tulkitse_viestit({"-1 x=3", "t"}), ViestivirheMuu);
    EXPECT_THROW(Tulkitse_viestit({"40000 x=3", "t"}), ViestivirheMuu);
}

TEST_F(Asennus, MessageFileIsReadAndBadOnesGiveTheirMessage) {
    startup::Konteksti().Ohjelma_asetukset.Data = polku + "Data/";
    testing_support::writeDataText(polku + "Data/viestit.qpz",
                                   "21 Palaa=0\nPalaa\n23 x=0\nSanakirja\n", true);
    ASSERT_TRUE(Lue_ääniviestit().onnistui());
    EXPECT_EQ(Anna_viesti(21), "Palaa");
    // 22 is a gap between stored numbers and 500 lies past the last; both give an empty text.
    EXPECT_EQ(Anna_viesti(22), "");
    EXPECT_EQ(Anna_viesti(23), "Sanakirja");
    EXPECT_EQ(Anna_viesti(500), "");

    // Without "=" the header is malformed, which selects the advice to copy the file again.
    testing_support::writeDataText(polku + "Data/viestit.qpz", "21 Palaa\nPalaa\n", true);
    const Lataustulos otsake = Lue_ääniviestit();
    ASSERT_FALSE(otsake.onnistui());
    EXPECT_EQ(otsake.ilmoitus(),
              "Virhe luettaessa ääniviestejä. Kopioi CD:ltä tiedosto: viestit.qpz paikkaan " +
                  polku +
                  "Data/ tai asenna ohjelma uudestaan.\r\n\r\nOhjelman suoritus lopetetaan!");
    EXPECT_TRUE(viestit.shown.empty()); // the caller ends with it

    // Start-up ends with it through the orderly exit, which saves, and with
    // the error's code.
    testing_support::ExitRecorder lopetus;
    EXPECT_EQ(testing_support::exitCodeOf([&] { Vaadi(otsake, Lopetustapa::Hallitusti); }),
              Virhekoodi);
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_EQ(viestit.shown[0].text, otsake.ilmoitus());
    EXPECT_EQ(viestit.shown[0].title, "Virhe");
    EXPECT_EQ(lopetus.saves, 1);

    // The header is valid but no text line follows.
    testing_support::writeDataText(polku + "Data/viestit.qpz", "21 Palaa=0", true);
    const Lataustulos muu = Lue_ääniviestit();
    ASSERT_FALSE(muu.onnistui());
    EXPECT_TRUE(muu.ilmoitus().startsWith("Virhe luettaessa ääniviestejä tiedostosta: " + polku +
                                          "Data/viestit.qpz.\r\nTiedostoa ei voi avata"));
}
