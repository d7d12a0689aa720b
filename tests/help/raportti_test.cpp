// The status report document filled from the figures, and its printing.
#include "help/raportti.h"

#include "builder/builder.h"
#include "common/testing.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QTemporaryDir>

using platform::RichDocument;

namespace {

// Fills report documents with known figures and checks which rows, links and number forms come
// out. The helpers build a template with escaped placeholders, a small topic list and a reader
// that collects the links; the fixture stores the template where the report code looks for it and
// sets the Finnish locale. The last tests call the number formatting, the page order and the
// filling directly, without a template file.
QString rivi(const QStringList& solut) {
    QString s = QStringLiteral("<row>");
    for (const QString& c : solut)
        s += QStringLiteral("<cell><p><r>") +
             QString(c).replace(u'<', "&lt;").replace(u'>', "&gt;") +
             QStringLiteral("</r></p></cell>");
    return s + QStringLiteral("</row>");
}

// A report template laid out as the demo's: figures, two topic tables and
// the main-topic table under its heading.
QByteArray raporttipohja() {
    QString x = QStringLiteral("<?xml version=\"1.0\"?>\n<richtext version=\"1\">\n");
    // <Pvm> and <Aika2> occur more than once in this template, which checks that every occurrence
    // of a placeholder is filled.
    x += QStringLiteral("<p><r>Raportti &lt;Aika2&gt; &lt;Pvm&gt; &lt;Oppilas&gt;</r></p>\n");
    x += QStringLiteral("<p><r>&lt;Aika1&gt;–&lt;Aika2&gt; &lt;P&gt;/&lt;H&gt;/&lt;M&gt; "
                        "&lt;Työpäivät&gt; &lt;Kokonaispisteet&gt; &lt;Keskiarvo&gt; "
                        "&lt;TehdytHarjoitukset&gt;/&lt;Harjoitusmäärä&gt; &lt;Apu1&gt; "
                        "&lt;Apu2&gt; &lt;Sk1&gt; &lt;Sk2&gt; &lt;Käyttömäärä&gt;</r></p>\n");
    x += QStringLiteral("<p><r>Parhaat</r></p><table columns=\"2\">");
    for (int n = 1; n <= 5; ++n)
        x += rivi({QStringLiteral("<Paihe%1>").arg(n), QStringLiteral("<Ptul%1>").arg(n)});
    x += QStringLiteral("</table>\n<p><r>Heikoimmat</r></p><table columns=\"2\">");
    for (int n = 1; n <= 5; ++n)
        x += rivi({QStringLiteral("<Haihe%1>").arg(n), QStringLiteral("<Htul%1>").arg(n)});
    // This heading belongs to the table after it and is expected to disappear when no main topic
    // has a row left.
    x +=
        QStringLiteral("</table>\n<p><r>Tulokset pääaiheittain ovat:</r></p><table columns=\"4\">");
    for (int n = 1; n <= 20; ++n)
        x += rivi({QStringLiteral("<Aihe%1>").arg(n), QStringLiteral("<V%1>").arg(n),
                   QStringLiteral("<Y%1>").arg(n), QStringLiteral("<Atul%1>").arg(n)});
    x +=
        QStringLiteral("</table>\n<p><r>Tulostettu &lt;Pvm&gt; &lt;Pvm&gt;</r></p>\n</richtext>\n");
    return x.toUtf8();
}

// The figures refer to topics by their index in this list, while the links carry the topic's code:
// index 2 gives 1.1 and index 3 gives 2. Entry 0 is empty, so real topics start from 1.
std::vector<exercise::Aihe> raportinAiheet() {
    return {{"", ""}, {"1", "Substantiivit"}, {"1.1", "Artikkelit"}, {"2", "Verbit"}};
}

class Raporttidokumentti : public ::testing::Test {
  protected:
    void SetUp() override {
        // Gives numbers a decimal comma. The default locale is shared by the whole process, so
        // TearDown puts the C locale back for the tests that follow.
        QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
        // Set before the template path is asked for on the next line, so that the file lands in
        // the temporary folder.
        startup::Konteksti().Ohjelma_asetukset.Data = dir.path() + QStringLiteral("/Data/");
        testing_support::writeFile(help::Raporttipohjan_polku(),
                                   builder::storedDocument(raporttipohja()));
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    QTemporaryDir dir;
};

struct RaportinLinkki {
    QString teksti, data;
    std::uint32_t väri;
    // Lets the tests compare whole lists of links in one expectation; PrintTo below makes a
    // mismatch readable.
    bool operator==(const RaportinLinkki&) const = default;
};

void PrintTo(const RaportinLinkki& l, std::ostream* os) {
    *os << l.teksti.toStdString() << " " << l.data.toStdString() << " " << l.väri;
}

// Walks the fields in document order, starting from 0 and ending when nextField gives 0. The
// colour is read from the selection, so the first character of each field is selected first; the
// document's selection is therefore changed.
std::vector<RaportinLinkki> raportinLinkit(RichDocument& d) {
    std::vector<RaportinLinkki> v;
    for (int id = d.nextField(0); id; id = d.nextField(id)) {
        d.select(d.fieldStart(id), 1);
        v.push_back({d.fieldText(id), d.fieldData(id), d.foreColor()});
    }
    return v;
}

} // namespace

TEST_F(Raporttidokumentti, NothingAnsweredDeletesEveryRowAndTheHeading) {
    help::Raportin_luvut l;
    l.Tiedot.Pvm = l.Tiedot.Aika2 = QStringLiteral("4.12.2026");
    l.Tiedot.Aika1 = QStringLiteral("2.9.2026");
    l.Tiedot.Oppilas = QStringLiteral("Anna");
    // 100 is what an unused weakest row holds, whereas an unused best row holds 0. Left at zero,
    // these would look like topics with a result of 0 %.
    for (size_t k = 1; k <= 5; ++k)
        l.Tiedot.Htul[k] = 100;
    RichDocument d;
    help::Rakenna_raportti(d, l, raportinAiheet());
    const QString t = d.text();
    EXPECT_FALSE(t.contains(u'<')) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("pääaiheittain")));
    // A table whose rows have all been deleted is gone too, not left empty.
    EXPECT_EQ(d.tableCount(), 0);
    EXPECT_TRUE(t.contains(QStringLiteral("Raportti 4.12.2026 4.12.2026 Anna")));
    // Zeros show which form a figure uses: the counts come out as 0, the averages and other
    // fractional figures as 0,00.
    EXPECT_TRUE(
        t.contains(QStringLiteral("2.9.2026–4.12.2026 0/0/0 0,00 0,00 0,00 0/0 0 0,00 0 0,00 0")));
    EXPECT_TRUE(t.contains(QStringLiteral("Tulostettu 4.12.2026 4.12.2026")));
}

