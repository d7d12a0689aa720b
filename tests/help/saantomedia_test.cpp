// The rule media file: its stored form, the damage the reader refuses, the
// load once per run, the deciphering and the rule number's names.
#include "saanto_fixture.h"

#include "help/aputila.h"
#include "platform/cipher.h"
#include "platform/cp1252.h"
#include "platform/record.h"
#include "startup/konteksti.h"

using namespace help;
using namespace saanto_testit;

namespace {

// The texts in this table are already enciphered. Muodosta_PicDat writes them as they stand, and
// Tulkitse_PicDat reads them back without deciphering.
Sääntömediataulu lähdetaulu() {
    return builder::sääntömediatJsonista(QJsonDocument::fromJson(kSääntölähde).object());
}

TEST(Saantomedia, StoredFormRoundTripsAndDeciphers) {
    const QByteArray tavut = Muodosta_PicDat(lähdetaulu());
    Sääntömediataulu t = Tulkitse_PicDat(tavut);
    // The table is indexed by exercise number, so its upper bound is the highest exercise in the
    // source, 18.
    ASSERT_EQ(t.ylä(), 18);
    const SääntöMedia* m = t.kohta(17);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Säännöt, QStringLiteral("7-9"));
    ASSERT_EQ(m->Tekstitykset.ylä(), 3);
    const Tekstitys* toinen = m->Tekstitykset.kohta(2);
    ASSERT_NE(toinen, nullptr);
    EXPECT_DOUBLE_EQ(toinen->Alku, 2.2);
    // Stored enciphered.
    EXPECT_NE(toinen->Vieras_teksti,
              platform::toCp1252(QStringLiteral("groß, größer, am größten")));
    EXPECT_EQ(m->Diat.ylä(), 3);
    // Writing the table that was read must give the same bytes, which covers bounds and fields not
    // checked one by one above.
    EXPECT_EQ(Muodosta_PicDat(t), tavut);
}

TEST(Saantomedia, UnallocatedArraysAndAnEntryAtZero) {
    Sääntömediataulu t;
    t.olemassa = true;
    t.alaraja = 0;
    t.rivit.resize(2);
    // Both entries get the same single caption at index 1, so the entry's own index is the one
    // thing that can make a difference when they are deciphered.
    for (auto& m : t.rivit) {
        m.Tekstitykset.olemassa = true;
        m.Tekstitykset.alaraja = 1;
        QByteArray salattu("abc");
        platform::SalaaTeksti(salattu);
        m.Tekstitykset.rivit.push_back({0, 1, salattu, salattu});
    }
    t.rivit[1].Diat.olemassa = false; // stored with 0 dimensions
    const QByteArray tavut = Muodosta_PicDat(t);
    // The table goes into the shared state because Pura_PicDat takes no argument and deciphers in
    // place there.
    help::Avun_tila().Sääntömediat = Tulkitse_PicDat(tavut);
    ASSERT_NE(help::Avun_tila().Sääntömediat.kohta(0), nullptr);
    ASSERT_NE(help::Avun_tila().Sääntömediat.kohta(1), nullptr);
    ASSERT_NE(help::Avun_tila().Sääntömediat.kohta(0)->Tekstitykset.kohta(1), nullptr);
    ASSERT_NE(help::Avun_tila().Sääntömediat.kohta(1)->Tekstitykset.kohta(1), nullptr);
    EXPECT_FALSE(help::Avun_tila().Sääntömediat.kohta(1)->Diat.olemassa);
    Pura_PicDat();
    EXPECT_EQ(help::Avun_tila().Sääntömediat.kohta(1)->Tekstitykset.kohta(1)->Vieras_teksti,
              QByteArray("abc"));
    // Entry 0 is never deciphered.
    EXPECT_NE(help::Avun_tila().Sääntömediat.kohta(0)->Tekstitykset.kohta(1)->Vieras_teksti,
              QByteArray("abc"));
}

