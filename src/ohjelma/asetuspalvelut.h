#pragma once
// What the settings dialog needs of the looks, the menu, the sound service
// and the gap-fill window, put together for it.
#include "startup/ui/frmasetukset.h"

namespace startup {

class Asetusnäytön_palvelut_toteutus final : public Asetusnäytön_palvelut_t {
  public:
    Olemustiedot Olemukset() override;
    void Näytä_taustakuva(platform::ImageBox* kuva, const QString& nimi) override;
    void Ota_olemusvalinta(const Olemusvalinta& valinta) override;
    void Päivitä_tilarivi(bool tilarivi_valittu) override;
    void Ota_asetukset_käyttöön() override;
    void Sovita_aukkoikkuna() override;
    QString Äänikokeen_polku(std::int32_t laji) override;
};

} // namespace startup
