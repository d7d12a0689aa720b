#pragma once
// The numbered message table read from the enciphered message file.
#include "platform/record.h"
#include "startup/lopetus.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace startup {

// Reads the message file of the data folder. A missing or unreadable file
// ends the program; a damaged one gives its message, with which the start-up
// ends through the orderly exit.
Lataustulos Lue_ääniviestit();
// Interprets the lines of a message file. Throws ViestivirheOtsake for a
// header without a blank or an equals sign, ViestivirheMuu for other faults.
QStringList Tulkitse_viestit(const QStringList& rivit);
struct ViestivirheOtsake : platform::RecordError {
    ViestivirheOtsake() : platform::RecordError("message header without a blank or '='") {}
};
struct ViestivirheMuu : platform::RecordError {
    ViestivirheMuu() : platform::RecordError("damaged message") {}
};

// The text of message n ("" outside the table).
QString Anna_viesti(std::int32_t n);

} // namespace startup
