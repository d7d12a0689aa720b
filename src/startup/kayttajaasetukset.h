#pragma once
// The learner's own preferences, stored inside the student progress record.
#include "platform/record.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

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

// The stored form: the fields in order, no padding.
template <class F, platform::RecordOf<Valikkovalinnat_t> T> void kentät(F& f, T& m) {
    f(m.Sijoitus);
    f(m.Sulkeutuu_automaattisesti);
    f(m.Näytä_tilarivi);
    f(m.Tulosesitys);
    f(m.Asteikon_nimi);
    f(m.Tyylin_nimi);
    f(m.Kirjasinkoko);
    f(m.Rivien_numerointi);
    f(m.Rivien_liukuvärjäys);
    f(m.Taustan_nimi);
}
template <class F, platform::RecordOf<Käyttäjäasetukset_t> T> void kentät(F& f, T& a) {
    f(a.Painikevihjeet);
    f(a.Vaalennetut_taustat);
    f(a.Tekstisarake_vasemmalla);
    f(a.Numeroi_aukot);
    f(a.Vihje_keskellä);
    f(a.Äänet_käytössä);
    f(a.Palauteäänet);
    f(a.Kuuntele_vastaus);
    f(a.Kuuntele_konteksti);
    f(a.Valikkovalinnat);
}
void Kirjoita_käyttäjäasetukset(platform::RecordWriter& w, const Käyttäjäasetukset_t& a);
Käyttäjäasetukset_t Lue_käyttäjäasetukset(platform::RecordReader& r);

// Every field to its default.
void Aseta_oletusasetukset();
// The preferences of the learner's record in use from now on; with the
// program's sound off, the learner's sounds stay off.
void Ota_oppilaan_asetukset(const Käyttäjäasetukset_t& a);

// One choice of a list: the display name and the file's path.
struct Valintapari {
    QString nimi;
    QString polku;
};
void Hae_arvosteluasteikot();
void Hae_valikkotyylit();
// Both lists are read anew when next asked for (Arvosteluasteikot(),
// Valikkotyylit()): a login does not wait for listings only a learner's
// own choices and the settings need.
void Hae_valintalistat_tarvittaessa();
// The display name of a grade-scale file: its first line.
QString Lue_asteikon_nimi(const QString& polku);
// The display name of a menu-style file: the text after "=" of the first
// line holding "=" and "NIMI" in any case.
QString Lue_valikkotyylin_nimi(const QString& polku);
// The first element from 1 on whose name equals the name exactly, or 0.
int Hae_valinta(const std::vector<Valintapari>& lista, const QString& nimi);

// The result display code of a result choice 0..5; none for other values.
std::optional<std::int32_t> Tuloksen_näyttökoodi(std::int16_t tulosesitys);

// Resets the preferences and both lists.
void Nollaa_käyttäjäasetukset();

} // namespace startup
