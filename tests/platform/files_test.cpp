// Ini lookups, paths with either separator and case differences, atomic writes.
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "testing.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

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
