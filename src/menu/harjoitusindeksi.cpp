/*
 * Builds two lookup tables in the shared menu state from the exercise table and the loaded menus.
 * One goes from exercise number to table position, the other from table position to the dotted row
 * path a user would follow through the menus. Both tables are snapshots, so they must be built
 * after their sources are filled and again when those change. Paths are found by searching the
 * menus for the exercise and then climbing from parent row to parent row.
 */
#include "menu/harjoitusindeksi.h"

#include "exercise/harjoitukset.h"
#include "exercise/harjoitustila.h"
#include "menu/valikkotiedostot.h"
#include "menu/valikkotila.h"
#include "startup/konteksti.h"
#include "startup/ohjelmatila.h"

#include <algorithm>

namespace menu {

// The table is sized by the highest number, and numbers that no exercise has keep 0. With numbers
// 5, 2 and 5 at positions 1 to 3 it gets six entries: entry 2 holds 2 and entry 5 holds 3, because
// the last duplicate wins.
void Luo_harjoitusindeksi() {
    const auto& luettelo = exercise::Harjoitusten_tila().Harjoitusluettelo;
    std::int32_t suurin = 0;
    for (const auto& rivi : luettelo)
        suurin = std::max<std::int32_t>(suurin, rivi.Numero);
    menu::Valikon_tila().Harjoitusindeksi.assign(static_cast<size_t>(suurin) + 1, 0);
    for (size_t i = 0; i < luettelo.size(); ++i) {
        // A negative number has no entry to point from.
        if (luettelo[i].Numero < 0) continue;
        menu::Valikon_tila().Harjoitusindeksi[static_cast<size_t>(luettelo[i].Numero)] =
            static_cast<std::int32_t>(i);
    }
}

// The result 0 also stands for a gap in the numbering, so callers can't tell an unknown number
// from position 0.
std::int32_t Harjoituksen_paikka(std::int32_t numero) {
    if (numero < 0 || static_cast<size_t>(numero) >= menu::Valikon_tila().Harjoitusindeksi.size())
        return 0;
    return menu::Valikon_tila().Harjoitusindeksi[static_cast<size_t>(numero)];
}

namespace {

// The path from menu 0 down to row r of menu m, or "" when the chain of
// parent rows does not reach menu 0 within the steps, or needs more
// columns than the menu has.
QString polku(int m, int r) {
    // The path grows at its front while u climbs. Row 3 of a menu opened from row 2 of a menu that
    // row 1 of menu 0 opens gives "3.", "2.3." and then "1.2.3.".
    QString p = QString::number(r) + u'.';
    int u = m;
    int askeleet = 0;
    while (u != 0) {
        ++askeleet;
        bool löytyi = false;
        for (int m2 = 0; m2 <= menu::Valikon_tila().Valikot.Viimeinen_valikko && !löytyi; ++m2) {
            for (int r2 = 1; r2 <= menu::Valikon_tila().Valikot.Rivimäärä(m2); ++r2) {
                // Just rows that open a menu count as parents, since an exercise row may carry the
                // same number in Kohde. The first such row found is taken.
                const Valikkokohta& k = menu::Valikon_tila().Valikot(m2, r2);
                if (k.On_harjoitus == 0 && k.Kohde == u) {
                    p = QString::number(r2) + u'.' + p;
                    u = m2;
                    löytyi = true;
                    break;
                }
            }
        }
        // When no parent is found u stays the same, and menus that open each other never reach 0;
        // the step count ends both cases at the sixth round.
        if (askeleet > 5 && u != 0) return QString();
    }
    // Each step up adds one column to that of the exercise's own menu, so four steps are the most
    // that fit into five columns.
    if (askeleet + 1 > Sarakkeita_enintään) return QString();
    return p;
}

} // namespace

// Entries are indexed by table position, as the results of Harjoituksen_paikka are. An exercise
// with an unlisted level code, or without a usable place in the menus, keeps an empty path.
void Luo_harjoituspolut() {
    const auto& luettelo = exercise::Harjoitusten_tila().Harjoitusluettelo;
    const std::int32_t määrä = exercise::Harjoitusten_tila().Harjoitusrivien_määrä;
    menu::Valikon_tila().Harjoituspolut.assign(
        static_cast<size_t>(std::max<std::int32_t>(määrä, 0)) + 1, QString());
    // The stated row count may exceed the table, so both limits are tested.
    for (std::int32_t i = 1; i <= määrä && static_cast<size_t>(i) < luettelo.size(); ++i) {
        const auto& rivi = luettelo[static_cast<size_t>(i)];
        if (!OnkoKoodiListassa(rivi.Tasokoodi, QString())) continue;
        bool valmis = false;
        // The search ends at the first occurrence that yields a path; after an unusable one it
        // goes on with the next menu.
        for (int m = 0; m <= menu::Valikon_tila().Valikot.Viimeinen_valikko && !valmis; ++m) {
            for (int r = 1; r <= menu::Valikon_tila().Valikot.Rivimäärä(m); ++r) {
                const Valikkokohta& k = menu::Valikon_tila().Valikot(m, r);
                if (k.On_harjoitus == 0 || k.Kohde != rivi.Numero) continue;
                const QString p = polku(m, r);
                // An occurrence given up leaves the rest of its menu unexamined.
                if (p.isEmpty()) break;
                menu::Valikon_tila().Harjoituspolut[static_cast<size_t>(i)] = p;
                valmis = true;
                break;
            }
        }
    }
}

bool OnkoKoodiListassa(const QString& koodi, const QString& lista) {
    const QString l = lista.isEmpty() ? startup::Tasokoodit() : lista;
    // Empty parts are kept, so two blanks in a row make an empty token, which an empty code
    // matches.
    return l.split(u' ', Qt::KeepEmptyParts).contains(koodi);
}

void Nollaa_harjoitusindeksi() {
    menu::Valikon_tila().Harjoitusindeksi.clear();
    menu::Valikon_tila().Harjoituspolut.clear();
}

} // namespace menu
