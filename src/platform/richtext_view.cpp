#include "platform/richtext_view.h"

#include "platform/cp1252.h"
#include "platform/drag.h"
#include "platform/keys.h"
#include "platform/messagebox.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>

#include <cmath>

namespace platform {

namespace {

// In document pixels, before zoom and scroll; lineOf gives all zeros for a position that has no
// block.
struct LineGeometry {
    double x = 0, y = 0, height = 0;
};

// The line at a position; the caret's x only when asked for (it shapes the line).
LineGeometry lineOf(QTextDocument* doc, int pos, bool withX = true) {
    // Qt lays text out lazily, so this must come before any line of the block is read.
    doc->size(); // lays the document out
    const QTextBlock b = doc->findBlock(pos);
    if (!b.isValid() || !b.layout()) return {};
    QTextLayout* l = b.layout();
    // Lines count positions from their block's start: position 12 in a block that starts at 10 is
    // 2.
    const int rel = pos - b.position();
    QTextLine line = l->lineForTextPosition(rel);
    // Where no line holds the position the last line stands in; a block without lines gives its
    // own corner and height 0.
    if (!line.isValid()) line = l->lineCount() > 0 ? l->lineAt(l->lineCount() - 1) : QTextLine();
    if (!line.isValid()) return {l->position().x(), l->position().y(), 0};
    return {l->position().x() + (withX ? line.cursorToX(rel) : 0.0), l->position().y() + line.y(),
            line.height()};
}

// The values add up, so left and right held together give 3; other buttons are dropped.
int mouseButtons(Qt::MouseButtons b) {
    int out = 0;
    if (b & Qt::LeftButton) out |= 1;
    if (b & Qt::RightButton) out |= 2;
    if (b & Qt::MiddleButton) out |= 4;
    return out;
}

} // namespace

RichTextView::RichTextView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves arrive only while a button is held, and the pointer would not change
    // over a field.
    viewport()->setMouseTracking(true);
    viewport()->setCursor(m_pointer);
    // paintEvent fills the whole viewport with the paper colour itself.
    viewport()->setAutoFillBackground(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    // The scroll range is brought up to date before the callback, so a handler that scrolls
    // already has the new range.
    m_doc.onChange = [this] {
        updateScrollBars();
        repaintNow();
        if (events.change) events.change();
    };
    // The document knows only a start and a length, so the ends are set as for a forward
    // selection; moveCaret puts a backward one right afterwards. The serial rises before the
    // callback runs, so that a nested move counts on top of it.
    m_doc.onSelChange = [this] {
        m_anchor = m_doc.selStart();
        m_active = m_doc.selStart() + m_doc.selLength();
        ++m_selSerial;
        repaintNow();
        if (events.selChange) events.selChange();
    };
    m_doc.onError = [this](int n, const QString& t) { raiseError(n, t); };
    // Page and format changes resize the layout without changing the text.
    connect(m_doc.textDocument()->documentLayout(),
            &QAbstractTextDocumentLayout::documentSizeChanged, this, [this] {
                updateScrollBars();
                repaintNow();
            });
    updateScrollBars();
    // The whole control takes drags; its points count from the text's corner
    // like those of its mouse events.
    dragManager().setDropTarget(
        this, {[this](QWidget* source, QPoint twips, int state) {
                   deliverDragOver(source, twips - viewport()->pos() * kTwipsPerPixel, state);
               },
               [this](QWidget* source, QPoint twips) {
                   deliverDrop(source, twips - viewport()->pos() * kTwipsPerPixel);
               }});
}

// m_doc is destroyed after this body, when members declared after it are already gone; a
// notification from its teardown must not reach the view.
RichTextView::~RichTextView() {
    m_doc.onChange = nullptr;
    m_doc.onSelChange = nullptr;
    m_doc.onError = nullptr;
}

// The handler gets cancel by reference and sets it to true to keep the message box away; without a
// handler the box is shown.
void RichTextView::raiseError(int number, const QString& text) {
    bool cancel = false;
    if (events.error) events.error(number, text, cancel);
    if (!cancel) msgBox(text, QString(), MsgButtons::Ok, MsgIcon::Critical);
}

bool RichTextView::load(const QByteArray& stored) {
    const bool ok = m_doc.load(stored);
    setScrollTop(0);
    return ok;
}

void RichTextView::setZoom(int percent) {
    if (percent < 10 || percent > 400)
        throw RichTextError(errPosition, QStringLiteral("zoom %1 out of range").arg(percent));
    // The scroll bars count zoomed pixels, so the same value means another place after this: 100
    // is document pixel 100 at 100 %, but 50 at 200 %. A caller that wants to keep its place reads
    // scrollTop before and sets it again after.
    m_zoom = percent;
    updateScrollBars();
    repaintNow();
}

int RichTextView::scrollTop() const {
    // The zoom is divided out first: a bar value of 300 at 150 % is document pixel 200, which is
    // then turned into twips.
    return int(std::lround(verticalScrollBar()->value() / scale() * kTwipsPerPixel));
}
void RichTextView::setScrollTop(int twips) {
    // The bar clamps to its range, so a point too far down shows the end, and scrollTop may return
    // less than was set.
    verticalScrollBar()->setValue(int(std::lround(twips / double(kTwipsPerPixel) * scale())));
}

int RichTextView::scrollLeft() const {
    return int(std::lround(horizontalScrollBar()->value() / scale() * kTwipsPerPixel));
}
void RichTextView::setScrollLeft(int twips) {
    horizontalScrollBar()->setValue(int(std::lround(twips / double(kTwipsPerPixel) * scale())));
}

int RichTextView::documentHeight() const {
    return int(std::lround(m_doc.textDocument()->size().height() * kTwipsPerPixel));
}

void RichTextView::setEditMode(int mode) {
    if (mode != 0 && mode != 2)
        throw RichTextError(errPosition, QStringLiteral("edit mode %1").arg(mode));
    // The mode stops only the edits that keys make here; calls on the document itself do not pass
    // through it.
    m_editMode = mode;
}

void RichTextView::setCaretVisible(bool visible) {
    m_caretVisible = visible;
    // Bypasses repaintNow, so this shows even while redrawing is locked.
    viewport()->update();
}

void RichTextView::setHideSelection(bool hide) {
    m_hideSelection = hide;
    repaintNow();
}

// The lock drops only the requests made through repaintNow; state and scroll bars go on changing,
// and one repaint at the end shows the result. It is a flag and not a count, so the first unlock
// ends nested locks.
void RichTextView::setRedrawLocked(bool locked) {
    m_redrawLocked = locked;
    if (!locked) repaintNow();
}

// Unlike repaintNow this repaints under a redraw lock too.
void RichTextView::refresh() {
    updateScrollBars();
    viewport()->update();
}

void RichTextView::repaintNow() {
    if (!m_redrawLocked) viewport()->update();
}

// The range is what does not fit: a layout 1000 pixels high at 150 % in a viewport of 600 scrolls
// from 0 to 900. Rounding up keeps the last part of a pixel in reach, and a document that fits
// gets the range 0.
void RichTextView::updateScrollBars() {
    const QSizeF size = m_doc.textDocument()->size() * scale();
    const QSize vp = viewport()->size();
    verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(size.height())) - vp.height()));
    verticalScrollBar()->setPageStep(vp.height());
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setRange(0, std::max(0, int(std::ceil(size.width())) - vp.width()));
    horizontalScrollBar()->setPageStep(vp.width());
}

