#pragma once
// A test's second process: its environment, and an X server of its own.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace testing_support {

// The test's own environment for a second process. The child's exit code is
// what is judged: the leak checker's own tracer, which stops every thread at
// the exit, is left out of it (it has crashed under load); the test programs
// check leaks themselves.
QProcessEnvironment Toisen_prosessin_ympäristö();

// Starts an X server (Xvfb) in `x`, on a free display, with one screen of
// `näytön_koko` (as "1024x768x24"); the server names the display once it is
// ready. The display's number, or empty when the server did not start or
// named none within 30 s.
QString Käynnistä_Xvfb(QProcess& x, const QString& näytön_koko);

} // namespace testing_support
