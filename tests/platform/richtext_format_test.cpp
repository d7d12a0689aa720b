// The stored document format: round trips, fragments and damaged input.
#include "builder/builder.h"
#include "platform/cipher.h"
#include "platform/richtext_document.h"
#include "platform/richtext_format.h"

#include "rich_runs.h"

#include <gtest/gtest.h>

using namespace platform;
using testing_support::textRun;

namespace {

// Writes documents to their stored XML form, reads them back and expects the whole content to
// compare equal, then feeds the reader old and damaged input. The content built here serves both
// the main round trip and the random damage test, so it mixes runs, a picture, a table, fields and
// a fixed picture. readRichText reports damage by throwing RichTextFormatError, while
// RichDocument::load turns it into a false result, a reason text and an onError call. The builder
// test goes one step further: source is checked and enciphered, deciphered again and then loaded.
RichContent sample() {
    RichContent c;
    c.page = PageSetup{12240, 15840, 1440, 720, 1440, 720};
    RichParagraph p;
    p.align = Align::Center;
    p.leftIndent = 300;
    p.firstIndent = -150;
    RichRun a;
    // The tab, the line separator, the markup characters and the non-ASCII letters must come back
    // unchanged, so the writer has to escape what XML would read as tags.
    a.text = QStringLiteral("Hallo\tWelt\u2028zweite Zeile <&> \"ß\"");
    a.font = QStringLiteral("Times New Roman");
    a.size = 14.5;
    a.bold = true;
    a.color = 0xFF0000;
    RichRun b;
    // XML 1.0 allows U+0001 not even as a character reference, so this run survives only if the
    // format has its own way to write such characters.
    b.text = QString(QChar(0xA0)) + QStringLiteral("gap") + QChar(0xA0) + QChar(1);
    b.italic = true;
    b.underline = Underline::Double;
    b.back = 0x80C0FF;
    // Matches the first number of the first entry in c.fields; no run carries the 9 of the second
    // entry, which must be kept all the same.
    b.field = 7;
    RichRun pic;
    pic.picture = true;
    pic.package = QStringLiteral("GER2.Pak");
    pic.member = QStringLiteral("kuva.jpg");
    pic.scale = 50;
    p.runs = {a, b, pic};
    RichTable t;
    t.columns = 2;
    RichParagraph cell;
    cell.runs.push_back(textRun("x"));
    // One row with two cells, as the column count of 2 demands; the second cell holds two
    // paragraphs.
    t.rows = {{RichCell{{cell}}, RichCell{{cell, cell}}}};
    c.blocks = {p, t, RichParagraph{}};
    c.fields = {RichField{7, 2, QStringLiteral("ab") + QChar(0) + QStringLiteral("c\nd")},
                RichField{9, 1, "SIS"}};
    c.fixedPictures = {
        RichFixedPicture{"GER2.Pak", "logo.bmp", 100, 200, 75, QString(), fixedPictureGroup}};
    return c;
}

} // namespace

TEST(RichTextFormat, ContentSurvivesWriteAndRead) {
    const RichContent c = sample();
    const QByteArray xml = writeRichText(c);
    EXPECT_EQ(readRichText(xml), c);
    EXPECT_TRUE(xml.contains("version=\"2\""));
}

TEST(RichTextFormat, PictureNamesAndGroupsSurviveWriteAndRead) {
    RichContent c;
    RichRun nimetty;
    // Has a name but no member, and leaves the group at its default, while the copy below sets all
    // three.
    nimetty.picture = true;
    nimetty.name = QStringLiteral("koira");
    RichRun ryhmässä = nimetty;
    ryhmässä.name = QStringLiteral("talo");
    ryhmässä.member = QStringLiteral("#3");
    ryhmässä.group = fixedPictureGroup;
    RichParagraph p;
    p.runs = {nimetty, ryhmässä};
    c.blocks = {p};
    // The two entries cover both groups for fixed pictures. The second takes the group that is not
    // the default for its kind, so it is lost unless the writer stores it.
    c.fixedPictures = {RichFixedPicture{QString(), QString(), 300, 0, 100,
                                        QStringLiteral("opettaja"), fixedPictureGroup},
                       RichFixedPicture{QStringLiteral("VJ.QVZ"), QStringLiteral("Hund"), 0, 45, 75,
                                        QStringLiteral("hund"), inlinePictureGroup}};
    EXPECT_EQ(readRichText(writeRichText(c)), c);
}

TEST(RichTextFormat, FirstVersionDocumentsReadWithDefaultGroups) {
    // Neither picture gives a name or group here. The defaults differ by kind: a picture in a run
    // gets inlinePictureGroup, a fixed one fixedPictureGroup.
    const RichContent c = readRichText("<richtext version=\"1\"><p><img member=\"m.bmp\"/></p>"
                                       "<fixed member=\"logo.bmp\" x=\"15\" y=\"30\"/></richtext>");
    const RichRun& kuva = std::get<RichParagraph>(c.blocks.at(0)).runs.at(0);
    EXPECT_EQ(kuva.member, QStringLiteral("m.bmp"));
    EXPECT_EQ(kuva.name, QString());
    EXPECT_EQ(kuva.group, inlinePictureGroup);
    ASSERT_EQ(c.fixedPictures.size(), 1u);
    EXPECT_EQ(c.fixedPictures[0].name, QString());
    EXPECT_EQ(c.fixedPictures[0].group, fixedPictureGroup);
    EXPECT_EQ(c.fixedPictures[0].y, 30);
}

