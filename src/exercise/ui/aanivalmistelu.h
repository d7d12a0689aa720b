#pragma once
// Work an exercise window does once it stands on the screen, ahead of the
// learner's first key or click: made on first use instead, the sound players
// would hold up the key that plays the first sound (the first right answer)
// for tens of milliseconds while the media framework and its plugins load.
// The work is done in short pieces, one per turn of the event loop, so that
// a key pressed meanwhile waits for one piece at most.

#include <functional>

class QWidget;

namespace exercise::ui {

// What a piece of work tells of itself once it has run.
enum class Jälkityön_tila {
    Valmis,  // nothing of it is left
    Jatkuu,  // another piece on a later turn
    Odottaa, // work on another thread is not finished: asked again a little later
};

// Runs the work once, on a turn of the event loop after the window's first
// paint since this call, that is after the window has been put on the screen;
// the window's pieces run in the order asked, one per turn. A second call with
// the same name while the first waits or after it has run adds nothing; the
// work is dropped with the window.
void Piirron_jälkeen(QWidget& ikkuna, const char* nimi, std::function<void()> työ);
// The same for work in pieces: called once per turn until it is done.
void Piirron_jälkeen_osissa(QWidget& ikkuna, const char* nimi, std::function<Jälkityön_tila()> osa);

// The same, ahead of the work asked before it that waits for the same paint.
void Piirron_jälkeen_ensin(QWidget& ikkuna, const char* nimi, std::function<void()> työ);

// Moves the work asked of one window after its paint and not run yet to
// another window, where it waits for that window's next paint: the window a
// learner's input opens is drawn before the work the window left had ahead.
void Siirrä_jälkityöt(QWidget& mistä, QWidget& minne);

// Whether work asked of the window after its paint is still to be done.
bool Jälkitöitä_jäljellä(const QWidget& ikkuna);
// The longest single piece run for any window since the program started or
// the last reset, in nanoseconds: what a key pressed meanwhile may have waited.
long long Pisin_jälkityön_osa_ns(bool nollaa = false);

// Once the window has been painted, and only when sounds are on, has a
// worker of the program's pool load the media framework the sound players
// are made of, and the players made after it (nothing is heard): the
// program's device makes them on their own thread, so nothing of it is left
// to the window; a device that makes them on this thread does it a short
// step per turn. Players made already, at the menu, leave nothing to do.
void Valmistele_äänet_piirrettyä(QWidget& ikkuna);
// At a window where the learner chooses what comes next (the menu): the
// framework loaded by a worker, then the players made as above, steps on
// this thread only while the window is shown and `jatkuu` holds; once it no
// longer does the steps stop, and what is left is made at the first sound.
void Valmistele_äänet_odottaessa(QWidget& ikkuna, std::function<bool()> jatkuu);

// Work after the paint that opens a sound file: it runs after the steps
// that make the players, so that no piece makes them in one go (the
// program's device takes the file on the players' thread, after them).
void Äänitiedosto_piirron_jälkeen(QWidget& ikkuna, const char* nimi, std::function<void()> työ);

// Once the window has been painted, has a worker make ready memory for the
// next opening's pictures of the sizes this one asked for.
void Valmistele_taustat_piirrettyä(QWidget& ikkuna);

} // namespace exercise::ui
