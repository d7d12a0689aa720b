// The teacher's set-up script on a real folder, then two learners on accounts
// of the class group using the register it prepared.
#include "platform/files.h"
#include "testing.h"
#include "toiset_tilit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>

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

int aja(const QStringList& argumentit, QString* tuloste = nullptr) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("bash"), QStringList{kSkripti} + argumentit);
    if (!p.waitForFinished(60000)) return -1;
    if (tuloste) *tuloste = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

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

} // namespace
