// The teacher's set-up script on a real folder, then two learners on accounts
// of the class group using the register it prepared.
#include "platform/files.h"
#include "startup/asetukset.h"
#include "testing.h"
#include "toiset_tilit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kSkripti = QStringLiteral(OPSARO_DEMO_DIR "/../../scripts/valmistele-rekisteri.sh");

struct stat tila(const QString& polku) {
    struct stat st {};
    ::lstat(QFile::encodeName(polku).constData(), &st);
    return st;
}

QByteArray sisältö(const QString& polku) {
    QFile f(polku);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs the script (as the account named, else as this one) in the folder.
int aja(const QStringList& argumentit, QString* tuloste = nullptr, const QString& kansio = {},
        const QString& tili = {}) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!kansio.isEmpty()) p.setWorkingDirectory(kansio);
    const QStringList komento = QStringList{QStringLiteral("bash"), kSkripti} + argumentit;
    if (tili.isEmpty())
        p.start(komento[0], komento.mid(1));
    else
        p.start(QStringLiteral("runuser"), QStringList{"-u", tili, "--"} + komento);
    if (!p.waitForFinished(60000)) return -1;
    if (tuloste) *tuloste = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

mode_t tilaOf(const QString& polku) {
    return tila(polku).st_mode & 07777;
}

int komento(const QString& ohjelma, const QStringList& argumentit) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(ohjelma, argumentit);
    if (!p.waitForFinished(60000)) return -1;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// A class group with a teacher's and two learners' accounts of this
// machine, made for the test (by root) and removed after it, whatever
// happens. Named after this process, so that test programs running beside
// each other do not share them.
class Luokka {
  public:
    static std::unique_ptr<Luokka> luo() {
        if (::geteuid() != 0) return nullptr;
        auto l = std::unique_ptr<Luokka>(new Luokka);
        const QString alku = QStringLiteral("oprk%1").arg(::getpid());
        l->ryhmä = alku + QStringLiteral("-luokka");
        if (komento("groupadd", {l->ryhmä}) != 0) return nullptr;
        l->tehdyt_ryhmät << l->ryhmä;
        for (const char* nimi : {"ope", "liisa", "matti"}) {
            const QString tili = alku + u'-' + QLatin1String(nimi);
            if (komento("useradd", {"-M", "-N", "-g", l->ryhmä, "-s", "/bin/sh", tili}) != 0)
                return nullptr;
            l->tehdyt_tilit << tili;
        }
        l->opettaja = l->tehdyt_tilit[0];
        l->liisa = l->tehdyt_tilit[1];
        l->matti = l->tehdyt_tilit[2];
        l->gid = ::getgrnam(l->ryhmä.toLocal8Bit().constData())->gr_gid;
        return l;
    }
    ~Luokka() {
        for (const QString& t : tehdyt_tilit)
            komento("userdel", {t});
        for (const QString& r : tehdyt_ryhmät)
            komento("groupdel", {r});
    }
    uid_t uid(const QString& tili) const {
        const passwd* p = ::getpwnam(tili.toLocal8Bit().constData());
        return p ? p->pw_uid : static_cast<uid_t>(-1);
    }
    // Runs a shell command as the account, in the folder.
    int sh(const QString& tili, const QString& kansio, const QString& rivi) const {
        QProcess p;
        p.setWorkingDirectory(kansio);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("runuser"), {"-u", tili, "--", "sh", "-c", rivi});
        if (!p.waitForFinished(60000)) return -1;
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    QString ryhmä, opettaja, liisa, matti;
    gid_t gid = 0;

  private:
    Luokka() = default;
    QStringList tehdyt_tilit, tehdyt_ryhmät;
};

