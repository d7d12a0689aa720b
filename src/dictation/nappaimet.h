#pragma once
// The keys of the dictation answer boxes: the special-character chords, the
// swallowed editing shortcuts and the Tab movement between free rows.
#include <QString>

#include <cstdint>
#include <vector>

namespace dictation {

// What a key-down in an answer box does.
struct Sanelunäppäin {
    // The 1252 code typed by the next character event in place of the key's own; 0 none.
    std::int16_t Erikoismerkki = 0;
    // The key is kept from the box.
    bool Niele = false;
    // The key is Tab (with or without Shift).
    bool Sarkain = false;
};

// keyCode and shift as the key-down gives them (shift bits 1 Shift, 2 Ctrl,
// 4 Alt); capsLock the Caps Lock toggle; ratkaistu whether the row is solved.
Sanelunäppäin Sanelun_näppäin(int keyCode, int shift, bool capsLock, bool ratkaistu);

// The row Tab (or Shift+Tab, `taakse`) moves to from row `rivi`, given which
// rows are free; -1 when the focus stays.
int Sarkaimen_kohde(const std::vector<bool>& vapaat, int rivi, bool taakse);

// What a paste puts into an answer box: the text on one line (line breaks
// and tabs as blanks, other control characters dropped), cut to the room left.
QString Liitettävä_teksti(const QString& leikepöytä, int tilaa);

// The word the dictionary looks up around the caret of an unsolved box.
QString Sana_kohdistimen_kohdalta(const QString& teksti, int kohdistin);

} // namespace dictation
