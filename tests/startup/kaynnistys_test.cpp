// Start-up state: level codes, colour sets, package paths, the status lines.
#include "fixture.h"

#include "ohjelma/kaynnistys.h"
#include "platform/process.h"
#include "platform/single_instance.h"
#include "startup/apurutiinit.h"
#include "startup/konteksti.h"
#include "startup/ohjelmatila.h"
#include "startup/ui/frmkaynnistys.h"

#include <QDir>
#include <QLockFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

using namespace startup;

TEST(Kaynnistys, LevelCodesAndLetters) {
    struct Case {
        std::array<std::int16_t, 3> tasot;
        const char* koodit;
        const char* kirjaimet;
    } cases[] = {
        {{-1, -1, -1}, "A AK KA K AK KA EK KE E EK KE", "AKE"},
        {{0, -1, 0}, " K AK KA EK KE", "K"},
        {{-1, 0, 0}, "A AK KA", "A"},
        {{0, 0, -1}, " E EK KE", "E"},
        {{-1, 0, -1}, "A AK KA E EK KE", "AE"},
        {{0, 0, 0}, "", ""},
    };
    for (const Case& c : cases) {
        Muodosta_tasokoodit(c.tasot);
        EXPECT_EQ(Konteksti().Tasokoodit, c.koodit);
        EXPECT_EQ(Konteksti().Tasokirjaimet, c.kirjaimet);
    }
}

TEST_F(Asennus, ColourSetsFollowTheDimming) {
    startup::Konteksti().Ohjelma_asetukset.Tehtävävärit[6] = 0x123456;
    startup::Konteksti().Ohjelma_asetukset.Vaalennus = 0;
    Valitse_tehtävävärit();
    EXPECT_EQ(startup::Konteksti().Ohjelma_asetukset.Tehtävävärit,
              (std::array<std::int32_t, 7>{0x00FF00, 0x00FFFF, 0x0000FF, 0xFFFFFF, 0, 0xFF8080,
                                           0x123456}));
    startup::Konteksti().Ohjelma_asetukset.Vaalennus = 1;
    Valitse_tehtävävärit();
    EXPECT_EQ(startup::Konteksti().Ohjelma_asetukset.Tehtävävärit,
              (std::array<std::int32_t, 7>{0x008000, 0x00C0C0, 0x0000C0, 0xC00000, 0, 0xFF0000,
                                           0x123456}));
}

TEST_F(Asennus, PackagePaths) {
    startup::Konteksti().Ohjelma_asetukset.Kuvat = polku + "Kuvat/";
    Muodosta_pakettipolut();
    EXPECT_EQ(startup::Konteksti().Paketit.Aloituskuvapaketti, polku + "Kuvat/SGER.QVZ");
    EXPECT_EQ(startup::Konteksti().Paketit.Kirjautumispaketti, polku + "Kuvat/LGER.QVZ");
    EXPECT_EQ(startup::Konteksti().Paketit.VJ_paketti, polku + "Kuvat/VJGER.QVZ");
    EXPECT_EQ(startup::Konteksti().Paketit.Sääntöpaketti, polku + "Kuvat/Sääntö.QVZ");
    EXPECT_EQ(startup::Konteksti().Paketit.Optt_paketti, polku + "Kuvat/Optt.QVZ");
}

TEST(Kaynnistys, StatusTrimmingDropsOneLineAtATime) {
    // Each line is 100 twips high; the label holds 300.
    auto korkeus = [](const QString& t) {
        return static_cast<int>(t.count(Rivinvaihto) + 1) * 100;
    };
    EXPECT_EQ(Rajaa_tilarivit("\r\na\r\nb", korkeus, 300), "\r\na\r\nb");
    EXPECT_EQ(Rajaa_tilarivit("\r\na\r\nb\r\nc", korkeus, 300), "a\r\nb\r\nc");
    EXPECT_EQ(Rajaa_tilarivit("a\r\nb\r\nc\r\nd\r\ne", korkeus, 300), "b\r\nc\r\nd\r\ne");
    EXPECT_EQ(Rajaa_tilarivit(
                  "yksi pitkä rivi", [](const QString&) { return 1000; }, 300),
              "yksi pitkä rivi");
}

TEST(Kaynnistys, StartWindowShowsOnlyTheLastLinesThatFit) {
    frmKäynnistys_t ikkuna;
    EXPECT_EQ(ikkuna.size(), QSize(518, 323));
    const char* rivit[] = {"Ladataan harjoitustietokanta...",
                           "Alustetaan sanakirja...",
                           "Ladataan sanakirja...",
                           "Haetaan ääniviestit...",
                           "Haetaan syntaroasiat...",
                           "Ladataan pisteytystiedot...",
                           "Ladataan palautetiedot...",
                           "Alustetaan kirjautuminen...",
                           "Siirrytään kirjautumisnäyttöön..."};
    for (const char* r : rivit)
        ikkuna.Lisää_tilarivi(QString::fromUtf8(r));
    const QString teksti = ikkuna.Tilateksti();
    EXPECT_TRUE(teksti.endsWith("Siirrytään kirjautumisnäyttöön..."));
    EXPECT_FALSE(teksti.contains("Ladataan harjoitustietokanta..."));
    // What is left fits the label, give or take the one line the next call drops.
    const int yksiRivi = ikkuna.Tilatekstin_korkeus("x");
    EXPECT_LE(ikkuna.Tilatekstin_korkeus(teksti), 1065 + yksiRivi);
    EXPECT_GE(teksti.count(Rivinvaihto) + 1, 3);
}

