// The collation key and the searches by foreign word: the sound number and
// the fields of an entry, and the opening's check.
#include "dictionary/sanastohaku.h"

#include "dictionary/sanakirjan_avaus.h"
#include "platform/cp1252.h"
#include "sanastokiinnitys.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace dictionary;
using namespace sanastokiinnitys;

// Its own names, apart from the files compiled with it.
namespace sanastohaku_testit {

namespace {

// The sound numbers run from 1 to 16 without a repeat, so the number a search returns tells which
// entry it hit. The list need not be in key order, because Testisanasto sorts it: "Bär" ends up at
// position 5, after the two "Bank" entries, but keeps sound number 14.
std::vector<Sanastotietue> sanat() {
    return {
        hs("Apfel", "omena", "1"),
        muoto("Äpfel", "Apfel", "omenat", "2"),
        hs("Bank", "pankki", "3", "die, -, -en"),
        hs("Bank", "penkki", "4", "die, -, Bänke"),
        hs("Baum", "puu", "5"),
        hs("gehen", "mennä", "6"),
        muoto("ging", "gehen", "meni", "7"),
        hs("Haus", "talo", "8"),
        hs("sich freuen", "iloita", "9"),
        hs("Straße", "katu", "10"),
        hs("Stadt", "kaupunki", "11"),
        hs("Zug", "juna", "12"),
        hs("zu Hause", "kotona", "13"),
        hs("Bär", "karhu", "14"),
        hs("schön", "kaunis", "15"),
        hs("schon", "jo", "16"),
    };
}

} // namespace

// The table holds "ä" but not "Ä", so "Bär" becomes "Bar" while "ÄPFEL" passes through unchanged.
// The empty text for "é" removes the letter, and the blanks around "ss" are gone from the key.
TEST(Aakkostus, KeyReplacesCharactersWithTheirTrimmedTextsAndKeepsCase) {
    Aakkostustaulukko taulu;
    Tulkitse_aakkostusrivit(QStringLiteral("ß= ss \r\nä=a\r\né=\r\n"), taulu);
    const struct {
        const char* sana;
        const char* avain;
    } tapaukset[] = {
        {"Straße", "Strasse"}, {"Bär", "Bar"}, {"Café", "Caf"}, {"ÄPFEL", "ÄPFEL"}, {"", ""},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(Muunna_aakkostusmuotoon(QString::fromUtf8(t.sana), &taulu),
                  QString::fromUtf8(t.avain))
            << t.sana;
}

TEST(Sanastohaku, SoundNumberAndFieldsOfAWord) {
    // Must outlive the view taken from it: the view points at this object's collation table, and
    // the exclusion list is in force just as long as the object lives.
    const Testisanasto v(sanat());
    const auto s = v.näkymä();
    // The three lookups differ in strictness. "Ban" gives 0 and an empty text from the two
    // searches, yet passes the opening's check, because that one accepts the beginning of an
    // entry. "strasse" shares its key with "Straße" but is another word, so the searches refuse
    // it.
    const struct {
        const char* sana;
        int ääni;       // Etsi_vieras_sana
        const char* fi; // Etsi_sanastosta mode 0
        bool löytyy;    // the opening's check
    } tapaukset[] = {
        {"Apfel", 1, "omena", true},     // the first entry, by the end check
        {"apfel", 1, "omena", true},     // case
        {"  APFEL  ", 1, "omena", true}, // case and blanks
        {"Zug", 12, "juna", true},       // the last entry
        {"Bank", 3, "pankki", true},     // homonyms: the first
        {"Ban", 0, "", true},            // only the beginning of entries
        {"Äpfel", 2, "omenat", true},    // umlaut
        {"Bär", 14, "karhu", true},      // collates like "Bar", next to Baum and Bank
        {"Straße", 10, "katu", true},
        {"schön", 15, "kaunis", true}, // two words of one key: each its own
        {"schon", 16, "jo", true},
        {"strasse", 0, "", true},           // the same key, another word
        {"ging", 7, "meni", true},          // a form that is not a headword
        {"sich freuen", 9, "iloita", true}, // the query has the excluded word too
        {"freuen", 0, "", true},            // entry found without "sich", word differs
        {"zu Hause", 13, "kotona", true},
        {"der Apfel", 0, "", true}, // the check drops the article, the lookups do not
        {"Xylophon", 0, "", false},
        {"", 0, "", true}, // an empty word is always a beginning
    };
    for (const auto& t : tapaukset) {
        const QString sana = QString::fromUtf8(t.sana);
        EXPECT_EQ(Etsi_vieras_sana(s, sana), t.ääni) << t.sana;
        EXPECT_EQ(Etsi_sanastosta(s, sana, 0), QString::fromUtf8(t.fi)) << t.sana;
        // Keskikohta::Parillinen is the same for each row, so the rows differ in the searched word
        // alone.
        EXPECT_EQ(Hae_sanastosta(s, sana, Keskikohta::Parillinen).löytyi, t.löytyy) << t.sana;
    }
}

TEST(Sanastohaku, ModesSelectTheField) {
    auto lista = sanat();
    // Index 0 is "Apfel" here because the list is still the plain source list. Once built,
    // position 0 is the empty entry and the words start at 1.
    lista[0].Kuvanumero = QStringLiteral("17");
    // The odd sound text is written in after the build, since the dictionary writer refuses a
    // sound that is not a number. kohta gives 0 for an unknown word, which would change the empty
    // entry instead, so the word must be in the list.
    Testisanasto v(std::move(lista));
    // A number text with more after the number, as a loaded file may hold.
    v.tiedot.sanasto[static_cast<size_t>(v.kohta("gehen"))].Ääninumero = QStringLiteral("06x");
    const auto s = v.näkymä();
    EXPECT_EQ(Etsi_sanastosta(s, "Apfel", 4), "17");
    EXPECT_EQ(Etsi_sanastosta(s, "Baum", 4), "") << "no picture";
    EXPECT_EQ(Etsi_sanastosta(s, "gehen", 2), "06x") << "the sound number text as stored";
    // The same stored text "06x" is read in two ways: mode 2 returns it untouched, while this
    // search turns it into the number 6.
    EXPECT_EQ(Etsi_vieras_sana(s, "gehen"), 6) << "the number at its head";
    EXPECT_EQ(Etsi_sanastosta(s, "Apfel", 1), "") << "no other modes";
}

// These tables are made by hand, because the dictionary writer wants at least two entries and so
// could not produce the smallest cases.
TEST(Sanastohaku, SmallVocabulariesEndAndFindNothingOutsideThem) {
    const struct {
        const char* nimi;
        std::vector<Sanastotietue> sanasto; // position 0 included
        const char* sana;
        int ääni;
    } tapaukset[] = {
        {"nothing loaded", {}, "Hund", 0},
        {"position 0 only", {Sanastotietue{}}, "Hund", 0},
        {"one entry, found", {Sanastotietue{}, hs("Hund", "koira", "3")}, "hund", 3},
        {"one entry, other word", {Sanastotietue{}, hs("Hund", "koira", "3")}, "Katze", 0},
        {"two entries, first",
         {Sanastotietue{}, hs("Hund", "koira", "3"), hs("Katze", "kissa", "4")},
         "Hund",
         3},
        {"two entries, last",
         {Sanastotietue{}, hs("Hund", "koira", "3"), hs("Katze", "kissa", "4")},
         "Katze",
         4},
        {"two entries, between",
         {Sanastotietue{}, hs("Hund", "koira", "3"), hs("Katze", "kissa", "4")},
         "Igel",
         0},
    };
    for (const auto& t : tapaukset) {
        // No Finnish index and no collation table: a search by foreign word has to work without
        // either, comparing the words without replacement texts.
        const Sanastonäkymä s{t.sanasto, {}, nullptr};
        EXPECT_EQ(Etsi_vieras_sana(s, QString::fromUtf8(t.sana)), t.ääni) << t.nimi;
        // The two searches must agree. This comparison works because the entries a row expects to
        // find have both a Finnish word and a sound number other than 0.
        EXPECT_EQ(Etsi_sanastosta(s, QString::fromUtf8(t.sana), 0).isEmpty(), t.ääni == 0)
            << t.nimi;
    }
}

// A letter that collates as two ("ß" as "ss") makes a word's key longer than
// the word: the word is found wherever the halving lands in its block.
TEST(Sanastohaku, WordWithALetterThatCollatesAsTwoIsFoundFromAnyPlaceOfItsBlock) {
    // The entries already stand in key order: "grau", "gross", "grosse", "grosser", "grossmutter",
    // "grossvater", "grun", "gruss". This local list hides the function of the same name.
    const std::vector<Sanastotietue> sanat = {
        hs("grau", "harmaa", "1"),        hs("groß", "iso", "2"),
        hs("Größe", "koko", "3"),         hs("größer", "isompi", "4"),
        hs("Großmutter", "isoäiti", "5"), hs("Großvater", "isoisä", "6"),
        hs("grün", "vihreä", "7"),        hs("Gruß", "tervehdys", "8")};
    // Entries before and after the block move the midpoints of the halving.
    for (int edellä = 0; edellä < 12; ++edellä) {
        // Both counts run from 0 to 11, which gives 144 vocabularies of 8 to 30 entries. The block
        // starts at position edellä + 1, so its words meet the halving at many different places.
        for (int jäljessä = 0; jäljessä < 12; ++jäljessä) {
            SCOPED_TRACE(testing::Message() << edellä << " before, " << jäljessä << " after");
            std::vector<Sanastotietue> lista;
            // The fillers "aa", "ab" and so on sort before the words in g, those with "h" after
            // them. Their sound number 99 is not used in the block, so a hit on a filler shows up
            // as a wrong number.
            for (int i = 0; i < edellä; ++i)
                lista.push_back(hs(QStringLiteral("a%1").arg(QChar(u'a' + i)), "x", "99"));
            lista.insert(lista.end(), sanat.begin(), sanat.end());
            for (int i = 0; i < jäljessä; ++i)
                lista.push_back(hs(QStringLiteral("h%1").arg(QChar(u'a' + i)), "x", "99"));
            // The list is rebuilt in each round, because it is moved away here.
            const Testisanasto v(std::move(lista));
            const auto s = v.näkymä();
            for (const auto& [sana, ääni] : std::vector<std::pair<QString, int>>{
                     {"groß", 2}, {"Größe", 3}, {"größer", 4}, {"Großvater", 6}, {"Gruß", 8}}) {
                EXPECT_EQ(Etsi_vieras_sana(s, sana), ääni) << sana.toStdString();
                EXPECT_EQ(Etsi_sanastosta(s, sana, 2), QString::number(ääni)) << sana.toStdString();
            }
        }
    }
}

TEST(Sanastohaku, EveryDemoWordFindsItsFirstEntry) {
    // The demo vocabulary as the build writes it: each single word finds the
    // sound of the first entry that has it.
    const QString demo = QStringLiteral(OPSARO_DEMO_DIR) + u'/';
    QJsonArray lähde =
        QJsonDocument::fromJson(builder::readSource(demo + "sanastoGER.json")).array();
    std::vector<Sanastotietue> lista;
    for (const QJsonValue v : lähde) {
        const QJsonObject o = v.toObject();
        Sanastotietue t;
        t.Vieras_sana = o.value("vieras").toString();
        t.Perusmuoto = o.value("perusmuoto").toString();
        t.Suomi_sana = o.value("suomi").toString();
        t.Ääninumero = o.value("ääni").toString();
        // A missing "hakusana" counts as true, so an entry is a headword unless the source says
        // otherwise. Headwords are stored as -1, other forms as 0.
        t.Hakusana = o.value("hakusana").toBool(true) ? -1 : 0;
        lista.push_back(t);
    }
    ASSERT_GE(lista.size(), 300u);
    // Uses the course's own exclusion list in place of the fixture's short one, so that the order
    // and the searches follow the same words as the course.
    const Testisanasto v(std::move(lista),
                         builder::readSourceText(demo + "harjoitukset/poikkeussanat.txt"));
    const auto s = v.näkymä();
    int tarkistettu = 0;
    for (size_t p = 1; p < v.tiedot.sanasto.size(); ++p) {
        const QString& sana = v.tiedot.sanasto[p].Vieras_sana;
        if (sana.contains(u' ')) continue;
        size_t eka = 1;
        // Needs no upper bound, since entry p matches itself and stops the loop at p at the
        // latest. For the second of two homonyms it stops at the first, whose sound is then the
        // expected one.
        while (platform::lower1252(v.tiedot.sanasto[eka].Vieras_sana) != platform::lower1252(sana))
            ++eka;
        // Luku16 turns the stored text into the number the search returns. An entry without a
        // sound gives 0 here, the same value as a word that was not found.
        EXPECT_EQ(Etsi_vieras_sana(s, sana), Luku16(v.tiedot.sanasto[eka].Ääninumero))
            << sana.toStdString();
        EXPECT_EQ(Etsi_sanastosta(s, sana, 2), v.tiedot.sanasto[eka].Ääninumero)
            << sana.toStdString();
        EXPECT_TRUE(Hae_sanastosta(s, sana, Keskikohta::Parillinen).löytyi) << sana.toStdString();
        ++tarkistettu;
    }
    // Words with a blank are skipped above, so this count keeps the loop from passing with hardly
    // a word checked.
    EXPECT_GE(tarkistettu, 300);
}

// A text without a number at its head gives 0, and blanks around the number do not matter. Halves
// go to the even neighbour: "2.5" gives 2, but "3.5" gives 4.
TEST(Sanastohaku, NumberAtTheHeadOfATextIsClampedTo16Bits) {
    const struct {
        const char* teksti;
        int luku;
    } tapaukset[] = {{"", 0},          {"12", 12},         {" 7 ", 7}, {"x", 0},
                     {"99999", 32767}, {"-99999", -32768}, {"2.5", 2}, {"3.5", 4}};
    for (const auto& t : tapaukset)
        EXPECT_EQ(Luku16(QString::fromUtf8(t.teksti)), t.luku) << t.teksti;
}

TEST(Sanakirjan_avaus, CountedSearchesDropTheHintsFromTheEleventhOn) {
    const Testisanasto v(sanat());
    Sanakirjan_avaus a = Sanakirjan_avaus_sanalle("Bänke", 2, 0, "penkki", "Bank");
    QString sana = "  Xylo ";
    // The search counts even though the word is not found. It also writes the cleaned word back
    // into the caller's variable, so the argument must be a variable the caller can let change.
    EXPECT_FALSE(Löytyykö_sanastosta(v.näkymä(), sana, a));
    EXPECT_EQ(sana, "xylo") << "the caller's word, trimmed and lower-cased";
    EXPECT_EQ(a.Sanakirjan_hakulaskuri, 1);
    // The search above was the first, so nine more bring the counter to 10, the last value at
    // which the hints are still there.
    for (int i = 2; i <= 10; ++i)
        Laske_sanakirjan_haku(a);
    EXPECT_EQ(a.Sanakirjan_vihjeteksti, "penkki") << "ten searches keep them";
    Laske_sanakirjan_haku(a);
    EXPECT_TRUE(a.Sanakirjan_vihjeteksti.isEmpty());
    EXPECT_TRUE(a.Sanakirjan_vihjesana.isEmpty());
    EXPECT_EQ(Sanakirjan_avaus_sanalle("", 2, 0).Sanakirjan_hakulaskuri, 0)
        << "a new opening starts the count again";
}

TEST(Sanakirjan_avaus, CallersOpenWithTheirWordAndSide) {
    // The first field is empty, and the exercise window then opens with the second, "Bank". In the
    // row where the first field is "Baum", that word wins.
    const Sanakirjan_avaustieto tieto{"", "Bank", "penkki", "Bank"};
    const struct {
        Sanakirjan_avaaja avaaja;
        Sanakirjan_avaustieto tieto;
        const char* sana;
        int puoli;
        bool vihjeet;
        bool ennen;
        bool jälkeen;
    } tapaukset[] = {
        {Sanakirjan_avaaja::Päävalikko, tieto, "", 2, false, false, false},
        {Sanakirjan_avaaja::Harjoitusikkuna, tieto, "Bank", 2, true, false, true},
        {Sanakirjan_avaaja::Harjoitusikkuna,
         {"Baum", "Bank", "", ""},
         "Baum",
         2,
         true,
         false,
         true},
        {Sanakirjan_avaaja::Aukko_palkki, tieto, "Bank", 2, false, false, false},
        {Sanakirjan_avaaja::Aukko_ponnahdus, tieto, "Bank", 2, false, false, false},
        {Sanakirjan_avaaja::Aukko_valinta1, tieto, "Bank", 2, false, true, false},
        {Sanakirjan_avaaja::Aukko_muu_aukko, tieto, "Bank", 1, false, true, false},
    };
    for (const auto& t : tapaukset) {
        const auto p = Sanakirjan_avauspyyntö_kutsujalle(t.avaaja, t.tieto);
        EXPECT_EQ(p.sana, t.sana);
        EXPECT_EQ(p.puoli, t.puoli);
        EXPECT_EQ(p.sananumero, 0);
        EXPECT_EQ(p.asettaa_vihjeet, t.vihjeet);
        EXPECT_EQ(p.kirjaa_ennen, t.ennen);
        EXPECT_EQ(p.kirjaa_jälkeen, t.jälkeen);
        // The hint text is compared just for callers that set hints. For the others the test asks
        // nothing about its content.
        if (t.vihjeet) {
            EXPECT_EQ(p.vihjeteksti, t.tieto.vihjeteksti);
        }
    }
}

} // namespace sanastohaku_testit
