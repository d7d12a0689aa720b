#pragma once
// The dictation exercise's own data: the items converted from the loaded
// exercise record, the shuffled list and the round of rows on screen. The
// exercise's model owns one record; these functions work on the one given.
#include "exercise/harjoitukset.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace dictation {

// One dictation item.
struct Sanelukohta {
    std::vector<exercise::Aihepari> Aiheet;
    std::int16_t Ei_vastattava = 0;
    std::int16_t Testikohta = 0; // 0 practice item, 1 test item
    std::int16_t Kuvanumero = 0;
    QString Oikea_teksti; // untrimmed
    QString Hakusana;     // the Finnish translation
    std::int16_t Äänenumero = 0;
    QString Vihje;
    // Entry 0 is no alternative; the accepted alternatives start at 1.
    std::vector<exercise::Vaihtoehto> Vaihtoehdot;
};

// One row of the round on screen.
struct Sanelurivi {
    int Kohdan_indeksi = 0; // index into Sanelulista
    QString Oikea_teksti;   // trimmed
    QString Hakusana;
    QString Vihje;
    std::int16_t Kuvanumero = 0;
    std::int16_t Äänenumero = 0;
};

// At most this many rows make a round.
constexpr int kSanojaKierroksella = 18;
constexpr int kLauseitaKierroksella = 9;

// Width and height in twips of a text in bold "Arial" of the size given.
// The window measures with the screen's fonts (Fonttimitta); tests pass a
// rule of their own.
using Sanelumittari = std::function<std::pair<int, int>(const QString& teksti, float koko)>;
std::pair<int, int> Fonttimitta(const QString& teksti, float koko);

// The dictation exercise's data, rebuilt by every conversion.
struct Sanelun_tiedot {
    // Element 0 empty; 1..n the items kept, shuffled.
    std::vector<Sanelukohta> Sanelulista = std::vector<Sanelukohta>(1);
    // Rows 0..R-1.
    std::vector<Sanelurivi> Sanelukierros = std::vector<Sanelurivi>(1);
    int Kierroksen_koko = 0;
    std::int16_t Sanelutyyppi = 0; // 1 word dictation, 2 sentence dictation
    std::vector<exercise::Aihepari> Sanelun_aiheet = std::vector<exercise::Aihepari>(1);
    QString Sanelun_aiheteksti;
    std::int16_t Sanelun_harjoitusnumero = 0;
    // 15 word dictation, 16 sentence dictation; read by the hint lines.
    std::int16_t Tehtävälaji = 0;
    // The round's widest right text as drawn in the measuring label's font.
    QString Levein_teksti;
};

// The result of a conversion.
enum class Sanelumuunnos {
    Muunnettu,
    Ei_sanelu,    // the loaded exercise is of another type; nothing changed but the list
    Tyhjä,        // no item makes a row: nothing to dictate
    Ei_vastausta, // an item has no right text: its row could never be solved
};

// The items (indexes into the exercise's Kohdat, from 1) whose right text is
// empty once trimmed: a row of such an item can never be solved, so the
// exercise could never end. Items of both modes are looked at.
std::vector<int> Vastauksettomat_sanelukohdat(const exercise::Harjoitusaineisto& a);
// The message that names them.
QString Vastauksettomien_ilmoitus(const std::vector<int>& kohdat);

// Converts the loaded exercise for the mode (0 practice, -1 test), shuffles
// the list and fills the first round; the widest text is measured by `mittari`.
Sanelumuunnos Hae_sanelutehtävä(Sanelun_tiedot& s, const exercise::Harjoitusaineisto& a,
                                std::int16_t tila, const Sanelumittari& mittari);
void Tyhjennä_sanelut(Sanelun_tiedot& s);
// Elements 1..n of Sanelulista into a uniformly random order.
void Sekoita_sanelut(Sanelun_tiedot& s);

// The item number under which row r is scored.
inline std::int16_t Rivin_tulos(int rivi) {
    return static_cast<std::int16_t>(rivi + 1);
}
// The topic keys of the round for the scoring: element 0 empty, then one per
// row (the item's first topic, else the exercise's), then an empty one.
std::vector<QString> Kierroksen_aiheavaimet(const Sanelun_tiedot& s);
// The longest accepted answer of the round in characters: every row's right
// text and every alternative of its item, entry 0 included.
int Pisin_vastaus(const Sanelun_tiedot& s);

// The item of a row; nullptr for a row that names none.
const Sanelukohta* Rivin_kohta(const Sanelun_tiedot& s, int rivi);
// The topic pairs of the exercise (item below 0) or of an item; nullptr when none.
const std::vector<exercise::Aihepari>* Sanelun_aihelista(const Sanelun_tiedot& s, int kohta);

} // namespace dictation
