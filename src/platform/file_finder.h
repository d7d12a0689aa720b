#pragma once
// A file name asked again and again in one folder, as the login window asks
// for the learner's file on every keystroke of the name.
#include <QHashFunctions>
#include <QString>

#include <atomic>
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace platform {

// plainFileExists for a name asked again and again in one folder, as a
// field checks on every keystroke: the exact name is probed first (one
// stat); only when it is absent is the folder's listing looked into. The
// listing is made once, on another thread when prepare() is called ahead
// (then the first name asked costs one stat of the folder), and kept until
// the folder changes (looked at no more than once a second).
// Names without wildcards; the folder part is resolved as plainFileExists does.
class PlainFileFinder {
  public:
    PlainFileFinder() = default;
    ~PlainFileFinder();
    PlainFileFinder(const PlainFileFinder&) = delete;
    PlainFileFinder& operator=(const PlainFileFinder&) = delete;

    // Lists the folder on another thread, so that the first name asked that
    // is not there as typed does not wait for the listing. `listed` is
    // called on that thread each time a listing made there is done (this
    // one, and those existsNow() starts).
    void prepare(const QString& folder, std::function<void()> listed = {});
    // Waits for a listing being made when the name is not there as asked.
    bool exists(const QString& path);
    // The same answer without waiting for a listing: empty when the name is
    // not there as asked and only a listing still being made (or started
    // now, the folder having changed) can tell whether it is there in
    // another case. The `listed` call of prepare() tells when it is done.
    std::optional<bool> existsNow(const QString& path);

  private:
    // A folder's names, found case-blind as a case-blind compare matches
    // them, without making a string: the name asked is folded into a buffer
    // and looked up in one flat table. Of names that differ in case only,
    // the same one is kept each time.
    class FoldedNames {
      public:
        void add(const QString& name);
        // Makes the table, once every name is added.
        void finish();
        // The name on disk that matches `name`, or null.
        const QString* find(QStringView name) const;
        void swap(FoldedNames& other) noexcept;

      private:
        struct Entry {
            QString folded;
            QString onDisk;
            size_t hash = 0;
        };
        std::vector<Entry> entries_;
        std::vector<quint32> slots_; // index + 1 into entries_, 0 when free
        size_t seed_ = QHashSeed::globalSeed();
    };
    struct Listing {
        FoldedNames names;
        timespec modified{};
        timespec changed{};
        bool listed = false;
        // The folder changed so shortly before the listing that a change
        // just after it may carry the same time: listed again when asked.
        bool racy = false;
    };
    static Listing list(const QString& onDisk);
    std::optional<bool> look(const QString& path, bool wait);
    // Starts listing the folder on another thread.
    void listAhead(const QString& folder, const QString& onDisk);
    // Whether a listing of `folder` is being made on another thread.
    bool listingUnderWay(QStringView folder) const;
    // Takes the listing made ahead, when it is of `folder`.
    bool takeListing(QStringView folder);
    // Makes the kept listing that of `folder` as it is now. Without `wait`,
    // a new listing is made on another thread and false is returned.
    bool refresh(QStringView folder, bool wait);
    // Whether the kept listing holds `name` (case-blind) as a plain file.
    bool listed(QStringView name) const;
    // Swaps `l` in: what it replaces is left in `l`.
    void take(Listing& l);

    QString folder_;        // the folder as asked
    QString onDisk_;        // its path on disk, with a trailing separator
    QByteArray onDiskName_; // the same, encoded for the system's calls
    FoldedNames names_;
    timespec modified_{};
    timespec changed_{};
    // When the folder's times were last looked at; none when never.
    std::optional<std::chrono::steady_clock::time_point> looked_;
    bool listed_ = false;
    bool racy_ = false;
    // A listing made on another thread, of pendingFolder_: the thread fills
    // `listing` and then sets `done`. The thread is joined only when another
    // listing is asked for, when the key comes before it is done, or when the
    // finder goes, so the key that takes a finished listing waits for nothing.
    // The key that takes it frees nothing either: what it replaces is kept
    // in `spent_` until the next listing is asked for.
    struct Pending {
        Listing listing;
        std::atomic<bool> done{false};
    };
    std::unique_ptr<Pending> pending_;
    std::unique_ptr<Pending> spent_;
    std::thread worker_;
    QString pendingFolder_;
    QString pendingOnDisk_;
    QByteArray pendingOnDiskName_;
    std::function<void()> whenListed_;
};

// Tests hold back the listings made ahead: `hold` runs on the listing's
// thread before it lists the folder. Empty: nothing is held.
void setListingAheadHold(std::function<void()> hold);

} // namespace platform
