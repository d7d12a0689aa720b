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
