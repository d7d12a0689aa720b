/*
 * Loads the exercise table, exercise files and gap-fill files from good, missing and damaged
 * input. Tests write a file, either from JSON through the course builder or directly from structs,
 * call the loader and then inspect shared state: Harjoitusten_tila() for the table, Nykyinen_ajo()
 * for the current exercise and its scoring. Loading an exercise gives -1 on success and 0 on
 * refusal. Refusals are checked for the message shown and for what remains in the state
 * afterwards.
 */
#include "exercise/harjoitustila.h"
#include "exercise/nykyinen_harjoitus.h"
#include "fake_contracts.h"
#include "fixture.h"

#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/record.h"
#include "startup/konteksti.h"

#include <QRandomGenerator>

using namespace exercise;
using exercise_tests::Asennus;
using testing_support::ProcessEnded;

namespace {

// The number goes into the title too, so rivi(7, ...) is called "Übung 7: Präsens" and a row can
// be recognised by its text. The letters beyond ASCII have to survive writing and reading.
Harjoitusrivi rivi(std::int16_t numero, const char* tyyppi, const char* taso) {
    Harjoitusrivi r;
    r.Pääaihe = QStringLiteral("Verbit");
    r.Vara1 = QStringLiteral("mitä tahansa");
    r.Otsikko = QStringLiteral("Übung %1: Präsens").arg(numero);
    r.Numero = numero;
    r.Tasokoodi = QString::fromUtf8(taso);
    r.Tyyppinimi = QString::fromUtf8(tyyppi);
    r.Alalaji = 2;
    r.Aukko_alalaji = 1;
    r.Cloze_alalaji = 3;
    r.Valinta_alalaji = 2;
    r.Vara2 = QStringLiteral("A");
    return r;
}

// A null avain leaves the item without topic pairs, while "" gives it one pair with an empty key.
// A nonzero ei_vastattava takes the item out of the scoring.
HarjoitusKohta kohta(const char* lause, const char* avain, std::int16_t ei_vastattava = 0) {
    HarjoitusKohta k;
    k.Sanaosat = {{"Ich", "minä", "", "12", "ich", 0}, {".", "", "", "", "", -1}};
    k.Lauseteksti = QString::fromUtf8(lause);
    k.Näyttömalli = QStringLiteral("(1) bin müde.");
    k.Lauseen_vihje = QStringLiteral("sein – ich bin");
    k.Lauseen_äänenumero = QStringLiteral("3001");
    k.Suomennos = QStringLiteral("Olen väsynyt.");
    k.Vaihtoehdot = {{"", 0}, {"Ich bin so müde.", 7}};
    k.Kuvanumero = 4;
    k.Testikohta = 1;
    k.Ei_vastattava = ei_vastattava;
    if (avain) k.Aiheet = {{QString::fromUtf8(avain), QStringLiteral("Preesens")}};
    return k;
}

// Here avain is the exercise's own key, the one that items with no usable key of their own fall
// back to.
Harjoitusaineisto aineisto(std::vector<HarjoitusKohta> kohdat, const char* avain = "2.1") {
    Harjoitusaineisto a;
    a.Aiheteksti = QStringLiteral("Preesens");
    a.Tyyppi = QStringLiteral("sanelu");
    a.Alatyyppi = QStringLiteral("lausesanelu");
    a.Vara2 = {1, 2, 3, 4, 5, 6};
    a.Aiheet = {{QString::fromUtf8(avain), QStringLiteral("Preesens")}};
    a.Asetteluteksti = QStringLiteral("ristikko");
    a.Ohjeteksti = QStringLiteral("Kirjoita lause.");
    a.Kohtien_alaraja = 1;
    // Placeholder for element 0, so that the given items stand at 1, 2 and so on, in line with the
    // lower bound of 1 set above.
    a.Kohdat.emplace_back();
    for (auto& k : kohdat)
        a.Kohdat.push_back(std::move(k));
    return a;
}

class Harjoitukset : public Asennus {
  protected:
    // Puts the language code in front as the loader does: "001.eat" becomes GER001.eat in the
    // Tehtavat folder.
    QString eat(const char* nimi) const {
        return startup::Konteksti().Ohjelma_asetukset.Tehtavat + "GER" + nimi;
    }
    // Skips the JSON source and the entry list: the builder turns the struct into file bytes,
    // which go straight to where the loader looks.
    void kirjoitaEat(const char* nimi, const Harjoitusaineisto& a) {
        testing_support::writeFile(eat(nimi), builder::exerciseFileBytes(a));
    }
    QString kt() const {
        return startup::Konteksti().Ohjelma_asetukset.Data + QStringLiteral("GER.KT");
    }
};

TEST_F(Harjoitukset, ExerciseTableBuiltFromSourceLoads) {
    const QByteArray json = R"({"rivit":[
        {"numero":1,"tyyppi":"Osuma","alalaji":1,"taso":"A","paaaihe":"Substantiivit","otsikko":"Der, die oder das?"},
        {"numero":18,"tyyppi":"Tripla","alalaji":1,"aukko":1,"cloze":2,"valinta":2,"taso":"EK","paaaihe":"Lauseoppi",
         "otsikko":"Sivulauseet","vara2":"A"}]})";
    rakenna({{"kt.json", json}}, {merkintä("exercise-table", "kt.json", "Data/GER.KT")});
    ASSERT_TRUE(Lataa_harjoitusluettelo().onnistui());
    // The listed rows take the learner's positions 1 to N; row 0 holds no exercise.
    ASSERT_EQ(exercise::Harjoitusten_tila().Harjoitusrivien_määrä, 2);
    ASSERT_EQ(exercise::Harjoitusten_tila().Harjoitusluettelo.size(), 3u);
    EXPECT_EQ(exercise::Harjoitusten_tila().Harjoitusluettelo[0].Numero, 0);
    EXPECT_TRUE(exercise::Harjoitusten_tila().Harjoitusluettelo[0].Otsikko.isEmpty());
    EXPECT_EQ(exercise::Harjoitusten_tila().Harjoitusluettelo[1].Numero, 1);
    EXPECT_EQ(exercise::Harjoitusten_tila().Harjoitusluettelo[1].Otsikko, "Der, die oder das?");
    // Position and exercise number are separate things: number 18 is at position 2 because it is
    // the second row listed.
    const Harjoitusrivi& r = exercise::Harjoitusten_tila().Harjoitusluettelo[2];
    EXPECT_EQ(r.Numero, 18);
    EXPECT_EQ(r.Tyyppinimi, "Tripla");
    EXPECT_EQ(r.Tasokoodi, "EK");
    EXPECT_EQ(r.Pääaihe, "Lauseoppi");
    EXPECT_EQ(r.Aukko_alalaji, 1);
    EXPECT_EQ(r.Cloze_alalaji, 2);
    EXPECT_EQ(r.Valinta_alalaji, 2);
    EXPECT_EQ(r.Vara2, "A");
    EXPECT_TRUE(viestit.shown.empty());
}

