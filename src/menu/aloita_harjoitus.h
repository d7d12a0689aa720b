#pragma once
// Starting an exercise from the main menu: the running-exercise state from
// the exercise table, the exercise data of the non-gap types, the modal show
// of the window of the exercise's type, and the menu put back at the
// exercise afterwards.
#include "exercise/nykyinen_harjoitus.h"
#include "startup/liitanta.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>

namespace menu {

// The exercise windows, by the window-type names that choose them.
enum class Harjoitusikkunalaji : std::int16_t {
    frmOsuma,       // "Osuma"
    frmIsoristikko, // "Ristikko"
    FrmSanelu,      // "Kuuntelu"
    FrmSijoittelu,  // "Järjestys"
    frmYhdistely,   // "Yhdistely"
    FrmAukko,       // "Aukko", "Cloze", "Valinta", "Muunnos", "Sääntö"
};

// What a window needs before it loads: the run the start made (its
// descriptor, its scorer, its loaded data) and the window's own settings.
struct Harjoitusikkunan_avaus {
    std::shared_ptr<exercise::Harjoitusajo> Ajo{};
    Harjoitusikkunalaji Ikkuna = Harjoitusikkunalaji::FrmAukko;
    std::int16_t Harjoitusnumero = 0;
    // The hit exercise's list: 0 test (variant 1), -1 practice.
    std::int16_t Osuman_harjoitustila = -1;
};

// Shows the exercise window modally over the main menu and returns when it
// has closed. The window layer implements it from the windows registered
// there; a window not available is told to the learner in a message.
class Harjoitusikkunoiden_näyttäjä_t {
  public:
    virtual ~Harjoitusikkunoiden_näyttäjä_t() = default;
    virtual void Näytä_modaalisesti(const Harjoitusikkunan_avaus& avaus) = 0;
};

// The window of a window-type name; none for "Tripla" and unknown names.
std::optional<Harjoitusikkunalaji> Ikkuna_tyypille(const QString& lomaketyyppi);

// Everything a start sets, worked out from the tables before anything changes.
struct Harjoituksen_aloitus {
    int Paikka = 0; // the exercise table row used throughout
    exercise::Harjoituskuvaus Harjoitus;
    QString Lomaketyyppi; // the window-type name that chooses the window
    QString Ikkunaotsikko;
    QString Aukkoäänipaketti; // the gap-fill family's sound package
    std::optional<Harjoitusikkunan_avaus> Avaus;
};

// The start of exercise `numero` from a menu row with the text and row
// number given, taking what it does not set from the last run's descriptor
// `edellinen`, or the message that refuses it: a number no table row
// holds, a main-topic code that is no row of menu 0, or a main topic with
// no CD number.
std::variant<Harjoituksen_aloitus, QString>
Suunnittele_aloitus(int numero, const QString& rivin_teksti, int valittu_rivi,
                    const exercise::Harjoituskuvaus& edellinen);

// What the main menu window does around a start and a typed exercise number.
class Valikon_toimet {
  public:
    virtual ~Valikon_toimet() = default;
    // Stops the number field's blink and leaves number mode.
    virtual void Pysäytä_numerokenttä() = 0;
    virtual void Jatka_numerokenttää() = 0;
    // The highlighted row of the current column.
    virtual int Valittu_rivi() const = 0;
    virtual void Siirry_valikkopolkuun(const QString& polku) = 0;
    virtual void Piirrä_palkit() = 0;
    virtual void Piirrä_otsikkopalkki() = 0;
    virtual void Aseta_perusinfoteksti(const QString& teksti) = 0;
    virtual void Aseta_harjoitusnumero(const QString& teksti) = 0;
    // The hidden shared window goes minimised while an exercise runs.
    virtual void Pienennä_nappikuvat() = 0;
    virtual void Poista_temp_kuvat() = 0;
};

// Aloita_harjoitus: makes the exercise's run, starts the exercise and
// returns when its window has closed, with the menu back at the exercise.
// Nothing while one runs.
void Aloita_harjoitus(Valikon_toimet& valikko, int numero, const QString& rivin_teksti);

// Carries out a number typed into the number field (the caller has left
// number mode): opens the menu at the exercise of that table position when
// it is on a chosen level; otherwise empties the field and waits for a new
// number. A lone "0" and numbers of four digits restart the entry.
void Siirry_harjoitusnumeroon(Valikon_toimet& valikko, const QString& teksti);

} // namespace menu
