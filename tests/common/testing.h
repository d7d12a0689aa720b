#pragma once
// Shared test helpers: an observable process end, scripted message boxes and
// temporary installations built with the data builder.
#include "platform/files.h"
#include "platform/messagebox.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <optional>
#include <vector>

#include <signal.h>
#include <sys/resource.h>

namespace testing_support {

// Thrown by the test exit handler instead of ending the process.
struct ProcessEnded {
    int code;
};

// The exit code when the call ends the process; nothing when it returns.
template <typename F> std::optional<int> exitCodeOf(F&& f) {
    try {
        f();
        return std::nullopt;
    } catch (const ProcessEnded& e) {
        return e.code;
    }
}

// Records every message box and answers from a script (the first button when
// the script is empty). Installed for its lifetime.
class FakeMessages : public platform::MessageService {
  public:
    struct Shown {
        QString text;
        QString title;
        platform::MsgButtons buttons;
        platform::MsgIcon icon;
    };
    FakeMessages() { platform::setMessageService(this); }
    ~FakeMessages() override { platform::setMessageService(nullptr); }
    platform::MsgResult show(const QString& text, const QString& title,
                             platform::MsgButtons buttons, platform::MsgIcon icon) override;
    void answer(platform::MsgResult r) { answers.push_back(r); }
    std::vector<Shown> shown;
    std::deque<platform::MsgResult> answers;
};

// Makes file steps fail as the system would, inside the platform's own
// reads and writes. Installed for its lifetime.
class FileFaultScript : public platform::FileFaults {
  public:
    FileFaultScript() { platform::setFileFaults(this); }
    ~FileFaultScript() override { platform::setFileFaults(nullptr); }
    // The step fails with the error number for paths that start with the
    // prefix, the given number of times (negative: every time).
    void fail(platform::FileStep step, const QString& prefix, int error, int times = -1) {
        rules.push_back({step, prefix, error, times});
    }
    int fault(platform::FileStep step, const QString& path) override;
    int failures = 0;

  private:
    struct Rule {
        platform::FileStep step;
        QString prefix;
        int error;
        int times;
    };
    std::vector<Rule> rules;
};

// Records the system calls of the platform's own reads and writes as they are
// made. Installed for its lifetime.
class FileCallLog : public platform::FileCallWatcher {
  public:
    FileCallLog() { platform::setFileCallWatcher(this); }
    ~FileCallLog() override { platform::setFileCallWatcher(nullptr); }
    void made(platform::FileStep step, const QString& path, bool succeeded) override {
        calls.push_back({step, path, succeeded});
    }
    // What reached the file, in order: the calls on the file, on a temporary
    // file beside it ("<file>.tmp~…") and the folder sync right after its
    // rename; a run of one step is told once ("open write sync close rename
    // sync-folder"), a failed call is marked "!".
    QString steps(const QString& file) const;

    struct Call {
        platform::FileStep step;
        QString path;
        bool succeeded;
    };
    std::vector<Call> calls;
};

// A real write failure in the kernel: files may not grow past the limit, so
// a write beyond it fails (EFBIG) as on a full disk. Restored on destruction.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();

  private:
    rlimit saved_{};
    struct sigaction savedSignal_ {};
};

// OPSARO_TAYSI_LEVY may name an empty folder on a small file system of its
// own (a tmpfs of a megabyte): the real disk-full tests run there. Empty
// when it is not set.
QString fullDiskFolder();
// Fills the file system of the folder with a file of that name until a
// write fails for want of space; removed on destruction.
class DiskFiller {
  public:
    explicit DiskFiller(const QString& path);
    ~DiskFiller();
    bool full() const { return full_; }

  private:
    QString path_;
    bool full_ = false;
};

// Writes a file, making its folders.
void writeFile(const QString& path, const QByteArray& data);
// The bytes of a file; throws when it cannot be read.
QByteArray readFile(const QString& path);
// Writes UTF-8 text as a 1252 data text with CR LF line ends, enciphered or plain.
void writeDataText(const QString& path, const QString& text, bool enciphered);
// Copies the files under a folder into another, keeping their sub-folders;
// top-level entries named in skip stay behind.
void copyFolder(const QString& from, const QString& to, const QStringList& skip = {});

} // namespace testing_support
