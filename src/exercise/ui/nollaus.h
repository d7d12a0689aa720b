#pragma once
// The complete reset of the exercise windows' shared parts.
namespace exercise::ui {

// The modal screens' locking and the word and picture helpers back to their
// start (the contracts stay installed).
void Nollaa_kaikki();

} // namespace exercise::ui
