/*
 * Checks how a learner's record and looks are stored, loaded at login and saved again, including
 * what happens when a file is damaged, missing, unreadable or misnamed. A test usually has
 * oppija() write a learner to the register on disk, spoils one file or entry, calls
 * Lataa_oppilastiedot() and then compares memory, disk, log and messages. Damage to the record is
 * reported in two steps: the login keeps the notice and Näytä_oppilastiedoston_ilmoitus() shows it
 * later. The session, the settings and the user state are shared by the whole program, so tests
 * set what they depend on beforehand. Katoava builds on the same fixture for records that vanish
 * for a moment or are replaced by another writer.
 */
#include "users/rekisterikiinnitys.h"

#include "builder/oppijat.h"
#include "common/fake_contracts.h"
#include "common/testing.h"
#include "exercise/aiheluettelo.h"
#include "exercise/harjoitustila.h"
#include "exercise/oppilasistunto.h"
#include "platform/files.h"
#include "platform/pause.h"
#include "platform/record.h"
#include "startup/konteksti.h"
#include "users/kayttajatila.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <clocale>
#include <utility>

#include <sys/wait.h>
#include <unistd.h>

using namespace exercise;

namespace {

// Rekisteri supplies the register on disk, its paths and its log. Added here are a learner written
// into it, a menu whose answers the test chooses and a collector that takes messages instead of a
// screen.
class Oppilastiedot : public testing_support::Rekisteri {
  protected:
    void SetUp() override { Rekisteri::SetUp(); }
    // A learner of the register, as the builder writes one, read in as at login.
    builder::Oppija oppija(const QString& nimi) {
        // The tests lean on these values: 4 sessions show that the stored record was read, and the
        // three-element arrays show growth when the menu has more exercises. Index 0 is a filler,
        // so exercise 1 has the result 75. The user file is read back at the end because
        // Datatiedoston_polku() answers for the learner held in memory. That check is an EXPECT,
        // since an ASSERT cannot be used in a function that returns a value.
        builder::Oppija o;
        o.nimi = nimi;
        o.salasana = QStringLiteral("pw");
        o.tiedot.Istuntoja = 4;
        o.tiedot.Parhaat_tulokset = {0, 75, 0};
        o.tiedot.Suorituskerrat = {0, 2, 0};
        o.tiedot.Aiheiden_vastaukset = {0, 1, 2};
        o.tiedot.Aiheiden_virheet = {0, 0, 1};
        o.tiedot.Asetukset.Painikevihjeet = 0;
        o.olemus = {QStringLiteral("perus - harmaa"), QStringLiteral("antiikin_maailma"), 0,
                    QStringLiteral("saksa 2")};
        builder::Kirjoita_oppija(rekisteri(), o);
        EXPECT_TRUE(users::Lue_käyttäjätiedosto(nimi));
        return o;
    }
    // The menu as a test gives it.
    struct Lähteet : Oppilastietojen_lähteet {
        // The highest exercise number, not a count: 2 gives result arrays of three elements, 0 to
        // 2.
        int suurin = 2;
        QStringList rivit;
        // Gives no topic code unless a test puts its own function here.
        std::function<QString(int)> koodi = [](int) { return QString(); };
        int Suurin_harjoitusnumero() const override { return suurin; }
        QStringList Päävalikon_rivit() const override { return rivit; }
        QString Pääaihekoodi(int e) const override { return koodi(e); }
    } lähteet;
    // Declared after lähteet on purpose: members are destroyed in reverse order, so the
    // installation ends while the object it points to still exists.
    testing_support::Installed<Oppilastietojen_lähteet> asennettu{
        Oppilaan_istunto().Oppilastietolähteet, lähteet};
    // A short name for the same number the menu answers with; assigning to it changes what the
    // next load sees.
    int& suurin = lähteet.suurin;
    testing_support::FakeMessages viestit;
};

// Pins the stored layout byte by byte, so that records already on disk stay readable. A change of
// field order, width or character coding fails here even if writing and reading still agree with
// each other.
TEST_F(Oppilastiedot, StoredFormSizeAndGoldenStart) {
    Oppilastietue t;
    t.Nimi = QStringLiteral("Äänekoski");
    t.Salasana = QStringLiteral("ei tallennu");
    t.Aloituspäivä = QStringLiteral("13.12.2026");
    t.Istuntoja = 0x01020304;
    // The highest number is 3, so the arrays get four elements, 0 to 3; the size sum below counts
    // on that.
    Sovita_oppilastiedot(t, 3);
    const QByteArray b = Kirjoita_oppilastietue(t);
    // Five texts, each a two-byte length and its characters: 11 for the name, 2 for the unstored
    // password, 2 for an empty text, 12 for the date and 2 for another empty text, 29 bytes in
    // all.
    const int tekstit = (2 + 9) + 2 + 2 + (2 + 10) + 2;
    // 32 bytes of numbers and three times "Oletus" with its length make 56, the same size as the
    // whole preferences block in the next test.
    const int asetukset = 32 + 3 * (2 + 6);
    // 29 + 18 + 56 bytes, then four array heads of 10 bytes, four elements in each array at 4, 4,
    // 8 and 4 bytes, and a tail of 320: 543 in total.
    EXPECT_EQ(b.size(), tekstit + 18 + asetukset + 4 * 10 + 4 * (4 + 4 + 8 + 4) + 320);
    // One byte stands for one character, Ä as C4 and ä as E4, so the length 9 counts letters. The
    // size is passed to QByteArray because the text holds a zero byte, at which a plain C string
    // would end.
    EXPECT_EQ(b.left(11), QByteArray("\x09\x00\xC4\xE4nekoski", 11));
    EXPECT_EQ(b.mid(11, 6), QByteArray("\x00\x00\x00\x00\x0A\x00", 6)); // no password stored
    // The session count opens the fixed part and is stored lowest byte first: 0x01020304 becomes
    // 04 03 02 01.
    EXPECT_EQ(b.mid(tekstit, 4), QByteArray("\x04\x03\x02\x01", 4));
    // First dynamic array: one dimension, 4 elements, lower bound 0.
    EXPECT_EQ(b.mid(tekstit + 18 + asetukset, 10),
              QByteArray("\x01\x00\x04\x00\x00\x00\x00\x00\x00\x00", 10));
    // Reading and writing again must give the same bytes, which also covers the fields not
    // compared one by one.
    const Oppilastietue takaisin = Lue_oppilastietue(b);
    EXPECT_EQ(takaisin.Nimi, t.Nimi);
    EXPECT_TRUE(takaisin.Salasana.isEmpty());
    EXPECT_EQ(takaisin.Parhaat_tulokset.size(), 4u);
    EXPECT_EQ(Kirjoita_oppilastietue(takaisin), b);
}

// The stored form of the default preferences, and the table from a choice to its display code.
TEST_F(Oppilastiedot, PreferencesStoredFormAndDefaults) {
    // A value other than the default goes in first, so the test fails if setting the defaults
    // leaves the field alone.
    startup::Konteksti().Käyttäjäasetukset.Painikevihjeet = 0;
    startup::Aseta_oletusasetukset();
    platform::RecordWriter w;
    startup::Kirjoita_käyttäjäasetukset(w, startup::Konteksti().Käyttäjäasetukset);
    // Numbers take two bytes, lowest first, and a text has its length before it. The count 56 is
    // given because the data is full of zero bytes.
    const QByteArray odotettu(
        "\x01\x00\x01\x00\x01\x00\x02\x00\x01\x00\x01\x00\x01\x00\x01\x00\x01\x00"
        "\x00\x00\x00\x00\x01\x00\x04\x00"
        "\x06\x00Oletus\x06\x00Oletus"
        "\x00\x00\x01\x00\x01\x00"
        "\x06\x00Oletus",
        56);
    EXPECT_EQ(w.data(), odotettu);
    struct Tapaus {
        std::int16_t valinta;
        int koodi;
    };
    // Choice 4 maps to code 0, so 0 is a real answer. A choice outside 0 to 5 therefore gives an
    // empty optional rather than a zero.
    for (const Tapaus& t :
         {Tapaus{0, 1}, Tapaus{1, 5}, Tapaus{2, 6}, Tapaus{3, 8}, Tapaus{4, 0}, Tapaus{5, 10}})
        EXPECT_EQ(startup::Tuloksen_näyttökoodi(t.valinta), t.koodi) << t.valinta;
    EXPECT_FALSE(startup::Tuloksen_näyttökoodi(6).has_value());
    EXPECT_FALSE(startup::Tuloksen_näyttökoodi(-1).has_value());
}

// Whatever the bytes, the reader may end in two ways: it returns a record or throws RecordError.
// Another exception or a crash fails the test.
TEST_F(Oppilastiedot, DamagedRecordsNeverCrashTheReader) {
    Oppilastietue t;
    t.Nimi = QStringLiteral("X");
    Sovita_oppilastiedot(t, 5);
    const QByteArray hyvä = Kirjoita_oppilastietue(t);
    // Huge counts and wrong ranks are refused before anything is allocated.
    QByteArray suuri = hyvä;
    // Where the first array head starts: 3 bytes for the name "X", 8 for four empty texts, 18
    // fixed bytes and 56 of preferences, so offset 85. The head is a two-byte rank, a four-byte
    // count and a four-byte lower bound.
    const int taulukko = 2 + 1 + 2 * 4 + 18 + 56;
    // Lowest and highest byte of the count: 6 elements (06 00 00 00) become FF 00 00 7F, about 2.1
    // billion. The sign bit stays clear, so a test for negative counts alone would let it through.
    suuri[taulukko + 2] = '\xFF';
    suuri[taulukko + 5] = '\x7F';
    EXPECT_THROW(Lue_oppilastietue(suuri), platform::RecordError);
    QByteArray arvo = hyvä;
    // Rank 2 where one dimension is expected.
    arvo[taulukko] = 2;
    EXPECT_THROW(Lue_oppilastietue(arvo), platform::RecordError);
    // A fixed seed gives the same 3000 damaged records in each run, so a failure can be repeated.
    QRandomGenerator rng(7);
    for (int i = 0; i < 3000; ++i) {
        QByteArray b = hyvä;
        // The limit is drawn anew on each pass, so a record gets from one to five changed bytes.
        for (int m = 0; m < 1 + static_cast<int>(rng.bounded(5)); ++m)
            b[static_cast<qsizetype>(rng.bounded(static_cast<int>(b.size())))] =
                static_cast<char>(rng.bounded(256));
        // About one record in three is also cut short, down to no bytes at all in the extreme
        // case.
        if (rng.bounded(3) == 0) b.truncate(rng.bounded(static_cast<int>(b.size())));
        try {
            (void)Lue_oppilastietue(b);
        } catch (const platform::RecordError&) {
        }
    }
}

// One double holds the whole result and three parts. After the point come three digits for each
// part, in tenths, and a closing 1: 57.5730000001 is whole 57, part 1 at 57.3, parts 2 and 3
// empty. That takes twelve significant digits, more than a float can keep.
TEST_F(Oppilastiedot, PackedPartResults) {
    Oppilaan_istunto().Oppilaan_tiedot().Parhaat_tulokset.assign(6, 0.0);
    EXPECT_EQ(Osatulosteksti(0), QStringLiteral("0.0000000001"));
    // The part is merged into the value stored for exercise 5, and the result is returned, not
    // stored. The test has to assign it before the next part is added.
    double v = Oppilaan_istunto().Koodaa_osatulos(57.3f, 5, 1);
    EXPECT_EQ(Osatulosteksti(v), QStringLiteral("57.5730000001"));
    Oppilaan_istunto().Oppilaan_tiedot().Parhaat_tulokset[5] = v;
    // The whole is the mean of the parts done so far, not of three: (57.3 + 100) / 2 = 78.65,
    // rounded to 79. A full 100 is written as the digits "100", which would otherwise mean 10.0.
    v = Oppilaan_istunto().Koodaa_osatulos(100.0f, 5, 2);
    EXPECT_EQ(Osatulosteksti(v), QStringLiteral("79.5731000001"));
    Oppilaan_istunto().Oppilaan_tiedot().Parhaat_tulokset[5] = v;
    EXPECT_FLOAT_EQ(Oppilaan_istunto().Pura_osatulos(5, 0), 79);
    EXPECT_FLOAT_EQ(Oppilaan_istunto().Pura_osatulos(5, 1), 57.3f);
    EXPECT_FLOAT_EQ(Oppilaan_istunto().Pura_osatulos(5, 2), 100);
    EXPECT_FLOAT_EQ(Oppilaan_istunto().Pura_osatulos(5, 3), 0);
    // Part 4 does not exist, and asking for it gives 0 just as the empty part 3 does.
    EXPECT_FLOAT_EQ(Oppilaan_istunto().Pura_osatulos(5, 4), 0);
    // A perfect part is kept when the same part scores less later.
    EXPECT_EQ(Osatulosteksti(Oppilaan_istunto().Koodaa_osatulos(40.0f, 5, 2)),
              QStringLiteral("79.5731000001"));
    // 10.0 is stored as "101" and read back as 10.1.
    Oppilaan_istunto().Oppilaan_tiedot().Parhaat_tulokset[4] =
        Oppilaan_istunto().Koodaa_osatulos(10.0f, 4, 3);
    // Part 3 fills the last three digits before the closing 1. The digits "100" already mean a
    // perfect part, so 10.0 gives up a tenth to stay apart from it.
    EXPECT_EQ(Osatulosteksti(Oppilaan_istunto().Oppilaan_tiedot().Parhaat_tulokset[4]),
              QStringLiteral("10.0000001011"));
    EXPECT_FLOAT_EQ(Oppilaan_istunto().Pura_osatulos(4, 3), 10.1f);
    // The whole rounds halves to even.
    Oppilaan_istunto().Oppilaan_tiedot().Parhaat_tulokset[3] =
        Oppilaan_istunto().Koodaa_osatulos(57.0f, 3, 1);
    // The mean 57.5 goes up to 58, while 56.5 below goes down to 56. Plain rounding up of halves
    // would give 57 there.
    EXPECT_EQ(Osatulosteksti(Oppilaan_istunto().Koodaa_osatulos(58.0f, 3, 2)),
              QStringLiteral("58.5705800001"));
    Oppilaan_istunto().Oppilaan_tiedot().Parhaat_tulokset[2] =
        Oppilaan_istunto().Koodaa_osatulos(56.0f, 2, 1);
    EXPECT_EQ(Osatulosteksti(Oppilaan_istunto().Koodaa_osatulos(57.0f, 2, 2)),
              QStringLiteral("56.5605700001"));
    // A plain whole result reads as a whole with no parts.
    Oppilaan_istunto().Oppilaan_tiedot().Parhaat_tulokset[1] = 64;
    // A value without packed digits has no closing 1 and must not be taken for one with parts.
    EXPECT_FLOAT_EQ(Oppilaan_istunto().Pura_osatulos(1, 0), 64);
    EXPECT_FLOAT_EQ(Oppilaan_istunto().Pura_osatulos(1, 1), 0);
}

// Finnish writes a decimal comma. Packing goes through digits of text, so a number formatted by
// the locale would break both the stored value and its reading.
TEST_F(Oppilastiedot, PackingIgnoresTheProcessLocale) {
    const char* vanha = std::setlocale(LC_NUMERIC, nullptr);
    // The text is copied because the pointer from setlocale may no longer be valid after the next
    // call.
    const std::string talteen = vanha ? vanha : "C";
    std::setlocale(LC_NUMERIC, "fi_FI.UTF-8");
    QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
    Oppilaan_istunto().Oppilaan_tiedot().Parhaat_tulokset.assign(2, 0.0);
    EXPECT_EQ(Osatulosteksti(Oppilaan_istunto().Koodaa_osatulos(57.3f, 1, 1)),
              QStringLiteral("57.5730000001"));
    // Both locales belong to the whole process and would follow into later tests. The check above
    // is an EXPECT, which does not leave the function, so these lines are reached even when it
    // fails.
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_NUMERIC, talteen.c_str());
}

