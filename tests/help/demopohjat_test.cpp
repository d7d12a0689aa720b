// The demo course's templates: each holds the placeholders its screen fills,
// and the template routines work on them as the screens use them.
#include "exercise/harjoitustila.h"
#include "help/tekstipohjat.h"

#include "exercise/aiheluettelo.h"
#include "help/apunaytto.h"

#include "common/testing.h"
#include "platform/cipher.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace platform;
using help::Korvaa_kenttä;

namespace {

// The templates of the installation the build made, read where they lie.
class DemoPohjat : public ::testing::Test {
  protected:
    // The cipher key is shared by the whole process, so it is set before each test and again after
    // it; a key set inside one test does not carry over to the next.
    void SetUp() override {
        platform::setCipherKey(QByteArray());
        startup::Konteksti().Ohjelma_asetukset.Data = QStringLiteral(OPSARO_INSTALL_DIR "/Data/");
    }
    void TearDown() override { platform::setCipherKey(QByteArray()); }
};

} // namespace

TEST_F(DemoPohjat, EveryTemplateHoldsItsPlaceholders) {
    // Headings are listed along with placeholders because the routines also find headings by their
    // text, and a reworded heading could no longer be removed.
    const QStringList help = {
        "<OIKEA RATKAISU>", "<SUOMENNOS>", "Vaihtoehtoiset ratkaisut", "<SYNONYYMIT>",
        "Lisävihje",        "<LISÄVIHJE>", "<TEKSTORAPYKÄLÄ>",         "<TEKSTORAPYKÄLÄTEHTÄVÄ>"};
    for (const char* nimi : {"OSUMA", "RISTIKKO", "SANELU", "SIJOITTELU", "YHDISTELY"}) {
        SCOPED_TRACE(nimi);
        RichDocument d;
        ASSERT_TRUE(help::Lataa_tekstipohja(d, QString::fromLatin1(nimi)));
        for (const QString& p : help)
            EXPECT_TRUE(d.text().contains(p)) << p.toStdString();
    }
    RichDocument d;
    ASSERT_TRUE(help::Lataa_tekstipohja(d, QStringLiteral("YHDISTELY")));
    // One placeholder for each of the two answer groups of a matching item.
    EXPECT_EQ(d.text().count(QStringLiteral("<OIKEA RATKAISU>")), 2);
    ASSERT_TRUE(help::Lataa_tekstipohja(d, QStringLiteral("AUKKO")));
    // The three-part entries must stand side by side with nothing between them, since the
    // sentence's start, the answer and its end are filled in separately and have to read as one
    // line.
    for (const char* p : {"Harjoituskohdan kielioppiaiheet", "<TEKSTORAPYKÄLÄ>",
                          "<BGALKU><OIKEA RATKAISU><BGLOPPU>", "<BGALKU><VRATKAISU><BGLOPPU>",
                          "Vihje", "<VIHJE>", "<TEKSTORAPYKÄLÄTEHTÄVÄ>"})
        EXPECT_TRUE(d.text().contains(QString::fromUtf8(p))) << p;
    // The report's file name is spelt "Txpohja".
    QByteArray raportti =
        help::Lue_tekstipohja(startup::Konteksti().Ohjelma_asetukset.Data + "TxpohjaRAPORTTI.TX");
    ASSERT_TRUE(d.load(raportti));
    // For numbered rows only the highest number is checked, such as 19 for the main topics, which
    // is also where the row loop of the report test ends.
    for (const char* p : {"<Oppilas>",
                          "<Pvm>",
                          "<Aika1>",
                          "<Aika2>",
                          "<P>",
                          "<H>",
                          "<M>",
                          "<Työpäivät>",
                          "<Kokonaispisteet>",
                          "<Keskiarvo>",
                          "<Harjoitusmäärä>",
                          "<Apu1>",
                          "<Apu2>",
                          "<Sk1>",
                          "<Sk2>",
                          "<TehdytHarjoitukset>",
                          "<Käyttömäärä>",
                          "<Paihe5>",
                          "<Htul5>",
                          "<Aihe19>",
                          "<V19>",
                          "<Y19>",
                          "<Atul19>",
                          "pääaiheittain ovat:"})
        EXPECT_TRUE(d.text().contains(QString::fromUtf8(p))) << p;
}

