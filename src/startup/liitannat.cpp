#include "startup/liitannat.h"

namespace startup {

Liitäntä<Kirjautumisikkuna_t> Kirjautumisikkuna{"startup::Kirjautumisikkuna"};
Liitäntä<Päävalikko_t> Päävalikko{"startup::Päävalikko"};
Liitäntä<Tallennuspalvelu_t> Tallennuspalvelu{"startup::Tallennuspalvelu"};

} // namespace startup
