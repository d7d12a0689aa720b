#pragma once
// Resident memory, as the benchmarks report it beside each time.
#include <QFile>
#include <QList>
#include <QString>

#include <unistd.h>

namespace penkki {

// The resident memory of a process (this one when 0), in MB; -1 when it
// cannot be read.
inline double resident_mb(qint64 pid = 0) {
    QFile f(pid ? QStringLiteral("/proc/%1/statm").arg(pid) : QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QList<QByteArray> kentät = f.readAll().split(' ');
    if (kentät.size() < 2) return -1;
    return double(kentät[1].toLongLong()) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

} // namespace penkki