TEST(Saantomedia, DamagedFilesAreRefused) {
    const QByteArray hyvä = Muodosta_PicDat(lähdetaulu());
    // Overwrites bytes in a sound file without changing its length, so later offsets still hold.
    // The file begins with a 16-bit rank at 0, a 32-bit entry count at 2 and the lower bound at 6;
    // the entries follow from 10.
    const auto korvaa = [&](int kohta, const QByteArray& uusi) {
        QByteArray b = hyvä;
        b.replace(kohta, uusi.size(), uusi);
        return b;
    };
    // Encodes the number with the program's own record writer, so a patch has the byte order the
    // reader expects.
    const auto long32 = [](std::int32_t v) {
        platform::RecordWriter w;
        w.i32(v);
        return w.data();
    };
    const auto int16 = [](std::int16_t v) {
        platform::RecordWriter w;
        w.i16(v);
        return w.data();
    };
    // One entry at 1 with two captions: its caption descriptor at 10, their
    // count at 12 and their lower bound at 16.
    Sääntömediataulu yksi;
    yksi.olemassa = true;
    yksi.alaraja = 1;
    yksi.rivit.resize(1);
    yksi.rivit[0].Tekstitykset.olemassa = true;
    yksi.rivit[0].Tekstitykset.alaraja = 1;
    yksi.rivit[0].Tekstitykset.rivit.assign(2, {0, 1, "a", "b"});
    // A second, smaller file with known counts, for testing the limits of the bounds exactly. The
    // upper bound is the lower bound plus the count less 1.
    const QByteArray kahdella = Muodosta_PicDat(yksi);
    const auto kahdessa = [&](int kohta, const QByteArray& uusi) {
        QByteArray b = kahdella;
        b.replace(kohta, uusi.size(), uusi);
        return b;
    };
    // The widest bounds still accepted. With two captions, a lower bound of size - 1 puts the
    // upper bound at the file's size, and a lower bound of minus the size is the lowest allowed.
    // The table below refuses the next step out on both sides.
    EXPECT_NO_THROW(Tulkitse_PicDat(kahdessa(16, long32(kahdella.size() - 1))));
    EXPECT_NO_THROW(Tulkitse_PicDat(kahdessa(16, long32(-kahdella.size()))));
    // The first entry starts at 10; its caption descriptor count at 12.
    const struct {
        const char* miksi;
        QByteArray tavut;
    } tapaukset[] = {
        {"empty file", {}},
        {"only a rank", int16(1)},
        {"rank 2", korvaa(0, int16(2))},
        {"negative rank", korvaa(0, int16(-1))},
        {"negative entry count", korvaa(2, long32(-1))},
        {"entry count past the bytes", korvaa(2, long32(0x7fffffff))},
        {"upper bound past a Long", korvaa(6, long32(0x7fffffff))},
        // Bounds no file of this size can hold: every loop from 1 to the
        // upper bound would take 2^31 steps.
        {"entries from 2^31 - 30", korvaa(6, long32(0x7fffffff - 30))},
        {"captions from 2^31 - 5", korvaa(16, long32(0x7fffffff - 5))},
        {"entries from -2^31", korvaa(6, long32(INT32_MIN))},
        {"caption count past the bytes", korvaa(12, long32(1000000))},
        {"caption rank 3", korvaa(10, int16(3))},
        // Bounds further out than the file has bytes, in a file of one
        // entry with two captions.
        {"entries from past the file's end", kahdessa(6, long32(kahdella.size() + 1))},
        {"captions from past the file's end", kahdessa(16, long32(kahdella.size() + 1))},
        {"captions ending past the file's end", kahdessa(16, long32(kahdella.size()))},
        {"captions from below minus the file's size", kahdessa(16, long32(-kahdella.size() - 1))},
        {"cut in a caption", hyvä.left(40)},
        {"cut before the last rule text", hyvä.left(hyvä.size() - 1)},
    };
    for (const auto& t : tapaukset)
        EXPECT_THROW(Tulkitse_PicDat(t.tavut), platform::RecordError) << t.miksi;
}

// Entries and captions may start anywhere the file's size allows; only those
// from index 1 on are deciphered, and one step each, however far out their
// bounds lie.
TEST(Saantomedia, OddBoundsAreReadAndDecipheredFromIndexOne) {
    // Every case has three entries with three captions each, and only the lower bounds differ.
    // From 0 the indexes are 0, 1 and 2, so two entries with two captions each are deciphered:
    // four captions of nine.
    const struct {
        const char* miksi;
        std::int32_t merkinnät;    // lower bound of the entries
        // The far value is a marker, not a bound to be stored; it is replaced once the file's size
        // is known.
        std::int32_t tekstitykset; // lower bound of each entry's captions; 0x7fffffff: far
    } tapaukset[] = {
        {"both from 1", 1, 1},
        {"both from 0", 0, 0},
        {"both from below 0", -2, -1},
        {"entries from 1, captions just below the file's size", 1, 0x7fffffff},
        {"entries from 5, captions from 3", 5, 3},
    };
    QByteArray salattu("abc");
    platform::SalaaTeksti(salattu);
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.miksi);
        Sääntömediataulu taulu;
        taulu.olemassa = true;
        taulu.alaraja = t.merkinnät;
        taulu.rivit.resize(3);
        for (SääntöMedia& m : taulu.rivit) {
            m.Tekstitykset.olemassa = true;
            m.Tekstitykset.alaraja = t.tekstitykset;
            m.Tekstitykset.rivit.assign(3, {0, 1, salattu, salattu});
        }
        if (t.tekstitykset == 0x7fffffff) {
            // The bounds take no bytes: the size of the file is known before.
            const auto koko = static_cast<std::int32_t>(Muodosta_PicDat(taulu).size());
            for (SääntöMedia& m : taulu.rivit)
                m.Tekstitykset.alaraja = koko - 3;
        }
        const QByteArray tavut = Muodosta_PicDat(taulu);
        help::Avun_tila().Sääntömediat = Tulkitse_PicDat(tavut);
        // Compared before Pura_PicDat runs, because deciphering changes the texts in the shared
        // table.
        EXPECT_EQ(Muodosta_PicDat(help::Avun_tila().Sääntömediat), tavut);
        Pura_PicDat();
        // 64-bit indexes, so that a bound near the end of the 32-bit range cannot overflow in the
        // loop.
        for (std::int64_t i = taulu.alaraja; i < taulu.alaraja + 3; ++i) {
            const SääntöMedia* m = help::Avun_tila().Sääntömediat.kohta(i);
            ASSERT_NE(m, nullptr) << i;
            const std::int64_t ala = m->Tekstitykset.alaraja;
            for (std::int64_t j = ala; j < ala + 3; ++j) {
                const Tekstitys* k = m->Tekstitykset.kohta(j);
                ASSERT_NE(k, nullptr) << i << " " << j;
                // Both indexes have to be at least 1. A caption at index 1 inside entry 0 stays
                // enciphered, and so does caption 0 of entry 1.
                const bool purettu = i >= 1 && j >= 1;
                EXPECT_EQ(k->Vieras_teksti, purettu ? QByteArray("abc") : salattu) << i << " " << j;
                EXPECT_EQ(k->Suomennosteksti, purettu ? QByteArray("abc") : salattu)
                    << i << " " << j;
            }
        }
    }
}

