#pragma once
// The cipher of the course data: a length-preserving byte substitution that
// keeps 0 as 0 and never turns another byte into 0. Every position is
// treated alike, so a text may be deciphered whole or piece by piece. It
// hides course data from casual reading; nothing secret depends on it.
#include <QByteArray>
#include <QString>

#include <cstdint>

namespace platform {

// Deciphers the text in place.
void PuraSalaus(QByteArray& text);
// Enciphers the text in place.
void SalaaTeksti(QByteArray& text);
// Reads the whole file and writes its deciphered bytes into the buffer from
// its first byte, at most the buffer's length. 0 on success, -1 when the file
// cannot be read.
int PuraTekstinSalaus(const QString& path, std::int32_t length, QByteArray& buffer);

// The built-in key, and the key in use (the settings file may replace it; the
// data builder takes the same key).
QByteArray defaultCipherKey();
void setCipherKey(const QByteArray& key);

} // namespace platform
