#pragma once
// Saving the learner's data: the student record and the looks record, with
// up to three attempts, the error log "virheet.log", error reports ".ul"
// and record copies ".uf" in the student register.
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>

namespace startup {

// The step the last attempt reached: its failure code and a report line.
extern std::int16_t Virhetarkennin;

// The file operations of a save; tests replace them to inject faults.
struct Tallennuslaite {
    // Replaces the whole file safely (temporary file, flush, rename).
    std::function<bool(const QString& polku, const QByteArray& tavut)> kirjoita;
    // Appends to a file, creating it.
    std::function<bool(const QString& polku, const QByteArray& tavut)> lisää;
    // Makes every missing folder of a path.
    std::function<bool(const QString& polku)> luo_kansio;
};
extern Tallennuslaite Tallennustiedostot;
void Nollaa_tallennus();

// The system tick count in milliseconds as a signed 32-bit count.
std::int32_t Tikkilaskuri();

// Saves with up to three attempts. True when the data were saved (or there
// was nothing to save: register off, or the learner is quitting at login).
bool Tallenna_oppilastiedot();
// One attempt: 0 when both files were written or the register is off,
// otherwise the step at which it failed.
std::int16_t Yritä_tallentaa_oppilastiedot();
// One error-log line when the log is on.
void Kirjoita_virhelogiin(const QString& teksti);

// A learner's name as the error log and the report write it: backslashes
// doubled, control characters and line separators as "\xNN" (or "\x2028").
QString Lokiteksti(const QString& nimi);

// The register file name of an error report or record copy: date, time and
// the learner's name (its first 45 characters) made safe for a file name,
// with the extension.
QString Virheraportin_nimi(const QDateTime& aika, const QString& nimi, const QString& pääte);

// Moves a record that could not be read aside in its own folder under a new
// name, never over another file. The new path, or an empty text on failure.
QString Siirrä_sivuun(const QString& polku);

} // namespace startup
