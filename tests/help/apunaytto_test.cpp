// The help documents: the item's help screen of types 1 to 5 and the help
// screen of a gap, built on small templates.
#include "exercise/harjoitustila.h"
#include "help/apunaytto.h"
#include "help/aukkoapu.h"

#include "builder/builder.h"
#include "common/testing.h"
#include "exercise/aiheluettelo.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using platform::RichDocument;

namespace {

// Builds help documents from small templates written to a temporary folder and checks the links
// and text that come out. The fixture sets the shared data folder and topic list, a helper fills
// in the item or gap data, and Rakenna_apunäyttö or Rakenna_aukkoapu turns them into a
// RichDocument. The links are then read back in document order as kind, data and text, so one
// comparison covers both content and order. In the expected values, kind 2 carries a sound number
// and kind 1 a topic code.
struct Linkki {
    int laji;
    QString data;
    QString teksti;
    bool operator==(const Linkki&) const = default;
};
void PrintTo(const Linkki& l, std::ostream* os) {
    *os << l.laji << " " << l.data.toStdString() << " \"" << l.teksti.toStdString() << "\"";
}

std::vector<Linkki> linkit(const RichDocument& d) {
    std::vector<Linkki> v;
    // Zero both starts the walk and ends it, so no real field may have the id 0.
    for (int id = d.nextField(0); id; id = d.nextField(id))
        v.push_back({d.fieldKind(id), d.fieldData(id), d.fieldText(id)});
    return v;
}

// Makes one paragraph per row. The angle brackets are escaped so that a placeholder such as
// <VIHJE> reaches the document as text and not as an XML element. An ampersand is not escaped, so
// the rows must not contain one.
QByteArray pohja(const QStringList& rivit) {
    QString xml = QStringLiteral("<?xml version=\"1.0\"?>\n<richtext version=\"1\">\n");
    for (QString r : rivit)
        xml += QStringLiteral("<p><r>") +
               r.replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;")) +
               QStringLiteral("</r></p>\n");
    xml += QStringLiteral("</richtext>\n");
    return xml.toUtf8();
}

class Apudokumentit : public ::testing::Test {
  protected:
    void SetUp() override {
        // The closing slash is needed because file names are appended to this path directly.
        const QString data = dir.path() + QStringLiteral("/Data/");
        startup::Konteksti().Ohjelma_asetukset.Data = data;
        const QStringList tavallinen = {"Oikea ratkaisu",
                                        "<OIKEA RATKAISU>",
                                        "<SUOMENNOS>",
                                        "Vaihtoehtoiset ratkaisut",
                                        "<SYNONYYMIT>",
                                        "Lisävihje",
                                        "<LISÄVIHJE>",
                                        "<TEKSTORAPYKÄLÄ>",
                                        "<TEKSTORAPYKÄLÄTEHTÄVÄ>",
                                        "Loppu"};
        for (const char* nimi : {"OSUMA", "RISTIKKO", "SANELU", "SIJOITTELU"})
            testing_support::writeFile(data + "TXpohja" + nimi + ".TX",
                                       builder::storedDocument(pohja(tavallinen)));
        QStringList yhdistely = tavallinen;
        // Index 2 is just below the first answer placeholder, so the second answer group lands
        // between it and the translation.
        yhdistely.insert(2, QStringLiteral("<OIKEA RATKAISU>"));
        testing_support::writeFile(data + "TXpohjaYHDISTELY.TX",
                                   builder::storedDocument(pohja(yhdistely)));
        testing_support::writeFile(
            data + "TXpohjaAUKKO.TX",
            builder::storedDocument(
                pohja({"Harjoituskohdan kielioppiaiheet", "<TEKSTORAPYKÄLÄ>", "<OIKEA RATKAISU>",
                       "<BGALKU><OIKEA RATKAISU><BGLOPPU>", "Vaihtoehtoiset ratkaisut",
                       "<BGALKU><VRATKAISU><BGLOPPU>", "<SUOMENNOS>", "Vihje", "<VIHJE>",
                       "Lisävihje", "<LISÄVIHJE>", "<TEKSTORAPYKÄLÄTEHTÄVÄ>", "Loppu"})));
        // Row 0 is blank, so real topics start from index 1 and the index is the number shown
        // after the § sign. The loop fills 1 to 12, and index 12 is then overwritten, which is why
        // code A12 shows as "Verbit §12".
        exercise::Harjoitusten_tila().Aiheluettelo = {{"", ""}};
        for (int i = 1; i <= 12; ++i)
            exercise::Harjoitusten_tila().Aiheluettelo.push_back(
                {QStringLiteral("X%1").arg(i), QStringLiteral("Aihe %1").arg(i)});
        exercise::Harjoitusten_tila().Aiheluettelo[12] = {QStringLiteral("A12"),
                                                          QStringLiteral("Verbit")};
    }
    // Every test gets its own fixture and so its own folder, which is deleted with the templates
    // when the fixture goes.
    QTemporaryDir dir;
};

// A filled item shared by several tests, which change only the fields they are about.
// Lisävihjeteksti is left unset, so the further hint has to come from Vihjeteksti.
help::Apunäytön_tiedot_t sijoittelu() {
    help::Apunäytön_tiedot_t t;
    t.Oikea_ratkaisu = QStringLiteral("Ich gehe nach Hause.");
    t.Ääninumero = 31;
    t.Suomennos = QStringLiteral("Menen kotiin.");
    t.Vihjeteksti = QStringLiteral("Verbi toisena.");
    // Alternatives and sounds are paired by index, and slot 0 is blank in the text list. The empty
    // slot 2 has sound 42, which must not turn up in any link.
    t.Vaihtoehdot = {QString(), QStringLiteral("Ich laufe heim."), QString(),
                     QStringLiteral("Ich gehe heim.")};
    t.Vaihtoehtojen_äänet = {0, 41, 42, 43};
    t.Kohdan_aiheet = {QStringLiteral("A12#5")};
    t.Harjoituksen_aiheet = {QStringLiteral("A12"), QString()};
    return t;
}

} // namespace

