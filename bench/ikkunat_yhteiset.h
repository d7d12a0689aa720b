#pragma once
// What the window benchmarks share: the program started in process on its
// own copy of the demo installation, the demo learner logged in, the main
// menu stepped to an exercise row, keys and clicks sent as the toolkit
// delivers them, and a watch that notes when a window has been painted.
#include "exercise/ui/aanivalmistelu.h"
#include "exercise/ui/modaalinen.h"
#include "menu/palkkimalli.h"
#include "menu/ui/frmpaavalikko.h"
#include "menu/ui/valikkoikkunatila.h"
#include "menu/valikkotiedostot.h"
#include "menu/valikkotila.h"
#include "ohjelma/kaynnistys.h"
#include "ohjelma/kytkennat.h"
#include "platform/ajastin.h"
#include "platform/fonts.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/single_instance.h"
#include "startup/konteksti.h"
#include "users/kirjautumismalli.h"
#include "users/ui/frmkirjautuminen.h"

#include "tilasto.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include <benchmark/benchmark.h>
#include <memory>

namespace penkki {

struct Hiljainen : platform::MessageService {
    platform::MsgResult show(const QString&, const QString&, platform::MsgButtons,
                             platform::MsgIcon) override {
        return platform::MsgResult::Ok;
    }
};

inline void vaiti(QtMsgType, const QMessageLogContext&, const QString&) {}

// Handles events until the condition holds, at most the given time; whether
// it holds.
inline bool käsittele_kunnes(const std::function<bool()>& ehto, int enintään_ms) {
    QElapsedTimer t;
    t.start();
    while (!ehto() && t.elapsed() < enintään_ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return ehto();
}

// Notes when a window, or any widget in it, has been painted.
class Piirtovahti : public QObject {
  public:
    QPointer<QWidget> ikkuna;
    bool piirretty = false;
    // When the window was last painted, on the clock below.
    qint64 viimeksi_ns = -1;
    QElapsedTimer kello;
    Piirtovahti() { kello.start(); }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && ikkuna && o->isWidgetType() &&
            static_cast<QWidget*>(o)->window() == ikkuna) {
            piirretty = true;
            viimeksi_ns = kello.nsecsElapsed();
        }
        return false;
    }
    // Handles events until the window has been painted (at most five seconds).
    bool odota(QWidget* w) {
        if (w != ikkuna) {
            ikkuna = w;
            piirretty = false;
            // A paint already handled while the window was being shown counts.
        }
        return käsittele_kunnes([this] { return piirretty; }, 5000);
    }
};

inline Piirtovahti& vahti() {
    static Piirtovahti* v = [] {
        auto* p = new Piirtovahti;
        qApp->installEventFilter(p);
        return p;
    }();
    return *v;
}

inline void kopioi(const QString& mistä, const QString& minne) {
    QDir().mkpath(minne);
    QDirIterator it(mistä, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString kohde = minne + u'/' + QDir(mistä).relativeFilePath(it.filePath());
        if (it.fileInfo().isDir())
            QDir().mkpath(kohde);
        else
            QFile::copy(it.filePath(), kohde);
    }
}

// Every modal screen goes here in place of a nested event loop.
struct Ajuri : exercise::ui::Modaaliajuri {
    std::function<void(QWidget&)> teko;
    void Näytä(QWidget& ikkuna) override {
        // A screen the measured window opens over itself (the rule viewer
        // over exercise 17) is closed at once and leaves the watch on the
        // measured window, whose first paint may already have been seen.
        if (teko) {
            vahti().ikkuna = &ikkuna;
            vahti().piirretty = false;
        }
        ikkuna.show();
        if (teko) {
            auto t = std::move(teko);
            t(ikkuna);
        } else {
            ikkuna.close();
        }
    }
};

inline void kirjoita(QWidget* w, const QString& teksti);

// The program started afresh on its own copy of the demo installation, the
// demo learner's name and password typed at the login window.
struct Ohjelma {
    QTemporaryDir kansio;
    Hiljainen hiljainen;
    Ajuri ajuri;

