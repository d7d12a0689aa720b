#pragma once
// The dictionary's vocabulary as the builder makes it: checked, ordered as
// the searches expect, with its index in Finnish order; and generated
// vocabularies of any size for benchmarks.
#include "dictionary/sanastotiedostot.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace builder {

struct Järjestetty_sanasto {
    // Position 0 is an empty record; the entries follow in search order.
    std::vector<dictionary::Sanastotietue> sanasto;
    // Element 0 is 0; element i the position of the i-th entry in the order
    // of the lower-cased Finnish words. Empty for more than 32767 entries,
    // which 16-bit positions cannot index.
    std::vector<std::int16_t> indeksi;
};

// Orders the entries by the key the foreign-side searches compare (leading
// excluded words of the list dropped, collation texts applied), homonyms in
// their given order, and builds the index. The exclusion list is the text of
// its lines.
Järjestetty_sanasto Järjestä_sanasto(std::vector<dictionary::Sanastotietue> sanat,
                                     const dictionary::Aakkostustaulukko& taulu,
                                     const QString& poikkeussanat);

// Refuses what the dictionary cannot show: the characters its entry text
// uses as markers ("&", "$", "%", "¤", "#", "£") in any text, an entry
// without a foreign or a Finnish word, an entry that repeats the foreign and
// the Finnish word of an earlier one, a form that is not a headword but has
// no base form, and a base form that is not the word of a headword. The
// message names the source and the entry.
void Tarkista_sanasto(const std::vector<dictionary::Sanastotietue>& sanat, const QString& lähde);

// A made-up vocabulary of the given number of entries, the same for the same
// seed: headwords with Finnish translations and inflections, umlauts and ß,
// homonyms, and inflected forms that point to their base forms.
std::vector<dictionary::Sanastotietue> Tuota_sanasto(int määrä, std::uint32_t siemen = 1);

} // namespace builder
