#pragma once
// The rich-text control: a scroll area that paints a RichDocument's layout
// under a zoom, with a caret, selection, fields, pictures, pages and
// printing. Every notification is a synchronous callback; the program's own
// edits notify too. Keys arrive as key-down then key-press, and the control
// edits only for keys its handlers did not swallow.
#include "platform/richtext_document.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QPoint>

#include <functional>
#include <vector>

class QPainter;
class QPrinter;

namespace platform {

struct RichTextEvents {
    std::function<void(int& keyCode, int& shift)> keyDown;
    std::function<void(int& keyAscii)> keyPress;
    std::function<void()> change;
    std::function<void()> selChange;
    std::function<void()> click;
    std::function<void()> dblClick;
    std::function<void(int field)> fieldClicked;
    std::function<void(int kind, const QString& data)> linkClicked;
    std::function<void(int object)> objectClicked;
    // Buttons 1 left, 2 right, 4 middle; shift bits as for keys; x and y in twips.
    std::function<void(int button, int shift, int x, int y)> mouseDown;
    std::function<void(int button, int shift, int x, int y)> mouseMove;
    std::function<void(int button, int shift, int x, int y)> mouseUp;
    std::function<void(int field, int& pointer)> fieldHover;
    std::function<void()> scrolled;
    std::function<void(QObject* source, int x, int y, int state)> dragOver;
    std::function<void(QObject* source, int x, int y)> dragDrop;
    std::function<void(int number, const QString& text, bool& cancelDisplay)> error;
};

class RichTextView : public QAbstractScrollArea {
    Q_OBJECT
  public:
    explicit RichTextView(QWidget* parent = nullptr);
    ~RichTextView() override;

    RichDocument& document() { return m_doc; }
    const RichDocument& document() const { return m_doc; }
    RichTextEvents events;

    // Loads a stored document; a damaged one leaves the control empty and
    // raises the error notification (shown unless the handler cancels it).
    bool load(const QByteArray& stored);

    // Zoom in percent (10..400) scales everything, explicit font sizes too.
    int zoom() const { return m_zoom; }
    void setZoom(int percent);

    // Vertical scroll position and document height, in twips of the document
    // (at 100 %, whatever the zoom).
    int scrollTop() const;
    void setScrollTop(int twips);
    int documentHeight() const;
    // Horizontal scroll position, in twips of the document as above.
    int scrollLeft() const;
    void setScrollLeft(int twips);

    int editMode() const { return m_editMode; } // 0 editable, 2 read-only
    void setEditMode(int mode);
    // Whether the focused control draws its caret; a text that is only
    // shown draws none.
    bool caretVisible() const { return m_caretVisible; }
    void setCaretVisible(bool visible);
    // The colour of the paper behind the text (white unless set).
    QColor paperColor() const { return m_paper; }
    void setPaperColor(const QColor& colour);
    bool hideSelection() const { return m_hideSelection; }
    void setHideSelection(bool hide);
    bool redrawLocked() const { return m_redrawLocked; }
    void setRedrawLocked(bool locked);
    void refresh();

    // Geometry in twips relative to the control's visible top left corner.
    int hitTest(QPoint twips) const; // -1 outside the text
    QPoint caretPoint(int pos) const;
    int lineTop(int pos) const;
    int lineHeight(int pos) const;
    // Bottom of the line that ends the current field (or the text when there
    // is no current field): how far down the text reaches.
    int currentFieldBottom() const;
    // Where a picture object is drawn, and moving a fixed one there (an
    // inline picture raises: it flows with the text).
    QRect objectRect(int id) const;
    void setObjectPosition(int id, QPoint twips);
    void ensureCaretVisible();

    Qt::CursorShape mousePointer() const { return m_pointer; }
    void setMousePointer(Qt::CursorShape shape);
    QString toolTipText() const { return m_toolTip; }
    void setToolTipText(const QString& text);

    // Pages of the page geometry, and printing.
    int pageCount() const;
    void printPage(QPainter& painter, int page, const QRectF& target) const; // page from 1
    void print(QPrinter& printer, int fromPage = 0, int toPage = 0) const;   // 0: all
    // The pages (from 1, in the order given, repeats allowed) into a painter
    // already begun on the printer, a sheet each, filling the sheet. A page
    // that cannot be drawn is passed over and the rest still print; false when
    // a page or a new sheet failed. The pages drawn go to `printed` if given.
    bool printPages(QPainter& painter, QPrinter& printer, const std::vector<int>& pages,
                    std::vector<int>* printed = nullptr) const;

    // Entry points of the in-process drag manager, where the control is a
    // drop target from its construction on.
    void deliverDragOver(QObject* source, QPoint twips, int state);
    void deliverDrop(QObject* source, QPoint twips);

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool) override { return false; }

  private:
    RichDocument m_doc;
    int m_zoom = 100;
    int m_editMode = 0;
    bool m_caretVisible = true;
    bool m_hideSelection = false;
    QColor m_paper = Qt::white;
    bool m_redrawLocked = false;
    Qt::CursorShape m_pointer = Qt::IBeamCursor;
    QString m_toolTip;
    int m_anchor = 0;
    int m_active = 0;
    bool m_selecting = false;
    bool m_afterDouble = false;
    int m_pressPos = -1;
    int m_selSerial = 0; // counts caret moves

    double scale() const { return m_zoom / 100.0; }
    QPointF toDoc(QPoint viewportPx) const;
    QPoint toView(QPointF docPx) const;
    QPoint twipsOf(QPoint viewportPx) const;
    int hitAt(QPointF docPx, bool exact) const;
    void updateScrollBars();
    void repaintNow();
    void moveCaret(int pos, bool extend);
    void actOnKeyDown(int key, int shift);
    void actOnKeyPress(int code);
    int lineMove(int pos, int lines) const;
    void raiseError(int number, const QString& text);
    std::unique_ptr<QTextDocument> pagedDocument() const;
    void drawPage(QTextDocument& paged, QPainter& painter, int page, const QRectF& target) const;
    void drawFixedPictures(QPainter& painter) const;
};

} // namespace platform
