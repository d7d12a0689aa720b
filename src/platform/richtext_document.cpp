/*
 * Keeps a rich text document in a QTextDocument and gives it a control's interface of caret,
 * selection, formats, numbered fields, pictures and tables. Stored bytes are parsed into a
 * RichContent, which insertContent writes through a cursor; contentOf walks the other way for
 * saving and for copying a selection. Fields and inline pictures exist as custom properties on the
 * characters, and their positions are caches rebuilt on demand. An edit either patches those
 * caches under an OwnEdit guard or calls dropCaches, because a change report may come late while
 * the layout is held. Text positions equal document positions throughout, so each character
 * conversion of stored text is one to one.
 */
#include "platform/richtext_document.h"

#include "platform/colors.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Custom format properties, numbered above Qt's own so that they cannot clash. FieldProp may sit
// on any character; the picture properties sit on image characters. They live only in the open
// document: contentOf translates what is saved into RichRun members, so the numbers themselves are
// never stored.
enum Prop {
    FieldProp = QTextFormat::UserProperty + 1,
    UnderlineProp,
    ObjectProp,
    PackageProp,
    MemberProp,
    ScaleProp,
    ProtectedProp,
    NameProp,
    GroupProp,
};

// Where documents take their pictures from; empty for the default.
PictureSource installedPictureSource;

PictureSource& pictureSource() {
    return installedPictureSource;
}

// The folders whose picture files documents may show by path.
QStringList allowedPictureFolders;

QStringList& pictureFolders() {
    return allowedPictureFolders;
}

// The largest picture file read by path.
constexpr qint64 maxPictureFile = 64 * 1024 * 1024;

// A picture named by path: only a regular file inside an allowed folder, after
// every link is resolved. The file is opened without blocking and checked
// again once open, so a pipe or a device put in its place is never read.
QImage pictureFile(const QString& path) {
    // A relative path would depend on the process's current folder, so it is refused before
    // anything is looked up.
    if (!QFileInfo(path).isAbsolute()) return {};
    const QString real = QFileInfo(path).canonicalFilePath();
    if (real.isEmpty()) return {};
    const bool allowed =
        std::any_of(pictureFolders().begin(), pictureFolders().end(), [&](const QString& f) {
            const QString folder = QFileInfo(f).canonicalFilePath();
            // The added slash makes the match end at a folder border: with /data/pics allowed,
            // /data/pics/a.png passes and /data/pics2/a.png does not. Folders are resolved at each
            // lookup, so one that does not exist yet simply matches nothing.
            return !folder.isEmpty() && real.startsWith(folder + u'/');
        });
    if (!allowed) return {};
    const int fd =
        ::open(QFile::encodeName(real).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat st {};
    QByteArray data;
    // The size is taken from the open descriptor, not from the path, so it belongs to the very
    // file that is read.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= maxPictureFile) {
        data.resize(qsizetype(st.st_size));
        qsizetype got = 0;
        // A read may return fewer bytes than asked for, so the loop goes on until the size is
        // reached. A signal only repeats the call; an error or an early end of file stops it, and
        // the buffer is then cut to the bytes received.
        while (got < data.size()) {
            const ssize_t n = ::read(fd, data.data() + got, size_t(data.size() - got));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += n;
        }
        data.resize(got);
    }
    ::close(fd);
    // Empty or undecodable data gives a null image, the same result as a refused path, so callers
    // need to test only isNull().
    return QImage::fromData(data);
}

// Package members come from the installed source; without one there are none.
QImage defaultPicture(const QString& package, const QString& member) {
    // Without a package the member is itself taken as a file path.
    if (package.isEmpty()) return pictureFile(member);
    return {};
}

QColor toQColor(std::uint32_t bgr) {
    return colorFromBgr(bgr);
}
// Red goes in the lowest byte and the top byte stays 0. Red 255, green 128, blue 0 gives 0x0080FF,
// which is 33023.
std::uint32_t fromQColor(const QColor& c) {
    return std::uint32_t(c.red()) | (std::uint32_t(c.green()) << 8) |
           (std::uint32_t(c.blue()) << 16);
}

// Whether a selection is the range itself: one that reaches into a table
// is widened to whole cells or the whole table.
bool isPlainRange(const QTextCursor& c, int start, int end) {
    // replaceRange and fieldInsert patch the cached ranges only when this holds, since a widened
    // selection touches characters outside start and end.
    return !c.hasComplexSelection() && c.selectionStart() == start && c.selectionEnd() == end;
}

// Besides the paragraph separator these are the two noncharacters Qt keeps in its raw text at the
// borders of frames and table cells. Each takes up one position, so a table shifts the positions
// after it just as line breaks would.
bool isBreak(QChar c) {
    return c == QChar::ParagraphSeparator || c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1;
}

// The document's raw characters seen as the control's text.
QString outward(QString s) {
    // One character is swapped for one character, never added or dropped. That is what lets text()
    // be indexed with document positions.
    for (QChar& c : s) {
        if (isBreak(c))
            c = u'\n';
        else if (c == QChar::LineSeparator)
            c = u'\v';
    }
    return s;
}

// Turns the control's line ends into Qt's separators. Unlike outward it can shorten the text:
// "a\r\nb" has 4 characters and becomes 3. Code that needs the inserted length must therefore
// measure the result of this function, not the string it was given.
QString inward(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'\r') {
            // The line feed of a CR LF pair is skipped, so the pair makes one paragraph break and
            // not two.
            if (i + 1 < s.size() && s[i + 1] == u'\n') ++i;
            out += QChar(QChar::ParagraphSeparator);
        } else if (c == u'\n') {
            out += QChar(QChar::ParagraphSeparator);
        } else if (c == u'\v') {
            out += QChar(QChar::LineSeparator);
        } else {
            out += c;
        }
    }
    return out;
}

// A character format without picture or field-bookkeeping properties.
QTextCharFormat plainChar(QTextCharFormat f) {
    // Text written with a picture's format would carry its object number and count as that
    // picture, so all picture properties go. The field number stays: whether new text belongs to
    // the field is decided by the callers.
    if (f.isImageFormat() || f.objectType() != QTextFormat::NoObject) {
        f.setObjectType(QTextFormat::NoObject);
        f.clearProperty(QTextFormat::ImageName);
        f.clearProperty(QTextFormat::ImageWidth);
        f.clearProperty(QTextFormat::ImageHeight);
        f.clearProperty(ObjectProp);
        f.clearProperty(PackageProp);
        f.clearProperty(MemberProp);
        f.clearProperty(ScaleProp);
        f.clearProperty(NameProp);
        f.clearProperty(GroupProp);
    }
    // Protection belongs to the characters it was set on and is not passed on to text that takes
    // over their format.
    f.clearProperty(ProtectedProp);
    return f;
}

Qt::Alignment toQtAlign(Align a) {
    switch (a) {
    case Align::Center:
        return Qt::AlignHCenter;
    case Align::Right:
        return Qt::AlignRight;
    case Align::Justify:
        return Qt::AlignJustify;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft;
}

Align fromQtAlign(Qt::Alignment a) {
    // The value is a set of flags that may also hold a vertical part, so single bits are tested
    // instead of comparing the whole. Left is what remains when none of the three is set.
    if (a & Qt::AlignHCenter) return Align::Center;
    if (a & Qt::AlignRight) return Align::Right;
    if (a & Qt::AlignJustify) return Align::Justify;
    return Align::Left;
}

// Indents are stored in twips and Qt wants pixels. The division is done in double, so contentOf
// can multiply back and round to the same twip.
QTextBlockFormat blockFormatOf(const RichParagraph& p) {
    QTextBlockFormat f;
    f.setAlignment(toQtAlign(p.align));
    f.setLeftMargin(p.leftIndent / double(kTwipsPerPixel));
    f.setTextIndent(p.firstIndent / double(kTwipsPerPixel));
    return f;
}

void underlineTo(QTextCharFormat& f, Underline u) {
    // Qt has no double underline style here, so Double is drawn as a single line while the
    // property remembers the kind asked for. The property is written for None too, so that merging
    // None over an underlined stretch replaces the old kind.
    f.setProperty(UnderlineProp, int(u));
    switch (u) {
    case Underline::None:
        f.setUnderlineStyle(QTextCharFormat::NoUnderline);
        break;
    case Underline::Single:
    case Underline::Double:
        f.setUnderlineStyle(QTextCharFormat::SingleUnderline);
        break;
    case Underline::Dotted:
        f.setUnderlineStyle(QTextCharFormat::DotLine);
        break;
    case Underline::Wave:
        f.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        break;
    }
}

Underline underlineOf(const QTextCharFormat& f) {
    // The stored kind wins over the drawn style; without this a Double would be read back as
    // Single.
    if (f.hasProperty(UnderlineProp)) return Underline(f.intProperty(UnderlineProp));
    if (f.fontUnderline()) return Underline::Single;
    return Underline::None;
}

// Only what the run really sets becomes a property. runOf tells "not set" from a set default by
// asking hasProperty, so writing defaults here would make every saved run carry them.
QTextCharFormat charFormatOf(const RichRun& r) {
    QTextCharFormat f;
    if (!r.font.isEmpty()) f.setFontFamilies(QStringList{r.font});
    if (r.size > 0) f.setFontPointSize(r.size);
    if (r.bold) f.setFontWeight(QFont::Bold);
    if (r.italic) f.setFontItalic(true);
    if (r.underline != Underline::None) underlineTo(f, r.underline);
    if (r.color) f.setForeground(toQColor(*r.color));
    if (r.back) f.setBackground(toQColor(*r.back));
    if (r.field) f.setProperty(FieldProp, r.field);
    return f;
}

// The inverse of charFormatOf. An unset font comes back as an empty name and unset colours stay
// empty. Protection and object numbers are not read, so they do not reach the stored form.
RichRun runOf(const QTextCharFormat& f) {
    RichRun r;
    if (f.hasProperty(QTextFormat::FontFamilies)) r.font = f.fontFamilies().toStringList().value(0);
    if (f.hasProperty(QTextFormat::FontPointSize)) r.size = f.fontPointSize();
    r.bold = f.hasProperty(QTextFormat::FontWeight) && f.fontWeight() >= QFont::Bold;
    r.italic = f.fontItalic();
    r.underline = underlineOf(f);
    if (f.hasProperty(QTextFormat::ForegroundBrush)) r.color = fromQColor(f.foreground().color());
    if (f.hasProperty(QTextFormat::BackgroundBrush)) r.back = fromQColor(f.background().color());
    r.field = f.intProperty(FieldProp);
    return r;
}

bool sameRunFormat(const RichRun& a, const RichRun& b) {
    // Pictures never match, not even two equal ones, because a joined run would lose one of them.
    return !a.picture && !b.picture && a.font == b.font && a.size == b.size && a.bold == b.bold &&
           a.italic == b.italic && a.underline == b.underline && a.color == b.color &&
           a.back == b.back && a.field == b.field;
}

} // namespace

