#include "dictionary/sanakirjan_avaus.h"

#include "dictionary/tekstiapu.h"

namespace dictionary {

QString Sanakirjan_hakusana;
std::int16_t Sanakirjan_aloituspuoli = 0;
std::int16_t Sanakirjan_sananumero = 0;
std::int16_t Sanakirjan_hakulaskuri = 0;
QString Sanakirjan_vihjeteksti;
QString Sanakirjan_vihjesana;

startup::Liitäntä<Sanakirjaikkuna_t> Sanakirjaikkuna("dictionary::Sanakirjaikkuna");

void Aseta_sanakirjan_avaus(const QString& sana, std::int32_t puoli, std::int16_t sananumero) {
    Sanakirjan_hakulaskuri = 0;
    Sanakirjan_sananumero = sananumero;
    Sanakirjan_hakusana = sana;
    // A side outside 16 bits is no side.
    Sanakirjan_aloituspuoli =
        (puoli >= -32768 && puoli <= 32767) ? static_cast<std::int16_t>(puoli) : 0;
}

void Laske_sanakirjan_haku() {
    if (Sanakirjan_hakulaskuri < 32767) ++Sanakirjan_hakulaskuri;
    if (Sanakirjan_hakulaskuri > 10) {
        Sanakirjan_vihjeteksti.clear();
        Sanakirjan_vihjesana.clear();
    }
}

bool Löytyykö_sanastosta(const Sanastonäkymä& s, QString& sana) {
    Laske_sanakirjan_haku();
    sana = apu::siisti(apu::pienet(sana));
    return Hae_sanastosta(s, sana, Keskikohta::Parillinen).löytyi;
}

Sanakirjan_avauspyyntö Sanakirjan_avauspyyntö_kutsujalle(Sanakirjan_avaaja avaaja,
                                                         const Sanakirjan_avaustieto& tieto) {
    Sanakirjan_avauspyyntö p;
    switch (avaaja) {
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

void Nollaa_sanakirjan_avaus() {
    Sanakirjan_hakusana.clear();
    Sanakirjan_aloituspuoli = 0;
    Sanakirjan_sananumero = 0;
    Sanakirjan_hakulaskuri = 0;
    Sanakirjan_vihjeteksti.clear();
    Sanakirjan_vihjesana.clear();
}

} // namespace dictionary
