#pragma once
// Modal screens over the window in front: locking and restoring its
// controls, menus and timers, the nested show that returns when the screen
// has closed, and the guard through which every modal screen opens and
// closes so that the flag, the bar and the locked window always come back.
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QObject;
class QWidget;

namespace platform {
class Ajastin;
} // namespace platform

namespace exercise::ui {

// The window that hosts the button bar now: the exercise window of the
// running type, otherwise the main menu; the menu implements it.
class Etuikkuna {
  public:
    virtual ~Etuikkuna() = default;
    // nullptr when there is none.
    virtual QWidget* Anna_palkkilomake() = 0;
};
// Installed at start by the composition in Harjoitusikkunoiden_tila(); reaching
// it uninstalled stops the program.
// The window in front; throws std::logic_error when no source is installed.
QWidget* Anna_palkkilomake();

// One recorded control, menu entry or timer. The reference is weak: one
// destroyed in between is passed over.
struct Lukittu_kontrolli {
    QPointer<QObject> Kohde;
    QString Lomakkeen_nimi;  // recorded, never compared
    QString Kontrollin_nimi; // recorded, never compared
    std::int16_t Tila = 0;   // -1 enabled (a timer: running), 0 not
};

// The records of one locking, with no cap on their number.
class Kontrollilukitus {
  public:
    // Records every control, menu entry (action) and timer of the window and
    // its children, then switches them all off. A second locking replaces the
    // records.
    void Lukitse(QWidget& ikkuna);
    // Enables the window, then: mode 5 gives every recorded object its own
    // recorded state back; mode 0 switches all off and -1 all on; any other
    // mode only enables the window.
    void Palauta(int tila);
    const std::vector<Lukittu_kontrolli>& Tietueet() const { return tietueet_; }
    bool Tyhjä() const { return tietueet_.empty() && ikkuna_.isNull(); }

  private:
    // A program timer the locking stopped. A timer is a member of its
    // window, no object of the toolkit, so it is kept beside the control records.
    struct Lukittu_ajastin {
        platform::Ajastin* ajastin;
        QPointer<QObject> omistaja;
        bool päällä;
    };
    QPointer<QWidget> ikkuna_;
    bool ikkuna_päällä_ = true;
    std::vector<Lukittu_kontrolli> tietueet_;
    std::vector<Lukittu_ajastin> ajastimet_;
};

// Records, in Harjoitusikkunoiden_tila().Lukitut_kontrollit, and disables the controls of the
// window in front, and stops the end-of-exercise timer Lopetuskello.
void Lukitse_kontrollit();
// Restores the window in front's recorded controls by the mode (see Palauta).
void Palauta_kontrollit(int tila);

// Shows a window modally and returns when it has closed or been destroyed.
class Modaaliajuri {
  public:
    virtual ~Modaaliajuri() = default;
    virtual void Näytä(QWidget& ikkuna) = 0;
};
// Installs a runner (not owned); nullptr restores the nested event loop.
// Returns the runner installed before, for the caller to put back.
Modaaliajuri* Aseta_modaaliajuri(Modaaliajuri* ajuri);
// The window made application-modal, shown, and a nested event loop run
// until it is hidden (closed) or destroyed. Serves every modal window: the
// secondary screens and the exercise windows over the main menu.
void Näytä_modaalisesti(QWidget& ikkuna);

// The protocol of one modal screen. Opening: when no modal screen is open,
// the flag is set and the bar shows its empty preset; otherwise nothing
// happens and Avattu() is false. Closing (the destructor, also when the
// screen threw): the controls locked through the guard get their states back,
// the bar its preset of the window in front, and the flag is cleared.
class Modaalinen_näyttö {
  public:
    Modaalinen_näyttö();
    ~Modaalinen_näyttö();
    Modaalinen_näyttö(const Modaalinen_näyttö&) = delete;
    Modaalinen_näyttö& operator=(const Modaalinen_näyttö&) = delete;

    // True when this screen opened; callers charge help or dictionary use only then.
    bool Avattu() const { return avattu_; }
    // Locks the window in front (and stops Lopetuskello); restored on closing,
    // the end timer too when it was counting: an exercise that was about to
    // end still shows its final feedback after the screen.
    void Lukitse();
    // Shows the screen's window modally (after locking).
    void Näytä(QWidget& ikkuna);

  private:
    bool avattu_ = false;
    bool lukittu_ = false;
    bool lopetuskello_käynnissä_ = false;
    Kontrollilukitus lukitus_;
};

// Runs a whole modal screen through the guard: nothing when another is open;
// otherwise the screen's own steps, given the guard to lock and show with.
// True when the screen opened.
bool Avaa_modaalinen_näyttö(const std::function<void(Modaalinen_näyttö&)>& näyttö);

} // namespace exercise::ui
