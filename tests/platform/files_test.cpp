// Ini lookups, paths with either separator and case differences, atomic writes.
#include "platform/file_finder.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "testing.h"
#include "toiset_tilit.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <future>
#include <optional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;
using testing_support::writeFile;

TEST(Ini, ProfileStringLookup) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("a.ini");
    writeFile(ini, QByteArray(
                       "; comment\r\n[Yhteiset]\r\nAvain = arvo  \r\nTyhjä=\r\nLainattu=\" x \"\r\n"
                       "[yhteiset]\r\nToinen=ei\r\n[Saksa]\r\nKIELI=de\r\n")
                       .replace("Tyhjä", QByteArray("Tyhj\xe4")));
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"Yhteiset", "Avain", "arvo"},     {"YHTEISET", "avain", "arvo"},
        {"Yhteiset", "Tyhjä", "unknown"},  {"Yhteiset", "Puuttuu", "unknown"},
        {"Yhteiset", "Lainattu", " x "},   {"saksa", "kieli", "de"},
        {"Yhteiset", "Toinen", "unknown"}, // only the first section of a name counts
        {"Puuttuva", "Avain", "unknown"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(profileString(ini, QString::fromUtf8(c.section), QString::fromUtf8(c.key)),
                  QString::fromUtf8(c.value))
            << c.section << "/" << c.key;
    EXPECT_EQ(profileString(dir.filePath("none.ini"), "Yhteiset", "Avain"), kUnknown);
}

TEST(Ini, ValuesAreCutAt254AndReadInEitherEncoding) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("b.ini");
    writeFile(ini, "[Y]\nPitkä=" + QByteArray(300, 'x') + "\n");
    EXPECT_EQ(profileString(ini, "Y", "Pitkä").size(), 254);
    writeFile(ini, "[Y]\nS\xe4\xe4nt\xf6=1\n"); // 1252
    EXPECT_EQ(profileString(ini, "Y", "Sääntö"), "1");
}

// Every lookup sees the file as it is now, also after a rewrite of the same
// size in the same instant, and files of the same content stay apart.
TEST(Ini, AChangedFileIsSeenOnTheNextLookup) {
    QTemporaryDir dir;
    const QString a = dir.filePath("a.ini"), b = dir.filePath("b.ini");
    struct Step {
        const char* kuvaus;
        QString file;
        QByteArray content; // empty: removed
        const char* key;
        const char* value;
    };
    const Step steps[] = {
        {"first read", a, "[Y]\nA=1\nB=2\n", "A", "1"},
        {"same size, new value", a, "[Y]\nA=3\nB=2\n", "A", "3"},
        {"another key of it", a, "", "B", "2"},
        {"another file", b, "[Y]\nA=9\n", "A", "9"},
        {"the first again", a, "", "A", "3"},
        {"a key moved to another section", a, "[X]\nA=3\nB=2\n", "A", "unknown"},
        {"emptied", a, "\n", "B", "unknown"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.kuvaus);
        if (!s.content.isEmpty()) writeFile(s.file, s.content);
        EXPECT_EQ(profileString(s.file, "Y", QString::fromUtf8(s.key)), QString::fromUtf8(s.value));
    }
    ASSERT_TRUE(QFile::remove(a));
    EXPECT_EQ(iniValue(a, "X", "A"), std::nullopt);
}

// A FIFO or a folder named as a settings file reads as missing; it does not block.
TEST(Ini, OnlyRegularFilesAreRead) {
    QTemporaryDir dir;
    const QString putki = dir.filePath("putki.ini");
    ASSERT_EQ(::mkfifo(QFile::encodeName(putki).constData(), 0600), 0);
    writeFile(dir.filePath("Oikea.ini"), "[Y]\nA=1\n");
    EXPECT_EQ(iniValue(putki, "Y", "A"), std::nullopt);
    EXPECT_EQ(iniValue(dir.path(), "Y", "A"), std::nullopt);
    EXPECT_EQ(iniValue(dir.filePath("OIKEA.INI"), "Y", "A"), QStringLiteral("1"));
}