void setPictureSource(PictureSource source) {
    pictureSource() = std::move(source);
}
void resetPictureSource() {
    // An empty function makes loadPicture fall back to defaultPicture.
    pictureSource() = nullptr;
}
QImage loadPicture(const QString& package, const QString& member) {
    // A named picture without a member shows nothing until one is given.
    if (member.isEmpty()) return {};
    return pictureSource() ? pictureSource()(package, member) : defaultPicture(package, member);
}
QImage loadPictureFile(const QString& path) {
    return pictureFile(path);
}
void allowPictureFolder(const QString& folder) {
    // The folder is kept as given and compared as a string, so two spellings of one folder are
    // both listed, which does no harm to the lookup.
    if (!folder.isEmpty() && !pictureFolders().contains(folder)) pictureFolders().append(folder);
}
void resetPictureFolders() {
    pictureFolders().clear();
}

// An edit made here whose effect on the text, the field ranges and the
// objects the caller works out; the document's own change report is then
// not taken as a reason to find them all again.
class RichDocument::OwnEdit {
  public:
    // A counter rather than a flag, so guards may nest. The object positions are marked stale at
    // once because no edit patches them, while the text and field caches are left to the code
    // using the guard, which must either patch them or call dropCaches.
    explicit OwnEdit(RichDocument& d) : m_d(d) {
        ++m_d.m_ownEdits;
        m_d.m_objectsValid = false;
    }
    ~OwnEdit() { --m_d.m_ownEdits; }
    OwnEdit(const OwnEdit&) = delete;
    OwnEdit& operator=(const OwnEdit&) = delete;

  private:
    RichDocument& m_d;
};

RichDocument::RichDocument() : m_doc(std::make_unique<QTextDocument>()) {
    // Undo is turned off, so no edit has to be reversible and the caches never have to follow an
    // undo step.
    m_doc->setUndoRedoEnabled(false);
    m_doc->setDocumentMargin(0);
    // The document reports its changes only once it has a layout.
    m_doc->documentLayout();
    // The text document is also the context object, so the connection ends with it and the
    // captured pointer is not used afterwards.
    QObject::connect(m_doc.get(), &QTextDocument::contentsChange, m_doc.get(),
                     [this](int, int, int) {
                         if (!m_ownEdits) dropCaches();
                     });
    applyPage();
}

// Defined here, where QTextDocument is a complete type, as unique_ptr needs in order to delete it.
RichDocument::~RichDocument() = default;

// Marks the text, field ranges, field order and object positions stale without computing anything;
// the next query rebuilds what it needs. The decoded fixed pictures are not touched, as they do
// not depend on the text and have a flag of their own.
void RichDocument::dropCaches() {
    m_rangesValid = false;
    m_orderValid = false;
    m_objectsValid = false;
    m_textValid = false;
}

void RichDocument::holdLayout() {
    // The edits join one edit block: the text document lays out and reports
    // the changed stretch once, when the block ends.
    if (m_layoutHolds++ == 0) {
        m_hold = QTextCursor(m_doc.get());
        m_hold.beginEditBlock();
    }
}

void RichDocument::releaseLayout() {
    // A release without a hold is ignored, and the test order keeps the counter from going below
    // 0. After two holds the first release only counts down from 2 to 1; the second reaches 0 and
    // ends the block.
    if (m_layoutHolds == 0 || --m_layoutHolds > 0) return;
    // Every edit in between kept the text and the fields up to date or
    // dropped them, so the change report at the end is no news.
    OwnEdit own(*this);
    m_hold.endEditBlock();
    m_hold = QTextCursor();
}

void RichDocument::notifyChange() {
    if (onChange) onChange();
}
void RichDocument::notifySel() {
    if (onSelChange) onSelChange();
}

void RichDocument::applyPage() {
    // Each change lays the whole text out again: what is already so stays.
    QTextFrameFormat f = m_doc->rootFrame()->frameFormat();
    // Frame margins are the page margins in pixels. The exact comparison of doubles below works
    // because an unchanged page gives the same quotient each time.
    const double left = m_page.left / double(kTwipsPerPixel);
    const double right = m_page.right / double(kTwipsPerPixel);
    const double top = m_page.top / double(kTwipsPerPixel);
    const double bottom = m_page.bottom / double(kTwipsPerPixel);
    if (f.leftMargin() != left || f.rightMargin() != right || f.topMargin() != top ||
        f.bottomMargin() != bottom) {
        f.setLeftMargin(left);
        f.setRightMargin(right);
        f.setTopMargin(top);
        f.setBottomMargin(bottom);
        m_doc->rootFrame()->setFrameFormat(f);
    }
    const double width = m_page.width / double(kTwipsPerPixel);
    // setTextWidth leaves the page height at -1, which makes one endless page. Comparing with that
    // size shows whether the same width was already set. The height in m_page is kept for saving
    // but does not break the text.
    if (m_doc->pageSize() != QSizeF(width, -1)) m_doc->setTextWidth(width);
}

// Everything is tested before m_page changes, so a refused page leaves the old one in force.
// Equality is refused as well: a width of 100 with margins of 50 and 50 would leave no room for
// text.
void RichDocument::setPage(const PageSetup& page) {
    if (page.width <= page.left + page.right || page.height <= page.top + page.bottom ||
        page.left < 0 || page.right < 0 || page.top < 0 || page.bottom < 0)
        throw RichTextError(errPosition, QStringLiteral("margins larger than the page"));
    m_page = page;
    applyPage();
}

bool RichDocument::wordWrap() const {
    return m_doc->defaultTextOption().wrapMode() != QTextOption::NoWrap;
}

