// The data text-file readers and their fatal paths.
#include "fixture.h"

#include "fake_contracts.h"
#include "startup/konteksti.h"
#include "startup/lopetus.h"
#include "startup/tekstitiedostot.h"

#include <QFile>

using namespace startup;
using testing_support::ProcessEnded;

// The program's end reaches these tests as a ProcessEnded exception, so a test goes on after a
// fatal read and can check both the message shown and the way the program ended.
struct Lukijat : Asennus {
    testing_support::ExitRecorder lopetus;
    // References, not copies, so each check reads the recorder's current count. They are bound to
    // members of lopetus, which must therefore stay declared before them.
    const int& tallennettu = lopetus.saves;
    const int& vapautettu = lopetus.soundsStopped;
    void SetUp() override {
        Asennus::SetUp();
        startup::Konteksti().Ohjelma_asetukset.Data = polku + "Data/";
    }
};

TEST_F(Lukijat, LinesOfPlainAndEncipheredFiles) {
    const QString d = polku + "Data/";
    struct Case {
        const char* sisältö;
        // The line count is the number of newlines plus one: "yksi\nkaksi\n" has two and gives
        // three lines, the last one empty, and an empty file gives one empty line.
        QStringList rivit;
    } cases[] = {
        {"", {""}},
        {"yksi", {"yksi"}},
        {"yksi\nkaksi\n", {"yksi", "kaksi", ""}},
        {"Grüße\n€", {"Grüße", "€"}},
    };
    for (const Case& c : cases) {
        // Both forms go to the same t.txt, each write replacing the one before, and must read back
        // as the same lines.
        for (bool salattu : {false, true}) {
            testing_support::writeDataText(d + "t.txt", QString::fromUtf8(c.sisältö), salattu);
            EXPECT_EQ(Lue_ohjelmatiedosto(salattu, d, "t.txt"), c.rivit) << c.sisältö << salattu;
            // Here the whole path is in the folder argument and the name is empty; the reader must
            // accept this split as well.
            EXPECT_EQ(Lue_käynnistystiedosto(salattu, d + "t.txt", ""), c.rivit);
        }
    }
    EXPECT_TRUE(viestit.shown.empty());
    // The case of the name on disk does not matter.
    EXPECT_EQ(Lue_ohjelmatiedosto(true, polku + "DATA\\", "T.TXT").size(), 2);
}

TEST_F(Lukijat, MissingFileMessages) {
    const QString d = polku + "Data/";
    // With folder and name given apart, the message names them apart; the whole path in one
    // argument, as further down, gives the other wording.
    EXPECT_THROW(Lue_käynnistystiedosto(true, d, "puuttuu.qpz"), ProcessEnded);
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_EQ(viestit.shown[0].text,
              "Ohjelman avauksessa tapahtui virhe!\r\n\r\nTietokoneesi kansiosta " + d +
                  " puuttuu tiedosto: puuttuu.qpz.\r\n\r\nOhjelman suoritus lopetetaan.");
    EXPECT_EQ(viestit.shown[0].title, "Virhe");
    // The start-up reader releases and ends at once: nothing saved.
    EXPECT_EQ(vapautettu, 1);
    EXPECT_EQ(tallennettu, 0);

    // Without this, shown[0] would still be the start-up reader's message.
    viestit.shown.clear();
    EXPECT_THROW(Lue_ohjelmatiedosto(true, d + "puuttuu.qpz", ""), ProcessEnded);
    EXPECT_EQ(viestit.shown[0].text,
              "Ohjelman avauksessa tapahtui virhe!\r\n\r\nTiedosto: " + d +
                  "puuttuu.qpz puuttuu.\r\n\r\nOhjelman suoritus lopetetaan.");
    // After start-up the end goes through the orderly exit, which saves.
    EXPECT_EQ(tallennettu, 1);

    // A path ending in a separator counts as missing.
    viestit.shown.clear();
    EXPECT_THROW(Lue_ohjelmatiedosto(false, d, ""), ProcessEnded);
    EXPECT_EQ(viestit.shown.size(), 1u);
}

TEST_F(Lukijat, UnreadableFileNamesTheFolderItIsIn) {
    const QString d = polku + "Data/";
    testing_support::writeDataText(d + "lukittu.qpz", "x", true);
    QFile::setPermissions(d + "lukittu.qpz", QFileDevice::Permissions());
    QFile probe(d + "lukittu.qpz");
    // Some users can read a file even without permissions; the read would then succeed and no
    // error would come.
    if (probe.open(QIODevice::ReadOnly)) GTEST_SKIP() << "running as a user who can read any file";
    EXPECT_THROW(Lue_käynnistystiedosto(true, d, "lukittu.qpz"), ProcessEnded);
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_EQ(viestit.shown[0].text,
              "Ohjelmatiedoston avauksessa tapahtui virhe!\r\n\r\nTiedosto lukittu.qpz voi olla "
              "varattu tai "
              "vioittunut. Jos tiedosto on vioittunut, kopioi se CD-levyltä kansioon: " +
                  d + ".\r\n\r\nOhjelman suoritus lopetetaan.");
}

TEST_F(Lukijat, TooManyLinesIsUnreadable) {
    const QString d = polku + "Data/";
    // 10001 newlines make 10002 lines, which the reader refuses with the same message as a file it
    // cannot open.
    testing_support::writeDataText(d + "pitka.txt", QString(10001, u'\n'), false);
    EXPECT_THROW(Lue_ohjelmatiedosto(false, d, "pitka.txt"), ProcessEnded);
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_EQ(viestit.shown[0].text,
              "Ohjelmatiedoston avauksessa tapahtui virhe!\r\n\r\nTiedosto pitka.txt voi olla "
              "varattu tai "
              "vioittunut. Jos tiedosto on vioittunut, kopioi se CD-levyltä kansioon: " +
                  d + ".\r\n\r\nOhjelman suoritus lopetetaan.");
    EXPECT_EQ(tallennettu, 1);
}
