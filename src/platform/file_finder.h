#pragma once
// A file name asked again and again in one folder, as the login window asks
// for the learner's file on every keystroke of the name.
#include <QElapsedTimer>
#include <QHash>
#include <QString>

#include <ctime>

namespace platform {

// plainFileExists for a name asked again and again in one folder, as a
// field checks on every keystroke: the exact name is probed first (one
// stat); only when it is absent is the folder listed, once, and the listing
// kept until the folder changes (looked at no more than once a second).
// Names without wildcards; the folder part is resolved as plainFileExists does.
class PlainFileFinder {
  public:
    bool exists(const QString& path);

  private:
    void refresh(const QString& folder);

    QString folder_;                // the folder as asked
    QString onDisk_;                // its path on disk, with a trailing separator
    QHash<QString, QString> names_; // case-folded name -> name on disk
    timespec modified_{};
    timespec changed_{};
    QElapsedTimer looked_;
    bool listed_ = false;
};

} // namespace platform