void RichDocument::setWordWrap(bool on) {
    QTextOption o = m_doc->defaultTextOption();
    // Breaking inside a word is allowed when the word alone is wider than the line.
    o.setWrapMode(on ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    m_doc->setDefaultTextOption(o);
}

QString RichDocument::text() const {
    // The whole text is converted once and then reused by searches, selections and field reads.
    // afterReplace patches this copy in place, so ordinary typing does not convert the document
    // again.
    if (!m_textValid) {
        // The raw text may end with the document's closing paragraph mark.
        m_text = outward(m_doc->toRawText().left(length()));
        m_textValid = true;
    }
    return m_text;
}

// Qt counts the closing paragraph mark that each document has, so an empty document has a
// characterCount of 1 and a length of 0 here.
int RichDocument::length() const {
    return m_doc->characterCount() - 1;
}

QString RichDocument::textRange(int start, int len) const {
    // Both ends are tested, so a range of 4 from position 3 needs a length of at least 7.
    checkPos(start);
    checkPos(start + len);
    return text().mid(start, len);
}

void RichDocument::checkPos(int pos) const {
    // A position equal to length() is valid: it is the caret behind the last character.
    if (pos < 0 || pos > length())
        throw RichTextError(errPosition, QStringLiteral("position %1 out of range").arg(pos));
}

// Replaces everything with plain text in the format of the first character, so font and colour
// survive. The field number is taken off because the fields themselves are dropped. The caret ends
// up behind the new text. It must not be called while the layout is held, as clearing would then
// happen inside the open edit block.
void RichDocument::setText(const QString& t) {
    Q_ASSERT(m_layoutHolds == 0);
    QTextCharFormat keep = plainChar(charFormatAt(0));
    keep.clearProperty(FieldProp);
    m_doc->clear();
    dropCaches();
    // Clearing the document resets the root frame, so margins and width have to be put back before
    // the text goes in.
    applyPage();
    m_fields.clear();
    m_fixed.clear();
    m_fixedIds.clear();
    m_fixedImagesRead = false;
    m_currentField = 0;
    QTextCursor c(m_doc.get());
    c.insertText(inward(t), keep);
    m_start = length();
    m_length = 0;
    // A waiting caret format belongs to a position in the old text.
    m_pendingAt = -1;
    notifyChange();
    notifySel();
}

void RichDocument::setSelStart(int pos) {
    checkPos(pos);
    m_start = pos;
    // Moving the start always collapses the selection, so a caller sets the start first and the
    // length second.
    m_length = 0;
    notifySel();
}

void RichDocument::setSelLength(int len) {
    if (len < 0) throw RichTextError(errPosition, QStringLiteral("negative selection length"));
    // The selection is cut at the end of the text: with a length of 10 and a start of 8, asking
    // for 5 gives 2. This keeps m_start + m_length within the document, which the editing methods
    // rely on.
    m_length = std::min(len, length() - m_start);
    notifySel();
}

void RichDocument::select(int start, int len) {
    checkPos(start);
    if (len < 0) throw RichTextError(errPosition, QStringLiteral("negative selection length"));
    m_start = start;
    m_length = std::min(len, length() - start);
    notifySel();
}

QString RichDocument::selText() const {
    return text().mid(m_start, m_length);
}

// Finds the fragment in the paragraph that covers the position. Paragraph breaks and empty
// paragraphs have no fragment and give the paragraph's own character format. Position length() is
// accepted, as the closing mark stands there; anything outside gives an empty format instead of
// raising.
QTextCharFormat RichDocument::charFormatAt(int pos) const {
    if (pos < 0 || pos >= length() + 1) return {};
    const QTextBlock b = m_doc->findBlock(pos);
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (pos >= f.position() && pos < f.position() + f.length()) return f.charFormat();
    }
    return b.charFormat();
}

QTextCharFormat RichDocument::insertionFormat(int pos) const {
    // Text typed at a caret takes the format of the character before it, but
    // does not join a field that ends at the caret.
    const bool atBlockStart = pos == 0 || m_doc->findBlock(pos).position() == pos;
    QTextCharFormat f = plainChar(atBlockStart ? charFormatAt(pos) : charFormatAt(pos - 1));
    const int field = f.intProperty(FieldProp);
    // A field is kept only when the characters on both sides belong to it. For a field on
    // characters 3 to 5, text put in at 4 joins it and text put in at 6 does not. At the start of
    // a paragraph nothing joins.
    if (field && (atBlockStart || charFormatAt(pos).intProperty(FieldProp) != field))
        f.clearProperty(FieldProp);
    // Formats chosen at this caret with nothing selected come last, so they win over the inherited
    // ones.
    if (m_pendingAt == pos) f.merge(m_pending);
    return f;
}

// The common path for text edits. It works out what was really selected, makes the change under an
// OwnEdit and then lets afterReplace move the cached positions. If the cursor had widened the
// range, the positions cannot be worked out and all caches are dropped.
void RichDocument::replaceRange(int start, int end, const QString& t, const QTextCharFormat& fmt) {
    const QString raw = inward(t);
    const int before = length();
    bool plain = false;
    {
        OwnEdit own(*this);
        QTextCursor c(m_doc.get());
        c.beginEditBlock();
        c.setPosition(start);
        c.setPosition(end, QTextCursor::KeepAnchor);
        // Has to be asked before the removal, after which the cursor has no selection left to look
        // at.
        plain = isPlainRange(c, start, end);
        c.removeSelectedText();
        c.insertText(raw, fmt);
        c.endEditBlock();
    }
    if (plain)
        afterReplace(start, end, raw, fmt.intProperty(FieldProp), before);
    else
        dropCaches();
}

// Updates the cached text and field ranges for one replacement without reading the document again.
// Ranges are half open. With a field at 10 to 15, replacing 2 to 4 by 5 characters gives a delta
// of 3 and a field at 13 to 18.
void RichDocument::afterReplace(int start, int end, const QString& raw, int field, int oldLength) {
    const int inserted = int(raw.size());
    // An edit that did not remove exactly the range (one across table cells)
    // is found again from the document.
    if (length() != oldLength - (end - start) + inserted) {
        dropCaches();
        return;
    }
    if (m_textValid) m_text.replace(start, end - start, outward(raw));
    // Stale ranges are not patched; buildRanges reads them from the finished document later.
    if (!m_rangesValid) return;
    // A range runs from its field's first character to its last, paragraph
    // breaks not counted; the characters in between need not all be the
    // field's. The new text's own characters for the field:
    int first = 0, last = inserted;
    while (first < last && isBreak(raw[first]))
        ++first;
    while (last > first && isBreak(raw[last - 1]))
        --last;
    // Text made of nothing but breaks, or no text at all, adds no character to a field, so it
    // cannot keep one alive.
    const bool adds = field != 0 && first < last;
    const int delta = inserted - (end - start);
    for (auto it = m_ranges.begin(); it != m_ranges.end();) {
        Range& r = it->second;
        const bool keeps = adds && it->first == field;
        // A field inside the replaced stretch disappears unless the new text carries its number,
        // as in setFieldText, where the field takes the place of its old text.
        if (r.start >= start && r.end <= end && !keeps) {
            it = m_ranges.erase(it); // every character of it went
            m_orderValid = false;
            continue;
        }
        // Each end is settled separately. A field at 2 to 8 with 4 to 6 replaced by one character
        // keeps start 2 and gets end 7. If 6 to 10 is replaced by text outside the field, its new
        // end cannot be told from the range alone, and everything is read again.
        int newStart = -1, newEnd = -1; // -1: not known here
        if (r.start < start)
            newStart = r.start;
        else if (keeps)
            newStart = start + first;
        else if (r.start >= end)
            newStart = r.start + delta;
        if (r.end > end)
            newEnd = r.end + delta;
        else if (keeps)
            newEnd = start + last;
        else if (r.end <= start)
            newEnd = r.end;
        if (newStart < 0 || newEnd < 0) {
            // Its first or last character went and the next one inward is not known here.
            m_rangesValid = false;
            m_orderValid = false;
            return;
        }
        // Shifting the fields behind the edit by one amount keeps their order. A start that moved
        // in any other way may have passed another field's start.
        if (newStart != r.start + (r.start >= end ? delta : 0)) m_orderValid = false;
        r = Range{newStart, newEnd};
        ++it;
    }
    // The new text may carry a field that had no range yet. try_emplace leaves an existing range
    // alone, as the loop has already settled it.
    if (adds && m_ranges.try_emplace(field, Range{start + first, start + last}).second)
        m_orderValid = false;
}

// Updates the ranges after the characters from..to were given to a field. Marking 5 to 9 removes a
// field at 6 to 8 altogether, while one at 2 to 7 lost only its tail and forces a new read. A
// character holds one field number, so the new mark takes it from the old field.
void RichDocument::afterMark(int from, int to, int field) {
    if (!m_rangesValid) return;
    // Another field that lost only some of its characters is found again.
    for (auto it = m_ranges.begin(); it != m_ranges.end();) {
        const Range r = it->second;
        if (it->first == field || r.end <= from || r.start >= to) {
            ++it;
        } else if (r.start >= from && r.end <= to) {
            it = m_ranges.erase(it);
            m_orderValid = false;
        } else {
            m_rangesValid = false;
            m_orderValid = false;
            return;
        }
    }
    // Paragraph breaks at either end do not count.
    while (from < to && isBreak(m_doc->characterAt(from)))
        ++from;
    while (to > from && isBreak(m_doc->characterAt(to - 1)))
        --to;
    if (from >= to) return;
    // If the field already has characters elsewhere, its range is widened to cover both stretches.
    auto [it, added] = m_ranges.try_emplace(field, Range{from, to});
    if (!added) {
        it->second.start = std::min(it->second.start, from);
        it->second.end = std::max(it->second.end, to);
    }
    m_orderValid = false;
}

