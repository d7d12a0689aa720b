// The demo installation's picture packages hold what the program draws from
// them. Runs against the installation the build makes beside the program.
#include "common/fake_contracts.h"
#include "common/testing.h"
#include "media/kuvapaketti.h"
#include "media/ui/kuvaefektit.h"
#include "media/ui/kuvapalvelu.h"
#include "media/ui/kuvatila.h"
#include "platform/clock.h"
#include "platform/kuvakontrollit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include <cmath>
#include <gtest/gtest.h>
#include <optional>

using namespace media;

// Its own names, apart from the files compiled with it.
namespace paketti_demo_testit {

namespace {

QString kuvat() {
    return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../asennus/Kuvat"))
               .absolutePath() +
           u'/';
}

struct DemoPaketit : ::testing::Test {
    testing_support::FakeMessages viestit;
    void SetUp() override {
        if (!QFileInfo::exists(kuvat() + QStringLiteral("SGER.QVZ")))
            GTEST_SKIP() << "the demo installation has not been built";
    }
    QSize piirrä(const QString& paketti, const QString& nimi, int laji, int numero = 0) {
        cMemoryPic m;
        Näytä_kuva(&m, kuvat() + paketti, static_cast<std::int16_t>(numero), nimi, laji);
        return QSize(m.Width(), m.Height());
    }
};

} // namespace

TEST_F(DemoPaketit, EveryPackageOfTheStartUpHoldsPictures) {
    EXPECT_EQ(piirrä(QStringLiteral("SGER.QVZ"), QStringLiteral("käyn GER 2.jpg"), Laji_jpg),
              QSize(518, 323));
    EXPECT_EQ(
        piirrä(QStringLiteral("LGER.QVZ"), QStringLiteral("kir_GER_2.jpg"), Laji_jpg).isEmpty(),
        false);
    EXPECT_FALSE(piirrä(QStringLiteral("PW.QVZ"), QString(), Laji_jpg, 1).isEmpty());
    EXPECT_FALSE(
        piirrä(QStringLiteral("VJGER.QVZ"), QStringLiteral("Hund.jpg"), Laji_jpg).isEmpty());
    EXPECT_FALSE(piirrä(QStringLiteral("Sovellus.QVZ"), QStringLiteral("KUULOKKEET1.JPG"), Laji_jpg)
                     .isEmpty());
    EXPECT_EQ(piirrä(QStringLiteral("Sovellus.QVZ"), QString(), Laji_wmf, 3), QSize(300, 300));
    EXPECT_FALSE(
        piirrä(QStringLiteral("Tietoja.QVZ"), QStringLiteral("tietoja_a.jpg"), Laji_jpg).isEmpty());
    EXPECT_FALSE(
        piirrä(QStringLiteral("osuma.QVZ"), QStringLiteral("Osumavalitsin11.bmp"), Laji_bmp)
            .isEmpty());
    for (int n = 1; n <= 5; ++n) {
        EXPECT_FALSE(piirrä(QStringLiteral("AukPin.QVZ"), QString(), Laji_jpg, n).isEmpty());
        EXPECT_FALSE(piirrä(QStringLiteral("PalPin.QVZ"), QString(), Laji_jpg, n).isEmpty());
    }
    EXPECT_FALSE(piirrä(QStringLiteral("Sääntö.QVZ"), QStringLiteral("video kutsu.jpg"), Laji_jpg)
                     .isEmpty());
    EXPECT_FALSE(piirrä(QStringLiteral("Optt.QVZ"), QString(), Laji_jpg, 1).isEmpty());
    EXPECT_FALSE(piirrä(QStringLiteral("ik.qvz"), QStringLiteral("saksa.jpg"), Laji_jpg).isEmpty());
    EXPECT_TRUE(viestit.shown.empty());
}

TEST_F(DemoPaketit, LooksPackagesOfTheDefaults) {
    // Menu background: every line a picture named by its file name.
    const auto tausta = Lue_paketin_hakemisto(kuvat() + QStringLiteral("antiikin_maailma.PTZ"));
    ASSERT_TRUE(tausta.has_value());
    EXPECT_TRUE(tausta->contains(QStringLiteral("\\antiikin_maailma.jpg;")));
    EXPECT_FALSE(piirrä(QStringLiteral("antiikin_maailma.PTZ"),
                        QStringLiteral("antiikin_maailma.jpg"), Laji_jpg)
                     .isEmpty());

    // Button bar: a "name - description.dat" member and the bar's pictures.
    const auto palkki = Lue_paketin_hakemisto(kuvat() + QStringLiteral("perus - harmaa.PPZ"));
    ASSERT_TRUE(palkki.has_value());
    EXPECT_TRUE(palkki->contains(QStringLiteral("\\harmaa - perus.dat;")));
    EXPECT_EQ(piirrä(QStringLiteral("perus - harmaa.PPZ"), QStringLiteral("palkki.jpg"), Laji_jpg)
                  .height(),
              53);
    EXPECT_EQ(piirrä(QStringLiteral("perus - harmaa.PPZ"), QStringLiteral("infobar.jpg"), Laji_jpg)
                  .height(),
              41);
    EXPECT_EQ(
        piirrä(QStringLiteral("perus - harmaa.PPZ"), QStringLiteral("captionbar.jpg"), Laji_jpg)
            .height(),
        40);
    EXPECT_EQ(piirrä(QStringLiteral("perus - harmaa.PPZ"), QStringLiteral("ikonit.bmp"), Laji_bmp)
                  .height(),
              41);
    EXPECT_EQ(
        piirrä(QStringLiteral("perus - harmaa.PPZ"), QStringLiteral("ikonit maski.bmp"), Laji_bmp)
            .height(),
        41);
    EXPECT_FALSE(
        piirrä(QStringLiteral("perus - harmaa.PPZ"), QStringLiteral("esikatselu.jpg"), Laji_jpg)
            .isEmpty());

    // Exercise theme: a ".dat" member named after the theme and pictures 1..10.
    const QString teema = kuvat() + QStringLiteral("saksa 2.TTZ");
    const auto hakemisto = Lue_paketin_hakemisto(teema);
    ASSERT_TRUE(hakemisto.has_value());
    EXPECT_TRUE(hakemisto->contains(QStringLiteral("\\saksa 2.dat;")));
    for (int n = 1; n <= 10; ++n)
        EXPECT_FALSE(piirrä(QStringLiteral("saksa 2.TTZ"), QString(), Laji_jpg, n).isEmpty());
}

TEST_F(DemoPaketit, PictureSizeTables) {
    const QString data = kuvat() + QStringLiteral("../Data/");
    ASSERT_TRUE(Lataa_kuvataulut(data + QStringLiteral("GER.vk"), data + QStringLiteral("wmf.kk")));
    EXPECT_GT(ui::Kuvien_tila().Kuvataulu_vk.size(), 1u);
    EXPECT_GT(ui::Kuvien_tila().Kuvataulu_wmf.size(), 1u);
}

// A picture drawn again comes out the same, and lightening what one drawing
// handed back (or the last picture) leaves the next drawing of it untouched.
TEST_F(DemoPaketit, PictureDrawnAgainIsTheSameAfterItsCopyWasLightened) {
    const QString paketti = kuvat() + QStringLiteral("SGER.QVZ");
    const QString nimi = QStringLiteral("käyn GER 2.jpg");
    auto piirrä_purettu = [&](platform::Dib_kuva& purettu) {
        cMemoryPic m;
        Näytä_kuva(&m, paketti, 0, nimi, Laji_jpg, &purettu);
        return m.hdc().copy();
    };
    platform::Dib_kuva ensin;
    const QImage ensimmäinen = piirrä_purettu(ensin);
    ASSERT_TRUE(ensin.kokonainen());
    const QByteArray alkuperäinen(ensin.bitit.constData(), ensin.bitit.size());
    Korosta_paneeli(ensin, 0, 200, 0.5F);
    Korosta_paneeli(0, 200, 0.5F);
    ASSERT_NE(ensin.bitit, alkuperäinen);

    platform::Dib_kuva toinen;
    EXPECT_EQ(piirrä_purettu(toinen), ensimmäinen);
    EXPECT_EQ(toinen.bitit, alkuperäinen);
    EXPECT_EQ(Viimeisin_jpg().bitit, alkuperäinen);
    EXPECT_TRUE(viestit.shown.empty());
}

namespace {

// The looks with the demo's exercise theme.
struct Demoteema : Olemuspolut {
    QString teema = kuvat() + QStringLiteral("saksa 2.TTZ");
    QString TeemaPaketti() const override { return teema; }
    QString TaustakuvaPaketti() const override { return QString(); }
    QString Valikkotausta() const override { return QString(); }
};

// A theme background as a window composes it picture by picture: the random
// picture drawn into a work box of the whole size, the bands lightened on the
// decoded bitmap and that drawn over the box, each area's part copied onto
// the area's colour.
std::vector<QImage> sommittele_kuvaksi(const QString& teema, QSize koko,
                                       const std::vector<Paneelin_korostus>& kaistat,
                                       const std::vector<Taustan_osa>& osat,
                                       const std::optional<Sävytaulu>& sävy,
                                       const std::vector<Sarakekaista>& sarakkeet) {
    platform::PictureBox työ;
    työ.resize(koko);
    platform::Dib_kuva purettu;
    Näytä_kuva(&työ, teema, 0, QString(), Laji_jpg, &purettu);
    if (!kaistat.empty() && purettu.kokonainen()) {
        for (const Paneelin_korostus& k : kaistat)
            Korosta_paneeli(purettu, k.vasen, k.leveys, k.voimakkuus);
        Piirrä_kuvadata(purettu, &työ);
    }
    if (sävy) {
        QImage& k = työ.Image();
        for (int y = 0; y < k.height(); ++y)
            for (int x = 0; x < k.width(); ++x) {
                const QRgb v = k.pixel(x, y);
                k.setPixel(x, y, qRgb((*sävy)[qRed(v)], (*sävy)[qGreen(v)], (*sävy)[qBlue(v)]));
            }
    }
    for (const Sarakekaista& kaista : sarakkeet) {
        QImage& k = työ.Image();
        for (int y = 0; y < k.height(); ++y)
            for (int x = std::max(kaista.vasen, 0); x < std::min(kaista.oikea, k.width()); ++x) {
                const QRgb v = k.pixel(x, y);
                k.setPixel(
                    x, y,
                    qRgb(kaista.taulu[qRed(v)], kaista.taulu[qGreen(v)], kaista.taulu[qBlue(v)]));
            }
    }
    std::vector<QImage> kuvat;
    for (const Taustan_osa& o : osat) {
        QImage osa(o.alue.size(), QImage::Format_RGB32);
        osa.fill(o.väri);
        QPainter p(&osa);
        p.drawImage(0, 0, työ.Image(), o.alue.x(), o.alue.y(), o.alue.width(), o.alue.height());
        p.end();
        kuvat.push_back(osa);
    }
    return kuvat;
}

} // namespace

TEST_F(DemoPaketit, ThemeBackgroundIsThePictureComposedByHandAndKeptForTheNextOpening) {
    Demoteema olemus;
    testing_support::Installed<Olemuspolut> asennettu{ui::Kuvien_tila().Olemuksen_polut, olemus};
    const QColor vihreä(192, 255, 192);
    const QColor keltainen(128, 255, 255);
    struct Tapaus {
        const char* nimi;
        QSize koko;
        std::vector<Paneelin_korostus> kaistat;
        std::vector<Taustan_osa> osat;
        std::optional<Sävytaulu> sävy;
        std::vector<Sarakekaista> sarakkeet;
    };
    // A tone that darkens a little, rounding as the placement window does.
    Sävytaulu tummempi{};
    for (int v = 0; v < 256; ++v)
        tummempi[static_cast<size_t>(v)] = static_cast<unsigned char>(std::lround(v * 0.45));
    // Column bands as the dictation window lightens its picture.
    const auto vaaleampi = [](int vasen, int oikea, double voima) {
        Sarakekaista k{vasen, oikea, {}};
        for (int v = 0; v < 256; ++v)
            k.taulu[static_cast<size_t>(v)] =
                static_cast<unsigned char>(std::lround(v + voima * (255 - v)));
        return k;
    };
    const std::vector<Tapaus> tapaukset{
        {"crossword on a full screen, lightened",
         {1024, 700},
         {{0.0F, 0.21F, 0.7F}, {0.21F, 0.58F, 0.5F}, {0.79F, 0.21F, 0.7F}},
         {{{0, 0, 215, 700}, vihreä},
          {{809, 0, 215, 700}, vihreä},
          {{215, 0, 594, 700}, keltainen}},
         std::nullopt,
         {}},
        {"a part reaching past the picture shows its colour",
         {800, 600},
         {{0.0F, 0.3F, 0.7F}},
         {{{0, 0, 300, 600}, vihreä}, {{300, 0, 502, 610}, keltainen}},
         std::nullopt,
         {}},
        {"darkened and a percentage",
         {1280, 1000},
         {{0.1F, 0.5F, -0.55F}, {0.5F, 0.5F, 20.0F}},
         {{{0, 0, 1280, 1000}, vihreä}},
         std::nullopt,
         {}},
        {"smaller than the picture, bands overlapping",
         {640, 480},
         {{0.0F, 0.6F, 0.2F}, {0.4F, 0.6F, 0.3F}},
         {{{0, 0, 640, 480}, vihreä}},
         std::nullopt,
         {}},
        {"no bands", {1024, 768}, {}, {{{0, 0, 1024, 768}, vihreä}}, std::nullopt, {}},
        {"toned without bands", {1003, 641}, {}, {{{0, 0, 1003, 641}, vihreä}}, tummempi, {}},
        {"toned after the bands",
         {1024, 700},
         {{0.0F, 0.5F, 0.7F}},
         {{{0, 0, 1024, 700}, vihreä}},
         tummempi,
         {}},
        {"column bands cut into slices, one reaching past the picture",
         {1010, 640},
         {},
         {{{0, 0, 102, 640}, Qt::black},
          {{909, 0, 102, 640}, Qt::black},
          {{102, 0, 807, 640}, Qt::black}},
         std::nullopt,
         {vaaleampi(0, 102, 0.7), vaaleampi(102, 909, 0.5), vaaleampi(909, 1010, 0.7)}},
        {"column bands after the bands and the tone, overlapping, past the edges",
         {800, 600},
         {{0.2F, 0.3F, 0.4F}},
         {{{0, 0, 800, 600}, vihreä}, {{700, 0, 150, 600}, keltainen}},
         tummempi,
         {vaaleampi(-5, 300, 0.7), vaaleampi(250, 900, 0.5), vaaleampi(400, 400, 0.9)}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        for (const std::uint32_t siemen : {1U, 7U, 12345U}) {
            platform::rng().seed(siemen);
            const std::vector<QImage> odotettu =
                sommittele_kuvaksi(olemus.teema, t.koko, t.kaistat, t.osat, t.sävy, t.sarakkeet);
            const QByteArray viimeisin = Viimeisin_jpg().bitit;
            const double seuraava = platform::rng().next();
            // Twice: composed, then from the store.
            for (int kerta = 0; kerta < 2; ++kerta) {
                Viimeisin_jpg() = platform::Dib_kuva{};
                platform::rng().seed(siemen);
                const std::vector<QImage> saatu =
                    Teeman_tausta(olemus.teema, t.koko, t.kaistat, t.osat,
                                  t.sävy ? &*t.sävy : nullptr, t.sarakkeet);
                ASSERT_EQ(saatu.size(), odotettu.size());
                for (size_t i = 0; i < saatu.size(); ++i)
                    EXPECT_EQ(saatu[i].convertToFormat(QImage::Format_RGB32), odotettu[i])
                        << "part " << i << ", seed " << siemen << ", time " << kerta;
                // The same one draw of the random source, the same last picture.
                EXPECT_EQ(platform::rng().next(), seuraava);
                EXPECT_EQ(Viimeisin_jpg().bitit, viimeisin);
            }
        }
    }
    // A package that does not open gives nothing and draws nothing.
    platform::rng().seed(3);
    const double ensimmäinen = platform::rng().next();
    platform::rng().seed(3);
    EXPECT_TRUE(Teeman_tausta(kuvat() + QStringLiteral("ei ole.TTZ"), QSize(100, 100), {},
                              {{{0, 0, 100, 100}, vihreä}})
                    .empty());
    EXPECT_EQ(platform::rng().next(), ensimmäinen);
    EXPECT_TRUE(viestit.shown.empty());
}

// Every member of every demo package is found by the last part of its path,
// in any case, as the text of the directory finds it: on the first search of
// the package, on every later one and after the program's reset; a name no
// line has ends where the directory ends it.
TEST_F(DemoPaketit, MembersAreFoundByNameAsTheDirectoryTextFindsThem) {
    const QStringList paketit =
        QDir(kuvat()).entryList({QStringLiteral("*.qvz"), QStringLiteral("*.ptz"),
                                 QStringLiteral("*.ppz"), QStringLiteral("*.ttz")},
                                QDir::Files, QDir::Name | QDir::IgnoreCase);
    ASSERT_GE(paketit.size(), 10);
    for (const QString& nimi : paketit) {
        SCOPED_TRACE(nimi.toStdString());
        const QString polku = kuvat() + nimi;
        const auto hakemisto = Lue_paketin_hakemisto(polku);
        ASSERT_TRUE(hakemisto.has_value());
        QStringList haettavat{QStringLiteral("ei tällaista.jpg"), QString()};
        for (const QString& rivi : hakemisto->split(u'\n')) {
            const QString osa = rivi.section(u';', 0, 0).section(u'\\', -1);
            haettavat << osa << osa.toUpper();
        }
        for (int kierros = 0; kierros < 3; ++kierros) {
            if (kierros == 2) Nollaa_kuvapalvelu();
            int löytyi = 0;
            for (const QString& haettava : haettavat) {
                int odotettu = -7, saatu = -7;
                const Hakutulos tulos =
                    Etsi_jäsen(*hakemisto, haettava, Nimisääntö::Viimeinen_osa, odotettu);
                Kuvapaketti p;
                ASSERT_TRUE(p.avaa(polku));
                EXPECT_EQ(p.etsi_jäsen(haettava, Nimisääntö::Viimeinen_osa, saatu), tulos)
                    << kierros << ": " << haettava.toStdString();
                EXPECT_EQ(saatu, odotettu) << kierros << ": " << haettava.toStdString();
                löytyi += tulos == Hakutulos::Löytyi && saatu > 0;
            }
            EXPECT_GT(löytyi, 0);
        }
    }
}

} // namespace paketti_demo_testit

namespace paketti_demo_testit {

// The surface picture is drawn as the drawing itself draws it: one draw of
// the program's random source from the package's five, none when the
// package does not open, and a package without a name is told of.
TEST_F(DemoPaketit, TheSurfacePictureIsDrawnOnceFromAPackageThatOpens) {
    platform::rng().seed(7);
    const int n = Arvo_pintakuva(kuvat() + QStringLiteral("AukPin.QVZ"));
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 5);
    platform::rng().seed(7);
    EXPECT_EQ(static_cast<int>(platform::rng().next() * 5) + 1, n);
    // No draw and no message for a package that is not there.
    platform::rng().seed(7);
    EXPECT_EQ(Arvo_pintakuva(kuvat() + QStringLiteral("EiOle.QVZ")), 0);
    EXPECT_EQ(Arvo_pintakuva(kuvat() + QStringLiteral("AukPin.QVZ")), n);
    EXPECT_TRUE(viestit.shown.empty());
    EXPECT_EQ(Arvo_pintakuva(QString()), 0);
    EXPECT_EQ(viestit.shown.size(), 1u);
    platform::rng().seed(platform::Random::kDefaultSeed);
}

// The gap screen's column: each of the five surface pictures stretched to a
// column and lightened gives the pixels of the bitmap lightened at full size
// and stretched after, at the column sizes of small and large screens,
// narrower and wider than the picture, and for a darkening too.
TEST_F(DemoPaketit, AStretchedPictureLightenedGivesThePixelsOfTheBitmapLightenedFirst) {
    const QString paketti = kuvat() + QStringLiteral("AukPin.QVZ");
    for (int n = 1; n <= 5; ++n) {
        const QImage kuva = Pura_jpg_jäsen(paketti, n);
        ASSERT_FALSE(kuva.isNull()) << n;
        for (const QSize koko : {QSize(204, 619), QSize(256, 883), QSize(137, 401),
                                 QSize(kuva.width() + 3, kuva.height() * 2 + 1)}) {
            for (const float voimakkuus : {0.2f, -0.35f}) {
                SCOPED_TRACE(testing::Message() << n << " " << koko.width() << "x" << koko.height()
                                                << " " << voimakkuus);
                platform::Dib_kuva bittikartta = platform::Dib_kuva::kuvasta(kuva);
                Korosta_paneeli(bittikartta, 0.0f, 1.0f, voimakkuus);
                const QImage ennen =
                    bittikartta.kuvaksi()
                        .scaled(koko, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                        .convertToFormat(QImage::Format_RGB32);
                const QImage nyt = Venytetty_korostus(kuva, koko, voimakkuus);
                ASSERT_EQ(nyt.size(), koko);
                EXPECT_EQ(nyt, ennen);
            }
        }
    }
}

// A picture of a package decoded for a window is the picture the image
// reader gives of the member's bytes, pixel for pixel and in its format.
TEST_F(DemoPaketit, AMemberDecodedIsThePictureTheReaderGivesOfItsBytes) {
    for (const QString& paketti : {QStringLiteral("saksa 2.TTZ"), QStringLiteral("SGER.QVZ")}) {
        Kuvapaketti p;
        ASSERT_TRUE(p.avaa(kuvat() + paketti));
        int purettuja = 0;
        for (int n = 1; n <= kTeemakuvia; ++n) {
            SCOPED_TRACE(testing::Message() << paketti.toStdString() << " " << n);
            const auto tavut = p.lue_jäsen(n, Seuraava_jäsen::Seuraava_ei_tyhjä);
            if (!tavut) continue;
            const QImage odotettu = QImage::fromData(*tavut, "JPEG");
            const QImage saatu = Pura_jpg_jäsen(kuvat() + paketti, n);
            EXPECT_EQ(saatu.format(), odotettu.format());
            EXPECT_EQ(saatu, odotettu);
            purettuja += saatu.isNull() ? 0 : 1;
        }
        EXPECT_GT(purettuja, 0);
    }
}

} // namespace paketti_demo_testit
