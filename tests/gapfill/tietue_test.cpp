// The ".tht" record: what the data builder writes reads back the same, and a
// damaged file is a missing file, never a crash and never the previous record.
#include "fixture.h"

#include "builder/builder.h"
#include "exercise/harjoitukset.h"
#include "exercise/nykyinen_harjoitus.h"
#include "gapfill/aukkotietue.h"
#include "gapfill/aukkotila.h"
#include "gapfill/aukkotyyppi.h"
#include "platform/cipher.h"
#include "platform/cp1252.h"
#include "platform/record.h"
#include "platform/richtext_format.h"

#include <QJsonDocument>
#include <QRandomGenerator>

namespace gapfill_tests {
namespace {

using namespace gapfill;

// Fixture for the record tests. Both halves of a round trip start here: täysi() gives source JSON,
// the builder turns it into a Harjoitustietue, and tiedosto() turns that into the bytes the model
// is asked to read.
class Tietue : public Aukkotesti {
  protected:
    // The base set-up runs first and the key is set after it, so this key is in force when a test
    // body starts. The builder and the model must work under the same key, or texts written by one
    // would not read back in the other.
    void SetUp() override {
        Aukkotesti::SetUp();
        // A key of its own, so enciphered and plain texts differ.
        platform::setCipherKey("avain-77");
    }
    // Extends the one-sentence exercise with the optional parts, so a round trip also covers
    // instructions, topic headings, a topic passage, choices and cloze hints instead of leaving
    // those arrays empty.
    static QJsonObject täysi() {
        QJsonObject o = yksi_lause();
        o[QStringLiteral("otsikko")] = QStringLiteral("Überschrift");
        o[QStringLiteral("alkuteksti")] = QStringLiteral("Alku");
        o[QStringLiteral("lisaohje")] = QStringLiteral("Lisäohje tähän");
        o[QStringLiteral("ohjeet")] = QJsonArray{QJsonArray{"aukko", "Kirjoita.", true}};
        o[QStringLiteral("pykalat")] = QJsonArray{QJsonArray{"2.1", "Preesens"}};
        o[QStringLiteral("aihevalit")] = QJsonArray{QJsonArray{"Ich heiße Anna", 3, "2.1"}};
        // toArray() and toObject() return copies. The changed gap has to be put back into the
        // array and the array back into the object, or the additions would be lost. JSON index 1
        // is the gap the record numbers 2.
        QJsonArray aukot = o[QStringLiteral("aukot")].toArray();
        QJsonObject toinen = aukot[1].toObject();
        toinen[QStringLiteral("vaihtoehdot")] = QJsonArray{QJsonArray{"wohne", 12}};
        toinen[QStringLiteral("vihje")] = QStringLiteral("wohnen");
        toinen[QStringLiteral("cloze")] = QJsonArray{"c1", "c2", "c3"};
        aukot[1] = toinen;
        o[QStringLiteral("aukot")] = aukot;
        return o;
    }
    static QByteArray tiedosto(const Harjoitustietue& t) {
        return builder::gapExerciseFileBytes(t);
    }
};

// Goes the whole way from JSON through builder record and file bytes to the model's record, then
// compares the two records field by field. The source record is kept as the reference, so a value
// changed in either writing or reading shows up.
TEST_F(Tietue, WhatTheBuilderWritesReadsBackTheSame) {
    const Harjoitustietue lähde = builder::gapExerciseFromJson(täysi());
    const QByteArray tavut = tiedosto(lähde);
    // Texts and the document are stored enciphered.
    EXPECT_FALSE(tavut.contains(platform::toCp1252(QStringLiteral("heiße"))));
    // The serialized document opens with this tag, so finding it in the file would mean that the
    // document went in unenciphered.
    EXPECT_FALSE(tavut.contains("<richtext"));
    ASSERT_TRUE(malli().Lue_aukkoharjoitus(tavut));
    const Harjoitustietue& t = malli().Ladattu_aukkoharjoitus;
    EXPECT_EQ(t.Asiakirja.tavut, lähde.Asiakirja.tavut);
    EXPECT_EQ(t.Otsikko.Ääninumero, 1);
    EXPECT_EQ(t.Otsikko.Ohjeteksti, lähde.Otsikko.Ohjeteksti);
    EXPECT_EQ(t.Otsikko.Toinen_teksti, lähde.Otsikko.Toinen_teksti);
    EXPECT_EQ(t.Otsikko.Pykälät(1).Toinen, QStringLiteral("Preesens"));
    // ylä() is the highest valid number, not the element count: the gaps are stored from element
    // 0, so two real gaps give 2 although three elements are in the file. Access with parentheses
    // uses these stored numbers, while Cloze_vihjeet below is indexed from 0 with brackets.
    ASSERT_EQ(t.Aukot.ylä(), 2);
    EXPECT_EQ(t.Aukot(1).Vastaukset(1).Vastausteksti, QStringLiteral("heisse"));
    EXPECT_EQ(t.Aukot(1).Vastaukset(1).Vastauksen_tila, 1);
    // The options are numbered from 1, as the choice subtypes read them.
    EXPECT_EQ(t.Aukot(2).Vaihtoehdot(1).Vaihtoehdon_ääni, 12);
    EXPECT_EQ(t.Aukot(2).Cloze_vihjeet[2], QStringLiteral("c3"));
    EXPECT_EQ(t.Aukot(2).Vihje, QStringLiteral("wohnen"));
    EXPECT_EQ(t.Äänitiedot.Aihevälit(1).Arvo, 3);
    EXPECT_EQ(t.Äänitiedot.Tekstijaksoja, 1);
    // Enciphered again, the record is the same bytes.
    Harjoitustietue uudelleen = t;
    // Comparing bytes also covers fields that have no check of their own above: a value the reader
    // dropped or altered would change the second file.
    EXPECT_EQ(tiedosto(uudelleen), tavut);
}

// Two kinds of text bypass the cipher: those of a gap whose Poistettu is set, and those of topic
// element 0, even in a gap that is in use. Both sides must make the same exception, otherwise the
// reader would decipher text that was never enciphered.
TEST_F(Tietue, TextsOfALeftOutGapAndTopicZeroAreStoredAsTheyAre) {
    Harjoitustietue t = builder::gapExerciseFromJson(täysi());
    t.Aukot(2).Poistettu = 1;
    t.Aukot(2).Vastaukset(0).Vastausteksti = QStringLiteral("poistettu");
    t.Aukot(1).Aiheet(0).Ensimmäinen = QStringLiteral("nolla-aihe");
    const QByteArray tavut = tiedosto(t);
    // The key in force changes enciphered text, so finding the word itself among the file bytes
    // shows that it was written plain.
    EXPECT_TRUE(tavut.contains("poistettu"));
    EXPECT_TRUE(tavut.contains("nolla-aihe"));
    ASSERT_TRUE(malli().Lue_aukkoharjoitus(tavut));
    EXPECT_EQ(malli().Ladattu_aukkoharjoitus.Aukot(2).Vastaukset(0).Vastausteksti,
              QStringLiteral("poistettu"));
    EXPECT_EQ(malli().Ladattu_aukkoharjoitus.Aukot(1).Aiheet(0).Ensimmäinen,
              QStringLiteral("nolla-aihe"));
    // A left-out gap never becomes a gap.
    kirjoita_harjoitus(1, täysi());
    // This must come after kirjoita_harjoitus, which prepares exercise 1 with both gaps in use;
    // the altered record then replaces that file before the exercise is opened.
    testing_support::writeFile(exercise::Aukkoharjoituksen_polku(1), tavut);
    ASSERT_TRUE(avaa(6, 1, 1));
    // The record still holds gap 2 with its texts, but only gap 1 is counted in the opened
    // exercise.
    EXPECT_EQ(malli().Aukkoja_yhteensä, 1);
}

// Replaces the first occurrence of a byte pattern.
QByteArray korvaa(QByteArray b, const QByteArray& mitä, const QByteArray& millä) {
    // EXPECT_GE reports a missing pattern without ending the function, so the replacement needs
    // its own guard. Without that report a damage case could silently run on undamaged bytes.
    const qsizetype p = b.indexOf(mitä);
    EXPECT_GE(p, 0);
    if (p >= 0) b.replace(p, mitä.size(), millä);
    return b;
}

// Makes an array descriptor with the platform's own writer, so the search pattern follows the real
// layout. For 3 elements from 0 it is ten bytes: 01 00, then 03 00 00 00, then 00 00 00 00.
QByteArray kuvaus(std::int32_t määrä, std::int32_t alaraja) {
    platform::RecordWriter w;
    w.arrayDescriptor(määrä, alaraja);
    return w.data();
}

// Every damaged variant is derived from one good record and spoils one thing, so a failure points
// at the check that is absent. The trace name tells which variant it was.
TEST_F(Tietue, DamageIsAMissingFile) {
    Harjoitustietue t = builder::gapExerciseFromJson(yksi_lause());
    const QByteArray hyvä = tiedosto(t);
    // Gaps 0..2 are stored from element 0: their descriptor is unique.
    const QByteArray aukot = kuvaus(3, 0);
    // The sound data ends the record: counts 1 and 0, then three arrays.
    const qsizetype ääni = hyvä.size() - (4 + 4 + (10 + 8) + (10 + 8) + 10);
    struct Vaurio {
        const char* nimi;
        QByteArray tavut;
    };
    QByteArray liikaa_jaksoja = hyvä;
    // Numbers are little-endian, so this changes the lowest byte of the 32-bit count from 1 to 2
    // and leaves the file length alone.
    liikaa_jaksoja[ääni] = 2; // two text segments, one stored
    Harjoitustietue paha = t;
    // Here the record itself stays well formed, because the builder writes it with correct
    // lengths. Only the document inside is broken off, so this case is caught by loading the
    // document and not by the array checks.
    paha.Asiakirja.tavut = "<richtext version=\"1\"><p><r>kesken";
    // Each patched descriptor breaks a different rule. Three gaps from 32766 would be numbered up
    // to 32768, one more than a signed 16-bit number holds; the bytes 02 00 read as two
    // dimensions, where the format allows none or one.
    const Vaurio vauriot[] = {
        {"an empty file", QByteArray()},
        {"a gap count beyond the bytes left", korvaa(hyvä, aukot, kuvaus(0x7fffffff, 0))},
        {"a negative gap count", korvaa(hyvä, aukot, kuvaus(-3, 0))},
        {"gap numbers beyond 16 bits", korvaa(hyvä, aukot, kuvaus(3, 32766))},
        {"an array of two dimensions", korvaa(hyvä, aukot, QByteArray::fromHex("0200"))},
        {"a text-segment count beyond its array", liikaa_jaksoja},
        {"a document the control cannot load", tiedosto(paha)},
    };
    exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_numero = 1;
    for (const Vaurio& v : vauriot) {
        SCOPED_TRACE(v.nimi);
        // A good record is loaded first: a damaged one must not leave it in place.
        ASSERT_TRUE(malli().Lue_aukkoharjoitus(hyvä));
        testing_support::writeFile(exercise::Aukkoharjoituksen_polku(1), v.tavut);
        // Cleared on each pass, so the count of 1 below means one message for this variant and not
        // a running total.
        viestit.shown.clear();
        // The loader answers 0 for failure and -1 for success. After a failure both the gaps and
        // the document must be empty, as a half-cleared record would mix two exercises.
        EXPECT_EQ(malli().Lataa_harjoitustiedosto(1), 0);
        EXPECT_TRUE(malli().Ladattu_aukkoharjoitus.Aukot.alkiot.empty());
        EXPECT_TRUE(malli().Ladattu_aukkoharjoitus.Asiakirja.tavut.isEmpty());
        EXPECT_EQ(viestit.shown.size(), 1u);
    }
    // A record cut anywhere is damaged.
    for (qsizetype n = 0; n < hyvä.size(); ++n)
        ASSERT_FALSE(malli().Lue_aukkoharjoitus(hyvä.left(n))) << n;
}

// Reference checking happens in the builder, before a file is made: each gap's topic key has to be
// found in the topic index. The index written here knows 2 and 2.1, while gap 2 is given 9.9.
TEST_F(Tietue, BuilderRefusesATopicKeyMissingFromTheIndex) {
    const QString lähde = dir.path() + QStringLiteral("/lahde/");
    QJsonObject o = yksi_lause();
    QJsonArray aukot = o[QStringLiteral("aukot")].toArray();
    QJsonObject toinen = aukot[1].toObject();
    toinen[QStringLiteral("aiheet")] = QJsonArray{QJsonArray{"9.9", "Ei ole"}};
    aukot[1] = toinen;
    o[QStringLiteral("aukot")] = aukot;
    testing_support::writeFile(lähde + QStringLiteral("GER001.json"), QJsonDocument(o).toJson());
    testing_support::writeFile(lähde + QStringLiteral("index.txt"), "2 Verbit\n2.1 Preesens\n");
    // The check finds its sources through the manifest, so the index and the exercise both have to
    // be listed with their kinds, and the source names must match the two files written above.
    const QJsonObject manifesti{
        {QStringLiteral("files"),
         QJsonArray{QJsonObject{{"kind", "topic-index"}, {"source", "index.txt"}, {"target", "i"}},
                    QJsonObject{{"kind", "gap-exercise"},
                                {"source", "GER001.json"},
                                {"target", "GER001.tht"}}}}};
    try {
        builder::tarkistaViittaukset(lähde, manifesti);
        // Reached only if no exception was thrown. An exception of another type is not caught
        // below and fails the test as well.
        FAIL() << "the missing topic was not refused";
    } catch (const builder::BuildError& e) {
        // The message has to lead an editor to the error: it names the gap by its number from 1,
        // quotes the unknown key, and does not mention the gap whose references are in order.
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("gap 2")));
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("\"9.9\"")));
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QStringLiteral("gap 1")));
    }
}

