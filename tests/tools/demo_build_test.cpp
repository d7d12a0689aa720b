// The demo course the build made with the data builder reads back through the
// program's readers. The tests work on a copy of that installation.
#include "../startup/fixture.h"
#include "demo_installation.h"

#include "builder/builder.h"
#include "media/cdnumerot.h"
#include "media/mediatila.h"
#include "startup/konteksti.h"
#include "startup/viestit.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>

#include <chrono>
#include <filesystem>
#include <vector>

#include <unistd.h>

namespace {

// The learners' folder is written anew: a program run on the built
// installation writes into it.
void kopioiAsennus(const QString& polku) {
    testing_support::copyFolder(QStringLiteral(OPSARO_INSTALL_DIR), polku,
                                {QStringLiteral("opsaro"), QStringLiteral("Oppilaat")});
    ASSERT_GT(testing_support::writeDemoLearners(polku), 0);
}

QByteArray lue(const QString& polku) {
    QFile f(polku);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST_F(Asennus, DemoCourseBuildsAndReadsBack) {
    kopioiAsennus(polku);
    startup::Alusta_ohjelmatiedot();
    ASSERT_FALSE(lue());
    EXPECT_TRUE(viestit.shown.empty()) << viestit.shown[0].text.toStdString();
    EXPECT_EQ(startup::Konteksti().Ohjelma_asetukset.Data, polku + "Data/");
    EXPECT_EQ(startup::Konteksti().Ohjelma_asetukset.Rekisteri, 1);
    startup::Lue_lisäasetukset();
    media::Lue_CD_numerot();
    EXPECT_FALSE(media::Median_tila().CD_numerot.isEmpty());
    EXPECT_EQ(media::Median_tila().CD_numerot[0], "1");
    ASSERT_TRUE(startup::Lue_ääniviestit().onnistui());
    EXPECT_EQ(startup::Anna_viesti(21), "Merkkivalo");
    EXPECT_TRUE(viestit.shown.empty());
}

// Every message number the screens ask for is in the demo's message table.
TEST_F(Asennus, DemoMessageTableHoldsEveryUsedMessage) {
    kopioiAsennus(polku);
    startup::Alusta_ohjelmatiedot();
    ASSERT_FALSE(lue());
    ASSERT_TRUE(startup::Lue_ääniviestit().onnistui());
    ASSERT_TRUE(viestit.shown.empty());

    std::vector<int> numerot;
    const auto väli = [&](int a, int b) {
        for (int n = a; n <= b; ++n)
            numerot.push_back(n);
    };
    väli(21, 48);                            // bar fields, info buttons, main buttons
    numerot.insert(numerot.end(), {51, 52}); // play the recording
    väli(55, 68);                            // main buttons 9-12, caption items
    numerot.push_back(69);                   // screen instructions, main menu
    numerot.insert(numerot.end(), {71, 72}); // progress field
    numerot.push_back(101);                  // screen instructions, hit
    väli(103, 107);                          // hit hints
    väli(111, 119);                          // matching
    numerot.insert(numerot.end(), {121, 122, 123, 126, 127}); // crossword
    numerot.push_back(131);                                   // screen instructions, dictation
    väli(134, 139);                                           // dictation hints
    väli(141, 150);                                           // placement
    väli(161, 169);                                           // screen instructions, gap fill
    väli(171, 188);                                           // gap-fill hover texts
    väli(208, 211);                                           // gap-fill instructions
    väli(213, 215);
    väli(221, 226); // dictionary tooltips

    for (int n : numerot)
        EXPECT_FALSE(startup::Anna_viesti(n).trimmed().isEmpty()) << "message " << n;
    // Texts keep no stray continuation marks or unreplaced line-break markers.
    for (int n : numerot) {
        const QString t = startup::Anna_viesti(n);
        EXPECT_FALSE(t.contains(QStringLiteral("vbCrLf"))) << "message " << n;
        EXPECT_FALSE(t.endsWith(u'_')) << "message " << n;
    }
}

TEST(Builder, UnknownKindAndMissingSourceAreErrors) {
    QTemporaryDir src, dst;
    testing_support::writeFile(src.filePath("rakenna.json"),
                               R"({"files":[{"kind":"nonesuch","source":"a","target":"b"}]})");
    EXPECT_THROW(builder::buildCourse(src.path(), dst.path()), builder::BuildError);
    testing_support::writeFile(src.filePath("rakenna.json"),
                               R"({"files":[{"kind":"text","source":"puuttuu","target":"b"}]})");
    EXPECT_THROW(builder::buildCourse(src.path(), dst.path()), builder::BuildError);
}

// A refused source leaves the target folder as it was: nothing half-built,
// no building folder left beside it. A good build replaces what it writes
// and leaves the rest (the program beside its installation).
TEST(Builder, BuildsAsideAndMovesIntoPlaceOnlyWhenDone) {
    QTemporaryDir src, root;
    const QString dst = root.filePath("asennus");
    testing_support::writeFile(src.filePath("a.txt"), "eka");
    testing_support::writeFile(src.filePath("b.txt"), "toka");
    testing_support::writeFile(
        src.filePath("rakenna.json"),
        R"({"files":[{"kind":"text","source":"a.txt","target":"Data/a.txt"},)"
        R"({"kind":"text","source":"b.txt","target":"b.txt"}]})");
    builder::buildCourse(src.path(), dst);
    testing_support::writeFile(dst + "/opsaro", "ohjelma");
    const QByteArray ennen = lue(dst + "/Data/a.txt");
    ASSERT_FALSE(ennen.isEmpty());

    testing_support::writeFile(src.filePath("a.txt"), "uusi");
    testing_support::writeFile(
        src.filePath("rakenna.json"),
        R"({"files":[{"kind":"text","source":"a.txt","target":"Data/a.txt"},)"
        R"({"kind":"text","source":"puuttuu.txt","target":"c.txt"}]})");
    EXPECT_THROW(builder::buildCourse(src.path(), dst), builder::BuildError);
    EXPECT_EQ(lue(dst + "/Data/a.txt"), ennen);
    EXPECT_FALSE(QFile::exists(dst + "/c.txt"));
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"asennus"});

