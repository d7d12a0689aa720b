/*
 * Runs the dictionary window as a modal screen. An opening creates the window, gives its model the
 * opening and checks the word, shows the window through the modal guard and deletes it if it is
 * still there afterwards. The installed opener object leads to the same function, and a guarded
 * pointer to the window and the chosen sound service are shared between the calls.
 */
#include "dictionary/ui/sanakirjan_avaaminen.h"

#include "dictionary/sanakirjan_avaus.h"
#include "dictionary/sanastotila.h"
#include "dictionary/ui/frmsanakirja.h"
#include "exercise/harjoitustila.h"
#include "exercise/modaalisuus.h"
#include "exercise/ui/modaalinen.h"

namespace dictionary::ui {

namespace {

QPointer<FrmSanakirja> avoin;
Sanakirjan_äänipalvelu* äänet = nullptr;

class Ikkunan_avaaja final : public Sanakirjaikkuna_t {
  public:
    void Avaa_sanakirja(const Sanakirjan_avaus& avaus) override { ui::Avaa_sanakirja(avaus); }
};
Ikkunan_avaaja ikkunan_avaaja;

} // namespace

void Avaa_sanakirja(const Sanakirjan_avaus& avaus) {
    if (exercise::Harjoitusten_tila().Modaalinäyttö_auki != 0) return;
    exercise::ui::Modaalinen_näyttö suoja;
    if (!suoja.Avattu()) return;
    suoja.Lukitse();
    QPointer<FrmSanakirja> ikkuna = new FrmSanakirja(äänet);
    avoin = ikkuna;
    ikkuna->Malli().Aseta_avaus(avaus);
    ikkuna->Malli().Tarkista_avaussana();
    // The pointer is guarded because the reset can delete the window while this call is still
    // waiting; it then reads null and nothing is deleted twice.
    suoja.Näytä(*ikkuna);
    // A window the runner left open is closed with the opening.
    if (ikkuna) delete ikkuna.data();
    avoin = nullptr;
    // Closing the guard restores the controls, the bar's preset and the flag.
}

void Asenna_sanakirja() {
    dictionary::Sanaston_tila().Sanakirjaikkuna.Asenna(&ikkunan_avaaja);
}

QPointer<FrmSanakirja> Avoin_sanakirja() {
    return avoin;
}

void Aseta_sanakirjan_äänet(Sanakirjan_äänipalvelu* uudet) {
    äänet = uudet;
}

void Nollaa_sanakirjaikkuna() {
    if (avoin) delete avoin.data();
    avoin = nullptr;
    äänet = nullptr;
}

} // namespace dictionary::ui
