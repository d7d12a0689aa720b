#include "menu/ui/etuikkuna.h"

#include "menu/palkkilomake.h"
#include "menu/palkkimalli.h"

#include <QWidget>

namespace menu::ui {

namespace {

Palkin_etuikkuna etuikkuna;
Palkin_modaalipalkki modaalipalkki;
Palkin_kehyskuvat kehyskuvat;

} // namespace

QWidget* Palkin_etuikkuna::Anna_palkkilomake() {
    return dynamic_cast<QWidget*>(menu::Anna_palkkilomake());
}

void Palkin_modaalipalkki::Tyhjä() {
    PalkkiTila.Tyhjä();
}

void Palkin_modaalipalkki::Harjoitus() {
    PalkkiTila.Harjoitus();
}

void Palkin_modaalipalkki::Päävalikko() {
    PalkkiTila.Päävalikko();
}

void Palkin_modaalipalkki::Piirrä() {
    PalkkiTila.Piirrä(menu::Anna_palkkilomake());
}

bool Palkin_modaalipalkki::Harjoitus_käynnissä() const {
    return HarjoitusKäynnissä != 0;
}

const media::Kehyskuvat& Palkin_kehyskuvat::Anna_kehyskuvat() {
    kuvat_.Palkki = Palkkikuvat.palkki.hdc();
    kuvat_.Ikonit = Palkkikuvat.ikonit.hdc();
    kuvat_.Ikonimaski = Palkkikuvat.ikonit_maski.hdc();
    return kuvat_;
}

void Asenna_etuikkunan_palvelut() {
    exercise::ui::Aseta_etuikkuna(&etuikkuna);
    exercise::Aseta_modaalipalkki(&modaalipalkki);
    media::Aseta_kehyskuvien_lähde(&kehyskuvat);
}

} // namespace menu::ui
