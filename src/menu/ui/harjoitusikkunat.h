#pragma once
// The exercise windows as the main menu opens them: each window type's
// window is registered once at start by the program's composition; a start
// makes the window afresh, shows it modally over the main menu and unloads
// it when it has closed. While it is open it is the window in front that
// hosts the bar.
#include "menu/aloita_harjoitus.h"
#include "menu/palkkilomake.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

namespace menu::ui {

// Makes the window of one kind for an opening. The creator sets the exercise
// number its subsystem reads (and, for the hit window, the list) from the
// opening; Nykyinen_harjoitus already holds the rest. The window must host
// the bar: it derives from menu::Palkkilomake (through Palkkilomakeikkuna).
// The window closes itself by hiding, closing or deleting itself.
using Harjoitusikkunan_luoja =
    std::function<std::unique_ptr<QWidget>(const Harjoitusikkunan_avaus& avaus)>;

class Harjoitusikkunarekisteri final : public Harjoitusikkunoiden_näyttäjä_t,
                                       public Harjoitusikkunat_t {
  public:
    // A second registration of a kind replaces the first.
    void Rekisteröi(Harjoitusikkunalaji ikkuna, Harjoitusikkunan_luoja luoja);
    bool Rekisteröity(Harjoitusikkunalaji ikkuna) const;
    void Poista_rekisteröinnit();

    // Makes and shows the window modally and unloads it when it has closed.
    void Näytä_modaalisesti(const Harjoitusikkunan_avaus& avaus) override;
    // The window open now when it belongs to the exercise type, else nullptr.
    Palkkilomake* Harjoitusikkuna(std::int16_t tyyppi) override;
    // The exercise window open now, or nullptr.
    QWidget* Avoin_ikkuna() const { return auki_; }

  private:
    std::map<menu::Harjoitusikkunalaji, Harjoitusikkunan_luoja> luojat_;
    QPointer<QWidget> auki_;
    menu::Harjoitusikkunalaji auki_laji_ = menu::Harjoitusikkunalaji::FrmAukko;
};

// The kind of window an exercise type number (1..11) opens.
std::optional<menu::Harjoitusikkunalaji> Ikkuna_tyypinumerolle(std::int16_t tyyppi);

} // namespace menu::ui
