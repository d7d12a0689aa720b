// The companion textbook link: what reaches the companion and in which order,
// the first command waiting for a starting companion, the password kept off
// every command line, and a companion that has gone away.
#include "fake_companion.h"
#include "platform/cipher.h"
#include "platform/pointer_environment.h"
#include "startup/asetukset.h"
#include "startup/kirjayhteys.h"
#include "startup/kirjayhteys_tila.h"
#include "startup/konteksti.h"
#include "testing.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QtGlobal>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace startup;
using testing_support::FakeCompanion;

namespace {

// One recorded launch. The launcher's third argument is not kept here; the folder it starts in is
// checked with a real process further down.
struct Kaynnistys {
    QString ohjelma;
    QStringList argumentit;
};

// Gives each test its own runtime folder, a registry file that points to a made-up installation,
// and a launcher that records the start instead of running a program. The fake companion is built
// but does not listen until a test or a recorded launch starts it.
struct Kirjayhteys_ : ::testing::Test {
    QTemporaryDir ajo; // the user's runtime folder
    QTemporaryDir asennus;
    // Read while the fixture is constructed, before SetUp replaces the variable, so that TearDown
    // has the old value to put back.
    QByteArray vanhaAjo = qgetenv("XDG_RUNTIME_DIR");
    testing_support::FakeMessages viestit;
    std::vector<Kaynnistys> käynnistykset;
    std::unique_ptr<FakeCompanion> kirja;
    // A start brings the companion up (it listens at once).
    bool käynnistyy = true;

