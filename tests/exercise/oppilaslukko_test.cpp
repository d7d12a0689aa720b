// The mark of a learner logged in: which machine's process has the record
// open. Machines cloned from one image share their host name.
#include "exercise/oppilaslukko.h"

#include "common/testing.h"
#include "platform/clock.h"
#include "platform/process.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>

#include <unistd.h>

using namespace exercise;

namespace {

class Kirjautumismerkki : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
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
    exercise::Oppilaslukko lukko;
};

TEST_F(Kirjautumismerkki, ACloneWithTheSameHostNameIsAnotherMachine) {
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
TEST_F(Kirjautumismerkki, ACloneOfTheSameProcessNumberIsWarnedOfAndItsMarkKept) {
    kirjoitaMerkki(klooni(::getpid(), 60));
    const auto tulos = lukko.Lukitse_oppilastiedosto(data);
    ASSERT_TRUE(tulos.Toinen.has_value());
    EXPECT_TRUE(tulos.Virhe.isEmpty());
    kirjoitaMerkki(klooni(::getpid(), 0));
    lukko.Vapauta_oppilaslukko();
    ASSERT_TRUE(merkki().has_value());
    EXPECT_FALSE(merkki()->Käynnistys.isEmpty());
    EXPECT_NE(merkki()->Käynnistys, Oma_lukko().Käynnistys);
}

// After a save the mark is renewed only while it is this copy's: another
// copy that logged in meanwhile keeps the mark, so the next login is warned
// of that one. A mark gone (the other logged out) is made again.
TEST_F(Kirjautumismerkki, ASaveDoesNotTakeTheMarkFromTheCopyThatLoggedInSince) {
    ASSERT_FALSE(lukko.Lukitse_oppilastiedosto(data).Toinen.has_value());
    const Oppilaslukko_t toinen{QStringLiteral("luokka-12"), 4242,
                                platform::clock().now().addSecs(-5)};
    kirjoitaMerkki(toinen);
    lukko.Päivitä_oppilaslukko();
    ASSERT_TRUE(merkki().has_value());
    EXPECT_EQ(merkki()->Kone, QStringLiteral("luokka-12"));
    QFile::remove(Lukkotiedosto(data));
    lukko.Päivitä_oppilaslukko();
    ASSERT_TRUE(merkki().has_value());
    EXPECT_EQ(merkki()->Prosessi, ::getpid());
}

// Something else at the mark's place would silence every warning: the login
// is told that the check could not be made.
TEST_F(Kirjautumismerkki, AFolderAtTheMarksPlaceIsTold) {
    ASSERT_TRUE(QDir().mkpath(Lukkotiedosto(data)));
    const auto tulos = lukko.Lukitse_oppilastiedosto(data);
    EXPECT_FALSE(tulos.Toinen.has_value());
    EXPECT_TRUE(tulos.Virhe.contains(QStringLiteral("kansio"))) << tulos.Virhe.toStdString();
    const QString teksti = Lukko_ei_käytössä_teksti(data, tulos.Virhe);
    EXPECT_TRUE(teksti.contains(Lukkotiedosto(data)));
}

// The host name is the mark writer's choice: the warning shows it as plain
// characters, without line breaks.
TEST_F(Kirjautumismerkki, TheWarningShowsTheHostNameAsItIs) {
    Oppilaslukko_t l{QStringLiteral("<b>luokka\r12</b>"), 4242, platform::clock().now()};
    const QString teksti = Käytössä_muualla_teksti(l);
    EXPECT_TRUE(teksti.contains(QStringLiteral("kone <b>luokka?12</b>,"))) << teksti.toStdString();
}

// A mark is read only whole: a text that lacks a field or holds no process
// number of a process is no mark (the login then warns of nothing).
TEST_F(Kirjautumismerkki, OnlyAWholeMarkIsRead) {
    const Oppilaslukko_t oma = Oma_lukko();
    const auto luettu = Lue_lukko(Kirjoita_lukko(oma));
    ASSERT_TRUE(luettu.has_value());
    EXPECT_EQ(luettu->Kone, oma.Kone);
    EXPECT_EQ(luettu->Prosessi, oma.Prosessi);
    EXPECT_EQ(luettu->Aika.toSecsSinceEpoch(), oma.Aika.toSecsSinceEpoch());
    const struct {
        const char* mitä;
        const char* teksti;
        bool luetaan;
    } tapaukset[] = {
        {"every field", "kone=luokka-3\nprosessi=42\naika=2026-12-16T10:00:00Z\n", true},
        {"fields in another order, lines with CR",
         "aika=2026-12-16T10:00:00Z\r\nprosessi=42\r\nkone=luokka-3\r\n", true},
        {"no host", "prosessi=42\naika=2026-12-16T10:00:00Z\n", false},
        {"an empty host", "kone=\nprosessi=42\naika=2026-12-16T10:00:00Z\n", false},
        {"no process", "kone=luokka-3\naika=2026-12-16T10:00:00Z\n", false},
        {"process 0", "kone=luokka-3\nprosessi=0\naika=2026-12-16T10:00:00Z\n", false},
        {"a negative process", "kone=luokka-3\nprosessi=-5\naika=2026-12-16T10:00:00Z\n", false},
        {"a process that is no number", "kone=luokka-3\nprosessi=x42\naika=2026-12-16T10:00:00Z\n",
         false},
        {"no time", "kone=luokka-3\nprosessi=42\n", false},
        {"a time that is none", "kone=luokka-3\nprosessi=42\naika=eilen\n", false},
        {"nothing", "", false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.mitä);
        const auto l = Lue_lukko(QByteArray(t.teksti));
        EXPECT_EQ(l.has_value(), t.luetaan);
        if (l && t.luetaan) {
            EXPECT_EQ(l->Kone, QStringLiteral("luokka-3"));
            EXPECT_EQ(l->Prosessi, 42);
        }
    }
}

// Another machine's mark counts for two hours after its last save: a
// machine switched off without logging out warns no one after that.
TEST_F(Kirjautumismerkki, AnotherMachinesMarkCountsForTwoHoursAfterItsLastSave) {
    const QDateTime nyt = platform::clock().now();
    const struct {
        std::int64_t ikä_s;
        bool voimassa;
    } tapaukset[] = {{0, true},
                     {60, true},
                     {Lukon_vanhenemisaika_s - 1, true},
                     {Lukon_vanhenemisaika_s, false},
                     {Lukon_vanhenemisaika_s + 1, false},
                     // A clock of the other machine a little ahead.
                     {-30, true}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.ikä_s);
        const Oppilaslukko_t toinen{QStringLiteral("luokka-12"), 4242, nyt.addSecs(-t.ikä_s)};
        EXPECT_EQ(Lukko_voimassa(toinen, nyt), t.voimassa);
    }
    // This process's own mark never warns of itself.
    EXPECT_FALSE(Lukko_voimassa(Oma_lukko(), nyt));
}

