#pragma once
// The sound side of the hidden shared window: the media window MCISoitin and
// the timers Lopetuskello, Timer_Äänisoitto and TimerÄänitys.
#include "media/aani.h"
#include "platform/ajastin.h"
#include "platform/mediaikkuna.h"
#include "startup/liitanta.h"

#include <cstdint>
#include <vector>

namespace media {

// What the end-of-exercise and recording-limit ticks do beyond this
// subsystem: the windows that own these steps implement them.
class Ajastinvaiheet {
  public:
    virtual ~Ajastinvaiheet() = default;
    // The final feedback, modal over the exercise window.
    virtual void Näytä_loppupalaute() = 0;
    // The hit exercise's ending flag back to 0.
    virtual void Osuma_päättynyt() = 0;
    // The record icon back on the bar, and the bar redrawn.
    virtual void Palauta_äänityspainike() = 0;
};

// The tick handlers (the play-list tick lives with the sound player).
void Lopetuskello_Timer();
void TimerÄänitys_Timer();
void Timer_Äänisoitto_Timer();

struct Nappikuvat_äänet_t {
    Nappikuvat_äänet_t();
    platform::Mediaikkuna MCISoitin;
    platform::Ajastin Lopetuskello{3000};
    platform::Ajastin TimerÄänitys{20000};
    platform::Ajastin Timer_Äänisoitto{0};
    // The clips Timer_Äänisoitto plays one by one. Entry 0 is never played;
    // it always exists.
    std::vector<Soittolistan_rivi> Soittolista = std::vector<Soittolistan_rivi>(1);
    // The entry playing now, 0 when none.
    std::int16_t Soittokohta = 0;
};

// Back to the state at load: timers disabled with their design intervals and
// the tick handlers connected.
void Alusta_nappikuvat_äänet();

} // namespace media
