#include "exercise/ui/aanivalmistelu.h"
#include "exercise/ui/jalkityot_edessa.h"

#include "media/ui/kuvapalvelu.h"
#include "media/ui/kuvapohjat.h"
#include "platform/sound_device.h"
#include "platform/worker_pool.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <deque>
#include <utility>

namespace exercise::ui {

namespace {

constexpr auto kJononNimi = "opsaro_jalkityot";
// How soon work waiting on another thread is asked again.
constexpr int kOdotusMs = 4;

std::atomic<long long> pisin_osa_ns{0};

// The window's work after its paint: each piece waits for the window's first
// paint since it was asked, then the pieces run one per turn of the event
// loop, so input that arrives meanwhile is handled between them.
class Jälkityöjono : public QObject {
  public:
    explicit Jälkityöjono(QWidget& ikkuna) : QObject(&ikkuna) {
        setObjectName(QLatin1String(kJononNimi));
        ajastin_.setSingleShot(true);
        connect(&ajastin_, &QTimer::timeout, this, [this] { aja_yksi(); });
    }

    void lisää(const char* nimi, std::function<Jälkityön_tila()> osa, bool ensin = false) {
        const QString n = QLatin1String(nimi);
        if (nimet_.contains(n)) return;
        nimet_.insert(n);
        if (ensin)
            odottavat_.push_front(std::move(osa));
        else
            odottavat_.push_back(std::move(osa));
        parent()->installEventFilter(this);
    }

    bool kesken() const { return !odottavat_.empty() || !ajettavat_.empty(); }

    // Hands the work not run yet to another window's queue, where it waits
    // for that window's next paint.
    void luovuta(Jälkityöjono& kohde) {
        ajastin_.stop();
        parent()->removeEventFilter(this);
        for (auto* jono : {&ajettavat_, &odottavat_})
            for (auto& osa : *jono)
                kohde.odottavat_.push_back(std::move(osa));
        ajettavat_.clear();
        odottavat_.clear();
        if (!kohde.odottavat_.empty()) kohde.parent()->installEventFilter(&kohde);
        for (const QString& n : std::as_const(nimet_))
            kohde.nimet_.insert(n);
    }

    // The work not run yet waits for the window's first paint after the
    // window opened in front of it has gone.
    void lykkää(const QWidget& edessä) {
        if (ajettavat_.empty() && odottavat_.empty()) return;
        edessä_ = &edessä;
        ajastin_.stop();
        while (!ajettavat_.empty()) {
            odottavat_.push_front(std::move(ajettavat_.back()));
            ajettavat_.pop_back();
        }
        parent()->installEventFilter(this);
    }

    bool eventFilter(QObject* o, QEvent* e) override {
        // Paints while a window opened in front stands do not count.
        if (edessä_) {
            if (edessä_->isVisible()) return false;
            edessä_ = nullptr;
        }
        // An update asked of the window is painted while it is handled, once
        // the window is on the screen; before that it paints nothing.
        // A window that comes on the screen is painted while its exposure is
        // handled, with no update request: the work follows that paint.
        if (o->isWindowType()) {
            if (e->type() == QEvent::Expose && static_cast<QWindow*>(o)->isExposed()) {
                o->removeEventFilter(this);
                parent()->removeEventFilter(this);
                piirretty();
            }
            return false;
        }
        if (e->type() == QEvent::Show) {
            if (QWindow* näyttö = static_cast<QWidget*>(o)->windowHandle())
                if (!näyttö->isExposed()) näyttö->installEventFilter(this);
            return false;
        }
        if (e->type() != QEvent::Paint && e->type() != QEvent::UpdateRequest) return false;
        if (e->type() == QEvent::UpdateRequest && o->isWidgetType()) {
            QWindow* näyttö = static_cast<QWidget*>(o)->windowHandle();
            if (!näyttö || !näyttö->isExposed()) {
                if (näyttö) näyttö->installEventFilter(this);
                return false;
            }
        }
        o->removeEventFilter(this);
        piirretty();
        return false;
    }

  private:
    // The window has been painted: the work waiting for it runs from the
    // next turn on.
    void piirretty() {
        for (auto& osa : odottavat_)
            ajettavat_.push_back(std::move(osa));
        odottavat_.clear();
        if (!ajastin_.isActive()) ajastin_.start(0);
    }

    void aja_yksi() {
        if (ajettavat_.empty()) return;
        // Taken out while it runs: the piece may ask for more work of the window.
        std::function<Jälkityön_tila()> osa = std::move(ajettavat_.front());
        ajettavat_.pop_front();
        QElapsedTimer kello;
        kello.start();
        const Jälkityön_tila tila = osa();
        const long long kesto = kello.nsecsElapsed();
        long long pisin = pisin_osa_ns.load();
        while (kesto > pisin && !pisin_osa_ns.compare_exchange_weak(pisin, kesto)) {
        }
        if (tila != Jälkityön_tila::Valmis) ajettavat_.push_front(std::move(osa));
        if (!ajettavat_.empty()) ajastin_.start(tila == Jälkityön_tila::Odottaa ? kOdotusMs : 0);
    }