TEST_F(Harjoitukset, ExerciseTableWithFirstNumberZeroHasOneRow) {
    // The row is written with no empty row in front of it, so it lands at element 0.
    // Harjoitusrivien_määrä is the last index and not the number of rows: the three rows of the
    // test above give 2, this single row gives 0.
    testing_support::writeFile(kt(), Kirjoita_harjoitusluettelo({rivi(7, "Aukko", "KA")}));
    ASSERT_TRUE(Lataa_harjoitusluettelo().onnistui());
    ASSERT_EQ(exercise::Harjoitusten_tila().Harjoitusrivien_määrä, 0);
    EXPECT_EQ(exercise::Harjoitusten_tila().Harjoitusluettelo[0].Numero, 7);
    EXPECT_EQ(exercise::Harjoitusten_tila().Harjoitusluettelo[0].Otsikko, "Übung 7: Präsens");
    EXPECT_EQ(exercise::Harjoitusten_tila().Harjoitusluettelo[0].Vara1, "mitä tahansa");
}

// Start-up ends at once with the loader's message.
void lataaTaiLopeta() {
    // The loader hands back a result that can be tested with onnistui(); Vaadi is what turns a
    // failed one into the end of the program.
    startup::Vaadi(Lataa_harjoitusluettelo(), startup::Lopetustapa::Heti);
}

