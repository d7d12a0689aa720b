/*
 * Lets tests script the answers of message boxes, provoke file errors and see which file steps
 * were made. Errors come either from rules, where the first fitting one supplies the error number,
 * or from the system itself through a size limit or a filled disk. The recorded calls are folded
 * into one short line of text for comparison. The helpers for test files throw when a file cannot
 * be opened or copied, so a test does not go on without its data.
 */
#include "testing.h"

#include "builder/builder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace testing_support {

platform::MsgResult FakeMessages::show(const QString& text, const QString& title,
                                       platform::MsgButtons buttons, platform::MsgIcon icon) {
    shown.push_back({text, title, buttons, icon});
    // A scripted answer is used up in order and returned even when the buttons shown do not offer
    // it.
    if (!answers.empty()) {
        const auto r = answers.front();
        answers.pop_front();
        return r;
    }
    switch (buttons) {
    case platform::MsgButtons::YesNo:
    case platform::MsgButtons::YesNoCancel:
        return platform::MsgResult::Yes;
    case platform::MsgButtons::RetryCancel:
        return platform::MsgResult::Retry;
    case platform::MsgButtons::AbortRetryIgnore:
        return platform::MsgResult::Abort;
    default:
        return platform::MsgResult::Ok;
    }
}

int FileFaultScript::fault(platform::FileStep step, const QString& path) {
    for (Rule& r : rules) {
        // Rules are tried in the order they were added. One whose count has reached 0 is passed
        // over, so a later rule for the same step can take its turn.
        if (r.step != step || !path.startsWith(r.prefix) || r.times == 0) continue;
        // A negative count is left as it is and never runs out.
        if (r.times > 0) --r.times;
        ++failures;
        return r.error;
    }
    return 0;
}

QString FileCallLog::steps(const QString& file) const {
    const QString folder = QFileInfo(file).path();
    QStringList s;
    bool renamed = false; // the call before was this file's rename
    for (const Call& c : calls) {
        const bool own = c.path == file || c.path.startsWith(file + QStringLiteral(".tmp~"));
        const bool folderSync =
            renamed && c.step == platform::FileStep::SyncFolder && c.path == folder;
        // Set after folderSync has read the old value and before foreign calls are skipped: a call
        // on another file between the rename and the folder sync therefore breaks the link.
        renamed = own && c.step == platform::FileStep::Rename;
        if (!own && !folderSync) continue;
        QString name;
        switch (c.step) {
        case platform::FileStep::Open:
            name = QStringLiteral("open");
            break;
        case platform::FileStep::Read:
            name = QStringLiteral("read");
            break;
        case platform::FileStep::Write:
            name = QStringLiteral("write");
            break;
        case platform::FileStep::Sync:
            name = QStringLiteral("sync");
            break;
        case platform::FileStep::Close:
            name = QStringLiteral("close");
            break;
        case platform::FileStep::Rename:
            name = QStringLiteral("rename");
            break;
        case platform::FileStep::SyncFolder:
            name = QStringLiteral("sync-folder");
            break;
        case platform::FileStep::Remove:
            name = QStringLiteral("remove");
            break;
        }
        // The mark goes on before the comparison, so two good writes and a failed one read "write
        // write!".
        if (!c.succeeded) name += u'!';
        if (s.isEmpty() || s.last() != name) s << name;
    }
    return s.join(u' ');
}

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    // SIGXFSZ would end the process by default; once it is ignored, the write returns an error
    // instead.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &savedSignal_);
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limit = saved_;
    // Only the soft limit is lowered. The hard one stays, so the destructor may raise the soft
    // limit again without privileges.
    limit.rlim_cur = bytes;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
        throw std::runtime_error("cannot limit the file size");
}

FileSizeLimit::~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::sigaction(SIGXFSZ, &savedSignal_, nullptr);
}

QString fullDiskFolder() {
    return qEnvironmentVariable("OPSARO_TAYSI_LEVY");
}

DiskFiller::DiskFiller(const QString& path) : path_(path) {
    QFile f(path);
    // Unbuffered, so that a full disk shows at the write that hits it and not at a later flush. If
    // the file cannot be opened, full() stays false.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
    const QByteArray block(4096, 'x');
    for (int i = 0; i < 1 << 20; ++i) {
        if (f.write(block) != block.size()) break;
    }
    // Whatever space is left is smaller than a block: fill it byte by byte.
    while (f.write("x", 1) == 1) {
    }
    full_ = f.error() != QFileDevice::NoError;
}

DiskFiller::~DiskFiller() {
    QFile::remove(path_);
}

void writeFile(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write test file");
    f.write(data);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read test file");
    return f.readAll();
}

void copyFolder(const QString& from, const QString& to, const QStringList& skip) {
    const QDir source(from);
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = source.relativeFilePath(file);
        // Only the first part of the relative path counts: skipping "a" leaves out "a/b.txt" but
        // keeps "b/a/c.txt".
        if (skip.contains(relative.section(u'/', 0, 0))) continue;
        const QString target = to + u'/' + relative;
        QDir().mkpath(QFileInfo(target).path());
        // QFile::copy does not overwrite, so a target file that already exists throws as well.
        if (!QFile::copy(file, target)) throw std::runtime_error("cannot copy test file");
    }
    // The iterator above yields files only, so empty top-level folders are made here. Empty
    // folders further down are not carried over.
    for (const QString& folder : source.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (!skip.contains(folder)) QDir().mkpath(to + u'/' + folder);
}

void writeDataText(const QString& path, const QString& text, bool enciphered) {
    writeFile(path, enciphered ? builder::encipheredDataText(text) : builder::dataText(text));
}

} // namespace testing_support
