// The picture service, memory bitmap, picture effects and the hidden shared
// window's picture boxes, checked on drawn pixels.
#include "builder/builder.h"
#include "common/fake_contracts.h"
#include "common/testing.h"
#include "media/kuvapaketti.h"
#include "media/ui/kuvaefektit.h"
#include "media/ui/kuvapalvelu.h"
#include "media/ui/kuvatila.h"
#include "media/ui/nappikuvat.h"
#include "platform/clock.h"
#include "platform/metatiedosto.h"
#include "platform/process.h"
#include "startup/konteksti.h"
#include "startup/lopetus.h"
#include "startup/ohjelmatila.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <thread>

using namespace media;

namespace {

// The RGB32 format keeps alpha at 255, so a pixel read back can be compared straight with
// QColor::rgb().
QImage täysi(int w, int h, QColor c) {
    QImage k(w, h, QImage::Format_RGB32);
    k.fill(c);
    return k;
}

// Four quadrants: red top-left, green top-right, blue bottom-left, white bottom-right.
QImage neljännekset(int w, int h) {
    QImage k(w, h, QImage::Format_RGB32);
    QPainter p(&k);
    // The right and lower parts take w - w / 2 and h - h / 2, so an odd size leaves no unpainted
    // column or row.
    p.fillRect(0, 0, w / 2, h / 2, Qt::red);
    p.fillRect(w / 2, 0, w - w / 2, h / 2, Qt::green);
    p.fillRect(0, h / 2, w / 2, h - h / 2, Qt::blue);
    p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, Qt::white);
    return k;
}

// Each channel may differ by tol, since JPEG does not keep colours exactly. Tests of bitmaps and
// metafiles pass 0 and so ask for the exact colour. Alpha is not compared.
bool lähellä(QRgb a, QColor b, int tol = 12) {
    return std::abs(qRed(a) - b.red()) <= tol && std::abs(qGreen(a) - b.green()) <= tol &&
           std::abs(qBlue(a) - b.blue()) <= tol;
}

QByteArray viivametatiedosto() {
    // Only a line: everything else shows what lay below.
    platform::Metatiedoston_kirjoittaja m(100, 100);
    // A black horizontal line at half height of the 100 x 100 area, with a pen 4 wide. It lands at
    // half height in whatever size the metafile is drawn.
    m.kynä(Qt::black, 4);
    m.murtoviiva({QPoint(0, 50), QPoint(100, 50)});
    return m.valmis();
}

// Gives each test a fresh folder, a recorder of messages, a package of ten members and looks that
// the test can set. The tests pick members by the numbers given in SetUp or by name, so
// renumbering or renaming a member there changes what they ask for.
struct KuvaTest : ::testing::Test {
    QTemporaryDir dir;
    testing_support::FakeMessages viestit;
    QString paketti;
    // The looks as a test chooses them.
    struct Olemus : Olemuspolut {
        QString teema, tausta, valikkotausta;
        QString TeemaPaketti() const override { return teema; }
        QString TaustakuvaPaketti() const override { return tausta; }
        QString Valikkotausta() const override { return valikkotausta; }
    } olemus;
    // Must stay declared after olemus: members are built from top to bottom and destroyed in
    // reverse, so olemus is there for as long as this one refers to it.
    testing_support::Installed<Olemuspolut> olemus_asennettu{ui::Kuvien_tila().Olemuksen_polut,
                                                             olemus};

    void SetUp() override {
        std::vector<builder::Pakettijäsen> j;
        j.push_back({QStringLiteral("kuvat\\punainen.jpg"), 1,
                     builder::jpegTavut(täysi(30, 20, QColor(200, 30, 30)), 95)});
        // The same file name as member 1 in another folder and another colour, so the colour drawn
        // tells which of the two a name has found.
        j.push_back({QStringLiteral("muut\\punainen.jpg"), 2,
                     builder::jpegTavut(täysi(30, 20, QColor(30, 30, 200)), 95)});
        j.push_back(
            {QStringLiteral("kuvat\\q24.bmp"), 3, builder::bmpTavut(neljännekset(10, 6), 24)});
        j.push_back(
            {QStringLiteral("kuvat\\q32.bmp"), 4, builder::bmpTavut(neljännekset(10, 6), 32)});
        j.push_back(
            {QStringLiteral("kuvat\\q8.bmp"), 5, builder::bmpTavut(neljännekset(10, 6), 8)});
        QJsonObject wmf{{QStringLiteral("size"), QJsonArray{200, 100}},
                        {QStringLiteral("colors"),
                         QJsonArray{QStringLiteral("#0000ff"), QStringLiteral("#ffff00")}}};
        j.push_back({QStringLiteral("kuvat\\WS00006.WMF"), 6, builder::metatiedostoTavut(wmf)});
        j.push_back({QStringLiteral("kuvat\\viiva.wmf"), 7, viivametatiedosto()});
        // One byte that is no picture of any kind, used as member 8 by the test of failures.
        j.push_back({QStringLiteral("kuvat\\loppu.txt"), 8, QByteArray("x")});
        // A small bitmap whose header claims 16000 x 16000 pixels.
        QByteArray iso = builder::bmpTavut(täysi(4, 4, Qt::red), 24);
        // In a BMP header the width stands at byte 18 and the height at byte 22, four bytes each
        // with the lowest first: 80 3e 00 00 is 0x3e80, or 16000. The pixel data stays that of a 4
        // x 4 picture.
        iso.replace(18, 4, QByteArray::fromHex("803e0000"));
        iso.replace(22, 4, QByteArray::fromHex("803e0000"));
        j.push_back({QStringLiteral("kuvat\\iso.bmp"), 9, iso});
        j.push_back(
            {QStringLiteral("kuvat\\q16.bmp"), 10, builder::bmpTavut(neljännekset(10, 6), 16)});
        paketti = kirjoita(QStringLiteral("P.QVZ"), builder::kokoaPaketti(j));
    }
    QString kirjoita(const QString& nimi, const QByteArray& data) {
        const QString p = dir.filePath(nimi);
        testing_support::writeFile(p, data);
        return p;
    }
};

} // namespace

