// What exercises and the dictionary name by number or key must exist in the
// course: the builder refuses a clip, picture or topic that is not there.
#include "builder/builder.h"
#include "builder/picture_scenes.h"
#include "builder/word_forms.h"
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
                  "3|de|Ich bin gegangen.\n4|de|gehen\n"
                  "=== _sk\n1|de|der Apfel\n2|de|gehen\n3|de|der Hund\n4|de|ich\n5|de|haben\n"
                  "6|de|ein\n7|de|der Brief\n8|de|schreiben\n9|de|der\n10|de|wohnen\n11|de|hier\n"
                  "12|de|sein\n13|de|bin\n14|de|der Fußball\n15|de|die U-Bahn\n16|de|die Tür\n"
                  "17|de|der Bär\n18|de|um\n19|de|zehn\n20|de|nach\n21|de|Berlin\n"
                  "=== _k02_tekstit\n30001|de|Anna wohnt hier.\n"
                  "=== _k02_aukot\n3001001|de|wohnt\n3001201|de|wohne\n3001202|de|wohnen\n"
                  "=== _k02_bg\n3001001|de|Anna wohnt hier.\n"
                  "=== _k02_ohje\n20031000|fi|Kirjoita.\n"},
    {"kuvat.json",
     R"({"members": [{"path": "a.jpg", "draw": "item", "emoji": "\u2709", "number": 1},
                     {"path": "b.jpg", "draw": "item", "emoji": "\ud83d\udc15"}]})"},
    {"index.txt", "; Aiheet\n1 Substantiivit\n2 Verbit\n2.2 Perfekti\n"},
    {"osuma.json", R"({"tyyppi": "osuma", "alatyyppi": "lauseosuma", "aiheet": [["2", "Verbit"]],
        "kohdat": [{"lause": "Ich habe einen Brief geschrieben.", "aani": "1", "kuva": 1,
                    "aiheet": [["2.2#a", "Perfekti"]]}]})"},
    {"sanelu.json", R"({"tyyppi": "sanelu", "alatyyppi": "sanasanelu", "aiheet": [["1", ""]],
        "kohdat": [{"sanaosat": [{"sana": "der Hund", "aani": "2"}], "vaihtoehdot": [],
                    "aiheet": [["", ""]]},
                   {"sanaosat": [{"sana": "gehen", "vihje": "mennä", "aani": "4"}],
                    "vaihtoehdot": [], "aiheet": [["", ""]]}]})"},
    {"lause.json", R"({"tyyppi": "sanelu", "alatyyppi": "lausesanelu", "aiheet": [["2.2", ""]],
        "kohdat": [{"lause": "Ich bin gegangen.", "vihje": "Liikeverbin apuverbi on sein.",
                    "aani": "3", "vaihtoehdot": [], "aiheet": [["", ""]]}]})"},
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
        {"vieras": "gehen", "taivutus": "geht, ging, ist gegangen", "suomi": "mennä", "ääni": "2",
         "kuva": "2"},
        {"vieras": "Hund", "taivutus": "der, -(e)s, -e", "suomi": "koira", "ääni": "3"},
        {"vieras": "ich", "taivutus": "mich, mir", "suomi": "minä", "ääni": "4"},
        {"vieras": "haben", "taivutus": "hat, hatte, hat gehabt", "suomi": "olla", "ääni": "5"},
        {"vieras": "ein", "taivutus": "artikkeli: eine, einen, einem", "suomi": "yksi", "ääni": "6"},
        {"vieras": "Brief", "taivutus": "der, -(e)s, -e", "suomi": "kirje", "ääni": "7"},
        {"vieras": "schreiben", "taivutus": "schreibt, schrieb, hat geschrieben",
         "suomi": "kirjoittaa", "ääni": "8"},
        {"vieras": "der", "taivutus": "artikkeli, maskuliini: den, dem, des",
         "suomi": "määräinen artikkeli", "ääni": "9"},
        {"vieras": "wohnen", "taivutus": "wohnt, wohnte, hat gewohnt", "suomi": "asua", "ääni": "10"},
        {"vieras": "hier", "taivutus": "adverbi", "suomi": "täällä", "ääni": "11"},
        {"vieras": "sein", "taivutus": "ist, war, ist gewesen", "suomi": "olla", "ääni": "12"},
        {"vieras": "bin", "perusmuoto": "sein", "taivutus": "preesens", "suomi": "olen",
         "ääni": "13", "hakusana": false},
        {"vieras": "Fußball", "taivutus": "der, -(e)s, Fußbälle", "suomi": "jalkapallo",
         "ääni": "14"},
        {"vieras": "U-Bahn", "taivutus": "die, -, -en", "suomi": "metro", "ääni": "15"},
        {"vieras": "Tür", "taivutus": "die, -, -en", "suomi": "ovi", "ääni": "16"},
        {"vieras": "Bär", "taivutus": "der, -en, -en", "suomi": "karhu", "ääni": "17"},
        {"vieras": "um", "taivutus": "+ Akk.", "suomi": "kello, ympäri", "ääni": "18"},
        {"vieras": "zehn", "taivutus": "lukusana", "suomi": "kymmenen", "ääni": "19"},
        {"vieras": "nach", "taivutus": "+ Dat.", "suomi": "jälkeen; -lle", "ääni": "20"},
        {"vieras": "Berlin", "taivutus": "das, -s", "suomi": "Berliini", "ääni": "21"}])"},
    {"nimet.txt", "# People\nAnna\n"},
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
    {"kind": "exercise", "source": "lause.json", "target": "Tehtavat/GER005.eat"},
    {"kind": "dictionary", "source": "sanasto.json", "target": "Data/s.ari", "index": "Data/i.ari",
     "names": "nimet.txt"},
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
        {"sanelu.json", R"("aani": "2")", R"("aani": "7")",
         "item 1: sound number 7 has no clip in the sound file _easy"},
        {"sanelu.json", R"("aani": "2"}], "vaihtoehdot": [])",
         R"("aani": "2"}], "vaihtoehdot": [["", 0], ["Der Hund", 5]])",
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
        {"sanasto.json", R"("ääni": "2")", R"("ääni": "99")",
         "entry 2 (gehen): sound number 99 has no clip in the sound file _sk"},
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
        // A cue label stands above its gap only by the gap's offset: the
        // Aukko 1 cue and each Cloze cue of a subtype the gap is in.
        {"aukko.json", R"("lajit": [0]})", R"("lajit": [0], "vihje": "wohnen"})",
         "gap 1: the cue label \"wohnen\" has no \"siirto\""},
        {"aukko.json", R"("lajit": [0]})", R"("lajit": [2, 3], "cloze": ["", " asua ", ""]})",
         "gap 1: the cue label \"asua\" has no \"siirto\""},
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
        // Every word an exercise shows or takes can be looked up: the text,
        // and the extra words of a word bank, none of them empty.
        {"aukko.json", "hier.", "dort.", "text: \"dort\" has no entry in the dictionary"},
        // A clause closed by a separable verb's particle: the particle verb
        // is what the learner looks up.
        {"aukko.json", "hier.", "hier ein.",
         "text: \"Anna wohnt hier ein\" ends in the particle \"ein\" of a separable verb that "
         "the dictionary"},
        {"aukko.json", R"("lajit": [0]}])", R"("lajit": [0]}], "lisasanat": [[" ", ""]])",
         "word bank: extra word 1 is empty"},
        // Every entry of a gap's listening menus has its clip: the context,
        // each option of a choice gap, each extra word of the word bank.
        {"aanet.txt", "=== _k02_bg\n3001001", "=== _k02_bg\n3001009",
         "gap 1 (its context): sound number 3001001 has no clip in the sound file _k02_bg",
         "aukko.json"},
        {"aukko.json", R"("lajit": [0]})",
         R"("lajit": [6], "vaihtoehdot": [["wohne", 0], ["wohnen", 0], ["wohnst", 0]]})",
         "gap 1 (option \"wohnst\"): sound number 3001203 has no clip in the sound file "
         "_k02_aukot"},
        {"aukko.json", R"("lajit": [0]}])", R"("lajit": [3]}], "lisasanat": [["hier", ""]])",
         "word bank (\"hier\"): sound number 3000000 has no clip in the sound file _k02_aukot"},
        // A dictation hint gives no word of the answer away: not the word, not
        // another form the dictionary lists, not a word built of it.
        {"sanelu.json", R"("sana": "der Hund", "aani")",
         R"("sana": "der Hund", "vihje": "koira: der Hund", "aani")",
         "item 1: the hint \"koira: der Hund\" gives away \"der\" of the answer"},
        {"sanelu.json", R"("vihje": "mennä")", R"("vihje": "mennä: er geht")",
         "item 2: the hint \"mennä: er geht\" gives away \"gehen\" of the answer"},
        {"sanelu.json", R"("vihje": "mennä")", R"("vihje": "mennä; vrt. spaziergehen")",
         "item 2: the hint \"mennä; vrt. spaziergehen\" gives away \"gehen\""},
        {"lause.json", R"("vihje": "Liikeverbin apuverbi on sein.")",
         R"("vihje": "gehen – ist gegangen")",
         "item 1: the hint \"gehen – ist gegangen\" gives away \"bin\" of the answer"},
        // A form's lookup lands on the first headword of its base form: the
        // base form's homonyms inflect alike, or the form shows another word.
        {"sanasto.json", R"("ääni": "13", "hakusana": false},)",
         R"("ääni": "13", "hakusana": false},
        {"vieras": "sein", "taivutus": "possessiivi: seine", "suomi": "hänen", "ääni": "12"},)",
         "entry 13 (bin): its base form \"sein\" is the word of headwords that inflect "
         "differently (\"ist, war, ist gewesen\", \"possessiivi: seine\")"},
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

