#pragma once
// What the exercise windows share for the whole run: the locking of the
// window in front under a modal screen, the word last found under the mouse,
// and the contracts to the window in front and the tooltip. A part of the
// program context (startup::Konteksti()), made at its first use and destroyed
// with the context or by the program's full reset.
#include "exercise/ui/modaalinen.h"
#include "exercise/ui/tyokaluvihjeet.h"
#include "startup/liitanta.h"

namespace exercise::ui {

struct Harjoitusikkunoiden_tila_t {
    // The locking of the window in front that Lukitse_kontrollit keeps.
    Kontrollilukitus Lukitut_kontrollit{};

    // ---- Contracts (installed by Kytke_palvelut) ----
    startup::Liitäntä<Etuikkuna> Etuikkunan_liitäntä{"exercise::ui::Etuikkunan_liitäntä"};
    startup::Liitäntä<Työkaluvihje> Työkaluvihjeen_liitäntä{
        "exercise::ui::Työkaluvihjeen_liitäntä"};
};

// The part of the current context.
Harjoitusikkunoiden_tila_t& Harjoitusikkunoiden_tila();

} // namespace exercise::ui