TEST(Rekisterin_valmistelu, TheScriptPreparesARegisterTwoLearnersOfTheGroupShare) {
    const auto tilit = testing_support::unusedAccounts();
    if (!tilit) GTEST_SKIP() << "needs root to act as two other accounts";
    const group* luokka = ::getgrnam("users");
    if (!luokka) GTEST_SKIP() << "no group 'users' on this machine";
    const gid_t ryhmä = luokka->gr_gid;

    for (const bool varasto : {false, true}) {
        SCOPED_TRACE(varasto ? "data store" : "register");
        QTemporaryDir dir;
        testing_support::letOthersPass(dir.path());
        const QString kansio = dir.filePath(varasto ? "velmo" : "Oppilaat");
        // An earlier learner's file, made before the set-up.
        ASSERT_TRUE(QDir().mkpath(kansio));
        const QString rekisteri = varasto ? kansio + "/Syntaro" : kansio;
        ASSERT_TRUE(QDir().mkpath(rekisteri));
        testing_support::writeFile(rekisteri + "/vanha.usr", "hash");
        ASSERT_EQ(::chmod(QFile::encodeName(rekisteri + "/vanha.usr").constData(), 0600), 0);

        QString tuloste;
        QStringList argumentit;
        if (varasto) argumentit << "--varasto";
        ASSERT_EQ(aja(argumentit << "users" << kansio, &tuloste), 0) << tuloste.toStdString();
        EXPECT_TRUE(tuloste.contains("seuraavassa työpöytäkirjautumisessa"));

        QStringList kansiot{rekisteri, rekisteri + "/Saksa0", rekisteri + "/Saksa2"};
        if (varasto) kansiot << kansio;
        for (const QString& k : kansiot) {
            SCOPED_TRACE(k.toStdString());
            const struct stat st = tila(k);
            EXPECT_TRUE(S_ISDIR(st.st_mode));
            EXPECT_EQ(st.st_mode & 07777, 02770u);
            EXPECT_EQ(st.st_gid, ryhmä);
            EXPECT_EQ(st.st_uid, 0u); // the teacher's, not a learner's
        }
        EXPECT_EQ(tila(rekisteri + "/virheet.log").st_mode & 0777, 0660u);
        EXPECT_EQ(tila(rekisteri + "/vanha.usr").st_mode & 0777, 0660u);
        EXPECT_EQ(tila(rekisteri + "/vanha.usr").st_gid, ryhmä);

        platform::setSharedFolder(rekisteri);
        auto oppilas = [&](const QString& nimi) {
            return [&, nimi] {
                int virheet = 0;
                if (!platform::makeFolders(rekisteri + "/Saksa2/")) virheet |= 1;
                if (!platform::writeFileAtomically(rekisteri + "/" + nimi + ".usr", "hash",
                                                   platform::FileAccess::Learner))
                    virheet |= 2;
                if (!platform::writeFileAtomically(rekisteri + "/Saksa2/" + nimi + ".dat", "record",
                                                   platform::FileAccess::Learner))
                    virheet |= 4;
                if (!platform::appendToFile(rekisteri + "/virheet.log", nimi.toUtf8() + "\r\n"))
                    virheet |= 8;
                return virheet;
            };
        };
        EXPECT_EQ(testing_support::runAs(tilit->first, ryhmä, oppilas("A")), 0);
        EXPECT_EQ(testing_support::runAs(tilit->second, ryhmä, oppilas("B")), 0);
        platform::setSharedFolder(QString());
        EXPECT_EQ(sisältö(rekisteri + "/virheet.log"), "A\r\nB\r\n");
        for (const char* f : {"/A.usr", "/B.usr", "/Saksa2/A.dat", "/Saksa2/B.dat"}) {
            SCOPED_TRACE(f);
            EXPECT_EQ(tila(rekisteri + f).st_mode & 0777, 0660u);
            EXPECT_EQ(tila(rekisteri + f).st_gid, ryhmä);
        }
    }
}

TEST(Rekisterin_valmistelu, AnUnknownGroupOrALinkedFolderIsRefused) {
    QTemporaryDir dir;
    const QString kansio = dir.filePath("Oppilaat");
    EXPECT_EQ(aja({"ei-tallaista-ryhmaa-42", kansio}), 1);
    EXPECT_FALSE(QFileInfo::exists(kansio));
    ASSERT_TRUE(QDir().mkpath(dir.filePath("muualla")));
    ASSERT_TRUE(QFile::link(dir.filePath("muualla"), kansio));
    const group* ryhmä = ::getgrgid(::getegid());
    ASSERT_NE(ryhmä, nullptr);
    EXPECT_EQ(aja({QString::fromLocal8Bit(ryhmä->gr_name), kansio}), 1);
    EXPECT_TRUE(QDir(dir.filePath("muualla")).isEmpty());
    EXPECT_EQ(aja({}), 2);
}

