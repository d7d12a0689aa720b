#pragma once
// The program's application object: the event dispatch is where an end of
// the program or an error that escaped an event handler is caught, so
// neither passes through the toolkit's event loop.
#include <QApplication>

namespace startup::ui {

class Sovellus : public QApplication {
  public:
    Sovellus(int& argc, char** argv);
    // Delivers the event. Held back while the program's end makes its event
    // loops return. An end of the program thrown by a handler starts that;
    // an error ends the program through its fatal-error path.
    bool notify(QObject* kohde, QEvent* tapahtuma) override;
};

} // namespace startup::ui
