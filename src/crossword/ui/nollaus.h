#pragma once

namespace crossword {

// The crossword subsystem's complete reset: the word list and the exercise number.
void Nollaa_kaikki();

} // namespace crossword
