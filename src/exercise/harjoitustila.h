#pragma once
// What the exercise subsystem keeps for the whole program run: the exercise
// table, the penalty table, the per-topic counters since start-up, the lines
// of the last topic feedback, and its contracts.
#include "exercise/harjoitukset.h"
#include "exercise/lopeta_harjoitus.h"
#include "exercise/loppupalaute.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/pisteytys.h"
#include "startup/liitanta.h"

#include <QStringList>

#include <cstdint>
#include <vector>

namespace exercise {

struct Harjoitustila {
    // The exercise table, rows 0..Harjoitusrivien_määrä.
    std::vector<Harjoitusrivi> Harjoitusluettelo{};
    std::int32_t Harjoitusrivien_määrä = -1;

    std::vector<Pisterivi> Pistetaulukko{};
    // One counter per topic of Aiheluettelo; element 0 takes empty and unknown keys.
    std::vector<Aihelaskuri> Aihelaskurit{};

    // Indexed by topic number 1..N (N the upper bound of Aihelaskurit);
    // element 0 is unused. Rebuilt by each topic feedback.
    std::vector<std::int16_t> Aihevastaukset{}; // answers, right plus wrong
    std::vector<std::int32_t> Aiheprosentit{};  // right answers in percent, 0 without answers
    QStringList Aiherivit{};                    // the finished line, empty without answers

    Äänen_harjoitus_t Äänen_harjoitus{};

    startup::Liitäntä<Harjoitusajon_haltija_t> Harjoitusajon_haltija{
        "exercise::Harjoitusajon_haltija"};
    startup::Liitäntä<Pisteytysliitännät> Pisteytyksen_liitännät{
        "exercise::Pisteytyksen_liitännät"};
    startup::Liitäntä<Loppupalautteen_näyttäjä_t> Loppupalautteen_näyttäjä{
        "exercise::Loppupalautteen_näyttäjä"};
    startup::Liitäntä<Tulosnäyttö> Tulosnäytön_liitäntä{"exercise::Tulosnäytön_liitäntä"};
};

Harjoitustila& Harjoitusten_tila();

} // namespace exercise
