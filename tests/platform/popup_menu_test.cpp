// Pop-up menus: entries that keep their state between openings, entry arrays,
// choosing through a scripted presenter and through a real QMenu.
#include "platform/popup_menu.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

using namespace platform;

namespace {

// A word menu like the exercise windows build: commands, a sub-menu holding
// an entry array, and an entry that is never shown by default.
class PopupMenuTest : public ::testing::Test {
  protected:
    PopupMenu menu{QStringLiteral("mnuSana"), QStringLiteral("Sana")};
    // What the commands did, in order. Each entry's command writes here, so an empty list proves
    // that nothing ran.
    std::vector<QString> ran;

    void SetUp() override {
        // One command serves all entries and tells them apart by the entry it is given. A plain
        // entry has a negative index and logs its name; an array element logs name, index and tag,
        // such as "Aihe(2) id=3".
        auto log = [this](PopupEntry& e) {
            ran.push_back(
                e.index() < 0
                    ? e.name()
                    : QStringLiteral("%1(%2) %3").arg(e.name()).arg(e.index()).arg(e.tag));
        };
        menu.add(QStringLiteral("Kuuntele"), QStringLiteral("&Kuuntele sana(t)"), log);
        // add returns the new entry by reference, so it can be hidden in the same statement.
        menu.add(QStringLiteral("Lause"), QStringLiteral("Kuuntele &lause"), log).visible = false;
        menu.add(QStringLiteral("Sanakirja"), QStringLiteral("&Sanakirja"), log);
        PopupEntry& sub = menu.add(QStringLiteral("Aiheet"), QStringLiteral("Syntar&oaiheet"));
        // Creates the array with element 0 only. That element is the pattern for those loaded
        // later, which also get its command and its place in the sub-menu.
        sub.addArray(QStringLiteral("Aihe"), QStringLiteral("synto1"), log);
        menu.addSeparator(QStringLiteral("Viiva"));
        menu.add(QStringLiteral("Apu"), QStringLiteral("&Apunäyttö"), log);
    }

    // Refills the topic array the way the windows do before each opening.
    void fillTopics(const std::vector<std::pair<QString, QString>>& topics) {
        // Must come first: loading an index that is still there from the previous opening throws.
        menu.unloadAbove0(QStringLiteral("Aihe"));
        for (int c = 0; c < int(topics.size()); ++c) {
            // Element 0 is always there and is only rewritten. It is filled before the others are
            // loaded, because each load copies its present caption and tag.
            PopupEntry& e = c == 0 ? menu.entry(QStringLiteral("Aihe"), 0)
                                   : menu.load(QStringLiteral("Aihe"), c);
            // An empty pair leaves the element as it is: element 0 keeps its text from the last
            // opening, a loaded one what it has just copied from element 0.
            if (topics[c].first.isEmpty()) continue;
            e.caption = topics[c].first;
            e.tag = topics[c].second;
        }
    }
};

} // namespace

TEST_F(PopupMenuTest, VisibleEntriesShowAsLinesWithSubmenusIndented) {
    menu.entry(QStringLiteral("Sanakirja")).enabled = false;
    menu.entry(QStringLiteral("Kuuntele")).checked = true;
    // The lines show captions without their & marks, "[x]" for checked, "[off]" for disabled and
    // two spaces before a sub-menu's entries. The hidden entry has no line at all.
    EXPECT_EQ(menu.visibleLines(), (QStringList{"Kuuntele sana(t) [x]", "Sanakirja [off]",
                                                "Syntaroaiheet", "  synto1", "-", "Apunäyttö"}));
}

TEST_F(PopupMenuTest, StatesPersistFromOneOpeningToTheNext) {
    // While this object lives, popup goes to it instead of a real menu, and it records place, menu
    // name and visible lines of each opening. With no pick waiting, an opening counts as
    // dismissed.
    ScriptedPopups popups;
    // Hidden once, an entry stays hidden in every later opening until shown again.
    menu.entry(QStringLiteral("Kuuntele")).visible = false;
    menu.popup(QPoint(10, 20));
    menu.popup(QPoint(30, 40));
    ASSERT_EQ(popups.openings.size(), 2u);
    EXPECT_EQ(popups.openings[1].at, QPoint(30, 40));
    EXPECT_EQ(popups.openings[0].lines, popups.openings[1].lines);
    EXPECT_FALSE(popups.openings[1].lines.contains(QStringLiteral("Kuuntele sana(t)")));
    EXPECT_EQ(popups.openings[1].menu, QStringLiteral("mnuSana"));
}

