// The package container: layout, member extents, name rules, the character
// shift and damaged packages.
#include "builder/builder.h"
#include "common/testing.h"
#include "media/kuvapaketti.h"
#include "media/merkkisiirto.h"
#include "platform/cipher.h"
#include "platform/read_only_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <random>

#include <sys/stat.h>

using namespace media;

namespace {

// The length comes from the terminating NUL, so a literal with a NUL inside would be cut there.
QByteArray B(const char* s) {
    return QByteArray(s);
}

// Gives each test its own temporary folder, so a package written by one test is not seen by
// another. Tests build the bytes in memory, change them where damage is wanted, write them with
// kirjoita and read the file back by its path.
struct PakettiTest : ::testing::Test {
    QTemporaryDir dir;
    // With the default name each call overwrites the same P.QVZ, so a test that needs two files
    // side by side must name one of them. The path is of use only while the fixture lives, because
    // the folder is removed with it.
    QString kirjoita(const QByteArray& data, const QString& nimi = QStringLiteral("P.QVZ")) {
        const QString p = dir.filePath(nimi);
        testing_support::writeFile(p, data);
        return p;
    }
    // Writes a Long in place, lowest byte first, as the header fields at 0 and 4 are stored. The
    // unsigned cast keeps the shifts plain for negative values: -100 becomes 0xFFFFFF9C, so its
    // first byte is 0x9C. Bytes at to at + 3 must already exist in b.
    void aseta32(QByteArray& b, int at, std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
    }
};

} // namespace

// The two members make a file of 43 bytes: 8 of header, 8 of table, 19 of directory and 8 of data.
// A, B and the offsets count from 1, so member 2 starts at 1 + 5 = 6 within the data.
TEST_F(PakettiTest, LayoutHeaderAndAreas) {
    const QString p = kirjoita(builder::kokoaPaketti(
        {{QStringLiteral("a\\x.jpg"), 1, B("AAAAA")}, {QStringLiteral("a\\y.jpg"), 2, B("BBB")}}));
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray raw = f.readAll();
    // A = 4n + 9, the directory right after the table, the data at B - 1.
    EXPECT_EQ(static_cast<unsigned char>(raw[0]), 17);
    // The data start is given counted from 0: B is 17 + 19 = 36, so the data begins at byte 35,
    // which is 43 - 8.
    ASSERT_EQ(Lue_datan_alku(p), raw.size() - 8);
    ASSERT_TRUE(Lue_paketin_osoitetaulu(p).has_value());
    EXPECT_EQ(Lue_paketin_osoitetaulu(p)->size() / 4, 2);
    EXPECT_EQ(Lue_paketin_osoite(p, 1), 1);
    EXPECT_EQ(Lue_paketin_osoite(p, 2), 6);
    // The table has no closing entry after the last member, so the end of member 2 has to come
    // from the file size.
    EXPECT_EQ(Lue_paketin_osoite(p, 3), std::nullopt);
    EXPECT_EQ(Lue_paketin_hakemisto(p), QStringLiteral("a\\x.jpg;1\na\\y.jpg;2"));
    // The offset table is stored shifted, not as plain Longs.
    EXPECT_NE(raw.mid(8, 4), QByteArray::fromHex("01000000"));
}

// No length is stored: a member ends where the next one starts, and the two rules differ in which
// entry counts as next. Seuraava_numero takes entry n + 1 even when it is empty, Seuraava_ei_tyhjä
// goes on to the first entry in use. Member 1 therefore either ends at member 3's offset, 6 - 1 =
// 5 bytes, or cannot be read.
TEST_F(PakettiTest, MemberExtentsUnderBothNextMemberRules) {
    // Members: 1 "AAAAA", 2 empty entry, 3 "BBB", 4 "CCCC" (last, to the end of the file).
    const QString p = kirjoita(builder::kokoaPaketti(
        QStringLiteral("x;1"), {B("AAAAA"), std::nullopt, B("BBB"), B("CCCC")}));
    Kuvapaketti k;
    ASSERT_TRUE(k.avaa(p));
    // An empty entry still counts, so the count is 4 although only three members have bytes.
    ASSERT_EQ(k.jäsenmäärä(), 4);
    struct Case {
        int numero;
        Seuraava_jäsen sääntö;
        std::optional<QByteArray> odotettu;
    };
    // Numbers 0, 5 and -1 lie outside the four entries and must give nothing instead of reaching
    // beyond the table.
    const Case cases[] = {
        {1, Seuraava_jäsen::Seuraava_ei_tyhjä, B("AAAAA")}, // skips the empty entry, exact bytes
        {1, Seuraava_jäsen::Seuraava_numero, std::nullopt}, // entry 2 is empty
        {2, Seuraava_jäsen::Seuraava_ei_tyhjä, std::nullopt},
        {2, Seuraava_jäsen::Seuraava_numero, std::nullopt},
        {3, Seuraava_jäsen::Seuraava_ei_tyhjä, B("BBB")},
        {3, Seuraava_jäsen::Seuraava_numero, B("BBB")},
        {4, Seuraava_jäsen::Seuraava_ei_tyhjä, B("CCCC")},
        {4, Seuraava_jäsen::Seuraava_numero, B("CCCC")},
        {0, Seuraava_jäsen::Seuraava_ei_tyhjä, std::nullopt},
        {5, Seuraava_jäsen::Seuraava_ei_tyhjä, std::nullopt},
        {-1, Seuraava_jäsen::Seuraava_numero, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.numero);
        EXPECT_EQ(k.lue_jäsen(c.numero, c.sääntö), c.odotettu);
    }
}

