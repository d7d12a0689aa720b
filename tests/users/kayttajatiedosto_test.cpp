/*
 * Checks how learner records are turned into bytes, stored in a register folder, read back,
 * renamed and protected when something goes wrong. The login tests share one global record: it is
 * initialised, its table of data files is filled, and then it is saved or overwritten by a load.
 * Saving enciphers the names and file pairs, and loading gives the pairs back in clear, so the
 * order of these calls decides what a comparison sees. Failure tests first put a recognisable
 * value in that record, then show that a refused load left it alone. The last test covers a
 * separate byte format for appearance settings and needs no register.
 */
#include "users/rekisterikiinnitys.h"

#include "builder/builder.h"
#include "builder/oppijat.h"
#include "common/testing.h"
#include "common/toiset_tilit.h"
#include "platform/cipher.h"
#include "platform/cp1252.h"
#include "platform/record.h"
#include "startup/konteksti.h"
#include "users/kayttajatila.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <deque>

#include <sys/stat.h>
#include <unistd.h>

using namespace users;

namespace {

// Adds nothing to the shared fixture beyond a suite name. The test framework builds a new fixture
// object for each test.
class Kayttajatiedosto : public testing_support::Rekisteri {};

TEST_F(Kayttajatiedosto, EmptyTableGoldenBytes) {
    Käyttäjätietue k;
    k.Nimi = QStringLiteral("AB");
    k.Salasana = QStringLiteral("Ä");
    k.Salattu = -1;
    k.Suolattu = 1;
    const QByteArray b = Kirjoita_käyttäjätietue(k);
    // An empty record takes 88 bytes: 4 for two string lengths, 16 for the spare pairs, 64 for 16
    // table elements of two strings, and 4 for the two flags. The three characters AB and Ä come
    // on top.
    ASSERT_EQ(b.size(), 88 + 3);
    // Lengths are two bytes, low byte first, and Ä is one byte, C4. The literal is split because a
    // hex escape would otherwise swallow the A and B after it. The explicit size of 7 is needed
    // because the bytes contain zeros.
    EXPECT_EQ(b.left(7), QByteArray("\x02\x00"
                                    "AB"
                                    "\x01\x00"
                                    "\xC4",
                                    7));
    // The 80 zeros are the 16 bytes of spare pairs and the 64 bytes of the table: an empty string
    // is written as a zero length and nothing else.
    EXPECT_EQ(b.mid(7, 80), QByteArray(80, '\0'));
    // The flags close the record in the order Salattu, Suolattu, so -1 becomes FF FF and 1 becomes
    // 01 00.
    EXPECT_EQ(b.right(4), QByteArray("\xFF\xFF\x01\x00", 4));
}

TEST_F(Kayttajatiedosto, TableOrderLanguageRunsFastest) {
    Käyttäjätietue k;
    k.Tiedostot[1][0].Tiedosto = QStringLiteral("X"); // element 1 of the table
    k.Tiedostot[0][1].Kansio = QStringLiteral("Y");   // element 4, its folder
    const QByteArray b = Kirjoita_käyttäjätietue(k);
    // Names and spare pairs first: 4 + 16 bytes, then two-string elements.
    EXPECT_EQ(b.mid(4 + 16 + 4, 3), QByteArray("\x01\x00X", 3));
    // Elements 0 to 3 take 16 bytes plus the one for X, so element 4 starts at 20 + 17 = 37. Its
    // empty file name takes two bytes, which puts the folder at 39.
    EXPECT_EQ(b.mid(4 + 16 + 4 + 1 + 12 + 2, 3), QByteArray("\x01\x00Y", 3));
    // Reading back guards against a writer and a reader that disagree about which index runs
    // fastest.
    const Käyttäjätietue takaisin = Lue_käyttäjätietue(b);
    EXPECT_EQ(takaisin.Tiedostot[1][0].Tiedosto, QStringLiteral("X"));
    EXPECT_EQ(takaisin.Tiedostot[0][1].Kansio, QStringLiteral("Y"));
}

TEST_F(Kayttajatiedosto, NewLearnerGetsTwoPairsAndTheNewForm) {
    const QString nimi = QStringLiteral("Liisa Laine");
    Alusta_käyttäjätiedot(nimi, QStringLiteral("kuu"));
    Muodosta_käyttäjäindeksi();
    // This must be a copy. A reference would follow the global record, and the comparison after
    // the second call would prove nothing.
    const auto nyt = users::Käyttäjien_tila().NykyinenKäyttäjä;
    Muodosta_käyttäjäindeksi(); // a filled table stays as it is
    EXPECT_EQ(users::Käyttäjien_tila().NykyinenKäyttäjä.Tiedostot[2][2].Tiedosto,
              nyt.Tiedostot[2][2].Tiedosto);
    ASSERT_TRUE(Tallenna_käyttäjätiedosto(nimi));
    // The saved bytes are kept because a second save must give exactly the same ones. A cipher
    // applied on top of the first would change them.
    const QByteArray ensin = lue(Käyttäjätiedoston_polku(nimi));
    ASSERT_TRUE(Tallenna_käyttäjätiedosto(nimi)); // enciphers once
    EXPECT_EQ(lue(Käyttäjätiedoston_polku(nimi)), ensin);

    // Clearing the record in memory makes sure that what is checked next came from the disk.
    Alusta_käyttäjätiedot(QString(), QString());
    // Capitals and a trailing space still lead to the same file, so the name is normalised before
    // it becomes a path.
    ASSERT_TRUE(Lue_käyttäjätiedosto(QStringLiteral("LIISA LAINE ")));
    const auto& k = users::Käyttäjien_tila().NykyinenKäyttäjä;
    // After a load the pairs are in clear and Salattu is 0, but Nimi stays enciphered. It is
    // therefore compared with the enciphered name, not with the typed one.
    EXPECT_EQ(k.Salattu, 0);
    EXPECT_EQ(k.Suolattu, 1);
    EXPECT_EQ(k.Nimi, Sala_salasana(nimi));
    int täytettyjä = 0;
    // The first index is the language and the second the course. Only the German row gets entries,
    // at courses 0 and 2, and the other 14 elements stay empty.
    for (int kieli = 0; kieli < 4; ++kieli)
        for (int kurssi = 0; kurssi < 4; ++kurssi)
            if (!k.Tiedostot[kieli][kurssi].Tiedosto.isEmpty()) ++täytettyjä;
    EXPECT_EQ(täytettyjä, 2);
    EXPECT_EQ(k.Tiedostot[2][2].Kansio, QStringLiteral("Saksa2\\"));
    EXPECT_EQ(k.Tiedostot[2][0].Kansio, QStringLiteral("Saksa0\\"));
    // A generated name has 25 capital letters, a dot and three more, so it uses 28 letters in all.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Z]{25}\\.[A-Z]{3}$"))
                    .match(k.Tiedostot[2][2].Tiedosto)
                    .hasMatch());
    // The pairs are enciphered in the file.
    EXPECT_FALSE(ensin.contains("Saksa2"));
    // The selected path is folder and file name joined with nothing between them, which is why the
    // stored folder has to end in a backslash.
    Valitse_käyttäjätiedosto();
    EXPECT_EQ(users::Käyttäjien_tila().KäyttäjäTiedosto,
              k.Tiedostot[2][2].Kansio + k.Tiedostot[2][2].Tiedosto);
}