TEST_F(Harjoitukset, MissingExerciseTableEndsTheProgram) {
    EXPECT_EQ(testing_support::exitCodeOf(lataaTaiLopeta), startup::Virhekoodi);
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_EQ(viestit.shown[0].title, "Virhe");
    EXPECT_EQ(viestit.shown[0].icon, platform::MsgIcon::Critical);
    // A missing file has a wording of its own, different from that for a damaged one, so the whole
    // text is compared, path included.
    EXPECT_EQ(viestit.shown[0].text, "Ohjelman avauksessa tapahtui virhe!\r\n\r\nTiedosto " + kt() +
                                         " puuttuu.\r\n\r\nOhjelman suoritus lopetetaan.");
}

TEST_F(Harjoitukset, DamagedExerciseTableEndsTheProgramWithItsMessage) {
    const QByteArray hyvä =
        Kirjoita_harjoitusluettelo({rivi(1, "Osuma", "A"), rivi(2, "Aukko", "K")});
    platform::RecordWriter valtava;
    valtava.i32(0x7FFFFFFF);
    platform::RecordWriter negatiivinen;
    negatiivinen.i32(-5);
    // Four kinds of damage: the table without its last byte, its first three bytes alone, and two
    // files holding nothing but a 32-bit number, 2147483647 or -5.
    for (const QByteArray& tavut :
         {hyvä.left(hyvä.size() - 1), hyvä.left(3), valtava.data(), negatiivinen.data()}) {
        // Emptied in each round, so that a size of 1 below means the message of this round.
        viestit.shown.clear();
        testing_support::writeFile(kt(), tavut);
        EXPECT_EQ(testing_support::exitCodeOf(lataaTaiLopeta), startup::Virhekoodi);
        ASSERT_EQ(viestit.shown.size(), 1u);
        // Start and end are compared separately, which leaves the text between them open.
        EXPECT_TRUE(viestit.shown[0].text.startsWith(
            "Ohjelmatiedoston avauksessa tapahtui virhe!\r\n\r\nTiedosto " + kt() +
            " voi olla varattu tai vioittunut."));
        EXPECT_TRUE(viestit.shown[0].text.endsWith("Ohjelman suoritus lopetetaan."));
    }
}

