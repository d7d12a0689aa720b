// Sound indexes: the stored form, size checks on damaged files, and the cache
// with its load policy.
#include "aani_fixture.h"

#include "media/mediatila.h"
#include "platform/record.h"
#include "startup/konteksti.h"

#include <QFile>

#include <random>

using namespace testing_support;

namespace {

// Two exercise rows from lower bound 4, so exercises 4 and 5, and three segments from 1. The tests
// below rely on these counts for their sizes and byte offsets.
media::Ääniindeksitietue esimerkki() {
    media::Ääniindeksitietue t;
    t.Harjoitusvälit.olemassa = true;
    t.Harjoitusvälit.alaraja = 4;
    t.Harjoitusvälit.rivit = {{1, 2}, {3, 0}};
    t.Äänijaksot.olemassa = true;
    t.Äänijaksot.alaraja = 1;
    t.Äänijaksot.rivit = {{1003, 0, 800, 1}, {1004, 800, 2000, 2}, {1006, 2000, 2500, 3}};
    return t;
}

TEST(Ääniindeksitiedosto, StoredLayoutReadsBack) {
    const QByteArray b = media::Muodosta_ääniindeksi(esimerkki());
    // Each table has a 10-byte header: a 16-bit rank, a 32-bit count and a 32-bit lower bound.
    // Exercise rows take 8 bytes and segment rows 16, so the whole is 20 + 16 + 48 = 84 bytes,
    // with the second header at offset 26.
    ASSERT_EQ(b.size(), 20 + 8 * 2 + 16 * 3);
    platform::RecordReader r(b);
    EXPECT_EQ(r.i16(), 1);
    EXPECT_EQ(r.i32(), 2); // nA
    EXPECT_EQ(r.i32(), 4); // a0
    const auto t = media::Tulkitse_ääniindeksi(b);
    // The upper bound is the lower bound plus the rows less one: 4 + 2 - 1 = 5. Index 5 is
    // therefore the second row, {3, 0}.
    EXPECT_EQ(t.Harjoitusvälit.ylä(), 5);
    EXPECT_EQ(t.Harjoitusvälit(5).Ensimmäinen, 3);
    EXPECT_EQ(t.Äänijaksot.ylä(), 3);
    EXPECT_EQ(t.Äänijaksot(2).Loppu, 2000);
    // One past the upper bound 3, and below it one under the lower bound 4: both ends must throw
    // rather than reach outside the rows.
    EXPECT_THROW(t.Äänijaksot(4), media::Ajovirhe);
    EXPECT_THROW(t.Harjoitusvälit(3), media::Ajovirhe);
    // Bytes after the segment table are not read.
    EXPECT_NO_THROW(media::Tulkitse_ääniindeksi(b + QByteArray("tail")));
}

TEST(Ääniindeksitiedosto, DamagedFilesAreRejectedBySizeChecks) {
    const QByteArray hyvä = media::Muodosta_ääniindeksi(esimerkki());
    // Every truncation fails cleanly.
    for (int n = 0; n < hyvä.size(); ++n)
        EXPECT_THROW(media::Tulkitse_ääniindeksi(hyvä.left(n)), platform::RecordError) << n;
    // Counts that the bytes left cannot hold, negative counts, other ranks.
    auto muutettu = [&](int kohta, std::int32_t arvo, int leveys) {
        // Overwrites leveys bytes at offset kohta of a copy, lowest byte first: 1000 becomes e8 03
        // 00 00. The good bytes stay as they were for the next case.
        QByteArray b = hyvä;
        for (int i = 0; i < leveys; ++i)
            b[kohta + i] = char((arvo >> (8 * i)) & 0xff);
        return b;
    };
    // Offset 2 is the exercise count. At 8 bytes a row this value exceeds 32 bits when multiplied,
    // so a size check done in that width could be fooled.
    EXPECT_THROW(media::Tulkitse_ääniindeksi(muutettu(2, 0x7fffffff, 4)), platform::RecordError);
    EXPECT_THROW(media::Tulkitse_ääniindeksi(muutettu(2, -1, 4)), platform::RecordError);
    // Offset 28 is the segment count: 1000 rows would need 16000 bytes where 48 are left.
    EXPECT_THROW(media::Tulkitse_ääniindeksi(muutettu(28, 1000, 4)), platform::RecordError);
    EXPECT_THROW(media::Tulkitse_ääniindeksi(muutettu(0, 2, 2)), platform::RecordError);
    // Offset 32 is the segments' lower bound. The count still fits the bytes, but 0x7fffffff + 3 -
    // 1 is no 32-bit upper bound.
    EXPECT_THROW(media::Tulkitse_ääniindeksi(muutettu(32, 0x7fffffff, 4)), platform::RecordError);

    // Random damage: either a valid reading or a clean rejection, never a crash.
    std::mt19937 rng(7);
    // The fixed seed gives the same damage on every run, so a failure can be repeated. One to four
    // bytes are overwritten and the length stays 84.
    for (int kierros = 0; kierros < 3000; ++kierros) {
        QByteArray b = hyvä;
        const int muutoksia = 1 + int(rng() % 4);
        for (int m = 0; m < muutoksia; ++m)
            b[int(rng() % std::uint32_t(b.size()))] = char(rng());
        try {
            const auto t = media::Tulkitse_ääniindeksi(b);
            // With the exercise table whole, the 48 bytes left for segments hold three rows of 16.
            // Only RecordError is caught below; another exception ends the test as a failure.
            EXPECT_LE(t.Äänijaksot.rivit.size(), 3u);
        } catch (const platform::RecordError&) {
        }
    }
}

class Indeksivälimuisti : public Ääniasennus {};

// Slots are addressed as (kind of file, chapter); the shared files checked here, such as _easy and
// _pal2, sit at second index 1. The fixture's exercise starts in chapter 3 with Harjoitusperhe 1.
TEST_F(Indeksivälimuisti, SecondExerciseOfTheChapterReadsNoFile) {
    äänitiedosto(QStringLiteral("_k03_tekstit"), {{1, 0, 500}});
    äänitiedosto(QStringLiteral("_easy"), {{1, 0, 300}});
    media::Lataa_ääniindeksit(3);
    EXPECT_TRUE(media::Median_tila().Ääniindeksi(3, 3).ladattu());
    EXPECT_TRUE(media::Median_tila().Ääniindeksi(12, 1).ladattu());
    // With the index file gone, the play below can succeed only from the cached copy. The exercise
    // changes from 5 to 6 while the chapter stays 3, and 500 is the end of segment 1, which starts
    // at 0.
    ASSERT_TRUE(QFile::remove(polku(QStringLiteral("Aanet/GER_k03_tekstit.in2"))));
    harjoitus.tiedot.Harjoituksen_numero = 6;
    EXPECT_EQ(media::Soita_ääni(media::Median_tila().Nappikuvat_äänet.MCISoitin,
                                QStringLiteral("1"), -2, 1, 1),
              500);
}

TEST_F(Indeksivälimuisti, OtherExerciseTypesLoadOnlyTheSharedIndexes) {
    äänitiedosto(QStringLiteral("_k03_tekstit"), {{1, 0, 500}});
    äänitiedosto(QStringLiteral("_easy"), {{1, 0, 300}});
    äänitiedosto(QStringLiteral("_pal2"), {{1, 0, 300}});
    // The chapter's file is on disk and listed, so its slot stays empty because of this value and
    // not for want of a file.
    harjoitus.tiedot.Harjoitusperhe = 0;
    media::Lataa_ääniindeksit(3);
    EXPECT_FALSE(media::Median_tila().Ääniindeksi(3, 3).ladattu());
    EXPECT_TRUE(media::Median_tila().Ääniindeksi(12, 1).ladattu());
    EXPECT_TRUE(media::Median_tila().Ääniindeksi(15, 1).ladattu());
}

TEST_F(Indeksivälimuisti, ChapterZeroUsesSlotZeroAndTheName01) {
    // Chapter 0 takes its file from the name k01, but the loaded index must land in slot (4, 0).
    äänitiedosto(QStringLiteral("_k01_aukot"), {{1, 0, 500}});
    harjoitus.tiedot.Harjoituksen_pääaihe = 0;
    media::Lataa_ääniindeksit(0);
    EXPECT_TRUE(media::Median_tila().Ääniindeksi(4, 0).ladattu());
}

TEST_F(Indeksivälimuisti, MissingIndexAsksOnceAndIsRememberedForTheSession) {
    // Listed but on no disk: the CD request comes once, then never again.
    lista << QStringLiteral("GER_easy.in2") << QStringLiteral("GER_easy.snd");
    kirjoitaLista();
    viestit.answer(platform::MsgResult::Cancel);
    // Keeps the chapter's own files out of the load, so the one listed but absent shared index
    // accounts for the single request.
    harjoitus.tiedot.Harjoitusperhe = 0;
    media::Lataa_ääniindeksit(1);
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_EQ(viestit.shown[0].title, QStringLiteral("Aseta CD-levy asemaan."));
    media::Lataa_ääniindeksit(1);
    media::Lataa_ääniindeksit(1);
    EXPECT_EQ(viestit.shown.size(), 1u);
    EXPECT_FALSE(media::Median_tila().Ääniindeksi(12, 1).ladattu());
}

TEST_F(Indeksivälimuisti, DamagedIndexPlaysNothingAndIsNotReadAgain) {
    äänitiedosto(QStringLiteral("_k03_tekstit"), {{1, 0, 500}, {2, 500, 900}});
    const QString in2 = polku(QStringLiteral("Aanet/GER_k03_tekstit.in2"));
    QFile f(in2);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Two segments and no exercise rows make 20 + 32 = 52 bytes; cutting 3 leaves the second
    // segment with 13 of its 16. Segment 1, asked for below, is itself whole, yet the index is
    // refused as a unit and the result is 0.
    f.resize(f.size() - 3);
    f.close();
    EXPECT_EQ(media::Soita_ääni(media::Median_tila().Nappikuvat_äänet.MCISoitin,
                                QStringLiteral("1"), -2, 1, 1),
              0);
    EXPECT_TRUE(laite.of(QStringLiteral("play")).empty());
    // The mark for kind 3, chapter 3 is what records the failed load.
    EXPECT_TRUE(media::Median_tila().Ääniindeksi.puuttuu[3][3]);
}

TEST_F(Indeksivälimuisti, RuleSoundIndexIsSoughtAmongRuleMediaWhateverItsCase) {
    // Not in the sound-file list, yet found: rule media are never checked against it.
    harjoitus.tiedot.Harjoituksen_levy = 1;
    äänitiedosto(QStringLiteral("2s1a"), {{1, 0, 500}}, {}, 1, QStringLiteral("Saanto2/"), false);
    media::Ääniindeksitietue t;
    // The file on disk is GER2s1a.in2, so the name differs from it in prefix, stem and extension
    // case.
    QString nimi = QStringLiteral("ger2S1A.IN2");
    EXPECT_EQ(media::Lue_ääniindeksi(nimi, t), -1);
    EXPECT_TRUE(t.ladattu());
    // The search also leaves the sound folder set to the one where the index was found.
    EXPECT_EQ(media::Median_tila().Äänikansio,
              startup::Lisää_kenoviiva(startup::Konteksti().Ohjelma_asetukset.Saanto2));
    EXPECT_TRUE(viestit.shown.empty());
}

TEST_F(Indeksivälimuisti, IndexWithUpperBoundZeroCountsAsNotLoaded) {
    media::Ääniindeksitietue t;
    t.Harjoitusvälit.olemassa = true;
    t.Äänijaksot.olemassa = true;
    t.Äänijaksot.alaraja = 1;
    // Both tables are marked present, but no segment rows from lower bound 1 give the upper bound
    // 1 + 0 - 1 = 0. One row, even a blank one, raises it to 1, and the exercise table may stay
    // without rows.
    EXPECT_FALSE(t.ladattu());
    t.Äänijaksot.rivit.push_back({});
    EXPECT_TRUE(t.ladattu());
}

} // namespace
