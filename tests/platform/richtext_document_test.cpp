// The window-less document: text, selection, formatting, fields, objects,
// tables and its notifications.
#include "platform/richtext_document.h"
#include "platform/richtext_hold.h"

#include "rich_runs.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <random>

using namespace platform;
using testing_support::textRun;

namespace {

// Logs the text and selection notifications as plain strings, so a test can compare their order
// and their content in one go. The callbacks keep a pointer to this recorder and a reference to d,
// so a recorder must stay where it is while edits to d are being logged.
struct Recorder {
    std::vector<std::string> log;
    void attach(RichDocument& d) {
        d.onChange = [this, &d] { log.push_back("change " + d.text().toStdString()); };
        d.onSelChange = [this, &d] {
            log.push_back("sel " + std::to_string(d.selStart()) + "+" +
                          std::to_string(d.selLength()));
        };
    }
};

// The no-break space. It counts as one character in positions, so a field of nb, "gehe" and nb is
// six characters long.
const QChar nb(0xA0);

// "Ich " + field [nb g e h e nb] + " nach Hause." with the field at 4..10.
int gapDocument(RichDocument& d) {
    // The text is 22 characters: 4 for "Ich ", 6 for the gap, 12 for the rest. Tests that append
    // to it count on the copy starting at 22.
    d.setText(QStringLiteral("Ich ") + nb + QStringLiteral("gehe") + nb +
              QStringLiteral(" nach Hause."));
    d.select(4, 6);
    // The field is inserted with the text it replaces, so the document text and the positions
    // after it stay as they were. The returned id is the handle for the later field calls.
    return d.fieldInsert(d.selText());
}

} // namespace

// Line ends of the three kinds, CR LF, LF and CR, become one break character each. The input
// therefore counts 2+1+2+1+1+1+1 = 9, and "cd" starts at 3. Replacing it with the four characters
// of "XY\nZ" leaves an empty selection after the new text, at 3+4 = 7.
TEST(RichDocument, TextPositionsCountBreaksAsOneCharacter) {
    RichDocument d;
    d.setText(QStringLiteral("ab\r\ncd\ne\rf"));
    EXPECT_EQ(d.text(), QStringLiteral("ab\ncd\ne\nf"));
    EXPECT_EQ(d.length(), 9);
    d.select(3, 2);
    EXPECT_EQ(d.selText(), QStringLiteral("cd"));
    d.setSelText(QStringLiteral("XY\nZ"));
    EXPECT_EQ(d.text(), QStringLiteral("ab\nXY\nZ\ne\nf"));
    EXPECT_EQ(d.selStart(), 7);
    EXPECT_EQ(d.selLength(), 0);
    EXPECT_EQ(d.textRange(3, 2), QStringLiteral("XY"));
}

// Qt's own plain text conversion turns U+00A0 into an ordinary space, which would lose the marks
// that the gaps in these texts are made of. The document must return them unchanged.
TEST(RichDocument, NonBreakingSpacesStay) {
    RichDocument d;
    d.setText(QString(3, nb));
    EXPECT_EQ(d.text(), QString(3, nb));
}

// A length that runs past the end is cut to what is there: from 4 in six characters, 10 becomes 2.
// A start outside the text or a negative length is refused with an exception instead, so a wrong
// position does not silently turn into another one.
TEST(RichDocument, SelectionIsClampedAndBadPositionsFail) {
    RichDocument d;
    d.setText(QStringLiteral("abcdef"));
    d.setSelStart(4);
    d.setSelLength(10);
    EXPECT_EQ(d.selLength(), 2);
    EXPECT_THROW(d.setSelStart(7), RichTextError);
    EXPECT_THROW(d.setSelStart(-1), RichTextError);
    EXPECT_THROW(d.setSelLength(-1), RichTextError);
}

TEST(RichDocument, NotificationsComeInOrderForProgramEdits) {
    RichDocument d;
    d.setText(QStringLiteral("abc"));
    Recorder r;
    // Attached only after setText, so the log holds just the edits under test.
    r.attach(d);
    d.setSelStart(1);
    d.setSelStart(1); // setting the caret where it is still reports a move
    d.setSelLength(1);
    d.setSelText(QStringLiteral("XY"));
    // Replacing the selection reports the text change first and the caret afterwards, so a change
    // handler runs before the selection report. The caret ends at 1+2 = 3, after "XY".
    EXPECT_EQ(r.log, (std::vector<std::string>{"sel 1+0", "sel 1+0", "sel 1+1", "change aXYc",
                                               "sel 3+0"}));
}

