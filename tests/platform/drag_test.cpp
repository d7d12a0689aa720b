// The in-process drag manager under test mouse and key events: drag-over
// with its states and the target's own twips, drops on the right control,
// cancelling, the outline and drag icons, and the rich-text control as a
// drop target.
#include "platform/drag.h"
#include "platform/richtext_view.h"
#include "platform/twips.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

using namespace platform;

namespace {

// A label dragged the manual way: its own mouse-move handler begins the drag.
class DragLabel : public QLabel {
  public:
    using QLabel::QLabel;
    // Handler calls in order of arrival, so a test can show exactly which mouse events still
    // reached the word once a drag had begun.
    std::vector<std::string> seen;

  protected:
    void mousePressEvent(QMouseEvent*) override { seen.push_back("press"); }
    void mouseReleaseEvent(QMouseEvent*) override { seen.push_back("release"); }
    void mouseMoveEvent(QMouseEvent* e) override {
        seen.push_back("move");
        // The button check lets a move with no left button held pass without starting a drag.
        // While it is held, begin() takes the mouse, so this handler sees no further moves of that
        // drag.
        if (e->buttons() & Qt::LeftButton) dragManager().begin(this);
    }
};

// Counts the releases delivered to the widget itself, which tells whether a running drag consumed
// the release or the control got it.
class Plain : public QWidget {
  public:
    using QWidget::QWidget;
    int releases = 0;

  protected:
    void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
};

// Any state other than enter or leave comes out as "over", so an unexpected number would show up
// in the log as "over".
const char* stateName(int s) {
    return s == dragStateEnter ? "enter" : s == dragStateLeave ? "leave" : "over";
}

// Fixture with one window of sources and targets. The target handlers append a line per call to
// the log, and tests compare the whole log, so a missing, extra or misplaced call fails. Each test
// gets a new window and an empty log.
class DragTest : public ::testing::Test {
  protected:
    // Declared first because the widgets below take it, or one of its children, as parent while
    // the members are initialised. The window deletes those children, so nothing here deletes them
    // by hand.
    QWidget window;
    DragLabel* source = new DragLabel(QStringLiteral("sana"), &window);
    QLabel* automatic = new QLabel(QStringLiteral("auto"), &window);
    Plain* t1 = new Plain(&window);
    QWidget* t2 = new QWidget(&window);
    QWidget* inner = new QWidget(t2); // no target of its own
    QWidget* disabled = new QWidget(t1);
    Plain* bare = new Plain(&window); // no target at all
    std::vector<std::string> log;

    void SetUp() override {
        window.resize(400, 300);
        source->setObjectName(QStringLiteral("sana"));
        automatic->setObjectName(QStringLiteral("auto"));
        // Positions are pixels in the parent, and the expected values in the tests derive from
        // them. The window's direct children do not overlap: t1 covers x 100 to 199 and y 50 to
        // 129, t2 starts at x 250. The disabled child sits at (150, 90) of the window.
        source->setGeometry(10, 10, 60, 20);
        automatic->setGeometry(10, 200, 60, 20);
        t1->setGeometry(100, 50, 100, 80);
        t2->setGeometry(250, 50, 100, 80);
        inner->setGeometry(10, 10, 40, 40);
        disabled->setGeometry(50, 40, 30, 30);
        bare->setGeometry(100, 200, 100, 50);
        target(t1, "t1");
        target(t2, "t2");
        target(disabled, "disabled");
        // Registered as a target first and disabled afterwards, so a drop that passes it by is due
        // to its being disabled and not to missing handlers.
        disabled->setEnabled(false);
        window.show();
        // Events are sent only once the window is on screen; if it never gets there, the fatal
        // failure keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void TearDown() override {
        // The manager is not a member of the fixture, so a drag left open by a test that stopped
        // early is ended here, while the widgets still exist.
        dragManager().reset();
        QGuiApplication::restoreOverrideCursor();
    }