TEST_F(Raporttidokumentti, AnsweredTopicsKeepTheirRowsAsLinks) {
    help::Raportin_luvut l;
    l.Vastattujen_aiheiden_määrä = 3;
    auto& r = l.Tiedot;
    // Index 0 is unused. Row 3 has 0 and is deleted even though it has a name and an index below.
    r.Ptul = {0, 80, 66.5, 0, 0, 0};
    r.Paihe = {"",
               "(Substantiivit)   Artikkelit",
               "(Verbit)   Verbit",
               "(Substantiivit)   Substantiivit",
               "",
               ""};
    r.Paiheindeksi = {"", "2", "3", "1", "", ""};
    // Among the weakest, 0 is a real result and row 1 stays. Rows 4 and 5 hold 100 with no name
    // and are deleted.
    r.Htul = {0, 0, 67.5, 80, 100, 100};
    r.Haihe = {"",
               "(Substantiivit)   Substantiivit",
               "(Verbit)   Verbit",
               "(Substantiivit)   Artikkelit",
               "",
               ""};
    r.Haiheindeksi = {"", "1", "3", "2", "", ""};
    r.Y[2] = 12;
    r.V[2] = 3;
    // An answered main topic with a result of 0 % must still keep its row.
    r.Atul[2] = 0;
    r.Aihe[2] = QStringLiteral("Verbit");
    // The last row of the template. Together with topic 2 it also shows that <Aihe2> and <Aihe20>
    // are told apart.
    r.Y[20] = 5;
    r.V[20] = 1;
    r.Atul[20] = 90;
    r.Aihe[20] = QStringLiteral("Kahdeskymmenes");
    RichDocument d;
    help::Rakenna_raportti(d, l, raportinAiheet());
    // Two links from the best table come first, then three from the weakest, in document order.
    EXPECT_EQ(raportinLinkit(d),
              (std::vector<RaportinLinkki>{{"(Substantiivit)   Artikkelit", "1.1", 0xFF0000},
                                           {"(Verbit)   Verbit", "2", 0xFF0000},
                                           {"(Substantiivit)   Substantiivit", "1", 0xFF0000},
                                           {"(Verbit)   Verbit", "2", 0xFF0000},
                                           {"(Substantiivit)   Artikkelit", "1.1", 0xFF0000}}));
    // Best rows 1 and 2 (66.5 shows as 66), weakest rows 1 to 3 (0 % kept,
    // 67.5 as 68); main topics 2 and 20.
    ASSERT_EQ(d.tableCount(), 3);
    // Table, row and column count from 1. Exact halves go to the even number, so 66.5 gives 66
    // here and 67.5 gives 68 below.
    EXPECT_EQ(d.cellText(1, 2, 2), QStringLiteral("66"));
    EXPECT_EQ(d.cellText(2, 1, 2), QStringLiteral("0"));
    EXPECT_EQ(d.cellText(2, 2, 2), QStringLiteral("68"));
    EXPECT_EQ(d.cellText(3, 1, 1), QStringLiteral("Verbit"));
    EXPECT_EQ(d.cellText(3, 1, 4), QStringLiteral("0"));
    // Rows are counted after the deletions, so topic 20 is now row 2.
    EXPECT_EQ(d.cellText(3, 2, 1), QStringLiteral("Kahdeskymmenes"));
    EXPECT_FALSE(d.text().contains(u'<'));
    EXPECT_TRUE(d.text().contains(QStringLiteral("pääaiheittain ovat:")));
}

