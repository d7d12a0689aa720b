#pragma once
// The sound files of a course: spoken clips concatenated into ".snd" files
// with their clip index ".IND" and sound index ".in2", and the enciphered list
// of the sound files. Tests build fixtures with the same functions.
#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace builder {

struct Äänileike {
    std::int32_t numero = 0; // the sound number
    QString ääni;            // espeak-ng voice ("de", "fi")
    QString teksti;
    QByteArray mp3; // filled by speaking, or given by a test
};

struct Äänitiedoston_lähde {
    QString nimi; // without language code and extension, e.g. "_a01_tekstit"
    std::int32_t harjoitusten_alaraja = 1;
    // Per exercise number from the lower bound: first and last segment row.
    std::vector<std::pair<std::int32_t, std::int32_t>> harjoitukset;
    std::vector<Äänileike> leikkeet;
};

// Reads the readable source: "=== name" starts a sound file, "harjoitus N: a-b"
// gives an exercise its rows, "number|voice|text" is one clip; "#" comments.
std::vector<Äänitiedoston_lähde> Lue_äänilähde(const QString& teksti);

// Adds a source's sound file to the list; a file of a name already listed
// gets its clips, in the order of their numbers.
void Yhdistä_äänilähde(std::vector<Äänitiedoston_lähde>& lähteet, Äänitiedoston_lähde uusi);

// The sound files of a manifest's "sounds" entry: its "source" is one file or
// a list of them, read from the source folder and joined; a fault names its file.
std::vector<Äänitiedoston_lähde> Lue_äänilähteet(const QString& lähdekansio,
                                                 const QJsonObject& merkintä);

// Speaks the text with espeak-ng and encodes it with lame (mono MP3, constant
// bit rate, no info frame, so that clips can be concatenated and timed).
QByteArray Puhu(const QString& teksti, const QString& ääni);

// The MPEG audio frames of a clip (tags dropped) and their playing time.
struct Mp3_tiedot {
    QByteArray kehykset;
    std::int64_t näytteet = 0; // samples
    std::int32_t taajuus = 0;  // samples per second
};
Mp3_tiedot Tutki_mp3(const QByteArray& mp3);

// Writes name.snd, name.IND and name.in2 into the folder (with the language
// code in front of the name). The clips must hold their MP3 bytes. Rows are
// numbered from 1; row k is clip k of the clip index.
void Kirjoita_äänitiedosto(const QString& kansio, const QString& kielikoodi,
                           const Äänitiedoston_lähde& lähde);

} // namespace builder
