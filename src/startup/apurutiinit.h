#pragma once
// Small text, file and timer helpers used all over the program.
#include "platform/pointer.h"
#include "platform/record.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace startup {

// Carriage return and line feed: the line separator of messages and data texts.
inline const QString Rivinvaihto = QStringLiteral("\r\n");

// A text split into more parts than allowed: a record that is not one.
struct LiianMontaOsaa : platform::RecordError {
    LiianMontaOsaa() : platform::RecordError("more than 10001 parts") {}
};

void Alusta_harjoitustyypit();
// 1..11 for an exact match, else -1.
std::int16_t Hae_harjoitustyypin_numero(const QString& nimi);

// The text split at the separator; at least one element. Throws LiianMontaOsaa
// beyond 10001 parts.
QStringList Pilko_teksti(const QString& teksti, const QString& erotin);

// Mode 1: a plain file exists at the path. Other modes: a folder exists (a
// trailing separator is added to the caller's path). The caller's path is trimmed.
bool Tiedosto_olemassa(QString& polku, int tila);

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
inline void Vaihda_hiiren_osoitin(int laji) {
    platform::setMousePointer(laji);
}

// The system tick count in milliseconds as a signed 32-bit count.
std::int32_t Tikkilaskuri();

// Moves a record that could not be read aside in its own folder under a new
// name, never over another file. The new path, or an empty text on failure.
QString Siirrä_sivuun(const QString& polku);

// Resets the helpers' state: type names and measurer.
void Nollaa_apurutiinit();

} // namespace startup
