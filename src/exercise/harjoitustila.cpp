/*
 * Fetches the layer's single state object from the program context.
 */
#include "exercise/harjoitustila.h"

#include "startup/konteksti.h"

namespace exercise {

Harjoitustila& Harjoitusten_tila() {
    return startup::Konteksti().Osa<Harjoitustila>();
}

} // namespace exercise
