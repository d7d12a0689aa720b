#include "exercise/lopeta_harjoitus.h"

#include "exercise/nykyinen_harjoitus.h"
#include "exercise/oppilasistunto.h"
#include "exercise/oppilastiedot.h"
#include "exercise/pisteytys.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"
#include "startup/liitannat.h"
#include "startup/tallennusvirhe.h"

namespace exercise {

startup::Liitäntä<Loppupalautteen_näyttäjä_t> Loppupalautteen_näyttäjä{
    "exercise::Loppupalautteen_näyttäjä"};

namespace {

void kirjaa_tulos() {
    const auto& h = Nykyinen_harjoitus;
    Oppilaan_istunto().Kirjaa_tulos(h.Harjoituksen_numero, h.Harjoituksen_osa,
                                    h.Harjoituksen_pääaihe, Kohtatulokset[0].Saadut_pisteet);
}

} // namespace

void Lopeta_harjoitus() {
    if (Onko_vastattu() != 0 && Pisteytys_käynnissä == -1) {
        if (Loppupalaute_näytetty == 0) Loppupalautteen_näyttäjä->Näytä_loppupalaute(-1);
        kirjaa_tulos();
        if (startup::Konteksti().Ohjelma_asetukset.Rekisteri == 0) {
            // Without the register the result stays in memory only, and the
            // running exercise is left for the next start to set; it is still
            // counted only once.
            Pisteytys_käynnissä = 0;
            return;
        }
    }
    // The result is counted once, whether or not the register is on.
    Pisteytys_käynnissä = 0;
    auto& h = Nykyinen_harjoitus;
    h.Harjoituksen_tyyppi = 0;
    h.Harjoituksen_alalaji = 1;
    h.Harjoituksen_osa = 0;
    // A failed save is told; the result stays in memory for the next save.
    startup::Tallenna_ja_ilmoita();
    Pisteytyksen_liitännät->Aseta_edistyminen(0, 100);
}

} // namespace exercise
