/*
 * Builds a one-exercise course in temporary folders and checks that a matching exercise the window
 * could not play is refused with a message that names its source file. Each case fills a few
 * values into the same JSON source, so a refusal can be traced to the value that differs.
 */
#include "testing.h"

#include "builder/builder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One matching exercise file as the demo sources write it, with one item.
QString lähde(const QString& malli, const QString& ääni, int testi, int ei_vastattava) {
    // %3 and %4 stand unquoted because they are numbers in the JSON. The two texts are filled in
    // by one arg call, so a percent sign in the first is not taken for the place of the second.
    return QStringLiteral(R"({"aiheteksti": "Prepositiot", "tyyppi": "yhdistely", "aiheet": [],
 "kohdat": [{"sanaosat": [{"sana": "in", "vihje": "", "lisavihje": "", "aani": "%2",
   "perusmuoto": "in", "kiintea": 0}],
  "lause": "Ich wohne in Berlin.", "malli": "%1", "vihje": "", "aani": "0",
  "suomennos": "", "vaihtoehdot": [], "kuva": 0, "isot": 1, "testi": %3,
  "ei_vastattava": %4, "aiheet": []}]})")
        .arg(malli, ääni)
        .arg(testi)
        .arg(ei_vastattava);
}

TEST(Yhdistelyn_rakentaja, RefusesAnExerciseTheWindowCouldNotPlay) {
    struct Tapaus {
        QString malli, ääni;
        int testi, ei_vastattava;
        QString virhe; // part of the message; empty when the file is built
    } tapaukset[] = {
        {"Ich wohne (1) Berlin.", "5", 0, 0, ""},
        {"Ich wohne in Berlin.", "5", 0, 0, "no marker (1)"},
        {"Ich wohne (1) Berlin.", "fünf", 0, 0, "\"fünf\""},
        {"Ich wohne (1) Berlin.", "5", 0, 1, "flag"},
        {"Ich wohne (1) Berlin.", "5", 1, 1, "no item to play"},
    };
    for (const Tapaus& t : tapaukset) {
        // New folders for each case keep a built file or an old source from carrying over into the
        // next.
        QTemporaryDir src, dst;
        testing_support::writeFile(src.filePath("GER008.json"),
                                   lähde(t.malli, t.ääni, t.testi, t.ei_vastattava).toUtf8());
        testing_support::writeFile(src.filePath("rakenna.json"),
                                   R"({"files":[{"kind":"exercise","source":"GER008.json",)"
                                   R"("target":"Tehtavat/GER008.eat"}]})");
        // Stays empty when the build throws nothing, which is how the first case passes.
        std::string virhe;
        try {
            builder::buildCourse(src.path(), dst.path());
        } catch (const builder::BuildError& e) {
            virhe = e.what();
        }
        if (t.virhe.isEmpty()) {
            EXPECT_EQ(virhe, "") << t.malli.toStdString();
        } else {
            EXPECT_NE(virhe.find("GER008.json"), std::string::npos) << virhe;
            EXPECT_NE(virhe.find(t.virhe.toStdString()), std::string::npos) << virhe;
        }
    }
}

} // namespace
