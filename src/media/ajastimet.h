#pragma once
// Timers in the manner of the window toolkit's timer control (an enabled
// flag, an interval in milliseconds, a Tag text and a tick handler), and the
// sound side of the hidden shared window: the media window MCISoitin and the
// timers Lopetuskello, Timer_Äänisoitto and TimerÄänitys.
#include "media/aani_mediaikkuna.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QTimer;

namespace media {

class Ajastin;

// Where armed timers wait: Qt timers unless a test installs virtual time.
class Ajastintausta {
  public:
    virtual ~Ajastintausta() = default;
    // The timer is to tick every interval milliseconds from now on.
    virtual void käynnistä(Ajastin& ajastin, std::int32_t väli) = 0;
    virtual void pysäytä(Ajastin& ajastin) = 0;
};
// Installs a timer backend (not owned); nullptr restores Qt timers. Timers
// armed before the change keep running where they were.
void Aseta_ajastintausta(Ajastintausta* tausta);

class Ajastin {
  public:
    explicit Ajastin(std::int32_t väli = 0);
    ~Ajastin();
    Ajastin(const Ajastin&) = delete;
    Ajastin& operator=(const Ajastin&) = delete;

    bool Enabled() const { return päällä_; }
    // Enabling a timer starts its count anew.
    void setEnabled(bool päällä);
    std::int32_t Interval() const { return väli_; }
    // A new interval of a running timer starts its count anew; 0 stops the ticks.
    void setInterval(std::int32_t väli);

    QString Tag;
    std::function<void()> Tick;

    // Called by the backend when the interval has passed.
    void laukea();
    // Back to disabled, the given interval and an empty Tag (the handler stays).
    void nollaa(std::int32_t väli);

  private:
    void viritä();
    Ajastintausta* tausta_ = nullptr; // the backend it is armed in, if any
    std::unique_ptr<QTimer> qt_;
    bool päällä_ = false;
    std::int32_t väli_ = 0;
};

// What the end-of-exercise and recording-limit ticks do beyond this subsystem;
// the owners fill them in.
struct Ajastinvaiheet {
    std::function<void()> näytä_loppupalaute;     // the final feedback, modal
    std::function<void()> osuma_päättynyt;        // the hit exercise's ending flag to 0
    std::function<void()> palauta_äänityspainike; // record icon on the bar, redraw
};
extern Ajastinvaiheet Ajastimien_vaiheet;

// The tick handlers (the play-list tick lives with the sound player).
void Lopetuskello_Timer();
void TimerÄänitys_Timer();
void Timer_Äänisoitto_Timer();

struct Nappikuvat_äänet_t {
    Nappikuvat_äänet_t();
    Mediaikkuna MCISoitin;
    Ajastin Lopetuskello{3000};
    Ajastin TimerÄänitys{20000};
    Ajastin Timer_Äänisoitto{0};
};
// The sound resources of the hidden shared window.
extern Nappikuvat_äänet_t Nappikuvat_äänet;

// Back to the state at load: timers disabled with their design intervals and
// the tick handlers connected.
void Alusta_nappikuvat_äänet();

} // namespace media
