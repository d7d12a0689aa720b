// Start-up on the demo installation. In-process: the start procedure to the
// end of the ninth loading step, repeated warm (windows offscreen). As a whole
// processes on the X display (run under xvfb-run): the program started from
// nothing until its login window is mapped and drawn, against a bare Qt
// program that loads the same libraries and maps a window like it (the fair
// floor) and its blank window; and the Enter at the login window of a fresh
// process until the main menu is mapped and drawn, against the floor's Enter
// to a menu-like window.
#include "ohjelma/kaynnistys.h"
#include "muisti.h"
#include "ohjelma/kytkennat.h"
#include "platform/fonts.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/single_instance.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"
#include "startup/liitannat.h"
#include "tilasto.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

// Xlib's macros come after every Qt header.
#include "x_ikkunat.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Hiljainen : platform::MessageService {
    platform::MsgResult show(const QString&, const QString&, platform::MsgButtons,
                             platform::MsgIcon) override {
        return platform::MsgResult::Ok;
    }
};

// The login window is where start-up ends.
struct Kirjautuminen : startup::Kirjautumisikkuna_t {
    void Lataa() override {}
    void Näytä() override {}
    void Pura() override {}
    QString Nimi() const override { return {}; }
    QString Salasana() const override { return {}; }
};

// Qt's own warnings (the offscreen platform cannot raise a window) are not
// written out while the clock runs.
void vaiti(QtMsgType, const QMessageLogContext&, const QString&) {}

void BM_Kaynnistys(benchmark::State& state) {
    Hiljainen hiljainen;
    platform::setMessageService(&hiljainen);
    platform::setProgramFolder(QStringLiteral(OPSARO_INSTALL_DIR));
    QTemporaryDir lukot;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(lukot.path()));
    Kirjautuminen kirjautuminen;
    startup::Kytke_palvelut();
    startup::Konteksti().Kirjautumisikkuna.Asenna(&kirjautuminen);
    const QtMessageHandler aiempi = qInstallMessageHandler(vaiti);
    for (auto _ : state) {
        startup::Nollaa_asetukset();
        startup::Nollaa_käynnistys();
        startup::Main();
        platform::releaseSingleInstance();
    }
    qInstallMessageHandler(aiempi);
    platform::setMessageService(nullptr);
}
BENCHMARK(BM_Kaynnistys)->Unit(benchmark::kMillisecond);

using penkki::Ajat;
using penkki::kValikon_otsikko;
using penkki::Käynnistystapa;
using penkki::Käynnistäjä;
using penkki::mediaani;
using penkki::näkyvä_ikkuna;
using penkki::otsikkorivi;
using penkki::valikon_kuva;
using penkki::valikon_rivi;

// Waits until the window with the title is mapped and drawn, and notes the
// process's resident memory at that moment.
Ajat odota_ikkunaa_muisteineen(Display* näyttö, QProcess& p, const char* otsikko,
                               QRect (*alue)(const QRect&), const QElapsedTimer& kello,
                               const std::vector<unsigned long>* ennen = nullptr) {
    Ajat a = penkki::odota_ikkunaa(näyttö, p, otsikko, alue, kello, ennen);
    if (a.onnistui()) a.muisti_mb = penkki::resident_mb(p.processId());
    return a;
}