    testing_support::writeFile(
        src.filePath("rakenna.json"),
        R"({"files":[{"kind":"text","source":"a.txt","target":"Data/a.txt"}]})");
    builder::buildCourse(src.path(), dst);
    EXPECT_NE(lue(dst + "/Data/a.txt"), ennen);
    EXPECT_EQ(lue(dst + "/opsaro"), "ohjelma");
    EXPECT_TRUE(QFile::exists(dst + "/b.txt"));
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"asennus"});
}

namespace {

// The pid of a process that has ended.
qint64 loppunutProsessi() {
    QProcess loppunut;
    loppunut.start(QStringLiteral("true"), {});
    if (!loppunut.waitForStarted(10000)) return -1;
    const qint64 pid = loppunut.processId();
    loppunut.waitForFinished(10000);
    return pid;
}

// The lock a builder process of this machine leaves when it is killed.
QByteArray kuolleenLukko(qint64 pid) {
    return QByteArray::number(pid) + "\nrakenna\n" + QSysInfo::machineHostName().toUtf8() + "\n";
}

void vanhenna(const QString& polku) {
    std::filesystem::last_write_time(QFile::encodeName(polku).toStdString(),
                                     std::filesystem::file_time_type::clock::now() -
                                         std::chrono::hours(1));
}

} // namespace

// A build stopped by Ctrl+C or a kill leaves its building folder beside the
// target; the next build removes it. A folder that a running build holds
// stays.
TEST(Builder, NextBuildRemovesTheFoldersOfStoppedBuilds) {
    QTemporaryDir src, root;
    testing_support::writeFile(src.filePath("a.txt"), "eka");
    testing_support::writeFile(src.filePath("rakenna.json"),
                               R"({"files":[{"kind":"text","source":"a.txt","target":"a.txt"}]})");
    // Two stopped builds: one had taken its lock, one had not yet (and had
    // written nothing).
    const QString lukittu = root.filePath(".rakenna-Ab12Cd");
    const QString lukitsematon = root.filePath(".rakenna-Ef34Gh");
    testing_support::writeFile(lukittu + "/Data/puoliksi.txt", "kesken");
    ASSERT_TRUE(QDir().mkpath(lukitsematon));
    const qint64 pid = loppunutProsessi();
    ASSERT_GT(pid, 0);
    testing_support::writeFile(lukittu + "/.rakentaja.lukko", kuolleenLukko(pid));
    vanhenna(lukitsematon);
    ASSERT_TRUE(QFileInfo(lukitsematon).lastModified().secsTo(QDateTime::currentDateTime()) > 60);
    // A build running beside this one holds its lock.
    const QString käynnissä = root.filePath(".rakenna-Ij56Kl");
    QDir().mkpath(käynnissä);
    QLockFile pidetty(käynnissä + "/.rakentaja.lukko");
    ASSERT_TRUE(pidetty.tryLock(0));

    const builder::Rakennustulos tulos = builder::buildCourse(src.path(), root.filePath("kurssi"));
    EXPECT_EQ(tulos.tiedostoja, 1);
    EXPECT_EQ(tulos.kohde, QDir(root.filePath("kurssi")).absolutePath());
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{".rakenna-Ij56Kl", "kurssi"}));
    EXPECT_TRUE(QFile::exists(root.filePath("kurssi/a.txt")));
    EXPECT_FALSE(QFile::exists(root.filePath("kurssi/.rakentaja.lukko")));
}

