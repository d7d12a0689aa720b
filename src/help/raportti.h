#pragma once
// The status report document: the report template filled from the figures,
// with the rows that have nothing to show deleted, and the order in which
// its pages are printed.
#include "help/raporttitiedot.h"
#include "platform/richtext_document.h"

#include <QString>

#include <vector>

namespace help {

// The report template's file in the data folder (spelt "Txpohja").
QString Raporttipohjan_polku();

// Number forms of the report: a whole number (halves to the even one), and
// two decimals with the decimal separator of the locale in use.
QString Kokonaisena(double arvo);
QString Kahdella_desimaalilla(double arvo);

// Fills a loaded report template from the figures. Link data of a topic row
// is the topic's code in the topic index.
void Täytä_raportti(platform::RichDocument& d, const Raportin_luvut& luvut,
                    const std::vector<exercise::Aihe>& aiheluettelo);

// Loads the template and fills it; a missing template gives an empty document.
void Rakenna_raportti(platform::RichDocument& d, const Raportin_luvut& luvut,
                      const std::vector<exercise::Aihe>& aiheluettelo);

// The pages in the order they are printed: every copy whole, from-page to
// to-page (collated); nothing when from-page lies after to-page.
std::vector<int> Tulostusjärjestys(int mistä, int mihin, int kopiot);

} // namespace help
