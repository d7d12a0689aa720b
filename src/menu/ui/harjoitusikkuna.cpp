#include "menu/ui/harjoitusikkuna.h"

#include "exercise/infotekstit.h"
#include "exercise/pisteytys.h"
#include "menu/palkkilomake.h"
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

void Harjoitusikkuna::Aseta_palkin_edistyminen(float jäljellä, float arvo) {
    edistyminen_jäljellä_ = jäljellä;
    edistyminen_arvo_ = arvo;
    exercise::Pisteytyksen_liitännät->Aseta_edistyminen(jäljellä, arvo);
}

void Harjoitusikkuna::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The window loaded before the menu made it the window in front, so the
    // info line and progress written while loading reach the bar only now.
    if (!inforivi_näytettäessä_ || !ladattu_ || menu::Anna_palkkilomake() != this) return;
    exercise::Pisteytyksen_liitännät->Aseta_edistyminen(edistyminen_jäljellä_, edistyminen_arvo_);
    exercise::Inforivin_muisti[exercise::Tulosrivi].Lähetetty = 0;
    Aseta_tulosrivi();
    menu::PalkkiTila.Redraw(this);
}

} // namespace menu::ui
