/*
 * Allows listening only when the learner's setting is 1, the program's sound setting is non-zero
 * and the no-device flag is not -1.
 */
#include "exercise/kuuntelu.h"

#include "media/aani.h"
#include "media/mediatila.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"

namespace exercise {

bool Kuuntelu_käytettävissä() {
    return startup::Käyttäjäasetukset().Äänet_käytössä == 1 &&
           startup::Ohjelma_asetukset().Ääni != 0 &&
           media::Median_tila().Äänilaitteet.Ei_toistolaitetta != -1;
}

} // namespace exercise