    Ohjelma() {
        kopioi(QStringLiteral(OPSARO_INSTALL_DIR), kansio.path());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(kansio.path()));
    }
    ~Ohjelma() {
        startup::Nollaa_koko_ohjelma();
        platform::releaseSingleInstance();
    }

    users::FrmKirjautuminen* käynnistä() {
        startup::Nollaa_koko_ohjelma();
        platform::releaseSingleInstance();
        platform::setMessageService(&hiljainen);
        platform::setProgramFolder(kansio.path() + u'/');
        exercise::ui::Aseta_modaaliajuri(&ajuri);
        startup::Main();
        users::FrmKirjautuminen* w = users::Kirjautumisikkunan_toteutus().ikkuna();
        if (!w) return nullptr;
        vahti().odota(w);
        // A learner types for longer than the window's own work after its
        // paint takes (the menu's window, pictures and the sound players made
        // ready ahead): that work is done first.
        käsittele_kunnes([w] { return !exercise::ui::Jälkitöitä_jäljellä(*w); }, 5000);
        w->txtNimi->setFocus();
        kirjoita(w->txtNimi, QStringLiteral("Demo"));
        w->txtSalasana->setFocus();
        kirjoita(w->txtSalasana, QStringLiteral("demo"));
        startup::Konteksti().Taustatyöt.waitForDone();
        QCoreApplication::processEvents();
        return w;
    }

    // OK pressed; returns the main menu once shown and painted.
    menu::ui::FrmPaavalikko* kirjaudu(users::FrmKirjautuminen& w) {
        w.napit[users::Nappi_OK]->command();
        menu::ui::FrmPaavalikko* valikko =
            menu::ui::Valikkoikkunoiden_tila().Päävalikon_toteutus.Ikkuna();
        if (!valikko || !vahti().odota(valikko)) return nullptr;
        return valikko;
    }
};

// Keys and clicks as the toolkit delivers them.
inline void näppäin(QWidget* w, int avain, const QString& teksti = QString()) {
    QKeyEvent alas(QEvent::KeyPress, avain, Qt::NoModifier, teksti);
    QApplication::sendEvent(w, &alas);
    QKeyEvent ylös(QEvent::KeyRelease, avain, Qt::NoModifier, teksti);
    QApplication::sendEvent(w, &ylös);
}

inline void kirjoita(QWidget* w, const QString& teksti) {
    for (const QChar c : teksti)
        näppäin(w, c.toUpper().unicode(), QString(c));
}

inline void klikkaa(QWidget* w, QPoint p) {
    QPointer<QWidget> seuraaja(w);
    const QPointF g = w->mapToGlobal(QPointF(p));
    QMouseEvent alas(QEvent::MouseButtonPress, QPointF(p), g, Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &alas);
    if (!seuraaja) return;
    QMouseEvent ylös(QEvent::MouseButtonRelease, QPointF(p), g, Qt::LeftButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &ylös);
}

inline void klikkaa_infonappia(QWidget& ikkuna, int nappi) {
    auto* ruutu = ikkuna.findChild<QWidget*>(QStringLiteral("picPalkki"));
    if (!ruutu) return;
    const menu::Palkkipainike& b = menu::Valikon_tila().Infopainikkeet.at(std::size_t(nappi));
    const QPoint p((b.Alku + b.Loppu) / 2,
                   (13 + menu::Valikon_tila().Palkin_mitat.Pääpalkin_yläreuna) / 2);
    klikkaa(ruutu, p);
}

inline void klikkaa_palkin_nappia(QWidget& ikkuna, int nappi) {
    auto* ruutu = ikkuna.findChild<QWidget*>(QStringLiteral("picPalkki"));
    if (!ruutu) return;
    const menu::Palkkipainike& b = menu::Valikon_tila().Palkkipainikkeet.at(std::size_t(nappi));
    const QPoint p((b.Alku + b.Loppu) / 2,
                   menu::Valikon_tila().Palkin_mitat.Pääpalkin_yläreuna +
                       menu::Valikon_tila().Palkin_mitat.Pääpalkin_korkeus / 2);
    klikkaa(ruutu, p);
}

inline bool valitse_harjoitus(menu::ui::FrmPaavalikko& valikko, int numero) {
    auto osuu = [&] {
        auto& pino = valikko.Pino();
        const menu::Valikkokohta& r =
            menu::Valikon_tila().Valikot(pino.Sarakevalikko(pino.Syvyys()), pino.Valittu_rivi());
        return r.On_harjoitus && r.Kohde == numero;
    };
    for (int i = 0; i < 100 && !osuu(); ++i)
        klikkaa_infonappia(valikko, menu::Seuraava);
    return osuu();
}

// The program started, the demo learner logged in and the main menu on the
// exercise's row; none when a step fails.
inline menu::ui::FrmPaavalikko* harjoituksen_kohdalle(Ohjelma& ohjelma, int numero) {
    users::FrmKirjautuminen* w = ohjelma.käynnistä();
    menu::ui::FrmPaavalikko* valikko = w ? ohjelma.kirjaudu(*w) : nullptr;
    if (!valikko || !valitse_harjoitus(*valikko, numero)) return nullptr;
    // The learner's walk to the row takes longer than letting the login
    // window go once the menu is on the screen: it has gone first.
    käsittele_kunnes(
        [] {
            for (QWidget* t : QApplication::topLevelWidgets())
                if (dynamic_cast<users::FrmKirjautuminen*>(t)) return false;
            return true;
        },
        2000);
    return valikko;
}