    void SetUp() override {
        // No job of an earlier test reads the environment while it changes.
        startup::Konteksti().Taustatyöt.waitForDone();
        // Set before the companion's socket name is asked for below, so that a name taken from the
        // runtime folder falls in the temporary one.
        qputenv("XDG_RUNTIME_DIR", ajo.path().toLocal8Bit());
        platform::setCipherKey(QByteArray());
        auto& a = startup::Konteksti().Ohjelma_asetukset;
        // Comes before the single settings below, so that it cannot undo them.
        Alusta_ohjelmatiedot();
        a.Tekstora = 1;
        a.Tulostus = 1;
        const QString kansio = asennus.path() + "/Tekstora/";
        QDir().mkpath(kansio);
        // An empty file is enough: the launcher is replaced, so the program only has to exist.
        // Without it the start fails, as NotInstalledNoticeUntilDeclined shows.
        testing_support::writeFile(kansio + "tekstoragh.exe", "");
        a.Rekisteritiedosto = asennus.path() + "/rekisteri.ini";
        // The registry is a text file: hive and key joined by a backslash form the section, and
        // Polku holds the installation folder with its closing slash. The start is expected to run
        // that folder plus tekstoragh.exe.
        testing_support::writeFile(
            a.Rekisteritiedosto, "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tarvola\\Syntaro\\saksa]\nPolku=" +
                                     kansio.toUtf8() + "\n");
        kirja = std::make_unique<FakeCompanion>(Kirjan_pistoke("saksa"), Kirjan_tunnus("saksa"),
                                                "Velmo-ohjelmat Tekstora saksa");
        // Reports success even when käynnistyy is false, which is how a test gets a companion that
        // was launched but does not answer yet.
        Aseta_ohjelman_käynnistäjä(
            [this](const QString& o, const QStringList& arg, const QString&) {
                käynnistykset.push_back({o, arg});
                if (käynnistyy && !kirja->isRunning()) kirja->start();
                return true;
            });
    }
    // The background jobs are waited for before the variable is put back, since a job may still be
    // reading the environment.
    void TearDown() override {
        kirja.reset();
        startup::Konteksti().Taustatyöt.waitForDone();
        qputenv("XDG_RUNTIME_DIR", vanhaAjo);
    }
    // Takes the text by value because Lähetä_kirjakomento rewrites its argument; a literal could
    // not be passed to it directly. The result is -1 when the command was sent, and 0 when it is
    // waiting or was not sent.
    std::int16_t lähetä(std::int32_t k, QString a = {}) { return Lähetä_kirjakomento(k, a); }
};

TEST_F(Kirjayhteys_, FirstCommandsWaitForTheStartAndArriveInOrder) {
    käynnistyy = false;
    startup::Konteksti().Kirjayhteyden_toteutus.Käynnistä("saksa", "Maija", "salainen #1");
    ASSERT_EQ(käynnistykset.size(), 1u);
    EXPECT_TRUE(Kirjaa_odotetaan());

    QString avain = "12 #3";
    EXPECT_EQ(Lähetä_kirjakomento(6, avain), 0) << "not sent yet";
    EXPECT_EQ(avain, "12#3") << "the blank before the number sign goes";
    EXPECT_EQ(lähetä(16, "jotain"), 0);
    EXPECT_EQ(Odottavat_kirjakomennot(), 2);
    EXPECT_EQ(käynnistykset.size(), 1u) << "one start serves the waiting commands";

    // Readiness is polled: nothing moves on until this is called. The companion does not listen
    // yet, so this check leaves the commands waiting.
    Tarkista_kirjan_valmius();
    EXPECT_TRUE(Kirjaa_odotetaan()) << "still starting";
    kirja->start();
    Tarkista_kirjan_valmius();
    EXPECT_FALSE(Kirjaa_odotetaan());
    // The password goes ahead of the waiting commands. Command 6 becomes open= with its text,
    // command 16 becomes sisällys without its text "jotain", and each of them is followed by
    // visible=true. The print permission goes along with the first topic.
    EXPECT_EQ(kirja->received(),
              QStringList({"salasana=salainen #1", "open=12#3", "enable_print=true", "visible=true",
                           "sisällys", "visible=true"}));
    EXPECT_EQ(Konteksti().Kirjayhteys.Kirjan_otsikko, "Tekstora saksa");

    // Later commands go at once; the print permission went once.
    EXPECT_EQ(lähetä(6, "7"), -1);
    EXPECT_EQ(lähetä(9, "false"), -1);
    EXPECT_EQ(lähetä(1, "ohitetaan"), -1);
    // Skips the six lines already checked above, leaving what the last three commands sent.
    const QStringList loppu = kirja->received().mid(6);
    // Command 9 passes its text on as enable_print=false, while command 1 sends minimize and drops
    // its text. The second topic brings no new enable_print=true.
    EXPECT_EQ(loppu, QStringList({"open=7", "visible=true", "enable_print=false", "minimize"}));
    EXPECT_EQ(kirja->connections(), 1);
}

TEST_F(Kirjayhteys_, ThePasswordIsOnNoCommandLine) {
    struct Tapaus {
        const char* nimi;
        std::function<void()> käynnistä;
        QString argumentit;
    };
    // The whole command line is one argument with its fields joined by bars. The last three flags
    // of Käynnistä_kirjaohjelma are dialog, visible and quiet, so true, true, false gives
    // dialogi=True and visible=True without asking for quiet.
    const Tapaus tapaukset[] = {
        {"on the way to the menu",
         [] {
             startup::Konteksti().Kirjayhteyden_toteutus.Käynnistä("saksa", "Maija", "salainen");
         },
         "käyttäjä=Maija|dialogi=False|visible=False"},
        {"with the dialog, visible",
         [] { Käynnistä_kirjaohjelma("saksa", "Maija", "salainen", true, true, false); },
         "käyttäjä=Maija|dialogi=True|visible=True"},
        {"by a command that finds none",
         [this] {
             // The menu's start never came up; the learner is kept for the next.
             startup::Konteksti().Kirjayhteyden_toteutus.Käynnistä("saksa", "Maija", "salainen");
             // The wait is bounded by the number of checks, not only by the clock: after 120
             // checks in a row without an answer the start has been given up.
             for (int i = 0; i < 120; ++i)
                 Tarkista_kirjan_valmius();
             EXPECT_FALSE(Kirjaa_odotetaan());
             // Forgets the menu's launch, so that the one examined below can only come from the
             // command.
             käynnistykset.clear();
             lähetä(6, "1");
         },
         "käyttäjä=Maija|dialogi=False|visible=False"},
    };
    for (const auto& t : tapaukset) {
        // Each case starts without the waiting launch and the learner left by the case before.
        Nollaa_kirjayhteys();
        käynnistykset.clear();
        käynnistyy = false;
        Aseta_ohjelman_käynnistäjä(
            [this](const QString& o, const QStringList& arg, const QString&) {
                käynnistykset.push_back({o, arg});
                return true;
            });
        t.käynnistä();
        // Has to stop the test here, since back() on an empty vector is undefined.
        ASSERT_FALSE(käynnistykset.empty()) << t.nimi;
        const auto& k = käynnistykset.back();
        EXPECT_EQ(k.ohjelma, asennus.path() + "/Tekstora/tekstoragh.exe") << t.nimi;
        EXPECT_EQ(k.argumentit, QStringList({t.argumentit})) << t.nimi;
        for (const QString& a : k.argumentit)
            EXPECT_FALSE(a.contains("salainen")) << t.nimi;
    }
}

// The companion started as a program of its own: in its folder, with the
// learner on its command line, and with the pointer choice the user made,
// not the still pointers this program chose for itself.
TEST_F(Kirjayhteys_, TheCompanionStartsInItsFolderWithTheUsersEnvironment) {
    const QString kansio = asennus.path() + "/Tekstora/";
    const QString jälki = asennus.path() + "/jalki.txt";
    testing_support::writeFile(kansio + "tekstoragh.exe",
                               "#!/bin/sh\n{ pwd; echo \"$1\"; echo \"anim=${XCURSOR_ANIM-none}\"; } > \"" +
                                   jälki.toUtf8() + ".tmp\" && mv \"" + jälki.toUtf8() + ".tmp\" \"" +
                                   jälki.toUtf8() + "\"\n");
    // The script can be run as a program only with the owner's execute permission.
    QFile::setPermissions(kansio + "tekstoragh.exe",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Kept apart from the value, because a variable set to nothing and one not set at all both
    // read as empty but must be put back differently.
    const bool oli = qEnvironmentVariableIsSet("XCURSOR_ANIM");
    const QByteArray aiempi = qgetenv("XCURSOR_ANIM");
    // Makes "not set" the user's own choice. It must come before showPointersStill, so that the
    // child's "none" shows that this program's choice was not handed down.
    qunsetenv("XCURSOR_ANIM");
    platform::showPointersStill();
    // An empty launcher brings back the real start of a process.
    Aseta_ohjelman_käynnistäjä({});
    EXPECT_TRUE(Käynnistä_kirjaohjelma("saksa", "Maija", "salainen", false, true, true));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(jälki); }, 10000));
    QFile f(jälki);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList rivit = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(rivit.size(), 3);
    // Compared in canonical form, because the shell may report the temporary folder through
    // another path than the one used here.
    EXPECT_EQ(QDir(rivit[0]).canonicalPath(), QDir(kansio).canonicalPath());
    EXPECT_EQ(rivit[1], "käyttäjä=Maija|dialogi=False|visible=True");
    EXPECT_EQ(rivit[2], "anim=none");
    Nollaa_kirjayhteys();
    if (oli)
        qputenv("XCURSOR_ANIM", aiempi);
    else
        qunsetenv("XCURSOR_ANIM");
}