// Every learner on an account of his own: the register is sticky and each
// learner's files stay his only (0600), so no classmate reads a password
// hash or replaces or removes a record, while the error log is everybody's.
// A re-run keeps the layout, even without naming it, and a learner file
// written meanwhile keeps its mode; naming the other layout turns it back.
TEST(Rekisterin_valmistelu, PersonalAccountsKeepEveryLearnersFilesHisOwn) {
    const auto luokka = Luokka::luo();
    if (!luokka) GTEST_SKIP() << "needs root to make a class group with learners' accounts";
    QTemporaryDir dir;
    testing_support::letOthersPass(dir.path());
    const QString rekisteri = dir.filePath("Oppilaat");
    ASSERT_TRUE(QDir().mkpath(rekisteri));
    // A file of an earlier set-up, open to the group.
    testing_support::writeFile(rekisteri + "/vanha.usr", "hash");
    ASSERT_EQ(::chmod(QFile::encodeName(rekisteri + "/vanha.usr").constData(), 0660), 0);
    QString tuloste;
    ASSERT_EQ(aja({"--omat-tunnukset", luokka->ryhmä, rekisteri}, &tuloste), 0)
        << tuloste.toStdString();
    for (const char* k : {"", "/Saksa0", "/Saksa2"}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(tilaOf(rekisteri + k), 03770u);
        EXPECT_EQ(tila(rekisteri + k).st_gid, luokka->gid);
    }
    EXPECT_EQ(tilaOf(rekisteri + "/vanha.usr"), 0600u);
    EXPECT_EQ(tilaOf(rekisteri + "/virheet.log"), 0660u);

    // Liisa and Matti, each on his own account, save as the program saves.
    platform::setSharedFolder(rekisteri);
    const auto oppilas = [&](const QString& nimi) {
        return [&, nimi] {
            int virheet = 0;
            if (!platform::writeFileAtomically(rekisteri + "/" + nimi + ".usr", "hash",
                                               platform::FileAccess::Learner))
                virheet |= 1;
            if (!platform::writeFileAtomically(rekisteri + "/Saksa2/" + nimi + ".dat", "record",
                                               platform::FileAccess::Learner))
                virheet |= 2;
            if (!platform::appendToFile(rekisteri + "/virheet.log", nimi.toUtf8() + "\r\n"))
                virheet |= 4;
            // A folder the set-up did not make, made by the learner's program.
            if (!platform::makeFolders(rekisteri + "/Saksa" + nimi + "/")) virheet |= 8;
            return virheet;
        };
    };
    EXPECT_EQ(testing_support::runAs(luokka->uid(luokka->liisa), luokka->gid, oppilas("L")), 0);
    EXPECT_EQ(tila(rekisteri + "/SaksaL").st_uid, luokka->uid(luokka->liisa));
    EXPECT_EQ(testing_support::runAs(luokka->uid(luokka->matti), luokka->gid, oppilas("M")), 0);
    platform::setSharedFolder(QString());
    EXPECT_EQ(sisältö(rekisteri + "/virheet.log"), "L\r\nM\r\n");
    for (const char* f : {"/L.usr", "/M.usr", "/Saksa2/L.dat", "/Saksa2/M.dat"}) {
        SCOPED_TRACE(f);
        EXPECT_EQ(tilaOf(rekisteri + f), 0600u);
    }
    // What Matti's account can do to Liisa's files: nothing.
    const QString r = rekisteri;
    EXPECT_NE(luokka->sh(luokka->matti, r, "cat L.usr"), 0);
    EXPECT_NE(luokka->sh(luokka->matti, r, "rm -f L.usr && test ! -e L.usr"), 0);
    EXPECT_NE(luokka->sh(luokka->matti, r, "echo x > oma && mv -f oma Saksa2/L.dat"), 0);
    EXPECT_EQ(sisältö(rekisteri + "/Saksa2/L.dat"), "record");
    EXPECT_TRUE(QFile::exists(rekisteri + "/L.usr"));

    // A re-run, as root, without naming the layout, keeps it.
    ASSERT_EQ(aja({luokka->ryhmä, rekisteri}, &tuloste), 0) << tuloste.toStdString();
    EXPECT_TRUE(tuloste.contains("omat tunnukset")) << tuloste.toStdString();
    EXPECT_EQ(tilaOf(rekisteri), 03770u);
    for (const char* f : {"/L.usr", "/Saksa2/L.dat", "/vanha.usr"}) {
        SCOPED_TRACE(f);
        EXPECT_EQ(tilaOf(rekisteri + f), 0600u);
    }
    EXPECT_EQ(tila(rekisteri + "/L.usr").st_uid, luokka->uid(luokka->liisa));
    // The folder Liisa's program made is the teacher's now: she cannot close it.
    EXPECT_EQ(tila(rekisteri + "/SaksaL").st_uid, 0u);
    EXPECT_EQ(tilaOf(rekisteri + "/SaksaL"), 03770u);
    // The shared accounts' layout, named, opens them to the group again.
    ASSERT_EQ(aja({"--yhteiset-tunnukset", luokka->ryhmä, rekisteri}, &tuloste), 0);
    EXPECT_EQ(tilaOf(rekisteri), 02770u);
    EXPECT_EQ(tilaOf(rekisteri + "/Saksa2"), 02770u);
    EXPECT_EQ(tilaOf(rekisteri + "/L.usr"), 0660u);
}

