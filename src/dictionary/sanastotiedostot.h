#pragma once
// The dictionary's three data files and the tables loaded from them at
// start-up: the collation table, the vocabulary in foreign-word order and the
// index in Finnish-word order. A failed load only warns; the index and the
// vocabulary also switch the dictionary off for the run.
#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace dictionary {

// One dictionary entry as stored.
struct Sanastotietue {
    QString Vieras_sana;       // headword in the studied language
    QString Perusmuoto;        // base form of an inflected headword
    QString Taivutus;          // inflection shown with the entry
    QString Suomi_sana;        // Finnish translation
    QString Lisätieto;         // free remark
    QString Kuvanumero;        // picture number as decimal text, empty for none
    QString Ääninumero;        // sound number as decimal text
    std::int16_t Hakusana = 0; // -1 when the foreign list shows it as a headword

    bool operator==(const Sanastotietue&) const = default;
};

// One element of the collation table.
struct Aakkostusmerkki {
    std::int16_t Käytössä = 0; // -1 when the character has a collation text
    QString Teksti;

    bool operator==(const Aakkostusmerkki&) const = default;
};

// Indexed by the 1252 code of a character.
constexpr int kAakkostustaulunKoko = 301;
using Aakkostustaulukko = std::array<Aakkostusmerkki, kAakkostustaulunKoko>;

// The loaders fill the tables of the dictionary's part (sanastotila.h). A file that does not load
// is told of, and the index and the vocabulary then switch the dictionary off for the run; false
// then.
bool Lataa_aakkostustaulu();
bool Lataa_sanastoindeksi();
bool Lataa_vieras_sanasto();

// Empties every table (tests; the program loads the tables once, and its
// full reset takes the part with them).
void Nollaa_sanakirja();

// The full names of the three files.
QString Sanastotiedoston_nimi();
QString Indeksitiedoston_nimi();
QString Aakkostustiedoston_nimi();

// The stored forms, shared with the data builder. The readers throw
// platform::RecordError on a damaged file.
QByteArray Muodosta_sanastotiedosto(const std::vector<Sanastotietue>& sanasto);
std::vector<Sanastotietue> Tulkitse_sanastotiedosto(const QByteArray& tavut);
QByteArray Muodosta_indeksitiedosto(const std::vector<std::int16_t>& indeksi);
std::vector<std::int16_t> Tulkitse_indeksitiedosto(const QByteArray& tavut);

// Applies the lines of a deciphered collation text to the table: a line of
// one character, "=" and a text gives that character the text; other lines
// are dropped.
void Tulkitse_aakkostusrivit(const QString& teksti, Aakkostustaulukko& taulu);

} // namespace dictionary
