#pragma once
// Scoring of an exercise run: per-item results, answer events with their
// penalties, the penalty table and the level filter.
#include "startup/lopetus.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace exercise {

// The result of one scored item; element 0 of Kohtatulokset holds the totals.
struct KohtaTulos {
    std::int16_t Sanakirjakerrat = 0;
    std::int16_t Apukerrat = 0;
    std::int16_t Kuuntelukerrat = 0;
    std::int16_t Väärät_vastaukset = 0;
    float Saadut_pisteet = 0;
    float Jäljellä_olevat_pisteet = 0;
    QString Aiheavain;
    // The item has been answered right; a repeated right answer scores nothing.
    bool Ratkaistu = false;
};

// The answer events.
constexpr std::int16_t Vastaus_väärin = 3;
constexpr std::int16_t Vastaus_apu = 4;
constexpr std::int16_t Vastaus_sanakirja = 5;
constexpr std::int16_t Vastaus_kuuntelu = 6;
constexpr std::int16_t Vastaus_oikein = 7;

// One row of the penalty table: type, variant, level, then the percent lost
// for the events 3 to 6.
using Pisterivi = std::array<std::int16_t, 7>;

// Right and wrong answers of one topic since start-up and in this exercise.
struct Aihelaskuri {
    std::int16_t Oikein_yhteensä = 0;
    std::int16_t Väärin_yhteensä = 0;
    std::int16_t Oikein_harjoituksessa = 0;
    std::int16_t Väärin_harjoituksessa = 0;
};
// Sizes the counters since start-up (Harjoitusten_tila().Aihelaskurit) to
// the topic index, all zero.
void Alusta_aihelaskurit();

// What scoring shows above it; the bar implements it.
class Pisteytysliitännät {
  public:
    virtual ~Pisteytysliitännät() = default;
    // Shows what is left of the item on the bar's progress strip.
    virtual void Aseta_edistyminen(float jäljellä, float arvo) = 0;
};
// The counters of the student progress record that scoring adds to.
enum class Oppilaslaskuri {
    Apukerrat,         // total help uses
    Sanakirjakerrat,   // total dictionary uses
    Aihevastaukset,    // per topic index: answers
    Aihevirheet,       // per topic index: wrong answers
    Pääaihevastaukset, // per main topic 1..20: answers
    Pääaihevirheet,    // per main topic 1..20: wrong answers
};

struct Harjoituskuvaus;
struct Harjoitustila;
class Oppilasistunto;

// The scoring of one run. It reads the run's descriptor and the subsystem's
// long-lived tables (the penalty table, the counters since start-up).
class Pisteytys {
  public:
    // The learner's session is where the run's answers and result are recorded.
    Pisteytys(Harjoitustila& tila, Oppilasistunto& istunto, const Harjoituskuvaus& kuvaus);
    Pisteytys(const Pisteytys&) = delete;
    Pisteytys& operator=(const Pisteytys&) = delete;

    // Element 0 holds the totals; items are 1..count.
    std::vector<KohtaTulos> Kohtatulokset{};
    std::int16_t Loppupalaute_näytetty = 0;
    std::int16_t Pisteytys_käynnissä = 0;

    // Starts scoring count items; keys holds the topic keys from index 0
    // (missing ones are empty).
    void Alusta_pisteet(std::int16_t määrä, const std::vector<QString>& avaimet);
    // Records one answer event of an item.
    void Kirjaa_vastaus(std::int16_t kohta, std::int16_t tapahtuma, std::int16_t vähennetään,
                        float painoprosentti);
    // The penalty factor of an event for this run's exercise (0 without a row).
    float Hae_virhekerroin(std::int16_t tapahtuma) const;
    // -1 when the exercise has achieved points or a wrong answer.
    std::int16_t Onko_vastattu() const;
    void Aseta_kohdan_aihe(std::int16_t kohta, const QString& avain);
    // Shows what is left of an item on the bar's progress strip.
    void Näytä_edistyminen(float jäljellä, float arvo) const;
    // Stores the run's result (times done, best result, main topic) in the
    // learner's record.
    void Kirjaa_tulos() const;

    // The long-lived tables this run scores with.
    Harjoitustila& Tila() const { return tila_; }
    // The learner's session the run records to.
    Oppilasistunto& Istunto() const { return istunto_; }

  private:
    // Every write of an answer to the learner's record goes through here.
    void oppilaalle(Oppilaslaskuri laskuri, int indeksi = 0) const;

    Harjoitustila& tila_;
    Oppilasistunto& istunto_;
    const Harjoituskuvaus& kuvaus_;
};

// Loads the penalty table at start-up: a missing or unreadable file ends the
// program; a damaged one gives its message.
startup::Lataustulos Lataa_pistetaulukko(const QString& polku);
// Parses the lines of a penalty file; throws platform::RecordError on a bad line.
std::vector<Pisterivi> Lue_pistetaulukko_riveistä(const QStringList& rivit);
// Adds to a counter; a 16-bit counter that would pass its range stays.
void Lisää_arvoon(std::int16_t& kohde, int määrä);
void Lisää_arvoon(std::int32_t& kohde, std::int64_t määrä);
// -1 when the level code is one of the blank-separated codes (the codes of
// the learner's levels, users::Tasot, when empty).
std::int16_t OnkoTasolla(const QString& koodi, const QString& koodit);
std::int16_t OnkoTasolla(const QString& koodi, const QString& koodit,
                         const std::array<std::int16_t, 3>& tasot);

} // namespace exercise
