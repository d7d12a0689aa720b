#pragma once
// The state of the modal-screen protocol and what it needs of the button bar.

namespace exercise {

// The flag Modaalinäyttö_auki and the contract live in Harjoitusten_tila().

// The bar presets a modal screen switches between, and the running-exercise
// flag that picks the preset restored afterwards; the bar implements it.
class Modaalipalkki {
  public:
    virtual ~Modaalipalkki() = default;
    // PalkkiTila.Tyhjä: every button off.
    virtual void Tyhjä() = 0;
    virtual void Harjoitus() = 0;
    virtual void Päävalikko() = 0;
    // PalkkiTila.Piirrä on the window that hosts the bar now.
    virtual void Piirrä() = 0;
    // HarjoitusKäynnissä.
    virtual bool Harjoitus_käynnissä() const = 0;
};
// Installed at start by the composition; reaching it uninstalled stops the program.
Modaalipalkki& Anna_modaalipalkki();

// The preset of the window in front: Harjoitus while an exercise runs, else
// Päävalikko; then the bar is drawn.
void Palauta_palkin_esiasetus();

} // namespace exercise