TEST_F(Kayttajatiedosto, LanguageSlotByNameInAnyCase) {
    struct Tapaus {
        const char* kieli;
        int paikka;
    };
    // The lookup ignores case and gives -1 for a language that has no row, so a caller must check
    // the result before using it as an index.
    for (const Tapaus& t : {Tapaus{"saksa", 2}, Tapaus{"SAKSA", 2}, Tapaus{"Englanti", 0},
                            Tapaus{"ranska", 3}, Tapaus{"suomi", -1}})
        EXPECT_EQ(Kielen_paikka(QString::fromUtf8(t.kieli)), t.paikka) << t.kieli;
    startup::Konteksti().Ohjelma_asetukset.Kieli = QStringLiteral("suomi");
    Alusta_käyttäjätiedot(QStringLiteral("A"), QString());
    // A marker value shows that selecting a file for a language without a row leaves the earlier
    // choice in place instead of clearing it.
    users::Käyttäjien_tila().KäyttäjäTiedosto = QStringLiteral("ennallaan");
    Muodosta_käyttäjäindeksi();
    Valitse_käyttäjätiedosto();
    for (const auto& kieli : users::Käyttäjien_tila().NykyinenKäyttäjä.Tiedostot)
        for (const auto& p : kieli)
            EXPECT_TRUE(p.Tiedosto.isEmpty());
    EXPECT_EQ(users::Käyttäjien_tila().KäyttäjäTiedosto, QStringLiteral("ennallaan"));
}