// Entry 1 is not the last by number, and no later entry tells where it ends, so its three bytes
// are not found although they are in the file. The end of the file serves as the end only for the
// entry whose number equals the count.
TEST_F(PakettiTest, MemberFollowedOnlyByEmptyEntriesCannotBeRead) {
    const QString p =
        kirjoita(builder::kokoaPaketti(QStringLiteral("x;1"), {B("AAA"), std::nullopt}));
    Kuvapaketti k;
    ASSERT_TRUE(k.avaa(p));
    EXPECT_EQ(k.lue_jäsen(1, Seuraava_jäsen::Seuraava_ei_tyhjä), std::nullopt);
    EXPECT_EQ(k.lue_jäsen(1, Seuraava_jäsen::Seuraava_numero), std::nullopt);
}

TEST_F(PakettiTest, OffsetTableAreaIsReadWholeWhenNotAMultipleOfFour) {
    // Two stray bytes after the two entries: the area is A-9 = 10 bytes, the count still 2.
    QByteArray x =
        builder::kokoaPaketti(QStringLiteral("a\\x.jpg;1\na\\y.jpg;2"), {B("AAAA"), B("BBBB")});
    // The table fills bytes 8 to 15, so this goes between it and the directory. What follows moves
    // by two bytes, so both header fields must move as well: A from 17 to 19 and B from 36 to 38.
    x.insert(16, B("zz"));
    aseta32(x, 0, 17 + 2);
    aseta32(x, 4, 17 + 2 + 19);
    const QString p = kirjoita(x);
    ASSERT_TRUE(Lue_paketin_osoitetaulu(p).has_value());
    EXPECT_EQ(Lue_paketin_osoitetaulu(p)->size(), 10);
    Kuvapaketti k;
    ASSERT_TRUE(k.avaa(p));
    // 10 / 4 rounds down to 2, so the stray bytes make no third entry. Member 2 depends on that:
    // it is read to the end of the file because it is the last one.
    EXPECT_EQ(k.jäsenmäärä(), 2);
    EXPECT_EQ(k.lue_jäsen(2, Seuraava_jäsen::Seuraava_numero), B("BBBB"));
}

// With n = 0, A is 9 and the table has no bytes; such a package still opens. Number 1 is the one
// that would read beyond the empty table if the count were not checked.
TEST_F(PakettiTest, PackageWithoutMembers) {
    const QString p = kirjoita(builder::kokoaPaketti(QString(), {}));
    Kuvapaketti k;
    ASSERT_TRUE(k.avaa(p));
    EXPECT_EQ(k.jäsenmäärä(), 0);
    for (int n : {0, 1, 2})
        EXPECT_EQ(k.lue_jäsen(n, Seuraava_jäsen::Seuraava_numero), std::nullopt);
}

// After a failed avaa the object can still be called: the search and the read give std::nullopt.
// That differs from a search that ran without a hit, which gives Hakutulos::Ei_osumaa.
TEST_F(PakettiTest, OnlyRegularFilesOpenAsPackages) {
    const QString p = kirjoita(builder::kokoaPaketti(QStringLiteral("a\\x.jpg;1"), {B("AAAA")}),
                               QStringLiteral("Oikea.QVZ"));
    const QString putki = dir.filePath(QStringLiteral("putki.QVZ"));
    // Opening a FIFO for reading normally waits until some process opens it for writing. None does
    // here, so a plain open would hang the whole run.
    ASSERT_EQ(::mkfifo(QFile::encodeName(putki).constData(), 0600), 0);
    struct Case {
        const char* kuvaus;
        QString polku;
        bool aukeaa;
    };
    // The package is found whatever the case of its name and with either separator.
    // QString::replace changes the string in place, so the backslash row works on a copy of p.
    const Case cases[] = {
        {"the package", p, true},
        {"its name in other case", dir.filePath(QStringLiteral("OIKEA.qvz")), true},
        {"with backslashes", QString(p).replace(u'/', u'\\'), true},
        {"a FIFO, which must not block", putki, false},
        {"a folder", dir.path(), false},
        {"a device", QStringLiteral("/dev/zero"), false},
        {"a missing file", dir.filePath(QStringLiteral("puuttuu.QVZ")), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kuvaus);
        Kuvapaketti k;
        EXPECT_EQ(k.avaa(c.polku), c.aukeaa);
        int numero = 0;
        EXPECT_EQ(k.etsi_jäsen(QStringLiteral("x.jpg"), Nimisääntö::Viimeinen_osa, numero),
                  c.aukeaa ? std::optional(Hakutulos::Löytyi) : std::nullopt);
        EXPECT_EQ(k.lue_jäsen(1, Seuraava_jäsen::Seuraava_numero),
                  c.aukeaa ? std::optional(B("AAAA")) : std::nullopt);
    }
}

