#pragma once
// The exercise's stored layout, the fallback when the generator fails, and
// the bounded preparation of a layout when a crossword opens.
#include "crossword/generaattori.h"
#include "exercise/harjoitukset.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace crossword {

// Why a stored layout was not taken.
enum class Asetteluvirhe {
    Ei_rivejä,              // no complete line
    Liian_vähän_kenttiä,    // fewer than eight fields
    Ei_luku,                // column, row, direction or word number not a whole number
    Ei_sanaa,               // the word number names no word of the list
    Sana_ei_täsmää,         // the line's word differs from the named word
    Tuntematon_suunta,      // direction neither 1 nor 2
    Kelvoton_sana,          // the word has no letters or more than 25
    Ruudukon_ulkopuolella,  // a letter outside the 27 x 25 display grid
    Ristiriitainen_risteys, // two words put different letters into one cell
    Liikaa_sanoja,          // more than the 100 words the grid takes
};

struct Asettelun_virhe {
    int rivi = 0; // line number from 1; 0 for the layout as a whole
    Asetteluvirhe laji = Asetteluvirhe::Ei_rivejä;
};

struct Tallennettu_tulos {
    Sijoitetut_sanat sanat; // element 0 empty; only the element 0 when refused
    std::optional<Asettelun_virhe> virhe;
};

// Reads a stored layout against the word list: lines ended by a line feed,
// fields separated by ";" (1 word, 3 column, 4 row, 5 direction, 7 word
// number minus one). Every line must be valid, or the layout is refused whole.
Tallennettu_tulos Lue_tallennettu_asettelu(const QString& teksti,
                                           const std::vector<Ristikkosana>& sanat);
QString Asettelun_virheteksti(const Asettelun_virhe& virhe);

// How often a crossword that will not come together is tried before giving up.
constexpr int Asettelukierroksia = 10;

struct Valmis_asettelu {
    Sijoitetut_sanat sanat;
    bool tallennettu = false; // taken from the stored layout
};
// The generator first; when it fails, the stored layout; a bounded number
// of rounds, then nothing.
std::optional<Valmis_asettelu> Valmistele_asettelu(const std::vector<Ristikkosana>& sanat,
                                                   const QString& tallennettu,
                                                   platform::Random& satunnainen,
                                                   int kierroksia = Asettelukierroksia);
// Shown when no layout came together; the window then goes back to the menu.
QString Ristikko_ei_valmistu_viesti();

// What the data builder refuses in a crossword exercise record: items
// without a word part, a list without any word the generator can place, and
// a stored layout that is given but not valid. Empty when all is well.
QStringList Tarkista_ristikkoaineisto(const exercise::Harjoitusaineisto& aineisto);

} // namespace crossword
