#pragma once
// The read-only package container of pictures and texts: two header Longs,
// a shifted offset table, an enciphered directory and the members' bytes.
// Every offset, count and length read from a package is checked against the
// file size, so a damaged package reads as "not found", never past its end.
#include "platform/read_only_file.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace media {

// Text with one character per byte, through code page 1252.
QString Tavut_tekstiksi(const QByteArray& tavut);

// Result codes of Lue_tiedoston_osa.
enum Osanlukutulos : int {
    Osa_luettu = 0,
    Avaus_epäonnistui = -4,
    Siirto_epäonnistui = -5,
    Varaus_epäonnistui = -6,
    Liian_vähän_tavuja = -8,
};

// Reads length bytes from the 0-based offset start into out (a fresh block
// owned by the caller). Reports by its result code and raises nothing; out is
// left empty on failure.
int Lue_tiedoston_osa(const QString& polku, qint64 alku, qint64 pituus, QByteArray& out);

// The offset-table area (A-9 bytes), deciphered; only its length is used
// (count = length \ 4).
std::optional<QByteArray> Lue_paketin_osoitetaulu(const QString& polku);
// off(n): the un-shifted entry of member n; nullopt when n is outside 1..count
// or the package cannot be read.
std::optional<std::int32_t> Lue_paketin_osoite(const QString& polku, int n);
// The directory area, deciphered, as text.
std::optional<QString> Lue_paketin_hakemisto(const QString& polku);
// B-1, the 0-based offset of the data area.
std::optional<qint64> Lue_datan_alku(const QString& polku);

// How the member after k is found when k's extent is computed.
enum class Seuraava_jäsen {
    Seuraava_ei_tyhjä, // the first later non-empty entry (JPEG drawer, window pictures)
    Seuraava_numero,   // k + 1 whatever it holds (metafile and bitmap drawers, about box)
};

// How a name is matched against the directory lines' paths.
enum class Nimisääntö {
    Viimeinen_osa, // last "\" part, case-insensitive
    Loppuosat,     // the name's p parts against the path's last p parts
    Runko,         // last part without its last four characters
};

// What a line without any ";" does to the search.
enum class Puolipisteetön_rivi {
    Keskeytä,   // the whole call ends (picture drawers, window pictures)
    Koko_polku, // the whole line is the path and the search goes on (about box)
};

enum class Hakutulos {
    Löytyi,      // a line matched; numero holds its number (0 when its number field was unusable)
    Ei_osumaa,   // no line matched; numero keeps the caller's fallback
    Keskeytetty, // the directory ended the call: draw nothing
};

// Where a member's bytes lie in the file.
struct Jäsenen_alue {
    qint64 alku = 0;   // 0-based file offset of its first byte
    qint64 pituus = 0; // byte count
};

// One open package, for the length of one call: the header, the offset table
// and the file size are read once and checked. What outlives the object is
// the name index of the directories searched (see Nollaa_pakettihakemistot).
class Kuvapaketti {
  public:
    // Opens and checks the header; false when the package is missing,
    // unreadable, not a regular file or its header does not fit the file.
    bool avaa(const QString& polku);
    bool auki() const { return tiedosto_.isOpen(); }

    int jäsenmäärä() const { return määrä_; }
    qint64 datan_alku() const { return datanAlku_; }
    // A-1, the 0-based offset of the directory area.
    qint64 hakemiston_alku() const { return hakemistonAlku_; }
    qint64 koko() const { return koko_; }
    // off(n) after un-shifting; nullopt for n outside 1..count.
    std::optional<std::int32_t> osoite(int n) const;
    // The deciphered directory text; nullopt when it cannot be read.
    std::optional<QString> hakemisto();
    // Etsi_jäsen over this package's directory, searched as it is stored:
    // only the matching line's number is deciphered. nullopt when the
    // directory cannot be read.
    std::optional<Hakutulos>
    etsi_jäsen(const QString& nimi, Nimisääntö sääntö, int& numero,
               Puolipisteetön_rivi puolipisteetön = Puolipisteetön_rivi::Keskeytä);
    // The member's extent; nullopt when the number is 0, above the count,
    // its entry is empty, the next member cannot be found, the length is 0 or
    // less, or any byte lies outside the data area.
    std::optional<Jäsenen_alue> alue(int k, Seuraava_jäsen sääntö) const;
    // The member's exact bytes; nullopt when it cannot be read.
    std::optional<QByteArray> lue_jäsen(int k, Seuraava_jäsen sääntö);

  private:
    platform::ReadOnlyFile tiedosto_;
    QString polku_;
    qint64 koko_ = 0;
    qint64 hakemistonAlku_ = 0;
    qint64 datanAlku_ = 0;      // B-1
    int määrä_ = 0;
    QByteArray osoitetaulu_; // raw, still shifted
    QByteArray alkuosa_;     // the file's first bytes, read with the header

    void sulje();
    // Bytes from the part read with the header, or from the file.
    std::optional<QByteArray> alue_tiedostosta(qint64 alku, qint64 pituus) const;
};

// Empties the name indexes kept of the package directories searched by a
// member's last name part. A package read again rebuilds its index; one
// whose directory has changed on disk never uses its old one.
void Nollaa_pakettihakemistot();

// Finds the member of the given name in a deciphered directory. numero comes
// in as the caller's fallback number.
Hakutulos Etsi_jäsen(const QString& hakemisto, const QString& nimi, Nimisääntö sääntö, int& numero,
                     Puolipisteetön_rivi puolipisteetön = Puolipisteetön_rivi::Keskeytä);

} // namespace media