namespace {

// The same search over a package's stored, enciphered directory.
struct PakettiHaku : PakettiTest {
    // Stores the directory in a package with one member and searches it through Kuvapaketti, so
    // the same rows can be held against Etsi_jäsen on plain text. The numbers in the directory
    // need not fit that one member: the tests expect results such as 13, so the search does not
    // compare them with the count. An empty result means the package did not open, and it equals
    // no expected Hakutulos.
    std::optional<Hakutulos>
    etsiPaketista(const QString& hakemisto, const QString& nimi, Nimisääntö sääntö, int& numero,
                  Puolipisteetön_rivi puolipisteetön = Puolipisteetön_rivi::Keskeytä) {
        Kuvapaketti k;
        if (!k.avaa(kirjoita(builder::kokoaPaketti(hakemisto, {B("x")})))) return std::nullopt;
        return k.etsi_jäsen(nimi, sääntö, numero, puolipisteetön);
    }
};

} // namespace

// Viimeinen_osa compares the last part of the path, Loppuosat as many trailing parts as the name
// has, and Runko the last part without its extension. Case is ignored in all three. Loppuosat also
// examines a last line that has no line feed, as the hit with 13 shows, while Runko does not.
TEST_F(PakettiHaku, ThreeNameRules) {
    const QString hakemisto = QStringLiteral("kuvat\\Koira.jpg;3\n"
                                             "muut\\koira.jpg;4\n"
                                             "kansio\\Kissa.JPG;5\r\n"
                                             "x\\kolme.jpg;6;7\n"
                                             "Runko\\talo.jpg;12\r\n"
                                             "iso\\suuri.jpg;99999\n"
                                             "ei\\luku.jpg;abc\n"
                                             "\\alku\\k.jpg;13");
    struct Case {
        const char* nimi;
        Nimisääntö sääntö;
        Hakutulos tulos;
        int numero;
    };
    // A hit and a usable number are separate things: lines ending in 6;7, 99999 or abc are still
    // Löytyi but set numero to 0. Without a hit numero keeps the caller's value. The name
    // a\b\koira.jpg has three parts and the first line only two, so that search stops at once with
    // Keskeytetty.
    const Case cases[] = {
        {"KOIRA.JPG", Nimisääntö::Viimeinen_osa, Hakutulos::Löytyi, 3},   // case, first line wins
        {"kissa.jpg", Nimisääntö::Viimeinen_osa, Hakutulos::Löytyi, 5},   // number then CR
        {"muut\\Koira.jpg", Nimisääntö::Loppuosat, Hakutulos::Löytyi, 4}, // folder must match too
        {"KUVAT\\koira.jpg", Nimisääntö::Loppuosat, Hakutulos::Löytyi, 3},
        {"a\\b\\koira.jpg", Nimisääntö::Loppuosat, Hakutulos::Keskeytetty,
         9},                                                            // fewer parts than the name
        {"kolme.jpg", Nimisääntö::Viimeinen_osa, Hakutulos::Löytyi, 0}, // three fields
        {"TALO", Nimisääntö::Runko, Hakutulos::Löytyi, 12},
        {"suuri.jpg", Nimisääntö::Viimeinen_osa, Hakutulos::Löytyi, 0}, // beyond a 16-bit number
        {"luku.jpg", Nimisääntö::Viimeinen_osa, Hakutulos::Löytyi, 0},  // not numeric
        {"ALKU\\K.JPG", Nimisääntö::Loppuosat, Hakutulos::Löytyi, 13},
        {"k", Nimisääntö::Runko, Hakutulos::Ei_osumaa, 9}, // the last line is not examined
        {"puuttuu.jpg", Nimisääntö::Viimeinen_osa, Hakutulos::Ei_osumaa, 9}, // fallback stays
        {"talo.jpg", Nimisääntö::Runko, Hakutulos::Ei_osumaa, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nimi);
        // Set again before each search because a hit overwrites it. No line of the directory
        // carries 9, so a 9 afterwards is the caller's own value.
        int numero = 9;
        EXPECT_EQ(Etsi_jäsen(hakemisto, QString::fromUtf8(c.nimi), c.sääntö, numero), c.tulos);
        EXPECT_EQ(numero, c.numero);
        numero = 9;
        EXPECT_EQ(etsiPaketista(hakemisto, QString::fromUtf8(c.nimi), c.sääntö, numero), c.tulos);
        EXPECT_EQ(numero, c.numero);
    }
}

