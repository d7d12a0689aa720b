#pragma once
// A window the learner's input opens over others goes before the work those
// windows asked to be done after their paint.

class QWidget;

namespace exercise::ui {

// The work every other window asked after its paint and has not run yet
// waits, while the window about to open over them stands, for that window's
// first paint after it has gone: the new window is drawn and does its own
// work first, not behind theirs.
void Lykkää_muiden_jälkityöt(const QWidget& avattava);

} // namespace exercise::ui
