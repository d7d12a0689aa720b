// The calls a save really makes to put its data on the disk: fsync and
// fdatasync are defined here, in the test program, so every call of the
// program's code reaches these first; they note which file or folder they
// were asked for and hand on to the system's own.
#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <vector>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One call that asked the system to sync.
struct Synkronointi {
    dev_t laite = 0;
    ino_t solmu = 0;
    bool kansio = false;
    // The inode at the watched path when the call was made.
    ino_t polun_solmu = 0;
};

// Notes the calls while a test watches a path; calls of other threads and
// other files are noted too and told apart by their inode.
class Synkronointien_kirjaaja {
  public:
    explicit Synkronointien_kirjaaja(const QString& polku);
    ~Synkronointien_kirjaaja();
    Synkronointien_kirjaaja(const Synkronointien_kirjaaja&) = delete;
    Synkronointien_kirjaaja& operator=(const Synkronointien_kirjaaja&) = delete;

    void kirjaa(int fd) {
        struct stat s {};
        if (::fstat(fd, &s) != 0) return;
        struct stat p {};
        const ino_t polussa = ::stat(polku_.constData(), &p) == 0 ? p.st_ino : 0;
        const std::lock_guard<std::mutex> lukko(mutex_);
        kutsut_.push_back({s.st_dev, s.st_ino, S_ISDIR(s.st_mode), polussa});
    }
    std::vector<Synkronointi> kutsut() const {
        const std::lock_guard<std::mutex> lukko(mutex_);
        return kutsut_;
    }

  private:
    QByteArray polku_;
    mutable std::mutex mutex_;
    std::vector<Synkronointi> kutsut_;
};

// The watching test's recorder; none outside such a test.
std::atomic<Synkronointien_kirjaaja*> kirjaaja{nullptr};

Synkronointien_kirjaaja::Synkronointien_kirjaaja(const QString& polku)
    : polku_(QFile::encodeName(polku)) {
    kirjaaja.store(this);
}

Synkronointien_kirjaaja::~Synkronointien_kirjaaja() {
    kirjaaja.store(nullptr);
}

using Synkronoi = int (*)(int);

int eteenpäin(const char* nimi, int fd) {
    if (Synkronointien_kirjaaja* k = kirjaaja.load()) k->kirjaa(fd);
    const auto seuraava = reinterpret_cast<Synkronoi>(::dlsym(RTLD_NEXT, nimi));
    if (!seuraava) {
        errno = ENOSYS;
        return -1;
    }
    return seuraava(fd);
}

ino_t solmu(const QString& polku) {
    struct stat s {};
    return ::stat(QFile::encodeName(polku).constData(), &s) == 0 ? s.st_ino : 0;
}

} // namespace

extern "C" int fsync(int fd) {
    return eteenpäin("fsync", fd);
}

extern "C" int fdatasync(int fd) {
    return eteenpäin("fdatasync", fd);
}

namespace {

// The file reaches the disk before it replaces the old one (the sync of the
// very file that is then renamed over it), and its folder after the rename.
TEST(Synkronointi, ASaveSyncsTheNewFileBeforeItsRenameAndTheFolderAfterIt) {
    for (const bool vanha : {false, true}) {
        SCOPED_TRACE(vanha ? "a file replaced" : "a new file");
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString polku = dir.filePath(QStringLiteral("tiedot.dat"));
        if (vanha) {
            QFile f(polku);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("old record");
        }
        const ino_t vanha_solmu = solmu(polku);
        std::vector<Synkronointi> kutsut;
        {
            Synkronointien_kirjaaja k(polku);
            ASSERT_TRUE(platform::writeFileAtomically(polku, QByteArray(5000, 'n'),
                                                      platform::FileAccess::Learner));
            kutsut = k.kutsut();
        }
        const ino_t uusi = solmu(polku);
        const ino_t kansio = solmu(dir.path());
        ASSERT_NE(uusi, 0u);
        int tiedostoa = 0, kansiota = 0;
        std::size_t tiedoston_kohta = 0, kansion_kohta = 0;
        for (std::size_t i = 0; i < kutsut.size(); ++i) {
            const Synkronointi& s = kutsut[i];
            if (!s.kansio && s.solmu == uusi) {
                ++tiedostoa;
                tiedoston_kohta = i;
                // Not yet in place: the old file (or none) is still at the path.
                EXPECT_EQ(s.polun_solmu, vanha_solmu);
            }
            if (s.kansio && s.solmu == kansio) {
                ++kansiota;
                kansion_kohta = i;
                EXPECT_EQ(s.polun_solmu, uusi) << "the folder is synced after the rename";
            }
        }
        EXPECT_EQ(tiedostoa, 1);
        EXPECT_EQ(kansiota, 1);
        EXPECT_LT(tiedoston_kohta, kansion_kohta);
    }
}

} // namespace
