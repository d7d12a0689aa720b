/*
 * Takes the place of the program's modal driver and puts the previous one back when destroyed.
 * Each window handed over is recorded, shown if the options say so, passed to the test's step and
 * then hidden, closed or left as asked, all before the call returns.
 */
#include "modaaliajuri.h"

#include "exercise/ui/frmpalaute.h"
#include "menu/palkkilomake.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>

namespace testing_support {

FakeModalDriver::FakeModalDriver(Options options)
    : options_(options), before_(exercise::ui::Aseta_modaaliajuri(this)) {}

FakeModalDriver::~FakeModalDriver() {
    exercise::ui::Aseta_modaaliajuri(before_);
}

void FakeModalDriver::Näytä(QWidget& ikkuna) {
    shown.emplace_back(&ikkuna);
    if (options_.closeFinalFeedback && dynamic_cast<exercise::ui::FrmPalaute*>(&ikkuna)) {
        ++finalFeedbacks;
        ikkuna.close();
        return;
    }
    if (options_.applicationModal) ikkuna.setWindowModality(Qt::ApplicationModal);
    if (options_.show) {
        ikkuna.show();
        if (options_.waitExposed && !QTest::qWaitForWindowExposed(&ikkuna)) {
            // FAIL() also returns, so a window never exposed reaches neither the step nor the
            // closing action.
            FAIL() << "never exposed: " << ikkuna.metaObject()->className();
        }
        if (options_.activate) QApplication::setActiveWindow(&ikkuna);
    }
    // The step may destroy the screen.
    QPointer<QWidget> seuraaja(&ikkuna);
    if (onShow) onShow(ikkuna);
    // The QPointer turns null when the widget is deleted, and ikkuna must not be touched after
    // that.
    if (!seuraaja) return;
    switch (options_.after) {
    case After::Nothing:
        break;
    case After::Hide:
        ikkuna.hide();
        break;
    case After::Close:
        ikkuna.close();
        break;
    case After::Back:
        if (auto* lomake = dynamic_cast<menu::Palkkilomake*>(&ikkuna)) lomake->ppPalaa();
        break;
    }
}

} // namespace testing_support
