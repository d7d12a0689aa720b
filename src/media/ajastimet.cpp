#include "media/ajastimet.h"

#include "media/aani.h"

namespace media {

startup::Liitäntä<Ajastinvaiheet> Ajastimien_vaiheet{"media::Ajastimien_vaiheet"};
Nappikuvat_äänet_t Nappikuvat_äänet;

Nappikuvat_äänet_t::Nappikuvat_äänet_t() {
    Lopetuskello.Tick = Lopetuskello_Timer;
    TimerÄänitys.Tick = TimerÄänitys_Timer;
    Timer_Äänisoitto.Tick = Timer_Äänisoitto_Timer;
}

void Alusta_nappikuvat_äänet() {
    auto& n = Nappikuvat_äänet;
    n.Lopetuskello.nollaa(3000);
    n.TimerÄänitys.nollaa(20000);
    n.Timer_Äänisoitto.nollaa(0);
    n.Lopetuskello.Tick = Lopetuskello_Timer;
    n.TimerÄänitys.Tick = TimerÄänitys_Timer;
    n.Timer_Äänisoitto.Tick = Timer_Äänisoitto_Timer;
}

void Lopetuskello_Timer() {
    Nappikuvat_äänet.Lopetuskello.setEnabled(false);
    Lopeta_äänitys();
    Ajastimien_vaiheet->Näytä_loppupalaute();
    Ajastimien_vaiheet->Osuma_päättynyt();
}

void TimerÄänitys_Timer() {
    Nappikuvat_äänet.TimerÄänitys.setEnabled(false);
    Lopeta_äänitys();
    Ajastimien_vaiheet->Palauta_äänityspainike();
}

} // namespace media
