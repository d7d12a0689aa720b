#include "exercise/tulosluku.h"

#include <QLocale>

namespace exercise {

QString Tulosluku(double pisteet) {
    // Late help can leave the total below zero for a while; no score shown
    // is below the scale's zero.
    return QLocale().toString(pisteet < 0 ? 0.0 : pisteet, 'f', 1);
}

} // namespace exercise
