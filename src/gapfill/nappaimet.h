#pragma once
// Typing in a gap: the key-down and key-press handlers of the exercise text
// and the rules they apply, each rule a plain function of the key and the
// state. Characters go only into the active gap, the caret and every
// deletion stay inside it, and Enter checks or confirms. The handlers, which
// work on the running exercise, are Aukkoharjoitus's (aukkoharjoitus.h).
#include <QString>

#include <cstdint>
#include <optional>

namespace gapfill {

// Keys the text never acts on: Ctrl+Z, Ctrl+X, Ctrl+V, Shift+Insert and K
// with Ctrl or Alt.
bool Niellään_näppäin(int näppäin, int vaihto);
// The code of the special character a Ctrl key types (ß, ç/Ç, œ/Œ), 0 for none.
int Erikoismerkin_koodi(int näppäin, int vaihto, bool caps_lock);
// Character codes the key-press handler takes.
bool Hyväksytty_merkkikoodi(int koodi);
// An arrow key that must not move the caret: Up and Down always, Left at the
// gap's inside start, Right at its inside end.
bool Nuoli_estetään(int näppäin, int kohdistin, int valinta, int aukon_alku, int aukon_loppu);

// The characters Backspace or Delete removes, and where the caret ends.
struct Poisto {
    int alku = 0;
    int määrä = 0;
    int kohdistin = 0;
    bool operator==(const Poisto&) const = default;
};
// Never reaches the gap's first or last character; nothing when the caret
// stands at the inside start (Backspace) or end (Delete) or the gap's text
// is shorter than two characters, unless Backspace has a selection.
std::optional<Poisto> Poistettava_alue(bool askelpalautin, int kohdistin, int valinta,
                                       int aukon_alku, int aukon_loppu, int tekstin_pituus);
// The range a typed character replaces: the placeholder after the caret
// while only placeholders follow it, the learner's selection, or nothing
// (insert at the caret); always inside the gap.
struct Korvattava {
    int alku = 0;
    int määrä = 0;
    bool operator==(const Korvattava&) const = default;
};
Korvattava Kirjoitettava_alue(int kohdistin, int valinta, int aukon_alku, int aukon_loppu,
                              const QString& teksti);
// Home and End inside the gap: the new caret and selection length.
struct Valinta {
    int alku = 0;
    int pituus = 0;
    bool operator==(const Valinta&) const = default;
};
Valinta Koti_tai_loppu(int näppäin, int vaihto, int kohdistin, int aukon_alku, int aukon_loppu);

} // namespace gapfill
