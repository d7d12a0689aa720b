/*
 * Reads and writes the line-based tables behind the menu: the menu tree, the level numbers and the
 * exercise types. The Tulkitse functions check the lines and throw platform::RecordError, and the
 * Kirjoita functions produce lines in the order they are read. The Lataa functions join the two
 * worlds: they fetch a file's lines, parse them, and store the result in the shared Valikon_tila
 * once the parse has succeeded. Loading the tree also refits the menu font, so the theme and the
 * options must be in the state by then.
 */
#include "menu/valikkotiedostot.h"

#include "menu/valikkoasetukset.h"
#include "menu/valikkoteema.h"
#include "menu/valikkotila.h"
#include "platform/record.h"
#include "platform/vb.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"
#include "startup/ohjelmatila.h"
#include "startup/tekstitiedostot.h"

#include <QFileInfo>

namespace menu {

namespace {

// Compared exactly; a row with any other text in this place is taken as a sub-menu row.
const QString kHarjoitusmerkki = QStringLiteral("#TRUE#");

[[noreturn]] void vika(const char* syy) {
    throw platform::RecordError(syy);
}

// Number line j; a count that runs past the last line is a fault.
std::int16_t luku(const QStringList& rivit, qsizetype j) {
    if (j >= rivit.size()) vika("a count runs past the last line");
    return Valikkoluku(rivit[j]);
}

} // namespace

// Numbers are held in 16 bits, so a line such as "40000" is a fault; Overflow is turned into
// RecordError, which the loaders catch.
std::int16_t Valikkoluku(const QString& rivi) {
    try {
        return platform::CInt(platform::Val(rivi));
    } catch (const platform::Overflow&) {
        vika("a number out of range");
    }
}

// A menu or row outside the tree gives a shared empty item instead of a fault. A reference into
// the tree itself ends when the tree is replaced.
const Valikkokohta& Valikkotaulu::operator()(int m, int r) const {
    static const Valikkokohta tyhjä;
    if (m < 0 || static_cast<size_t>(m) >= Rivit.size()) return tyhjä;
    const auto& valikko = Rivit[static_cast<size_t>(m)];
    if (r < 0 || static_cast<size_t>(r) >= valikko.size()) return tyhjä;
    return valikko[static_cast<size_t>(r)];
}

std::int16_t Valikkotaulu::Rivimäärä(int m) const {
    if (m < 0 || static_cast<size_t>(m) >= Rivimäärät.size()) return 0;
    return Rivimäärät[static_cast<size_t>(m)];
}

Valikkotaulu Tulkitse_valikkopuu(const QStringList& rivit) {
    Valikkotaulu puu;
    puu.Viimeinen_valikko = luku(rivit, 0);
    puu.Rivien_enimmäismäärä = luku(rivit, 1);
    if (puu.Viimeinen_valikko < 0) vika("a menu tree without menus");
    if (puu.Rivien_enimmäismäärä < 0) vika("a negative row capacity");
    // Every menu needs its count line, so the menus cannot outnumber the lines.
    if (puu.Viimeinen_valikko + 1 > rivit.size() - 2) vika("more menus than lines");
    const auto menuja = static_cast<size_t>(puu.Viimeinen_valikko) + 1;
    puu.Rivimäärät.assign(menuja, 0);
    puu.Rivit.resize(menuja);
    qsizetype j = 2;
    for (size_t m = 0; m < menuja; ++m) {
        const std::int16_t n = luku(rivit, j);
        ++j;
        if (n < 0) vika("a negative row count");
        if (n > puu.Rivien_enimmäismäärä) vika("more rows than the capacity");
        // Checked before the rows are stored, so the three reads per row below stay inside the
        // list.
        if (3 * static_cast<qsizetype>(n) > rivit.size() - j) vika("rows run past the last line");
        puu.Rivimäärät[m] = n;
        auto& valikko = puu.Rivit[m];
        // Rows are numbered from 1, so one element more is made and element 0 stays a default
        // item.
        valikko.resize(static_cast<size_t>(n) + 1);
        for (std::int16_t r = 1; r <= n; ++r) {
            Valikkokohta& k = valikko[static_cast<size_t>(r)];
            k.Teksti = rivit[j];
            k.Kohde = luku(rivit, j + 1);
            k.On_harjoitus = rivit[j + 2] == kHarjoitusmerkki ? platform::True : platform::False;
            j += 3;
        }
    }
    // The target of an exercise row is not a menu number and is left unchecked. Element 0 of each
    // menu passes through here as well, so a default Valikkokohta must satisfy the test.
    for (const auto& valikko : puu.Rivit)
        for (const Valikkokohta& k : valikko)
            if (k.On_harjoitus == 0 && (k.Kohde < 0 || k.Kohde > puu.Viimeinen_valikko))
                vika("a sub-menu row names no menu");
    return puu;
}

// Row 0 is left out, as the reader makes it anew.
QStringList Kirjoita_valikkopuu(const Valikkotaulu& puu) {
    QStringList rivit;
    rivit << QString::number(puu.Viimeinen_valikko) << QString::number(puu.Rivien_enimmäismäärä);
    for (int m = 0; m <= puu.Viimeinen_valikko; ++m) {
        const std::int16_t n = puu.Rivimäärä(m);
        rivit << QString::number(n);
        for (int r = 1; r <= n; ++r) {
            const Valikkokohta& k = puu(m, r);
            rivit << k.Teksti << QString::number(k.Kohde)
                  << (k.On_harjoitus ? kHarjoitusmerkki : QStringLiteral("#FALSE#"));
        }
    }
    return rivit;
}

// a.Data is joined as it stands, with no separator added. Language number 2 and level letters "AB"
// give "2_AB.var" after it.
QString Valikkotiedoston_nimi() {
    const auto& a = startup::Ohjelma_asetukset();
    return a.Data + QString::number(a.Kielinumero) + u'_' + startup::Tasokirjaimet() +
           QStringLiteral(".var");
}

void Lataa_valikkopuu(const QString& polku) {
    const QStringList rivit = startup::Lue_ohjelmatiedosto(true, polku, QString());
    try {
        menu::Valikon_tila().Valikot = Tulkitse_valikkopuu(rivit);
    } catch (const platform::RecordError&) {
        startup::Ohjelmatiedosto_vioittunut(polku);
    }
    // Fits the current slot's theme to the menu size in the options; it runs after the tree is
    // stored, though it does not depend on the tree.
    Sovita_valikkofontti(menu::Valikon_tila().Valikkoasetukset.Valikon_koko);
}

std::vector<std::int16_t> Tulkitse_tasotiedot(const QStringList& rivit) {
    // The last entry is what follows the final line break and is not read as a number: "5", "7"
    // and an empty entry give L = 2 and the result 0, 5, 7. Index 0 is a filler, so that numbers
    // count from 1.
    const qsizetype L = rivit.size() - 1;
    if (L < 1) vika("a level table without a line break");
    std::vector<std::int16_t> numerot(static_cast<size_t>(L) + 1, 0);
    for (qsizetype k = 1; k <= L; ++k)
        numerot[static_cast<size_t>(k)] = Valikkoluku(rivit[k - 1]);
    return numerot;
}

// Skips the filler at index 0. The reader leaves out its last entry, so a line break must follow
// the last number for it to be read back.
QStringList Kirjoita_tasotiedot(const std::vector<std::int16_t>& numerot) {
    QStringList rivit;
    for (size_t k = 1; k < numerot.size(); ++k)
        rivit << QString::number(numerot[k]);
    return rivit;
}

// The file name starts with the language code, unlike the menu tree's, which starts with the
// language number.
void Lataa_tasotiedot() {
    const auto& a = startup::Ohjelma_asetukset();
    const QString nimi = a.Kielikoodi + startup::Tasokirjaimet() + QStringLiteral(".PVN");
    const QStringList rivit = startup::Lue_ohjelmatiedosto(true, a.Data, nimi);
    try {
        menu::Valikon_tila().Pääaihenumerot = Tulkitse_tasotiedot(rivit);
    } catch (const platform::RecordError&) {
        startup::Ohjelmatiedosto_vioittunut(a.Data + nimi);
    }
}

std::vector<Harjoitustyyppi> Tulkitse_harjoitustyypit(const QStringList& rivit) {
    const std::int16_t N = luku(rivit, 0);
    if (N < 0) vika("a type table without types");
    if (3 * (static_cast<qsizetype>(N) + 1) > rivit.size() - 1)
        vika("types run past the last line");
    std::vector<Harjoitustyyppi> taulu(static_cast<size_t>(N) + 1);
    for (qsizetype i = 0; i <= N; ++i) {
        Harjoitustyyppi& t = taulu[static_cast<size_t>(i)];
        t.Taulunimi = rivit[3 * i + 1];
        t.Lomaketyyppi = rivit[3 * i + 2];
        t.Valikkomerkki = rivit[3 * i + 3];
    }
    return taulu;
}

// An empty list writes "-1", which the reader refuses.
QStringList Kirjoita_harjoitustyypit(const std::vector<Harjoitustyyppi>& tyypit) {
    QStringList rivit;
    rivit << QString::number(static_cast<qsizetype>(tyypit.size()) - 1);
    for (const Harjoitustyyppi& t : tyypit)
        rivit << t.Taulunimi << t.Lomaketyyppi << t.Valikkomerkki;
    return rivit;
}

void Lataa_harjoitustyypit(const QString& polku) {
    const QStringList rivit = startup::Lue_ohjelmatiedosto(true, polku, QString());
    try {
        menu::Valikon_tila().Harjoitustyyppitaulu = Tulkitse_harjoitustyypit(rivit);
    } catch (const platform::RecordError&) {
        startup::Ohjelmatiedosto_vioittunut(polku);
    }
}

// Searches the rows of menu 0 for exactly this text, letter case included. Of equal rows the first
// is returned, and -1 when there is none.
std::int16_t Hae_valikkokohdan_numero(const QString& teksti) {
    const std::int16_t n = menu::Valikon_tila().Valikot.Rivimäärä(0);
    for (std::int16_t r = 1; r <= n; ++r)
        if (menu::Valikon_tila().Valikot(0, r).Teksti == teksti) return r;
    return -1;
}

// Clears the three loaded tables; themes and options in the same state are left alone.
void Nollaa_valikkotiedostot() {
    menu::Valikon_tila().Valikot = Valikkotaulu{};
    menu::Valikon_tila().Pääaihenumerot.clear();
    menu::Valikon_tila().Harjoitustyyppitaulu.clear();
}

} // namespace menu