TEST(Paths, SeparatorsAndCase) {
    EXPECT_EQ(normalizePath("Data\\Kuvat\\a.jpg"), "Data/Kuvat/a.jpg");
    EXPECT_EQ(withTrailingSeparator("  abc  "), "abc/");
    EXPECT_EQ(withTrailingSeparator("abc\\"), "abc\\");
    QTemporaryDir dir;
    writeFile(dir.filePath("Data/Sääntö.QVZ"), "x");
    const QString asked = dir.path() + "\\DATA\\sääntö.qvz";
    EXPECT_EQ(resolveCase(asked), dir.path() + "/Data/Sääntö.QVZ");
    EXPECT_TRUE(plainFileExists(asked));
    EXPECT_FALSE(plainFileExists(dir.path() + "/Data")); // a folder is not a file
    EXPECT_FALSE(plainFileExists(dir.path() + "/Data/"));
    EXPECT_TRUE(plainFileExists(dir.path() + "/Data/*.QVZ")); // wildcards as in a listing
    EXPECT_TRUE(folderExists(dir.path() + "/data"));
    EXPECT_EQ(resolveCase(dir.path() + "/nothing/here"), dir.path() + "/nothing/here");
    // Of names that differ only in case, the same one is found every time.
    writeFile(dir.filePath("Data/kuva.JPG"), "y");
    writeFile(dir.filePath("Data/Kuva.jpg"), "z");
    for (const char* asked : {"/data/KUVA.jpg", "/DATA/kuva.jpG"})
        EXPECT_EQ(resolveCase(dir.path() + asked), dir.path() + "/Data/Kuva.jpg") << asked;
    EXPECT_EQ(resolveCase(dir.path() + "/data/kuvat.jpg"), dir.path() + "/Data/kuvat.jpg");
}

TEST(Paths, AFinderAnswersAsPlainFileExists) {
    QTemporaryDir dir;
    writeFile(dir.filePath("Data/ABCDEF.usr"), "x");
    writeFile(dir.filePath("Data/.piilo.usr"), "x");
    QDir(dir.path()).mkpath("Data/Kansio.usr");
    const QString d = dir.path() + "/";
    PlainFileFinder finder;
    const auto samat = [&](const char* mitä) {
        for (const QString& nimi :
             {d + "Data/ABCDEF.usr", d + "Data/abcdef.USR", d + "data\\AbcDef.usr",
              d + "Data/.piilo.usr", d + "Data/.PIILO.usr", d + "Data/Kansio.usr",
              d + "Data/kansio.usr", d + "Data/puuttuu.usr", d + "Data/", d + "Muu/abcdef.usr",
              d + "Data/*.usr", QString()})
            EXPECT_EQ(finder.exists(nimi), plainFileExists(nimi))
                << mitä << ": " << nimi.toStdString();
    };
    samat("as found");
    // A file made or removed under its exact name is seen at once.
    writeFile(dir.filePath("Data/uusi.usr"), "x");
    EXPECT_TRUE(finder.exists(d + "Data/uusi.usr"));
    QFile::remove(dir.filePath("Data/ABCDEF.usr"));
    EXPECT_FALSE(finder.exists(d + "Data/abcdef.usr"));
    samat("after a removal");
    // One made in another case is seen once the folder is looked at again.
    writeFile(dir.filePath("Data/TOINEN.usr"), "x");
    QThread::msleep(1100);
    EXPECT_TRUE(finder.exists(d + "Data/toinen.usr"));
    samat("after a new file");
}

// The folder listed ahead on another thread, as the login window has it
// listed when it opens: the answers are those of plainFileExists, and a file
// made in another case after the listing is seen at the first name asked.
TEST(Paths, AFinderListedAheadAnswersAsPlainFileExists) {
    QTemporaryDir dir;
    writeFile(dir.filePath("Data/ABCDEF.usr"), "x");
    QDir(dir.path()).mkpath("Data/Kansio.usr");
    const QString d = dir.path() + "/";
    const QString nimet[] = {d + "Data/ABCDEF.usr", d + "Data/abcdef.USR",  d + "data\\AbcDef.usr",
                             d + "Data/Kansio.usr", d + "Data/puuttuu.usr", d + "Data/toinen.usr",
                             d + "Muu/abcdef.usr"};
    struct Tapaus {
        const char* nimi;
        QString kansio;            // as prepare() is given it
        bool uusi_ennen_kysymistä; // TOINEN.usr made before the first name
        // ... once the listing has been made and its time step has passed,
        // so that only the folder's changed times tell of it.
        bool listauksen_jälkeen = false;
    };
    const Tapaus tapaukset[] = {
        {"as listed", d + "Data/", false},
        {"folder given with backslashes, no trailing one", dir.path() + "\\Data", false},
        {"a file made after the listing", d + "Data/", true},
        {"a file made after an older listing", d + "Data/", true, true},
        {"another folder listed", d + "Muu/", true},
        {"a folder that is not there", d + "Puuttuu/", false},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        QFile::remove(dir.filePath("Data/TOINEN.usr"));
        // (The folder's last change lies a time step behind the listing.)
        if (t.listauksen_jälkeen) QThread::msleep(40);
        PlainFileFinder finder;
        finder.prepare(t.kansio);
        if (t.listauksen_jälkeen) QThread::msleep(40);
        if (t.uusi_ennen_kysymistä) writeFile(dir.filePath("Data/TOINEN.usr"), "x");
        EXPECT_EQ(finder.exists(d + "Data/toinen.usr"), t.uusi_ennen_kysymistä) << "first asked";
        for (const QString& nimi : nimet)
            EXPECT_EQ(finder.exists(nimi), plainFileExists(nimi)) << nimi.toStdString();
        EXPECT_EQ(finder.exists(d + "Data/toinen.usr"), t.uusi_ennen_kysymistä);
    }
    // A finder dropped while its listing is being made waits for it.
    {
        PlainFileFinder finder;
        finder.prepare(d + "Data/");
    }
}