TEST(RichTextFormat, ColoursAreWindowsValues) {
    // Red sits in the lowest byte of the number but comes first in the name: 0x80C0FF has red FF,
    // green C0 and blue 80, hence #FFC080.
    EXPECT_EQ(colorName(0xFF0000), QStringLiteral("#0000FF")); // blue
    EXPECT_EQ(colorName(0x80C0FF), QStringLiteral("#FFC080")); // light orange
    EXPECT_EQ(parseColorName(QStringLiteral("#008000")), 0x008000u);
    EXPECT_FALSE(parseColorName(QStringLiteral("red")));
}

TEST(RichTextFormat, DamagedDocumentsGiveAClearError) {
    // Besides broken XML, the reader refuses well-formed input that breaks a rule: an unknown or
    // absent version, field ids 0 and 2147483647, a picture with neither member nor a non-empty
    // name, a row with fewer cells than columns, and margins that leave no width (60 + 60 against
    // 100).
    const char* cases[] = {
        "",
        "<richtext",
        "<richtext version=\"3\"><p/></richtext>",
        "<richtext><p/></richtext>",
        "<html version=\"1\"/>",
        "<richtext version=\"1\"><p><r size=\"0\">x</r></p></richtext>",
        "<richtext version=\"1\"><p><r size=\"abc\">x</r></p></richtext>",
        "<richtext version=\"1\"><p><r color=\"blue\">x</r></p></richtext>",
        "<richtext version=\"1\"><p><b>x</b></p></richtext>",
        "<richtext version=\"1\">loose text</richtext>",
        "<richtext version=\"1\"><table columns=\"2\"><row><cell/></row></table></richtext>",
        "<richtext version=\"1\"><table columns=\"100000\"/></richtext>",
        "<richtext version=\"1\"><field id=\"0\"/></richtext>",
        "<richtext version=\"1\"><field id=\"2147483647\"/></richtext>",
        "<richtext version=\"1\"><p><r field=\"2147483647\">x</r></p></richtext>",
        "<richtext version=\"1\"><p><img/></p></richtext>",
        "<richtext version=\"2\"><p><img name=\"\"/></p></richtext>",
        "<richtext version=\"2\"><p><img name=\"a\" group=\"3\"/></p></richtext>",
        "<richtext version=\"2\"><fixed x=\"0\" y=\"0\"/></richtext>",
        "<richtext version=\"2\"><fixed name=\"a\" group=\"0\"/></richtext>",
        "<richtext version=\"1\"><page width=\"100\" left=\"60\" right=\"60\"/></richtext>",
        "<richtext version=\"1\"><p><r>x</r></p>",
    };
    for (const char* xml : cases) {
        SCOPED_TRACE(xml);
        EXPECT_THROW(readRichText(QByteArray(xml)), RichTextFormatError);
    }
}

TEST(RichTextFormat, DamagedDocumentLeavesTheDocumentEmpty) {
    RichDocument d;
    // Gives the document content first, so that the length of 0 below shows the failed load
    // cleared it.
    d.setText(QStringLiteral("old text"));
    std::vector<QString> errors;
    d.onError = [&](int n, const QString& t) {
        EXPECT_EQ(n, errDocument);
        errors.push_back(t);
    };
    QString why;
    EXPECT_FALSE(d.load("<richtext version=\"99\"/>", &why));
    EXPECT_TRUE(why.contains(QStringLiteral("version 99")));
    EXPECT_EQ(d.length(), 0);
    EXPECT_EQ(errors.size(), 1u);
    // Random damage never crashes the loader.
    QByteArray good = writeRichText(sample());
    // Position and value follow from i, so a failure can be repeated: i = 41 writes byte 0xF7
    // (1271 & 0xFF) and cuts one byte off the end. The result of load is ignored because some
    // damage may leave a readable document, but onError is still set and checks the number of each
    // reported error.
    for (int i = 0; i < 300; ++i) {
        QByteArray bad = good;
        bad[(i * 7919) % bad.size()] = char((i * 31) & 0xFF);
        bad.truncate(bad.size() - (i % 40));
        d.load(bad);
    }
}

TEST(RichTextFormat, BuilderStoresDocumentsEnciphered) {
    // The line breaks and indents between the tags must not turn into text, as the expected text
    // below shows.
    const QByteArray source =
        "<?xml version=\"1.0\"?>\n<richtext version=\"1\">\n  <p><r b=\"1\">Otsikko</r></p>\n"
        "  <p><r>&lt;Pvm&gt;</r></p>\n</richtext>\n";
    QByteArray stored = builder::storedDocument(source);
    EXPECT_FALSE(stored.contains("Otsikko"));
    // Deciphers the bytes in place, so stored holds readable input for load from here on.
    PuraSalaus(stored);
    RichDocument d;
    ASSERT_TRUE(d.load(stored));
    EXPECT_EQ(d.text(), QStringLiteral("Otsikko\n<Pvm>"));
    // The builder checks the source before storing it, and an unknown element surfaces as its own
    // BuildError.
    EXPECT_THROW(builder::storedDocument("<richtext version=\"1\"><q/></richtext>"),
                 builder::BuildError);
}