// Scroll is added before the zoom is divided out, as the bars count zoomed pixels: x 50 with the
// bar at 100 and 200 % is document x 75.
QPointF RichTextView::toDoc(QPoint p) const {
    return QPointF((p.x() + horizontalScrollBar()->value()) / scale(),
                   (p.y() + verticalScrollBar()->value()) / scale());
}

QPoint RichTextView::toView(QPointF d) const {
    return QPoint(int(std::lround(d.x() * scale())) - horizontalScrollBar()->value(),
                  int(std::lround(d.y() * scale())) - verticalScrollBar()->value());
}

QPoint RichTextView::twipsOf(QPoint p) const {
    return p * kTwipsPerPixel;
}

// A fuzzy hit takes the nearest position, an exact one gives -1 where no text lies under the
// point. The minimum holds the result within the document's length and lets -1 through.
int RichTextView::hitAt(QPointF d, bool exact) const {
    QTextDocument* doc = m_doc.textDocument();
    const QSizeF size = doc->size();
    if (d.x() < 0 || d.y() < 0 || d.x() > size.width() || d.y() > size.height()) return -1;
    const int pos = doc->documentLayout()->hitTest(d, exact ? Qt::ExactHit : Qt::FuzzyHit);
    return std::min(pos, m_doc.length());
}