TEST_F(Apudokumentit, TopicLinkTextShowsNameNumberAndReference) {
    EXPECT_EQ(help::Aiheen_linkkiteksti("A12#5"), QStringLiteral("Verbit §12 --> 5"));
    EXPECT_EQ(help::Aiheen_linkkiteksti("A12"), QStringLiteral("Verbit §12"));
    // An unknown code gives an empty name and the number -1 instead of failing.
    EXPECT_EQ(help::Aiheen_linkkiteksti("ZZ"), QStringLiteral(" §-1"));
    // The first # splits code from reference. The code is still found despite its trailing space,
    // while the reference " 5#6" keeps its leading space and loses the second #, giving two spaces
    // before 56.
    EXPECT_EQ(help::Aiheen_linkkiteksti("A12 # 5#6"), QStringLiteral("Verbit §12 -->  56"));
}

TEST_F(Apudokumentit, PlacementItemWithAlternativesAndTopics) {
    RichDocument d;
    help::Rakenna_apunäyttö(d, 4, sijoittelu());
    // The answer comes first, then the alternatives, the item's topic and the exercise's topic.
    // Sound 42 is absent because its alternative is empty.
    EXPECT_EQ(linkit(d), (std::vector<Linkki>{{2, "31", "Ich gehe nach Hause."},
                                              {2, "41", "Ich laufe heim."},
                                              {2, "43", "Ich gehe heim."},
                                              {1, "A12#5", "Verbit §12 --> 5"},
                                              {1, "A12", "Verbit §12"}}));
    const QString t = d.text();
    EXPECT_TRUE(t.contains(QStringLiteral("Menen kotiin.")));
    EXPECT_TRUE(t.contains(QStringLiteral("Lisävihje\nVerbi toisena.")));
    // The template has angle brackets only around placeholders, so one left in the text means a
    // placeholder was not handled.
    EXPECT_FALSE(t.contains(u'<'));
    // The empty alternative and the empty exercise topic left no lines.
    EXPECT_FALSE(t.contains(QStringLiteral("\n\n")));
}