// The program's figures and its floor's, gathered round by round.
struct Sarja {
    std::vector<double> ohjelma_kartalla, ohjelma_piirretty, lattia_kartalla, lattia_piirretty;
    std::vector<double> ohjelma_muisti, lattia_muisti;
    // Each round's ratios: the goal holds in every round, not only in the median.
    std::vector<double> suhde_kartalla, suhde_piirretty;
    int epäonnistui = 0;
    void lisää(const Ajat& ohjelma, const Ajat& lattia) {
        if (!ohjelma.onnistui() || !lattia.onnistui()) {
            ++epäonnistui;
            return;
        }
        ohjelma_kartalla.push_back(ohjelma.kartalla_ms);
        ohjelma_piirretty.push_back(ohjelma.piirretty_ms);
        lattia_kartalla.push_back(lattia.kartalla_ms);
        lattia_piirretty.push_back(lattia.piirretty_ms);
        ohjelma_muisti.push_back(ohjelma.muisti_mb);
        lattia_muisti.push_back(lattia.muisti_mb);
        suhde_kartalla.push_back(ohjelma.kartalla_ms / lattia.kartalla_ms);
        suhde_piirretty.push_back(ohjelma.piirretty_ms / lattia.piirretty_ms);
    }
    // Medians beside each other, the program's drawn time as the iteration
    // time; the worst round's ratios and the resident memory once drawn.
    void raportoi(benchmark::State& state, const char* etuliite) {
        auto& c = state.counters;
        const std::string e(etuliite);
        c[e + "map_ms"] = mediaani(ohjelma_kartalla);
        c[e + "drawn_ms"] = mediaani(ohjelma_piirretty);
        c["floor_" + e + "map_ms"] = mediaani(lattia_kartalla);
        c["floor_" + e + "drawn_ms"] = mediaani(lattia_piirretty);
        if (!lattia_kartalla.empty()) {
            c["ratio_map"] = mediaani(ohjelma_kartalla) / mediaani(lattia_kartalla);
            c["ratio_drawn"] = mediaani(ohjelma_piirretty) / mediaani(lattia_piirretty);
            c["worst_ratio_map"] = *std::max_element(suhde_kartalla.begin(), suhde_kartalla.end());
            c["worst_ratio_drawn"] =
                *std::max_element(suhde_piirretty.begin(), suhde_piirretty.end());
            c["max_drawn_ms"] =
                *std::max_element(ohjelma_piirretty.begin(), ohjelma_piirretty.end());
            c["floor_max_drawn_ms"] =
                *std::max_element(lattia_piirretty.begin(), lattia_piirretty.end());
            c["rss_mb"] = mediaani(ohjelma_muisti);
            c["floor_rss_mb"] = mediaani(lattia_muisti);
            c["ratio_rss"] = mediaani(ohjelma_muisti) / mediaani(lattia_muisti);
        }
        c["failed"] = epäonnistui;
        if (ohjelma_piirretty.empty()) state.SkipWithError("no round reached the window drawn");
    }
};

// One round: the program and its floor in turn, who goes first alternating
// from round to round so that neither always meets a warmer cache; `aja`
// runs one of them (true: the floor) and gives its times.
void vuorotellen(int kierros, Sarja& sarja, const std::function<Ajat(bool lattia)>& aja,
                 benchmark::State& state) {
    Ajat ohjelma, lattia;
    for (int vuoro = 0; vuoro < 2; ++vuoro) {
        const bool lattian_vuoro = (vuoro + kierros) % 2 == 1;
        (lattian_vuoro ? lattia : ohjelma) = aja(lattian_vuoro);
    }
    sarja.lisää(ohjelma, lattia);
    state.SetIterationTime(std::max(ohjelma.piirretty_ms, 0.0) / 1e3);
}

// The program started from nothing until its login window is mapped and its
// first content drawn, interleaved round by round with the fair floor (a
// bare Qt program mapping a screen-sized window with the workbook's font
// substitutions, a heading, labels, captions and two line edits in the login
// window's fonts) and the blank floor (its blank 400 x 300 window, mapped).
// The program's time to the drawn login window is the iteration time; the
// medians stand beside it as counters.
void BM_KaynnistysProsessina(benchmark::State& state) {
    Käynnistäjä k(Käynnistystapa{.lukot_muistiin = true, .odota_käynnistystä = false});
    if (!k.näyttö) {
        state.SkipWithError("no X display: run under xvfb-run");
        return;
    }
    Sarja sarja;
    std::vector<double> tyhjä;
    int kierros = 0;
    for (auto _ : state) {
        vuorotellen(
            kierros++, sarja,
            [&](bool lattia) {
                QElapsedTimer kello;
                auto p = lattia ? k.käynnistä(QStringLiteral(OPSARO_BARE_QT),
                                              {QStringLiteral("--reilu")}, kello)
                                : k.käynnistä(QStringLiteral(OPSARO_PROGRAM), {}, kello);
                const Ajat a =
                    odota_ikkunaa_muisteineen(k.näyttö, *p, "Opsaro", otsikkorivi, kello);
                Käynnistäjä::lopeta(*p);
                return a;
            },
            state);
        QElapsedTimer kello;
        auto p = k.käynnistä(QStringLiteral(OPSARO_BARE_QT), {}, kello);
        QElapsedTimer raja;
        raja.start();
        while (!näkyvä_ikkuna(k.näyttö, "Opsaro") && raja.elapsed() < 10000 &&
               p->state() != QProcess::NotRunning)
            QThread::usleep(200);
        if (näkyvä_ikkuna(k.näyttö, "Opsaro")) tyhjä.push_back(double(kello.nsecsElapsed()) / 1e6);
        Käynnistäjä::lopeta(*p);
    }
    sarja.raportoi(state, "");
    state.counters["blank_floor_map_ms"] = mediaani(tyhjä);
}
// A fixed count: repetitions of differing counts cannot be summed up.
BENCHMARK(BM_KaynnistysProsessina)->Iterations(8)->UseManualTime()->Unit(benchmark::kMillisecond);

