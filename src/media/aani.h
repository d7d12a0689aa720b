#pragma once
// The sound service: numbered segments of sound files played through the
// media window or clip by clip through the play list, word clips, stopping
// every sound, clips read out of clip files, recording and the sound devices.
#include "platform/mediaikkuna.h"
#include "startup/liitanta.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace media {

// What the sound service reads of the running exercise.
struct Äänen_harjoitustiedot {
    std::int32_t Harjoituksen_numero = 0;
    std::int16_t Harjoituksen_taso = 1;    // 1..3
    std::int16_t Harjoituksen_pääaihe = 0; // chapter
    std::int16_t Harjoituksen_levy = 0;    // course CD
    std::int16_t Harjoitusperhe = 0;       // 1 = gap-fill family
};
// The running exercise as the sound service reads it, and the course CD it
// writes back; the exercise subsystem implements it.
class Äänen_harjoitusliitäntä_t {
  public:
    virtual ~Äänen_harjoitusliitäntä_t() = default;
    virtual Äänen_harjoitustiedot Lue() const = 0;
    virtual void Aseta_levy(std::int16_t levy) = 0;
};
Äänen_harjoitustiedot Nykyinen_ääniharjoitus();
void Aseta_äänen_harjoituslevy(std::int16_t levy);

// The media window's command texts (the media part's MCIkomennot).
struct MCIkomennot_t {
    QString play, playfrom, pause, stop, playing, stopped, paused;
};
void Alusta_MCIkomennot();
// The segment command for two positions (empty while the texts are empty).
QString Sijoita_soittoväli(std::int32_t alku, std::int32_t loppu);

struct Soittolistan_rivi {
    std::int32_t Lippu = 0;
    std::int16_t Numero = 0;
    std::int32_t Kesto = 0;
    std::int32_t Tiedostolaji = 0;
};
// The play list to its entry 0 alone, nothing waiting.
void Tyhjennä_soittolista();
// The play list's next tick starts again from its first entry.
void Soittolista_alkuun();
// The folder the sound files are looked for in first.
void Aseta_äänikansio(const QString& kansio);

// The sound-file name without extension for the index (kind -1) or the kind;
// the index used is left in the argument. Throws Ajovirhe outside 0..16.
QString Muodosta_äänitiedoston_nimi(std::int32_t& indeksi, std::int32_t laji);
std::int16_t Avaa_äänitiedosto(std::int32_t laji);
// Has the media player take the kind's sound file ahead of its first sound,
// when sounds are on and the file is found where Avaa_äänitiedosto looks for
// it, without asking for a disc; the first sound then starts without loading
// the file. Nothing is heard.
void Valmistele_äänitiedosto(std::int32_t laji);
// The same for the file of the word clips that Soita_leike plays.
void Valmistele_leikkeet(std::int32_t laji);
// Has the media player let go of the file it holds when that is not the file
// Valmistele_äänitiedosto would take for the kind. Letting go of a file takes
// the player some milliseconds: a window asks this before it is first drawn,
// so that taking its file after the drawing is short and no key waits.
void Sulje_vieras_äänitiedosto(std::int32_t laji);
// The same for the word clips' file.
void Sulje_vieras_leiketiedosto(std::int32_t laji);
// Plays sound number T (mode -2 one segment, -1 to the end of the range, N up
// to number N) of the kind; the segment's length for mode -2, else 0.
std::int32_t Soita_ääni(platform::Mediaikkuna& ikkuna, const QString& numero, std::int32_t tila,
                        std::int32_t laji, std::int32_t lippu);

void Lopeta_äänet();
void Soita_leike(std::int32_t laji, std::int16_t numero, std::int32_t lippu);
void Soita_mp3_paketista(std::int32_t laji, std::int16_t leike, std::int32_t lippu,
                         const QString& polku);

// Recording.
std::int16_t Aloita_äänitys();
std::int16_t Lopeta_äänitys();
// Starts playing the recording and returns at once; nothing while recording.
void Soita_äänitys();

struct Äänilaitteet_t {
    std::int16_t Ei_toistolaitetta = 0;  // -1 = no playback device
    std::int16_t Ei_äänityslaitetta = 0; // -1 = no recording device
};
void Tutki_äänilaitteet();
// Has the media framework the sound players are made of loaded on a worker,
// ahead of the first exercise window's players; returns at once.
void Lataa_äänikehys_ennalta();

// The system's disc lister back. What the sound service keeps goes with the
// program context's parts.
void Nollaa_äänet();

} // namespace media