int RichTextView::hitTest(QPoint twips) const {
    return hitAt(toDoc(QPoint(twips.x() / kTwipsPerPixel, twips.y() / kTwipsPerPixel)), false);
}

// The length itself is a valid position, the caret after the last character. The point is the top
// of the caret's line, not its baseline.
QPoint RichTextView::caretPoint(int pos) const {
    if (pos < 0 || pos > m_doc.length())
        throw RichTextError(errPosition, QStringLiteral("position %1").arg(pos));
    const LineGeometry g = lineOf(m_doc.textDocument(), pos);
    return toView(QPointF(g.x, g.y)) * kTwipsPerPixel;
}

int RichTextView::lineTop(int pos) const {
    if (pos < 0 || pos > m_doc.length())
        throw RichTextError(errPosition, QStringLiteral("position %1").arg(pos));
    const LineGeometry g = lineOf(m_doc.textDocument(), pos, false);
    return (toView(QPointF(g.x, g.y)) * kTwipsPerPixel).y();
}

// The height includes the zoom, so it can be added to lineTop to get the line's bottom.
int RichTextView::lineHeight(int pos) const {
    if (pos < 0 || pos > m_doc.length())
        throw RichTextError(errPosition, QStringLiteral("position %1").arg(pos));
    return int(
        std::lround(lineOf(m_doc.textDocument(), pos, false).height * scale() * kTwipsPerPixel));
}

int RichTextView::currentFieldBottom() const {
    int pos = m_doc.length();
    const int f = m_doc.fieldCurrent();
    // The position before the field's end is measured, so an end that falls on the next line's
    // start does not count that line. The test for an end above 0 keeps -1 from lineTop, which
    // would throw.
    if (f && m_doc.hasField(f) && m_doc.fieldEnd(f) > 0) pos = m_doc.fieldEnd(f) - 1;
    return lineTop(pos) + lineHeight(pos);
}

QRect RichTextView::objectRect(int id) const {
    const QSizeF size = m_doc.objectSize(id) * scale() * kTwipsPerPixel;
    QPoint topLeft;
    // A picture outside the text flow has a page position in twips; an inline one is found through
    // the line and caret x of its character.
    if (m_doc.objectMode(id) != 0) {
        const QPoint page = m_doc.objectPagePosition(id);
        topLeft = toView(QPointF(page) / kTwipsPerPixel) * kTwipsPerPixel;
    } else {
        const int pos = m_doc.objectPosition(id);
        const LineGeometry g = lineOf(m_doc.textDocument(), pos);
        topLeft = toView(QPointF(g.x, g.y)) * kTwipsPerPixel;
    }
    return QRect(topLeft, QSize(int(std::lround(size.width())), int(std::lround(size.height()))));
}

void RichTextView::setObjectPosition(int id, QPoint twips) {
    // From the control's twips to the page's, at the zoom and scroll shown.
    const double x = (twips.x() / double(kTwipsPerPixel) + horizontalScrollBar()->value()) /
                     scale() * kTwipsPerPixel;
    // The scroll is added before dividing by the zoom, the reverse of what toView does for
    // objectRect.
    const double y = (twips.y() / double(kTwipsPerPixel) + verticalScrollBar()->value()) / scale() *
                     kTwipsPerPixel;
    m_doc.setObjectPosition(id, int(std::lround(x)), int(std::lround(y)));
    repaintNow();
}

