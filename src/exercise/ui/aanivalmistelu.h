#pragma once
// Work an exercise window does once it stands on the screen, ahead of the
// learner's first key or click: made on first use instead, the sound players
// would hold up the key that plays the first sound (the first right answer)
// for tens of milliseconds while the media framework and its plugins load.

#include <functional>

class QWidget;

namespace exercise::ui {

// Runs the work once, on the turn of the event loop after the window's first
// paint since this call, that is after the window has been put on the screen.
// A second call with the same name while the first waits or after it has run
// adds nothing; the work is dropped with the window.
void Piirron_jälkeen(QWidget& ikkuna, const char* nimi, std::function<void()> työ);

// Once the window has been painted, and only when sounds are on, has the
// sound device make its players ready (nothing is heard).
void Valmistele_äänet_piirrettyä(QWidget& ikkuna);

} // namespace exercise::ui
