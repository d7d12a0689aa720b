#pragma once
// The gap-fill screen's rules that are not widget code: loading the
// exercise into the text, the document head built at the first activation,
// the info line and hover texts, and leaving the exercise.
#include "platform/richtext_format.h"

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace gapfill {

// The text shown when the exercise has no file.
QString Ei_tiedostoa_teksti();

// The fixed page of the exercise text and the work document.
platform::PageSetup Aukkosivu();
void AsetaTX();

// The zoom (percent) of the exercise text: the text column's width over the
// page's text width, less 25, and no more than lets the page's left margin
// and text fit the text control (our control wraps at the page's width, so a
// larger zoom would run lines past its right edge). Widths in twips.
int Tekstin_zoomi(int sarakkeen_leveys, int kontrollin_leveys, int sivun_leveys, int vasen,
                  int oikea);

// Loads the running exercise into the text control and builds its gaps and
// scoring. False when the window stays empty (no file, or no gap in use):
// AukkoTyyppi is then -1.
bool Lataa_aukkoharjoitus_ikkunaan();
// The topic keys of the scored gaps, index 0 empty.
std::vector<QString> Pisteytettävien_aukkojen_aiheet();
// The exercise-wide entries of the grammar-paragraph menu: caption and tag.
std::vector<std::pair<QString, QString>> Tehtävän_pykälät();

// The set-up of the first activation: placeholders and numbers, the
// document head (opening text, instruction, additional-hint link), the first
// active gap and the cue labels. Later calls do nothing.
void Ensimmäinen_aktivointi();

// Counts one more gap solved; the standing line shows the new count at once.
void Lisää_ratkaistu_aukko();

// The info line.
void AsetaINFO();
void MuutaInforiviä(QString& teksti);
QString Muodosta_pysyvä_info(const QString& tulos, const QString& paras_tulos,
                             const QString& oikein, const QString& yhteensä, const QString& aihe);
void TimerInfoPois_Timer();
// The mouse over the text at a character position, over a text field, and
// over the column panels.
void TXa_MouseMove(std::int64_t paikka);
void TXa_FieldMouseMove(int kenttä, int& osoitin);
void Sarake_MouseMove();

// Stops the window's timers.
void SammutaAukkoTimerit();
// Leaving the exercise: every sound stops and the result is stored.
void Lopeta_aukkoharjoitus();

} // namespace gapfill
