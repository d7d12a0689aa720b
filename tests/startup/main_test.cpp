// The start procedure on a copy of the demo installation: the nine loading
// steps, the hand-over to the login window and every way start-up can end.
#include "testing.h"

#include "dictionary/sanastotiedostot.h"
#include "exercise/aiheluettelo.h"
#include "exercise/harjoitukset.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/oppilastiedot.h"
#include "exercise/palautetekstit.h"
#include "exercise/pisteytys.h"
#include "platform/cipher.h"
#include "platform/paths.h"
#include "platform/single_instance.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/kaynnistys.h"
#include "startup/lopetus.h"
#include "startup/viestit.h"
#include "users/kayttajatiedosto.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

using namespace startup;
using testing_support::ProcessEnded;

namespace {

void kopioi(const QString& lähde, const QString& kohde) {
    QDir().mkpath(kohde);
    QDirIterator it(lähde, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString tiedosto = it.next();
        const QString suhteellinen = QDir(lähde).relativeFilePath(tiedosto);
        QDir().mkpath(QFileInfo(kohde + u'/' + suhteellinen).path());
        QFile::copy(tiedosto, kohde + u'/' + suhteellinen);
    }
}

class Kaynnistysvaiheet : public ::testing::Test {
  protected:
    void SetUp() override {
        polku = dir.path() + u'/';
        const QString asennus = QStringLiteral(OPSARO_INSTALL_DIR);
        for (const char* kansio : {"Data", "Kuvat", "Tehtavat"})
            kopioi(asennus + u'/' + QString::fromLatin1(kansio),
                   polku + QString::fromLatin1(kansio));
        for (const char* tiedosto : {"VelmoSO.ini", "Extra.ini"})
            QFile::copy(asennus + u'/' + QString::fromLatin1(tiedosto),
                        polku + QString::fromLatin1(tiedosto));
        QDir().mkpath(polku + QStringLiteral("Oppilaat"));
        // The lock of this test's own start-up lives in its own folder.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path()));
        platform::setProgramFolder(polku);
        platform::setCipherKey(QByteArray());
        Nollaa_asetukset();
        Nollaa_käynnistys();
        exercise::Nollaa_nykyinen_harjoitus();
        exercise::Nollaa_oppilastiedot();
        Lopetuksen_vaiheet = {};
        Käynnistysliitännät.lataa_kirjautuminen = [this] { ++ladattu; };
        Käynnistysliitännät.näytä_kirjautuminen = [this] { ++näytetty; };
    }
    void TearDown() override {
        platform::releaseSingleInstance();
        Nollaa_käynnistys();
        Lopetuksen_vaiheet = {};
        platform::setProgramFolder(QString());
    }
    // Runs the start procedure; the exit code when it ended the program.
    std::optional<int> käynnistä() {
        try {
            Main();
            return std::nullopt;
        } catch (const ProcessEnded& e) {
            return e.code;
        }
    }

