// The data builder's sound files: the readable source, MP3 frame timing,
// the indexes it writes, and a built course whose sounds the player finds.
#include "aani_fixture.h"

#include "builder/builder.h"
#include "builder/sound_writers.h"
#include "media/mediatila.h"
#include "platform/files.h"
#include "startup/konteksti.h"
#include "startup/tekstitiedostot.h"

#include <QStandardPaths>

using namespace testing_support;

namespace {

// n MPEG-1 layer III frames at 48 kHz and 128 kbit/s: 384 bytes and 24 ms each.
QByteArray kehykset(int n, char täyte = 0) {
    QByteArray kehys(384, täyte);
    // The header fixes the frame size: sync bits for MPEG-1 layer III, bit rate index 9 (128
    // kbit/s), rate index 1 (48 kHz) and no padding, so 144 * 128000 / 48000 = 384 bytes. Changing
    // the third byte would make the frames disagree with the 384-byte buffer.
    kehys[0] = char(0xff);
    kehys[1] = char(0xfb);
    kehys[2] = char(0x94);
    kehys[3] = char(0xc4);
    return kehys.repeated(n);
}

TEST(Äänilähde, ReadsFilesExercisesAndClips) {
    // Comment and blank lines leave no entry, and spaces around the bars are trimmed, as clip 2
    // shows.
    const auto t = builder::Lue_äänilähde(QStringLiteral(
        "# comment\n=== _a01_tekstit\nharjoitus 4: 1-2\nharjoitus 5: 3-0\n1|de|Hallo.\n"
        "2 | de | Wie geht's?\n\n=== _pal1\n1|fi|Hyvä!\n"));
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].nimi, QStringLiteral("_a01_tekstit"));
    // The first exercise line sets the lower bound, so element 0 of the ranges is exercise 4 and
    // element 1 is exercise 5. The empty range 3-0 is kept as written, because dropping it would
    // shift later exercises.
    EXPECT_EQ(t[0].harjoitusten_alaraja, 4);
    EXPECT_EQ(t[0].harjoitukset,
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 2}, {3, 0}}));
    ASSERT_EQ(t[0].leikkeet.size(), 2u);
    EXPECT_EQ(t[0].leikkeet[1].teksti, QStringLiteral("Wie geht's?"));
    EXPECT_EQ(t[1].leikkeet[0].ääni, QStringLiteral("fi"));
    // In order: a clip outside a file, clip numbers that go down, a clip without its text field, a
    // gap in the exercise numbers, and a file header without a name.
    for (const char* huono : {"1|de|before any file", "=== _x\n2|de|a\n1|de|b", "=== _x\n1|de",
                              "=== _x\nharjoitus 1: 1-1\nharjoitus 3: 1-1", "=== \n"}) {
        SCOPED_TRACE(huono);
        EXPECT_THROW(builder::Lue_äänilähde(QString::fromUtf8(huono)), builder::BuildError);
    }
}

TEST(Äänilähde, Mp3TimingSkipsTagsAndRejectsOtherData) {
    // The explicit length 10 keeps the zero bytes of the tag header. Its last four bytes give the
    // size of what follows, here 5.
    const QByteArray id3 = QByteArray("ID3\x03\x00\x00\x00\x00\x00\x05", 10) + QByteArray(5, 'x');
    const auto t = builder::Tutki_mp3(id3 + kehykset(3) + QByteArray("TAG"));
    // 3 * 1152 = 3456 samples, which is 72 ms at 48 kHz.
    EXPECT_EQ(t.näytteet, 3 * 1152);
    EXPECT_EQ(t.taajuus, 48000);
    // The frames come back without the leading and trailing tags, so clips can be joined end to
    // end.
    EXPECT_EQ(t.kehykset, kehykset(3));
    EXPECT_THROW(builder::Tutki_mp3(QByteArray("RIFF....WAVEfmt ")), builder::BuildError);
}

