#pragma once
// Window pictures: a JPEG member of a picture package shown in a picture
// object of a rich-text document (the gap-fill text, the help screen). The
// picture is a character of the document, so nothing is copied to disk.
#include <QImage>
#include <QString>

#include <cstdint>

namespace platform {
class RichDocument;
}

namespace media {

// A member's picture for the rich-text documents: "#" and a number names a
// member by number, any other text by name (the last part of its path
// without the extension, in any case); without a package the member is a
// file of an allowed picture folder. Null when it cannot be read.
QImage Pakettikuva(const QString& paketti, const QString& jäsen);
// A name "WP..." or "JV..." with its digits as four digits ("WP12" gives "0012").
QString Ikkunakuvan_nimi(const QString& nimi);

// Shows a package member in the document's picture object. With an empty
// package, mode 1 takes VJ_paketti and mode 2 Harjoituskuvapaketti. A
// non-empty name is found by the stem rule and rewritten for the caller; the
// number found is left in `numero`. -1 when the object shows the picture.
std::int16_t Lataa_kuva_ikkunaan(std::int32_t tila, std::int16_t& numero,
                                 platform::RichDocument& asiakirja, int objekti, QString& nimi,
                                 const QString& paketti);

} // namespace media