// Formats "bc" in "abcdef" and reads the values back through other selections. With an empty
// selection the getters tell of the character before the caret, so at 1 the colour is that of "a".
TEST(RichDocument, FormattingActsOnSelectionOrWholeText) {
    RichDocument d;
    d.setText(QStringLiteral("abcdef"));
    d.select(1, 2);
    d.setForeColor(0xFF0000);
    d.setBold(true);
    d.setUnderline(Underline::Wave);
    d.setFontSize(20);
    d.setFontName(QStringLiteral("Times New Roman"));
    d.setBackColor(0xE0FFFF);
    d.setItalic(true);
    d.select(1, 0);
    EXPECT_EQ(d.foreColor(), 0u); // the character before the caret
    d.select(2, 1);
    EXPECT_EQ(d.foreColor(), 0xFF0000u);
    EXPECT_TRUE(d.bold());
    EXPECT_TRUE(d.italic());
    EXPECT_EQ(d.underline(), Underline::Wave);
    EXPECT_EQ(d.fontSize(), 20);
    EXPECT_EQ(d.fontName(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(d.backColor(), 0xE0FFFFu);
    d.clearBackColor();
    // With the background cleared the getter gives 0xFFFFFFFF, which differs from the 0xE0FFFF set
    // before it and so can be told from a colour that was set.
    EXPECT_EQ(d.backColor(), 0xFFFFFFFFu);
    d.select(0, 1);
    EXPECT_FALSE(d.bold());
    // With formatSelection off the setters ignore the selection. Only "a" is selected here, yet
    // all six characters must come out at size 8, including the two that had 20.
    d.formatSelection = false;
    d.setFontSize(8);
    d.formatSelection = true;
    for (int i = 0; i < 6; ++i) {
        d.select(i, 1);
        EXPECT_EQ(d.fontSize(), 8);
    }
    EXPECT_THROW(d.setFontSize(0), RichTextError);
}

// A format set on an empty selection changes no existing character. It waits for the text typed at
// that caret, so "X" at 1 turns green while "a" before it stays at colour 0.
TEST(RichDocument, FormattingAtCaretGoesToTheNextTypedText) {
    RichDocument d;
    d.setText(QStringLiteral("ab"));
    d.setSelStart(1);
    d.setForeColor(0x00FF00);
    d.setSelText(QStringLiteral("X"));
    d.select(1, 1);
    EXPECT_EQ(d.foreColor(), 0x00FF00u);
    d.select(0, 1);
    EXPECT_EQ(d.foreColor(), 0u);
}

// The second argument is where the search begins: from 0 the hit is at 0, from 1 it is the next
// one at 6. A miss gives -1. "<a>" is not found in a text that holds "<A>", so letter case counts
// with these arguments.
TEST(RichDocument, FindSelectsTheHit) {
    RichDocument d;
    d.setText(QStringLiteral("<A> x <A>"));
    EXPECT_EQ(d.find(QStringLiteral("<A>"), 0, 16), 0);
    EXPECT_EQ(d.selLength(), 3);
    EXPECT_EQ(d.find(QStringLiteral("<A>"), 1, 16), 6);
    EXPECT_EQ(d.find(QStringLiteral("<B>"), 0, 16), -1);
    EXPECT_EQ(d.selStart(), 6); // a miss leaves the selection
    EXPECT_EQ(d.find(QStringLiteral("<a>"), 0, 16), -1);
}

TEST(RichDocument, FieldsKeepTheirRangeUnderEdits) {
    // One edit on the gap document, whose field lies at 4..10: select length characters from
    // caret, replace them with typed, then expect the field at start..end, with end one past its
    // last character.
    struct Case {
        const char* name;
        int caret, length;
        QString typed;
        int start, end;
        QString fieldText;
    };
    const QString inside = nb + QStringLiteral("gehe") + nb;
    // Text typed at either edge of the field stays outside it: at 4 the field moves to 5..11, at
    // 10 it stays at 4..10. Text that replaces the field's first characters belongs to it, so "Q"
    // for nb and "g" gives 4..9. Deleting 2..6 takes two characters before the field and two of
    // its own, which leaves the last four at 2..6.
    const std::vector<Case> cases = {
        {"insert before", 0, 0, "Na, ", 8, 14, inside},
        {"insert just before", 4, 0, "X", 5, 11, inside},
        {"insert inside", 6, 0, "X", 4, 11, nb + QStringLiteral("gXehe") + nb},
        {"insert just after", 10, 0, "X", 4, 10, inside},
        {"insert after", 12, 0, "XYZ", 4, 10, inside},
        {"replace inside", 5, 4, "ging", 4, 10, nb + QStringLiteral("ging") + nb},
        {"replace first char of field", 4, 2, "Q", 4, 9, QStringLiteral("Qehe") + nb},
        {"delete before", 0, 4, "", 0, 6, inside},
        {"delete inside", 5, 2, "", 4, 8, nb + QStringLiteral("he") + nb},
        {"delete across the start", 2, 4, "", 2, 6, QStringLiteral("ehe") + nb},
        {"paragraph before", 0, 0, "Titel\n", 10, 16, inside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh document for each case, since the expected ranges all start from the field at
        // 4..10.
        RichDocument d;
        const int id = gapDocument(d);
        d.select(c.caret, c.length);
        d.setSelText(c.typed);
        EXPECT_EQ(d.fieldStart(id), c.start);
        EXPECT_EQ(d.fieldEnd(id), c.end);
        EXPECT_EQ(d.fieldText(id), c.fieldText);
    }
}

TEST(RichDocument, FieldOperations) {
    RichDocument d;
    d.setText(QStringLiteral("eins zwei drei vier"));
    d.select(10, 4);
    // An empty text turns the selected characters into a field as they stand, while a text given,
    // as for the next field, replaces them. The later word is made a field first, so that id order
    // and text order differ below.
    const int drei = d.fieldInsert(QString());
    d.select(0, 4);
    const int eins = d.fieldInsert(QStringLiteral("EINS"));
    EXPECT_EQ(d.text(), QStringLiteral("EINS zwei drei vier"));
    EXPECT_NE(drei, eins);
    EXPECT_EQ(d.fieldCurrent(), eins);
    // 0 leaves no field current; an unknown number is refused.
    d.setFieldCurrent(0);
    EXPECT_EQ(d.fieldCurrent(), 0);
    // Both ids are above 0, so their sum plus one is larger than either and cannot be a field of
    // this document.
    EXPECT_THROW(d.setFieldCurrent(eins + drei + 1), RichTextError);
    d.setFieldCurrent(eins);
    EXPECT_EQ(d.nextField(0), eins); // text order, not id order
    EXPECT_EQ(d.nextField(eins), drei);
    EXPECT_EQ(d.nextField(drei), 0);
    // The field covers 10..14. A caret at 12 is within it, and a caret at 14, right behind its
    // last character, still counts as being in it. At 7, in "zwei", there is none.
    d.setSelStart(12);
    EXPECT_EQ(d.fieldAtCaret(), drei);
    d.setSelStart(14);
    EXPECT_EQ(d.fieldAtCaret(), drei);
    d.setSelStart(7);
    EXPECT_EQ(d.fieldAtCaret(), 0);

    d.setFieldKind(drei, 2);
    // The data ends in a NUL character, which must come back too: field data is a counted string,
    // not one that ends at the first zero.
    d.setFieldData(drei, QStringLiteral("snd") + QChar(0));
    EXPECT_EQ(d.fieldKind(drei), 2);
    EXPECT_EQ(d.fieldData(drei), QStringLiteral("snd") + QChar(0));
    d.setSelStart(d.length());
    d.setFieldText(drei, QStringLiteral("three"));
    EXPECT_EQ(d.text(), QStringLiteral("EINS zwei three vier"));
    EXPECT_EQ(d.selStart(), d.length()); // the caret followed the text after the field
    EXPECT_EQ(d.fieldEnd(drei), 15);

    // With false only the field goes and its text stays; with true the text goes as well, which
    // leaves the two spaces around "three" side by side. Either way the id is dead afterwards and
    // asking for it throws.
    d.fieldDelete(eins, false);
    EXPECT_EQ(d.text(), QStringLiteral("EINS zwei three vier"));
    EXPECT_EQ(d.nextField(0), drei);
    EXPECT_THROW(d.fieldStart(eins), RichTextError);
    d.fieldDelete(drei, true);
    EXPECT_EQ(d.text(), QStringLiteral("EINS zwei  vier"));
    EXPECT_EQ(d.nextField(0), 0);
    EXPECT_THROW(d.fieldData(99), RichTextError);
}

// Copies the first ten characters, formatted word and field included, to the end. The copy starts
// at 22, so its field is at 22+4 = 26. It carries the data over but gets an id of its own, because
// two fields with one id could not be told apart.
TEST(RichDocument, FragmentRoundTripKeepsFormatAndMakesNewFields) {
    RichDocument d;
    const int id = gapDocument(d);
    d.setFieldKind(id, 1);
    d.setFieldData(id, QStringLiteral("data"));
    d.select(0, 3);
    d.setBold(true);
    d.setForeColor(0x008000);
    d.select(0, 10);
    const QByteArray frag = d.selFormatted();
    d.setSelStart(d.length());
    d.setSelFormatted(frag);
    EXPECT_EQ(d.text(),
              QStringLiteral("Ich ") + nb + "gehe" + nb + " nach Hause.Ich " + nb + "gehe" + nb);
    EXPECT_EQ(d.selStart(), d.length());
    const int copy = d.nextField(id);
    ASSERT_NE(copy, 0);
    EXPECT_NE(copy, id);
    EXPECT_EQ(d.fieldStart(copy), 26);
    EXPECT_EQ(d.fieldText(copy), nb + QStringLiteral("gehe") + nb);
    EXPECT_EQ(d.fieldData(copy), QStringLiteral("data"));
    EXPECT_EQ(d.fieldStart(id), 4);
    d.select(22, 3);
    EXPECT_TRUE(d.bold());
    EXPECT_EQ(d.foreColor(), 0x008000u);

    // A multi-paragraph fragment joins the paragraph it goes into.
    RichDocument e;
    e.setText(QStringLiteral("a\nb"));
    e.select(0, 3);
    const QByteArray two = e.selFormatted();
    // The fragment "a\nb" goes in after the first "a". Its first paragraph continues that one,
    // giving "aa", and the break that followed the caret still ends its last one.
    e.setSelStart(1);
    e.setSelFormatted(two);
    EXPECT_EQ(e.text(), QStringLiteral("aa\nb\nb"));
}

// Compares text, content and stored bytes, so a property lost in loading shows even when the text
// is right. Field ids are kept across a load, unlike in a pasted fragment.
TEST(RichDocument, SaveAndLoadGiveTheSameDocument) {
    RichDocument d;
    const int id = gapDocument(d);
    d.setFieldKind(id, 2);
    d.setFieldData(id, QStringLiteral("12"));
    d.select(0, 3);
    d.setUnderline(Underline::Double);
    d.setPage(PageSetup{9000, 12000, 100, 200, 300, 400});
    // The file does not exist. An unreadable picture must still be inserted, stored and loaded
    // with its name.
    d.insertPicture(17, QString(), QStringLiteral("/nonexistent/kuva.png"), 50);
    const QByteArray stored = d.save();
    RichDocument e;
    ASSERT_TRUE(e.load(stored));
    EXPECT_EQ(e.text(), d.text());
    EXPECT_EQ(e.content(), d.content());
    EXPECT_EQ(e.save(), stored);
    EXPECT_EQ(e.fieldData(id), QStringLiteral("12"));
    EXPECT_EQ(e.page(), d.page());
}

// A long text loaded at another page, or loaded and marked up under a held
// layout, ends up the same document laid out the same as one loaded, given
// its page and marked up edit by edit.
TEST(RichDocument, ALoadUnderAHoldOrAtAPageIsLaidOutAsAPlainOne) {
    RichDocument lähde;
    const QString rivi = QStringLiteral("Ich ") + nb + QStringLiteral("gehe") + nb +
                         QStringLiteral(" heute nach Hause und dann weiter zur Schule.\n");
    QString teksti;
    for (int i = 0; i < 80; ++i)
        teksti += rivi;
    lähde.setText(teksti);
    for (int i = 0; i < 80; ++i) {
        // A row is 56 characters long with its break, so the gap of row i starts at 56 * i + 4.
        // This holds through the loop because the insertion puts the same text back.
        lähde.select(int(i * rivi.size()) + 4, 6);
        lähde.fieldInsert(lähde.selText());
    }
    const QByteArray tallennettu = lähde.save();
    const PageSetup sivu{12038, 17107, 1152, 576, 576, 576};
    // If the stored page were already this one, giving the page would change nothing and the
    // comparison would prove nothing.
    ASSERT_NE(lähde.page(), sivu);
    // Each field underlined and coloured, with a number before it.
    const auto merkitse = [](RichDocument& d) {
        const std::vector<int> kentät = d.fieldIds();
        // The range is read and formatted before the number goes in. The insertion at alku lands
        // in front of the field and pushes it on, by five characters for " (7) ", after which alku
        // and loppu no longer fit it.
        for (auto it = kentät.rbegin(); it != kentät.rend(); ++it) {
            const int alku = d.fieldStart(*it), loppu = d.fieldEnd(*it);
            d.formatSelection = true;
            d.select(alku, loppu - alku);
            d.setUnderline(Underline::Double);
            d.setForeColor(0xFF0000);
            d.select(alku, 0);
            d.setSelText(QStringLiteral(" (%1) ").arg(*it));
        }
    };
    // The reference document: loaded, given its page and marked up with no hold at all. The ones
    // below are compared with it.
    RichDocument malli;
    ASSERT_TRUE(malli.load(tallennettu));
    malli.setPage(sivu);
    merkitse(malli);
    const QTextDocument* m = malli.textDocument();

    // The three ways under test: the page given to load itself, a plain load and setPage under a
    // hold, and the page given to load under a hold.
    enum class Tapa { Sivulla, Pidossa, PidossaSivulla };
    for (const Tapa tapa : {Tapa::Sivulla, Tapa::Pidossa, Tapa::PidossaSivulla}) {
        SCOPED_TRACE(static_cast<int>(tapa));
        RichDocument d;
        // Earlier text gives load something to replace, so anything left over from it would show
        // in the comparison.
        d.setText(QStringLiteral("Edellinen teksti"));
        {
            // The hold lives in this block only. Leaving the block ends it, so the sizes below are
            // read from a document that is no longer held.
            std::optional<LayoutHold> pito;
            if (tapa != Tapa::Sivulla) pito.emplace(d);
            if (tapa == Tapa::Pidossa) {
                ASSERT_TRUE(d.load(tallennettu));
                d.setPage(sivu);
            } else {
                ASSERT_TRUE(d.load(tallennettu, nullptr, sivu));
            }
            merkitse(d);
        }
        EXPECT_EQ(d.page(), sivu);
        EXPECT_EQ(d.save(), malli.save());
        const QTextDocument* t = d.textDocument();
        EXPECT_EQ(t->size(), m->size());
        // An assertion that stops the test, because the loop below walks both documents in step
        // and checks only the first for its end.
        ASSERT_EQ(t->blockCount(), m->blockCount());
        int i = 0;
        for (QTextBlock a = t->begin(), b = m->begin(); a.isValid(); a = a.next(), b = b.next())
            EXPECT_EQ(t->documentLayout()->blockBoundingRect(a),
                      m->documentLayout()->blockBoundingRect(b))
                << "paragraph " << i++;
    }
}

// Paragraph indents, negative ones too, come back to the twip after any
// number of loads and saves.
TEST(RichDocument, IndentsSurviveRepeatedSaves) {
    // Indents in twips, 1/1440 of an inch, with values of both signs, small and very large, and
    // pairs in which the two have opposite signs.
    const struct {
        int left, first;
    } tapaukset[] = {{-7, -7}, {-1, 1}, {-8, -8}, {-14, 14},   {-15, -15},  {-16, -22},
                     {0, -7},  {7, 0},  {1, -1},  {300, -150}, {-300, 301}, {-100000, 100000}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(std::to_string(t.left) + " " + std::to_string(t.first));
        RichContent c;
        RichParagraph p;
        p.leftIndent = t.left;
        p.firstIndent = t.first;
        p.runs = {textRun("Sisennys")};
        c.blocks = {p};
        QByteArray stored = writeRichText(c);
        // Each round loads what the round before saved. An error of a single twip in one
        // conversion would show at once, and one that builds up would show in a later round.
        for (int kerta = 0; kerta < 3; ++kerta) {
            RichDocument d;
            ASSERT_TRUE(d.load(stored));
            const RichContent luettu = d.content();
            const auto* kappale = std::get_if<RichParagraph>(&luettu.blocks.at(0));
            ASSERT_NE(kappale, nullptr);
            EXPECT_EQ(kappale->leftIndent, t.left);
            EXPECT_EQ(kappale->firstIndent, t.first);
            stored = d.save();
        }
    }
}

TEST(RichDocument, PicturesAreOneCharacter) {
    RichDocument d;
    d.setText(QStringLiteral("abcd"));
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::red);
    // The source is set for the program rather than for this document, and the lambda refers to
    // the local img. It must therefore be reset before the test ends.
    setPictureSource([&](const QString& package, const QString& member) {
        return package == QStringLiteral("P") && member == QStringLiteral("m.bmp") ? img : QImage();
    });
    // The caret is before "d". The first picture goes in at 1 and moves it to 4, the second at 3,
    // counted with the first one in place, and moves it to 5.
    d.setSelStart(3);
    const int a = d.insertPicture(1, QStringLiteral("P"), QStringLiteral("m.bmp"), 200);
    const int b = d.insertPicture(3, QStringLiteral("P"), QStringLiteral("m.bmp"), 100);
    resetPictureSource();
    EXPECT_EQ(d.length(), 6);
    EXPECT_EQ(d.text(), QStringLiteral("a") + QChar(0xFFFC) + "b" + QChar(0xFFFC) + "cd");
    EXPECT_EQ(d.selStart(), 5); // the caret stayed before "d"
    EXPECT_EQ(d.nextObject(0), a);
    EXPECT_EQ(d.nextObject(a), b);
    EXPECT_EQ(d.nextObject(b), 0);
    EXPECT_EQ(d.objectPosition(b), 3);
    EXPECT_EQ(d.objectPicture(a), QStringLiteral("m.bmp"));
    EXPECT_EQ(d.objectPackage(a), QStringLiteral("P"));
    EXPECT_EQ(d.objectScale(a), 200);
    // The caret right behind the picture at 1 makes that picture the current object; at the start
    // of the text there is none.
    d.setSelStart(2);
    EXPECT_EQ(d.currentObject(), a);
    d.setSelStart(0);
    EXPECT_EQ(d.currentObject(), 0);
    // Typing after a picture gives text, not another picture.
    d.setSelStart(2);
    d.setSelText(QStringLiteral("x"));
    EXPECT_EQ(d.objectAt(2), 0);
    EXPECT_THROW(d.objectPosition(99), RichTextError);
}

// A picture named by path is read only from an allowed folder, and only when
// it is a regular file there: never a pipe, a device, or a file a link leads
// to elsewhere.
TEST(RichDocument, PictureFilesComeOnlyFromAllowedFolders) {
    QTemporaryDir dir;
    const QString sallittu = dir.path() + "/kuvat", muu = dir.path() + "/muu";
    ASSERT_TRUE(QDir().mkpath(sallittu + "/ala"));
    ASSERT_TRUE(QDir().mkpath(muu));
    QImage kuva(12, 8, QImage::Format_RGB32);
    kuva.fill(Qt::green);
    for (const QString& p : {sallittu + "/k.png", sallittu + "/ala/k.png", muu + "/k.png"})
        ASSERT_TRUE(kuva.save(p, "PNG"));
    // This link and the next lie in the allowed folder but lead out of it, so a check of the
    // path's text alone would let them through. Reading /dev/zero would not come to an end.
    ASSERT_TRUE(QFile::link(muu + "/k.png", sallittu + "/linkki.png"));
    ASSERT_TRUE(QFile::link("/dev/zero", sallittu + "/nolla.png"));
    // Opening a pipe for reading normally waits for a writer, and there is none here. A loader
    // that opened it before looking at the kind of file would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(sallittu + "/putki.png").constData(), 0600), 0);
    resetPictureFolders();
    // Given with a trailing slash, which must make no difference. Folders below the allowed one
    // are covered too, as the second case shows.
    allowPictureFolder(sallittu + "/");

    // Paths and whether each may be read. Refused as well are a path that leaves the folder by
    // "..", a relative one and the folder itself.
    const struct {
        QString polku;
        bool näkyy;
    } tapaukset[] = {
        {sallittu + "/k.png", true},
        {sallittu + "/ala/k.png", true},
        {muu + "/k.png", false},
        {sallittu + "/../muu/k.png", false},
        {sallittu + "/linkki.png", false},
        {sallittu + "/nolla.png", false},
        {sallittu + "/putki.png", false},
        {"/dev/zero", false},
        {"k.png", false},
        {sallittu, false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.polku.toStdString());
        // A refused file gives a null image, whose size is 0 by 0, and no exception.
        EXPECT_EQ(loadPictureFile(t.polku).size(), t.näkyy ? QSize(12, 8) : QSize(0, 0));
        // A stored document naming the file as a picture without a package.
        RichContent c;
        RichParagraph p;
        RichRun r;
        r.picture = true;
        r.member = t.polku;
        p.runs = {r};
        c.blocks = {p};
        // The same path is named by an inline picture and a fixed one. The document must load
        // either way and keep the name. Its length is 1, because a fixed picture is no character
        // of the text.
        c.fixedPictures = {
            RichFixedPicture{QString(), t.polku, 0, 0, 100, QString(), fixedPictureGroup}};
        RichDocument d;
        ASSERT_TRUE(d.load(writeRichText(c)));
        EXPECT_EQ(d.length(), 1);
        EXPECT_EQ(d.objectPicture(d.nextObject(0)), t.polku);
        EXPECT_EQ(loadPicture(QString(), t.polku).isNull(), !t.näkyy);
    }
    resetPictureFolders();
    // With the folder list reset, even the file that was readable above is refused.
    EXPECT_TRUE(loadPictureFile(sallittu + "/k.png").isNull());
}

TEST(RichDocument, ACurrentObjectStaysCurrentAndTakesAnotherPicture) {
    RichDocument d;
    d.setText(QStringLiteral("abcd"));
    QImage pieni(20, 10, QImage::Format_RGB32), iso(40, 30, QImage::Format_RGB32);
    pieni.fill(Qt::red);
    iso.fill(Qt::blue);
    setPictureSource([&](const QString&, const QString& member) {
        return member == QStringLiteral("alas.jpg")   ? pieni
               : member == QStringLiteral("ylös.jpg") ? iso
                                                      : QImage();
    });
    const int a = d.insertPicture(0, QString(), QStringLiteral("alas.jpg"), 50);
    // An object made current explicitly takes precedence over the caret, which would otherwise
    // decide.
    d.setCurrentObject(a);
    d.setSelStart(4); // the caret moves on; the object stays current
    EXPECT_EQ(d.currentObject(), a);
    d.setObjectPicture(d.currentObject(), QString(), QStringLiteral("ylös.jpg"));
    EXPECT_EQ(d.objectPicture(a), QStringLiteral("ylös.jpg"));
    EXPECT_EQ(d.objectScale(a), 50);
    EXPECT_EQ(d.objectPosition(a), 0);
    EXPECT_EQ(d.text(), QChar(0xFFFC) + QStringLiteral("abcd"));
    const QTextImageFormat f =
        d.textDocument()->begin().begin().fragment().charFormat().toImageFormat();
    // The new picture is 40 by 30 and the object keeps its scale of 50, so it is laid out as 20 by
    // 15, no longer as half of the old picture's 20 by 10.
    EXPECT_EQ(f.width(), 20);
    EXPECT_EQ(f.height(), 15);
    // A picture that cannot be read leaves the object as it was.
    EXPECT_THROW(d.setObjectPicture(a, QString(), QStringLiteral("puuttuu.jpg")), RichTextError);
    EXPECT_EQ(d.objectPicture(a), QStringLiteral("ylös.jpg"));
    resetPictureSource();
    EXPECT_THROW(d.setCurrentObject(a + 1), RichTextError);
    // Once the object is gone the caret decides again.
    d.select(0, 1);
    d.setSelText(QString());
    EXPECT_EQ(d.currentObject(), 0);
}

// Every picture is an object: inline ones in text order, then the fixed ones
// in their stored order; each with its name, group and mode.
TEST(RichDocument, PicturesAreObjectsWithNamesGroupsAndModes) {
    RichContent c;
    RichRun kuva;
    kuva.picture = true;
    kuva.name = QStringLiteral("koira");
    RichRun toinen = kuva;
    toinen.name = QStringLiteral("kissa");
    toinen.group = fixedPictureGroup;
    RichParagraph p;
    p.runs = {textRun("a"), kuva, textRun("b"), toinen};
    c.blocks = {p};
    c.fixedPictures = {
        RichFixedPicture{QString(), QString(), 150, 300, 100, QStringLiteral("talo"), 1},
        RichFixedPicture{QString(), QString(), 0, 0, 50, QStringLiteral("auto"), 2}};
    RichDocument d;
    ASSERT_TRUE(d.load(writeRichText(c)));
    // Ids in the order of the enumeration of all objects.
    std::vector<int> kaikki;
    // The second argument picks the group, and 0 takes them all. Starting from id 0 gives the
    // first object, and a result of 0 ends the walk.
    for (int id = d.nextObject(0, 0); id != 0; id = d.nextObject(id, 0))
        kaikki.push_back(id);
    ASSERT_EQ(kaikki.size(), 4u);
    const struct {
        QString nimi;
        int ryhmä;
        int tila;
    } odotetut[] = {{"koira", 2, 0}, {"kissa", 1, 0}, {"talo", 1, 1}, {"auto", 2, 1}};
    for (std::size_t i = 0; i < kaikki.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.objectName(kaikki[i]), odotetut[i].nimi);
        EXPECT_EQ(d.objectGroup(kaikki[i]), odotetut[i].ryhmä);
        EXPECT_EQ(d.objectMode(kaikki[i]), odotetut[i].tila);
    }
    const auto ryhmä = [&](int g) {
        std::vector<int> ids;
        for (int id = d.nextObject(0, g); id != 0; id = d.nextObject(id, g))
            ids.push_back(id);
        return ids;
    };
    EXPECT_EQ(ryhmä(1), (std::vector<int>{kaikki[1], kaikki[2]}));
    EXPECT_EQ(ryhmä(2), (std::vector<int>{kaikki[0], kaikki[3]}));
    // The text-order enumeration still knows only the inline pictures.
    EXPECT_EQ(d.nextObject(kaikki[1]), 0);
    // An unknown id ends the enumeration quietly, while a group that does not exist is an error.
    EXPECT_EQ(d.nextObject(99, 0), 0);
    EXPECT_THROW(d.nextObject(0, 3), RichTextError);

    // A fixed picture can be made current, moved and given a picture; an
    // inline one cannot be moved.
    const int talo = kaikki[2];
    d.setCurrentObject(talo);
    EXPECT_EQ(d.currentObject(), talo);
    EXPECT_EQ(d.objectPagePosition(talo), QPoint(150, 300));
    d.setObjectPosition(talo, 450, 900);
    EXPECT_EQ(d.objectPagePosition(talo), QPoint(450, 900));
    // Negative page positions are brought to 0 on both axes rather than refused. The next call
    // puts the picture back at 450, 900, which the saved content is compared with.
    d.setObjectPosition(talo, -15, -30);
    EXPECT_EQ(d.objectPagePosition(talo), QPoint(0, 0));
    d.setObjectPosition(talo, 450, 900);
    EXPECT_THROW(d.setObjectPosition(kaikki[0], 0, 0), RichTextError);
    EXPECT_THROW(d.objectPagePosition(kaikki[0]), RichTextError);
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::red);
    setPictureSource([&](const QString&, const QString& member) {
        return member == QStringLiteral("#3") ? img : QImage();
    });
    d.setObjectPicture(talo, QStringLiteral("PW.QVZ"), QStringLiteral("#3"));
    resetPictureSource();
    EXPECT_EQ(d.objectSize(talo), QSizeF(20, 10));
    // The images are in the order of the fixed pictures, so the first belongs to "talo", the one
    // just given a picture.
    EXPECT_EQ(d.fixedPictureImages()[0].size(), QSize(20, 10));
    // What the document keeps is what it saves.
    const RichContent tallennettu = readRichText(d.save());
    ASSERT_EQ(tallennettu.fixedPictures.size(), 2u);
    EXPECT_EQ(tallennettu.fixedPictures[0],
              (RichFixedPicture{QStringLiteral("PW.QVZ"), QStringLiteral("#3"), 450, 900, 100,
                                QStringLiteral("talo"), 1}));
    const RichRun& koira = std::get<RichParagraph>(tallennettu.blocks.at(0)).runs.at(1);
    EXPECT_EQ(koira.name, QStringLiteral("koira"));
    EXPECT_EQ(koira.group, 2);
}

