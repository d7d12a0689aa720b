/*
 * Keeps a pop-up menu as a tree of named entries, shows it through a replaceable presenter and
 * runs the command of the entry chosen. Each entry owns its children and points back to its
 * parent, and the menu itself is the root. Plain entries have index -1; an array starts with
 * element 0, from which load makes further elements. popup calls the opening hook, lets the
 * presenter choose an entry and passes it to fire, which checks again that it can be chosen.
 */
#include "platform/popup_menu.h"

#include <QAction>
#include <QCursor>
#include <QHash>
#include <QMenu>

#include <algorithm>

namespace platform {
namespace {

// Names an entry for error messages: a plain one by its name, an array element as name(2).
QString describe(const QString& name, int index) {
    return index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index);
}

// Searches depth first in menu order, each child before its own children; the entry passed in is
// not compared.
PopupEntry* findIn(PopupEntry& e, const QString& name, int index) {
    for (const auto& c : e.children()) {
        if (c->name() == name && c->index() == index) return c.get();
        if (PopupEntry* f = findIn(*c, name, index)) return f;
    }
    return nullptr;
}

// Ignores the index, so an array's name counts as used whichever elements are loaded.
bool nameUsed(PopupEntry& e, const QString& name) {
    for (const auto& c : e.children())
        if (c->name() == name || nameUsed(*c, name)) return true;
    return false;
}

// Entries that share a tag give the first one in menu order.
PopupEntry* findTagIn(PopupEntry& e, const QString& tag) {
    for (const auto& c : e.children()) {
        if (c->tag == tag) return c.get();
        if (PopupEntry* f = findTagIn(*c, tag)) return f;
    }
    return nullptr;
}

// Writes one line per visible entry, two spaces deeper for each submenu level; a hidden submenu
// hides all below it. A disabled and checked "&Open" one level down becomes "  Open [off] [x]".
void linesOf(const PopupEntry& e, const QString& indent, QStringList& out) {
    for (const auto& c : e.children()) {
        if (!c->visible) continue;
        if (c->isSeparator()) {
            out << indent + QStringLiteral("-");
            continue;
        }
        QString line = indent + c->plainCaption();
        if (!c->enabled) line += QStringLiteral(" [off]");
        if (c->checked) line += QStringLiteral(" [x]");
        out << line;
        if (c->isSubmenu()) linesOf(*c, indent + QStringLiteral("  "), out);
    }
}

bool anyVisible(const PopupEntry& e) {
    return std::any_of(e.children().begin(), e.children().end(),
                       [](const auto& c) { return c->visible; });
}

// Shows the menu as a QMenu and maps the chosen action back to its entry.
class QtPopups : public PopupPresenter {
  public:
    // The QMenu and its actions live only for this call, so the map is built anew each time. A
    // menu closed without a choice gives a null action and so a null entry.
    PopupEntry* choose(PopupMenu& menu, QPoint globalPos) override {
        QMenu qmenu;
        QHash<QAction*, PopupEntry*> entries;
        fill(qmenu, menu, entries);
        QAction* chosen = qmenu.exec(globalPos);
        return chosen ? entries.value(chosen) : nullptr;
    }

  private:
    static void fill(QMenu& qmenu, PopupEntry& e, QHash<QAction*, PopupEntry*>& entries) {
        for (const auto& c : e.children()) {
            if (!c->visible) continue;
            if (c->isSeparator()) {
                qmenu.addSeparator();
            } else if (c->isSubmenu()) {
                QMenu* sub = qmenu.addMenu(c->caption);
                sub->setEnabled(c->enabled);
                // Submenus get no place in the map; only entries that can end a choice do.
                fill(*sub, *c, entries);
            } else {
                QAction* a = qmenu.addAction(c->caption);
                a->setEnabled(c->enabled);
                // Qt shows a mark only on a checkable action. Choosing one toggles this temporary
                // action, not the entry's own checked flag, which is left to the command.
                a->setCheckable(c->checked);
                a->setChecked(c->checked);
                entries.insert(a, c.get());
            }
        }
    }
};

QtPopups qtPopups;
// Not owned; null means the QMenu presenter is used.
PopupPresenter* installedPresenter = nullptr;

} // namespace

