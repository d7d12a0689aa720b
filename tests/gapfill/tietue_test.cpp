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

#include <QJsonDocument>
#include <QRandomGenerator>

namespace gapfill_tests {
namespace {

using namespace gapfill;

class Tietue : public Aukkotesti {
  protected:
    void SetUp() override {
        Aukkotesti::SetUp();
        // A key of its own, so enciphered and plain texts differ.
        platform::setCipherKey("avain-77");
    }
    static QJsonObject täysi() {
        QJsonObject o = yksi_lause();
        o[QStringLiteral("otsikko")] = QStringLiteral("Überschrift");
        o[QStringLiteral("alkuteksti")] = QStringLiteral("Alku");
        o[QStringLiteral("lisaohje")] = QStringLiteral("Lisäohje tähän");
        o[QStringLiteral("ohjeet")] = QJsonArray{QJsonArray{"aukko", "Kirjoita.", true}};
        o[QStringLiteral("pykalat")] = QJsonArray{QJsonArray{"2.1", "Preesens"}};
        o[QStringLiteral("aihevalit")] = QJsonArray{QJsonArray{"Ich heiße Anna", 3, "2.1"}};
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

TEST_F(Tietue, WhatTheBuilderWritesReadsBackTheSame) {
    const Harjoitustietue lähde = builder::gapExerciseFromJson(täysi());
    const QByteArray tavut = tiedosto(lähde);
    // Texts and the document are stored enciphered.
    EXPECT_FALSE(tavut.contains(platform::toCp1252(QStringLiteral("heiße"))));
    EXPECT_FALSE(tavut.contains("<richtext"));
    ASSERT_TRUE(Lue_aukkoharjoitus(tavut));
    const Harjoitustietue& t = Ladattu_aukkoharjoitus;
    EXPECT_EQ(t.Asiakirja.tavut, lähde.Asiakirja.tavut);
    EXPECT_EQ(t.Otsikko.Ääninumero, 1);
    EXPECT_EQ(t.Otsikko.Ohjeteksti, lähde.Otsikko.Ohjeteksti);
    EXPECT_EQ(t.Otsikko.Toinen_teksti, lähde.Otsikko.Toinen_teksti);
    EXPECT_EQ(t.Otsikko.Pykälät(1).Toinen, QStringLiteral("Preesens"));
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
    EXPECT_EQ(tiedosto(uudelleen), tavut);
}

TEST_F(Tietue, TextsOfALeftOutGapAndTopicZeroAreStoredAsTheyAre) {
    Harjoitustietue t = builder::gapExerciseFromJson(täysi());
    t.Aukot(2).Poistettu = 1;
    t.Aukot(2).Vastaukset(0).Vastausteksti = QStringLiteral("poistettu");
    t.Aukot(1).Aiheet(0).Ensimmäinen = QStringLiteral("nolla-aihe");
    const QByteArray tavut = tiedosto(t);
    EXPECT_TRUE(tavut.contains("poistettu"));
    EXPECT_TRUE(tavut.contains("nolla-aihe"));
    ASSERT_TRUE(Lue_aukkoharjoitus(tavut));
    EXPECT_EQ(Ladattu_aukkoharjoitus.Aukot(2).Vastaukset(0).Vastausteksti,
              QStringLiteral("poistettu"));
    EXPECT_EQ(Ladattu_aukkoharjoitus.Aukot(1).Aiheet(0).Ensimmäinen, QStringLiteral("nolla-aihe"));
    // A left-out gap never becomes a gap.
    kirjoita_harjoitus(1, täysi());
    testing_support::writeFile(exercise::Aukkoharjoituksen_polku(1), tavut);
    ASSERT_TRUE(avaa(6, 1, 1));
    EXPECT_EQ(Aukkoja_yhteensä, 1);
}

// Replaces the first occurrence of a byte pattern.
QByteArray korvaa(QByteArray b, const QByteArray& mitä, const QByteArray& millä) {
    const qsizetype p = b.indexOf(mitä);
    EXPECT_GE(p, 0);
    if (p >= 0) b.replace(p, mitä.size(), millä);
    return b;
}

QByteArray kuvaus(std::int32_t määrä, std::int32_t alaraja) {
    platform::RecordWriter w;
    w.arrayDescriptor(määrä, alaraja);
    return w.data();
}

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
    liikaa_jaksoja[ääni] = 2; // two text segments, one stored
    Harjoitustietue paha = t;
    paha.Asiakirja.tavut = "<richtext version=\"1\"><p><r>kesken";
    const Vaurio vauriot[] = {
        {"an empty file", QByteArray()},
        {"a gap count beyond the bytes left", korvaa(hyvä, aukot, kuvaus(0x7fffffff, 0))},
        {"a negative gap count", korvaa(hyvä, aukot, kuvaus(-3, 0))},
        {"gap numbers beyond 16 bits", korvaa(hyvä, aukot, kuvaus(3, 32766))},
        {"an array of two dimensions", korvaa(hyvä, aukot, QByteArray::fromHex("0200"))},
        {"a text-segment count beyond its array", liikaa_jaksoja},
        {"a document the control cannot load", tiedosto(paha)},
    };
    exercise::Nykyinen_harjoitus.Harjoituksen_numero = 1;
    for (const Vaurio& v : vauriot) {
        SCOPED_TRACE(v.nimi);
        // A good record is loaded first: a damaged one must not leave it in place.
        ASSERT_TRUE(Lue_aukkoharjoitus(hyvä));
        testing_support::writeFile(exercise::Aukkoharjoituksen_polku(1), v.tavut);
        viestit.shown.clear();
        EXPECT_EQ(exercise::Lataa_aukkoharjoitus(1), 0);
        EXPECT_TRUE(Ladattu_aukkoharjoitus.Aukot.alkiot.empty());
        EXPECT_TRUE(Ladattu_aukkoharjoitus.Asiakirja.tavut.isEmpty());
        EXPECT_EQ(viestit.shown.size(), 1u);
    }
    // A record cut anywhere is damaged.
    for (qsizetype n = 0; n < hyvä.size(); ++n)
        ASSERT_FALSE(Lue_aukkoharjoitus(hyvä.left(n))) << n;
}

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
    const QJsonObject manifesti{
        {QStringLiteral("files"),
         QJsonArray{QJsonObject{{"kind", "topic-index"}, {"source", "index.txt"}, {"target", "i"}},
                    QJsonObject{{"kind", "gap-exercise"},
                                {"source", "GER001.json"},
                                {"target", "GER001.tht"}}}}};
    try {
        builder::tarkistaViittaukset(lähde, manifesti);
        FAIL() << "the missing topic was not refused";
    } catch (const builder::BuildError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("gap 2")));
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("\"9.9\"")));
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QStringLiteral("gap 1")));
    }
}

TEST_F(Tietue, DamagedFileLeavesTheWindowEmpty) {
    testing_support::writeFile(exercise::Aukkoharjoituksen_polku(1), "vioittunut");
    EXPECT_FALSE(avaa(6, 1, 1));
    EXPECT_EQ(AukkoTyyppi, Ei_harjoitusta);
    EXPECT_EQ(ikkuna->teksti.doc.text(), QStringLiteral("Tehtävän tiedostoa ei ole"));
    EXPECT_EQ(viestit.shown.size(), 1u);
}

TEST_F(Tietue, ScatteredDamageNeverCrashes) {
    const QByteArray hyvä = tiedosto(builder::gapExerciseFromJson(täysi()));
    QRandomGenerator satunnainen(2024);
    for (int n = 0; n < 300; ++n) {
        QByteArray x = hyvä;
        for (int k = 0, m = 1 + int(satunnainen.bounded(4)); k < m; ++k)
            x[qsizetype(satunnainen.bounded(quint32(x.size())))] = char(satunnainen.bounded(256));
        Lue_aukkoharjoitus(x);
    }
}

} // namespace
} // namespace gapfill_tests