TEST_F(Harjoitukset, ExerciseFileBuiltFromSourceLoadsDecipheredAndStartsScoring) {
    // The first item alone names a topic of its own, which the scoring checks at the end rely on.
    // The later items leave out fields such as the hint or the word parts, and the builder has to
    // accept that.
    const QByteArray json = R"({"aiheteksti":"Perfekti","tyyppi":"osuma","alatyyppi":"lauseosuma",
        "aiheet":[["2.2","Perfekti"]],"ohje":"Osu lauseeseen.","kohdat":[
        {"lause":"Wir sind gefahren.","suomennos":"Olemme ajaneet.","vihje":"fahren – ist gefahren","aani":"0",
         "kuva":2,"aiheet":[["2.2#b","Perfekti"]],"vaihtoehdot":[["",0],["Wir sind gefahren!",3]],
         "sanaosat":[{"sana":"Wir","vihje":"me","perusmuoto":"wir","kiintea":-1}]},
        {"lause":"Hast du gegessen?","suomennos":"Oletko syönyt?","aiheet":[]},
        {"lause":"Sie hat gelesen.","kuva":3,"aiheet":[]},
        {"lause":"Er ist gelaufen.","kuva":4,"aiheet":[]}]})";
    rakenna({{"e.json", json}}, {merkintä("exercise", "e.json", "Tehtavat/GER002.eat")});
    // The texts are stored enciphered.
    QByteArray tavut;
    ASSERT_TRUE(platform::readWholeFile(eat("002.eat"), tavut));
    EXPECT_FALSE(tavut.contains("gefahren"));

    // A name without a backslash is completed by the loader: "002.eat" stands for GER002.eat in
    // the Tehtavat folder.
    ASSERT_EQ(exercise::Lataa_harjoitus(exercise::Nykyinen_ajo(), QStringLiteral("002.eat")), -1);
    // Exercises loaded this way belong to family 2; the gap-fill loader sets 1.
    EXPECT_EQ(exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoitusperhe, 2);
    const Harjoitusaineisto& a = exercise::Nykyinen_ajo().Ladattu_harjoitus;
    EXPECT_EQ(a.Tyyppi, "osuma");
    EXPECT_EQ(a.Alatyyppi, "lauseosuma");
    EXPECT_EQ(a.Ohjeteksti, "Osu lauseeseen.");
    // This is the last index. The four items stand at 1 to 4, with element 0 in front of them.
    ASSERT_EQ(a.Viimeinen_kohta(), 4);
    const HarjoitusKohta& k = a.Kohdat[1];
    EXPECT_EQ(k.Lauseteksti, "Wir sind gefahren.");
    EXPECT_EQ(k.Suomennos, "Olemme ajaneet.");
    EXPECT_EQ(k.Lauseen_vihje, "fahren – ist gefahren");
    EXPECT_EQ(k.Kuvanumero, 2);
    ASSERT_EQ(k.Vaihtoehdot.size(), 2u);
    EXPECT_EQ(k.Vaihtoehdot[1].Vastaus, "Wir sind gefahren!");
    EXPECT_EQ(k.Vaihtoehdot[1].Arvo, 3);
    ASSERT_EQ(k.Sanaosat.size(), 1u);
    EXPECT_EQ(k.Sanaosat[0].Perusmuoto, "wir");
    EXPECT_EQ(k.Sanaosat[0].Kiinteä, -1);
    EXPECT_EQ(a.Kohdat[2].Suomennos, "Oletko syönyt?");

    // Four scored items; those without a topic of their own take the exercise's.
    ASSERT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset.size(), 5u);
    // Element 0 of the results belongs to no item, hence the empty key and a size of five for four
    // items.
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[0].Aiheavain, "");
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[1].Aiheavain, "2.2#b");
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[2].Aiheavain, "2.2");
    // With four scored items the share of one item is 100 / 4 = 25.
    EXPECT_FLOAT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[0].Jäljellä_olevat_pisteet,
                    25.0f);
    // The scoring is started by the load itself, with no further call; -1 means yes here, as in
    // the loader's return value.
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Pisteytys_käynnissä, -1);
    EXPECT_TRUE(viestit.shown.empty());
}

TEST_F(Harjoitukset, BuilderRefusesNumbersBeyondSixteenBits) {
    // Sixteen bits with sign reach from -32768 to 32767, so 32768 is the first number too large.
    // The three inputs put their number in different places: the value of an answer, the picture
    // number of an item and a field of the exercise itself.
    for (const char* json : {R"({"kohdat":[{"vaihtoehdot":[["Ja",70000]]}]})",
                             R"({"kohdat":[{"kuva":-40000}]})", R"({"luku1":32768})"}) {
        const QJsonObject o = QJsonDocument::fromJson(json).object();
        EXPECT_THROW(builder::exerciseFromJson(o), builder::BuildError) << json;
    }
}