PopupEntry::PopupEntry(QString name, int index, QString caption, PopupCommand command)
    : caption(std::move(caption)), command(std::move(command)), name_(std::move(name)),
      index_(index) {}

// Removes the mnemonic marks: "Save && E&xit" becomes "Save & Exit". A single "&" at the very end
// is dropped as well.
QString PopupEntry::plainCaption() const {
    QString out;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) out += caption[++i];
            continue;
        }
        out += caption[i];
    }
    return out;
}

PopupEntry* PopupEntry::root() {
    PopupEntry* r = this;
    while (r->parent_)
        r = r->parent_;
    return r;
}

// Takes ownership and sets the parent link that root, load and canChoose rely on. The position
// must lie within 0 to the number of children. The reference is to the entry itself, so it
// outlasts later inserts among its siblings.
PopupEntry& PopupEntry::insert(std::unique_ptr<PopupEntry> e, std::size_t at) {
    e->parent_ = this;
    auto it = children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(at), std::move(e));
    return **it;
}

PopupEntry& PopupEntry::add(const QString& name, const QString& caption, PopupCommand command) {
    // Checked from the root, so a name is unique in the whole menu and not just among its
    // siblings; find and entry depend on this.
    if (name.isEmpty() || nameUsed(*root(), name))
        throw PopupMenuError("pop-up entry name empty or used twice: " + name.toStdString());
    return insert(std::make_unique<PopupEntry>(name, -1, caption, std::move(command)),
                  children_.size());
}

PopupEntry& PopupEntry::addSeparator(const QString& name) {
    return add(name, QStringLiteral("-"));
}

// Creates element 0 only. It serves as the model for load and can't be unloaded, so the array's
// place in the menu is kept.
PopupEntry& PopupEntry::addArray(const QString& name, const QString& caption,
                                 PopupCommand command) {
    if (name.isEmpty() || nameUsed(*root(), name))
        throw PopupMenuError("pop-up entry name empty or used twice: " + name.toStdString());
    return insert(std::make_unique<PopupEntry>(name, 0, caption, std::move(command)),
                  children_.size());
}

PopupMenu::PopupMenu(const QString& name, const QString& caption)
    : PopupEntry(name, -1, caption, {}) {}

PopupEntry* PopupMenu::find(const QString& name, int index) {
    return findIn(*this, name, index);
}

PopupEntry& PopupMenu::entry(const QString& name, int index) {
    if (PopupEntry* e = find(name, index)) return *e;
    throw PopupMenuError("no pop-up entry " + describe(name, index).toStdString());
}

PopupEntry* PopupMenu::findByTag(const QString& tag) {
    return findTagIn(*this, tag);
}

