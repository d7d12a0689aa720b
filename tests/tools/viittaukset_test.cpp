// What exercises and the dictionary name by number or key must exist in the
// course: the builder refuses a clip, picture or topic that is not there.
#include "builder/builder.h"
#include "builder/picture_scenes.h"
#include "common/testing.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <set>

#ifndef OPSARO_DEMO_DIR
#define OPSARO_DEMO_DIR ""
#endif

using testing_support::writeFile;

namespace {

const std::map<QString, QByteArray> kLähteet = {
    {"aanet.txt", "=== _easy\n1|de|Ich habe einen Brief geschrieben.\n2|de|der Hund\n"
                  "=== _sk\n1|de|der Apfel\n2|de|gehen\n3|de|der Hund\n"
                  "=== _k02_tekstit\n30001|de|Anna wohnt hier.\n"
                  "=== _k02_aukot\n3001001|de|wohnt\n=== _k02_ohje\n20031000|fi|Kirjoita.\n"},
    {"kuvat.json",
     R"({"members": [{"path": "a.jpg", "draw": "item", "emoji": "\u2709", "number": 1},
                     {"path": "b.jpg", "draw": "item", "emoji": "\ud83d\udc15"}]})"},
    {"index.txt", "; Aiheet\n1 Substantiivit\n2 Verbit\n2.2 Perfekti\n"},
    {"osuma.json", R"({"tyyppi": "osuma", "alatyyppi": "lauseosuma", "aiheet": [["2", "Verbit"]],
        "kohdat": [{"lause": "Ich habe einen Brief geschrieben.", "aani": "1", "kuva": 1,
                    "aiheet": [["2.2#a", "Perfekti"]]}]})"},
    {"sanelu.json", R"({"tyyppi": "sanelu", "alatyyppi": "sanasanelu", "aiheet": [["1", ""]],
        "kohdat": [{"sanaosat": [{"sana": "der Hund", "aani": "2"}], "vaihtoehdot": [],
                    "aiheet": [["", ""]]}]})"},
    {"ristikko.json", R"({"tyyppi": "ristikko", "aiheet": [["1", ""]],
        "kohdat": [{"sanaosat": [{"sana": "Apfel", "vihje": "Kasvaa puussa.",
                                  "lisavihje": "der Apfel", "aani": "0", "perusmuoto": "Apfel"}],
                    "aiheet": [["1", ""]]}]})"},
    {"vj.json",
     R"({"members": [{"path": "ikkuna\\Hund.jpg", "draw": "item", "emoji": "x", "number": 1}]})"},
    {"optt.json",
     R"({"members": [{"path": "opettaja\\opettaja.jpg", "draw": "item", "number": 1}]})"},
    {"aukko.json", R"({"teksti": ["{kuva:k}Anna [1:wohnt] hier.{ankkuri:f}"],
        "jaksot": ["Anna wohnt hier."],
        "kiinteat": [{"nimi": "f"}],
        "objektit": [["k", "1"], ["k", "Ein Opettaja"], ["k", "hund"], ["k", ""]],
        "objektitiedot": [["f", "hund"]],
        "aukot": [{"numero": 1, "vastaukset": ["wohnt"], "lajit": [0]}]})"},
    {"sanasto.json", R"([
        {"vieras": "Apfel", "taivutus": "der, -s, Äpfel", "suomi": "omena", "ääni": "1", "kuva": "9999"},
        {"vieras": "gehen", "suomi": "mennä", "ääni": "2", "kuva": "2"},
        {"vieras": "Hund", "suomi": "koira", "ääni": "3"}])"},
    {"luettelo.json", R"({"rivit": [{"numero": 3, "tyyppi": "Aukko", "taso": "KE",
                                    "paaaihe": "Verbit", "otsikko": "Aukot"}]})"},
    {"valikot.json", R"({"luvut": [{"teksti": "Substantiivit", "paaaihe": 1},
                                   {"teksti": "Verbit", "paaaihe": 2}]})"},
};

