#pragma once
// The choice subtypes: Valinta1 writes each gap's options into the text as a
// bracketed group, Valinta2 shows them as lettered choice labels beside the
// gap. Building both, laying the labels out, selecting and committing a
// label, judging a Valinta1 click, and the confirmation of every subtype.
#include "gapfill/aukkoikkuna.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace gapfill {

// The choice labels, element 0 the first label; the hint labels, element 0
// the hidden template.
extern std::vector<Valintalappu> Lbl_YOVaihtoehto;
extern std::vector<Valintalappu> Lbl_Vihje;
// The last left-button press on a choice label, -1 after the release.
extern std::int32_t Painalluksen_X;
extern std::int32_t Painalluksen_Y;

// The options of a gap that have a text, in stored order, trimmed.
struct Vaihtoehto {
    std::int64_t indeksi = 0; // its index in the gap's option list
    QString teksti;
};
std::vector<Vaihtoehto> Tekstilliset_vaihtoehdot(std::int16_t aukko);

// Valinta1: the option groups around the gaps.
void Muodosta_tekstivalinnat();
// Valinta2: the hint and choice labels, created hidden.
void Muodosta_vaihtoehdot();
// Places, shows or hides the Valinta2 labels beside their gaps.
void Sijoita_vaihtoehdot();
// Disables the wrong-option fields of a Valinta1 gap.
void Poista_väärät_valinnat(std::int16_t aukko);
// Valinta1: judges the field clicked; false when the confirmation goes on
// with the common end step.
bool Vahvista_tekstivalinta(std::int16_t kenttä);

// The choice labels' handlers.
void Lbl_YOVaihtoehto_Click(int indeksi);
void Lbl_YOVaihtoehto_DblClick(int indeksi);
// Button 1 left, 2 right; x and y in twips of the label.
void Lbl_YOVaihtoehto_MouseDown(int indeksi, int nappi, int x, int y);
void Lbl_YOVaihtoehto_MouseUp(int indeksi, int nappi);
// True when the move starts a drag of the label.
bool Lbl_YOVaihtoehto_MouseMove(int indeksi, int nappi, int x, int y);

// A choice label dropped on the text at a character position (-1 none):
// the gap there becomes active, and on the label's own gap it is committed.
void Valinta2_pudotus(int indeksi, std::int64_t paikka);

// Valinta2 keys: Up and Down move the selection within the active gap's
// labels, a to e choose a label, Enter commits the selected label (a beep
// when none is selected and shown).
void Valinta2_nuoli(bool ylös);
void Valinta2_kirjain(int merkki);
void Valinta2_enter();
// Valinta2 after a gap became active: its first label selected, the labels laid out.
void Valinta2_aukko_aktivoitu();

// The Valinta branches of Timer1's tick.
void Valinnat_Timer1();

// The gap of a field: its own number, or for Valinta1 the gap number of its marker.
std::int16_t Kentän_aukko(std::int16_t kenttä);

void Nollaa_valinnat();
// Shows the labels as they stand now.
void Näytä_valintalaput();

} // namespace gapfill