TEST(Saantomedia, RuleNumberNamesTheVideoAndSlides) {
    startup::Konteksti().Ohjelma_asetukset.Kielikoodi = QStringLiteral("GER");
    // The number is the text before the first hyphen with its spaces removed: " 123 -4" gives
    // "123". File names pad it to three digits, so "7" becomes "007", while a longer number such
    // as "1234" is kept whole.
    const struct {
        const char* säännöt;
        const char* numero;
        const char* video;
        const char* dia2;
    } tapaukset[] = {
        {"7", "7", "GER007.mpg", "007\\2.jpg"},
        {"7-9-12", "7", "GER007.mpg", "007\\2.jpg"},
        {"12-14", "12", "GER012.mpg", "012\\2.jpg"},
        {" 123 -4", "123", "GER123.mpg", "123\\2.jpg"},
        {"1234", "1234", "GER1234.mpg", "1234\\2.jpg"},
        {"", "", "", ""},
        {"   ", "", "", ""},
    };
    for (const auto& t : tapaukset) {
        const QString n = Sääntönumero_tekstistä(QString::fromLatin1(t.säännöt));
        EXPECT_EQ(n, QString::fromLatin1(t.numero)) << t.säännöt;
        // A blank rule text has no number, so there are no names to check.
        if (n.isEmpty()) continue;
        EXPECT_EQ(Videon_nimi(n), QString::fromLatin1(t.video)) << t.säännöt;
        EXPECT_EQ(Dian_jäsen(n, 2), QString::fromLatin1(t.dia2)) << t.säännöt;
    }
}

// GoogleTest does not let TEST and TEST_F share a suite name, so the tests that need the folder
// get a class of their own.
class SaantomediaKansio : public SääntöKansio {};

TEST_F(SaantomediaKansio, ReadOncePerRunFromTheFolderFound) {
    ASSERT_EQ(Avaa_PicDat(), PicDat_tulos::Valmis);
    EXPECT_EQ(help::Avun_tila().Sääntökansio, kansio);
    ASSERT_NE(Sääntömedia(17), nullptr);
    ASSERT_NE(Sääntömedia(17)->Tekstitykset.kohta(1), nullptr);
    // Opening also deciphers: the caption is plain text here, unlike after Tulkitse_PicDat alone.
    EXPECT_EQ(Sääntömedia(17)->Tekstitykset.kohta(1)->Vieras_teksti,
              QByteArray("Das Adjektiv hat drei Formen."));
    // A changed file is not read again in the same run.
    kirjoita(QStringLiteral("GERPicDat.dat"), QByteArray("x"));
    ASSERT_EQ(Avaa_PicDat(), PicDat_tulos::Valmis);
    EXPECT_NE(Sääntömedia(17), nullptr);
}

TEST_F(SaantomediaKansio, DamagedFileLeavesNoTable) {
    // Cut at 50 bytes, the file breaks off in the middle of its data. Lue_PicDat turns the
    // reader's exception into false and leaves a table without bounds.
    kirjoita(QStringLiteral("GERPicDat.dat"), Muodosta_PicDat(lähdetaulu()).left(50));
    EXPECT_FALSE(Lue_PicDat(kansio + QStringLiteral("GERPicDat.dat")));
    EXPECT_FALSE(help::Avun_tila().Sääntömediat.ylä().has_value());
    // Damage is not reported as a cancelled request. Valmis therefore does not promise a table,
    // and a caller still has to check the entry from Sääntömedia() for null.
    EXPECT_EQ(Avaa_PicDat(), PicDat_tulos::Valmis);
    EXPECT_EQ(Sääntömedia(17), nullptr);
}

} // namespace
