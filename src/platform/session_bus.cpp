/*
 * Judges from environment variables and file checks alone, without connecting to anything, whether
 * a session bus could be had, and records a negative answer in this process's own environment.
 */
#include "platform/session_bus.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {

bool isExecutable(const QString& path) {
    // Links are followed, so a link to a launcher counts; a folder with its execute bit set does
    // not.
    const QFileInfo f(path);
    return f.isFile() && f.isExecutable();
}

} // namespace

bool sessionBusUnreachable(const QProcessEnvironment& env, const QString& installedLauncher) {
    // An address already set is taken untried, even the one written below, so a second call
    // changes nothing.
    if (!env.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")).isEmpty()) return false;
    const QString runtime = env.value(QStringLiteral("XDG_RUNTIME_DIR"));
    // The per-user bus of a desktop session; whether it answers is the bus
    // library's to find out.
    if (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"))) return false;
    if (isExecutable(installedLauncher)) return false;
    // An unset PATH gives an empty list, and the answer is then true.
    const QStringList kansiot =
        env.value(QStringLiteral("PATH")).split(QDir::listSeparator(), Qt::SkipEmptyParts);
    for (const QString& kansio : kansiot)
        if (isExecutable(kansio + QStringLiteral("/dbus-launch"))) return false;
    return true;
}

void skipUnreachableSessionBus() {
    if (sessionBusUnreachable(QProcessEnvironment::systemEnvironment()))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

} // namespace platform
