#include "exercise/tulosluku.h"

#include <QLocale>

namespace exercise {

QString Tulosluku(double pisteet) {
    return QLocale().toString(pisteet, 'f', 1);
}

} // namespace exercise
