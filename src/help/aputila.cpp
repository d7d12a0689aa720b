#include "help/aputila.h"

#include "startup/konteksti.h"

namespace help {

Aputila& Avun_tila() {
    return startup::Konteksti().Osa<Aputila>();
}

} // namespace help
