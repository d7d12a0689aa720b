#pragma once
// The link to the companion textbook program Tekstora. The workbook finds it
// as the peer listening on a local socket of the edition's language in the
// user's own runtime folder; the peer greets with its language's marker and
// its window title. Each command goes as the enciphered text followed by a
// zero byte, and Tekstora answers it with one byte when it has handled it.
// The learner's password goes over the socket once it is connected, never
// on the command line; a command given while Tekstora is starting waits
// until it is ready.
#include "startup/kirjakomento.h"
#include "startup/liitannat.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace startup {

// The command texts of the numbers 1..18; "" for any other number.
QString Kirjakomennon_teksti(std::int32_t komento);
// The marker of Tekstora's edition of the language (compared in lower
// case); 0 for an unknown language.
std::uint32_t Kirjan_tunnus(const QString& kieli);
// The socket path of the language's Tekstora: the user's runtime folder and
// "tekstora-" with the language; "" when the user has no runtime folder.
QString Kirjan_pistoke(const QString& kieli);
// The frame of a text as it goes over the socket: its 1252 bytes enciphered,
// zero bytes left out, at most 254 of them, and a closing zero byte.
QByteArray Kirjan_kehys(const QString& teksti);

// Lue_rekisteriarvo: one value of the registry stand-in, the ini file named
// by the settings (section: root and key path joined by "\"). A text value
// as it is; "dword:" and eight hexadecimal digits as its decimal number.
bool Lue_rekisteriarvo(const QString& juuri, const QString& avain, const QString& nimi,
                       QString& tulos);

// Starts a program with its arguments; true when it started. Tests replace
// it; an empty one restores the detached start of a process.
using Ohjelman_käynnistäjä = std::function<bool(
    const QString& ohjelma, const QStringList& argumentit, const QString& kansio)>;
void Aseta_ohjelman_käynnistäjä(Ohjelman_käynnistäjä käynnistäjä);

// Käynnistä_kirjaohjelma: starts Tekstora, or tells the learner (unless
// quiet, and only until declined) that it is not installed. True when started.
bool Käynnistä_kirjaohjelma(const QString& kieli, const QString& käyttäjä, const QString& salasana,
                            bool dialogi, bool näkyvä, bool hiljaa);
// Etsi_kirjan_ikkuna: connects to the language's Tekstora ("" is the
// edition's language); true when it is there now.
bool Etsi_kirjan_ikkuna(const QString& kieli);
// Lähetä_kirjakomento: -1 when the command was sent, 0 when it was not (it
// may be waiting for Tekstora to start). The argument changes in place.
std::int16_t Lähetä_kirjakomento(std::int32_t komento, QString& argumentti);
// Hae_kirjan_otsikko: the book title from Tekstora's window title.
void Hae_kirjan_otsikko();
// The commands waiting for Tekstora to be ready.
int Odottavat_kirjakomennot();
// True while a started Tekstora is waited for.
bool Kirjaa_odotetaan();
// One look whether the started Tekstora is ready; the waiting timer runs it.
void Tarkista_kirjan_valmius();

// The contracts of the windows and of start-up and the exit.
class Kirjayhteys_t final : public Kirjakomennot, public Kirjaohjelma_t {
  public:
    void Lähetä_kirjakomento(std::int32_t komento, const QString& argumentti) override;
    void Käynnistä(const QString& kieli, const QString& nimi, const QString& salasana) override;
    void Lopeta(QWidget* ikkuna) override;
};

// The connection, the waiting and the learner kept for restarts, dropped.
void Nollaa_kirjayhteys();

} // namespace startup
