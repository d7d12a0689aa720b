// Loading the dictionary's collation table, index and vocabulary, and what a
// failed load does to the rest of the program.
#include "dictionary/sanastotiedostot.h"
#include "dictionary/sanastotila.h"

#include "builder/builder.h"
#include "common/testing.h"
#include "platform/record.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

using namespace dictionary;
using testing_support::FakeMessages;

// Its own names, apart from the files compiled with it.
namespace sanastotiedostot_testit {

namespace {

// Gives each test its own directory with the program's data path pointing into it. A test usually
// calls rakenna to write the files, then the loading functions, and reads the result from
// Sanaston_tila and the program settings, which are global and not part of the fixture.
class Sanakirja : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test works with a
        // directory that was not created.
        ASSERT_TRUE(dir.isValid());
        startup::Alusta_ohjelmatiedot();
        // Set after Alusta_ohjelmatiedot, so that whatever the initialisation puts there does not
        // replace the test's path. The slash at the end belongs to the value, as file names are
        // appended to it directly.
        startup::Konteksti().Ohjelma_asetukset.Data = dir.path() + QStringLiteral("/Data/");
    }
    QString data(const QString& nimi) const { return dir.path() + QStringLiteral("/Data/") + nimi; }

    // Builds the vocabulary and index of the entries with the builder's writer.
    void rakenna(const QJsonArray& sanat, const QString& aakkostus = QString()) {
        // Sources go to src/ and results to Data/, the directory the loading functions read.
        // Without a collation text no chrGER.qmx is written and the words are sorted without one.
        testing_support::writeFile(dir.path() + QStringLiteral("/src/sanasto.json"),
                                   QJsonDocument(sanat).toJson());
        QJsonObject e{{"kind", "dictionary"},
                      {"source", "sanasto.json"},
                      {"target", "Data/GERsanastoVieras.ari"},
                      {"index", "Data/GERsanastoINDEX.ari"}};
        if (!aakkostus.isEmpty()) {
            testing_support::writeFile(dir.path() + QStringLiteral("/src/chr.txt"),
                                       aakkostus.toUtf8());
            // The one text serves twice: the dictionary writer sorts by it, and the collation
            // writer turns it into the table the program loads. If the two differed, the order in
            // the file would not match the keys made by the program.
            e.insert("collation", "chr.txt");
            builder::writers().at("dictionary-collation")(
                {dir.path() + "/src/", dir.path() + "/",
                 QJsonObject{{"source", "chr.txt"}, {"target", "Data/chrGER.qmx"}}});
        }
        builder::writers().at("dictionary")({dir.path() + "/src/", dir.path() + "/", e});
    }

    // Removes its files when the fixture is destroyed, so no test finds the results of another.
    QTemporaryDir dir;
};

QJsonObject sana(const char* vieras, const char* suomi) {
    return QJsonObject{{"vieras", QString::fromUtf8(vieras)}, {"suomi", QString::fromUtf8(suomi)}};
}

// The texts are split into pieces that follow the fields of the file. Two digits make a byte, and
// numbers have their low byte first: "03000000" is 3.
QByteArray heksa(const char* h) {
    return QByteArray::fromHex(h);
}

} // namespace

// The header takes 10 bytes: the number of dimensions in 2, the count in 4 and the lower bound in
// 4. An empty entry takes 16: seven text lengths of 2 bytes and the headword mark of 2. A
// four-letter word adds 4, so the sum is 10 + 16 + 20 + 20 = 66.
TEST(Sanastotiedosto, StoredLayoutOfTwoEntriesIs66Bytes) {
    std::vector<Sanastotietue> sanasto(3);
    sanasto[1].Vieras_sana = QStringLiteral("Hund");
    sanasto[2].Vieras_sana = QStringLiteral("Haus");
    const QByteArray tavut = Muodosta_sanastotiedosto(sanasto);
    ASSERT_EQ(tavut.size(), 66);
    EXPECT_EQ(tavut.left(10), heksa("0100"
                                    "03000000"
                                    "00000000"));
    EXPECT_EQ(tavut.mid(10, 16), QByteArray(16, '\0'));
    // Entry 1 starts at 10 + 16 = 26: the length 4, the letters, then 14 zero bytes for six empty
    // texts and the headword mark.
    EXPECT_EQ(tavut.mid(26, 20), heksa("0400") + "Hund" + QByteArray(14, '\0'));
    EXPECT_EQ(Tulkitse_sanastotiedosto(tavut), sanasto);
}

