#include "menu/ui/harjoitusikkuna.h"

#include "menu/palkkimalli.h"
#include "menu/palkkipiirto.h"

namespace menu::ui {

Harjoitusikkuna::Harjoitusikkuna(QWidget* vanhempi, Qt::WindowFlags liput)
    : QWidget(vanhempi, liput), Palkkilomakeikkuna(static_cast<QWidget&>(*this)) {
    edelliset_aiheet_ = exercise::Harjoitusikkunan_aiheiden_liitäntä.Toteutus();
    exercise::Harjoitusikkunan_aiheiden_liitäntä.Asenna(this);
}

Harjoitusikkuna::~Harjoitusikkuna() {
    if (exercise::Harjoitusikkunan_aiheiden_liitäntä.Toteutus() == this)
        exercise::Harjoitusikkunan_aiheiden_liitäntä.Asenna(edelliset_aiheet_);
}

const std::vector<exercise::Aihepari>* Harjoitusikkuna::Aiheet(std::int16_t, int) const {
    return nullptr;
}

bool Harjoitusikkuna::Lataa() {
    lataus_tehty_ = true;
    return Lataa_ikkuna();
}

void Harjoitusikkuna::setVisible(bool näkyvä) {
    // By the first show the menu knows the window as the one in front, so the
    // load's info line and progress reach its bar.
    if (näkyvä && !lataus_tehty_) Lataa();
    if (näkyvä && !ladattu_) return;
    QWidget::setVisible(näkyvä);
}

void Harjoitusikkuna::Sijoita_palkit() {
    if (isMinimized()) return;
    Sijoita_palkki(*this);
    if (palkit_päällä_) {
        Palkkiruutu_otsikko().raise();
        Palkkiruutu_palkki().raise();
    }
    PalkkiTila.Redraw(this);
}

void Harjoitusikkuna::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Sijoita_palkit();
}

} // namespace menu::ui
