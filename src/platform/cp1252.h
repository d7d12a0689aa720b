#pragma once
// Windows-1252 text: the encoding of every stored text of the course data.
#include <QByteArray>
#include <QChar>
#include <QString>

namespace platform {

// Decodes 1252 bytes to text. The five undefined codes map to the C1 control
// characters of the same value, so every byte survives a round trip.
QString fromCp1252(const QByteArray& bytes);
// Encodes text to 1252; characters outside the code page become '?'.
QByteArray toCp1252(const QString& text);
// The 1252 code of a character, or -1 when the code page has none.
int cp1252Code(QChar c);
// The character of a 1252 code (0..255).
QChar cp1252Char(int code);

// Case mapping through the 1252 table, one character for one character
// ("ß" and "ÿ" stay as they are in upper case; no "SS").
QChar upper1252(QChar c);
QChar lower1252(QChar c);
QString upper1252(const QString& text);
QString lower1252(const QString& text);
// The same mapping on a 1252 code.
int lower1252Code(int code);

} // namespace platform