TEST_F(Tietue, DamagedFileLeavesTheWindowEmpty) {
    // Ten letters cannot be a record. The file begins with the 16-bit dimension count of the
    // document array, and "vi", bytes 76 69, reads as 26998.
    testing_support::writeFile(exercise::Aukkoharjoituksen_polku(1), "vioittunut");
    EXPECT_FALSE(avaa(6, 1, 1));
    // The failed opening has to leave a definite state: no exercise type, the notice in place of
    // the document, and a single message to the user.
    EXPECT_EQ(malli().AukkoTyyppi, Ei_harjoitusta);
    EXPECT_EQ(ikkuna->teksti.doc.text(), QStringLiteral("Tehtävän tiedostoa ei ole"));
    EXPECT_EQ(viestit.shown.size(), 1u);
}

// Random damage reaches combinations that the named cases do not. The result of reading is left
// unchecked on purpose, since a changed byte may still give a readable record; the test passes by
// getting to its end.
TEST_F(Tietue, ScatteredDamageNeverCrashes) {
    const QByteArray hyvä = tiedosto(builder::gapExerciseFromJson(täysi()));
    // The fixed seed gives the same damage on each run, so a crash can be repeated.
    QRandomGenerator satunnainen(2024);
    for (int n = 0; n < 300; ++n) {
        QByteArray x = hyvä;
        // One to four bytes are overwritten in each copy. Positions may repeat and a new byte may
        // equal the old one, so some copies are damaged less than that.
        for (int k = 0, m = 1 + int(satunnainen.bounded(4)); k < m; ++k)
            x[qsizetype(satunnainen.bounded(quint32(x.size())))] = char(satunnainen.bounded(256));
        malli().Lue_aukkoharjoitus(x);
    }
}

} // namespace
} // namespace gapfill_tests