TEST_F(Apudokumentit, NoAlternativesRemovesTheSection) {
    help::Apunäytön_tiedot_t t = sijoittelu();
    // A list with just the blank slot counts as no alternatives. The sound list still has four
    // entries, and these must not keep the section alive.
    t.Vaihtoehdot = {QString()};
    RichDocument d;
    help::Rakenna_apunäyttö(d, 3, t);
    EXPECT_FALSE(d.text().contains(QStringLiteral("Vaihtoehtoiset ratkaisut")));
    EXPECT_FALSE(d.text().contains(QStringLiteral("<SYNONYYMIT>")));
}

TEST_F(Apudokumentit, CrosswordWordComesFromTheLists) {
    // Type 2 takes its answer, sound and translation from the list fields, so the single-value
    // fields are left unset here.
    help::Apunäytön_tiedot_t t;
    t.Oikeat_ratkaisut = {QStringLiteral("Brot")};
    t.Ratkaisujen_äänet = {17};
    t.Suomennokset = {QStringLiteral("leipä")};
    t.Lisävihjeteksti = QStringLiteral("Leivotaan.");
    t.Kohdan_aiheet = {QString()};
    RichDocument d;
    help::Rakenna_apunäyttö(d, 2, t);
    const auto l = linkit(d);
    // Stops the test here if the count is wrong, since the next line indexes the vector.
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0], (Linkki{2, "17", "Brot"}));
    // An empty item topic has nothing to open: no link, no " §0".
    EXPECT_FALSE(d.text().contains(QStringLiteral(" §0")));
    EXPECT_TRUE(d.text().contains(QStringLiteral("leipä\n")));
}

TEST_F(Apudokumentit, MatchingHasTwoAnswerGroups) {
    help::Apunäytön_tiedot_t t;
    t.Oikea_ratkaisu = QStringLiteral("mit dem Bus");
    t.Ääninumero = 5;
    t.Oikeat_ratkaisut = {QStringLiteral("mit"), QStringLiteral("dem Bus")};
    t.Ratkaisujen_äänet = {6, 7};
    RichDocument d;
    help::Rakenna_apunäyttö(d, 5, t);
    // The whole answer comes first and its parts after it, each with the sound at the same index:
    // "mit" with 6, "dem Bus" with 7. No topics are given, so no kind 1 links follow.
    EXPECT_EQ(linkit(d),
              (std::vector<Linkki>{{2, "5", "mit dem Bus"}, {2, "6", "mit"}, {2, "7", "dem Bus"}}));
}

TEST_F(Apudokumentit, FurtherHintChoosesByPreference) {
    struct Tapaus {
        int tyyppi;
        QString vihje, lisävihje;
        QString näkyy; // empty: the section is gone
    };
    // Type 1 prefers Lisävihjeteksti and type 3 prefers Vihjeteksti; each falls back to the other
    // when its first choice is empty. With both empty the heading goes as well as the placeholder.
    const std::vector<Tapaus> tapaukset = {{1, "V", "L", "L"}, {1, "V", "", "V"},
                                           {3, "V", "L", "V"}, {3, "", "L", "L"},
                                           {1, "", "", ""},    {3, "", "", ""}};
    for (const Tapaus& c : tapaukset) {
        SCOPED_TRACE(c.tyyppi);
        SCOPED_TRACE(c.vihje.toStdString() + "/" + c.lisävihje.toStdString());
        help::Apunäytön_tiedot_t t = sijoittelu();
        t.Vihjeteksti = c.vihje;
        t.Lisävihjeteksti = c.lisävihje;
        RichDocument d;
        help::Rakenna_apunäyttö(d, std::int16_t(c.tyyppi), t);
        if (c.näkyy.isEmpty()) {
            EXPECT_FALSE(d.text().contains(QStringLiteral("Lisävihje")));
            EXPECT_FALSE(d.text().contains(QStringLiteral("<LISÄVIHJE>")));
        } else {
            // The newline after the hint proves that only the chosen text stands on the line.
            EXPECT_TRUE(d.text().contains(QStringLiteral("Lisävihje\n") + c.näkyy + u'\n'));
        }
    }
}