// Tables, rows and columns are counted from 1, so cell 1, 2, 2 is "b22". Cell positions are
// ordinary text positions, usable with textRange and setSelStart. The row at a caret outside a
// table is 0, but a table or row that does not exist throws.
TEST(RichDocument, Tables) {
    RichContent c;
    RichParagraph head;
    head.runs.push_back(textRun("Kopf"));
    RichTable t;
    t.columns = 2;
    auto cell = [](const char* s) {
        RichParagraph p;
        p.runs.push_back(textRun(s));
        return RichCell{{p}};
    };
    t.rows = {{cell("a1"), cell("b1")}, {cell("a2"), cell("b22")}};
    RichParagraph tail;
    tail.runs.push_back(textRun("Ende"));
    c.blocks = {head, t, tail};
    RichDocument d;
    d.setContent(c);
    EXPECT_EQ(d.tableCount(), 1);
    EXPECT_EQ(d.firstTable(), 1);
    EXPECT_EQ(d.cellText(1, 2, 2), QStringLiteral("b22"));
    EXPECT_EQ(d.cellLength(1, 2, 2), 3);
    const int s = d.cellStart(1, 2, 1);
    EXPECT_EQ(d.textRange(s, 2), QStringLiteral("a2"));
    d.setSelStart(s + 1);
    EXPECT_EQ(d.tableAtCaret(), 1);
    EXPECT_EQ(d.tableRowAtCaret(), 2);
    d.setSelStart(1);
    EXPECT_EQ(d.tableRowAtCaret(), 0);
    EXPECT_THROW(d.cellText(1, 3, 1), RichTextError);
    EXPECT_THROW(d.cellText(2, 1, 1), RichTextError);
    // The table survives a save and load.
    RichDocument e;
    ASSERT_TRUE(e.load(d.save()));
    EXPECT_EQ(e.content().blocks, d.content().blocks);
    EXPECT_EQ(e.text(), d.text());
    EXPECT_TRUE(e.text().endsWith(QStringLiteral("Ende")));
    // Deleting the row that holds the caret.
    e.setSelStart(e.cellStart(1, 1, 2) + 1);
    e.deleteRowAtCaret();
    EXPECT_EQ(e.cellText(1, 1, 1), QStringLiteral("a2"));
    EXPECT_THROW(e.cellText(1, 2, 1), RichTextError);
    e.setSelStart(e.cellStart(1, 1, 1));
    e.deleteRowAtCaret(); // the last row takes the table with it
    EXPECT_EQ(e.tableCount(), 0);
    EXPECT_EQ(e.text(), QStringLiteral("Kopf\nEnde"));
}

