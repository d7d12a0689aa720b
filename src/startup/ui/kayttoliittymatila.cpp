/*
 * Looks up the start-up windows' state in the current program context.
 */
#include "startup/ui/kayttoliittymatila.h"

#include "startup/konteksti.h"

namespace startup {

Käyttöliittymätila& Käyttöliittymän_tila() {
    return startup::Konteksti().Käyttöliittymä.Anna();
}

} // namespace startup
