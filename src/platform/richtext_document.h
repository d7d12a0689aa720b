#pragma once
// A rich-text document with a caret and a selection: the window-less half of
// the rich-text control, used alone as a work copy and inside RichTextView.
// Positions count document characters from 0; a paragraph break and an
// embedded picture are one character each. Fields (gaps, links) are marks on
// the characters' formats, so they follow every edit around and inside them.
#include "platform/richtext_format.h"
#include "platform/twips.h"

#include <QImage>
#include <QPoint>
#include <QSizeF>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

class QTextDocument;
class QTextTable;

namespace platform {

// A failing operation: a position or id out of range. Callers that carry on
// after a failing step catch it.
struct RichTextError : std::runtime_error {
    int number;
    RichTextError(int n, const QString& what) : std::runtime_error(what.toStdString()), number(n) {}
};

// Error numbers raised by the control.
enum RichTextErrorNumber {
    errPosition = 1, // position out of range
    errField = 2,    // no such field
    errObject = 3,   // no such object
    errTable = 4,    // no such table or cell
    errDocument = 5, // a document that cannot be loaded
    errSize = 6,     // a font size out of range
};

// Where inline and fixed pictures come from: a package member, or, when the
// package is empty, a file named by its full path. Replaceable so the package
// reader can serve pictures; a source hands files to loadPictureFile.
using PictureSource = std::function<QImage(const QString& package, const QString& member)>;
void setPictureSource(PictureSource source);
void resetPictureSource();
QImage loadPicture(const QString& package, const QString& member);
// A picture file is read only when it is a regular file inside an allowed
// folder (the program's picture folder, its private temporary folder), links
// resolved; any other path, a pipe or a device gives no picture.
QImage loadPictureFile(const QString& path);
void allowPictureFolder(const QString& folder);
void resetPictureFolders();

class RichDocument {
  public:
    RichDocument();
    ~RichDocument();
    RichDocument(const RichDocument&) = delete;
    RichDocument& operator=(const RichDocument&) = delete;

    // Notifications, raised synchronously also for the program's own edits:
    // first the change, then the caret move.
    std::function<void()> onChange;
    std::function<void()> onSelChange;
    std::function<void(int number, const QString& text)> onError;

    // Text. Paragraph breaks read as "\n", soft line breaks as "\v"; when
    // written, "\r\n", "\r" and "\n" each make one paragraph break.
    QString text() const;
    void setText(const QString& text);
    int length() const;
    QString textRange(int start, int length) const;

    // Caret and selection. Setting either always reports a caret move.
    int selStart() const { return m_start; }
    void setSelStart(int pos); // also clears the selection
    int selLength() const { return m_length; }
    void setSelLength(int length); // clamped to the end of the text
    void select(int start, int length);
    QString selText() const;
    // Replaces the selection; the caret ends after the new text, nothing selected.
    void setSelText(const QString& text);
    // The selection as a formatted fragment, and putting one in its place.
    QByteArray selFormatted() const;
    void setSelFormatted(const QByteArray& fragment);

    // Character formatting of the selection (or, with formatSelection off, of
    // the whole text). With an empty selection it sets what the next
    // character typed at the caret gets. Colours are 0x00BBGGRR.
    bool formatSelection = true;
    std::uint32_t foreColor() const;
    void setForeColor(std::uint32_t bgr);
    std::uint32_t backColor() const; // 0xFFFFFFFF: none
    void setBackColor(std::uint32_t bgr);
    void clearBackColor();
    bool bold() const;
    void setBold(bool on);
    bool italic() const;
    void setItalic(bool on);
    Underline underline() const;
    void setUnderline(Underline kind);
    double fontSize() const;         // points
    void setFontSize(double points); // 1..1638, else RichTextError
    QString fontName() const;
    void setFontName(const QString& family);

    // Finds text from a position; a hit becomes the selection. The option
    // value is accepted for callers and does not change the search, which is
    // case-sensitive and forward. -1 when not found.
    int find(const QString& what, int start, int options = 0);

    // Whole documents in the stored format. A damaged document leaves the
    // document empty, raises onError and gives false with the reason. With a
    // page given, the document takes that page in place of its stored one
    // (as setPage after it would, without laying the text out twice).
    bool load(const QByteArray& stored, QString* error = nullptr,
              const std::optional<PageSetup>& page = std::nullopt);
    QByteArray save() const;
    void clear();
    RichContent content() const;
    void setContent(const RichContent& content,
                    const std::optional<PageSetup>& page = std::nullopt);

    PageSetup page() const { return m_page; }
    void setPage(const PageSetup& page);
    // Off: each paragraph stays one line however long, past the page's width
    // (a view then follows the caret sideways). On unless turned off.
    bool wordWrap() const;
    void setWordWrap(bool on);

    // Fields. Ids are positive; a field occupies characters start to end - 1.
    int fieldInsert(const QString& text); // the selection, replaced by text, becomes a new field
    int fieldAtCaret() const;
    int fieldCurrent() const { return m_currentField; }
    void setFieldCurrent(int id); // 0: no current field
    int fieldStart(int id) const; // -1 when the field has no characters left
    int fieldEnd(int id) const;
    // Both ends in one look-up; none when the field has no characters left
    // or is not there at all.
    std::optional<std::pair<int, int>> fieldRange(int id) const;
    bool hasField(int id) const;
    int fieldAt(int pos) const; // field of the character at pos, 0 none
    QString fieldText(int id) const;
    void setFieldText(int id, const QString& text);
    int fieldKind(int id) const;
    void setFieldKind(int id, int kind);
    QString fieldData(int id) const;
    void setFieldData(int id, const QString& data);
    int nextField(int after) const; // in text order; 0 starts, 0 ends
    void fieldDelete(int id, bool withText);
    std::vector<int> fieldIds() const; // in text order

