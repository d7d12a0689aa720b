// Writers of rich-text documents: the readable source is the document XML,
// checked and rewritten by the program's own reader and writer, then stored
// enciphered like the other data files.
#include "builder/builder.h"

#include "platform/cipher.h"
#include "platform/richtext_format.h"

namespace builder {

QByteArray storedDocument(const QByteArray& source) {
    try {
        QByteArray out = platform::writeRichText(platform::readRichText(source));
        platform::SalaaTeksti(out);
        return out;
    } catch (const platform::RichTextFormatError& e) {
        throw BuildError(e.what());
    }
}

void addDocumentWriters(WriterTable& table) {
    // A rich-text document (".TX" templates and the like), stored enciphered.
    table[QStringLiteral("document")] = [](const Context& c) {
        try {
            writeTarget(c.target(), storedDocument(readSource(c.source())));
        } catch (const BuildError& e) {
            throw BuildError(c.source().toStdString() + ": " + e.what());
        }
    };
}

} // namespace builder
