#pragma once
// Connects the menu and bar to the hooks that start-up and the services below
// them call, and resets every state of the menu subsystem.
namespace menu {

// Installs the menu's parts of the start-up hand-over, the scoring's progress
// strip, the recording timer's redraw, the exit's release of the bar
// pictures and the student record's look-ups of the menu. Once at start.
void Kytke_valikko();

// Every state of the menu subsystem back to before start-up (contracts too).
void Nollaa_valikko();

} // namespace menu
