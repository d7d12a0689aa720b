#pragma once
// A grammar topic of an exercise or item.
#include <QString>

namespace exercise {

// One topic pair: a key (topic-index code, optionally "#" and extra text) and a shown text.
struct Aihepari {
    QString Avain;
    QString Teksti;
};

} // namespace exercise
