#include "nayttokoko.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>

namespace testing_support {

namespace {
constexpr char kMuuttuja[] = "OPSARO_NAYTTO";

QString kokoTekstinä(QSize koko) {
    return QStringLiteral("%1x%2").arg(koko.width()).arg(koko.height());
}
} // namespace

::testing::AssertionResult Aja_näytöllä(const QString& testi, QSize koko) {
    QTemporaryDir kansio;
    const QString asetukset = kansio.path() + QStringLiteral("/naytto.json");
    QFile f(asetukset);
    if (!f.open(QIODevice::WriteOnly)) return ::testing::AssertionFailure() << "no screen file";
    f.write(QStringLiteral(R"({"screens":[{"name":"N","x":0,"y":0,"width":%1,"height":%2,)"
                           R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})")
                .arg(koko.width())
                .arg(koko.height())
                .toUtf8());
    f.close();
    QProcess ohjelma;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"),
               QStringLiteral("offscreen:configfile=") + asetukset);
    env.insert(QString::fromLatin1(kMuuttuja), kokoTekstinä(koko));
    // The run is one test, whatever shard or filter this run has.
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    env.remove(QStringLiteral("GTEST_FILTER"));
    ohjelma.setProcessEnvironment(env);
    ohjelma.setProcessChannelMode(QProcess::MergedChannels);
    ohjelma.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=") + testi});
    if (!ohjelma.waitForFinished(600000))
        return ::testing::AssertionFailure() << kokoTekstinä(koko).toStdString() << ": no end";
    const QString tuloste = QString::fromUtf8(ohjelma.readAll());
    if (ohjelma.exitStatus() != QProcess::NormalExit || ohjelma.exitCode() != 0 ||
        !tuloste.contains(QStringLiteral("[  PASSED  ] 1 test")))
        return ::testing::AssertionFailure() << kokoTekstinä(koko).toStdString() << ":\n"
                                             << tuloste.toStdString();
    return ::testing::AssertionSuccess();
}

QSize Pyydetty_näyttö() {
    const QString pyydetty = qEnvironmentVariable(kMuuttuja);
    if (pyydetty.isEmpty()) return {};
    const QStringList osat = pyydetty.split(u'x');
    const QSize koko(osat.value(0).toInt(), osat.value(1).toInt());
    const QScreen* s = QGuiApplication::primaryScreen();
    EXPECT_TRUE(s && s->geometry().size() == koko)
        << "the screen is not " << pyydetty.toStdString();
    return koko;
}

} // namespace testing_support
