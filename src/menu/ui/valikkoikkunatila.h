#pragma once
// The menu windows' services and contracts for the whole run. A part of the program context
// (startup::Konteksti()), made at its first use and destroyed with the
// context or by the program's full reset.
#include "menu/ui/etuikkuna.h"
#include "menu/ui/frmpaavalikko.h"
#include "menu/ui/harjoitusikkunat.h"
#include "menu/ui/palkkikomennot.h"
#include "menu/ui/palvelut.h"

namespace menu::ui {

struct Valikkoikkunatila {
    Palkin_etuikkuna Etuikkunapalvelu{};
    Palkin_modaalipalkki Modaalipalkkipalvelu{};
    Palkin_kehyskuvat Kehyskuvapalvelu{};
    Valikon_tulosnäyttö Tulosnäyttöpalvelu{};
    startup::Liitäntä<Käyttäjän_vaihto_t> Käyttäjän_vaihto{"menu::ui::Käyttäjän_vaihto"};
    Päävalikon_näyttö Päävalikon_toteutus{};
    Harjoitusikkunarekisteri Harjoitusikkunat_rekisteri{};
    startup::Liitäntä<Palkin_näytöt_t> Palkin_näytöt{"menu::Palkin_näytöt"};
    Palkin_komennot Palkkikomentojen_toteutus{};
    Palkkikuvien_lataus Palkkikuvapalvelu{};
    Ikkunan_työkaluvihje Työkaluvihjepalvelu{};
};

// The part of the current context.
Valikkoikkunatila& Valikkoikkunoiden_tila();

} // namespace menu::ui
