#include "menu/ui/valikkoikkunatila.h"

#include "startup/konteksti.h"

namespace menu::ui {

Valikkoikkunatila& Valikkoikkunoiden_tila() {
    return startup::Konteksti().Osa<Valikkoikkunatila>();
}

} // namespace menu::ui
