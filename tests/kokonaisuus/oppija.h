#pragma once
// What a learner does with the program's screens, as key and mouse events:
// the modal screens taken in turn by whoever waits for them, the buttons of
// the button bar and the caption bar pressed where they are drawn.
#include "common/modaaliajuri.h"
#include "menu/palkkilomake.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

namespace kokonaisuus {

// Runs every modal screen in place of a nested event loop, installed for its
// lifetime: the screen goes to the newest waiting handler that takes its
// kind; a screen that nobody waits for is a failure, and is closed.
class Modaalit {
  public:
    Modaalit();

    using Käsittelijä = std::function<bool(QWidget&)>;

    // Removes its handler when it goes out of scope.
    class Odotus {
      public:
        Odotus(Modaalit& m, int id) : m_(m), id_(id) {}
        ~Odotus() { m_.poista(id_); }
        Odotus(const Odotus&) = delete;
        Odotus& operator=(const Odotus&) = delete;

      private:
        Modaalit& m_;
        int id_;
    };

    // Waits for windows of kind W; `teko` is what the learner does there.
    template <typename W> [[nodiscard]] Odotus kun(std::function<void(W&)> teko) {
        const int id = ++seuraava_;
        käsittelijät_.emplace_back(id, [teko = std::move(teko)](QWidget& w) {
            auto* ikkuna = dynamic_cast<W*>(&w);
            if (!ikkuna) return false;
            teko(*ikkuna);
            return true;
        });
        return Odotus(*this, id);
    }

    // The class names of the screens shown, in order.
    QStringList näytetyt;
    // Called with each screen once it is shown, before it is handled.
    std::function<void(QWidget&)> näytettäessä;

  private:
    void käsittele(QWidget& ikkuna);
    void poista(int id);
    // Modal as the program's own driver shows it: under a window manager a
    // screen shown otherwise may open behind the full-screen window it
    // belongs to, without the focus.
    testing_support::FakeModalDriver ajuri_{{.show = true, .applicationModal = true}};
    std::vector<std::pair<int, Käsittelijä>> käsittelijät_;
    int seuraava_ = 0;
};

// The learner's hand on the bars of a window that hosts them.
// A button of the main band of the button bar, by its number.
void Paina_palkin_nappia(QWidget& ikkuna, int nappi);
// A button of the info strip above the main band.
void Paina_infonappia(QWidget& ikkuna, int nappi);
// A button of the caption bar.
void Paina_otsikkonappia(QWidget& ikkuna, int nappi);

// The same press and release handed straight to the bar's mouse handlers,
// for a command that ends the program: a test's end of the process is an
// exception, which the toolkit's event dispatch does not unwind cleanly.
void Paina_palkin_nappia_ohi_tapahtumien(menu::Palkkilomake& lomake, int nappi);

// A click in the middle of a widget.
void Napsauta(QWidget* kohde);

// Waits for the password check running beside the login window and
// delivers its answer.
void Odota_taustatyöt();

} // namespace kokonaisuus
