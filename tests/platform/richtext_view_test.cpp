// The rich-text control on screen: keys, mouse, notifications, zoom,
// geometry, scrolling, pages and printing.
#include "platform/keys.h"
#include "platform/richtext_view.h"

#include "common/testing.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <map>

using namespace platform;

namespace {

// Drives a visible RichTextView with simulated keys and mouse events and compares its text,
// selection, geometry and notifications with what is expected. SetUp shows and focuses the view
// before each test. Tests that care about the order of notifications call record() once their text
// is in place, after which the handlers append to log in the order they are called. pixelOf()
// turns a text position into a pixel to click, using the caret geometry of the view itself, so it
// follows the current scroll and zoom.
class RichTextViewTest : public ::testing::Test {
  protected:
    RichTextView view;
    std::vector<std::string> log;

    void SetUp() override {
        view.resize(400, 300);
        PageSetup p;
        // A page 380 pixels wide without margins fits in the 400 pixel control, so text wraps at a
        // known width and starts at the page edge.
        p.width = 380 * kTwipsPerPixel;
        p.left = p.right = p.top = p.bottom = 0;
        view.document().setPage(p);
        view.show();
        view.setFocus();
        // A fatal failure here keeps the test body from running against a window that never
        // appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    void record() {
        RichDocument& d = view.document();
        // Replaces whatever handler was set, and reads the text at the moment of the call, so the
        // log shows the document as a handler sees it.
        view.events.change = [this, &d] { log.push_back("change " + d.text().toStdString()); };
        view.events.selChange = [this, &d] {
            log.push_back("sel " + std::to_string(d.selStart()) + "+" +
                          std::to_string(d.selLength()));
        };
        // The key and shift arrive by reference because a handler may change them; this one only
        // records them.
        view.events.keyDown = [this](int& k, int& s) {
            log.push_back("down " + std::to_string(k) + "/" + std::to_string(s));
        };
        view.events.keyPress = [this](int& c) { log.push_back("press " + std::to_string(c)); };
        view.events.click = [this] { log.push_back("click"); };
        view.events.dblClick = [this] { log.push_back("dblclick"); };
        view.events.mouseDown = [this](int b, int, int, int) {
            log.push_back("mousedown " + std::to_string(b));
        };
        view.events.mouseUp = [this](int b, int, int, int) {
            log.push_back("mouseup " + std::to_string(b));
        };
        view.events.fieldClicked = [this](int f) { log.push_back("field " + std::to_string(f)); };
        view.events.linkClicked = [this](int k, const QString& data) {
            log.push_back("link " + std::to_string(k) + " " + data.toStdString());
        };
        view.events.objectClicked = [this](int o) { log.push_back("object " + std::to_string(o)); };
    }

    // The caret stands on the border between two characters, so one pixel is added to land inside
    // the one after pos, and half the line height to hit the middle of the line. Caret points are
    // in twips, mouse positions in pixels.
    QPoint pixelOf(int pos) {
        const QPoint t = view.caretPoint(pos);
        return QPoint(t.x() / kTwipsPerPixel + 1,
                      (t.y() + view.lineHeight(pos) / 2) / kTwipsPerPixel);
    }
};

} // namespace

TEST_F(RichTextViewTest, TypingEditsAndNotifiesInOrder) {
    view.document().setText(QStringLiteral("ab"));
    view.document().setSelStart(1);
    record();
    QTest::keyClick(&view, Qt::Key_X, Qt::NoModifier, 0);
    EXPECT_EQ(view.document().text(), QStringLiteral("axb"));
    // Both key notifications come before the edit, which gives handlers the chance to stop it; the
    // text change is reported before the new caret position.
    EXPECT_EQ(log, (std::vector<std::string>{"down 88/0", "press 120", "change axb", "sel 2+0"}));
    log.clear();
    QTest::keyClick(&view, Qt::Key_Backspace);
    // Backspace first selects the character before the caret, seen as sel 1+1, and then deletes
    // that selection, so a handler gets two selection changes around the text change.
    EXPECT_EQ(log,
              (std::vector<std::string>{"down 8/0", "press 8", "sel 1+1", "change ab", "sel 1+0"}));
    QTest::keyClick(&view, Qt::Key_Return);
    QTest::keyClicks(&view, QStringLiteral("ß"));
    EXPECT_EQ(view.document().text(), QStringLiteral("a\nßb"));
}