void RichTextView::ensureCaretVisible() {
    const int pos = m_active;
    // Both are viewport pixels, so a negative top is exactly the distance to scroll up: bar 200
    // and top -30 give 170. A line whose bottom is at 620 in a viewport of 600 scrolls down by 20.
    const int top = lineTop(pos) / kTwipsPerPixel, h = lineHeight(pos) / kTwipsPerPixel;
    QScrollBar* v = verticalScrollBar();
    if (top < 0)
        v->setValue(v->value() + top);
    else if (top + h > viewport()->height())
        v->setValue(v->value() + top + h - viewport()->height());
    // A line that does not wrap runs on sideways: the view keeps the caret in sight.
    if (m_doc.wordWrap()) return;
    // The line may just have grown; with the old range the bar would stop short of the caret.
    updateScrollBars();
    // Read after the update, because a changed range can move the bar and with it the caret's x.
    const int x = caretPoint(pos).x() / kTwipsPerPixel;
    const int edge = 2; // room for the caret itself at either edge
    // In a view 300 wide, a caret at x -10 moves the bar back by 110, while one at 305 moves it on
    // by only 7.
    QScrollBar* hz = horizontalScrollBar();
    // Back past the left edge, the view jumps to show what stands before the
    // caret too (from the very start at the line's start).
    if (x < edge)
        hz->setValue(hz->value() + x - viewport()->width() / 3);
    else if (x + edge > viewport()->width())
        hz->setValue(hz->value() + x + edge - viewport()->width());
}

void RichTextView::setMousePointer(Qt::CursorShape shape) {
    // Kept because mouseMoveEvent sets it again whenever the mouse is not over a field.
    m_pointer = shape;
    viewport()->setCursor(shape);
}

void RichTextView::setToolTipText(const QString& text) {
    m_toolTip = text;
    setToolTip(text);
}

// ---- painting ---------------------------------------------------------------

void RichTextView::setPaperColor(const QColor& colour) {
    m_paper = colour;
    viewport()->update();
}

void RichTextView::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), m_paper);
    // The shift comes before the scaling since the bars count zoomed pixels; the other way round
    // the scroll would be multiplied by the zoom.
    p.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    p.scale(scale(), scale());
    QAbstractTextDocumentLayout::PaintContext ctx;
    // At -1 the layout draws no caret.
    ctx.cursorPosition = hasFocus() && m_caretVisible ? m_active : -1;
    ctx.palette = palette();
    // Text without a colour of its own stays black on the paper, whatever the desktop theme says.
    ctx.palette.setColor(QPalette::Text, Qt::black);
    if (!m_hideSelection && m_doc.selLength() > 0) {
        QAbstractTextDocumentLayout::Selection sel;
        QTextCursor c(m_doc.textDocument());
        c.setPosition(m_doc.selStart());
        c.setPosition(m_doc.selStart() + m_doc.selLength(), QTextCursor::KeepAnchor);
        sel.cursor = c;
        sel.format.setBackground(palette().highlight());
        sel.format.setForeground(palette().highlightedText());
        ctx.selections.push_back(sel);
    }
    // The painter is already scaled, so the clip has to be in document pixels; the layout uses it
    // to pass over blocks outside the view.
    const QRectF clip =
        QRectF(toDoc(QPoint(0, 0)), toDoc(QPoint(viewport()->width(), viewport()->height())));
    ctx.clip = clip;
    // Drawn before the text, so the pictures lie behind it.
    drawFixedPictures(p);
    m_doc.textDocument()->documentLayout()->draw(&p, ctx);
}

