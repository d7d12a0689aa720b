#include "exercise/ui/modaalinen.h"

#include "exercise/harjoitustila.h"
#include "exercise/loppupalaute.h"
#include "exercise/modaalisuus.h"
#include "exercise/ui/ikkunatila.h"
#include "media/ajastimet.h"
#include "media/mediatila.h"
#include "platform/ajastin.h"
#include "platform/ajastinrekisteri.h"
#include "platform/process.h"

#include <QAction>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <stdexcept>
#include <utility>
#include <vector>

namespace exercise::ui {

namespace {

Modaaliajuri* asennettu_ajuri = nullptr;

// A widget's own enabled setting, not the one it inherits from its parent.
bool oma_tila(const QWidget& w) {
    return !w.testAttribute(Qt::WA_Disabled);
}

std::int16_t tila_nyt(QObject* o) {
    if (auto* w = qobject_cast<QWidget*>(o)) return oma_tila(*w) ? -1 : 0;
    if (auto* a = qobject_cast<QAction*>(o)) return a->isEnabled() ? -1 : 0;
    if (auto* t = qobject_cast<QTimer*>(o)) return t->isActive() ? -1 : 0;
    return 0;
}

void aseta_tila(QObject* o, bool päällä) {
    if (auto* w = qobject_cast<QWidget*>(o)) {
        w->setEnabled(päällä);
    } else if (auto* a = qobject_cast<QAction*>(o)) {
        a->setEnabled(päällä);
    } else if (auto* t = qobject_cast<QTimer*>(o)) {
        // Switching a timer on starts its count anew, as the toolkit's timers did.
        if (päällä)
            t->start();
        else
            t->stop();
    }
}

// True when the object is the window or lies inside it, not in a window of its own.
bool ikkunan_oma(const QObject* o, const QWidget& ikkuna) {
    for (; o; o = o->parent()) {
        if (o == &ikkuna) return true;
        if (auto* w = qobject_cast<const QWidget*>(o); w && w->isWindow()) return false;
    }
    return false;
}

// Returns when the watched window is hidden or destroyed. A close that the
// window refuses (an exercise window turns the window manager's close into
// its back command) leaves it shown, so a close alone ends nothing.
class Sulkeutumisvahti : public QObject {
  public:
    Sulkeutumisvahti(QWidget& ikkuna, QEventLoop& silmukka) : silmukka_(silmukka) {
        ikkuna.installEventFilter(this);
        QObject::connect(&ikkuna, &QObject::destroyed, &silmukka, &QEventLoop::quit);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide) silmukka_.quit();
        return false;
    }

  private:
    QEventLoop& silmukka_;
};

class Tapahtumasilmukka : public Modaaliajuri {
  public:
    void Näytä(QWidget& ikkuna) override {
        QPointer<QWidget> w(&ikkuna);
        w->setWindowModality(Qt::ApplicationModal);
        QEventLoop silmukka;
        Sulkeutumisvahti vahti(*w, silmukka);
        w->show();
        if (w && w->isVisible()) silmukka.exec(QEventLoop::DialogExec);
        if (w) w->removeEventFilter(&vahti);
        // The program's end began in the modal screen: its opener stops too.
        platform::continueEnd();
    }
};

Tapahtumasilmukka oletusajuri;

} // namespace

QWidget* Anna_palkkilomake() {
    return Harjoitusikkunoiden_tila().Etuikkunan_liitäntä->Anna_palkkilomake();
}

void Kontrollilukitus::Lukitse(QWidget& ikkuna) {
    tietueet_.clear();
    ikkuna_ = &ikkuna;
    ikkuna_päällä_ = oma_tila(ikkuna);
    const QString lomake = ikkuna.objectName();
    auto kirjaa = [&](QObject* o) {
        tietueet_.push_back({o, lomake, o->objectName(), tila_nyt(o)});
    };
    for (QWidget* w : ikkuna.findChildren<QWidget*>()) {
        // Windows of their own (a pop-up menu, a tooltip) are not controls of this one.
        if (!w->isWindow()) kirjaa(w);
    }
    for (QAction* a : ikkuna.findChildren<QAction*>())
        kirjaa(a);
    for (QTimer* t : ikkuna.findChildren<QTimer*>())
        kirjaa(t);
    // The program's timers are members, not children: they name their owner.
    ajastimet_.clear();
    for (platform::Ajastin* a : platform::Elävät_ajastimet()) {
        QObject* omistaja = platform::Ajastimen_omistaja(*a);
        if (omistaja && ikkunan_oma(omistaja, ikkuna))
            ajastimet_.push_back({a, omistaja, a->Enabled()});
    }
    Palauta(0);
}

