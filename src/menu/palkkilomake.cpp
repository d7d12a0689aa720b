#include "menu/palkkilomake.h"

#include "exercise/nykyinen_harjoitus.h"

namespace menu {

Päävalikko_liitäntä* Päävalikkolomake = nullptr;
std::int16_t HarjoitusKäynnissä = 0;
std::int16_t Lomake_suljettu = 0;

startup::Liitäntä<Harjoitusikkunat_t> Harjoitusikkunat{"menu::Harjoitusikkunat"};
startup::Liitäntä<Palkkikomennot_t> Palkkikomennot{"menu::Palkkikomennot"};

Palkkilomake* Anna_palkkilomake() {
    if (HarjoitusKäynnissä == -1) {
        const std::int16_t tyyppi = exercise::Nykyinen_harjoitus.Harjoituksen_tyyppi;
        if (tyyppi < 1) return nullptr;
        return Harjoitusikkunat->Harjoitusikkuna(tyyppi);
    }
    return Päävalikkolomake;
}

void Nollaa_palkkilomakkeet() {
    Päävalikkolomake = nullptr;
    HarjoitusKäynnissä = 0;
    Lomake_suljettu = 0;
}

} // namespace menu
