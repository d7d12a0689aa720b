#include "users/kayttajatila.h"

#include "startup/konteksti.h"

namespace users {

Käyttäjätila& Käyttäjien_tila() {
    return startup::Konteksti().Käyttäjät.Anna();
}

} // namespace users
