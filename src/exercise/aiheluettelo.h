#pragma once
// The grammar-topic index and the exclusion words, read by the text helpers.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <variant>
#include <vector>

namespace exercise {

// One entry of the topic index: a code and its name. Entry 0 is an empty pair.
struct Aihe {
    QString koodi;
    QString nimi;
};

// The topic index Aiheluettelo and the exclusion words Poikkeussanat live in
// Harjoitusten_tila().

// Where the exclusion file's character shift starts.
constexpr std::int32_t Poikkeussanojen_siirto = 0;

// Loads the topic index from its enciphered file; a missing or unreadable
// file ends the program with the data-file message.
void Lataa_aiheluettelo(const QString& polku);
// The entries of a deciphered topic index text (entry 0 empty).
std::vector<Aihe> Lue_aiheluettelo_tekstistä(const QString& teksti);

// Loads the exclusion words of the data folder; a missing file gives an empty list.
void Lataa_poikkeussanat();
// The plain, lower-cased list of a shifted exclusion file's bytes.
QString Pura_poikkeussanat(const QByteArray& tavut);

// Topic lookups in the topic index: by key (what follows "#" and a leading
// "key" ignored) its index or name, or nothing; by exact code its index or -1.
using AiheTulos = std::variant<std::monostate, std::int16_t, QString>;
AiheTulos Hae_aihe(const QString& avain, bool indeksi);
std::int16_t Hae_aiheen_numero(const QString& avain);

// Drops a leading phrase that is a whole line of the exclusion words, then
// cuts the text to the length.
QString Ohita_alkusanat(const QString& teksti, int pituus);

} // namespace exercise