// What a teacher may type by mistake, or a classmate may set up, is refused
// before anything is made or changed, or taken as the plain name it is: a
// group named "--" or "-x", a register given as a link with a separator at
// its end, and a folder whose name begins with "-".
TEST(Rekisterin_valmistelu, OddNamesAreRefusedOrTakenAsNames) {
    QTemporaryDir dir;
    const group* oma = ::getgrgid(::getegid());
    ASSERT_NE(oma, nullptr);
    const QString ryhmä = QString::fromLocal8Bit(oma->gr_name);
    const QString kansio = dir.filePath("Oppilaat");
    struct Tapaus {
        QStringList argumentit;
        int tila;
    } tapaukset[] = {
        {{"--", kansio}, 2},       {{"--", "--", kansio}, 1},
        {{"-x", kansio}, 2},       {{"--varasto", "--", kansio}, 2},
        {{"--", "-x", kansio}, 1}, {{"ryhmä; rm -rf /", kansio}, 1},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.argumentit.join(' ').toStdString());
        QString tuloste;
        EXPECT_EQ(aja(t.argumentit, &tuloste, dir.path()), t.tila) << tuloste.toStdString();
        EXPECT_FALSE(QFileInfo::exists(kansio));
    }

    // A link given with a separator at its end is a link all the same.
    const QString muualla = dir.filePath("muualla");
    ASSERT_TRUE(QDir().mkpath(muualla));
    ASSERT_EQ(::chmod(QFile::encodeName(muualla).constData(), 0755), 0);
    ASSERT_TRUE(QFile::link(muualla, kansio));
    for (const QString& annettu : {kansio + "/", kansio + "//"}) {
        SCOPED_TRACE(annettu.toStdString());
        EXPECT_EQ(aja({ryhmä, annettu}, nullptr, dir.path()), 1);
        EXPECT_TRUE(QDir(muualla).isEmpty());
        EXPECT_EQ(tilaOf(muualla), 0755u);
    }

    // A folder whose name begins with "-" is a folder, not an option: only
    // it is prepared, and the folder the script runs in stays as it was.
    testing_support::writeFile(dir.filePath("oma.txt"), "oma");
    ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath("oma.txt")).constData(), 0644), 0);
    QString tuloste;
    ASSERT_EQ(aja({ryhmä, "-delete"}, &tuloste, dir.path()), 0) << tuloste.toStdString();
    EXPECT_EQ(tilaOf(dir.filePath("-delete")), 02770u);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("-delete/Saksa2")));
    EXPECT_EQ(sisältö(dir.filePath("oma.txt")), "oma");
    EXPECT_EQ(tilaOf(dir.filePath("oma.txt")), 0644u);
}

