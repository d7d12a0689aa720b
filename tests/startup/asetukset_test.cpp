// Reading the settings file and Extra.ini.
#include "fake_contracts.h"
#include "fixture.h"

#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>

using namespace startup;
using platform::MsgIcon;
using platform::MsgResult;

// Runs the two readers of start-up, Lue_asetustiedosto through lue() and Lue_lisäasetukset
// directly, and checks what they leave in the shared Konteksti() and which messages viestit
// caught. A typical test writes ini files into the fixture's temporary program folder with
// kirjoitaIni, runs a reader and then compares Ohjelma_asetukset or Käyttäjäasetukset. lue()
// returns true when the reader ended the process, which the test build turns into an exception, so
// ASSERT_FALSE(lue()) means that the start went on. Where both readers matter, lue() comes first,
// because Extra.ini may replace the register folder that the settings file gave. Values in
// Konteksti() survive from one read to the next, so tests that loop over cases set back what they
// compare.
TEST_F(Asennus, EditionConstants) {
    const auto& a = startup::Konteksti().Ohjelma_asetukset;
    EXPECT_EQ(a.Kieli, "saksa");
    EXPECT_EQ(a.Kielikoodi, "GER");
    EXPECT_EQ(a.Kielinumero, 2);
    EXPECT_EQ(a.Taso, "2");
    EXPECT_EQ(a.Ohjelmaotsikko, "Syntaro Opsaro - saksa 2 ");
    EXPECT_EQ(a.Versioteksti, "ver 1.25 CD");
    EXPECT_EQ(a.Polku, polku);
    EXPECT_EQ(a.Tehtävävärit[0], 0x008000);
    EXPECT_EQ(a.Tehtävävärit[5], 0xFF0000);
    EXPECT_EQ(a.Oletusolemukset.Taustamalli, "saksa 2");
    EXPECT_EQ(a.Oletusolemukset.Painikepalkki, "perus - harmaa");
    EXPECT_EQ(a.Oletusolemukset.Valikkokuva, "antiikin_maailma");
}

TEST_F(Asennus, SwitchesFromCommonSectionThenLanguageSection) {
    // The same keys stand in both sections with different values, so the results show which
    // section was used. A key found only in [saksa], such as Painikeohjeet, is still picked up.
    kirjoitaIni("[Yhteiset]\nÄäni=0\nTulostus=\nSanakirja=1 ja muuta\nTekstora=yes\n"
                "Arvostelutiukkuus=1.5\nTulostusmoodi=2.5\nVirheLogi=3.5\n"
                "[saksa]\nÄäni=1\nTulostus=0\nPainikeohjeet=0\nKirjautuminen=0\n" +
                kaikkiKansiot());
    ASSERT_FALSE(lue());
    const auto& a = startup::Konteksti().Ohjelma_asetukset;
    EXPECT_EQ(a.Ääni, 0);      // "Yhteiset" wins
    EXPECT_EQ(a.Tulostus, 0);  // empty in "Yhteiset" falls through
    EXPECT_EQ(a.Sanakirja, 1); // leading number
    EXPECT_EQ(a.Tekstora, 0);  // a text without a number
    EXPECT_FLOAT_EQ(a.Arvostelutiukkuus, 1.5f);
    EXPECT_EQ(a.Tulostusmoodi, 2); // halves to even
    // 3.5 goes to the even 4 and 2.5 to the even 2. Rounding halves up would give 4 and 3, and
    // cutting the fraction off 3 and 2, so the pair of values tells the three rules apart.
    EXPECT_EQ(a.VirheLogi, 4);
    EXPECT_EQ(a.Painikeohjeet, 0);
    EXPECT_EQ(a.Kirjautuminen, 0);
    EXPECT_EQ(a.Apunäyttö, 1); // default
    // A switch turned off in the settings file also turns off the learner's matching preference:
    // Ääni=0 reaches Äänet_käytössä, and Painikeohjeet=0 reaches Painikevihjeet.
    EXPECT_EQ(startup::Konteksti().Käyttäjäasetukset.Äänet_käytössä, 0);
    EXPECT_EQ(startup::Konteksti().Käyttäjäasetukset.Painikevihjeet, 0);
    EXPECT_EQ(a.Valikkokuva, "Oletus");
    EXPECT_EQ(a.Data, polku + "Data/");
    // The file has no key for the second sound and rule folders, so they fall back to the first
    // ones.
    EXPECT_EQ(a.Aanet2, a.Aanet);
    EXPECT_EQ(a.Saanto2, a.Saanto);
    // Neither the empty value nor the text without a number is worth a warning; compare the
    // out-of-range value in the next test.
    EXPECT_TRUE(viestit.shown.empty());
}

