// Opening the program's windows on a copy of the demo installation, in
// process, with the program's own windows and composition: the demo learner
// logs in from the login window, and the clock runs from OK to the main menu
// shown and painted; then from Enter on an exercise row of the menu to the
// exercise window shown and painted. Floor: a plain window of the same size
// drawing one prepared background pixmap, shown and painted. And keys typed
// into the login's boxes from its first paint on, each until the box has
// drawn it, beside a plain window's two line edits.
// Run it on an X display (xvfb-run -a); offscreen it paints as well.
#include "ikkunat_yhteiset.h"
#include "muisti.h"

#include "exercise/ui/aanivalmistelu.h"
#include "platform/ajastin.h"
#include "platform/worker_pool.h"
#include "startup/konteksti.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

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

// Enter on the exercise's row of the menu until its window is shown and
// painted; the learner leaves by the bar's back button (not timed). Beside
// it, `settled_ms`: until the work after the paint is done and the window
// no longer draws, and `piece_max_ms`: the longest piece of that work, which
// a key pressed meanwhile may wait for.
void BM_ValikostaHarjoitukseen(benchmark::State& state) {
    const int numero = int(state.range(0));
    const QtMessageHandler aiempi = qInstallMessageHandler(vaiti);
    Ilman_kurssilevyä ilman_levyä;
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
    // What the openings left once their windows have gone and the workers
    // have given freed memory back.
    startup::Konteksti().Taustatyöt.waitForDone();
    state.counters["rss_mb"] = resident_mb();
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

// Notes when a line edit was last painted.
class Kentän_piirto : public QObject {
  public:
    QPointer<QWidget> kenttä;
    qint64 piirretty_ns = -1;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && o == kenttä) piirretty_ns = vahti().kello.nsecsElapsed();
        return false;
    }
};

// Keys posted to the box as the window system delivers them (queued behind
// whatever the window's thread does), each until the box has drawn it;
// between keys a learner's 30 ms. The times in milliseconds.
std::vector<double> näppäile(QWidget* nimi, QWidget* salasana, int avaimia) {
    Kentän_piirto piirto;
    qApp->installEventFilter(&piirto);
    std::vector<double> ajat;
    for (int i = 0; i < avaimia; ++i) {
        QWidget* kenttä = i < avaimia / 2 ? nimi : salasana;
        if (kenttä->hasFocus() == false) kenttä->setFocus();
        piirto.kenttä = kenttä;
        const QChar c = QChar(u'a' + i % 26);
        const qint64 alku = vahti().kello.nsecsElapsed();
        piirto.piirretty_ns = -1;
        QCoreApplication::postEvent(kenttä, new QKeyEvent(QEvent::KeyPress, c.toUpper().unicode(),
                                                          Qt::NoModifier, QString(c)));
        QCoreApplication::postEvent(kenttä, new QKeyEvent(QEvent::KeyRelease, c.toUpper().unicode(),
                                                          Qt::NoModifier, QString(c)));
        if (!käsittele_kunnes([&] { return piirto.piirretty_ns >= 0; }, 2000)) break;
        ajat.push_back(double(piirto.piirretty_ns - alku) / 1e6);
        käsittele_kunnes([] { return false; }, 30);
    }
    qApp->removeEventFilter(&piirto);
    return ajat;
}

void raportoi_näppäimet(benchmark::State& state, std::vector<double> ajat, double muisti) {
    std::sort(ajat.begin(), ajat.end());
    state.counters["key_median_ms"] = mediaani(ajat);
    state.counters["key_p95_ms"] = ajat.empty() ? 0 : ajat[ajat.size() * 95 / 100];
    state.counters["key_max_ms"] = ajat.empty() ? 0 : *std::max_element(ajat.begin(), ajat.end());
    state.counters["keys"] = double(ajat.size());
    state.counters["rss_mb"] = muisti;
}

// Keys typed into the login's name and password boxes from the window's
// first paint on, while the work it does after that paint runs: 20 into
// each box, each timed until the box has drawn it. A fresh start of the
// program each round.
void BM_NappaimetKirjautumisessa(benchmark::State& state) {
    const QtMessageHandler aiempi = qInstallMessageHandler(vaiti);
    Ohjelma ohjelma;
    std::vector<double> ajat;
    double muisti = 0;
    exercise::ui::Pisin_jälkityön_osa_ns(true);
    for (auto _ : state) {
        startup::Nollaa_koko_ohjelma();
        platform::releaseSingleInstance();
        platform::setMessageService(&ohjelma.hiljainen);
        platform::setProgramFolder(ohjelma.kansio.path() + u'/');
        startup::Main();
        users::FrmKirjautuminen* w = users::Kirjautumisikkunan_toteutus().ikkuna();
        if (!w || !vahti().odota(w)) {
            state.SkipWithError("no login window");
            break;
        }
        QElapsedTimer kello;
        kello.start();
        const std::vector<double> kierros = näppäile(w->txtNimi, w->txtSalasana, 40);
        state.SetIterationTime(double(kello.nsecsElapsed()) / 1e9);
        ajat.insert(ajat.end(), kierros.begin(), kierros.end());
        muisti = std::max(muisti, resident_mb());
    }
    raportoi_näppäimet(state, ajat, muisti);
    // The longest piece of the login's own work, which a key may wait for.
    state.counters["piece_max_ms"] = double(exercise::ui::Pisin_jälkityön_osa_ns(true)) / 1e6;
    qInstallMessageHandler(aiempi);
}
BENCHMARK(BM_NappaimetKirjautumisessa)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);

// Floor: a window of the screen's size with two line edits, the same keys.
void BM_NappaimetKirjautumisessa_floor(benchmark::State& state) {
    std::vector<double> ajat;
    for (auto _ : state) {
        QWidget ikkuna;
        auto* nimi = new QLineEdit(&ikkuna);
        nimi->setGeometry(164, 42, 180, 22);
        auto* salasana = new QLineEdit(&ikkuna);
        salasana->setGeometry(164, 74, 180, 22);
        salasana->setEchoMode(QLineEdit::Password);
        if (const QScreen* näyttö = ikkuna.screen()) ikkuna.setGeometry(näyttö->geometry());
        ikkuna.show();
        if (!vahti().odota(&ikkuna)) {
            state.SkipWithError("the window was not painted");
            break;
        }
        QElapsedTimer kello;
        kello.start();
        const std::vector<double> kierros = näppäile(nimi, salasana, 40);
        state.SetIterationTime(double(kello.nsecsElapsed()) / 1e9);
        ajat.insert(ajat.end(), kierros.begin(), kierros.end());
    }
    raportoi_näppäimet(state, ajat, resident_mb());
}
BENCHMARK(BM_NappaimetKirjautumisessa_floor)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);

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
