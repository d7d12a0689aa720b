#include "platform/file_finder.h"

#include "platform/paths.h"
#include "platform/read_only_file.h"

#include <QFile>
#include <QVarLengthArray>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <tuple>
#include <utility>

#include <dirent.h>
#include <sys/stat.h>

namespace platform {

namespace {

bool plainFileAt(const QString& path, const QString& name) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode) &&
           !name.startsWith(u'.');
}

bool sameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The folder part of a path as exists() takes it, with its trailing separator.
QString folderOf(const QString& path) {
    const QString p = normalizePath(path);
    return p.left(p.lastIndexOf(u'/') + 1);
}

QString onDiskFolder(const QString& folder) {
    return resolveCase(folder.isEmpty() ? QStringLiteral("./") : folder);
}

using Folded = QVarLengthArray<char16_t, 128>;

// `name` folded code point by code point, as a case-blind compare folds it,
// into `out`; returns the folded name's hash under `seed`. Folding and
// hashing are one pass in this file, as the first key of a name runs on cold
// caches, and every other library's page it touches costs.
size_t fold(QStringView name, size_t seed, Folded& out) {
    out.clear();
    quint64 h = 0xcbf29ce484222325ULL ^ seed;
    const auto put = [&](char16_t c) {
        out.append(c);
        h = (h ^ c) * 0x100000001b3ULL;
    };
    const qsizetype n = name.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = name[i].unicode();
        if (c < 0x80) {
            put(c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c);
            continue;
        }
        char32_t u = c;
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(name[i + 1].unicode()))
            u = QChar::surrogateToUcs4(c, name[++i].unicode());
        const char32_t f = QChar::toCaseFolded(u);
        if (QChar::requiresSurrogates(f)) {
            put(QChar::highSurrogate(f));
            put(QChar::lowSurrogate(f));
        } else {
            put(char16_t(f));
        }
    }
    return size_t(h ^ (h >> 29));
}

QStringView view(const Folded& f) {
    return QStringView(f.data(), f.size());
}

// stat() of a path. The path is encoded on the stack: a key's check runs
// on cold caches, where every other library's page it touches costs.
bool statPath(QStringView path, struct stat& st) {
    char buffer[1024];
    qsizetype n = 0;
    const qsizetype size = path.size();
    for (qsizetype i = 0; i < size; ++i) {
        char32_t c = path[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < size &&
            QChar::isLowSurrogate(path[i + 1].unicode()))
            c = QChar::surrogateToUcs4(char16_t(c), path[++i].unicode());
        else if (QChar::isSurrogate(c) || c == 0)
            return ::stat(QFile::encodeName(path.toString()).constData(), &st) == 0;
        if (n + 5 > qsizetype(sizeof buffer))
            return ::stat(QFile::encodeName(path.toString()).constData(), &st) == 0;
        if (c < 0x80) {
            buffer[n++] = char(c);
        } else if (c < 0x800) {
            buffer[n++] = char(0xc0 | (c >> 6));
            buffer[n++] = char(0x80 | (c & 0x3f));
        } else if (c < 0x10000) {
            buffer[n++] = char(0xe0 | (c >> 12));
            buffer[n++] = char(0x80 | ((c >> 6) & 0x3f));
            buffer[n++] = char(0x80 | (c & 0x3f));
        } else {
            buffer[n++] = char(0xf0 | (c >> 18));
            buffer[n++] = char(0x80 | ((c >> 12) & 0x3f));
            buffer[n++] = char(0x80 | ((c >> 6) & 0x3f));
            buffer[n++] = char(0x80 | (c & 0x3f));
        }
    }
    buffer[n] = '\0';
    return ::stat(buffer, &st) == 0;
}

// Two texts alike, compared here rather than in another library.
bool sameText(QStringView a, QStringView b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

// What tests hold the listings made ahead with.
std::function<void()> finderListingHold;

} // namespace