TEST_F(RichTextViewTest, SwallowedKeysDoNotEdit) {
    view.document().setText(QStringLiteral("abc"));
    view.document().setSelStart(1);
    view.events.keyDown = [](int& k, int& s) {
        // Setting the code to 0 tells the control to ignore the key.
        if (k == vkRight || (k == 'V' && s == ctrlBit)) k = 0;
    };
    view.events.keyPress = [](int& c) {
        if (c == 'q') c = 0;
        // Ctrl+S arrives as 19, the place of S in the alphabet, and the control must insert the
        // character the handler leaves behind instead.
        if (c == 19) c = 223; // a handler may turn Ctrl+S into a character
    };
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(view.document().selStart(), 1);
    QTest::keyClick(&view, Qt::Key_Q);
    EXPECT_EQ(view.document().text(), QStringLiteral("abc"));
    QTest::keyClick(&view, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(view.document().text(), QStringLiteral("aßbc"));
    // The caret stood at 2 behind the inserted ß; Left is not among the swallowed keys, so it
    // moves back to 1.
    QTest::keyClick(&view, Qt::Key_Left);
    EXPECT_EQ(view.document().selStart(), 1);
    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier); // no undo of its own
    EXPECT_EQ(view.document().text(), QStringLiteral("aßbc"));
}

// A swallowed key-down keeps the key from the control, yet its key press still
// reaches the handler (which may act on it itself).
TEST_F(RichTextViewTest, KeyDownSwallowKeepsTheKeyFromTheControl) {
    view.document().setText(QStringLiteral("abc"));
    view.document().setSelStart(2);
    int pressed = 0;
    view.events.keyDown = [](int& k, int&) { k = 0; };
    view.events.keyPress = [&](int& c) { pressed = c; };
    // Delete and Left have no key-press character, so for them the handler must not be called at
    // all.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int press; // the key press the handler sees, 0 none
    } tapaukset[] = {
        {Qt::Key_Backspace, Qt::NoModifier, 8}, {Qt::Key_Delete, Qt::NoModifier, 0},
        {Qt::Key_Return, Qt::NoModifier, 13},   {Qt::Key_Tab, Qt::NoModifier, 9},
        {Qt::Key_X, Qt::NoModifier, 'x'},       {Qt::Key_Left, Qt::NoModifier, 0},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(int(t.key));
        // Cleared for each key, or a key without a key press would show the value of the key
        // before it.
        pressed = 0;
        QTest::keyClick(&view, t.key, t.mods);
        EXPECT_EQ(pressed, t.press);
        EXPECT_EQ(view.document().text(), QStringLiteral("abc"));
        EXPECT_EQ(view.document().selStart(), 2);
    }
    // Without the swallow, the same Backspace deletes.
    view.events.keyDown = nullptr;
    // Shows that the handler was what held the deletion back: the caret is still at 2, so the b
    // before it goes.
    QTest::keyClick(&view, Qt::Key_Backspace);
    EXPECT_EQ(view.document().text(), QStringLiteral("ac"));
}

