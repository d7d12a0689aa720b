#pragma once
// The info line's markup: measuring, fitting with "..." and stripping; the
// exercise-number field of the main menu; the progress value of the info strip.
//
// A style tag is "#", a colour letter of Infovärit (or "@", which lights the
// lamp and changes nothing else) and three flags for bold, italic and
// underline, each "0" off and anything else on. The mark "¤" encloses the
// part of a text that is shortened when the line is too narrow.
#include <QString>

#include <cstdint>

namespace menu {

class Palkkilomake;

// The width in pixels of the text without its tags, in the font of the
// window's picPalkki; the box's bold, italic and underline are left as the
// last tag set them.
std::int32_t Mittaa_infoteksti(Palkkilomake& lomake, const QString& teksti);
// Fits Infoteksti into the info line: head and tail whole, the middle
// shortened with "..." without splitting a tag; then the box's font is
// plain white again.
void Sovita_infoteksti(Palkkilomake& lomake);
// The text without marks and tags, for the info line's balloon.
QString Riisu_muotoilu(const QString& teksti);

struct Harjoitusnumerokenttä_t {
    QString Teksti;
    std::int16_t Kohdistin = -1;  // -1 no number is being typed, else the insertion point
    std::int16_t Vilkkuvaihe = 0; // -1 the cursor is shown
};

void Aseta_harjoitusnumero(const QString& teksti, Palkkilomake& lomake);
void Piirrä_harjoitusnumero(Palkkilomake& lomake);
// Starts number entry on the main menu; nothing while an exercise runs.
void Aloita_numeron_syöttö();

// Sets the progress value 0..15 (0 for a value of 0 or a maximum not above
// 0) and redraws the window's button bar; nullptr only sets the value.
void Aseta_edistyminen(Palkkilomake* lomake, float arvo, float maksimi);

void Nollaa_inforivi();

} // namespace menu
