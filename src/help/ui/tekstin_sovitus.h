#pragma once
// Fitting a text to the height of a rich-text control.
#include <QString>

namespace platform {
class RichTextView;
}

namespace help {

// The smallest size Sovita_teksti lowers the text to.
constexpr double Pienin_fonttikoko = 9;

// Puts the text into the control and lowers its font size one point at a
// time until the end of the text fits the control's height.
void Sovita_teksti(platform::RichTextView& Kontrolli, const QString& Uusi_teksti);

} // namespace help
