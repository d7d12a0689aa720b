#pragma once
// A test run again on a screen of another size: the test program starts
// itself on Qt's offscreen platform with a screen of that size, running the
// one test, which finds the size it was meant for with Pyydetty_näyttö.
#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

#include <gtest/gtest.h>

namespace testing_support {

// The screen sizes the program supports, the smallest first.
inline const QSize Tuetut_näytöt[] = {{800, 600}, {1024, 768}, {1280, 1024}, {1920, 1080}};

// Runs the test ("Suite.Name") of this program on a screen of the size;
// passes when that run passed the test.
::testing::AssertionResult Aja_näytöllä(const QString& testi, QSize koko);

// Runs each of the tests on a screen of each size, several runs at once;
// the results in the order of the sizes, each size's tests in their order.
std::vector<::testing::AssertionResult> Aja_näytöillä(const QStringList& testit,
                                                      const std::vector<QSize>& koot);

// The screen size a run of Aja_näytöllä was started for; an empty size in
// an ordinary run. A run whose screen is not that size fails at once.
QSize Pyydetty_näyttö();

} // namespace testing_support
