#pragma once
// Avaa_sanakirja: the dictionary window opened modally over the window in
// front through the modal-screen protocol.
#include "dictionary/sanakirjan_avaus.h"

#include <QPointer>

namespace dictionary {
class Sanakirjan_äänipalvelu;
}

namespace dictionary::ui {

class FrmSanakirja;

// Unless another modal screen is open, empties the bar, locks the window in
// front, opens the window on the opening (its hints dropped when the
// vocabulary has the word), shows it and returns when it has closed, with the
// window in front and its bar restored.
void Avaa_sanakirja(const Sanakirjan_avaus& avaus);

// Installs Avaa_sanakirja as the contract dictionary::Sanakirjaikkuna.
void Asenna_sanakirja();

// The dictionary window while it is open (tests look into it), else null.
QPointer<FrmSanakirja> Avoin_sanakirja();

// The sound service of the windows opened from now on (not owned); nullptr
// plays through the media subsystem.
void Aseta_sanakirjan_äänet(Sanakirjan_äänipalvelu* äänet);

// No window open, sounds through the media subsystem.
void Nollaa_sanakirjaikkuna();

} // namespace dictionary::ui
