#pragma once
// Readers of the data text files: a file (deciphered when enciphered) split
// into lines. A missing or unreadable file ends the program with its message
// (Lopeta_datavirheeseen); a reader never returns an empty or partial list.
#include <QString>
#include <QStringList>

namespace startup {

// For files read after start-up: a failure ends through the orderly exit.
QStringList Lue_ohjelmatiedosto(bool salattu, const QString& kansio, const QString& tiedosto);
// For files read while the start window loads: a failure ends at once.
QStringList Lue_käynnistystiedosto(bool salattu, const QString& kansio, const QString& tiedosto);
// A data text file read after start-up that holds what it cannot: the same
// message as a file that cannot be read, naming the file, and the orderly end.
[[noreturn]] void Ohjelmatiedosto_vioittunut(const QString& polku);

} // namespace startup