TEST_F(Harjoitukset, LeftOutItemsAreNotScoredAndKeysFallBackToTheExercise) {
    // "Zwei." is left out of the scoring, so results 1, 2 and 3 belong to items 1, 3 and 4. After
    // a left-out item the result index no longer equals the item index, and the key 9.9 must not
    // turn up among the results.
    kirjoitaEat("001.eat", aineisto({kohta("Eins.", "2.1"), kohta("Zwei.", "9.9", 1),
                                     kohta("Drei.", ""), kohta("Vier.", "2.3")}));
    ASSERT_EQ(exercise::Lataa_harjoitus(exercise::Nykyinen_ajo(), QStringLiteral("001.eat")), -1);
    ASSERT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset.size(), 4u);
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[1].Aiheavain, "2.1");
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[2].Aiheavain,
              "2.1"); // item 3: empty key, the exercise's
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[3].Aiheavain, "2.3");

    // An exercise whose own key is empty leaves such an item without a key.
    kirjoitaEat("002.eat", aineisto({kohta("Eins.", "")}, ""));
    ASSERT_EQ(exercise::Lataa_harjoitus(exercise::Nykyinen_ajo(), QStringLiteral("002.eat")), -1);
    ASSERT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset.size(), 2u);
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[1].Aiheavain, "");
}

TEST_F(Harjoitukset, ItemElementZeroIsNeitherDecipheredNorCounted) {
    Harjoitusaineisto a = aineisto({kohta("Eins.", "2.1"), kohta("Zwei.", "2.1")});
    // A lower bound of 0 makes element 0 one of the stored items, where aineisto otherwise lets
    // them begin at 1.
    a.Kohtien_alaraja = 0;
    a.Kohdat[0] = kohta("Null.", "2.1");
    kirjoitaEat("003.eat", a);
    ASSERT_EQ(exercise::Lataa_harjoitus(exercise::Nykyinen_ajo(), QStringLiteral("003.eat")), -1);
    ASSERT_EQ(exercise::Nykyinen_ajo().Ladattu_harjoitus.Viimeinen_kohta(), 2);
    EXPECT_EQ(exercise::Nykyinen_ajo().Ladattu_harjoitus.Kohdat[1].Lauseteksti, "Eins.");
    EXPECT_EQ(exercise::Nykyinen_ajo().Ladattu_harjoitus.Kohdat[2].Lauseteksti, "Zwei.");
    // Element 0 is written as it is and read as it was stored: not deciphered.
    EXPECT_EQ(exercise::Nykyinen_ajo().Ladattu_harjoitus.Kohdat[0].Lauseteksti, "Null.");
    // Element 0 of the results and the two items at 1 and 2. The stored item 0 adds no result,
    // although it has a key and is not marked as left out.
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset.size(), 3u);
}

TEST_F(Harjoitukset, NameWithBackslashIsTheWholePath) {
    kirjoitaEat("004.eat", aineisto({kohta("Eins.", "2.1")}));
    QString polku = eat("004.eat");
    // With the slashes turned, the name already holds the folder and the GER prefix. Adding them a
    // second time would lead to a file that does not exist, so the successful load shows that the
    // path was used as it is.
    polku.replace(u'/', u'\\');
    ASSERT_EQ(exercise::Lataa_harjoitus(exercise::Nykyinen_ajo(), polku), -1);
    ASSERT_EQ(exercise::Nykyinen_ajo().Ladattu_harjoitus.Viimeinen_kohta(), 1);
    EXPECT_EQ(exercise::Nykyinen_ajo().Ladattu_harjoitus.Kohdat[1].Lauseteksti, "Eins.");
}

TEST_F(Harjoitukset, MissingExerciseRefusesWithMessageAndDropsThePreviousOne) {
    kirjoitaEat("001.eat", aineisto({kohta("Eins.", "2.1"), kohta("Zwei.", "2.1")}));
    ASSERT_EQ(exercise::Lataa_harjoitus(exercise::Nykyinen_ajo(), QStringLiteral("001.eat")), -1);
    EXPECT_EQ(exercise::Lataa_harjoitus(exercise::Nykyinen_ajo(), QStringLiteral("099.eat")), 0);
    EXPECT_EQ(exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoitusperhe, 2);
    // The last index of an empty list: not even element 0 remains, so the two items of 001.eat
    // cannot be taken for those of the exercise asked for.
    EXPECT_EQ(exercise::Nykyinen_ajo().Ladattu_harjoitus.Viimeinen_kohta(), -1);
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_TRUE(viestit.shown[0].text.contains("GER099.eat puuttuu."));
    EXPECT_EQ(viestit.shown[0].title, "Virhe");
}

