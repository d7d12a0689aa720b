// The converter from the loaded exercise record to the placement tasks.
#include "fixture.h"

#include "exercise/harjoitustila.h"
#include "exercise/nykyinen_harjoitus.h"
#include "testing.h"

#include <QJsonDocument>
#include <QTemporaryDir>

using namespace placement_tests;
using placement::Muunnos;
using placement::Sijoitteluvirhe;

namespace {

// Runs the converter without opening the model. lataa puts an exercise in the shared run state,
// muunna turns it into tasks in malli.Tiedot and sets up the shared scoring, and sanat shows the
// result as text.
class Muunnin : public Sijoittelutesti {
  protected:
    // Mode 0 is practice, -1 is the test, and other values keep every item. With a null virheet
    // only the return value tells of a refusal. A further call replaces the tasks of the one
    // before.
    Muunnos muunna(std::int16_t tila = 0, std::vector<Sijoitteluvirhe>* virheet = nullptr) {
        return placement::Hae_sijoittelutehtävä(malli.Tiedot,
                                                exercise::Nykyinen_ajo().Ladattu_harjoitus,
                                                exercise::Nykyinen_ajo().Pisteet, tila, virheet);
    }
    // The words of a task in entry order, "!" after a fixed one.
    QString sanat(int t) const {
        // Reads entries 1 to Sanamäärä and leaves out the empty ones at both ends. An empty fixed
        // word shows as a lone "!", and a fixed "!?" as "!?!".
        QStringList r;
        const auto& tt = malli.Tiedot.Sijoittelutehtävät.at(static_cast<size_t>(t));
        for (int j = 1; j <= tt.Sanamäärä; ++j) {
            const auto& s = tt.Sanat[static_cast<size_t>(j)];
            r << s.Sanateksti + (s.Kiinteä == -1 ? QStringLiteral("!") : QString());
        }
        return r.join(u' ');
    }
};

// Item i has four parts: "Ich", "komme", the number and the full stop, which stands apart because
// Osat splits at blanks. The flag testi goes to all the items alike.
QJsonArray kohtia(int määrä, int testi = 0) {
    QJsonArray a;
    for (int i = 1; i <= määrä; ++i)
        a.append(Kohta(QStringLiteral("Ich komme %1.").arg(i),
                       Osat(QStringLiteral("Ich komme %1 .").arg(i)), {}, 1, testi));
    return a;
}

TEST_F(Muunnin, ModesKeepItemsByTheirFlagsAndTasksByTheWantedFlag) {
    struct Tapaus {
        const char* nimi;
        std::vector<int> liput; // the items' practice/test flags
        std::int16_t tila;
        int kohtia;                // items kept
        std::vector<int> tehtävät; // the kept items that became tasks
    };
    // Being kept and becoming a task are separate steps. In practice the flags 0, 1, 2, 0 lose the
    // second item; the rest are renumbered 1 to 3, and the middle one, flagged 2, is kept without
    // a task. Mode 5 drops nothing but still wants flag 1 for a task, which leaves item 2.
    const Tapaus tapaukset[] = {
        {"practice keeps 0 and 2, shows 0", {0, 1, 2, 0}, 0, 3, {1, 3}},
        {"test keeps 1 and 2, shows 1", {0, 1, 2, 1}, -1, 3, {1, 3}},
        {"another mode keeps every item", {0, 1, 2}, 5, 3, {2}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        QJsonArray kohdat;
        for (int lippu : t.liput)
            kohdat.append(Kohta("Er kommt.", Osat("Er kommt ."), {}, 1, lippu));
        lataa(Harjoitus("lausesijoittelu", kohdat));
        ASSERT_EQ(muunna(t.tila), Muunnos::Muunnettu);
        // Element 0 of the item list is unused, so the size is one more than the number of items.
        EXPECT_EQ(static_cast<int>(malli.Tiedot.Sijoittelukohdat.size()) - 1, t.kohtia);
        std::vector<int> tehtävät;
        // Kohta is the item's number among those kept, not its place in the exercise.
        for (int i = 1; i <= malli.Tiedot.Tehtävien_määrä; ++i)
            tehtävät.push_back(malli.Tiedot.Sijoittelutehtävät[static_cast<size_t>(i)].Kohta);
        EXPECT_EQ(tehtävät, t.tehtävät);
        // The scoring is sized by the tasks shown.
        EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset.size(), t.tehtävät.size() + 1);
    }
}

TEST_F(Muunnin, TwentyTasksAtMostAndTheScoringSharedAmongThem) {
    lataa(Harjoitus("lausesijoittelu", kohtia(25)));
    ASSERT_EQ(muunna(), Muunnos::Muunnettu);
    // The limit applies to tasks, not items: all 25 items are kept, and items 21 to 25 simply get
    // no task.
    EXPECT_EQ(malli.Tiedot.Sijoittelukohdat.size(), 26u);
    EXPECT_EQ(malli.Tiedot.Tehtävien_määrä, 20);
    EXPECT_EQ(malli.Tiedot.Sijoittelutehtävät[20].Kohta, 20);
    ASSERT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset.size(), 21u);
    // The 100 points are divided by the 20 tasks shown, not by the 25 items, which gives 5 each.
    // Element 0 starts with the same share.
    for (const auto& k : exercise::Nykyinen_ajo().Pisteet.Kohtatulokset)
        EXPECT_FLOAT_EQ(k.Jäljellä_olevat_pisteet, 5.0f);
    // Solving every task shown reaches 100.
    for (int t = 1; t <= 20; ++t)
        exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(static_cast<std::int16_t>(t),
                                                        exercise::Vastaus_oikein, -1, 100);
    // Element 0 also gathers the total: 20 solved tasks at 5 points make 100.
    EXPECT_FLOAT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[0].Saadut_pisteet, 100.0f);
}