TEST_F(PopupMenuTest, LoadedElementsCopyElementZeroAndStayInIndexOrder) {
    PopupEntry& first = menu.entry(QStringLiteral("Aihe"), 0);
    first.tag = QStringLiteral("k0");
    first.enabled = false;
    // Loaded out of order and with a gap at 2: the order follows the index, not the time of
    // loading, and indexes need not be consecutive.
    menu.load(QStringLiteral("Aihe"), 3);
    menu.load(QStringLiteral("Aihe"), 1);
    const PopupEntry& third = menu.entry(QStringLiteral("Aihe"), 3);
    EXPECT_EQ(third.caption, QStringLiteral("synto1"));
    EXPECT_EQ(third.tag, QStringLiteral("k0"));
    EXPECT_FALSE(third.enabled);
    // The reference to element 0 was taken before both loads and is still used here, so loading
    // may not move existing entries in memory.
    EXPECT_EQ(third.parent(), first.parent());
    EXPECT_EQ(menu.elements(QStringLiteral("Aihe")), (std::vector<int>{0, 1, 3}));

    menu.unloadAbove0(QStringLiteral("Aihe"));
    EXPECT_EQ(menu.elements(QStringLiteral("Aihe")), (std::vector<int>{0}));
}

TEST_F(PopupMenuTest, TopicEntriesRefilledPerOpeningKeepElementZerosLastCaption) {
    ScriptedPopups popups;
    // The callback runs inside popup before the lines are gathered, so an opening already shows
    // what it fills in, and the picks are matched against that.
    menu.opening = [this](PopupMenu&) {
        fillTopics({{"Sijamuodot", "id=1"}, {"", ""}, {"Verbit", "id=3"}});
    };
    // A pick is a path of captions, from the sub-menu down to the entry. The chosen one is element
    // 2, so its command logs index 2 and the tag from the third pair.
    popups.pick({"Syntaroaiheet", "Verbit"});
    EXPECT_TRUE(menu.popup(QPoint()));
    // Element 1 was loaded after element 0 took its topic, and its own pair is
    // empty: it shows element 0's topic again.
    ASSERT_EQ(popups.openings.size(), 1u);
    EXPECT_EQ(popups.openings[0].lines,
              (QStringList{"Kuuntele sana(t)", "Sanakirja", "Syntaroaiheet", "  Sijamuodot",
                           "  Sijamuodot", "  Verbit", "-", "Apunäyttö"}));
    EXPECT_EQ(ran, (std::vector<QString>{"Aihe(2) id=3"}));

    // An item without topics leaves element 0 as the previous opening left it.
    menu.opening = [this](PopupMenu&) { fillTopics({{"", ""}}); };
    menu.popup(QPoint());
    ASSERT_EQ(popups.openings.size(), 2u);
    EXPECT_EQ(popups.openings[1].lines.mid(2, 2), (QStringList{"Syntaroaiheet", "  Sijamuodot"}));
}

