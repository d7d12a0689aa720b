/*
 * Defines the one connection object for the crossword's dictionary and help windows.
 */
#include "crossword/ui/apuikkunat.h"

namespace crossword::ui {

startup::Liitäntä<Ristikon_apuikkunat_t> Ristikon_apuikkunat{"crossword::ui::Ristikon_apuikkunat"};

} // namespace crossword::ui
