// The workbook program.
#include "media/tekstitiedostot.h"
#include "platform/clock.h"
#include "platform/fonts.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/lopetus.h"
#include "startup/viestit.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    platform::installFontSubstitutions();

    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    startup::Komentorivi = args.join(u' ');

    startup::Vaihda_hiiren_osoitin(11);
    platform::seedRandomFromClock();
    startup::Alusta_ohjelmatiedot();
    startup::Lue_asetustiedosto();
    startup::Lue_lisäasetukset();
    if (startup::Ohjelma_asetukset.SilentLoad == -1) {
        startup::Ohjelma_asetukset.Kirjautuminen = 0;
        startup::Ohjelma_asetukset.Rekisteri = 0;
    }
    media::Lue_CD_numerot();
    startup::Ohjelma_asetukset.Versioteksti = QStringLiteral("ver 1.25 NET");
    startup::Lue_ääniviestit();
    startup::Alusta_harjoitustyypit();
    startup::Vaihda_hiiren_osoitin(0);

    // The windows are not built yet: the settings and tables have been read,
    // and the program ends through its one exit.
    startup::Lopeta_ohjelma(nullptr);
}
