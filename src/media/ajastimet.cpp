/*
 * Connects the media part's timers to their handlers. The two handlers here each switch off their
 * own timer, end the recording and then report to the object in Ajastimien_vaiheet, which must be
 * set before they tick.
 */
#include "media/ajastimet.h"

#include "media/aani.h"
#include "media/mediatila.h"

namespace media {

Nappikuvat_äänet_t::Nappikuvat_äänet_t() {
    Lopetuskello.Tick = Lopetuskello_Timer;
    TimerÄänitys.Tick = TimerÄänitys_Timer;
    Timer_Äänisoitto.Tick = Timer_Äänisoitto_Timer;
}

void Alusta_nappikuvat_äänet() {
    auto& n = Median_tila().Nappikuvat_äänet;
    n.Lopetuskello.nollaa(3000);
    n.TimerÄänitys.nollaa(20000);
    n.Timer_Äänisoitto.nollaa(0);
    n.Lopetuskello.Tick = Lopetuskello_Timer;
    n.TimerÄänitys.Tick = TimerÄänitys_Timer;
    n.Timer_Äänisoitto.Tick = Timer_Äänisoitto_Timer;
}

void Lopetuskello_Timer() {
    // Switched off first, so that the timer does not tick again while the steps below run.
    Median_tila().Nappikuvat_äänet.Lopetuskello.setEnabled(false);
    Lopeta_äänitys();
    Median_tila().Ajastimien_vaiheet->Näytä_loppupalaute();
    Median_tila().Ajastimien_vaiheet->Osuma_päättynyt();
}

void TimerÄänitys_Timer() {
    Median_tila().Nappikuvat_äänet.TimerÄänitys.setEnabled(false);
    Lopeta_äänitys();
    Median_tila().Ajastimien_vaiheet->Palauta_äänityspainike();
}

} // namespace media