TEST_F(Kayttajatiedosto, TwoLearnersInTheSameInstantGetDifferentFiles) {
    // The clock is frozen, and the letter source repeats the first name once.
    std::deque<int> kirjaimet;
    // Two rounds of 28 letters spell the same complete name twice. The value 7 counts from A = 0,
    // so it gives H.
    for (int kierros = 0; kierros < 2; ++kierros)
        for (int i = 0; i < 28; ++i)
            kirjaimet.push_back(7);
    startup::Aseta_kirjainlähde([&kirjaimet] {
        // When the queue is empty, random values from 0 to 25 take over. A constant source could
        // go on offering a name that is already taken.
        if (kirjaimet.empty()) return static_cast<int>(QRandomGenerator::global()->bounded(26));
        const int r = kirjaimet.front();
        kirjaimet.pop_front();
        return r;
    });
    Alusta_käyttäjätiedot(QStringLiteral("Eka"), QString());
    Muodosta_käyttäjäindeksi();
    const QString eka = users::Käyttäjien_tila().NykyinenKäyttäjä.Tiedostot[2][2].Tiedosto;
    EXPECT_EQ(eka, QString(25, u'H') + QStringLiteral(".HHH"));
    Alusta_käyttäjätiedot(QStringLiteral("Toka"), QString());
    Muodosta_käyttäjäindeksi();
    const QString toka = users::Käyttäjien_tila().NykyinenKäyttäjä.Tiedostot[2][2].Tiedosto;
    EXPECT_FALSE(toka.isEmpty());
    EXPECT_NE(eka, toka);
    // The data file is on disk although the user record was never saved: filling the table also
    // creates the files. The stored backslash is a forward slash in the real path.
    EXPECT_TRUE(QFileInfo::exists(rekisteri() + QStringLiteral("Saksa2/") + toka));
}

TEST_F(Kayttajatiedosto, NamesFromTheFileAreValidatedBeforeTheyBecomePaths) {
    struct Tapaus {
        const char* kansio;
        const char* tiedosto;
        bool kelpaa;
    };
    // The accepted row shows the whole pattern: a plain folder name ending in a backslash, and a
    // file name with an extension. The refused rows try parent folders, an absolute path,
    // separators inside the file name, a missing extension, a missing backslash and an empty
    // folder.
    const Tapaus tapaukset[] = {
        {"Saksa2\\", "ABCDEFGHIJKLMNOPQRSTUVWXY.ABC", true},
        {"..\\", "ABC.DEF", false},
        {"Saksa2\\..\\..\\", "ABC.DEF", false},
        {"/etc\\", "ABC.DEF", false},
        {"Saksa2\\", "../../x.usr", false},
        {"Saksa2\\", "a/b.c", false},
        {"Saksa2\\", "..", false},
        {"Saksa2\\", "ABC", false},
        {"Saksa2", "ABC.DEF", false},
        {"", "ABC.DEF", false},
    };
    for (const Tapaus& t : tapaukset) {
        // A new record for each case keeps the previous pair from influencing the result. The pair
        // is then set directly, as if it had been read from a file.
        Alusta_käyttäjätiedot(QStringLiteral("A"), QString());
        users::Käyttäjien_tila().NykyinenKäyttäjä.Tiedostot[2][2] = {QString::fromUtf8(t.tiedosto),
                                                                     QString::fromUtf8(t.kansio)};
        // An empty path is the refusal signal, so callers must test for it before opening
        // anything.
        const QString polku = Datatiedoston_polku(2);
        EXPECT_EQ(!polku.isEmpty(), t.kelpaa) << t.kansio << " " << t.tiedosto;
        if (!polku.isEmpty()) {
            EXPECT_TRUE(polku.startsWith(rekisteri()));
        }
    }
}