// An offset of 0 is the author's choice; a cue no label shows (Aukko 2 keeps
// its cues in the side column, a Cloze cue of a subtype the gap is not in)
// needs none.
// Every answer of a choice gap is one of its right choices, the second as
// well as the first: an option equal to it is refused.
TEST_F(Viittaukset, AnOptionEqualToAGapsSecondAnswerIsRefused) {
    kirjoita({{"aukko.json", R"("vastaukset": ["wohnt"], "lajit": [0]})",
               R"("vastaukset": ["wohnt", "wohnen"], "lajit": [6],
                  "vaihtoehdot": [["wohne", 0], ["wohnen", 0]]})"},
              // The second answer is spoken, alone and in its sentence.
              {"aanet.txt", "3001001|de|wohnt\n", "3001001|de|wohnt\n3001002|de|wohnen\n"},
              {"aanet.txt", "3001001|de|Anna wohnt hier.\n",
               "3001001|de|Anna wohnt hier.\n3001002|de|Anna wohnen hier.\n"}});
    const std::string virhe = tarkista();
    EXPECT_EQ(virhe, (lähde.path() + QStringLiteral("/aukko.json: gap 1: option \"wohnen\" is an "
                                                    "answer of the gap; the options list the "
                                                    "wrong choices only"))
                         .toStdString());
}

