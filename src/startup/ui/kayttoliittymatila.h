#pragma once
// The start-up windows' state for the whole run. A part of the program context
// (startup::Konteksti()), made at its first use and destroyed with the
// context or by the program's full reset.
#include "startup/ui/frmasetukset.h"
#include "startup/ui/odotusdlg.h"

namespace startup {

struct Käyttöliittymätila {
    Liitäntä<Asetusnäytön_palvelut_t> Asetusnäytön_palvelut{"startup::Asetusnäytön_palvelut"};
    // The single wait dialog of the program.
    clOdotusDlg OdotusDlg{};
};

// The part of the current context.
Käyttöliittymätila& Käyttöliittymän_tila();

} // namespace startup