const char* const kManifesti = R"({"files": [
    {"kind": "sounds", "source": "aanet.txt", "target": "Aanet/", "language": "GER"},
    {"kind": "package", "source": "kuvat.json", "target": "Kuvat/PW.QVZ"},
    {"kind": "topic-index", "source": "index.txt", "target": "Data/index.GER"},
    {"kind": "exercise", "source": "osuma.json", "target": "Tehtavat/GER001.eat"},
    {"kind": "exercise", "source": "sanelu.json", "target": "Tehtavat/GER002.eat"},
    {"kind": "exercise", "source": "ristikko.json", "target": "Tehtavat/GER004.eat"},
    {"kind": "dictionary", "source": "sanasto.json", "target": "Data/s.ari", "index": "Data/i.ari"},
    {"kind": "package", "source": "vj.json", "target": "Kuvat/VJGER.QVZ"},
    {"kind": "package", "source": "optt.json", "target": "Kuvat/Optt.QVZ"},
    {"kind": "gap-exercise", "source": "aukko.json", "target": "Tehtavat/GER003.tht"},
    {"kind": "exercise-table", "source": "luettelo.json", "target": "Data/GER.KT"},
    {"kind": "menu-tree", "source": "valikot.json", "exercises": "luettelo.json", "levels": "A",
     "target": "Data/2_A.var", "level-table": "Data/GERA.PVN"}
]})";

class Viittaukset : public ::testing::Test {
  protected:
    // A text of a source replaced by another.
    struct Muutos {
        QString tiedosto;
        QByteArray vanha;
        QByteArray uusi;
    };

    // Writes the sources with the changes made.
    void kirjoita(const std::vector<Muutos>& muutokset = {},
                  const QByteArray& manifesti = kManifesti) {
        for (const auto& [nimi, sisältö] : kLähteet) {
            QByteArray t = sisältö;
            for (const Muutos& m : muutokset) {
                if (m.tiedosto != nimi) continue;
                EXPECT_TRUE(t.contains(m.vanha)) << m.vanha.toStdString();
                t.replace(m.vanha, m.uusi);
            }
            writeFile(lähde.filePath(nimi), t);
        }
        writeFile(lähde.filePath("rakenna.json"), manifesti);
    }

