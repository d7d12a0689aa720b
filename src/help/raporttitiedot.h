#pragma once
// The figures of the status report, worked out from the learner's progress
// record, the exercise table, the topic index and the top menu column.
#include "exercise/aiheluettelo.h"
#include "exercise/oppilastiedot.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace help {

// Counters are 64-bit and results doubles, so long histories neither wrap
// nor stop the report. Slots are used from 1.
struct Raporttitietue {
    QString Pvm;
    QString Oppilas;
    QString Aika1;
    QString Aika2;
    std::int64_t Käyttömäärä = 0;
    std::int64_t P = 0;
    std::int64_t H = 0;
    std::int64_t M = 0;
    double Työpäivät = 0;
    double Kokonaispisteet = 0;
    double Keskiarvo = 0;
    std::int64_t TehdytHarjoitukset = 0;
    std::int64_t Harjoitusmäärä = 0;
    std::int64_t Apu1 = 0;
    double Apu2 = 0;
    std::int64_t Sk1 = 0;
    double Sk2 = 0;
    std::array<double, 6> Ptul{};
    std::array<QString, 6> Paihe;
    std::array<QString, 6> Paiheindeksi;
    std::array<double, 6> Htul{};
    std::array<QString, 6> Haihe;
    std::array<QString, 6> Haiheindeksi;
    std::array<double, 21> Atul{};
    std::array<std::int64_t, 21> V{};
    std::array<std::int64_t, 21> Y{};
    std::array<QString, 21> Aihe;
};

constexpr int Pääaiheita_enintään = 20;

// Everything the figures are made from.
struct Raportin_lähteet {
    QString Taso;                    // the edition's course level
    std::vector<QString> Tasokoodit; // level code of exercise table rows 0..last
    std::vector<exercise::Aihe> Aiheluettelo;
    int Aihelaskureita = 0; // elements of the per-topic counters, element 0 included
    QStringList Pääaiheet;  // rows 1.. of the top menu column
    QDate Tänään;
};

struct Raportin_luvut {
    Raporttitietue Tiedot;
    int Vastattujen_aiheiden_määrä = 0;
};

// Right answers of a topic in percent, 0 without answers.
double Aiheen_prosentti(std::int64_t vastaukset, std::int64_t virheet);

// The topic's label: "(" + the name of the topic whose code is the first
// character of this code + ")   " + this topic's name.
QString Aiheen_otsake(const std::vector<exercise::Aihe>& aiheet, int indeksi);

// The figures. Saving runs between reading the use count and reading the
// time of use, which the save brings up to date in the record.
Raportin_luvut Laske_raporttitiedot(const Raportin_lähteet& lähteet,
                                    exercise::Oppilastietue& oppilas,
                                    const std::function<void()>& tallenna);

// The figures of the running program: its tables, the learner logged in,
// today's date, saved through the installed save service.
Raportin_luvut Laske_raporttitiedot();

} // namespace help
