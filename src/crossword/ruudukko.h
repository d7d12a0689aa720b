#pragma once
// What the crossword plays on: the clue list (one row per placed word, in
// upper case), the display grid of 27 x 25 cells with the right letter of
// every letter cell and the words through it, and the scored items.
#include "crossword/generaattori.h"
#include "crossword/ristikkosanat.h"
#include "crossword/suunta.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace crossword {

constexpr int Ruudukon_sarakkeet = 27; // columns 0..26
constexpr int Ruudukon_rivit = 25;     // rows 0..24
constexpr int Vihjerivejä = 101;       // clue rows 0..100
// The word number of a cell with no word in a direction.
constexpr std::int16_t Ei_sanaa = 1000;

struct Vihjerivi {
    std::int16_t Sananumero = 0;
    QString Sana; // upper case; empty for an unused row
    QString Vihje;
    std::int16_t Kuvanumero = 0;
    std::int16_t Äänenumero = 0;
    std::int16_t Rivi = 0;   // from 1
    std::int16_t Sarake = 0; // from 1
    Sanan_suunta Suunta = Sanan_suunta::Vaaka;
};

// The state of a cell's letter, which its colour shows.
enum class Kirjaintila : std::uint8_t {
    Kirjoitettu, // typed and not checked, cleared, or untouched
    Oikein,      // checked right or pre-filled; final
    Väärin,      // checked wrong
};

struct Ruutu {
    QString Oikea_kirjain; // upper case; empty for a cell of no word
    QString Näytetty_kirjain;
    std::int16_t Vaakasana = Ei_sanaa; // clue row of the word across
    std::int16_t Pystysana = Ei_sanaa; // clue row of the word down
    Kirjaintila Tila = Kirjaintila::Kirjoitettu;
    std::int16_t Vaakakohta = 0; // scored item within the word across; 0 none
    std::int16_t Pystykohta = 0;
    bool Valmis = false; // pre-filled: shown, counted solved, never scored

    bool Kirjainruutu() const { return !Oikea_kirjain.isEmpty(); }
    std::int16_t Sana(Sanan_suunta s) const {
        return s == Sanan_suunta::Vaaka ? Vaakasana : Pystysana;
    }
    std::int16_t Kohta(Sanan_suunta s) const {
        return s == Sanan_suunta::Vaaka ? Vaakakohta : Pystykohta;
    }
};

struct Paikka {
    int sarake = 0;
    int rivi = 0;
    bool operator==(const Paikka&) const = default;
};

// The clue list, the display grid and their counters.
struct Ristikkoruudukko {
    std::vector<Vihjerivi> Vihjeet = std::vector<Vihjerivi>(Vihjerivejä);
    std::array<Ruutu, Ruudukon_sarakkeet * Ruudukon_rivit> Ruudut{};
    int Kirjainruutuja = 0;
    int Ratkaistuja = 0;

    static bool Sisällä(int sarake, int rivi) {
        return sarake >= 0 && sarake < Ruudukon_sarakkeet && rivi >= 0 && rivi < Ruudukon_rivit;
    }
    Ruutu& operator()(int sarake, int rivi) {
        return Ruudut[static_cast<size_t>(rivi * Ruudukon_sarakkeet + sarake)];
    }
    const Ruutu& operator()(int sarake, int rivi) const {
        return Ruudut[static_cast<size_t>(rivi * Ruudukon_sarakkeet + sarake)];
    }
    Ruutu& operator()(Paikka p) { return (*this)(p.sarake, p.rivi); }
    const Ruutu& operator()(Paikka p) const { return (*this)(p.sarake, p.rivi); }
    // A letter cell inside the grid.
    bool Kirjainruutu(int sarake, int rivi) const {
        return Sisällä(sarake, rivi) && (*this)(sarake, rivi).Kirjainruutu();
    }
    // A used clue row (a word of the layout).
    bool Sana_olemassa(int rivi) const {
        return rivi >= 0 && rivi < Vihjerivejä &&
               !Vihjeet[static_cast<size_t>(rivi)].Sana.isEmpty();
    }
    int Sanoja() const;
    // The cells of a clue row's word, in reading order (none for an unused row).
    std::vector<Paikka> Sanan_ruudut(int rivi) const;
    Paikka Ensimmäinen_ruutu(int rivi) const;
    bool Ratkaistu() const { return Ratkaistuja == Kirjainruutuja; }
};

// The clue list of a layout: words in upper case, columns moved to start at 1.
void Rakenna_vihjelista(Ristikkoruudukko& r, const Sijoitetut_sanat& sijoitetut);
// The display grid of the clue list; pre-fills separators and the letters
// that tell look-alike words apart. Adds the pre-filled cells to Ratkaistuja.
void Rakenna_ruudukko(Ristikkoruudukko& r, const Ristikon_tiedot& tiedot);
// Numbers the cells that are not pre-filled as scored items, column by
// column, the word across before the word down; returns their number.
int Lisää_indeksit(Ristikkoruudukko& r);
// The topic key of every item (index 0 empty): the word's first topic, else the exercise's.
std::vector<QString> Kohtien_aiheavaimet(const Ristikkoruudukko& r, const Ristikon_tiedot& tiedot,
                                         int kohtia);

// 1 every letter right, 2 nothing checked, 3 anything else (also an unused row).
int Sanan_ratkaisutila(const Ristikkoruudukko& r, int rivi);

} // namespace crossword
