#pragma once
// Playing the crossword: the cursor and its writing direction, typing and
// moving by keys and mouse, the register of typed cells, the check with its
// answer events, listening, and what the window shows of it (the current
// word, the clue line and the picture clues). The window forwards its input
// here and paints what this holds.
#include "crossword/generaattori.h"
#include "crossword/ruudukko.h"
#include "exercise/pisteytys.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace crossword {

// What the play asks of the window and the services around it.
class Ristikkoliitäntä {
  public:
    virtual ~Ristikkoliitäntä() = default;
    // The bar's progress strip shows what is left of an item and its full value.
    virtual void Näytä_edistyminen(float jäljellä, float arvo) = 0;
    virtual void Lopeta_äänet() = 0;
    // Plays one word of the running exercise.
    virtual void Soita_sana(std::int16_t äänenumero) = 0;
    // The clue line changed to a word with this extra hint (never empty).
    virtual void Näytä_lisävihje(const QString& lisävihje) = 0;
    // The last letter cell was solved: the end timer and the bar's feedback state.
    virtual void Ristikko_ratkaistu() = 0;
};

// Picture slots 1..24: 1..12 in the left frame, 13..24 in the right one.
constexpr int Kuvapaikkoja = 24;
struct Kuvapaikka {
    bool näkyvä = false; // laid out in its frame
    int sana = -1;       // clue row whose picture it shows; -1 free
};

class Ristikkopeli {
  public:
    // The scorer is the run's: every answer event goes to it.
    Ristikkopeli(Ristikkoliitäntä& liitäntä, exercise::Pisteytys& pisteet);

    const exercise::Pisteytys& Pisteet() const { return pisteet_; }

    // A new layout: clue list, grid, the cursor on the first word, the
    // picture slots (so many per frame) and the scoring of the items.
    void Aloita(const Sijoitetut_sanat& sijoitetut, int kuvapaikkoja_kehyksessä);
    // The answer counters of the info line, cleared when the window opens.
    void Nollaa_yritykset();

    // Keys as the window receives them: key-down with the virtual key code,
    // the shift bits and the Caps Lock state, then key-press with the 1252 code.
    void Näppäin_alas(int koodi, int vaihto, bool isot_lukittu);
    void Näppäin_painettu(int merkki);

    // Mouse on the grid; the cell is given when the pointer is in the grid area.
    void Hiiri_alas(std::optional<Paikka> ruutu);
    // Right button: true when the word pop-up is to open for the current word.
    bool Hiiri_alas_oikea(std::optional<Paikka> ruutu);
    void Klikkaus();
    void Kaksoisklikkaus();
    void Vihjeen_klikkaus();
    // The hover text of the grid ("" outside letter cells or with button tips off).
    QString Hiiri_liikkuu(std::optional<Paikka> ruutu);
    // A press on a picture clue: the cursor goes to its word; the left button
    // plays a solved word; true when another button opens the word pop-up.
    bool Kuva_alas(int paikka, int painike);

    // The listening command (bar, clue line, grid and picture clicks, pop-up).
    void Kuuntele();
    // Charges of the dictionary and the help screen, once they have opened.
    void Veloita_sanakirja();
    void Veloita_apunäyttö();

    // The exercise's words, read by Lue_ristikkoharjoitus.
    Ristikon_tiedot Tiedot;

    // What the window shows.
    const Ristikkoruudukko& Ruudukko() const { return r_; }
    Paikka Kursori() const { return kursori_; }
    Sanan_suunta Kirjoitussuunta() const { return suunta_; }
    // The clue row through the cursor in the writing direction; Ei_sanaa for none.
    int Nykyinen_sana() const;
    // The word painted in the word colour; -1 for none.
    int Korostettu_sana() const { return korostettu_; }
    const QString& Vihjeteksti() const { return vihjeteksti_; }
    // The clue row whose clue the clue line shows (its Tag).
    int Vihjeen_sana() const { return vihjeen_sana_; }
    const Kuvapaikka& Kuvapaikka_nro(int paikka) const;
    // The first visible slot showing the clue row's picture.
    std::optional<int> Kuvapaikka_sanalle(int rivi) const;
    // The slot framed as the current word's picture.
    std::optional<int> Valittu_kuvapaikka() const { return valittu_; }
    bool Sana_ratkaistu(int rivi) const;
    int Oikeat_yritykset() const { return oikeat_; }
    int Väärät_yritykset() const { return väärät_; }
    bool Tarkistettavaa() const { return tarkistettavaa_; }
    const std::vector<Paikka>& Muutetut_ruudut() const { return muutetut_; }
    // The scored items of the current word's letter cells (pre-filled cells have none).
    std::vector<int> Sanan_kohdat() const;
    // The letters typed into a word so far, in reading order.
    QString Kirjoitetut_kirjaimet(int rivi) const;

  private:
    void Kirjoita(QChar merkki);
    void Tyhjennä_ruutu(Paikka p);
    void Siirry_sanaan(int askel);
    void Valitse_suunta();
    void Lisää_muutettu_ruutu();
    void Merkitse_ratkaistut_sanat();
    void Tarkista_ristikkosana();
    void Näytä_kohdan_pisteet();
    void Näytä_pisteet(int kohta);
    void Valitse_kuvan_sana(int rivi);
    void Päivitä_näkymä();
    bool Sanassa_ratkaisematta(int rivi) const;
    Ruutu& kursoriruutu() { return r_(kursori_); }
    const Ruutu& kursoriruutu() const { return r_(kursori_); }

    Ristikkoliitäntä& liitäntä_;
    exercise::Pisteytys& pisteet_;
    Ristikkoruudukko r_;
    Paikka kursori_;
    Sanan_suunta suunta_ = Sanan_suunta::Vaaka;
    std::vector<Paikka> muutetut_;
    std::vector<bool> ratkaistut_;
    int oikeat_ = 0;
    int väärät_ = 0;
    bool tarkistettavaa_ = false;
    int odottava_merkki_ = 0;
    bool merkki_odottaa_ = false;
    bool oikea_painike_kesken_ = false;
    bool hiiri_ohi_ruudun_ = false;
    int korostettu_ = -1;
    QString vihjeteksti_ = QStringLiteral("Vihje");
    int vihjeen_sana_ = -1;
    std::array<Kuvapaikka, Kuvapaikkoja + 1> kuvapaikat_{};
    std::optional<int> valittu_;
};

} // namespace crossword
