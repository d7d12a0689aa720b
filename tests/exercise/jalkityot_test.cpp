// Work an exercise window does after its first paint: the pieces run one per
// turn of the event loop, so that a key that comes while one runs is handled
// before the next, not after the whole of the work.
#include "exercise/ui/aanivalmistelu.h"

#include "common/fake_sound.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

using namespace exercise::ui;

namespace {

struct Ikkuna {
    std::unique_ptr<QWidget> w = std::make_unique<QWidget>();
    QLineEdit* kenttä = new QLineEdit(w.get());
    QStringList loki;
    Ikkuna() {
        w->resize(200, 100);
        QObject::connect(kenttä, &QLineEdit::textEdited, kenttä,
                         [this](const QString& t) { loki << QStringLiteral("key ") + t; });
    }
    void näytä() {
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        kenttä->setFocus();
    }
    // As a learner's key arrives while a piece runs: queued for the window.
    void näppäin_tulee(const QString& kirjain) {
        QCoreApplication::postEvent(
            kenttä, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, kirjain));
    }
    void odota_valmista() {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Jälkitöitä_jäljellä(*w); }, 10000));
    }
};

TEST(Jälkityöt, PiecesRunOneATurnWithAKeyHandledBetween) {
    Ikkuna i;
    int jatkuvan_kerrat = 0;
    Piirron_jälkeen(*i.w, "eka", [&] {
        i.loki << "first";
        i.näppäin_tulee(QStringLiteral("a"));
    });
    // Asked again under the same name: nothing is added.
    Piirron_jälkeen(*i.w, "eka", [&] { i.loki << "first again"; });
    Piirron_jälkeen_osissa(*i.w, "osissa", [&] {
        i.loki << QStringLiteral("part %1").arg(++jatkuvan_kerrat);
        if (jatkuvan_kerrat == 1) i.näppäin_tulee(QStringLiteral("b"));
        return jatkuvan_kerrat < 3 ? Jälkityön_tila::Jatkuu : Jälkityön_tila::Valmis;
    });
    Piirron_jälkeen(*i.w, "viimeinen", [&] { i.loki << "last"; });
    QCoreApplication::processEvents();
    EXPECT_TRUE(i.loki.isEmpty()) << "nothing runs before the window is painted";
    EXPECT_TRUE(Jälkitöitä_jäljellä(*i.w));
    ASSERT_NO_FATAL_FAILURE(i.näytä());
    ASSERT_NO_FATAL_FAILURE(i.odota_valmista());
    EXPECT_EQ(i.loki,
              QStringList({"first", "key a", "part 1", "key ab", "part 2", "part 3", "last"}));
    // Work asked after the paint waits for the next one.
    Piirron_jälkeen(*i.w, "myöhempi", [&] { i.loki << "later"; });
    Piirron_jälkeen(*i.w, "eka", [&] { i.loki << "first again"; });
    QCoreApplication::processEvents();
    EXPECT_EQ(i.loki.size(), 7);
    i.w->update();
    ASSERT_NO_FATAL_FAILURE(i.odota_valmista());
    EXPECT_EQ(i.loki.last(), "later");
    EXPECT_EQ(i.loki.size(), 8);
}

// Work waiting on another thread lets the other pieces wait, and the window
// may go before its work is done.
TEST(Jälkityöt, WaitingWorkIsAskedAgainAndDroppedWithTheWindow) {
    Ikkuna i;
    int kysytty = 0;
    bool valmis = false;
    Piirron_jälkeen_osissa(*i.w, "odottava", [&] {
        ++kysytty;
        if (!valmis) {
            i.loki << "waiting";
            return Jälkityön_tila::Odottaa;
        }
        i.loki << "ready";
        return Jälkityön_tila::Valmis;
    });
    Piirron_jälkeen(*i.w, "perässä", [&] { i.loki << "after"; });
    ASSERT_NO_FATAL_FAILURE(i.näytä());
    ASSERT_TRUE(QTest::qWaitFor([&] { return kysytty >= 2; }, 10000));
    EXPECT_FALSE(i.loki.contains("after"));
    valmis = true;
    ASSERT_NO_FATAL_FAILURE(i.odota_valmista());
    EXPECT_EQ(i.loki.last(), "after");
    EXPECT_EQ(i.loki.at(i.loki.size() - 2), "ready");

    Ikkuna toinen;
    bool ajettu = false;
    Piirron_jälkeen_osissa(*toinen.w, "ei koskaan", [&] {
        ajettu = true;
        return Jälkityön_tila::Valmis;
    });
    // Painted, and gone before the next turn.
    toinen.w->show();
    QEvent päivitys(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(toinen.w.get(), &päivitys);
    EXPECT_TRUE(Jälkitöitä_jäljellä(*toinen.w));
    toinen.w.reset();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(ajettu);
}

// After its paint an exercise window has its sound players made before it
// opens a sound file, so that no piece makes them in one go.
TEST(Jälkityöt, AnExerciseWindowMakesThePlayersBeforeItOpensASoundFile) {
    testing_support::FakeSoundDevice ääni;
    ääni.playersMade = false;
    Ikkuna i;
    int valmiina_avattaessa = -1;
    Äänitiedosto_piirron_jälkeen(*i.w, "tiedosto", [&] { valmiina_avattaessa = ääni.prepared; });
    ASSERT_NO_FATAL_FAILURE(i.näytä());
    ASSERT_NO_FATAL_FAILURE(i.odota_valmista());
    EXPECT_EQ(valmiina_avattaessa, 1);
    EXPECT_TRUE(ääni.playersReady());
}

// The menu has the players made while the learner chooses, and holds the
// steps back while an exercise is open over it; they go on after it.
TEST(Jälkityöt, TheMenuMakesThePlayersOnlyWhileTheLearnerChooses) {
    testing_support::FakeSoundDevice ääni;
    ääni.playersMade = false;
    Ikkuna valikko;
    ASSERT_NO_FATAL_FAILURE(valikko.näytä());
    bool harjoitus_auki = true;
    Valmistele_äänet_odottaessa(*valikko.w, [&] { return !harjoitus_auki; });
    EXPECT_EQ(ääni.loadedAhead, 1);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(ääni.prepared, 0);
    harjoitus_auki = false;
    ASSERT_TRUE(QTest::qWaitFor([&] { return ääni.prepared == 1; }, 10000));
    // Asked again, nothing more is started.
    Valmistele_äänet_odottaessa(*valikko.w, [] { return true; });
    EXPECT_EQ(ääni.loadedAhead, 1);
}

} // namespace