TEST(Muistikuva, SizesAndMarker) {
    cMemoryPic m;
    EXPECT_EQ(m.Width(), 0);
    EXPECT_EQ(m.Height(), 0);
    EXPECT_EQ(m.ScaleMode(), -100);
    m.EraseToSize(120, 40);
    EXPECT_EQ(m.Width(), 120);
    EXPECT_EQ(m.Height(), 40);
    EXPECT_EQ(m.hdc().size(), QSize(120, 40));
    // Not zero while there is a bitmap. It goes back to 0 below, when a width of -1 is asked for
    // and the bitmap is dropped.
    EXPECT_EQ(m.hBitmap(), 24);
    {
        // The painter has its own scope because it must have finished before the image is read or
        // replaced.
        QPainter p(&m.hdc());
        p.fillRect(0, 0, 120, 40, Qt::yellow);
    }
    EXPECT_EQ(m.hdc().pixel(119, 39), QColor(Qt::yellow).rgb());
    m.EraseToSize(-1, 5);
    EXPECT_EQ(m.hBitmap(), 0);
    // Loading a file that isn't there raises nothing and leaves an empty bitmap of size 0 x 0.
    m.LoadPicture(QStringLiteral("/ei/ole.bmp"), false);
    EXPECT_EQ(m.Width(), 0);
    EXPECT_EQ(m.Height(), 0);

    QTemporaryDir dir;
    const QString bmp = dir.filePath(QStringLiteral("k.bmp"));
    testing_support::writeFile(bmp, builder::bmpTavut(neljännekset(10, 6), 24));
    m.LoadPicture(bmp, true);
    EXPECT_EQ(m.Width(), 10);
    EXPECT_EQ(m.Height(), 6);
    // Opposite corners are read, so a picture loaded upside down or mirrored would show the wrong
    // quadrant.
    EXPECT_EQ(m.hdc().pixel(0, 0), QColor(Qt::red).rgb());
    EXPECT_EQ(m.hdc().pixel(9, 5), QColor(Qt::white).rgb());
}

TEST_F(KuvaTest, JpegIntoMemoryBitmapTakesItsSizeAndBecomesTheLastJpeg) {
    cMemoryPic m;
    platform::Dib_kuva oma;
    // The name is found whatever its case. Two members are called punainen.jpg, and without a
    // folder the name gives the first, the red one. The last argument receives the decoded picture
    // for the caller to keep.
    Näytä_kuva(&m, paketti, 0, QStringLiteral("PUNAINEN.JPG"), Laji_jpg, &oma);
    EXPECT_EQ(m.Width(), 30);
    EXPECT_EQ(m.Height(), 20);
    EXPECT_TRUE(lähellä(m.hdc().pixel(15, 10), QColor(200, 30, 30)));
    // 30 pixels of 3 bytes make 90, padded to 92 per row.
    EXPECT_EQ(Viimeisin_jpg().biSizeImage, 92 * 20);
    EXPECT_EQ(Viimeisin_jpg().bitit.size(), 92 * 20);
    EXPECT_EQ(Viimeisin_jpg().bitmapinfo.size(), 1064);
    // The caller's picture and the shared last JPEG hold the same bytes at this point.
    // EffectsWorkOnThePictureTheyWereGivenAndDrawOntoTargets shows that they part once another
    // picture is decoded.
    EXPECT_EQ(oma.bitit, Viimeisin_jpg().bitit);
    EXPECT_TRUE(viestit.shown.empty());

    // A two-part name matches only its own folder.
    Näytä_kuva(&m, paketti, 0, QStringLiteral("muut\\punainen.jpg"), Laji_jpg);
    EXPECT_TRUE(lähellä(m.hdc().pixel(15, 10), QColor(30, 30, 200)));
}

TEST_F(KuvaTest, BitmapsOfEveryReadDepthDrawTheRightWayUp) {
    // The width of 10 also tests row padding, as BMP rows are filled up to a multiple of four
    // bytes: 30 bytes become 32 at 24 bits and 10 become 12 at 8 bits. A reader that forgot this
    // would shift each row further.
    for (const char* nimi : {"q24.bmp", "q32.bmp", "q8.bmp", "q16.bmp"}) {
        SCOPED_TRACE(nimi);
        cMemoryPic m;
        Näytä_kuva(&m, paketti, 0, QString::fromUtf8(nimi), Laji_bmp);
        ASSERT_EQ(m.Width(), 10);
        ASSERT_EQ(m.Height(), 6);
        // One pixel from each quadrant. Red and blue would change places in a picture drawn upside
        // down, red and green in a mirrored one.
        EXPECT_TRUE(lähellä(m.hdc().pixel(1, 1), Qt::red, 0));
        EXPECT_TRUE(lähellä(m.hdc().pixel(8, 1), Qt::green, 0));
        EXPECT_TRUE(lähellä(m.hdc().pixel(1, 4), Qt::blue, 0));
        EXPECT_TRUE(lähellä(m.hdc().pixel(8, 4), Qt::white, 0));
    }
}

TEST_F(KuvaTest, MetafileIntoMemoryBitmapIsDrawnAt300By300) {
    cMemoryPic m;
    // The metafile's own size is 200 x 100, but it is stretched to 300 x 300 without keeping its
    // proportions. The number picks the member, as the name is empty.
    Näytä_kuva(&m, paketti, 6, QString(), Laji_wmf);
    EXPECT_EQ(m.Width(), 300);
    EXPECT_EQ(m.Height(), 300);
    // Background rectangle in the second colour, ellipse in the first.
    EXPECT_TRUE(lähellä(m.hdc().pixel(10, 100), Qt::yellow, 0));
    EXPECT_TRUE(lähellä(m.hdc().pixel(150, 80), Qt::blue, 0));
    // By name, when the number is 0.
    cMemoryPic n;
    Näytä_kuva(&n, paketti, 0, QStringLiteral("ws00006.wmf"), Laji_wmf);
    EXPECT_EQ(n.hdc().pixel(150, 80), m.hdc().pixel(150, 80));
}

