// Pictures in memory made ready ahead on a worker.
#include "media/ui/kuvapohjat.h"
#include "startup/konteksti.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

namespace {

// Whether every page of the memory is mapped now.
bool kaikki_sivut_muistissa(const uchar* alku, qsizetype tavuja) {
    const auto sivu = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto a = reinterpret_cast<std::uintptr_t>(alku) / sivu * sivu;
    const auto b = reinterpret_cast<std::uintptr_t>(alku) + std::uintptr_t(tavuja);
    std::vector<unsigned char> tila((b - a + sivu - 1) / sivu);
    if (mincore(reinterpret_cast<void*>(a), b - a, tila.data()) != 0) return false;
    for (const unsigned char t : tila)
        if (!(t & 1)) return false;
    return true;
}

QImage kohina(QSize koko) {
    QImage kuva(koko, QImage::Format_RGB32);
    QRandomGenerator satunnainen(7);
    for (int y = 0; y < kuva.height(); ++y) {
        auto* rivi = reinterpret_cast<QRgb*>(kuva.scanLine(y));
        for (int x = 0; x < kuva.width(); ++x)
            rivi[x] = 0xFF000000u | (satunnainen.generate() & 0xFFFFFFu);
    }
    return kuva;
}

// A part copied into memory made ready, or not, is the part QImage::copy
// gives: inside, along the edges, reaching past them and empty.
TEST(Kuvapohjat, APartCopiedIsThePartQImageCopyGives) {
    media::Nollaa_kuvapohjat();
    const QImage kuva = kohina(QSize(301, 97));
    const std::vector<QRect> osat{{0, 0, 301, 97}, {13, 5, 120, 60},  {200, 0, 101, 97},
                                  {0, 96, 301, 1}, {250, 10, 80, 40}, {-3, -3, 20, 20},
                                  {10, 10, 0, 5}};
    for (const bool valmiina : {false, true}) {
        for (const QRect& osa : osat) {
            SCOPED_TRACE(testing::Message()
                         << "ready " << valmiina << " part " << osa.x() << "," << osa.y() << " "
                         << osa.width() << "x" << osa.height());
            if (valmiina) {
                // Memory for this size made ready, left as the worker wrote it.
                (void)media::Uusi_kuvapohja(osa.size());
                media::Valmistele_kuvapohjat();
                startup::Konteksti().Taustatyöt.waitForDone();
            }
            const QImage kopio = media::Kuvapohjan_kopio(kuva, osa);
            EXPECT_EQ(kopio, kuva.copy(osa));
            EXPECT_EQ(kopio.format(), kuva.copy(osa).format());
        }
    }
    media::Nollaa_kuvapohjat();
}

// Memory is made ready for what was asked, as much as was asked and within
// its bound, and each ready block serves one picture.
TEST(Kuvapohjat, MemoryIsMadeReadyForTheSizesAskedWithinItsBound) {
    media::Nollaa_kuvapohjat();
    const QSize ikkuna(1280, 896);
    const qint64 yksi = 1280LL * 896 * 4;
    (void)media::Uusi_kuvapohja(ikkuna);
    (void)media::Uusi_kuvapohja(ikkuna);
    media::Valmistele_kuvapohjat();
    startup::Konteksti().Taustatyöt.waitForDone();
    EXPECT_EQ(media::Kuvapohjia_valmiina(), 2 * yksi);
    // Asked for nothing since: nothing more.
    media::Valmistele_kuvapohjat();
    startup::Konteksti().Taustatyöt.waitForDone();
    EXPECT_EQ(media::Kuvapohjia_valmiina(), 2 * yksi);
    QImage a = media::Uusi_kuvapohja(ikkuna);
    ASSERT_EQ(a.size(), ikkuna);
    EXPECT_EQ(a.format(), QImage::Format_RGB32);
    // Mapped already: the window writing it waits for no page.
    EXPECT_TRUE(kaikki_sivut_muistissa(a.constBits(), a.sizeInBytes()));
    EXPECT_EQ(media::Kuvapohjia_valmiina(), yksi);
    // Written and copied like any picture; the copy keeps its own pixels.
    a.fill(Qt::red);
    QImage b = a;
    b.setPixel(0, 0, qRgb(0, 0, 255));
    EXPECT_EQ(a.pixel(0, 0), qRgb(255, 0, 0));
    a = QImage();
    // Many asked at once: no more than the bound is made ready.
    for (int i = 0; i < 40; ++i)
        (void)media::Uusi_kuvapohja(ikkuna);
    media::Valmistele_kuvapohjat();
    startup::Konteksti().Taustatyöt.waitForDone();
    EXPECT_LE(media::Kuvapohjia_valmiina(), 12LL * 1024 * 1024);
    EXPECT_GE(media::Kuvapohjia_valmiina(), 12LL * 1024 * 1024 - yksi);
    media::Nollaa_kuvapohjat();
    EXPECT_EQ(media::Kuvapohjia_valmiina(), 0);
}

// A block made ready for a size known ahead (the screen's) serves a picture a
// little smaller (the area under the bars), not one much smaller.
TEST(Kuvapohjat, ABlockMadeReadyAheadServesASomewhatSmallerPicture) {
    media::Nollaa_kuvapohjat();
    const QSize näyttö(1280, 1024);
    const qint64 lohko = 1280LL * 1024 * 4;
    media::Valmistele_kuvapohja(näyttö);
    startup::Konteksti().Taustatyöt.waitForDone();
    ASSERT_EQ(media::Kuvapohjia_valmiina(), lohko);
    // Far smaller: a plain picture, the block stays.
    QImage pieni = media::Uusi_kuvapohja(QSize(640, 480));
    EXPECT_EQ(pieni.size(), QSize(640, 480));
    EXPECT_EQ(media::Kuvapohjia_valmiina(), lohko);
    EXPECT_EQ(media::Kuvapohjia_annettu(), 0);
    // The area under the bars takes the block, mapped already.
    QImage alue = media::Uusi_kuvapohja(QSize(1280, 890));
    ASSERT_EQ(alue.size(), QSize(1280, 890));
    EXPECT_EQ(alue.bytesPerLine(), 1280 * 4);
    EXPECT_EQ(media::Kuvapohjia_valmiina(), 0);
    // Counted as handed out, the whole block.
    EXPECT_EQ(media::Kuvapohjia_annettu(), lohko);
    EXPECT_TRUE(kaikki_sivut_muistissa(alue.constBits(), alue.sizeInBytes()));
    alue.fill(Qt::green);
    EXPECT_EQ(alue.pixel(1279, 889), qRgb(0, 255, 0));
    media::Nollaa_kuvapohjat();
    EXPECT_EQ(media::Kuvapohjia_annettu(), 0);
}

} // namespace

