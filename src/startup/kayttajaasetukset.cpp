#include "startup/kayttajaasetukset.h"

#include "platform/record.h"

namespace startup {

Käyttäjäasetukset_t Käyttäjäasetukset;

void Kirjoita_käyttäjäasetukset(platform::RecordWriter& w, const Käyttäjäasetukset_t& a) {
    for (std::int16_t v : {a.Painikevihjeet, a.Vaalennetut_taustat, a.Tekstisarake_vasemmalla,
                           a.Numeroi_aukot, a.Vihje_keskellä, a.Äänet_käytössä, a.Palauteäänet,
                           a.Kuuntele_vastaus, a.Kuuntele_konteksti})
        w.i16(v);
    const auto& m = a.Valikkovalinnat;
    w.i16(m.Sijoitus);
    w.i16(m.Sulkeutuu_automaattisesti);
    w.i16(m.Näytä_tilarivi);
    w.i16(m.Tulosesitys);
    w.text(m.Asteikon_nimi);
    w.text(m.Tyylin_nimi);
    w.i16(m.Kirjasinkoko);
    w.i16(m.Rivien_numerointi);
    w.i16(m.Rivien_liukuvärjäys);
    w.text(m.Taustan_nimi);
}

Käyttäjäasetukset_t Lue_käyttäjäasetukset(platform::RecordReader& r) {
    Käyttäjäasetukset_t a;
    for (std::int16_t* v : {&a.Painikevihjeet, &a.Vaalennetut_taustat, &a.Tekstisarake_vasemmalla,
                            &a.Numeroi_aukot, &a.Vihje_keskellä, &a.Äänet_käytössä, &a.Palauteäänet,
                            &a.Kuuntele_vastaus, &a.Kuuntele_konteksti})
        *v = r.i16();
    auto& m = a.Valikkovalinnat;
    m.Sijoitus = r.i16();
    m.Sulkeutuu_automaattisesti = r.i16();
    m.Näytä_tilarivi = r.i16();
    m.Tulosesitys = r.i16();
    m.Asteikon_nimi = r.text();
    m.Tyylin_nimi = r.text();
    m.Kirjasinkoko = r.i16();
    m.Rivien_numerointi = r.i16();
    m.Rivien_liukuvärjäys = r.i16();
    m.Taustan_nimi = r.text();
    return a;
}

} // namespace startup