// Follows plain captions down one level at a time, past hidden entries and separators, and takes
// the first match on each level. An empty path gives null instead of the menu itself, and a path
// may end at a submenu.
PopupEntry* PopupMenu::findByPath(const QStringList& captions) {
    PopupEntry* at = this;
    for (const QString& c : captions) {
        PopupEntry* next = nullptr;
        for (const auto& child : at->children())
            if (child->visible && !child->isSeparator() && child->plainCaption() == c) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return at == this ? nullptr : at;
}

// Adds an array element beside element 0 with a copy of its caption, command, flags and tag;
// children are not copied. Throws when the array does not exist, the index is not above 0 or the
// element is already loaded.
PopupEntry& PopupMenu::load(const QString& name, int index) {
    PopupEntry& first = entry(name, 0);
    if (index <= 0)
        throw PopupMenuError("pop-up element 0 cannot be loaded: " + name.toStdString());
    if (find(name, index))
        throw PopupMenuError("pop-up element already loaded: " +
                             describe(name, index).toStdString());
    PopupEntry& parent = *first.parent();
    // After the highest element below the new one, so that the array stays in order.
    std::size_t at = 0;
    // With siblings A, X(0), X(1), X(3), B, loading X(2) leaves at = 3, just before X(3). Element
    // 0 always matches, so the new element never lands before the array.
    for (std::size_t i = 0; i < parent.children().size(); ++i) {
        const PopupEntry& c = *parent.children()[i];
        if (c.name() == name && c.index() < index) at = i + 1;
    }
    auto e = std::make_unique<PopupEntry>(name, index, first.caption, first.command);
    e->visible = first.visible;
    e->enabled = first.enabled;
    e->checked = first.checked;
    e->tag = first.tag;
    return parent.insert(std::move(e), at);
}

// Destroys the element with everything under it, so pointers and references to them must not be
// used afterwards.
void PopupMenu::unload(const QString& name, int index) {
    if (index <= 0)
        throw PopupMenuError("pop-up element 0 cannot be unloaded: " + name.toStdString());
    PopupEntry& e = entry(name, index);
    auto& siblings = e.parent()->children_;
    siblings.erase(std::find_if(siblings.begin(), siblings.end(),
                                [&e](const auto& c) { return c.get() == &e; }));
}

void PopupMenu::unloadAbove0(const QString& name) {
    // The indices are copied first, because each unload changes the list of children they come
    // from.
    std::vector<int> loaded = elements(name);
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it)
        if (*it > 0) unload(name, *it);
}

std::vector<int> PopupMenu::elements(const QString& name) {
    PopupEntry& first = entry(name, 0);
    std::vector<int> out;
    for (const auto& c : first.parent()->children())
        if (c->name() == name) out.push_back(c->index());
    return out;
}

// Every entry on the way up must be visible and enabled, so an enabled entry inside a disabled
// submenu is refused. The loop stops before the root, whose own flags do not count.
bool PopupMenu::canChoose(const PopupEntry& e) {
    if (e.isSeparator() || e.isSubmenu() || !e.parent()) return false;
    for (const PopupEntry* p = &e; p->parent(); p = p->parent())
        if (!p->visible || !p->enabled) return false;
    return true;
}

// Returns true for an entry that can be chosen even when it has no command. The entry may be gone
// once the command returns, so it is not used after that.
bool PopupMenu::fire(PopupEntry& e) {
    if (!canChoose(e)) return false;
    // A copy, so that a command that unloads its own entry keeps running.
    const PopupCommand command = e.command;
    if (command) command(e);
    return true;
}

bool PopupMenu::popup() {
    return popup(QCursor::pos());
}

bool PopupMenu::popup(QPoint globalPos) {
    // Runs before the visibility test, so the hook can still load, hide or enable entries for this
    // opening. If it leaves nothing visible at the top level, no menu is shown.
    if (opening) opening(*this);
    if (!anyVisible(*this)) return false;
    PopupEntry* chosen = popupPresenter().choose(*this, globalPos);
    return chosen && fire(*chosen);
}

QStringList PopupMenu::visibleLines() const {
    QStringList out;
    linesOf(*this, QString(), out);
    return out;
}

// The presenter must stay alive until another one or null is set here.
void setPopupPresenter(PopupPresenter* presenter) {
    installedPresenter = presenter;
}

PopupPresenter& popupPresenter() {
    return installedPresenter ? *installedPresenter : qtPopups;
}

// Plays the next scripted choice in place of a user. The opening is recorded first, even when
// nothing is chosen; an empty script or an empty path stands for a menu closed without a choice. A
// path that is hidden, disabled or absent throws, after its step has been taken off the script.
PopupEntry* ScriptedPopups::choose(PopupMenu& menu, QPoint globalPos) {
    openings.push_back({menu.name(), globalPos, menu.visibleLines()});
    if (script.empty()) return nullptr;
    const QStringList path = script.front();
    script.pop_front();
    if (path.isEmpty()) return nullptr;
    PopupEntry* e = menu.findByPath(path);
    if (!e || !PopupMenu::canChoose(*e))
        throw PopupMenuError("not on the menu: " + path.join(QLatin1Char('/')).toStdString());
    return e;
}

} // namespace platform
