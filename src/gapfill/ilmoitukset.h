#pragma once
// The notifications of the exercise text and the active gap: the text
// changed, the caret moved, clicks, the scroll position, the one-shot tick
// and the cue labels' clicks. The caret handler keeps every selection inside
// the active gap and makes the text editable only there.
#include <QString>

#include <cstdint>

namespace gapfill {

void TXa_Change();
void TXa_SelChange();
void TXa_Click();
void TXa_DblClick();
void TXa_ObjectClick(int objekti);
// A picture error of the text control; the message is shown once per run.
void TXa_Error(int numero, const QString& kuvaus, bool& ei_näytetä);
void TXa_Scroll();

// Makes a gap the active one: highlight, caret, scrolling into view, progress.
void Vaihda_AktiivinenAukkokohta(std::int16_t uusi);
// Confirms the answer chosen for the gap; in the typing subtypes it only
// makes the gap active and puts the caret into it.
void Vahvista_aukko(std::int16_t aukko);

// The text scroll bar moved (its Change and Scroll handlers).
void TX_Scrolli_Change();
// The tick of the one-shot timer Timer1.
void Timer1_Timer();
// A click on a cue label: its gap becomes active, the caret at its start.
void lbl_Sana_Click(int indeksi);
// The mouse over a cue label: the typing message on the info line.
void lbl_Sana_MouseMove(int indeksi);

// Set once the picture-filter message has been shown in this run.
extern std::int16_t Kuvavirhe_ilmoitettu;

} // namespace gapfill
