#pragma once
// What the bar and the main menu do for the modal screens below them: the
// window in front that hosts the bar, the bar presets around a modal screen,
// and the bar's pictures that the secondary windows' bottom strip is made of.
#include "exercise/loppupalaute.h"
#include "exercise/modaalisuus.h"
#include "exercise/ui/modaalinen.h"
#include "media/ikkunan_kehys.h"

namespace menu::ui {

class Palkin_etuikkuna final : public exercise::ui::Etuikkuna {
  public:
    // The exercise window of the running type, else the main menu.
    QWidget* Anna_palkkilomake() override;
};

class Palkin_modaalipalkki final : public exercise::Modaalipalkki {
  public:
    void Tyhjä() override;
    void Harjoitus() override;
    void Päävalikko() override;
    void Piirrä() override;
    bool Harjoitus_käynnissä() const override;
};

class Palkin_kehyskuvat final : public media::Kehyskuvien_lähde {
  public:
    // The main band and the icon strips of the chosen bar skin.
    const media::Kehyskuvat& Anna_kehyskuvat() override;

  private:
    media::Kehyskuvat kuvat_;
};

// How the menu shows results, for the final feedback.
class Valikon_tulosnäyttö final : public exercise::Tulosnäyttö {
  public:
    std::int32_t Tuloksen_näyttötapa() const override;
    std::vector<exercise::Arvosana> Arvosana_asteikko() const override;
};

} // namespace menu::ui