// Outside a table the row is the whole paragraph, break included. Caret 6 is in "zwei". Removing
// the last paragraph takes the break before it, so no empty one is left behind, and removing the
// only one leaves an empty document.
TEST(RichDocument, DeletingAParagraphRow) {
    RichDocument d;
    d.setText(QStringLiteral("eins\nzwei\ndrei"));
    d.setSelStart(6);
    d.deleteRowAtCaret();
    EXPECT_EQ(d.text(), QStringLiteral("eins\ndrei"));
    d.setSelStart(7);
    d.deleteRowAtCaret();
    EXPECT_EQ(d.text(), QStringLiteral("eins"));
    d.deleteRowAtCaret();
    EXPECT_EQ(d.text(), QString());
}

TEST(RichDocument, EmptyParagraphsAroundTablesSurvive) {
    RichContent c;
    RichParagraph a;
    a.runs.push_back(textRun("a"));
    RichTable t;
    t.columns = 1;
    RichParagraph x;
    x.runs.push_back(textRun("x"));
    t.rows = {{RichCell{{x}}}};
    // Empty paragraphs before, between and after the tables. Blocks are compared rather than text,
    // so one dropped, or one added beside a table, shows as a difference.
    c.blocks = {a, RichParagraph{}, t, RichParagraph{}, t, RichParagraph{}};
    RichDocument d;
    d.setContent(c);
    EXPECT_EQ(d.content().blocks, c.blocks);
    EXPECT_EQ(d.tableCount(), 2);
}

