#include "startup/kirjakomento.h"

#include <stdexcept>

namespace startup {

namespace {
Kirjakomennot* asennetut = nullptr;
} // namespace

void Aseta_kirjakomennot(Kirjakomennot* komennot) {
    asennetut = komennot;
}

Kirjakomennot& Anna_kirjakomennot() {
    if (!asennetut) throw std::logic_error("the companion textbook link is not installed");
    return *asennetut;
}

} // namespace startup