    QTemporaryDir dir;
    QString polku;
    testing_support::FakeMessages viestit;
    int ladattu = 0, näytetty = 0;
};

TEST_F(Kaynnistysvaiheet, DemoLoadsEveryTableAndHandsOverToLogin) {
    ASSERT_EQ(käynnistä(), std::nullopt);
    for (const auto& v : viestit.shown)
        ADD_FAILURE() << v.text.toStdString();
    EXPECT_EQ(ladattu, 1);
    EXPECT_EQ(näytetty, 1);
    EXPECT_EQ(Käynnistysikkuna(), nullptr); // unloaded before the login shows
    const auto& a = Ohjelma_asetukset;
    EXPECT_EQ(a.Versioteksti, "ver 1.25 NET");
    EXPECT_EQ(a.Sanakirja, 1);
    EXPECT_EQ(exercise::Nykyinen_harjoitus.Harjoituksen_levy, 1);
    EXPECT_EQ(Paketit.Aloituskuvapaketti, polku + "Kuvat/SGER.QVZ");
    EXPECT_GT(exercise::Harjoitusluettelo.size(), 1u);
    EXPECT_FALSE(Anna_viesti(35).isEmpty());
    EXPECT_GT(exercise::Aiheluettelo.size(), 1u);
    EXPECT_EQ(exercise::Aihelaskurit.size(), exercise::Aiheluettelo.size());
    EXPECT_FALSE(exercise::Pistetaulukko.empty());
    EXPECT_FALSE(exercise::Palautetekstit.empty());
    EXPECT_EQ(Hae_harjoitustyypin_numero("Tripla"), 11);
    EXPECT_GT(dictionary::Sanaston_yläraja, 0);
}

TEST_F(Kaynnistysvaiheet, WithoutALoginWindowTheProgramEndsThroughItsExit) {
    Käynnistysliitännät.näytä_kirjautuminen = nullptr;
    EXPECT_EQ(käynnistä(), 0);
    EXPECT_TRUE(viestit.shown.empty());
    // Nothing of a learner was written, and no error log.
    EXPECT_TRUE(QDir(polku + "Oppilaat").entryList(QDir::Files).isEmpty());
}

TEST_F(Kaynnistysvaiheet, SilentLoadHidesLoginAndSwitchesTheRegisterOff) {
    testing_support::writeDataText(polku + "Extra.ini", "[Options]\nSilentLoad=Kyllä\n", false);
    ASSERT_EQ(käynnistä(), std::nullopt);
    EXPECT_EQ(Ohjelma_asetukset.Kirjautuminen, 0);
    EXPECT_EQ(Ohjelma_asetukset.Rekisteri, 0);
}

TEST_F(Kaynnistysvaiheet, MissingStartUpFilesEndAtOnceWithTheirMessage) {
    struct Case {
        const char* tiedosto;
        const char* alku;
    } cases[] = {
        {"VelmoSO.ini", "Ohjelman käynnistyksessä tapahtui virhe!"},
        {"Data/GER2.Pak", "Ohjelman avauksessa tapahtui virhe!\r\n\r\nTietokoneesi kansiosta "},
        {"Data/viestit.qpz", "Ohjelman avauksessa tapahtui virhe!\r\n\r\nTietokoneesi kansiosta "},
        {"Data/Pisteet.qpz", ""},
        {"Data/KumuPal.qpz", "Ohjelman avauksessa tapahtui virhe!\r\n\r\nTiedosto: "},
        {"Data/palGER.qpz", "Ohjelman avauksessa tapahtui virhe!"},
        {"Data/GER.KT", ""},
        {"Data/index.GER", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tiedosto);
        const QString tiedosto = polku + QString::fromUtf8(c.tiedosto);
        const QString sivussa = tiedosto + ".pois";
        ASSERT_TRUE(QFile::rename(tiedosto, sivussa));
        viestit.shown.clear();
        Nollaa_käynnistys();
        Käynnistysliitännät.näytä_kirjautuminen = [this] { ++näytetty; };
        const auto loppu = käynnistä();
        platform::releaseSingleInstance();
        // Code 1: ended at once, not through the orderly exit (which ends with 0).
        EXPECT_EQ(loppu, 1);
        ASSERT_FALSE(viestit.shown.empty());
        EXPECT_EQ(viestit.shown.back().title, "Virhe");
        EXPECT_TRUE(viestit.shown.back().text.startsWith(QString::fromUtf8(c.alku)))
            << viestit.shown.back().text.toStdString();
        EXPECT_TRUE(viestit.shown.back().text.contains(QFileInfo(tiedosto).fileName()))
            << viestit.shown.back().text.toStdString();
        ASSERT_TRUE(QFile::rename(sivussa, tiedosto));
    }
    EXPECT_EQ(näytetty, 0);
}

TEST_F(Kaynnistysvaiheet, MalformedMessageTableEndsThroughTheOrderlyExit) {
    testing_support::writeDataText(polku + "Data/viestit.qpz", "21 ilman yhtäsuuruutta\nteksti\n",
                                   true);
    // The orderly exit (code 0) is given the start window as the window in front.
    QWidget* edessä = nullptr;
    Lopetuksen_vaiheet.lopeta_kirjaohjelma = [&](QWidget* w) { edessä = w; };
    EXPECT_EQ(käynnistä(), 0);
    EXPECT_NE(edessä, nullptr);
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_TRUE(viestit.shown[0].text.startsWith(
        "Virhe luettaessa ääniviestejä. Kopioi CD:ltä tiedosto: viestit.qpz"));
}

TEST_F(Kaynnistysvaiheet, MissingDictionaryOnlyWarns) {
    QFile::remove(polku + "Data/GERsanastoVieras.ari");
    ASSERT_EQ(käynnistä(), std::nullopt);
    EXPECT_EQ(Ohjelma_asetukset.Sanakirja, 0);
    EXPECT_FALSE(viestit.shown.empty());
    EXPECT_EQ(näytetty, 1);
}

TEST_F(Kaynnistysvaiheet, SecondCopyEndsAtOnceAndLeavesTheFirstAlone) {
    ASSERT_EQ(platform::acquireSingleInstance("opsaro-saksa-2", platform::userRuntimeFolder()),
              platform::InstanceLock::Taken);
    QProcess toinen;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", dir.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    toinen.setProcessEnvironment(env);
    toinen.start(QStringLiteral(OPSARO_PROGRAM), {"/INI:" + polku + "VelmoSO.ini"});
    ASSERT_TRUE(toinen.waitForFinished(60000));
    EXPECT_EQ(toinen.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(toinen.exitCode(), 0);
    // The first copy still holds its lock.
    QLockFile lukko(dir.path() + "/opsaro-saksa-2.lock");
    EXPECT_FALSE(lukko.tryLock(0));
}

// The lock lives in the user's own runtime folder; when no lock can be taken
// at all (here: neither that folder nor the shared fall-back is usable, as
// when another user owns the fall-back's name), the program starts anyway and
// says so on standard error instead of ending as if another copy ran.
TEST_F(Kaynnistysvaiheet, ALockThatCannotBeTakenStartsAnywayWithAWarning) {
    ASSERT_EQ(käynnistä(), std::nullopt);
    EXPECT_TRUE(QFile::exists(dir.path() + "/opsaro-saksa-2.lock"));
    platform::releaseSingleInstance();
    EXPECT_FALSE(QFile::exists(dir.path() + "/opsaro-saksa-2.lock"));

    QTemporaryDir väliaikainen;
    const passwd* käyttäjä = getpwuid(geteuid());
    ASSERT_NE(käyttäjä, nullptr);
    testing_support::writeFile(väliaikainen.path() + "/runtime-" + käyttäjä->pw_name, "x");
    testing_support::writeFile(dir.path() + "/ei-kansio", "x");
    const QByteArray vanhaTmp = qgetenv("TMPDIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path() + "/ei-kansio"));
    qputenv("TMPDIR", QFile::encodeName(väliaikainen.path()));
    static QStringList varoitukset;
    varoitukset.clear();
    const QtMessageHandler vanha = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& m) { varoitukset << m; });
    const QString kansio = platform::userRuntimeFolder();
    näytetty = 0;
    const auto loppu = käynnistä();
    qInstallMessageHandler(vanha);
    if (vanhaTmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", vanhaTmp);
    EXPECT_TRUE(kansio.isEmpty()) << kansio.toStdString();
    EXPECT_EQ(loppu, std::nullopt);
    EXPECT_EQ(näytetty, 1);
    EXPECT_TRUE(viestit.shown.empty());
    EXPECT_TRUE(varoitukset.filter("single-instance lock could not be taken").size() == 1)
        << varoitukset.join('\n').toStdString();
}

// Another copy of this user holds the lock: the start ends at once with
// code 0, shows nothing, and leaves that copy's lock in place.
TEST_F(Kaynnistysvaiheet, AnotherCopysLockEndsTheStartAndStaysInPlace) {
    QLockFile toinen(dir.path() + "/opsaro-saksa-2.lock");
    ASSERT_TRUE(toinen.tryLock(0));
    EXPECT_EQ(käynnistä(), 0);
    EXPECT_EQ(näytetty, 0);
    EXPECT_TRUE(viestit.shown.empty());
    EXPECT_TRUE(QFile::exists(dir.path() + "/opsaro-saksa-2.lock"));
    QLockFile kolmas(dir.path() + "/opsaro-saksa-2.lock");
    EXPECT_FALSE(kolmas.tryLock(0));
}

TEST_F(Kaynnistysvaiheet, ChangeOfUserShowsTheLoginAgainAndUnloadsTheMenu) {
    QStringList kutsut;
    Käynnistysliitännät.lataa_kirjautuminen = [&] { kutsut << "lataa"; };
    Käynnistysliitännät.näytä_kirjautuminen = [&] { kutsut << "kirjautuminen"; };
    Käynnistysliitännät.pura_päävalikko = [&] { kutsut << "pura"; };
    Vaihda_käyttäjää();
    EXPECT_EQ(kutsut, (QStringList{"lataa", "kirjautuminen", "pura"}));
}

TEST_F(Kaynnistysvaiheet, MoveToMainMenuStartsTheCompanionAndLoadsTheMenu) {
    struct Case {
        const char* nimi;
        const char* salasana;
        int oletus;
        const char* odotettuNimi;
        const char* odotettuSalasana;
    } cases[] = {
        {"Anna", "pw", 0, "Anna", "pw"},
        {"Anna", "", 1, "Oletus", "OLETUS"},
        {"", "pw", 0, "", ""},
    };
    for (const Case& c : cases) {
        Ohjelma_asetukset.Tekstora = 1;
        Ohjelma_asetukset.Oletustietojentallennus = static_cast<std::int16_t>(c.oletus);
        Ohjelma_asetukset.Data = polku + "Data/";
        QStringList kutsut;
        auto& l = Käynnistysliitännät;
        l.kirjautumisnimi = [&] { return QString::fromUtf8(c.nimi); };
        l.kirjautumissalasana = [&] { return QString::fromUtf8(c.salasana); };
        l.käynnistä_kirjaohjelma = [&](const QString& kieli, const QString& n, const QString& s) {
            kutsut << "kirja:" + kieli + "/" + n + "/" + s;
        };
        l.lataa_tasotiedot = [&] { kutsut << "tasot"; };
        l.alusta_palkki = [&] { kutsut << "palkki"; };
        l.lataa_valikkoteema = [&](const QString& p) {
            kutsut << "teema:" + QFileInfo(p).fileName();
        };
        l.lataa_harjoitustyypit = [&](const QString& p) {
            kutsut << "tyypit:" + QFileInfo(p).fileName();
        };
        l.pura_kirjautuminen = [&] { kutsut << "pura"; };
        l.näytä_päävalikko = [&] { kutsut << "valikko"; };
        Ohjelma_asetukset.Kieli = "saksa";
        Siirry_päävalikkoon();
        EXPECT_EQ(kutsut, (QStringList{"kirja:saksa/" + QString::fromUtf8(c.odotettuNimi) + "/" +
                                           QString::fromUtf8(c.odotettuSalasana),
                                       "tasot", "palkki", "teema:Oletus.mtk", "tyypit:ht.ht",
                                       "pura", "valikko"}));
        EXPECT_EQ(Ikkunaotsikko, Valmistajarivi);
    }
}

} // namespace
