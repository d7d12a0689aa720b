/*
 * Defines the link's state, with zero flags and an empty title.
 */
#include "startup/kirjayhteys_tila.h"

namespace startup {
KirjayhteysTila Kirjayhteys;
}