void RichDocument::setSelText(const QString& t) {
    // A replaced selection passes its first character's format on, so a
    // character rewritten inside a field stays in the field.
    const QTextCharFormat fmt =
        m_length > 0 ? plainChar(charFormatAt(m_start)) : insertionFormat(m_start);
    const int before = length();
    replaceRange(m_start, m_start + m_length, t, fmt);
    // The growth in length plus the old selection length leads to the end of the new text. With
    // the caret at 5, 3 characters selected and 2 put in, that is 5 - 1 + 3 = 7. Measuring the
    // document also counts a CR LF pair as the one character it became.
    m_start = std::clamp(m_start + (length() - before) + m_length, 0, length());
    m_length = 0;
    m_pendingAt = -1;
    notifyChange();
    notifySel();
}

QByteArray RichDocument::selFormatted() const {
    RichContent c = contentOf(m_start, m_start + m_length, false);
    // Marked as a fragment, so that its first paragraph joins the paragraph it is pasted into and
    // does not change that one's alignment and indents.
    c.fragment = true;
    return writeRichText(c);
}

void RichDocument::setSelFormatted(const QByteArray& fragment) {
    // The fragment is parsed before anything is removed, so unreadable input raises and leaves the
    // document and selection as they were.
    RichContent c;
    try {
        c = readRichText(fragment);
    } catch (const RichTextFormatError& e) {
        throw RichTextError(errDocument, QString::fromStdString(e.what()));
    }
    const int before = length();
    QTextCursor cur(m_doc.get());
    cur.setPosition(m_start);
    cur.setPosition(m_start + m_length, QTextCursor::KeepAnchor);
    cur.removeSelectedText();
    // Dropped by hand because under a held layout the change report has not come yet, and
    // insertContent asks for a free field number from the ranges straight away.
    dropCaches();
    insertContent(c, m_start, true);
    m_start = std::clamp(m_start + (length() - before) + m_length, 0, length());
    m_length = 0;
    m_pendingAt = -1;
    notifyChange();
    notifySel();
}

// The format the property getters report. With formatSelection off the first character stands for
// the whole text; otherwise it is the first selected character, or what would be typed at the
// caret.
QTextCharFormat RichDocument::currentFormat() const {
    if (!formatSelection) return plainChar(charFormatAt(0));
    if (m_length > 0) return plainChar(charFormatAt(m_start));
    return insertionFormat(m_start);
}

// Merges the given properties into the whole text or the selection, according to formatSelection.
// Properties missing from f stay as they are, so setting bold does not disturb colours or field
// numbers.
void RichDocument::applyFormat(const QTextCharFormat& f) {
    int from = m_start, to = m_start + m_length;
    if (!formatSelection) {
        from = 0;
        to = length();
    } else if (m_length == 0) {
        // Nothing is selected, so the format waits for the next text. Bold and then italic at one
        // caret add up; a format left waiting at another caret is thrown away.
        if (m_pendingAt != m_start) m_pending = QTextCharFormat();
        m_pending.merge(f);
        m_pendingAt = m_start;
        return;
    }
    // Formatting leaves the text and the fields where they are.
    OwnEdit own(*this);
    QTextCursor c(m_doc.get());
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    // For the whole text the paragraphs take it too, so an empty document
    // keeps it for the text put in later.
    if (!formatSelection) c.mergeBlockCharFormat(f);
    // The return comes after the paragraph merge, so an empty document still takes the format.
    if (from == to) return;
    c.mergeCharFormat(f);
}

std::uint32_t RichDocument::foreColor() const {
    const QTextCharFormat f = currentFormat();
    return f.hasProperty(QTextFormat::ForegroundBrush) ? fromQColor(f.foreground().color()) : 0;
}
void RichDocument::setForeColor(std::uint32_t bgr) {
    QTextCharFormat f;
    f.setForeground(toQColor(bgr));
    applyFormat(f);
}
std::uint32_t RichDocument::backColor() const {
    const QTextCharFormat f = currentFormat();
    // The value for "no background" has its top byte set. fromQColor leaves that byte at 0, so no
    // real colour can be mistaken for it.
    return f.hasProperty(QTextFormat::BackgroundBrush) ? fromQColor(f.background().color())
                                                       : 0xFFFFFFFF;
}
void RichDocument::setBackColor(std::uint32_t bgr) {
    QTextCharFormat f;
    f.setBackground(toQColor(bgr));
    applyFormat(f);
}
void RichDocument::clearBackColor() {
    // Merging cannot remove a property, so each fragment is rewritten.
    int from = formatSelection ? m_start : 0, to = formatSelection ? m_start + m_length : length();
    if (formatSelection && m_length == 0) {
        m_pending.clearProperty(QTextFormat::BackgroundBrush);
        return;
    }
    OwnEdit own(*this); // formats only
    QTextCursor c(m_doc.get());
    for (int p = from; p < to;) {
        QTextCharFormat f = charFormatAt(p);
        const QTextBlock b = m_doc->findBlock(p);
        // The step ends with the fragment under p. On a paragraph break no fragment matches and
        // the step ends with the paragraph.
        int end = b.position() + b.length();
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (p >= it.fragment().position() &&
                p < it.fragment().position() + it.fragment().length())
                end = it.fragment().position() + it.fragment().length();
        // At least one character forward, so the loop always ends, and never beyond the stretch
        // asked for.
        end = std::min(std::max(end, p + 1), to);
        f.clearProperty(QTextFormat::BackgroundBrush);
        c.setPosition(p);
        c.setPosition(end, QTextCursor::KeepAnchor);
        // This replaces the complete format, which is why f starts as a full copy: the field
        // number and picture properties have to come through unchanged.
        c.setCharFormat(f);
        p = end;
    }
}
bool RichDocument::bold() const {
    return currentFormat().fontWeight() >= QFont::Bold;
}
void RichDocument::setBold(bool on) {
    QTextCharFormat f;
    // Normal is written out rather than left unset, since a merge changes only the properties it
    // is given.
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    applyFormat(f);
}
bool RichDocument::italic() const {
    return currentFormat().fontItalic();
}
void RichDocument::setItalic(bool on) {
    QTextCharFormat f;
    f.setFontItalic(on);
    applyFormat(f);
}
Underline RichDocument::underline() const {
    return underlineOf(currentFormat());
}
void RichDocument::setUnderline(Underline kind) {
    QTextCharFormat f;
    underlineTo(f, kind);
    applyFormat(f);
}
double RichDocument::fontSize() const {
    const QTextCharFormat f = currentFormat();
    // A size that was never set is reported as the document's default font size, so callers always
    // get the size in effect.
    return f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize()
                                                     : m_doc->defaultFont().pointSizeF();
}
void RichDocument::setFontSize(double points) {
    // Written as a negated range test so that NaN is refused too; a NaN fails both comparisons.
    if (!(points >= 1 && points <= 1638))
        throw RichTextError(errSize, QStringLiteral("font size %1 out of range").arg(points));
    QTextCharFormat f;
    f.setFontPointSize(points);
    applyFormat(f);
}
QString RichDocument::fontName() const {
    const QTextCharFormat f = currentFormat();
    return f.hasProperty(QTextFormat::FontFamilies) ? f.fontFamilies().toStringList().value(0)
                                                    : m_doc->defaultFont().family();
}
void RichDocument::setFontName(const QString& family) {
    QTextCharFormat f;
    f.setFontFamilies(QStringList{family});
    applyFormat(f);
}

int RichDocument::find(const QString& what, int start, int) {
    if (what.isEmpty() || start < 0 || start > length()) return -1;
    // The search is case sensitive and its index needs no conversion, as text() matches the
    // document position by position. A hit becomes the selection and the listener is told; a miss
    // returns -1 and leaves the selection alone.
    const int hit = int(text().indexOf(what, start));
    if (hit < 0) return -1;
    select(hit, int(what.size()));
    return hit;
}

// ---- whole documents ------------------------------------------------------

void RichDocument::clear() {
    // Under a held layout the empty document is held afresh: what is put in
    // next is laid out once, when the hold ends.
    const bool held = m_layoutHolds > 0;
    // The open edit block is ended before the document is emptied, and a new one is begun
    // afterwards. m_layoutHolds is not changed, so the caller's later release still matches its
    // hold.
    if (held) {
        OwnEdit own(*this);
        m_hold.endEditBlock();
        m_hold = QTextCursor();
    }
    m_doc->clear();
    dropCaches();
    applyPage();
    m_fields.clear();
    m_fixed.clear();
    m_fixedIds.clear();
    m_fixedImagesRead = false;
    // m_nextObject is left out on purpose of numbering: it goes on counting, so a number held from
    // the old content does not come to mean a picture in the new one.
    m_start = m_length = 0;
    m_currentField = 0;
    m_currentObject = 0;
    m_pendingAt = -1;
    if (held) {
        m_hold = QTextCursor(m_doc.get());
        m_hold.beginEditBlock();
    }
}