TEST_F(PopupMenuTest, ChoosingRunsOnlyWhatTheUserCouldReach) {
    struct Case {
        const char* what;
        std::function<void(PopupMenu&)> prepare;
        QString entry;
        bool runs;
    };
    // An entry can be run only if it and the sub-menu holding it are both visible and enabled. The
    // switches are set on the parent in two cases, while the entry's own stay on.
    const std::vector<Case> cases = {
        {"shown and enabled", [](PopupMenu&) {}, "Sanakirja", true},
        {"hidden entry", [](PopupMenu& m) { m.entry("Sanakirja").visible = false; }, "Sanakirja",
         false},
        {"disabled entry", [](PopupMenu& m) { m.entry("Sanakirja").enabled = false; }, "Sanakirja",
         false},
        {"in a hidden sub-menu", [](PopupMenu& m) { m.entry("Aiheet").visible = false; }, "Aihe",
         false},
        {"in a disabled sub-menu", [](PopupMenu& m) { m.entry("Aiheet").enabled = false; }, "Aihe",
         false},
        {"a sub-menu itself", [](PopupMenu&) {}, "Aiheet", false},
        {"a separator", [](PopupMenu&) {}, "Viiva", false},
    };
    for (const Case& c : cases) {
        // Each case builds its own menu, so that what one switches off does not carry over to the
        // next.
        PopupMenu m(QStringLiteral("m"));
        int runs = 0;
        auto count = [&runs](PopupEntry&) { ++runs; };
        m.add("Sanakirja", "&Sanakirja", count);
        m.add("Aiheet", "Aiheet").addArray("Aihe", "synto1", count);
        // The separator is given a command on purpose: it must stay unused because of the kind of
        // entry, not for lack of something to run.
        m.addSeparator("Viiva").command = count;
        c.prepare(m);
        PopupEntry& e = c.entry == "Aihe" ? m.entry(c.entry, 0) : m.entry(c.entry);
        // fire reports whether the command ran, and the counter checks that the report is true.
        EXPECT_EQ(m.fire(e), c.runs) << c.what;
        EXPECT_EQ(runs, c.runs ? 1 : 0) << c.what;
    }
}

