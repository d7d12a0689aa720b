#pragma once
// The grammar-topic index and the exclusion words, read by the text helpers.
#include <QString>

#include <vector>

namespace exercise {

// One entry of the topic index: a code and its name. Entry 0 is an empty pair.
struct Aihe {
    QString koodi;
    QString nimi;
};

// The topic index, entries from 0.
extern std::vector<Aihe> Aiheluettelo;

// The lower-cased exclusion words, each line preceded by CR LF.
extern QString Poikkeussanat;

} // namespace exercise