// The last argument decides what a line without a semicolon does. Keskeytä ends the search there
// with Keskeytetty and leaves numero alone; Koko_polku compares the line as a path without a
// number, so a hit on it sets 0.
TEST_F(PakettiHaku, LinesWithoutSemicolon) {
    struct Case {
        const char* kuvaus;
        const char* hakemisto;
        const char* nimi;
        Nimisääntö sääntö;
        Puolipisteetön_rivi puolipisteetön;
        Hakutulos tulos;
        int numero;
    };
    // An empty directory counts as one empty line, which is why it gives Keskeytetty and not
    // Ei_osumaa under Viimeinen_osa.
    const Case cases[] = {
        // An empty line before the match ends the drawers' lookup, whatever the fallback.
        {"empty line", "a\\x.jpg;1\n\nb\\y.jpg;2", "y.jpg", Nimisääntö::Viimeinen_osa,
         Puolipisteetön_rivi::Keskeytä, Hakutulos::Keskeytetty, 7},
        // A final line feed leaves an empty last line: an unmatched name ends there too...
        {"final line feed", "a\\x.jpg;1\n", "z.jpg", Nimisääntö::Viimeinen_osa,
         Puolipisteetön_rivi::Keskeytä, Hakutulos::Keskeytetty, 7},
        // ...but the stem rule never looks past the last line feed.
        {"stem", "a\\x.jpg;1\n", "z", Nimisääntö::Runko, Puolipisteetön_rivi::Keskeytä,
         Hakutulos::Ei_osumaa, 7},
        {"stem without a line feed", "a\\x.jpg;1", "x", Nimisääntö::Runko,
         Puolipisteetön_rivi::Keskeytä, Hakutulos::Ei_osumaa, 7},
        {"empty directory", "", "x.jpg", Nimisääntö::Viimeinen_osa, Puolipisteetön_rivi::Keskeytä,
         Hakutulos::Keskeytetty, 7},
        // The about box takes such a line whole as its path and goes on.
        {"whole line as path", "vapaa rivi\nb\\y.sal;2", "y.sal", Nimisääntö::Viimeinen_osa,
         Puolipisteetön_rivi::Koko_polku, Hakutulos::Löytyi, 2},
        {"the line itself matches", "a\\vapaa rivi\nb\\y.sal;2", "VAPAA RIVI",
         Nimisääntö::Viimeinen_osa, Puolipisteetön_rivi::Koko_polku, Hakutulos::Löytyi, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kuvaus);
        const QString hakemisto = QString::fromUtf8(c.hakemisto);
        int numero = 7;
        EXPECT_EQ(
            Etsi_jäsen(hakemisto, QString::fromUtf8(c.nimi), c.sääntö, numero, c.puolipisteetön),
            c.tulos);
        EXPECT_EQ(numero, c.numero);
        numero = 7;
        EXPECT_EQ(
            etsiPaketista(hakemisto, QString::fromUtf8(c.nimi), c.sääntö, numero, c.puolipisteetön),
            c.tulos);
        EXPECT_EQ(numero, c.numero);
    }
    // A name with a character no 1252 text has matches no line, not even one
    // holding a NUL in its place.
    const QString nollalla = QStringLiteral("a\\x") + QChar(0) + QStringLiteral(".jpg;1\nb;2");
    // One variable serves both searches, so the check after them holds only if neither wrote to
    // it.
    int numero = 7;
    EXPECT_EQ(
        etsiPaketista(nollalla, QStringLiteral("x\u0100.jpg"), Nimisääntö::Viimeinen_osa, numero),
        Hakutulos::Ei_osumaa);
    EXPECT_EQ(
        Etsi_jäsen(nollalla, QStringLiteral("x\u0100.jpg"), Nimisääntö::Viimeinen_osa, numero),
        Hakutulos::Ei_osumaa);
    EXPECT_EQ(numero, 7);
}

