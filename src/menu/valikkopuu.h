#pragma once
// The loaded menu tree and exercise index as the navigation reads them.
#include "menu/valikkopino.h"

namespace menu {

class Valikkopuu final : public Valikkorakenne {
  public:
    int Rivimäärä(int valikko) const override;
    bool On_harjoitus(int valikko, int rivi) const override;
    int Kohde(int valikko, int rivi) const override;
    QString Teksti(int valikko, int rivi) const override;
    int Harjoituksen_paikka(int numero) const override;
};

// Muodosta_tilarivi: the marked-up status line of the current row.
QString Muodosta_tilarivi(const Valikkopino& pino);

} // namespace menu