TEST_F(Kayttajatiedosto, BuilderLearnerReadsBack) {
    builder::Oppija o;
    o.nimi = QStringLiteral("Rakennettu Oppilas");
    o.salasana = QStringLiteral("salasana");
    // The builder writes the learner's files itself and returns the record with its pairs in
    // clear, so it can be compared directly with what the loader gives.
    const auto kirjoitettu = builder::Kirjoita_oppija(rekisteri(), o);
    ASSERT_TRUE(Lue_käyttäjätiedosto(o.nimi));
    EXPECT_EQ(users::Käyttäjien_tila().NykyinenKäyttäjä.Tiedostot[2][2].Tiedosto,
              kirjoitettu.Tiedostot[2][2].Tiedosto);
    // Credentials are checked against the record in memory, so the load has to come first.
    EXPECT_TRUE(Tarkista_tunnukset(o.nimi, o.salasana));
    EXPECT_TRUE(QFileInfo::exists(Datatiedoston_polku(2)));
    EXPECT_TRUE(QFileInfo::exists(Datatiedoston_polku(0)));
}

TEST_F(Kayttajatiedosto, DamagedFilesFailWithoutHarm) {
    const QString nimi = QStringLiteral("Vaurio");
    Alusta_käyttäjätiedot(nimi, QStringLiteral("x"));
    Muodosta_käyttäjäindeksi();
    ASSERT_TRUE(Tallenna_käyttäjätiedosto(nimi));
    const QByteArray hyvä = lue(Käyttäjätiedoston_polku(nimi));
    // A longer tail after the record is ignored.
    testing_support::writeFile(Käyttäjätiedoston_polku(nimi), hyvä + QByteArray(50, 'z'));
    ASSERT_TRUE(Lue_käyttäjätiedosto(nimi));
    // Missing and truncated files give false and leave the record alone.
    Alusta_käyttäjätiedot(QStringLiteral("Ennallaan"), QString());
    EXPECT_FALSE(Lue_käyttäjätiedosto(QStringLiteral("Ei Ole")));
    // The lengths cover an empty file, half of the first length field, cuts further in, and a
    // record that lacks only the last byte of its final flag.
    for (int n : {0, 1, 5, 20, static_cast<int>(hyvä.size()) - 1}) {
        testing_support::writeFile(Käyttäjätiedoston_polku(nimi), hyvä.left(n));
        EXPECT_FALSE(Lue_käyttäjätiedosto(nimi)) << n;
        // The global record may be replaced only after the whole file has been decoded. A partly
        // filled one would lose this marker name.
        EXPECT_EQ(users::Käyttäjien_tila().NykyinenKäyttäjä.Nimi, QStringLiteral("Ennallaan"));
    }
    // Random corruption: never a crash, at most a record with odd strings.
    QRandomGenerator rng(42);
    for (int i = 0; i < 2000; ++i) {
        QByteArray b = hyvä;
        // Each round changes one to six positions, and a quarter of the rounds also cut the data
        // short. The fixed seed repeats the same sequence on every run, so a failure can be
        // reproduced.
        const int muutoksia = 1 + static_cast<int>(rng.bounded(6));
        for (int m = 0; m < muutoksia; ++m)
            b[static_cast<qsizetype>(rng.bounded(static_cast<int>(b.size())))] =
                static_cast<char>(rng.bounded(256));
        if (rng.bounded(4) == 0) b.truncate(rng.bounded(static_cast<int>(b.size())));
        try {
            const Käyttäjätietue k = Lue_käyttäjätietue(b);
            // Damaged bytes can still decode. Such a record is put in the global state on purpose,
            // so that deciphering and path building also meet its odd strings.
            users::Käyttäjien_tila().NykyinenKäyttäjä = k;
            Pura_käyttäjäindeksi();
            (void)Datatiedoston_polku(2);
        } catch (const platform::RecordError&) {
        }
    }
}

