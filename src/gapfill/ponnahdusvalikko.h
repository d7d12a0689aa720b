#pragma once
// The mouse on the exercise text and the pop-up menu Menu_AukkoPopup: the
// menu tree, the press handling, the clicks on link fields, the additional
// hint opened and closed below its link, the grammar-topic entries, the
// help screen and the dictionary.
#include "platform/popup_menu.h"

#include <QString>

#include <cstdint>

namespace gapfill {

// The window's pop-up menu; built when an exercise loads.
platform::PopupMenu& Menu_AukkoPopup();
// Builds the menu afresh with the exercise's grammar paragraphs.
void Rakenna_aukkovalikko();
void Nollaa_aukkovalikko();

// A mouse button pressed over the text (1 left, 2 right) at a character
// position (-1 when there is none there).
void TXa_MouseDown(int nappi, std::int64_t paikka);
// A text field of the document was clicked.
void TXa_FieldClick(int kenttä);
// Opens or closes the additional hint below its link.
void Vaihda_lisävihje();

// The grammar entries of the topic passage at a position.
void TutkiSyntoMenu(std::int64_t paikka);
// The grammar, help and dictionary entries for a gap (field number), for
// 1000 + a text field that is no gap, or for 0 (no gap).
void Valmistele_aukon_avut(std::int64_t aukko);

// The entries' commands and the bar commands that reach them.
void Menu_Pykälä_Click(const QString& viite);
void Menu_TehtäväPykälä_Click(const QString& viite);
void Menu_Apua_Click();
void Menu_Sanakirja_Click();
void ppTekstora();

} // namespace gapfill
