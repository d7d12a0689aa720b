// What the data builder refuses in a vocabulary, and the order it writes.
#include "builder/builder.h"
#include "builder/dictionary_writers.h"
#include "common/testing.h"
#include "dictionary/sanastohaku.h"
#include "sanastokiinnitys.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace dictionary;
using namespace sanastokiinnitys;

namespace {

// Leaves out the optional fields, so the builder's defaults apply: without "hakusana" the entry is
// a headword.
QJsonObject sana(const char* vieras, const char* suomi) {
    return QJsonObject{{"vieras", QString::fromUtf8(vieras)}, {"suomi", QString::fromUtf8(suomi)}};
}

// Takes the object by value and returns the changed copy, so shared entries such as gehen stay as
// they were. Calls can be nested to set several fields on one entry.
QJsonObject kanssa(QJsonObject o, const char* avain, const QJsonValue& arvo) {
    o.insert(QString::fromUtf8(avain), arvo);
    return o;
}

// Runs the dictionary writer on the entries; the builder's message, or
// empty when it wrote the files.
QString rakenna(const QTemporaryDir& dir, const QJsonArray& sanat) {
    const QString src = dir.path() + "/";
    // Source and results share one directory, and each call overwrites the source of the call
    // before. Callers judge the returned message and not the files, so results left from an
    // earlier case do not matter.
    testing_support::writeFile(src + "s.json", QJsonDocument(sanat).toJson());
    try {
        // The arguments are the source directory, the target directory and the manifest entry. The
        // entry names no collation table or exclusion list, so the writer runs without them.
        builder::writers().at("dictionary")(
            {src, src, QJsonObject{{"source", "s.json"}, {"target", "v.ari"}, {"index", "i.ari"}}});
    } catch (const builder::BuildError& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

} // namespace

TEST(Sanastorakentaja, RefusesWhatTheDictionaryCannotShow) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QJsonObject katze = sana("Katze", "kissa");
    const QJsonObject gehen = sana("gehen", "mennä");
    // Rows that expect a refusal because of one word also hold the valid "Katze", so the minimum
    // of two entries is not what stops them. In the row where "gehen" and "ging" name each other
    // as base form, both words exist, but neither is a headword, and that is what counts.
    const struct {
        const char* nimi;
        QJsonArray sanat;
        const char* viesti; // part of the message; empty: accepted
    } tapaukset[] = {
        {"headwords", {katze, gehen}, ""},
        {"a form with its base form",
         {katze, gehen,
          kanssa(kanssa(sana("ging", "meni"), "perusmuoto", "gehen"), "hakusana", false)},
         ""},
        {"a form without base form",
         {katze, gehen, kanssa(sana("ging", "meni"), "hakusana", false)},
         "needs its base form"},
        {"a base form that is no headword",
         {katze, kanssa(sana("ging", "meni"), "perusmuoto", "gehn")},
         "\"gehn\" is not a headword"},
        {"a base form that is only a form",
         {katze, kanssa(kanssa(sana("gehen", "mennä"), "perusmuoto", "ging"), "hakusana", false),
          kanssa(kanssa(sana("ging", "meni"), "perusmuoto", "gehen"), "hakusana", false)},
         "is not a headword"},
        {"& in a word", {katze, sana("Rock & Roll", "rock")}, "\"&\" marks a part"},
        {"$ in a translation", {katze, sana("Dollar", "$")}, "\"$\" marks"},
        {"% in the extra information", {katze, kanssa(gehen, "lisätieto", "100 %")}, "\"%\""},
        {"¤ in the inflection", {katze, kanssa(gehen, "taivutus", "¤")}, "\"¤\""},
        {"# in a base form",
         {katze, kanssa(kanssa(sana("ging", "meni"), "perusmuoto", "#gehen"), "hakusana", false)},
         "\"#\""},
        {"£ in a translation", {katze, sana("Pfund", "punta £")}, "\"£\""},
        {"no Finnish word", {katze, sana("Hund", "")}, "entry without a word"},
        {"a sound that is no number", {katze, kanssa(gehen, "ääni", "1a")}, "are numbers"},
        {"one entry", {katze}, "2 to 32767"},
    };
    for (const auto& t : tapaukset) {
        const QString viesti = rakenna(dir, t.sanat);
        // The empty text needs its own branch: contains is true for an empty text whatever the
        // message says, so an unexpected refusal would pass.
        if (*t.viesti == '\0')
            EXPECT_TRUE(viesti.isEmpty()) << t.nimi << ": " << viesti.toStdString();
        else
            EXPECT_TRUE(viesti.contains(QString::fromUtf8(t.viesti)))
                << t.nimi << ": " << viesti.toStdString();
    }
}

TEST(Sanastorakentaja, OrdersByTheKeyWithoutLeadingExcludedWords) {
    // "Äpfel" is given before "Apfel", and both have the key "apfel". The expected order below
    // keeps them that way round, which shows that equal keys are not swapped.
    const Testisanasto v({hs("zu Hause", "kotona"), hs("Haus", "talo"), hs("sich freuen", "iloita"),
                          hs("fahren", "ajaa"), hs("Straße", "katu"), hs("Stadt", "kaupunki"),
                          hs("Äpfel", "omenat"), hs("Apfel", "omena"), hs("Ähre", "tähkä")});
    QStringList järjestys;
    // Position 0 is the empty entry, so the words are read from 1.
    for (size_t p = 1; p < v.tiedot.sanasto.size(); ++p)
        järjestys << v.tiedot.sanasto[p].Vieras_sana;
    // "zu Hause" sorts as "hause", "sich freuen" as "freuen"; umlauts and ß
    // as their collation texts; words of one key keep the source order.
    EXPECT_EQ(järjestys, QStringList({"Ähre", "Äpfel", "Apfel", "fahren", "sich freuen", "Haus",
                                      "zu Hause", "Stadt", "Straße"}));
    // The index holds positions in the vocabulary, arranged by Finnish word, so each step goes
    // through the index to the entry. "tähkä" comes after "talo" because no collation text is
    // applied here and the code of "ä" is higher than that of "a".
    QStringList suomeksi;
    for (size_t i = 1; i < v.tiedot.indeksi.size(); ++i)
        suomeksi << v.tiedot.sanasto[static_cast<size_t>(v.tiedot.indeksi[i])].Suomi_sana;
    EXPECT_EQ(suomeksi, QStringList({"ajaa", "iloita", "katu", "kaupunki", "kotona", "omena",
                                     "omenat", "talo", "tähkä"}));
    // The query carries the leading word that the sorting dropped. The search has to drop it too
    // in order to land in the right place, and then compare the whole word.
    EXPECT_EQ(Etsi_sanastosta(v.näkymä(), "sich freuen", 0), "iloita");
    EXPECT_EQ(Etsi_sanastosta(v.näkymä(), "zu Hause", 0), "kotona");
}

TEST(Sanastorakentaja, GeneratesLargeVocabulariesInSearchOrder) {
    const auto sanat = builder::Tuota_sanasto(40000, 7);
    ASSERT_EQ(sanat.size(), 40000u);
    // A second run with the same count and seed must give equal entries, so that a failure with
    // generated data can be repeated.
    EXPECT_EQ(builder::Tuota_sanasto(40000, 7), sanat) << "the same for the same seed";
    EXPECT_NO_THROW(builder::Tarkista_sanasto(sanat, "generated"));
    const Testisanasto v(sanat);
    // One more than the entries generated, for the empty position 0.
    EXPECT_EQ(v.tiedot.sanasto.size(), 40001u);
    EXPECT_TRUE(v.tiedot.indeksi.empty()) << "16-bit positions index at most 32767 entries";
    const auto s = v.näkymä();
    // Every twentieth headword is found by its own word.
    for (size_t p = 1; p < v.tiedot.sanasto.size(); p += 20) {
        // The steps are positions 1, 21, 41 and so on, 2000 words in all. The check asks for some
        // sound text and not for this entry's own, since an earlier entry with the same word would
        // be the one found.
        const auto& t = v.tiedot.sanasto[p];
        EXPECT_NE(Etsi_sanastosta(s, t.Vieras_sana, 2), "") << t.Vieras_sana.toStdString();
    }
}

TEST(Sanastorakentaja, EveryEntryOfACourseWithSoundsIsSpoken) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString src = dir.path() + "/";
    // Number 1 occurs in both sound files but under different headings, _easy and _sk, and that is
    // no clash. The dictionary's number 2 exists in the second file alone, so both sources have to
    // be read.
    testing_support::writeFile(src + "aanet.txt", "=== _easy\n1|de|Hallo\n");
    testing_support::writeFile(src + "sk.txt", "=== _sk\n1|de|der Hund\n2|de|gehen\n");
    testing_support::writeFile(src + "s.json",
                               R"([{"vieras": "Hund", "suomi": "koira", "ääni": "1"},
                            {"vieras": "gehen", "suomi": "mennä", "ääni": "2"},
                            {"vieras": "Katze", "suomi": "kissa"}])");
    // The sounds entry lists two source files under one target. Nothing is written in this test:
    // the check reads the sources that the manifest names and compares the references between
    // them.
    const QJsonObject manifesti = QJsonDocument::fromJson(R"({"files": [
        {"kind": "sounds", "source": ["aanet.txt", "sk.txt"], "target": "A/", "language": "GER"},
        {"kind": "dictionary", "source": "s.json", "target": "v.ari", "index": "i.ari"}]})")
                                      .object();
    try {
        // Has to throw. If it returns, the next line reports the failure, because a try block left
        // normally would otherwise let the test pass.
        builder::tarkistaViittaukset(src, manifesti);
        ADD_FAILURE() << "an entry without a sound passed";
    } catch (const builder::BuildError& e) {
        const QString viesti = QString::fromUtf8(e.what());
        // Entries are counted from 1 in the message, so the third object of the source is entry 3.
        EXPECT_TRUE(viesti.contains("entry 3 (Katze): no sound")) << viesti.toStdString();
        EXPECT_FALSE(viesti.contains("Hund")) << "the clip from the further source is found";
    }

    testing_support::writeFile(src + "sk.txt", "=== _easy\n1|de|Hallo\n");
    EXPECT_THROW(builder::tarkistaViittaukset(src, manifesti), builder::BuildError)
        << "one sound number in two sources";
}
