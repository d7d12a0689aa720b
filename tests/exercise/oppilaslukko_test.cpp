// The mark of a learner logged in: which machine's process has the record
// open. Machines cloned from one image share their host name.
#include "exercise/oppilaslukko.h"

#include "common/testing.h"
#include "platform/clock.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace exercise;

namespace {

class Oppilaslukko : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override { Nollaa_oppilaslukko(); }
    std::optional<Oppilaslukko_t> merkki() const {
        QFile f(Lukkotiedosto(data));
        if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
        return Lue_lukko(f.readAll());
    }
    void kirjoitaMerkki(const Oppilaslukko_t& l) const {
        testing_support::writeFile(Lukkotiedosto(data), Kirjoita_lukko(l));
    }
    // A mark of this host name made by another machine cloned from the same
    // image, by a process of the same number as given.
    Oppilaslukko_t klooni(std::int64_t prosessi, qint64 ikä_s) const {
        Oppilaslukko_t l = Oma_lukko();
        l.Prosessi = prosessi;
        l.Aika = platform::clock().now().addSecs(-ikä_s);
        l.Käynnistys = QStringLiteral("0badc0de-0000-4000-8000-000000000001");
        return l;
    }
    QTemporaryDir dir;
    QString data = dir.filePath(QStringLiteral("OPPILAS.DAT"));
};

TEST_F(Oppilaslukko, ACloneWithTheSameHostNameIsAnotherMachine) {
    const std::int64_t elossa = ::getppid(); // a live process of this machine
    const std::int64_t poissa = 999999999;   // none of this machine
    struct Tapaus {
        const char* mitä;
        Oppilaslukko_t lukko;
        bool voimassa;
    } tapaukset[] = {
        // Its process number means nothing here: its time decides.
        {"a clone's fresh mark, a number no process here has", klooni(poissa, 60), true},
        {"a clone's mark gone stale, a number a process here has", klooni(elossa, 3 * 3600), false},
        {"this machine's mark of a live process",
         [&] {
             Oppilaslukko_t l = Oma_lukko();
             l.Prosessi = elossa;
             return l;
         }(),
         true},
        {"this machine's mark of a crashed process",
         [&] {
             Oppilaslukko_t l = Oma_lukko();
             l.Prosessi = poissa;
             return l;
         }(),
         false},
        // Marks of older versions name the host alone and are read as before.
        {"an old mark of this host, live process",
         {QSysInfo::machineHostName(), elossa, platform::clock().now().addSecs(-3 * 3600)},
         true},
        {"an old mark of this host, crashed process",
         {QSysInfo::machineHostName(), poissa, platform::clock().now()},
         false},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.mitä);
        const auto luettu = Lue_lukko(Kirjoita_lukko(t.lukko));
        ASSERT_TRUE(luettu.has_value());
        EXPECT_EQ(luettu->Käynnistys, t.lukko.Käynnistys);
        EXPECT_EQ(luettu->Koneen_tunnus, t.lukko.Koneen_tunnus);
        EXPECT_EQ(Lukko_voimassa(*luettu, platform::clock().now()), t.voimassa);
    }
}

// A clone's process of this program may have this one's number: its mark is
// not taken for this process's own, so the warning is given and its mark is
// not removed at the end.
TEST_F(Oppilaslukko, ACloneOfTheSameProcessNumberIsWarnedOfAndItsMarkKept) {
    kirjoitaMerkki(klooni(::getpid(), 60));
    const auto tulos = Lukitse_oppilastiedosto(data);
    ASSERT_TRUE(tulos.Toinen.has_value());
    EXPECT_TRUE(tulos.Virhe.isEmpty());
    kirjoitaMerkki(klooni(::getpid(), 0));
    Vapauta_oppilaslukko();
    ASSERT_TRUE(merkki().has_value());
    EXPECT_FALSE(merkki()->Käynnistys.isEmpty());
    EXPECT_NE(merkki()->Käynnistys, Oma_lukko().Käynnistys);
}

// After a save the mark is renewed only while it is this copy's: another
// copy that logged in meanwhile keeps the mark, so the next login is warned
// of that one. A mark gone (the other logged out) is made again.
TEST_F(Oppilaslukko, ASaveDoesNotTakeTheMarkFromTheCopyThatLoggedInSince) {
    ASSERT_FALSE(Lukitse_oppilastiedosto(data).Toinen.has_value());
    const Oppilaslukko_t toinen{QStringLiteral("luokka-12"), 4242,
                                platform::clock().now().addSecs(-5)};
    kirjoitaMerkki(toinen);
    Päivitä_oppilaslukko();
    ASSERT_TRUE(merkki().has_value());
    EXPECT_EQ(merkki()->Kone, QStringLiteral("luokka-12"));
    QFile::remove(Lukkotiedosto(data));
    Päivitä_oppilaslukko();
    ASSERT_TRUE(merkki().has_value());
    EXPECT_EQ(merkki()->Prosessi, ::getpid());
}

// Something else at the mark's place would silence every warning: the login
// is told that the check could not be made.
TEST_F(Oppilaslukko, AFolderAtTheMarksPlaceIsTold) {
    ASSERT_TRUE(QDir().mkpath(Lukkotiedosto(data)));
    const auto tulos = Lukitse_oppilastiedosto(data);
    EXPECT_FALSE(tulos.Toinen.has_value());
    EXPECT_TRUE(tulos.Virhe.contains(QStringLiteral("kansio"))) << tulos.Virhe.toStdString();
    const QString teksti = Lukko_ei_käytössä_teksti(data, tulos.Virhe);
    EXPECT_TRUE(teksti.contains(Lukkotiedosto(data)));
}

// The host name is the mark writer's choice: the warning shows it as plain
// characters, without line breaks.
TEST_F(Oppilaslukko, TheWarningShowsTheHostNameAsItIs) {
    Oppilaslukko_t l{QStringLiteral("<b>luokka\r12</b>"), 4242, platform::clock().now()};
    const QString teksti = Käytössä_muualla_teksti(l);
    EXPECT_TRUE(teksti.contains(QStringLiteral("kone <b>luokka?12</b>,"))) << teksti.toStdString();
}

} // namespace
