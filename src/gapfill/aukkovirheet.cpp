/*
 * Writes fault lines to Qt's warning output and, if the saving service is there, to the error log,
 * and checks text ranges before they are used.
 */
#include "gapfill/aukkovirheet.h"

#include "startup/konteksti.h"
#include "startup/liitannat.h"

#include <QDebug>

namespace gapfill {

void Kirjaa_aukkovirhe(const char* menettely, const QString& syy) {
    const QString teksti = QStringLiteral("Aukkotehtävä, ") + QString::fromUtf8(menettely) +
                           QStringLiteral(": ") + syy;
    qWarning().noquote() << teksti;
    // A unit run without the saving service still reports the fault above.
    if (auto* palvelu = startup::Konteksti().Tallennuspalvelu.Toteutus())
        palvelu->Kirjoita_virhelogiin(teksti);
}

bool Alue_tekstissä(const platform::RichDocument& d, int alku, int pituus, const char* menettely) {
    const int n = d.length();
    // Comparing with n - alku avoids overflow in alku + pituus. With n = 10, 8+2 passes, 8+3 fails
    // and the empty range 10+0 passes.
    if (alku >= 0 && pituus >= 0 && alku <= n && pituus <= n - alku) return true;
    Kirjaa_aukkovirhe(
        menettely,
        QStringLiteral("alue %1+%2 ei ole tekstissä (pituus %3)").arg(alku).arg(pituus).arg(n));
    return false;
}

} // namespace gapfill
