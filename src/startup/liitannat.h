#pragma once
// The contracts that start-up and the exit call upward: the login window, the
// main menu, the companion textbook program and the saving of the learner's
// data. Each owner implements its own; the program's composition installs
// them at start.
#include "startup/liitanta.h"

#include <QString>

class QWidget;

namespace startup {

// The login window.
class Kirjautumisikkuna_t {
  public:
    virtual ~Kirjautumisikkuna_t() = default;
    // Loads the window without showing it.
    virtual void Lataa() = 0;
    // Shows it modelessly.
    virtual void Näytä() = 0;
    // Lets go of it: it takes no more input, and goes once the learner has
    // been quiet for a moment. It stays on the screen until the caller
    // hides it, when the window that comes in its place has been drawn.
    virtual void Pura() = 0;
    // The name and password typed into it.
    virtual QString Nimi() const = 0;
    virtual QString Salasana() const = 0;
};

// The main menu side of the way from login to the main menu.
class Päävalikko_t {
  public:
    virtual ~Päävalikko_t() = default;
    virtual void Lataa_tasotiedot() = 0;
    // The bar, then its presets Tyhjä and Päävalikko.
    virtual void Alusta_palkki() = 0;
    virtual void Lataa_valikkoteema(const QString& polku) = 0;
    virtual void Lataa_harjoitustyypit(const QString& polku) = 0;
    // Makes the window ready ahead, a piece per call, while the login waits;
    // false when nothing is left. Näytä shows the window so made.
    virtual bool Valmistele() { return false; }
    virtual void Näytä() = 0;
    virtual void Pura() = 0;
};

// The link to the companion textbook program.
class Kirjaohjelma_t {
  public:
    virtual ~Kirjaohjelma_t() = default;
    // Starts it for the edition's language with the learner's name and password.
    virtual void Käynnistä(const QString& kieli, const QString& nimi, const QString& salasana) = 0;
    // Tells it to quit; the window is the one in front.
    virtual void Lopeta(QWidget* ikkuna) = 0;
};

// Why saves fail where a folder can take no save at all (a server that
// cannot rename over a file): the text for the learner, and whether it was
// told already in this session.
struct Tallennusvirheen_selitys_t {
    QString teksti;
    bool kerrottu = false;
};

// Saving the learner's data with its error log.
class Tallennuspalvelu_t {
  public:
    virtual ~Tallennuspalvelu_t() = default;
    // Saves with up to three attempts; true when saved or nothing was to save.
    virtual bool Tallenna_oppilastiedot() = 0;
    // One line of the error log when the log is on.
    virtual void Kirjoita_virhelogiin(const QString& teksti) = 0;
    // The file whose write made the last save fail; empty when not known.
    virtual QString Tallentamaton_tiedosto() const { return {}; }
    // True while saves are refused for the session and the learner was
    // already told so; a failure then needs no new message.
    virtual bool Tallennus_estetty() const { return false; }
    // The reason of the last failed save that its folder causes, if any;
    // asking marks it told.
    virtual Tallennusvirheen_selitys_t Tallennusvirheen_selitys() { return {}; }
    // What the saves had to replace of changes another copy of the program
    // saved for the same learner, not yet told; asking marks it told.
    virtual QString Korvattujen_ilmoitus() { return {}; }
};

} // namespace startup