namespace {

// Holds the finders' listings made ahead until released (or until it goes).
class ListingHold {
  public:
    ListingHold() {
        setListingAheadHold([f = released_.get_future().share()] { f.wait(); });
    }
    ~ListingHold() { release(); }
    void release() {
        if (!done_) released_.set_value();
        done_ = true;
    }

  private:
    std::promise<void> released_;
    bool done_ = false;
};

} // namespace

// A name asked while the folder is being listed is answered without waiting
// when it is there as asked; otherwise the answer is left open and the
// listing, once made, tells it (and says so through the call given ahead).
// A folder changed since is listed again on the other thread the same way.
TEST(Paths, AFinderAnswersWithoutWaitingForItsListing) {
    QTemporaryDir dir;
    writeFile(dir.filePath("Data/ABCDEF.usr"), "x");
    QDir(dir.path()).mkpath("Data/Kansio.usr");
    const QString d = dir.path() + "/Data/";
    // (The folder's last change lies a time step behind its listing.)
    QThread::msleep(40);
    std::atomic<int> listings{0};
    ListingHold hold;
    PlainFileFinder finder;
    finder.prepare(d, [&] { ++listings; });
    struct Case {
        const char* name;
        std::optional<bool> whileListed, afterwards;
    };
    const Case cases[] = {
        {"ABCDEF.usr", true, true},           {"abcdef.USR", std::nullopt, true},
        {"puuttuu.usr", std::nullopt, false}, {"Kansio.usr", false, false},
        {"kansio.usr", std::nullopt, false},  {".usr", std::nullopt, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(finder.existsNow(d + c.name), c.whileListed) << c.name;
    EXPECT_EQ(listings, 0);
    hold.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return listings == 1; }, 10000));
    for (const Case& c : cases) {
        EXPECT_EQ(finder.existsNow(d + c.name), c.afterwards) << c.name;
        EXPECT_EQ(finder.exists(d + c.name), *c.afterwards) << c.name;
    }

    // A file made in another case once the folder's times are looked at again.
    ListingHold again;
    writeFile(dir.filePath("Data/TOINEN.usr"), "x");
    QThread::msleep(1100);
    EXPECT_EQ(finder.existsNow(d + "toinen.usr"), std::nullopt);
    EXPECT_EQ(finder.existsNow(d + "TOINEN.usr"), true);
    EXPECT_EQ(finder.existsNow(d + "toinen.usr"), std::nullopt);
    again.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return listings == 2; }, 10000));
    EXPECT_EQ(finder.existsNow(d + "toinen.usr"), true);
    EXPECT_EQ(finder.existsNow(d + "abcdef.USR"), true);
}

// Names beyond ASCII match in another case as the folder's case-blind
// resolution matches them, in a folder of some hundred names (so that the
// finder's table has names that share its places), listed ahead or not.
TEST(Paths, AFinderMatchesNamesBeyondAsciiAsTheFolderIsResolved) {
    QTemporaryDir dir;
    const QString d = dir.path() + "/";
    for (int i = 0; i < 600; ++i)
        writeFile(d + QStringLiteral("Data/K%1.usr").arg(i, 6, 10, QChar(u'0')), "x");
    for (const QString& n : {QStringLiteral("Äijälä.usr"), QStringLiteral("ÖSTERMALM.usr"),
                             QStringLiteral("straße.usr"), QStringLiteral("\U00010400x.usr"),
                             QStringLiteral("Kaksi.usr"), QStringLiteral("KAKSI.usr")})
        writeFile(d + "Data/" + n, "x");
    const QString kysytyt[] = {"Data/äijälä.USR",      "Data/ÄIJÄLÄ.usr",  "Data/östermalm.usr",
                               "Data/Straße.usr",      "Data/STRASSE.usr", "Data/\U00010428X.usr",
                               "Data/\U00010400x.usr", "Data/kaksi.usr",   "Data/k000123.USR",
                               "Data/K000599.usr",     "Data/k000600.usr", "Data/äijälä.us",
                               "Data/Aijala.usr",      "Data/.usr"};
    for (const bool ennalta : {false, true}) {
        SCOPED_TRACE(ennalta ? "listed ahead" : "listed when asked");
        PlainFileFinder finder;
        if (ennalta) finder.prepare(d + "Data/");
        for (const QString& k : kysytyt)
            EXPECT_EQ(finder.exists(d + k), plainFileExists(d + k)) << k.toStdString();
    }
    // The expected answers themselves, so that the two cannot be wrong together.
    PlainFileFinder finder;
    EXPECT_TRUE(finder.exists(d + "Data/äijälä.USR"));
    EXPECT_TRUE(finder.exists(d + "Data/\U00010428X.usr"));
    EXPECT_TRUE(finder.exists(d + "Data/k000123.USR"));
    EXPECT_FALSE(finder.exists(d + "Data/STRASSE.usr"));
    EXPECT_FALSE(finder.exists(d + "Data/Aijala.usr"));
}

TEST(Files, AtomicWriteReplacesOrKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("tiedot.dat");
    ASSERT_TRUE(writeFileAtomically(path, "first"));
    ASSERT_TRUE(writeFileAtomically(path, "second"));
    QByteArray got;
    ASSERT_TRUE(readWholeFile(path, got));
    EXPECT_EQ(got, "second");
    // A folder that does not exist: failure reported, nothing written.
    EXPECT_FALSE(writeFileAtomically(dir.filePath("no/such/x.dat"), "x"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"tiedot.dat"});
}

namespace {

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                  QDir::NoDotAndDotDot);
}

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

} // namespace

// Every failing step of a save leaves the old file and nothing else behind,
// and is reported.
TEST(Files, AtomicWriteFailureAtAnyStepKeepsTheOldFile) {
    struct Case {
        FileStep step;
        int error;
        const char* what;
    } cases[] = {
        {FileStep::Open, EACCES, "temporary file not created"},
        {FileStep::Write, ENOSPC, "disk full at the first write"},
        {FileStep::Write, EIO, "write error"},
        {FileStep::Sync, EIO, "sync error"},
        {FileStep::Close, EIO, "close reports a late write error"},
        {FileStep::Rename, EXDEV, "rename refused"},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("tiedot.dat");
        writeFile(path, "old record");
        testing_support::FileFaultScript faults;
        faults.fail(c.step, path, c.error);
        EXPECT_FALSE(writeFileAtomically(path, QByteArray(5000, 'n'))) << c.what;
        EXPECT_EQ(faults.failures, 1) << c.what;
        EXPECT_EQ(contents(path), "old record") << c.what;
        EXPECT_EQ(entries(dir.path()), QStringList{"tiedot.dat"}) << c.what;
    }
}

