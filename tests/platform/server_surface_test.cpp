// A window made ready ahead as the main menu is has its store read by a real
// X server band by band; shown, it is drawn as it should be. A window
// resized before it was ready stops being read, with no error from the server.
#include "toinen_prosessi.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

TEST(ServerStore, AStoreMadeAheadIsReadByTheServerAndTheWindowShowsAsDrawn) {
#ifndef OPSARO_PALVELIMEN_PINTA
    GTEST_SKIP() << "built without the XCB library";
#else
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it)";
    QProcess x;
    const QString näyttö = testing_support::Käynnistä_Xvfb(x, QStringLiteral("800x600x24"));
    ASSERT_FALSE(näyttö.isEmpty()) << "the X server named no display";

    QProcess ikkunat;
    QProcessEnvironment env = testing_support::Toisen_prosessin_ympäristö();
    env.insert(QStringLiteral("DISPLAY"), u':' + näyttö);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    ikkunat.setProcessEnvironment(env);
    ikkunat.start(QStringLiteral(OPSARO_PALVELIMEN_PINTA));
    ASSERT_TRUE(ikkunat.waitForFinished(60000));
    x.kill();
    x.waitForFinished(10000);
    ASSERT_EQ(ikkunat.exitCode(), 0) << ikkunat.readAllStandardError().toStdString();
    const QString tuloste = QString::fromUtf8(ikkunat.readAllStandardOutput());
    // Made ready whole: the server read every row of the 600-row store, and
    // the window is on the screen in its colour.
    // Resized after three steps (the store's first band read): made ready no
    // further, no row read after it, and still drawn in its colour.
    EXPECT_EQ(tuloste.toStdString(), "koko luettu 600 #00a000\n"
                                     "kesken loppui 1\n"
                                     "kesken luettu 64 #0000c8\n"
                                     "virheita 0\n");
#endif
}

} // namespace
