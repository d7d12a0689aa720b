#pragma once
// Putting the learner's menu preferences into effect in the main menu.
namespace menu {

// Column placement, auto-close, result display (with the chosen grade scale),
// the chosen menu theme, row numbering and shading, the menu font size; then
// the open columns and the menu background are drawn again.
void Ota_asetukset_käyttöön();
// After the settings dialog: when its status-line box is unchecked, the info
// area of the window in front is repainted so that the line clears at once.
void Päivitä_tilarivi(bool tilarivi_valittu);

} // namespace menu
