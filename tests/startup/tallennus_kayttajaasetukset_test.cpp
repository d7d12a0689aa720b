/*
 * Tests how grading scales (.asr) and menu styles (.mtk) in the data folder become the lists a
 * user chooses from. The fixture points the context's data path at a temporary folder, and the
 * tests write files there and then read them directly or by a deferred request. Both lists live in
 * the shared context and start with an empty element, so expected sizes are one more than the
 * number of files.
 */
#include "users/rekisterikiinnitys.h"

#include "common/testing.h"
#include "startup/konteksti.h"

using namespace startup;

namespace {

class Valintalistat : public testing_support::Rekisteri {
  protected:
    void SetUp() override {
        Rekisteri::SetUp();
        // The path ends in a slash because the tests append file names to it directly.
        startup::Konteksti().Ohjelma_asetukset.Data = tmp.path() + QStringLiteral("/Data/");
    }
};

TEST_F(Valintalistat, GradeScalesAndMenuStylesFromTheDataFolder) {
    const QString d = startup::Konteksti().Ohjelma_asetukset.Data;
    testing_support::writeDataText(d + QStringLiteral("koulu.asr"),
                                   QStringLiteral("Kouluarvosana\n4\n10"), true);
    // Gives "Syksy": the key only has to contain the word, the value stops at the second equals
    // sign, and the later Nimi line does not replace it.
    testing_support::writeDataText(d + QStringLiteral("tyyli1.mtk"),
                                   QStringLiteral("Väri=1\nTyylinNimi = Syksy =x\nNimi=Toinen"),
                                   true);
    // No name line, yet the file is listed with an empty name; the upper-case extension matches
    // too.
    testing_support::writeDataText(d + QStringLiteral("tyyli2.MTK"), QStringLiteral("vari=2"),
                                   true);
    // Only blanks around the name are dropped.
    testing_support::writeDataText(d + QStringLiteral("tyyli3.mtk"),
                                   QStringLiteral("NIMI= \tTalvi \n"), true);
    Hae_arvosteluasteikot();
    Hae_valikkotyylit();
    // An assertion, since a shorter list would make the indexing below run past its end.
    ASSERT_EQ(Konteksti().Arvosteluasteikot.size(), 2u);
    EXPECT_TRUE(Konteksti().Arvosteluasteikot[0].nimi.isEmpty() &&
                Konteksti().Arvosteluasteikot[0].polku.isEmpty());
    EXPECT_EQ(Konteksti().Arvosteluasteikot[1].nimi, QStringLiteral("Kouluarvosana"));
    EXPECT_EQ(Konteksti().Arvosteluasteikot[1].polku, d + QStringLiteral("koulu.asr"));
    ASSERT_EQ(Konteksti().Valikkotyylit.size(), 4u);
    QStringList nimet{Konteksti().Valikkotyylit[1].nimi, Konteksti().Valikkotyylit[2].nimi,
                      Konteksti().Valikkotyylit[3].nimi};
    // Sorted so that the test does not depend on the order in which the folder is read.
    nimet.sort();
    EXPECT_EQ(nimet, (QStringList{QString(), QStringLiteral("\tTalvi"), QStringLiteral("Syksy")}));
    EXPECT_GT(Hae_valinta(Konteksti().Valikkotyylit, QStringLiteral("Syksy")), 0);
    // Case matters in the lookup, and a name not found gives 0, the index of the empty element.
    EXPECT_EQ(Hae_valinta(Konteksti().Valikkotyylit, QStringLiteral("syksy")), 0);
}

// A login asks for both lists to be read when first needed: what the data
// folder holds then is listed, once.
TEST_F(Valintalistat, ListsAskedForAtALoginAreReadWhenFirstNeeded) {
    const QString d = startup::Konteksti().Ohjelma_asetukset.Data;
    testing_support::writeDataText(d + QStringLiteral("koulu.asr"), QStringLiteral("Koulu\n4"),
                                   true);
    Hae_valintalistat_tarvittaessa();
    // The fields are looked at directly here, since calling the accessor functions would trigger
    // the read.
    EXPECT_EQ(Konteksti().Arvosteluasteikot.size(), 1u);
    EXPECT_EQ(Konteksti().Valikkotyylit.size(), 1u);
    testing_support::writeDataText(d + QStringLiteral("syksy.mtk"), QStringLiteral("NIMI=Syksy"),
                                   true);
    ASSERT_EQ(Valikkotyylit().size(), 2u);
    EXPECT_EQ(Valikkotyylit()[1].nimi, QStringLiteral("Syksy"));
    ASSERT_EQ(Arvosteluasteikot().size(), 2u);
    EXPECT_EQ(Arvosteluasteikot()[1].nimi, QStringLiteral("Koulu"));
    // Read once: a file added later waits for the next login.
    testing_support::writeDataText(d + QStringLiteral("talvi.mtk"), QStringLiteral("NIMI=Talvi"),
                                   true);
    EXPECT_EQ(Valikkotyylit().size(), 2u);
    Hae_valintalistat_tarvittaessa();
    // The empty element, Syksy and Talvi: a new request makes the next access read the folder
    // again.
    EXPECT_EQ(Valikkotyylit().size(), 3u);
    // Reset, nothing is read.
    Hae_valintalistat_tarvittaessa();
    // The reset also cancels the pending request, so the accessors below find only the empty
    // element although the files are still there.
    Nollaa_käyttäjäasetukset();
    EXPECT_EQ(Valikkotyylit().size(), 1u);
    EXPECT_EQ(Arvosteluasteikot().size(), 1u);
}

TEST_F(Valintalistat, NoFilesLeavesOnlyTheEmptyElement) {
    Hae_arvosteluasteikot();
    Hae_valikkotyylit();
    EXPECT_EQ(Konteksti().Arvosteluasteikot.size(), 1u);
    EXPECT_EQ(Konteksti().Valikkotyylit.size(), 1u);
    EXPECT_EQ(Hae_valinta(Konteksti().Valikkotyylit, QString()), 0);
}

} // namespace
