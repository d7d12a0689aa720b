#pragma once
// A word dragged by the mouse, as a learner drags it: pressed on its label,
// moved off a little so the drag starts, then dropped on a point of another
// widget.
#include <QPoint>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace testing_support {

inline void raahaa(QWidget* mistä, QWidget* mihin, QPoint kohta) {
    ASSERT_TRUE(mistä && mihin);
    const QPoint alku(mistä->width() / 2, mistä->height() / 2);
    QTest::mousePress(mistä, Qt::LeftButton, Qt::NoModifier, alku);
    QTest::mouseMove(mistä, alku + QPoint(3, 3));
    QTest::mouseMove(mihin, kohta);
    QTest::mouseRelease(mihin, Qt::LeftButton, Qt::NoModifier, kohta);
}

} // namespace testing_support