TEST_F(KuvaTest, MetafileWithoutNameOrNumberIsNamedAfterTheNumber) {
    const auto wmf = [](const char* tausta) {
        return builder::metatiedostoTavut(
            QJsonObject{{QStringLiteral("size"), QJsonArray{100, 100}},
                        {QStringLiteral("colors"),
                         QJsonArray{QStringLiteral("#000000"), QString::fromLatin1(tausta)}}});
    };
    // The members' own numbers are 1 and 2, while 0 and -3 are asked for, so neither can be found
    // by number. Only a name built from the number reaches them: 0 gives WS00000.WMF and -3 gives
    // WS-00003.WMF, where the sign comes before five digits.
    std::vector<builder::Pakettijäsen> j;
    j.push_back({QStringLiteral("s\\WS00000.WMF"), 1, wmf("#ff0000")});
    j.push_back({QStringLiteral("s\\WS-00003.WMF"), 2, wmf("#00ff00")});
    j.push_back({QStringLiteral("s\\loppu.txt"), 3, QByteArray("x")});
    const QString sovellus = kirjoita(QStringLiteral("Sovellus.QVZ"), builder::kokoaPaketti(j));
    startup::Konteksti().Paketit.Sovelluspaketti = sovellus;
    struct Case {
        std::int16_t numero;
        QColor tausta;
    };
    for (const Case& c : {Case{0, Qt::red}, Case{-3, Qt::green}}) {
        SCOPED_TRACE(c.numero);
        cMemoryPic m;
        Näytä_kuva(&m, sovellus, c.numero, QString(), Laji_wmf);
        ASSERT_EQ(m.Width(), 300);
        // A point near the lower left corner, clear of the ellipse, so the background colour tells
        // which member was drawn.
        EXPECT_TRUE(lähellä(m.hdc().pixel(10, 290), c.tausta, 0));
    }
}

TEST_F(KuvaTest, PictureBoxGetsThePictureStretchedToItsScaleArea) {
    // Scale modes 1 and 3 must both end in a picture of the box's full 100 x 50 pixels. The 10 x 6
    // source grows to fill it, so (10, 10) lies in the red quadrant and (90, 40) in the white one.
    for (std::int16_t tila : {std::int16_t(1), std::int16_t(3)}) {
        SCOPED_TRACE(tila);
        platform::PictureBox b;
        b.ScaleMode = tila;
        b.resize(100, 50);
        EXPECT_EQ(Näytä_kuva(&b, paketti, 0, QStringLiteral("q24.bmp"), Laji_bmp), 0);
        ASSERT_EQ(b.Picture().size(), QSize(100, 50));
        EXPECT_EQ(b.Picture().pixel(10, 10), QColor(Qt::red).rgb());
        EXPECT_EQ(b.Picture().pixel(90, 40), QColor(Qt::white).rgb());
    }
    platform::PictureBox muu;
    muu.ScaleMode = 0;
    // A box with scale mode 0 is refused: the call returns -1 instead of 0 and tells one critical
    // message.
    EXPECT_EQ(Näytä_kuva(&muu, paketti, 0, QStringLiteral("q24.bmp"), Laji_bmp), -1);
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_EQ(viestit.shown[0].text, QStringLiteral("Kuvan lataaminen epäonnistui."));
    EXPECT_EQ(viestit.shown[0].title, QStringLiteral("Virhe"));
    EXPECT_EQ(viestit.shown[0].icon, platform::MsgIcon::Critical);
}

// A JPEG member read here and decoded and stretched on another thread is the
// picture Näytä_kuva draws into a box of that size; bytes that are no JPEG,
// a member that is not there, or a header claiming a picture too large give
// nothing to draw, and nothing is told.
TEST_F(KuvaTest, AJpegStretchedOnAnotherThreadIsThePictureTheBoxWouldShow) {
    // The largest is in memory mapped at once.
    for (const QSize koko : {QSize(100, 50), QSize(30, 20), QSize(7, 90), QSize(700, 400)}) {
        SCOPED_TRACE(koko.width());
        platform::PictureBox b;
        b.ScaleMode = 3;
        b.resize(koko);
        Näytä_kuva(&b, paketti, 0, QStringLiteral("kuvat\\punainen.jpg"), Laji_jpg);
        // The work has three steps. Lue_jpg_jäsen fetches the bytes from the package,
        // Tarkista_venytettävä_jpg reads the header and pairs the bytes with the wanted size, and
        // Venytä_jpg decodes and stretches. The first two run on this thread, and only the last is
        // handed to the other.
        Venytettävä_jpg jpg = Tarkista_venytettävä_jpg(
            Lue_jpg_jäsen(paketti, QStringLiteral("kuvat\\punainen.jpg")), koko);
        ASSERT_EQ(jpg.purettu, QSize(30, 20));
        ASSERT_EQ(jpg.koko, koko);
        QImage tulos;
        // The lambda holds references to jpg and tulos, so the thread must be joined before tulos
        // is read and before either goes out of scope.
        std::thread muualla([&] { tulos = Venytä_jpg(std::move(jpg)); });
        muualla.join();
        // Compared pixel for pixel, without the JPEG tolerance: both ways must decode and stretch
        // exactly alike.
        EXPECT_EQ(tulos, b.Picture());
    }
    EXPECT_TRUE(Lue_jpg_jäsen(paketti, QStringLiteral("puuttuu.jpg")).isEmpty());
    EXPECT_TRUE(Lue_jpg_jäsen(QString(), QStringLiteral("punainen.jpg")).isEmpty());
    EXPECT_TRUE(Tarkista_venytettävä_jpg(QByteArray("ei kuva"), QSize(10, 10)).isNull());
    // A baseline header whose frame claims 40000 x 40000 pixels.
    QByteArray iso = Lue_jpg_jäsen(paketti, QStringLiteral("kuvat\\punainen.jpg"));
    // ff c0 is the marker that opens a baseline JPEG's frame header. After it come two bytes of
    // length and one of precision, so the height starts at sof + 5 and the width at sof + 7, two
    // bytes each with the highest first: 9c 40 is 40000.
    const qsizetype sof = iso.indexOf(QByteArray::fromHex("ffc0"));
    ASSERT_GT(sof, 0);
    iso.replace(sof + 5, 4, QByteArray::fromHex("9c409c40"));
    EXPECT_TRUE(Tarkista_venytettävä_jpg(iso, QSize(10, 10)).isNull());
    // Bytes whose header reads but whose picture does not decode.
    QByteArray katkaistu = Lue_jpg_jäsen(paketti, QStringLiteral("kuvat\\punainen.jpg"));
    // sof still fits, because this is the same member read again. The first 40 bytes from the
    // marker include the whole frame header, so the size can be read, but the picture data is cut
    // away.
    Venytettävä_jpg vajaa = Tarkista_venytettävä_jpg(katkaistu.left(sof + 40), QSize(10, 10));
    if (!vajaa.isNull()) {
        const QImage k = Venytä_jpg(std::move(vajaa));
        // A decoder may give up on cut data or return what it has, so both are accepted. What does
        // come back must have the size asked for.
        EXPECT_TRUE(k.isNull() || k.size() == QSize(10, 10));
    }
    EXPECT_TRUE(viestit.shown.empty());
}