TEST_F(Kirjayhteys_, ACompanionThatHasGoneIsReportedAsNotSent) {
    kirja->start();
    EXPECT_EQ(lähetä(3), -1);
    // A companion found already running gets the command alone, with no password line before it.
    EXPECT_EQ(kirja->received(), QStringList({"normal"}));
    kirja->stop();
    käynnistyy = false;

    EXPECT_EQ(lähetä(2), 0) << "a plain command";
    EXPECT_TRUE(viestit.shown.empty());

    // Opening a topic asks whether to start it again; No starts nothing.
    viestit.answer(platform::MsgResult::No);
    EXPECT_EQ(lähetä(6, "12"), 0);
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_EQ(viestit.shown[0].text, "Haluatko käynnistää tekstoran uudelleen?");
    EXPECT_TRUE(käynnistykset.empty());
    EXPECT_EQ(lähetä(16), 0);
    EXPECT_EQ(viestit.shown.size(), 2u) << "asked again while it stays away";
}

TEST_F(Kirjayhteys_, TopicToAVanishedCompanionAsksForARestart) {
    kirja->start();
    EXPECT_EQ(lähetä(6, "1"), -1);
    kirja->stop();
    viestit.answer(platform::MsgResult::No);
    EXPECT_EQ(lähetä(6, "2"), 0);
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_EQ(viestit.shown[0].title, "Tekstora ei ole enää käynnissä!");
    EXPECT_TRUE(käynnistykset.empty());

    // Yes starts it visible and the topic follows once it is ready.
    viestit.answer(platform::MsgResult::Yes);
    EXPECT_EQ(lähetä(6, "3"), 0);
    ASSERT_EQ(käynnistykset.size(), 1u);
    // No learner was given in this test, so the name is empty, and so is the password line below.
    EXPECT_EQ(käynnistykset[0].argumentit, QStringList({"käyttäjä=|dialogi=False|visible=True"}));
    Tarkista_kirjan_valmius();
    // The fake keeps what it received before it was stopped, so only the last three lines belong
    // to the restart.
    EXPECT_EQ(kirja->received().mid(kirja->received().size() - 3),
              QStringList({"salasana=", "open=3", "visible=true"}));
}

