#pragma once
// What the crossword window's commands show, as data: the grammar-topic and
// word pop-up menus (built afresh at every opening), the dictionary search,
// the help screen's contents, a picture clue's hint, and the stepping to the
// previous or next crossword exercise.
#include "crossword/peli.h"
#include "help/apunaytto.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace crossword {

// One topic entry of a pop-up: its caption and the key sent to the textbook.
struct Valikkokohta {
    QString otsikko;
    QString avain;
};

// The topic captions and keys of the exercise framework: the item index is
// -1 for the exercise's own topics, else a word number of the word list.
struct Aiheotsikot {
    std::function<QString(int kohta, int aihe)> otsikko;
    std::function<QString(int kohta, int aihe)> avain;
};

// The grammar-topic pop-up.
struct Aihevalikko {
    std::vector<Valikkokohta> tehtävän_aiheet;
    std::vector<Valikkokohta> kohdan_aiheet;
    bool tehtävän_aiheet_näkyvät = false;
    bool kohdan_aiheet_näkyvät = false;
};
Aihevalikko Rakenna_aihevalikko(const Ristikkopeli& peli, const Aiheotsikot& otsikot);

// Which bar buttons are enabled: the word pop-up leaves out what they leave out.
struct Palkin_tilat {
    bool tekstora = true;
    bool sanakirja = true;
    bool apuohje = true;
    bool kuuntelu = true;
};

// The word pop-up of the current word.
struct Sanavalikko {
    QString kuuntele = QStringLiteral("&Kuuntele sana");
    QString sanakirja = QStringLiteral("&Sanakirja");
    bool kuuntele_näkyy = true;
    bool sanakirja_näkyy = true;
    bool aiheet_näkyvät = true;
    bool apunäyttö_näkyy = true;
    std::vector<Valikkokohta> aiheet;
};
Sanavalikko Rakenna_sanavalikko(const Ristikkopeli& peli, const Palkin_tilat& palkki,
                                const Aiheotsikot& otsikot);

// The dictionary on the current word: a solved word is looked up whole with
// its clue and dictionary hint as look-up hints; an unsolved one by the
// letters typed so far, without hints.
struct Sanakirjahaku {
    QString hakuteksti;
    QString vihjeteksti;
    QString vihjesana;
};
std::optional<Sanakirjahaku> Valmistele_sanakirja(const Ristikkopeli& peli);

// The help screen's contents for the current word.
std::optional<help::Apunäytön_tiedot_t> Valmistele_apunäyttö(const Ristikkopeli& peli);

// The hover hint of a picture clue: the word's extra hint and whether it is solved.
struct Kuvan_vihje {
    QString vihje;
    bool ratkaistu = false;
};
std::optional<Kuvan_vihje> Kuvan_vihjeteksti(const Ristikkopeli& peli, int paikka);

// The exercise number one step on, wrapping at the table's last index to 1
// and below 1 to that index.
std::int16_t Seuraava_harjoitusnumero(std::int16_t nykyinen, int askel, std::int16_t viimeinen);
// Steps until an exercise loads as a crossword; every number is tried at
// most once, so a table without another crossword gives nothing.
std::optional<std::int16_t>
Etsi_ristikkoharjoitus(std::int16_t nykyinen, int askel, std::int16_t viimeinen,
                       const std::function<bool(std::int16_t numero)>& lataa_ristikko);

} // namespace crossword