TEST_F(Viittaukset, CueLabelsWithAnOffsetOrNoneShownPass) {
    for (const char* aukko : {R"("lajit": [0, 3], "vihje": "wohnen", "cloze": ["", "asua", ""],
                                 "siirto": 0})",
                              R"("lajit": [1], "vihje": "wohnen", "cloze": ["asua", "", ""]})"}) {
        SCOPED_TRACE(aukko);
        kirjoita({{"aukko.json", R"("lajit": [0]})", aukko}});
        EXPECT_EQ(tarkista(), "");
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
              {"sanasto.json", R"("ääni": "2")", R"("ääni": "99")"}});
    const std::string virhe = tarkista();
    EXPECT_NE(virhe.find("osuma.json: item 1: picture number 3"), std::string::npos) << virhe;
    EXPECT_NE(virhe.find("sanasto.json: entry 2 (gehen): sound number 99"), std::string::npos)
        << virhe;
}

// A dictation hint shows before the learner writes: it names no mark the
// answer is tested on beyond the sounds (ß, an umlaut, the hyphen), neither
// the mark itself nor its Finnish name. A Finnish word keeps its own ä and ö,
// and a mark the answer does not have may be named in a grammar point.
TEST_F(Viittaukset, DictationHintNamesNoMarkTheAnswerIsTestedOn) {
    // Word clips of the marks a Finnish learner meets in German.
    const QByteArray sanat = "4|de|gehen\n5|de|Fußball\n6|de|U-Bahn\n7|de|Tür\n8|de|Bär\n";
    struct Tapaus {
        const char* sana;
        const char* ääni;
        const char* vihje;
        const char* odotettu; // empty: passes
    };
    const Tapaus tapaukset[] = {
        {"Fußball", "5", "jalkapallo", ""},
        {"Fußball", "5", "jalkapallo; pitkä u ja ß", "names the \"ß\" that the answer"},
        {"Fußball", "5", "jalkapallo; kirjoitetaan eszett", "names the \"ß\""},
        {"Tür", "7", "ovi; sanassa on ü-kirjain", "names the \"ü\""},
        {"Tür", "7", "ovi; vokaali saa umlautin", "names the \"umlaut\""},
        {"Bär", "8", "karhu; iso metsäeläin", ""},
        {"Bär", "8", "karhu; ä-kirjain", "names the \"ä\""},
        {"U-Bahn", "6", "metro; kirjain ja sana yhdistetään yhdysmerkillä", "names the \"-\""},
        {"U-Bahn", "6", "metro", ""},
        {"gehen", "4", "mennä; preesensissä ei umlautia", ""},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.vihje);
        kirjoita({{"aanet.txt", "4|de|gehen\n", sanat},
                  {"sanelu.json", R"({"sana": "der Hund", "aani": "2"})",
                   QByteArray(R"({"sana": ")") + t.sana + R"(", "vihje": ")" + t.vihje +
                       R"(", "aani": ")" + t.ääni + R"("})"}});
        const std::string virhe = tarkista();
        if (!*t.odotettu) {
            EXPECT_EQ(virhe, "");
            continue;
        }
        const std::string odotettu =
            (lähde.path() + "/sanelu.json: item 1: the hint \"" + QString::fromUtf8(t.vihje) +
             "\" " + QString::fromUtf8(t.odotettu))
                .toStdString();
        EXPECT_NE(virhe.find(odotettu), std::string::npos) << virhe;
        EXPECT_EQ(virhe.find('\n'), std::string::npos) << virhe;
    }
}

