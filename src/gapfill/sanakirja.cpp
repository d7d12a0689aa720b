// The dictionary as the gap-fill screen opens it from the bar.
#include "dictionary/sanakirjan_avaus.h"
#include "dictionary/sanastotila.h"
#include "gapfill/aukkoharjoitus.h"
#include "gapfill/sanahaku.h"
#include "platform/vb.h"

#include <algorithm>
#include <limits>

namespace gapfill {

void Aukkoharjoitus::Avaa_sanakirja_palkista() {
    const platform::RichDocument& d = Ikkuna().TXa().asiakirja();
    // The bar's dictionary is free: after a right click on an unsolved gap it
    // looks at the word at the caret, never at the gap's hidden answer.
    const bool aukko =
        Näytön_tila.Sanakirjan_kohta.compare(QStringLiteral("Ratkaisu"), Qt::CaseInsensitive) == 0;
    // The kept position is our own number, but a stray text must not overflow.
    constexpr double suurin = std::numeric_limits<std::int32_t>::max();
    const std::int32_t kohta =
        aukko ? d.selStart()
              : platform::CLng(
                    std::clamp(platform::Val(Näytön_tila.Sanakirjan_kohta), -suurin, suurin));
    dictionary::Sanakirjan_avaustieto tieto;
    tieto.kohdan_sana = Hae_sana_merkkikohdasta(d.text(), kohta);
    const dictionary::Sanakirjan_avauspyyntö pyyntö = dictionary::Sanakirjan_avauspyyntö_kutsujalle(
        dictionary::Sanakirjan_avaaja::Aukko_palkki, tieto);
    dictionary::Sanaston_tila().Sanakirjaikkuna->Avaa_sanakirja(pyyntö.sana, pyyntö.puoli,
                                                                pyyntö.sananumero);
}

} // namespace gapfill
