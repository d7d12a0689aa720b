#pragma once
// The learner's own preferences, stored inside the student progress record.
#include <QString>

#include <cstdint>

namespace platform {
class RecordReader;
class RecordWriter;
} // namespace platform

namespace startup {

struct Valikkovalinnat_t {
    std::int16_t Sijoitus = 0;
    std::int16_t Sulkeutuu_automaattisesti = 0;
    std::int16_t Näytä_tilarivi = 1;
    std::int16_t Tulosesitys = 4;
    QString Asteikon_nimi = QStringLiteral("Oletus");
    QString Tyylin_nimi = QStringLiteral("Oletus");
    std::int16_t Kirjasinkoko = 0;
    std::int16_t Rivien_numerointi = 1;
    std::int16_t Rivien_liukuvärjäys = 1;
    QString Taustan_nimi = QStringLiteral("Oletus");
};

struct Käyttäjäasetukset_t {
    std::int16_t Painikevihjeet = 1;
    std::int16_t Vaalennetut_taustat = 1;
    std::int16_t Tekstisarake_vasemmalla = 1;
    std::int16_t Numeroi_aukot = 2;
    std::int16_t Vihje_keskellä = 1;
    std::int16_t Äänet_käytössä = 1;
    std::int16_t Palauteäänet = 1;
    std::int16_t Kuuntele_vastaus = 1;
    std::int16_t Kuuntele_konteksti = 1;
    Valikkovalinnat_t Valikkovalinnat;
};

// The preferences of the learner in use.
extern Käyttäjäasetukset_t Käyttäjäasetukset;

// The stored form: the fields in order, no padding.
void Kirjoita_käyttäjäasetukset(platform::RecordWriter& w, const Käyttäjäasetukset_t& a);
Käyttäjäasetukset_t Lue_käyttäjäasetukset(platform::RecordReader& r);

} // namespace startup
