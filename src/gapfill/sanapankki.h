#pragma once
// Word labels beside the text: the Aukko2 word of every gap kept level with
// it, and the Cloze2 word bank with its extra words, refills and the judging
// of a word dropped on a gap or confirmed with Enter.
#include "gapfill/aukkoikkuna.h"

#include <QString>

#include <functional>

#include <cstdint>
#include <vector>

namespace gapfill {

// The word labels, element 0 the hidden template that is never shown.
extern std::vector<Sanalappu> SANA;
// How many word labels the Cloze2 bank shows at once (its slots).
extern std::int16_t Sanapaikkoja;

// The subtype's word labels, built once while the window loads.
void Muodosta_sanalaput();

// Aukko2: the labels, and their places level with their gaps.
void Muodosta_siirtosanat();
void Sijoita_sanalaput();
// Lines the text needs wrapped at blanks to the width in the label's font
// at the size; a word wider than the width lowers the size.
double Laske_rivimäärä(const Sanalappu& lappu, const QString& teksti, int leveys, double& koko);

// Cloze2: the labels and slots, the refill of the bank for the gaps in view,
// and the judging of Siirrettävä_sana for a gap (true: solved).
void Muodosta_sanavalikoima();
void Muodosta_sanapankki();
bool Käsittele_pudotettu_sana(std::int16_t aukko);
// The Cloze2 part of confirming a gap: the selected word goes into it.
void Vahvista_sana(std::int16_t aukko);
// The Cloze2 arrow keys: Up and Down move the selection through the shown
// word labels, round from the last to the first and back.
void Sanapankki_nuoli(bool ylös);
// The Cloze2 part of the one-shot tick.
void Timer1_sanapankki();

// The mouse on a word label: buttons 1 left, 2 right.
void SANA_MouseDown(int indeksi, int painike);
void SANA_MouseMove(int indeksi);
// A word label's automatic drag begins over itself: it becomes the selected one.
void SANA_DragOver(int indeksi, const Raahattava& lähde);

// Something dragged over the text and dropped on it (twips of the control).
// The drag-over gives true when the source can be dropped there.
bool TXa_DragOver(const Raahattava& lähde, int x, int y);
void TXa_DragDrop(const Raahattava& lähde, int x, int y);

// Valinta2: a choice label dropped on its own gap (its index), committed
// by the choice labels' owner.
extern std::function<void(int indeksi)> Pudotettu_vaihtoehto;

// Shows the labels as they are now.
void Näytä_sanalaput();
void Nollaa_sanapankki();

} // namespace gapfill
