/*
 * Reaches the picture state through the program's context, keeping none here.
 */
#include "media/ui/kuvatila.h"

#include "startup/konteksti.h"

namespace media::ui {

Kuvatila& Kuvien_tila() {
    return startup::Konteksti().Kuvat.Anna();
}

} // namespace media::ui