TEST_F(Kayttajatiedosto, FolderPathsAreCreated) {
    const QString polku = rekisteri() + QStringLiteral("A\\B\\");
    EXPECT_TRUE(Luo_kansiopolku(polku));
    EXPECT_TRUE(QFileInfo(rekisteri() + QStringLiteral("A/B")).isDir());
    // A relative path is refused, since it would depend on the current working directory.
    EXPECT_FALSE(Luo_kansiopolku(QStringLiteral("suhteellinen\\polku")));
}

} // namespace

namespace {

// The fixture has the same name as the result type in users. Inside these tests the bare name
// means the fixture, so the results are written with the users:: prefix.
class Nimenvaihto : public testing_support::Rekisteri {};

TEST_F(Nimenvaihto, NewFileIsWrittenBeforeTheOldIsDeleted) {
    Alusta_käyttäjätiedot(QStringLiteral("Vanha Nimi"), QStringLiteral("a"));
    Muodosta_käyttäjäindeksi();
    ASSERT_TRUE(Tallenna_käyttäjätiedosto(QStringLiteral("Vanha Nimi")));
    // Saving enciphered the table, so it is deciphered before the copy is taken. The later load
    // gives the pairs in clear, and both sides must have the same form to compare equal.
    Pura_käyttäjäindeksi();
    const auto taulukko = users::Käyttäjien_tila().NykyinenKäyttäjä.Tiedostot;
    // Another learner's name is refused and nothing changes.
    Käyttäjätietue toinen;
    toinen.Nimi = QStringLiteral("x");
    testing_support::writeFile(Käyttäjätiedoston_polku(QStringLiteral("Toinen")),
                               Kirjoita_käyttäjätietue(toinen));
    EXPECT_EQ(Vaihda_käyttäjän_nimi(QStringLiteral("Vanha Nimi"), QStringLiteral("Toinen"),
                                    QStringLiteral("b"))
                  .Tulos,
              users::Nimenvaihto::Ei_tehty);
    // A refused rename must leave the old file, or the learner could no longer log in under either
    // name.
    EXPECT_TRUE(QFileInfo::exists(Käyttäjätiedoston_polku(QStringLiteral("Vanha Nimi"))));
    // A new name that is too long for a key: refused, old file kept.
    EXPECT_EQ(
        Vaihda_käyttäjän_nimi(QStringLiteral("Vanha Nimi"), QString(46, u'A'), QStringLiteral("b"))
            .Tulos,
        users::Nimenvaihto::Ei_tehty);
    EXPECT_TRUE(QFileInfo::exists(Käyttäjätiedoston_polku(QStringLiteral("Vanha Nimi"))));

    ASSERT_EQ(Vaihda_käyttäjän_nimi(QStringLiteral("Vanha Nimi"), QStringLiteral("Uusi Nimi"),
                                    QStringLiteral("b"))
                  .Tulos,
              users::Nimenvaihto::Tehty);
    // Once the rename succeeds the old name must not remain as a second login.
    EXPECT_FALSE(QFileInfo::exists(Käyttäjätiedoston_polku(QStringLiteral("Vanha Nimi"))));
    ASSERT_TRUE(Lue_käyttäjätiedosto(QStringLiteral("Uusi Nimi")));
    // The table of data files moves to the new name unchanged, so the learner keeps the earlier
    // results.
    EXPECT_EQ(users::Käyttäjien_tila().NykyinenKäyttäjä.Tiedostot, taulukko);
    EXPECT_TRUE(Tarkista_tunnukset(QStringLiteral("Uusi Nimi"), QStringLiteral("b")));
}

// The learner's user file was made on another desktop account, in a sticky
// register: this account may replace files but not delete another's. The
// rename is taken back, so the old name is not left logging in with the old
// password beside the new one.
TEST_F(Nimenvaihto, AnOldFileOfAnotherAccountThatCannotBeDeletedUndoesTheRename) {
    // Changing owners and acting as other accounts needs root, so the test is skipped where that
    // is not possible.
    const auto tilit = testing_support::unusedAccounts();
    if (!tilit) GTEST_SKIP() << "needs root to act as two other accounts";
    testing_support::letOthersPass(tmp.path());
    const QByteArray kansio = QFile::encodeName(rekisteri());
    // Root owns the folder and both accounts reach it through the group. If one of them owned it,
    // the sticky bit would not stop that account from deleting the other's files.
    ASSERT_EQ(::chown(kansio.constData(), 0, tilit->group), 0);
    // The leading 1 is the sticky bit. 770 lets owner and group create files, but an ordinary
    // account can then delete or rename only its own.
    ASSERT_EQ(::chmod(kansio.constData(), 01770), 0);
    const QString vanha = Käyttäjätiedoston_polku(QStringLiteral("Vanha Nimi"));
    const QString uusi = Käyttäjätiedoston_polku(QStringLiteral("Uusi Nimi"));
    // The first account creates the file and so becomes its owner. The callback's number is the
    // result, with 0 for a successful save.
    EXPECT_EQ(testing_support::runAs(
                  tilit->first, tilit->group,
                  [] {
                      Alusta_käyttäjätiedot(QStringLiteral("Vanha Nimi"), QStringLiteral("a"));
                      Muodosta_käyttäjäindeksi();
                      return Tallenna_käyttäjätiedosto(QStringLiteral("Vanha Nimi")) ? 0 : 1;
                  }),
              0);
    // Learner files in a sticky register are their owners' alone; this one
    // was left readable to the group, as the shared layout leaves them before
    // the register is made sticky.
    ASSERT_EQ(::chmod(QFile::encodeName(vanha).constData(), 0660), 0);
    const QByteArray ennen = lue(vanha);
    ASSERT_FALSE(ennen.isEmpty());
    const int tulos = testing_support::runAs(tilit->second, tilit->group, [] {
        // The codes 100 and 101 separate a failed load and a record that was not restored from the
        // result of the rename itself.
        if (!Lue_käyttäjätiedosto(QStringLiteral("Vanha Nimi"))) return 100;
        const auto t = Vaihda_käyttäjän_nimi(QStringLiteral("Vanha Nimi"),
                                             QStringLiteral("Uusi Nimi"), QStringLiteral("b"));
        // The record in memory is the old learner's again.
        if (!Tarkista_tunnukset(QStringLiteral("Vanha Nimi"), QStringLiteral("a"))) return 101;
        return static_cast<int>(t.Tulos);
    });
    EXPECT_EQ(tulos, static_cast<int>(users::Nimenvaihto::Vanhaa_ei_poistettu));
    // Undoing has two halves on disk: the old file keeps its exact bytes, and the new file that
    // was already written is removed again.
    EXPECT_EQ(lue(vanha), ennen);
    EXPECT_FALSE(QFileInfo::exists(uusi));
}

TEST_F(Nimenvaihto, BuilderManifestWritesLearners) {
    const QString lähde = tmp.path() + QStringLiteral("/lahde/");
    testing_support::writeFile(
        lähde + QStringLiteral("rakenna.json"),
        QByteArray(R"({"files": [{"kind": "learner", "target": "Oppilaat", "name": "Demo Oppilas",)"
                   R"( "password": "demo", "old_form": true, "sessions": 2, "best": [0, 80]}]})"));
    builder::buildCourse(lähde, tmp.path() + u'/');
    ASSERT_TRUE(Lue_käyttäjätiedosto(QStringLiteral("demo oppilas")));
    // The manifest asks for the old form, marked by -1. The first successful login converts the
    // record to the new form, so the flag is 1 after the password check.
    EXPECT_EQ(users::Käyttäjien_tila().NykyinenKäyttäjä.Suolattu, -1);
    EXPECT_TRUE(Tarkista_tunnukset(QStringLiteral("Demo Oppilas"), QStringLiteral("demo")));
    EXPECT_EQ(users::Käyttäjien_tila().NykyinenKäyttäjä.Suolattu, 1);
    // The data file's path is built from pairs in clear, so they are deciphered before course 2 is
    // looked up.
    Pura_käyttäjäindeksi();
    const auto t = exercise::Lue_oppilastietue(lue(Datatiedoston_polku(2)));
    EXPECT_EQ(t.Istuntoja, 2);
    // The list of best results counts from 0, so the second value in the manifest, 80, is found at
    // index 1.
    EXPECT_DOUBLE_EQ(t.Parhaat_tulokset.at(1), 80);
}

} // namespace

