#pragma once
// Drag and drop between the program's own controls, as the window toolkit
// did it, in process (not QDrag, so it behaves the same on every platform
// and under test events). A drag begins from code (manual mode) or with a
// left press on a source in automatic mode; the mouse is grabbed and an
// outline of the source follows the pointer, or the source's drag icon
// replaces the pointer. The registered drop target under the pointer gets
// drag-over events (enter, over, leave) and, at the left button's release,
// the drop, each with the source and the point in the target's twips.
// Releasing over no target, or Esc, cancels the drag.
#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>

namespace platform {

// The state numbers of a drag-over, as the toolkit numbered them.
enum DragState { dragStateEnter = 0, dragStateLeave = 1, dragStateOver = 2 };

enum class DragMode { Manual, Automatic };

struct DropTarget {
    // x and y in twips of the target; state one of DragState.
    std::function<void(QWidget* source, QPoint twips, int state)> dragOver;
    std::function<void(QWidget* source, QPoint twips)> dragDrop;
};

class DragManager : public QObject {
    Q_OBJECT
  public:
    explicit DragManager(QObject* parent = nullptr);
    ~DragManager() override;

    // A widget becomes a drop target. Its area covers the children that are
    // no targets of their own; a disabled target passes the drag on to the
    // nearest enabled target around it.
    void setDropTarget(QWidget* target, DropTarget handlers);
    void removeDropTarget(QWidget* target);
    bool isDropTarget(const QWidget* w) const;

    void setDragMode(QWidget* source, DragMode mode);
    DragMode dragMode(const QWidget* source) const;
    // The pointer shown while the source is dragged; a null pixmap shows the
    // outline. Takes effect at once when the source is being dragged.
    void setDragIcon(QWidget* source, const QPixmap& icon);
    QPixmap dragIcon(const QWidget* source) const;

    // The toolkit's Drag method: begin a drag of the source where the pointer
    // is, drop it on what is under the pointer, or cancel it.
    void begin(QWidget* source);
    void drop();
    void cancel();

    bool dragging() const { return !source_.isNull(); }
    QWidget* source() const { return source_; }
    // The target the pointer is over, nullptr when none.
    QWidget* currentTarget() const { return current_; }
    // The outline that follows the pointer, nullptr when none is shown.
    QWidget* outline() const;

    // Cancels a drag and forgets the pointer. Targets, modes and icons go
    // with their widgets.
    void reset();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private slots:
    void forget(QObject* o);
    void sourceGone(QObject* o);

  private:
    struct SourceInfo {
        DragMode mode = DragMode::Manual;
        QPixmap icon;
    };
    void watch(QWidget* w);
    QWidget* targetAt(QPoint global) const;
    void moveTo(QPoint global);
    void finish(QPoint global);
    void end();
    void present();
    bool deliverOver(QWidget* target, QPoint global, int state);

    QHash<const QObject*, DropTarget> targets_;
    QHash<const QObject*, SourceInfo> sources_;
    QPointer<QWidget> source_;
    QPointer<QWidget> current_;
    QPointer<QWidget> window_;  // the source's window, which holds the grab and the outline
    QPointer<QWidget> outline_; // owned by window_
    QPoint grabOffset_;         // pointer minus the source's corner at the start
    QPoint pointer_;            // the last pointer position seen, global
    Qt::MouseButtons buttons_;  // the buttons held at the last mouse event
    bool pointerKnown_ = false;
    bool cursorSet_ = false;
    std::uint64_t serial_ = 0; // counts drags, so a handler's new drag is noticed
};

// The program's one drag manager, made on first use as a child of the application.
DragManager& dragManager();

} // namespace platform
