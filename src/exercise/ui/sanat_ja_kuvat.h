#pragma once
// Word and picture helpers of the exercise screens: the theme picture, the
// headphone push button and the word of a word-wrapped label under a point.
// (The mouse pointer is set with startup::Vaihda_hiiren_osoitin.)
#include "media/ui/kuvapalvelu.h"
#include "platform/kuvakontrollit.h"

#include <QString>

#include <cstdint>

class QLabel;

namespace exercise::ui {

// A picture box that acts as the headphone push button; Tag is "Ylhäällä"
// (raised) or "Alhaalla" (pressed).
class Kuulokenappi : public platform::PictureBox {
    Q_OBJECT
  public:
    using platform::PictureBox::PictureBox;
    QString Tag = QStringLiteral("Ylhäällä");
};

// A press (phase 0) or release (phase 2) of a mouse button at (x, y) twips on
// the button. True only when the left button is released inside it.
bool Päivitä_kuulokenappi(Kuulokenappi& nappi, int painike, float x, float y, int vaihe);

// A listening picture (a row's headphones, the hit game's button) as it
// stands: usable, or greyed and deaf to the mouse when there is nothing to
// listen with (exercise::Kuuntelu_käytettävissä). Called after its picture is drawn.
void Näytä_kuuntelunappi(platform::PictureBox& nappi);

// The word of the label's caption under (x, y), given in the label's twips,
// without one trailing "?", "!", "." or ","; empty when there is none. The
// label sizes itself to its caption first (a wrapping one keeps its width).
// A word found gives its index among the caption's blank-separated words to
// Löydetyn_sanan_indeksi when one is asked for; it is left alone otherwise.
QString Hae_sana_kohdasta(std::int32_t x, std::int32_t y, QLabel& label,
                          std::int16_t* Löydetyn_sanan_indeksi = nullptr);

} // namespace exercise::ui
