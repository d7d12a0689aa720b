#pragma once
// The desktop's message bus, which the toolkit asks for at start (the
// accessibility bridge looks for a screen reader on it).

#include <QProcessEnvironment>
#include <QString>

namespace platform {

// Where the bus library looks for its launcher before it searches PATH.
inline constexpr const char* kBusLauncher = "/usr/bin/dbus-launch";

// True when no session bus can be reached from this environment: no bus
// address is given, there is no bus socket in the runtime folder, and the
// launcher the bus library would start one with is installed neither at
// `installedLauncher` nor on PATH.
bool sessionBusUnreachable(const QProcessEnvironment& env,
                           const QString& installedLauncher = QString::fromLatin1(kBusLauncher));

// Without a session bus (a bare X server, a build machine) the bus library
// would still fork the whole process at start to look for its launcher,
// only to fail: about 8 ms before the first window, more in a big process,
// and every page the program writes afterwards faults once more. When the bus
// is unreachable anyway, this process and what it starts are told there is
// none. Call before the application object is made.
void skipUnreachableSessionBus();

} // namespace platform
