/*
 * Runs drags between widgets from an application-wide event filter. A press on an automatic
 * source, or a call to begin, starts a drag; mouse moves then go to moveTo, which sends enter,
 * over and leave, and the left release goes to finish, which drops. Each way out passes through
 * end, which undoes the grab, cursor and outline. Handlers run in the middle of these steps and
 * may end the drag, start another or destroy widgets, so state is held in QPointers and checked
 * again after calls.
 */
#include "platform/drag.h"

#include "platform/twips.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace platform {
namespace {

// The frame the toolkit drew for a control dragged without an icon.
class DragOutline : public QWidget {
  public:
    explicit DragOutline(QWidget* parent) : QWidget(parent) {
        // Also keeps childAt from returning the outline, so targetAt finds the control beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QPen pen(Qt::darkGray, 2, Qt::DotLine);
        p.setPen(pen);
        // The inset of 1 keeps the whole 2-pixel pen inside the widget; on the bare edge half of
        // it would be clipped.
        p.drawRect(rect().adjusted(1, 1, -1, -1));
    }
};

// Clears itself when the application deletes the manager, so a later dragManager call does not
// return a dead object.
QPointer<DragManager> theManager;

QPoint twipsIn(const QWidget* w, QPoint global) {
    return w->mapFromGlobal(global) * kTwipsPerPixel;
}

} // namespace

DragManager::DragManager(QObject* parent) : QObject(parent) {
    if (qApp) qApp->installEventFilter(this);
}

DragManager::~DragManager() {
    end();
}

void DragManager::watch(QWidget* w) {
    // A widget may be both source and target and be registered repeatedly; the unique connection
    // still calls forget once.
    connect(w, &QObject::destroyed, this, &DragManager::forget, Qt::UniqueConnection);
}

// The object is already being destroyed here, so its address serves as a key and nothing more. An
// entry left behind could match a new widget at the same address.
void DragManager::forget(QObject* o) {
    targets_.remove(o);
    sources_.remove(o);
}

// The connection made in begin outlasts its drag, so an earlier source may die while another is
// dragged; that must not end the running drag.
void DragManager::sourceGone(QObject* o) {
    // The dragged control went away: nothing is left to drop.
    if (!source_ || source_.data() == o) end();
}

void DragManager::setDropTarget(QWidget* target, DropTarget handlers) {
    if (!target) return;
    targets_.insert(target, std::move(handlers));
    watch(target);
}

bool DragManager::isDropTarget(const QWidget* w) const {
    return targets_.contains(w);
}

void DragManager::removeDropTarget(QWidget* target) {
    targets_.remove(target);
}

void DragManager::setDragMode(QWidget* source, DragMode mode) {
    if (!source) return;
    // Creates the entry if needed and leaves an icon set earlier in place.
    sources_[source].mode = mode;
    watch(source);
}

DragMode DragManager::dragMode(const QWidget* source) const {
    return sources_.value(source).mode;
}

void DragManager::setDragIcon(QWidget* source, const QPixmap& icon) {
    if (!source) return;
    sources_[source].icon = icon;
    watch(source);
    if (source == source_) present();
}

QPixmap DragManager::dragIcon(const QWidget* source) const {
    return sources_.value(source).icon;
}

QWidget* DragManager::outline() const {
    return outline_ && outline_->isVisible() ? outline_.data() : nullptr;
}

// Starting the source already being dragged does nothing. Another source's drag is ended first,
// without a leave event or a drop.
void DragManager::begin(QWidget* source) {
    if (!source || source == source_) return;
    if (dragging()) end();
    ++serial_;
    source_ = source;
    connect(source, &QObject::destroyed, this, &DragManager::sourceGone, Qt::UniqueConnection);
    current_ = nullptr;
    const QPoint global = pointerKnown_ ? pointer_ : QCursor::pos();
    // Keeps the outline under the pointer as it was gripped: a pointer 10 pixels right of the
    // source's corner stays 10 pixels right of the outline's.
    grabOffset_ = global - source->mapToGlobal(QPoint(0, 0));
    window_ = source->window();
    // A held button keeps the mouse with the window that was pressed; a drag
    // begun without one grabs it.
    if (window_ && window_->isVisible() && !(buttons_ & Qt::LeftButton)) window_->grabMouse();
    present();
    // Sends the enter event at once if a target lies under the pointer, so window_, source_ and
    // grabOffset_ must be set by now.
    moveTo(global);
}

void DragManager::drop() {
    if (dragging()) finish(pointerKnown_ ? pointer_ : QCursor::pos());
}

void DragManager::cancel() {
    end();
}

// With the pointer forgotten, begin and drop ask QCursor until the next mouse event or move.
void DragManager::reset() {
    end();
    pointerKnown_ = false;
    buttons_ = Qt::NoButton;
}

// Can be called with no drag running. The target under the pointer gets no leave event from here.
void DragManager::end() {
    if (window_ && QWidget::mouseGrabber() == window_) window_->releaseMouse();
    if (cursorSet_) QGuiApplication::restoreOverrideCursor();
    cursorSet_ = false;
    delete outline_.data();
    source_ = nullptr;
    current_ = nullptr;
    window_ = nullptr;
}