// The second login's view of the file: the first login makes the mark and
// is warned of nobody; a login while another machine's fresh mark is there
// is warned of that machine and takes the mark over; a stale one is taken
// over without a warning.
TEST_F(Kirjautumismerkki, ALoginIsWarnedOnlyOfAFreshMarkOfAnotherCopyAndTakesTheMarkOver) {
    const QDateTime nyt = platform::clock().now();
    const struct {
        const char* mitä;
        std::optional<Oppilaslukko_t> ennen;
        bool varoitetaan;
    } tapaukset[] = {
        {"no mark", std::nullopt, false},
        {"another machine's fresh mark",
         Oppilaslukko_t{QStringLiteral("luokka-12"), 4242, nyt.addSecs(-600)}, true},
        {"another machine's stale mark",
         Oppilaslukko_t{QStringLiteral("luokka-12"), 4242, nyt.addSecs(-3 * 3600)}, false},
        {"a crashed process's mark of this machine",
         [&] {
             Oppilaslukko_t l = Oma_lukko();
             l.Prosessi = 999999999;
             return l;
         }(),
         false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.mitä);
        QFile::remove(Lukkotiedosto(data));
        if (t.ennen) kirjoitaMerkki(*t.ennen);
        const auto tulos = lukko.Lukitse_oppilastiedosto(data);
        EXPECT_TRUE(tulos.Virhe.isEmpty()) << tulos.Virhe.toStdString();
        ASSERT_EQ(tulos.Toinen.has_value(), t.varoitetaan);
        if (t.varoitetaan) {
            EXPECT_EQ(tulos.Toinen->Kone, t.ennen->Kone);
        }
        ASSERT_TRUE(merkki().has_value());
        EXPECT_EQ(merkki()->Prosessi, ::getpid());
        EXPECT_EQ(merkki()->Kone, Oma_lukko().Kone);
        // The logout takes this process's mark away.
        lukko.Vapauta_oppilaslukko();
        EXPECT_FALSE(QFile::exists(Lukkotiedosto(data)));
    }
}

