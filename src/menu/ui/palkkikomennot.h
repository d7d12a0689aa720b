#pragma once
// The bar commands that are the same on every window: screen instructions,
// recording and playback, the status report, the settings, the help file,
// the special-characters note, the practice/test switch and the about box.
#include "menu/palkkilomake.h"
#include "startup/liitanta.h"

namespace menu::ui {

// The modal screens of the commands whose windows their own subsystems own.
class Palkin_näytöt_t {
  public:
    virtual ~Palkin_näytöt_t() = default;
    // Each returns when its window has closed.
    virtual void Näytä_tilanneraportti() = 0;
    virtual void Näytä_asetukset() = 0;
    virtual void Näytä_tietoja() = 0;
};

// The help document of the program folder, opened with the desktop's viewer.
QString Ohjetiedosto();

class Palkin_komennot final : public Palkkikomennot_t {
  public:
    void Komento_Näytönohje() override;
    void Komento_Aloita_äänitys() override;
    void Komento_Lopeta_äänitys() override;
    void Komento_Soita_äänitys() override;
    void Komento_Pysäytä_soitto() override {}
    void Komento_Raportti() override;
    void Komento_Asetukset() override;
    void Komento_Ohjekirja() override;
    void Komento_Erikoismerkit() override;
    void Komento_Harjoitustila() override;
    void Komento_Testitila() override;
    void Komento_Tietoja() override;
};

} // namespace menu::ui