// Rows count from 1 and the first match wins, so the second VERB in row 3 is not found. Case
// matters, and 0 means no such row.
TEST_F(Oppilastiedot, MainTopicRowsAndAverages) {
    lähteet.rivit = {QStringLiteral("VERB"), QStringLiteral("NOMEN"), QStringLiteral("VERB")};
    EXPECT_EQ(Oppilaan_istunto().Hae_aiherivi(QStringLiteral("VERB")), 1);
    EXPECT_EQ(Oppilaan_istunto().Hae_aiherivi(QStringLiteral("NOMEN")), 2);
    EXPECT_EQ(Oppilaan_istunto().Hae_aiherivi(QStringLiteral("verb")), 0);
    lähteet.koodi = [](int e) {
        return e <= 2   ? QStringLiteral("VERB")
               : e == 3 ? QStringLiteral("NOMEN")
                        : QStringLiteral("MUU");
    };
    auto& t = Oppilaan_istunto().Oppilaan_tiedot();
    // Exercises 1 and 2 go to row 1: (80 + 60) / 2 = 70. Exercise 3 gives row 2 its 50. The 90 of
    // exercise 4 belongs to MUU, which has no row, and is left out. Exercise 3 counts even though
    // the menu's highest number is 2 here.
    t.Parhaat_tulokset = {0, 80, 60, 50, 90};
    t.Suorituskerrat = {0, 1, 1, 1, 1};
    t.Pääaihesuoritukset[1] = 2; // row 2 has no completions: keeps the sum
    Oppilaan_istunto().Laske_aiheiden_keskiarvot();
    EXPECT_FLOAT_EQ(t.Pääaihekeskiarvot[1], 70);
    EXPECT_FLOAT_EQ(t.Pääaihekeskiarvot[2], 50);
    // The repeated VERB row gets nothing, because its exercises were counted in row 1.
    EXPECT_FLOAT_EQ(t.Pääaihekeskiarvot[3], 0);
}

