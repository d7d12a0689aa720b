// Text, number, record and cipher codecs shared by the program and the builder.
#include "media/merkkisiirto.h"
#include "platform/cipher.h"
#include "platform/cp1252.h"
#include "platform/record.h"
#include "platform/vb.h"

#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

using namespace platform;

// The conversion gives one character per byte, including the few byte values 1252 leaves
// undefined. Otherwise the size would differ from 256 or those bytes would be lost on the way
// back.
TEST(Cp1252, EveryByteSurvivesARoundTrip) {
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(static_cast<char>(i));
    const QString text = fromCp1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(toCp1252(text), all);
    EXPECT_EQ(text[0x80], QChar(0x20AC)); // euro sign
    EXPECT_EQ(text[0x92], QChar(0x2019)); // right single quote
    // A character 1252 cannot hold becomes a question mark, so the text keeps its length but not
    // that character.
    EXPECT_EQ(toCp1252(QStringLiteral("a\u4e2d")), QByteArray("a?"));
}

// One for one means the length never changes. ß has no single capital in 1252 and stays as it is,
// ÿ (0xFF) and Ÿ (0x9F) pair up across the table, and Ж, outside 1252, passes through untouched.
TEST(Cp1252, CaseMappingIsOneCharacterForOne) {
    EXPECT_EQ(upper1252(QStringLiteral("straße äöü šœÿ")), QStringLiteral("STRAßE ÄÖÜ ŠŒŸ"));
    EXPECT_EQ(lower1252(QStringLiteral("ÄÖÜ ÀÉ ŠŒŸ Ж")), QStringLiteral("äöü àé šœÿ Ж"));
    // ÷ (0xF7) and × (0xD7) lie 0x20 apart, just like a small and a capital letter, so mapping by
    // that offset alone would turn one into the other.
    EXPECT_EQ(upper1252(QStringLiteral("÷")), QStringLiteral("÷"));
    EXPECT_EQ(lower1252(QStringLiteral("×")), QStringLiteral("×"));
}

