#include "gapfill/sanakirja.h"

#include "dictionary/sanakirjan_avaus.h"
#include "gapfill/aukkoikkuna.h"
#include "gapfill/aukkotila.h"
#include "gapfill/ponnahdusvalikko.h"
#include "gapfill/sanahaku.h"
#include "platform/vb.h"

#include <algorithm>
#include <limits>

namespace gapfill {

void Avaa_sanakirja_palkista() {
    // After a right click on an unsolved gap the kept place is the gap
    // itself: the dictionary opens on its word, as from the pop-up menu.
    if (Näytön_tila.Sanakirjan_kohta.compare(QStringLiteral("Ratkaisu"), Qt::CaseInsensitive) ==
        0) {
        Menu_Sanakirja_Click();
        return;
    }
    const platform::RichDocument& d = Ikkuna().TXa().asiakirja();
    // The kept position is our own number, but a stray text must not overflow.
    constexpr double suurin = std::numeric_limits<std::int32_t>::max();
    const std::int32_t kohta =
        platform::CLng(std::clamp(platform::Val(Näytön_tila.Sanakirjan_kohta), -suurin, suurin));
    dictionary::Sanakirjan_avaustieto tieto;
    tieto.kohdan_sana = Hae_sana_merkkikohdasta(d.text(), kohta);
    const dictionary::Sanakirjan_avauspyyntö pyyntö = dictionary::Sanakirjan_avauspyyntö_kutsujalle(
        dictionary::Sanakirjan_avaaja::Aukko_palkki, tieto);
    dictionary::Sanakirjaikkuna->Avaa_sanakirja(pyyntö.sana, pyyntö.puoli, pyyntö.sananumero);
}

} // namespace gapfill
