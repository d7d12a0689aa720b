/*
 * Keeps the working state that the gap-fill handlers share and puts it back to its starting
 * values. The open window is reached through Avoin_aukkoikkuna: Aseta_aukkoikkuna installs it, and
 * Ikkuna then hands out a reference. Nollaa_aukkomoottori repeats the starting values written in
 * the definitions, so a changed default has to be changed in both places. It ends by hooking the
 * timers to their handlers again.
 */
#include "gapfill/aukkotila.h"

#include "gapfill/sanapankki.h"

#include "gapfill/aanikohdat.h"
#include "gapfill/aukkonakyma.h"
#include "gapfill/aukkotyyppi.h"
#include "gapfill/ilmoitukset.h"
#include "gapfill/kuuntelu.h"
#include "gapfill/ponnahdusvalikko.h"
#include "gapfill/sanahaku.h"
#include "gapfill/tekstikuvat.h"
#include "gapfill/valinnat.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"

#include <stdexcept>

namespace gapfill {

std::vector<Aukkokenttä> Aukkokentät;
// Gap order counted from 1: slot 0 is a filler, and readers accept indices from 1 up.
std::vector<std::int16_t> AukkoJärjestys{0};
std::int16_t Ohjelmallinen_muutos = 0;
std::int16_t Kenttiä_päivitetään = 0;
std::int16_t Muutoksen_esto = 0;
std::int16_t Kuvaa_lisätään = 0;
std::int16_t Näppäin_käsittelyssä = 0;
std::int32_t Tekstin_pituus = 0;
std::int32_t Kohdistimen_paikka = 0;
std::int32_t Valinnan_pituus = 0;
std::int16_t Valinnan_aukko = 0;
std::int16_t AktiivinenAukko = 0;
std::int16_t Aukkoja_yhteensä = 0;
std::int16_t Aukkoja_ratkaistu = 0;
std::int16_t Valittu_lappu = 0;
std::int16_t Korostettu_kohta = -1;
std::vector<std::int16_t> Palautettavat_aukot;
QString Siirrettävä_sana;
QString Sitova_välilyönti = QString(QChar(0xA0));
std::int16_t Aukkomuotoilun_tila = 3;
std::array<std::int16_t, 2> Aukkosuodattimet{0, -1};
std::array<std::int16_t, 2> Muutosalue{0, 0};
Aukkovärit_t Aukkovärit;
// Slot 0 is a filler here too; lbl_Sana_Click turns away indices below 1.
std::vector<Vihjelappu> lbl_Sana(1);
Fontti lbl_apu_kirjasin{QStringLiteral("Times New Roman"), 12, false, false};
Aukkoajastimet_t Aukkoajastimet;
Näytön_tila_t Näytön_tila;

startup::Liitäntä<Aukkoikkuna> Avoin_aukkoikkuna{"gapfill::Avoin_aukkoikkuna"};

void Aseta_aukkoikkuna(Aukkoikkuna* ikkuna) {
    Avoin_aukkoikkuna.Asenna(ikkuna);
}

// Needs an installed window; Aukkoikkuna_asennettu tells whether there is one.
Aukkoikkuna& Ikkuna() {
    return *Avoin_aukkoikkuna;
}

bool Aukkoikkuna_asennettu() {
    return Avoin_aukkoikkuna.Asennettu();
}

// Starts from the struct's defaults, then sets the two colours that depend on the user's
// background setting. With lightened backgrounds the wrong-answer red is 0xC0, otherwise the full
// 0xFF.
void AlustaVärit() {
    Aukkovärit = Aukkovärit_t{};
    const bool vaalea = startup::Konteksti().Käyttäjäasetukset.Vaalennetut_taustat != 0;
    Aukkovärit.Väri_väärä = vaalea ? 0x0000C0 : 0x0000FF;
    Aukkovärit.Väri_väärä_paikka = vaalea ? 0x00C0C0 : 0x00FFFF;
}

// The result can be null for a number without a record, so callers test it before use.
Aukkotietue* Aukkotieto(std::int64_t k) {
    return Ladattu_aukkoharjoitus.Aukot.hae(k);
}

void Nollaa_aukkomoottori() {
    Ladattu_aukkoharjoitus = {};
    AukkoTyyppi = Ei_harjoitusta;
    Aukkoasetukset = {};
    Kuuntelukertoimet = {};
    // The outside menu is let go first: Alusta_kuuntelu drops the built-in menu when no outside
    // one is set, and otherwise resets the outside menu's entries.
    Aseta_kuuntelun_valikko(nullptr);
    Alusta_kuuntelu();
    Aukkokentät.clear();
    AukkoJärjestys.assign(1, 0);
    Ohjelmallinen_muutos = 0;
    Kenttiä_päivitetään = 0;
    Muutoksen_esto = 0;
    Kuvaa_lisätään = 0;
    Näppäin_käsittelyssä = 0;
    Tekstin_pituus = 0;
    Kohdistimen_paikka = 0;
    Valinnan_pituus = 0;
    Valinnan_aukko = 0;
    AktiivinenAukko = 0;
    Aukkoja_yhteensä = 0;
    Aukkoja_ratkaistu = 0;
    Valittu_lappu = 0;
    Korostettu_kohta = -1;
    Palautettavat_aukot.clear();
    Siirrettävä_sana.clear();
    Sitova_välilyönti = QString(QChar(0xA0));
    Aukkomuotoilun_tila = 3;
    Aukkosuodattimet = {0, -1};
    Muutosalue = {0, 0};
    Aukkovärit = {};
    lbl_Sana.assign(1, Vihjelappu{});
    lbl_apu_kirjasin = Fontti{QStringLiteral("Times New Roman"), 12, false, false};
    Näytön_tila = {};
    Nollaa_sanapankki();
    Nollaa_välimerkit();
    Kuvavirhe_ilmoitettu = 0;
    Nollaa_valinnat();
    Nollaa_aukkovalikko();
    Nollaa_tekstikuvat();
    auto& a = Aukkoajastimet;
    a.Timer1.nollaa(100);
    a.TimerInfoPois.nollaa(0);
    a.TimerAukkoBgTauko.nollaa(0);
    // Done after the timers' reset, so that they have their handlers whatever the reset left in
    // Tick.
    Kytke_aukkoajastimet();
}

void Kytke_aukkoajastimet() {
    auto& a = Aukkoajastimet;
    a.Timer1.Tick = [] { Timer1_Timer(); };
    a.TimerInfoPois.Tick = [] { TimerInfoPois_Timer(); };
    a.TimerAukkoBgTauko.Tick = [] { TimerAukkoBgTauko_Timer(); };
}

} // namespace gapfill