// Pictures and images are paired by index, and a null image is passed over. Sizes are in document
// pixels, 200 wide at scale 50 giving 100; the painter's transform adds the zoom, so screen and
// print share this.
void RichTextView::drawFixedPictures(QPainter& p) const {
    const std::vector<RichFixedPicture>& fixed = m_doc.fixedPictures();
    const std::vector<QImage>& images = m_doc.fixedPictureImages();
    for (size_t i = 0; i < fixed.size() && i < images.size(); ++i) {
        const RichFixedPicture& f = fixed[i];
        const QImage& img = images[i];
        if (!img.isNull())
            p.drawImage(QRectF(f.x / double(kTwipsPerPixel), f.y / double(kTwipsPerPixel),
                               img.width() * f.scale / 100.0, img.height() * f.scale / 100.0),
                        img);
    }
}

void RichTextView::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    updateScrollBars();
}

// Qt calls this when a bar's value changes, by the user or by code such as setScrollTop, so the
// callback reports both.
void RichTextView::scrollContentsBy(int, int) {
    viewport()->update();
    if (events.scrolled) events.scrolled();
}

void RichTextView::focusInEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusInEvent(e);
    // The caret is drawn only with the focus, so gaining or losing it needs a repaint.
    viewport()->update();
}

void RichTextView::focusOutEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusOutEvent(e);
    viewport()->update();
}

// ---- keys ---------------------------------------------------------------------

void RichTextView::keyPressEvent(QKeyEvent* e) {
    int key = virtualKeyCode(*e);
    int shift = shiftBits(e->modifiers());
    // Remembered now because the handler gets the key by reference and may set it to 0 to swallow
    // it, or to another key to have that one acted on.
    const bool hadKey = key != 0;
    // A modifier key alone makes a key-down only.
    if (hadKey && events.keyDown) events.keyDown(key, shift);
    if (key != 0) actOnKeyDown(key, shift);
    // A swallowed key-down still reports its key press, but the control no
    // longer edits for it: that is how a read-only window keeps Backspace out.
    const bool downSwallowed = hadKey && key == 0;
    // Taken from the event, so a key replaced in keyDown does not change the character typed.
    int code = keyPressCode(*e);
    if (code != 0) {
        if (events.keyPress) events.keyPress(code);
        if (code != 0 && !downSwallowed) actOnKeyPress(code);
    }
    // Accepted even when nothing was done, so the key does not go on to the parent widget.
    e->accept();
}

int RichTextView::lineMove(int pos, int lines) const {
    const LineGeometry g = lineOf(m_doc.textDocument(), pos);
    // Probes one pixel above or below the line at the caret's x. Only the sign of lines counts, so
    // each call moves a single line.
    const double y = lines < 0 ? g.y - 1 : g.y + g.height + 1;
    const int hit = m_doc.textDocument()->documentLayout()->hitTest(QPointF(g.x, y), Qt::FuzzyHit);
    if (lines < 0 && y < 0) return 0;
    if (lines > 0 && y > m_doc.textDocument()->size().height()) return m_doc.length();
    return hit < 0 ? pos : std::min(hit, m_doc.length());
}

void RichTextView::moveCaret(int pos, bool extend) {
    // Lets callers pass the active end plus or minus one without checking the document's ends.
    pos = std::clamp(pos, 0, m_doc.length());
    const int anchor = extend ? m_anchor : pos;
    // select calls onSelChange, which sets the ends forward and raises the serial by one. With
    // anchor 8 and pos 3 it leaves anchor 3 and active 8; the lines below put back 8 and 3, so the
    // next extension starts from the right end.
    const int serial = m_selSerial;
    m_doc.select(std::min(anchor, pos), std::abs(pos - anchor));
    // A caret handler that moved the caret again has set the ends already.
    if (m_selSerial == serial + 1) {
        m_anchor = anchor;
        m_active = pos;
    }
    ensureCaretVisible();
    repaintNow();
}

