#pragma once
// How the help windows are shown modally: the opener passes the program's
// modal show, which returns when the window has been hidden or closed.
#include <functional>

class QWidget;

namespace help::ui {

using Modaalinäyttäjä = std::function<void(QWidget&)>;

} // namespace help::ui