// The program's timers (the hit game's motion among them) on Qt timers as
// usual, noting when one last ticked and how often it ticks.
class Tikkitausta : public platform::Ajastintausta {
  public:
    qint64 viimeinen_tikki_ns = -1;
    qint64 tikkiväli_ns = 0;
    void käynnistä(platform::Ajastin& ajastin, std::int32_t väli) override {
        std::unique_ptr<QTimer>& t = ajastimet_[&ajastin];
        if (!t) {
            t = std::make_unique<QTimer>();
            t->setTimerType(Qt::PreciseTimer);
            QObject::connect(t.get(), &QTimer::timeout, [this, a = &ajastin, q = t.get()] {
                viimeinen_tikki_ns = vahti().kello.nsecsElapsed();
                tikkiväli_ns = qint64(q->interval()) * 1'000'000;
                a->laukea();
            });
        }
        t->start(väli);
    }
    void pysäytä(platform::Ajastin& ajastin) override {
        // Only stopped: the timer may be stopped from its own tick.
        if (auto it = ajastimet_.find(&ajastin); it != ajastimet_.end()) it->second->stop();
    }

  private:
    std::map<platform::Ajastin*, std::unique_ptr<QTimer>> ajastimet_;
};

inline Tikkitausta& tikit() {
    static Tikkitausta* t = new Tikkitausta;
    return *t;
}

// Notes the window's last paint that a program timer's tick did not cause:
// a paint within one tick interval of a tick is the window's animation (the
// hit game's moving pictures), which goes on for seconds and is the window
// living, not settling.
class Asettumisvahti : public QObject {
  public:
    QPointer<QWidget> ikkuna;
    qint64 viimeksi_ns = -1;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Paint || !ikkuna || !o->isWidgetType() ||
            static_cast<QWidget*>(o)->window() != ikkuna)
            return false;
        const qint64 nyt = vahti().kello.nsecsElapsed();
        const Tikkitausta& t = tikit();
        if (t.viimeinen_tikki_ns < 0 || nyt - t.viimeinen_tikki_ns > t.tikkiväli_ns)
            viimeksi_ns = nyt;
        return false;
    }
};

// From the window's first paint, handles events until the work after the
// paint is done and the window has not been painted again for 30 ms, leaving
// out the paints of its animation; the time from `kello`'s start to the later
// of the two (at most three seconds).
inline double asettumiseen_ms(QWidget& ikkuna, const QElapsedTimer& kello) {
    const qint64 alku = kello.nsecsElapsed() - vahti().kello.nsecsElapsed();
    Asettumisvahti seuraaja;
    seuraaja.ikkuna = &ikkuna;
    seuraaja.viimeksi_ns = vahti().viimeksi_ns;
    qApp->installEventFilter(&seuraaja);
    qint64 työt_tehty = -1;
    QElapsedTimer raja;
    raja.start();
    double tulos = -1;
    while (tulos < 0 && raja.elapsed() < 3000) {
        if (työt_tehty < 0 && !exercise::ui::Jälkitöitä_jäljellä(ikkuna))
            työt_tehty = vahti().kello.nsecsElapsed();
        const qint64 viimeinen = std::max(työt_tehty, seuraaja.viimeksi_ns);
        if (työt_tehty >= 0 && vahti().kello.nsecsElapsed() - viimeinen > 30'000'000)
            tulos = double(alku + viimeinen) / 1e6;
        else
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    qApp->removeEventFilter(&seuraaja);
    return tulos < 0 ? double(kello.nsecsElapsed()) / 1e6 : tulos;
}

// A plain window drawing one prepared pixmap: the floor's stand-in for a
// window of the program.
class Taustaikkuna : public QWidget {
  public:
    QPixmap tausta;
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawPixmap(0, 0, tausta);
    }
};

// The learner without the course disc: a request to insert it is cancelled
// (the demo installation has no rule video, which is looked for on the disc;
// the rule viewer then shows its slides). Other messages are acknowledged.
struct Ilman_kurssilevyä : platform::MessageService {
    platform::MsgResult show(const QString&, const QString&, platform::MsgButtons napit,
                             platform::MsgIcon) override {
        return napit == platform::MsgButtons::OkCancel ? platform::MsgResult::Cancel
                                                       : platform::MsgResult::Ok;
    }
};

// The window benchmarks' main: an application that stays up between windows,
// with the program's font substitutions.
inline int aja_ikkunapenkit(int argc, char** argv) {
    QApplication app(argc, argv);
    // Windows and pictures reach the program context.
    startup::Ohjelmakonteksti konteksti;
    app.setQuitOnLastWindowClosed(false);
    platform::installFontSubstitutions();
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}

} // namespace penkki
