// The demo installation's picture packages hold what the program draws from
// them. Runs against the installation the build makes beside the program.
#include "common/testing.h"
#include "media/kuvapaketti.h"
#include "media/ui/kuvaefektit.h"
#include "media/ui/kuvapalvelu.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace media;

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
        Nollaa_kuvapalvelu();
    }
    void TearDown() override { Nollaa_kuvapalvelu(); }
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
    EXPECT_GT(Kuvataulu_vk.size(), 1u);
    EXPECT_GT(Kuvataulu_wmf.size(), 1u);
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
    EXPECT_EQ(Viimeisin_jpg.bitit, alkuperäinen);
    EXPECT_TRUE(viestit.shown.empty());
}

// Every member of every demo package is found by the last part of its path,
// in any case, as the text of the directory finds it: on the first search of
// the package, on every later one and after the program's reset; a name no
// line has ends where the directory ends it.
TEST_F(DemoPaketit, MembersAreFoundByNameAsTheDirectoryTextFindsThem) {
    const QStringList paketit = QDir(kuvat()).entryList(
        {QStringLiteral("*.qvz"), QStringLiteral("*.ptz"), QStringLiteral("*.ppz"),
         QStringLiteral("*.ttz")},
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
