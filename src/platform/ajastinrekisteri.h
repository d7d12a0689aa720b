#pragma once
// The live program timers and the window each works for. The timers are
// members of their windows, not children, so a lock around a modal screen
// finds a window's timers here.
#include <vector>

class QObject;

namespace platform {

class Ajastin;

// The window (or control) the timer works for; nullptr for none.
void Aseta_ajastimen_omistaja(Ajastin& ajastin, QObject* omistaja);
QObject* Ajastimen_omistaja(const Ajastin& ajastin);
// Every timer alive now, oldest first.
std::vector<Ajastin*> Elävät_ajastimet();
// True while a timer lives at this address.
bool Ajastin_elossa(const Ajastin* ajastin);

} // namespace platform