// An alternative is another right answer of its own item, never another
// item's answer: dictation would take that word as right here, and the help
// screen would list it among this item's answers. (A crossword's look-alikes,
// which share a clue, are other items' answers by design; the demo course's
// pair passes the checks.)
TEST_F(Viittaukset, AlternativeIsNoOtherItemsAnswer) {
    kirjoita({{"sanelu.json", R"("aani": "2"}], "vaihtoehdot": [])",
               R"("aani": "2"}], "vaihtoehdot": [["", 0], ["gehen", 4]])"}});
    const std::string virhe = tarkista();
    EXPECT_NE(virhe.find((lähde.path() + "/sanelu.json: item 1: alternative \"gehen\" is the "
                                         "answer of item 2")
                             .toStdString()),
              std::string::npos)
        << virhe;
    EXPECT_EQ(virhe.find('\n'), std::string::npos) << virhe;
    kirjoita({{"sanelu.json", R"("aani": "2"}], "vaihtoehdot": [])",
               R"("aani": "2"}], "vaihtoehdot": [["", 0], ["Der Hund", 2]])"}});
    EXPECT_EQ(tarkista(), "");
}

// A dictated sentence that says a number in words is right in figures too,
// in every accepted form of it.
TEST_F(Viittaukset, NumberSaidInADictatedSentenceIsRightInFigures) {
    struct Tapaus {
        const char* vaihtoehdot;
        const char* odotettu; // empty: passes
    };
    const Tapaus tapaukset[] = {
        {R"([])", "\"Ich bin um zehn gegangen.\" says a number in words, and a learner who "
                  "writes it in figures is refused; add \"Ich bin um 10 gegangen.\""},
        {R"([["", 0], ["Ich bin um 10 gegangen.", 0]])", ""},
        {R"([["", 0], ["Ich bin um 10 gegangen.", 0], ["Um zehn bin ich gegangen.", 0]])",
         "add \"Um 10 bin ich gegangen.\""},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.vaihtoehdot);
        kirjoita({{"aanet.txt", "3|de|Ich bin gegangen.", "3|de|Ich bin um zehn gegangen."},
                  {"lause.json", R"("lause": "Ich bin gegangen.")",
                   R"("lause": "Ich bin um zehn gegangen.")"},
                  {"lause.json", R"("vaihtoehdot": [])",
                   QByteArray(R"("vaihtoehdot": )") + t.vaihtoehdot}});
        const std::string virhe = tarkista();
        if (!*t.odotettu) {
            EXPECT_EQ(virhe, "");
            continue;
        }
        EXPECT_NE(virhe.find((lähde.path() + "/lause.json: item 1: ").toStdString()),
                  std::string::npos)
            << virhe;
        EXPECT_NE(virhe.find(t.odotettu), std::string::npos) << virhe;
        EXPECT_EQ(virhe.find('\n'), std::string::npos) << virhe;
    }
}