// Links and second names inside the register lead nowhere: a folder or a
// file that is a link to somewhere outside, and a hard link to a file
// outside, leave what is outside as it was.
TEST(Rekisterin_valmistelu, NothingOutsideTheRegisterIsChanged) {
    QTemporaryDir dir;
    const group* oma = ::getgrgid(::getegid());
    ASSERT_NE(oma, nullptr);
    const QString ryhmä = QString::fromLocal8Bit(oma->gr_name);
    const QString rekisteri = dir.filePath("Oppilaat");
    const QString ulkona = dir.filePath("ulkona");
    ASSERT_TRUE(QDir().mkpath(ulkona + "/kansio"));
    ASSERT_TRUE(QDir().mkpath(rekisteri + "/Saksa2"));
    testing_support::writeFile(ulkona + "/luettava.txt", "kaikkien");
    testing_support::writeFile(ulkona + "/kova.txt", "kaikkien");
    ASSERT_EQ(::chmod(QFile::encodeName(ulkona + "/kansio").constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(ulkona + "/luettava.txt").constData(), 0644), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(ulkona + "/kova.txt").constData(), 0644), 0);
    ASSERT_TRUE(QFile::link(ulkona + "/kansio", rekisteri + "/Saksa2/kansio"));
    ASSERT_TRUE(QFile::link(ulkona + "/luettava.txt", rekisteri + "/luettava.usr"));
    ASSERT_EQ(::link(QFile::encodeName(ulkona + "/kova.txt").constData(),
                     QFile::encodeName(rekisteri + "/kova.usr").constData()),
              0);
    for (const char* tapa : {"--yhteiset-tunnukset", "--omat-tunnukset"}) {
        SCOPED_TRACE(tapa);
        QString tuloste;
        ASSERT_EQ(aja({tapa, ryhmä, rekisteri}, &tuloste), 0) << tuloste.toStdString();
        EXPECT_EQ(tilaOf(ulkona + "/kansio"), 0755u);
        EXPECT_EQ(tilaOf(ulkona + "/luettava.txt"), 0644u);
        EXPECT_EQ(tilaOf(ulkona + "/kova.txt"), 0644u);
        EXPECT_TRUE(tuloste.contains("kova.usr")) << tuloste.toStdString();
    }
}

// A learner who swaps a folder of his own in the register for a link to a
// folder outside, and a file of his own for a link to a file outside, again
// and again while the teacher runs the script as root, never makes root
// change what is outside.
TEST(Rekisterin_valmistelu, ALearnerSwappingInLinksMeanwhileTurnsNothingOutside) {
    const auto luokka = Luokka::luo();
    if (!luokka) GTEST_SKIP() << "needs root to make a class group with learners' accounts";
    QTemporaryDir dir;
    testing_support::letOthersPass(dir.path());
    const QString rekisteri = dir.filePath("Oppilaat");
    const QString ulkona = dir.filePath("ulkona");
    ASSERT_TRUE(QDir().mkpath(ulkona + "/kansio"));
    testing_support::writeFile(ulkona + "/luettava.txt", "kaikkien");
    ASSERT_EQ(::chmod(QFile::encodeName(ulkona + "/kansio").constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(ulkona + "/luettava.txt").constData(), 0644), 0);
    ASSERT_EQ(aja({luokka->ryhmä, rekisteri}), 0);
    const QString saksa2 = rekisteri + "/Saksa2";
    ASSERT_EQ(luokka->sh(luokka->liisa, saksa2, "mkdir oma && echo x > oma.dat"), 0);

    ASSERT_TRUE(QDir().mkpath(dir.filePath("laskuri")));
    ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath("laskuri")).constData(), 0777), 0);
    // The learner's swapping goes on in a process of its own until told to stop.
    QProcess vaihtaja;
    vaihtaja.setWorkingDirectory(saksa2);
    vaihtaja.start(QStringLiteral("runuser"),
                   {"-u", luokka->liisa, "--", "sh", "-c",
                    QStringLiteral("while [ ! -e %1/seis ]; do "
                                   "mv oma oma.x; ln -s %2/kansio oma; "
                                   "mv oma.dat oma.y; ln -s %2/luettava.txt oma.dat; "
                                   "rm oma oma.dat; mv oma.x oma; mv oma.y oma.dat; "
                                   "echo >> %1/laskuri/kierrokset; done")
                        .arg(dir.path(), ulkona)});
    ASSERT_TRUE(vaihtaja.waitForStarted(10000));
    for (int kerta = 0; kerta < 40; ++kerta) {
        EXPECT_NE(aja({luokka->ryhmä, rekisteri}), -1);
        ASSERT_EQ(tilaOf(ulkona + "/kansio"), 0755u) << "run " << kerta;
        ASSERT_EQ(tilaOf(ulkona + "/luettava.txt"), 0644u) << "run " << kerta;
        ASSERT_EQ(tila(ulkona + "/kansio").st_gid, ::getegid());
    }
    testing_support::writeFile(dir.filePath("seis"), "");
    ASSERT_TRUE(vaihtaja.waitForFinished(30000));
    // The learner did swap, again and again, all the while.
    EXPECT_GT(sisältö(dir.filePath("laskuri/kierrokset")).size(), 40)
        << vaihtaja.readAll().toStdString();
}

