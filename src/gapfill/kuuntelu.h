#pragma once
// Listening on the gap-fill screen: the listen entries of the pop-up menu
// and "Pysäytä", the routines that prepare them for the place clicked (each
// entry keeps in its Tag the sound number it will play), their commands with
// the listening charges, and the bar's listen command.
#include "platform/popup_menu.h"

#include <cstdint>

namespace gapfill {

// Adds the sub-menu "Kuuntele" (Menu_kuuntele) with its eight entries and the
// entry "Pysäytä" (Menu_Stop) at the end of the menu, all visible.
void Lisää_kuuntelukohdat(platform::PopupEntry& valikko);

// The pop-up menu that holds the listen entries. Whoever builds the window's
// whole pop-up menu installs it here (after Lisää_kuuntelukohdat on it);
// until then a menu of the listen entries alone serves.
void Aseta_kuuntelun_valikko(platform::PopupMenu* valikko);
platform::PopupMenu& Kuuntelun_valikko();

// The entries back to their state at load (visible, design captions, empty
// Tags) and no paragraph end remembered.
void Alusta_kuuntelu();

// With flag 0 the position is a character position of the text; with flag -1
// it is a gap (field) number, 0 none, or 1000 + the id of a text field that
// is no gap. Prepares the listen entries; never opens the menu.
void TutkiKuunteluMenu(std::int32_t& paikka, std::int16_t aukkotila);
// Prepares "Sana" for the word, or the Valinta1 option, at the position.
void TutkiKlikattuSanaMenu(std::int32_t& paikka);

// The entries' commands.
void Menu_SoitaAukko_Click();
void Menu_SoitaBG_Click();
void Menu_SoitaSana_Click();
void Menu_PlayFrom_Click();
void Menu_SoitaKappaleenloppuun_Click();
void Menu_SoitaKokoKappale_Click();
void Menu_Play_Click();
void Menu_SoitaKokoTeksti_Click();
void Menu_Stop_Click();

// The bar's listen command: the menu prepared for the active gap opens at
// the mouse. Nothing without an active gap or with sounds off.
void Kuuntele_aktiivista_aukkoa();

// The sound number at which "Koko kappale" stops.
extern std::int32_t Kappaleen_loppunumero;

} // namespace gapfill