TEST_F(Muunnin, TasksScoreUnderTheirItemsTopicOrTheExercises) {
    QJsonArray kohdat = kohtia(3);
    // toObject gives a copy, so the changed item has to be put back into the array below.
    QJsonObject toinen = kohdat[1].toObject();
    toinen["aiheet"] = QJsonArray{QJsonArray{"5.2", "Sivulauseet"}};
    kohdat[1] = toinen;
    lataa(Harjoitus("lausesijoittelu", kohdat));
    ASSERT_EQ(muunna(), Muunnos::Muunnettu);
    const auto& k = exercise::Nykyinen_ajo().Pisteet.Kohtatulokset;
    ASSERT_EQ(k.size(), 4u);
    EXPECT_EQ(k[1].Aiheavain, "5");
    // The item's own topic wins; items 1 and 3 have none and fall back on the exercise's "5".
    EXPECT_EQ(k[2].Aiheavain, "5.2");
    EXPECT_EQ(k[3].Aiheavain, "5");
    exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(2, exercise::Vastaus_väärin, -1, 100);
    // The counters run parallel to the topic list of the fixture, where "5.2" stands at index 3,
    // so the wrong answer on task 2 is counted there.
    EXPECT_EQ(exercise::Harjoitusten_tila().Aihelaskurit[3].Väärin_harjoituksessa, 1);
}