namespace gapfill_tests {
namespace {

using namespace gapfill;

// A ".tht" file put together byte by byte: little-endian numbers, texts as a
// 16-bit byte count and their bytes, dynamic arrays as a dimension count and,
// when dimensioned, an element count and a lower bound before the elements.
class Tavut {
  public:
    // Going through int16_t to uint16_t makes a negative number two's complement before it is
    // split, low byte first: 417 becomes A1 01 and -1 becomes FF FF.
    Tavut& i16(int v) {
        const auto u = std::uint16_t(std::int16_t(v));
        b.append(char(u & 0xFF)).append(char(u >> 8));
        return *this;
    }
    // The shift is done on the unsigned value, so a sign is never carried into the upper bytes:
    // 12345 gives 39 30 00 00 and -2 gives FE FF FF FF.
    Tavut& i32(std::int32_t v) {
        const auto u = std::uint32_t(v);
        for (int s = 0; s < 32; s += 8)
            b.append(char((u >> s) & 0xFF));
        return *this;
    }
    Tavut& nollia(int n) {
        b.append(QByteArray(n, '\0'));
        return *this;
    }
    Tavut& raaka(const QByteArray& t) {
        b.append(t);
        return *this;
    }
    // A text as stored: enciphered, or plain.
    Tavut& teksti(const QString& s, bool salattu = true) {
        // The text is converted first, since the stored count is of cp1252 bytes and not of
        // characters in some other encoding. Unenciphered, "roh" becomes 03 00 72 6F 68.
        QByteArray t = platform::toCp1252(s);
        if (salattu) platform::SalaaTeksti(t);
        return i16(int(t.size())).raaka(t);
    }
    // Writes the descriptor only; the caller has to add exactly this many elements after it, or
    // everything later in the file is read out of step.
    Tavut& taulukko(int alkioita, int alaraja) { return i16(1).i32(alkioita).i32(alaraja); }
    // An array without dimensions is two zero bytes, with no count and no bound. That differs from
    // a dimensioned array of 0 elements, which still takes ten bytes.
    Tavut& tyhjä_taulukko() { return i16(0); }
    QByteArray b;
};

// The round-trip test would miss a mistake shared by writer and reader. Here the bytes are laid
// down without the builder, and nearly every field gets a value of its own, so a field skipped or
// swapped in reading lands in the wrong place and is noticed.
TEST_F(Tietue, AFileWrittenByHandByTheRecordLayoutReadsIntoEveryField) {
    // The document, in the text control's stored form, every byte enciphered.
    platform::RichContent sisältö;
    platform::RichParagraph kappale;
    const auto ajo = [](const QString& teksti, int kenttä = 0) {
        platform::RichRun r;
        r.text = teksti;
        r.field = kenttä;
        return r;
    };
    kappale.runs.push_back(ajo(QStringLiteral("Ich ")));
    kappale.runs.push_back(ajo(QStringLiteral("heiße"), 1));
    kappale.runs.push_back(ajo(QStringLiteral(" Anna.")));
    sisältö.blocks.push_back(kappale);
    sisältö.fields.push_back(platform::RichField{1, 1, QString()});
    const QByteArray asiakirja = platform::writeRichText(sisältö);
    // The cipher works in place, so it is given a copy; the plain bytes are needed later to
    // compare with what the loader deciphered.
    QByteArray salattu_asiakirja = asiakirja;
    platform::SalaaTeksti(salattu_asiakirja);

    Tavut f;
    f.taulukko(int(salattu_asiakirja.size()), 0).raaka(salattu_asiakirja);
    // The header.
    f.i16(417).teksti(QStringLiteral("vara ä")).teksti(QString()).i32(-1);
    f.teksti(QStringLiteral("neljäs")).nollia(6);
    // Each section opens with four numbers that are not checked below; the three after them differ
    // by section, 2, 12 and 22 for the second. Only that section has a text, so a shift between
    // sections would show.
    for (int osio = 1; osio <= 3; ++osio) {
        f.i16(9).i16(9).i16(9).i16(9);
        f.i16(osio).i16(10 + osio).i16(20 + osio);
        f.teksti(osio == 2 ? QStringLiteral("3") : QString());
    }
    f.taulukko(2, 1)
        .teksti(QStringLiteral("2.1"))
        .teksti(QStringLiteral("Preesens"))
        .teksti(QStringLiteral("3.4#Lisä"))
        .teksti(QStringLiteral("Perfekti"));
    f.taulukko(1, 1).teksti(QStringLiteral("Bluff")).teksti(QStringLiteral("sana"));
    f.teksti(QStringLiteral("Alku"))
        .teksti(QStringLiteral("Toinen"))
        .teksti(QStringLiteral("Ohje"));
    f.taulukko(1, 1)
        .i32(55)
        .teksti(QStringLiteral("Kuva1"))
        .teksti(QStringLiteral("kuva.jpg"))
        .teksti(QString())
        .teksti(QString())
        .nollia(10);
    f.tyhjä_taulukko();
    f.taulukko(1, 1).i32(0).i32(0).i32(120).teksti(QStringLiteral("selvä"), false);
    // These numbers still belong to the Tekstikuvat element begun on the previous statement: 7 is
    // its Ankkuri and 3 its Objektinumero.
    f.i32(7).i32(0).i16(3).i32(0);
    // The gaps: element 0 unused, gap 1, and gap 2 left out (its texts plain).
    f.taulukko(3, 0);
    // Writes one whole gap in file order. The two flags must agree: a gap in use is written with 0
    // and true, a left-out one with 1 and false, because the reader decides from Poistettu whether
    // to decipher.
    const auto aukko = [&f](int poistettu, bool salattu, const QString& vastaus) {
        f.i16(poistettu);
        f.taulukko(2, 0)
            .teksti(vastaus, salattu)
            .i16(0)
            .i32(700)
            .i32(701)
            .teksti(vastaus + QStringLiteral("x"), salattu)
            .i16(1)
            .i32(0)
            .i32(0);
        f.taulukko(1, 0).teksti(QStringLiteral("olen nimeltäni"), salattu);
        f.taulukko(2, 1)
            .teksti(QStringLiteral("heißt"), salattu)
            .i32(12345)
            .teksti(QStringLiteral("heißen"), salattu)
            .i32(-2);
        f.taulukko(1, 0).teksti(QStringLiteral("lista"), salattu);
        f.teksti(QStringLiteral("Lisävihje"), salattu).teksti(QStringLiteral("Vihje"), salattu);
        // This text and the three after it are plain whatever the gap's state, so they do not
        // follow the salattu argument.
        f.teksti(QStringLiteral("käyttämätön"), false);
        f.teksti(QStringLiteral("a"), false)
            .teksti(QStringLiteral("b"), false)
            .teksti(QString(), false);
        f.teksti(QStringLiteral("C1"), salattu)
            .teksti(QStringLiteral("C2"), salattu)
            .teksti(QStringLiteral("C3"), salattu);
        f.i16(0).i16(1);
        // Topic element 0 is plain even in a gap in use, while element 1 follows the gap's state.
        f.taulukko(2, 0)
            .teksti(QStringLiteral("nolla"), false)
            .teksti(QStringLiteral("ei"), false)
            .teksti(QStringLiteral("2.1"), salattu)
            .teksti(QStringLiteral("Preesens"), salattu);
        for (int laji = 0; laji < 21; ++laji)
            f.i16(laji == 0 || laji == 5 ? 1 : 0);
        // The scoring number is 16 bits wide and the six after it are 32. The last, 99, has no
        // check below but must be present, since the next gap starts right behind it.
        f.i16(9).i32(2).i32(3).i32(4).i32(5).i32(-6).i32(99);
    };
    // Element 0 holds no gap but still takes its full place: each number and text is written, and
    // only its arrays are left undimensioned. Its fields follow the same order as in the lambda
    // above.
    f.i16(0).tyhjä_taulukko().tyhjä_taulukko().tyhjä_taulukko().tyhjä_taulukko();
    f.teksti(QString()).teksti(QString()).teksti(QString(), false);
    f.teksti(QString(), false).teksti(QString(), false).teksti(QString(), false);
    f.teksti(QString()).teksti(QString()).teksti(QString());
    f.i16(0).i16(0).tyhjä_taulukko();
    for (int laji = 0; laji < 21; ++laji)
        f.i16(0);
    f.i16(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0);
    aukko(0, true, QStringLiteral("heiße"));
    aukko(1, false, QStringLiteral("roh"));
    // The sound data: two 32-bit counts, text segments, sentences and topic
    // passages; nothing enciphered.
    f.i32(1).i32(1);
    // The two counts just written are for text segments and topic passages; the sentences have no
    // count apart from their own descriptor.
    f.taulukko(1, 1).i16(0).i16(13).i16(-1).i16(0);
    f.taulukko(1, 1).i16(0).i16(13).i16(1).i16(-1);
    f.taulukko(1, 1).i16(4).i16(9).i32(77).teksti(QStringLiteral("2.1;3.4"), false);

    testing_support::writeFile(exercise::Aukkoharjoituksen_polku(5), f.b);
    ASSERT_EQ(malli().Lataa_harjoitustiedosto(5), -1);
    const Harjoitustietue& t = malli().Ladattu_aukkoharjoitus;

    EXPECT_EQ(t.Asiakirja.tavut, asiakirja);
    EXPECT_EQ(platform::readRichText(t.Asiakirja.tavut).fields.size(), 1u);
    const Aukkoharjoituksen_otsikko& o = t.Otsikko;
    EXPECT_EQ(o.Ääninumero, 417);
    EXPECT_EQ(o.Vara1, QStringLiteral("vara ä"));
    EXPECT_EQ(o.Vara4, QStringLiteral("neljäs"));
    for (int osio = 1; osio <= 3; ++osio) {
        const Osion_asetukset& a = o.Osiot[std::size_t(osio - 1)];
        EXPECT_EQ(a.Numerointi_1, osio);
        EXPECT_EQ(a.Numerointi_2, 10 + osio);
        EXPECT_EQ(a.Numerointi_3, 20 + osio);
    }
    EXPECT_EQ(o.Osiot[1].Valintatila, QStringLiteral("3"));
    ASSERT_EQ(o.Pykälät.ylä(), 2);
    EXPECT_EQ(o.Pykälät(1).Ensimmäinen, QStringLiteral("2.1"));
    EXPECT_EQ(o.Pykälät(2).Ensimmäinen, QStringLiteral("3.4#Lisä"));
    EXPECT_EQ(o.Pykälät(2).Toinen, QStringLiteral("Perfekti"));
    ASSERT_EQ(o.Lisäsanat.ylä(), 1);
    EXPECT_EQ(o.Lisäsanat(1).Ensimmäinen, QStringLiteral("Bluff"));
    EXPECT_EQ(o.Alkuteksti, QStringLiteral("Alku"));
    EXPECT_EQ(o.Toinen_teksti, QStringLiteral("Toinen"));
    EXPECT_EQ(o.Ohjeteksti, QStringLiteral("Ohje"));
    ASSERT_EQ(o.Objektit.ylä(), 1);
    EXPECT_EQ(o.Objektit(1).Ikkuna, 55);
    EXPECT_EQ(o.Objektit(1).Nimi, QStringLiteral("Kuva1"));
    EXPECT_EQ(o.Objektit(1).Kuva, QStringLiteral("kuva.jpg"));
    EXPECT_FALSE(o.Objektitiedot.ulotteinen);
    EXPECT_TRUE(o.Objektitiedot.alkiot.empty());
    ASSERT_EQ(o.Tekstikuvat.ylä(), 1);
    EXPECT_EQ(o.Tekstikuvat(1).Pystysiirto, 120);
    EXPECT_EQ(o.Tekstikuvat(1).Vara2, QStringLiteral("selvä"));
    EXPECT_EQ(o.Tekstikuvat(1).Ankkuri, 7);
    EXPECT_EQ(o.Tekstikuvat(1).Objektinumero, 3);

    ASSERT_EQ(t.Aukot.alaraja, 0);
    ASSERT_EQ(t.Aukot.ylä(), 2);
    // Both gaps hold the same values except for the flag and the answer, so one set of checks
    // serves for the enciphered and the plain form. Had the reader deciphered gap 2 as well, "roh"
    // would come out changed.
    for (const int g : {1, 2}) {
        SCOPED_TRACE(g);
        const Aukkotietue& a = t.Aukot(g);
        const QString vastaus = g == 1 ? QStringLiteral("heiße") : QStringLiteral("roh");
        EXPECT_EQ(a.Poistettu, g == 1 ? 0 : 1);
        ASSERT_EQ(a.Vastaukset.ylä(), 1);
        EXPECT_EQ(a.Vastaukset(0).Vastausteksti, vastaus);
        EXPECT_EQ(a.Vastaukset(0).Vastauksen_tila, 0);
        EXPECT_EQ(a.Vastaukset(0).Vastauksen_ääni, 700);
        EXPECT_EQ(a.Vastaukset(0).Kontekstin_ääni, 701);
        EXPECT_EQ(a.Vastaukset(1).Vastausteksti, vastaus + QStringLiteral("x"));
        EXPECT_EQ(a.Vastaukset(1).Vastauksen_tila, 1);
        EXPECT_EQ(a.Suomennokset(0), QStringLiteral("olen nimeltäni"));
        // The lower bound from the file is kept, so the choices run from 1 while the answers above
        // run from 0.
        ASSERT_EQ(a.Vaihtoehdot.alaraja, 1);
        ASSERT_EQ(a.Vaihtoehdot.ylä(), 2);
        EXPECT_EQ(a.Vaihtoehdot(1).Vaihtoehtoteksti, QStringLiteral("heißt"));
        EXPECT_EQ(a.Vaihtoehdot(1).Vaihtoehdon_ääni, 12345);
        EXPECT_EQ(a.Vaihtoehdot(2).Vaihtoehtoteksti, QStringLiteral("heißen"));
        EXPECT_EQ(a.Vaihtoehdot(2).Vaihtoehdon_ääni, -2);
        EXPECT_EQ(a.Sanalista(0), QStringLiteral("lista"));
        EXPECT_EQ(a.Lisävihje, QStringLiteral("Lisävihje"));
        EXPECT_EQ(a.Vihje, QStringLiteral("Vihje"));
        EXPECT_EQ(a.Vara1, QStringLiteral("käyttämätön"));
        EXPECT_EQ(a.Vara2[1], QStringLiteral("b"));
        EXPECT_EQ(a.Cloze_vihjeet[0], QStringLiteral("C1"));
        EXPECT_EQ(a.Cloze_vihjeet[2], QStringLiteral("C3"));
        EXPECT_EQ(a.Rajaus_1, 0);
        EXPECT_EQ(a.Rajaus_2, 1);
        ASSERT_EQ(a.Aiheet.ylä(), 1);
        EXPECT_EQ(a.Aiheet(0).Ensimmäinen, QStringLiteral("nolla"));
        EXPECT_EQ(a.Aiheet(1).Ensimmäinen, QStringLiteral("2.1"));
        EXPECT_EQ(a.Aiheet(1).Toinen, QStringLiteral("Preesens"));
        for (int laji = 0; laji < kAlalajeja; ++laji)
            EXPECT_EQ(a.Käytössä[std::size_t(laji)], laji == 0 || laji == 5 ? 1 : 0) << laji;
        EXPECT_EQ(a.Pisteytyskohta, 9);
        EXPECT_EQ(a.Väritys_ennen, 2);
        EXPECT_EQ(a.Väritys_jälkeen, 3);
        EXPECT_EQ(a.Konteksti_ennen, 4);
        EXPECT_EQ(a.Konteksti_jälkeen, 5);
        EXPECT_EQ(a.Sanalapun_siirto, -6);
    }

    const Äänitiedot_t& ä = t.Äänitiedot;
    EXPECT_EQ(ä.Tekstijaksoja, 1);
    EXPECT_EQ(ä.Aihevälejä, 1);
    ASSERT_EQ(ä.Tekstijaksot.ylä(), 1);
    EXPECT_EQ(ä.Tekstijaksot(1).Alku, 0);
    EXPECT_EQ(ä.Tekstijaksot(1).Loppu, 13);
    ASSERT_EQ(ä.Virkkeet.ylä(), 1);
    EXPECT_EQ(ä.Virkkeet(1).Kappale1, 1);
    EXPECT_EQ(ä.Virkkeet(1).Kappale2, -1);
    ASSERT_EQ(ä.Aihevälit.ylä(), 1);
    EXPECT_EQ(ä.Aihevälit(1).Alku, 4);
    EXPECT_EQ(ä.Aihevälit(1).Loppu, 9);
    EXPECT_EQ(ä.Aihevälit(1).Arvo, 77);
    EXPECT_EQ(ä.Aihevälit(1).Teksti, QStringLiteral("2.1;3.4"));

    // One byte short is a damaged file, not a record read out of step.
    testing_support::writeFile(exercise::Aukkoharjoituksen_polku(6), f.b.left(f.b.size() - 1));
    // The file ends with the text "2.1;3.4", whose count says 7 bytes while only 6 are left.
    // Everything before it is sound, so the failure comes at the very last read.
    EXPECT_EQ(malli().Lataa_harjoitustiedosto(6), 0);
}

} // namespace
} // namespace gapfill_tests