TEST_F(DemoPohjat, HelpScreenFillsTheAukkoTemplate) {
    RichDocument d;
    ASSERT_TRUE(help::Lataa_tekstipohja(d, QStringLiteral("AUKKO")));
    // No gap topics: the placeholder goes with its line, the heading is emptied.
    Korvaa_kenttä(d, "<TEKSTORAPYKÄLÄ>", "", 0, 0, 0, 0, 0, "", 1, 0);
    // The tenth argument is 0 here, so the text is emptied but the line stays; with 1 the line is
    // removed too.
    Korvaa_kenttä(d, "Harjoituskohdan kielioppiaiheet", "", 0, 0, 0, 0, 0, "", 0, 0);
    // No hint: heading and placeholder go with their lines.
    Korvaa_kenttä(d, "Vihje", "", 0, 0, 0, 0, 0, "", 1, 0);
    Korvaa_kenttä(d, "<VIHJE>", "", 0, 0, 0, 0, 0, "", 1, 0);
    // Filling "<LISÄVIHJE>" leaves its heading alone, and removing "Vihje" above did not touch it
    // either, because the search is case-sensitive.
    Korvaa_kenttä(d, "<LISÄVIHJE>", "Katso verbin paikka.", 0, 0, 0, 0, 0, "", 0, 0);
    Korvaa_kenttä(d, "<BGLOPPU>", " nach Hause.", 0, 0, 0, 0, 0, "", 0, 0);
    // With -1 as the fourth and sixth arguments the answer becomes a kind 2 link with data "S1".
    // Just one occurrence is replaced, which leaves the placeholder inside the sentence for the
    // BG2 call.
    Korvaa_kenttä(d, "<OIKEA RATKAISU>", "gehe", -1, 0, -1, 0, 0, "S1", 0, 0);
    Korvaa_kenttä(d, "<BGALKU>", "Ich ", 0, 0, 0, 0, 0, "", 0, 0);
    Korvaa_kenttä(d, "<OIKEA RATKAISU>", "gehe", -1, -1, -1, 0, 0, "BG2", 0, 0);
    // Must come before the replacement on the next line, since it finds the row by the placeholder
    // that the replacement removes.
    help::Etsi_ja_sisennä(d, "<TEKSTORAPYKÄLÄTEHTÄVÄ>", 0);
    // Here the fourth argument is -1 but the sixth is 0, which gives a kind 1 link.
    Korvaa_kenttä(d, "<TEKSTORAPYKÄLÄTEHTÄVÄ>", "Sisällysluettelo", -1, 0, 0, 0, 0, "SIS", 0, 0);
    const QString t = d.text();
    EXPECT_FALSE(t.contains(QStringLiteral("Vihje\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("Lisävihje\nKatso verbin paikka.")));
    EXPECT_TRUE(t.contains(QStringLiteral("Ich gehe nach Hause.")));
    EXPECT_FALSE(t.contains(QStringLiteral("<TEKSTORAPYKÄLÄ>")));
    std::vector<std::pair<int, QString>> links;
    for (int id = d.nextField(0); id; id = d.nextField(id))
        links.emplace_back(d.fieldKind(id), d.fieldData(id));
    // The links are listed in document order: the answer alone, the answer in its sentence, then
    // the contents link.
    EXPECT_EQ(links, (std::vector<std::pair<int, QString>>{{2, "S1"}, {2, "BG2"}, {1, "SIS"}}));
}

TEST_F(DemoPohjat, ReportRowsAreDeletedWithTheirPlaceholders) {
    RichDocument d;
    ASSERT_TRUE(d.load(
        help::Lue_tekstipohja(startup::Konteksti().Ohjelma_asetukset.Data + "TxpohjaRAPORTTI.TX")));
    // Replacing "<Atul%1>" also leaves the caret in that row, and deleteRowAtCaret depends on
    // this. Rows 1 and 2 are kept and get a topic name; from row 3 on, the whole row goes with its
    // other placeholders.
    for (int n = 1; n <= 19; ++n) {
        Korvaa_kenttä(d, QStringLiteral("<Atul%1>").arg(n), "0", 0, 0, 0, 0, 0, "", 0, 0);
        if (n > 2) {
            d.deleteRowAtCaret();
            continue;
        }
        Korvaa_kenttä(d, QStringLiteral("<Aihe%1>").arg(n), QStringLiteral("Aihe %1").arg(n), 0, 0,
                      0, 0, 0, "", 0, 0);
    }
    EXPECT_FALSE(d.text().contains(QStringLiteral("<Aihe3>")));
    EXPECT_FALSE(d.text().contains(QStringLiteral("<Y19>")));
    // Only the topic and average cells of the kept rows were filled, so the other placeholders in
    // row 2 must still be there.
    EXPECT_TRUE(d.text().contains(QStringLiteral("<V2>")));
    EXPECT_TRUE(d.text().contains(QStringLiteral("Aihe 2")));
    // The main-topic columns keep their headings above the rows, so that
    // wrong answers are told from all answers.
    const QString t = d.text();
    // Each search starts from the previous find, so the headings must come in this order with the
    // first topic row after them. A missing heading gives -1 and fails the comparison. Case
    // matters, so "pääaiheittain" is not taken for "Pääaihe".
    qsizetype edellinen = t.indexOf(QStringLiteral("pääaiheittain ovat:"));
    for (const char* otsikko :
         {"Pääaihe", "Väärät vastaukset", "Kaikki vastaukset", "Tulosten keskiarvo", "Aihe 1"}) {
        const qsizetype kohta = t.indexOf(QString::fromUtf8(otsikko), edellinen);
        EXPECT_GT(kohta, edellinen) << otsikko;
        edellinen = kohta;
    }
    // The -1 as the fifth argument replaces every occurrence in one call, which is why the date is
    // then found twice.
    Korvaa_kenttä(d, "<Pvm>", "1.2.2026", 0, -1, 0, 0, 0, "", 0, 0);
    EXPECT_EQ(d.text().count(QStringLiteral("1.2.2026")), 2);
    // A topic link in blue, underlined.
    Korvaa_kenttä(d, "<Paihe1>", "Verbit", -1, 0, 0, 0xFF0000, -1, "V12", 0, 0);
    // Takes the first field in the document, so this also requires that the report template has no
    // field of its own before the topic link.
    const int id = d.nextField(0);
    EXPECT_EQ(d.fieldText(id), QStringLiteral("Verbit"));
    EXPECT_EQ(d.fieldData(id), QStringLiteral("V12"));
}

// Every exercise type's help screen built from its demo template: no
// placeholder is left, with alternatives or without them.
TEST_F(DemoPohjat, EveryTypesHelpScreenFillsOrRemovesEveryPlaceholder) {
    // Matches capitals and spaces between angle brackets, such as "<OIKEA RATKAISU>". Placeholders
    // with digits or small letters, like those of the report, would not match.
    const QRegularExpression paikka(QStringLiteral("<[A-ZÄÖ ]+>"));
    exercise::Harjoitusten_tila().Aiheluettelo = {
        {"", ""}, {"1", "Substantiivit"}, {"1.1", "Sukupuoli"}};
    for (std::int16_t tyyppi = 1; tyyppi <= 5; ++tyyppi) {
        for (const bool vaihtoehtoja : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "type " << tyyppi << ", alternatives " << vaihtoehtoja);
            // Both the single fields and the lists are filled with the same values, so one set of
            // data serves each type whichever of them it reads.
            help::Apunäytön_tiedot_t t;
            t.Oikea_ratkaisu = QStringLiteral("das Haus");
            t.Ääninumero = 3;
            t.Oikeat_ratkaisut = {QStringLiteral("das Haus")};
            t.Ratkaisujen_äänet = {3};
            t.Suomennos = QStringLiteral("talo");
            t.Suomennokset = {QStringLiteral("talo")};
            t.Vihjeteksti = QStringLiteral("Neutri.");
            t.Lisävihjeteksti = QStringLiteral("Artikkeli das.");
            t.Kohdan_aiheet = {QStringLiteral("1.1")};
            t.Harjoituksen_aiheet = {QStringLiteral("1")};
            // Without alternatives the list stays completely empty, without even the blank slot 0.
            if (vaihtoehtoja) {
                t.Vaihtoehdot = {QString(), QStringLiteral("ein Haus")};
                t.Vaihtoehtojen_äänet = {0, 4};
            }
            RichDocument d;
            help::Rakenna_apunäyttö(d, tyyppi, t);
            const QString teksti = d.text();
            // This has to hold first: an empty document would pass the placeholder check below
            // without showing anything.
            ASSERT_TRUE(teksti.contains(QStringLiteral("das Haus"))) << teksti.toStdString();
            EXPECT_FALSE(paikka.match(teksti).hasMatch()) << teksti.toStdString();
            // Compared with the flag, so the heading must be there with alternatives and gone
            // without them.
            EXPECT_EQ(teksti.contains(QStringLiteral("Vaihtoehtoiset ratkaisut")), vaihtoehtoja)
                << teksti.toStdString();
            EXPECT_EQ(teksti.contains(QStringLiteral("ein Haus")), vaihtoehtoja);
        }
    }
}
