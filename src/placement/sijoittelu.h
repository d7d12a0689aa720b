#pragma once
// The placement exercise's own data: the items and tasks converted from the
// loaded exercise record, the converter and the checks of what it refuses.
// The window's model owns one record; these functions work on the one given.
#include "exercise/harjoitukset.h"
#include "exercise/pisteytys.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace placement {

// One word part of an item; the same record holds an alternative sentence.
struct Sanaosa {
    QString Sanateksti; // the word (an alternative: the whole sentence)
    QString Hakusana;   // the dictionary's look-up word
    QString Vihje;
    std::int16_t Numero = 0;  // sound number
    std::int16_t Kiinteä = 0; // -1: keeps its place
};

// One converted item.
struct Sijoittelukohta {
    std::vector<exercise::Aihepari> Aiheet;
    std::int16_t Testikohta = 0;
    std::int16_t Kuvanumero = 0;
    std::vector<Sanaosa> Sanaosat;
    // Element 0 is never compared; the alternatives proper start at 1.
    std::vector<Sanaosa> Vaihtoehtolauseet;
    QString Oikea_lause;
    QString Näyttömalli;
    QString Suomennos;
    std::int16_t Äänenumero = 0;
    QString Vihje;
    std::int16_t Isot_kirjaimet = 0; // 0: the first word is lower-cased
};

// One word of a task. Entry i's pool label shows the entry's word; answer
// position i shows the word of entry Sijoitettu.
struct Sijoittelusana {
    QString Sanateksti;
    std::int32_t Äänenumero = 0;
    int Sananimike = 0; // index of the entry's pool label
    int Paikka = 0;     // right position of the entry's word
    int Sijoitettu = 0; // entry shown at this answer position, 0 = none
    QString Vihje;
    std::int16_t Kiinteä = 0;     // -1: the position is fixed
    std::int16_t Siirrettävä = 0; // -1: a word to be placed
};

// One task on screen: entries 1..Sanamäärä, entries 0 and Sanamäärä + 1 empty.
struct Sijoittelutehtävä {
    std::vector<Sijoittelusana> Sanat;
    int Sanamäärä = 0;
    std::int32_t Kuvanumero = 0;
    int Kohta = 0; // index into Sijoittelukohdat
    std::int32_t Äänenumero = 0;
    QString Vihje;
    std::int16_t Ratkaistu = 0;
    std::int16_t Muutettu = 0;
    std::int16_t Kuunneltu = 0;
};

// At most this many tasks are shown, and a task has at most this many words.
constexpr int kTehtäviäEnintään = 20;
constexpr int kSanojaEnintään = 50;

// The placement exercise's data, rebuilt by every conversion.
struct Sijoittelutiedot {
    std::int16_t Sijoittelun_harjoitusnumero = 0;
    QString Sijoittelun_aiheteksti;
    QString Sijoittelun_ohjeteksti;
    std::vector<exercise::Aihepari> Sijoittelun_aiheet = std::vector<exercise::Aihepari>(1);
    // Element 0 empty; 1..n the items kept for the mode.
    std::vector<Sijoittelukohta> Sijoittelukohdat = std::vector<Sijoittelukohta>(1);
    // Element 0 empty; 1..Tehtävien_määrä the tasks.
    std::vector<Sijoittelutehtävä> Sijoittelutehtävät = std::vector<Sijoittelutehtävä>(1);
    int Tehtävien_määrä = 0;
    // The gap between neighbouring word labels, in twips.
    std::int32_t Sanaväli = 0;
};
// The caption of an empty answer slot.
inline const QString Tyhjä_paikka = QStringLiteral("         ");

// True when the exercise loaded for the run the menu keeps is word placement
// (the subtype in any case).
bool On_sanasijoittelu();

// What the converter refuses: data the screen cannot show or the scoring cannot share out.
struct Sijoitteluvirhe {
    enum Laji {
        Ei_tehtäviä,       // no item becomes a task
        Ei_sanoja,         // a task without words
        Liian_monta_sanaa, // a task of more than kSanojaEnintään words
        Viittaus_ohi,      // "(n)" names no word part
        Lyhyt_vaihtoehto,  // an alternative too short for a fixed word part
    };
    Laji laji = Ei_tehtäviä;
    int kohta = 0; // the item's number in the file (from 1)
    int arvo = 0;  // the reference, word count, or the fixed part's position (from 0)
    int vaihtoehto = 0;
};
// The faults of a placement exercise converted in the mode (0 practice, -1
// test); empty when it can be shown. Other exercise types have none.
std::vector<Sijoitteluvirhe> Tarkista_sijoitteluaineisto(const exercise::Harjoitusaineisto& a,
                                                         std::int16_t tila = 0);
// The fault told to the learner.
QString Sijoitteluvirheen_selitys(const Sijoitteluvirhe& v);
// The message shown when the loaded exercise cannot be converted.
QString Sijoitteluvirheen_ilmoitus(const std::vector<Sijoitteluvirhe>& virheet);

// The result of a conversion.
enum class Muunnos { Muunnettu, Ei_sijoittelu, Virheellinen };

// Converts the loaded exercise for the mode (0 practice, -1 test) and starts
// the run's scoring for the tasks shown. On Virheellinen the faults are left in
// `virheet` and the lists are empty.
Muunnos Hae_sijoittelutehtävä(Sijoittelutiedot& tiedot, const exercise::Harjoitusaineisto& aineisto,
                              exercise::Pisteytys& pisteet, std::int16_t tila,
                              std::vector<Sijoitteluvirhe>* virheet = nullptr);
// Empties the item lists and header texts; the tasks stay.
void Tyhjennä_sijoittelut(Sijoittelutiedot& tiedot);
// Trims the text and drops a last character that is not a letter.
QString Poista_viimeinen_merkki(const QString& teksti);

// The index into Kohtatulokset under which a task's events are recorded.
inline int Tehtävän_tulos(int tehtävä) {
    return tehtävä;
}

// The topic pairs the topic captions and keys read: the exercise's (item below
// 0) or an item's; nullptr for an item that does not exist.
const std::vector<exercise::Aihepari>* Sijoittelun_aihelista(const Sijoittelutiedot& tiedot,
                                                             int kohta);

} // namespace placement