// Searching the stored directory gives what searching its deciphered text
// gives, over seeded directories full of the separators, blanks, carriage
// returns and letters that change case.
TEST_F(PakettiHaku, StoredDirectorySearchAgreesWithTheText) {
    // Whole pieces such as \x.jpg; make hits and well-formed lines likely, which single random
    // characters would seldom do. The pairs ä/Ä and š/Š try case folding beyond ASCII.
    const QString osat[] = {
        QStringLiteral("a"),       QStringLiteral("A"),     QStringLiteral("ä"),
        QStringLiteral("Ä"),       QStringLiteral("\\"),    QStringLiteral(";"),
        QStringLiteral("\n"),      QStringLiteral("\r"),    QStringLiteral("1"),
        QStringLiteral(".jpg"),    QStringLiteral("Š"),     QStringLiteral("š"),
        QStringLiteral(" "),       QStringLiteral("x.jpg"), QStringLiteral("12"),
        QStringLiteral("\\x.jpg;")};
    const Nimisääntö säännöt[] = {Nimisääntö::Viimeinen_osa, Nimisääntö::Loppuosat,
                                  Nimisääntö::Runko};
    // The fixed seed and the order of the draws give the same 200 cases on every run; one more
    // draw anywhere changes the cases after it. Plain remainders keep this true across platforms,
    // since the standard fixes the engine's output but not that of its distributions.
    std::mt19937 rng(1105);
    // Gives 0 to enintään - 1 pieces, so empty directories and empty names come up too. n is drawn
    // once, before the loop; in the condition it would be drawn anew on each round.
    const auto teksti = [&](int enintään) {
        QString t;
        for (int i = 0, n = static_cast<int>(rng() % enintään); i < n; ++i)
            t += osat[rng() % std::size(osat)];
        return t;
    };
    for (int tapaus = 0; tapaus < 200; ++tapaus) {
        const QString hakemisto = teksti(24);
        QString nimi = teksti(4);
        // A line feed ends a directory line, so the names are kept without one.
        nimi.remove(u'\n');
        const Nimisääntö sääntö = säännöt[rng() % std::size(säännöt)];
        const auto puolipisteetön =
            rng() % 2 ? Puolipisteetön_rivi::Keskeytä : Puolipisteetön_rivi::Koko_polku;
        SCOPED_TRACE(testing::Message() << "case " << tapaus << ": " << hakemisto.toStdString()
                                        << " / " << nimi.toStdString());
        // Equal starting values let the last comparison also cover searches that leave the number
        // untouched.
        int tekstistä = 5, paketista = 5;
        const Hakutulos odotettu = Etsi_jäsen(hakemisto, nimi, sääntö, tekstistä, puolipisteetön);
        EXPECT_EQ(etsiPaketista(hakemisto, nimi, sääntö, paketista, puolipisteetön), odotettu);
        EXPECT_EQ(paketista, tekstistä);
    }
}

// A package searched again after it was written anew under the same name,
// even to the same size, or read under another cipher key, answers from what
// it holds now.
TEST_F(PakettiHaku, SearchAnswersFromThePackageAsItIsNow) {
    struct Case {
        const char* hakemisto; // nullptr: the file stays as it is
        const char* avain;     // the cipher key the search runs under
        const char* nimi;
        Hakutulos tulos;
        int numero;
    };
    // The rows build on each other: a nullptr row searches what an earlier row left in the file.
    // The third row swaps the two names, so the size stays while the answer for y.jpg goes from 2
    // to 1; an answer kept by path and size alone would still be 2.
    const Case cases[] = {
        {"a\\x.jpg;1\nb\\y.jpg;2", "", "y.jpg", Hakutulos::Löytyi, 2},
        {nullptr, "", "Y.JPG", Hakutulos::Löytyi, 2},
        {"a\\y.jpg;1\nb\\x.jpg;2", "", "y.jpg", Hakutulos::Löytyi, 1}, // same size
        {nullptr, "", "x.JPG", Hakutulos::Löytyi, 2},
        {"a\\y.jpg;3\n\nb\\x.jpg;2", "", "x.jpg", Hakutulos::Keskeytetty, 5},
        {"a\\y.jpg;3\nb\\x.jpg;4", "", "x.jpg", Hakutulos::Löytyi, 4},
        {nullptr, "toinen avain", "x.jpg", Hakutulos::Keskeytetty, 5},
        {nullptr, "", "x.jpg", Hakutulos::Löytyi, 4},
    };
    const QString p = dir.filePath(QStringLiteral("P.QVZ"));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.hakemisto ? c.hakemisto : "(as it is)") << " / "
                                        << c.avain << " / " << c.nimi);
        // The package is built before the row's key is set. The one row with a different key
        // leaves the file alone, so it reads a directory that was stored under another key, and
        // its search ends with Keskeytetty.
        if (c.hakemisto)
            kirjoita(builder::kokoaPaketti(QString::fromUtf8(c.hakemisto), {B("x"), B("y")}));
        platform::setCipherKey(QByteArray(c.avain));
        int numero = 5;
        // Each row opens a new object after the key is set, so anything stale could only come from
        // state held outside the object.
        Kuvapaketti k;
        ASSERT_TRUE(k.avaa(p));
        EXPECT_EQ(k.etsi_jäsen(QString::fromUtf8(c.nimi), Nimisääntö::Viimeinen_osa, numero),
                  c.tulos);
        EXPECT_EQ(numero, c.numero);
        // The same as the deciphered text gives under that key.
        const auto teksti = Lue_paketin_hakemisto(p);
        ASSERT_TRUE(teksti.has_value());
        int tekstistä = 5;
        EXPECT_EQ(
            Etsi_jäsen(*teksti, QString::fromUtf8(c.nimi), Nimisääntö::Viimeinen_osa, tekstistä),
            c.tulos);
        EXPECT_EQ(tekstistä, c.numero);
    }
    platform::setCipherKey(QByteArray());
}

