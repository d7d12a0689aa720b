#pragma once
// Whole-file reads and safe whole-file writes.
#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace platform {

// Reads the whole file (after the case fallback). False when it cannot be read.
bool readWholeFile(const QString& path, QByteArray& out);

// What reading a learner's file found.
enum class ReadResult {
    Ok,      // read whole
    Missing, // no such file
    Failed,  // there, but not read: an error, a symbolic link or not a plain file
};
// Reads a learner's file whole without following a symbolic link at its
// last part, and never blocks on a pipe or device planted in its place.
ReadResult readOwnFile(const QString& path, QByteArray& out);

// Writes the whole file through a temporary file "<file>.tmp~<host>~<process>~XXXXXX"
// in the same folder: every write, the sync and the close are checked, then the temporary
// file is renamed over the old one and the folder synced. Any failure removes
// the temporary file, leaves the old file as it was and returns false. A
// symbolic link at the path is replaced, never written through. Temporary
// files that an earlier failed save of this process left are removed; those of
// other writers are left alone, as another machine may be writing one now.
// A learner's file is readable and writable by the learner only (0600), or
// by the folder's group where the folder is writable by it, is not sticky
// (where every learner has an account of his own), and the file could be
// given that group (0660). On failure errno tells why.
enum class FileAccess { Public, Learner };
[[nodiscard]] bool writeFileAtomically(const QString& path, const QByteArray& data,
                                       FileAccess access = FileAccess::Public);

// The same, but only where no file is: a file that is there (or appears
// meanwhile) is kept as it is.
enum class WriteResult { Written, Exists, Failed };
[[nodiscard]] WriteResult writeNewFileAtomically(const QString& path, const QByteArray& data,
                                                 FileAccess access = FileAccess::Public);

// Creates an empty learner's file where none is, without following a link
// (see setSharedFolder). False when a file is there or it cannot be made.
[[nodiscard]] bool createNewFile(const QString& path);

// Removes a file (a link at its place, never what it leads to), below the
// shared register without following a linked folder. False (errno set) when
// not removed.
bool removeFile(const QString& path);

// Appends to a file, creating it, never through a symbolic link. A file made
// in a folder others may write in is made writable for them too (0660 in the
// folder's group, 0666 in a folder writable by all). False (errno set) when
// anything was not written.
[[nodiscard]] bool appendToFile(const QString& path, const QByteArray& data);

// True when others than its owner may write in the folder (its group or all):
// a register shared by several accounts.
bool writableByOthers(const QString& folder);

// The account this program runs as: its name, or its number without one.
QString currentUserName();

// The account that owns the file at the path (its name, or its number
// without one) when it is another account than this program's and this
// program may not read the file; empty otherwise. The last part of the path
// is not followed through a link.
QString otherAccountOwning(const QString& path);

// "<host>~<process>": the writer part of this process's temporary file names.
QString temporaryFileWriter();

// Removes the temporary files of saves (any writer's) in root and in its
// folders one level down that were last written over a minute before the
// given time: what a killed save left. Returns how many were removed.
int removeStaleTemporaries(const QString& root, const QDateTime& before);

// Makes every missing folder of the path, each with the mode and group (and
// setgid; in the shared register sticky too) of the folder it is made in, so
// the folders one learner makes in a shared register stay writable for the
// others; outside it a public folder such as /tmp hands down nothing. True
// when the folder exists afterwards.
[[nodiscard]] bool makeFolders(const QString& path);

// The register folder every learner shares. Below it the reads and writes
// above follow no symbolic link in any part of the path, so one learner
// cannot redirect another's files; a linked folder fails them. Empty: none.
void setSharedFolder(const QString& root);

// The system calls of the reads and writes above, for injecting faults.
enum class FileStep { Open, Read, Write, Sync, Close, Rename, SyncFolder, Remove };
// Tests install one to make a step fail as the system would: a non-zero
// error number fails that call with it. Nothing is installed in the program.
class FileFaults {
  public:
    virtual ~FileFaults() = default;
    virtual int fault(FileStep step, const QString& path) = 0;
};
// nullptr removes it.
void setFileFaults(FileFaults* faults);

// Tests watch those system calls as they are made: each one is told once it
// has returned, in order, with its step, its path and whether it succeeded.
// Nothing is installed in the program.
class FileCallWatcher {
  public:
    virtual ~FileCallWatcher() = default;
    virtual void made(FileStep step, const QString& path, bool succeeded) = 0;
};
// nullptr removes it.
void setFileCallWatcher(FileCallWatcher* watcher);

} // namespace platform
