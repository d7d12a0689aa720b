// The balloon tooltip's API.
#include "fake_sound.h"
#include "menu/ui/tyokaluvihje.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QMenu>
#include <QWidget>
#include <gtest/gtest.h>

using menu::ui::cTooltip;

// Runs cTooltip through its calls and through synthetic events: first with no window made, then
// with tools, texts and settings, and last with tips that show and hide. Create comes first in
// normal use, since setters called before it leave no trace. The timing tests hold a VirtualTime
// and advance it by hand, so delays run out without real waiting. Enter and Leave events sent
// straight to the tool's widget play the part of the pointer.
TEST(Työkaluvihje, EveryOperationWaitsForItsWindow) {
    cTooltip v;
    QWidget w;
    EXPECT_FALSE(v.AddTool(&w, QStringLiteral("x")));
    EXPECT_FALSE(v.RemoveTool(&w));
    EXPECT_EQ(v.ToolCount(), 0);
    EXPECT_EQ(v.ToolText(&w), "");
    EXPECT_EQ(v.BackColor(), 0);
    EXPECT_EQ(v.ForeColor(), 0);
    EXPECT_EQ(v.MaxTipWidth(), 0);
    EXPECT_EQ(v.Margin(0), 0);
    EXPECT_EQ(v.DelayTime(2), 0);
    EXPECT_EQ(v.hwnd(), nullptr);
    // Both setters run before Create and are dropped: afterwards the width reads -1, not 200, and
    // there are still no tools.
    v.setMaxTipWidth(200);
    v.setToolText(&w, QStringLiteral("y"));
    EXPECT_TRUE(v.Create(&w));
    EXPECT_EQ(v.MaxTipWidth(), -1);
    EXPECT_EQ(v.ToolCount(), 0);
}

// Both controls are children of the form, which owns them. Deleting a by hand is allowed because
// Qt then takes it off the form's child list, so resetting the form later deletes only b.
TEST(Työkaluvihje, ToolsAndTheirTexts) {
    cTooltip v;
    auto lomake = std::make_unique<QWidget>();
    auto* a = new QWidget(lomake.get());
    auto* b = new QWidget(lomake.get());
    ASSERT_TRUE(v.Create(lomake.get()));
    QWidget* ikkuna = v.hwnd();
    ASSERT_NE(ikkuna, nullptr);
    EXPECT_TRUE(v.Create(nullptr)); // a second call makes nothing new
    EXPECT_EQ(v.hwnd(), ikkuna);

    EXPECT_TRUE(v.AddTool(a, QString()));
    // A control can be added once. The refused call also leaves the first text alone, so the text
    // read below is still empty and not "taas".
    EXPECT_FALSE(v.AddTool(a, QStringLiteral("taas")));
    EXPECT_FALSE(v.AddTool(nullptr, QString()));
    EXPECT_EQ(v.ToolCount(), 1);
    EXPECT_EQ(v.ToolText(a), "");
    // A control that is not a tool is ignored.
    v.setToolText(b, QStringLiteral("ei työkalu"));
    EXPECT_EQ(v.ToolText(b), "");
    EXPECT_FALSE(v.RemoveTool(b));
    // Texts read back whole and without anything after a NUL.
    v.setToolText(a, QString(30, u'x'));
    // This text of 10 characters replaces one of 30, so any remainder of the longer text would
    // show when it is read back.
    v.setToolText(a, QStringLiteral("kymmenen.."));
    EXPECT_EQ(v.ToolText(a), "kymmenen..");
    v.setToolText(a, QStringLiteral("ennen") + QChar(0) + QStringLiteral("jälkeen"));
    EXPECT_EQ(v.ToolText(a), "ennen");
    EXPECT_TRUE(v.AddTool(b, QStringLiteral("bee")));
    EXPECT_EQ(v.ToolCount(), 2);
    // A destroyed control stops being a tool by itself.
    delete a;
    EXPECT_EQ(v.ToolCount(), 1);
    EXPECT_TRUE(v.RemoveTool(b));
    EXPECT_EQ(v.ToolCount(), 0);
    // The balloon belongs to no form: it outlives the one it was made for.
    lomake.reset();
    EXPECT_EQ(v.hwnd(), ikkuna);
    EXPECT_EQ(ikkuna->parent(), nullptr);
}