// Beside the target there may be folders of the same beginning that no
// build of this account left: a user's notes, a folder without the
// builder's lock, with a lock that is not one or is a link to one, or
// another account's. They stay, files and all, however old.
TEST(Builder, NextBuildRemovesOnlyWhatStoppedBuildsLeft) {
    QTemporaryDir src, root;
    testing_support::writeFile(src.filePath("a.txt"), "eka");
    testing_support::writeFile(src.filePath("rakenna.json"),
                               R"({"files":[{"kind":"text","source":"a.txt","target":"a.txt"}]})");
    const qint64 pid = loppunutProsessi();
    ASSERT_GT(pid, 0);
    testing_support::writeFile(root.filePath("kuollut.lukko"), kuolleenLukko(pid));
    struct Tapaus {
        const char* nimi;
        const char* lukko;   // "kuollut" a dead builder's, "roska" not a lock, "linkki" a link
        bool toisen = false; // another account's folder (needs root)
    };
    std::vector<Tapaus> tapaukset = {
        {".rakenna-notes", "kuollut"},   // not a name the builder gives
        {".rakenna-Abcdefg", "kuollut"}, // nor this
        {".rakenna-Mn78Op", ""},         // no lock, and files in it
        {".rakenna-Qr90St", "roska"},    // a file of that name that is no lock
        {".rakenna-Uv12Wx", "linkki"},   // a link to a dead builder's lock
    };
    // Another account's folder can be made only by root.
    if (::geteuid() == 0) tapaukset.push_back({".rakenna-Yz34Ab", "kuollut", true});
    for (const Tapaus& t : tapaukset) {
        const QString kansio = root.filePath(t.nimi);
        testing_support::writeFile(kansio + "/muistiinpanot.txt", "oma");
        const QString lukko = kansio + "/.rakentaja.lukko";
        if (QByteArray(t.lukko) == "kuollut") testing_support::writeFile(lukko, kuolleenLukko(pid));
        if (QByteArray(t.lukko) == "roska") testing_support::writeFile(lukko, "lista\n");
        if (QByteArray(t.lukko) == "linkki") {
            ASSERT_TRUE(QFile::link(root.filePath("kuollut.lukko"), lukko));
        }
        if (t.toisen) {
            for (const QString& p : {kansio, kansio + "/muistiinpanot.txt", lukko}) {
                ASSERT_EQ(::lchown(QFile::encodeName(p).constData(), 61999, 61999), 0);
            }
        }
        vanhenna(kansio);
    }

    builder::buildCourse(src.path(), root.filePath("kurssi"));
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        EXPECT_EQ(lue(root.filePath(t.nimi) + "/muistiinpanot.txt"), "oma");
    }
}

// A broken "rakenna.json" is refused with the place and the reason, in
// lines and characters as an editor shows them.
TEST(Builder, BrokenManifestGivesItsPlaceAndReason) {
    struct Tapaus {
        const char* manifesti;
        const char* odotettu; // after the manifest's path
    };
    const Tapaus tapaukset[] = {
        // The character the parser stopped at, whatever the reason it gives.
        {"{\"files\": [\n  {\"kind\": \"text\" \"source\": \"a.txt\"}\n]}", " line 2, column 19: "},
        {"{\"files\": [\n  {\"kind\": \"text\", \"source\": \"ä.txt\",}\n]}",
         " line 2, column 38: "},
        {"{\"files\": [\n", " line 1, column 12: "},
        {"[]", ": not a JSON object"},
        {"{\"files\": {}}", ": \"files\" is not a list of entries"},
        {"{\"files\": [{\"kind\": \"text\", \"source\": \"a.txt\", \"target\": \"a.txt\"}, 7]}",
         ": entry 2 is not an object"},
        {"{\"files\": [{\"kind\": \"textt\"}]}",
         ": entry 1 has an unknown kind of file: \"textt\""},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.manifesti);
        QTemporaryDir src, dst;
        testing_support::writeFile(src.filePath("a.txt"), "eka");
        testing_support::writeFile(src.filePath("rakenna.json"), t.manifesti);
        std::string virhe;
        try {
            builder::buildCourse(src.path(), dst.path());
        } catch (const builder::BuildError& e) {
            virhe = e.what();
        }
        const std::string odotettu = (src.filePath("rakenna.json") + t.odotettu).toStdString();
        EXPECT_EQ(virhe.rfind(odotettu, 0), 0u) << virhe;
        // A reason follows the place.
        if (odotettu.back() == ' ') {
            EXPECT_GT(virhe.size(), odotettu.size()) << virhe;
        }
        EXPECT_TRUE(QDir(dst.path()).isEmpty());
    }
}

// The builder command runs where there is no display, as the README gives it.
TEST(Builder, TheCommandBuildsWithoutADisplay) {
    QTemporaryDir src, root;
    testing_support::writeFile(src.filePath("a.txt"), "eka");
    testing_support::writeFile(src.filePath("rakenna.json"),
                               R"({"files":[{"kind":"text","source":"a.txt","target":"a.txt"}]})");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* nimi : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(nimi));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(OPSARO_RAKENNA), {src.path(), root.filePath("kurssi")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << p.readAllStandardError().toStdString();
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(root.filePath("kurssi/a.txt")));
    // It says what it built and where.
    EXPECT_EQ(p.readAllStandardOutput(),
              ("rakenna: built 1 file from " + QDir(src.path()).absolutePath() + " into " +
               QDir(root.filePath("kurssi")).absolutePath() + "\n")
                  .toUtf8());
}
