#pragma once
// Small text, file and timer helpers used all over the program.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <variant>

namespace startup {

// Carriage return and line feed: the line separator of messages and data texts.
inline const QString Rivinvaihto = QStringLiteral("\r\n");

// A text split into more parts than allowed.
struct LiianMontaOsaa : std::runtime_error {
    LiianMontaOsaa() : std::runtime_error("more than 10001 parts") {}
};

// The 11 exercise-type names, numbered from 1 (index 0 is empty).
extern QStringList Harjoitustyyppinimet;
void Alusta_harjoitustyypit();
// 1..11 for an exact match, else -1.
std::int16_t Hae_harjoitustyypin_numero(const QString& nimi);

// The text split at the separator; at least one element. Throws LiianMontaOsaa
// beyond 10001 parts.
QStringList Pilko_teksti(const QString& teksti, const QString& erotin);

// Mode 1: a plain file exists at the path. Other modes: a folder exists (a
// trailing separator is added to the caller's path). The caller's path is trimmed.
bool Tiedosto_olemassa(QString& polku, int tila);

// Topic lookups in the topic index.
using AiheTulos = std::variant<std::monostate, std::int16_t, QString>;
AiheTulos Hae_aihe(const QString& avain, bool indeksi);
std::int16_t Hae_aiheen_numero(const QString& avain);

// Drops a leading phrase that is a whole line of the exclusion words, then
// cuts the text to the length.
QString Ohita_alkusanat(const QString& teksti, int pituus);

// One of À-Å, È-Ï, Ñ-Ö, Ù-Ý.
bool Onko_aksenttikirjain(const QString& merkki);
// "´", "`", ’ and ‘ become "'".
QString Korjaa_heittomerkit(const QString& teksti);
// "#", the character and for styles 0..7 their three bits (bold, italic, underline).
QString Muodosta_bittikoodi(int merkkikoodi, int tyyli);

// The largest font size from low to high (0 meaning 8 and 48) at which the
// text fits the box (twips; 0 = no limit in that direction).
float Sovita_fonttikoko(const QString& teksti, const QString& fontti, int leveys, int korkeus,
                        int pienin, int suurin);
// Measures one line of text in twips; tests and windows may replace it.
using Tekstimittari =
    std::function<std::pair<int, int>(const QString& teksti, const QString& fontti, float koko)>;
void Aseta_tekstimittari(Tekstimittari mittari);

// The mouse pointer over every window: 0 default, 11 hourglass.
void Vaihda_hiiren_osoitin(int laji);

// The program timer whose callback steps the hit exercise.
extern std::int32_t Ohjelma_ajastin;
void Käynnistä_ajastin(std::int32_t millisekunnit);
bool Pysäytä_ajastin();
void Ajastimen_käsittelijä();
// The hit window registers the step it takes on a tick.
struct Osumaliitäntä {
    // The running exercise is the hit exercise, its window is open and its
    // previous step has finished.
    std::function<bool()> ikkuna_auki_ja_valmis;
    std::function<void()> Siirto_timer;
};
extern Osumaliitäntä Osumaikkuna;

} // namespace startup