TEST_F(Apudokumentit, OtherTypesGiveAnEmptyDocument) {
    RichDocument d;
    // Old text is put in first, so that a length of 0 shows the document was cleared and not just
    // left alone.
    d.setText(QStringLiteral("vanha"));
    help::Rakenna_apunäyttö(d, 6, sijoittelu());
    EXPECT_EQ(d.length(), 0);
}

namespace {

// A gap with its sound numbers made of the kind and the answer number.
help::Aukkoavun_tiedot aukko(std::vector<help::Aukon_vastaus> vastaukset, QString ennen,
                             QString jälkeen) {
    help::Aukkoavun_tiedot t;
    t.Vastaukset = std::move(vastaukset);
    t.Ennen = std::move(ennen);
    t.Jälkeen = std::move(jälkeen);
    t.Suomennos = QStringLiteral("käännös");
    // The blank first entry yields no link. The second is a code and a reference, joined into the
    // link data "A12#5".
    t.Aukon_aiheet = {{}, {QStringLiteral("A12"), QStringLiteral("#5")}};
    t.Harjoituksen_aiheet = {{}};
    // Encodes the arguments into the result, so a link shows which kind and answer number were
    // asked for: kind 3 and answer 1 give "3-1".
    t.Ääninumero = [](int laji, int n) { return QStringLiteral("%1-%2").arg(laji).arg(n); };
    return t;
}

} // namespace

TEST_F(Apudokumentit, GapHelpJoinsAlternativesToTheirSentence) {
    struct Tapaus {
        const char* nimi;
        // The number beside an answer is 0 for a plain alternative; with -1 its whole sentence is
        // put in parentheses, as in "(Ich laufe.)".
        std::vector<help::Aukon_vastaus> vastaukset;
        QString ennen, jälkeen;
        QStringList rivit;          // sentence lines expected in the text
        std::vector<Linkki> linkit; // the answer links
    };
    // The right answer appears alone with a 3-n sound and again inside its sentence with a BG2-n
    // sound; without context both links use 3-n. An apostrophe or comma closes up to the word
    // before it, so "klein   " and ", aber" give "klein, aber fein". Skipped answers still use up
    // a number: after a duplicate and an empty one, "der" is BG2-4.
    const std::vector<Tapaus> tapaukset = {
        {"apostrophe",
         {{"is", 0}, {"\u2019s", 0}},
         "He ",
         " here.",
         {"He is here.", "He\u2019s here."},
         {{2, "3-1", "is"}, {2, "BG2-1", "is"}, {2, "BG2-2", "\u2019s"}}},
        {"n't after the right answer",
         {{"n't", 0}, {"not", 0}},
         "I do ",
         " know.",
         {"I do n't know.", "I do not know."},
         {{2, "3-1", "n't"}, {2, "BG2-1", "n't"}, {2, "BG2-2", "not"}}},
        {"comma",
         {{"aber", 0}, {", aber", 0}},
         "klein   ",
         " fein",
         {"klein   aber fein", "klein, aber fein"},
         {{2, "3-1", "aber"}, {2, "BG2-1", "aber"}, {2, "BG2-2", ", aber"}}},
        {"parentheses",
         {{"gehe", 0}, {"laufe", -1}},
         "Ich ",
         ".",
         {"Ich gehe.", "(Ich laufe.)"},
         {{2, "3-1", "gehe"}, {2, "BG2-1", "gehe"}, {2, "BG2-2", "laufe"}}},
        {"no context",
         {{"Haus", 0}, {"Heim", 0}},
         "",
         "",
         {"Haus\nHaus\n", "Heim"},
         {{2, "3-1", "Haus"}, {2, "3-1", "Haus"}, {2, "3-2", "Heim"}}},
        {"equal and empty answers take no group",
         {{"dem", 0}, {"dem", 0}, {"", 0}, {"der", 0}},
         "mit ",
         " Frau",
         {"mit dem Frau", "mit der Frau"},
         {{2, "3-1", "dem"}, {2, "BG2-1", "dem"}, {2, "BG2-4", "der"}}},
    };
    for (const Tapaus& c : tapaukset) {
        SCOPED_TRACE(c.nimi);
        RichDocument d;
        help::Rakenna_aukkoapu(d, aukko(c.vastaukset, c.ennen, c.jälkeen), 6, 1);
        const QString t = d.text();
        for (const QString& rivi : c.rivit)
            EXPECT_TRUE(t.contains(rivi)) << t.toStdString();
        EXPECT_FALSE(t.contains(u'<')) << t.toStdString();
        std::vector<Linkki> vastauslinkit;
        // The topic and contents links are of kind 1 and are left out, so only the answers are
        // compared.
        for (const Linkki& l : linkit(d))
            if (l.laji == 2) vastauslinkit.push_back(l);
        EXPECT_EQ(vastauslinkit, c.linkit);
    }
}