void PlainFileFinder::FoldedNames::add(const QString& name) {
    Folded f;
    const size_t hash = fold(name, seed_, f);
    entries_.push_back({view(f).toString(), name, hash});
}

void PlainFileFinder::FoldedNames::finish() {
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.folded, a.onDisk) < std::tie(b.folded, b.onDisk);
    });
    entries_.erase(std::unique(entries_.begin(), entries_.end(),
                               [](const Entry& a, const Entry& b) { return a.folded == b.folded; }),
                   entries_.end());
    size_t size = 8;
    while (size < 2 * entries_.size())
        size *= 2;
    slots_.assign(size, 0);
    for (size_t i = 0; i < entries_.size(); ++i) {
        size_t s = entries_[i].hash & (size - 1);
        while (slots_[s] != 0)
            s = (s + 1) & (size - 1);
        slots_[s] = quint32(i + 1);
    }
}

const QString* PlainFileFinder::FoldedNames::find(QStringView name) const {
    if (slots_.empty()) return nullptr;
    Folded f;
    const size_t h = fold(name, seed_, f);
    const size_t mask = slots_.size() - 1;
    for (size_t s = h & mask; slots_[s] != 0; s = (s + 1) & mask) {
        const Entry& e = entries_[slots_[s] - 1];
        if (e.hash == h && QStringView(e.folded) == view(f)) return &e.onDisk;
    }
    return nullptr;
}

void PlainFileFinder::FoldedNames::swap(FoldedNames& other) noexcept {
    entries_.swap(other.entries_);
    slots_.swap(other.slots_);
    std::swap(seed_, other.seed_);
}

PlainFileFinder::~PlainFileFinder() {
    if (worker_.joinable()) worker_.join();
}

void PlainFileFinder::prepare(const QString& folder, std::function<void()> listed) {
    whenListed_ = std::move(listed);
    const QString f = folderOf(withTrailingSeparator(folder) + u'x');
    if (f.isEmpty() || (listed_ && f == folder_) || (pending_ && f == pendingFolder_)) return;
    listAhead(f, onDiskFolder(f));
}

void PlainFileFinder::listAhead(const QString& folder, const QString& onDisk) {
    if (worker_.joinable()) worker_.join();
    spent_.reset();
    pendingFolder_ = folder;
    pendingOnDisk_ = onDisk;
    pendingOnDiskName_ = QFile::encodeName(pendingOnDisk_);
    pending_ = std::make_unique<Pending>();
    worker_ = std::thread(
        [d = pendingOnDisk_, p = pending_.get(), hold = finderListingHold, listed = whenListed_] {
            if (hold) hold();
            p->listing = list(d);
            p->done.store(true, std::memory_order_release);
            if (listed) listed();
        });
}

bool PlainFileFinder::listingUnderWay(QStringView folder) const {
    return pending_ && !pending_->done.load(std::memory_order_acquire) &&
           sameText(folder, pendingFolder_);
}

bool PlainFileFinder::exists(const QString& path) {
    return *look(path, true);
}

std::optional<bool> PlainFileFinder::existsNow(const QString& path) {
    return look(path, false);
}