TEST_F(Raporttidokumentti, NameIsPutInLastAndLeftAsWritten) {
    help::Raportin_luvut l;
    // A name that looks like placeholders. If it were put in before the others, the date and the 7
    // set below would replace parts of it.
    l.Tiedot.Oppilas = QStringLiteral("<Pvm> <Apu1>");
    l.Tiedot.Pvm = QStringLiteral("4.12.2026");
    l.Tiedot.Apu1 = 7;
    RichDocument d;
    help::Rakenna_raportti(d, l, raportinAiheet());
    EXPECT_TRUE(d.text().contains(QStringLiteral("4.12.2026 <Pvm> <Apu1>")));
}

TEST(Raporttimuodot, NumberForms) {
    QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
    EXPECT_EQ(help::Kahdella_desimaalilla(7.642857), QStringLiteral("7,64"));
    EXPECT_EQ(help::Kahdella_desimaalilla(0), QStringLiteral("0,00"));
    // The number form follows the default locale at the time of the call, so the same function now
    // writes a point.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(help::Kahdella_desimaalilla(12.5), QStringLiteral("12.50"));
    struct Tapaus {
        double arvo;
        const char* teksti;
    };
    for (const Tapaus& c :
         std::vector<Tapaus>{{66.5, "66"}, {67.5, "68"}, {0.4, "0"}, {99.99, "100"}})
        EXPECT_EQ(help::Kokonaisena(c.arvo), QString::fromLatin1(c.teksti));
}

// The whole range is repeated for each copy: pages 2 to 3 in two copies give 2, 3, 2, 3. A range
// whose start is after its end gives no pages.
TEST(Raporttimuodot, PagesPrintCollatedInRange) {
    struct Tapaus {
        int mistä, mihin, kopiot;
        std::vector<int> sivut;
    };
    for (const Tapaus& c : std::vector<Tapaus>{
             {1, 3, 2, {1, 2, 3, 1, 2, 3}}, {2, 3, 2, {2, 3, 2, 3}}, {3, 2, 2, {}}, {1, 1, 1, {1}}})
        EXPECT_EQ(help::Tulostusjärjestys(c.mistä, c.mihin, c.kopiot), c.sivut);
}

TEST(Raporttipohja, RowsWhosePlaceholdersTheTemplateLacksAreNotDeleted) {
    RichDocument d;
    ASSERT_TRUE(d.load("<?xml version=\"1.0\"?><richtext version=\"1\"><p><r>Otsikko</r></p>"
                       "<p><r>&lt;Oppilas&gt;</r></p><p><r>Loppu</r></p></richtext>"));
    help::Raportin_luvut l;
    l.Tiedot.Oppilas = QStringLiteral("Anna");
    // The figures are zero, so the topic rows are due for deletion, but this document has none of
    // them. A search that finds nothing must not delete whatever lies at the current position; the
    // heading and the last line prove that.
    help::Täytä_raportti(d, l, {});
    EXPECT_EQ(d.text(), QStringLiteral("Otsikko\nAnna\nLoppu"));
}