// Replaces the document with stored content. Empty input is a valid empty document. Unreadable
// input leaves an empty document, and the reason goes to the error argument and to onError, with
// false as the result. A page given by the caller takes the place of the stored one.
bool RichDocument::load(const QByteArray& stored, QString* error,
                        const std::optional<PageSetup>& page) {
    clear();
    // Set outside the try block, so a refused page raises to the caller and is not reported as a
    // broken document.
    if (page) setPage(*page);
    if (stored.isEmpty()) {
        notifyChange();
        notifySel();
        return true;
    }
    try {
        setContent(readRichText(stored), page);
        return true;
    } catch (const RichTextFormatError& e) {
        // Called again so that nothing from the failed attempt stays behind.
        clear();
        const QString why = QString::fromStdString(e.what());
        if (error) *error = why;
        notifyChange();
        notifySel();
        if (onError) onError(errDocument, why);
        return false;
    }
}

void RichDocument::setContent(const RichContent& c, const std::optional<PageSetup>& page) {
    clear();
    if (page)
        setPage(*page);
    else
        m_page = c.page.value_or(PageSetup{});
    applyPage();
    // Kinds and data are stored before the text goes in. insertContent makes blank entries for
    // field numbers it cannot find here.
    for (const RichField& f : c.fields)
        m_fields[f.id] = f;
    m_fixed = c.fixedPictures;
    m_fixedImagesRead = false;
    // The numbers are kept as stored because the document is empty and nothing can collide with
    // them.
    insertContent(c, 0, false);
    // Fixed pictures are numbered after the inline ones, in their stored order.
    m_fixedIds.clear();
    for (std::size_t i = 0; i < m_fixed.size(); ++i)
        m_fixedIds.push_back(m_nextObject++);
    m_start = m_length = 0;
    notifyChange();
    notifySel();
}

QByteArray RichDocument::save() const {
    return writeRichText(content());
}

// contentOf collects what stands in the text. The page and the fixed pictures live outside it and
// are added here.
RichContent RichDocument::content() const {
    RichContent c = contentOf(0, length(), true);
    c.page = m_page;
    c.fixedPictures = m_fixed;
    return c;
}

// Writes parsed content at a position, for whole documents and for fragments alike. With renumber
// set, each field gets a number free in this document, so pasted fields do not run together with
// existing ones. With 7 as the highest number in use, fragment fields 1 and 2 become 8 and 9.
void RichDocument::insertContent(const RichContent& c, int pos, bool renumber) {
    QTextCursor cur(m_doc.get());
    cur.setPosition(pos);
    cur.beginEditBlock();
    std::map<int, int> newIds;
    int next = newFieldId();
    auto fieldId = [&](int id) {
        if (!id || !renumber) {
            if (id && !m_fields.count(id)) m_fields[id] = RichField{id, 0, {}};
            return id;
        }
        auto it = newIds.find(id);
        // Runs of one source field must all get the same new number, or a field with mixed
        // formatting would fall apart.
        if (it != newIds.end()) return it->second;
        RichField f{next, 0, {}};
        for (const RichField& g : c.fields)
            if (g.id == id) f = RichField{next, g.kind, g.data};
        m_fields[next] = f;
        newIds[id] = next;
        return next++;
    };
    auto putRuns = [&](const RichParagraph& p) {
        for (const RichRun& r : p.runs) {
            QTextCharFormat f = charFormatOf(r);
            const int fid = fieldId(r.field);
            if (fid)
                f.setProperty(FieldProp, fid);
            else
                f.clearProperty(FieldProp);
            if (!r.picture) {
                cur.insertText(r.text, f);
                continue;
            }
            // The run's format goes in first, so a picture inside a field carries the field number
            // as text does.
            QTextImageFormat img;
            img.merge(f);
            const QImage pic = loadPicture(r.package, r.member);
            const QString name = QStringLiteral("pic:%1/%2").arg(r.package, r.member);
            if (!pic.isNull()) m_doc->addResource(QTextDocument::ImageResource, QUrl(name), pic);
            img.setName(name);
            // A picture that cannot be loaded takes up 32 by 32 pixels before scaling and keeps
            // its package and member, so saving does not lose it. One of 200 by 100 at 50 percent
            // is shown as 100 by 50.
            const QSize sz = pic.isNull() ? QSize(32, 32) : pic.size();
            img.setWidth(sz.width() * r.scale / 100.0);
            img.setHeight(sz.height() * r.scale / 100.0);
            // The number identifies the picture while the document is open. It is a property and
            // not a position, so it stays right when text before the picture changes.
            img.setProperty(ObjectProp, m_nextObject++);
            img.setProperty(PackageProp, r.package);
            img.setProperty(MemberProp, r.member);
            img.setProperty(ScaleProp, r.scale);
            img.setProperty(NameProp, r.name);
            img.setProperty(GroupProp, r.group);
            cur.insertImage(img);
        }
    };
    // True only after a paragraph. A paragraph at the front or right after a table uses the block
    // already there, and adding a break would leave an empty line.
    bool needBreak = false;
    bool first = true;
    for (const RichBlock& b : c.blocks) {
        if (const auto* p = std::get_if<RichParagraph>(&b)) {
            if (needBreak)
                cur.insertBlock(blockFormatOf(*p));
            else if (first && !c.fragment)
                cur.setBlockFormat(blockFormatOf(*p));
            putRuns(*p);
            needBreak = true;
            first = false;
            continue;
        }
        const RichTable& t = std::get<RichTable>(b);
        QTextTableFormat tf;
        tf.setCellPadding(2);
        tf.setBorder(1);
        tf.setCellSpacing(0);
        QTextTable* table = cur.insertTable(int(t.rows.size()), t.columns, tf);
        // Qt creates each cell with one empty paragraph, so a cell's first paragraph is written
        // into it and only the later ones insert blocks. Every stored row has to hold a cell for
        // each column.
        for (int r = 0; r < int(t.rows.size()); ++r)
            for (int col = 0; col < t.columns; ++col) {
                cur = table->cellAt(r, col).firstCursorPosition();
                bool firstPara = true;
                for (const RichParagraph& p : t.rows[r][col].paragraphs) {
                    if (!firstPara)
                        cur.insertBlock(blockFormatOf(p));
                    else
                        cur.setBlockFormat(blockFormatOf(p));
                    putRuns(p);
                    firstPara = false;
                }
            }
        // Steps out of the last cell into the block behind the table; otherwise the content that
        // follows would land inside that cell.
        cur = table->lastCursorPosition();
        cur.movePosition(QTextCursor::NextBlock);
        needBreak = false;
        first = false;
    }
    cur.endEditBlock();
    // Its change report may come later, inside a held layout.
    dropCaches();
}

// Reads the document back into RichContent. A whole read walks the root frame, so tables stay
// tables. A partial read walks paragraph by paragraph, and cell paragraphs come out as ordinary
// ones. The fields are gathered from the runs met on the way.
RichContent RichDocument::contentOf(int from, int to, bool whole) const {
    RichContent c;
    std::vector<int> used;
    auto paragraphOf = [&](const QTextBlock& b, int lo, int hi) {
        RichParagraph p;
        p.align = fromQtAlign(b.blockFormat().alignment());
        // Rounded to the nearest twip on both sides of 0, so that every save
        // gives back the indent it was loaded with.
        p.leftIndent = int(std::lround(b.blockFormat().leftMargin() * kTwipsPerPixel));
        p.firstIndent = int(std::lround(b.blockFormat().textIndent() * kTwipsPerPixel));
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // The fragment is cut to the range. One at 10 to 20 with the range 15 to 18 gives s =
            // 15 and e = 18, and the text is then taken from offset 5 with length 3.
            const int s = std::max(lo, f.position()), e = std::min(hi, f.position() + f.length());
            if (s >= e) continue;
            const QTextCharFormat cf = f.charFormat();
            RichRun r = runOf(cf);
            if (r.field) used.push_back(r.field);
            if (cf.isImageFormat()) {
                r.picture = true;
                r.package = cf.stringProperty(PackageProp);
                r.member = cf.stringProperty(MemberProp);
                r.scale = cf.hasProperty(ScaleProp) ? cf.intProperty(ScaleProp) : 100;
                r.name = cf.stringProperty(NameProp);
                r.group =
                    cf.hasProperty(GroupProp) ? cf.intProperty(GroupProp) : inlinePictureGroup;
                // A fragment may span several picture characters, and each gives a run of its own.
                for (int i = s; i < e; ++i)
                    p.runs.push_back(r);
                continue;
            }
            r.text = f.text().mid(s - f.position(), e - s);
            // Qt also splits fragments at properties that are not stored, such as protection.
            // Joining equal neighbours keeps those borders out of the saved form.
            if (!p.runs.empty() && sameRunFormat(p.runs.back(), r))
                p.runs.back().text += r.text;
            else
                p.runs.push_back(r);
        }
        return p;
    };
    if (whole) {
        for (auto it = m_doc->rootFrame()->begin(); !it.atEnd(); ++it) {
            if (it.currentBlock().isValid()) {
                const QTextBlock b = it.currentBlock();
                // The last position of a block is its paragraph break, which the block list itself
                // stands for, so it is left out.
                c.blocks.emplace_back(paragraphOf(b, b.position(), b.position() + b.length() - 1));
            } else if (auto* t = qobject_cast<QTextTable*>(it.currentFrame())) {
                RichTable rt;
                rt.columns = t->columns();
                for (int r = 0; r < t->rows(); ++r) {
                    std::vector<RichCell> row;
                    for (int col = 0; col < t->columns(); ++col) {
                        RichCell cell;
                        const QTextTableCell tc = t->cellAt(r, col);
                        for (auto ci = tc.begin(); !ci.atEnd(); ++ci)
                            if (ci.currentBlock().isValid()) {
                                const QTextBlock b = ci.currentBlock();
                                cell.paragraphs.push_back(
                                    paragraphOf(b, b.position(), b.position() + b.length() - 1));
                            }
                        // A cell has at least one paragraph in the stored form, even if it is
                        // empty.
                        if (cell.paragraphs.empty()) cell.paragraphs.emplace_back();
                        row.push_back(std::move(cell));
                    }
                    rt.rows.push_back(std::move(row));
                }
                c.blocks.emplace_back(std::move(rt));
            }
        }
    } else {
        // Blocks that start exactly at the end of the range are included, so a selected final
        // break is kept. In "ab\ncd", the range 0 to 3 gives "ab" and an empty paragraph, while 0
        // to 2 gives just "ab".
        for (QTextBlock b = m_doc->findBlock(from); b.isValid() && b.position() <= to;
             b = b.next()) {
            c.blocks.emplace_back(paragraphOf(b, from, to));
            if (b.position() + b.length() > to) break;
        }
        if (c.blocks.empty()) c.blocks.emplace_back(RichParagraph{});
    }
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    // Only fields with characters in the range are listed. One without an entry of its own is
    // written with kind 0 and no data.
    for (int id : used) {
        auto it = m_fields.find(id);
        c.fields.push_back(it != m_fields.end() ? it->second : RichField{id, 0, {}});
    }
    return c;
}