TEST_F(Harjoitukset, DamagedExerciseFilesRefuseWithMessageNeverCrash) {
    const QByteArray hyvä =
        builder::exerciseFileBytes(aineisto({kohta("Eins.", "2.1"), kohta("Zwei.", "2.2")}));
    // Every cut of the file, and counts far beyond the bytes left.
    std::vector<QByteArray> vialliset;
    // Takes the lengths 0, 3, 6 and so on below the full size, so the first candidate is an empty
    // file.
    for (qsizetype n = 0; n < hyvä.size(); n += 3)
        vialliset.push_back(hyvä.left(n));
    QByteArray suuri = hyvä;
    const qsizetype kuvaus = suuri.size() - 1; // somewhere inside the items
    // Searches for the bytes 1 0 2 0, which read low byte first as a 16-bit 1 followed by the
    // lower half of a count of 2, with a zero six bytes after the start. The loop bound keeps i +
    // 6 inside the buffer.
    for (qsizetype i = 0; i + 6 < kuvaus; ++i) {
        // Item descriptor: rank 1, huge count.
        if (suuri[i] == 1 && suuri[i + 1] == 0 && suuri[i + 2] == 2 && suuri[i + 3] == 0 &&
            suuri[i + 6] == 0) {
            // Works on a fresh copy, so each match yields a file in which one count alone is
            // changed. The bytes ff ff ff 7f, low byte first, make 0x7FFFFFFF, or 2147483647
            // elements.
            QByteArray x = suuri;
            x[i + 2] = '\xff';
            x[i + 3] = '\xff';
            x[i + 4] = '\xff';
            x[i + 5] = '\x7f';
            vialliset.push_back(x);
        }
    }
    // A file written by hand that stops right after the descriptor of the topic pairs. The fields
    // before it must keep the order in which the loader reads them, or the load would fail earlier
    // and the start index of 5 would not be reached.
    platform::RecordWriter alaraja;
    alaraja.i16(0);
    for (int i = 0; i < 2; ++i)
        alaraja.textBytes("x");
    alaraja.i16(0);
    alaraja.i16(0);
    alaraja.bytes(QByteArray(6, 0));
    alaraja.textBytes("a");
    alaraja.textBytes("b");
    alaraja.arrayDescriptor(1, 5); // topic pairs not starting at 0
    vialliset.push_back(alaraja.data());

    for (const QByteArray& tavut : vialliset) {
        viestit.shown.clear();
        // Four results serve as a marker. A successful load of the undamaged file would leave
        // three, element 0 and two items, so a size of 4 afterwards means that the old list was
        // not replaced.
        exercise::Nykyinen_ajo().Pisteet.Kohtatulokset.assign(4, KohtaTulos{});
        testing_support::writeFile(eat("005.eat"), tavut);
        ASSERT_EQ(exercise::Lataa_harjoitus(exercise::Nykyinen_ajo(), QStringLiteral("005.eat")),
                  0);
        ASSERT_EQ(viestit.shown.size(), 1u);
        EXPECT_TRUE(viestit.shown[0].text.contains("voi olla varattu tai vioittunut"));
        EXPECT_EQ(exercise::Nykyinen_ajo().Ladattu_harjoitus.Viimeinen_kohta(), -1);
        EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset.size(), 4u); // no scoring started
    }
}

