#pragma once
// The menu data files of the data folder: the menu tree ".var", the level
// table ".PVN" and the exercise-type table "ht.ht". Each has a parser of its
// lines and a writer of them; the data builder writes through the writers.
// The parsers throw platform::RecordError for a file that breaks its limits.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace menu {

// One menu row.
struct Valikkokohta {
    QString Teksti;
    // The menu a sub-menu row opens, or an exercise row's exercise number.
    std::int16_t Kohde = 0;
    std::int16_t On_harjoitus = 0; // -1 an exercise row, 0 a sub-menu row
};

// The menu tree: menus 0..Viimeinen_valikko, menu 0 the top column.
struct Valikkotaulu {
    std::int16_t Viimeinen_valikko = -1;
    std::int16_t Rivien_enimmäismäärä = 0;
    // Row count of each menu.
    std::vector<std::int16_t> Rivimäärät;
    // Rows 0..count of each menu; row 0 is never filled.
    std::vector<std::vector<Valikkokohta>> Rivit;

    // Row r of menu m. Row 0, rows past the menu's count and menus that do
    // not exist read as an empty row.
    const Valikkokohta& operator()(int m, int r) const;
    // The row count of menu m, 0 for a menu that does not exist.
    std::int16_t Rivimäärä(int m) const;
};

// The menu tree of the lines of a ".var" file. Counts past the last line,
// more rows than the capacity and sub-menu rows that name no menu are faults.
Valikkotaulu Tulkitse_valikkopuu(const QStringList& rivit);
// The lines of a ".var" file holding the tree.
QStringList Kirjoita_valikkopuu(const Valikkotaulu& puu);
// The name of the menu tree file of the selected levels, in the data folder.
QString Valikkotiedoston_nimi();
// Reads a menu tree file into Valikot, then fits the menu font to it. A
// missing, unreadable or damaged file ends the program with a message.
void Lataa_valikkopuu(const QString& polku);

// The numbers of the lines of a ".PVN" file; the text after the last line
// break is not used, so a file needs at least one line break.
std::vector<std::int16_t> Tulkitse_tasotiedot(const QStringList& rivit);
QStringList Kirjoita_tasotiedot(const std::vector<std::int16_t>& numerot);
// Reads the level table of the selected levels into Pääaihenumerot.
void Lataa_tasotiedot();

// One row of "ht.ht".
struct Harjoitustyyppi {
    QString Lomaketyyppi; // the window-type name
    QString Taulunimi;    // the type name of the exercise table's rows
    QString Valikkomerkki;
};
std::vector<Harjoitustyyppi> Tulkitse_harjoitustyypit(const QStringList& rivit);
QStringList Kirjoita_harjoitustyypit(const std::vector<Harjoitustyyppi>& tyypit);
void Lataa_harjoitustyypit(const QString& polku);

// The 1-based row of menu 0 whose text equals the text exactly, or -1.
std::int16_t Hae_valikkokohdan_numero(const QString& teksti);

// A number line of the menu files: the lenient numeric parse of the whole
// line rounded to a 16-bit integer; throws platform::RecordError when the
// value does not fit.
std::int16_t Valikkoluku(const QString& rivi);

// Empties the menu tree, the level table and the type table.
void Nollaa_valikkotiedostot();

} // namespace menu