TEST_F(RichTextViewTest, ShiftArrowsSelectAndReadOnlyKeepsAMovableCaret) {
    view.document().setText(QStringLiteral("abcdef"));
    view.document().setSelStart(2);
    QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier);
    // The start stays at 2 while the moving end goes to 4.
    EXPECT_EQ(view.document().selStart(), 2);
    EXPECT_EQ(view.document().selLength(), 2);
    // Mode 2 is read-only: typing, Delete and Backspace leave the text alone, yet End and Home
    // still move the caret.
    view.setEditMode(2);
    QTest::keyClick(&view, Qt::Key_X);
    QTest::keyClick(&view, Qt::Key_Delete);
    QTest::keyClick(&view, Qt::Key_Backspace);
    EXPECT_EQ(view.document().text(), QStringLiteral("abcdef"));
    QTest::keyClick(&view, Qt::Key_End);
    EXPECT_EQ(view.document().selStart(), 6);
    QTest::keyClick(&view, Qt::Key_Home);
    EXPECT_EQ(view.document().selStart(), 0);
    view.setEditMode(0);
    QTest::keyClick(&view, Qt::Key_X);
    EXPECT_EQ(view.document().text(), QStringLiteral("xabcdef"));
    // Mode 1 is refused with an exception, unlike 0 and 2 used above.
    EXPECT_THROW(view.setEditMode(1), RichTextError);
}

TEST_F(RichTextViewTest, HitTestsRoundTripWithCaretPoints) {
    view.document().setText(
        QStringLiteral("Der Hund läuft schnell über die Straße.\nZweite Zeile mit Text, "
                       "die lang genug ist, um umzubrechen, wenn das Fenster schmal ist."));
    for (int zoom : {100, 150, 75}) {
        view.setZoom(zoom);
        // The line break is at position 39, so 40 and 41 are the first two positions of the second
        // paragraph, where an error of one would put the hit on the wrong line.
        for (int pos : {0, 5, 17, 40, 41, 60, 90}) {
            SCOPED_TRACE(std::to_string(zoom) + " " + std::to_string(pos));
            const QPoint t = view.caretPoint(pos);
            // Three twips to the right and half a line down, so that rounding at a zoom of 75 or
            // 150 cannot push the probe over a border into the neighbouring character or line.
            const QPoint probe(t.x() + 3, t.y() + view.lineHeight(pos) / 2);
            EXPECT_EQ(view.hitTest(probe), pos);
        }
    }
    // A point below the text or left of the control gives -1, not the nearest position.
    EXPECT_EQ(view.hitTest(QPoint(10, 200000)), -1);
    EXPECT_EQ(view.hitTest(QPoint(-50, 10)), -1);
}

TEST_F(RichTextViewTest, ZoomScalesGeometryProportionally) {
    view.document().setText(QStringLiteral("Erste Zeile\nZweite Zeile\nDritte"));
    // Lets the size apply beyond the selection, so that it reaches position 18.
    view.document().formatSelection = false;
    view.document().setFontSize(12);
    // Position 18 lies behind the word Zweite in the second line, so both its x and its top are
    // well away from 0 and a missing scale factor would show.
    const int x100 = view.caretPoint(18).x(), y100 = view.lineTop(18), h100 = view.lineHeight(18);
    const int doc100 = view.documentHeight();
    view.setZoom(200);
    // Two pixels of tolerance, because font metrics at double size need not be exactly twice the
    // rounded ones.
    EXPECT_NEAR(view.caretPoint(18).x(), 2 * x100, 2 * kTwipsPerPixel);
    EXPECT_NEAR(view.lineTop(18), 2 * y100, 2 * kTwipsPerPixel);
    EXPECT_NEAR(view.lineHeight(18), 2 * h100, 2 * kTwipsPerPixel);
    EXPECT_EQ(view.documentHeight(), doc100); // in document twips
    // Explicit font sizes scale too: a bigger font gives a taller line at any zoom.
    view.document().setFontSize(24);
    // Double zoom and double size make about four times the first height; the bound of three
    // leaves room for rounding.
    EXPECT_GT(view.lineHeight(18), 3 * h100);
    // A zoom of 5 is below what the view accepts.
    EXPECT_THROW(view.setZoom(5), RichTextError);
}