TEST(Sanastotiedosto, DamagedFilesAreRefusedWithoutHugeAllocations) {
    std::vector<Sanastotietue> sanasto(2);
    // The fields are given in stored order, with the sound number "7" and the headword mark last.
    // Cutting 3 bytes from the end therefore takes the mark and the character "7", while the
    // length in front of it still promises one.
    sanasto[1] = {"Hund", "", "der", "koira", "", "", "7", -1};
    const QByteArray hyvä = Muodosta_sanastotiedosto(sanasto);
    // The count "ffffff7f" is 2147483647, so it has to be checked against the bytes that are there
    // before room is made for the entries. "ffffffff" is -1, because the count is signed. "ffff41"
    // promises a text of 65535 bytes and holds one.
    const struct {
        const char* nimi;
        QByteArray tavut;
    } tapaukset[] = {
        {"cut inside an entry", hyvä.left(hyvä.size() - 3)},
        {"count far beyond the file", heksa("0100"
                                            "ffffff7f"
                                            "00000000") +
                                          hyvä.mid(10)},
        {"negative count", heksa("0100"
                                 "ffffffff"
                                 "00000000")},
        {"two dimensions", heksa("0200"
                                 "01000000"
                                 "00000000"
                                 "01000000"
                                 "00000000")},
        {"text longer than the file", heksa("0100"
                                            "01000000"
                                            "00000000"
                                            "ffff41")},
        {"header cut short", heksa("0100"
                                   "0200")},
    };
    for (const auto& t : tapaukset) {
        EXPECT_THROW(Tulkitse_sanastotiedosto(t.tavut), platform::RecordError) << t.nimi;
    }
    // The same damage for the index file. The first text promises three positions and holds two,
    // the second promises 2147483647 and holds none, and the third is well filled but has two
    // dimensions.
    for (const char* h : {"0100"
                          "03000000"
                          "00000000"
                          "01000200",
                          "0100"
                          "ffffff7f"
                          "00000000",
                          "0200"
                          "01000000"
                          "00000000"
                          "01000000"
                          "00000000"
                          "0000"})
        EXPECT_THROW(Tulkitse_indeksitiedosto(heksa(h)), platform::RecordError) << h;
    // Positions are signed 16-bit numbers, so "ffff" is read as -1. The reader passes it on and
    // does not check that a position exists in the vocabulary.
    EXPECT_EQ(Tulkitse_indeksitiedosto(heksa("0100"
                                             "02000000"
                                             "00000000"
                                             "0000"
                                             "ffff")),
              (std::vector<std::int16_t>{0, -1}));
    // Rank 0 is an array never allocated: empty, not damaged.
    EXPECT_TRUE(Tulkitse_sanastotiedosto(heksa("0000")).empty());
}

TEST(Aakkostustaulu, LinesGiveCharactersTheirCollationTexts) {
    Aakkostustaulukko taulu;
    // Lines end with CR and LF together. A lone LF or an extra CR therefore stays inside a line,
    // as in the second "ö" line and the "ü" line, and has to be removed from the text.
    Tulkitse_aakkostusrivit(QStringLiteral("Otsikko ilman yhtäsuuruusmerkkiä\r\n"
                                           "ß=ss\r\n"
                                           "-=\r\n"
                                           "ä==a\r\n"
                                           "=q\r\n"
                                           "ö=oe\r\n"
                                           "ö=o\n\r\n"
                                           "ü=u\r\r\n"
                                           "abc= x "),
                            taulu);
    const auto merkki = [&](char16_t c) { return taulu[static_cast<size_t>(c)]; };
    EXPECT_EQ(merkki(u'ß'), (Aakkostusmerkki{-1, "ss"}));
    EXPECT_EQ(merkki(u'-'), (Aakkostusmerkki{-1, ""})) << "an empty text makes it vanish";
    EXPECT_EQ(merkki(u'ä'), (Aakkostusmerkki{})) << "two '=' are ignored";
    EXPECT_EQ(merkki(u'ö'), (Aakkostusmerkki{-1, "o"})) << "the later line holds, stray LF gone";
    EXPECT_EQ(merkki(u'ü'), (Aakkostusmerkki{-1, "u"})) << "stray CR gone";
    // The blanks are kept at this stage. They are trimmed later, when Muunna_aakkostusmuotoon
    // makes a key.
    EXPECT_EQ(merkki(u'a'), (Aakkostusmerkki{-1, " x "})) << "first character, text as written";
    EXPECT_EQ(merkki(u'O'), (Aakkostusmerkki{})) << "a line without '=' is a remark";
    // Counting the whole table also catches entries that no check above looks at, such as one made
    // by "=q" or by the "b" of "abc". The five are ß, -, ö, ü and a.
    int käytössä = 0;
    for (const auto& m : taulu)
        käytössä += m.Käytössä != 0;
    EXPECT_EQ(käytössä, 5);
}

