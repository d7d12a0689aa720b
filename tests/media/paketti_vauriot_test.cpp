// Damaged packages and metafiles fed to the readers and drawers, a fixed
// number of seeded cases each: nothing may crash or read outside its buffers.
#include "builder/builder.h"
#include "common/testing.h"
#include "media/kuvapaketti.h"
#include "media/ui/kuvapalvelu.h"
#include "platform/metatiedosto.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>

using namespace media;

namespace {

// Mixes a JPEG, two bitmap depths, a metafile and plain text, so damage can reach different
// decoders. No member has the number 4, and the name k.bmp occurs in two folders.
QByteArray esimerkkipaketti() {
    QImage k(16, 12, QImage::Format_RGB32);
    k.fill(Qt::darkGreen);
    QJsonObject wmf{{QStringLiteral("size"), QJsonArray{64, 64}},
                    {QStringLiteral("label"), QStringLiteral("Hund")}};
    std::vector<builder::Pakettijäsen> j{
        {QStringLiteral("a\\k.jpg"), 1, builder::jpegTavut(k)},
        {QStringLiteral("a\\k.bmp"), 2, builder::bmpTavut(k, 8)},
        {QStringLiteral("a\\k.wmf"), 3, builder::metatiedostoTavut(wmf)},
        {QStringLiteral("b\\k.bmp"), 5, builder::bmpTavut(k, 24)},
        {QStringLiteral("b\\t.txt"), 6, QByteArray("loppu")},
    };
    return builder::kokoaPaketti(j);
}

// Runs the readers and then the drawers over one file. Results are not checked, since a damaged
// package may still be readable in part; what counts is that the calls return.
void lueKaikki(const QString& p) {
    Kuvapaketti k;
    if (k.avaa(p)) {
        const auto h = k.hakemisto();
        // Begins and ends one step outside the valid numbers. The cap of 64 bounds the work when a
        // damaged header claims many entries.
        for (int n = -1; n <= std::min(k.jäsenmäärä() + 1, 64); ++n) {
            k.lue_jäsen(n, Seuraava_jäsen::Seuraava_ei_tyhjä);
            k.lue_jäsen(n, Seuraava_jäsen::Seuraava_numero);
        }
        if (h) {
            int numero = 2;
            Etsi_jäsen(*h, QStringLiteral("a\\k.jpg"), Nimisääntö::Loppuosat, numero);
            Etsi_jäsen(*h, QStringLiteral("k"), Nimisääntö::Runko, numero);
        }
        for (const Nimisääntö sääntö :
             {Nimisääntö::Viimeinen_osa, Nimisääntö::Loppuosat, Nimisääntö::Runko}) {
            int numero = 2;
            k.etsi_jäsen(QStringLiteral("a\\k.jpg"), sääntö, numero);
        }
    }
    // The drawers get the path and not k, so they also run on a package that avaa refused. They
    // are asked by name with number 0, then by numbers 1 to 6 with an empty name, the unused 4
    // among them.
    for (int laji = 1; laji <= 3; ++laji) {
        cMemoryPic m;
        Näytä_kuva(&m, p, 0, QStringLiteral("k.jpg"), laji);
        for (std::int16_t n = 1; n <= 6; ++n)
            Näytä_kuva(&m, p, n, QString(), laji);
    }
}

} // namespace

TEST(PakettiVauriot, RandomlyDamagedPackagesNeverCrash) {
    testing_support::FakeMessages viestit;
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("V.QVZ"));
    const QByteArray hyvä = esimerkkipaketti();
    for (std::uint32_t tapaus = 0; tapaus < 250; ++tapaus) {
        SCOPED_TRACE(tapaus);
        // Each case has its own generator, so a failing one can be repeated from the number in the
        // trace without running those before it.
        std::mt19937 rng(20261214 + tapaus);
        QByteArray x = hyvä;
        switch (rng() % 4) {
        case 0: // a few random bytes anywhere
            for (int i = 0, n = 1 + static_cast<int>(rng() % 8); i < n; ++i)
                x[static_cast<qsizetype>(rng() % x.size())] = static_cast<char>(rng());
            break;
        case 1: // a cut
            // Keeps 0 to size - 1 bytes, so at least one byte goes and the file may end up empty.
            x.truncate(static_cast<qsizetype>(rng() % x.size()));
            break;
        case 2: // a header or offset Long set to an edge value
        {
            // Reaches the Longs at bytes 0 to 28: the two header fields, then offset entries from
            // byte 8. Entries are stored shifted, so a value put there reads back as another
            // number.
            const qsizetype at = 4 * static_cast<qsizetype>(rng() % 8);
            // 8 and 9 lie on either side of the lowest valid A. As B, size + 1 puts the data
            // exactly at the end of the file.
            const std::int32_t arvot[] = {0,
                                          1,
                                          -1,
                                          8,
                                          9,
                                          0x7FFFFFFF,
                                          static_cast<std::int32_t>(0x80000000),
                                          static_cast<std::int32_t>(x.size()),
                                          static_cast<std::int32_t>(x.size() + 1)};
            const std::int32_t v = arvot[rng() % std::size(arvot)];
            for (int i = 0; i < 4 && at + i < x.size(); ++i)
                x[at + i] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
            break;
        }
        default: // bytes inside the members' data
        {
            // The header, table and directory take far less than a third of the file, as one
            // bitmap alone has 16 * 12 * 3 = 576 pixel bytes. They stay whole, so the damage gets
            // as far as the picture data.
            const qsizetype alku = x.size() / 3;
            for (int i = 0; i < 16; ++i)
                x[alku + static_cast<qsizetype>(rng() % (x.size() - alku))] =
                    static_cast<char>(rng());
            break;
        }
        }
        testing_support::writeFile(p, x);
        lueKaikki(p);
    }
}

TEST(PakettiVauriot, MetafilePlayerRejectsDamagedRecords) {
    QJsonObject kuvaus{{QStringLiteral("size"), QJsonArray{50, 50}},
                       {QStringLiteral("label"), QStringLiteral("x")}};
    // Skips the placeable header, 22 bytes in the metafile format, so the player starts at the
    // standard header of 18 bytes.
    const QByteArray mf = builder::metatiedostoTavut(kuvaus).mid(22);
    QImage pinta(50, 50, QImage::Format_RGB32);
    EXPECT_EQ(Toista_metatiedosto(pinta, mf, QRect(0, 0, 50, 50)), -1);
    // 17 bytes are one short of the standard header, and the next cut takes the end off the last
    // record. Both give 0, where the sound metafile gave -1.
    EXPECT_EQ(Toista_metatiedosto(pinta, mf.left(17), QRect(0, 0, 50, 50)), 0);
    EXPECT_EQ(Toista_metatiedosto(pinta, mf.left(mf.size() - 4), QRect(0, 0, 50, 50)), 0);

    for (std::uint32_t tapaus = 0; tapaus < 5000; ++tapaus) {
        SCOPED_TRACE(tapaus);
        std::mt19937 rng(42 + tapaus);
        QByteArray x = mf;
        // Changes 1 to 6 bytes from byte 18 on, so the hits fall on the records and not on the
        // header. Only the cut, in about one case of three, can shorten the header too. The result
        // is not checked, because changed bytes may still play.
        for (int i = 0, n = 1 + static_cast<int>(rng() % 6); i < n; ++i)
            x[18 + static_cast<qsizetype>(rng() % (x.size() - 18))] = static_cast<char>(rng());
        if (rng() % 3 == 0) x.truncate(static_cast<qsizetype>(rng() % x.size()));
        Toista_metatiedosto(pinta, x, QRect(0, 0, 50, 50));
    }
}
