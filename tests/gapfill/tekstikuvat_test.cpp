// Pictures of the exercise text: each object gets its picture from the
// record's lists when the screen loads, fixed pictures keep their anchors
// through the edits, and the steady redraw puts them below their anchors.
#include "fixture.h"

#include "builder/builder.h"
#include "common/fake_contracts.h"
#include "exercise/harjoitukset.h"
#include "exercise/nykyinen_harjoitus.h"
#include "gapfill/aukkoharjoitus.h"
#include "gapfill/aukkonakyma.h"
#include "gapfill/aukkotaulukko.h"
#include "gapfill/aukkotila.h"
#include "gapfill/tekstikuvat.h"
#include "media/ikkunakuvat.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"
#include "startup/ohjelmatila.h"

#include <QImage>

namespace gapfill_tests {
namespace {

using namespace gapfill;

// A picture text of a row: [name, picture].
// A value, so that a list of one row stays a list of rows.
QJsonValue kuvarivi(const QString& nimi, const QString& kuva) {
    return QJsonArray{nimi, kuva};
}

// A text of two paragraphs with a gap in the first.
QJsonObject kuvallinen(const QJsonArray& teksti, const QJsonArray& kiinteät,
                       const QJsonArray& objektit, const QJsonArray& objektitiedot) {
    return QJsonObject{{QStringLiteral("aaninumero"), 1},
                       {QStringLiteral("teksti"), teksti},
                       {QStringLiteral("kiinteat"), kiinteät},
                       {QStringLiteral("objektit"), objektit},
                       {QStringLiteral("objektitiedot"), objektitiedot},
                       {QStringLiteral("aukot"), QJsonArray{aukkolähde(1, QJsonArray{"wohnt"})}}};
}

QJsonObject kiinteä(const QString& nimi, int siirto) {
    return QJsonObject{{QStringLiteral("nimi"), nimi},
                       {QStringLiteral("x"), 300},
                       {QStringLiteral("siirto"), siirto}};
}

class Kuvat_tekstissa : public Aukkotesti {
  protected:
    void SetUp() override {
        Aukkotesti::SetUp();
        startup::Muodosta_pakettipolut();
        platform::setPictureSource(media::Pakettikuva);
        const auto kuva = [](int leveys) {
            QImage k(leveys, 10, QImage::Format_RGB32);
            k.fill(Qt::darkGreen);
            // Bitmaps: they decode without loading an image plugin.
            return builder::bmpTavut(k, 24);
        };
        const auto& p = startup::Konteksti().Paketit;
        testing_support::writeFile(p.Harjoituskuvapaketti,
                                   builder::kokoaPaketti({{"kuvat\\WP0001.jpg", 1, kuva(11)},
                                                          {"kuvat\\WP0002.jpg", 2, kuva(12)},
                                                          {"kuvat\\WP0003.jpg", 3, kuva(13)},
                                                          {"kuvat\\loppu.jpg", 4, kuva(14)}}));
        testing_support::writeFile(p.VJ_paketti,
                                   builder::kokoaPaketti({{"ikkuna\\Hund.jpg", 1, kuva(21)},
                                                          {"ikkuna\\Katze.jpg", 2, kuva(22)},
                                                          {"ikkuna\\loppu.jpg", 3, kuva(23)}}));
        testing_support::writeFile(p.Optt_paketti,
                                   builder::kokoaPaketti({{"opettaja\\opettaja.jpg", 1, kuva(31)},
                                                          {"opettaja\\loppu.jpg", 2, kuva(32)}}));
    }
    void TearDown() override {
        platform::resetPictureSource();
        Aukkotesti::TearDown();
    }

    platform::RichDocument& doc() { return ikkuna->teksti.doc; }
    // Loads exercise 1 as Aukko1 without the first activation.
    bool lataa() {
        auto& h = exercise::Nykyinen_ajo().Nykyinen_harjoitus;
        h.Harjoituksen_tyyppi = 6;
        h.Harjoituksen_alalaji = 1;
        h.Harjoituksen_numero = 1;
        return malli().Lataa_aukkoharjoitus_ikkunaan();
    }

