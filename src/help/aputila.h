#pragma once
// The help screens and rules: what lives for the whole run. A part of the program context
// (startup::Konteksti()), made at its first use and destroyed with the
// context or by the program's full reset.
#include "help/apunaytto.h"
#include "help/ikkunat.h"
#include "help/saantomedia.h"
#include "help/saantosoitin.h"

namespace help {

struct Aputila {
    // -1 while the next size change of the report window is the builder's and
    // runs no layout; the layout clears it.
    std::int16_t Ohita_raportin_asettelu = 0;
    // The picture-filter message of the help window has been shown this run.
    bool Kuvafiltteri_ilmoitettu = false;
    // The table of the run (index = exercise number) and the folder in which the
    // rule media were last found (with its trailing separator).
    Sääntömediataulu Sääntömediat{};
    QString Sääntökansio{};
    Sääntökytkimet_t Sääntökytkimet{};
};

// The part of the current context.
Aputila& Avun_tila();

// The next size change of the report window is its builder's and runs no layout.
void Ohita_seuraava_raportin_asettelu();

} // namespace help
