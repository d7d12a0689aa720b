#include "users/rekisterikiinnitys.h"

#include "builder/oppijat.h"
#include "common/fake_contracts.h"
#include "common/testing.h"
#include "exercise/oppilasistunto.h"
#include "platform/files.h"
#include "startup/konteksti.h"
#include "startup/tallennusvirhe.h"
#include "users/kayttajatila.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <functional>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

using namespace startup;

namespace {

class Tallennus : public testing_support::Rekisteri {
  protected:
    void SetUp() override {
        Rekisteri::SetUp();
        builder::Oppija o;
        o.nimi = QStringLiteral("Anna Maija Virtanen");
        o.salasana = QStringLiteral("Salasana-7q3X");
        o.tiedot.Istuntoja = 3;
        o.tiedot.Parhaat_tulokset = {0, 50};
        o.tiedot.Suorituskerrat = {0, 1};
        o.tiedot.Aiheiden_vastaukset = {0, 0};
        o.tiedot.Aiheiden_virheet = {0, 0};
        o.olemus.Teema = QStringLiteral("vanha teema");
        builder::Kirjoita_oppija(rekisteri(), o);
        ASSERT_TRUE(users::Lue_käyttäjätiedosto(o.nimi));
        ASSERT_TRUE(exercise::Oppilaan_istunto().Lataa_oppilastiedot(o.nimi, o.salasana));
        data = users::Datatiedoston_polku(2);
        olemus = users::Datatiedoston_polku(0);
        alkuperäinen = lue(data);
    }
    exercise::Oppilastietue tallennettu() const { return exercise::Lue_oppilastietue(lue(data)); }
    // Replaces writes to one file by a write that stops halfway: the
    // temporary file is left half written and nothing is renamed.
    void katkaise(const QString& kohde, int kertaa = 1000) {
        jäljellä = kertaa;
        laite.write = [this, kohde](const QString& polku, const QByteArray& tavut) {
            if (polku == kohde && jäljellä > 0) {
                --jäljellä;
                QFile f(polku + QStringLiteral(".kesken"));
                if (f.open(QIODevice::WriteOnly)) f.write(tavut.left(tavut.size() / 2));
                return false;
            }
            return platform::writeFileAtomically(polku, tavut);
        };
    }
    QString data, olemus;
    QByteArray alkuperäinen;
    int jäljellä = 0;
    testing_support::FaultyWrites laite;
    testing_support::FakeMessages viestit;
};

TEST_F(Tallennus, SaveWritesBothFilesAndCountsTheSessionOnce) {
    exercise::Oppilaan_istunto().Aloita_istunto();
    startup::Konteksti().Käyttäjäasetukset.Numeroi_aukot = 0;
    users::Käyttäjien_tila().Olemusasetukset.Teema = QStringLiteral("uusi teema");
    kello.advance(61000);
    ASSERT_TRUE(Tallenna_oppilastiedot(exercise::Oppilaan_istunto()));
    auto t = tallennettu();
    EXPECT_EQ(t.Istuntoja, 4);
    EXPECT_EQ(t.Käyttöpäivä, QStringLiteral("13.12.2026"));
    EXPECT_EQ(t.Käyttöminuutit, 1);
    EXPECT_EQ(t.Asetukset.Numeroi_aukot, 0);
    EXPECT_EQ(users::Lue_olemusasetukset(lue(olemus)).Teema, QStringLiteral("uusi teema"));
    EXPECT_EQ(users::Käyttäjien_tila().KäyttäjäTiedosto, olemus);
    EXPECT_EQ(Virhetarkennin, 51);
    ASSERT_TRUE(Tallenna_oppilastiedot(exercise::Oppilaan_istunto()));
    EXPECT_EQ(tallennettu().Istuntoja, 4);
    EXPECT_TRUE(loki().isEmpty());
}

// Each of the learner's two files reaches the disk before it replaces the
// old one: written to a temporary file, synced, renamed into place, and the
// folder synced after the rename.
TEST_F(Tallennus, EachFileIsSyncedBeforeItReplacesTheOldOne) {
    // Looks left as read are not written again: these changed.
    users::Käyttäjien_tila().Olemusasetukset.Teema = QStringLiteral("uusi teema");
    testing_support::FileCallLog kutsut;
    ASSERT_TRUE(Tallenna_oppilastiedot(exercise::Oppilaan_istunto()));
    // The record is read first: another copy may have saved it meanwhile.
    EXPECT_EQ(kutsut.steps(data),
              QStringLiteral("open read open write sync close rename sync-folder"));
    EXPECT_EQ(kutsut.steps(olemus), QStringLiteral("open write sync close rename sync-folder"));
}

TEST_F(Tallennus, UsageTime) {
    struct Tapaus {
        int päivät, tunnit, minuutit;
        std::int32_t edellinen; // tick count at the last save
        std::int64_t nyt;       // monotonic ms now
        int odotetut_päivät, odotetut_tunnit, odotetut_minuutit;
    };
    const Tapaus tapaukset[] = {
        {0, 0, 59, 0, 120000, 0, 1, 1},
        {0, 23, 0, 0, 90 * 60000, 1, 0, 30},
        {0, 0, 0, 1000, 1000 + 59999, 0, 0, 0},
        {2, 5, 7, 0, 86400000LL + 3600000 + 60000, 3, 6, 8},
        // The tick count wrapped: 4,293,993,600 - old + new.
        {0, 0, 0, 2147000000, 0x1'0000'0000LL + 100000, 0, 0, 0},
    };
    for (const Tapaus& t : tapaukset) {
        auto& r = exercise::Oppilaan_istunto().Oppilaan_tiedot();
        r.Käyttöpäivät = static_cast<std::int16_t>(t.päivät);
        r.Käyttötunnit = static_cast<std::int16_t>(t.tunnit);
        r.Käyttöminuutit = static_cast<std::int16_t>(t.minuutit);
        exercise::Oppilaan_istunto().Aseta_viimeisin_tallennus(t.edellinen);
        kello.advance(t.nyt - kello.monotonicMs());
        ASSERT_EQ(Yritä_tallentaa_oppilastiedot(exercise::Oppilaan_istunto()), 0);
        if (t.edellinen == 2147000000) {
            // 4293993600 - 2147000000 + 100000 ms = 2147093600 ms: 24 d 20 h 24 min 53.6 s.
            EXPECT_EQ(r.Käyttöpäivät, 24);
            EXPECT_EQ(r.Käyttötunnit, 20);
            EXPECT_EQ(r.Käyttöminuutit, 24);
            EXPECT_EQ(exercise::Oppilaan_istunto().Viimeisin_tallennus(), 100000 - 53000);
            continue;
        }
        EXPECT_EQ(r.Käyttöpäivät, t.odotetut_päivät) << t.edellinen << " " << t.nyt;
        EXPECT_EQ(r.Käyttötunnit, t.odotetut_tunnit) << t.edellinen << " " << t.nyt;
        EXPECT_EQ(r.Käyttöminuutit, t.odotetut_minuutit) << t.edellinen << " " << t.nyt;
    }
}

TEST_F(Tallennus, SecondsBelowAMinuteCountNextTime) {
    exercise::Oppilaan_istunto().Aseta_viimeisin_tallennus(0);
    kello.advance(59999 - kello.monotonicMs());
    ASSERT_EQ(Yritä_tallentaa_oppilastiedot(exercise::Oppilaan_istunto()), 0);
    EXPECT_EQ(exercise::Oppilaan_istunto().Oppilaan_tiedot().Käyttöminuutit, 0);
    EXPECT_EQ(exercise::Oppilaan_istunto().Viimeisin_tallennus(), 59999 - 59000);
}

TEST_F(Tallennus, WriteFailingHalfwayKeepsThePreviousRecord) {
    katkaise(data);
    kello.advance(5 * 60000);
    EXPECT_FALSE(Tallenna_oppilastiedot(exercise::Oppilaan_istunto()));
    EXPECT_EQ(lue(data), alkuperäinen);
    EXPECT_EQ(tallennettu().Istuntoja, 3);
    const QStringList rivit = loki().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(rivit.size(), 4);
    EXPECT_EQ(rivit[0],
              QStringLiteral(
                  "13.12.2026\t14:10:09\t4212\tAnna Maija Virtanen\t"
                  "Virhe oppilastietojen tallennuksessa. Virhe 75/31 - Tiedoston käsittelyvirhe."));
    EXPECT_TRUE(rivit[3].endsWith(
        QStringLiteral("Oppilastietoja ei voitu tallentaa kolmen yrityskerran jälkeen.")));
    // The report and the record copy, named by date, time and the name.
    const QStringList raportit = tiedostot(QStringLiteral(".ul"));
    ASSERT_EQ(raportit, QStringList{QStringLiteral("2026_12_13_14_10_09_Anna_Maija_Virtanen.ul")});
    const QString raportti = platform::fromCp1252(lue(rekisteri() + raportit[0]));
    for (const char* osa :
         {"; Syntaro Opsaro virhelogi\r\n\r\n[Istunto]\r\n", "[Virhe]\r\nVirhenumero: 75\r\n",
          "Virhetarkennin: 31\r\n", "Ubound ennen tallennusta: 1\r\n", "[Ympäristö]\r\n",
          "[Ohjelma]\r\nTuotekoodi: 4212\r\n", "Tasovalinta: False\r\n", "[Ini]\r\n",
          "Tunnus: Anna Maija Virtanen\r\n"})
        EXPECT_TRUE(raportti.contains(QString::fromUtf8(osa))) << osa;
    EXPECT_TRUE(raportti.contains(QStringLiteral("Käyttäjätiedosto: ") + data));
    EXPECT_FALSE(raportti.contains(QStringLiteral("Salasana-7q3X")));
    const QStringList kopiot = tiedostot(QStringLiteral(".uf"));
    ASSERT_EQ(kopiot.size(), 1);
    const auto kopio = exercise::Lue_oppilastietue(lue(rekisteri() + kopiot[0]));
    EXPECT_EQ(kopio.Nimi, QStringLiteral("Anna Maija Virtanen"));
    EXPECT_EQ(kopio.Käyttöminuutit, 5);
}

// The report names the level flag numbered course - 1, counted from 1.
TEST_F(Tallennus, ReportNamesTheLevelFlagOfTheCourse) {
    struct Tapaus {
        const char* taso;
        std::array<std::int16_t, 3> tasot;
        const char* rivi; // nullptr: no such line
    };
    const Tapaus tapaukset[] = {
        {"2", {-1, 0, 0}, "Tasovalinta: True\r\n"},
        {"2", {0, -1, -1}, "Tasovalinta: False\r\n"},
        {"3", {0, -1, 0}, "Tasovalinta: True\r\n"},
        {"1", {-1, -1, -1}, nullptr},
    };
    katkaise(data);
    for (const Tapaus& t : tapaukset) {
        startup::Konteksti().Ohjelma_asetukset.Taso = QString::fromLatin1(t.taso);
        users::Käyttäjien_tila().Tasot = t.tasot;
        for (const QString& vanha : tiedostot(QStringLiteral(".ul")))
            QFile::remove(rekisteri() + vanha);
        (void)Yritä_tallentaa_oppilastiedot(exercise::Oppilaan_istunto());
        const QStringList raportit = tiedostot(QStringLiteral(".ul"));
        ASSERT_EQ(raportit.size(), 1) << t.taso;
        const QString raportti = platform::fromCp1252(lue(rekisteri() + raportit[0]));
        if (t.rivi)
            EXPECT_TRUE(raportti.contains(QString::fromUtf8(t.rivi))) << t.taso;
        else
            EXPECT_FALSE(raportti.contains(QStringLiteral("Tasovalinta"))) << t.taso;
        EXPECT_TRUE(raportti.contains(QStringLiteral("\r\nTaso: ") + QString::fromLatin1(t.taso)));
    }
}

TEST_F(Tallennus, FailureAtTheLooksFileNamesItAndRetriesBoth) {
    users::Käyttäjien_tila().Olemusasetukset.Teema = QStringLiteral("uusi teema");
    katkaise(olemus, 1);
    EXPECT_TRUE(Tallenna_oppilastiedot(exercise::Oppilaan_istunto()));
    const QStringList rivit = loki().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(rivit.size(), 2);
    EXPECT_TRUE(rivit[0].contains(QStringLiteral("Virhe 75/42")));
    EXPECT_TRUE(rivit[1].endsWith(QStringLiteral("Oppilastietojen uudelleentallennus onnistui.")));
    const QString raportti =
        platform::fromCp1252(lue(rekisteri() + tiedostot(QStringLiteral(".ul")).value(0)));
    EXPECT_TRUE(raportti.contains(QStringLiteral("Käyttäjätiedosto: ") + olemus));
}

// An attempt that fails is tried again only after a pause: a share that
// failed a moment ago gets the moment. No pause comes before the first
// attempt or after the last.
TEST_F(Tallennus, EachRetryWaitsForThePauseBetweenAttempts) {
    struct Tapaus {
        int epäonnistuu;
        bool tallennettu;
        std::vector<int> taukoja_ennen; // pauses already made at each attempt
    };
    for (const Tapaus& t : {Tapaus{0, true, {0}}, Tapaus{1, true, {0, 1}},
                            Tapaus{2, true, {0, 1, 2}}, Tapaus{3, false, {0, 1, 2}}}) {
        SCOPED_TRACE(t.epäonnistuu);
        laite.pauses.waits.clear();
        exercise::Oppilaan_istunto().Oppilaan_tiedot().Apukerrat = 10 + t.epäonnistuu;
        std::vector<int> taukoja_ennen;
        int jäljellä = t.epäonnistuu;
        laite.write = [&](const QString& polku, const QByteArray& tavut) {
            if (polku != data) return platform::writeFileAtomically(polku, tavut);
            taukoja_ennen.push_back(int(laite.pauses.waits.size()));
            return jäljellä-- <= 0 && platform::writeFileAtomically(polku, tavut);
        };
        EXPECT_EQ(Tallenna_oppilastiedot(exercise::Oppilaan_istunto()), t.tallennettu);
        EXPECT_EQ(taukoja_ennen, t.taukoja_ennen);
        EXPECT_EQ(laite.pauses.waits, std::vector<std::int32_t>(std::min(t.epäonnistuu, 2),
                                                                Tallennusyritysten_väli_ms));
        EXPECT_EQ(tallennettu().Apukerrat == 10 + t.epäonnistuu, t.tallennettu);
    }
}

// The error report and the record copy are support's only trace of a failed
// save: one that cannot be written is named in the log, and the save is
// still told as failed.
TEST_F(Tallennus, AReportThatCannotBeWrittenIsNamedInTheLog) {
    QStringList yritetyt;
    laite.write = [&](const QString& polku, const QByteArray& tavut) {
        if (polku.endsWith(QStringLiteral(".ul")) || polku.endsWith(QStringLiteral(".uf"))) {
            yritetyt << polku;
            return false;
        }
        return polku != data && platform::writeFileAtomically(polku, tavut);
    };
    EXPECT_FALSE(Tallenna_oppilastiedot(exercise::Oppilaan_istunto()));
    EXPECT_TRUE(tiedostot(QStringLiteral(".ul")).isEmpty());
    EXPECT_TRUE(tiedostot(QStringLiteral(".uf")).isEmpty());
    ASSERT_EQ(yritetyt.size(), 6); // a report and a copy for each of three attempts
    const QString l = loki();
    for (const QString& polku : yritetyt)
        EXPECT_TRUE(l.contains(QStringLiteral("Virheraportin tiedostoa ") + polku +
                               QStringLiteral(" ei voitu kirjoittaa")))
            << polku.toStdString() << "\n"
            << l.toStdString();
    EXPECT_TRUE(
        l.contains(QStringLiteral("Oppilastietoja ei voitu tallentaa kolmen yrityskerran")));
}

TEST_F(Tallennus, FailureIsReportedWithTheLogOff) {
    startup::Konteksti().Ohjelma_asetukset.VirheLogi = 0;
    katkaise(data);
    EXPECT_FALSE(Tallenna_oppilastiedot(exercise::Oppilaan_istunto()));
    EXPECT_EQ(lue(data), alkuperäinen);
    EXPECT_FALSE(QFileInfo::exists(rekisteri() + QStringLiteral("virheet.log")));
    EXPECT_TRUE(tiedostot(QStringLiteral(".ul")).isEmpty());
}

TEST_F(Tallennus, ReadOnlyRegisterFolder) {
    // The register refuses every write (a read-only share, a full disk).
    laite.refuseWrites = true;
    laite.refuseAppends = true;
    EXPECT_FALSE(Tallenna_oppilastiedot(exercise::Oppilaan_istunto()));
    EXPECT_EQ(lue(data), alkuperäinen);
}

TEST_F(Tallennus, ReadOnlyFolderOnDisk) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    const QString kansio = QFileInfo(data).path();
    QFile::setPermissions(kansio, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(Tallenna_oppilastiedot(exercise::Oppilaan_istunto()));
    QFile::setPermissions(kansio,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(lue(data), alkuperäinen);
    EXPECT_FALSE(tiedostot(QStringLiteral(".ul")).isEmpty());
}

TEST_F(Tallennus, MissingSubFolderIsCreated) {
    QDir(QFileInfo(data).path()).removeRecursively();
    ASSERT_TRUE(Tallenna_oppilastiedot(exercise::Oppilaan_istunto()));
    EXPECT_EQ(tallennettu().Nimi, QStringLiteral("Anna Maija Virtanen"));
}

TEST_F(Tallennus, NothingIsWrittenWhenQuittingOrWithTheRegisterOff) {
    users::Käyttäjien_tila().Lopetetaan = -1;
    katkaise(data);
    EXPECT_TRUE(Tallenna_oppilastiedot(exercise::Oppilaan_istunto()));
    users::Käyttäjien_tila().Lopetetaan = 0;
    startup::Konteksti().Ohjelma_asetukset.Rekisteri = 0;
    EXPECT_TRUE(Tallenna_oppilastiedot(exercise::Oppilaan_istunto()));
    EXPECT_EQ(Virhetarkennin, 51);
    EXPECT_EQ(jäljellä, 1000);
    EXPECT_TRUE(loki().isEmpty());
}

TEST_F(Tallennus, ReportNamesCannotLeaveTheRegister) {
    const QDateTime aika(QDate(2026, 12, 13), QTime(14, 5, 9));
    EXPECT_EQ(Virheraportin_nimi(aika, QStringLiteral("Anna  Maija"), QStringLiteral(".ul")),
              QStringLiteral("2026_12_13_14_05_09_Anna__Maija.ul"));
    EXPECT_EQ(Virheraportin_nimi(aika, QStringLiteral("../..\\x"), QStringLiteral(".uf")),
              QStringLiteral("2026_12_13_14_05_09_______x.uf"));
    EXPECT_EQ(
        Virheraportin_nimi(aika, QString(46, u'Ä') + QString(5000, u'x'), QStringLiteral(".ul")),
        QStringLiteral("2026_12_13_14_05_09_") + QString(45, u'Ä') + QStringLiteral(".ul"));
}

// Faults inside the platform's write (not the save seam): the save reports
// the failure, the old record stays whole and no temporary copy is left.
TEST_F(Tallennus, WriteErrorsOnDiskKeepThePreviousRecord) {
    struct Tapaus {
        platform::FileStep vaihe;
        int virhe;
        const char* mitä;
    };
    const Tapaus tapaukset[] = {
        {platform::FileStep::Write, ENOSPC, "disk full at the first write"},
        {platform::FileStep::Write, EIO, "write error"},
        {platform::FileStep::Sync, EIO, "sync error"},
        {platform::FileStep::Close, EDQUOT, "quota at close"},
        {platform::FileStep::Rename, EIO, "rename error"},
    };
    const QString kansio = QFileInfo(data).path();
    for (const Tapaus& t : tapaukset) {
        QFile::remove(rekisteri() + QStringLiteral("virheet.log"));
        testing_support::FileFaultScript viat;
        viat.fail(t.vaihe, data, t.virhe);
        kello.advance(60000);
        EXPECT_FALSE(Tallenna_oppilastiedot(exercise::Oppilaan_istunto())) << t.mitä;
        EXPECT_EQ(lue(data), alkuperäinen) << t.mitä;
        EXPECT_EQ(QDir(kansio).entryList(QDir::Files), QStringList{QFileInfo(data).fileName()})
            << t.mitä;
        EXPECT_TRUE(loki().contains(QStringLiteral("Virhe 75/31"))) << t.mitä;
    }
    // The next login finds the old record, not a new learner.
    exercise::Nollaa_oppilastiedot();
    ASSERT_TRUE(exercise::Oppilaan_istunto().Lataa_oppilastiedot(
        QStringLiteral("Anna Maija Virtanen"), QStringLiteral("Salasana-7q3X")));
    EXPECT_EQ(exercise::Oppilaan_istunto().Oppilaan_tiedot().Istuntoja, 3);
    EXPECT_DOUBLE_EQ(exercise::Oppilaan_istunto().Oppilaan_tiedot().Parhaat_tulokset.at(1), 50);
    EXPECT_TRUE(viestit.shown.empty());
}

// The kernel refuses the write halfway (files may not grow past a limit, as
// on a full disk): every file of the save fails for real.
TEST_F(Tallennus, WriteRefusedByTheKernelKeepsThePreviousRecord) {
    ASSERT_GT(alkuperäinen.size(), 64);
    bool onnistui = true;
    {
        testing_support::FileSizeLimit raja(64);
        onnistui = Tallenna_oppilastiedot(exercise::Oppilaan_istunto());
    }
    EXPECT_FALSE(onnistui);
    EXPECT_EQ(lue(data), alkuperäinen);
    EXPECT_EQ(QDir(QFileInfo(data).path()).entryList(QDir::Files),
              QStringList{QFileInfo(data).fileName()});
    // Once there is room again the save succeeds.
    ASSERT_TRUE(Tallenna_oppilastiedot(exercise::Oppilaan_istunto()));
    EXPECT_EQ(tallennettu().Nimi, QStringLiteral("Anna Maija Virtanen"));
}

// A real full disk: the register on a small file system of its own, filled
// up after the learner's files were written.
TEST_F(Tallennus, SaveOnAFullDiskKeepsThePreviousRecord) {
    const QString levy = testing_support::fullDiskFolder();
    if (levy.isEmpty()) GTEST_SKIP() << "OPSARO_TAYSI_LEVY names no small file system";
    QDir(levy).removeRecursively();
    QDir().mkpath(levy);
    startup::Konteksti().Ohjelma_asetukset.OppilasPolku = levy + QStringLiteral("/Oppilaat/");
    QDir().mkpath(startup::Konteksti().Ohjelma_asetukset.OppilasPolku);
    builder::Oppija o;
    o.nimi = QStringLiteral("Täysi Levy");
    o.salasana = QStringLiteral("Salasana-7q3X");
    o.tiedot.Istuntoja = 7;
    o.tiedot.Parhaat_tulokset.assign(200, 55);
    builder::Kirjoita_oppija(rekisteri(), o);
    ASSERT_TRUE(users::Lue_käyttäjätiedosto(o.nimi));
    ASSERT_TRUE(exercise::Oppilaan_istunto().Lataa_oppilastiedot(o.nimi, o.salasana));
    const QString tiedosto = users::Datatiedoston_polku(2);
    const QByteArray ennen = lue(tiedosto);
    {
        testing_support::DiskFiller täyte(levy + QStringLiteral("/täyte"));
        ASSERT_TRUE(täyte.full());
        exercise::Oppilaan_istunto().Aloita_istunto();
        EXPECT_FALSE(Tallenna_oppilastiedot(exercise::Oppilaan_istunto()));
        EXPECT_EQ(lue(tiedosto), ennen);
        EXPECT_EQ(QDir(QFileInfo(tiedosto).path()).entryList(QDir::Files),
                  QStringList{QFileInfo(tiedosto).fileName()});
    }
    exercise::Nollaa_oppilastiedot();
    ASSERT_TRUE(exercise::Oppilaan_istunto().Lataa_oppilastiedot(o.nimi, o.salasana));
    EXPECT_EQ(exercise::Oppilaan_istunto().Oppilaan_tiedot().Istuntoja, 7);
    EXPECT_TRUE(viestit.shown.empty());
    // With room again, the session is saved.
    ASSERT_TRUE(Tallenna_oppilastiedot(exercise::Oppilaan_istunto()));
    QDir(levy).removeRecursively();
}

// A stored name is not trusted: it cannot forge a log line or a report
// field, nor make a report name too long for the file system.
TEST_F(Tallennus, StoredNamesAreEscapedInTheLogAndTheReport) {
    const QString nimi = QStringLiteral("Anna\r\n01.01.2026\t00:00:00\t4212\tJoku\tVäärä\\x");
    // The name comes from the learner's stored record, as at a login.
    exercise::Oppilastietue t = tallennettu();
    t.Nimi = nimi;
    ASSERT_TRUE(platform::writeFileAtomically(data, exercise::Kirjoita_oppilastietue(t)));
    ASSERT_TRUE(exercise::Oppilaan_istunto().Lataa_oppilastiedot(
        QStringLiteral("Anna Maija Virtanen"), QStringLiteral("Salasana-7q3X")));
    ASSERT_EQ(exercise::Oppilaan_istunto().Oppilaan_nimi(), nimi);
    exercise::Oppilaan_istunto().Oppilaan_tiedot().Nimi = nimi + QString(300, u'y');
    katkaise(data);
    EXPECT_FALSE(Tallenna_oppilastiedot(exercise::Oppilaan_istunto()));
    const QStringList rivit = loki().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(rivit.size(), 4);
    for (const QString& rivi : rivit) {
        EXPECT_EQ(rivi.count(u'\t'), 4) << rivi.toStdString();
        EXPECT_TRUE(rivi.contains(QStringLiteral(
            "\tAnna\\x0d\\x0a01.01.2026\\x0900:00:00\\x094212\\x09Joku\\x09Väärä\\\\x\t")))
            << rivi.toStdString();
    }
    const QStringList raportit = tiedostot(QStringLiteral(".ul"));
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_LE(raportit[0].size(), 20 + 45 + 3);
    const QString raportti = platform::fromCp1252(lue(rekisteri() + raportit[0]));
    EXPECT_TRUE(raportti.contains(QStringLiteral("\r\nTunnus: Anna\\x0d\\x0a01.01.2026")));
    EXPECT_FALSE(raportti.contains(QStringLiteral("\n01.01.2026")));
    EXPECT_EQ(tiedostot(QStringLiteral(".uf")).size(), 1);
}

TEST_F(Tallennus, LogEscaping) {
    struct Tapaus {
        const char16_t* nimi;
        const char16_t* lokissa;
    };
    const Tapaus tapaukset[] = {
        {u"Anna Maija", u"Anna Maija"},
        {u"Äijä-Öhman", u"Äijä-Öhman"},
        {u"a\tb", u"a\\x09b"},
        {u"a\rb\nc", u"a\\x0db\\x0ac"},
        {u"a\\x0d", u"a\\\\x0d"}, // a typed escape stays apart from a real one
        {u"a\u2028b\u0085c\u007f", u"a\\x2028b\\x85c\\x7f"},
    };
    for (const Tapaus& t : tapaukset)
        EXPECT_EQ(Lokiteksti(QString::fromUtf16(t.nimi)), QString::fromUtf16(t.lokissa))
            << QString::fromUtf16(t.nimi).toStdString();
}

TEST_F(Tallennus, UnreadableRecordIsNeverOverwritten) {
    // A record behind a symbolic link is not read at login, and the session
    // then saves nothing over it.
    const QString oikea = data + QStringLiteral(".oikea");
    ASSERT_TRUE(QFile::rename(data, oikea));
    ASSERT_TRUE(QFile::link(oikea, data));
    ASSERT_FALSE(exercise::Oppilaan_istunto().Lataa_oppilastiedot(
        QStringLiteral("Anna Maija Virtanen"), QStringLiteral("Salasana-7q3X")));
    ASSERT_TRUE(exercise::Oppilaan_istunto().Tallennus_estetty());
    EXPECT_FALSE(Tallenna_oppilastiedot(exercise::Oppilaan_istunto()));
    EXPECT_EQ(lue(oikea), alkuperäinen);
    EXPECT_TRUE(QFileInfo(data).isSymLink());
    // Refused for the whole session: no attempt is made again, so nothing waits.
    EXPECT_TRUE(laite.pauses.waits.empty());
}

} // namespace

namespace {

// The log's lines, each as its tab-separated columns.
QList<QStringList> lokirivit(const QString& loki) {
    QList<QStringList> rivit;
    for (const QString& r : loki.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        rivit << r.split(u'\t');
    return rivit;
}

} // namespace

// A failed save says why in the system's words, in the log and the report,
// and every line names the learner in its user-name column.
TEST_F(Tallennus, FailuresCarryTheLearnersNameAndTheSystemsReason) {
    testing_support::FileFaultScript viat;
    viat.fail(platform::FileStep::Open, data + QStringLiteral(".tmp~"), EACCES);
    EXPECT_FALSE(Tallenna_oppilastiedot(exercise::Oppilaan_istunto()));
    const QString syy = QString::fromLocal8Bit(std::strerror(EACCES));
    const auto rivit = lokirivit(loki());
    ASSERT_EQ(rivit.size(), 4);
    for (const QStringList& r : rivit) {
        ASSERT_EQ(r.size(), 5) << r.join(u'|').toStdString();
        EXPECT_EQ(r[3], QStringLiteral("Anna Maija Virtanen"));
    }
    EXPECT_EQ(rivit[0][4], QStringLiteral("Virhe oppilastietojen tallennuksessa. Virhe 75/31 - "
                                          "Tiedoston käsittelyvirhe (") +
                               syy + QStringLiteral(")."));
    const QStringList raportit = tiedostot(QStringLiteral(".ul"));
    ASSERT_FALSE(raportit.isEmpty());
    EXPECT_TRUE(
        platform::fromCp1252(lue(rekisteri() + raportit[0]))
            .contains(QStringLiteral("Virhekuvaus: Tiedoston käsittelyvirhe (") + syy + u')'));
}

// A share that cannot rename over a file fails every save of an existing
// record. The learner is told once what is wrong and where; later failures
// of the session are logged but not shown again.
TEST_F(Tallennus, AServerThatCannotRenameOverAFileIsToldOnceNamingTheFolder) {
    {
        testing_support::FileFaultScript viat;
        viat.fail(platform::FileStep::Rename, data, EPERM);
        EXPECT_FALSE(Tallenna_ja_ilmoita());
        ASSERT_EQ(viestit.shown.size(), 1u);
        const QString kansio = QFileInfo(data).path();
        EXPECT_TRUE(viestit.shown[0].text.contains(
            QStringLiteral("Kansio ") + kansio + QStringLiteral(" ei salli tiedoston korvaamista")))
            << viestit.shown[0].text.toStdString();
        EXPECT_TRUE(viestit.shown[0].text.contains(QStringLiteral("atomista uudelleennimeämistä")));
        EXPECT_FALSE(Tallenna_ja_ilmoita());
        EXPECT_EQ(viestit.shown.size(), 1u);
        // The reason once in the log; each failure the learner met, all the same.
        EXPECT_EQ(loki().count(QStringLiteral(" ei salli tiedoston korvaamista")), 1)
            << loki().toStdString();
        EXPECT_EQ(loki().count(QStringLiteral("Tallennus epäonnistui, oppilaalle ilmoitettiin")),
                  2);
    }
    // Once the share renames again, saving goes on as before.
    EXPECT_TRUE(Tallenna_ja_ilmoita());
}

// The first learner who makes a folder in a register others share owns it:
// the log says so, for the teacher.
TEST_F(Tallennus, AFolderMadeInASharedRegisterIsLogged) {
    const QString kansio = users::Datakansion_polku(2);
    ASSERT_TRUE(QDir(kansio).removeRecursively());
    ASSERT_EQ(::chmod(QFile::encodeName(rekisteri()).constData(), 02770), 0);
    ASSERT_TRUE(Tallenna_oppilastiedot(exercise::Oppilaan_istunto()));
    EXPECT_TRUE(loki().contains(QStringLiteral("Rekisterin kansio ") + kansio +
                                QStringLiteral(" puuttui, ja ohjelma loi sen.")))
        << loki().toStdString();
    // A register of one account needs no such line.
    ASSERT_TRUE(QFile::remove(rekisteri() + QStringLiteral("virheet.log")));
    ASSERT_TRUE(QDir(kansio).removeRecursively());
    ASSERT_EQ(::chmod(QFile::encodeName(rekisteri()).constData(), 0700), 0);
    ASSERT_TRUE(Tallenna_oppilastiedot(exercise::Oppilaan_istunto()));
    EXPECT_TRUE(loki().isEmpty()) << loki().toStdString();
}

namespace {

// The same learner is logged in on another desktop too: that copy saves the
// record while this session runs.
class Kaksi_istuntoa : public Tallennus {
  protected:
    void toinenTallentaa(const std::function<void(exercise::Oppilastietue&)>& muutos) {
        exercise::Oppilastietue t = tallennettu();
        muutos(t);
        testing_support::writeFile(data, exercise::Kirjoita_oppilastietue(t));
    }
};

// Data loss fixed: the copy that did nothing since its login no longer
// undoes the other copy's result when it saves; counts and times add up.
TEST_F(Kaksi_istuntoa, AnotherCopysResultsAreKeptBySaves) {
    exercise::Oppilaan_istunto().Aloita_istunto();
    toinenTallentaa([](exercise::Oppilastietue& t) {
        t.Parhaat_tulokset[1] = 92.9;
        t.Suorituskerrat[1] += 1;
        t.Istuntoja += 1;
        t.Apukerrat += 5;
    });
    exercise::Oppilaan_istunto().Oppilaan_tiedot().Apukerrat += 2;
    kello.advance(61000);
    ASSERT_TRUE(Tallenna_ja_ilmoita());
    const auto t = tallennettu();
    EXPECT_DOUBLE_EQ(t.Parhaat_tulokset[1], 92.9);
    EXPECT_EQ(t.Suorituskerrat[1], 2);
    EXPECT_EQ(t.Istuntoja, 5); // 3, one from each session
    EXPECT_EQ(t.Apukerrat, 7);
    EXPECT_EQ(t.Käyttöminuutit, 1);
    // This session goes on from the merged record: its menu shows the result.
    EXPECT_DOUBLE_EQ(exercise::Oppilaan_istunto().Oppilaan_tiedot().Parhaat_tulokset[1], 92.9);
    EXPECT_TRUE(viestit.shown.empty());

    // The other copy saves again; so does this one, adding only what is new.
    toinenTallentaa([](exercise::Oppilastietue& t) { t.Suorituskerrat[1] += 1; });
    exercise::Oppilaan_istunto().Oppilaan_tiedot().Apukerrat += 1;
    ASSERT_TRUE(Tallenna_ja_ilmoita());
    EXPECT_EQ(tallennettu().Suorituskerrat[1], 3);
    EXPECT_EQ(tallennettu().Apukerrat, 8);
    EXPECT_EQ(tallennettu().Istuntoja, 5);
}

// A merged write that fails is tried again from the same start: each
// session's additions are counted once.
TEST_F(Kaksi_istuntoa, ARetriedSaveCountsEachSessionsWorkOnce) {
    const auto alussa = tallennettu();
    toinenTallentaa([](exercise::Oppilastietue& t) {
        t.Suorituskerrat[1] += 1;
        t.Apukerrat += 5;
    });
    exercise::Oppilaan_istunto().Oppilaan_tiedot().Apukerrat += 2;
    katkaise(data, 1);
    ASSERT_TRUE(Tallenna_oppilastiedot(exercise::Oppilaan_istunto()));
    EXPECT_EQ(tallennettu().Apukerrat, alussa.Apukerrat + 7);
    EXPECT_EQ(tallennettu().Suorituskerrat[1], alussa.Suorituskerrat[1] + 1);
    EXPECT_EQ(exercise::Oppilaan_istunto().Oppilaan_tiedot().Apukerrat, alussa.Apukerrat + 7);
    ASSERT_TRUE(Tallenna_oppilastiedot(exercise::Oppilaan_istunto()));
    EXPECT_EQ(tallennettu().Apukerrat, alussa.Apukerrat + 7);
}

// A save with nothing new for the file leaves it alone: no write, no rename.
TEST_F(Kaksi_istuntoa, ASaveWithNothingNewWritesNothing) {
    ASSERT_TRUE(Tallenna_oppilastiedot(exercise::Oppilaan_istunto()));
    const QByteArray ennen = lue(data);
    testing_support::FileCallLog kutsut;
    ASSERT_TRUE(Tallenna_oppilastiedot(exercise::Oppilaan_istunto()));
    EXPECT_EQ(kutsut.steps(data), QStringLiteral("open read"));
    EXPECT_EQ(kutsut.steps(olemus), QString());
    EXPECT_EQ(lue(data), ennen);
    // The other copy's save is not written over either when this one has
    // nothing to add.
    toinenTallentaa([](exercise::Oppilastietue& t) { t.Parhaat_tulokset[1] = 99; });
    const QByteArray toisen = lue(data);
    ASSERT_TRUE(Tallenna_oppilastiedot(exercise::Oppilaan_istunto()));
    EXPECT_EQ(lue(data), toisen);
}

// What a save had to replace of the other copy's changes (the preferences,
// changed in both) is told once, and logged.
TEST_F(Kaksi_istuntoa, WhatCouldNotBeKeptIsToldOnce) {
    for (int kierros = 0; kierros < 2; ++kierros) {
        toinenTallentaa([kierros](exercise::Oppilastietue& t) {
            t.Asetukset.Numeroi_aukot = static_cast<std::int16_t>(kierros);
        });
        startup::Konteksti().Käyttäjäasetukset.Painikevihjeet =
            static_cast<std::int16_t>(kierros + 5);
        ASSERT_TRUE(Tallenna_ja_ilmoita());
    }
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_EQ(viestit.shown[0].title, QStringLiteral("Ilmoitus"));
    EXPECT_TRUE(viestit.shown[0].text.contains(QStringLiteral("asetukset")))
        << viestit.shown[0].text.toStdString();
    EXPECT_EQ(tallennettu().Asetukset.Painikevihjeet, 6);
    EXPECT_TRUE(loki().contains(QStringLiteral("korvasi: asetukset")));
}

// A new learner's file is reserved empty until its first save: it holds
// nobody's work, and is written over without a word.
TEST_F(Kaksi_istuntoa, AnEmptyFileIsWrittenOverQuietly) {
    testing_support::writeFile(data, QByteArray());
    exercise::Oppilaan_istunto().Oppilaan_tiedot().Apukerrat = 77;
    ASSERT_TRUE(Tallenna_ja_ilmoita());
    EXPECT_EQ(tallennettu().Apukerrat, 77);
    EXPECT_TRUE(viestit.shown.empty());
    EXPECT_TRUE(QDir(QFileInfo(data).path())
                    .entryList({QStringLiteral("*.vioittunut")}, QDir::Files)
                    .isEmpty());
}

// A record on disk that cannot be read is not merged into nor lost: it is
// kept aside, and the learner is told where.
TEST_F(Kaksi_istuntoa, ADamagedRecordFoundAtASaveIsKeptAside) {
    testing_support::writeFile(data, QByteArray("\x05\x00", 2));
    exercise::Oppilaan_istunto().Oppilaan_tiedot().Apukerrat = 77;
    ASSERT_TRUE(Tallenna_ja_ilmoita());
    EXPECT_EQ(tallennettu().Apukerrat, 77);
    const QStringList sivussa = QDir(QFileInfo(data).path())
                                    .entryList({QFileInfo(data).fileName() + u'*'}, QDir::Files)
                                    .filter(QStringLiteral("."));
    ASSERT_EQ(viestit.shown.size(), 1u);
    bool talteen = false;
    for (const QString& n : sivussa)
        if (n != QFileInfo(data).fileName() &&
            lue(QFileInfo(data).path() + u'/' + n) == QByteArray("\x05\x00", 2)) {
            talteen = true;
            EXPECT_TRUE(viestit.shown[0].text.contains(n)) << viestit.shown[0].text.toStdString();
        }
    EXPECT_TRUE(talteen);
}

} // namespace
