#include "exercise/lopeta_harjoitus.h"

#include "exercise/nykyinen_harjoitus.h"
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
    auto& t = Oppilaan_tiedot;
    const auto& h = Nykyinen_harjoitus;
    const int numero = h.Harjoituksen_numero;
    if (numero >= 0) {
        if (static_cast<size_t>(numero) >= t.Suorituskerrat.size() ||
            static_cast<size_t>(numero) >= t.Parhaat_tulokset.size())
            Sovita_oppilastiedot(t, numero);
        const auto i = static_cast<size_t>(numero);
        Lisää_arvoon(t.Suorituskerrat[i], 1);
        const float pisteet = Kohtatulokset[0].Saadut_pisteet;
        if (h.Harjoituksen_osa != 0) {
            t.Parhaat_tulokset[i] = Koodaa_osatulos(pisteet, numero, h.Harjoituksen_osa);
        } else if (static_cast<float>(t.Parhaat_tulokset[i]) < pisteet) {
            t.Parhaat_tulokset[i] = pisteet;
        }
    }
    // A main topic outside the table is not counted.
    const int pääaihe = h.Harjoituksen_pääaihe;
    if (pääaihe >= 1 && pääaihe <= 20)
        Lisää_arvoon(t.Pääaihesuoritukset[static_cast<size_t>(pääaihe)], 1);
    Laske_aiheiden_keskiarvot();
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
