// The message table and its file grammar.
#include "fixture.h"

#include "startup/viestit.h"

using namespace startup;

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
    ASSERT_EQ(t.size(), 14);
    EXPECT_EQ(t[0], "");
    EXPECT_EQ(t[5], "Ensimmäinen rivi");
    EXPECT_EQ(t[6], "");
    EXPECT_EQ(t[7], "Kaksiosaa");
    EXPECT_EQ(t[9], "yksi\r\nkaksi\r\nkolme");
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
    EXPECT_THROW(Tulkitse_viestit({"-1 x=3", "t"}), ViestivirheMuu);
    EXPECT_THROW(Tulkitse_viestit({"40000 x=3", "t"}), ViestivirheMuu);
}

TEST_F(Asennus, MessageFileIsReadAndBadOnesEndTheProgram) {
    Ohjelma_asetukset.Data = polku + "Data/";
    testing_support::writeDataText(polku + "Data/viestit.qpz",
                                   "21 Palaa=0\nPalaa\n23 x=0\nSanakirja\n", true);
    Lue_ääniviestit();
    EXPECT_EQ(Anna_viesti(21), "Palaa");
    EXPECT_EQ(Anna_viesti(22), "");
    EXPECT_EQ(Anna_viesti(23), "Sanakirja");
    EXPECT_EQ(Anna_viesti(500), "");

    int tallennettu = 0;
    Lopetuksen_vaiheet.tallenna_oppilastiedot = [&] { ++tallennettu; };
    testing_support::writeDataText(polku + "Data/viestit.qpz", "21 Palaa\nPalaa\n", true);
    EXPECT_THROW(Lue_ääniviestit(), testing_support::ProcessEnded);
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_EQ(viestit.shown[0].text,
              "Virhe luettaessa ääniviestejä. Kopioi CD:ltä tiedosto: viestit.qpz paikkaan " +
                  polku +
                  "Data/ tai asenna ohjelma uudestaan.\r\n\r\nOhjelman suoritus lopetetaan!");
    EXPECT_EQ(tallennettu, 1); // through the orderly exit

    testing_support::writeDataText(polku + "Data/viestit.qpz", "21 Palaa=0", true);
    viestit.shown.clear();
    EXPECT_THROW(Lue_ääniviestit(), testing_support::ProcessEnded);
    EXPECT_TRUE(
        viestit.shown[0].text.startsWith("Virhe luettaessa ääniviestejä tiedostosta: " + polku +
                                         "Data/viestit.qpz.\r\nTiedostoa ei voi avata"));
    Lopetuksen_vaiheet = {};
}
