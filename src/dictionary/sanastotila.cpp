/*
 * Looks up the dictionary's part in the program context at each call, caching nothing here.
 */
#include "dictionary/sanastotila.h"

#include "startup/konteksti.h"

namespace dictionary {

Sanastotila& Sanaston_tila() {
    return startup::Konteksti().Sanasto.Anna();
}

} // namespace dictionary
