// Test main: the program's application object on the offscreen platform and
// its context, a process end that throws so that tests can observe it, and
// the whole program reset before every test, so tests pass alone, together
// and in any order.
#include "testing.h"

#include "ohjelma/kytkennat.h"
#include "platform/fonts.h"
#include "platform/process.h"
#include "startup/konteksti.h"
#include "startup/ui/sovellus.h"

#include <gtest/gtest.h>

namespace {

class Nollaus : public ::testing::EmptyTestEventListener {
    // Before the test's fixture is made: it starts from a freshly wired program.
    void OnTestStart(const ::testing::TestInfo&) override { startup::Nollaa_koko_ohjelma(); }
    // Windows and timers go before the application does.
    void OnTestProgramEnd(const ::testing::UnitTest&) override { startup::Nollaa_koko_ohjelma(); }
};

} // namespace

// Qt's sound-device list keeps the sound server client's context when no
// sound server answers (as on a machine with none running), and never frees
// it: that is the client library's, not a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libpulse.so\n"; }

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    startup::ui::Sovellus app(argc, argv);
    startup::Ohjelmakonteksti konteksti;
    platform::installFontSubstitutions();
    platform::setExitHandler([](int code) { throw testing_support::ProcessEnded{code}; });
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new Nollaus);
    return RUN_ALL_TESTS();
}