// A package that has stood unchanged is opened again from what was kept of
// its start; written anew, to the same size or another, it answers from what
// it holds now. A directory past the first part read of a package's start is
// found each time too.
TEST_F(PakettiHaku, AKeptStartAnswersFromThePackageAsItIsNow) {
    // Kept only once the file's times can no longer stay the same over a change.
    const auto seisoo = [](const QString& polku) {
        // Asks for the file's times anew on each poll and gives false if the file still counts as
        // just changed after 5 seconds. Both times are needed: a program can set the modification
        // time back, but the status change time moves when it does.
        return QTest::qWaitFor(
            [&] {
                struct stat st {};
                return ::stat(QFile::encodeName(polku).constData(), &st) == 0 &&
                       !platform::changedJustNow(st.st_mtim, st.st_ctim);
            },
            5000);
    };
    QString pitkä;
    // The 400 lines come to 9090 characters: 10 lines of 21, 90 of 22 and 300 of 23. They carry
    // the number 3, so a hit on one of them cannot pass for the expected 2 or 1.
    for (int i = 0; i < 400; ++i)
        pitkä += QStringLiteral("kuvat\\kohta\\t%1.jpg;3\n").arg(i);
    struct Case {
        QString hakemisto;
        std::vector<std::optional<QByteArray>> jäsenet;
        const char* nimi;
        int numero;
    };
    // The first three packages are all 39 bytes long. The third moves the border inside that size,
    // with 20 bytes of directory and 3 of data instead of 19 and 4, so a stale header would place
    // its data one byte too early. The last two are larger and again equal in size.
    const Case cases[] = {
        {QStringLiteral("a\\x.jpg;1\nb\\y.jpg;2"), {B("xx"), B("yy")}, "y.jpg", 2},
        {QStringLiteral("a\\y.jpg;1\nb\\x.jpg;2"), {B("YY"), B("XX")}, "y.jpg", 1},
        {QStringLiteral("a\\y.jpg;1\nb\\xz.jpg;2"), {B("Y"), B("XZ")}, "xz.jpg", 2},
        {pitkä + QStringLiteral("b\\y.jpg;2"), {B("pp"), B("qq"), B("rr")}, "y.jpg", 2},
        {pitkä + QStringLiteral("b\\y.jpg;1"), {B("PP"), B("QQ"), B("RR")}, "Y.JPG", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nimi << " in " << c.hakemisto.left(40).toStdString());
        const QString p = kirjoita(builder::kokoaPaketti(c.hakemisto, c.jäsenet));
        // Without the wait the start might not be kept, and the openings below could all read the
        // file anew without trying the kept copy.
        ASSERT_TRUE(seisoo(p));
        // Opened three times: read, then kept, then from what was kept.
        for (int kerta = 1; kerta <= 3; ++kerta) {
            SCOPED_TRACE(kerta);
            // A new object each time, so what was kept has to outlive the object that read it.
            Kuvapaketti k;
            ASSERT_TRUE(k.avaa(p));
            int numero = 0;
            EXPECT_EQ(k.etsi_jäsen(QString::fromUtf8(c.nimi), Nimisääntö::Viimeinen_osa, numero),
                      Hakutulos::Löytyi);
            EXPECT_EQ(numero, c.numero);
            // The expected bytes are chosen by c.numero and not by the number found, so a wrong
            // number fails here too instead of being compared with itself.
            EXPECT_EQ(k.lue_jäsen(numero, Seuraava_jäsen::Seuraava_numero),
                      c.jäsenet.at(static_cast<std::size_t>(c.numero - 1)));
            EXPECT_EQ(k.jäsenmäärä(), static_cast<int>(c.jäsenet.size()));
        }
    }
}

