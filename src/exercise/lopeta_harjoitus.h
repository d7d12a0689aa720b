#pragma once
// The end of an exercise: the result goes into the learner's record and is saved.
#include <functional>

namespace exercise {

// Shows the final feedback (the argument -1: shown on leaving); the feedback
// window installs it.
extern std::function<void(int)> Loppupalautteen_näyttäjä;

// Stores the running exercise's result, clears the running exercise and saves.
void Lopeta_harjoitus();

} // namespace exercise
