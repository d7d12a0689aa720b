#pragma once
// The light position-dependent character shift of the package offset tables
// and the exclusion-word file. The data builder shifts with the same pair.
#include <QByteArray>

#include <cstdint>

namespace media {

// Raises every byte's code by an amount that depends on its 1-based position
// plus start; codes wrap within 0..255.
QByteArray Tee_merkkisiirto(const QByteArray& text, std::int32_t start);
// The inverse of Tee_merkkisiirto with the same start.
QByteArray Poista_merkkisiirto(const QByteArray& text, std::int32_t start);
// Tee_merkkisiirto over n bytes in place.
void Tee_merkkisiirto(char* text, qsizetype n, std::int32_t start);

} // namespace media
