#include "platform/ajastin.h"

#include <QTimer>

namespace platform {

namespace {
Ajastintausta* asennettu = nullptr;
} // namespace

void Aseta_ajastintausta(Ajastintausta* tausta) {
    asennettu = tausta;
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

} // namespace platform
