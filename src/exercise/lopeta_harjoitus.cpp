#include "exercise/lopeta_harjoitus.h"

#include "exercise/harjoitustila.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/pisteytys.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"
#include "startup/liitannat.h"
#include "startup/tallennusvirhe.h"

namespace exercise {

void Lopeta_harjoitus(Harjoitusajo& ajo) {
    Pisteytys& p = ajo.Pisteet;
    if (p.Onko_vastattu() != 0 && p.Pisteytys_käynnissä == -1) {
        if (p.Loppupalaute_näytetty == 0) p.Tila().Loppupalautteen_näyttäjä->Näytä_loppupalaute(-1);
        p.Kirjaa_tulos();
        if (startup::Ohjelma_asetukset().Rekisteri == 0) {
            // Without the register the result stays in memory only, and the
            // descriptor is left for the next start to set; it is still
            // counted only once.
            p.Pisteytys_käynnissä = 0;
            return;
        }
    }
    // The result is counted once, whether or not the register is on.
    p.Pisteytys_käynnissä = 0;
    auto& h = ajo.Nykyinen_harjoitus;
    h.Harjoituksen_tyyppi = 0;
    h.Harjoituksen_alalaji = 1;
    h.Harjoituksen_osa = 0;
    // A failed save is told; the result stays in memory for the next save.
    startup::Tallenna_ja_ilmoita();
    p.Näytä_edistyminen(0, 100);
}

} // namespace exercise
