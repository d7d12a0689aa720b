/*
 * Runs single tests again in child processes of the same test program, each on an offscreen screen
 * of a chosen size. The parent writes a screen configuration into a temporary folder, starts the
 * child with it and passes the size along in an environment variable. The child reads that
 * variable back and checks its primary screen against it. The parent then waits for the child and
 * judges it by its exit and its printed summary.
 */
#include "nayttokoko.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

namespace testing_support {

namespace {
constexpr char kMuuttuja[] = "OPSARO_NAYTTO";

QString kokoTekstinä(QSize koko) {
    return QStringLiteral("%1x%2").arg(koko.width()).arg(koko.height());
}
} // namespace

namespace {

// One run of a test on a screen of its own, started and waited for apart so
// that several can run at once.
class Ajo {
  public:
    Ajo(QString testi, QSize koko) : testi_(std::move(testi)), koko_(koko) {}

    bool käynnistä() {
        if (!kansio_.isValid()) return false;
        const QString asetukset = kansio_.path() + QStringLiteral("/naytto.json");
        QFile f(asetukset);
        if (!f.open(QIODevice::WriteOnly)) return false;
        f.write(QStringLiteral(R"({"screens":[{"name":"N","x":0,"y":0,"width":%1,"height":%2,)"
                               R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})")
                    .arg(koko_.width())
                    .arg(koko_.height())
                    .toUtf8());
        // Closing flushes the text, so the child finds the whole file when it starts.
        f.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"),
                   QStringLiteral("offscreen:configfile=") + asetukset);
        env.insert(QString::fromLatin1(kMuuttuja), kokoTekstinä(koko_));
        // The run is one test, whatever shard or filter this run has.
        env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        env.remove(QStringLiteral("GTEST_FILTER"));
        ohjelma_.setProcessEnvironment(env);
        // Error output is merged in so that it appears in the failure text of tulos().
        ohjelma_.setProcessChannelMode(QProcess::MergedChannels);
        ohjelma_.start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--gtest_filter=") + testi_});
        // Only the screen file is vouched for here; how the process itself fared is looked at in
        // tulos().
        return true;
    }

    ::testing::AssertionResult tulos() {
        const std::string nimi = (testi_ + u' ' + kokoTekstinä(koko_)).toStdString();
        // The state is checked first because waitForFinished() returns false for a process that
        // has already ended. The wait is limited to ten minutes.
        if (ohjelma_.state() != QProcess::NotRunning && !ohjelma_.waitForFinished(600000))
            return ::testing::AssertionFailure() << nimi << ": no end";
        if (ohjelma_.error() == QProcess::FailedToStart)
            return ::testing::AssertionFailure() << nimi << ": not started";
        const QString tuloste = QString::fromUtf8(ohjelma_.readAll());
        // The exit code alone is not enough: a filter that matches no test can also end with 0, so
        // the summary must name one passed test.
        if (ohjelma_.exitStatus() != QProcess::NormalExit || ohjelma_.exitCode() != 0 ||
            !tuloste.contains(QStringLiteral("[  PASSED  ] 1 test")))
            return ::testing::AssertionFailure() << nimi << ":\n" << tuloste.toStdString();
        return ::testing::AssertionSuccess();
    }

  private:
    QString testi_;
    QSize koko_;
    QTemporaryDir kansio_;
    // Declared after the folder and so destroyed before it: the child is gone when its screen file
    // is removed.
    QProcess ohjelma_;
};

} // namespace

::testing::AssertionResult Aja_näytöllä(const QString& testi, QSize koko) {
    Ajo ajo(testi, koko);
    if (!ajo.käynnistä()) return ::testing::AssertionFailure() << "no screen file";
    return ajo.tulos();
}

std::vector<::testing::AssertionResult> Aja_näytöillä(const QStringList& testit,
                                                      const std::vector<QSize>& koot) {
    // A few at a time: each run is a whole test program of its own.
    const int kerralla = std::max(2, QThread::idealThreadCount());
    std::vector<std::unique_ptr<Ajo>> ajot;
    for (const QSize koko : koot)
        for (const QString& testi : testit)
            ajot.push_back(std::make_unique<Ajo>(testi, koko));
    std::vector<::testing::AssertionResult> tulokset;
    std::size_t aloitettu = 0;
    for (std::size_t i = 0; i < ajot.size(); ++i) {
        // The window moves with the run being waited for. With kerralla at 4, runs 0 to 3 start
        // first, and run 4 starts once the result of run 0 is in.
        while (aloitettu < ajot.size() && aloitettu < i + static_cast<std::size_t>(kerralla)) {
            // One screen file that cannot be written ends the batch, and this single failure
            // replaces the results gathered so far.
            if (!ajot[aloitettu]->käynnistä())
                return {::testing::AssertionFailure() << "no screen file"};
            ++aloitettu;
        }
        tulokset.push_back(ajot[i]->tulos());
    }
    return tulokset;
}

QSize Pyydetty_näyttö() {
    const QString pyydetty = qEnvironmentVariable(kMuuttuja);
    if (pyydetty.isEmpty()) return {};
    const QStringList osat = pyydetty.split(u'x');
    // "800x600" gives 800 and 600; a missing or unreadable part becomes 0.
    const QSize koko(osat.value(0).toInt(), osat.value(1).toInt());
    const QScreen* s = QGuiApplication::primaryScreen();
    EXPECT_TRUE(s && s->geometry().size() == koko)
        << "the screen is not " << pyydetty.toStdString();
    return koko;
}

} // namespace testing_support