// The picture a drawing into a box becomes keeps the drawing as it stood:
// what is drawn over the box afterwards shows in the box, not in the
// picture, until the drawing becomes the picture again; a resize keeps the
// picture and the drawing's top left, and clearing empties both.
TEST_F(KuvaTest, ThePictureOfABoxKeepsTheDrawingAsItStood) {
    platform::PictureBox b;
    b.ScaleMode = 3;
    b.resize(100, 50);
    ASSERT_EQ(Näytä_kuva(&b, paketti, 0, QStringLiteral("q24.bmp"), Laji_bmp), 0);
    // A deep copy, so that painting into the box below can't change what the picture is compared
    // with.
    const QImage piirretty = b.Image().copy();
    EXPECT_EQ(b.Picture(), piirretty);
    EXPECT_EQ(b.Picture().format(), QImage::Format_RGB32);
    {
        QPainter p(&b.Image());
        // Covers columns 0 to 59 only. (10, 10) turns blue in the drawing, while (90, 40) still
        // shows the white of the original picture.
        p.fillRect(0, 0, 60, 50, Qt::blue);
    }
    EXPECT_EQ(b.Picture(), piirretty);
    EXPECT_EQ(b.Image().pixel(10, 10), QColor(Qt::blue).rgb());
    EXPECT_EQ(b.Image().pixel(90, 40), QColor(Qt::white).rgb());
    // From here on the drawing as it now stands, blue part included, is the picture.
    b.pictureFromImage();
    EXPECT_EQ(b.Picture(), b.Image());
    const QImage sininen = b.Picture().copy();
    b.Image().fill(Qt::green);
    EXPECT_EQ(b.Picture(), sininen);
    b.resize(120, 60);
    EXPECT_EQ(b.Picture(), sininen);
    ASSERT_EQ(b.Image().size(), QSize(120, 60));
    // (99, 49) was the last pixel of the old 100 x 50 drawing. It is still green after the box has
    // grown to 120 x 60.
    EXPECT_EQ(b.Image().pixel(99, 49), QColor(Qt::green).rgb());
    b.clearPicture();
    EXPECT_TRUE(b.Picture().isNull());
    // An emptied drawing is filled with the box's window colour, not with black or with old
    // pixels.
    EXPECT_EQ(b.Image().pixel(10, 10), b.palette().color(QPalette::Window).rgb());
}

// A picture set on a box becomes its drawing: one of the box's size is
// shared, not copied, and a smaller one lies at the top left over the box's
// colour; drawing on the box afterwards leaves the picture as it was.
TEST_F(KuvaTest, APictureSetOnABoxBecomesItsDrawingAndStaysAsItWas) {
    const struct {
        QSize koko;
        bool jaettu;
    } tapaukset[] = {{{100, 50}, true}, {{40, 20}, false}};
    for (const auto& t : tapaukset) {
        platform::PictureBox b;
        b.resize(100, 50);
        QImage kuva(t.koko, QImage::Format_RGB32);
        kuva.fill(Qt::red);
        b.setPicture(kuva);
        // Equal addresses mean that both images use one buffer. constBits() is needed, since
        // bits() would make the image detach and give it a buffer of its own.
        EXPECT_EQ(b.Image().constBits() == kuva.constBits(), t.jaettu) << t.koko.width();
        EXPECT_EQ(b.Image().pixel(5, 5), QColor(Qt::red).rgb());
        // The far corner lies outside a 40 x 20 picture, so there it shows the box's own colour.
        EXPECT_EQ(b.Image().pixel(99, 49),
                  t.jaettu ? QColor(Qt::red).rgb() : b.palette().color(QPalette::Window).rgb());
        {
            QPainter p(&b.Image());
            p.fillRect(0, 0, 10, 10, Qt::blue);
        }
        // QImage copies its buffer when a shared image is written to. The painter on the box's
        // drawing therefore gets a buffer of its own, and both the picture and the caller's image
        // stay red.
        EXPECT_EQ(b.Picture(), kuva);
        EXPECT_EQ(kuva.pixel(5, 5), QColor(Qt::red).rgb());
        EXPECT_EQ(b.Image().pixel(5, 5), QColor(Qt::blue).rgb());
    }
}

TEST_F(KuvaTest, ClearingABoxLeavesThePictureItSharedWhole) {
    platform::PictureBox b;
    b.resize(40, 30);
    QImage kuva(40, 30, QImage::Format_RGB32);
    kuva.fill(Qt::red);
    const QImage säilytetty = kuva;
    b.setImage(kuva);
    b.clearPicture();
    EXPECT_EQ(kuva, säilytetty);
    // säilytetty shares its buffer with kuva, so a clear written in place would change both and
    // they would still be equal. This pixel is the check that notices it.
    EXPECT_EQ(kuva.pixel(5, 5), QColor(Qt::red).rgb());
    ASSERT_EQ(b.Image().size(), QSize(40, 30));
    EXPECT_EQ(b.Image().format(), QImage::Format_RGB32);
    EXPECT_EQ(b.Image().pixel(5, 5), b.palette().color(QPalette::Window).rgb());
}

TEST_F(KuvaTest, ImageControlJpegAtOwnSizeBitmapStretched) {
    platform::ImageBox c;
    c.resize(80, 40);
    // Stretch is not set on this control, so the JPEG keeps its own 30 x 20 pixels although the
    // control is 80 x 40.
    Näytä_kuva(&c, paketti, 0, QStringLiteral("punainen.jpg"), Laji_jpg);
    EXPECT_EQ(c.Picture().size(), QSize(30, 20));
    EXPECT_TRUE(lähellä(c.Picture().pixel(5, 5), QColor(200, 30, 30)));

    platform::ImageBox v;
    v.Stretch = true;
    v.resize(80, 40);
    Näytä_kuva(&v, paketti, 0, QStringLiteral("q24.bmp"), Laji_bmp);
    ASSERT_EQ(v.Picture().size(), QSize(80, 40));
    EXPECT_EQ(v.Picture().pixel(70, 5), QColor(Qt::green).rgb());
    // The work picture box gives back its picture.
    EXPECT_TRUE(frmNappikuvat().PictureTMP->Picture().isNull());
}

TEST_F(KuvaTest, MetafileIntoImageControlIsDrawnOverWhatItCovers) {
    QWidget isä;
    isä.resize(200, 200);
    QPalette pal = isä.palette();
    pal.setColor(QPalette::Window, Qt::red);
    isä.setPalette(pal);
    isä.setAutoFillBackground(true);
    platform::ImageBox c(&isä);
    c.Stretch = true;
    c.setGeometry(20, 20, 60, 60);
    // Member 7 paints only its line, so the rest has to come from what lies under the control,
    // here the red parent. The line at 50 of 100 lands at row 30 of the 60 high control, while (5,
    // 5) stays red.
    Näytä_kuva(&c, paketti, 7, QString(), Laji_wmf);
    ASSERT_EQ(c.Picture().size(), QSize(60, 60));
    EXPECT_TRUE(lähellä(c.Picture().pixel(5, 5), Qt::red, 0));
    EXPECT_TRUE(lähellä(c.Picture().pixel(30, 30), Qt::black, 0));
}

