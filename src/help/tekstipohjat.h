#pragma once
// Document templates and their placeholders: loading a template into a
// rich-text control and the routines that fill it in.
#include "platform/richtext_document.h"

#include <QString>

#include <cstdint>

namespace help {

// "TXpohja" + name + ".TX" in the data folder.
QString Tekstipohjan_polku(const QString& nimi);
// Reads and deciphers a stored template; a missing or unreadable file gives
// an empty document.
QByteArray Lue_tekstipohja(const QString& polku);
// Loads the named template into the document. False when the file's content
// is damaged (the document is then empty).
bool Lataa_tekstipohja(platform::RichDocument& Kontrolli, const QString& nimi);

// Replaces a placeholder by plain text or by a link field. Flags count as
// true only when -1; Rivinvaihdot is on when not 0. Text put in by this
// routine is never searched again, so a replacement holding its own
// placeholder neither loops nor gets rewritten by a later call. The new text
// stays selected for the closing formatting, so an underline asked for a plain
// replacement shows; the routine ends with the caret at its start.
void Korvaa_kenttä(platform::RichDocument& Kontrolli, const QString& Kenttä,
                   const QString& Uusi_teksti, int Linkkinä, int Kaikki, int Linkkityyppi2,
                   std::uint32_t Väri, int Alleviivaus, const QString& Linkkitieto,
                   int Rivinvaihdot, int Lihavointi);

// The -1 that Korvaa_kenttä's flags take for true.
constexpr int Tosi = -1;
// Korvaa_kenttä's common cases: plain text (every occurrence when kaikki), a
// link with its data (a sound link when ääni), and the placeholder with a
// line break after it.
void Kenttä_tekstiksi(platform::RichDocument& d, const QString& kenttä, const QString& uusi,
                      bool kaikki = false);
void Kenttä_linkiksi(platform::RichDocument& d, const QString& kenttä, const QString& uusi,
                     bool ääni, const QString& tieto, bool kaikki = false);
void Kenttä_rivinvaihdoksi(platform::RichDocument& d, const QString& kenttä);

// Runs one step of a routine that carries on after a failing step.
template <class F> void Jatka_tekstivirheestä(F&& f) {
    try {
        f();
    } catch (const platform::RichTextError&) {
    }
}

// Multiplies a list placeholder: afterwards it stands Määrä times, each copy
// ending its line and the later ones indented by a tab.
void Etsi_ja_sisennä(platform::RichDocument& Kontrolli, const QString& Kenttä, int Määrä);

// Link data arrives with NUL characters in it; handlers remove them first.
QString Poista_nollamerkit(QString data);

} // namespace help
