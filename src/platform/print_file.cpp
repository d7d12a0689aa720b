#include "platform/print_file.h"

#include "platform/files.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>

#include <cerrno>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

QByteArray readAll(int fd) {
    struct stat st;
    if (::fstat(fd, &st) != 0 || st.st_size <= 0) return {};
    QByteArray data(static_cast<qsizetype>(st.st_size), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::pread(fd, data.data() + done, static_cast<size_t>(data.size() - done),
                                  static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return {};
        done += n;
    }
    return data;
}

// Creates path empty when no file is there; false when one is.
bool reserve(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::NewOnly);
}

// The first name from "<name>" on ("<base>_2.<suffix>", ...) that this call
// could reserve; empty when none.
QString reserveFreeName(const QString& path) {
    if (reserve(path)) return path;
    const QFileInfo f(path);
    const QString suffix = f.suffix().isEmpty() ? QString() : u'.' + f.suffix();
    for (int n = 2; n < 100; ++n) {
        const QString candidate =
            f.path() + u'/' + f.completeBaseName() + QStringLiteral("_%1").arg(n) + suffix;
        if (reserve(candidate)) return candidate;
        if (!QFileInfo::exists(candidate)) return {}; // not for want of a free name
    }
    return {};
}

} // namespace

PrintToFile::PrintToFile(QPrinter& printer, const QString& path, Target target)
    : printer_(printer), path_(path), target_(target), previous_(printer.outputFileName()) {
    if (path_.isEmpty() || printer.outputFormat() != QPrinter::PdfFormat) return;
    toFile_ = true;
    memory_ = ::memfd_create("opsaro-print", MFD_CLOEXEC);
    // Without memory for it the printer cannot start, rather than write in
    // place (or go to a real printer).
    printer_.setOutputFileName(QStringLiteral("/proc/self/fd/%1").arg(memory_));
}

PrintToFile::~PrintToFile() {
    if (memory_ >= 0) ::close(memory_);
    if (toFile_) printer_.setOutputFileName(previous_);
}

bool PrintToFile::finish(bool printed) {
    if (!toFile_) return printed;
    if (!printed || memory_ < 0) return false;
    const QByteArray pdf = readAll(memory_);
    if (pdf.isEmpty()) return false;
    QString target = path_;
    if (target_ == Target::Beside) {
        target = reserveFreeName(path_);
        if (target.isEmpty()) return false;
    }
    if (!writeFileAtomically(target, pdf)) {
        if (target_ == Target::Beside) QFile::remove(target);
        return false;
    }
    written_ = target;
    return true;
}

} // namespace platform
