#include "media/ajastimet.h"

#include "media/aani.h"

#include <QTimer>

namespace media {

namespace {
Ajastintausta* asennettu = nullptr;
} // namespace

void Aseta_ajastintausta(Ajastintausta* tausta) {
    asennettu = tausta;
}

Ajastinvaiheet Ajastimien_vaiheet;
Nappikuvat_äänet_t Nappikuvat_äänet;

Nappikuvat_äänet_t::Nappikuvat_äänet_t() {
    Lopetuskello.Tick = Lopetuskello_Timer;
    TimerÄänitys.Tick = TimerÄänitys_Timer;
    Timer_Äänisoitto.Tick = Timer_Äänisoitto_Timer;
}

Ajastin::Ajastin(std::int32_t väli) : väli_(väli) {}

Ajastin::~Ajastin() {
    if (tausta_) tausta_->pysäytä(*this);
}

void Ajastin::setEnabled(bool päällä) {
    päällä_ = päällä;
    viritä();
}

void Ajastin::setInterval(std::int32_t väli) {
    väli_ = väli;
    viritä();
}

void Ajastin::nollaa(std::int32_t väli) {
    päällä_ = false;
    väli_ = väli;
    Tag.clear();
    viritä();
}

void Ajastin::laukea() {
    if (päällä_ && väli_ > 0 && Tick) Tick();
}

void Ajastin::viritä() {
    // Disarm wherever it ran, then arm in the backend now in use.
    if (tausta_) {
        tausta_->pysäytä(*this);
        tausta_ = nullptr;
    }
    if (qt_) qt_->stop();
    if (!päällä_ || väli_ <= 0) return;
    if (asennettu) {
        tausta_ = asennettu;
        tausta_->käynnistä(*this, väli_);
        return;
    }
    if (!qt_) {
        qt_ = std::make_unique<QTimer>();
        qt_->setTimerType(Qt::PreciseTimer);
        QObject::connect(qt_.get(), &QTimer::timeout, [this] { laukea(); });
    }
    qt_->start(väli_);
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
    if (Ajastimien_vaiheet.näytä_loppupalaute) Ajastimien_vaiheet.näytä_loppupalaute();
    if (Ajastimien_vaiheet.osuma_päättynyt) Ajastimien_vaiheet.osuma_päättynyt();
}

void TimerÄänitys_Timer() {
    Nappikuvat_äänet.TimerÄänitys.setEnabled(false);
    Lopeta_äänitys();
    if (Ajastimien_vaiheet.palauta_äänityspainike) Ajastimien_vaiheet.palauta_äänityspainike();
}

} // namespace media