TEST_F(Muunnin, WordsOfBothSubtypes) {
    // None of these parts is marked fixed: "!?" ends in "?", which Osat does not take as a mark.
    // The fixed marks expected below therefore come from the converter.
    QJsonArray tyhjälläOsalla = Osat("Kommst du !? . ,");
    // Added by hand, because Osat skips empty pieces and cannot make an empty part.
    tyhjälläOsalla.append(Osa(""));
    struct Tapaus {
        const char* nimi;
        const char* alatyyppi;
        QJsonObject kohta;
        const char* sanat;
    };
    // In word placement the template sets the order. "Ich (2) (1)." loses its full stop, then
    // "Ich" becomes a fixed word, (2) brings "gehe" and (1) brings "nach Hause" as one word. In
    // sentence placement the word parts are used in their own order and the template may be empty.
    const Tapaus tapaukset[] = {
        {"references name word parts from 1; plain words are fixed; the full stop goes",
         "sanasijoittelu", Kohta("Ich gehe nach Hause.", Osat("nach|Hause gehe"), "Ich (2) (1)."),
         "Ich! gehe nach Hause"},
        {"a fixed word part stays fixed behind its reference", "sanasijoittelu",
         Kohta("Er wartet auf sie.", Osat("auf! wartet"), "Er (2) (1) sie."),
         "Er! wartet auf! sie!"},
        {"the subtype is read in any case", "SanaSijoittelu",
         Kohta("Wir essen.", Osat("essen"), "Wir (1)."), "Wir! essen"},
        {"runs of blanks separate like one", "sanasijoittelu",
         Kohta("Wir essen jetzt.", Osat("essen"), "Wir   (1)  jetzt ."), "Wir! essen jetzt!"},
        {"punctuation and empty parts are fixed in sentence placement", "lausesijoittelu",
         Kohta("Kommst du?", tyhjälläOsalla, {}), "Kommst du !?! .! ,! !"},
        {"any other subtype is sentence placement", "jotain",
         Kohta("Er kommt.", Osat("Er kommt ."), {}), "Er kommt .!"},
        {"case rule 0 lowers the whole first word", "lausesijoittelu",
         Kohta("HEUTE kommt er.", Osat("HEUTE kommt er"), {}, 0), "heute kommt er"},
        {"case rule 0 in word placement lowers the template's first word", "sanasijoittelu",
         Kohta("Die Frau sieht die Katze.", Osat("sieht"), "Die Frau (1) die Katze.", 0),
         "die! Frau! sieht die! Katze!"},
        {"any other case rule keeps the first word", "lausesijoittelu",
         Kohta("Anna wohnt hier.", Osat("Anna wohnt hier"), {}, 1), "Anna wohnt hier"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        lataa(Harjoitus(t.alatyyppi, QJsonArray{t.kohta}));
        ASSERT_EQ(muunna(), Muunnos::Muunnettu);
        // Stops the test before task 1 is read, should the conversion have made none.
        ASSERT_EQ(malli.Tiedot.Tehtävien_määrä, 1);
        EXPECT_EQ(sanat(1), t.sanat);
        const auto& tt = malli.Tiedot.Sijoittelutehtävät[1];
        // Entries 0 and N + 1 exist and stay empty; the right positions count from 1.
        ASSERT_EQ(static_cast<int>(tt.Sanat.size()), tt.Sanamäärä + 2);
        EXPECT_TRUE(tt.Sanat.front().Sanateksti.isEmpty());
        EXPECT_TRUE(tt.Sanat.back().Sanateksti.isEmpty());
        // At this point the words stand in their right order, so the place of each equals its
        // entry number.
        for (int j = 1; j <= tt.Sanamäärä; ++j)
            EXPECT_EQ(tt.Sanat[static_cast<size_t>(j)].Paikka, j);
    }
}

TEST_F(Muunnin, ReferencesCarryTheWordPartsHintAndSound) {
    // The parts are stored in the opposite order to the sentence, so hints and sounds taken by
    // position instead of by reference would end up on the wrong words.
    QJsonArray osat{Osa("nach Hause", 0, "kotiin", "14", "Haus"), Osa("fahre", 0, "ajan", "13")};
    QJsonObject k = Kohta("Ich fahre nach Hause.", osat, "Ich (2) (1).");
    // The sound number is text in the source; the blank after it must not spoil the reading as 12.
    k["aani"] = "12 ";
    k["vihje"] = "Verbi toisena.";
    lataa(Harjoitus("sanasijoittelu", QJsonArray{k}));
    ASSERT_EQ(muunna(), Muunnos::Muunnettu);
    const auto& tt = malli.Tiedot.Sijoittelutehtävät[1];
    EXPECT_EQ(tt.Äänenumero, 12);
    EXPECT_EQ(tt.Vihje, "Verbi toisena.");
    // "Ich" is a plain word of the template with no part behind it, so it has no sound and gets 0.
    EXPECT_EQ(tt.Sanat[1].Äänenumero, 0);
    EXPECT_EQ(tt.Sanat[2].Äänenumero, 13);
    EXPECT_EQ(tt.Sanat[2].Vihje, "ajan");
    EXPECT_EQ(tt.Sanat[3].Sanateksti, "nach Hause");
    EXPECT_EQ(tt.Sanat[3].Äänenumero, 14);
    // Word parts count from 0, unlike items and task words, so reference (1) belongs to
    // Sanaosat[0].
    EXPECT_EQ(malli.Tiedot.Sijoittelukohdat[1].Sanaosat[0].Hakusana, "Haus");
    EXPECT_EQ(malli.Tiedot.Sijoittelukohdat[1].Äänenumero, 12);
}

TEST_F(Muunnin, AlternativesDisagreeingWithAFixedWordPartAreDropped) {
    // The sound numbers 20 to 23 serve only to tell which alternatives are left.
    const QJsonArray vaihtoehdot{QJsonArray{"Ich fahre morgen nach Hause.", 20},
                                 QJsonArray{"Morgen fahre ich nach Hause.", 21},
                                 QJsonArray{"Ich fahre nach Hause morgen.", 22},
                                 QJsonArray{"ich fahre morgen nach Hause.", 23}};
    struct Tapaus {
        const char* alatyyppi;
        const char* osat;
        std::vector<int> jäljellä; // sound numbers of the alternatives kept
    };
    // With "Ich" fixed in first place, 21 starts with "Morgen" and 23 with "ich", so both go.
    // Fixing "fahre" as well removes no more, since it is second in both 20 and 22. Without fixed
    // parts nothing is dropped, and word placement keeps all four even with a fixed part.
    const Tapaus tapaukset[] = {
        // Element 0 is never tested; the comparison is exact, case included.
        {"lausesijoittelu", "Ich! fahre morgen nach|Hause", {20, 22}},
        {"lausesijoittelu", "Ich fahre morgen nach|Hause", {20, 21, 22, 23}},
        {"lausesijoittelu", "Ich! fahre! morgen nach|Hause", {20, 22}},
        {"sanasijoittelu", "Ich! fahre morgen nach|Hause", {20, 21, 22, 23}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(std::string(t.alatyyppi) + " " + t.osat);
        lataa(Harjoitus(t.alatyyppi, QJsonArray{Kohta("Ich fahre morgen nach Hause.", Osat(t.osat),
                                                      "(1) (2) (3) (4).", 1, 0, vaihtoehdot)}));
        ASSERT_EQ(muunna(), Muunnos::Muunnettu);
        std::vector<int> jäljellä;
        for (const auto& v : malli.Tiedot.Sijoittelukohdat[1].Vaihtoehtolauseet)
            jäljellä.push_back(v.Numero);
        EXPECT_EQ(jäljellä, t.jäljellä);
    }
}

TEST_F(Muunnin, TrimmingASentence) {
    // Outer blanks go first, then one last character unless it is a letter, then the blanks this
    // leaves: "ja ." becomes "ja". A digit goes like punctuation, and just one character is taken,
    // so "(1)" becomes "(1". Letters outside ASCII, such as ß and Å, must count as letters and
    // stay.
    const std::pair<const char*, const char*> tapaukset[] = {
        {"  Er kommt.  ", "Er kommt"},
        {"Kommst du?", "Kommst du"},
        {"Er ist 3", "Er ist"},
        {"Er kommt (1)", "Er kommt (1"},
        {"Er kommt", "Er kommt"},
        {"schön", "schön"},
        {"groß", "groß"},
        {"Garçon", "Garçon"},
        {"Å", "Å"},
        {"!", ""},
        {"", ""},
        {"ja .", "ja"},
    };
    for (const auto& [sisään, ulos] : tapaukset)
        EXPECT_EQ(placement::Poista_viimeinen_merkki(QString::fromUtf8(sisään)),
                  QString::fromUtf8(ulos))
            << sisään;
}

TEST_F(Muunnin, DataTheScreenCannotShowIsRefused) {
    // One word more than a task may hold; the refusal reports the count 51 as its value.
    QJsonArray viisikymmentäyksi;
    for (int i = 0; i < 51; ++i)
        viisikymmentäyksi.append(Osa(QStringLiteral("w%1").arg(i)));
    // "Ich." has one word, while the sentence it is used with has its fixed part "gehe" in second
    // place, so there is nothing to compare that part with.
    const QJsonArray lyhyt{QJsonArray{"", 0}, QJsonArray{"Ich.", 0}};
    struct Tapaus {
        const char* nimi;
        QJsonObject harjoitus;
        Sijoitteluvirhe::Laji laji;
        int kohta;
        int arvo;
    };
    // The last two fields are the item and a value that depends on the kind of fault. Faults of
    // the whole exercise give item 0. The trimming takes the last character of a template even
    // when it is a bracket: "Ich (1)" becomes "Ich (1", and the broken reference is reported as 0.
    const Tapaus tapaukset[] = {
        {"no items", Harjoitus("lausesijoittelu", {}), Sijoitteluvirhe::Ei_tehtäviä, 0, 0},
        {"only test items in practice", Harjoitus("lausesijoittelu", kohtia(2, 1)),
         Sijoitteluvirhe::Ei_tehtäviä, 0, 0},
        {"items that are never tasks", Harjoitus("lausesijoittelu", kohtia(2, 2)),
         Sijoitteluvirhe::Ei_tehtäviä, 0, 0},
        {"a template without blanks",
         Harjoitus("sanasijoittelu", {Kohta("Ja.", Osat("Ja"), "(1).")}),
         Sijoitteluvirhe::Ei_sanoja, 1, 0},
        {"a sentence without word parts", Harjoitus("lausesijoittelu", {Kohta("Ja.", {}, {})}),
         Sijoitteluvirhe::Ei_sanoja, 1, 0},
        {"51 words", Harjoitus("lausesijoittelu", {Kohta("x", viisikymmentäyksi, {})}),
         Sijoitteluvirhe::Liian_monta_sanaa, 1, 51},
        {"a reference past the parts",
         Harjoitus("sanasijoittelu", {Kohta("Ich gehe.", Osat("gehe"), "Ich (2).")}),
         Sijoitteluvirhe::Viittaus_ohi, 1, 2},
        {"a reference to part 0",
         Harjoitus("sanasijoittelu", {Kohta("Ich gehe.", Osat("gehe"), "Ich (0).")}),
         Sijoitteluvirhe::Viittaus_ohi, 1, 0},
        {"a reference cut short by the trimming",
         Harjoitus("sanasijoittelu", {Kohta("Ich gehe.", Osat("gehe"), "Ich (1)")}),
         Sijoitteluvirhe::Viittaus_ohi, 1, 0},
        {"an alternative shorter than a fixed part's place",
         Harjoitus("lausesijoittelu", {Kohta("Ich gehe.", Osat("Ich gehe! ."), {}, 1, 0, lyhyt)}),
         Sijoitteluvirhe::Lyhyt_vaihtoehto, 1, 1},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // Tasks of an earlier exercise do not survive a refusal.
        lataa(Harjoitus("lausesijoittelu", kohtia(2)));
        // Leaves two tasks behind, so that the zero expected after the refusal shows they were
        // cleared.
        ASSERT_EQ(muunna(), Muunnos::Muunnettu);
        const auto a = builder::exerciseFromJson(t.harjoitus);
        // The check works on a record alone, without the model or a mode, and judges by the
        // practice rule: items flagged only for the test count as no tasks.
        const auto löydetyt = placement::Tarkista_sijoitteluaineisto(a);
        // Needed before front(), which is undefined on an empty vector.
        ASSERT_FALSE(löydetyt.empty());
        EXPECT_EQ(löydetyt.front().laji, t.laji);
        EXPECT_EQ(löydetyt.front().kohta, t.kohta);
        EXPECT_EQ(löydetyt.front().arvo, t.arvo);
        lataa(t.harjoitus);
        std::vector<Sijoitteluvirhe> virheet;
        EXPECT_EQ(muunna(0, &virheet), Muunnos::Virheellinen);
        // The converter must report as many faults as the separate check found in the same data.
        EXPECT_EQ(virheet.size(), löydetyt.size());
        EXPECT_EQ(malli.Tiedot.Tehtävien_määrä, 0);
        // Only the unused element 0 remains, so no item of the earlier exercise can be reached.
        EXPECT_EQ(malli.Tiedot.Sijoittelukohdat.size(), 1u);
        EXPECT_TRUE(placement::Sijoitteluvirheen_ilmoitus(virheet).startsWith(
            "Harjoituksen avauksessa tapahtui virhe!"));
    }
}

TEST_F(Muunnin, TheBuilderRefusesWhatTheProgramWouldRefuse) {
    // The sound exercise has no items and still builds, because the placement rules apply only to
    // exercises of the placement type.
    const struct {
        const char* nimi;
        QJsonObject harjoitus;
        bool kelpaa;
    } tapaukset[] = {
        {"a reference past the parts",
         Harjoitus("sanasijoittelu", {Kohta("Ich gehe.", Osat("gehe"), "Ich (2).")}), false},
        {"no practice item", Harjoitus("lausesijoittelu", kohtia(2, 1)), false},
        {"a sound exercise", Harjoitus("lausesijoittelu", {}, "sanelu"), true},
        {"a good one", Harjoitus("lausesijoittelu", kohtia(2)), true},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // New directories for each case, removed at the end of the round, so no source or built
        // file carries over to the next.
        QTemporaryDir lähde, kohde;
        testing_support::writeFile(lähde.filePath("h.json"), QJsonDocument(t.harjoitus).toJson());
        // The smallest course description for this test: one exercise, read from the file written
        // above.
        testing_support::writeFile(
            lähde.filePath("rakenna.json"),
            R"({"files":[{"kind":"exercise","source":"h.json","target":"GER001.eat"}]})");
        // A refusal has to come as BuildError; another exception type fails the case.
        if (t.kelpaa)
            EXPECT_NO_THROW(builder::buildCourse(lähde.path(), kohde.path()));
        else
            EXPECT_THROW(builder::buildCourse(lähde.path(), kohde.path()), builder::BuildError);
    }
}

TEST_F(Muunnin, AnAlternativeLongEnoughForTheFixedPartsPasses) {
    // None of these parts carries the fixed mark. The full stop, which the converter itself fixes
    // as punctuation, asks no length of the alternatives: "Morgen fahre ich." passes with three
    // words although the full stop is the fifth part. The empty alternative passes too.
    QJsonArray osat = Osat("Ich fahre morgen nach|Hause .");
    lataa(Harjoitus("lausesijoittelu",
                    {Kohta("Ich fahre morgen nach Hause.", osat, {}, 1, 0,
                           QJsonArray{QJsonArray{"", 0}, QJsonArray{"Morgen fahre ich.", 0}})}));
    EXPECT_TRUE(
        placement::Tarkista_sijoitteluaineisto(exercise::Nykyinen_ajo().Ladattu_harjoitus).empty());
}

TEST_F(Muunnin, AnotherTypeIsNotConverted) {
    lataa(Harjoitus("lausesijoittelu", kohtia(2)));
    // Fills the task data first, so that the checks below can tell clearing from never having been
    // filled.
    ASSERT_EQ(muunna(), Muunnos::Muunnettu);
    lataa(Harjoitus("lausesanelu", kohtia(3), "Sanelu"));
    EXPECT_EQ(muunna(), Muunnos::Ei_sijoittelu);
    // An exercise of another type is no error, but it still empties the items and the instruction
    // text, so nothing old stays on view.
    EXPECT_EQ(malli.Tiedot.Sijoittelukohdat.size(), 1u);
    EXPECT_TRUE(malli.Tiedot.Sijoittelun_ohjeteksti.isEmpty());
    // The type is compared in lower case.
    lataa(Harjoitus("lausesijoittelu", kohtia(3), "SIJOITTELU"));
    // The refused type leaves no lasting state behind: the next placement exercise converts
    // normally and brings its own three tasks and texts.
    EXPECT_EQ(muunna(), Muunnos::Muunnettu);
    EXPECT_EQ(malli.Tiedot.Tehtävien_määrä, 3);
    EXPECT_EQ(malli.Tiedot.Sijoittelun_aiheteksti, "Sanajärjestys");
    EXPECT_EQ(malli.Tiedot.Sijoittelun_ohjeteksti, "Järjestä sanat.");
}

} // namespace
