// Test main: a QApplication on the offscreen platform, and a process end that
// throws so that tests can observe it.
#include "testing.h"

#include "platform/fonts.h"
#include "platform/process.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    platform::installFontSubstitutions();
    platform::setExitHandler([](int code) { throw testing_support::ProcessEnded{code}; });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