namespace {

class Vioittunut : public testing_support::Rekisteri {};

TEST_F(Vioittunut, DamagedUserFileIsKeptAsideBeforeANewOneIsStored) {
    const QString polku = Käyttäjätiedoston_polku(QStringLiteral("Rikki"));
    // The length field promises four characters but only two follow, so the record cannot be
    // decoded.
    testing_support::writeFile(polku, QByteArray("\x04\x00"
                                                 "AB",
                                                 4));
    EXPECT_FALSE(Lue_käyttäjätiedosto(QStringLiteral("Rikki")));
    EXPECT_TRUE(Käyttäjätiedosto_vioittunut(QStringLiteral("Rikki")));
    // A missing file does not count as damaged. Otherwise every new name would look like a broken
    // account.
    EXPECT_FALSE(Käyttäjätiedosto_vioittunut(QStringLiteral("Ei Ole")));
    Alusta_käyttäjätiedot(QStringLiteral("Rikki"), QStringLiteral("x"));
    // Saving under the name of a damaged file first sets that file aside and then writes the new
    // one, so the name is usable at once.
    ASSERT_TRUE(Tallenna_käyttäjätiedosto(QStringLiteral("Rikki")));
    EXPECT_FALSE(Käyttäjätiedosto_vioittunut(QStringLiteral("Rikki")));
    const QStringList sivussa = tiedostot(QStringLiteral(".vioittunut"));
    ASSERT_EQ(sivussa.size(), 1);
    // The set-aside file must hold the original bytes exactly, so that nothing is lost that might
    // still be recovered.
    EXPECT_EQ(lue(rekisteri() + sivussa[0]), QByteArray("\x04\x00"
                                                        "AB",
                                                        4));
}

// A read error is not damage: the file is neither kept aside nor replaced,
// and once the disk reads again the learner logs in as before.
TEST_F(Vioittunut, UnreadableUserFileIsNeitherDamagedNorReplaced) {
    const QString nimi = QStringLiteral("Luku Virhe");
    Alusta_käyttäjätiedot(nimi, QStringLiteral("x"));
    Muodosta_käyttäjäindeksi();
    ASSERT_TRUE(Tallenna_käyttäjätiedosto(nimi));
    const QString polku = Käyttäjätiedoston_polku(nimi);
    const QByteArray hyvä = lue(polku);
    {
        // The injected fault lasts as long as this object. The enclosing block ends it, so the
        // checks after the block read the real disk again.
        testing_support::FileFaultScript viat;
        viat.fail(platform::FileStep::Read, polku, EIO);
        Alusta_käyttäjätiedot(QStringLiteral("Ennallaan"), QString());
        EXPECT_FALSE(Lue_käyttäjätiedosto(nimi));
        EXPECT_EQ(users::Käyttäjien_tila().NykyinenKäyttäjä.Nimi, QStringLiteral("Ennallaan"));
        // Unreadable is a separate state from damaged. Treating a passing read error as damage
        // would move a good file aside and let a new one take its place.
        EXPECT_EQ(Käyttäjätiedoston_tila(nimi), Käyttäjätiedoston_tila_t::Lukukelvoton);
        EXPECT_FALSE(Käyttäjätiedosto_vioittunut(nimi));
        // A new learner of the same name, or any store, is refused.
        Alusta_käyttäjätiedot(nimi, QStringLiteral("toinen"));
        EXPECT_FALSE(Tallenna_käyttäjätiedosto(nimi));
    }
    EXPECT_EQ(lue(polku), hyvä);
    EXPECT_TRUE(tiedostot(QStringLiteral(".vioittunut")).isEmpty());
    ASSERT_TRUE(Lue_käyttäjätiedosto(nimi));
    EXPECT_EQ(Käyttäjätiedoston_tila(nimi), Käyttäjätiedoston_tila_t::Kunnossa);
    // The first password still works and the second one was never stored, which confirms that the
    // refused save changed nothing.
    EXPECT_TRUE(Tarkista_tunnukset(nimi, QStringLiteral("x")));
}

// A link planted in a shared register is never read through or written
// through, whatever it points at.
TEST_F(Vioittunut, LinkedUserFileIsNeitherReadNorWrittenThrough) {
    const QString nimi = QStringLiteral("Linkki");
    const QString muualla = tmp.path() + QStringLiteral("/muualla.usr");
    Käyttäjätietue vieras;
    // The linked file is a complete record with the right name and password hash. The load can
    // therefore fail only because of the link, not because of the contents.
    vieras.Nimi = Sala_salasana(nimi);
    vieras.Salasana = Laske_salasanatiiviste(QStringLiteral("x"));
    vieras.Suolattu = 1;
    testing_support::writeFile(muualla, Kirjoita_käyttäjätietue(vieras));
    const QByteArray ennen = lue(muualla);
    ASSERT_TRUE(QFile::link(muualla, Käyttäjätiedoston_polku(nimi)));
    EXPECT_FALSE(Lue_käyttäjätiedosto(nimi));
    EXPECT_EQ(Käyttäjätiedoston_tila(nimi), Käyttäjätiedoston_tila_t::Lukukelvoton);
    Alusta_käyttäjätiedot(nimi, QStringLiteral("y"));
    // Saving through the link would overwrite a file outside the register, so the save is refused
    // and the target's bytes are compared afterwards.
    EXPECT_FALSE(Tallenna_käyttäjätiedosto(nimi));
    EXPECT_EQ(lue(muualla), ennen);
}

} // namespace

