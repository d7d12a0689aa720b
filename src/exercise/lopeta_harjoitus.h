#pragma once
// The end of an exercise: the result goes into the learner's record and is saved.

namespace exercise {

struct Harjoitusajo;

// The final feedback; the feedback window implements it.
class Loppupalautteen_näyttäjä_t {
  public:
    virtual ~Loppupalautteen_näyttäjä_t() = default;
    // Shows it (the argument -1: shown on leaving the exercise).
    virtual void Näytä_loppupalaute(int tila) = 0;
};

// Stores the run's result, clears its descriptor and saves.
void Lopeta_harjoitus(Harjoitusajo& ajo);

} // namespace exercise