TEST_F(KuvaTest, FailuresDrawNothingAndKeepTheLastJpeg) {
    cMemoryPic m;
    Näytä_kuva(&m, paketti, 1, QString(), Laji_jpg);
    const QByteArray ennen = Viimeisin_jpg().bitit;
    m.EraseToSize(5, 5);
    // A 5 x 5 cyan bitmap stands as the mark: a failed call that erased, resized or painted the
    // target would change its width or its colour.
    m.hdc().fill(Qt::cyan);
    struct Case {
        QString paketti;
        int numero;
        QString nimi;
        int laji;
        // How many messages the call tells. Only an empty package path is told; a missing file, a
        // missing member or bytes of the wrong kind fail in silence.
        size_t viestejä;
    };
    const Case cases[] = {
        {paketti, 0, QStringLiteral("puuttuu.jpg"), Laji_jpg, 0},
        {paketti, 99, QString(), Laji_jpg, 0},
        {paketti, 8, QString(), Laji_jpg, 0}, // not a JPEG
        {paketti, 8, QString(), Laji_bmp, 0}, // not a bitmap
        {paketti, 9, QString(), Laji_bmp, 0}, // a size no member can hold
        {paketti, 1, QString(), Laji_wmf, 0}, // not a metafile
        {paketti, 1, QString(), 4, 0},        // unknown kind
        {dir.filePath(QStringLiteral("ei.QVZ")), 1, QString(), Laji_jpg, 0},
        {QString(), 1, QString(), Laji_jpg, 1},
        {QString(), 1, QString(), Laji_bmp, 1},
    };
    for (const auto& c : cases) {
        viestit.shown.clear();
        Näytä_kuva(&m, c.paketti, static_cast<std::int16_t>(c.numero), c.nimi, c.laji);
        EXPECT_EQ(m.Width(), 5);
        EXPECT_EQ(m.hdc().pixel(2, 2), QColor(Qt::cyan).rgb());
        EXPECT_EQ(viestit.shown.size(), c.viestejä);
    }
    // Checked after all the cases, so none of the failures has replaced the last JPEG decoded
    // before them.
    EXPECT_EQ(Viimeisin_jpg().bitit, ennen);
    viestit.shown.clear();
    // Having no target at all counts as an error worth telling, even though the member itself can
    // be read.
    Näytä_kuva(std::monostate{}, paketti, 1, QString(), Laji_jpg);
    EXPECT_EQ(viestit.shown.size(), 1u);
}

TEST_F(KuvaTest, PackagesChosenByIdentity) {
    // Ten members of different greys: the theme draws one of them at random.
    std::vector<builder::Pakettijäsen> j;
    // The grey of member i is i * 20, so the colour drawn gives back the member's number.
    for (int i = 1; i <= 10; ++i)
        j.push_back({QStringLiteral("teema\\t%1.jpg").arg(i), i,
                     builder::jpegTavut(täysi(8, 8, QColor(i * 20, i * 20, i * 20)), 100)});
    j.push_back({QStringLiteral("teema\\x.dat"), 11, QByteArray("d")});
    const QString teema = kirjoita(QStringLiteral("T.TTZ"), builder::kokoaPaketti(j));
    startup::Konteksti().Paketit.Harjoituskuvapaketti = paketti;
    // The theme draws 1..10, the gap-fill and window packages 1..5, whatever number is passed.
    struct Case {
        std::function<void(const QString&)> aseta;
        int suurin;
    };
    const Case cases[] = {
        {[this](const QString& p) { olemus.teema = p; }, 10},
        {[](const QString& p) { startup::Konteksti().Paketit.AukPin_paketti = p; }, 5},
        {[](const QString& p) { startup::Konteksti().Paketit.PalPin_paketti = p; }, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.suurin);
        // Both the looks and the packages are emptied first, so the package plays only the part
        // that the case gives it. This also clears the exercise package, which is why it is set
        // again after the loop.
        olemus = Olemus{};
        startup::Konteksti().Paketit = {};
        c.aseta(teema);
        // A fixed seed gives the same draws on each run, so the count of different members seen
        // below does not vary.
        platform::rng().seed(7);
        std::set<int> nähdyt;
        for (int k = 0; k < 40; ++k) {
            cMemoryPic m;
            // Number 11 is the member that is no JPEG. A picture 8 wide can only come from a
            // member drawn at random in its place.
            Näytä_kuva(&m, teema, 11, QString(), Laji_jpg);
            ASSERT_EQ(m.Width(), 8);
            const int harmaa = qRed(m.hdc().pixel(4, 4));
            // Adding half a step rounds to the nearest member: a grey of 102 gives 112 / 20 = 5,
            // which lies 2 away from 100 and so within the 3 allowed for JPEG loss.
            const int n = (harmaa + 10) / 20;
            EXPECT_LE(std::abs(harmaa - n * 20), 3);
            nähdyt.insert(n);
        }
        // Forty draws must reach more than three members, so a choice stuck on one number fails.
        // The checks below hold the draws between 1 and the package's upper limit.
        EXPECT_GT(nähdyt.size(), 3u);
        EXPECT_GE(*nähdyt.begin(), 1);
        EXPECT_LE(*nähdyt.rbegin(), c.suurin);
    }

    // Kind 2 of the exercise-picture package draws the JPEG of that number.
    startup::Konteksti().Paketit.Harjoituskuvapaketti = paketti;
    cMemoryPic m;
    Näytä_kuva(&m, paketti, 2, QString(), Laji_wmf);
    // Member 2 is the blue JPEG. A metafile was asked for, and the package's identity alone turned
    // the request into one for a JPEG.
    EXPECT_TRUE(lähellä(m.hdc().pixel(3, 3), QColor(30, 30, 200)));
}

TEST_F(KuvaTest, MenuBackgroundNameComesFromTheLooks) {
    olemus.tausta = paketti;
    olemus.valikkotausta = QStringLiteral("punainen");
    cMemoryPic m;
    // With neither number nor name, and the package being the one the looks give for the
    // background, the name is taken from Valikkotausta. It has no extension there, yet it finds
    // kuvat\punainen.jpg.
    Näytä_kuva(&m, paketti, 0, QString(), Laji_jpg);
    EXPECT_TRUE(lähellä(m.hdc().pixel(3, 3), QColor(200, 30, 30)));
}