// A picture beside a row the learner writes shows no word of its answer,
// nor another form of it; a picture beside another answer may.
TEST_F(Viittaukset, PictureBesideAWrittenAnswerShowsNoWordOfIt) {
    const QByteArray matka = R"({"path": "c.jpg", "draw": "trip", "number": 3}]})";
    kirjoita({{"kuvat.json", "}]}", QByteArray("}, ") + matka},
              {"aanet.txt", "3|de|Ich bin gegangen.", "3|de|Ich bin nach Berlin gegangen."},
              {"lause.json", R"("lause": "Ich bin gegangen.")",
               R"("lause": "Ich bin nach Berlin gegangen.", "kuva": 3)"}});
    std::string virhe = tarkista();
    EXPECT_NE(virhe.find((lähde.path() + "/lause.json: item 1: picture 3 shows \"Berlin\", which "
                                         "gives away \"Berlin\" of the answer")
                             .toStdString()),
              std::string::npos)
        << virhe;
    EXPECT_EQ(virhe.find('\n'), std::string::npos) << virhe;
    kirjoita({{"kuvat.json", "}]}", QByteArray("}, ") + matka},
              {"lause.json", R"("lause": "Ich bin gegangen.")",
               R"("lause": "Ich bin gegangen.", "kuva": 3)"}});
    EXPECT_EQ(tarkista(), "");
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

// The forms a dictionary knows: its words, the forms its inflection texts
// list, those with the regular endings; a sentence's first word may be
// capitalised for that alone, and grammar terms of an inflection text are no forms.
TEST(Sanamuodot, WordsOfATextMapToTheEntriesThatListThem) {
    const builder::Sanamuodot muodot(QJsonDocument::fromJson(R"([
        {"vieras": "Hund", "taivutus": "der, -(e)s, -e"},
        {"vieras": "Apfel", "taivutus": "der, -s, Äpfel"},
        {"vieras": "fahren", "taivutus": "fährt, fuhr, ist gefahren"},
        {"vieras": "fuhr", "perusmuoto": "fahren", "taivutus": "imperfekti"},
        {"vieras": "klein", "taivutus": "kleiner, am kleinsten"},
        {"vieras": "im", "perusmuoto": "in", "taivutus": "in + dem"},
        {"vieras": "morgen", "taivutus": "adverbi"},
        {"vieras": "zu Hause", "taivutus": "adverbi"}])")
                                         .array());
    struct Tapaus {
        const char* sana;
        bool alussa;
        std::set<QString> perusmuodot;
    };
    const Tapaus tapaukset[] = {
        {"Hund", false, {"Hund"}},
        {"Hundes", false, {"Hund"}},
        {"Hunds", false, {"Hund"}},
        {"Hunden", false, {"Hund"}},
        {"Äpfeln", false, {"Apfel"}},
        {"fährst", false, {"fahren"}},
        {"fahrt", false, {"fahren"}},
        {"gefahren", false, {"fahren"}},
        {"fuhren", false, {"fahren"}},
        {"kleinste", false, {"klein"}},
        {"kleinen", false, {"klein"}},
        {"im", false, {"in"}},
        {"Hause", false, {"zu Hause"}},
        {"Morgen", true, {"morgen"}},
        {"Morgen", false, {}},
        {"Hund", true, {"Hund"}},
        {"imperfekti", false, {}},
        {"adverbi", false, {}},
        {"Katze", true, {}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.sana);
        EXPECT_EQ(muodot.perusmuodot(builder::Tekstin_sana{t.sana, t.alussa}), t.perusmuodot);
    }
    // A hint may quote a word in either case.
    EXPECT_EQ(muodot.perusmuodotKirjainkoosta("hunde"), std::set<QString>{"Hund"});

    std::vector<std::pair<QString, bool>> sanat;
    for (const auto& s : builder::Tekstin_sanat(
             QStringLiteral("Paul fragt: „Was machst du?“ Er geht's an, mit der U-Bahn.")))
        sanat.emplace_back(s.sana, s.lauseenAlussa);
    EXPECT_EQ(sanat, (std::vector<std::pair<QString, bool>>{{"Paul", true},
                                                            {"fragt", false},
                                                            {"Was", true},
                                                            {"machst", false},
                                                            {"du", false},
                                                            {"Er", true},
                                                            {"geht's", false},
                                                            {"an", false},
                                                            {"mit", false},
                                                            {"der", false},
                                                            {"U-Bahn", false}}));
}