// ---- fields -----------------------------------------------------------------

void RichDocument::buildRanges() const {
    if (m_rangesValid) return;
    // The pass meets the fields in text order, so m_order comes out sorted and no sorting is
    // needed afterwards.
    m_orderValid = true;
    m_ranges.clear();
    m_order.clear();
    for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int id = f.charFormat().intProperty(FieldProp);
            if (!id) continue;
            auto [r, added] =
                m_ranges.try_emplace(id, Range{f.position(), f.position() + f.length()});
            if (added)
                m_order.push_back(id);
            else {
                r->second.start = std::min(r->second.start, f.position());
                r->second.end = std::max(r->second.end, f.position() + f.length());
            }
        }
    m_rangesValid = true;
}

// One above the highest number found in either map, as a field may have characters without an
// entry or an entry without characters. Numbers start at 1, leaving 0 to mean "no field". With
// fields 1, 2 and 5 the next is 6.
int RichDocument::newFieldId() const {
    buildRanges();
    int top = 0;
    if (!m_fields.empty()) top = m_fields.rbegin()->first;
    if (!m_ranges.empty()) top = std::max(top, m_ranges.rbegin()->first);
    return top + 1;
}

int RichDocument::fieldInsert(const QString& t) {
    const int id = newFieldId();
    const int start = m_start;
    // Text equal to the selection is not rewritten, so mixed formatting inside it survives when it
    // becomes a field.
    if (!t.isEmpty() && t != selText()) {
        const QTextCharFormat fmt =
            m_length > 0 ? plainChar(charFormatAt(m_start)) : insertionFormat(m_start);
        replaceRange(m_start, m_start + m_length, t, fmt);
        // The converted text is measured, since a CR LF pair has become one character.
        m_length = int(inward(t).size());
    }
    QTextCharFormat f = m_length > 0 ? QTextCharFormat() : insertionFormat(start);
    f.setProperty(FieldProp, id);
    if (m_length > 0) {
        bool plain = false;
        {
            OwnEdit own(*this);
            QTextCursor c(m_doc.get());
            c.setPosition(start);
            c.setPosition(start + m_length, QTextCursor::KeepAnchor);
            plain = isPlainRange(c, start, start + m_length);
            // With a selection f holds nothing but the field number, so the merge leaves fonts and
            // colours alone.
            c.mergeCharFormat(f);
        }
        if (plain)
            afterMark(start, start + m_length, id);
        else
            dropCaches();
    }
    m_fields[id] = RichField{id, 0, {}};
    m_currentField = id;
    notifyChange();
    notifySel();
    return id;
}

int RichDocument::fieldAt(int pos) const {
    if (pos < 0 || pos >= length()) return 0;
    return charFormatAt(pos).intProperty(FieldProp);
}

int RichDocument::fieldAtCaret() const {
    const int here = fieldAt(m_start);
    // The character behind the caret is asked first, then the one before it. A caret at the very
    // end of a field still counts as in it, and between two touching fields the second one wins.
    return here ? here : fieldAt(m_start - 1);
}

void RichDocument::setFieldCurrent(int id) {
    // 0 is accepted and means that no field is current.
    if (id != 0 && !hasField(id))
        throw RichTextError(errField, QStringLiteral("no field %1").arg(id));
    m_currentField = id;
}

bool RichDocument::hasField(int id) const {
    buildRanges();
    return m_ranges.count(id) || m_fields.count(id);
}

// Looked up once: a field with characters needs no second search.
int RichDocument::fieldStart(int id) const {
    buildRanges();
    if (auto it = m_ranges.find(id); it != m_ranges.end()) return it->second.start;
    if (!m_fields.count(id)) throw RichTextError(errField, QStringLiteral("no field %1").arg(id));
    // The field exists but has no characters; fieldEnd returns -1 in the same case, so testing one
    // of the two is enough.
    return -1;
}

int RichDocument::fieldEnd(int id) const {
    buildRanges();
    if (auto it = m_ranges.find(id); it != m_ranges.end()) return it->second.end;
    if (!m_fields.count(id)) throw RichTextError(errField, QStringLiteral("no field %1").arg(id));
    return -1;
}

// For callers that do not want an exception: an unknown field and one without characters both give
// nullopt.
std::optional<std::pair<int, int>> RichDocument::fieldRange(int id) const {
    buildRanges();
    if (auto it = m_ranges.find(id); it != m_ranges.end())
        return std::make_pair(it->second.start, it->second.end);
    return std::nullopt;
}

QString RichDocument::fieldText(int id) const {
    const int s = fieldStart(id);
    return s < 0 ? QString() : text().mid(s, fieldEnd(id) - s);
}

// Replaces the field's characters, all of them in the format of its first one. A field without
// characters raises, as there is no place for the text. Example: a field at 4 to 9 gets 2
// characters, so delta is -3; a caret at 12 moves to 9, one at 7 moves to 6 and one at 4 stays.
void RichDocument::setFieldText(int id, const QString& t) {
    const int s = fieldStart(id);
    if (s < 0) throw RichTextError(errField, QStringLiteral("field %1 has no text").arg(id));
    const int e = fieldEnd(id);
    QTextCharFormat fmt = plainChar(charFormatAt(s));
    fmt.setProperty(FieldProp, id);
    const int before = length();
    replaceRange(s, e, t, fmt);
    const int delta = length() - before;
    // Keep the caret where it was relative to the text around the field.
    if (m_start >= e)
        m_start += delta;
    else if (m_start > s)
        m_start = std::min(m_start, s + int(inward(t).size()));
    m_length = std::min(m_length, length() - m_start);
    notifyChange();
    notifySel();
}

int RichDocument::fieldKind(int id) const {
    if (!hasField(id)) throw RichTextError(errField, QStringLiteral("no field %1").arg(id));
    auto it = m_fields.find(id);
    // A field known only from its characters has no entry and counts as kind 0.
    return it == m_fields.end() ? 0 : it->second.kind;
}

void RichDocument::setFieldKind(int id, int kind) {
    if (!hasField(id)) throw RichTextError(errField, QStringLiteral("no field %1").arg(id));
    // Indexing may have just created the entry, so its id is filled in as well; content is saved
    // from these entries.
    m_fields[id].id = id;
    m_fields[id].kind = kind;
}

QString RichDocument::fieldData(int id) const {
    if (!hasField(id)) throw RichTextError(errField, QStringLiteral("no field %1").arg(id));
    auto it = m_fields.find(id);
    return it == m_fields.end() ? QString() : it->second.data;
}

void RichDocument::setFieldData(int id, const QString& data) {
    if (!hasField(id)) throw RichTextError(errField, QStringLiteral("no field %1").arg(id));
    m_fields[id].id = id;
    m_fields[id].data = data;
}

