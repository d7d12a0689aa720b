/*
 * Asks the program context anew at each call; no reference is kept here.
 */
#include "exercise/ui/ikkunatila.h"

#include "startup/konteksti.h"

namespace exercise::ui {

Harjoitusikkunoiden_tila_t& Harjoitusikkunoiden_tila() {
    return startup::Konteksti().Harjoitusikkunat.Anna();
}

} // namespace exercise::ui