void RichTextView::actOnKeyDown(int key, int shift) {
    const bool ext = shift & shiftBit;
    const bool ctrl = shift & ctrlBit;
    const int len = m_doc.length();
    QTextDocument* doc = m_doc.textDocument();
    switch (key) {
    case vkLeft: {
        // Without Shift a selection collapses to its near edge instead of moving one character
        // further; Right does the same at the other end.
        if (!ext && m_doc.selLength() > 0) return moveCaret(m_doc.selStart(), false);
        return moveCaret(m_active - 1, ext);
    }
    case vkRight: {
        if (!ext && m_doc.selLength() > 0)
            return moveCaret(m_doc.selStart() + m_doc.selLength(), false);
        return moveCaret(m_active + 1, ext);
    }
    case vkUp:
        return moveCaret(lineMove(m_active, -1), ext);
    case vkDown:
        return moveCaret(lineMove(m_active, 1), ext);
    case vkPrior:
    case vkNext: {
        const LineGeometry g = lineOf(doc, m_active);
        // One viewport height in document pixels: 600 pixels at 200 % move by 300. The clamp below
        // keeps the probe inside the document near its top and bottom.
        const double step = viewport()->height() / scale();
        const double y = key == vkPrior ? g.y - step : g.y + step;
        const int hit = doc->documentLayout()->hitTest(
            QPointF(g.x, std::clamp(y, 0.0, doc->size().height() - 1)), Qt::FuzzyHit);
        return moveCaret(hit < 0 ? m_active : hit, ext);
    }
    case vkHome:
    case vkEnd: {
        if (ctrl) return moveCaret(key == vkHome ? 0 : len, ext);
        const QTextBlock b = doc->findBlock(m_active);
        QTextLine line = b.layout()->lineForTextPosition(m_active - b.position());
        if (!line.isValid()) return;
        // For a block at 100 whose line covers 10 to 25, Home gives 110 and End 125. If the line
        // wraps, 125 is already the next line's first position, hence the step back to 124.
        int pos = b.position() +
                  (key == vkHome ? line.textStart() : line.textStart() + line.textLength());
        // The end of a wrapped line stands before its last blank.
        if (key == vkEnd && line.lineNumber() < b.layout()->lineCount() - 1) --pos;
        return moveCaret(pos, ext);
    }
    case vkDelete: {
        if (m_editMode != 0) return;
        // With nothing selected the next character is selected first, so both cases end in the
        // same replacement by empty text; at the end of the text there is nothing to delete.
        if (m_doc.selLength() == 0) {
            if (m_doc.selStart() >= len) return;
            m_doc.select(m_doc.selStart(), 1);
        }
        m_doc.setSelText(QString());
        return;
    }
    default:
        return;
    }
}

void RichTextView::actOnKeyPress(int code) {
    if (m_editMode != 0) return;
    if (code == 8) {
        // Mirrors Delete: the character before the caret is selected and then replaced by nothing.
        if (m_doc.selLength() == 0) {
            if (m_doc.selStart() == 0) return;
            m_doc.select(m_doc.selStart() - 1, 1);
        }
        m_doc.setSelText(QString());
    } else if (code == 13) {
        m_doc.setSelText(QStringLiteral("\n"));
    } else if (code == 9) {
        m_doc.setSelText(QStringLiteral("\t"));
    } else if (code >= 32 && code <= 255) {
        m_doc.setSelText(QString(cp1252Char(code)));
    } else {
        // Other control codes, such as 27 for Escape, change nothing and do not scroll.
        return;
    }
    ensureCaretVisible();
}

// ---- mouse --------------------------------------------------------------------

void RichTextView::mousePressEvent(QMouseEvent* e) {
    const QPoint px = e->position().toPoint();
    const int shift = shiftBits(e->modifiers());
    // Cleared here in case the release after a double click never arrived; it would otherwise
    // swallow this click.
    m_afterDouble = false;
    const int serial = m_selSerial;
    if (events.mouseDown)
        events.mouseDown(mouseButtons(e->button()), shift, px.x() * kTwipsPerPixel,
                         px.y() * kTwipsPerPixel);
    setFocus(Qt::MouseFocusReason);
    // Both hits are taken after the callback, which may have scrolled or changed the text. The
    // fuzzy one places the caret; the exact one is kept to be compared on release.
    const int pos = hitAt(toDoc(px), false);
    m_pressPos = hitAt(toDoc(px), true);
    // A mouse-down handler that placed the caret itself has the last word.
    if (e->button() == Qt::LeftButton && pos >= 0 && serial == m_selSerial) {
        moveCaret(pos, (shift & shiftBit) != 0);
        m_selecting = true;
    }
}

