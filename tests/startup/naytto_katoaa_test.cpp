// The display or the session goes away under the running program (the X
// server ends, the session manager sends SIGTERM): the program ends cleanly,
// its learner's work saved as at any other exit. A real second process on an
// X server of the test's own.
#include "demo_installation.h"
#include "testing.h"
#include "toinen_prosessi.h"

#include "exercise/oppilastiedot.h"
#include "startup/lopetus.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Reads lines from a process until one starts with the prefix; empty when it
// ends or the wait runs out first.
QString odotaRivi(QProcess& p, const QByteArray& alku, int odotus_ms) {
    QByteArray kaikki;
    QElapsedTimer kello;
    kello.start();
    while (kello.elapsed() < odotus_ms) {
        while (p.canReadLine()) {
            const QByteArray rivi = p.readLine().trimmed();
            kaikki += rivi + '\n';
            if (rivi.startsWith(alku)) return QString::fromUtf8(rivi.mid(alku.size()).trimmed());
        }
        if (p.state() == QProcess::NotRunning) break;
        p.waitForReadyRead(1000);
    }
    ADD_FAILURE() << "no line \"" << alku.toStdString() << "\"; the process wrote:\n"
                  << kaikki.toStdString() << p.readAllStandardError().toStdString();
    return {};
}

// The program started on its own X server, the demo learner logged in with
// results not yet saved.
class NayttoKatoaa : public ::testing::Test {
  protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it)";
        ASSERT_TRUE(dir.isValid());
        const QString polku = dir.path() + u'/';
        testing_support::installDemoCopy(polku,
                                         {QStringLiteral("Data"), QStringLiteral("Kuvat"),
                                          QStringLiteral("Tehtavat"), QStringLiteral("Aanet")});
        ASSERT_GT(testing_support::writeDemoLearners(polku), 0);
        const QString näyttö = testing_support::Käynnistä_Xvfb(x, QStringLiteral("1024x768x24"));
        ASSERT_FALSE(näyttö.isEmpty()) << x.readAllStandardError().toStdString();

        QProcessEnvironment env = testing_support::Toisen_prosessin_ympäristö();
        env.insert(QStringLiteral("DISPLAY"), u':' + näyttö);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
        if (äänikehys) env.insert(QStringLiteral("OPSARO_AANIKEHYS_LATAUTUU"), QStringLiteral("1"));
        ohjelma.setProcessEnvironment(env);
        ohjelma.start(QStringLiteral(OPSARO_NAYTTO_KATOAA), {"/INI:" + polku + "VelmoSO.ini"});
        ASSERT_TRUE(ohjelma.waitForStarted(10000));
        // "1" while it loads; a load already done has nothing left to wait for.
        if (äänikehys) {
            ASSERT_FALSE(odotaRivi(ohjelma, "aanikehys", 180000).isEmpty());
        }
        tiedosto = odotaRivi(ohjelma, "valmis", 180000);
        ASSERT_FALSE(tiedosto.isEmpty());
        // Nothing of this session is on disk yet.
        ASSERT_NE(exercise::Lue_oppilastietue(testing_support::readFile(tiedosto)).Apukerrat, 4242);
    }
    void TearDown() override {
        ohjelma.kill();
        ohjelma.waitForFinished(10000);
        x.kill();
        x.waitForFinished(10000);
    }

    // The program has ended below 128 with the session's results on disk
    // and its lock gone.
    void odotaTallennettuLoppu(int koodi) {
        ASSERT_TRUE(ohjelma.waitForFinished(60000)) << "the program did not end";
        EXPECT_EQ(ohjelma.exitStatus(), QProcess::NormalExit)
            << ohjelma.readAllStandardError().toStdString();
        EXPECT_EQ(ohjelma.exitCode(), koodi) << ohjelma.readAllStandardError().toStdString();
        const exercise::Oppilastietue tallennettu =
            exercise::Lue_oppilastietue(testing_support::readFile(tiedosto));
        EXPECT_EQ(tallennettu.Apukerrat, 4242);
        ASSERT_GT(tallennettu.Suorituskerrat.size(), 1u);
        EXPECT_EQ(tallennettu.Suorituskerrat[1], 77);
        EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/opsaro-saksa-2.lock")));
    }

    QTemporaryDir dir;
    QProcess x, ohjelma;
    QString tiedosto;
    // Whether the media framework is loading on the pool when the end comes.
    bool äänikehys = false;
};

// The same with the media framework still loading on the program's pool,
// as after the menu has stood a moment: the end waits for the load.
class NayttoKatoaaKehyksenLatautuessa : public NayttoKatoaa {
  protected:
    NayttoKatoaaKehyksenLatautuessa() { äänikehys = true; }
};

TEST_F(NayttoKatoaa, TheXServerEndingEndsTheProgramWithTheErrorCodeAndTheWorkSaved) {
    x.kill();
    x.waitForFinished(10000);
    odotaTallennettuLoppu(startup::Virhekoodi);
}

TEST_F(NayttoKatoaa, TheSessionsEndSignalRunsTheOrderlyExit) {
    ohjelma.terminate(); // SIGTERM, as a session manager sends it
    odotaTallennettuLoppu(0);
}

TEST_F(NayttoKatoaaKehyksenLatautuessa, TheXServerEndingWaitsForTheLoadAndSavesTheWork) {
    x.kill();
    x.waitForFinished(10000);
    odotaTallennettuLoppu(startup::Virhekoodi);
}

TEST_F(NayttoKatoaaKehyksenLatautuessa, TheSessionsEndSignalWaitsForTheLoadAndSavesTheWork) {
    ohjelma.terminate();
    odotaTallennettuLoppu(0);
}

} // namespace