// What reaches the disk, in order: the temporary file is written, synced and
// closed before it is renamed over the file, and the folder is synced after
// the rename. A failed step stops the save before the rename.
TEST(Files, ASaveSyncsTheFileBeforeTheRenameAndTheFolderAfterIt) {
    struct Case {
        const char* what;
        bool existing;
        FileAccess access;
        qsizetype size;
        std::optional<FileStep> fails;
        const char* steps;
    } cases[] = {
        {"a new file",
         false,
         FileAccess::Public,
         10,
         {},
         "open write sync close rename sync-folder"},
        {"a file replaced",
         true,
         FileAccess::Public,
         10,
         {},
         "open write sync close rename sync-folder"},
        {"a learner's file",
         true,
         FileAccess::Learner,
         10,
         {},
         "open write sync close rename sync-folder"},
        {"a large file",
         true,
         FileAccess::Learner,
         8 << 20,
         {},
         "open write sync close rename sync-folder"},
        {"the sync fails", true, FileAccess::Learner, 10, FileStep::Sync, "open write close"},
        {"the write fails", true, FileAccess::Learner, 10, FileStep::Write, "open close"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath("tiedot.dat");
        if (c.existing) writeFile(path, "old record");
        testing_support::FileFaultScript faults;
        if (c.fails) faults.fail(*c.fails, path, EIO);
        testing_support::FileCallLog log;
        EXPECT_EQ(writeFileAtomically(path, QByteArray(c.size, 'n'), c.access), !c.fails);
        EXPECT_EQ(log.steps(path), QString::fromLatin1(c.steps));
    }
}

// The folder sync comes after the rename: the new file is in place, but the
// failure is still reported so the caller tries again.
TEST(Files, FailedFolderSyncIsReported) {
    QTemporaryDir dir;
    const QString path = dir.filePath("tiedot.dat");
    testing_support::FileFaultScript faults;
    faults.fail(FileStep::SyncFolder, dir.path(), EIO);
    EXPECT_FALSE(writeFileAtomically(path, "new"));
    EXPECT_EQ(contents(path), "new");
    EXPECT_EQ(entries(dir.path()), QStringList{"tiedot.dat"});
}

// A write the kernel itself refuses halfway (the file may not grow past the
// limit, as on a full disk), not one the fault script fails.
TEST(Files, AtomicWriteRefusedByTheKernelKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("tiedot.dat");
    writeFile(path, "old record");
    bool written = true;
    {
        // Small enough to sit in a write buffer until the flush.
        testing_support::FileSizeLimit limit(4096);
        written = writeFileAtomically(path, QByteArray(5000, 'n'));
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(contents(path), "old record");
    EXPECT_EQ(entries(dir.path()), QStringList{"tiedot.dat"});
    ASSERT_TRUE(writeFileAtomically(path, QByteArray(100000, 'n')));
    EXPECT_EQ(contents(path).size(), 100000);
}

// A real full disk: a small file system of its own, filled up.
TEST(Files, AtomicWriteOnAFullDisk) {
    const QString folder = testing_support::fullDiskFolder();
    if (folder.isEmpty()) GTEST_SKIP() << "OPSARO_TAYSI_LEVY names no small file system";
    const QString path = folder + "/tiedot.dat";
    ASSERT_TRUE(writeFileAtomically(path, "old record"));
    {
        testing_support::DiskFiller filler(folder + "/täyte");
        ASSERT_TRUE(filler.full());
        EXPECT_FALSE(writeFileAtomically(path, QByteArray(5000, 'n')));
        EXPECT_EQ(contents(path), "old record");
        EXPECT_EQ(entries(folder), (QStringList{"tiedot.dat", "täyte"}));
    }
    QFile::remove(path);
}

TEST(Files, AtomicWriteReplacesALinkAndKeepsTheMode) {
    QTemporaryDir dir;
    const QString elsewhere = dir.filePath("elsewhere.txt");
    writeFile(elsewhere, "not ours");
    const QString path = dir.filePath("tiedot.dat");
    ASSERT_TRUE(QFile::link(elsewhere, path));
    ASSERT_TRUE(writeFileAtomically(path, "record"));
    EXPECT_EQ(contents(elsewhere), "not ours");
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(contents(path), "record");

    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_TRUE(writeFileAtomically(path, "again"));
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// Only what an earlier save of this process left is removed at the end of a
// save; another machine or process may be writing its temporary file now.
TEST(Files, AtomicWriteRemovesOnlyItsOwnLeftovers) {
    QTemporaryDir dir;
    const QString path = dir.filePath("tiedot.dat");
    const QString own = "tiedot.dat.tmp~" + temporaryFileWriter() + "~";
    struct Entry {
        QString name;
        bool kept;
    } cases[] = {
        {own + "aB3xYz", false}, // a failed save of ours could not remove it
        {own + "QWERTY", false},
        {"tiedot.dat.tmp~toinenkone~" + QString::number(::getpid()) + "~aB3xYz", true},
        {"tiedot.dat.tmp~" + temporaryFileWriter() + "1~aB3xYz", true}, // another process
        {own + "aB3xY", true},                                          // not six letters
        {own + "aB3_Yz", true},
        {"muut.dat.tmp~" + temporaryFileWriter() + "~aB3xYz", true}, // another file's
        {"tiedot.dat.aB3xYz", true},                                 // not our pattern
        {"tiedot.dat.20261213_140509.vioittunut", true},
    };
    for (const Entry& e : cases)
        writeFile(dir.filePath(e.name), "x");
    ASSERT_TRUE(writeFileAtomically(path, "record"));
    for (const Entry& e : cases)
        EXPECT_EQ(QFileInfo::exists(dir.filePath(e.name)), e.kept) << e.name.toStdString();
    EXPECT_EQ(contents(path), "record");
}

// One learner logged in on two machines: two processes save the same file
// over and over. Every save succeeds, the file is always one whole record,
// and nothing is left behind.
TEST(Files, ConcurrentSavesOfOneFileDoNotRemoveEachOthersTemporaryFiles) {
    QTemporaryDir dir;
    const QString path = dir.filePath("12345.usr");
    const QByteArray records[] = {QByteArray(20000, 'a'), QByteArray(30000, 'b')};
    ASSERT_TRUE(writeFileAtomically(path, records[0]));
    pid_t children[2];
    for (int i = 0; i < 2; ++i) {
        children[i] = ::fork();
        ASSERT_GE(children[i], 0);
        if (children[i] == 0) {
            int failed = 0;
            for (int n = 0; n < 300; ++n)
                if (!writeFileAtomically(path, records[i])) ++failed;
            ::_exit(failed > 255 ? 255 : failed);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "saves lost";
    }
    const QByteArray last = contents(path);
    EXPECT_TRUE(last == records[0] || last == records[1]) << last.size();
    EXPECT_EQ(entries(dir.path()), QStringList{"12345.usr"});
}

// What a killed save left: ours by name, written before the program started,
// in the register or a folder one level down.
TEST(Files, StaleTemporaryFilesAreRemovedOnlyByTheirPattern) {
    QTemporaryDir dir;
    const QDateTime start = QDateTime::currentDateTime();
    const QDateTime old = start.addDays(-2);
    struct Entry {
        const char* name;
        QDateTime written;
        bool kept;
    } cases[] = {
        {"12345.usr.tmp~kone-1~4242~aB3xYz", old, false},
        {"Saksa2/ABCDE.dat.tmp~toinen~17~QWERTY", old, false},
        {"12345.usr.tmp~kone-1~4242~aB3xYz9", old, true}, // not our pattern
        {"12345.usr.aB3xYz", old, true},
        {"muistiinpanot.txt", old, true},
        {"Saksa2/ABCDE.dat", old, true},
        {"Saksa2/A/ABCDE.dat.tmp~toinen~17~QWERTY", old, true}, // deeper than we write
        {"12345.usr.tmp~kone-2~99~zzzzzz", start, true},        // a save running now
        {"12345.usr.tmp~kone-2~98~zzzzzz", start.addSecs(-30), true},
    };
    for (const Entry& e : cases) {
        const QString p = dir.filePath(e.name);
        writeFile(p, "x");
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(e.written, QFileDevice::FileModificationTime));
    }
    // A folder of that name is not a file to remove.
    ASSERT_TRUE(QDir(dir.path()).mkpath("kansio.tmp~kone~1~abcdef"));
    EXPECT_EQ(removeStaleTemporaries(dir.path() + "/", start), 2);
    for (const Entry& e : cases)
        EXPECT_EQ(QFileInfo::exists(dir.filePath(e.name)), e.kept) << e.name;
    EXPECT_TRUE(QFileInfo(dir.filePath("kansio.tmp~kone~1~abcdef")).isDir());
}

TEST(Files, OwnFilesAreReadWithoutFollowingLinks) {
    QTemporaryDir dir;
    const QString plain = dir.filePath("plain.dat");
    writeFile(plain, "record");
    const QString link = dir.filePath("link.dat");
    ASSERT_TRUE(QFile::link(plain, link));
    const QString fifo = dir.filePath("fifo.dat");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString empty = dir.filePath("empty.dat");
    writeFile(empty, QByteArray());
    struct Case {
        QString path;
        ReadResult result;
        QByteArray bytes;
    } cases[] = {
        {plain, ReadResult::Ok, "record"},
        {empty, ReadResult::Ok, QByteArray()},
        {dir.filePath("none.dat"), ReadResult::Missing, "-"},
        {link, ReadResult::Failed, "-"},
        {fifo, ReadResult::Failed, "-"}, // must not block
        {dir.path(), ReadResult::Failed, "-"},
    };
    for (const Case& c : cases) {
        QByteArray got = "-";
        EXPECT_EQ(readOwnFile(c.path, got), c.result) << c.path.toStdString();
        EXPECT_EQ(got, c.bytes) << c.path.toStdString();
    }
    testing_support::FileFaultScript faults;
    faults.fail(FileStep::Read, plain, EIO);
    QByteArray got;
    EXPECT_EQ(readOwnFile(plain, got), ReadResult::Failed);
}

TEST(Files, AppendsNeverGoThroughALink) {
    QTemporaryDir dir;
    const QString elsewhere = dir.filePath("elsewhere.txt");
    writeFile(elsewhere, "not ours");
    const QString link = dir.filePath("virheet.log");
    ASSERT_TRUE(QFile::link(elsewhere, link));
    EXPECT_FALSE(appendToFile(link, "line\r\n"));
    EXPECT_EQ(contents(elsewhere), "not ours");
    const QString fifo = dir.filePath("fifo.log");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(appendToFile(fifo, "line\r\n"));

    const QString log = dir.filePath("oma.log");
    ASSERT_TRUE(appendToFile(log, "a\r\n"));
    ASSERT_TRUE(appendToFile(log, "b\r\n"));
    EXPECT_EQ(contents(log), "a\r\nb\r\n");
    testing_support::FileFaultScript faults;
    faults.fail(FileStep::Write, log, ENOSPC);
    EXPECT_FALSE(appendToFile(log, "c\r\n"));
}

namespace {

mode_t modeOf(const QString& path) {
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

// The process's file creation mask, set for a test and put back after it.
class Umask {
  public:
    explicit Umask(mode_t m) : old_(::umask(m)) {}
    ~Umask() { ::umask(old_); }

  private:
    mode_t old_;
};

} // namespace

// Learners are separate accounts: the folders the first one makes in the
// register take the register's mode (setgid too), not this user's mask, and a
// learner's own files are readable by the learner only, or by the register's
// group where the register belongs to one and is not sticky.
TEST(Files, FoldersAndLearnerFilesFollowTheRegister) {
    const Umask mask(022);
    struct Case {
        mode_t register_;
        mode_t folder;
        mode_t learnerFile;
    } cases[] = {
        {0755, 0755, 0600}, // a register of one account
        {0700, 0700, 0600},
        {02770, 02770, 0660}, // a register of a group
        {0770, 0770, 0660},
        {0777, 0777, 0660}, // writable by all
        // Sticky: only a file's owner replaces it, so only he reads it.
        {01777, 01777, 0600},
        {03770, 03770, 0600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::number(c.register_, 8).toStdString());
        QTemporaryDir dir;
        const QString root = dir.filePath("Oppilaat");
        ASSERT_TRUE(QDir().mkpath(root));
        ASSERT_EQ(::chmod(QFile::encodeName(root).constData(), c.register_), 0);
        setSharedFolder(root);
        ASSERT_TRUE(makeFolders(root + "/Saksa2/A/"));
        EXPECT_EQ(modeOf(root + "/Saksa2"), c.folder);
        EXPECT_EQ(modeOf(root + "/Saksa2/A"), c.folder);
        ASSERT_TRUE(writeFileAtomically(root + "/12345.usr", "record", FileAccess::Learner));
        EXPECT_EQ(modeOf(root + "/12345.usr"), c.learnerFile);
        // A learner's file made by an earlier version loses what others could read.
        ASSERT_EQ(::chmod(QFile::encodeName(root + "/12345.usr").constData(), 0644), 0);
        ASSERT_TRUE(writeFileAtomically(root + "/12345.usr", "again", FileAccess::Learner));
        EXPECT_EQ(modeOf(root + "/12345.usr"), c.learnerFile);
        ASSERT_TRUE(writeFileAtomically(root + "/LueMinut.txt", "text"));
        EXPECT_EQ(modeOf(root + "/LueMinut.txt"), 0644u);
        setSharedFolder(QString());
    }
    // Outside the register a public folder such as /tmp hands down nothing.
    QTemporaryDir dir;
    const QString public_ = dir.filePath("julkinen");
    ASSERT_TRUE(QDir().mkpath(public_));
    ASSERT_EQ(::chmod(QFile::encodeName(public_).constData(), 01777), 0);
    ASSERT_TRUE(makeFolders(public_ + "/oma/"));
    EXPECT_EQ(modeOf(public_ + "/oma"), 0755u);
}

// Two learners on separate accounts of one group share a register made by
// the teacher (root). Whatever its mode, the first learner's folders and
// error log admit the second, and the user file with the password hash is
// shared only with the register's own group, never with the writer's group
// in a register of another group, and never in a sticky register.
TEST(Files, TwoLearnerAccountsShareARegisterOfEveryMode) {
    const auto accounts = testing_support::unusedAccounts();
    if (!accounts) GTEST_SKIP() << "needs root to act as two other accounts";
    struct Case {
        mode_t register_;
        bool groupOwned;  // the register belongs to the learners' group
        mode_t userFile;  // the first learner's user file
        bool secondReads; // the second learner can read it
    } cases[] = {
        {02770, true, 0660, true},   // a register of the class group
        {0777, false, 0600, false},  // writable by all, root's group
        {01777, false, 0600, false}, // sticky, root's group
        {01777, true, 0600, false},  // sticky, the class group: personal accounts
        {03770, true, 0600, false},  // the register of personal accounts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::number(c.register_, 8).toStdString() +
                     (c.groupOwned ? " group" : " root"));
        QTemporaryDir dir;
        testing_support::letOthersPass(dir.path());
        const QString root = dir.filePath("Oppilaat");
        ASSERT_TRUE(QDir().mkpath(root));
        const QByteArray r = QFile::encodeName(root);
        ASSERT_EQ(::chown(r.constData(), 0, c.groupOwned ? accounts->group : 0), 0);
        ASSERT_EQ(::chmod(r.constData(), c.register_), 0);
        setSharedFolder(root);
        const QString log = root + "/virheet.log";

        // A learner's folder, user file, record and log line; and whether the
        // other learner's user file could be read.
        const auto learner = [&](const QString& own, const QString& other) {
            return [&, own, other] {
                int failed = 0;
                if (!makeFolders(root + "/Saksa2/")) failed |= 1;
                if (!writeFileAtomically(root + "/" + own + ".usr", "hash", FileAccess::Learner))
                    failed |= 2;
                if (!writeFileAtomically(root + "/Saksa2/" + own + ".dat", "record",
                                         FileAccess::Learner))
                    failed |= 4;
                if (!appendToFile(log, own.toUtf8() + "\r\n")) failed |= 8;
                QByteArray theirs;
                if (!other.isEmpty() &&
                    readOwnFile(root + "/" + other + ".usr", theirs) == ReadResult::Ok)
                    failed |= 16;
                // What cannot be read is named as the other account's.
                const QString owner =
                    other.isEmpty() ? QString() : otherAccountOwning(root + "/" + other + ".usr");
                if (owner != ((failed & 16) || other.isEmpty() ? QString()
                                                               : QString::number(accounts->first)))
                    failed |= 32;
                return failed;
            };
        };
        EXPECT_EQ(testing_support::runAs(accounts->first, accounts->group, learner("A", "")), 0);
        const int second =
            testing_support::runAs(accounts->second, accounts->group, learner("B", "A"));
        EXPECT_EQ(second, c.secondReads ? 16 : 0);
        const mode_t sticky = c.register_ & S_ISVTX;
        const mode_t setgid = c.register_ & S_ISGID;
        EXPECT_EQ(modeOf(root + "/Saksa2"), (c.register_ & 0777) | sticky | setgid);
        EXPECT_EQ(modeOf(root + "/A.usr"), c.userFile);
        EXPECT_EQ(contents(log), "A\r\nB\r\n");
        setSharedFolder(QString());
    }
}

// A file that is there is never replaced by a write meant for a new one.
TEST(Files, ANewFileIsWrittenOnlyWhereNoneIs) {
    QTemporaryDir dir;
    const QString path = dir.filePath("ABC.dat");
    EXPECT_EQ(writeNewFileAtomically(path, "first", FileAccess::Learner), WriteResult::Written);
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_EQ(writeNewFileAtomically(path, "second", FileAccess::Learner), WriteResult::Exists);
    EXPECT_EQ(contents(path), "first");
    // One that appears between the look and the rename is kept too.
    struct Appear : FileFaults {
        QString target;
        int fault(FileStep step, const QString& p) override {
            if (step == FileStep::Rename && p == target) writeFile(target, "theirs");
            return 0;
        }
    } appear;
    appear.target = dir.filePath("DEF.dat");
    setFileFaults(&appear);
    EXPECT_EQ(writeNewFileAtomically(appear.target, "ours", FileAccess::Learner),
              WriteResult::Exists);
    setFileFaults(nullptr);
    EXPECT_EQ(contents(appear.target), "theirs");
    EXPECT_EQ(entries(dir.path()), (QStringList{"ABC.dat", "DEF.dat"}));
}

// A learner who replaced a folder of the shared register by a link must not
// lead another learner's files there: every read and write below the register
// refuses a linked folder, while the register itself may be reached through one.
TEST(Files, LinkedFoldersInTheSharedRegisterAreRefused) {
    QTemporaryDir dir;
    const QString real = dir.filePath("levy/Oppilaat");
    ASSERT_TRUE(QDir().mkpath(real + "/Saksa0"));
    const QString root = dir.filePath("Oppilaat");
    ASSERT_TRUE(QFile::link(real, root));
    const QString elsewhere = dir.filePath("muualla");
    ASSERT_TRUE(QDir().mkpath(elsewhere + "/A"));
    ASSERT_TRUE(QFile::link(elsewhere, real + "/Saksa2"));
    ASSERT_TRUE(QFile::link(elsewhere + "/A", real + "/Saksa0/A"));
    setSharedFolder(root + "/");
    struct Case {
        QString file;
        bool refused;
    } cases[] = {
        {root + "/12345.usr", false},         {root + "/Saksa0/ABCDE.dat", false},
        {root + "/Saksa2/ABCDE.dat", true},   {root + "/Saksa2/A/ABCDE.dat", true},
        {root + "/Saksa0/A/ABCDE.dat", true}, {root + "/Saksa0/../Saksa2/ABCDE.dat", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const QString folder = QFileInfo(c.file).path();
        EXPECT_EQ(writeFileAtomically(c.file, "record", FileAccess::Learner), !c.refused);
        EXPECT_EQ(appendToFile(c.file + ".log", "line\r\n"), !c.refused);
        QByteArray got;
        EXPECT_EQ(readOwnFile(c.file, got), c.refused ? ReadResult::Failed : ReadResult::Ok);
        EXPECT_EQ(makeFolders(folder + "/Uusi/"), !c.refused);
        EXPECT_EQ(createNewFile(folder + "/VARAUS.dat"), !c.refused);
    }
    QDirIterator it(elsewhere, QDir::AllEntries | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    QStringList written;
    while (it.hasNext())
        written << it.next();
    EXPECT_EQ(written, QStringList{elsewhere + "/A"});
    // Outside the register links are followed as before.
    setSharedFolder(QString());
    EXPECT_TRUE(writeFileAtomically(root + "/Saksa2/ABCDE.dat", "record"));
}