// Undoing the shift in both orders shows that each function maps bytes one to one for a given
// start, a negative start included.
TEST(Merkkisiirto, RoundTripOverEveryByte) {
    QByteArray kaikki;
    for (int i = 0; i < 256; ++i)
        kaikki.append(static_cast<char>(i));
    for (std::int32_t alku : {0, 4, 1001, -3}) {
        SCOPED_TRACE(alku);
        const QByteArray siirretty = Tee_merkkisiirto(kaikki, alku);
        // A shift that changed nothing would pass both round trips, so this rules it out.
        EXPECT_NE(siirretty, kaikki);
        EXPECT_EQ(Poista_merkkisiirto(siirretty, alku), kaikki);
        EXPECT_EQ(Tee_merkkisiirto(Poista_merkkisiirto(kaikki, alku), alku), kaikki);
    }
    // Every byte value at every position comes back.
    for (int pos = 0; pos < 16; ++pos)
        for (int b = 0; b < 256; ++b) {
            // The tested byte stands at index pos behind pos filler bytes. The check is an ASSERT,
            // so a broken shift stops at its first failure instead of reporting up to 16 * 256 =
            // 4096 of them.
            const QByteArray t = QByteArray(pos, 'x') + static_cast<char>(b);
            ASSERT_EQ(Poista_merkkisiirto(Tee_merkkisiirto(t, 0), 0), t);
        }
}

TEST_F(PakettiTest, ShiftedEntryReadsFromItsOwnStart) {
    // Entry n is un-shifted from start 4(n - 1): the same as shifting the whole table from 0.
    std::vector<std::optional<QByteArray>> jäsenet;
    // Member n has n bytes, so entry n is 1 + n(n - 1)/2: 1, 2, 4, 7 and so on up to 781. From
    // entry 24, which is 277, the value needs more than one byte, so the higher bytes of an entry
    // are tried as well.
    for (int i = 0; i < 40; ++i)
        jäsenet.push_back(QByteArray(i + 1, static_cast<char>('a' + i % 26)));
    const QString p = kirjoita(builder::kokoaPaketti(QStringLiteral("x;1"), jäsenet));
    std::int32_t odotettu = 1;
    for (int n = 1; n <= 40; ++n) {
        EXPECT_EQ(Lue_paketin_osoite(p, n), odotettu);
        odotettu += n;
    }
}

// A bad header makes avaa fail, and the readers that take a path must refuse the same file. Damage
// behind a sound header lets the package open and shows only when a member is read.
TEST_F(PakettiTest, DamagedHeadersAndOffsets) {
    const QByteArray hyvä =
        builder::kokoaPaketti(QStringLiteral("a\\x.jpg;1\na\\y.jpg;2"), {B("AAAA"), B("BBBB")});
    const int a = 17;
    const int b = a + 19;
    struct Vaurio {
        const char* kuvaus;
        std::function<QByteArray()> tee;
        bool aukeaa;
    };
    // Each row damages its own copy of hyvä, so nothing adds up. The table has A - 9 bytes, so A =
    // 8 would give it -1, and B = 16 does the same to the directory. B = 43 + 2 = 45 would start
    // the data at byte 44, beyond the end of the file.
    const Vaurio vauriot[] = {
        {"empty file", [] { return QByteArray(); }, false},
        {"only 7 bytes", [&] { return hyvä.left(7); }, false},
        {"A below 9",
         [&] {
             QByteArray x = hyvä;
             aseta32(x, 0, 8);
             return x;
         },
         false},
        {"A negative",
         [&] {
             QByteArray x = hyvä;
             aseta32(x, 0, -100);
             return x;
         },
         false},
        {"B before A",
         [&] {
             QByteArray x = hyvä;
             aseta32(x, 4, a - 1);
             return x;
         },
         false},
        {"B past the end",
         [&] {
             QByteArray x = hyvä;
             aseta32(x, 4, x.size() + 2);
             return x;
         },
         false},
        {"A huge",
         [&] {
             QByteArray x = hyvä;
             aseta32(x, 0, 0x7FFFFFF0);
             return x;
         },
         false},
        {"cut in the data", [&] { return hyvä.left(b + 2); }, true},
    };
    for (const auto& v : vauriot) {
        SCOPED_TRACE(v.kuvaus);
        const QString p = kirjoita(v.tee());
        Kuvapaketti k;
        EXPECT_EQ(k.avaa(p), v.aukeaa);
        if (!v.aukeaa) {
            EXPECT_EQ(Lue_paketin_hakemisto(p), std::nullopt);
            EXPECT_EQ(Lue_datan_alku(p), std::nullopt);
        } else {
            // The first member's bytes would end past the file: not found.
            EXPECT_EQ(k.lue_jäsen(1, Seuraava_jäsen::Seuraava_numero), std::nullopt);
            // The cut leaves 38 bytes, so only bytes 35 to 37 of the data remain. Member 2 would
            // start at 35 + 4 = 39, already beyond them.
            EXPECT_EQ(k.lue_jäsen(2, Seuraava_jäsen::Seuraava_numero), std::nullopt);
        }
    }
    EXPECT_FALSE(Kuvapaketti().avaa(dir.filePath(QStringLiteral("puuttuu.QVZ"))));
    EXPECT_FALSE(Kuvapaketti().avaa(QString()));

    // Offset entries pointing outside the data area.
    for (std::int32_t huono : {-5, 0x40000000, 100}) {
        SCOPED_TRACE(huono);
        QByteArray x = hyvä;
        QByteArray entry(4, '\0');
        for (int i = 0; i < 4; ++i)
            entry[i] = static_cast<char>((static_cast<std::uint32_t>(huono) >> (8 * i)) & 0xFF);
        // Entry 1 lies at byte 8 and its shift starts from 0. The header stays sound, so the
        // package opens and the bad offset must be caught when the member is read: -5 lies before
        // the data, and 100 lies beyond its 8 bytes.
        x.replace(8, 4, Poista_merkkisiirto(entry, 0));
        Kuvapaketti k;
        ASSERT_TRUE(k.avaa(kirjoita(x)));
        EXPECT_EQ(k.lue_jäsen(1, Seuraava_jäsen::Seuraava_numero), std::nullopt);
    }
}