TEST_F(Harjoitukset, RandomlyCorruptedExerciseFilesNeverCrash) {
    const QByteArray hyvä =
        builder::exerciseFileBytes(aineisto({kohta("Eins.", "2.1"), kohta("Zwei.", "2.2")}));
    // A fixed seed gives the same 150 files in each run, so a failure can be repeated.
    QRandomGenerator rng(77);
    for (int n = 0; n < 150; ++n) {
        QByteArray x = hyvä;
        // Changes one to four bytes, since bounded(4) gives 0 to 3; m is drawn once, before the
        // loop starts. A byte may receive the value it already had, and damage inside a text may
        // go unnoticed, so both a refusal and a successful load are accepted below.
        for (int k = 0, m = 1 + static_cast<int>(rng.bounded(4)); k < m; ++k)
            x[static_cast<qsizetype>(rng.bounded(static_cast<quint32>(x.size())))] =
                static_cast<char>(rng.bounded(256));
        testing_support::writeFile(eat("008.eat"), x);
        const auto tulos =
            exercise::Lataa_harjoitus(exercise::Nykyinen_ajo(), QStringLiteral("008.eat"));
        ASSERT_TRUE(tulos == 0 || tulos == -1);
        if (tulos == -1) {
            // The expected size is worked out from the data as loaded, because a changed byte may
            // alter which items are scored. A fixed number would not hold here.
            EXPECT_EQ(
                exercise::Nykyinen_ajo().Pisteet.Kohtatulokset.size(),
                Pisteytettävien_kohtien_aiheet(exercise::Nykyinen_ajo().Ladattu_harjoitus).size());
        }
    }
}

TEST_F(Harjoitukset, ExerciseWithoutCountedItemsLoadsWithoutDividingByZero) {
    // The single item is marked as left out, so the number of scored items is 0 and only element 0
    // of the results remains. Its points have to be 0, where dividing by that number would not
    // give a usable value.
    kirjoitaEat("006.eat", aineisto({kohta("Eins.", "2.1", 1)}));
    ASSERT_EQ(exercise::Lataa_harjoitus(exercise::Nykyinen_ajo(), QStringLiteral("006.eat")), -1);
    ASSERT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset.size(), 1u);
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[0].Jäljellä_olevat_pisteet, 0.0f);
}

TEST_F(Harjoitukset, GapFillShellHandsTheBytesToItsOwner) {
    // The gap-fill engine as a test records it.
    struct Lukija : Aukkoharjoitusliitäntä {
        QByteArray saatu;
        int tyhjennetty = 0;
        // Chooses the engine's answer independently of the bytes, so one file can serve for both
        // success and refusal.
        bool onnistuu = true;
        bool Lue(const QByteArray& b) override {
            saatu = b;
            return onnistuu;
        }
        void Tyhjennä() override { ++tyhjennetty; }
    } lukija;
    exercise::Harjoitusajo& ajo = exercise::Nykyinen_ajo();
    // References, so that changes made during a load show through; copies would keep the starting
    // values.
    const QByteArray& saatu = lukija.saatu;
    const int& tyhjennetty = lukija.tyhjennetty;
    bool& onnistuu = lukija.onnistuu;

    // The number is padded to three digits: 12 becomes GER012.tht.
    EXPECT_EQ(Aukkoharjoituksen_polku(12),
              startup::Konteksti().Ohjelma_asetukset.Tehtavat + "GER012.tht");
    EXPECT_EQ(Lataa_aukkoharjoitus(ajo, 12, lukija), 0); // missing: the window tells it
    EXPECT_EQ(exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoitusperhe, 1);
    // The failed load has cleared the engine once. The count is 2 at the end of the test, so the
    // successful load and the refused one together add a single clearing.
    EXPECT_EQ(tyhjennetty, 1);
    EXPECT_TRUE(viestit.shown.empty());

    testing_support::writeFile(Aukkoharjoituksen_polku(12), "tietue");
    EXPECT_EQ(Lataa_aukkoharjoitus(ajo, 12, lukija), -1);
    // The bytes reach the engine as they are in the file; judging them is left to its Lue.
    EXPECT_EQ(saatu, "tietue");

    // The file stays the same and only the engine's answer changes. Refused bytes give a message
    // from the loader, while the missing file above gave none.
    onnistuu = false;
    EXPECT_EQ(Lataa_aukkoharjoitus(ajo, 12, lukija), 0);
    EXPECT_EQ(tyhjennetty, 2);
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_TRUE(viestit.shown[0].text.contains("GER012.tht voi olla varattu tai vioittunut"));
}

} // namespace