void RichTextView::mouseMoveEvent(QMouseEvent* e) {
    const QPoint px = e->position().toPoint();
    if (events.mouseMove)
        events.mouseMove(mouseButtons(e->buttons()), shiftBits(e->modifiers()),
                         px.x() * kTwipsPerPixel, px.y() * kTwipsPerPixel);
    // m_selecting is set only by a press that placed the caret here, so dragging after a handler
    // placed it itself selects nothing.
    if (m_selecting && (e->buttons() & Qt::LeftButton)) {
        const int pos = hitAt(toDoc(px), false);
        if (pos >= 0) moveCaret(pos, true);
    }
    // An exact hit, so the hand does not appear in the blank space beside a field.
    const int at = hitAt(toDoc(px), true);
    const int field = at >= 0 ? m_doc.fieldAt(at) : 0;
    if (field) {
        // The handler may replace the number, which is cast straight to Qt::CursorShape and so
        // must be one of its values.
        int pointer = int(Qt::PointingHandCursor);
        if (events.fieldHover) events.fieldHover(field, pointer);
        viewport()->setCursor(Qt::CursorShape(pointer));
    } else {
        viewport()->setCursor(m_pointer);
    }
}

void RichTextView::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint px = e->position().toPoint();
    m_selecting = false;
    if (events.mouseUp)
        events.mouseUp(mouseButtons(e->button()), shiftBits(e->modifiers()),
                       px.x() * kTwipsPerPixel, px.y() * kTwipsPerPixel);
    // The release that ends a double click makes no single click.
    if (m_afterDouble) {
        m_afterDouble = false;
        return;
    }
    if (e->button() != Qt::LeftButton) return;
    if (events.click) events.click();
    const int at = hitAt(toDoc(px), true);
    // The plain click has been reported by now; objects and fields also need the release on the
    // very character that was pressed, so a drag across text opens no link.
    if (at < 0 || at != m_pressPos) return;
    // No return here: a picture inside a field reports the object first and then the field.
    if (const int obj = m_doc.objectAt(at)) {
        if (events.objectClicked) events.objectClicked(obj);
    }
    if (const int field = m_doc.fieldAt(at)) {
        if (events.fieldClicked) events.fieldClicked(field);
        if (events.linkClicked) events.linkClicked(m_doc.fieldKind(field), m_doc.fieldData(field));
    }
}

// Qt sends the second press of a double click here and not to mousePressEvent, so mouseDown is
// reported from here to match the coming mouseUp. The flag makes that release skip the click.
void RichTextView::mouseDoubleClickEvent(QMouseEvent* e) {
    m_afterDouble = true;
    const QPoint px = e->position().toPoint();
    if (events.mouseDown)
        events.mouseDown(mouseButtons(e->button()), shiftBits(e->modifiers()),
                         px.x() * kTwipsPerPixel, px.y() * kTwipsPerPixel);
    if (e->button() == Qt::LeftButton && events.dblClick) events.dblClick();
}

// ---- drag and drop ------------------------------------------------------------

void RichTextView::deliverDragOver(QObject* source, QPoint twips, int state) {
    if (events.dragOver) events.dragOver(source, twips.x(), twips.y(), state);
}

void RichTextView::deliverDrop(QObject* source, QPoint twips) {
    if (events.dragDrop) events.dragDrop(source, twips.x(), twips.y());
}

// ---- pages and printing ---------------------------------------------------------

