#include "menu/ui/harjoitusikkunat.h"

#include "exercise/ui/jalkityot_edessa.h"
#include "exercise/ui/modaalinen.h"
#include "media/ui/kuvaefektit.h"

#include <QEvent>

namespace menu::ui {

namespace {

// The window manager's close of an exercise window is the bar's back
// command: the attempt ends with its final feedback and is saved. The
// program's own closes are not spontaneous and pass.
class Sulkeminen_paluuna : public QObject {
  public:
    bool eventFilter(QObject* kohde, QEvent* e) override {
        if (e->type() != QEvent::Close || !e->spontaneous()) return false;
        e->ignore();
        if (auto* lomake = dynamic_cast<Palkkilomake*>(kohde)) lomake->ppPalaa();
        return true;
    }
};

} // namespace

std::optional<menu::Harjoitusikkunalaji> Ikkuna_tyypinumerolle(std::int16_t tyyppi) {
    using H = menu::Harjoitusikkunalaji;
    switch (tyyppi) {
    case 1:
        return H::frmOsuma;
    case 2:
        return H::frmIsoristikko;
    case 3:
        return H::FrmSanelu;
    case 4:
        return H::FrmSijoittelu;
    case 5:
        return H::frmYhdistely;
    default:
        if (tyyppi >= 6) return H::FrmAukko;
        return std::nullopt;
    }
}

void Harjoitusikkunarekisteri::Rekisteröi(menu::Harjoitusikkunalaji ikkuna,
                                          Harjoitusikkunan_luoja luoja) {
    luojat_[ikkuna] = std::move(luoja);
}

bool Harjoitusikkunarekisteri::Rekisteröity(menu::Harjoitusikkunalaji ikkuna) const {
    return luojat_.count(ikkuna) != 0;
}

void Harjoitusikkunarekisteri::Poista_rekisteröinnit() {
    luojat_.clear();
}

void Harjoitusikkunarekisteri::Näytä_modaalisesti(const Harjoitusikkunan_avaus& avaus) {
    const auto it = luojat_.find(avaus.Ikkuna);
    std::unique_ptr<QWidget> ikkuna;
    if (it != luojat_.end() && it->second) ikkuna = it->second(avaus);
    // Every kind is registered at start; a creator that made no window has
    // told the learner why.
    if (!ikkuna) return;
    // The menu owns the window and unloads it once the modal screen is over:
    // the window's close only hides it, whatever kind it is.
    ikkuna->setAttribute(Qt::WA_DeleteOnClose, false);
    QPointer<QWidget> seuraaja(ikkuna.get());
    auki_ = ikkuna.get();
    auki_laji_ = avaus.Ikkuna;
    // The window closes itself; one that deleted itself is not deleted again.
    struct Purku {
        std::unique_ptr<QWidget>& ikkuna;
        QPointer<QWidget>& seuraaja;
        QPointer<QWidget>& auki;
        ~Purku() {
            auki = nullptr;
            if (!seuraaja) (void)ikkuna.release();
            ikkuna.reset();
            media::Vapauta_harjoituksen_jäljet();
        }
    } purku{ikkuna, seuraaja, auki_};
    Sulkeminen_paluuna paluu;
    ikkuna->installEventFilter(&paluu);
    // The menu's work after its paint waits until the menu is painted again,
    // on the way back: run meanwhile, it would hold up the exercise's paint.
    exercise::ui::Lykkää_muiden_jälkityöt(*ikkuna);
    exercise::ui::Näytä_modaalisesti(*ikkuna);
    if (seuraaja) seuraaja->removeEventFilter(&paluu);
}

Palkkilomake* Harjoitusikkunarekisteri::Harjoitusikkuna(std::int16_t tyyppi) {
    if (!auki_) return nullptr;
    const auto laji = Ikkuna_tyypinumerolle(tyyppi);
    if (!laji || *laji != auki_laji_) return nullptr;
    return dynamic_cast<Palkkilomake*>(auki_.data());
}

} // namespace menu::ui
