#include "menu/palkkilomake.h"

#include "exercise/nykyinen_harjoitus.h"

#include <stdexcept>

namespace menu {

Päävalikko_liitäntä* Päävalikkolomake = nullptr;
std::int16_t HarjoitusKäynnissä = 0;
std::int16_t Lomake_suljettu = 0;

namespace {
Harjoitusikkunat* harjoitusikkunat = nullptr;
Palkkikomennot* palkkikomennot = nullptr;
} // namespace

void Aseta_harjoitusikkunat(Harjoitusikkunat* ikkunat) {
    harjoitusikkunat = ikkunat;
}

void Aseta_palkkikomennot(Palkkikomennot* komennot) {
    palkkikomennot = komennot;
}

Palkkikomennot& Anna_palkkikomennot() {
    if (!palkkikomennot) throw std::logic_error("the bar commands are not installed");
    return *palkkikomennot;
}

Palkkilomake* Anna_palkkilomake() {
    if (HarjoitusKäynnissä == -1) {
        const std::int16_t tyyppi = exercise::Nykyinen_harjoitus.Harjoituksen_tyyppi;
        if (tyyppi < 1) return nullptr;
        if (!harjoitusikkunat) throw std::logic_error("the exercise windows are not installed");
        return harjoitusikkunat->Harjoitusikkuna(tyyppi);
    }
    return Päävalikkolomake;
}

void Nollaa_palkkilomakkeet() {
    Päävalikkolomake = nullptr;
    HarjoitusKäynnissä = 0;
    Lomake_suljettu = 0;
    harjoitusikkunat = nullptr;
    palkkikomennot = nullptr;
}

} // namespace menu