    QJsonObject manifesti() const {
        QFile f(lähde.filePath("rakenna.json"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QJsonDocument::fromJson(f.readAll()).object();
    }

    // The fault the checks report, empty when they pass.
    std::string tarkista() const {
        try {
            builder::tarkistaViittaukset(lähde.path() + u'/', manifesti());
        } catch (const builder::BuildError& e) {
            return e.what();
        }
        return {};
    }

    QTemporaryDir lähde;
};

TEST_F(Viittaukset, ConsistentSourcesPass) {
    kirjoita();
    EXPECT_EQ(tarkista(), "");
}

TEST_F(Viittaukset, EachMissingThingIsRefusedNamingItsSource) {
    struct Tapaus {
        const char* tiedosto;
        const char* vanha;
        const char* uusi;
        const char* odotettu;          // after the source's path and ": "
        const char* nimetty = nullptr; // the source named, when not the one changed
    };
    const Tapaus tapaukset[] = {
        // Sound numbers of exercises: a clip of "_easy" that says the item.
        {"osuma.json", R"("aani": "1")", R"("aani": "7")",
         "item 1: sound number 7 has no clip in the sound file _easy"},
        {"osuma.json", R"("aani": "1")", R"("aani": "0")",
         "item 1: no sound for \"Ich habe einen Brief geschrieben.\" (sound number 0)"},
        {"osuma.json", R"("aani": "1")", R"("aani": "2")",
         "item 1: the clip of sound number 2 says \"der Hund\", not \"Ich habe einen Brief"},
        {"osuma.json", R"("aani": "1")", R"("aani": "1a")",
         "item 1: sound number \"1a\" is not a number"},
        {"sanelu.json", R"("aani": "2")", R"("aani": "3")",
         "item 1: sound number 3 has no clip in the sound file _easy"},
        {"sanelu.json", R"("vaihtoehdot": [])", R"("vaihtoehdot": [["", 0], ["Der Hund", 5]])",
         "item 1: sound number 5 has no clip in the sound file _easy"},
        // Pictures of exercises: members of the item-picture package.
        {"osuma.json", R"("kuva": 1)", R"("kuva": 3)",
         "item 1: picture number 3 is not a member of PW.QVZ"},
        {"osuma.json", R"("kuva": 1)", R"("kuva": 0)", "item 1: a hit item needs a picture"},
        // Topic keys: codes of the topic index, the part after "#" aside.
        {"osuma.json", R"("2.2#a")", R"("2.3#a")",
         "item 1: topic key \"2.3#a\" is not in the topic index"},
        {"osuma.json", R"([["2", "Verbit"]])", R"([["4", "Verbit"]])",
         "exercise topic 0: topic key \"4\" is not in the topic index"},
        // The dictionary: a clip of "_sk" that says the word, a picture of the package.
        {"sanasto.json", R"("ääni": "2")", R"("ääni": "9")",
         "entry 2 (gehen): sound number 9 has no clip in the sound file _sk"},
        {"aanet.txt", "2|de|gehen", "2|de|kommen",
         "entry 2 (gehen): the clip of sound number 2 says \"kommen\"", "sanasto.json"},
        {"sanasto.json", R"("kuva": "2")", R"("kuva": "12")",
         "entry 2 (gehen): picture number 12 is not a member of PW.QVZ"},
        // Pictures of a gap text: a member of the exercise package by number,
        // of the window pictures by name, or the teacher's picture.
        {"aukko.json", R"(["k", "1"])", R"(["k", "7"])",
         "picture of \"k\": picture number 7 is not a member of PW.QVZ"},
        {"aukko.json", R"(["k", "hund"])", R"(["k", "Katze"])",
         "picture of \"k\": picture \"Katze\" is not a member of the window pictures"},
        {"aukko.json", R"(["f", "hund"])", R"(["f", "Opettaja"])",
         "picture of \"f\": picture \"Opettaja\" is not a member of the window pictures"},
        {"optt.json", R"("number": 1)", R"("number": 2)",
         "picture of \"k\": the teacher's picture is not member 1 of Optt.QVZ", "aukko.json"},
        // A gap's answer is spoken from the sound file of the exercise's level and chapter.
        {"aanet.txt", "3001001|de|wohnt", "3001002|de|wohnt",
         "gap 1: sound number 3001001 has no clip in the sound file _k02_aukot that the "
         "exercise's level \"KE\" opens",
         "aukko.json"},
        // A choice gap's options are the wrong choices only.
        {"aukko.json", R"("lajit": [0]})",
         R"("lajit": [6], "vaihtoehdot": [["wohne", 0], ["wohnt", 0]]})",
         "gap 1: option \"wohnt\" is an answer of the gap"},
        // The word of a vocabulary exercise is in the dictionary.
        {"sanelu.json", R"("sana": "der Hund")", R"("sana": "der Hund", "perusmuoto": "Hündin")",
         "item 1: answer \"Hündin\" has no entry in the dictionary"},
        // A crossword's info-line hint does not give its answer away.
        {"ristikko.json", R"("vihje": "Kasvaa puussa.")", R"("vihje": "der Apfel")",
         "item 1: the hint \"der Apfel\" shows the answer \"Apfel\" on the info line"},
        // An item picture shows the thing, not only a caption.
        {"kuvat.json", R"("emoji": "\u2709", )", "",
         "member 1 (a.jpg): an item picture shows only its caption"},
        {"vj.json", R"("emoji": "x", )", "",
         "member 1 (ikkuna\\Hund.jpg): an item picture shows only its caption"},
        // A sound source the checks cannot read.
        {"aanet.txt", "2|de|der Hund", "2|de", "expected number|voice|text (line 3)"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.odotettu);
        kirjoita({{t.tiedosto, t.vanha, t.uusi}});
        const std::string virhe = tarkista();
        const std::string odotettu =
            (lähde.path() + u'/' + (t.nimetty ? t.nimetty : t.tiedosto) + ": " + t.odotettu)
                .toStdString();
        EXPECT_NE(virhe.find(odotettu), std::string::npos) << virhe;
        // One fault, one line.
        EXPECT_EQ(virhe.find('\n'), std::string::npos) << virhe;
    }
}

// The level letters decide the sound files the program opens: "KE" opens the
// "_k" files, so clips kept in the "_e" files are never heard.
TEST_F(Viittaukset, GapExerciseClipsAreInTheFilesItsLevelOpens) {
    kirjoita({{"aanet.txt", "=== _k02", "=== _e02"}});
    std::string virhe = tarkista();
    for (const char* odotettu :
         {"aukko.json: text segment 1: sound number 30001 has no clip in the sound file "
          "_k02_tekstit that the exercise's level \"KE\" opens",
          "aukko.json: gap 1: sound number 3001001 has no clip in the sound file _k02_aukot",
          "aukko.json: instruction: no spoken instruction in the sound file _k02_ohje"})
        EXPECT_NE(virhe.find(odotettu), std::string::npos) << virhe;
    // The level "E" alone opens them.
    kirjoita({{"aanet.txt", "=== _k02", "=== _e02"},
              {"luettelo.json", R"("taso": "KE")", R"("taso": "E")"}});
    EXPECT_EQ(tarkista(), "");
}

TEST_F(Viittaukset, EveryFaultIsListed) {
    kirjoita({{"osuma.json", R"("kuva": 1)", R"("kuva": 3)"},
              {"sanasto.json", R"("ääni": "2")", R"("ääni": "9")"}});
    const std::string virhe = tarkista();
    EXPECT_NE(virhe.find("osuma.json: item 1: picture number 3"), std::string::npos) << virhe;
    EXPECT_NE(virhe.find("sanasto.json: entry 2 (gehen): sound number 9"), std::string::npos)
        << virhe;
}

// A fixture that builds a few files of a course has nothing to check against.
TEST_F(Viittaukset, ChecksNeedTheSourceTheyCheckAgainst) {
    kirjoita({{"osuma.json", R"("aani": "1", "kuva": 1)", R"("aani": "7", "kuva": 3)"},
              {"osuma.json", R"("2.2#a")", R"("9")"}},
             R"({"files": [{"kind": "exercise", "source": "osuma.json", "target": "a.eat"}]})");
    EXPECT_EQ(tarkista(), "");
}

TEST_F(Viittaukset, BuilderRefusesBeforeWritingAnything) {
    kirjoita({{"osuma.json", R"("kuva": 1)", R"("kuva": 3)"}});
    QTemporaryDir kohde;
    const QString asennus = kohde.filePath("asennus");
    try {
        builder::buildCourse(lähde.path(), asennus);
        ADD_FAILURE() << "the build went through";
    } catch (const builder::BuildError& e) {
        EXPECT_NE(std::string(e.what()).find("osuma.json: item 1: picture number 3"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_FALSE(QDir(asennus).exists());
}

TEST(DemoViittaukset, DemoSourcesPassTheChecks) {
    const QString demo = QStringLiteral(OPSARO_DEMO_DIR "/");
    QFile f(demo + "rakenna.json");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject manifesti = QJsonDocument::fromJson(f.readAll()).object();
    EXPECT_NO_THROW(builder::tarkistaViittaukset(demo, manifesti));
}

// The hit exercise matches sentences with pictures: each has a scene of its own.
TEST(DemoViittaukset, HitSentencesHaveSceneOfTheirOwn) {
    const QString demo = QStringLiteral(OPSARO_DEMO_DIR "/");
    std::map<int, QString> lajit;
    {
        QFile f(demo + "kuvat/PW.json");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        for (const QJsonValue v :
             QJsonDocument::fromJson(f.readAll()).object().value("members").toArray())
            lajit[v.toObject().value("number").toInt()] = v.toObject().value("draw").toString();
    }
    QFile f(demo + "harjoitukset/GER002.json");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    std::set<QString> nähdyt;
    for (const QJsonValue v :
         QJsonDocument::fromJson(f.readAll()).object().value("kohdat").toArray()) {
        const int kuva = v.toObject().value("kuva").toInt();
        const QString laji = lajit[kuva];
        EXPECT_TRUE(builder::näkymälajit().contains(laji)) << kuva << laji.toStdString();
        EXPECT_TRUE(nähdyt.insert(laji).second) << laji.toStdString();
    }
}

// An item picture shows its thing and no caption, so that matching a word
// with it is no reading task; two items differ by their emoji alone.
TEST(Näkymät, ItemPictureShowsItsEmojiWithoutCaption) {
    if (!builder::emojifonttiAsennettu()) GTEST_SKIP() << "the colour emoji font is not installed";
    const auto piirrä = [](const QString& emoji, const QString& nimi) {
        return builder::piirräKuva(QJsonObject{{"draw", "item"},
                                               {"size", QJsonArray{200, 150}},
                                               {"label", nimi},
                                               {"colors", QJsonArray{"#c0392b", "#fdfaf2"}},
                                               {"emoji", emoji}});
    };
    const QImage koira = piirrä(QStringLiteral("\U0001F415"), QStringLiteral("koira"));
    EXPECT_EQ(koira, piirrä(QStringLiteral("\U0001F415"), QStringLiteral("kissa")));
    EXPECT_NE(koira, piirrä(QStringLiteral("\U0001F408"), QStringLiteral("koira")));
    // The emoji is drawn in colour, the variation selector or not.
    EXPECT_EQ(piirrä(QStringLiteral("\u2600\uFE0F"), QString()),
              piirrä(QStringLiteral("\u2600"), QString()));
    EXPECT_NE(piirrä(QStringLiteral("\u2600\uFE0F"), QString()), piirrä(QString(), QString()));
    std::set<QRgb> värit;
    for (int y = 0; y < koira.height(); y += 3)
        for (int x = 0; x < koira.width(); x += 3)
            värit.insert(koira.pixel(x, y));
    EXPECT_GT(värit.size(), 20u);
}

TEST(Näkymät, EveryKindDrawsAPictureOfItsOwn) {
    std::vector<QImage> kuvat;
    const auto piirrä = [](const QString& laji) {
        return builder::piirräKuva(
            QJsonObject{{"draw", laji}, {"size", QJsonArray{120, 120}}, {"label", "x"}});
    };
    const QImage muu = piirrä("nonesuch");
    for (const QString& laji : builder::näkymälajit()) {
        SCOPED_TRACE(laji.toStdString());
        const QImage kuva = piirrä(laji);
        ASSERT_EQ(kuva.size(), QSize(120, 120));
        std::set<QRgb> värit;
        for (int y = 0; y < kuva.height(); y += 4)
            for (int x = 0; x < kuva.width(); x += 4)
                värit.insert(kuva.pixel(x, y));
        EXPECT_GT(värit.size(), 8u);
        EXPECT_NE(kuva, muu);
        for (const QImage& toinen : kuvat)
            EXPECT_NE(kuva, toinen);
        kuvat.push_back(kuva);
    }
}

// A clip that cannot be spoken fails the build with a message; the clips
// spoken side by side do not take the builder down.
TEST(Puhe, FailingClipIsReported) {
    if (QStandardPaths::findExecutable(QStringLiteral("espeak-ng")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("lame")).isEmpty())
        GTEST_SKIP() << "espeak-ng or lame is not installed";
    QTemporaryDir lähde, kohde;
    writeFile(lähde.filePath("aanet.txt"), "=== _sk\n1|de|gehen\n2|xx-nonesuch|kommen\n"
                                           "3|de|wohnen\n4|de|spielen\n5|de|essen\n");
    writeFile(lähde.filePath("rakenna.json"),
              R"({"files": [{"kind": "sounds", "source": "aanet.txt", "target": "Aanet/",
                             "language": "GER"}]})");
    try {
        builder::buildCourse(lähde.path(), kohde.path());
        ADD_FAILURE() << "the build went through";
    } catch (const builder::BuildError& e) {
        EXPECT_NE(std::string(e.what()).find("espeak-ng failed for: kommen"), std::string::npos)
            << e.what();
    }
    EXPECT_FALSE(QFile::exists(kohde.filePath("Aanet/GER_sk.snd")));
}

} // namespace