// A picture in memory mapped at once has every page mapped before it is
// written, takes what is written in place, and is laid out as a new picture
// of the size and format; a small one is a plain new picture.
TEST(Kuvapohjat, APictureMappedAtOnceIsAWritablePictureOfItsOwn) {
    struct Tapaus {
        QSize koko;
        QImage::Format muoto;
    };
    for (const Tapaus& t :
         {Tapaus{{1283, 1001}, QImage::Format_RGB32},
          Tapaus{{1023, 767}, QImage::Format_Grayscale8}, Tapaus{{64, 64}, QImage::Format_RGB32}}) {
        SCOPED_TRACE(testing::Message() << t.koko.width() << "x" << t.koko.height());
        QImage kuva = media::Kartoitettu_kuva(t.koko, t.muoto);
        const QImage uusi(t.koko, t.muoto);
        ASSERT_FALSE(kuva.isNull());
        EXPECT_EQ(kuva.size(), t.koko);
        EXPECT_EQ(kuva.format(), t.muoto);
        EXPECT_EQ(kuva.bytesPerLine(), uusi.bytesPerLine());
        if (t.koko.width() > 1000) {
            EXPECT_TRUE(kaikki_sivut_muistissa(kuva.constBits(), kuva.sizeInBytes()));
        }
        const uchar* muisti = kuva.constBits();
        kuva.fill(Qt::red);
        *kuva.scanLine(t.koko.height() - 1) = 7;
        EXPECT_EQ(kuva.constBits(), muisti);
        EXPECT_EQ(*kuva.constScanLine(t.koko.height() - 1), 7);
        // A copy shares it until one of them is written.
        const QRgb ennen = kuva.pixel(1, 1);
        QImage toinen = kuva;
        toinen.fill(Qt::blue);
        EXPECT_EQ(kuva.pixel(1, 1), ennen);
        EXPECT_NE(toinen.pixel(1, 1), ennen);
        EXPECT_EQ(kuva.constBits(), muisti);
    }
}