TEST_F(Sanakirja, LoadsWhatTheBuilderWrote) {
    // The entries are given out of order, so the order found after loading comes from the builder.
    // The loading functions read the positions as they stand in the file.
    rakenna(QJsonArray{sana("Straße", "katu"), sana("Stadt", "kaupunki"), sana("Apfel", "omena"),
                       sana("Äpfel", "omenat"), sana("Bank", "pankki"), sana("Bank", "penkki"),
                       sana("über", "yli"), sana("Uhr", "Kello")},
            QStringLiteral("ä=a\nü=u\nß=ss\n"));
    // Has to exist before the loads, since it collects the messages they show.
    FakeMessages viestit;
    Lataa_aakkostustaulu();
    Lataa_sanastoindeksi();
    Lataa_vieras_sanasto();
    EXPECT_TRUE(viestit.shown.empty());
    EXPECT_EQ(startup::Konteksti().Ohjelma_asetukset.Sanakirja, 1);
    // 0xDF is the character code of "ß". The table is indexed by code.
    EXPECT_EQ(Sanaston_tila().Aakkostustaulu[0xDF], (Aakkostusmerkki{-1, "ss"}));

    // The upper bound is the last valid position and not the number of elements: eight words and
    // the empty position 0 make nine elements.
    ASSERT_EQ(Sanaston_tila().Sanaston_yläraja, 8);
    ASSERT_EQ(Sanaston_tila().Vieras_sanasto.size(), 9u);
    EXPECT_EQ(Sanaston_tila().Vieras_sanasto[0], Sanastotietue{})
        << "position 0 exists and is empty";
    QStringList vieraat;
    for (int i = 1; i <= 8; ++i)
        vieraat << Sanaston_tila().Vieras_sanasto[static_cast<size_t>(i)].Vieras_sana;
    // Umlauts and ß sort as their collation texts; homonyms keep their order.
    EXPECT_EQ(vieraat,
              QStringList({"Apfel", "Äpfel", "Bank", "Bank", "Stadt", "Straße", "über", "Uhr"}));
    // Position 3 is the first "Bank", after "Apfel" and "Äpfel". "pankki" was given before
    // "penkki" and must stay there.
    EXPECT_EQ(Sanaston_tila().Vieras_sanasto[3].Suomi_sana, "pankki");

    ASSERT_EQ(Sanaston_tila().Sanastoindeksi.size(), 9u);
    EXPECT_EQ(Sanaston_tila().Sanastoindeksi[0], 0);
    QStringList suomeksi;
    // Rank i leads through the index to a vocabulary position and from there to the Finnish word.
    // "Kello" stands between "kaupunki" and "omena"; by its capital letter it would come first.
    for (int i = 1; i <= 8; ++i)
        suomeksi << Sanaston_tila()
                        .Vieras_sanasto[static_cast<size_t>(
                            Sanaston_tila().Sanastoindeksi[static_cast<size_t>(i)])]
                        .Suomi_sana;
    // Finnish order lower-cases the words and compares character codes.
    EXPECT_EQ(suomeksi, QStringList({"katu", "kaupunki", "Kello", "omena", "omenat", "pankki",
                                     "penkki", "yli"}));
}