// The folder's owner, not root, runs the script again: files of learners'
// accounts that need a change are named and left as they are, the rest is
// done to the end (the folders and the error log made), and the run says
// it is not complete. Learners' files that are right are no reason to stop.
TEST(Rekisterin_valmistelu, TheOwnersRerunGoesOnPastOtherLearnersFiles) {
    const auto luokka = Luokka::luo();
    if (!luokka) GTEST_SKIP() << "needs root to make a class group with learners' accounts";
    QTemporaryDir dir;
    testing_support::letOthersPass(dir.path());
    const QString rekisteri = dir.filePath("Oppilaat");
    ASSERT_TRUE(QDir().mkpath(rekisteri));
    const QByteArray r = QFile::encodeName(rekisteri);
    ASSERT_EQ(::chown(r.constData(), luokka->uid(luokka->opettaja), luokka->gid), 0);
    ASSERT_EQ(::chmod(r.constData(), 03770), 0);
    // Liisa's files: one as the layout wants it, one open to all (an older
    // version's); and one of the teacher's own, open to all too.
    ASSERT_EQ(luokka->sh(luokka->liisa, rekisteri,
                         "umask 077 && echo a > a.usr && umask 022 && echo b > b.usr"),
              0);
    ASSERT_EQ(luokka->sh(luokka->opettaja, rekisteri, "umask 022 && echo c > c.usr"), 0);

    QString tuloste;
    EXPECT_EQ(aja({luokka->ryhmä, rekisteri}, &tuloste, {}, luokka->opettaja), 1)
        << tuloste.toStdString();
    EXPECT_TRUE(tuloste.contains("b.usr")) << tuloste.toStdString();
    EXPECT_FALSE(tuloste.contains("a.usr")) << tuloste.toStdString();
    EXPECT_EQ(tilaOf(rekisteri + "/b.usr"), 0644u);
    EXPECT_EQ(tilaOf(rekisteri + "/a.usr"), 0600u);
    EXPECT_EQ(tilaOf(rekisteri + "/c.usr"), 0600u);
    for (const char* k : {"/Saksa0", "/Saksa2"}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(tilaOf(rekisteri + k), 03770u);
        EXPECT_EQ(tila(rekisteri + k).st_uid, luokka->uid(luokka->opettaja));
    }
    EXPECT_EQ(tilaOf(rekisteri + "/virheet.log"), 0660u);
    // Root mends the rest.
    EXPECT_EQ(aja({luokka->ryhmä, rekisteri}, &tuloste), 0) << tuloste.toStdString();
    EXPECT_EQ(tilaOf(rekisteri + "/b.usr"), 0600u);
    EXPECT_EQ(tila(rekisteri + "/b.usr").st_uid, luokka->uid(luokka->liisa));
}

// In a data store the script makes the program's notice itself, the very
// bytes the program would write, so that no learner's account owns it; the
// program then finds it in place and writes nothing there.
TEST(Rekisterin_valmistelu, TheStoresNoticeIsTheProgramsOwn) {
    QTemporaryDir dir;
    const group* oma = ::getgrgid(::getegid());
    ASSERT_NE(oma, nullptr);
    const QString varasto = dir.filePath("velmo");
    ASSERT_EQ(aja({"--varasto", QString::fromLocal8Bit(oma->gr_name), varasto}), 0);
    const QString vertailu = dir.filePath("vertailu");
    ASSERT_TRUE(QDir().mkpath(vertailu));
    ASSERT_TRUE(startup::Kirjoita_LueMinut(vertailu));
    const QByteArray ohjelman = sisältö(vertailu + "/LueMinut.txt");
    ASSERT_FALSE(ohjelman.isEmpty());
    for (const char* k : {"/LueMinut.txt", "/Syntaro/LueMinut.txt"}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(sisältö(varasto + k), ohjelman);
        EXPECT_EQ(tilaOf(varasto + k), 0660u);
    }
    testing_support::FileFaultScript viat;
    viat.fail(platform::FileStep::Rename, varasto, EPERM);
    EXPECT_TRUE(startup::Kirjoita_LueMinut(varasto + "/Syntaro"));
    EXPECT_EQ(viat.failures, 0);
}

} // namespace
