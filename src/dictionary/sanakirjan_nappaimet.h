#pragma once
// The dictionary window's keys: what a key-down does in the window's state,
// as a table of key and state to action. The dictionary model carries the
// action out.
#include <cstdint>

namespace dictionary {

// The side whose search box is active (white); Ei before the first opening.
enum class Puoli : std::int16_t { Ei = 0, Suomi = 1, Vieras = 2 };

enum class Näppäintoiminto {
    Ei_mitään,
    Hakuruutuun,      // Up or Down outside a search box: the focus goes to the active box
    Rivi_alas,        // the selection one row down
    Vieritä_alas,     // the list one word further on, the last row selected
    Rivi_ylös,        // the selection one row up
    Vieritä_ylös,     // the list one word earlier, the first row selected
    Vaihda_puolta,    // F3: the focus to the other side's box
    Sulje,            // Esc
    Soita_sana,       // F5 on the foreign side: the entry shown
    Soita_käännökset, // F5 on the Finnish side: every translation in turn
    Erikoismerkki,    // Ctrl+S, Ctrl+C, Ctrl+O: the next key press types this character
};

// What the key table looks at.
struct Näppäintila {
    Puoli puoli = Puoli::Ei;
    bool fokus_hakuruudussa = true;
    int rivejä = 0;   // rows of the active side's list
    int valittu = -1; // its selected row
    // The list ends with the last word of its order (Down at the last row
    // has nothing to scroll to); it starts with the first (Up at row 1).
    bool lopussa = false;
    bool alussa = false;
    bool listoilla_rivejä = false; // either list has rows
    bool caps_lock = false;
};

struct Näppäinratkaisu {
    Näppäintoiminto toiminto = Näppäintoiminto::Ei_mitään;
    // The key is not passed on to the control that has the focus.
    bool nielaise = false;
    // The character code for Erikoismerkki (1252).
    int merkki = 0;

    bool operator==(const Näppäinratkaisu&) const = default;
};

// Virtual key codes of the keys the window answers.
constexpr int kNäppäinF3 = 114;
constexpr int kNäppäinF5 = 116;

// The key-down table: virtual key code and shift bits (1 Shift, 2 Ctrl).
Näppäinratkaisu Ratkaise_näppäin(int näppäin, int vaihto, const Näppäintila& tila);

} // namespace dictionary
