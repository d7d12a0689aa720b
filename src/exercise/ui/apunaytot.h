#pragma once
// The modal help and report screens as the windows open them: the help
// screen of the item at hand (exercise types 1 to 5), the help screen of a
// gap, and the status report. Each opens through the modal guard and tells
// its caller whether it opened, so a help use is charged only when shown.
#include "help/apunaytto.h"
#include "help/aukkoapu.h"

#include <QPointer>

namespace help::ui {

class FrmApu;
class FrmRaportti;

// Shows the help screen built from the item's data for the running exercise
// type. False when another modal screen is open.
bool Näytä_apunäyttö(const Apunäytön_tiedot_t& tiedot);

// Shows the help screen of one gap. The gap-fill window records the help
// use of an unsolved gap first, then calls this with the gap's data.
bool Näytä_aukkoapu(const Aukkoavun_tiedot& tiedot);

// Works out the figures, fills the report and shows it over the window in
// front; returns when it has closed.
bool Näytä_tilanneraportti();

// The windows while they are open (tests look into them), else null.
QPointer<FrmApu> Avoin_apuikkuna();
QPointer<FrmRaportti> Avoin_raporttiikkuna();

} // namespace help::ui
