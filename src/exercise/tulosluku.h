#pragma once
// Scores on the result lines of the exercise windows.
#include <QString>

namespace exercise {

// A score or best result as the result lines show it: one decimal, with the
// decimal separator of the system's number format; a total below zero shows 0.
QString Tulosluku(double pisteet);

} // namespace exercise
