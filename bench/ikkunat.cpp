// Opening the program's windows on a copy of the demo installation, in
// process, with the program's own windows and composition: the demo learner
// logs in from the login window, and the clock runs from OK to the main menu
// shown and painted; then from Enter on an exercise row of the menu to the
// exercise window shown and painted. Floor: a plain window of the same size
// drawing one prepared background pixmap, shown and painted.
// Run it on an X display (xvfb-run -a); offscreen it paints as well.
#include "ikkunat_yhteiset.h"

#include "exercise/ui/aanivalmistelu.h"
#include "platform/ajastin.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <QTimer>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

using namespace penkki;

QSize valikon_koko;

void BM_KirjautuminenValikkoon(benchmark::State& state) {
    const QtMessageHandler aiempi = qInstallMessageHandler(vaiti);
    Ohjelma ohjelma;
    for (auto _ : state) {
        state.PauseTiming();
        users::FrmKirjautuminen* w = ohjelma.käynnistä();
        if (!w) {
            state.SkipWithError("no login window");
            break;
        }
        state.ResumeTiming();
        menu::ui::FrmPaavalikko* valikko = ohjelma.kirjaudu(*w);
        if (!valikko) {
            state.SkipWithError("the main menu did not open");
            break;
        }
        valikon_koko = valikko->size();
    }
    qInstallMessageHandler(aiempi);
}
BENCHMARK(BM_KirjautuminenValikkoon)->Unit(benchmark::kMillisecond)->Iterations(8);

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

Tikkitausta& tikit() {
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
double mediaani(std::vector<double> arvot) {
    if (arvot.empty()) return 0;
    std::sort(arvot.begin(), arvot.end());
    const std::size_t n = arvot.size();
    return n % 2 ? arvot[n / 2] : (arvot[n / 2 - 1] + arvot[n / 2]) / 2;
}

double asettumiseen_ms(QWidget& ikkuna, const QElapsedTimer& kello) {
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

// The learner without the course disc: a request to insert it is cancelled
// (the demo installation has no rule video, which is looked for on the disc;
// the rule viewer then shows its slides). Other messages are acknowledged.
struct Ilman_levyä : platform::MessageService {
    platform::MsgResult show(const QString&, const QString&, platform::MsgButtons napit,
                             platform::MsgIcon) override {
        return napit == platform::MsgButtons::OkCancel ? platform::MsgResult::Cancel
                                                       : platform::MsgResult::Ok;
    }
};

// Enter on the exercise's row of the menu until its window is shown and
// painted; the learner leaves by the bar's back button (not timed). Beside
// it, `settled_ms`: until the work after the paint is done and the window
// no longer draws, and `piece_max_ms`: the longest piece of that work, which
// a key pressed meanwhile may wait for.
void BM_ValikostaHarjoitukseen(benchmark::State& state) {
    const int numero = int(state.range(0));
    const QtMessageHandler aiempi = qInstallMessageHandler(vaiti);
    Ilman_levyä ilman_levyä;
    Ohjelma ohjelma;
    menu::ui::FrmPaavalikko* valikko = harjoituksen_kohdalle(ohjelma, numero);
    if (!valikko) {
        state.SkipWithError("the exercise row was not found");
        qInstallMessageHandler(aiempi);
        return;
    }
    platform::setMessageService(&ilman_levyä);
    // After the program's start, which puts the plain timers back.
    platform::Aseta_ajastintausta(&tikit());
    QString nimi;
    std::vector<double> asettuneet;
    double asettunut_max_ms = 0;
    exercise::ui::Pisin_jälkityön_osa_ns(true);
    for (auto _ : state) {
        QElapsedTimer kello;
        bool piirretty = false;
        ohjelma.ajuri.teko = [&](QWidget& ikkuna) {
            piirretty = vahti().odota(&ikkuna);
            state.SetIterationTime(double(kello.nsecsElapsed()) / 1e9);
            const double ms = asettumiseen_ms(ikkuna, kello);
            asettuneet.push_back(ms);
            asettunut_max_ms = std::max(asettunut_max_ms, ms);
            nimi = QString::fromLatin1(ikkuna.metaObject()->className());
            klikkaa_palkin_nappia(ikkuna, menu::Palaa);
            if (ikkuna.isVisible()) ikkuna.close();
        };
        kello.start();
        näppäin(valikko, Qt::Key_Return, QStringLiteral("\r"));
        if (!piirretty) {
            state.SkipWithError("the exercise window did not open");
            break;
        }
        QCoreApplication::processEvents();
    }
    state.SetLabel(nimi.toStdString());
    state.counters["settled_ms"] = mediaani(asettuneet);
    state.counters["settled_max_ms"] = asettunut_max_ms;
    state.counters["piece_max_ms"] = double(exercise::ui::Pisin_jälkityön_osa_ns(true)) / 1e6;
    platform::setMessageService(&ohjelma.hiljainen);
    platform::Aseta_ajastintausta(nullptr);
    qInstallMessageHandler(aiempi);
}
BENCHMARK(BM_ValikostaHarjoitukseen)
    ->ArgName("harjoitus")
    ->DenseRange(1, 22)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

// A plain window of the main menu's size drawing one prepared pixmap,
// shown and painted.
class Taustaikkuna : public QWidget {
  public:
    QPixmap tausta;
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawPixmap(0, 0, tausta);
    }
};

void BM_Ikkuna_floor(benchmark::State& state) {
    const QSize koko = valikon_koko.isValid() ? valikon_koko : QSize(1024, 768);
    QImage kuva(koko, QImage::Format_RGB32);
    kuva.fill(Qt::darkCyan);
    const QPixmap tausta = QPixmap::fromImage(kuva);
    std::vector<double> asettuneet;
    double asettunut_max_ms = 0;
    for (auto _ : state) {
        QElapsedTimer kello;
        kello.start();
        auto w = std::make_unique<Taustaikkuna>();
        w->tausta = tausta;
        w->resize(koko);
        w->show();
        if (!vahti().odota(w.get())) {
            state.SkipWithError("the window was not painted");
            break;
        }
        state.PauseTiming();
        const double ms = asettumiseen_ms(*w, kello);
        asettuneet.push_back(ms);
        asettunut_max_ms = std::max(asettunut_max_ms, ms);
        w.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["settled_ms"] = mediaani(asettuneet);
    state.counters["settled_max_ms"] = asettunut_max_ms;
}
BENCHMARK(BM_Ikkuna_floor)->Unit(benchmark::kMillisecond)->Iterations(8);

} // namespace

int main(int argc, char** argv) {
    return penkki::aja_ikkunapenkit(argc, argv);
}
