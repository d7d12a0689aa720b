#pragma once
// Näytä_näytön_ohje: the screen instructions of the screen in front, fitted
// into frmPalaute and shown modally.
#include <QFont>
#include <QString>

namespace help::ui {

// Does nothing while another modal screen is open.
void Näytä_näytön_ohje();

// The width in twips of a text (its widest line) in the font at the size.
double Tekstin_leveys(const QFont& fontti, const QString& teksti, int koko);

} // namespace help::ui