TEST_F(PopupMenuTest, ScriptedPicksFindEntriesByTheCaptionsShown) {
    ScriptedPopups popups;
    // Each call to pick queues the answer for one opening, and they are used up in order: the
    // first opening chooses, the second is dismissed by its empty path, and the third finds the
    // queue empty.
    popups.pick({"Apunäyttö"});
    popups.pick({});
    EXPECT_TRUE(menu.popup(QPoint()));
    EXPECT_FALSE(menu.popup(QPoint())) << "an empty pick dismisses the menu";
    EXPECT_FALSE(menu.popup(QPoint())) << "so does an empty script";
    EXPECT_EQ(ran, (std::vector<QString>{"Apu"}));

    // A test cannot choose what the user could not see.
    popups.pick({"Kuuntele lause"});
    // A path that matches no visible line throws instead of counting as dismissed, so a wrong
    // caption in a test cannot pass unnoticed. No command runs.
    EXPECT_THROW(menu.popup(QPoint()), PopupMenuError);
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(PopupMenuTest, EntriesAreFoundByNameTagAndPath) {
    menu.entry(QStringLiteral("Sanakirja")).tag = QStringLiteral("Haus");
    menu.load(QStringLiteral("Aihe"), 1).tag = QStringLiteral("id=7");
    EXPECT_EQ(menu.findByTag(QStringLiteral("id=7")), menu.find(QStringLiteral("Aihe"), 1));
    const PopupEntry* talo = menu.findByTag(QStringLiteral("Haus"));
    ASSERT_NE(talo, nullptr);
    EXPECT_EQ(talo->name(), QStringLiteral("Sanakirja"));
    // Elements 0 and 1 both read "synto1" here, as the loaded one copied the caption, and the path
    // gives the first of them.
    EXPECT_EQ(menu.findByPath({"Syntaroaiheet", "synto1"}), menu.find(QStringLiteral("Aihe"), 0));
    EXPECT_EQ(menu.findByPath({"Kuuntele lause"}), nullptr) << "hidden";
    EXPECT_EQ(menu.findByPath({"Syntar&oaiheet"}), nullptr) << "captions as shown";
    // find answers a missing entry with null, whereas entry throws, so entry suits names that must
    // exist.
    EXPECT_EQ(menu.find(QStringLiteral("Aihe"), 5), nullptr);
    EXPECT_THROW(menu.entry(QStringLiteral("Ei")), PopupMenuError);
}

TEST_F(PopupMenuTest, WrongBuildingAndArrayUseIsRefused) {
    // A name may be used once in the whole menu. The next check shows that this holds inside a
    // sub-menu too, and against the name of an array.
    EXPECT_THROW(menu.add(QStringLiteral("Apu"), QStringLiteral("x")), PopupMenuError);
    EXPECT_THROW(menu.entry(QStringLiteral("Aiheet")).add(QStringLiteral("Aihe"), "x"),
                 PopupMenuError);
    EXPECT_THROW(menu.load(QStringLiteral("Aihe"), 0), PopupMenuError);
    menu.load(QStringLiteral("Aihe"), 1);
    EXPECT_THROW(menu.load(QStringLiteral("Aihe"), 1), PopupMenuError);
    // Element 0 can be neither loaded nor unloaded, so there is always one to copy from. Unloading
    // an index that was never loaded is refused as well.
    EXPECT_THROW(menu.unload(QStringLiteral("Aihe"), 0), PopupMenuError);
    EXPECT_THROW(menu.unload(QStringLiteral("Aihe"), 2), PopupMenuError);
    EXPECT_THROW(menu.load(QStringLiteral("Apu"), 1), PopupMenuError) << "not an array";
}

TEST_F(PopupMenuTest, MenuWithNothingVisibleIsNotShown) {
    ScriptedPopups popups;
    // Hiding the top level is enough: the sub-menu's element keeps its own visible flag but cannot
    // be reached. popup then returns false without calling the presenter, so no opening is
    // recorded.
    for (const auto& c : menu.children())
        c->visible = false;
    EXPECT_FALSE(menu.popup(QPoint()));
    EXPECT_TRUE(popups.openings.empty());
}

TEST_F(PopupMenuTest, CommandMayUnloadItsOwnEntry) {
    // The windows unload the loaded topic entries once the menu has done its work.
    ScriptedPopups popups;
    menu.load(QStringLiteral("Aihe"), 1).caption = QStringLiteral("Verbit");
    menu.entry(QStringLiteral("Aihe"), 1).command = [this](PopupEntry& e) {
        // The caption is copied before the unload, because that destroys the entry e refers to.
        // For the same reason popup may not touch the chosen entry after its command has run.
        const QString tag = e.caption;
        menu.unloadAbove0(QStringLiteral("Aihe"));
        ran.push_back(tag);
    };
    popups.pick({"Syntaroaiheet", "Verbit"});
    EXPECT_TRUE(menu.popup(QPoint()));
    EXPECT_EQ(ran, (std::vector<QString>{"Verbit"}));
    EXPECT_EQ(menu.elements(QStringLiteral("Aihe")), (std::vector<int>{0}));
}

TEST_F(PopupMenuTest, QtMenuShowsTheVisibleEntriesAndReturnsTheChosenOne) {
    menu.entry(QStringLiteral("Sanakirja")).enabled = false;
    QStringList shown;
    bool disabledShownOff = false;
    // The menu runs its own loop; the user's keys are given from inside it.
    QTimer::singleShot(0, [&] {
        auto* qmenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(qmenu, nullptr);
        for (QAction* a : qmenu->actions()) {
            shown << (a->isSeparator() ? QStringLiteral("-") : a->text());
            if (a->text() == QStringLiteral("&Sanakirja")) disabledShownOff = !a->isEnabled();
        }
        // Down to the first entry, past the disabled one to the sub-menu, and
        // past it and the separator to the last entry.
        QTest::keyClick(qmenu, Qt::Key_Down);
        QTest::keyClick(qmenu, Qt::Key_Down);
        QTest::keyClick(qmenu, Qt::Key_Down);
        QTest::keyClick(qmenu, Qt::Key_Return);
    });
    EXPECT_TRUE(menu.popup(QPoint(50, 50)));
    // Qt gets the captions with their & marks, which it needs for the access keys, unlike the
    // lines of visibleLines. Only the top level is listed, as a sub-menu's entries belong to a
    // menu of their own, and the hidden entry was not passed on.
    EXPECT_EQ(shown, (QStringList{"&Kuuntele sana(t)", "&Sanakirja", "Syntar&oaiheet", "-",
                                  "&Apunäyttö"}));
    EXPECT_TRUE(disabledShownOff);
    EXPECT_EQ(ran, (std::vector<QString>{"Apu"}));
}