    // Embedded pictures: one character each.
    int insertPicture(int pos, const QString& package, const QString& member, int scalePercent);
    int nextObject(int after) const; // in text order; 0 starts, 0 ends
    int objectAt(int pos) const;     // object of the character at pos, 0 none
    // Every picture, inline or fixed, is an object with an id, a name, a
    // group (1 or 2) and a mode (0 inline, 1 fixed). Objects of a group (0:
    // all): the inline ones in text order, then the fixed ones in their
    // stored order; 0 starts, 0 ends.
    int nextObject(int after, int group) const;
    bool hasObject(int id) const;
    QString objectName(int id) const;
    int objectGroup(int id) const;
    int objectMode(int id) const;
    // A fixed picture's place on the page in twips; an inline one has none
    // and raises. A move keeps the picture on the page.
    QPoint objectPagePosition(int id) const;
    void setObjectPosition(int id, int x, int y);
    // The size it is drawn at, in pixels at 100 %.
    QSizeF objectSize(int id) const;
    // The object last made current while it is still there, else the object
    // at or just before the caret.
    int currentObject() const;
    void setCurrentObject(int id);
    int objectPosition(int id) const;
    QString objectPicture(int id) const; // the member (or file) it shows
    QString objectPackage(int id) const;
    int objectScale(int id) const;
    // Shows another picture in the object, which keeps its place, number and
    // scale. A picture that cannot be read raises and changes nothing.
    void setObjectPicture(int id, const QString& package, const QString& member);
    // Fixed pictures as they stand now, in their stored order.
    const std::vector<RichFixedPicture>& fixedPictures() const { return m_fixed; }
    // Their pictures, one for each and in the same order, read when first
    // asked for and kept with the document; a null image where one cannot be read.
    const std::vector<QImage>& fixedPictureImages() const;

    // Tables, numbered from 1 in text order; rows and columns from 1.
    int tableCount() const;
    int firstTable() const { return tableCount() > 0 ? 1 : 0; }
    int tableAtCaret() const;
    int tableRowAtCaret() const;
    QString cellText(int table, int row, int column) const;
    int cellStart(int table, int row, int column) const;
    int cellLength(int table, int row, int column) const;
    // Removes the table row that holds the caret, or the paragraph that holds
    // it when the caret is in no table.
    void deleteRowAtCaret();

    // Marks text so later template searches pass over it.
    void setProtected(int start, int length, bool on);
    bool isProtected(int pos) const;

    // Many edits in a row: while the layout is held, an edit does not lay
    // out the text after it again and geometry read in between is stale;
    // releasing the last hold lays out the changed stretch once. Holds nest.
    // The document is not cleared, loaded, given new text or edited through
    // textDocument() while held.
    void holdLayout();
    void releaseLayout();

    QTextDocument* textDocument() const { return m_doc.get(); }

  private:
    std::unique_ptr<QTextDocument> m_doc;
    int m_start = 0;
    int m_length = 0;
    int m_currentField = 0;
    int m_nextObject = 1;
    int m_currentObject = 0;
    std::map<int, RichField> m_fields;
    PageSetup m_page;
    std::vector<RichFixedPicture> m_fixed;
    std::vector<int> m_fixedIds; // object ids of m_fixed, in the same order
    mutable std::vector<QImage> m_fixedImages;
    mutable bool m_fixedImagesRead = false;
    QTextCharFormat m_pending; // formatting set at an empty selection
    int m_pendingAt = -1;
    struct Range {
        int start, end;
    };
    // What the document's own edits keep up to date themselves; any other
    // change to the text document drops them and they are found again.
    mutable std::map<int, Range> m_ranges;
    mutable std::vector<int> m_order; // ids by position, valid with m_orderValid
    mutable bool m_rangesValid = false;
    mutable bool m_orderValid = false;
    mutable std::map<int, int> m_objects; // object id -> position
    mutable bool m_objectsValid = false;
    mutable QString m_text; // text() while m_textValid
    mutable bool m_textValid = false;
    int m_ownEdits = 0; // inside an edit whose effect is worked out here
    int m_layoutHolds = 0;
    QTextCursor m_hold; // holds the edit block while the layout is held

    class OwnEdit;
    void dropCaches();
    void afterReplace(int start, int end, const QString& inserted, int field, int oldLength);
    void afterMark(int from, int to, int field);
    void sortOrder() const;

    void notifyChange();
    void notifySel();
    void checkPos(int pos) const;
    void buildRanges() const;
    void buildObjects() const;
    QTextCharFormat charFormatAt(int pos) const;
    QTextCharFormat insertionFormat(int pos) const;
    void replaceRange(int start, int end, const QString& text, const QTextCharFormat& fmt);
    void applyFormat(const QTextCharFormat& f);
    QTextCharFormat currentFormat() const;
    void insertContent(const RichContent& c, int pos, bool renumber);
    RichContent contentOf(int from, int to, bool whole) const;
    QTextTable* table(int n) const;
    std::vector<QTextTable*> tables() const;
    int newFieldId() const;
    void applyPage();
    int fixedIndex(int id) const; // -1 when the id is no fixed picture
};

} // namespace platform