// Enter at the login window to the main menu mapped and drawn, each round a
// fresh process started to its login window first (not timed): the Enter is
// pressed and released in the name box through the X server (XTest), the
// boxes left empty for the default learner, the given time after the login
// window was first drawn (a learner who presses Enter at once, or one who
// looks first). Floor, interleaved: the fair floor's window whose Enter
// closes it and shows a screen-sized window titled as the menu drawing a
// screen-sized picture; as the program does with its menu, the floor
// decodes the picture and makes the window once its login window has been
// drawn, and at the Enter only shows and draws it.
void BM_KirjautuminenProsessina(benchmark::State& state) {
    Käynnistäjä k(Käynnistystapa{.lukot_muistiin = true, .odota_käynnistystä = false});
    if (!k.näyttö) {
        state.SkipWithError("no X display: run under xvfb-run");
        return;
    }
    const KeyCode enter = XKeysymToKeycode(k.näyttö, XK_Return);
    QTemporaryDir kansio;
    const QString kuva = valikon_kuva(kansio, k.näyttö);
    Sarja sarja;
    int kierros = 0;
    for (auto _ : state)
        vuorotellen(
            kierros++, sarja,
            [&](bool lattia) {
                QElapsedTimer kello;
                auto p = lattia ? k.käynnistä(QStringLiteral(OPSARO_BARE_QT),
                                              {QStringLiteral("--valikko"), kuva}, kello)
                                : k.käynnistä(QStringLiteral(OPSARO_PROGRAM), {}, kello);
                Ajat a;
                const Ajat kirjautuminen =
                    odota_ikkunaa_muisteineen(k.näyttö, *p, "Opsaro", otsikkorivi, kello);
                if (kirjautuminen.onnistui()) {
                    // The window takes the keyboard as a window manager would give it.
                    XSetInputFocus(k.näyttö, kirjautuminen.ikkuna, RevertToParent, CurrentTime);
                    XSync(k.näyttö, False);
                    // The learner's pause before the Enter.
                    QThread::msleep(static_cast<unsigned long>(state.range(0)));
                    // The menu is drawn once its strip no longer shows the login.
                    const std::vector<unsigned long> ennen =
                        penkki::näytön_kaista(k.näyttö, valikon_rivi);
                    kello.start();
                    XTestFakeKeyEvent(k.näyttö, enter, True, CurrentTime);
                    XTestFakeKeyEvent(k.näyttö, enter, False, CurrentTime);
                    XFlush(k.näyttö);
                    a = odota_ikkunaa_muisteineen(k.näyttö, *p, kValikon_otsikko, valikon_rivi,
                                                  kello, &ennen);
                }
                Käynnistäjä::lopeta(*p);
                return a;
            },
            state);
    sarja.raportoi(state, "");
}
BENCHMARK(BM_KirjautuminenProsessina)
    ->ArgName("enter_after_ms")
    ->Arg(150)
    ->Arg(1500)
    ->Iterations(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Windows and pictures reach the program context.
    startup::Ohjelmakonteksti konteksti;
    platform::installFontSubstitutions();
    platform::setExitHandler([](int code) {
        std::fprintf(stderr, "start-up ended the program with code %d\n", code);
        std::_Exit(code);
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