namespace {

TEST(Olemusasetukset, DefaultsGoldenBytes) {
    // The fields are written in declaration order: two strings, a two-byte number, and a last
    // string.
    const users::Olemusasetukset_t o{QStringLiteral("perus - harmaa"),
                                     QStringLiteral("antiikin_maailma"), 1,
                                     QStringLiteral("saksa 2")};
    const QByteArray b = users::Kirjoita_olemusasetukset(o);
    // The sizes are given explicitly because the zero byte in each length would end an ordinary C
    // string early.
    const QByteArray odotettu = QByteArray("\x0E\x00", 2) + "perus - harmaa" +
                                QByteArray("\x10\x00", 2) + "antiikin_maailma" +
                                QByteArray("\x01\x00\x07\x00", 4) + "saksa 2";
    // The total is 2 + 14, 2 + 16, 2 for the number and 2 + 7, which makes 45.
    EXPECT_EQ(b.size(), 45);
    EXPECT_EQ(b, odotettu);
    // Bytes of an older, longer record after it are never read.
    const auto takaisin = users::Lue_olemusasetukset(b + QByteArray("vanhaa"));
    EXPECT_EQ(takaisin.Valikkotausta, QStringLiteral("saksa 2"));
    EXPECT_EQ(takaisin.Vaalennus, 1);
    // With 44 bytes the last string lacks its final letter. A short record must throw and not
    // return a shortened string.
    EXPECT_THROW(users::Lue_olemusasetukset(b.left(44)), platform::RecordError);
}

} // namespace
