/*
 * Builds what an opening of the dictionary carries and looks after it during searches. The
 * caller's kind selects a request with its word, side, hints and recording moment; a separate
 * function packs such values into the opening state. Searches then change that state through a
 * reference, so the counter and the hints belong to one opening.
 */
#include "dictionary/sanakirjan_avaus.h"

#include "dictionary/tekstiapu.h"

namespace dictionary {

Sanakirjan_avaus Sanakirjan_avaus_sanalle(const QString& sana, std::int32_t puoli,
                                          std::int16_t sananumero, const QString& vihjeteksti,
                                          const QString& vihjesana) {
    Sanakirjan_avaus a;
    a.Sanakirjan_hakusana = sana;
    // A side outside 16 bits is no side.
    a.Sanakirjan_aloituspuoli =
        (puoli >= -32768 && puoli <= 32767) ? static_cast<std::int16_t>(puoli) : 0;
    a.Sanakirjan_sananumero = sananumero;
    a.Sanakirjan_vihjeteksti = vihjeteksti;
    a.Sanakirjan_vihjesana = vihjesana;
    return a;
}

void Laske_sanakirjan_haku(Sanakirjan_avaus& a) {
    // The count stops at 32767, since a wrap to a negative number would put it below the limit
    // again.
    if (a.Sanakirjan_hakulaskuri < 32767) ++a.Sanakirjan_hakulaskuri;
    if (a.Sanakirjan_hakulaskuri > 10) {
        a.Sanakirjan_vihjeteksti.clear();
        a.Sanakirjan_vihjesana.clear();
    }
}

bool Löytyykö_sanastosta(const Sanastonäkymä& s, QString& sana, Sanakirjan_avaus& avaus) {
    Laske_sanakirjan_haku(avaus);
    // The caller's word is overwritten even when the search fails, and the search has been counted
    // by then.
    sana = apu::siisti(apu::pienet(sana));
    return Hae_sanastosta(s, sana, Keskikohta::Parillinen).löytyi;
}

Sanakirjan_avauspyyntö Sanakirjan_avauspyyntö_kutsujalle(Sanakirjan_avaaja avaaja,
                                                         const Sanakirjan_avaustieto& tieto) {
    Sanakirjan_avauspyyntö p;
    switch (avaaja) {
    // The main menu keeps the defaults: no word, side 2, no hints and nothing recorded.
    case Sanakirjan_avaaja::Päävalikko:
        break;
    case Sanakirjan_avaaja::Harjoitusikkuna:
        p.sana = tieto.argumentti.isEmpty() ? tieto.kohdan_sana : tieto.argumentti;
        p.asettaa_vihjeet = true;
        p.vihjeteksti = tieto.vihjeteksti;
        p.vihjesana = tieto.vihjesana;
        p.kirjaa_jälkeen = true;
        break;
    case Sanakirjan_avaaja::Aukko_palkki:
    case Sanakirjan_avaaja::Aukko_ponnahdus:
    case Sanakirjan_avaaja::Aukko_valinta1:
        p.sana = tieto.kohdan_sana;
        // The three callers share the word, but only the pop-up item on a gap records the answer
        // event.
        p.kirjaa_ennen = avaaja == Sanakirjan_avaaja::Aukko_valinta1;
        break;
    case Sanakirjan_avaaja::Aukko_muu_aukko:
        p.sana = tieto.kohdan_sana;
        p.puoli = 1;
        p.kirjaa_ennen = true;
        break;
    }
    return p;
}

} // namespace dictionary