TEST_F(RichTextViewTest, ScrollingReportsAndMovesGeometry) {
    QString many;
    for (int i = 0; i < 60; ++i)
        many += QStringLiteral("Zeile %1\n").arg(i);
    view.document().setText(many);
    int scrolls = 0;
    view.events.scrolled = [&] { ++scrolls; };
    // Taken before any scrolling, as the base for the positions below.
    const int top = view.lineTop(0);
    view.setScrollTop(600);
    EXPECT_EQ(view.scrollTop(), 600);
    EXPECT_EQ(scrolls, 1);
    // Geometry is relative to the control, so scrolling down by 600 twips moves the first line up
    // by the same amount.
    EXPECT_EQ(view.lineTop(0), top - 600);
    EXPECT_GT(view.documentHeight(), 300 * kTwipsPerPixel);
    // At 200 % the same scroll position moves the view twice as far.
    view.setZoom(200);
    view.setScrollTop(600);
    EXPECT_EQ(view.scrollTop(), 600);
    // The scroll position counts in document twips, so zoom scales the line's top and the scroll
    // together: with a top of 0 the line would stand at -1200.
    EXPECT_EQ(view.lineTop(0), 2 * (top - 600));
    view.setZoom(100);
    // A page wider than the control scrolls sideways in the same units.
    PageSetup wide = view.document().page();
    // Three times the control's width, which leaves room to scroll 1500 twips sideways without
    // reaching the end.
    wide.width = 1200 * kTwipsPerPixel;
    view.document().setPage(wide);
    const int left = view.caretPoint(0).x();
    view.setScrollLeft(1500);
    EXPECT_EQ(view.scrollLeft(), 1500);
    EXPECT_EQ(view.caretPoint(0).x(), left - 1500);
    view.setScrollLeft(0);
    // Moving the caret by keys keeps it in view.
    view.document().setSelStart(0);
    view.setScrollTop(0);
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    EXPECT_GT(view.scrollTop(), 0);
    // The whole last line must fit above the lower edge of the viewport, not merely its top.
    EXPECT_LE(view.lineTop(view.document().length()) + view.lineHeight(view.document().length()),
              view.viewport()->height() * kTwipsPerPixel);
}

TEST_F(RichTextViewTest, AnUnwrappedLineKeepsTheCaretInSightSideways) {
    // Looks at the x coordinate alone, which is enough for a test of sideways scrolling.
    const auto inSight = [&](int pos) {
        const QPoint p = view.caretPoint(pos);
        return p.x() >= 0 && p.x() <= view.viewport()->width() * kTwipsPerPixel;
    };
    for (const bool wrap : {true, false}) {
        SCOPED_TRACE(wrap ? "wrapped" : "one line");
        view.document().setWordWrap(wrap);
        EXPECT_EQ(view.document().wordWrap(), wrap);
        // Starts each round from empty text and no scroll, so that the second does not inherit the
        // state of the first.
        view.document().setText(QString());
        view.setScrollLeft(0);
        // Types 12 times 16 characters, 192 in all, far more than fit in 380 pixels. The keys go
        // through the view because it is typing that has to bring the caret into sight.
        for (int i = 0; i < 12; ++i)
            QTest::keyClicks(&view, QStringLiteral("ein langer Satz "));
        const int end = view.document().length();
        if (wrap) {
            // Wrapped lines stand in the page's width; nothing scrolls sideways.
            EXPECT_GT(view.lineTop(end), view.lineTop(0));
            EXPECT_EQ(view.scrollLeft(), 0);
        } else {
            // The end shares its line with the start, so the caret can be visible only because the
            // view has scrolled.
            EXPECT_EQ(view.lineTop(end), view.lineTop(0));
            EXPECT_GT(view.scrollLeft(), 0);
        }
        EXPECT_TRUE(inSight(end));
        QTest::keyClick(&view, Qt::Key_Home);
        // Going back to the start must undo the sideways scroll completely.
        EXPECT_EQ(view.scrollLeft(), 0);
        EXPECT_TRUE(inSight(0));
        QTest::keyClick(&view, Qt::Key_End);
        EXPECT_TRUE(inSight(end));
    }
}