// Homonyms share a word, not a meaning: the same word with the same meaning
// twice is refused, with a meaning of its own it is a second entry.
TEST(Sanakirja, RepeatedEntryIsRefused) {
    struct Tapaus {
        const char* toinen;
        const char* odotettu; // empty: built
    };
    const Tapaus tapaukset[] = {
        {R"({"vieras": "Bank", "suomi": "pankki", "ääni": "2"})",
         "an entry repeats an earlier one: Bank = pankki"},
        {R"({"vieras": "Bank", "suomi": "penkki", "ääni": "2"})", ""},
        {R"({"vieras": "bank", "suomi": "pankki", "ääni": "2"})", ""},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.toinen);
        QTemporaryDir lähde, kohde;
        writeFile(lähde.filePath("sanasto.json"),
                  QByteArray(R"([{"vieras": "Bank", "suomi": "pankki", "ääni": "1"}, )") +
                      t.toinen + "]");
        writeFile(lähde.filePath("rakenna.json"),
                  R"({"files": [{"kind": "dictionary", "source": "sanasto.json",
                                 "target": "Data/s.ari", "index": "Data/i.ari"}]})");
        std::string virhe;
        try {
            builder::buildCourse(lähde.path(), kohde.path());
        } catch (const builder::BuildError& e) {
            virhe = e.what();
        }
        if (*t.odotettu)
            EXPECT_NE(virhe.find(t.odotettu), std::string::npos) << virhe;
        else
            EXPECT_EQ(virhe, "");
    }
}

// Without the colour emoji font the item pictures fall back to captioned
// cards; the build says so, and says nothing when the font is there or no
// item picture needs it.
TEST(Näkymät, BuildTellsWhenItemPicturesFallBackToCaptions) {
    QTemporaryDir lähde;
    writeFile(lähde.filePath("kuvat.json"),
              R"({"members": [{"path": "a.jpg", "draw": "item", "emoji": "\ud83d\udc15"},
                              {"path": "b.jpg", "draw": "item", "emoji": "\u2709"},
                              {"path": "c.jpg", "draw": "table"}]})");
    const QJsonObject paketti = QJsonDocument::fromJson(R"({"files": [
        {"kind": "package", "source": "kuvat.json", "target": "Kuvat/PW.QVZ"},
        {"kind": "picture", "target": "x.jpg", "draw": "item", "emoji": "\u2600"}]})")
                                    .object();
    const QString huomautus = builder::emojihuomautus(lähde.path() + u'/', paketti, false);
    EXPECT_TRUE(huomautus.contains(QStringLiteral("\"Noto Color Emoji\" is not installed: 3 item "
                                                  "pictures are drawn as captioned cards")))
        << huomautus.toStdString();
    EXPECT_TRUE(huomautus.contains(QStringLiteral("fonts-noto-color-emoji")));
    EXPECT_EQ(builder::emojihuomautus(lähde.path() + u'/', paketti, true), QString());
    const QJsonObject ilman =
        QJsonDocument::fromJson(R"({"files": [{"kind": "text", "source": "a", "target": "b"}]})")
            .object();
    EXPECT_EQ(builder::emojihuomautus(lähde.path() + u'/', ilman, false), QString());
}

TEST(DemoViittaukset, DemoSourcesPassTheChecks) {
    const QString demo = QStringLiteral(OPSARO_DEMO_DIR "/");
    QFile f(demo + "rakenna.json");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject manifesti = QJsonDocument::fromJson(f.readAll()).object();
    try {
        builder::tarkistaViittaukset(demo, manifesti);
    } catch (const builder::BuildError& e) {
        ADD_FAILURE() << e.what();
    }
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

// The texts a scene writes on its picture are what the checks read.
TEST(Näkymät, SceneTextsAreThoseDrawn) {
    EXPECT_EQ(builder::näkymänTekstit("trip"), QStringList{"Berlin"});
    EXPECT_EQ(builder::näkymänTekstit("name-tag"), QStringList{"HALLO"});
    EXPECT_EQ(builder::näkymänTekstit("table"), QStringList{});
    EXPECT_EQ(builder::näkymänTekstit("item"), QStringList{});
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
