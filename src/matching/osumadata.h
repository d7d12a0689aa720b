#pragma once
// The data of the hit exercise: the usable items of the loaded exercise in
// shuffled order, the items in play (at most 15 slots), the exercise's topics,
// its mode, layout and number. The hit game owns one record; these functions
// work on the one given.
#include "exercise/harjoitukset.h"
#include "exercise/nykyinen_harjoitus.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace matching {

// One usable item of the hit exercise.
struct Osumakohta {
    std::vector<exercise::Aihepari> Aiheet;
    std::int16_t Ei_vastattava = 0;
    std::int16_t Testikohta = 0; // the practice/test flag
    std::int16_t Kuvanumero = 0;
    QString Teksti;
    QString Hakuvihje1; // Sanakirjan_vihjeteksti
    std::int16_t Äänenumero = 0;
    QString Vihjeteksti;
    QString Hakuvihje2; // Sanakirjan_vihjesana
};

// Slot states.
enum Paikan_tila : std::int16_t {
    Piilossa = 0,
    Kuvassa = 1,
    Laatikossa = 2,
    Kuvassa_ja_laatikossa = 3,
    Osuttu = 4,
};

// One item in play.
struct Osumapaikka {
    std::int16_t Listaindeksi = 0; // index in Osumalista and in Kohtatulokset
    QString Teksti;                // empty: a free slot
    QString Hakuvihje1;
    std::int16_t Kuvanumero = 0;
    std::int16_t Äänenumero = 0;
    QString Hakuvihje2;
    QString Vihjeteksti;
    std::int16_t Tila = Piilossa;
    std::int16_t Kuvan_lataus = 0; // 1: a picture box must draw this slot when it wraps
};

constexpr int Osumapaikkoja_enintään = 15;
constexpr int Vähimmäispaikat = 4;

struct Osumatiedot {
    std::vector<exercise::Aihepari> Osuman_aiheet = std::vector<exercise::Aihepari>(1);
    QString Osuman_aiheteksti;
    std::vector<Osumakohta> Osumalista = std::vector<Osumakohta>(1); // element 0 is empty
    std::array<Osumapaikka, 16> Osumapaikat{};
    std::int16_t Osumapaikkoja = 0;

    std::int16_t Tehtävälaji = 3;          // 3 reading, 4 listening
    std::int16_t Osuman_harjoitustila = 0; // 0 word layout, -1 sentence layout
    std::int16_t Osuman_harjoitusnumero = 0;
};

// What keeps a loaded hit exercise from being played.
enum class Osumavika {
    Ei_kohtia,            // no item passes the filter
    Ei_sanaosia,          // a word item without word parts
    Virheellinen_numero,  // a sound number text that is no whole number
    Liian_harvoja_kohtia, // fewer than four distinct items in play
};
struct Osumavirhe {
    Osumavika laji;
    int kohta = 0;  // the item of the exercise file, 0 for the whole exercise
    QString teksti; // the bad number text
};
// The learner's message for a refused exercise.
QString Osumavirheen_viesti(const Osumavirhe& v);

// A shuffle of elements 1..n that leaves element 0 in place; the program
// passes a Fisher-Yates shuffle over the random source.
using Osumasekoitus = std::function<void(std::vector<Osumakohta>&)>;
void Sekoita_osumat(std::vector<Osumakohta>& lista);

enum class Osumalistan_tulos { Ei_osumaharjoitus, Luettu, Virheellinen };

// Lue_osumalista: builds the data from the loaded exercise. Not a hit
// exercise: the list, topics and topic text are emptied, the rest is kept. A
// refused exercise fills `virhe`; the scoring is then left alone. A read one
// starts the scorer's Kohtatulokset anew: the items in play share the points.
Osumalistan_tulos Lue_osumalista(Osumatiedot& tiedot, const exercise::Harjoitusaineisto& aineisto,
                                 exercise::Pisteytys& pisteet, std::int16_t suodatin,
                                 Osumavirhe* virhe = nullptr,
                                 const Osumasekoitus& sekoitus = Sekoita_osumat);

// The faults of an exercise record the program would refuse (the builder
// refuses them too); items are dealt in file order.
std::vector<Osumavirhe> Tarkista_osuma_aineisto(const exercise::Harjoitusaineisto& aineisto);

// The previous (askel -1) or next (+1) exercise number that loads as a hit
// exercise, wrapping between 1 and the last number; one pass at most, none
// when no other exercise loads. `lataa` reads each into `tiedot`; when none
// loads, the run's loaded exercise, its scoring and `tiedot` are put back.
std::optional<std::int16_t>
Etsi_osumaharjoitus(Osumatiedot& tiedot, exercise::Harjoitusajo& ajo, std::int16_t nykyinen,
                    int askel, std::int16_t viimeinen,
                    const std::function<bool(std::int16_t numero)>& lataa);

void Tyhjennä_osumat(Osumatiedot& tiedot);

} // namespace matching
