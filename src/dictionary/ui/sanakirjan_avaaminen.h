#pragma once
// Avaa_sanakirja: the dictionary window opened modally over the window in
// front through the modal-screen protocol.
#include <QPointer>
#include <QString>

#include <cstdint>

namespace dictionary {
class Sanakirjan_äänipalvelu;
}

namespace dictionary::ui {

class FrmSanakirja;

// Sets the opening globals; unless another modal screen is open, empties the
// bar, locks the window in front, drops the hints when the vocabulary has the
// word, shows the window and returns when it has closed, with the window in
// front and its bar restored.
void Avaa_sanakirja(const QString& sana, std::int32_t puoli, std::int16_t sananumero);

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