// No files are built here, so the table is missing for each language. The language code decides
// both the file name looked for and whether a warning is shown.
TEST_F(Sanakirja, MissingCollationTableWarnsOnlyInGermanAndFrench) {
    const struct {
        const char* koodi;
        size_t viestejä;
    } tapaukset[] = {{"GER", 1}, {"FRA", 1}, {"ENG", 0}, {"SWE", 0}};
    for (const auto& t : tapaukset) {
        startup::Konteksti().Ohjelma_asetukset.Kielikoodi = QString::fromUtf8(t.koodi);
        // A new collector in each round, so the count covers one language alone.
        FakeMessages viestit;
        Lataa_aakkostustaulu();
        // Stops the test on a wrong count, because the first message is read below and must exist.
        ASSERT_EQ(viestit.shown.size(), t.viestejä) << t.koodi;
        if (t.viestejä) {
            const auto& v = viestit.shown[0];
            EXPECT_EQ(v.title, "Sanakirjan latausvirhe");
            EXPECT_EQ(v.icon, platform::MsgIcon::Exclamation);
            EXPECT_EQ(v.buttons, platform::MsgButtons::Ok);
            EXPECT_EQ(v.text, "Virhe ladattaessa sanakirjan tietoja tiedostosta:\r\n" +
                                  data("chr" + QString::fromUtf8(t.koodi) + ".qmx") +
                                  "\r\n\r\nSanakirjan aakkostus ei toimi oikein.\r\n"
                                  "Kopioi em. tiedosto CD:ltä tai asenna ohjelma uudestaan.");
        }
        EXPECT_EQ(startup::Konteksti().Ohjelma_asetukset.Sanakirja, 1) << "the dictionary stays on";
    }
}