void DragManager::present() {
    if (!dragging()) return;
    const QPixmap icon = dragIcon(source_);
    if (!icon.isNull()) {
        delete outline_.data();
        // Override cursors form a stack. Changing the top one keeps a single entry for the single
        // restore in end; setting again would leave one behind.
        if (cursorSet_)
            QGuiApplication::changeOverrideCursor(QCursor(icon));
        else
            QGuiApplication::setOverrideCursor(QCursor(icon));
        cursorSet_ = true;
        return;
    }
    if (cursorSet_) QGuiApplication::restoreOverrideCursor();
    cursorSet_ = false;
    // Reached without an icon; an outline already there is kept.
    if (!outline_ && window_) {
        outline_ = new DragOutline(window_);
        outline_->resize(source_->size());
        outline_->move(
            window_->mapFromGlobal((pointerKnown_ ? pointer_ : QCursor::pos()) - grabOffset_));
        outline_->show();
        outline_->raise();
    }
}

QWidget* DragManager::targetAt(QPoint global) const {
    QWidget* top = nullptr;
    // The source's window is preferred wherever its rectangle holds the point; other top-level
    // windows count outside it.
    if (window_ && window_->isVisible() &&
        QRect(window_->mapToGlobal(QPoint(0, 0)), window_->size()).contains(global))
        top = window_;
    else
        top = QApplication::topLevelAt(global);
    if (!top) return nullptr;
    QWidget* w = top->childAt(top->mapFromGlobal(global));
    if (!w) w = top;
    // Climbs from the innermost child to its window, passing over disabled or unregistered
    // widgets.
    for (; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (targets_.contains(w) && w->isEnabled()) return w;
    return nullptr;
}

// Returns false when the handler ended or replaced the drag, and the caller must then stop. A
// target without a handler counts as delivered.
bool DragManager::deliverOver(QWidget* target, QPoint global, int state) {
    const auto it = targets_.constFind(target);
    if (it == targets_.constEnd() || !it->dragOver) return true;
    // dragging() alone would not notice a handler that ended this drag and began another; the
    // changed number does.
    const std::uint64_t serial = serial_;
    const auto handler = it->dragOver; // the handler may drop its own registration
    handler(source_, twipsIn(target, global), state);
    // A handler may have ended the drag or begun another one.
    return dragging() && serial == serial_;
}

void DragManager::moveTo(QPoint global) {
    pointer_ = global;
    pointerKnown_ = true;
    if (outline_ && window_) outline_->move(window_->mapFromGlobal(global - grabOffset_));
    QWidget* target = targetAt(global);
    if (target == current_) {
        if (target) deliverOver(target, global, dragStateOver);
        return;
    }
    QPointer<QWidget> left = current_;
    // Set before the leave event, so a handler that moves the drag again compares against the new
    // target.
    current_ = target;
    if (left && !deliverOver(left, global, dragStateLeave)) return;
    // The leave handler may have destroyed the new target; current_ is then null, and the raw
    // pointer is not used.
    if (target && current_ == target) deliverOver(target, global, dragStateEnter);
}

void DragManager::finish(QPoint global) {
    pointer_ = global;
    pointerKnown_ = true;
    // Looked up before end, which clears the window that targetAt prefers.
    QPointer<QWidget> target = targetAt(global);
    if (current_ && current_ != target) {
        QPointer<QWidget> left = current_;
        current_ = nullptr;
        if (!deliverOver(left, global, dragStateLeave)) return;
    }
    // Copied because end clears source_; as a QPointer it also shows whether the source still
    // lives.
    QPointer<QWidget> source = source_;
    // The drag is over before the drop runs, so the drop may start another.
    end();
    if (!target || !source) return;
    // Looked up only now, since the leave handler may have removed the registration.
    const auto it = targets_.constFind(target.data());
    if (it == targets_.constEnd() || !it->dragDrop) return;
    const auto handler = it->dragDrop;
    handler(source, twipsIn(target, global));
}

bool DragManager::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        // Only widgets: the same event reaches the window handle first.
        if (!watched->isWidgetType()) return false;
        auto* me = static_cast<QMouseEvent*>(event);
        const QPoint global = me->globalPosition().toPoint();
        // On a left press this already includes the left button, so the begin below skips the
        // grab; on a release the button is gone from it.
        buttons_ = me->buttons();
        if (!dragging()) {
            pointer_ = global;
            pointerKnown_ = true;
            if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease ||
                me->button() != Qt::LeftButton)
                return false;
            // A left press (the second of a double click too) on a source in
            // automatic mode starts its drag at once, and the source sees no press.
            for (auto* w = static_cast<QWidget*>(watched); w;
                 w = w->isWindow() ? nullptr : w->parentWidget()) {
                // The nearest registered source decides: a manual or disabled one inside an
                // automatic one lets the press through as an ordinary click.
                const auto it = sources_.constFind(w);
                if (it == sources_.constEnd()) continue;
                if (it->mode != DragMode::Automatic || !w->isEnabled()) return false;
                begin(w);
                return true;
            }
            return false;
        }
        if (event->type() == QEvent::MouseMove)
            moveTo(global);
        else if (event->type() == QEvent::MouseButtonRelease && me->button() == Qt::LeftButton)
            finish(global);
        // While a drag runs the controls see no mouse events of their own.
        return true;
    }
    case QEvent::KeyPress:
        // Esc is swallowed only during a drag; other keys reach the controls even then.
        if (dragging() && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            cancel();
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Call it first once the application exists: a manager made earlier installs no event filter and
// sees no mouse events.
DragManager& dragManager() {
    if (!theManager) theManager = new DragManager(qApp);
    return *theManager;
}

} // namespace platform
