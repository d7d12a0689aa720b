#pragma once
// The gap-fill screen's rules that are not widget code: loading the
// exercise into the text, the document head built at the first activation,
// the info line and hover texts, and leaving the exercise. The routines that
// work on the running exercise are Aukkoharjoitus's (aukkoharjoitus.h).
#include "platform/richtext_format.h"

#include <QString>

namespace gapfill {

// The text shown when the exercise has no file.
QString Ei_tiedostoa_teksti();

// The fixed page of the exercise text and the work document.
platform::PageSetup Aukkosivu();

// The zoom (percent) of the exercise text: the text column's width over the
// page's text width, less 25, and no more than lets the page's left margin
// and text fit the text control (our control wraps at the page's width, so a
// larger zoom would run lines past its right edge). Widths in twips.
int Tekstin_zoomi(int sarakkeen_leveys, int kontrollin_leveys, int sivun_leveys, int vasen,
                  int oikea);

// The standing line of the info line.
QString Muodosta_pysyvä_info(const QString& tulos, const QString& paras_tulos,
                             const QString& oikein, const QString& yhteensä, const QString& aihe);

} // namespace gapfill
