// Writers of text files: settings files, plain and enciphered data texts, folders.
#include "builder/builder.h"

#include <QDir>

namespace builder {

void addTextWriters(WriterTable& table) {
    // A data text file or settings file stored plain.
    table[QStringLiteral("text")] = [](const Context& c) {
        writeTarget(c.target(), dataText(readSourceText(c.source())));
    };
    // A data text file stored enciphered.
    table[QStringLiteral("enciphered-text")] = [](const Context& c) {
        writeTarget(c.target(), encipheredDataText(readSourceText(c.source())));
    };
    // An empty folder of the installation (the student register).
    table[QStringLiteral("folder")] = [](const Context& c) {
        if (!QDir().mkpath(c.target())) throw BuildError("cannot make " + c.target().toStdString());
    };
}

} // namespace builder