TEST_F(Asennus, OutOfRangeSwitchWarnsAndKeepsTheDefault) {
    // 70000 does not fit in 16 bits, signed (at most 32767) or unsigned (at most 65535). The value
    // is dropped whole, not cut to its low bits, and the start continues after one warning.
    kirjoitaIni("[Yhteiset]\nTulostusmoodi=70000\n" + kaikkiKansiot());
    ASSERT_FALSE(lue());
    EXPECT_EQ(startup::Konteksti().Ohjelma_asetukset.Tulostusmoodi, 2);
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_TRUE(viestit.shown[0].text.contains("Tulostusmoodi="));
    EXPECT_TRUE(viestit.shown[0].text.endsWith("Käytetään ohjelman oletusta."));
}

TEST_F(Asennus, DimmingKey) {
    // The expected results for one line of the file. In valittavissa -1 means that the learner may
    // choose the dimming and 0 that the settings file has fixed it. Only the exact text 0 turns
    // dimming off: 00 is not read as a number and counts as on, like kyllä. A missing line behaves
    // like OLETUS.
    struct Case {
        const char* rivi;
        int vaalennus;
        int valittavissa;
    } cases[] = {
        {"Taustavaalennus=OLETUS", 1, -1}, {"Taustavaalennus=0", 0, 0},
        {"Taustavaalennus=1", 1, 0},       {"Taustavaalennus=kyllä", 1, 0},
        {"Taustavaalennus=00", 1, 0},      {"", 1, -1},
    };
    for (const Case& c : cases) {
        kirjoitaIni(QString("[Yhteiset]\n") + QString::fromUtf8(c.rivi) + "\n" + kaikkiKansiot());
        ASSERT_FALSE(lue());
        const auto& a = startup::Konteksti().Ohjelma_asetukset;
        EXPECT_EQ(a.Vaalennus, c.vaalennus) << c.rivi;
        // One key feeds three fields, two of the program and one of the learner, and they have to
        // agree after the read.
        EXPECT_EQ(a.Taustavaalennus, c.vaalennus) << c.rivi;
        EXPECT_EQ(startup::Konteksti().Käyttäjäasetukset.Vaalennetut_taustat, c.vaalennus)
            << c.rivi;
        EXPECT_EQ(a.Vaalennus_valittavissa, c.valittavissa) << c.rivi;
    }
}

