// Loading the encouragement texts and the topic comments of the final
// feedback, and the builder's checks of their sources.
#include "exercise/harjoitustila.h"
#include "exercise/palautetekstit.h"

#include "builder/builder.h"
#include "common/testing.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace exercise;
using testing_support::FakeMessages;
using testing_support::ProcessEnded;

namespace {

// Points the program's data folder at a temporary directory, so the loaders read just the files a
// test has written there. A test that writes none sees the files as missing.
class Palaute : public ::testing::Test {
  protected:
    void SetUp() override {
        // A failed assertion in SetUp keeps the test body from running, so nothing is written to
        // an unusable path.
        ASSERT_TRUE(dir.isValid());
        startup::Alusta_ohjelmatiedot();
        // Set after the start-up initialisation, so that the loaders find this folder and not
        // whatever that call put in place.
        startup::Konteksti().Ohjelma_asetukset.Data = dir.path() + QStringLiteral("/Data/");
    }
    // With an empty name this gives the folder itself with its closing slash, which the
    // missing-file message is compared with.
    QString data(const QString& nimi) const { return dir.path() + QStringLiteral("/Data/") + nimi; }
    QTemporaryDir dir;
};

} // namespace

TEST(Palautetekstit, LinesBecomeEntries) {
    // rivit is a text already split at its line ends, so the last element is what follows the
    // final line end and is not read as an entry. A line holds title, text, lower limit, upper
    // limit and a fifth number, but the entry has the fifth number before the limits: "60;79;12"
    // becomes 12, 60, 79. Blanks are trimmed from the whole line, not from each field, which is
    // why "Loistavaa! " keeps its trailing blank. Numbers are held to 16 bits: 70000 becomes
    // 32767.
    const struct {
        const char* nimi;
        QStringList rivit;
        std::vector<Palauteteksti> odotettu;
    } tapaukset[] = {
        {"text ending with a line end",
         {"Hyvä!;Jatka samaan malliin.;60;79;12", " Loistavaa! ;Täydet pisteet.; 95 ;100 ;0 ", ""},
         {{"Hyvä!", "Jatka samaan malliin.", 12, 60, 79},
          {"Loistavaa! ", "Täydet pisteet.", 0, 95, 100}}},
        {"last line without a line end is lost",
         {"A;a;0;50;0", "B;b;51;100;0"},
         {{"A", "a", 0, 0, 50}}},
        {"fields after the fifth are ignored", {"A;a;0;100;3;x;y", ""}, {{"A", "a", 3, 0, 100}}},
        {"missing fields read empty and 0", {"Vain otsikko", ""}, {{"Vain otsikko", "", 0, 0, 0}}},
        {"numbers out of range are held at the limits",
         {"A;a;-99999;99999;70000", ""},
         {{"A", "a", 32767, -32768, 32767}}},
        {"a blank line is no entry",
         {"A;a;0;50;0", "   ", "B;b;51;100;0", ""},
         {{"A", "a", 0, 0, 50}, {"B", "b", 0, 51, 100}}},
        {"an empty file has none", {""}, {}},
        {"only blanks are trimmed", {"\tA ;a;0;100;0\t", ""}, {{"\tA ", "a", 0, 0, 100}}},
        {"a line of very many fields",
         {"A;a;0;100;0" + QString(";x").repeated(20000), ""},
         {{"A", "a", 0, 0, 100}}},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(Tulkitse_palautetekstit(t.rivit), t.odotettu) << t.nimi;
}

TEST_F(Palaute, LoadsTheEncouragementFileOfTheEditionLanguage) {
    // Both lines end in a line break; without it the second entry would be lost. The lower limit
    // -1000 is within range and must come through unchanged.
    testing_support::writeDataText(data("palGER.qpz"),
                                   "Yritä vielä!;Kertaa sääntö.;-1000;49;0\n"
                                   "Hienoa!;Hyvin osattu.;50;100;4\n",
                                   true);
    Lataa_palautetekstit();
    EXPECT_EQ(Harjoitusten_tila().Palautetekstit,
              (std::vector<Palauteteksti>{{"Yritä vielä!", "Kertaa sääntö.", 0, -1000, 49},
                                          {"Hienoa!", "Hyvin osattu.", 4, 50, 100}}));
}

TEST_F(Palaute, CommentBandsAreCountedInFileOrder) {
    // 3, 2, 4, 1, 2 and 5 lines in bands 1 to 6, with a remark at the end.
    QString teksti;
    // The sizes differ between neighbouring bands, so a count stored one place off would show.
    const int koot[] = {3, 2, 4, 1, 2, 5};
    for (int ryhmä = 1; ryhmä <= 6; ++ryhmä)
        for (int i = 0; i < koot[ryhmä - 1]; ++i)
            teksti += QString::number(ryhmä) + "Kommentti\n";
    // A remark starts with a semicolon and belongs to no band. Placed last, it leaves the
    // positions of the bands untouched.
    teksti += ";Huomautus ei kuulu mihinkään ryhmään\n";
    testing_support::writeDataText(data("KumuPal.qpz"), teksti, true);
    Lataa_aihekommentit();
    // 17 comments, the remark, and the empty piece after the final line break.
    ASSERT_EQ(Harjoitusten_tila().Aihekommentit.size(), 17 + 1 + 1)
        << "lines kept unchanged, empty last element";
    EXPECT_EQ(Harjoitusten_tila().Aihekommentit[0], "1Kommentti");
    // Counts from the lines already loaded, so it has to come after Lataa_aihekommentit().
    Laske_kommenttiryhmät();
    // Bands are indexed from 1. Element 0 stays 0 even though the remark and the empty line belong
    // to no band.
    EXPECT_EQ(Harjoitusten_tila().Kommenttiryhmän_koko,
              (std::array<std::int16_t, 7>{0, 3, 2, 4, 1, 2, 5}));
    EXPECT_EQ(Harjoitusten_tila().Kommenttiryhmän_loppu,
              (std::array<std::int16_t, 6>{0, 3, 5, 9, 10, 12}));
}

TEST(Kommenttiryhmät, FirstCharacterDecidesTheBand) {
    // The line is not trimmed first, so a leading blank already means no band. Digits outside 1 to
    // 6 give 0 as well.
    const struct {
        const char* rivi;
        int ryhmä;
    } tapaukset[] = {{"1Heikko", 1},    {"6", 6},   {";1 huomautus", 0}, {"", 0},
                     {"7Ei ryhmää", 0}, {"0Ei", 0}, {" 1 sisennetty", 0}};
    for (const auto& t : tapaukset)
        EXPECT_EQ(Kommenttiryhmä(QString::fromUtf8(t.rivi)), t.ryhmä) << t.rivi;
}

TEST_F(Palaute, MissingFilesEndTheProgramWithTheStartUpMessage) {
    const QString crlf = "\r\n";
    {
        // Each block has its own message recorder, so the count of one message concerns that
        // loader alone.
        FakeMessages viestit;
        // In the tests the end of the program arrives as this exception, which lets the message be
        // examined afterwards.
        EXPECT_THROW(Lataa_palautetekstit(), ProcessEnded);
        ASSERT_EQ(viestit.shown.size(), 1u);
        EXPECT_EQ(viestit.shown[0].title, "Virhe");
        EXPECT_EQ(viestit.shown[0].text, "Ohjelman avauksessa tapahtui virhe!" + crlf + crlf +
                                             "Tietokoneesi kansiosta " + data("") +
                                             " puuttuu tiedosto: palGER.qpz." + crlf + crlf +
                                             "Ohjelman suoritus lopetetaan.");
    }
    {
        FakeMessages viestit;
        EXPECT_THROW(Lataa_aihekommentit(), ProcessEnded);
        ASSERT_EQ(viestit.shown.size(), 1u);
        // This message gives the full path in one piece, unlike the one above, which names the
        // folder and the file separately.
        EXPECT_EQ(viestit.shown[0].text, "Ohjelman avauksessa tapahtui virhe!" + crlf + crlf +
                                             "Tiedosto: " + data("KumuPal.qpz") + " puuttuu." +
                                             crlf + crlf + "Ohjelman suoritus lopetetaan.");
    }
}

TEST(PalautteenRakentaja, RefusesSourcesTheFeedbackCannotUse) {
    QTemporaryDir dir;
    const QString src = dir.path() + "/";
    // The first rows are about coverage: 0 to 49 and 51 to 100 leave a score of 50 without a text.
    // Unlike the loader, which skips blank lines and reads missing fields as 0, the builder
    // refuses both.
    const struct {
        const char* laji;
        const char* lähde;
        bool kelpaa;
    } tapaukset[] = {
        {"feedback-texts", "A;a;0;49;0\nB;b;50;100;0\n", true},
        {"feedback-texts", "A;a;0;49;0\nB;b;51;100;0\n", false}, // 50 not covered
        {"feedback-texts", "A;a;0;100\n", false},                // four fields
        {"feedback-texts", "A;a;0;49;0\n\nB;b;50;100;0\n", false},
        {"feedback-texts", "A;a;nolla;100;0\n", false},
        {"feedback-texts", "A;a;60;40;0\nB;b;0;100;0\n", false},
        {"feedback-texts", ";a;0;100;0\n", false},
        {"topic-comments", "1a\n2b\n3c\n4d\n5e\n6f\n;huom\n", true},
        {"topic-comments", "1a\n3c\n4d\n5e\n6f\n", false},     // band 2 empty
        {"topic-comments", "1a\n2b\n4d\n3c\n5e\n6f\n", false}, // out of order
        {"topic-comments", ";huom\n1a\n2b\n3c\n4d\n5e\n6f\n", false},
        {"topic-comments", "1a\n2b\n3c\n4d\n5e\n6\n", false}, // empty comment
    };
    for (const auto& t : tapaukset) {
        // Every case overwrites the same source file, so one manifest entry serves them all.
        testing_support::writeFile(src + "lähde.txt", QByteArray(t.lähde));
        const builder::Context c{src, src,
                                 QJsonObject{{"source", "lähde.txt"}, {"target", "k.qpz"}}};
        if (t.kelpaa)
            EXPECT_NO_THROW(builder::writers().at(t.laji)(c)) << t.lähde;
        else
            EXPECT_THROW(builder::writers().at(t.laji)(c), builder::BuildError) << t.lähde;
    }
}

TEST_F(Palaute, DemoFeedbackTextsLoad) {
    const QString demo = QStringLiteral(OPSARO_DEMO_DIR "/");
    QFile manifesti(demo + "rakenna.json");
    // Stops here if the manifest cannot be opened; an empty file list would otherwise show up
    // later as missing data files.
    ASSERT_TRUE(manifesti.open(QIODevice::ReadOnly));
    for (const QJsonValue v :
         QJsonDocument::fromJson(manifesti.readAll()).object().value("files").toArray()) {
        const QJsonObject e = v.toObject();
        const QString laji = e.value("kind").toString();
        // Only the two kinds this test loads are built; the rest of the demo's files are passed
        // over.
        if (laji == "feedback-texts" || laji == "topic-comments")
            builder::writers().at(laji)({demo, dir.path() + "/", e});
    }
    Lataa_aihekommentit();
    Laske_kommenttiryhmät();
    Lataa_palautetekstit();
    EXPECT_GE(Harjoitusten_tila().Palautetekstit.size(), 5u);
    // Starts at 1, since element 0 stands for no band.
    for (int ryhmä = 1; ryhmä <= 6; ++ryhmä)
        EXPECT_GE(Harjoitusten_tila().Kommenttiryhmän_koko[ryhmä], 1) << ryhmä;
    // Every score the final feedback can ask for has an encouragement.
    for (int s = 0; s <= 100; ++s) {
        // Limits are inclusive at both ends. Overlapping entries are accepted; only a score that
        // no entry covers fails.
        bool löytyi = false;
        for (const auto& p : Harjoitusten_tila().Palautetekstit)
            löytyi |= p.Alaraja <= s && s <= p.Yläraja;
        EXPECT_TRUE(löytyi) << s;
    }
}
