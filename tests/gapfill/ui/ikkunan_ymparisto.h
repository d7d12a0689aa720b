#pragma once
// What a test of the gap-fill window installs around it: the final feedback
// and the exit's save are recorded instead of shown and written.
#include "common/fake_contracts.h"
#include "exercise/harjoitustila.h"
#include "exercise/lopeta_harjoitus.h"
#include "startup/konteksti.h"
#include "startup/liitannat.h"

#include <vector>

namespace gapfill_tests {

// The final feedback by its mode, in the order it was asked for.
class Palautteet : public exercise::Loppupalautteen_näyttäjä_t {
  public:
    void Näytä_loppupalaute(int tila) override { näytetyt.push_back(tila); }
    std::vector<int> näytetyt;
};

struct Ikkunan_ympäristö {
    Palautteet palautteet;
    testing_support::Installed<exercise::Loppupalautteen_näyttäjä_t> palautteet_asennettu{
        exercise::Harjoitusten_tila().Loppupalautteen_näyttäjä, palautteet};
    testing_support::ExitRecorder lopetus;
    testing_support::Installed<startup::Tallennuspalvelu_t> tallennus{
        startup::Konteksti().Tallennuspalvelu, lopetus};
};

} // namespace gapfill_tests
