#pragma once
// The exercise layer's state for the whole program run: the tables loaded at
// start (topic index, exclusion words, feedback texts and comments, the
// exercise table, the penalty table), the per-topic counters since start-up,
// the lines of the last topic feedback, the modal screens' flag, the info
// line's memory and the contracts the layer calls. A part of the program
// context, made at its first use and destroyed with the context or by the
// program's full reset.
#include "exercise/aiheluettelo.h"
#include "exercise/harjoitukset.h"
#include "exercise/infotekstit.h"
#include "exercise/lopeta_harjoitus.h"
#include "exercise/loppupalaute.h"
#include "exercise/modaalisuus.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/palautetekstit.h"
#include "exercise/pisteytys.h"
#include "startup/liitanta.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace exercise {

struct Harjoitustila {
    // -1 while one of the modal screens is open, else 0.
    std::int16_t Modaalinäyttö_auki = 0;
    // The last text passed through each of the info line's three lines.
    std::array<Inforivin_paikka, 3> Inforivin_muisti{};

    // The topic index, entries from 0.
    std::vector<Aihe> Aiheluettelo{};
    // The lower-cased exclusion words, each line preceded by CR LF.
    QString Poikkeussanat{};

    // Encouragement texts in file order, from 0.
    std::vector<Palauteteksti> Palautetekstit{};
    // The lines of the comments file, unchanged and in file order, from 0.
    QStringList Aihekommentit{};
    // Lines per band, bands 1..6 (element 0 unused).
    std::array<std::int16_t, 7> Kommenttiryhmän_koko{};
    // Lines of bands 1..k together, k = 1..5 (element 0 unused): the position
    // of the first line of band k + 1.
    std::array<std::int16_t, 6> Kommenttiryhmän_loppu{};

    // ---- Contracts (installed by Kytke_palvelut) ----
    startup::Liitäntä<Modaalipalkki> Modaalipalkin_liitäntä{"exercise::Modaalipalkin_liitäntä"};
    startup::Liitäntä<Harjoitusikkunan_aiheet> Harjoitusikkunan_aiheiden_liitäntä{
        "exercise::Harjoitusikkunan_aiheiden_liitäntä"};
    startup::Liitäntä<Inforivi> Inforivin_liitäntä{"exercise::Inforivin_liitäntä"};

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
