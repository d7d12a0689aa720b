#pragma once
// Pop-up menus as a tree of entries that keep their caption, visibility,
// enabled and checked state and Tag from one opening to the next. A window
// prepares the entries and opens the menu; the installed presenter shows it
// (a QMenu) and the chosen entry's command runs before the opening returns.
// Tests install a presenter that picks an entry without a menu on screen.
#include <QPoint>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace platform {

class PopupEntry;
using PopupCommand = std::function<void(PopupEntry&)>;

// A wrong entry name or index, or unloading an element that cannot go.
class PopupMenuError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

class PopupEntry {
  public:
    PopupEntry(QString name, int index, QString caption, PopupCommand command);
    PopupEntry(const PopupEntry&) = delete;
    PopupEntry& operator=(const PopupEntry&) = delete;

    // The caption "-" makes a separator; "&" marks the access key ("&&" a plain "&").
    QString caption;
    bool visible = true;
    bool enabled = true;
    bool checked = false;
    QString tag;
    // Runs when the entry is chosen; an entry array shares one command.
    PopupCommand command;

    const QString& name() const { return name_; }
    // The element number in an entry array, -1 for a single entry.
    int index() const { return index_; }
    PopupEntry* parent() const { return parent_; }
    const std::vector<std::unique_ptr<PopupEntry>>& children() const { return children_; }
    bool isSeparator() const { return caption == QLatin1String("-"); }
    bool isSubmenu() const { return !children_.empty(); }
    // The caption as shown, without the access-key marks.
    QString plainCaption() const;

    // Building: a command entry or sub-menu, a separator, or element 0 of an
    // entry array. Names are unique in the whole menu.
    PopupEntry& add(const QString& name, const QString& caption, PopupCommand command = {});
    PopupEntry& addSeparator(const QString& name);
    PopupEntry& addArray(const QString& name, const QString& caption, PopupCommand command = {});

  private:
    friend class PopupMenu;
    PopupEntry& insert(std::unique_ptr<PopupEntry> e, std::size_t at);
    PopupEntry* root();

    QString name_;
    int index_;
    PopupEntry* parent_ = nullptr;
    std::vector<std::unique_ptr<PopupEntry>> children_;
};

class PopupMenu : public PopupEntry {
  public:
    explicit PopupMenu(const QString& name = QString(), const QString& caption = QString());

    // Runs before the presenter shows the menu, so that it is refreshed for
    // every opening.
    std::function<void(PopupMenu&)> opening;

    // Finds an entry anywhere in the menu by name (and element number for an
    // entry array); nullptr when there is none.
    PopupEntry* find(const QString& name, int index = -1);
    // The same, but a missing entry is an error.
    PopupEntry& entry(const QString& name, int index = -1);
    // The first entry whose Tag is the given text, depth first; nullptr when none.
    PopupEntry* findByTag(const QString& tag);
    // Follows captions as the user reads them (without access-key marks),
    // through visible sub-menus; nullptr when the path is not on the menu.
    PopupEntry* findByPath(const QStringList& captions);

    // Entry arrays: loads element `index` (above 0) as a copy of element 0's
    // caption, Tag, states and command, placed after the array's other
    // elements; unloads an element above 0. Elements lie in one sub-menu.
    PopupEntry& load(const QString& name, int index);
    void unload(const QString& name, int index);
    // Unloads every element above 0 of the array, from the highest down.
    void unloadAbove0(const QString& name);
    // The loaded element numbers of an array, in order.
    std::vector<int> elements(const QString& name);

    // Whether the entry would be on screen and can be chosen: every entry on
    // its path visible and enabled, not a separator and not a sub-menu.
    static bool canChoose(const PopupEntry& e);
    // Runs the entry's command when it can be chosen; true when it ran.
    bool fire(PopupEntry& e);

    // Shows the menu at a point of the screen (the pointer when none is
    // given) through the installed presenter; the chosen entry's command
    // runs before it returns. True when an entry was chosen; false when the
    // menu was dismissed or has no visible entry.
    bool popup();
    bool popup(QPoint globalPos);

    // The visible entries as lines: a sub-menu's entries are indented by two
    // blanks, a separator is "-", a disabled entry ends with " [off]" and a
    // checked one with " [x]".
    QStringList visibleLines() const;
};

// Shows a menu and returns the entry the user chose, nullptr for none.
class PopupPresenter {
  public:
    virtual ~PopupPresenter() = default;
    virtual PopupEntry* choose(PopupMenu& menu, QPoint globalPos) = 0;
};

// Installs a presenter (not owned); nullptr restores the QMenu one.
void setPopupPresenter(PopupPresenter* presenter);
PopupPresenter& popupPresenter();

// A presenter for tests: records every opening and answers from a script of
// caption paths (an empty path, or an empty script, dismisses the menu).
class ScriptedPopups : public PopupPresenter {
  public:
    struct Opening {
        QString menu; // the menu's name
        QPoint at;
        QStringList lines; // visibleLines() at the opening
    };
    ScriptedPopups() { setPopupPresenter(this); }
    ~ScriptedPopups() override { setPopupPresenter(nullptr); }
    PopupEntry* choose(PopupMenu& menu, QPoint globalPos) override;
    // A path that is not on the menu when it opens is an error.
    void pick(const QStringList& path) { script.push_back(path); }
    std::vector<Opening> openings;
    std::deque<QStringList> script;
};

} // namespace platform