TEST(Kuvaefektit, ArithmeticOnKnownPixels) {
    struct Case {
        const char* kuvaus;
        bool vaalenna;
        float kerroin;
        int odotettu;
    };
    // Lightening moves a channel towards 255 by the factor and darkening moves it towards 0: 200 +
    // 55 * 0.5 = 227.5 and 200 * 0.5 = 100. A factor of 1.5 is taken as 0.015, which gives 200 +
    // 55 * 0.015 = 200.825. Halves are rounded to the even number.
    const Case cases[] = {
        {"lighten 0.5", true, 0.5f, 228}, // 227.5 to the even 228
        {"darken 0.5", false, 0.5f, 100},
        {"lighten 1", true, 1.0f, 255},
        {"darken 1", false, 1.0f, 0},
        {"1.5 is per cent", true, 1.5f, 201}, // 200.825
        {"150 does nothing", true, 150.0f, 200},
        {"0.0005 does nothing", false, 0.0005f, 200},
        {"lighten 0.2", true, 0.2f, 211}, // 211.0
        {"darken 0.4", false, 0.4f, 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kuvaus);
        // All three channels of the grey are equal, so checking red alone is enough below.
        platform::Dib_kuva d = platform::Dib_kuva::kuvasta(täysi(3, 2, QColor(200, 200, 200)));
        // The corners 0, 0, 2, 2 cover the whole 3 x 2 picture: columns run from left to right
        // with both ends included, rows from top + 1 to bottom.
        if (c.vaalenna)
            Vaalenna_alue(d, c.kerroin, 0, 0, 2, 2);
        else
            Tummenna_alue(d, c.kerroin, 0, 0, 2, 2);
        const QImage k = d.kuvaksi();
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(qRed(k.pixel(x, y)), c.odotettu);
    }
}

// A picture of distinct pixels: each its own colour, so a pixel taken from
// the wrong place shows.
QImage numeroitu(int w, int h, QImage::Format muoto = QImage::Format_RGB32) {
    QImage k(w, h, muoto);
    // The factors 7 and 13 make neighbouring pixels differ clearly, and the products wrap at 256.
    // The alpha of 253 to 255 has an effect only in a format that stores it, which the case of a
    // picture with alpha asks for.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            k.setPixel(x, y, qRgba((x * 7) & 0xFF, (y * 13) & 0xFF, (x ^ y) & 0xFF, 255 - x % 3));
    return k;
}

// Draws the picture as the fast stretch does, or as the painter's own
// drawImage clipped to the region, in the paint events of a widget.
class Venyttävä : public QWidget {
  public:
    Venyttävä(QRect kohde, QImage kuva, bool nopea) : kohde_(kohde), kuva_(kuva), nopea_(nopea) {
        // Tells Qt not to fill the background before painting, so pixels that the paint event
        // leaves alone keep what the target had.
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(90, 70);
    }

  protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        if (nopea_) {
            // The event's rect is only the box around the region being painted. When that region
            // has two parts, the function must also keep to the clip already set on the painter,
            // as drawImage does on the other branch.
            Piirrä_venyttäen(p, kohde_, kuva_, e->rect());
            return;
        }
        p.setClipRect(e->rect());
        p.drawImage(kohde_, kuva_);
    }

  private:
    QRect kohde_;
    QImage kuva_;
    bool nopea_;
};

// The fast stretch writes the pixels the painter's drawImage writes, and no
// other, on every kind of target: larger and smaller, moved, clipped by a
// region, a window's paint of only part of it, and the cases it leaves to
// the painter.
TEST(Kuvaefektit, AStretchedPictureIsWhatThePaintersOwnStretchDraws) {
    // The 37 x 23 source is enlarged wherever it is drawn here. The 101 x 67 one is shrunk, except
    // in the premultiplied case, where 96 x 75 makes it narrower but taller.
    const QImage suuri = numeroitu(37, 23);
    const QImage pieni = numeroitu(101, 67);
    // Two rectangles with a gap between them at columns 43 to 49. A stretch that used only their
    // bounding box would paint the gap and fail the comparison.
    const QRegion kaksi = QRegion(3, 2, 40, 30) + QRegion(50, 20, 45, 60);
    struct Tapaus {
        const char* nimi;
        QImage kuva;
        QRect kohde;
        QPoint siirto;
        QRegion alue;
        QImage::Format pinnan_muoto;
        bool leikattu; // the painter clips already
    };
    const Tapaus tapaukset[] = {
        {"stretched larger", suuri, QRect(0, 0, 100, 80), {}, QRegion(0, 0, 100, 80),
         QImage::Format_RGB32, false},
        {"shrunk", pieni, QRect(5, 4, 37, 23), {}, QRegion(0, 0, 100, 80), QImage::Format_RGB32,
         false},
        {"off the target's edges, moved", suuri, QRect(-13, -9, 130, 70), {7, -3}, kaksi,
         QImage::Format_RGB32, false},
        {"a premultiplied target", pieni, QRect(2, 1, 96, 75), {1, 2}, kaksi,
         QImage::Format_ARGB32_Premultiplied, false},
        {"a target the fast copy leaves alone", suuri, QRect(0, 0, 100, 80), {}, kaksi,
         QImage::Format_RGB16, false},
        {"a picture with alpha", numeroitu(37, 23, QImage::Format_ARGB32), QRect(0, 0, 100, 80),
         {}, kaksi, QImage::Format_RGB32, false},
        {"a painter that clips", suuri, QRect(0, 0, 100, 80), {}, kaksi, QImage::Format_RGB32,
         true},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        QImage pohja(100, 80, t.pinnan_muoto);
        // Both surfaces start from the same colour and are compared whole, so a pixel written
        // outside the region is caught as surely as a wrong one inside it.
        pohja.fill(QColor(10, 200, 30));
        QImage odotettu = pohja.copy();
        {
            QPainter p(&odotettu);
            // The move comes before the clips on both sides, because a painter reads clip regions
            // in its moved coordinates. In the other order the region would stay in place while
            // the picture moved.
            p.translate(t.siirto);
            if (t.leikattu) p.setClipRect(QRect(10, 10, 60, 60));
            // On a painter that clips already, the region may only narrow that clip, hence the
            // intersection. On the other painters it simply becomes the clip.
            p.setClipRegion(t.alue, t.leikattu ? Qt::IntersectClip : Qt::ReplaceClip);
            p.drawImage(t.kohde, t.kuva);
        }
        QImage saatu = pohja.copy();
        {
            QPainter p(&saatu);
            p.translate(t.siirto);
            if (t.leikattu) p.setClipRect(QRect(10, 10, 60, 60));
            Piirrä_venyttäen(p, t.kohde, t.kuva, t.alue);
        }
        EXPECT_EQ(saatu, odotettu);
    }

    // A widget painted only where its region is: nothing outside it changes.
    for (const QImage& kuva : {suuri, pieni}) {
        const QRect kohde(-4, 3, 97, 61);
        QImage saatu(120, 90, QImage::Format_RGB32);
        // Magenta occurs in neither widget's background step, as render() is called without the
        // flag that draws one. It therefore remains wherever the paint events write nothing.
        saatu.fill(Qt::magenta);
        QImage odotettu = saatu.copy();
        Venyttävä nopea(kohde, kuva, true);
        Venyttävä maalari(kohde, kuva, false);
        // The widget is drawn at an offset of (6, 9) and only inside the region, so the painter
        // arrives both moved and clipped by Qt itself.
        nopea.render(&saatu, QPoint(6, 9), kaksi, QWidget::RenderFlags());
        maalari.render(&odotettu, QPoint(6, 9), kaksi, QWidget::RenderFlags());
        EXPECT_EQ(saatu, odotettu);
    }
}

