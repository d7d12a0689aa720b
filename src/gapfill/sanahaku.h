#pragma once
// The word finder of the dictionary and listen commands: the word of a text
// around a position, bounded by the word delimiters.
#include <QString>
#include <QStringList>

#include <cstdint>

namespace gapfill {

// Fills the table of word delimiters in their order.
void Alusta_välimerkit(QStringList& taulu);

// The word around a position (characters counted from 1), without its
// delimiters; empty when there is none.
QString Hae_sana_merkkikohdasta(const QString& teksti, std::int64_t paikka);

} // namespace gapfill