std::unique_ptr<QTextDocument> RichTextView::pagedDocument() const {
    std::unique_ptr<QTextDocument> d(m_doc.textDocument()->clone());
    const PageSetup pg = m_doc.page();
    // Pictures live in the original's resources; the copy needs them too.
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat()) continue;
            const QString name = f.toImageFormat().name();
            const QVariant res =
                m_doc.textDocument()->resource(QTextDocument::ImageResource, QUrl(name));
            if (res.isValid()) d->addResource(QTextDocument::ImageResource, QUrl(name), res);
        }
    // The page size makes the copy's layout break into pages, while the document on screen keeps
    // its own layout.
    d->setPageSize(QSizeF(pg.width / double(kTwipsPerPixel), pg.height / double(kTwipsPerPixel)));
    return d;
}

int RichTextView::pageCount() const {
    // Clones and lays out the whole document on each call, so a loop should keep the result.
    return pagedDocument()->pageCount();
}

void RichTextView::printPage(QPainter& painter, int page, const QRectF& target) const {
    const auto d = pagedDocument();
    drawPage(*d, painter, page, target);
}

bool RichTextView::printPages(QPainter& painter, QPrinter& printer, const std::vector<int>& pages,
                              std::vector<int>* printed) const {
    const auto d = pagedDocument();
    const QRectF target(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size());
    bool ok = true;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // The painter's begin already opened the first sheet, so only later entries ask for one.
        if (i > 0 && !printer.newPage()) ok = false;
        // For pages 1, 99, 2 of a short document, the error for 99 is caught, printed receives 1
        // and 2, and the result is false.
        try {
            drawPage(*d, painter, pages[i], target);
            if (printed) printed->push_back(pages[i]);
        } catch (const RichTextError&) {
            ok = false;
        }
    }
    return ok;
}

void RichTextView::drawPage(QTextDocument& d, QPainter& painter, int page,
                            const QRectF& target) const {
    // Thrown before the painter is saved, so its state stays balanced and printPages can go on
    // with it.
    if (page < 1 || page > d.pageCount())
        throw RichTextError(errPosition, QStringLiteral("no page %1").arg(page));
    const QSizeF pageSize = d.pageSize();
    painter.save();
    painter.translate(target.topLeft());
    // Each axis is fitted on its own, so the page fills the target even when the proportions
    // differ.
    painter.scale(target.width() / pageSize.width(), target.height() / pageSize.height());
    // The copy's pages are stacked downwards: with a height of 1000, page 3 covers 2000 to 3000.
    const QRectF pageRect(0, (page - 1) * pageSize.height(), pageSize.width(), pageSize.height());
    // Set in page coordinates before the shift below, so nothing of the neighbouring pages shows.
    painter.setClipRect(QRectF(QPointF(0, 0), pageSize));
    // Their positions count from the page's corner, so they are drawn before the shift to the
    // wanted page.
    if (page == 1) drawFixedPictures(painter);
    painter.translate(0, -pageRect.top());
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = pageRect;
    ctx.palette.setColor(QPalette::Text, Qt::black);
    d.documentLayout()->draw(&painter, ctx);
    painter.restore();
}

void RichTextView::print(QPrinter& printer, int fromPage, int toPage) const {
    const PageSetup pg = m_doc.page();
    // There are 1440 twips to the inch. Size, margins and full-page mode are set before the
    // painter begins, so that they hold for the first sheet.
    printer.setPageSize(QPageSize(QSizeF(pg.width / 1440.0, pg.height / 1440.0), QPageSize::Inch));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    printer.setFullPage(true);
    // One laid-out copy serves every page.
    const auto d = pagedDocument();
    const int pages = d->pageCount();
    // Numbers of 0 or less mean no limit, and larger ones are cut to the last page: of 5 pages, 0
    // and 0 print 1 to 5, and 3 and 9 print 3 to 5.
    const int first = fromPage > 0 ? std::min(fromPage, pages) : 1;
    const int last = toPage > 0 ? std::min(toPage, pages) : pages;
    QPainter painter(&printer);
    const QRectF target = printer.pageRect(QPrinter::DevicePixel);
    for (int page = first; page <= last; ++page) {
        if (page > first) printer.newPage();
        drawPage(*d, painter, page, QRectF(QPointF(0, 0), target.size()));
    }
}

} // namespace platform
