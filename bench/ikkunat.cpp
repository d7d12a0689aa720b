// Opening the program's windows on a copy of the demo installation, in
// process, with the program's own windows and composition: the demo learner
// logs in from the login window, and the clock runs from OK to the main menu
// shown and painted; then from Enter on an exercise row of the menu to the
// exercise window shown and painted. Floor: a plain window of the same size
// drawing one prepared background pixmap, shown and painted.
// Run it on an X display (xvfb-run -a); offscreen it paints as well.
#include "ikkunat_yhteiset.h"

#include "exercise/ui/aanivalmistelu.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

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

// From the window's first paint, handles events until the work after the
// paint is done and the window has not been painted again for 30 ms; the
// time from `kello`'s start to the later of the two (at most three seconds).
double asettumiseen_ms(QWidget& ikkuna, const QElapsedTimer& kello) {
    const qint64 alku = kello.nsecsElapsed() - vahti().kello.nsecsElapsed();
    qint64 työt_tehty = -1;
    QElapsedTimer raja;
    raja.start();
    while (raja.elapsed() < 3000) {
        if (työt_tehty < 0 && !exercise::ui::Jälkitöitä_jäljellä(ikkuna))
            työt_tehty = vahti().kello.nsecsElapsed();
        const qint64 viimeinen = std::max(työt_tehty, vahti().viimeksi_ns);
        if (työt_tehty >= 0 && vahti().kello.nsecsElapsed() - viimeinen > 30'000'000)
            return double(alku + viimeinen) / 1e6;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return double(kello.nsecsElapsed()) / 1e6;
}

// Enter on the exercise's row of the menu until its window is shown and
// painted; the learner leaves by the bar's back button (not timed). Beside
// it, `settled_ms`: until the work after the paint is done and the window
// no longer draws, and `piece_max_ms`: the longest piece of that work, which
// a key pressed meanwhile may wait for.
void BM_ValikostaHarjoitukseen(benchmark::State& state) {
    const int numero = int(state.range(0));
    const QtMessageHandler aiempi = qInstallMessageHandler(vaiti);
    Ohjelma ohjelma;
    menu::ui::FrmPaavalikko* valikko = harjoituksen_kohdalle(ohjelma, numero);
    if (!valikko) {
        state.SkipWithError("the exercise row was not found");
        qInstallMessageHandler(aiempi);
        return;
    }
    QString nimi;
    double asettunut_ms = 0;
    double asettunut_max_ms = 0;
    exercise::ui::Pisin_jälkityön_osa_ns(true);
    for (auto _ : state) {
        QElapsedTimer kello;
        bool piirretty = false;
        ohjelma.ajuri.teko = [&](QWidget& ikkuna) {
            piirretty = vahti().odota(&ikkuna);
            state.SetIterationTime(double(kello.nsecsElapsed()) / 1e9);
            const double ms = asettumiseen_ms(ikkuna, kello);
            asettunut_ms += ms;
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
    state.counters["settled_ms"] =
        benchmark::Counter(asettunut_ms, benchmark::Counter::kAvgIterations);
    state.counters["settled_max_ms"] = asettunut_max_ms;
    state.counters["piece_max_ms"] = double(exercise::ui::Pisin_jälkityön_osa_ns(true)) / 1e6;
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
    for (auto _ : state) {
        auto w = std::make_unique<Taustaikkuna>();
        w->tausta = tausta;
        w->resize(koko);
        w->show();
        if (!vahti().odota(w.get())) {
            state.SkipWithError("the window was not painted");
            break;
        }
        state.PauseTiming();
        w.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Ikkuna_floor)->Unit(benchmark::kMillisecond)->Iterations(8);

} // namespace

int main(int argc, char** argv) {
    return penkki::aja_ikkunapenkit(argc, argv);
}
