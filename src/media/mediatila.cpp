/*
 * Reaches the sound and picture state through the current program context.
 */
#include "media/mediatila.h"

#include "startup/konteksti.h"

namespace media {

Mediatila& Median_tila() {
    return startup::Konteksti().Media.Anna();
}

} // namespace media
