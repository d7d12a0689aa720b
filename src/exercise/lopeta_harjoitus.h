#pragma once
// The end of an exercise: the result goes into the learner's record and is saved.
#include "startup/liitanta.h"

namespace exercise {

// The final feedback; the feedback window implements it.
class Loppupalautteen_näyttäjä_t {
  public:
    virtual ~Loppupalautteen_näyttäjä_t() = default;
    // Shows it (the argument -1: shown on leaving the exercise).
    virtual void Näytä_loppupalaute(int tila) = 0;
};
extern startup::Liitäntä<Loppupalautteen_näyttäjä_t> Loppupalautteen_näyttäjä;

// Stores the running exercise's result, clears the running exercise and saves.
void Lopeta_harjoitus();

} // namespace exercise
