/*
 * Fills the hook tables of start-up, scoring, the recording timer, exit and the student record
 * with menu functions, so that those parts can call the menu. Hooks that draw ask for the front
 * window at the moment of the call, because it changes between the main menu and the exercises.
 * The reset runs through the subsystem's own reset functions.
 */
#include "menu/kytkennat.h"

#include "exercise/harjoitukset.h"
#include "exercise/oppilastiedot.h"
#include "exercise/pisteytys.h"
#include "media/ajastimet.h"
#include "menu/arvosana_asteikko.h"
#include "menu/harjoitusindeksi.h"
#include "menu/inforivi.h"
#include "menu/palkkilomake.h"
#include "menu/palkkimalli.h"
#include "menu/palkkisyote.h"
#include "menu/valikkoasetukset.h"
#include "menu/valikkoteema.h"
#include "menu/valikkotiedostot.h"
#include "startup/kaynnistys.h"
#include "startup/lopetus.h"

namespace menu {

void Kytke_valikko() {
    auto& k = startup::Käynnistysliitännät;
    k.lataa_tasotiedot = Lataa_tasotiedot;
    // Tyhjä must come between the two: several enabling methods leave a button alone when its
    // setting is off, so Päävalikko needs to start from disabled buttons.
    k.alusta_palkki = [] {
        Alusta_palkki();
        PalkkiTila.Tyhjä();
        PalkkiTila.Päävalikko();
    };
    k.lataa_valikkoteema = [](const QString& polku) {
        Valikkoteeman_polku = polku;
        Lataa_valikkoteema(polku, 0);
    };
    k.lataa_harjoitustyypit = Lataa_harjoitustyypit;

    // The window may be nullptr here; the progress value is then stored without drawing.
    exercise::Pisteytyksen_liitännät.aseta_edistyminen = [](float arvo, float maksimi) {
        Aseta_edistyminen(Anna_palkkilomake(), arvo, maksimi);
    };
    // The first call just changes the icon in the model, and the redraw makes it visible.
    media::Ajastimien_vaiheet.palauta_äänityspainike = [] {
        PalkkiTila.Rec_Rec();
        PalkkiTila.Redraw(Anna_palkkilomake());
    };
    startup::Lopetuksen_vaiheet.vapauta_palkkikuvat = Vapauta_palkkikuvat;

    auto& o = exercise::Oppilastietolähteet;
    o.Päävalikon_rivit = [] {
        QStringList rivit;
        for (int r = 1; r <= Valikot.Rivimäärä(0); ++r)
            rivit << Valikot(0, r).Teksti;
        return rivit;
    };
    o.Pääaihekoodi = [](int e) {
        // An unknown number gives position 0 and so the main topic of element 0; the size test
        // covers an empty table.
        const auto i = static_cast<size_t>(Harjoituksen_paikka(e));
        const auto& luettelo = exercise::Harjoitusluettelo;
        return i < luettelo.size() ? luettelo[i].Pääaihe : QString();
    };
}

void Nollaa_valikko() {
    // With the window pointer and the running flag cleared first, Anna_palkkilomake returns
    // nullptr during the other resets.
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