TEST_F(Asennus, IniSwitchOnTheCommandLine) {
    QDir().mkpath(polku + "muualla");
    QDir().mkpath(polku + "Oma kansio");
    // No VelmoSO.ini exists while the loop runs, so a read that ignored the switch would end the
    // process instead of finding Ääni=0 elsewhere.
    kirjoitaIni("[Yhteiset]\nÄäni=0\n" + kaikkiKansiot(), "muu.ini");
    kirjoitaIni("[Yhteiset]\nÄäni=0\n" + kaikkiKansiot(), "muualla/Oma.ini");
    kirjoitaIni("[Yhteiset]\nÄäni=0\n" + kaikkiKansiot(), "Oma kansio/Oma asetus.ini");
    // The program is started from another folder: relative paths still
    // name files of the program folder.
    QTemporaryDir muuKansio;
    // The other folder gets a muualla of its own, but without Oma.ini. A relative path resolved
    // against the working folder would reach this folder and miss the file.
    QDir().mkpath(muuKansio.path() + "/muualla");
    const QString työkansio = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(muuKansio.path()));
    // The arguments of one start and the full path expected in Initiedosto, which carries the case
    // found on disk and forward slashes.
    struct Case {
        QStringList argumentit;
        QString tiedosto;
    } cases[] = {
        {{"/ini:muu.ini"}, polku + "muu.ini"},
        {{"/X", "/INI:muu.ini", "/Y"}, polku + "muu.ini"},
        // A full path, then further arguments; the case typed is kept.
        {{"/INI:" + polku + "muualla/Oma.ini", "/X"}, polku + "muualla/Oma.ini"},
        // A different case is found through the case fallback.
        {{"/INI:" + polku + "MUUALLA/oma.INI"}, polku + "muualla/Oma.ini"},
        {{"/INI:" + polku + "Oma kansio/Oma asetus.ini"}, polku + "Oma kansio/Oma asetus.ini"},
        {{"/INI:muualla/Oma.ini"}, polku + "muualla/Oma.ini"},
        {{"/INI:muualla\\Oma.ini"}, polku + "muualla/Oma.ini"},
        {{"/INI:Oma kansio\\Oma asetus.ini"}, polku + "Oma kansio/Oma asetus.ini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argumentit.join(' ').toStdString());
        Konteksti().Komentorivi = c.argumentit;
        // Set to 1 beforehand, so that the 0 below can only come from the file read in this round.
        startup::Konteksti().Ohjelma_asetukset.Ääni = 1;
        ASSERT_FALSE(lue());
        EXPECT_EQ(startup::Konteksti().Ohjelma_asetukset.Initiedosto, c.tiedosto);
        EXPECT_EQ(startup::Konteksti().Ohjelma_asetukset.Ääni, 0);
    }
    // The working folder belongs to the whole process, and muuKansio is deleted at the end of the
    // test, so the old folder is restored first.
    ASSERT_TRUE(QDir::setCurrent(työkansio));

    // With an empty command line the reader goes back to the default name in the program folder.
    Konteksti().Komentorivi.clear();
    kirjoitaIni("[Yhteiset]\n" + kaikkiKansiot());
    ASSERT_FALSE(lue());
    EXPECT_EQ(startup::Konteksti().Ohjelma_asetukset.Initiedosto, polku + "VelmoSO.ini");
}