TEST(Työkaluvihje, SettingsOfTheWindow) {
    cTooltip v;
    QWidget w;
    v.Create(&w);
    // Pairs of the width set and the width read back. Zero and negative widths both read as -1,
    // the value a new window has, while 1 is kept as it is.
    struct {
        std::int16_t asetettu, luettu;
    } leveydet[] = {{300, 300}, {0, -1}, {-5, -1}, {1, 1}};
    for (const auto& l : leveydet) {
        v.setMaxTipWidth(l.asetettu);
        EXPECT_EQ(v.MaxTipWidth(), l.luettu) << l.asetettu;
    }
    for (int sivu = 0; sivu < 4; ++sivu)
        v.setMargin(sivu, 10 + sivu);
    // Sides run from 0 to 3. Setting side 4 or -1 must not spill into a neighbour, so the four
    // margins still read 10 to 13, and reading side 4 gives 0.
    v.setMargin(4, 99);
    v.setMargin(-1, 99);
    for (int sivu = 0; sivu < 4; ++sivu)
        EXPECT_EQ(v.Margin(sivu), 10 + sivu);
    EXPECT_EQ(v.Margin(4), 0);
    v.setBackColor(0x123456);
    v.setForeColor(0x0000FF);
    EXPECT_EQ(v.BackColor(), 0x123456);
    EXPECT_EQ(v.ForeColor(), 0x0000FF);
    v.setDelayTime(2, 5000);
    v.setDelayTime(3 + 4, 250); // the kind is taken And 3
    EXPECT_EQ(v.DelayTime(2), 5000);
    EXPECT_EQ(v.DelayTime(3), 250);
    // Kind 0 sets the other three from one value, replacing the 5000 and 250 above: 100 gives kind
    // 3 the value itself, kind 2 ten times it (1000) and kind 1 a fifth of it (20).
    v.setDelayTime(0, 100);
    EXPECT_EQ(v.DelayTime(3), 100);
    EXPECT_EQ(v.DelayTime(2), 1000);
    EXPECT_EQ(v.DelayTime(1), 20);
}

TEST(Työkaluvihje, ATipShowsWhileThePointerRestsAndItsTextIsNotEmpty) {
    // Declared before the tooltip, so it is destroyed after it and the virtual clock lasts as long
    // as the tooltip does.
    testing_support::VirtualTime aika;
    cTooltip v;
    QWidget lomake;
    lomake.resize(300, 200);
    auto* nappi = new QWidget(&lomake);
    nappi->setGeometry(10, 10, 100, 50);
    lomake.show();
    v.Create(&lomake);
    v.AddTool(nappi, QString());
    // The points are local, window and global. Local (5, 5) plus the button's offset (10, 10)
    // gives (15, 15) in the form.
    QEnterEvent tulo(QPointF(5, 5), QPointF(15, 15), QPointF(115, 115));
    QCoreApplication::sendEvent(nappi, &tulo);
    aika.advance(1000);
    EXPECT_FALSE(v.Näkyvissä()); // an empty text shows nothing
    // The pointer is already over the button, so no new Enter is needed. The wait counts from this
    // call, not from the 1000 ms already gone: nothing at 499, shown at 500.
    v.setToolText(nappi, QStringLiteral("Sanakirja"));
    aika.advance(499);
    EXPECT_FALSE(v.Näkyvissä());
    aika.advance(1);
    EXPECT_TRUE(v.Näkyvissä());
    EXPECT_EQ(v.Näkyvä_teksti(), "Sanakirja");
    // Emptying the text hides the tip without any time passing, and the next text has to wait its
    // 500 ms again.
    v.setToolText(nappi, QString());
    EXPECT_FALSE(v.Näkyvissä());
    v.setToolText(nappi, QStringLiteral("uudelleen"));
    aika.advance(500);
    EXPECT_TRUE(v.Näkyvissä());
    QEvent lähtö(QEvent::Leave);
    QCoreApplication::sendEvent(nappi, &lähtö);
    EXPECT_FALSE(v.Näkyvissä());
    // A tool destroyed while its tip shows takes the tip with it.
    QCoreApplication::sendEvent(nappi, &tulo);
    aika.advance(500);
    EXPECT_TRUE(v.Näkyvissä());
    delete nappi;
    EXPECT_FALSE(v.Näkyvissä());
    // Runs the clock far past the delays after the button is gone, so a timer still holding the
    // deleted widget would fire here.
    aika.advance(10000);
}

// A pop-up menu opened over a tool (the hit game's label menu) is not
// covered by the tool's balloon while it is open.
TEST(Työkaluvihje, NoTipOverAnOpenPopUpMenu) {
    testing_support::VirtualTime aika;
    cTooltip v;
    QWidget lomake;
    lomake.resize(300, 200);
    auto* nappi = new QWidget(&lomake);
    nappi->setGeometry(10, 10, 100, 50);
    lomake.show();
    v.Create(&lomake);
    v.AddTool(nappi, QStringLiteral("Sanakirja"));
    QMenu valikko;
    valikko.addAction(QStringLiteral("Kuuntele"));
    // popup returns at once, unlike exec, so the test can go on while the menu is open.
    valikko.popup(QPoint(20, 20));
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QEnterEvent tulo(QPointF(5, 5), QPointF(15, 15), QPointF(115, 115));
    QCoreApplication::sendEvent(nappi, &tulo);
    aika.advance(1000);
    EXPECT_FALSE(v.Näkyvissä());
    valikko.close();
    // The wait is started afresh with a second Enter once the menu has closed; the test does not
    // rely on the first one bringing up the tip.
    QCoreApplication::sendEvent(nappi, &tulo);
    aika.advance(1000);
    EXPECT_TRUE(v.Näkyvissä());
}
