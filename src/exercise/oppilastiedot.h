#pragma once
// The learner's progress record: use, best results and completions per
// exercise, answers and errors per topic and main topic, and the learner's
// preferences. Written whole to the learner's student data file.
#include "exercise/pisteytys.h"
#include "startup/kayttajaasetukset.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace exercise {

struct Oppilastietue {
    QString Nimi;
    QString Varateksti;
    QString Salasana; // never written: every stored record holds an empty text
    QString Aloituspäivä;
    QString Käyttöpäivä;
    std::int32_t Istuntoja = 0;
    std::int16_t Käyttöpäivät = 0;
    std::int16_t Käyttötunnit = 0;
    std::int16_t Käyttöminuutit = 0;
    std::int32_t Apukerrat = 0;
    std::int32_t Sanakirjakerrat = 0;
    startup::Käyttäjäasetukset_t Asetukset;
    // Indexed from 0 by topic number and by exercise number.
    std::vector<std::int32_t> Aiheiden_vastaukset;
    std::vector<std::int32_t> Aiheiden_virheet;
    std::vector<double> Parhaat_tulokset;
    std::vector<std::int32_t> Suorituskerrat;
    // Indexed by main-topic row 1..20; element 0 is never stored.
    std::array<float, 21> Pääaihekeskiarvot{};
    std::array<std::int32_t, 21> Pääaihesuoritukset{};
    std::array<std::int32_t, 21> Pääaihevirheet{};
    std::array<std::int32_t, 21> Pääaihevastaukset{};
};

// What the record needs of the menu above it; the menu implements it, the
// learner's session holds it (Oppilasistunto::Oppilastietolähteet).
class Oppilastietojen_lähteet {
  public:
    virtual ~Oppilastietojen_lähteet() = default;
    // The largest exercise number.
    virtual int Suurin_harjoitusnumero() const = 0;
    // The texts of rows 1.. of the top menu column.
    virtual QStringList Päävalikon_rivit() const = 0;
    // The main-topic code of the table row of exercise e.
    virtual QString Pääaihekoodi(int e) const = 0;
};
// The largest exercise number of the loaded exercise table.
int Taulukon_suurin_harjoitusnumero();

// The stored form (the password field always empty), and its reading:
// throws platform::RecordError when the bytes do not hold one whole record.
QByteArray Kirjoita_oppilastietue(const Oppilastietue& t);
Oppilastietue Lue_oppilastietue(const QByteArray& tavut);

// Grows the per-exercise arrays to 0..N and the per-topic arrays to cover
// both N and the topic index; never shrinks them.
void Sovita_oppilastiedot(Oppilastietue& t, int suurin_harjoitus);

// The new stored value of an exercise in parts after its part (1..3)
// scored the score, from the value stored before.
double Koodattu_osatulos(double vanha, float pisteet, int osa);
// One result out of a stored value: part 0 the whole, 1..3 a part.
float Purettu_osatulos(double arvo, int osa);
// The better of two packed values, part by part, with the whole result
// counted again from the parts.
double Yhdistä_osatulokset(double a, double b);
// The plain decimal text of a stored value (0 reads as "0.0000000001").
QString Osatulosteksti(double arvo);

} // namespace exercise
