#pragma once
// The random crossword generator: one word down the middle of a large
// scratch grid, then word after word where it crosses a word already placed,
// under the usual crossword rules and a box of 25 columns by 23 rows.
#include "crossword/ristikkosanat.h"
#include "crossword/suunta.h"
#include "platform/clock.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace crossword {

// One placed word of a layout.
struct Sijoitettu_sana {
    std::int16_t Sananumero = 0; // index in the word list
    std::int16_t Sarake = 0;     // column of the first letter
    std::int16_t Rivi = 0;       // row of the first letter
    std::int16_t Pituus = 0;
    Sanan_suunta Suunta = Sanan_suunta::Pysty;
    QString Kirjaimet; // the letters in order, at most 25
    QString Sana;      // the word as placed
    QString Vihje;
    std::int16_t Kuvanumero = 0;
    std::int16_t Äänenumero = 0;
};

// A layout: element 0 is always present and empty, the words follow in the
// order of placement.
using Sijoitetut_sanat = std::vector<Sijoitettu_sana>;

// The fixed values of the generator.
struct Generaattorin_rajat {
    static constexpr int Yrityksiä = 5;
    static constexpr int Askelia = 35;
    static constexpr int Leveys = 25;
    static constexpr int Korkeus = 23;
    static constexpr int Sarakkeita = 101; // scratch grid columns 0..100
    static constexpr int Riveja = 81;      // scratch grid rows 0..80
    static constexpr int Aloitussarake = 50;
    static constexpr int Keskirivi = 40;
    static constexpr int Pisin_sana = 24;
};

class Ristikkogeneraattori {
  public:
    // Keeps references to both; the list must outlive the generator.
    Ristikkogeneraattori(const std::vector<Ristikkosana>& sanat, platform::Random& satunnainen);
    Ristikkogeneraattori(std::vector<Ristikkosana>&&, platform::Random&) = delete;

    // Makes up to five attempts and keeps the best; true when at least one
    // word and at least 70 % of the words were placed. The layout then
    // starts at column 1, row 1 and fits 25 columns by 23 rows.
    bool Luo_ristikko();
    // The layout of the last call (on failure what the last attempt left).
    const Sijoitetut_sanat& Sijoitetut() const { return sijoitetut_; }
    int Sijoitettujen_määrä() const { return static_cast<int>(sijoitetut_.size()) - 1; }

    // The inner rules, open for tests on hand-built grids.
    struct Apuruutu {
        QChar Kirjain;
        std::int16_t Käyttö = 0; // 1 down, 2 across, 3 crossing, 0 empty
    };
    struct Rajaus {
        int Leveys = 0;
        int Korkeus = 0;
        int Vasen = 0;
        int Ylä = 0;
    };
    // Empties the scratch grid, the placed words and the box.
    void Tyhjennä();
    // Whether the word fits at the place; commits the grown box when it does.
    bool Mahtuuko_sana(const QString& sana, Sanan_suunta suunta, int sarake, int rivi);
    // Writes a word into the scratch grid and the placed list without any test.
    void Kirjoita_sana(int sananumero, const QString& sana, Sanan_suunta suunta, int sarake,
                       int rivi);
    const Apuruutu& Ruutu(int sarake, int rivi) const;
    Rajaus& Laatikko() { return rajaus_; }

  private:
    struct Risteys {
        Sanan_suunta suunta = Sanan_suunta::Pysty;
        int sarake = 0;
        int rivi = 0;
    };

    QString Valitse_sana(int& sananumero);
    bool Sijoita_seuraava();
    void Sijoita_ensimmäinen(int sananumero, const QString& sana);
    bool Risteytä_sana(const QString& sana);
    void Sijoita_risteykseen(int sananumero, const QString& sana);
    void Yritä_lykätyt();
    // Whether the word, case-blind, is placed (or, with the flag, waits to
    // be placed).
    bool Jo_mukana(const QString& sana, bool lykätytkin = true) const;
    QString Sanan_teksti(int i) const; // trimmed stored word
    Apuruutu& ruutu(int sarake, int rivi);

    const std::vector<Ristikkosana>& sanat_;
    platform::Random& satunnainen_;
    std::vector<Apuruutu> ruudukko_;
    Rajaus rajaus_;
    Sijoitetut_sanat sijoitetut_;
    std::vector<bool> arvotut_;
    std::vector<int> lykätyt_;
    bool viimeksi_lykätty_ = true;
    Risteys risteys_;
};

} // namespace crossword