TEST_F(RichTextViewTest, MouseClicksPlaceTheCaretAndReportFieldsAndLinks) {
    RichDocument& d = view.document();
    d.setText(QStringLiteral("Siehe Kapitel drei hier."));
    // Covers the word Kapitel, positions 6 to 12, so the click at 8 falls inside the field and the
    // later ones at 20 outside it.
    d.select(6, 7);
    const int f = d.fieldInsert(d.selText());
    d.setFieldKind(f, 1);
    d.setFieldData(f, QStringLiteral("K3"));
    // Moves the caret away before recording, so that the click is a real change of selection and
    // reports one.
    d.setSelStart(0);
    record();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, pixelOf(8));
    // The caret is placed on the press, while the field and its link are reported after the click,
    // the link with the kind and data set above.
    EXPECT_EQ(log, (std::vector<std::string>{"mousedown 1", "sel 8+0", "mouseup 1", "click",
                                             "field " + std::to_string(f), "link 1 K3"}));
    log.clear();
    // A double click arrives as press, release, double click, release; no
    // single click comes after the double click.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, pixelOf(20));
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, pixelOf(20));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, pixelOf(20));
    // The double-click event reports a mouse down of its own before dblclick. The caret is already
    // at 20, so no second selection change appears, and outside the field neither field nor link
    // is reported.
    EXPECT_EQ(log, (std::vector<std::string>{"mousedown 1", "sel 20+0", "mouseup 1", "click",
                                             "mousedown 1", "dblclick", "mouseup 1"}));
}

TEST_F(RichTextViewTest, FieldHoverSetsThePointer) {
    RichDocument& d = view.document();
    d.setText(QStringLiteral("ab Link cd"));
    d.select(3, 4);
    const int f = d.fieldInsert(QString());
    int hovered = 0;
    view.events.fieldHover = [&](int id, int& pointer) {
        hovered = id;
        // The handler chooses the pointer by writing to the reference it is given.
        pointer = Qt::WhatsThisCursor;
    };
    QTest::mouseMove(view.viewport(), pixelOf(4));
    EXPECT_EQ(hovered, f);
    EXPECT_EQ(view.viewport()->cursor().shape(), Qt::WhatsThisCursor);
    // Position 9 is outside the field, so the view must go back to its own pointer instead of
    // keeping the handler's.
    QTest::mouseMove(view.viewport(), pixelOf(9));
    EXPECT_EQ(view.viewport()->cursor().shape(), view.mousePointer());
}

