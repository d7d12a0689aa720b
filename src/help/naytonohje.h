#pragma once
// The screen instructions: the text of the screen in front, made of numbered
// messages by the exercise type and variant, and the font size at which its
// widest word fits the window.
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace help {

// The message numbers of the screen, in order; none for a type or variant
// without instructions.
std::vector<int> Näytön_ohjeen_viestit(std::int16_t tyyppi, std::int16_t alalaji);
// The messages joined directly, every "#" a blank.
QString Näytön_ohjeen_teksti(std::int16_t tyyppi, std::int16_t alalaji);

// The longest piece between blanks, trimmed; the piece before the first
// blank is never taken, and a text without blanks is taken whole.
QString Pisin_sana(const QString& teksti);

// Width in twips of a text at a font size in points (a text of several
// lines is as wide as its widest line).
using Sanan_mittari = std::function<double(const QString& teksti, int koko)>;

// The smallest font size the instructions are fitted to.
constexpr int Pienin_ohjekoko = 9;

// The largest size, going down one point at a time from the start size, at
// which the word is at least 50 twips narrower than the width; never below
// Pienin_ohjekoko.
int Ohjeen_fonttikoko(const QString& sana, int leveys, const Sanan_mittari& mittari, int alku = 40);

} // namespace help