namespace {

// What a document says of its text and fields.
struct Snapshot {
    QString text;
    std::vector<int> ids;
    std::vector<std::pair<int, int>> ranges;
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(const RichDocument& d) {
    Snapshot s{d.text(), d.fieldIds(), {}};
    for (int id : s.ids)
        s.ranges.emplace_back(d.fieldStart(id), d.fieldEnd(id));
    return s;
}

// The same found afresh: an edit made past the document's back (a character
// put in and taken out again) makes it find everything anew.
Snapshot foundAfresh(RichDocument& d) {
    // The edit goes straight to the Qt document. It is made at the very end, so it shifts no
    // field, and the text afterwards is what it was.
    QTextCursor c(d.textDocument());
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral("x"));
    c.deletePreviousChar();
    return snapshot(d);
}

// Lets a failed comparison print both snapshots in readable form, such as "abc" 1:0-2 for a field
// with id 1 over the first two characters.
std::ostream& operator<<(std::ostream& o, const Snapshot& s) {
    o << '"' << s.text.toStdString() << '"';
    for (size_t i = 0; i < s.ids.size(); ++i)
        o << " " << s.ids[i] << ":" << s.ranges[i].first << "-" << s.ranges[i].second;
    return o;
}

} // namespace

// The document keeps its text and field ranges up to date through its own
// edits, also while its layout is held and across table cells; a seeded run
// of edits checks them against what it finds afresh after every step (after
// the hold ends).
TEST(RichDocument, TextAndFieldsStayTrueThroughEdits) {
    const QString pieces[] = {
        QStringLiteral("a"),  QStringLiteral("bc"), QStringLiteral("\n"),    QStringLiteral("\r\n"),
        QStringLiteral("\v"), QString(nb),          QStringLiteral("Übung"), QString()};
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        // The standard fixes the sequence of this generator, and the draws below use a plain
        // remainder instead of a library distribution. The seed and step in a failure message are
        // therefore enough to repeat the run.
        std::mt19937 rng(seed);
        // Gives 0 to n - 1, and 0 for an empty range, which saves the callers a check before the
        // division.
        const auto any = [&](int n) { return n <= 0 ? 0 : static_cast<int>(rng() % n); };
        const auto text = [&] {
            QString t;
            // Joins zero to three pieces, so the result may be empty, which makes the edit a
            // deletion, or may hold several breaks in a row.
            for (int i = any(4); i > 0; --i)
                t += pieces[any(int(std::size(pieces)))];
            return t;
        };
        RichDocument d;
        // Odd seeds start from plain paragraphs and even ones from a document with a table, twenty
        // of each.
        if (seed % 2) {
            d.setText(QStringLiteral("Erste Zeile mit Wörtern\nzweite\nund die dritte Zeile"));
        } else {
            // A table in the middle: edits across its cells.
            RichContent c;
            RichParagraph head, tail;
            head.runs.push_back(textRun("Kopfzeile"));
            tail.runs.push_back(textRun("Ende"));
            RichTable t;
            t.columns = 2;
            const auto cell = [](const char* s) {
                RichParagraph p;
                p.runs.push_back(textRun(s));
                return RichCell{{p}};
            };
            t.rows = {{cell("a1"), cell("b1")}, {cell("a2"), cell("b22")}};
            c.blocks = {head, t, tail};
            d.setContent(c);
        }
        bool held = false;
        for (int step = 0; step < 40; ++step) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " step " << step);
            // The start may be the end of the text and the length may be 0, hence the added ones.
            // With 5 characters and from at 5, len can only be 0.
            const int from = any(d.length() + 1);
            const int len = any(d.length() - from + 1);
            const std::vector<int> ids = d.fieldIds();
            const int id = ids.empty() ? 0 : ids[any(int(ids.size()))];
            // Typing has two of the nine numbers, as the plainest edit. The last one falls to the
            // default branch, which starts or ends a hold, so holds span a varying number of
            // edits.
            switch (any(9)) {
            case 0:
            case 1:
                d.select(from, len);
                d.setSelText(text());
                break;
            case 2:
                d.select(from, len);
                d.fieldInsert(any(2) ? text() : QString());
                break;
            case 3:
                // A field that has lost its characters may still be listed, with a start of -1. It
                // has no place for a text, so it is left out here.
                if (id && d.fieldStart(id) >= 0) d.setFieldText(id, text());
                break;
            case 4:
                d.select(from, len);
                if (any(2))
                    d.setBold(true);
                else
                    d.setForeColor(0x0000FF);
                break;
            case 5:
                d.setProtected(from, len, any(2) != 0);
                break;
            case 6:
                if (id) d.fieldDelete(id, any(2) != 0);
                break;
            case 7:
                d.select(from, len);
                // Puts the selection back over itself. The text may look the same, but fields
                // within it are replaced by copies with new ids, which the kept ranges must
                // follow.
                d.setSelFormatted(d.selFormatted());
                break;
            default:
                if (held)
                    d.releaseLayout();
                else
                    d.holdLayout();
                held = !held;
                break;
            }
            // Taken before foundAfresh, whose edit makes the document look everything up again.
            // Taken later, it would compare the fresh result with itself.
            const Snapshot kept = snapshot(d);
            if (!held) {
                ASSERT_EQ(kept, foundAfresh(d));
            }
        }
        // A run may end with the layout still held. The snapshot is taken before the release, so
        // it shows what was kept during the hold.
        if (held) {
            const Snapshot kept = snapshot(d);
            d.releaseLayout();
            ASSERT_EQ(kept, foundAfresh(d));
        }
    }
}

