#include "exercise/ui/aanivalmistelu.h"

#include "platform/sound_device.h"
#include "startup/kayttajaasetukset.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace exercise::ui {

namespace {

const char* const valmistelijan_nimi = "opsaro_aanivalmistelu";

// Waits for the window's first paint; the players are made on the next turn
// of the event loop, after the window has been put on the screen.
class Äänivalmistelija : public QObject {
  public:
    explicit Äänivalmistelija(QWidget& ikkuna) : QObject(&ikkuna) {
        setObjectName(QLatin1String(valmistelijan_nimi));
        ikkuna.installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        // An update asked of the window is painted while it is handled.
        if ((e->type() != QEvent::Paint && e->type() != QEvent::UpdateRequest) || tehty_)
            return false;
        tehty_ = true;
        o->removeEventFilter(this);
        QTimer::singleShot(0, this, [] {
            if (startup::Käyttäjäasetukset.Äänet_käytössä != 0) platform::soundDevice().prepare();
        });
        return false;
    }

  private:
    bool tehty_ = false;
};

} // namespace

void Valmistele_äänet_piirrettyä(QWidget& ikkuna) {
    if (ikkuna.findChild<Äänivalmistelija*>(QLatin1String(valmistelijan_nimi),
                                            Qt::FindDirectChildrenOnly))
        return;
    new Äänivalmistelija(ikkuna);
}

} // namespace exercise::ui