void RichDocument::sortOrder() const {
    buildRanges();
    // After a build the order is already right. Only patches that moved a start or added or
    // removed a field get as far as sorting.
    if (m_orderValid) return;
    // Text order is the order of the fields' first characters.
    m_order.clear();
    for (const auto& [id, r] : m_ranges)
        m_order.push_back(id);
    std::sort(m_order.begin(), m_order.end(),
              [this](int a, int b) { return m_ranges.at(a).start < m_ranges.at(b).start; });
    m_orderValid = true;
}

std::vector<int> RichDocument::fieldIds() const {
    sortOrder();
    return m_order;
}

// Steps through the fields in text order. 0 asks for the first, and 0 comes back after the last
// one or for an unknown number, so a caller can loop until 0.
int RichDocument::nextField(int after) const {
    sortOrder();
    if (after == 0) return m_order.empty() ? 0 : m_order.front();
    auto it = std::find(m_order.begin(), m_order.end(), after);
    if (it == m_order.end() || ++it == m_order.end()) return 0;
    return *it;
}

// Removes a field with its characters or only its marks. The range is read before the entry is
// erased, because fieldStart raises for a number found in neither map.
void RichDocument::fieldDelete(int id, bool withText) {
    const int s = fieldStart(id);
    const int e = fieldEnd(id);
    m_fields.erase(id);
    if (m_currentField == id) m_currentField = 0;
    if (s < 0) return;
    if (withText) {
        QTextCursor c(m_doc.get());
        c.setPosition(s);
        c.setPosition(e, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        dropCaches();
        // A caret behind the field moves back by its length, and one inside it goes to where the
        // field began.
        if (m_start >= e)
            m_start -= e - s;
        else if (m_start > s)
            m_start = s;
        m_length = std::min(m_length, length() - m_start);
        notifyChange();
        notifySel();
        return;
    }
    // Only the marks go: the text stays, and so do the other fields unless
    // one of them had characters inside this one's range.
    bool others = false;
    {
        OwnEdit own(*this);
        QTextCursor c(m_doc.get());
        for (int p = s; p < e;) {
            const QTextBlock b = m_doc->findBlock(p);
            // Paragraph breaks belong to no fragment, so f stays invalid there and the loop moves
            // on by one character.
            int end = p + 1;
            QTextCharFormat f;
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (p >= it.fragment().position() &&
                    p < it.fragment().position() + it.fragment().length()) {
                    end = std::min(e, it.fragment().position() + it.fragment().length());
                    f = it.fragment().charFormat();
                }
            if (f.isValid()) {
                const int field = f.intProperty(FieldProp);
                // The range may enclose characters of another field, and their marks are cleared
                // as well. That field's range can then no longer be trusted, so the caches are
                // dropped below.
                if (field != 0 && field != id) others = true;
                f.clearProperty(FieldProp);
                c.setPosition(p);
                c.setPosition(end, QTextCursor::KeepAnchor);
                c.setCharFormat(f);
            }
            p = end;
        }
    }
    if (others || !m_rangesValid) {
        dropCaches();
        return;
    }
    // Nothing else moved, so taking this one field out keeps both caches right.
    m_ranges.erase(id);
    m_order.erase(std::remove(m_order.begin(), m_order.end(), id), m_order.end());
}

// ---- objects ----------------------------------------------------------------

int RichDocument::insertPicture(int pos, const QString& package, const QString& member,
                                int scalePercent) {
    checkPos(pos);
    if (scalePercent < 1 || scalePercent > 1000)
        throw RichTextError(errObject,
                            QStringLiteral("picture scale %1 out of range").arg(scalePercent));
    RichContent c;
    c.fragment = true;
    RichRun r;
    r.picture = true;
    r.package = package;
    r.member = member;
    r.scale = scalePercent;
    RichParagraph p;
    p.runs.push_back(r);
    c.blocks.emplace_back(p);
    // Read beforehand, because insertContent gives this number to the first picture it writes, and
    // here there is exactly one.
    const int id = m_nextObject;
    insertContent(c, pos, true);
    // A picture takes up one character, so a caret at or behind the place moves by 1.
    if (m_start >= pos) m_start += 1;
    m_length = std::min(m_length, length() - m_start);
    notifyChange();
    notifySel();
    return id;
}

void RichDocument::buildObjects() const {
    if (m_objectsValid) return;
    m_objects.clear();
    for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.charFormat().isImageFormat()) continue;
            // Maps each inline picture's number to its position. OwnEdit and dropCaches both mark
            // this map stale, so it is never patched.
            m_objects[f.charFormat().intProperty(ObjectProp)] = f.position();
        }
    m_objectsValid = true;
}

int RichDocument::nextObject(int after) const {
    buildObjects();
    int afterPos = -1;
    if (after) {
        auto it = m_objects.find(after);
        if (it == m_objects.end()) return 0;
        afterPos = it->second;
    }
    int best = 0, bestPos = 0;
    // The map is ordered by number and not by position, so the nearest following picture is
    // searched for. With 5 at 20, 6 at 3 and 7 at 12, the one after 6 is 7, then comes 5, then 0.
    for (auto [id, pos] : m_objects)
        if (pos > afterPos && (!best || pos < bestPos)) best = id, bestPos = pos;
    return best;
}

int RichDocument::objectAt(int pos) const {
    if (pos < 0 || pos >= length()) return 0;
    const QTextCharFormat f = charFormatAt(pos);
    return f.isImageFormat() ? f.intProperty(ObjectProp) : 0;
}

// m_fixedIds, m_fixed and m_fixedImages run in parallel, so this index serves all three. -1 means
// an inline picture or an unknown number, and the callers then look in the text.
int RichDocument::fixedIndex(int id) const {
    for (std::size_t i = 0; i < m_fixedIds.size(); ++i)
        if (m_fixedIds[i] == id) return int(i);
    return -1;
}

bool RichDocument::hasObject(int id) const {
    if (id == 0) return false;
    buildObjects();
    return m_objects.count(id) > 0 || fixedIndex(id) >= 0;
}

// Group 0 takes pictures of either group. The list is built anew for each call, and as in the
// other form 0 starts the walk and also ends it.
int RichDocument::nextObject(int after, int group) const {
    if (group < 0 || group > 2)
        throw RichTextError(errObject, QStringLiteral("no object group %1").arg(group));
    // Inline pictures in text order, then the fixed ones in their order.
    std::vector<int> all;
    for (int id = nextObject(0); id != 0; id = nextObject(id))
        all.push_back(id);
    all.insert(all.end(), m_fixedIds.begin(), m_fixedIds.end());
    auto it = all.begin();
    if (after != 0) {
        it = std::find(all.begin(), all.end(), after);
        if (it == all.end()) return 0;
        ++it;
    }
    for (; it != all.end(); ++it)
        if (group == 0 || objectGroup(*it) == group) return *it;
    return 0;
}

int RichDocument::currentObject() const {
    // A chosen picture counts only while it exists. After that the picture behind the caret is
    // taken, then the one before it.
    if (m_currentObject && hasObject(m_currentObject)) return m_currentObject;
    const int here = objectAt(m_start);
    return here ? here : objectAt(m_start - 1);
}

void RichDocument::setCurrentObject(int id) {
    if (!hasObject(id)) throw RichTextError(errObject, QStringLiteral("no object %1").arg(id));
    m_currentObject = id;
}

// Changes what an existing picture shows and keeps its number and scale. The new image is loaded
// before anything changes, so an unreadable one raises and leaves the old picture in place.
void RichDocument::setObjectPicture(int id, const QString& package, const QString& member) {
    if (const int i = fixedIndex(id); i >= 0) {
        const QImage pic = loadPicture(package, member);
        if (pic.isNull())
            throw RichTextError(errObject, QStringLiteral("picture %1 cannot be read").arg(member));
        // Fills the image list first if it has not been read yet; otherwise it might have no
        // element at index i to write to.
        fixedPictureImages();
        m_fixed[std::size_t(i)].package = package;
        m_fixed[std::size_t(i)].member = member;
        m_fixedImages[std::size_t(i)] = pic;
        return;
    }
    const int pos = objectPosition(id);
    const QImage pic = loadPicture(package, member);
    if (pic.isNull())
        throw RichTextError(errObject, QStringLiteral("picture %1 cannot be read").arg(member));
    // Starts from the picture's present format, which carries over the object number, name, group
    // and field.
    QTextImageFormat img = charFormatAt(pos).toImageFormat();
    const int scale = img.hasProperty(ScaleProp) ? img.intProperty(ScaleProp) : 100;
    const QString name = QStringLiteral("pic:%1/%2").arg(package, member);
    m_doc->addResource(QTextDocument::ImageResource, QUrl(name), pic);
    img.setName(name);
    img.setWidth(pic.width() * scale / 100.0);
    img.setHeight(pic.height() * scale / 100.0);
    img.setProperty(PackageProp, package);
    img.setProperty(MemberProp, member);
    QTextCursor c(m_doc.get());
    c.setPosition(pos);
    c.setPosition(pos + 1, QTextCursor::KeepAnchor);
    // The format is set on the single picture character, so the text around it does not move.
    c.setCharFormat(img);
    dropCaches();
}