    // What every object shows, in the order of the control: the package's
    // file name and the member, "-" for none.
    QStringList näytetyt() {
        QStringList t;
        for (int id = doc().nextObject(0, 0); id != 0; id = doc().nextObject(id, 0)) {
            const QString jäsen = doc().objectPicture(id);
            t << (jäsen.isEmpty() ? QStringLiteral("-")
                                  : QFileInfo(doc().objectPackage(id)).fileName() + u' ' + jäsen);
        }
        return t;
    }

    const Tekstikuva& rivi(int r) const {
        return malli().Ladattu_aukkoharjoitus.Otsikko.Tekstikuvat(r);
    }
    // Where row r's picture stands, and where its anchor's line is, in twips
    // of the control.
    int kuvan_ylä(int r) { return ikkuna->teksti.objectRect(rivi(r).Ikkuna).y(); }
    int ankkurin_rivi(int r) { return ikkuna->teksti.lineTop(rivi(r).Ankkuri); }
};

TEST_F(Kuvat_tekstissa, EachObjectTakesThePictureItsRowsName) {
    const struct {
        const char* nimi;
        QJsonArray teksti;
        QJsonArray kiinteät;
        QJsonArray objektit;
        QJsonArray objektitiedot;
        QStringList näytetyt;
    } tapaukset[] = {
        {"a number names a member of the exercise package",
         {"{kuva:koira}Anna [1:wohnt] hier."},
         {},
         {kuvarivi("koira", "3")},
         {},
         {"PW.QVZ #3"}},
        {"another text names a window picture by name, in any case",
         {"{kuva:koira}Anna [1:wohnt] hier."},
         {},
         {kuvarivi("Koira", "katze")},
         {},
         {"VJGER.QVZ #2"}},
        {"an inline row with opettaja anywhere in it, in any case",
         {"{kuva:koira}Anna [1:wohnt] hier."},
         {},
         {kuvarivi("koira", " Meine OPETTAJA ")},
         {},
         {"Optt.QVZ #1"}},
        {"a fixed row only with opettaja as it stands",
         {"Anna [1:wohnt] hier.{ankkuri:a}{ankkuri:b}"},
         {kiinteä("a", 0), kiinteä("b", 0)},
         {},
         {kuvarivi("a", "opettaja"), kuvarivi("b", "Opettaja")},
         {"Optt.QVZ #1", "-"}},
        {"an empty matching row is used up and the next one gives the picture",
         {"{kuva:koira}Anna [1:wohnt] hier.{ankkuri:talo}"},
         {kiinteä("talo", 0)},
         {kuvarivi("koira", ""), kuvarivi("koira", "1")},
         {kuvarivi("talo", "  "), kuvarivi("talo", "Hund")},
         {"PW.QVZ #1", "VJGER.QVZ #1"}},
        {"two objects of one name take two rows in row order",
         {"{kuva:koira}Anna {kuva:koira}[1:wohnt] hier.{ankkuri:t}{ankkuri:t}"},
         {kiinteä("t", 0), kiinteä("t", 0)},
         {kuvarivi("koira", "1"), kuvarivi("koira", "2")},
         {kuvarivi("t", "3"), kuvarivi("t", "Katze")},
         {"PW.QVZ #1", "PW.QVZ #2", "PW.QVZ #3", "VJGER.QVZ #2"}},
        {"an object without a row shows nothing",
         {"{kuva:koira}{kuva:kissa}Anna [1:wohnt] hier."},
         {},
         {kuvarivi("kissa", "2")},
         {},
         {"-", "PW.QVZ #2"}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        kirjoita_harjoitus(1, kuvallinen(t.teksti, t.kiinteät, t.objektit, t.objektitiedot));
        ASSERT_TRUE(avaa(6, 1, 1));
        EXPECT_EQ(näytetyt(), t.näytetyt);
    }
    // The one failing name was told once.
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_TRUE(viestit.shown[0].text.contains(QStringLiteral("VJGER.QVZ")));
}

TEST_F(Kuvat_tekstissa, FixedRowsAndInlineRowsLearnTheirObjects) {
    kirjoita_harjoitus(1, kuvallinen({"{kuva:koira}Anna {ankkuri:a}[1:wohnt] {kuva:kissa}hier."
                                      "{ankkuri:b}"},
                                     {kiinteä("a", 0), kiinteä("b", 0)},
                                     {kuvarivi("kissa", "1"), kuvarivi("koira", "2")}, {}));
    ASSERT_TRUE(avaa(6, 1, 1));
    std::vector<int> ids;
    for (int id = doc().nextObject(0, 0); id != 0; id = doc().nextObject(id, 0))
        ids.push_back(id);
    ASSERT_EQ(ids.size(), 4u); // koira, kissa, a, b
    const auto& h = malli().Ladattu_aukkoharjoitus.Otsikko;
    ASSERT_EQ(h.Tekstikuvat.ylä(), 2);
    EXPECT_EQ(rivi(1).Objektinumero, ids[2]);
    EXPECT_EQ(rivi(1).Ikkuna, ids[2]);
    EXPECT_EQ(rivi(2).Objektinumero, ids[3]);
    EXPECT_EQ(rivi(2).Ikkuna, ids[3]);
    // Row 0 is no picture: the inline objects before the fixed ones were
    // written into row 1 and overwritten, never into row 0.
    EXPECT_EQ(rivi(0).Objektinumero, 0);
    EXPECT_EQ(h.Objektit(0).Ikkuna, ids[1]);
    EXPECT_EQ(h.Objektit(1).Ikkuna, ids[0]);
}

TEST_F(Kuvat_tekstissa, RowsBeyondTheListAreNotWritten) {
    Harjoitustietue t = builder::gapExerciseFromJson(
        kuvallinen({"Anna [1:wohnt] hier.{ankkuri:a}{ankkuri:b}{kuva:c}"},
                   {kiinteä("a", 0), kiinteä("b", 0)}, {}, {}));
    // A list that holds fewer rows than the text has fixed pictures.
    t.Otsikko.Tekstikuvat.alkiot.resize(2);
    testing_support::writeFile(exercise::Aukkoharjoituksen_polku(1),
                               builder::gapExerciseFileBytes(t));
    ASSERT_TRUE(avaa(6, 1, 1));
    ASSERT_EQ(malli().Ladattu_aukkoharjoitus.Otsikko.Tekstikuvat.ylä(), 1);
    EXPECT_EQ(rivi(1).Objektinumero, doc().nextObject(0, 1));
}

TEST_F(Kuvat_tekstissa, ATextWithoutObjectsLeavesTheListsAlone) {
    Harjoitustietue t =
        builder::gapExerciseFromJson(kuvallinen({"Anna [1:wohnt] hier."}, {}, {}, {}));
    Tekstikuva k;
    k.Ankkuri = 3;
    t.Otsikko.Tekstikuvat = Vb_taulukko<Tekstikuva>::alkaen(0, {Tekstikuva{}, k});
    t.Otsikko.Objektit = Vb_taulukko<Objekti>::alkaen(0, {Objekti{0, "koira", "1", {}, {}, {}}});
    t.Otsikko.Objektitiedot =
        Vb_taulukko<Objektitieto>::alkaen(0, {Objektitieto{{}, "talo", "2", {}, {}, {}}});
    testing_support::writeFile(exercise::Aukkoharjoituksen_polku(1),
                               builder::gapExerciseFileBytes(t));
    testing_support::ExitRecorder loki;
    ASSERT_TRUE(avaa(6, 1, 1));
    const auto& h = malli().Ladattu_aukkoharjoitus.Otsikko;
    EXPECT_EQ(rivi(1).Ikkuna, 0);
    EXPECT_EQ(rivi(1).Objektinumero, 0);
    EXPECT_EQ(h.Objektit(0).Ikkuna, 0);
    EXPECT_TRUE(viestit.shown.empty());
    // A row without its picture in the text is no fault to log.
    EXPECT_TRUE(loki.log.isEmpty()) << loki.log.join(u'|').toStdString();
}

// The anchors read from the record count the document's own characters:
// putting the document in moves none of them.
TEST_F(Kuvat_tekstissa, LoadingTheDocumentLeavesTheAnchorsAsStored) {
    const QJsonObject lähde = kuvallinen({"Anna [1:wohnt] hier.", "Paul liest.{ankkuri:a}"},
                                         {kiinteä("a", 5)}, {}, {kuvarivi("a", "1")});
    const std::int32_t tallennettu =
        builder::gapExerciseFromJson(lähde).Otsikko.Tekstikuvat(1).Ankkuri;
    kirjoita_harjoitus(1, lähde);
    ASSERT_TRUE(lataa());
    EXPECT_EQ(rivi(1).Ankkuri, tallennettu);
    EXPECT_EQ(doc().textRange(tallennettu - 1, 1), QStringLiteral("."));
}

TEST_F(Kuvat_tekstissa, FixedPictureStaysBelowItsAnchorThroughEdits) {
    kirjoita_harjoitus(
        1, kuvallinen({"Anna [1:wohnt] hier.", "Paul liest.", "Sie {ankkuri:a}lachen.{ankkuri:b}"},
                      {kiinteä("a", 10), kiinteä("b", 0)}, {}, {}));
    ASSERT_TRUE(avaa(6, 1, 1));
    // The first redraw put both below their anchors' lines (10 pixels is 150 twips).
    EXPECT_EQ(kuvan_ylä(1), ankkurin_rivi(1) + 150);
    EXPECT_EQ(kuvan_ylä(2), ankkurin_rivi(2));
    const QString ankkurista = doc().textRange(rivi(1).Ankkuri, 6);
    EXPECT_EQ(ankkurista, QStringLiteral("lachen"));

    // The learner's edit in the gap grows the text by a line before the anchors.
    const int alku = malli().Aukkokentät[1].Aukon_alku;
    const int ennen = doc().length();
    const int rivi_ennen = ankkurin_rivi(1);
    doc().select(alku + 1, 0);
    doc().setSelText(QStringLiteral("wo\nhnt"));
    EXPECT_EQ(doc().textRange(rivi(1).Ankkuri, 6), ankkurista);
    EXPECT_EQ(doc().length() - ennen, 6);
    EXPECT_EQ(ankkurin_rivi(1), rivi_ennen + 300);
    malli().Päivitä_tekstinäkymä();
    EXPECT_EQ(kuvan_ylä(1), ankkurin_rivi(1) + 150);
    EXPECT_EQ(kuvan_ylä(2), ankkurin_rivi(2));
    // The redraw gives the view back as it was.
    EXPECT_EQ(ikkuna->teksti.zoomi, 100);
    EXPECT_EQ(doc().selStart(), alku + 7);

    // With the caret behind the anchor the picture is not moved.
    const int siirtoja = ikkuna->teksti.siirtoja;
    doc().setObjectPosition(rivi(1).Ikkuna, 4500, 0);
    doc().setSelStart(doc().length());
    malli().Päivitä_tekstinäkymä();
    EXPECT_EQ(doc().objectPagePosition(rivi(1).Ikkuna), QPoint(4500, 0));
    EXPECT_EQ(ikkuna->teksti.siirtoja, siirtoja);
}

// When moving a picture moves the text too (as text flowing around a
// picture would), the picture is moved until two targets agree, 50 moves at
// most.
TEST_F(Kuvat_tekstissa, SettlingEndsWhenTheTargetsAgreeOrAfterFiftyMoves) {
    kirjoita_harjoitus(1, kuvallinen({"Anna [1:wohnt] hier.", "Paul {ankkuri:a}liest."},
                                     {kiinteä("a", 20)}, {}, {}));
    ASSERT_TRUE(avaa(6, 1, 1));
    const int kuva = rivi(1).Ikkuna;
    const auto kuvan_paikka = [kuva](const FakeTeksti& t) {
        return t.doc.objectPagePosition(kuva).y();
    };
    const struct {
        const char* nimi;
        std::function<int(const FakeTeksti&)> siirto;
        int siirtoja_enintään;
        bool paikallaan;
    } tapaukset[] = {
        {"the lines follow half of the picture's place",
         [&](const FakeTeksti& t) { return kuvan_paikka(t) / 2; }, 20, true},
        {"the lines jump back and forth with every move",
         [](const FakeTeksti& t) { return t.siirtoja % 2 == 0 ? 0 : 3000; }, 51, false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        doc().setObjectPosition(kuva, 4500, 0);
        ikkuna->teksti.siirtoja = 0;
        ikkuna->teksti.rivien_siirto = t.siirto;
        doc().setSelStart(0);
        malli().Päivitä_tekstinäkymä();
        ikkuna->teksti.rivien_siirto = nullptr;
        EXPECT_GE(ikkuna->teksti.siirtoja, 2);
        EXPECT_LE(ikkuna->teksti.siirtoja, t.siirtoja_enintään);
        // One move, then at most fifty more.
        if (!t.paikallaan) {
            EXPECT_EQ(ikkuna->teksti.siirtoja, 51);
            continue;
        }
        // Settled within 1 % of the line it made.
        ikkuna->teksti.rivien_siirto = t.siirto;
        const double odotettu = ankkurin_rivi(1) + 300;
        ikkuna->teksti.rivien_siirto = nullptr;
        EXPECT_NEAR(kuvan_ylä(1), odotettu, odotettu * 0.02);
    }
}

TEST(Kuvalahteet, BuilderRefusesPicturesItCannotPlace) {
    const struct {
        const char* nimi;
        QJsonArray teksti;
        QJsonArray kiinteät;
        QJsonArray objektit;
        QJsonArray objektitiedot;
        const char* virhe;
    } tapaukset[] = {
        {"an inline row naming no inline picture",
         {"Anna [1:wohnt] hier.{ankkuri:a}"},
         {kiinteä("a", 0)},
         {kuvarivi("a", "1")},
         {},
         "objektit: the row \"a\" names no picture of the text"},
        {"a fixed row naming no fixed picture",
         {"{kuva:koira}Anna [1:wohnt] hier."},
         {},
         {},
         {kuvarivi("koira", "1")},
         "objektitiedot: the row \"koira\" names no picture of the text"},
        {"an inline row whose name differs in blanks",
         {"{kuva:koira}Anna [1:wohnt] hier."},
         {},
         {kuvarivi("koira ", "1")},
         {},
         "objektit: the row \"koira \" names no picture of the text"},
        {"an anchor of no fixed picture",
         {"Anna [1:wohnt] hier.{ankkuri:a}{ankkuri:a}"},
         {kiinteä("a", 0)},
         {},
         {},
         "an anchor of no fixed picture: a"},
        {"a picture without a name",
         {"{kuva: }Anna [1:wohnt] hier."},
         {},
         {},
         {},
         "a picture without a name"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        try {
            builder::gapExerciseFromJson(
                kuvallinen(t.teksti, t.kiinteät, t.objektit, t.objektitiedot));
            ADD_FAILURE() << "the source was taken";
        } catch (const builder::BuildError& e) {
            EXPECT_NE(std::string(e.what()).find(t.virhe), std::string::npos) << e.what();
        }
    }
    // Names match in any case, as the program matches them.
    EXPECT_NO_THROW(builder::gapExerciseFromJson(
        kuvallinen({"{kuva:Koira}Anna [1:wohnt] hier."}, {}, {kuvarivi("KOIRA", "1")}, {})));
}

TEST_F(Kuvat_tekstissa, PicturesAreOrderedByTheirTops) {
    kirjoita_harjoitus(1, kuvallinen({"Anna [1:wohnt] hier.{ankkuri:a}{ankkuri:b}{ankkuri:c}"},
                                     {kiinteä("a", 0), kiinteä("b", 0), kiinteä("c", 0)}, {}, {}));
    ASSERT_TRUE(lataa());
    const int tops[] = {0, 900, 300, 900};
    for (int r = 1; r <= 3; ++r)
        doc().setObjectPosition(rivi(r).Ikkuna, 0, tops[r]);
    ikkuna->teksti.ylä = 450;
    std::vector<std::int16_t> järjestys;
    malli().Järjestä_kuvat(järjestys);
    // Equal tops keep their order; zoom and scroll are given back.
    EXPECT_EQ(järjestys, (std::vector<std::int16_t>{0, 2, 1, 3}));
    EXPECT_EQ(ikkuna->teksti.zoomi, 100);
    EXPECT_EQ(ikkuna->teksti.ylä, 450);
}

} // namespace
} // namespace gapfill_tests
