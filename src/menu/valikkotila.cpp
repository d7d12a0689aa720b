#include "menu/valikkotila.h"

#include "startup/konteksti.h"

namespace menu {

Valikkotila& Valikon_tila() {
    return startup::Konteksti().Osa<Valikkotila>();
}

} // namespace menu