// The stored arrays have three elements, but the program now has more exercises and topics.
// Loading must lengthen them and keep the old values at their places.
TEST_F(Oppilastiedot, ArraysGrowWithTheExerciseTableAndTopicIndex) {
    oppija(QStringLiteral("Kasvava"));
    suurin = 6;
    Harjoitusten_tila().Aiheluettelo.assign(10, Aihe{});
    ASSERT_TRUE(
        Oppilaan_istunto().Lataa_oppilastiedot(QStringLiteral("Kasvava"), QStringLiteral("pw")));
    const auto& t = Oppilaan_istunto().Oppilaan_tiedot();
    // Exercises are numbered to 6, so there are seven elements; the topic arrays below take the
    // size of the topic index itself, 10.
    ASSERT_EQ(t.Parhaat_tulokset.size(), 7u);
    EXPECT_EQ(t.Suorituskerrat.size(), 7u);
    EXPECT_EQ(t.Aiheiden_vastaukset.size(), 10u);
    ASSERT_EQ(t.Aiheiden_virheet.size(), 10u);
    EXPECT_DOUBLE_EQ(t.Parhaat_tulokset[1], 75);
    EXPECT_EQ(t.Aiheiden_virheet[2], 1);
    // The topic index is shared by the program, and a full one left here would change the array
    // sizes in later loads.
    Harjoitusten_tila().Aiheluettelo.clear();
}