TEST(Äänilähde, SoundFileIndexesFollowTheClips) {
    QTemporaryDir dir;
    builder::Äänitiedoston_lähde l;
    l.nimi = QStringLiteral("_k02_aukot");
    l.harjoitukset = {{1, 2}};
    // The clips carry ready-made frames, so voice and text stay empty. At 24 ms a frame they last
    // 240, 120 and 24 ms.
    l.leikkeet = {{10, {}, {}, kehykset(10)}, {20, {}, {}, kehykset(5)}, {30, {}, {}, kehykset(1)}};
    builder::Kirjoita_äänitiedosto(dir.path() + u'/', QStringLiteral("GER"), l);
    QByteArray snd, ind, in2;
    ASSERT_TRUE(platform::readWholeFile(dir.filePath(QStringLiteral("GER_k02_aukot.snd")), snd));
    ASSERT_TRUE(platform::readWholeFile(dir.filePath(QStringLiteral("GER_k02_aukot.IND")), ind));
    ASSERT_TRUE(platform::readWholeFile(dir.filePath(QStringLiteral("GER_k02_aukot.in2")), in2));
    EXPECT_EQ(snd.size(), 16 * 384);
    // The clip index holds one-based byte positions: 1, then 3841 after ten frames and 5761 after
    // fifteen.
    EXPECT_EQ(ind, media::Muodosta_leikeindeksi({1, 1 + 10 * 384, 1 + 15 * 384}));
    const auto t = media::Tulkitse_ääniindeksi(in2);
    EXPECT_EQ(t.Harjoitusvälit.alaraja, 1);
    EXPECT_EQ(t.Harjoitusvälit(1).Viimeinen, 2);
    // Sound number, start, end and clip number. Times are in milliseconds and run on from clip to
    // clip: 240, 240 + 120 = 360, 360 + 24 = 384.
    const std::int32_t odotettu[][4] = {{10, 0, 240, 1}, {20, 240, 360, 2}, {30, 360, 384, 3}};
    for (int r = 1; r <= 3; ++r) {
        const auto& j = t.Äänijaksot(r);
        EXPECT_EQ(j.Ääninumero, odotettu[r - 1][0]);
        EXPECT_EQ(j.Alku, odotettu[r - 1][1]);
        EXPECT_EQ(j.Loppu, odotettu[r - 1][2]);
        EXPECT_EQ(j.Leikenumero, odotettu[r - 1][3]);
    }
    // Word clips are found by row, so their numbers must be the rows; a
    // feedback file needs two clips.
    l.nimi = QStringLiteral("_pal2");
    l.leikkeet.resize(1);
    EXPECT_THROW(builder::Kirjoita_äänitiedosto(dir.path() + u'/', QStringLiteral("GER"), l),
                 builder::BuildError);
    // The second row has number 3, so a lookup by row would give the wrong word.
    l.leikkeet = {{1, {}, {}, kehykset(1)}, {3, {}, {}, kehykset(1)}};
    l.nimi = QStringLiteral("_easy");
    EXPECT_THROW(builder::Kirjoita_äänitiedosto(dir.path() + u'/', QStringLiteral("GER"), l),
                 builder::BuildError);
}

class Rakennettu : public Ääniasennus {};

TEST_F(Rakennettu, BuiltCourseSoundsAreListedFoundAndPlayed) {
    if (QStandardPaths::findExecutable(QStringLiteral("espeak-ng")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("lame")).isEmpty())
        GTEST_SKIP() << "espeak-ng or lame is not installed";
    QTemporaryDir lähde;
    writeFile(lähde.filePath(QStringLiteral("aanet.txt")),
              QStringLiteral(
                  "=== _easy\n1|de|der Hund\n2|de|die Katze\n=== _pal1\n1|fi|Hyvä!\n2|fi|Hienoa!\n")
                  .toUtf8());
    // The source path is relative to the source directory, while target and list are relative to
    // the course directory the build writes into.
    writeFile(lähde.filePath(QStringLiteral("rakenna.json")),
              R"({"files": [{"kind": "sounds", "source": "aanet.txt", "target": "Aanet/",
                             "language": "GER", "list": "Data/GER2SNDF.FLL"}]})");
    builder::buildCourse(lähde.path(), dir.path());
    const QStringList rivit = startup::Lue_ohjelmatiedosto(
        true, startup::Konteksti().Ohjelma_asetukset.Data, QStringLiteral("GER2SNDF.FLL"));
    // The list names the .snd and .in2 of each file in source order; the .IND files are left out
    // of it.
    EXPECT_EQ(rivit, (QStringList{QStringLiteral("GER_easy.snd"), QStringLiteral("GER_easy.in2"),
                                  QStringLiteral("GER_pal1.snd"), QStringLiteral("GER_pal1.in2")}));
    // The clip player reads exactly the spoken clip back out of the sound file.
    laite.mediaCanOpen = false;
    media::Soita_leike(1, 2, 1);
    const auto leikkeet = laite.of(QStringLiteral("clip"));
    ASSERT_EQ(leikkeet.size(), 1u);
    // Parsing drops whatever is not a whole frame, so equality shows that the clip was cut on
    // frame boundaries at both ends.
    EXPECT_EQ(builder::Tutki_mp3(leikkeet[0].clip).kehykset, leikkeet[0].clip);
    // Mode -2 returns the length of the sound in milliseconds. Synthesized speech has no fixed
    // length, so the test sets just a lower bound.
    EXPECT_GT(media::Soita_ääni(media::Median_tila().Nappikuvat_äänet.MCISoitin,
                                QStringLiteral("1"), -2, 7, 1),
              200);
}

} // namespace