int RichDocument::objectPosition(int id) const {
    buildObjects();
    auto it = m_objects.find(id);
    if (it == m_objects.end())
        throw RichTextError(errObject, QStringLiteral("no object %1").arg(id));
    return it->second;
}

QString RichDocument::objectPicture(int id) const {
    if (const int i = fixedIndex(id); i >= 0) return m_fixed[std::size_t(i)].member;
    return charFormatAt(objectPosition(id)).stringProperty(MemberProp);
}
QString RichDocument::objectPackage(int id) const {
    if (const int i = fixedIndex(id); i >= 0) return m_fixed[std::size_t(i)].package;
    return charFormatAt(objectPosition(id)).stringProperty(PackageProp);
}
int RichDocument::objectScale(int id) const {
    if (const int i = fixedIndex(id); i >= 0) return m_fixed[std::size_t(i)].scale;
    return charFormatAt(objectPosition(id)).intProperty(ScaleProp);
}
QString RichDocument::objectName(int id) const {
    if (const int i = fixedIndex(id); i >= 0) return m_fixed[std::size_t(i)].name;
    return charFormatAt(objectPosition(id)).stringProperty(NameProp);
}
int RichDocument::objectGroup(int id) const {
    if (const int i = fixedIndex(id); i >= 0) return m_fixed[std::size_t(i)].group;
    const QTextCharFormat f = charFormatAt(objectPosition(id));
    return f.hasProperty(GroupProp) ? f.intProperty(GroupProp) : inlinePictureGroup;
}
int RichDocument::objectMode(int id) const {
    if (fixedIndex(id) >= 0) return 1;
    // An inline picture gives 0 and a fixed one gives 1.
    objectPosition(id); // raises for an unknown object
    return 0;
}

// Only fixed pictures have a page position; an inline one raises, since its place follows from the
// text.
QPoint RichDocument::objectPagePosition(int id) const {
    const int i = fixedIndex(id);
    if (i < 0)
        throw RichTextError(errObject, QStringLiteral("object %1 flows with the text").arg(id));
    return QPoint(m_fixed[std::size_t(i)].x, m_fixed[std::size_t(i)].y);
}

void RichDocument::setObjectPosition(int id, int x, int y) {
    const int i = fixedIndex(id);
    if (i < 0)
        throw RichTextError(errObject, QStringLiteral("object %1 flows with the text").arg(id));
    RichFixedPicture& f = m_fixed[std::size_t(i)];
    // The stored form keeps pictures on the page.
    f.x = std::clamp(x, 0, 1000000);
    f.y = std::clamp(y, 0, 1000000);
}

QSizeF RichDocument::objectSize(int id) const {
    if (const int i = fixedIndex(id); i >= 0) {
        const QImage& img = fixedPictureImages()[std::size_t(i)];
        const double k = m_fixed[std::size_t(i)].scale / 100.0;
        // A missing picture counts as 32 by 32, the same as for inline ones, so at 50 percent it
        // is 16 by 16.
        return img.isNull() ? QSizeF(32 * k, 32 * k) : QSizeF(img.width() * k, img.height() * k);
    }
    const QTextImageFormat f = charFormatAt(objectPosition(id)).toImageFormat();
    // The inline format already holds the scaled size, so the scale is not applied again.
    return QSizeF(f.width(), f.height());
}

const std::vector<QImage>& RichDocument::fixedPictureImages() const {
    // The size test catches a list that was replaced. Unreadable pictures stay in as null images,
    // so the indexes still match m_fixed.
    if (!m_fixedImagesRead || m_fixedImages.size() != m_fixed.size()) {
        // Decoded once, not on every paint.
        m_fixedImages.clear();
        for (const RichFixedPicture& f : m_fixed)
            m_fixedImages.push_back(loadPicture(f.package, f.member));
        m_fixedImagesRead = true;
    }
    return m_fixedImages;
}

// ---- tables -----------------------------------------------------------------

std::vector<QTextTable*> RichDocument::tables() const {
    std::vector<QTextTable*> out;
    // Collects nested tables too, each one after the table that contains it. The numbers used by
    // callers come from this order, starting at 1.
    std::function<void(QTextFrame*)> walk = [&](QTextFrame* f) {
        for (QTextFrame* child : f->childFrames()) {
            if (auto* t = qobject_cast<QTextTable*>(child)) out.push_back(t);
            walk(child);
        }
    };
    walk(m_doc->rootFrame());
    return out;
}

int RichDocument::tableCount() const {
    return int(tables().size());
}

QTextTable* RichDocument::table(int n) const {
    const auto all = tables();
    if (n < 1 || n > int(all.size()))
        throw RichTextError(errTable, QStringLiteral("no table %1").arg(n));
    return all[n - 1];
}

int RichDocument::tableAtCaret() const {
    QTextCursor c(m_doc.get());
    c.setPosition(m_start);
    // The innermost table around the caret. It is always among those collected, so find succeeds
    // and the index plus 1 is its number.
    QTextTable* t = c.currentTable();
    if (!t) return 0;
    const auto all = tables();
    return int(std::find(all.begin(), all.end(), t) - all.begin()) + 1;
}

int RichDocument::tableRowAtCaret() const {
    QTextCursor c(m_doc.get());
    c.setPosition(m_start);
    QTextTable* t = c.currentTable();
    return t ? t->cellAt(m_start).row() + 1 : 0;
}

namespace {
QTextTableCell cellOf(QTextTable* t, int row, int column) {
    // Callers count rows and columns from 1 and Qt from 0. A row or column of 0 turns into -1,
    // which gives an invalid cell and raises.
    const QTextTableCell c = t->cellAt(row - 1, column - 1);
    if (!c.isValid())
        throw RichTextError(errTable, QStringLiteral("no cell %1,%2").arg(row).arg(column));
    return c;
}
} // namespace

QString RichDocument::cellText(int tableNo, int row, int column) const {
    const QTextTableCell c = cellOf(table(tableNo), row, column);
    // Cell positions are document positions and so fit text() directly. Paragraphs within the cell
    // are separated by line feeds.
    return text().mid(c.firstPosition(), c.lastPosition() - c.firstPosition());
}

int RichDocument::cellStart(int tableNo, int row, int column) const {
    return cellOf(table(tableNo), row, column).firstPosition();
}

int RichDocument::cellLength(int tableNo, int row, int column) const {
    const QTextTableCell c = cellOf(table(tableNo), row, column);
    return c.lastPosition() - c.firstPosition();
}

// Deletes the table row at the caret, the whole table if that is its only row, or outside a table
// the paragraph. The edits are not tracked one by one, so the caches are dropped at the end.
void RichDocument::deleteRowAtCaret() {
    QTextCursor c(m_doc.get());
    c.setPosition(m_start);
    if (QTextTable* t = c.currentTable()) {
        const QTextTableCell cell = t->cellAt(m_start);
        // Worked out before the removal, as the cell no longer exists afterwards.
        const int rowStart = t->cellAt(cell.row(), 0).firstCursorPosition().position() - 1;
        if (t->rows() > 1) {
            t->removeRows(cell.row(), 1);
            m_start = std::clamp(rowStart, 0, length());
        } else {
            // The table goes, and a paragraph break keeps the text around it apart.
            const int from = t->firstPosition() - 1;
            c.setPosition(from);
            // The selection reaches one position past the cells on either side and so takes in the
            // table's own border marks.
            c.setPosition(t->lastPosition() + 1, QTextCursor::KeepAnchor);
            c.removeSelectedText();
            c.insertBlock();
            m_start = std::clamp(from, 0, length());
        }
    } else {
        const QTextBlock b = m_doc->findBlock(m_start);
        int from = b.position(), to = b.position() + b.length();
        // In "ab\ncd\nef" a caret at 4 removes 3 to 6 and leaves "ab\nef". At 7 the block would
        // end at 9, beyond the length of 8, so 5 to 8 goes and leaves "ab\ncd".
        if (to > length()) { // the last paragraph takes the break before it
            to = length();
            from = std::max(0, from - 1);
        }
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        m_start = std::min(from, length());
    }
    dropCaches();
    m_length = 0;
    m_pendingAt = -1;
    notifyChange();
    notifySel();
}

// ---- protection ---------------------------------------------------------------

void RichDocument::setProtected(int start, int len, bool on) {
    checkPos(start);
    checkPos(start + len);
    QTextCharFormat f;
    f.setProperty(ProtectedProp, on);
    OwnEdit own(*this);
    QTextCursor c(m_doc.get());
    c.setPosition(start);
    c.setPosition(start + len, QTextCursor::KeepAnchor);
    c.mergeCharFormat(f);
}

bool RichDocument::isProtected(int pos) const {
    return pos >= 0 && pos < length() && charFormatAt(pos).boolProperty(ProtectedProp);
}

} // namespace platform