TEST_F(Kirjayhteys_, NothingIsSentOrStartedInTestModeOrWhenSwitchedOff) {
    kirja->start();
    struct Tapaus {
        std::int16_t testi, tekstora;
    };
    // Each case turns off one condition alone: test mode with the companion enabled, then the
    // companion disabled outside test mode. The companion is listening, so the silence cannot come
    // from its absence.
    for (const Tapaus t : {Tapaus{-1, 1}, Tapaus{0, 0}}) {
        startup::Konteksti().Ohjelma_asetukset.Testi = t.testi;
        startup::Konteksti().Ohjelma_asetukset.Tekstora = t.tekstora;
        EXPECT_EQ(lähetä(6, "1"), 0);
        EXPECT_EQ(lähetä(16), 0);
    }
    EXPECT_TRUE(kirja->received().isEmpty());
    EXPECT_EQ(kirja->connections(), 0);
    EXPECT_TRUE(käynnistykset.empty());
}

TEST_F(Kirjayhteys_, NotInstalledNoticeUntilDeclined) {
    QFile::remove(asennus.path() + "/Tekstora/tekstoragh.exe");
    EXPECT_FALSE(Käynnistä_kirjaohjelma("saksa", "M", "p", false, false, true));
    EXPECT_TRUE(viestit.shown.empty()) << "quiet";
    viestit.answer(platform::MsgResult::Yes);
    EXPECT_FALSE(Käynnistä_kirjaohjelma("saksa", "M", "p", false, false, false));
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_EQ(viestit.shown[0].title, "Tekstoran käynnistäminen epäonnistui");
    viestit.answer(platform::MsgResult::No);
    Käynnistä_kirjaohjelma("saksa", "M", "p", false, false, false);
    Käynnistä_kirjaohjelma("saksa", "M", "p", false, false, false);
    // One notice answered Yes and one answered No make two; the third failing start shows none.
    EXPECT_EQ(viestit.shown.size(), 2u) << "declined once, not shown again";
    EXPECT_TRUE(käynnistykset.empty());
}

TEST_F(Kirjayhteys_, OnlyTheLanguagesCompanionIsTaken) {
    käynnistyy = false;
    // Listens on the German socket but identifies itself as the Swedish companion, so a matching
    // socket alone must not be enough.
    FakeCompanion toinen(Kirjan_pistoke("saksa"), Kirjan_tunnus("ruotsi"), "Tekstora ruotsi");
    toinen.start();
    EXPECT_FALSE(Etsi_kirjan_ikkuna("saksa"));
    EXPECT_EQ(lähetä(4), 0);
    EXPECT_TRUE(toinen.received().isEmpty());
}

TEST_F(Kirjayhteys_, FramesAndRegistryValues) {
    // The text is 305 characters long and is cut to 254, which leaves room for the closing zero in
    // a frame of 255 bytes.
    const QByteArray kehys = Kirjan_kehys("open=" + QString(300, u'x'));
    EXPECT_EQ(kehys.size(), 255);
    EXPECT_EQ(kehys.indexOf('\0'), 254);
    // The closing zero is not part of the enciphered text and is left off before deciphering,
    // which works in place.
    QByteArray takaisin = kehys.left(254);
    platform::PuraSalaus(takaisin);
    EXPECT_TRUE(takaisin.startsWith("open=xxx"));

    testing_support::writeFile(startup::Konteksti().Ohjelma_asetukset.Rekisteritiedosto,
                               "[HKEY_LOCAL_MACHINE\\A\\B]\nPolku=/opt/t\nLuku=dword:0000001a\n");
    struct Tapaus {
        QString avain, nimi;
        bool ok;
        QString arvo;
    };
    // A dword is read as hexadecimal and returned in decimal, so 0000001a gives "26". The key must
    // match exactly: a leading, trailing or doubled backslash finds nothing and leaves the value
    // empty.
    const Tapaus tapaukset[] = {
        {"A\\B", "Polku", true, "/opt/t"}, {"A\\B", "Luku", true, "26"},
        {"A\\B", "Puuttuu", false, ""},    {"\\A\\B", "Polku", false, ""},
        {"A\\B\\", "Polku", false, ""},    {"A\\\\B", "Polku", false, ""},
    };
    for (const auto& t : tapaukset) {
        QString arvo;
        EXPECT_EQ(Lue_rekisteriarvo("HKEY_LOCAL_MACHINE", t.avain, t.nimi, arvo), t.ok)
            << t.avain.toStdString();
        EXPECT_EQ(arvo, t.arvo);
    }
    EXPECT_EQ(Kirjakomennon_teksti(16), "sisällys");
    // A number without a command text gives an empty string.
    EXPECT_EQ(Kirjakomennon_teksti(19), "");
}

} // namespace