// One login must fill several places: the session's record, name, password and start time, the
// preferences, and the looks with the path of their file.
TEST_F(Oppilastiedot, LoadOfAKnownLearner) {
    oppija(QStringLiteral("Tuttu Oppilas"));
    // Sound switched off for the program must show in the learner's preferences after the login as
    // well.
    startup::Konteksti().Ohjelma_asetukset.Ääni = 0;
    ASSERT_TRUE(Oppilaan_istunto().Lataa_oppilastiedot(QStringLiteral("Tuttu Oppilas"),
                                                       QStringLiteral("pw")));
    EXPECT_EQ(Oppilaan_istunto().Oppilaan_tiedot().Istuntoja, 4);
    EXPECT_EQ(Oppilaan_istunto().Oppilaan_nimi(), QStringLiteral("Tuttu Oppilas"));
    EXPECT_EQ(Oppilaan_istunto().Oppilaan_salasana(), QStringLiteral("pw"));
    EXPECT_EQ(startup::Konteksti().Käyttäjäasetukset.Painikevihjeet, 0);
    EXPECT_EQ(startup::Konteksti().Käyttäjäasetukset.Äänet_käytössä, 0);
    EXPECT_EQ(users::Käyttäjien_tila().Olemusasetukset.Teema, QStringLiteral("antiikin_maailma"));
    EXPECT_EQ(users::Käyttäjien_tila().Olemusasetukset.Vaalennus, 0);
    EXPECT_EQ(users::Käyttäjien_tila().KäyttäjäTiedosto, users::Datatiedoston_polku(0));
    EXPECT_EQ(Oppilaan_istunto().Aloitusaika(), QStringLiteral("14:05:09"));
    EXPECT_TRUE(viestit.shown.empty());
}

// The learner has an entry in memory but no record on disk. The login makes both files and says
// nothing, as nothing was lost.
TEST_F(Oppilastiedot, NewLearnerWithoutADataFile) {
    users::Alusta_käyttäjätiedot(QStringLiteral("Uusi"), QStringLiteral("pw"));
    ASSERT_TRUE(
        Oppilaan_istunto().Lataa_oppilastiedot(QStringLiteral("Uusi"), QStringLiteral("pw")));
    EXPECT_EQ(Oppilaan_istunto().Oppilaan_tiedot().Nimi, QStringLiteral("Uusi"));
    EXPECT_EQ(Oppilaan_istunto().Oppilaan_tiedot().Aloituspäivä, QStringLiteral("13.12.2026"));
    EXPECT_EQ(Oppilaan_istunto().Oppilaan_tiedot().Parhaat_tulokset.size(), 3u);
    EXPECT_TRUE(viestit.shown.empty());
    // The user file was written and names the saved data file.
    users::Alusta_käyttäjätiedot(QString(), QString());
    // Memory was emptied just above, so this answer comes from the disk. The lower-case name also
    // shows that the user file is found whatever the case of the letters.
    ASSERT_TRUE(users::Lue_käyttäjätiedosto(QStringLiteral("uusi")));
    QByteArray tavut;
    ASSERT_TRUE(platform::readWholeFile(users::Datatiedoston_polku(2), tavut));
    EXPECT_EQ(Lue_oppilastietue(tavut).Nimi, QStringLiteral("Uusi"));
    EXPECT_TRUE(users::Tarkista_tunnukset(QStringLiteral("Uusi"), QStringLiteral("pw")));
}

// With no name typed and nobody in memory, the learner "Oletus" is made, user file included.
TEST_F(Oppilastiedot, EmptyBoxesAndNoDataFileMakeOletus) {
    users::Alusta_käyttäjätiedot(QString(), QString());
    ASSERT_TRUE(Oppilaan_istunto().Lataa_oppilastiedot(QString(), QString()));
    EXPECT_EQ(Oppilaan_istunto().Oppilaan_tiedot().Nimi, QStringLiteral("Oletus"));
    EXPECT_TRUE(QFileInfo::exists(users::Käyttäjätiedoston_polku(QStringLiteral("Oletus"))));
}