std::optional<bool> PlainFileFinder::look(const QString& path, bool wait) {
    // Asked on every key: one pass finds the path's parts, which are views
    // of it, not copies.
    qsizetype cut = 0;
    bool backslash = false;
    bool wildcard = false;
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t c = path[i].unicode();
        if (c == u'/' || c == u'\\') {
            cut = i + 1;
            backslash = backslash || c == u'\\';
            wildcard = false;
        } else if (c == u'*' || c == u'?') {
            wildcard = true;
        }
    }
    const QString normalized = backslash ? normalizePath(path) : QString();
    const QString& p = backslash ? normalized : path;
    if (cut == p.size()) return false; // empty, or a folder
    const QStringView name = QStringView(p).mid(cut);
    if (wildcard) return plainFileExists(p);
    const QStringView folder = QStringView(p).left(cut);
    // The listing being made is waited for only when the name is not there
    // as asked, and only when the caller waits.
    const bool underWay = listingUnderWay(folder);
    // The first name asked after a listing made ahead: when the folder's
    // times are those of the listing, nothing has been made, removed or
    // renamed in it since, and the listing answers after one stat.
    if (!underWay && takeListing(folder) && listed_) {
        struct stat st {};
        looked_ = std::chrono::steady_clock::now();
        if (::stat(onDiskName_.constData(), &st) == 0 && !racy_ &&
            sameTime(st.st_mtim, modified_) && sameTime(st.st_ctim, changed_))
            return listed(name);
        looked_.reset();
    }
    struct stat st {};
    if (statPath(p, st)) return S_ISREG(st.st_mode) && !name.startsWith(u'.');
    if (underWay && !wait) return std::nullopt;
    if (!refresh(folder, wait)) return std::nullopt;
    return listed(name);
}

bool PlainFileFinder::listed(QStringView name) const {
    const QString* found = names_.find(name);
    return found && plainFileAt(onDisk_ + *found, *found);
}

PlainFileFinder::Listing PlainFileFinder::list(const QString& onDisk) {
    Listing l;
    struct stat st {};
    const QByteArray path = QFile::encodeName(onDisk);
    // A folder that is not there yet may appear later: nothing is kept.
    if (::stat(path.constData(), &st) != 0) return l;
    l.modified = st.st_mtim;
    l.changed = st.st_ctim;
    l.racy = changedJustNow(l.modified, l.changed);
    if (DIR* d = ::opendir(path.constData())) {
        while (const dirent* e = ::readdir(d)) {
            const QString n = QFile::decodeName(e->d_name);
            if (n != u"." && n != u"..") l.names.add(n);
        }
        ::closedir(d);
    }
    l.names.finish();
    l.listed = true;
    return l;
}

void PlainFileFinder::take(Listing& l) {
    names_.swap(l.names);
    modified_ = l.modified;
    changed_ = l.changed;
    listed_ = l.listed;
    racy_ = l.racy;
}

bool PlainFileFinder::takeListing(QStringView folder) {
    if (!pending_ || !sameText(folder, pendingFolder_)) return false;
    // Made ahead: waited for only when a name is asked while it is made.
    if (!pending_->done.load(std::memory_order_acquire)) worker_.join();
    folder_.swap(pendingFolder_);
    onDisk_.swap(pendingOnDisk_);
    onDiskName_.swap(pendingOnDiskName_);
    take(pending_->listing);
    spent_ = std::move(pending_);
    // The folder's times are looked at once, so that a change made since
    // the listing is seen.
    looked_.reset();
    return true;
}

bool PlainFileFinder::refresh(QStringView folder, bool wait) {
    takeListing(folder);
    if (listed_ && looked_ &&
        std::chrono::steady_clock::now() - *looked_ < std::chrono::seconds(1) &&
        sameText(folder, folder_))
        return true;
    if (!listed_ || !sameText(folder, folder_)) {
        folder_ = folder.toString();
        onDisk_ = onDiskFolder(folder_);
        onDiskName_ = QFile::encodeName(onDisk_);
        listed_ = false;
    }
    looked_ = std::chrono::steady_clock::now();
    struct stat st {};
    if (::stat(onDiskName_.constData(), &st) != 0) {
        FoldedNames().swap(names_);
        listed_ = false; // the folder may appear later
        return true;
    }
    if (listed_ && !racy_ && sameTime(st.st_mtim, modified_) && sameTime(st.st_ctim, changed_))
        return true;
    if (!wait) {
        // The names kept stay until the new listing replaces them.
        listAhead(folder_, onDisk_);
        return false;
    }
    Listing l = list(onDisk_);
    take(l);
    return true;
}

void setListingAheadHold(std::function<void()> hold) {
    finderListingHold = std::move(hold);
}

} // namespace platform
