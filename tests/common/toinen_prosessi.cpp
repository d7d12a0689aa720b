/*
 * Gives a test what it needs to run a second process: a copy of its own environment with leak
 * detection turned off, and a private X server that reports its display number on standard output.
 */
#include "toinen_prosessi.h"

#include <QByteArray>
#include <QStandardPaths>
#include <QStringList>

namespace testing_support {

QProcessEnvironment Toisen_prosessin_ympäristö() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    // Appended after a colon, so options already set stay: "a=1" becomes "a=1:detect_leaks=0".
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               (asan.isEmpty() ? asan : asan + u':') + QStringLiteral("detect_leaks=0"));
    return env;
}

QString Käynnistä_Xvfb(QProcess& x, const QString& näytön_koko) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) return {};
    x.setProgram(xvfb);
    x.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                    QStringLiteral("0"), näytön_koko, QStringLiteral("-nolisten"),
                    QStringLiteral("tcp")});
    x.start();
    if (!x.waitForStarted(10000)) return {};
    QByteArray rivi;
    // The number may come in pieces, so reading goes on until the newline; each wait has its own
    // 30 s.
    while (!rivi.endsWith('\n') && x.waitForReadyRead(30000))
        rivi += x.readAllStandardOutput();
    return QString::fromLatin1(rivi.trimmed());
}

} // namespace testing_support
