/*
 * Reports the missing contract's name through Qt's fatal message, then aborts.
 */
#include "startup/liitanta.h"

#include <QtGlobal>

#include <cstdlib>

namespace startup {

void Liitäntä_puuttuu(const char* nimi) {
    qFatal("Contract not installed: %s", nimi);
    std::abort();
}

} // namespace startup
