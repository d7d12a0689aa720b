// One learner logged in on two desktops of a class at once: two real
// processes of the program on one register. Neither copy's save undoes what
// the other saved.
#include "demo_installation.h"
#include "testing.h"
#include "toinen_prosessi.h"

#include "exercise/oppilaslukko.h"
#include "exercise/oppilastiedot.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Reads lines from a process until one starts with the prefix, keeping every
// line read; empty when it ends or the wait runs out first.
QString odota(QProcess& p, const QByteArray& alku, QStringList& rivit, int odotus_ms = 180000) {
    QElapsedTimer kello;
    kello.start();
    while (kello.elapsed() < odotus_ms) {
        while (p.canReadLine()) {
            const QByteArray r = p.readLine().trimmed();
            rivit << QString::fromUtf8(r);
            if (r.startsWith(alku)) return QString::fromUtf8(r.mid(alku.size()).trimmed());
        }
        if (p.state() == QProcess::NotRunning) break;
        p.waitForReadyRead(1000);
    }
    ADD_FAILURE() << "no line \"" << alku.toStdString() << "\"; the process wrote:\n"
                  << rivit.join(u'\n').toStdString() << p.readAllStandardError().toStdString();
    return {};
}

class KaksiIstuntoa : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        testing_support::installDemoCopy(polku());
        ASSERT_GT(testing_support::writeDemoLearners(polku()), 0);
    }
    void TearDown() override {
        for (QProcess* p : {&a, &b}) {
            p->kill();
            p->waitForFinished(10000);
        }
    }
    QString polku() const { return dir.path() + u'/'; }
    // A desktop of its own: its own runtime folder, the same installation.
    void käynnistä(QProcess& p, const QString& nimi) {
        const QString ajo = polku() + nimi;
        ASSERT_TRUE(QDir().mkpath(ajo));
        QFile::setPermissions(ajo, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment env = testing_support::Toisen_prosessin_ympäristö();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), ajo);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(OPSARO_ISTUNTO), {"/INI:" + polku() + "VelmoSO.ini"});
        ASSERT_TRUE(p.waitForStarted(10000));
    }
    exercise::Oppilastietue tallessa() const {
        return exercise::Lue_oppilastietue(testing_support::readFile(tiedosto));
    }
    void lopeta(QProcess& p) {
        p.terminate(); // the session's end signal: the orderly exit, which saves
        ASSERT_TRUE(p.waitForFinished(60000)) << "the program did not end";
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }

    QTemporaryDir dir;
    QProcess a, b;
    QString tiedosto;
};

// Learner logs in on desktop A, then on desktop B (and is warned there). On B
// the learner finishes exercise 11 with 92.9 and quits; A, idle since its
// login but for one help use, quits after. The record keeps B's result, and
// the counts of both sessions.
TEST_F(KaksiIstuntoa, TheIdleDesktopsExitKeepsTheOthersResult) {
    QStringList rivit_a, rivit_b;
    käynnistä(a, QStringLiteral("a"));
    tiedosto = odota(a, "valmis", rivit_a);
    ASSERT_FALSE(tiedosto.isEmpty());
    const exercise::Oppilastietue alussa = tallessa();
    ASSERT_GT(alussa.Parhaat_tulokset.size(), 11u);
    ASSERT_LT(alussa.Parhaat_tulokset[11], 92);

    käynnistä(b, QStringLiteral("b"));
    ASSERT_EQ(odota(b, "valmis", rivit_b), tiedosto);
    EXPECT_TRUE(rivit_b.filter(QStringLiteral("viesti Tunnus on käytössä muualla")).size() == 1)
        << rivit_b.join(u'\n').toStdString();

    b.write("tulos 11 92.9\n");
    odota(b, "tallennettu", rivit_b);
    EXPECT_FLOAT_EQ(static_cast<float>(tallessa().Parhaat_tulokset[11]), 92.9f);
    lopeta(b);

    a.write("apu\n");
    odota(a, "ok", rivit_a);
    lopeta(a);
    rivit_a << QString::fromUtf8(a.readAllStandardOutput());

    const exercise::Oppilastietue lopussa = tallessa();
    EXPECT_FLOAT_EQ(static_cast<float>(lopussa.Parhaat_tulokset[11]), 92.9f);
    EXPECT_EQ(lopussa.Suorituskerrat[11], alussa.Suorituskerrat[11] + 1);
    EXPECT_EQ(lopussa.Apukerrat, alussa.Apukerrat + 1);
    EXPECT_EQ(lopussa.Istuntoja, alussa.Istuntoja + 2);
    // Nothing had to be replaced: A's learner is told nothing.
    EXPECT_TRUE(rivit_a.filter(QStringLiteral("viesti")).isEmpty())
        << rivit_a.join(u'\n').toStdString();
    EXPECT_FALSE(QFile::exists(exercise::Lukkotiedosto(tiedosto)));
}

} // namespace