TEST_F(Apudokumentit, GapHelpHintsAndTopicLinks) {
    struct Tapaus {
        std::int16_t tyyppi, alalaji;
        QString vihje; // empty: no "Vihje" section
    };
    // Type 6 shows the gap's own hint. Type 7 picks from Cloze_vihjeet with the subtype counted
    // from 1, so subtype 3 gives "c3". Types 8 and 9 show no hint even though both sources are
    // filled.
    for (const Tapaus& c :
         std::vector<Tapaus>{{6, 2, "aukko"}, {7, 1, "c1"}, {7, 3, "c3"}, {8, 1, ""}, {9, 1, ""}}) {
        SCOPED_TRACE(c.tyyppi * 10 + c.alalaji);
        help::Aukkoavun_tiedot t = aukko({{"a", 0}}, "x ", "");
        t.Aukkovihje = QStringLiteral("aukko");
        t.Cloze_vihjeet = {QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("c3")};
        RichDocument d;
        help::Rakenna_aukkoapu(d, t, c.tyyppi, c.alalaji);
        // The search is case-sensitive, so "Lisävihje" would not count as a match for "Vihje".
        if (c.vihje.isEmpty())
            EXPECT_FALSE(d.text().contains(QStringLiteral("Vihje")));
        else
            EXPECT_TRUE(d.text().contains(QStringLiteral("Vihje\n") + c.vihje + u'\n'));
        // No alternatives and no further hint: their headings are gone.
        EXPECT_FALSE(d.text().contains(QStringLiteral("Vaihtoehtoiset ratkaisut")));
        EXPECT_FALSE(d.text().contains(QStringLiteral("Lisävihje")));
        const auto l = linkit(d);
        EXPECT_EQ(l.front(), (Linkki{1, "A12#5", "Verbit §12 --> 5"}));
        // The exercise has no topics here, and the document then ends with a link to the table of
        // contents.
        EXPECT_EQ(l.back(), (Linkki{1, "SIS", "Sisällysluettelo"}));
    }
}

TEST_F(Apudokumentit, GapWithoutTopicsEmptiesItsHeadingAndExerciseTopicsAreLinked) {
    help::Aukkoavun_tiedot t = aukko({{"a", 0}}, "", "");
    t.Aukon_aiheet = {{}};
    t.Harjoituksen_aiheet = {{}, {QStringLiteral("A12"), QStringLiteral("  kpl 4 # vanha")}};
    RichDocument d;
    help::Rakenna_aukkoapu(d, t, 6, 1);
    EXPECT_FALSE(d.text().contains(QStringLiteral("Harjoituskohdan kielioppiaiheet")));
    // The heading is the template's first row. Only its text is removed and the line stays, so the
    // document begins with a newline.
    EXPECT_TRUE(d.text().startsWith(u'\n'));
    // The link data joins code and reference unchanged, while the visible text drops the part from
    // # on and trims the spaces around "kpl 4".
    EXPECT_EQ(linkit(d).back(), (Linkki{1, "A12  kpl 4 # vanha", "Verbit §12 --> kpl 4"}));
}