// A settings file that is not there is named as it was typed: its folder
// (from the program folder when relative) and its name, blanks and case kept.
TEST_F(Asennus, MissingIniFileIsNamedAsTyped) {
    // kansio and nimi are the two parts that the message shows on separate lines; kansio keeps its
    // closing slash.
    struct Case {
        QString argumentti;
        QString kansio;
        QString nimi;
    } cases[] = {
        {"/INI:Puuttuva Asetus.ini", polku, "Puuttuva Asetus.ini"},
        {"/ini:Alikansio/Puuttuva.Ini", polku + "Alikansio/", "Puuttuva.Ini"},
        {"/INI:/ei/Ole Tässä/Oma.ini", "/ei/Ole Tässä/", "Oma.ini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argumentti.toStdString());
        // The count below is for one case, so the messages of the previous round have to go.
        viestit.shown.clear();
        Konteksti().Komentorivi = {c.argumentti};
        EXPECT_TRUE(lue());
        ASSERT_EQ(viestit.shown.size(), 1u);
        EXPECT_EQ(viestit.shown[0].text,
                  "Ohjelman käynnistyksessä tapahtui virhe!\r\n\r\nTietokoneesi kansiosta:\r\n" +
                      c.kansio + "\r\n\r\npuuttuu tiedosto:\r\n" + c.nimi +
                      "\r\n\r\nOhjelman suoritus lopetetaan.");
    }
    Konteksti().Komentorivi.clear();
}

TEST_F(Asennus, MissingSettingsFileEndsWithItsMessage) {
    // No settings file has been written, so the read ends the process. The recorder shows that the
    // sounds were stopped once on the way out.
    testing_support::ExitRecorder lopetus;
    EXPECT_TRUE(lue());
    EXPECT_EQ(lopetus.soundsStopped, 1);
    ASSERT_EQ(viestit.shown.size(), 1u);
    const auto& v = viestit.shown[0];
    EXPECT_EQ(v.title, "Virhe");
    EXPECT_EQ(v.icon, MsgIcon::Critical);
    EXPECT_EQ(v.text,
              "Ohjelman käynnistyksessä tapahtui virhe!\r\n\r\nTietokoneesi kansiosta:\r\n" +
                  polku +
                  "\r\n\r\npuuttuu tiedosto:\r\nVelmoSO.ini\r\n\r\nOhjelman suoritus lopetetaan.");
}

TEST_F(Asennus, MissingFolderKeys) {
    // Tehtavat is fatal.
    kirjoitaIni("[Yhteiset]\nData=Data\\\nUsers=Oppilaat\\\n");
    EXPECT_TRUE(lue());
    ASSERT_FALSE(viestit.shown.empty());
    // The sentence is 29 characters long, so right(29) compares exactly the ending. If the wording
    // changes, the number has to change with it. The last message is the one looked at, because
    // others may come before the fatal one.
    EXPECT_EQ(viestit.shown.back().text.right(29), "Ohjelman suoritus lopetetaan.");
    // The message names the language section, although this file has only [Yhteiset].
    EXPECT_TRUE(viestit.shown.back().text.contains(
        "Osiosta [saksa] puuttuu määrittely: \r\nTehtavat=\r\n"));

    // Users: a warning, and no register, without the folder question.
    viestit.shown.clear();
    // The folders T, K, A and S do not exist, yet the only message is the one about the missing
    // Users key: this read does not complain about those folders.
    kirjoitaIni("[Yhteiset]\nData=Data\\\nTehtavat=T\\\nKuvat=K\\\nAanet=A\\\nSaanto=S\\\n");
    ASSERT_FALSE(lue());
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_TRUE(viestit.shown[0].text.contains("Users="));
    EXPECT_EQ(viestit.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(startup::Konteksti().Ohjelma_asetukset.Rekisteri, 0);
}

TEST_F(Asennus, RegisterFolderQuestion) {
    // The Users key is present but names a folder that is not there, which brings up the question
    // instead of the plain warning.
    kirjoitaIni("[Yhteiset]\nData=Data\\\nTehtavat=T\\\nKuvat=K\\\nAanet=A\\\nSaanto=S\\\nUsers="
                "Puuttuu\\\n");
    // No: run without a register.
    viestit.answer(MsgResult::No);
    ASSERT_FALSE(lue());
    EXPECT_EQ(startup::Konteksti().Ohjelma_asetukset.Rekisteri, 0);
    // One message means that the answer No ended the matter without a second try.
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_EQ(viestit.shown[0].title, "Virhe!");
    EXPECT_TRUE(viestit.shown[0].text.endsWith("Yritetäänkö uudestaan?"));

    // Yes after the folder was made: the register stays on.
    viestit.shown.clear();
    // A message service that makes the missing folder while the question is open, as a user would
    // before answering. The next try then finds the folder.
    struct Tekijä : testing_support::FakeMessages {
        QString kansio;
        platform::MsgResult show(const QString& t, const QString& o, platform::MsgButtons b,
                                 platform::MsgIcon i) override {
            // The folder has to exist before the answer is returned, because the reader tests it
            // again right after that.
            QDir().mkpath(kansio);
            return FakeMessages::show(t, o, b, i);
        }
    } tekijä;
    // This must be the folder that the Users key names, or the question would come again.
    tekijä.kansio = polku + "Puuttuu";
    ASSERT_FALSE(lue());
    EXPECT_EQ(startup::Konteksti().Ohjelma_asetukset.Rekisteri, 1);
    EXPECT_EQ(tekijä.shown.size(), 1u);
    // Later messages go to the fixture's viestit again, since tekijä ends with this test.
    platform::setMessageService(&viestit);
}

// With a data store the register moves there: the question at start is
// about the folder that is used, not the installation's (read-only) one.
TEST_F(Asennus, RegisterQuestionNamesTheFolderReallyUsed) {
    kirjoitaIni("[Yhteiset]\nData=Data\\\nTehtavat=T\\\nKuvat=K\\\nAanet=A\\\nSaanto=S\\\nUsers="
                "Puuttuu\\\n");
    // A plain file, not a folder: nothing can be created below it, so the second store is bound to
    // fail.
    testing_support::writeFile(polku + "tiedosto", "x");
    // One data store with the question and the register state it should lead to.
    struct Tapaus {
        QString store;
        QString kysytty; // the folder the question names; empty: none asked
        int rekisteri;
    } tapaukset[] = {
        {polku + "velmo", QString(), 1},
        // A store that cannot be made leaves the settings file's register.
        {polku + "tiedosto/velmo", polku + "Puuttuu/", 0},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.store.toStdString());
        kirjoitaIni("[Options]\nDataStore=" + t.store + "\n", "Extra.ini");
        viestit.shown.clear();
        viestit.answer(MsgResult::No);
        ASSERT_FALSE(lue());
        // With a DataStore in Extra.ini the first reader stays silent although Puuttuu is missing.
        // The question waits for Lue_lisäasetukset, which knows the folder finally used.
        EXPECT_TRUE(viestit.shown.empty());
        Lue_lisäasetukset();
        EXPECT_EQ(startup::Konteksti().Ohjelma_asetukset.Rekisteri, t.rekisteri);
        if (t.kysytty.isEmpty()) {
            EXPECT_TRUE(viestit.shown.empty());
            EXPECT_EQ(startup::Konteksti().Ohjelma_asetukset.OppilasPolku, t.store + "/Syntaro/");
        } else {
            ASSERT_EQ(viestit.shown.size(), 1u);
            EXPECT_TRUE(
                viestit.shown[0].text.contains(t.kysytty + " -kansio puuttuu tai siihen ei ole"))
                << viestit.shown[0].text.toStdString();
        }
    }
}

// A store shared by several accounts keeps the notice the first learner
// wrote: another account could not replace it in a sticky folder.
TEST_F(Asennus, TheStoresNoticeIsNotRewrittenWhenItIsThere) {
    const QString store = polku + "velmo";
    kirjoitaIni("[Options]\nDataStore=" + store + "\n", "Extra.ini");
    // The first call builds the store and writes the notice that the second call has to leave
    // alone.
    Lue_lisäasetukset();
    ASSERT_EQ(startup::Konteksti().Ohjelma_asetukset.OppilasPolku, store + "/Syntaro/");
    const QString lueminut = store + "/Syntaro/LueMinut.txt";
    const QDateTime ennen = QFileInfo(lueminut).fileTime(QFileDevice::FileModificationTime);
    {
        QFile f(lueminut);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The time is moved back a whole day, so a rewrite would show even on a file system with
        // coarse time stamps.
        ASSERT_TRUE(f.setFileTime(ennen.addDays(-1), QFileDevice::FileModificationTime));
    }
    testing_support::FileFaultScript viat;
    // Renames below the store now fail with EPERM, as they do in a sticky folder for a file of
    // another account.
    viat.fail(platform::FileStep::Rename, store, EPERM);
    Lue_lisäasetukset();
    // Zero failures means that no rename was even tried, not merely that its failure was
    // tolerated.
    EXPECT_EQ(viat.failures, 0);
    EXPECT_EQ(startup::Konteksti().Ohjelma_asetukset.OppilasPolku, store + "/Syntaro/");
    EXPECT_EQ(QFileInfo(lueminut).fileTime(QFileDevice::FileModificationTime), ennen.addDays(-1));
}

// A notice of other words (another program's, or one edited) that this
// account may not replace, in a sticky store, is there all the same: the
// register still moves into the store.
TEST_F(Asennus, ANoticeThatCannotBeReplacedStillMovesTheRegister) {
    const QString store = polku + "velmo";
    // Both levels get a foreign notice, because the store and its sub-folder each carry one.
    for (const QString& kansio : {store, store + "/Syntaro"})
        testing_support::writeFile(kansio + "/LueMinut.txt", "Toisen ohjelman teksti.\r\n");
    kirjoitaIni("[Options]\nDataStore=" + store + "\n", "Extra.ini");
    testing_support::FileFaultScript viat;
    viat.fail(platform::FileStep::Rename, store, EPERM);
    Lue_lisäasetukset();
    // Proves that the replacement was tried and refused; without this the test could pass with the
    // fault never reached.
    EXPECT_GT(viat.failures, 0);
    EXPECT_EQ(startup::Konteksti().Ohjelma_asetukset.OppilasPolku, store + "/Syntaro/");
    EXPECT_EQ(startup::Konteksti().Ohjelma_asetukset.Rekisteri, 1);
}

TEST_F(Asennus, CipherKeyFromSettings) {
    kirjoitaIni("[Yhteiset]\nSalausavain=oma\n" + kaikkiKansiot());
    ASSERT_FALSE(lue());
    QByteArray a("abc"), b("abc");
    // Enciphers in place with the key that lue() left set; b goes through the same step with the
    // key given by hand. Equal bytes show that Salausavain reached the cipher.
    platform::SalaaTeksti(a);
    platform::setCipherKey("oma");
    platform::SalaaTeksti(b);
    EXPECT_EQ(a, b);
}

// ---- Extra.ini ----

TEST_F(Asennus, SilentLoadValues) {
    // On is stored as -1 and off as 0. Only certain words count as on: true and 2 leave the switch
    // off.
    struct Case {
        const char* arvo;
        int silent;
    } cases[] = {{"1", -1},     {"on", -1},  {"YES", -1}, {"Päällä", -1},
                 {"KYLLÄ", -1}, {"true", 0}, {"2", 0},    {"", 0}};
    for (const Case& c : cases) {
        kirjoitaIni(QString("[Options]\nSilentLoad=") + QString::fromUtf8(c.arvo) + "\n",
                    "Extra.ini");
        // Cleared for each case, or a -1 from the previous round would hide a value that was not
        // recognised.
        startup::Konteksti().Ohjelma_asetukset.SilentLoad = 0;
        Lue_lisäasetukset();
        EXPECT_EQ(startup::Konteksti().Ohjelma_asetukset.SilentLoad, c.silent) << c.arvo;
    }
    // Without Extra.ini the call changes neither the switch nor the register folder.
    QFile::remove(polku + "Extra.ini");
    startup::Konteksti().Ohjelma_asetukset.SilentLoad = 0;
    startup::Konteksti().Ohjelma_asetukset.OppilasPolku = polku + "Oppilaat/";
    Lue_lisäasetukset();
    EXPECT_EQ(startup::Konteksti().Ohjelma_asetukset.SilentLoad, 0);
    EXPECT_EQ(startup::Konteksti().Ohjelma_asetukset.OppilasPolku, polku + "Oppilaat/");
}

TEST_F(Asennus, DataStoreIsBuiltAndBecomesTheRegister) {
    // Two new levels, so the reader has to make the parent folder as well.
    const QString store = polku + "store/deep";
    // The backslash in front of Oma must not double the separator: the result is store/Oma/.
    kirjoitaIni("[Options]\nDataStore=" + store + "\n[SubDirs]\nSubDirSyntaro=\\Oma\n",
                "Extra.ini");
    startup::Konteksti().Ohjelma_asetukset.OppilasPolku = polku + "Oppilaat/";
    Lue_lisäasetukset();
    EXPECT_EQ(startup::Konteksti().Ohjelma_asetukset.OppilasPolku, store + "/Oma/");
    EXPECT_TRUE(QFile::exists(store + "/LueMinut.txt"));
    QFile f(store + "/Oma/LueMinut.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The notice is written in code page 1252, so its bytes are decoded before the Finnish letters
    // are compared.
    const QString teksti = platform::fromCp1252(f.readAll());
    EXPECT_TRUE(teksti.startsWith(
        "Tämä kansio sisältää Velmo-ohjelmien oppilasrekisterin.\r\n\r\nÄlä poista"));
    EXPECT_TRUE(teksti.endsWith("tietojen tallentamisen jatkossa!\r\n"));

    // Default sub-folder.
    kirjoitaIni("[Options]\nDataStore=" + store + "2\\\n", "Extra.ini");
    Lue_lisäasetukset();
    EXPECT_EQ(startup::Konteksti().Ohjelma_asetukset.OppilasPolku, store + "2/Syntaro/");
}

// A relative store is refused even when its folders exist under the working
// folder: the register must not follow wherever the program is started from.
TEST_F(Asennus, RelativeDataStoreIsRefusedEvenWhenItsFoldersExist) {
    const QString työkansio = QDir::currentPath();
    // The relative stores then land in the temporary folder and disappear with it.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    // The first path looks absolute but is relative on a system without drive letters.
    const char* suhteelliset[] = {"C:\\Velmo\\", "rekisteri", "rekisteri\\", "./rekisteri/"};
    for (const char* store : suhteelliset) {
        SCOPED_TRACE(store);
        const QString kansio =
            QDir::current().absoluteFilePath(platform::normalizePath(QString::fromUtf8(store)));
        // The target and its Syntaro folder are made in advance, so the refusal cannot come from a
        // folder that is missing.
        ASSERT_TRUE(QDir().mkpath(kansio + "/Syntaro"));
        kirjoitaIni(QString("[Options]\nDataStore=") + store + "\n", "Extra.ini");
        startup::Konteksti().Ohjelma_asetukset.OppilasPolku = polku + "Oppilaat/";
        Lue_lisäasetukset();
        EXPECT_EQ(startup::Konteksti().Ohjelma_asetukset.OppilasPolku, polku + "Oppilaat/");
        // No notice at either level shows that the store was turned down before anything was
        // written to it.
        EXPECT_FALSE(QFile::exists(kansio + "/LueMinut.txt"));
        EXPECT_FALSE(QFile::exists(kansio + "/Syntaro/LueMinut.txt"));
    }
    ASSERT_TRUE(QDir::setCurrent(työkansio));
    EXPECT_TRUE(viestit.shown.empty());
}

TEST_F(Asennus, DataStoreThatCannotBeBuiltLeavesTheRegister) {
    // A network share and a drive path written for Windows. Neither becomes the register, and the
    // user is not told.
    for (const char* store : {"\\\\palvelin\\jako\\", "C:\\Velmo\\"}) {
        kirjoitaIni(QString("[Options]\nDataStore=") + store + "\n", "Extra.ini");
        startup::Konteksti().Ohjelma_asetukset.OppilasPolku = polku + "Oppilaat/";
        Lue_lisäasetukset();
        EXPECT_EQ(startup::Konteksti().Ohjelma_asetukset.OppilasPolku, polku + "Oppilaat/")
            << store;
    }
    EXPECT_TRUE(viestit.shown.empty());
}

// The default learner's password is a setting; without the key the program
// keeps its own default.
TEST_F(Asennus, DefaultLearnersPasswordIsASetting) {
    // The text in ini follows the folder keys, so a bare key still belongs to [Yhteiset], while
    // the third case opens [saksa] itself. An empty value counts as no key and gives the program's
    // default.
    struct Case {
        const char* ini;
        const char* password;
    } cases[] = {
        {"", "OLETUS"},
        {"Oletussalasana=KOULUA\n", "KOULUA"},
        {"[saksa]\nOletussalasana=SAKSAA\n", "SAKSAA"},
        {"Oletussalasana=\n", "OLETUS"},
    };
    for (const Case& c : cases) {
        kirjoitaIni("[Yhteiset]\n" + kaikkiKansiot() + QString::fromUtf8(c.ini));
        ASSERT_FALSE(lue()) << c.ini;
        EXPECT_EQ(startup::Konteksti().Ohjelma_asetukset.Oletussalasana,
                  QString::fromUtf8(c.password))
            << c.ini;
    }
}
