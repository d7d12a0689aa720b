#include "exercise/ui/aanivalmistelu.h"

#include "platform/sound_device.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace exercise::ui {

namespace {

// Waits for the window's first paint; the work runs on the next turn of the
// event loop, after the painted window has been put on the screen.
class Piirron_odottaja : public QObject {
  public:
    Piirron_odottaja(QWidget& ikkuna, const char* nimi, std::function<void()> työ)
        : QObject(&ikkuna), työ_(std::move(työ)) {
        setObjectName(QLatin1String(nimi));
        ikkuna.installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        // An update asked of the window is painted while it is handled.
        if ((e->type() != QEvent::Paint && e->type() != QEvent::UpdateRequest) || !työ_)
            return false;
        o->removeEventFilter(this);
        QTimer::singleShot(0, this, std::exchange(työ_, nullptr));
        return false;
    }

  private:
    std::function<void()> työ_;
};

} // namespace

void Piirron_jälkeen(QWidget& ikkuna, const char* nimi, std::function<void()> työ) {
    if (ikkuna.findChild<Piirron_odottaja*>(QLatin1String(nimi), Qt::FindDirectChildrenOnly))
        return;
    new Piirron_odottaja(ikkuna, nimi, std::move(työ));
}

void Valmistele_äänet_piirrettyä(QWidget& ikkuna) {
    Piirron_jälkeen(ikkuna, "opsaro_aanivalmistelu", [] {
        if (startup::Konteksti().Käyttäjäasetukset.Äänet_käytössä != 0)
            platform::soundDevice().prepare();
    });
}

} // namespace exercise::ui