TEST(Kuvaefektit, BandCoversItsColumnsAndEveryRow) {
    // Ten columns: left 0.25 and width 0.5 give columns 2 (2.5 to even) to 6 (6.5 to even).
    platform::Dib_kuva d = platform::Dib_kuva::kuvasta(täysi(10, 4, QColor(100, 100, 100)));
    // The arguments are the band's left edge and width as shares of the picture's width, then the
    // strength. A negative strength darkens: 100 * 0.5 = 50. Both end columns belong to the band,
    // so five columns change here.
    Korosta_paneeli(d, 0.25f, 0.5f, -0.5f);
    QImage k = d.kuvaksi();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(qRed(k.pixel(x, y)), x >= 2 && x <= 6 ? 50 : 100) << x << "," << y;

    platform::Dib_kuva koko = platform::Dib_kuva::kuvasta(täysi(7, 3, QColor(100, 100, 100)));
    // Strength 0 changes nothing, while strength 1 takes the pixels all the way to white.
    Korosta_paneeli(koko, 0, 1, 0);
    EXPECT_EQ(qRed(koko.kuvaksi().pixel(3, 1)), 100);
    Korosta_paneeli(koko, 0, 1, 1);
    k = koko.kuvaksi();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(k.pixel(x, y), QColor(Qt::white).rgb());

    // Effects compound on the same picture.
    platform::Dib_kuva kaksi = platform::Dib_kuva::kuvasta(täysi(2, 2, QColor(200, 200, 200)));
    Korosta_paneeli(kaksi, 0, 1, 0.5f);
    Korosta_paneeli(kaksi, 0, 1, -0.5f);
    // The second call starts from the result of the first: 200 is lightened to 228, and half of
    // that is 114.
    EXPECT_EQ(qRed(kaksi.kuvaksi().pixel(1, 1)), 114);
}

TEST(Kuvaefektit, RectangleRowsAndColumnsOutsideAreLeftOut) {
    platform::Dib_kuva d = platform::Dib_kuva::kuvasta(täysi(4, 4, QColor(100, 100, 100)));
    // Rows top + 1 .. bottom: rows 2 and 3 from the top (y 1 and 2), columns 1..2.
    Tummenna_alue(d, 1, 1, 1, 2, 3);
    // Any pixel this reached would turn white, so the 100 and 0 expected below also show that it
    // touched none.
    Vaalenna_alue(d, 1, -50, -50, 1000, 0); // rows 1 .. 0: nothing
    const QImage k = d.kuvaksi();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(qRed(k.pixel(x, y)), (y == 1 || y == 2) && (x == 1 || x == 2) ? 0 : 100);
    platform::Dib_kuva tyhjä;
    Korosta_paneeli(tyhjä, 0, 1, 0.5f);
    // The cast names the kind of target, as a bare nullptr would fit more than one pointer type.
    // An empty picture with no target must simply do nothing.
    Piirrä_kuvadata(tyhjä, static_cast<cMemoryPic*>(nullptr));
    EXPECT_TRUE(tyhjä.tyhjä());
}

TEST_F(KuvaTest, EffectsWorkOnThePictureTheyWereGivenAndDrawOntoTargets) {
    cMemoryPic m;
    platform::Dib_kuva oma;
    Näytä_kuva(&m, paketti, 0, QStringLiteral("kuvat\\punainen.jpg"), Laji_jpg, &oma);
    // Another window decodes another picture meanwhile.
    cMemoryPic toinen;
    // This replaces the shared last JPEG with the blue member. oma must still hold the red one, or
    // the effect below would work on the wrong window's picture.
    Näytä_kuva(&toinen, paketti, 2, QString(), Laji_jpg);
    Korosta_paneeli(oma, 0, 1, 1);
    Piirrä_kuvadata(oma, &m);
    EXPECT_EQ(m.hdc().pixel(10, 10), QColor(Qt::white).rgb());
    EXPECT_TRUE(lähellä(toinen.hdc().pixel(10, 10), QColor(30, 30, 200)));

    platform::PictureBox b;
    b.resize(60, 40);
    Piirrä_kuvadata(oma, &b);
    // The 30 x 20 picture is stretched over the whole 60 x 40 box, so even its last pixel is
    // white.
    EXPECT_EQ(b.Image().pixel(59, 39), QColor(Qt::white).rgb());
    platform::ImageBox c;
    // Without a picture argument the last decoded JPEG is drawn, here the blue one. The whitening
    // of oma has not touched it, and the control takes the picture's own size.
    Piirrä_kuvadata(&c);
    EXPECT_EQ(c.Picture().size(), QSize(30, 20));
    EXPECT_TRUE(lähellä(c.Picture().pixel(3, 3), QColor(30, 30, 200)));
}

