/*
 * Translates the learner's stored menu choices into the menu's own settings and then refreshes
 * what depends on them. Choices stored by name are looked up in the start-up lists, and the file
 * found there is loaded. The font is fitted before the open columns are redrawn, and the
 * background is loaded before it is painted.
 */
#include "menu/asetukset_kayttoon.h"

#include "menu/arvosana_asteikko.h"
#include "menu/palkkilomake.h"
#include "menu/palkkimalli.h"
#include "menu/palkkipiirto.h"
#include "menu/valikkoasetukset.h"
#include "menu/valikkoteema.h"
#include "menu/valikkotila.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"

namespace menu {

void Ota_asetukset_käyttöön() {
    const auto& v = startup::Käyttäjäasetukset().Valikkovalinnat;
    auto& a = menu::Valikon_tila().Valikkoasetukset;
    // A stored 1 becomes 20 and a stored 0 becomes 1; another value leaves the placement as it
    // was.
    if (v.Sijoitus == 1)
        a.Valikon_sijoitus = 20;
    else if (v.Sijoitus == 0)
        a.Valikon_sijoitus = 1;
    a.Valikon_sulkeutuminen = v.Sulkeutuu_automaattisesti == 1 ? -1 : 0;
    if (const auto koodi = startup::Tuloksen_näyttökoodi(v.Tulosesitys)) {
        a.Tuloksen_näyttötapa = *koodi;
        // A named scale is loaded just for result display 5. A lookup result of 0 or less counts
        // as not found, and the scale already in the state then stays.
        if (v.Tulosesitys == 5 && !v.Asteikon_nimi.isEmpty()) {
            const int i = startup::Hae_valinta(startup::Arvosteluasteikot(), v.Asteikon_nimi);
            if (i > 0)
                Lataa_arvosana_asteikko(startup::Arvosteluasteikot()[static_cast<size_t>(i)].polku);
        }
    }
    if (!v.Tyylin_nimi.isEmpty()) {
        const int i = startup::Hae_valinta(startup::Valikkotyylit(), v.Tyylin_nimi);
        if (i > 0) {
            menu::Valikon_tila().Valikkoteeman_polku =
                startup::Valikkotyylit()[static_cast<size_t>(i)].polku;
            Lataa_valikkoteema(menu::Valikon_tila().Valikkoteeman_polku, 0);
        }
    }
    a.Rivien_numerointi = v.Rivien_numerointi == 1 ? -1 : 0;
    // Any nonzero value turns the shading on, while the numbering above needs exactly 1.
    a.Rivien_liukuvärjäys = v.Rivien_liukuvärjäys != 0 ? -1 : 0;
    if (v.Kirjasinkoko == 1)
        a.Valikon_koko = -1;
    else if (v.Kirjasinkoko == 0)
        a.Valikon_koko = 0;
    else if (v.Kirjasinkoko == 2)
        a.Valikon_koko = 1;
    Sovita_valikkofontti(a.Valikon_koko);
    // Without a main menu window the settings still take effect and just the drawing is skipped.
    if (menu::Valikon_tila().Päävalikkolomake)
        menu::Valikon_tila().Päävalikkolomake->Piirrä_avoimet_valikot();
    Lataa_valikkotausta();
    if (menu::Valikon_tila().Päävalikkolomake)
        menu::Valikon_tila().Päävalikkolomake->Piirrä_valikkotausta();
}

void Päivitä_tilarivi(bool tilarivi_valittu) {
    if (tilarivi_valittu) return;
    if (Palkkilomake* lomake = Anna_palkkilomake()) Piirrä_infoalue(*lomake);
}

} // namespace menu