// Blanks are skipped even inside the number, so "1 2" gives 12. Reading stops at the first
// character that does not fit: "1.2.3" gives 1.2, and "2e" without digits after the e gives 2.
// Four hex digits are taken as a signed 16-bit value, so &HFFFF is -1, while decimal 70000 is not
// narrowed.
TEST(Vb, ValReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"1", 1},       {"1 yes", 1}, {"yes", 0},     {"", 0},    {"  42abc", 42},  {"1 2", 12},
        {"-3.5", -3.5}, {"+7", 7},    {"2.5e2", 250}, {"2e", 2},  {"&H10", 16},     {"&HFFFF", -1},
        {"&O17", 15},   {".5", 0.5},  {"1.2.3", 1.2}, {"\t9", 9}, {"70000", 70000},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(Vb, TrimDropsOnlySurroundingBlanks) {
    EXPECT_EQ(Trim(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    EXPECT_EQ(Trim(QStringLiteral("   ")), QString());
    // Only the blank character counts. The last blank goes, and the tab before it then stops the
    // trimming.
    EXPECT_EQ(Trim(QStringLiteral("\ta_\t ")), QStringLiteral("\ta_\t"));
    EXPECT_EQ(Trim(QString()), QString());
}

// A half goes to the even neighbour: 72.5 down to 72, but 73.5 up to 74.
TEST(Vb, IntegerConversionsRoundHalvesToEven) {
    struct Case {
        double in;
        int out;
    } cases[] = {{72.5, 72}, {73.5, 74}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}, {0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CInt(c.in), c.out) << c.in;
    // The range is checked after rounding, so 32767.4 still fits a 16-bit integer.
    EXPECT_EQ(CInt(32767.4), 32767);
    EXPECT_THROW(CInt(32767.5), Overflow); // rounds to 32768
    EXPECT_THROW(CInt(70000), Overflow);
    EXPECT_THROW(CLng(3e9), Overflow);
    // The clamped form stops at the 16-bit limit where CInt throws.
    EXPECT_EQ(CIntClamped(70000), 32767);
    // Below zero the three part ways: Int goes down to -3, Fix cuts towards zero to -2, and IntDiv
    // cuts too, taking -3.5 to -3 and not -4.
    EXPECT_EQ(Int(-2.5), -3);
    EXPECT_EQ(Fix(-2.5), -2);
    EXPECT_EQ(IntDiv(-7, 2), -3);
}

TEST(Record, FieldsRoundTrip) {
    RecordWriter w;
    w.i16(-2);
    w.i32(123456789);
    w.f32(1.5f);
    w.f64(-2.25);
    w.text(QStringLiteral("Grüße €"));
    w.fixedText(QStringLiteral("ab"), 4);
    w.arrayDescriptor(3, 1);
    for (int i = 0; i < 3; ++i)
        w.i16(static_cast<std::int16_t>(i));
    // The stored form: little-endian, the text as a 16-bit length and 1252 bytes.
    EXPECT_EQ(w.data().left(2), QByteArray::fromHex("feff"));
    // The length sits at byte 18, after 2 + 4 + 4 + 8 bytes of numbers. It is 7 because the count
    // is of 1252 bytes, where ü, ß and € take one each.
    EXPECT_EQ(w.data().mid(18, 2), QByteArray::fromHex("0700"));

    // Nothing in the data names the field types, so the reads must follow the writes in the same
    // order and with the same widths.
    RecordReader r(w.data());
    EXPECT_EQ(r.i16(), -2);
    EXPECT_EQ(r.i32(), 123456789);
    EXPECT_EQ(r.f32(), 1.5f);
    EXPECT_EQ(r.f64(), -2.25);
    EXPECT_EQ(r.text(), QStringLiteral("Grüße €"));
    // The short text comes back filled with blanks to the width of 4.
    EXPECT_EQ(r.fixedText(4), QStringLiteral("ab  "));
    // The argument is the smallest size of one element in bytes, against which the count is
    // checked. Three elements from 1 give an upper bound of 1 + 3 - 1 = 3.
    const ArrayBounds b = r.array1(2);
    EXPECT_EQ(b.count, 3);
    EXPECT_EQ(b.lower, 1);
    EXPECT_EQ(b.upper(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(r.i16(), i);
    EXPECT_TRUE(r.atEnd());
}

TEST(Record, DamagedCountsAreRejected) {
    // A text longer than the bytes left.
    {
        RecordWriter w;
        // The length claims 500 bytes where only 3 follow.
        w.i16(500);
        w.bytes("abc");
        RecordReader r(w.data());
        EXPECT_THROW(r.text(), RecordError);
    }
    // An array whose count cannot fit the file, and a negative one.
    for (std::int32_t count : {1000000, -1}) {
        RecordWriter w;
        w.arrayDescriptor(count, 0);
        w.i16(1);
        RecordReader r(w.data());
        EXPECT_THROW(r.array1(2), RecordError) << count;
    }
    // Two dimensions whose product overflows what is left.
    {
        RecordWriter w;
        // The product is 4.9e9 elements, more than 32 bits hold, so the sizes must be multiplied
        // without wrapping before they are compared with the bytes left.
        w.arrayDescriptor({{70000, 0}, {70000, 0}});
        RecordReader r(w.data());
        EXPECT_THROW(r.arrayDescriptor(1), RecordError);
    }
    // Braces are needed here: with round brackets the line would declare a function.
    RecordReader empty{QByteArray()};
    EXPECT_THROW(empty.i32(), RecordError);
}

// Loops run from a lower bound to an upper one, or from 1 to the upper one:
// a bound further out than the file has bytes is refused before any loop.
TEST(Record, ArrayBoundsBeyondTheFileAreRefused) {
    struct Case {
        std::int32_t count, lower;
        bool read;
    } cases[] = {
        {2, 0, true},
        {2, 1, true},
        {0, 0, true},
        {2, INT32_MAX - 1, false}, // an upper bound of 2^31: a loop of that many steps
        {2, 1000000, false},
        {2, INT32_MIN, false},
        {0, -1000000, false},
    };
    for (const Case& c : cases) {
        RecordWriter w;
        w.arrayDescriptor(c.count, c.lower);
        // Forty bytes are ample for two 2-byte elements, so a refusal can come only from the
        // bounds and not from the count.
        w.bytes(QByteArray(40, 'x'));
        RecordReader r(w.data());
        if (c.read)
            EXPECT_NO_THROW(r.array1(2)) << c.count << "/" << c.lower;
        else
            EXPECT_THROW(r.array1(2), RecordError) << c.count << "/" << c.lower;
    }
}

// A record with every kind of field its list can name.
namespace kokeilu {

struct Osa {
    QString nimi;
    std::int16_t luku = 0;
    bool operator==(const Osa&) const = default;
};

// The order of the members here does not set the stored order; the kentät list below does. The
// default comparison covers all members, the ones that are not stored too.
struct Tietue {
    std::int16_t a = 0;
    std::int32_t b = 0;
    std::uint8_t c = 0;
    float d = 0;
    double e = 0;
    QString teksti, salattu, tyhjänä;
    std::array<std::int16_t, 2> kiinteä{};
    std::vector<std::int32_t> luvut;
    std::vector<Osa> osat;
    std::int32_t alaraja = 0;
    std::vector<Osa> kohdat;
    bool operator==(const Tietue&) const = default;
};

// One list serves writing, reading and the cipher walk, with F deciding what a call does to the
// field. The order of the calls is the stored layout, so moving or adding one changes the record
// format.
template <class F, platform::RecordOf<Osa> T> void kentät(F& f, T& o) {
    f.ciphered(o.nimi);
    f(o.luku);
}

template <class F, platform::RecordOf<Tietue> T> void kentät(F& f, T& t) {
    f(t.a);
    f(t.b);
    f(t.c);
    f(t.d);
    f(t.e);
    f(t.teksti);
    // Marking a text as ciphered only lets the cipher walk find it. Writing and reading store it
    // as it stands, in the same form as a plain text.
    f.ciphered(t.salattu);
    f.writtenEmpty(t.tyhjänä);
    f(t.kiinteä);
    f(t.luvut);
    f(t.osat);
    // With a lower bound of 1, element 0 exists only in memory so that indexes match the stored
    // ones. It is left out when writing and put back empty when reading.
    f.itemsFromZeroOrOne(t.kohdat, t.alaraja);
}

} // namespace kokeilu

TEST(RecordFields, OneListReadsWritesAndCiphers) {
    kokeilu::Tietue t;
    t.a = -2;
    t.b = 0x01020304;
    t.c = 0xAB;
    t.d = 1.5f;
    t.e = -0.25;
    t.teksti = "T";
    t.salattu = "S";
    t.tyhjänä = "never stored";
    t.kiinteä = {7, 8};
    t.luvut = {9};
    t.osat = {{"o", 3}};
    t.alaraja = 1;
    t.kohdat = {{"placeholder", 0}, {"k", 4}};
    const QByteArray b = writeRecord(t);
    // The expected bytes are built by hand, field by field, so a mistake made alike in reading and
    // writing the list cannot hide behind a round trip.
    RecordWriter odotettu;
    odotettu.i16(-2);
    odotettu.i32(0x01020304);
    odotettu.byte(0xAB);
    odotettu.f32(1.5f);
    odotettu.f64(-0.25);
    odotettu.text("T");
    odotettu.text("S");
    odotettu.text("");
    odotettu.i16(7);
    odotettu.i16(8);
    odotettu.arrayDescriptor(1, 0);
    odotettu.i32(9);
    odotettu.arrayDescriptor(1, 0);
    odotettu.text("o");
    odotettu.i16(3);
    odotettu.arrayDescriptor(1, 1); // the placeholder is not stored
    odotettu.text("k");
    odotettu.i16(4);
    EXPECT_EQ(b, odotettu.data());

    // Bytes after the last field are ignored.
    kokeilu::Tietue takaisin = readRecord<kokeilu::Tietue>(b + "tail of an older record");
    EXPECT_TRUE(takaisin.tyhjänä.isEmpty());
    ASSERT_EQ(takaisin.kohdat.size(), 2u);
    EXPECT_TRUE(takaisin.kohdat[0].nimi.isEmpty());
    // The two values that are not stored are copied back, so that the comparison covers everything
    // else.
    takaisin.tyhjänä = t.tyhjänä;
    takaisin.kohdat[0] = t.kohdat[0];
    EXPECT_EQ(takaisin, t);

    // The cipher walk sees the ciphered texts only, items from element 1.
    QStringList nähdyt;
    // The walk changes the texts in place, so t holds "S*", "o*" and "k*" from here on.
    cipherTexts(t, [&](QString& s) {
        nähdyt << s;
        s += '*';
    });
    EXPECT_EQ(nähdyt, (QStringList{"S", "o", "k"}));
    EXPECT_EQ(t.teksti, "T");
    EXPECT_EQ(t.kohdat[0].nimi, "placeholder");
    EXPECT_EQ(t.kohdat[1].nimi, "k*");

    // Items stored from element 0 have no placeholder.
    t.alaraja = 0;
    // Now both items are written, with a count of 2 and a lower bound of 0, and element 0 comes
    // back with its text.
    const auto nollasta = readRecord<kokeilu::Tietue>(writeRecord(t));
    ASSERT_EQ(nollasta.kohdat.size(), 2u);
    EXPECT_EQ(nollasta.kohdat[0].nimi, QStringLiteral("placeholder"));

    // The smallest stored size is that of an empty record: counts checked
    // against it never refuse a whole file.
    EXPECT_EQ(minimumStoredSize<kokeilu::Tietue>(), writeRecord(kokeilu::Tietue{}).size());
    // An empty text still stores its 2-byte length, and the number takes 2 more.
    EXPECT_EQ(minimumStoredSize<kokeilu::Osa>(), 4);
}

TEST(RecordFields, BadArraysAreRefusedBeforeAnythingIsAllocated) {
    kokeilu::Tietue t;
    t.luvut = {1, 2};
    t.alaraja = 1;
    t.kohdat = {{}, {"k", 1}};
    const QByteArray hyvä = writeRecord(t);
    // The sum is 29: the five numbers, three empty texts of 2 bytes each and the fixed pair. A
    // one-dimensional descriptor takes 10 bytes: the dimensions in 2, the count in 4 at offset 2,
    // the lower bound in 4 at offset 6.
    const qsizetype luvut = 2 + 4 + 1 + 4 + 8 + 3 * 2 + 2 * 2; // descriptor of the numbers
    // This comes to 57: the numbers' descriptor, their two 4-byte values, and the descriptor of
    // the empty osat, which is stored even without items.
    const qsizetype kohdat = luvut + 10 + 8 + 10;              // descriptor of the items
    // Both offsets are confirmed on the good record first. After a change in the field list the
    // damage would otherwise land in some other field.
    ASSERT_EQ(hyvä.mid(luvut, 2), QByteArray("\x01\x00", 2));
    ASSERT_EQ(hyvä.mid(kohdat + 6, 4), QByteArray("\x01\x00\x00\x00", 4));
    struct Case {
        qsizetype at;
        QByteArray bytes;
        const char* what;
    } cases[] = {
        {luvut + 6, QByteArray("\x01", 1), "numbers starting at 1"},
        {luvut + 2, QByteArray("\xFF\xFF\xFF\x7F", 4), "a count beyond the bytes left"},
        {luvut + 2, QByteArray("\xFF\xFF\xFF\xFF", 4), "a negative count"},
        {luvut, QByteArray("\x02", 1), "two dimensions"},
        {kohdat + 6, QByteArray("\x02", 1), "items starting at 2"},
        {kohdat + 2, QByteArray("\x00\x00\x00\x10", 4), "too many items"},
    };
    for (const Case& c : cases) {
        QByteArray b = hyvä;
        // As many bytes are replaced as are put in, so the fields behind keep their places and
        // only the one value is wrong.
        b.replace(c.at, c.bytes.size(), c.bytes);
        EXPECT_THROW(readRecord<kokeilu::Tietue>(b), RecordError) << c.what;
    }
    // The record has no optional end: cut at any length short of the whole, it lacks part of a
    // field and must throw.
    for (qsizetype n = 0; n < hyvä.size(); ++n)
        EXPECT_THROW(readRecord<kokeilu::Tietue>(hyvä.left(n)), RecordError) << n;
}

// Zero stays zero and no other byte becomes zero, so the other 255 values must map onto each other
// without a clash for deciphering to be possible.
TEST(Cipher, IsALengthPreservingSubstitutionKeepingZero) {
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(static_cast<char>(i));
    QByteArray enc = all;
    SalaaTeksti(enc);
    ASSERT_EQ(enc.size(), 256);
    EXPECT_EQ(enc[0], '\0');
    QSet<char> seen;
    for (int i = 1; i < 256; ++i) {
        EXPECT_NE(enc[i], '\0') << i;
        seen.insert(enc[i]);
    }
    EXPECT_EQ(seen.size(), 255); // a permutation
    EXPECT_NE(enc, all);
    QByteArray dec = enc;
    PuraSalaus(dec);
    EXPECT_EQ(dec, all);

    // Piece by piece gives the same as the whole.
    QByteArray a = enc.left(100), b = enc.mid(100);
    PuraSalaus(a);
    PuraSalaus(b);
    EXPECT_EQ(a + b, all);
}

TEST(Cipher, KeyCanBeReplaced) {
    QByteArray t("Der Hund");
    SalaaTeksti(t);
    setCipherKey("toinen avain");
    QByteArray u("Der Hund");
    SalaaTeksti(u);
    EXPECT_NE(t, u);
    PuraSalaus(u);
    EXPECT_EQ(u, QByteArray("Der Hund"));
    // The key is shared by all later calls. It must be reset before t, ciphered under the first
    // key, can be read, and so that other tests do not inherit it. The checks above are not fatal,
    // so this line is reached even when one fails.
    setCipherKey(QByteArray()); // back to the built-in key
    PuraSalaus(t);
    EXPECT_EQ(t, QByteArray("Der Hund"));
}

// The same start must be given to both directions. The starts include one far beyond the range of
// a byte.
TEST(CharacterShift, RoundTripsEveryByteAtEveryStart) {
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(static_cast<char>(i));
    for (std::int32_t start : {0, 4, 17, 4000}) {
        const QByteArray shifted = media::Tee_merkkisiirto(all, start);
        EXPECT_NE(shifted, all);
        EXPECT_EQ(media::Poista_merkkisiirto(shifted, start), all) << start;
    }
    // The amount depends on the position: a piece shifted from its own start
    // equals the same piece of the whole.
    const QByteArray whole = media::Tee_merkkisiirto(all, 0);
    EXPECT_EQ(media::Tee_merkkisiirto(all.mid(8, 4), 8), whole.mid(8, 4));
}
