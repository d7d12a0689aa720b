#pragma once
// A grammar topic of an exercise or item, shared by the exercise records and
// the display helpers.
#include <QString>

namespace exercise {

// A topic key (topic-index code, optionally "#" and extra text) and the text shown with it.
struct Aihepari {
    QString Avain;
    QString Teksti;
};

} // namespace exercise
