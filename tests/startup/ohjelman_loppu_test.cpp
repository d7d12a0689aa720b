// How the program ends: the orderly exit leaves every event loop, also from a
// modal screen, and main returns its code; an error that escapes an event
// handler ends through the fatal-error path.
#include "fake_contracts.h"
#include "testing.h"

#include "exercise/ui/modaalinen.h"
#include "platform/process.h"
#include "startup/lopetus.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The real end of the program (the test main's handler throws instead),
// while it lives.
class Todellinen_loppu {
  public:
    Todellinen_loppu() { platform::setExitHandler({}); }
    ~Todellinen_loppu() {
        platform::endReachedMain();
        platform::clearEnd();
        platform::setExitHandler([](int code) { throw testing_support::ProcessEnded{code}; });
    }
};

// An object whose event handler fails.
class Rikkinainen : public QObject {
  protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw std::runtime_error("taulukko rikki");
        return QObject::event(e);
    }
};

TEST(OhjelmanLoppu, TheExitFromAModalScreenLeavesEveryLoopAndTheLoopReturnsItsCode) {
    testing_support::ExitRecorder lopetus;
    Todellinen_loppu loppu;
    QWidget modaali;
    bool avaaja_jatkoi = false, ajastin_jatkoi = false, uusi_ajastin = false;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            startup::Lopeta_ohjelma(nullptr, 3);
            ajastin_jatkoi = true;
        });
        exercise::ui::Näytä_modaalisesti(modaali);
        // Nothing that waited on the modal screen runs on.
        avaaja_jatkoi = true;
    });
    const int koodi = QCoreApplication::exec();
    // A timer due after the end had begun was not delivered.
    QTimer::singleShot(0, [&] { uusi_ajastin = true; });
    EXPECT_EQ(koodi, 3);
    EXPECT_TRUE(platform::endUnderWay());
    EXPECT_FALSE(avaaja_jatkoi);
    EXPECT_FALSE(ajastin_jatkoi);
    // The orderly exit ran once, before the loops returned.
    EXPECT_EQ(lopetus.saves, 1);
    EXPECT_EQ(lopetus.companionQuits, 1);
    EXPECT_EQ(lopetus.barPicturesReleased, 1);
    // A second exit during the end only ends again: nothing is saved twice.
    EXPECT_THROW(startup::Lopeta_ohjelma(nullptr), platform::ProcessEnd);
    EXPECT_EQ(lopetus.saves, 1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(uusi_ajastin);
}

TEST(OhjelmanLoppu, AnErrorEscapingAnEventHandlerEndsThroughTheFatalErrorPath) {
    testing_support::ExitRecorder lopetus;
    testing_support::FakeMessages viestit;
    Rikkinainen olio;
    QEvent tapahtuma(QEvent::User);
    const auto koodi =
        testing_support::exitCodeOf([&] { QCoreApplication::sendEvent(&olio, &tapahtuma); });
    EXPECT_EQ(koodi, startup::Virhekoodi);
    ASSERT_EQ(lopetus.log.size(), 1);
    EXPECT_TRUE(lopetus.log[0].contains(QStringLiteral("taulukko rikki")))
        << lopetus.log[0].toStdString();
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_EQ(viestit.shown[0].title, QStringLiteral("Virhe"));
    EXPECT_TRUE(viestit.shown[0].text.contains(QStringLiteral("taulukko rikki")));
    // The learner's work is saved, the companion told, sounds stopped.
    EXPECT_EQ(lopetus.saves, 1);
    EXPECT_EQ(lopetus.companionQuits, 1);
    EXPECT_GE(lopetus.soundsStopped, 1);
}

} // namespace
