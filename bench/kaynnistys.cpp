// Start-up on the demo installation. In-process: the start procedure to the
// end of the ninth loading step, repeated warm (windows offscreen). As a whole
// process on the X display (run under xvfb-run): the program started from
// nothing until its login window is mapped, against a bare Qt program that
// loads the same libraries and maps a window like it (the fair floor), and
// against the same mapping a blank window.
#include "ohjelma/kaynnistys.h"
#include "ohjelma/kytkennat.h"
#include "platform/fonts.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/single_instance.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"
#include "startup/liitannat.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>

#include <cstring>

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

// Whether a viewable top-level window with the title stands on the display.
bool ikkuna_näkyy(Display* näyttö, const char* otsikko) {
    Window juuri = 0, isä = 0;
    Window* lapset = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(näyttö, DefaultRootWindow(näyttö), &juuri, &isä, &lapset, &n)) return false;
    bool löytyi = false;
    for (unsigned int i = 0; i < n && !löytyi; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(näyttö, lapset[i], &a) || a.map_state != IsViewable) continue;
        char* nimi = nullptr;
        if (XFetchName(näyttö, lapset[i], &nimi) && nimi) {
            löytyi = std::strcmp(nimi, otsikko) == 0;
            XFree(nimi);
        }
    }
    if (lapset) XFree(lapset);
    return löytyi;
}

// Starts a program on the X display and times it until its window titled
// "Opsaro" (the login window; the bare program's only window) is mapped,
// then ends it.
void ikkunaan_asti(benchmark::State& state, const QString& ohjelma,
                   const QStringList& argumentit = {}) {
    Display* näyttö = XOpenDisplay(nullptr);
    if (!näyttö) {
        state.SkipWithError("no X display: run under xvfb-run");
        return;
    }
    // A window can go between listing it and asking for its attributes (the
    // start window closing, the ended program's windows); Xlib's own handler
    // would end this program on that error, so it is passed over here.
    const XErrorHandler aiempi = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh lock folder: the ended program leaves its lock behind.
        QTemporaryDir lukot;
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), lukot.path());
        QProcess p;
        p.setProcessEnvironment(env);
        p.setStandardErrorFile(QProcess::nullDevice());
        p.setStandardOutputFile(QProcess::nullDevice());
        // The window of the program ended before is gone from the display.
        QElapsedTimer odotus;
        odotus.start();
        while (ikkuna_näkyy(näyttö, "Opsaro") && odotus.elapsed() < 5000)
            QThread::usleep(1000);
        state.ResumeTiming();
        QElapsedTimer aika;
        aika.start();
        p.start(ohjelma, argumentit);
        bool näkyi = false;
        while (!(näkyi = ikkuna_näkyy(näyttö, "Opsaro")) && aika.elapsed() < 30000 &&
               p.state() != QProcess::NotRunning)
            QThread::usleep(200);
        state.SetIterationTime(static_cast<double>(aika.nsecsElapsed()) / 1e9);
        p.kill();
        p.waitForFinished(5000);
        if (!näkyi) {
            state.SkipWithError("the window did not appear");
            break;
        }
    }
    XCloseDisplay(näyttö);
    XSetErrorHandler(aiempi);
}

void BM_KaynnistysProsessina(benchmark::State& state) {
    ikkunaan_asti(state, QStringLiteral(OPSARO_PROGRAM));
}
// A fixed count: repetitions of differing counts cannot be summed up.
BENCHMARK(BM_KaynnistysProsessina)->Iterations(8)->UseManualTime()->Unit(benchmark::kMillisecond);

// The fair floor: a bare Qt program mapping a screen-sized window with the
// workbook's font substitutions, a heading, labels, captions and two line
// edits in the login window's fonts.
void BM_KaynnistysProsessina_floor(benchmark::State& state) {
    ikkunaan_asti(state, QStringLiteral(OPSARO_BARE_QT), {QStringLiteral("--reilu")});
}
BENCHMARK(BM_KaynnistysProsessina_floor)
    ->Iterations(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The least of a start: the bare program's blank 400 x 300 window.
void BM_KaynnistysProsessina_floor_tyhja(benchmark::State& state) {
    ikkunaan_asti(state, QStringLiteral(OPSARO_BARE_QT));
}
BENCHMARK(BM_KaynnistysProsessina_floor_tyhja)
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
