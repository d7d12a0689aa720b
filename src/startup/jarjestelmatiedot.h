#pragma once
// The system information of the settings dialog's "Tietoja" tab: the texts
// gathered each time the dialog loads, the media probe of the sound
// technique and video, and the plain-text report composed from them.
#include <QString>

#include <cstdint>
#include <optional>

namespace platform {
class Mediaikkuna;
}

namespace startup {

struct Järjestelmätiedot_t {
    QString Resoluutio;
    QString Värisyvyys;
    QString DPI;
    QString Vara; // always empty; not shown
    QString Äänitekniikka;
    QString Video;
    QString Windows; // the system's version and memory lines
    QString Asennuskansio;
    QString Tiukkuus;
    QString Apunäyttö, Sanakirja, Tekstora, Ääni, Tulostus, Rekisteri, Painikeohjeet;
    QString Valikkokuva, Painikepalkki, Taustamalli;
};

// What the machine tells about itself. Byte counts are unsigned.
struct Koneen_tiedot {
    int Leveys = 0; // screen, pixels
    int Korkeus = 0;
    int Tasot = 1;
    int Bittejä = 0;
    int Dpi_x = 0;
    int Dpi_y = 0;
    // The system's version; none when it cannot be asked.
    struct Versio {
        QString Nimi; // the label, e.g. "Linux: "
        int Pää = 0;
        int Ala = 0;
        std::int64_t Koontikäännös = 0;
        QString Lisätieto; // the distribution's name
    };
    std::optional<Versio> Järjestelmä;
    std::uint64_t Fyysinen = 0;
    std::uint64_t Vapaa_fyysinen = 0;
    std::uint64_t Virtuaalinen = 0;
    std::uint64_t Vapaa_virtuaalinen = 0;
};
// The figures of this machine: the primary screen, the kernel and its memory.
Koneen_tiedot Lue_koneen_tiedot();

// Kokeile_mediaikkunaa: true when the media window holds the sample sound
// file afterwards. The sample's path is found by the sound service (without
// asking for a disc); an empty path is no sample.
bool Kokeile_mediaikkunaa(platform::Mediaikkuna& ikkuna, const QString& näytteen_polku);

// The first MPEG video of the rule-media folders ("" when none).
QString Etsi_videotiedosto();

// Kerää_järjestelmätiedot: fills Järjestelmätiedot.
void Kerää_järjestelmätiedot(const Koneen_tiedot& kone, platform::Mediaikkuna& ikkuna,
                             const QString& äänikokeen_polku);
// Näytä_järjestelmätiedot's text: the report of the gathered values.
QString Järjestelmäraportti();

// A byte count in the report's unit, MiB, as a whole number and " Mt".
QString Muistiteksti(std::uint64_t tavut);

void Nollaa_järjestelmätiedot();

} // namespace startup
