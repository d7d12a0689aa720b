#pragma once
// The program's wiring: every contract gets its implementation at start, and
// every state of the program can be reset at once.
#include <QStringList>

namespace startup {

// Installs the implementation of every contract: the owners' own where they
// are built, an explicit stand-in (…_sijainen) where not yet.
void Kytke_palvelut();
// The names of the contracts that have no implementation installed.
QStringList Puuttuvat_liitännät();
// Ends the program (Virhekoodi) when a contract has no implementation.
void Tarkista_liitännät();

// The complete reset of the start-up subsystem: core, windows and the spine.
void Nollaa_kaikki();
// Every subsystem's complete reset and the platform's, then the wiring:
// the state of a freshly started program before Main.
void Nollaa_koko_ohjelma();

} // namespace startup
