#pragma once
// The learner's progress record: use, best results and completions per
// exercise, answers and errors per topic and main topic, and the learner's
// preferences. Written whole to the learner's student data file.
#include "exercise/pisteytys.h"
#include "startup/kayttajaasetukset.h"
#include "startup/liitanta.h"
#include "users/olemusasetukset.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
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

// The record of the learner logged in, and the state kept beside it.
extern Oppilastietue Oppilaan_tiedot;
extern QString Oppilaan_nimi;
extern QString Oppilaan_salasana; // in memory only
extern QString Aloitusaika;
extern std::int32_t Viimeisin_tallennus;
extern users::Olemusasetukset_t Olemusasetusten_kopio;
// -1 from a successful login until the first save counts the session.
extern std::int16_t Uusi_istunto;
// -1 while the learner's data file could be neither read nor kept aside:
// saving then would overwrite what may still be recovered.
extern std::int16_t Tallennus_estetty;
// What loading the learner's record had to tell (a damaged or unreadable
// file): kept until the login is done, so that it is not shown, and closed
// unread, while the password is still being typed.
struct Oppilastiedoston_ilmoitus_t {
    QString Käyttäjä;
    QString Teksti;
    QString Otsikko;
    bool Virhe = false;
};
extern Oppilastiedoston_ilmoitus_t Oppilastiedoston_ilmoitus;
// The learner's files as this session last read or wrote them. A save
// applies only what the session changed since then to what the file holds
// now, so that another copy of the program, where the same learner is
// logged in, keeps what it saved meanwhile.
struct Oppilastiedoston_pohja_t {
    // The record then; its preferences are those the session had itself.
    Oppilastietue Pohja;
    // The student data file's bytes then; nothing before it was read or
    // written in this session.
    std::optional<QByteArray> Levyllä;
    // The looks file's record then, in its stored form.
    std::optional<QByteArray> Olemukset;
    // What saves replaced of another copy's changes, to be told once.
    QStringList Kertomatta;
    QStringList Kerrotut;
};
Oppilastiedoston_pohja_t& Oppilastiedoston_pohja();
// What the saves replaced of another copy's changes and the learner has not
// been told yet; empty when nothing. Asking marks it told.
QString Korvattujen_ilmoitus();
// Shows the kept notice, if any, once.
void Näytä_oppilastiedoston_ilmoitus();
void Nollaa_oppilastiedot();

// What the record needs of the menu above it; the menu implements it.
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
extern startup::Liitäntä<Oppilastietojen_lähteet> Oppilastietolähteet;
// The largest exercise number of the loaded exercise table.
int Taulukon_suurin_harjoitusnumero();

// The stored form (the password field always empty), and its reading:
// throws platform::RecordError when the bytes do not hold one whole record.
QByteArray Kirjoita_oppilastietue(const Oppilastietue& t);
Oppilastietue Lue_oppilastietue(const QByteArray& tavut);

// Grows the per-exercise arrays to 0..N and the per-topic arrays to cover
// both N and the topic index; never shrinks them.
void Sovita_oppilastiedot(Oppilastietue& t, int suurin_harjoitus);

// Makes a new record for the learner and saves it; false when the save failed.
[[nodiscard]] bool Luo_oppilastiedot(const QString& nimi, const QString& salasana);
// Loads (or creates) the learner's record and looks after a login; the name
// and password are the login window's boxes. False when the learner's data
// could not be read and was not replaced (the learner has been told).
bool Lataa_oppilastiedot(const QString& nimiruutu, const QString& salasanaruutu);
void Laske_aiheiden_keskiarvot();
// Adds 1 to a counter of the learner's record; an index outside its array is skipped.
void Lisää_oppilaslaskuriin(Oppilaslaskuri laskuri, int indeksi);
std::int16_t Hae_aiherivi(const QString& koodi);

// Packed result of a multi-part exercise: the new stored value of exercise
// e after its part (1..3) scored the score.
double Koodaa_osatulos(float pisteet, int harjoitus, int osa);
// One result out of the packed value: part 0 the whole, 1..3 a part.
float Pura_osatulos(int harjoitus, int osa);
// The better of two packed values, part by part, with the whole result
// counted again from the parts.
double Yhdistä_osatulokset(double a, double b);
// The plain decimal text of a stored value (0 reads as "0.0000000001").
QString Osatulosteksti(double arvo);

} // namespace exercise