// Taking a field's marks away keeps what the document knows of the others,
// also of a field lying inside the removed one's range (its marks go too),
// held or not: the kept ranges are those found afresh.
TEST(RichDocument, FieldMarksGoWithoutLosingTheOtherFields) {
    // outer and inner are each a start and a length, not a start and an end: {6, 3} is the
    // characters 6 to 8.
    struct Case {
        const char* name;
        int outer[2];  // the field whose marks go
        int inner[2];  // another field, inside or beside it
        bool held;
        int innerStart; // after: -1 when it lost its characters
    };
    const Case cases[] = {
        {"beside", {0, 4}, {6, 3}, false, 6},
        {"beside, held", {0, 4}, {6, 3}, true, 6},
        {"inside", {0, 10}, {3, 2}, false, -1},
        {"inside, held", {0, 10}, {3, 2}, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RichDocument d;
        d.setText(QStringLiteral("0123456789 abc\ndef"));
        d.select(c.outer[0], c.outer[1]);
        const int outer = d.fieldInsert(QString());
        d.select(c.inner[0], c.inner[1]);
        const int inner = d.fieldInsert(QString());
        // A third field over "ef" in the second paragraph, clear of both others. Its start must
        // still be 16 after the removal, whichever case is run.
        d.select(16, 2);
        const int last = d.fieldInsert(QString());
        ASSERT_EQ(d.fieldIds().size(), 3u);
        if (c.held) d.holdLayout();
        // Only the marks go, so the text and its positions stay. Inside 0..10 the marks of the
        // field at 3 go as well: it keeps its id but has no characters, and its start is -1. A
        // field beside the range keeps its start at 6.
        d.fieldDelete(outer, false);
        // Compared twice: with the state after the release, which must not alter the ranges, and
        // with what is found afresh.
        const Snapshot kept = snapshot(d);
        if (c.held) d.releaseLayout();
        EXPECT_EQ(kept, snapshot(d));
        EXPECT_EQ(kept, foundAfresh(d));
        EXPECT_EQ(d.fieldStart(last), 16);
        EXPECT_EQ(d.text(), QStringLiteral("0123456789 abc\ndef"));
        EXPECT_EQ(d.fieldStart(inner), c.innerStart);
        EXPECT_THROW(d.fieldStart(outer), RichTextError);
    }
}