    // Registers handlers that log the name, the state or "drop", the point and the source's object
    // name, as in "t1 enter 150,300 sana". The name is captured by value because the handlers
    // outlive this call.
    void target(QWidget* w, std::string name) {
        dragManager().setDropTarget(
            w, {[this, name](QWidget* s, QPoint t, int state) {
                    log.push_back(name + " " + stateName(state) + " " + std::to_string(t.x()) +
                                  "," + std::to_string(t.y()) + " " +
                                  s->objectName().toStdString());
                },
                [this, name](QWidget* s, QPoint t) {
                    log.push_back(name + " drop " + std::to_string(t.x()) + "," +
                                  std::to_string(t.y()) + " " + s->objectName().toStdString());
                }});
    }

    // Press on the word and move it a little: its handler begins the drag.
    void startDrag() {
        // The move ends at (18, 18) of the window, over no target, so starting a drag adds nothing
        // to the log. The button stays down, and the test has to release it.
        QTest::mousePress(source, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseMove(source, QPoint(8, 8));
        ASSERT_TRUE(dragManager().dragging());
    }
};

} // namespace

TEST_F(DragTest, DragOverFollowsThePointerWithStatesAndTheTargetsTwips) {
    startDrag();
    // Twips are 15 to the pixel here, so (10, 20) in t1 is logged as 150,300.
    QTest::mouseMove(t1, QPoint(10, 20));
    QTest::mouseMove(t1, QPoint(30, 40));
    // Over a child that is no target: the child's area is its target's.
    QTest::mouseMove(inner, QPoint(5, 5));
    QTest::mouseRelease(inner, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // The inner point (5, 5) is (265, 65) in the window. From t1 at (100, 50) that is (165, 15),
    // or 2475,225 twips; from t2 at (250, 50) it is (15, 15), or 225,225. The release at the same
    // point adds a drop but no further "over".
    EXPECT_EQ(log,
              (std::vector<std::string>{"t1 enter 150,300 sana", "t1 over 450,600 sana",
                                        "t1 leave 2475,225 sana", // the pointer as seen from t1
                                        "t2 enter 225,225 sana", "t2 drop 225,225 sana"}));
    EXPECT_FALSE(dragManager().dragging());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    // The word saw its press and the move that began the drag, nothing after.
    EXPECT_EQ(source->seen, (std::vector<std::string>{"press", "move"}));
}

TEST_F(DragTest, ReleaseDropsOnTheTargetUnderThePointerOrCancels) {
    struct Case {
        const char* what;
        QWidget* at;
        QPoint point;
        std::vector<std::string> tail; // what follows the enter
    };
    // The points are in the widget released on, the logged ones in the target called. For the
    // disabled child, (50 + 1, 40 + 1) in t1 gives 765,615: the drop falls through to the enabled
    // target around it.
    const std::vector<Case> cases = {
        {"on the target", t1, {1, 2}, {"t1 drop 15,30 sana"}},
        {"on a disabled target inside it", disabled, {1, 1}, {"t1 drop 765,615 sana"}},
        {"on another target", t2, {99, 79}, {"t1 leave 3735,1185 sana", "t2 drop 1485,1185 sana"}},
        {"on a control that is no target", bare, {3, 3}, {"t1 leave 45,2295 sana"}},
        {"on the bare window", &window, {390, 290}, {"t1 leave 4350,3600 sana"}},
    };
    for (const Case& c : cases) {
        log.clear();
        startDrag();
        QTest::mouseMove(t1, QPoint(1, 1));
        // The release may come at a point no move announced. The old target then gets its leave
        // first, and a new target gets the drop straight away without an enter.
        QTest::mouseRelease(c.at, Qt::LeftButton, Qt::NoModifier, c.point);
        std::vector<std::string> expected{"t1 enter 15,15 sana"};
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(log, expected) << c.what;
        EXPECT_FALSE(dragManager().dragging()) << c.what;
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << c.what;
        EXPECT_EQ(bare->releases, 0) << c.what << ": the drag took the release";
    }
}

TEST_F(DragTest, EscapeCancelsAndTheMouseIsTheControlsAgain) {
    startDrag();
    QTest::mouseMove(t1, QPoint(10, 10));
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(dragManager().dragging());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(dragManager().outline(), nullptr);
    // The button is still down after Escape. Its release now reaches t1 as an ordinary event,
    // which the count below confirms.
    QTest::mouseRelease(t1, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    // Cancelling sends the current target neither a leave nor a drop, so the enter stays the only
    // line.
    EXPECT_EQ(log, (std::vector<std::string>{"t1 enter 150,150 sana"}));
    EXPECT_EQ(t1->releases, 1);
}

TEST_F(DragTest, AutomaticSourceDragsAtThePressAndFirstPassesOverItself) {
    dragManager().setDragMode(automatic, DragMode::Automatic);
    // The source is made a target too, so the press itself already lies over a target and the drag
    // enters its own source first.
    target(automatic, "auto");
    QTest::mousePress(automatic, Qt::LeftButton, Qt::NoModifier, QPoint(4, 6));
    EXPECT_TRUE(dragManager().dragging());
    EXPECT_EQ(dragManager().source(), automatic);
    QTest::mouseMove(t1, QPoint(2, 2));
    QTest::mouseRelease(t1, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    // The enter carries the press point, 4 * 15 and 6 * 15. The move to (102, 52) of the window is
    // (92, -148) from the label at (10, 200), hence the negative 1380,-2220.
    EXPECT_EQ(log, (std::vector<std::string>{"auto enter 60,90 auto", "auto leave 1380,-2220 auto",
                                             "t1 enter 30,30 auto", "t1 drop 30,30 auto"}));

    // The second press of a double click starts a drag as well.
    log.clear();
    QTest::mouseClick(automatic, Qt::LeftButton, Qt::NoModifier, QPoint(4, 6));
    QTest::mouseDClick(automatic, Qt::LeftButton, Qt::NoModifier, QPoint(4, 6));
    QTest::mouseRelease(automatic, Qt::LeftButton, Qt::NoModifier, QPoint(4, 6));
    // Two pairs are expected: one from the plain click, one from the double click and the release
    // after it.
    EXPECT_EQ(log, (std::vector<std::string>{"auto enter 60,90 auto", "auto drop 60,90 auto",
                                             "auto enter 60,90 auto", "auto drop 60,90 auto"}));

    // A right press, or a press on a manual source, starts nothing.
    log.clear();
    QTest::mouseClick(automatic, Qt::RightButton, Qt::NoModifier, QPoint(4, 6));
    dragManager().setDragMode(automatic, DragMode::Manual);
    QTest::mouseClick(automatic, Qt::LeftButton, Qt::NoModifier, QPoint(4, 6));
    EXPECT_FALSE(dragManager().dragging());
    EXPECT_TRUE(log.empty());
}

TEST_F(DragTest, OutlineOfTheSourceFollowsThePointer) {
    startDrag(); // grabbed at (8, 8) of the word
    QWidget* outline = dragManager().outline();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->size(), source->size());
    EXPECT_EQ(outline->pos(), source->pos());
    QTest::mouseMove(t1, QPoint(10, 20));
    // The outline keeps the grab offset: the pointer is at (110, 70) of the window, less (8, 8)
    // gives (102, 62).
    EXPECT_EQ(outline->pos(), QPoint(102, 62));
    // The outline is not under the pointer as far as targets go.
    EXPECT_EQ(dragManager().currentTarget(), t1);
    QTest::mouseRelease(t1, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    EXPECT_EQ(dragManager().outline(), nullptr);
}

TEST_F(DragTest, DragIconReplacesThePointerAndTargetsMayChangeIt) {
    QPixmap no(16, 16), yes(16, 16);
    no.fill(Qt::red);
    yes.fill(Qt::green);
    dragManager().setDragIcon(source, no);
    // Over t2 the drop is allowed: its handler shows the other icon.
    dragManager().setDropTarget(t2, {[&](QWidget* s, QPoint, int state) {
                                         dragManager().setDragIcon(
                                             s, state == dragStateLeave ? no : yes);
                                     },
                                     {}});
    // Reads the top left pixel of the override cursor; without one it returns an invalid colour,
    // which equals neither red nor green.
    auto cursorColour = [] {
        const QCursor* c = QGuiApplication::overrideCursor();
        return c ? c->pixmap().toImage().pixelColor(0, 0) : QColor();
    };
    startDrag();
    // With a drag icon set, no outline is made.
    EXPECT_EQ(dragManager().outline(), nullptr);
    EXPECT_EQ(cursorColour(), QColor(Qt::red));
    QTest::mouseMove(t2, QPoint(70, 70));
    EXPECT_EQ(cursorColour(), QColor(Qt::green));
    QTest::mouseMove(t1, QPoint(5, 5));
    EXPECT_EQ(cursorColour(), QColor(Qt::red));
    QTest::mouseRelease(t1, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(DragTest, SourceThatGoesAwayEndsTheDrag) {
    // The source is deleted inside the manager's own call to the target, the hardest moment for
    // it: after the handler returns, the manager must not touch the source again.
    dragManager().setDropTarget(t1, {[this](QWidget*, QPoint, int) { delete source; }, {}});
    startDrag();
    QTest::mouseMove(t1, QPoint(5, 5));
    EXPECT_FALSE(dragManager().dragging());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(dragManager().outline(), nullptr);
    QTest::mouseRelease(t1, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(t1->releases, 1);
}

TEST_F(DragTest, DropFromCodeAndCancelFromCode) {
    startDrag();
    QTest::mouseMove(t2, QPoint(1, 1));
    // A drop from code uses the last pointer position, (1, 1) in t2, and ends the drag, which
    // makes the cancel after it a no-op.
    dragManager().drop();
    dragManager().cancel(); // nothing left to cancel
    EXPECT_EQ(log, (std::vector<std::string>{"t2 enter 15,15 sana", "t2 drop 15,15 sana"}));
    QTest::mouseRelease(t2, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));

    log.clear();
    startDrag();
    QTest::mouseMove(t2, QPoint(1, 1));
    dragManager().cancel();
    // Released before the log is compared, so a drop wrongly made by this late release would show.
    QTest::mouseRelease(t2, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"t2 enter 15,15 sana"}));
}

TEST_F(DragTest, RichTextControlTakesDropsAtThePointsOfItsMouseEvents) {
    auto* text = new RichTextView(&window);
    text->setGeometry(220, 150, 170, 140);
    // A child added to a window already shown stays hidden until it is shown itself.
    text->show();
    QPoint pressed;
    std::vector<std::string> seen;
    text->events.mouseDown = [&](int, int, int x, int y) { pressed = {x, y}; };
    text->events.dragOver = [&](QObject* s, int x, int y, int state) {
        seen.push_back(std::string(stateName(state)) + " " + std::to_string(x) + "," +
                       std::to_string(y) + " " + s->objectName().toStdString());
    };
    text->events.dragDrop = [&](QObject* s, int x, int y) {
        seen.push_back("drop " + std::to_string(x) + "," + std::to_string(y) + " " +
                       s->objectName().toStdString());
    };
    QTest::mouseClick(text->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    // Fixes the scale the drag is held to: viewport pixel (20, 10) is 300,150 in the control's
    // mouse events, and the drag events below must report the same numbers.
    ASSERT_EQ(pressed, QPoint(300, 150));

    startDrag();
    QTest::mouseMove(text->viewport(), QPoint(20, 10));
    QTest::mouseRelease(text->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    EXPECT_EQ(seen, (std::vector<std::string>{"enter 300,150 sana", "drop 300,150 sana"}));
}

TEST_F(DragTest, DragBegunWithoutAButtonGrabsTheMouseAndEndsAtTheNextClick) {
    // No button is held, so this move only places the pointer, and the drag starts from the
    // explicit begin() below.
    QTest::mouseMove(source, QPoint(5, 5));
    dragManager().begin(source);
    EXPECT_EQ(QWidget::mouseGrabber(), &window);
    // Moves come through the window system to the grabbing window.
    QTest::mouseMove(t2, QPoint(4, 4));
    EXPECT_EQ(dragManager().currentTarget(), t2);
    QTest::mouseClick(t2, Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
    // The enter comes from the move, 4 * 15 = 60, and the drop from the click, 6 * 15 = 90. The
    // click makes one drop and no "over" of its own.
    EXPECT_EQ(log, (std::vector<std::string>{"t2 enter 60,60 sana", "t2 drop 90,90 sana"}));
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}
