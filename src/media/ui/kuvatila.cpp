#include "media/ui/kuvatila.h"

#include "startup/konteksti.h"

namespace media::ui {

Kuvatila& Kuvien_tila() {
    return startup::Konteksti().Osa<Kuvatila>();
}

} // namespace media::ui
