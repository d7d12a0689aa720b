#pragma once
// Saving the learner's data: the student record and the looks record, with
// up to three attempts, the error log "virheet.log", error reports ".ul"
// and record copies ".uf" in the student register.
#include "exercise/oppilasistunto.h"
#include "platform/files.h"
#include "startup/liitannat.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>

namespace startup {

// The step the last attempt reached: its failure code and a report line.
extern std::int16_t Virhetarkennin;

// The file operations of a save: the files of the disk. Tests install a
// device of their own that overrides what it fakes.
class Tallennuslaite {
  public:
    virtual ~Tallennuslaite() = default;
    // Reads a learner's file whole (never through a symbolic link).
    virtual platform::ReadResult Lue(const QString& polku, QByteArray& tavut);
    // Replaces the whole file safely (temporary file, flush, rename).
    [[nodiscard]] virtual bool Kirjoita(const QString& polku, const QByteArray& tavut);
    // Appends to a file, creating it.
    [[nodiscard]] virtual bool Lisää(const QString& polku, const QByteArray& tavut);
    // Makes every missing folder of a path.
    [[nodiscard]] virtual bool Luo_kansio(const QString& polku);
};
// The device in use.
Tallennuslaite& Tallennustiedostot();
// Installs a device (not owned); nullptr restores the disk.
void Aseta_tallennuslaite(Tallennuslaite* laite);
void Nollaa_tallennus();

// The pause between two save attempts, through the program's pause.
constexpr std::int32_t Tallennusyritysten_väli_ms = 500;
// Saves the learner's session with up to three attempts. True when the data
// were saved (or there was nothing to save: register off, or the learner is
// quitting at login).
[[nodiscard]] bool Tallenna_oppilastiedot(exercise::Oppilasistunto& istunto);
// One attempt: 0 when both files were written or the register is off,
// otherwise the step at which it failed (logged, with its report).
[[nodiscard]] std::int16_t Yritä_tallentaa_oppilastiedot(exercise::Oppilasistunto& istunto);
// The file whose write made the last attempt fail; empty after a success.
QString Tallentamaton_tiedosto();
// One error-log line when the log is on.
void Kirjoita_virhelogiin(const QString& teksti);
// The learner a log line names: the one whose record was loaded, else the
// one logging in.
QString Lokin_käyttäjä();
// Why the last save failed where its folder can take no save at all; marks
// it told (see Tallennuspalvelu_t).
Tallennusvirheen_selitys_t Tallennusvirheen_selitys();

// A learner's name as the error log and the report write it: backslashes
// doubled, control characters and line separators as "\xNN" (or "\x2028").
QString Lokiteksti(const QString& nimi);

// The register file name of an error report or record copy: date, time and
// the learner's name (its first 45 characters) made safe for a file name,
// with the extension.
QString Virheraportin_nimi(const QDateTime& aika, const QString& nimi, const QString& pääte);

} // namespace startup
