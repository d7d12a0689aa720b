// The system information report: the figures it shows, the media probe and
// the video line.
#include "fake_sound.h"
#include "platform/mediaikkuna.h"
#include "startup/asetukset.h"
#include "startup/jarjestelmatiedot.h"
#include "startup/konteksti.h"
#include "testing.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace startup;

namespace {

// Checks the system report on made-up machine figures, so that the expected texts are the same on
// every computer. Kerää_järjestelmätiedot turns the figures, the program settings and a probe
// through the media window into texts in Konteksti().Järjestelmätiedot, and has to run again after
// each change to show it. Järjestelmäraportti takes no arguments and is called after that
// gathering. Only the last test reads the real machine.
Koneen_tiedot kone() {
    Koneen_tiedot k;
    k.Leveys = 1024;
    k.Korkeus = 768;
    k.Bittejä = 24;
    k.Dpi_x = k.Dpi_y = 96;
    k.Järjestelmä = Koneen_tiedot::Versio{QStringLiteral("Linux: "), 6, 1, 1,
                                          QStringLiteral("Debian GNU/Linux 12")};
    // 256 x 1048576 bytes, shown as 256 Mt. The free amount below is 100.5 Mt and is shown as 101.
    k.Fyysinen = 268435456;
    k.Vapaa_fyysinen = 100 * 1048576ULL + 524288; // a half rounds up
    // 2^47 bytes are 2^27 = 134217728 Mt, too many bytes for a 32-bit number; the free amount is
    // exactly 1 Mt less.
    k.Virtuaalinen = 1ULL << 47;
    k.Vapaa_virtuaalinen = (1ULL << 47) - 1048576;
    return k;
}

// The sound device is declared before the media window, so it exists when the window is built and
// is destroyed after it.
struct Jarjestelmatiedot : ::testing::Test {
    QTemporaryDir dir;
    testing_support::FakeSoundDevice ääni;
    platform::Mediaikkuna ikkuna;
    void SetUp() override {
        auto& a = startup::Konteksti().Ohjelma_asetukset;
        // The folder settings end in a slash, because file names are appended to them directly.
        a.Polku = dir.path() + "/";
        a.Saanto = dir.path() + "/Saanto/";
        a.Saanto2 = dir.path() + "/Saanto2/";
        QDir().mkpath(a.Saanto);
        QDir().mkpath(a.Saanto2);
    }
};

TEST_F(Jarjestelmatiedot, ReportShowsTheMachinesFiguresInMebibytes) {
    Kerää_järjestelmätiedot(kone(), ikkuna, QString());
    const QString r = Järjestelmäraportti();
    // No sample and two empty media folders: the sound technique is then "Velmo" and video is not
    // available.
    EXPECT_TRUE(r.startsWith("NÄYTTÖ\r\n\tNäytön resoluutio:\t1024x768x24\r\n"
                             "\tNäytön DPI:\t96x96 (pienet fontit)\r\n\r\n\r\nÄÄNITEKNIIKKA\r\n"
                             "\tTekniikka:\tVelmo\r\n\r\n\r\nVIDEO\r\n"
                             "\tVideoleikkeet:\tEi käytettävissä\r\n"))
        << r.toStdString();
    EXPECT_TRUE(r.contains("WINDOWS-JÄRJESTELMÄ\r\n\tLinux: \t6.1 - Debian GNU/Linux 12\r\n"
                           "\tKoontikäännös: \t1\r\n"
                           "\tFyysinen muisti:\t256 Mt\r\n\tVapaa fyys. muisti:\t101 Mt\r\n"
                           "\tVirtuaalimuisti:\t134217728 Mt\r\n"
                           "\tVapaa virt. muisti:\t134217727 Mt\r\n\r\nASENNUSKANSIO\r\n"))
        << r.toStdString();
    EXPECT_TRUE(
        r.contains("\tAsennuskansio:\t" + startup::Konteksti().Ohjelma_asetukset.Polku + "\r\n"));
    EXPECT_TRUE(r.contains("\tSanakirja:\t\tKäytettävissä\r\n"));
    EXPECT_TRUE(r.contains("\tTulostusmoodi:\t\t2\r\n"));
    EXPECT_TRUE(r.endsWith("\tTaustamalli:\tOletus, oppilaan valittavissa\r\n\r\n"));
}

TEST_F(Jarjestelmatiedot, DisplayNotesAndSettingsTexts) {
    struct Tapaus {
        int x, y;
        QString dpi;
    };
    // Only an equal pair gets a remark about font size; 96 x 120 is shown bare.
    const Tapaus tapaukset[] = {
        {96, 96, "96x96 (pienet fontit)"},
        {120, 120, "120x120 (suuret fontit)"},
        {96, 120, "96x120"},
    };
    for (const auto& t : tapaukset) {
        Koneen_tiedot k = kone();
        k.Dpi_x = t.x;
        k.Dpi_y = t.y;
        Kerää_järjestelmätiedot(k, ikkuna, QString());
        EXPECT_EQ(Konteksti().Järjestelmätiedot.DPI, t.dpi);
    }
    auto& a = startup::Konteksti().Ohjelma_asetukset;
    a.Valikkokuva = "OLETUS";
    a.Painikepalkki = "perus - harmaa";
    a.Tekstora = 0;
    a.Arvostelutiukkuus = 1;
    Kerää_järjestelmätiedot(kone(), ikkuna, QString());
    // A reference to the shared record, so the checks after later gatherings see the new texts
    // without fetching it again.
    const auto& t = Konteksti().Järjestelmätiedot;
    EXPECT_EQ(t.Valikkokuva, "Oletus, oppilaan valittavissa");
    EXPECT_EQ(t.Painikepalkki, "perus - harmaa, kiinteästi määrätty");
    EXPECT_EQ(t.Tekstora, "Ei käytettävissä");
    // The decimal separator is the system's own: a strictness of 1 reads "1,00" or "1.00"
    // depending on the locale.
    EXPECT_EQ(t.Tiukkuus, QString("1") + QLocale::system().decimalPoint() + "00, käytössä");
    a.Arvostelutiukkuus = 0;
    Kerää_järjestelmätiedot(kone(), ikkuna, QString());
    EXPECT_EQ(t.Tiukkuus, "Arvostelu ei käytössä");
    Koneen_tiedot ilman = kone();
    // Without a version the system line says so, but the memory figures still follow it.
    ilman.Järjestelmä.reset();
    Kerää_järjestelmätiedot(ilman, ikkuna, QString());
    EXPECT_TRUE(t.Windows.startsWith("Ei versiotietoja\r\n\tFyysinen muisti:"));
}

TEST_F(Jarjestelmatiedot, SoundTechniqueAndVideoComeFromTheMediaWindow) {
    const QString näyte = dir.path() + "/GER_sk.snd";
    // "ID3" is the mark that opens a tagged MP3 file. With this sample the technique is the codec;
    // the later call names a file that does not exist and gets "Velmo".
    testing_support::writeFile(näyte, "ID3");
    Kerää_järjestelmätiedot(kone(), ikkuna, näyte);
    EXPECT_EQ(Konteksti().Järjestelmätiedot.Äänitekniikka, "Windows (CODEC)");
    EXPECT_EQ(Konteksti().Järjestelmätiedot.Video, "Ei käytettävissä") << "no video file anywhere";

    // The second rule-media folder is looked in when the first has none.
    testing_support::writeFile(startup::Konteksti().Ohjelma_asetukset.Saanto2 + "b.mpg", "video");
    // Written after b.mpg yet expected as the result, so the pick follows the name and not the
    // order of creation.
    testing_support::writeFile(startup::Konteksti().Ohjelma_asetukset.Saanto2 + "a.mpg", "video");
    Kerää_järjestelmätiedot(kone(), ikkuna, dir.path() + "/puuttuu.snd");
    EXPECT_EQ(Konteksti().Järjestelmätiedot.Äänitekniikka, "Velmo");
    EXPECT_EQ(Konteksti().Järjestelmätiedot.Video, "Käytettävissä");
    EXPECT_EQ(Etsi_videotiedosto(), startup::Konteksti().Ohjelma_asetukset.Saanto2 + "a.mpg");
    // The probe leaves its file name in the media window that the caller passed in.
    EXPECT_EQ(ikkuna.FileName(), startup::Konteksti().Ohjelma_asetukset.Saanto2 + "a.mpg");
}

TEST_F(Jarjestelmatiedot, ThisMachinesFiguresAreRead) {
    const Koneen_tiedot k = Lue_koneen_tiedot();
    // The version is optional and is read through the pointer below, so the test has to stop here
    // if there is none.
    ASSERT_TRUE(k.Järjestelmä.has_value());
    EXPECT_GT(k.Järjestelmä->Pää, 0);
    EXPECT_GT(k.Fyysinen, 0u);
    // Real figures differ from one machine to the next, so only relations that hold on each of
    // them are checked, such as free memory not exceeding the total.
    EXPECT_LE(k.Vapaa_fyysinen, k.Fyysinen);
    EXPECT_LE(k.Vapaa_virtuaalinen, k.Virtuaalinen);
    EXPECT_GT(k.Leveys, 0);
}

} // namespace
