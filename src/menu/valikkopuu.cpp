/*
 * Answers the navigation's questions about menus and exercises from the loaded menu state, and
 * builds the status line for the current row. The tree object holds no data of its own, so each
 * answer reflects the state at the time of the call. The status line joins the position held by
 * Valikkopino with the exercise table, or with the student's main topic figures.
 */
#include "menu/valikkopuu.h"

#include "exercise/harjoitukset.h"
#include "exercise/harjoitustila.h"
#include "exercise/oppilasistunto.h"
#include "exercise/oppilastiedot.h"
#include "menu/harjoitusindeksi.h"
#include "menu/valikkopiirto.h"
#include "menu/valikkotiedostot.h"
#include "menu/valikkotila.h"
#include "platform/vb.h"
#include "startup/apurutiinit.h"

namespace menu {

int Valikkopuu::Rivimäärä(int valikko) const {
    return menu::Valikon_tila().Valikot.Rivimäärä(valikko);
}

bool Valikkopuu::On_harjoitus(int valikko, int rivi) const {
    return menu::Valikon_tila().Valikot(valikko, rivi).On_harjoitus != 0;
}

int Valikkopuu::Kohde(int valikko, int rivi) const {
    return menu::Valikon_tila().Valikot(valikko, rivi).Kohde;
}

QString Valikkopuu::Teksti(int valikko, int rivi) const {
    return menu::Valikon_tila().Valikot(valikko, rivi).Teksti;
}

// The qualified name reaches the free function; without it the method would call itself without
// end.
int Valikkopuu::Harjoituksen_paikka(int numero) const {
    return menu::Harjoituksen_paikka(numero);
}

// Starts with the row's kind and text, then adds what is known: type, level and result for an
// exercise, result and attempts for a sub-menu row of column 0. Deeper sub-menu rows get the text
// alone.
QString Muodosta_tilarivi(const Valikkopino& pino) {
    const auto lihava = [](char kirjain) { return startup::Muodosta_bittikoodi(kirjain, 4); };
    const QString tavallinen = QStringLiteral("#n000");
    const int valikko = pino.Sarakevalikko(pino.Syvyys());
    const Valikkokohta& R = menu::Valikon_tila().Valikot(valikko, pino.Valittu_rivi());
    const bool harjoitus = R.On_harjoitus != 0;
    QString s = tavallinen +
                (harjoitus ? QStringLiteral("Harjoitus: ") + lihava('K')
                           : QStringLiteral("Valikko: ") + lihava('o')) +
                u'¤' + R.Teksti + u'¤';
    if (harjoitus) {
        // The position alone proves nothing, as 0 stands for not found; the entry must also carry
        // the exercise's number, or the line ends after the text.
        const auto p = static_cast<std::size_t>(Harjoituksen_paikka(R.Kohde));
        if (p >= exercise::Harjoitusten_tila().Harjoitusluettelo.size() ||
            exercise::Harjoitusten_tila().Harjoitusluettelo[p].Numero != R.Kohde)
            return s;
        const exercise::Harjoitusrivi& h = exercise::Harjoitusten_tila().Harjoitusluettelo[p];
        s += tavallinen + QStringLiteral("   Tyyppi: ") + lihava('o') + h.Tyyppinimi;
        s += tavallinen + QStringLiteral("   Taso: ") + lihava('o') + h.Tasokoodi;
        s += tavallinen + QStringLiteral("   Tulos: ") + lihava('v') +
             QString::number(Rivin_tulos(R.Kohde, pino.Valittu_rivi()));
    } else if (pino.Syvyys() == 0) {
        const int c = pino.Valittu_rivi();
        const auto& o = exercise::Oppilaan_istunto().Oppilaan_tiedot();
        // The row number is used directly as the index, so row 1 reads entry 1.
        if (c < 1 || static_cast<std::size_t>(c) >= o.Pääaihesuoritukset.size()) return s;
        const auto i = static_cast<std::size_t>(c);
        const QString tulos = o.Pääaihesuoritukset[i] < 1
                                  ? QStringLiteral("0")
                                  : QString::number(static_cast<long long>(
                                        platform::roundHalfEven(o.Pääaihekeskiarvot[i])));
        s += tavallinen + QStringLiteral("   Tulos: ") + lihava('v') + tulos;
        // Correct answers are the answers less the errors: 20 answers with 3 errors show as 17 /
        // 20.
        s += tavallinen + QStringLiteral("   Yritykset: ") + lihava('v') +
             QString::number(o.Pääaihevastaukset[i] - o.Pääaihevirheet[i]) + tavallinen +
             QStringLiteral(" / ") + QString::number(o.Pääaihevastaukset[i]) +
             QStringLiteral(" oikein.");
    }
    return s;
}

} // namespace menu