// The start counts from 0 here, unlike the offsets in the table. A start inside the file with too
// few bytes after it gives another code than a start beyond the end, so callers can tell the two
// apart.
TEST_F(PakettiTest, PartReaderResultCodes) {
    const QString p = kirjoita(B("0123456789"));
    QByteArray out;
    EXPECT_EQ(Lue_tiedoston_osa(p, 2, 3, out), Osa_luettu);
    EXPECT_EQ(out, B("234"));
    EXPECT_EQ(Lue_tiedoston_osa(p, 8, 5, out), Liian_vähän_tavuja);
    // out still held 234 from the call before, so a short read has to clear it and not hand over
    // the two bytes it could get.
    EXPECT_TRUE(out.isEmpty());
    EXPECT_EQ(Lue_tiedoston_osa(p, 50, 1, out), Siirto_epäonnistui);
    EXPECT_EQ(Lue_tiedoston_osa(dir.filePath(QStringLiteral("ei.QVZ")), 0, 1, out),
              Avaus_epäonnistui);
}

// Goes through the course builder: rakenna.json names paketti.json, which names the folder and the
// listing. The numbers in the listing decide the order of the members, not the file names, so
// toka.txt becomes member 1 and eka.txt member 2.
TEST_F(PakettiTest, BuilderPackageFromFolderAndListing) {
    QTemporaryDir lähde;
    testing_support::writeFile(lähde.filePath(QStringLiteral("osat/eka.txt")), B("yksi"));
    testing_support::writeFile(lähde.filePath(QStringLiteral("osat/toka.txt")), B("kaksi"));
    testing_support::writeFile(lähde.filePath(QStringLiteral("osat.txt")),
                               B("x\\eka.txt;2\ny\\toka.txt;1\n"));
    testing_support::writeFile(lähde.filePath(QStringLiteral("paketti.json")),
                               B(R"({"folder":"osat","listing":"osat.txt"})"));
    testing_support::writeFile(
        lähde.filePath(QStringLiteral("rakenna.json")),
        B(R"({"files":[{"kind":"package","source":"paketti.json","target":"Kuvat/T.PTZ"}]})"));
    builder::buildCourse(lähde.path(), dir.path());
    const QString p = dir.filePath(QStringLiteral("Kuvat/T.PTZ"));
    Kuvapaketti k;
    ASSERT_TRUE(k.avaa(p));
    int numero = 0;
    // A miss stops the test, since the read below needs the number. The listing ends in a line
    // feed, yet eka.txt is found because its line comes before the empty last one.
    ASSERT_EQ(
        Etsi_jäsen(*k.hakemisto(), QStringLiteral("eka.txt"), Nimisääntö::Viimeinen_osa, numero),
        Hakutulos::Löytyi);
    EXPECT_EQ(k.lue_jäsen(numero, Seuraava_jäsen::Seuraava_numero), B("yksi"));
    EXPECT_EQ(k.lue_jäsen(1, Seuraava_jäsen::Seuraava_numero), B("kaksi"));
}