TEST_F(Sanakirja, FailedLoadsWarnAtEachStepAndSwitchTheDictionaryOff) {
    rakenna(QJsonArray{sana("Hund", "koira"), sana("Katze", "kissa")});
    // Keeps the bytes of an undamaged vocabulary for the row that cuts it. At 30 bytes the file
    // ends inside entry 1: 10 for the header, 16 for position 0 and 4 for the length of "Hund" and
    // its first two letters.
    const QByteArray sanasto = [&] {
        QFile f(data("GERsanastoVieras.ari"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    const struct {
        const char* nimi;
        // Run after the files are written and before they are loaded. The functions use the
        // fixture and the saved bytes by reference, so they must be called within this test.
        std::function<void()> vahingoita;
        // One damaged file can give several messages, since the steps go on after a failure. A cut
        // vocabulary opens, then fails at reading and again at its upper bound, which makes 2.
        size_t viestejä; // index messages + vocabulary messages
        bool indeksiLadattu;
        bool sanastoLadattu;
    } tapaukset[] = {
        // Opening fails, then reading; the vocabulary's upper bound fails too.
        {"both files missing", [&] { QDir(dir.path() + "/Data").removeRecursively(); }, 2 + 3,
         false, false},
        {"vocabulary cut short",
         [&] { testing_support::writeFile(data("GERsanastoVieras.ari"), sanasto.left(30)); }, 2,
         true, false},
        {"vocabulary holds only position 0",
         [&] {
             // A vocabulary with nothing but the empty entry is accepted: its upper bound is 0, no
             // message is shown and the dictionary stays on.
             testing_support::writeFile(data("GERsanastoVieras.ari"),
                                        Muodosta_sanastotiedosto({Sanastotietue{}}));
         },
         0, true, true},
        {"vocabulary beyond 16-bit positions",
         [&] {
             // With 32769 elements the last position is 32768, one more than a signed 16-bit
             // number can hold. The file itself reads well, so the one message comes from the
             // upper bound.
             testing_support::writeFile(
                 data("GERsanastoVieras.ari"),
                 Muodosta_sanastotiedosto(std::vector<Sanastotietue>(32769)));
         },
         1, true, false},
        {"index with a false count",
         [&] {
             // The header promises 255 positions and the file ends after it. The vocabulary still
             // loads, but the one message is enough to switch the dictionary off.
             testing_support::writeFile(data("GERsanastoINDEX.ari"), heksa("0100ff00000000000000"));
         },
         1, false, true},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // Writes both files anew, because the row before left its damage behind; the first one
        // even removes the Data directory.
        rakenna(QJsonArray{sana("Hund", "koira"), sana("Katze", "kissa")});
        t.vahingoita();
        // Clears what the previous row loaded. The setting is then put to 1 by hand, so a 0 at the
        // end can only come from the loads below.
        Nollaa_sanakirja();
        startup::Konteksti().Ohjelma_asetukset.Sanakirja = 1;
        FakeMessages viestit;
        Lataa_sanastoindeksi();
        Lataa_vieras_sanasto();
        EXPECT_EQ(viestit.shown.size(), t.viestejä);
        for (const auto& v : viestit.shown) {
            EXPECT_EQ(v.title, "Sanakirjan latausvirhe");
            EXPECT_TRUE(v.text.contains("\r\n\r\nSanakirja ei ole käytettävissä.\r\n"));
        }
        EXPECT_EQ(Sanaston_tila().Sanastoindeksi.empty(), !t.indeksiLadattu);
        // A message from either file switches the dictionary off, also when the other file loaded
        // well.
        EXPECT_EQ(startup::Konteksti().Ohjelma_asetukset.Sanakirja, t.viestejä ? 0 : 1);
        if (!t.sanastoLadattu) {
            // A vocabulary that fails at its upper bound must not stay behind half loaded: the
            // table is emptied along with the bound.
            EXPECT_EQ(Sanaston_tila().Sanaston_yläraja, 0);
            EXPECT_TRUE(Sanaston_tila().Vieras_sanasto.empty());
        } else {
            EXPECT_EQ(Sanaston_tila().Sanaston_yläraja,
                      static_cast<std::int16_t>(Sanaston_tila().Vieras_sanasto.size() - 1));
        }
    }
}

TEST_F(Sanakirja, FailedStepNamesTheFullFileName) {
    // Nothing was built, so the file is missing and opening, reading and the upper bound fail in
    // turn, which gives the three messages counted below.
    FakeMessages viestit;
    Lataa_vieras_sanasto();
    ASSERT_EQ(viestit.shown.size(), 3u);
    EXPECT_EQ(viestit.shown[0].text,
              "Virhe ladattaessa sanakirjan tietoja tiedostosta:\r\n" +
                  data("GERsanastoVieras.ari") +
                  "\r\n\r\nSanakirja ei ole käytettävissä.\r\n"
                  "Kopioi em. tiedosto CD:ltä tai asenna ohjelma uudestaan.");
}

TEST(SanakirjanRakentaja, RefusesSourcesTheProgramCouldNotUse) {
    QTemporaryDir dir;
    const QString src = dir.path() + "/";
    // The second line has two characters before "=". The program's reader would take the first and
    // ignore the rest, but the builder refuses the line, so such a source never becomes a table.
    testing_support::writeFile(src + "chr.txt", QByteArray("ä=a\nab=c\n"));
    EXPECT_THROW(builder::writers().at("dictionary-collation")(
                     {src, src, QJsonObject{{"source", "chr.txt"}, {"target", "chr.qmx"}}}),
                 builder::BuildError);
    // The rows with a faulty "Hund" also hold a valid "Katze", so that they are not refused for
    // having too few entries.
    const struct {
        const char* nimi;
        QJsonArray sanat;
    } tapaukset[] = {
        {"one entry", QJsonArray{sana("Hund", "koira")}},
        {"no Finnish word", QJsonArray{sana("Hund", ""), sana("Katze", "kissa")}},
        {"sound not a number",
         QJsonArray{QJsonObject{{"vieras", "Hund"}, {"suomi", "koira"}, {"ääni", "x"}},
                    sana("Katze", "kissa")}},
    };
    for (const auto& t : tapaukset) {
        testing_support::writeFile(src + "s.json", QJsonDocument(t.sanat).toJson());
        EXPECT_THROW(
            builder::writers().at("dictionary")(
                {src, src,
                 QJsonObject{{"source", "s.json"}, {"target", "v.ari"}, {"index", "i.ari"}}}),
            builder::BuildError)
            << t.nimi;
    }
}

TEST_F(Sanakirja, DemoDictionaryLoadsInOrder) {
    // The demo course's own sources, built with its manifest's entries.
    const QString demo = QStringLiteral(OPSARO_DEMO_DIR "/");
    QFile manifesti(demo + "rakenna.json");
    ASSERT_TRUE(manifesti.open(QIODevice::ReadOnly));
    int rakennettu = 0;
    for (const QJsonValue v :
         QJsonDocument::fromJson(manifesti.readAll()).object().value("files").toArray()) {
        const QJsonObject e = v.toObject();
        // The beginning of the name covers both kinds, "dictionary" and "dictionary-collation".
        // Other files of the course are not needed here and are not built.
        if (!e.value("kind").toString().startsWith("dictionary")) continue;
        // The sources are read from the demo's directory, but the results go to the temporary one,
        // so the demo itself is not changed.
        builder::writers().at(e.value("kind").toString())({demo, dir.path() + "/", e});
        ++rakennettu;
    }
    // Without this count a manifest whose entries were renamed would build nothing, and the loads
    // below would fail with a less clear reason.
    ASSERT_EQ(rakennettu, 2);
    FakeMessages viestit;
    Lataa_aakkostustaulu();
    Lataa_sanastoindeksi();
    Lataa_vieras_sanasto();
    EXPECT_TRUE(viestit.shown.empty());
    EXPECT_GE(Sanaston_tila().Sanaston_yläraja, 30);
    // Both tables have an element 0 and then one element for each word, so their sizes must agree.
    ASSERT_EQ(Sanaston_tila().Sanastoindeksi.size(), Sanaston_tila().Vieras_sanasto.size());
    for (size_t i = 1; i < Sanaston_tila().Sanastoindeksi.size(); ++i) {
        const auto p = Sanaston_tila().Sanastoindeksi[i];
        // Each index value is used as a position in the vocabulary. 0 would lead to the empty
        // entry, and a value over the upper bound would reach outside the table.
        ASSERT_GE(p, 1);
        ASSERT_LE(p, Sanaston_tila().Sanaston_yläraja);
    }
}

// The demo's dictionary as the builder writes it, with nouns given with
// their articles: the leading words of the course's exclusion list ("der",
// "die", "das", "sich", "zu", …) do not decide a word's place, so "der Igel"
// stands among the words under i, where the learner looks for it.
TEST_F(Sanakirja, WordsStandByTheirOwnFirstLetterNotByALeadingArticle) {
    const QString demo = QStringLiteral(OPSARO_DEMO_DIR "/");
    QFile lähde(demo + "sanastoGER.json");
    ASSERT_TRUE(lähde.open(QIODevice::ReadOnly));
    QJsonArray sanat = QJsonDocument::fromJson(lähde.readAll()).array();
    for (const auto& [vieras, suomi] : {std::pair{"der Igel", "siili"},
                                        {"die Eule", "pöllö"},
                                        {"das Zebra", "seepra"},
                                        {"der Umlaut", "umlaut"}})
        sanat.append(sana(vieras, suomi));
    // The changed vocabulary cannot be written into the demo, so the test builds from a source
    // directory of its own, into which the other files are copied.
    const QString src = dir.path() + QStringLiteral("/src/");
    testing_support::writeFile(src + "sanastoGER.json", QJsonDocument(sanat).toJson());
    QFile manifesti(demo + "rakenna.json");
    ASSERT_TRUE(manifesti.open(QIODevice::ReadOnly));
    int rakennettu = 0;
    for (const QJsonValue v :
         QJsonDocument::fromJson(manifesti.readAll()).object().value("files").toArray()) {
        const QJsonObject e = v.toObject();
        if (!e.value("kind").toString().startsWith("dictionary")) continue;
        // Copied under the bare file name, without the demo's subdirectories. When two entries
        // share a file, the second copy does nothing, because QFile::copy does not overwrite.
        for (const QString avain : {"collation", "exclusions", "names"})
            if (e.contains(avain))
                QFile::copy(demo + e.value(avain).toString(),
                            src + QFileInfo(e.value(avain).toString()).fileName());
        // The manifest entry is changed in a copy to match the flat directory:
        // "harjoitukset/poikkeussanat.txt" becomes "poikkeussanat.txt".
        QJsonObject oma = e;
        for (const QString avain : {"collation", "exclusions", "names"})
            if (e.contains(avain))
                oma.insert(avain, QFileInfo(e.value(avain).toString()).fileName());
        // Only the collation source is copied. The vocabulary source already lies in src with the
        // four added words, and the demo's own file lacks them.
        if (e.value("kind").toString() == "dictionary-collation")
            QFile::copy(demo + e.value("source").toString(),
                        src + QFileInfo(e.value("source").toString()).fileName());
        oma.insert("source", QFileInfo(e.value("source").toString()).fileName());
        builder::writers().at(e.value("kind").toString())({src, dir.path() + "/", oma});
        ++rakennettu;
    }
    ASSERT_EQ(rakennettu, 2);
    FakeMessages viestit;
    Lataa_aakkostustaulu();
    Lataa_sanastoindeksi();
    Lataa_vieras_sanasto();
    ASSERT_TRUE(viestit.shown.empty());

    // The course's leading words, read here from its own list.
    QFile poikkeukset(demo + "harjoitukset/poikkeussanat.txt");
    ASSERT_TRUE(poikkeukset.open(QIODevice::ReadOnly));
    // Blank lines are left out and the words lower-cased, because kirjain compares them with a
    // lower-cased beginning.
    QStringList alkusanat;
    for (const QByteArray& rivi : poikkeukset.readAll().split('\n'))
        if (!rivi.trimmed().isEmpty()) alkusanat << QString::fromUtf8(rivi.trimmed()).toLower();
    ASSERT_TRUE(alkusanat.contains("der") && alkusanat.contains("die") &&
                alkusanat.contains("das"));
    // The letter a word stands under: after a leading word of the list, an
    // umlaut under its base letter.
    const auto kirjain = [&](QString sana) {
        sana = sana.trimmed().toLower();
        const qsizetype väli = sana.indexOf(u' ');
        // Drops one leading word at most, and only when something stands before the blank. A first
        // word that is not in the list stays and decides the letter.
        if (väli > 0 && alkusanat.contains(sana.left(väli))) sana = sana.mid(väli + 1);
        const QChar c = sana.isEmpty() ? QChar() : sana.at(0);
        return c == u'ä' ? QChar(u'a') : c == u'ö' ? QChar(u'o') : c == u'ü' ? QChar(u'u') : c;
    };
    // Gets one character for each position from 1 on, so position p is found at p - 1. An empty
    // word would add a null character and keep the count right.
    QString kirjaimet;
    for (int p = 1; p <= Sanaston_tila().Sanaston_yläraja; ++p)
        kirjaimet += kirjain(Sanaston_tila().Vieras_sanasto[static_cast<size_t>(p)].Vieras_sana);
    // The letters equal their sorted copy exactly when none is smaller than the one before. A noun
    // filed under its article would put a "d" in the wrong place.
    QString järjestyksessä = kirjaimet;
    std::sort(järjestyksessä.begin(), järjestyksessä.end());
    EXPECT_EQ(kirjaimet, järjestyksessä) << "first letters in the order the learner reads them";
    const auto kohta = [&](const QString& vieras) {
        for (int p = 1; p <= Sanaston_tila().Sanaston_yläraja; ++p)
            if (Sanaston_tila().Vieras_sanasto[static_cast<size_t>(p)].Vieras_sana == vieras)
                return p;
        return 0;
    };
    for (const QString sana : {"der Igel", "die Eule", "das Zebra", "der Umlaut"}) {
        SCOPED_TRACE(sana.toStdString());
        const int p = kohta(sana);
        // Rules out 0, the answer for a word that is not there, which would make the index below
        // negative.
        ASSERT_GT(p, 1);
        // The part after the first blank is the noun itself, so "der Igel" must stand at a place
        // whose letter is "i".
        EXPECT_EQ(kirjaimet.at(p - 1), sana.section(u' ', 1).at(0).toLower());
    }
}

} // namespace sanastotiedostot_testit
