#pragma once
// The mouse on the exercise text and the pop-up menu Menu_AukkoPopup: the
// menu tree, the press handling, the clicks on link fields, the additional
// hint opened and closed below its link, the grammar-topic entries, the
// help screen and the dictionary. The routines that work on the running
// exercise are Aukkoharjoitus's (aukkoharjoitus.h).
#include <QString>

namespace gapfill {

// The grammar-paragraph entries' commands: the companion textbook opens the topic.
void Menu_Pykälä_Click(const QString& viite);
void Menu_TehtäväPykälä_Click(const QString& viite);

} // namespace gapfill
