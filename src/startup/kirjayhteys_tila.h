#pragma once
// State of the link to the companion textbook program kept for the whole run.
#include <cstdint>

namespace startup {

struct KirjayhteysTila {
    // The print permission has been sent once; cleared when the settings are read.
    std::int16_t Tulostuslupa_lähetetty = 0;
};

extern KirjayhteysTila Kirjayhteys;

} // namespace startup