// A change of learner moves the mark: the first learner's file is free for
// a login elsewhere. The logout leaves a mark another copy took meanwhile.
TEST_F(Kirjautumismerkki, AChangeOfLearnerReleasesTheFirstMarkAndALogoutKeepsAnothersMark) {
    const QString toinen_data = dir.filePath(QStringLiteral("TOINEN.DAT"));
    ASSERT_FALSE(lukko.Lukitse_oppilastiedosto(data).Toinen.has_value());
    ASSERT_TRUE(QFile::exists(Lukkotiedosto(data)));
    ASSERT_FALSE(lukko.Lukitse_oppilastiedosto(toinen_data).Toinen.has_value());
    EXPECT_FALSE(QFile::exists(Lukkotiedosto(data)));
    EXPECT_TRUE(QFile::exists(Lukkotiedosto(toinen_data)));
    // Another machine logs in as the second learner meanwhile.
    const Oppilaslukko_t muualla{QStringLiteral("luokka-12"), 4242, platform::clock().now()};
    testing_support::writeFile(Lukkotiedosto(toinen_data), Kirjoita_lukko(muualla));
    lukko.Vapauta_oppilaslukko();
    const auto jäi = [&] {
        QFile f(Lukkotiedosto(toinen_data));
        return f.open(QIODevice::ReadOnly) ? Lue_lukko(f.readAll()) : std::nullopt;
    }();
    ASSERT_TRUE(jäi.has_value());
    EXPECT_EQ(jäi->Kone, QStringLiteral("luokka-12"));
}

// A mark that cannot be written is told with the system's reason, so the
// learner knows that no second login will be warned.
TEST_F(Kirjautumismerkki, AMarkThatCannotBeWrittenIsTold) {
    testing_support::FileFaultScript viat;
    viat.fail(platform::FileStep::Rename, Lukkotiedosto(data), ENOSPC);
    const auto tulos = lukko.Lukitse_oppilastiedosto(data);
    EXPECT_GT(viat.failures, 0);
    EXPECT_FALSE(tulos.Toinen.has_value());
    EXPECT_TRUE(tulos.Virhe.startsWith(QStringLiteral("sitä ei voitu kirjoittaa")))
        << tulos.Virhe.toStdString();
    EXPECT_FALSE(QFile::exists(Lukkotiedosto(data)));
    // Nothing is held: a later release removes nothing of anyone's.
    testing_support::writeFile(
        Lukkotiedosto(data),
        Kirjoita_lukko({QStringLiteral("luokka-12"), 4242, platform::clock().now()}));
    lukko.Vapauta_oppilaslukko();
    EXPECT_TRUE(QFile::exists(Lukkotiedosto(data)));
}

// The mark goes with its holder (a new session, the end of the run), and a
// process end after that removes nothing: another copy may have the mark by
// then. A process end while the mark is held removes it.
TEST_F(Kirjautumismerkki, TheMarkGoesWithItsHolderAndAtAProcessEnd) {
    {
        exercise::Oppilaslukko pitäjä;
        ASSERT_FALSE(pitäjä.Lukitse_oppilastiedosto(data).Toinen.has_value());
        ASSERT_TRUE(QFile::exists(Lukkotiedosto(data)));
    }
    EXPECT_FALSE(QFile::exists(Lukkotiedosto(data)));
    const Oppilaslukko_t muualla{QStringLiteral("luokka-12"), 4242, platform::clock().now()};
    testing_support::writeFile(Lukkotiedosto(data), Kirjoita_lukko(muualla));
    platform::runProcessEndSteps();
    EXPECT_TRUE(QFile::exists(Lukkotiedosto(data)));

    QFile::remove(Lukkotiedosto(data));
    ASSERT_FALSE(lukko.Lukitse_oppilastiedosto(data).Toinen.has_value());
    platform::runProcessEndSteps();
    EXPECT_FALSE(QFile::exists(Lukkotiedosto(data)));
    EXPECT_TRUE(lukko.Pidetty().isEmpty());
}

} // namespace