    QSet<QString> nimet_;
    QPointer<const QWidget> edessä_;
    std::deque<std::function<Jälkityön_tila()>> odottavat_; // until the next paint
    std::deque<std::function<Jälkityön_tila()>> ajettavat_; // painted: one per turn
    QTimer ajastin_;
};

Jälkityöjono* jono(const QWidget& ikkuna) {
    return ikkuna.findChild<Jälkityöjono*>(QLatin1String(kJononNimi), Qt::FindDirectChildrenOnly);
}

void lisää_jonoon(QWidget& ikkuna, const char* nimi, std::function<Jälkityön_tila()> osa,
                  bool ensin) {
    Jälkityöjono* j = jono(ikkuna);
    if (!j) j = new Jälkityöjono(ikkuna);
    j->lisää(nimi, std::move(osa), ensin);
}

// Work done in one piece.
std::function<Jälkityön_tila()> yhtenä(std::function<void()> työ) {
    return [työ = std::move(työ)] {
        työ();
        return Jälkityön_tila::Valmis;
    };
}

} // namespace

void Piirron_jälkeen_osissa(QWidget& ikkuna, const char* nimi,
                            std::function<Jälkityön_tila()> osa) {
    lisää_jonoon(ikkuna, nimi, std::move(osa), false);
}

void Piirron_jälkeen(QWidget& ikkuna, const char* nimi, std::function<void()> työ) {
    lisää_jonoon(ikkuna, nimi, yhtenä(std::move(työ)), false);
}

void Piirron_jälkeen_ensin(QWidget& ikkuna, const char* nimi, std::function<void()> työ) {
    lisää_jonoon(ikkuna, nimi, yhtenä(std::move(työ)), true);
}

void Siirrä_jälkityöt(QWidget& mistä, QWidget& minne) {
    Jälkityöjono* lähde = jono(mistä);
    if (!lähde || &mistä == &minne) return;
    Jälkityöjono* kohde = jono(minne);
    if (!kohde) kohde = new Jälkityöjono(minne);
    lähde->luovuta(*kohde);
}

void Lykkää_muiden_jälkityöt(const QWidget& avattava) {
    for (QWidget* ikkuna : QApplication::topLevelWidgets())
        if (ikkuna != &avattava)
            if (Jälkityöjono* j = jono(*ikkuna)) j->lykkää(avattava);
}

bool Jälkitöitä_jäljellä(const QWidget& ikkuna) {
    const Jälkityöjono* j = jono(ikkuna);
    return j && j->kesken();
}

long long Pisin_jälkityön_osa_ns(bool nollaa) {
    return nollaa ? pisin_osa_ns.exchange(0) : pisin_osa_ns.load();
}

namespace {

bool äänet_käytössä() {
    return startup::Käyttäjäasetukset().Äänet_käytössä != 0;
}

Jälkityön_tila äänivalmistelun_askel() {
    if (!äänet_käytössä()) return Jälkityön_tila::Valmis;
    switch (platform::soundDevice().prepareStep(startup::Konteksti().Taustatyöt)) {
    case platform::SoundDevice::Step::Done:
        return Jälkityön_tila::Valmis;
    case platform::SoundDevice::Step::More:
        return Jälkityön_tila::Jatkuu;
    case platform::SoundDevice::Step::Waiting:
        break;
    }
    return Jälkityön_tila::Odottaa;
}

// The window's own queue of work that runs without waiting for a paint.
class Odotustyö : public QObject {
  public:
    // How often steps held back ask again whether they may go on.
    static constexpr int kTaukoMs = 250;
    Odotustyö(QWidget& ikkuna, std::function<bool()> jatkuu)
        : QObject(&ikkuna), jatkuu_(std::move(jatkuu)) {
        setObjectName(QLatin1String(kOdotustyönNimi));
        ajastin_.setSingleShot(true);
        connect(&ajastin_, &QTimer::timeout, this, [this] { askel(); });
        ajastin_.start(0);
    }
    static constexpr auto kOdotustyönNimi = "opsaro_aanet_odottaessa";

  private:
    void askel() {
        // Held back while the window does not wait for the learner (an
        // exercise is open over it), and taken up again once it does.
        if (!jatkuu_()) {
            ajastin_.start(kTaukoMs);
            return;
        }
        const Jälkityön_tila tila = äänivalmistelun_askel();
        if (tila == Jälkityön_tila::Valmis) return;
        ajastin_.start(tila == Jälkityön_tila::Odottaa ? kOdotusMs : 0);
    }
    std::function<bool()> jatkuu_;
    QTimer ajastin_;
};

} // namespace

void Valmistele_äänet_piirrettyä(QWidget& ikkuna) {
    // The framework is loaded by a worker, while the window's turns only ask
    // whether it has loaded; then the players are made a short step per turn,
    // so that a key waits for one step at most, and the learner's first
    // answer does not make them (nor wait for the load) before its sound.
    Piirron_jälkeen_osissa(ikkuna, "opsaro_aanivalmistelu", äänivalmistelun_askel);
}

void Valmistele_äänet_odottaessa(QWidget& ikkuna, std::function<bool()> jatkuu) {
    if (!äänet_käytössä()) return;
    if (ikkuna.findChild<QObject*>(QLatin1String(Odotustyö::kOdotustyönNimi),
                                   Qt::FindDirectChildrenOnly))
        return;
    platform::soundDevice().loadAhead(startup::Konteksti().Taustatyöt);
    new Odotustyö(ikkuna, [seuraaja = QPointer<QWidget>(&ikkuna), jatkuu = std::move(jatkuu)] {
        return seuraaja && seuraaja->isVisible() && jatkuu();
    });
}

void Äänitiedosto_piirron_jälkeen(QWidget& ikkuna, const char* nimi, std::function<void()> työ) {
    Valmistele_äänet_piirrettyä(ikkuna);
    Piirron_jälkeen(ikkuna, nimi, std::move(työ));
}

void Valmistele_taustat_piirrettyä(QWidget& ikkuna) {
    // Only the memory: the theme's pictures decoded ahead would hold ten
    // pictures to save the decoding of the one an opening draws.
    Piirron_jälkeen(ikkuna, "opsaro_taustat", [] { media::Valmistele_kuvapohjat(); });
}

} // namespace exercise::ui
