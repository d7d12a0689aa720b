#include "platform/ajastin.h"

#include "platform/ajastinrekisteri.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace platform {

namespace {
Ajastintausta* asennettu = nullptr;

// The live timers with their owners, oldest first. Made on first use and
// never freed, so timers of static storage join and leave it safely in any
// order of construction and destruction.
using Rekisteri = std::vector<std::pair<Ajastin*, QPointer<QObject>>>;
Rekisteri* rekisteri = nullptr;

Rekisteri& elävät() {
    if (!rekisteri) rekisteri = new Rekisteri;
    return *rekisteri;
}

Rekisteri::iterator löydä(const Ajastin* a) {
    Rekisteri& r = elävät();
    return std::find_if(r.begin(), r.end(), [a](const auto& e) { return e.first == a; });
}
} // namespace

void Aseta_ajastimen_omistaja(Ajastin& ajastin, QObject* omistaja) {
    const auto it = löydä(&ajastin);
    if (it != elävät().end()) it->second = omistaja;
}

QObject* Ajastimen_omistaja(const Ajastin& ajastin) {
    const auto it = löydä(&ajastin);
    return it != elävät().end() ? it->second.data() : nullptr;
}

std::vector<Ajastin*> Elävät_ajastimet() {
    std::vector<Ajastin*> kaikki;
    for (const auto& e : elävät())
        kaikki.push_back(e.first);
    return kaikki;
}

bool Ajastin_elossa(const Ajastin* ajastin) {
    return löydä(ajastin) != elävät().end();
}

void Aseta_ajastintausta(Ajastintausta* tausta) {
    asennettu = tausta;
}

Ajastin::Ajastin(std::int32_t väli) : väli_(väli) {
    elävät().emplace_back(this, nullptr);
}

Ajastin::~Ajastin() {
    const auto it = löydä(this);
    if (it != elävät().end()) elävät().erase(it);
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
