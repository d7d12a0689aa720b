#pragma once
// The input side of the button bar and the caption bar: a host forwards the
// mouse events of its two bar boxes here; presses give pressed looks, moves
// give hover texts and balloon tips, and a release over the element pressed
// runs its command on the host window or as a bar command.
#include <QPoint>
#include <QString>

#include <cstdint>

namespace menu {

class Palkkilomake;

// The last and the current screen position of the pointer.
struct Hiiren_sijainnit_t {
    QPoint Edellinen;
    QPoint Nykyinen;
};

// -1 while the guarded command runs, so that a click that arrives meanwhile
// through the modal window's event loop does not run it a second time.
struct Käynnissä_t {
    std::int16_t Näytönohje_käynnissä = 0;
    std::int16_t Sanakirja_käynnissä = 0;
    std::int16_t Apunäyttö_käynnissä = 0;
    std::int16_t Raportti_käynnissä = 0;
    std::int16_t Asetukset_käynnissä = 0;
    std::int16_t Erikoismerkit_käynnissä = 0;
    std::int16_t Tietoja_käynnissä = 0;
};

// The box names a host passes.
inline const QString picPalkki_nimi = QStringLiteral("picPalkki");
inline const QString picCaptionBar_nimi = QStringLiteral("picCaptionBar");

// Button and Shift as the toolkit gave them (Button 1 left, 2 right, 4
// middle; in a move the buttons held); X and Y in the box's pixels.
void Palkki_MouseDown(const QString& kontrolli, Palkkilomake& lomake, int Button, int Shift,
                      double X, double Y);
void Palkki_MouseUp(const QString& kontrolli, Palkkilomake& lomake, int Button, int Shift, double X,
                    double Y);
// The pointer's screen position tells a real move from a repeated call.
void Palkki_MouseMove(const QString& kontrolli, Palkkilomake& lomake, int Button, int Shift,
                      double X, double Y, QPoint näyttöpiste);

// Runs the command of one element: bar "palkki", "infobar" or "captionbar".
void Suorita_palkkikomento(const QString& palkki, std::int32_t elementti, Palkkilomake& lomake);

void Nollaa_palkkisyote();

} // namespace menu