void Kontrollilukitus::Palauta(int tila) {
    // The window itself was never switched off by the locking; mode 5 leaves it as found.
    if (ikkuna_) ikkuna_->setEnabled(tila == 5 ? ikkuna_päällä_ : true);
    if (tila != 5 && tila != 0 && tila != -1) return;
    for (const Lukittu_kontrolli& k : tietueet_) {
        if (!k.Kohde) continue;
        const bool päällä = tila == 5 ? k.Tila == -1 : tila == -1;
        aseta_tila(k.Kohde.data(), päällä);
    }
    for (const Lukittu_ajastin& a : ajastimet_) {
        // A timer gone, or given to another window, in between is passed over.
        if (!a.omistaja || !platform::Ajastin_elossa(a.ajastin) ||
            platform::Ajastimen_omistaja(*a.ajastin) != a.omistaja)
            continue;
        a.ajastin->setEnabled(tila == 5 ? a.päällä : tila == -1);
    }
}

void Lukitse_kontrollit() {
    if (QWidget* ikkuna = Anna_palkkilomake())
        Harjoitusikkunoiden_tila().Lukitut_kontrollit.Lukitse(*ikkuna);
    media::Median_tila().Nappikuvat_äänet.Lopetuskello.setEnabled(false);
}

void Palauta_kontrollit(int tila) {
    Harjoitusikkunoiden_tila().Lukitut_kontrollit.Palauta(tila);
}

Modaaliajuri* Aseta_modaaliajuri(Modaaliajuri* ajuri) {
    return std::exchange(asennettu_ajuri, ajuri);
}

void Näytä_modaalisesti(QWidget& ikkuna) {
    (asennettu_ajuri ? *asennettu_ajuri : static_cast<Modaaliajuri&>(oletusajuri)).Näytä(ikkuna);
}

Modaalinen_näyttö::Modaalinen_näyttö() {
    if (Harjoitusten_tila().Modaalinäyttö_auki != 0) return;
    // A missing bar fails here, before anything has changed.
    Modaalipalkki& palkki = Anna_modaalipalkki();
    Harjoitusten_tila().Modaalinäyttö_auki = -1;
    avattu_ = true;
    Suojattu_vaihe("Modaalinen näyttö", 0, [&palkki] {
        palkki.Tyhjä();
        palkki.Piirrä();
    });
}

Modaalinen_näyttö::~Modaalinen_näyttö() {
    if (!avattu_) return;
    static const char* const menettely = "Modaalinen näyttö";
    if (lukittu_) Suojattu_vaihe(menettely, 1, [this] { lukitus_.Palauta(5); });
    Suojattu_vaihe(menettely, 2, [] { Palauta_palkin_esiasetus(); });
    Harjoitusten_tila().Modaalinäyttö_auki = 0;
    if (lopetuskello_käynnissä_)
        media::Median_tila().Nappikuvat_äänet.Lopetuskello.setEnabled(true);
}

void Modaalinen_näyttö::Lukitse() {
    if (!avattu_) return;
    QWidget* ikkuna = Anna_palkkilomake();
    lukittu_ = true;
    if (ikkuna) lukitus_.Lukitse(*ikkuna);
    auto& kello = media::Median_tila().Nappikuvat_äänet.Lopetuskello;
    lopetuskello_käynnissä_ = kello.Enabled() && ikkuna;
    kello.setEnabled(false);
}

void Modaalinen_näyttö::Näytä(QWidget& ikkuna) {
    if (avattu_) Näytä_modaalisesti(ikkuna);
}

bool Avaa_modaalinen_näyttö(const std::function<void(Modaalinen_näyttö&)>& näyttö) {
    Modaalinen_näyttö suoja;
    if (!suoja.Avattu()) return false;
    näyttö(suoja);
    return true;
}

} // namespace exercise::ui