TEST_F(RichTextViewTest, DamagedDocumentRaisesTheErrorNotification) {
    // Collects the messages the view would show, so that the test can count them.
    testing_support::FakeMessages messages;
    view.document().setText(QStringLiteral("alt"));
    int number = 0;
    view.events.error = [&](int n, const QString&, bool& cancel) {
        number = n;
        // Cancelling suppresses the message to the user but not the failure: load still returns
        // false and the old text is gone.
        cancel = true;
    };
    EXPECT_FALSE(view.load("<richtext version=\"1\"><p>"));
    EXPECT_EQ(number, errDocument);
    EXPECT_EQ(view.document().length(), 0);
    EXPECT_TRUE(messages.shown.empty());
    view.events.error = nullptr;
    EXPECT_FALSE(view.load("garbage"));
    // Without a handler nothing can cancel, so exactly one message is shown.
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(RichTextViewTest, PagesAndPrintingToPdf) {
    RichDocument& d = view.document();
    PageSetup p; // A4 with margins
    d.setPage(p);
    QString text;
    for (int i = 0; i < 150; ++i)
        text += QStringLiteral("Absatz %1 mit etwas Text.\n").arg(i);
    d.setText(text);
    // The count kept here must match the number of pages in the PDF, although the printer has
    // another resolution than the screen.
    const int pages = view.pageCount();
    EXPECT_GE(pages, 3);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("out.pdf")));
    view.print(printer);
    QFile pdf(dir.filePath(QStringLiteral("out.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    // The character after Page is part of the search because the page tree node is written as
    // /Type /Pages and would be counted too.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                  bytes.count("/Type /Page "),
              pages);
    // One page alone.
    QPrinter one(QPrinter::HighResolution);
    one.setOutputFormat(QPrinter::PdfFormat);
    one.setOutputFileName(dir.filePath(QStringLiteral("one.pdf")));
    // First and last page are both included and counted from 1, so 2, 2 prints a single page.
    view.print(one, 2, 2);
    QFile pdf1(dir.filePath(QStringLiteral("one.pdf")));
    ASSERT_TRUE(pdf1.open(QIODevice::ReadOnly));
    const QByteArray b1 = pdf1.readAll();
    EXPECT_EQ(b1.count("/Type /Page\n") + b1.count("/Type /Page\r") + b1.count("/Type /Page "), 1);
    QImage img(200, 283, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter painter(&img);
    view.printPage(painter, 1, QRectF(0, 0, 200, 283));
    painter.end();
    // Compares with a blank white image of the same size: a difference shows that something was
    // drawn.
    EXPECT_NE(img, [] {
        QImage w(200, 283, QImage::Format_RGB32);
        w.fill(Qt::white);
        return w;
    }());
    QPainter p2(&img);
    // One past the last page must throw, not draw an empty page.
    EXPECT_THROW(view.printPage(p2, pages + 1, QRectF(0, 0, 10, 10)), RichTextError);
}

TEST_F(RichTextViewTest, RedrawLockAndSelectionHiding) {
    view.document().setText(QStringLiteral("abc"));
    view.setRedrawLocked(true);
    EXPECT_TRUE(view.redrawLocked());
    // Edits while redrawing is locked, which must work without a repaint in between.
    view.document().setSelText(QStringLiteral("x"));
    view.setRedrawLocked(false);
    view.setHideSelection(true);
    EXPECT_TRUE(view.hideSelection());
    view.setToolTipText(QStringLiteral("vihje"));
    EXPECT_EQ(view.toolTip(), QStringLiteral("vihje"));
    view.setMousePointer(Qt::ArrowCursor);
    // The pointer is read from the viewport, since that is the widget under the mouse.
    EXPECT_EQ(view.viewport()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(RichTextViewTest, MouseDownHandlerThatPlacesTheCaretHasTheLastWord) {
    RichDocument& d = view.document();
    d.setText(QStringLiteral("Ein Satz mit einer Lücke."));
    view.events.mouseDown = [&](int, int, int x, int y) {
        const int p = view.hitTest(QPoint(x, y));
        // The handler's selection has to survive the rest of the click, so the view must place the
        // caret before it calls the handler and not again afterwards or on release. The second
        // click, at 4, does not meet the condition and shows the ordinary placement.
        if (p > 10) d.select(10, 3);
    };
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, pixelOf(15));
    EXPECT_EQ(d.selStart(), 10);
    EXPECT_EQ(d.selLength(), 3);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, pixelOf(4));
    EXPECT_EQ(d.selStart(), 4);
    EXPECT_EQ(d.selLength(), 0);
}

TEST_F(RichTextViewTest, ACaretHandlerMayMoveTheCaretAgain) {
    RichDocument& d = view.document();
    d.setText(QStringLiteral("abcdefgh"));
    d.setSelStart(4);
    // Like a gap that never lets the caret rest after its last character.
    view.events.selChange = [&] {
        // Moves the caret from inside its own notification. The new position 4 does not meet the
        // condition, so a nested call ends there and cannot loop.
        if (d.selStart() == 5 && d.selLength() == 0) d.setSelStart(4);
    };
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(d.selStart(), 4);
    // Must start from 4, where the handler put the caret, and not from the 5 the key had reached,
    // which would give 4 here.
    QTest::keyClick(&view, Qt::Key_Left);
    EXPECT_EQ(d.selStart(), 3);
    // The selection has to be anchored at the current caret, 3; an anchor left over from an
    // earlier move would give another start or length.
    QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(d.selStart(), 3);
    EXPECT_EQ(d.selLength(), 1);
}

// Edits made while the layout is held are laid out when it is released: the
// geometry is that of the same text laid out from the start.
TEST_F(RichTextViewTest, HeldLayoutIsLaidOutWhenReleased) {
    RichDocument& d = view.document();
    QString text;
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("Zeile %1\n").arg(i);
    d.setText(text);
    const int before = view.documentHeight();
    d.holdLayout();
    for (int i = 0; i < 40; ++i) {
        // Searched afresh each time because earlier replacements have shifted the text. The line
        // break in the search keeps Zeile 1 from matching Zeile 10.
        const int at = int(d.text().indexOf(QStringLiteral("Zeile %1\n").arg(i)));
        // Replaces only the word Zeile, five characters, and keeps the number, so the later
        // searches still find their lines.
        d.select(at, 5);
        d.setSelText(QStringLiteral("Eine viel längere Zeile, die im schmalen Fenster bricht, "
                                    "weil sie noch lange weitergeht und nicht aufhört"));
    }
    d.releaseLayout();
    RichTextView fresh;
    // Size and page must equal those of the edited view, or the lines would break at other places
    // and the comparison would mean nothing.
    fresh.resize(view.size());
    fresh.document().setPage(d.page());
    fresh.document().setText(d.text());
    EXPECT_GT(view.documentHeight(), before);
    EXPECT_EQ(view.documentHeight(), fresh.documentHeight());
    // Start, middle and end: a line left with its old height would shift everything after it.
    for (int pos : {0, d.length() / 2, d.length()}) {
        SCOPED_TRACE(pos);
        EXPECT_EQ(view.lineTop(pos), fresh.lineTop(pos));
        EXPECT_EQ(view.caretPoint(pos), fresh.caretPoint(pos));
    }
}

// Fixed pictures are read once per document, not on every paint or printed
// page; a new document reads its own.
TEST_F(RichTextViewTest, FixedPicturesAreReadOncePerDocument) {
    QImage logo(30, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    std::map<QString, int> luettu;
    // Counts each read by member name. The source holds references to local variables, so it has
    // to be reset before the test ends.
    setPictureSource([&](const QString&, const QString& member) {
        ++luettu[member];
        // An empty image stands for a picture that cannot be read; that outcome must be remembered
        // too, or each paint would try again.
        return member == QStringLiteral("puuttuu.jpg") ? QImage() : logo;
    });
    RichContent c;
    c.blocks.emplace_back(RichParagraph{});
    c.fixedPictures = {RichFixedPicture{QStringLiteral("P.QVZ"), QStringLiteral("logo.jpg"), 0, 0,
                                        100, QString(), fixedPictureGroup},
                       RichFixedPicture{QStringLiteral("P.QVZ"), QStringLiteral("puuttuu.jpg"), 600,
                                        0, 100, QString(), fixedPictureGroup}};
    ASSERT_TRUE(view.load(writeRichText(c)));
    QImage kuva(view.viewport()->size(), QImage::Format_RGB32);
    // Three paints and, further down, one printed page share the same pictures, which is why the
    // expected count is 1 and not 4.
    for (int i = 0; i < 3; ++i)
        view.viewport()->render(&kuva);
    // The picture starts at the corner of the page and is 30 by 20 pixels, so this point lies
    // inside it and proves that it was drawn.
    EXPECT_EQ(kuva.pixelColor(5, 5), QColor(Qt::red));
    QImage sivu(200, 283, QImage::Format_RGB32);
    QPainter painter(&sivu);
    view.printPage(painter, 1, QRectF(0, 0, 200, 283));
    painter.end();
    EXPECT_EQ(luettu, (std::map<QString, int>{{"logo.jpg", 1}, {"puuttuu.jpg", 1}}));
    c.fixedPictures = {RichFixedPicture{QStringLiteral("P.QVZ"), QStringLiteral("uusi.jpg"), 0, 0,
                                        50, QString(), fixedPictureGroup}};
    ASSERT_TRUE(view.load(writeRichText(c)));
    view.viewport()->render(&kuva);
    // The counts run on from the first document, so the new picture gets its own name; one read
    // shows that the view did not keep the old set.
    EXPECT_EQ(luettu[QStringLiteral("uusi.jpg")], 1);
    resetPictureSource();
}

// A fixed picture moved to a point of the control stands there at any zoom
// and scroll, is drawn there, and keeps that place on the page.
TEST_F(RichTextViewTest, FixedPictureMovesToAPointOfTheControl) {
    QImage logo(30, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    setPictureSource([&](const QString&, const QString&) { return logo; });
    RichContent c;
    RichParagraph p;
    RichRun r;
    // Each paragraph gets 360 characters and there are six, so the text is tall enough to scroll.
    for (int i = 0; i < 60; ++i)
        r.text += QStringLiteral("Zeile ");
    p.runs = {r};
    c.blocks = {p, p, p, p, p, p};
    c.fixedPictures = {RichFixedPicture{QString(), QStringLiteral("logo.jpg"), 0, 0, 100,
                                        QStringLiteral("kuva"), fixedPictureGroup}};
    ASSERT_TRUE(view.load(writeRichText(c)));
    // The fixed picture is the only object in the document, so the first one found is it.
    const int kuva = view.document().nextObject(0, 0);
    ASSERT_NE(kuva, 0);
    // The three cases cover no zoom, enlargement, and reduction together with scrolling.
    const struct {
        int zoom;
        int vieritys; // twips of the document
        QPoint kohta; // twips of the control
    } tapaukset[] = {{100, 0, {300, 600}}, {200, 0, {300, 600}}, {50, 300, {1500, 900}}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.zoom);
        view.setZoom(t.zoom);
        view.setScrollTop(t.vieritys);
        view.setObjectPosition(kuva, t.kohta);
        const QRect paikka = view.objectRect(kuva);
        // One pixel is 15 twips, and the position may be rounded to a whole pixel.
        EXPECT_NEAR(paikka.x(), t.kohta.x(), 15);
        EXPECT_NEAR(paikka.y(), t.kohta.y(), 15);
        // The width follows the zoom: 30 pixels are 450 twips at 100, 900 at 200 and 225 at 50.
        EXPECT_NEAR(paikka.width(), 30 * 15 * t.zoom / 100, 1);
        const QPoint sivu = view.document().objectPagePosition(kuva);
        // Undoes the scroll and the zoom to find the place on the page. In the last case 900 + 300
        // * 50 / 100 = 1050 control twips, which at half size is 2100 on the page. The scroll
        // position is read back from the view, so the sum uses the value in force.
        EXPECT_NEAR(sivu.y(), (t.kohta.y() + view.scrollTop() * t.zoom / 100) * 100 / t.zoom, 30);
        QImage näkymä(view.viewport()->size(), QImage::Format_RGB32);
        view.viewport()->render(&näkymä);
        // Takes the centre, in pixels, to stay clear of edges blurred by scaling.
        const QPoint keskellä = paikka.center() / 15;
        EXPECT_EQ(näkymä.pixelColor(keskellä), QColor(Qt::red));
    }
    // An id that belongs to no object must throw, not move something else.
    EXPECT_THROW(view.setObjectPosition(kuva + 1, QPoint()), RichTextError);
    // The source refers to the local image, so it must not outlive this test.
    resetPictureSource();
}
