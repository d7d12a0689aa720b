#include "menu/ui/nollaus.h"

#include "menu/arvosana_asteikko.h"
#include "menu/harjoitusindeksi.h"
#include "menu/inforivi.h"
#include "menu/palkkilomake.h"
#include "menu/palkkimalli.h"
#include "menu/palkkisyote.h"
#include "menu/ui/frmpaavalikko.h"
#include "menu/ui/harjoitusikkunat.h"
#include "menu/ui/tyokaluvihje.h"
#include "menu/ui/valikkoikkunatila.h"
#include "menu/valikkoasetukset.h"
#include "menu/valikkoteema.h"
#include "menu/valikkotiedostot.h"

namespace menu {

void Nollaa_kaikki() {
    // The main menu window goes before the state it shows.
    ui::Nollaa_päävalikko();
    menu::ui::Valikkoikkunoiden_tila().Harjoitusikkunat_rekisteri.Poista_rekisteröinnit();
    // The balloon first: it may still hold controls of the windows.
    ui::Nollaa_työkaluvihje();
    Nollaa_palkkilomakkeet();
    Nollaa_valikkotiedostot();
    Nollaa_harjoitusindeksi();
    Nollaa_valikkoasetukset();
    Nollaa_valikkoteemat();
    Nollaa_arvosana_asteikko();
    Nollaa_palkkimalli();
    Nollaa_inforivi();
    Nollaa_palkkisyote();
}

} // namespace menu
