#pragma once
// The records of the running gap-fill exercise's state: a gap field of
// the document, the gap colours, the window's timers and the window
// variables the handlers share. The exercise object (Aukkoharjoitus) holds them.
#include "platform/ajastin.h"

#include <QChar>
#include <QString>

#include <cstdint>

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

// The no-break space that fills the empty gaps and stands around their text.
constexpr QChar NBSP(u'\u00A0');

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

// The window's timers: the one-shot refresh, the hold of a passing info
// text and the pause before a context sound.
struct Aukkoajastimet_t {
    platform::Ajastin Timer1{100};
    platform::Ajastin TimerInfoPois{0};
    platform::Ajastin TimerAukkoBgTauko{0};
};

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

// What the gap-fill screen keeps for the whole run, across its exercises.
// The window's creator, which lives as long, holds it.
struct Aukkonäytön_ajotila {
    bool Kuvavirhe_ilmoitettu = false; // the picture-filter message was shown
};

} // namespace gapfill