// With the register off, the typed name is not used and the learner is "Oletus". The login still
// succeeds, keeps the preferences in use and leaves the register folder empty.
TEST_F(Oppilastiedot, RegisterOffWritesNothing) {
    startup::Konteksti().Ohjelma_asetukset.Rekisteri = 0;
    startup::Konteksti().Käyttäjäasetukset.Painikevihjeet = 0;
    ASSERT_TRUE(
        Oppilaan_istunto().Lataa_oppilastiedot(QStringLiteral("Joku"), QStringLiteral("pw")));
    EXPECT_EQ(Oppilaan_istunto().Oppilaan_tiedot().Nimi, QStringLiteral("Oletus"));
    EXPECT_EQ(startup::Konteksti().Käyttäjäasetukset.Painikevihjeet, 0);
    EXPECT_TRUE(QDir(rekisteri()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(Oppilastiedot, DamagedRecordIsKeptAsideAndTheLearnerToldAfterTheLogin) {
    oppija(QStringLiteral("Vaurio"));
    // The learner's own looks, kept in a file of their own that is intact.
    users::Olemusasetukset_t omat;
    // Values of the learner's own, with the looks in memory cleared afterwards. Finding "vuoret"
    // after the login then proves that the file was read in spite of the damaged record.
    omat.Valikkotausta = QStringLiteral("vuoret");
    omat.Palkki = QStringLiteral("harmaa");
    omat.Teema = QStringLiteral("ruskea");
    const QString olemuspolku = users::Datatiedoston_polku(0);
    testing_support::writeFile(olemuspolku, users::Kirjoita_olemusasetukset(omat));
    const QByteArray olemus = lue(olemuspolku);
    users::Käyttäjien_tila().Olemusasetukset = users::Olemusasetukset_t{};

    const QString polku = users::Datatiedoston_polku(2);
    const QByteArray hyvä = lue(polku);
    // Half a record still starts with a good name, so the damage shows only when a later field
    // runs out of bytes.
    const QByteArray vaurioitunut = hyvä.left(hyvä.size() / 2);
    testing_support::writeFile(polku, vaurioitunut);
    ASSERT_TRUE(
        Oppilaan_istunto().Lataa_oppilastiedot(QStringLiteral("Vaurio"), QStringLiteral("pw")));
    // Loading runs while the password is typed: nothing is shown yet.
    EXPECT_TRUE(viestit.shown.empty());
    // The damaged bytes are kept beside the new record.
    const QStringList sivussa =
        QDir(QFileInfo(polku).path()).entryList({QStringLiteral("*.vioittunut")}, QDir::Files);
    // An ASSERT, because the first name in the list is used on the next line.
    ASSERT_EQ(sivussa.size(), 1);
    const QString sivuun = QFileInfo(polku).path() + u'/' + sivussa[0];
    EXPECT_EQ(lue(sivuun), vaurioitunut);
    EXPECT_EQ(Lue_oppilastietue(lue(polku)).Nimi, QStringLiteral("Vaurio"));
    // The log line names the learner; the looks file is left as it was.
    EXPECT_TRUE(loki().contains(QStringLiteral("(käyttäjä Vaurio) siirrettiin nimelle ") + sivuun))
        << loki().toStdString();
    // Its user-name column too, though no record named the learner yet.
    EXPECT_EQ(loki().split(u'\t').value(3), QStringLiteral("Vaurio"));
    EXPECT_EQ(lue(olemuspolku), olemus);
    EXPECT_EQ(users::Käyttäjien_tila().Olemusasetukset.Valikkotausta, QStringLiteral("vuoret"));

    // Once the login is done, the learner is told what was lost and where it is kept.
    Oppilaan_istunto().Näytä_oppilastiedoston_ilmoitus();
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_TRUE(viestit.shown[0].text.startsWith(
        QStringLiteral("Oppilastiedostosi oli vioittunut, eikä aiempia tuloksiasi voitu lukea.")))
        << viestit.shown[0].text.toStdString();
    EXPECT_TRUE(viestit.shown[0].text.contains(sivuun));
    EXPECT_EQ(viestit.shown[0].title, QStringLiteral("Ilmoitus"));
    EXPECT_EQ(viestit.shown[0].icon, platform::MsgIcon::Information);
    // Told once.
    Oppilaan_istunto().Näytä_oppilastiedoston_ilmoitus();
    // Showing the notice also clears it, so a second call adds no message.
    EXPECT_EQ(viestit.shown.size(), 1u);
}

// An all-empty record can be read without an error, so the reader alone does not catch it. The
// login has to look at the contents too, and the new record takes its name from the login.
TEST_F(Oppilastiedot, RecordWithNeitherNameNorDateCountsAsDamaged) {
    oppija(QStringLiteral("Tyhja"));
    const QString polku = users::Datatiedoston_polku(2);
    Oppilastietue tyhjä;
    Sovita_oppilastiedot(tyhjä, 2);
    testing_support::writeFile(polku, Kirjoita_oppilastietue(tyhjä));
    ASSERT_TRUE(
        Oppilaan_istunto().Lataa_oppilastiedot(QStringLiteral("Tyhja"), QStringLiteral("pw")));
    Oppilaan_istunto().Näytä_oppilastiedoston_ilmoitus();
    EXPECT_EQ(viestit.shown.size(), 1u);
    EXPECT_EQ(Oppilaan_istunto().Oppilaan_tiedot().Nimi, QStringLiteral("Tyhja"));
}

TEST_F(Oppilastiedot, DamagedRecordThatCannotBeReplacedStopsAfterBoundedRounds) {
    oppija(QStringLiteral("Jumi"));
    const QString polku = users::Datatiedoston_polku(2);
    // A text length of 5 with no characters after it, which cannot be read.
    testing_support::writeFile(polku, QByteArray("\x05\x00", 2));
    testing_support::FaultyWrites laite;
    // With writes refused no good record can take the place of the bad one, so trying again would
    // not end by itself. The login has to give up and return false, with two messages at the most.
    laite.refuseWrites = true;
    EXPECT_FALSE(
        Oppilaan_istunto().Lataa_oppilastiedot(QStringLiteral("Jumi"), QStringLiteral("pw")));
    Oppilaan_istunto().Näytä_oppilastiedoston_ilmoitus();
    EXPECT_LE(viestit.shown.size(), 2u);
}

TEST_F(Oppilastiedot, HostileNamesInTheUserFileNeverBecomePaths) {
    oppija(QStringLiteral("Ovela"));
    // A neighbour's file outside the learner's folder.
    const QString ulkona = tmp.path() + QStringLiteral("/ulkona.dat");
    testing_support::writeFile(ulkona, QByteArray("koskematon"));
    // The entry is changed in memory after oppija() has read it, as if the user file had named a
    // folder two levels up. The second index picks the file: 2 is the record, 0 the looks.
    users::Käyttäjien_tila().NykyinenKäyttäjä.Tiedostot[2][2] = {QStringLiteral("ulkona.dat"),
                                                                 QStringLiteral("..\\..\\")};
    ASSERT_TRUE(
        Oppilaan_istunto().Lataa_oppilastiedot(QStringLiteral("Ovela"), QStringLiteral("pw")))
        << loki().toStdString();
    EXPECT_EQ(lue(ulkona), QByteArray("koskematon"));
    users::Pura_käyttäjäindeksi();
    // The login succeeds because the bad entry is replaced by a new one inside the register, not
    // because the old path was followed.
    EXPECT_TRUE(users::Kelvollinen_kansio(
        users::Käyttäjien_tila().NykyinenKäyttäjä.Tiedostot[2][2].Kansio));
    EXPECT_TRUE(users::Datatiedoston_polku(2).startsWith(rekisteri()));
}

// An empty data file is a record that was lost (a save that failed before
// it wrote anything), never a new learner's reserved name.
TEST_F(Oppilastiedot, EmptyDataFileIsKeptAsideAndTheLearnerTold) {
    // The learner first gets a full record, so the empty file that follows is a loss and not a
    // first login.
    oppija(QStringLiteral("Tyhjä Tiedosto"));
    const QString polku = users::Datatiedoston_polku(2);
    testing_support::writeFile(polku, QByteArray());
    ASSERT_TRUE(Oppilaan_istunto().Lataa_oppilastiedot(QStringLiteral("Tyhjä Tiedosto"),
                                                       QStringLiteral("pw")));
    Oppilaan_istunto().Näytä_oppilastiedoston_ilmoitus();
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_TRUE(
        viestit.shown[0].text.startsWith(QStringLiteral("Oppilastiedostosi oli vioittunut")));
    const QStringList sivussa =
        QDir(QFileInfo(polku).path()).entryList({QStringLiteral("*.vioittunut")}, QDir::Files);
    ASSERT_EQ(sivussa.size(), 1);
    // The file set aside is empty as well, so the log line is what tells how it came to be there.
    EXPECT_TRUE(lue(QFileInfo(polku).path() + u'/' + sivussa[0]).isEmpty());
    EXPECT_TRUE(loki().contains(QStringLiteral("Tyhjä oppilastiedosto ") + polku));
    EXPECT_EQ(Lue_oppilastietue(lue(polku)).Nimi, QStringLiteral("Tyhjä Tiedosto"));
}

// A read error is not damage: nothing replaces the file, the learner is told
// and this session saves nothing.
TEST_F(Oppilastiedot, UnreadableOrLinkedDataFileIsNeverReplaced) {
    struct Tapaus {
        bool linkki; // else a read error
    };
    for (const Tapaus t : {Tapaus{false}, Tapaus{true}}) {
        // The fixture and its messages last through both rounds, and the count below must be of
        // this round alone.
        viestit.shown.clear();
        const QString nimi = t.linkki ? QStringLiteral("Linkki") : QStringLiteral("Lukuvirhe");
        oppija(nimi);
        const QString polku = users::Datatiedoston_polku(2);
        QString tarkkailtava = polku;
        testing_support::FileFaultScript viat;
        if (t.linkki) {
            // Another learner's record, reached through a planted link.
            tarkkailtava = tmp.path() + QStringLiteral("/toisen.dat");
            // The record moves out of the register and a link takes its place. Following the link
            // would read a perfectly good record, so the login has to refuse the link itself.
            QFile::rename(polku, tarkkailtava);
            ASSERT_TRUE(QFile::link(tarkkailtava, polku));
        } else {
            viat.fail(platform::FileStep::Read, polku, EIO);
        }
        const QByteArray ennen = lue(tarkkailtava);
        EXPECT_FALSE(Oppilaan_istunto().Lataa_oppilastiedot(nimi, QStringLiteral("pw")))
            << t.linkki;
        Oppilaan_istunto().Näytä_oppilastiedoston_ilmoitus();
        ASSERT_EQ(viestit.shown.size(), 1u) << t.linkki;
        EXPECT_TRUE(viestit.shown[0].text.contains(QStringLiteral("ei voitu lukea")));
        EXPECT_TRUE(Oppilaan_istunto().Tallennus_estetty());
        // No record of the learner is in use: the save has nothing to write.
        EXPECT_TRUE(startup::Tallenna_oppilastiedot(exercise::Oppilaan_istunto())) << t.linkki;
        EXPECT_EQ(lue(tarkkailtava), ennen) << t.linkki;
        // In the link round the link must still be there: a save that renamed a new file over it
        // would leave an ordinary file and pass the check of the bytes.
        EXPECT_EQ(QFileInfo(polku).isSymLink(), t.linkki);
    }
}

// A looks entry of the user file that is missing or could lead outside the
// register is replaced, as the data file's entry is: saves then succeed.
TEST_F(Oppilastiedot, BadLooksEntryIsRepairedOnce) {
    struct Tapaus {
        const char* tiedosto;
        const char* kansio;
        bool lokiin;
    };
    // The first entry leads out by its name, the second by its folder. The third is merely
    // missing, which is repaired without a log line.
    const Tapaus tapaukset[] = {
        {"../../ulkona.dat", "Saksa0\\", true},
        {"ABC.DEF", "..\\", true},
        {"", "", false},
    };
    int n = 0;
    for (const Tapaus& t : tapaukset) {
        const QString nimi = QStringLiteral("Olemus ") + QChar(u'A' + n++);
        oppija(nimi);
        // The log is removed before each round, so a line from an earlier learner cannot satisfy
        // the checks.
        QFile::remove(rekisteri() + QStringLiteral("virheet.log"));
        users::Käyttäjien_tila().NykyinenKäyttäjä.Tiedostot[2][0] = {QString::fromUtf8(t.tiedosto),
                                                                     QString::fromUtf8(t.kansio)};
        const auto ennen = users::Käyttäjien_tila().Olemusasetukset;
        ASSERT_TRUE(Oppilaan_istunto().Lataa_oppilastiedot(nimi, QStringLiteral("pw")))
            << t.tiedosto;
        // The repair of the looks entry must not cost the learner the record: the 4 sessions are
        // still there.
        EXPECT_EQ(Oppilaan_istunto().Oppilaan_tiedot().Istuntoja, 4) << t.tiedosto;
        EXPECT_EQ(users::Käyttäjien_tila().Olemusasetukset.Teema, ennen.Teema) << t.tiedosto;
        EXPECT_EQ(loki().contains(QStringLiteral("olemustiedoston nimi on virheellinen")), t.lokiin)
            << t.tiedosto;
        ASSERT_TRUE(startup::Tallenna_oppilastiedot(exercise::Oppilaan_istunto())) << t.tiedosto;
        EXPECT_FALSE(loki().contains(QStringLiteral("Virhe oppilastietojen tallennuksessa")))
            << t.tiedosto;
        // The user file names the new looks file, which the save wrote.
        users::Alusta_käyttäjätiedot(QString(), QString());
        ASSERT_TRUE(users::Lue_käyttäjätiedosto(nimi));
        const QString olemus = users::Datatiedoston_polku(0);
        ASSERT_FALSE(olemus.isEmpty()) << t.tiedosto;
        EXPECT_EQ(users::Lue_olemusasetukset(lue(olemus)).Teema, ennen.Teema) << t.tiedosto;
    }
    // From the learner's folder in the register, the first entry's name climbs to this place.
    // Neither the logins nor the saves may have made a file here.
    EXPECT_FALSE(QFileInfo::exists(tmp.path() + QStringLiteral("/ulkona.dat")));
}

// An empty or damaged looks file is kept aside; the learner is told once,
// and only then do the default looks take the place of the chosen ones.
TEST_F(Oppilastiedot, DamagedLooksFileIsToldOnceBeforeTheDefaults) {
    // Empty, and a name longer than the bytes that follow.
    const QByteArray sisällöt[] = {QByteArray(), QByteArray::fromHex("0500") + "ab"};
    int n = 0;
    for (const QByteArray& sisältö : sisällöt) {
        const QString nimi = QStringLiteral("Olemus ") + QChar(u'A' + n++);
        oppija(nimi);
        const QString olemus = users::Datatiedoston_polku(0);
        testing_support::writeFile(olemus, sisältö);
        // Values unlike the defaults, an empty theme and 1, so that the moment of the change can
        // be seen.
        users::Käyttäjien_tila().Olemusasetukset.Teema = QStringLiteral("käytössä");
        users::Käyttäjien_tila().Olemusasetukset.Vaalennus = 0;
        // What the learner had in use when the message came.
        struct Muistava : testing_support::FakeMessages {
            platform::MsgResult show(const QString& teksti, const QString& otsikko,
                                     platform::MsgButtons napit, platform::MsgIcon kuva) override {
                // The theme is noted before the message is passed on, which shows the state at the
                // time of telling. The messages of this round arrive here and not in the fixture's
                // viestit.
                teemaViestissä << users::Käyttäjien_tila().Olemusasetukset.Teema;
                return FakeMessages::show(teksti, otsikko, napit, kuva);
            }
            QStringList teemaViestissä;
        } muistava;
        ASSERT_TRUE(Oppilaan_istunto().Lataa_oppilastiedot(nimi, QStringLiteral("pw"))) << n;
        // Damaged looks are told during the login itself, while a damaged record waits for
        // Näytä_oppilastiedoston_ilmoitus().
        ASSERT_EQ(muistava.shown.size(), 1u) << n;
        EXPECT_TRUE(muistava.shown[0].text.contains(olemus)) << n;
        EXPECT_EQ(muistava.shown[0].title, QStringLiteral("Ilmoitus"));
        EXPECT_EQ(muistava.teemaViestissä, QStringList{QStringLiteral("käytössä")}) << n;
        EXPECT_EQ(users::Käyttäjien_tila().Olemusasetukset.Teema, QString()) << n;
        EXPECT_EQ(users::Käyttäjien_tila().Olemusasetukset.Vaalennus, 1) << n;
        EXPECT_TRUE(loki().contains(QStringLiteral("Vioittunut olemustiedosto ") + olemus));
        // The bad file is gone from its own path, which is why the second login finds nothing to
        // complain of. The save further down then writes the defaults there.
        EXPECT_FALSE(QFileInfo::exists(olemus));
        // The next login finds no file: nothing more to tell.
        ASSERT_TRUE(Oppilaan_istunto().Lataa_oppilastiedot(nimi, QStringLiteral("pw")));
        EXPECT_EQ(muistava.shown.size(), 1u) << n;
        ASSERT_TRUE(startup::Tallenna_oppilastiedot(exercise::Oppilaan_istunto()));
        EXPECT_EQ(users::Lue_olemusasetukset(lue(olemus)).Vaalennus, 1) << n;
    }
}

TEST_F(Oppilastiedot, LeftoverTemporaryFileDoesNotHideTheRecord) {
    oppija(QStringLiteral("Kaatuminen"));
    const QString polku = users::Datatiedoston_polku(2);
    // A crash between writing and renaming leaves the temporary file behind.
    const QString jäänne = polku + QStringLiteral(".tmp~") + platform::temporaryFileWriter() +
                           QStringLiteral("~aB3xYz");
    testing_support::writeFile(jäänne, QByteArray("\x07\x00Kes", 5));
    ASSERT_TRUE(
        Oppilaan_istunto().Lataa_oppilastiedot(QStringLiteral("Kaatuminen"), QStringLiteral("pw")));
    EXPECT_EQ(Oppilaan_istunto().Oppilaan_tiedot().Istuntoja, 4);
    EXPECT_TRUE(viestit.shown.empty());
    EXPECT_TRUE(startup::Tallenna_oppilastiedot(exercise::Oppilaan_istunto()));
    EXPECT_EQ(Lue_oppilastietue(lue(polku)).Istuntoja, 4);
    // The save removed the leftover copy of its own.
    EXPECT_FALSE(QFileInfo::exists(jäänne));
}

// A read error at login is no damage: the looks file may still hold the
// learner's looks, so the saves keep it until the learner changes the looks.
TEST_F(Oppilastiedot, UnreadableLooksFileIsKeptUntilTheLooksChange) {
    oppija(QStringLiteral("Lukematon"));
    const QString olemus = users::Datatiedoston_polku(0);
    const QByteArray tallessa = lue(olemus);
    users::Käyttäjien_tila().Olemusasetukset.Teema = QStringLiteral("käytössä");
    {
        testing_support::FileFaultScript viat;
        viat.fail(platform::FileStep::Read, olemus, EIO);
        ASSERT_TRUE(Oppilaan_istunto().Lataa_oppilastiedot(QStringLiteral("Lukematon"),
                                                           QStringLiteral("pw")));
    }
    EXPECT_EQ(users::Käyttäjien_tila().Olemusasetukset.Teema, QStringLiteral("käytössä"));
    EXPECT_TRUE(loki().contains(QStringLiteral("Olemustiedostoa ") + olemus));
    ASSERT_TRUE(startup::Tallenna_oppilastiedot(exercise::Oppilaan_istunto()));
    // The looks in memory may not be the learner's own, so an unchanged state is not written over
    // the stored one, though the save as a whole succeeds.
    EXPECT_EQ(lue(olemus), tallessa);
    users::Käyttäjien_tila().Olemusasetukset.Teema = QStringLiteral("uusi");
    ASSERT_TRUE(startup::Tallenna_oppilastiedot(exercise::Oppilaan_istunto()));
    EXPECT_EQ(users::Lue_olemusasetukset(lue(olemus)).Teema, QStringLiteral("uusi"));
}

} // namespace

namespace {

// The learner's record with 222 help uses, written as the builder writes it.
class Katoava : public Oppilastiedot {
  protected:
    void SetUp() override {
        Oppilastiedot::SetUp();
        builder::Oppija o = oppija(QStringLiteral("Verkko"));
        o.tiedot.Apukerrat = 222;
        builder::Kirjoita_oppija(rekisteri(), o);
        // The learner is written a second time with the new count, so the user file is read again
        // before the path is asked for.
        ASSERT_TRUE(users::Lue_käyttäjätiedosto(o.nimi));
        polku = users::Datatiedoston_polku(2);
        ennen = lue(polku);
    }
    // Names of the files set aside as damaged beside the record; a passing "not found" must leave
    // this empty.
    QStringList sivussa() const {
        return QDir(QFileInfo(polku).path())
            .entryList({QStringLiteral("*.vioittunut")}, QDir::Files);
    }
    QString polku;
    // The record's bytes as written, for comparing with the file later and for putting it back.
    QByteArray ennen;
};

} // namespace

// While another machine replaces the file by rename, a network share can say
// "not found" for a moment: the login asks again and loads the record.
TEST_F(Katoava, ATransientNotFoundNeverReplacesTheRecord) {
    // Five failures are the most the login outlasts: one first try and five repeats, of which the
    // sixth open succeeds.
    for (const int kertaa : {1, 3, 5}) {
        SCOPED_TRACE(kertaa);
        // The record from the round before is dropped, so the 222 below can come only from this
        // login.
        Nollaa_oppilastiedot();
        testing_support::FileFaultScript viat;
        viat.fail(platform::FileStep::Open, polku, ENOENT, kertaa);
        ASSERT_TRUE(
            Oppilaan_istunto().Lataa_oppilastiedot(QStringLiteral("Verkko"), QStringLiteral("pw")));
        // Shows that the login really ran into each planned failure and did not get the record
        // some other way.
        EXPECT_EQ(viat.failures, kertaa);
        EXPECT_EQ(Oppilaan_istunto().Oppilaan_tiedot().Apukerrat, 222);
        EXPECT_EQ(lue(polku), ennen);
        EXPECT_TRUE(sivussa().isEmpty());
        EXPECT_TRUE(loki().isEmpty()) << loki().toStdString();
        EXPECT_TRUE(Oppilaan_istunto().Oppilastiedoston_ilmoitus().Teksti.isEmpty());
    }
}

// The record's "not found" is asked again after short waits that go through
// the program's pause (the windows stay painted, no real time passes here):
// a record that comes back meanwhile is read, one that stays away is made
// anew after the last wait.
TEST_F(Katoava, TheWaitsForAMissingRecordGoThroughThePause) {
    struct Tauko : platform::Pause {
        std::vector<std::int32_t> waits;
        int palaa = 0; // the wait after which the file is back (0: never)
        QString polku;
        QByteArray tavut;
        void wait(std::int32_t ms) override {
            // The wait is noted first, so the size of the list is the number of the current wait,
            // counted from 1. The file comes back during that wait and is found by the open after
            // it.
            waits.push_back(ms);
            if (int(waits.size()) == palaa) testing_support::writeFile(polku, tavut);
        }
    };
    struct Tapaus {
        int palaa;
        std::vector<std::int32_t> odotukset;
        std::int32_t apukerrat;
    };
    // Back in the third wait means waits of 10, 20 and 40 and then a good read. A file that stays
    // away costs 10 + 20 + 40 + 80 + 100 = 250 ms and ends in a new record with 0 help uses.
    for (const Tapaus& t : {Tapaus{1, {10}, 222}, Tapaus{3, {10, 20, 40}, 222},
                            Tapaus{0, {10, 20, 40, 80, 100}, 0}}) {
        SCOPED_TRACE(t.palaa);
        Nollaa_oppilastiedot();
        ASSERT_TRUE(QFile::remove(polku));
        Tauko tauko;
        tauko.palaa = t.palaa;
        tauko.polku = polku;
        tauko.tavut = ennen;
        platform::setPause(&tauko);
        // The result is kept in a variable so that the pause is unset before the ASSERT: a failure
        // there leaves the function, and the program would keep a pointer to a destroyed object.
        const bool ladattu =
            Oppilaan_istunto().Lataa_oppilastiedot(QStringLiteral("Verkko"), QStringLiteral("pw"));
        platform::setPause(nullptr);
        ASSERT_TRUE(ladattu);
        EXPECT_EQ(tauko.waits, t.odotukset);
        EXPECT_EQ(Oppilaan_istunto().Oppilaan_tiedot().Apukerrat, t.apukerrat);
        if (t.palaa != 0) {
            EXPECT_EQ(lue(polku), ennen);
        }
        // The next round begins by removing this file, and the last case has left a new record in
        // its place.
        testing_support::writeFile(polku, ennen);
    }
}

// Logins race a second copy that saves the same learner over and over; each
// login's first open of the record fails as on the share. No login loses a
// help use, and the file always holds the learner's record.
TEST_F(Katoava, LoginsRacingSavesOfTheSameLearnerLoseNothing) {
    // The child process plays the other copy. It makes no test checks of its own and reports
    // through its exit status.
    const pid_t tallentaja = ::fork();
    ASSERT_GE(tallentaja, 0);
    if (tallentaja == 0) {
        int epäonnistui = 0;
        for (int n = 0; n < 400; ++n)
            if (!platform::writeFileAtomically(polku, ennen, platform::FileAccess::Learner))
                ++epäonnistui;
        ::_exit(epäonnistui > 255 ? 255 : epäonnistui);
    }
    for (int kirjautuminen = 0; kirjautuminen < 40; ++kirjautuminen) {
        SCOPED_TRACE(kirjautuminen);
        Nollaa_oppilastiedot();
        // Set up after the fork, so the planned failure hits the logins and not the child's saves.
        testing_support::FileFaultScript viat;
        viat.fail(platform::FileStep::Open, polku, ENOENT, 1);
        ASSERT_TRUE(
            Oppilaan_istunto().Lataa_oppilastiedot(QStringLiteral("Verkko"), QStringLiteral("pw")));
        // The child writes the same bytes over and over, so whichever version a login meets has
        // 222 help uses. Another number means a torn read or a record made anew.
        EXPECT_EQ(Oppilaan_istunto().Oppilaan_tiedot().Apukerrat, 222);
    }
    int tila = 0;
    // The child has to be finished before the last checks, or the file could still be changing
    // under them. Its status 0 means that none of the 400 saves failed.
    ASSERT_EQ(::waitpid(tallentaja, &tila, 0), tallentaja);
    EXPECT_TRUE(WIFEXITED(tila) && WEXITSTATUS(tila) == 0);
    EXPECT_EQ(lue(polku), ennen);
    EXPECT_TRUE(sivussa().isEmpty());
    EXPECT_TRUE(loki().isEmpty()) << loki().toStdString();
}

// A record still missing after the retries gets a new file only where none
// is: one that another machine's save puts there meanwhile is read instead.
TEST_F(Katoava, AMissingRecordIsMadeOnlyWhereNoneIs) {
    struct Ilmestyy : platform::FileFaults {
        QString kohde;
        QByteArray tavut;
        int fault(platform::FileStep step, const QString& p) override {
            // Acts at the moment the new record is about to be renamed into place, the narrowest
            // gap another machine can hit. std::exchange empties tavut before the file is written,
            // so it happens once, and returning 0 lets the step itself go on.
            if (step == platform::FileStep::Rename && p == kohde && !tavut.isEmpty())
                testing_support::writeFile(kohde, std::exchange(tavut, {}));
            return 0;
        }
    } ilmestyy;
    ilmestyy.kohde = polku;
    ilmestyy.tavut = ennen;
    ASSERT_TRUE(QFile::remove(polku));
    platform::setFileFaults(&ilmestyy);
    // The result waits in a variable until the hook is removed, as a failed ASSERT would leave a
    // pointer to a local object behind.
    const bool ladattu =
        Oppilaan_istunto().Lataa_oppilastiedot(QStringLiteral("Verkko"), QStringLiteral("pw"));
    platform::setFileFaults(nullptr);
    ASSERT_TRUE(ladattu);
    EXPECT_EQ(Oppilaan_istunto().Oppilaan_tiedot().Apukerrat, 222);
    EXPECT_EQ(lue(polku), ennen);
    // The save from elsewhere wins and the login reads it, but the odd event is logged with the
    // learner's name.
    EXPECT_TRUE(loki().contains(QStringLiteral("(käyttäjä Verkko) ei löytynyt, mutta se ilmestyi")))
        << loki().toStdString();

    // Gone for good: a new record, told of and logged with the learner's name.
    Nollaa_oppilastiedot();
    ASSERT_TRUE(QFile::remove(polku));
    ASSERT_TRUE(
        Oppilaan_istunto().Lataa_oppilastiedot(QStringLiteral("Verkko"), QStringLiteral("pw")));
    // With nobody putting the record back, the count of 0 shows a new one. Unlike a first login,
    // this is a loss, so it is both logged and kept as a notice for the learner.
    EXPECT_EQ(Oppilaan_istunto().Oppilaan_tiedot().Apukerrat, 0);
    EXPECT_EQ(Lue_oppilastietue(lue(polku)).Nimi, QStringLiteral("Verkko"));
    EXPECT_TRUE(
        loki().contains(QStringLiteral("(käyttäjä Verkko) ei löytynyt; oppilaalle tehtiin")))
        << loki().toStdString();
    const QStringList rivi = loki().split(QStringLiteral("\r\n")).filter(QStringLiteral("tehtiin"));
    ASSERT_EQ(rivi.size(), 1);
    // Log lines are split by tabs, and the fourth column is the user name. It must be filled
    // although the lost record could not supply it.
    EXPECT_EQ(rivi[0].split(u'\t').value(3), QStringLiteral("Verkko"));
    EXPECT_FALSE(Oppilaan_istunto().Oppilastiedoston_ilmoitus().Teksti.isEmpty());
}
