/*
 * Fetches the menu windows' shared state from the program context.
 */
#include "menu/ui/valikkoikkunatila.h"

#include "startup/konteksti.h"

namespace menu::ui {

Valikkoikkunatila& Valikkoikkunoiden_tila() {
    return startup::Konteksti().Valikkoikkunat.Anna();
}

} // namespace menu::ui
