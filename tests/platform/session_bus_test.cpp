// Whether the program may tell the bus library there is no session bus.
#include "platform/session_bus.h"
#include "testing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using platform::sessionBusUnreachable;

namespace {

// An executable script of the name in the folder.
void ohjelma(const QString& kansio, const QString& nimi) {
    const QString polku = kansio + '/' + nimi;
    testing_support::writeFile(polku, "#!/bin/sh\nexit 1\n");
    QFile::setPermissions(polku, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                     QFileDevice::ExeOwner);
}

// A listening socket at the path, as a desktop session's bus has.
int väylä(const QString& polku) {
    const int s = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un osoite{};
    osoite.sun_family = AF_UNIX;
    const QByteArray nimi = QFile::encodeName(polku);
    std::memcpy(osoite.sun_path, nimi.constData(), std::min<size_t>(nimi.size(), 100));
    if (bind(s, reinterpret_cast<sockaddr*>(&osoite), sizeof osoite) != 0 || listen(s, 1) != 0) {
        close(s);
        return -1;
    }
    return s;
}

} // namespace

// Each way the bus library could still reach or start a bus keeps the
// environment as it is; only with none of them is the bus unreachable.
TEST(Istuntoväylä, UnreachableOnlyWithNoAddressNoSocketAndNoLauncher) {
    QTemporaryDir ajo, tyhjä, käynnistin, muu;
    ohjelma(käynnistin.path(), "dbus-launch");
    ohjelma(muu.path(), "dbus-daemon");
    const QString eiAsennettu = tyhjä.filePath("dbus-launch");
    const QString asennettu = käynnistin.filePath("dbus-launch");

    const auto ympäristö = [&](const QString& osoite, const QString& polku) {
        QProcessEnvironment env;
        if (!osoite.isNull()) env.insert("DBUS_SESSION_BUS_ADDRESS", osoite);
        env.insert("XDG_RUNTIME_DIR", ajo.path());
        env.insert("PATH", polku);
        return env;
    };
    const QString ilman = tyhjä.path() + ':' + muu.path();
    const QString kanssa = tyhjä.path() + "::" + käynnistin.path();
    struct Tapaus {
        const char* mikä;
        QProcessEnvironment env;
        QString launcher;
        bool saavuttamaton;
    };
    const Tapaus tapaukset[] = {
        {"nothing at all", ympäristö({}, ilman), eiAsennettu, true},
        {"an empty address", ympäristö("", ilman), eiAsennettu, true},
        {"an address", ympäristö("unix:path=/nowhere", ilman), eiAsennettu, false},
        {"the launcher installed", ympäristö({}, ilman), asennettu, false},
        {"the launcher on PATH", ympäristö({}, kanssa), eiAsennettu, false},
        {"no PATH", [&] { auto e = ympäristö({}, ilman); e.remove("PATH"); return e; }(),
         eiAsennettu, true},
        {"no runtime folder", [&] { auto e = ympäristö({}, ilman); e.remove("XDG_RUNTIME_DIR"); return e; }(),
         eiAsennettu, true},
    };
    for (const Tapaus& t : tapaukset)
        EXPECT_EQ(sessionBusUnreachable(t.env, t.launcher), t.saavuttamaton) << t.mikä;

    // A desktop session's bus in the runtime folder.
    const int s = väylä(ajo.filePath("bus"));
    ASSERT_GE(s, 0);
    EXPECT_FALSE(sessionBusUnreachable(ympäristö({}, ilman), eiAsennettu));
    close(s);
}

// The program's own start: with no bus to reach, the process says so to the
// bus library; with a bus address given, that address is left alone.
TEST(Istuntoväylä, TheStartTellsTheBusLibraryOnlyWhenNoBusCanBeReached) {
    if (QFileInfo(QString::fromLatin1(platform::kBusLauncher)).isExecutable())
        GTEST_SKIP() << "the bus launcher is installed here";
    const QByteArray osoite = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray ajo = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray polku = qgetenv("PATH");
    QTemporaryDir kansio, tyhjä;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(kansio.path()));
    qputenv("PATH", QFile::encodeName(tyhjä.path()));

    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nowhere");
    platform::skipUnreachableSessionBus();
    EXPECT_EQ(qgetenv("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/nowhere");

    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    platform::skipUnreachableSessionBus();
    EXPECT_EQ(qgetenv("DBUS_SESSION_BUS_ADDRESS"), "disabled:");

    osoite.isNull() ? qunsetenv("DBUS_SESSION_BUS_ADDRESS")
                    : qputenv("DBUS_SESSION_BUS_ADDRESS", osoite);
    qputenv("XDG_RUNTIME_DIR", ajo);
    qputenv("PATH", polku);
}