// The web address stays whole inside the start window: the label moves left
// as far as its text needs, and never reaches past the right edge.
TEST(Kaynnistys, WebAddressEndsInsideTheStartWindow) {
    const struct {
        int teksti, x, leveys;
    } tapaukset[] = {
        {60, 404, 106},  // fits where it was designed, cut to the window
        {106, 404, 106}, // just fits
        {125, 385, 125}, // moved left by what it lacks
        {600, 0, 510},   // wider than the window: as wide as the window allows
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.teksti);
        const QRect paikka = Verkko_osoitteen_paikka(t.teksti, 518);
        EXPECT_EQ(paikka, QRect(t.x, 52, t.leveys, 19));
    }
    frmKäynnistys_t ikkuna;
    const QRect osoite = ikkuna.lbWWW->geometry();
    EXPECT_TRUE(ikkuna.rect().contains(osoite));
    EXPECT_GE(osoite.width(), ikkuna.lbWWW->sizeHint().width()) << "the address is not cut";
    EXPECT_EQ(osoite.top(), 52);
}

TEST(Kaynnistys, SingleInstanceLockTellsItsCasesApart) {
    using platform::InstanceLock;
    QTemporaryDir dir;
    ASSERT_EQ(platform::acquireSingleInstance("opsaro-testi", dir.path()), InstanceLock::Taken);
    // The lock file is held: a second lock object on it fails.
    QLockFile toinen(dir.path() + "/opsaro-testi.lock");
    EXPECT_FALSE(toinen.tryLock(0));
    platform::releaseSingleInstance();
    ASSERT_TRUE(toinen.tryLock(0));
    // Another holder: the one case that means "another copy runs".
    QString syy;
    EXPECT_EQ(platform::acquireSingleInstance("opsaro-testi", dir.path(), &syy),
              InstanceLock::HeldByAnother);
    toinen.unlock();

    // No lock at all is a case of its own, with its reason.
    testing_support::writeFile(dir.path() + "/tiedosto", "x");
    const QString eiLukkoa[] = {QString(), dir.path() + "/puuttuu", dir.path() + "/tiedosto",
                                dir.path() + "/tiedosto/alla"};
    for (const QString& kansio : eiLukkoa) {
        SCOPED_TRACE(kansio.toStdString());
        syy.clear();
        EXPECT_EQ(platform::acquireSingleInstance("opsaro-testi", kansio, &syy),
                  InstanceLock::Failed);
        EXPECT_FALSE(syy.isEmpty());
    }
}

// Only a folder of this user's own with mode 0700 holds the lock: one that
// another user made under the fall-back's fixed name could hold or remove it.
TEST(Kaynnistys, TheLockIsKeptOnlyInAPrivateFolder) {
    using platform::InstanceLock;
    QTemporaryDir dir;
    const struct {
        const char* kansio;
        mode_t tila;
        bool toisen;
        InstanceLock tulos;
    } tapaukset[] = {
        {"oma", 0700, false, InstanceLock::Taken},
        {"kaikkien", 0755, false, InstanceLock::Failed},
        {"ryhman", 0770, false, InstanceLock::Failed},
        {"toisen", 0700, true, InstanceLock::Failed},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.kansio);
        const QString kansio = dir.filePath(t.kansio);
        ASSERT_TRUE(QDir().mkpath(kansio));
        ASSERT_EQ(::chmod(QFile::encodeName(kansio).constData(), t.tila), 0);
        if (t.toisen && ::chown(QFile::encodeName(kansio).constData(), ::geteuid() + 1,
                                static_cast<gid_t>(-1)) != 0)
            GTEST_SKIP() << "no other owner can be given here";
        QString syy;
        EXPECT_EQ(platform::acquireSingleInstance("opsaro-testi", kansio, &syy), t.tulos);
        if (t.tulos == InstanceLock::Failed) {
            EXPECT_TRUE(syy.contains("0700")) << syy.toStdString();
        }
        platform::releaseSingleInstance();
    }
    // A link to a private folder is not one.
    ASSERT_TRUE(QFile::link(dir.filePath("oma"), dir.filePath("linkki")));
    EXPECT_EQ(platform::acquireSingleInstance("opsaro-testi", dir.filePath("linkki")),
              InstanceLock::Failed);
}

// The lock goes with its owner: the program's context, which main destroys
// before it returns, whatever the end.
TEST(Kaynnistys, TheLockGoesWithItsOwner) {
    QTemporaryDir dir;
    {
        platform::SingleInstanceLock omistaja;
        ASSERT_EQ(platform::acquireSingleInstance("opsaro-testi", dir.path()),
                  platform::InstanceLock::Taken);
        EXPECT_TRUE(QFile::exists(dir.path() + "/opsaro-testi.lock"));
    }
    EXPECT_FALSE(QFile::exists(dir.path() + "/opsaro-testi.lock"));
    QLockFile toinen(dir.path() + "/opsaro-testi.lock");
    EXPECT_TRUE(toinen.tryLock(0));
    // The program's own lock object is the one acted on again.
    EXPECT_EQ(platform::acquireSingleInstance("opsaro-testi", dir.path()),
              platform::InstanceLock::HeldByAnother);
}
