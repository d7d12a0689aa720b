#pragma once
// Sound indexes ".in2": for each numbered sound segment its start and end in
// the sound file and its clip number, and for each exercise its rows. Read
// once and kept in the cache, the media part's Ääniindeksi, for the session.
#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace media {

// A run-time failure inside a sound routine: an array that is not there, a
// row outside its bounds, a kind or index outside its table, an overflow.
struct Ajovirhe : std::runtime_error {
    Ajovirhe() : std::runtime_error("sound look-up failed") {}
};

// A one-dimensional array with the bounds it was stored with.
template <class T> struct Taulu {
    bool olemassa = false;
    std::int32_t alaraja = 0;
    std::vector<T> rivit;
    std::int64_t ylä() const {
        if (!olemassa) throw Ajovirhe();
        return std::int64_t(alaraja) + std::int64_t(rivit.size()) - 1;
    }
    const T& operator()(std::int64_t i) const {
        if (!olemassa || i < alaraja || i > ylä()) throw Ajovirhe();
        return rivit[static_cast<std::size_t>(i - alaraja)];
    }
};

struct Harjoitusväli {
    std::int32_t Ensimmäinen = 0;
    std::int32_t Viimeinen = 0; // 0 = to the end of the segment table
};

struct Äänijakso {
    std::int32_t Ääninumero = 0;
    std::int32_t Alku = 0;  // ms
    std::int32_t Loppu = 0; // ms
    std::int32_t Leikenumero = 0;
};

struct Ääniindeksitietue {
    Taulu<Harjoitusväli> Harjoitusvälit;
    Taulu<Äänijakso> Äänijaksot;
    // Not loaded: no segment table, or one whose upper bound is 0.
    bool ladattu() const { return Äänijaksot.olemassa && Äänijaksot.ylä() != 0; }
};

constexpr int kÄänitiedostoja = 17; // sound-file indexes 0..16
constexpr int kLukupaikkoja = 21;   // chapter slots 0..20

struct Ääniindeksivälimuisti {
    bool luotu = false;
    std::array<std::array<Ääniindeksitietue, kLukupaikkoja>, kÄänitiedostoja> tietueet;
    // Index files that were not found or were damaged: not searched again this session.
    std::array<std::array<bool, kLukupaikkoja>, kÄänitiedostoja> puuttuu{};
    Ääniindeksitietue& operator()(int tiedosto, int paikka);
};

// Makes the indexes of the running exercise present in the cache.
void Lataa_ääniindeksit(std::int16_t paikka);
// Reads one index file (name without folder; leaves holding the path tried).
// -1 when read into the target, else 0 and the target is left as it was.
std::int16_t Lue_ääniindeksi(QString& tiedosto, Ääniindeksitietue& kohde);
// The same into the cache's slot; throws Ajovirhe for a slot outside it.
std::int16_t Lue_ääniindeksi(QString& tiedosto, int tiedostoindeksi, int paikka);

// The stored form of an index; reading checks every count against the bytes
// left and throws platform::RecordError on damaged data.
Ääniindeksitietue Tulkitse_ääniindeksi(const QByteArray& tavut);
QByteArray Muodosta_ääniindeksi(const Ääniindeksitietue& tietue);

// The clip index ".IND": 1-based start positions of the clips, 0 = no clip.
// The byte range of clip k in a clip file of the given length; false when
// there is no such clip.
bool Leikkeen_alue(const QByteArray& indeksi, std::int32_t leike, std::int64_t tiedoston_pituus,
                   std::int64_t& siirtymä, std::int64_t& pituus);
QByteArray Muodosta_leikeindeksi(const std::vector<std::int32_t>& alut);

} // namespace media
