#pragma once
// The state of the running gap-fill exercise: the gap-field table, the
// text order of the gaps, the re-entry flags the handlers read, the gap
// colours, the cue labels and the window's timers. One reset empties it all.
#include "gapfill/aukkoikkuna.h"
#include "gapfill/aukkotietue.h"
#include "platform/ajastin.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace gapfill {

// One gap field of the document.
struct Aukkokenttä {
    std::int16_t Poissa = -1;       // -1 not a gap of this run, 0 in use
    std::int16_t Ratkaistu = 0;     // -1 solved
    std::int16_t Muutettu = 0;      // -1 edited since it was prepared
    std::int16_t Tarkistamatta = 0; // -1 edited since its last check
    std::int16_t Numeroitu = 0;     // -1 a number text stands in front of it
    std::int32_t Numeron_siirto = 0;
    std::int32_t Numeron_pituus = 0;
    std::int32_t Ryhmän_alku = 0;
    std::int32_t Ryhmän_loppu = 0;
    std::int16_t Aukon_fonttikoko = 0;
    QString Alkuperäinen_teksti;
    std::int16_t Jaettu_sana = 0;
    QString Vasen_konteksti;
    QString Oikea_konteksti;
    // The gap's characters are Aukon_alku .. Aukon_loppu - 1. While the gap's
    // text field lives in the document the two follow it; a gap whose text
    // was emptied keeps them and they shift with the edits around it.
    std::int32_t Aukon_alku = 0;
    std::int32_t Aukon_loppu = 0;
    QString Kenttädata;
    QString Merkki;
    QString Nykyinen_teksti;
    int Kenttä = 0; // the text field that holds the gap's characters, 0 none
};

// The kind given to the gap fields left in the document, so that the
// window's field hover and click pass over them.
constexpr int kAukkokentänLaji = 100;

// Element k belongs to gap k; element 0 is never a gap.
extern std::vector<Aukkokenttä> Aukkokentät;
// Elements 1..n: the gaps in use in text order; element 0 is a swap slot.
extern std::vector<std::int16_t> AukkoJärjestys;

// Re-entry flags, -1 while set. Set them through Lippuvahti where they must
// fall back when the work ends, also on an error.
extern std::int16_t Ohjelmallinen_muutos;
extern std::int16_t Kenttiä_päivitetään;
extern std::int16_t Muutoksen_esto;
extern std::int16_t Kuvaa_lisätään;
extern std::int16_t Näppäin_käsittelyssä;

extern std::int32_t Tekstin_pituus;
extern std::int32_t Kohdistimen_paikka;
extern std::int32_t Valinnan_pituus;
extern std::int16_t Valinnan_aukko;
extern std::int16_t AktiivinenAukko;
extern std::int16_t Aukkoja_yhteensä;
extern std::int16_t Aukkoja_ratkaistu;
extern std::int16_t Valittu_lappu;
extern std::int16_t Korostettu_kohta;
// Cloze2: the earlier gaps still showing a wrong word, put back with the last one.
extern std::vector<std::int16_t> Palautettavat_aukot;
extern QString Siirrettävä_sana;
extern QString Sitova_välilyönti;
extern std::int16_t Aukkomuotoilun_tila;
extern std::array<std::int16_t, 2> Aukkosuodattimet;
extern std::array<std::int16_t, 2> Muutosalue;

// The gap colours, 0x00BBGGRR.
struct Aukkovärit_t {
    std::uint32_t Väri_väärä = 0x0000C0;
    std::uint32_t Väri_oikea = 0x008000;
    std::uint32_t Väri_väärä_paikka = 0x00C0C0;
    std::uint32_t Väri_valittu = 0xFF0000;
    std::uint32_t Tausta_valittu = 0xFFC0C0;
    std::uint32_t Tausta_valittu_vaihtoehto = 0xFF0000;
    std::uint32_t Tausta_vaihtoehto = 0xFF8080;
};
extern Aukkovärit_t Aukkovärit;
// Sets the colours; the wrong-letter colours follow the dimmed-backgrounds setting.
void AlustaVärit();

// The cue labels, element 0 the hidden template, and the measuring label
// lbl_apu's font.
extern std::vector<Vihjelappu> lbl_Sana;
extern Fontti lbl_apu_kirjasin;

// The window's timers: the one-shot refresh, the hold of a passing info
// text and the pause before a context sound.
struct Aukkoajastimet_t {
    platform::Ajastin Timer1{100};
    platform::Ajastin TimerInfoPois{0};
    platform::Ajastin TimerAukkoBgTauko{0};
};
extern Aukkoajastimet_t Aukkoajastimet;

// Window variables that several handlers share.
struct Näytön_tila_t {
    std::int16_t Näyttö_alustettu = 0;
    std::int32_t Lisävihjekenttä = 0;
    std::int32_t Lisävihjekuva = 0;
    std::int32_t Lisävihjeen_alku = 0;
    std::int32_t Lisävihjeen_pituus = 0;
    std::int16_t Erikoismerkki_odottaa = 0;
    QString Erikoismerkin_koodi;
    std::int64_t Napsautuksen_aika = 0; // monotonic ms of the last first click, 0 none
    std::int16_t Napsautuksen_aukko = 0;
    bool Napsautus_muistissa = false;
    bool Merkki_niellään = false; // the key-down swallowed the key: drop its character
    // The text position, as decimal text, that the dictionary looks the word
    // up at (the Tag of the pop-up menu's dictionary entry).
    QString Sanakirjan_kohta;
};
extern Näytön_tila_t Näytön_tila;

// Sets a flag for the length of a scope and gives it its end value when
// the scope ends, also on an error.
class Lippuvahti {
  public:
    explicit Lippuvahti(std::int16_t& lippu, std::int16_t arvo = -1, std::int16_t lopuksi = 0)
        : lippu_(lippu), lopuksi_(lopuksi) {
        lippu_ = arvo;
    }
    ~Lippuvahti() { lippu_ = lopuksi_; }
    Lippuvahti(const Lippuvahti&) = delete;
    Lippuvahti& operator=(const Lippuvahti&) = delete;

  private:
    std::int16_t& lippu_;
    std::int16_t lopuksi_;
};

// Back to the state before any gap-fill exercise: table, flags, labels,
// timers (disabled, design intervals, handlers connected) and the record.
void Nollaa_aukkomoottori();
// Connects the window's timers to their tick handlers.
void Kytke_aukkoajastimet();

// The record of gap k, or nullptr when the exercise has no such gap.
Aukkotietue* Aukkotieto(std::int64_t k);

} // namespace gapfill
