#pragma once

namespace crossword {

// The crossword subsystem's complete reset: the word list, the exercise
// number and the window's pop-up presenter.
void Nollaa_kaikki();

} // namespace crossword