TEST_F(KuvaTest, TemporaryPicturesAndTheirFolder) {
    EXPECT_TRUE(ui::Kuvien_tila().Temp_kuvat.empty());
    Poista_temp_kuvat();
    // Cleaning leaves the list with one empty entry, not with none. Code that counts entries must
    // allow for this first one.
    ASSERT_EQ(ui::Kuvien_tila().Temp_kuvat.size(), 1u);
    EXPECT_TRUE(ui::Kuvien_tila().Temp_kuvat[0].isEmpty());

    const QString kansio = Anna_temp_kansio();
    ASSERT_FALSE(kansio.isEmpty());
    // The file names below are joined straight onto the path, so it has to end in a slash.
    EXPECT_TRUE(kansio.endsWith(u'/'));
    EXPECT_EQ(QFile::permissions(kansio) &
                  (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup),
              QFile::Permissions());
    const QString a = kansio + QStringLiteral("a.jpg");
    testing_support::writeFile(a, "x");
    ui::Kuvien_tila().Temp_kuvat.push_back(a);
    // This file is never created. A listed picture that is already gone must not keep the list
    // from being emptied.
    ui::Kuvien_tila().Temp_kuvat.push_back(kansio + QStringLiteral("puuttuu.jpg"));
    Poista_temp_kuvat();
    EXPECT_FALSE(QFile::exists(a));
    EXPECT_EQ(ui::Kuvien_tila().Temp_kuvat, std::vector<QString>{QString()});
}

// The private folder does not outlive the process: every exit, orderly or
// after an error, removes it with whatever is left in it.
TEST_F(KuvaTest, TheTemporaryFolderGoesWithEveryExit) {
    for (int koodi : {0, 1}) {
        SCOPED_TRACE(koodi);
        const QString kansio = Anna_temp_kansio();
        ASSERT_FALSE(kansio.isEmpty());
        // The folder must not be empty at the exit, so that removing it has to take its contents
        // as well.
        testing_support::writeFile(kansio + QStringLiteral("jäänyt.jpg"), "x");
        // In the tests the end of the process arrives as an exception, so the folder can be looked
        // at afterwards. It must already be gone when the exception is thrown.
        EXPECT_THROW(platform::endProcess(koodi), testing_support::ProcessEnded);
        EXPECT_FALSE(QFileInfo::exists(kansio));
        // A later picture gets a new folder of its own.
        const QString uusi = Anna_temp_kansio();
        EXPECT_TRUE(QFileInfo(uusi).isDir());
        Poista_temp_kansio();
        EXPECT_FALSE(QFileInfo::exists(uusi));
    }
    // The orderly exit and the release before an error exit both end there.
    const QString kansio = Anna_temp_kansio();
    EXPECT_THROW(startup::Lopeta_ohjelma(nullptr), testing_support::ProcessEnded);
    EXPECT_FALSE(QFileInfo::exists(kansio));
}

TEST_F(KuvaTest, PictureSizeTables) {
    QTemporaryDir lähde;
    testing_support::writeFile(
        lähde.filePath(QStringLiteral("rakenna.json")),
        R"({"files":[{"kind":"picture-sizes","target":"Data/GER.vk","rows":[["",0,0],["Hund.jpg",160,120]]},
                      {"kind":"metafile-sizes","target":"Data/wmf.kk","rows":[[0,0],[3000,2250]]}]})");
    // The tables are made by the course builder from the recipe written above, so the reader is
    // tested against the format the builder writes.
    builder::buildCourse(lähde.path(), dir.path());
    ASSERT_TRUE(Lataa_kuvataulut(dir.filePath(QStringLiteral("Data/GER.vk")),
                                 dir.filePath(QStringLiteral("Data/wmf.kk"))));
    // Row 0 is the blank first row of the recipe, so the first real picture is at index 1.
    ASSERT_EQ(ui::Kuvien_tila().Kuvataulu_vk.size(), 2u);
    EXPECT_EQ(ui::Kuvien_tila().Kuvataulu_vk[1].nimi, QStringLiteral("Hund.jpg"));
    EXPECT_EQ(ui::Kuvien_tila().Kuvataulu_vk[1].korkeus, 120);
    ASSERT_EQ(ui::Kuvien_tila().Kuvataulu_wmf.size(), 2u);
    EXPECT_EQ(ui::Kuvien_tila().Kuvataulu_wmf[1].leveys, 3000);

    // A count that the file cannot hold.
    const QString huono =
        kirjoita(QStringLiteral("huono.kk"), QByteArray::fromHex("ffffff7f01000000"));
    // The count ff ff ff 7f, lowest byte first, is 2147483647, while only four bytes follow it.
    // The reader must refuse it rather than reserve room for that many rows, and the name table
    // still has its two rows afterwards.
    EXPECT_FALSE(Lataa_kuvataulut(dir.filePath(QStringLiteral("Data/GER.vk")), huono));
    EXPECT_EQ(ui::Kuvien_tila().Kuvataulu_vk.size(), 2u);
    EXPECT_FALSE(Lataa_kuvataulut(dir.filePath(QStringLiteral("ei.vk")), huono));
}

TEST_F(KuvaTest, PictureStoreHoldsThePictureBoxes) {
    Alusta_kuvat();
    Nappikuvat_t& f = frmNappikuvat();
    // The boxes serve as a store of pictures and must never be seen, yet they have their real
    // sizes, as the widths and heights below show.
    for (const platform::PictureBox* b : f.Laatikot())
        EXPECT_FALSE(b->isVisible());
    ASSERT_NE(f.PictureTMP, nullptr);
    EXPECT_EQ(f.PictureTMP->Width(), 975);
    EXPECT_EQ(f.picSysteemi->Height(), 255);
    EXPECT_EQ(f.lblAPU->text(), QStringLiteral("APU"));
    EXPECT_EQ(f.fonttilabel->text(), QStringLiteral("Fontti"));
    EXPECT_EQ(ui::Kuvien_tila().Oletuskuvan_leveys, 300);
}

// The program's exit deletes the temporary pictures.
TEST_F(KuvaTest, ExitDeletesTheTemporaryPictures) {
    const QString kuva = kirjoita(QStringLiteral("temp.jpg"), QByteArray("kuva"));
    // The list has the shape it has in use, with an empty first entry. The picture lies in the
    // test's own folder, not in the program's temporary one, so only the list can lead to its
    // deletion, not the removal of the folder.
    ui::Kuvien_tila().Temp_kuvat = {QString(), kuva};
    ui::Kuvien_tila().Temp_kuvat_luotu = true;
    // The exit is caught and its code returned, so the test goes on and can check the disk.
    EXPECT_EQ(testing_support::exitCodeOf([] { startup::Lopeta_ohjelma(nullptr); }), 0);
    EXPECT_FALSE(QFile::exists(kuva));
}
