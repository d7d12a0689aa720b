#pragma once
// The sound players made ready while an exercise window waits for its
// learner. Made on the first sound instead, they would hold up the key or
// click that plays it (the first right answer) for tens of milliseconds, while
// the media framework and its plugins load.

class QWidget;

namespace exercise::ui {

// Once the window has been painted for the first time, and only when sounds
// are on, has the sound device make its players ready (nothing is heard).
// Later shows of the same window add nothing.
void Valmistele_äänet_piirrettyä(QWidget& ikkuna);

} // namespace exercise::ui
