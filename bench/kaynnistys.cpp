// Start-up on the demo installation. In-process: the start procedure to the
// end of the ninth loading step, repeated warm (windows offscreen). As a whole
// process: the program started from nothing until it hands over to the login
// and ends, against a bare Qt program that loads the same libraries.
#include "startup/kokoonpano/kaynnistys.h"
#include "platform/fonts.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/single_instance.h"
#include "startup/asetukset.h"
#include "startup/kokoonpano/kytkennat.h"
#include "startup/liitannat.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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
    startup::Kirjautumisikkuna.Asenna(&kirjautuminen);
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

// Runs a program to its end; the wall time from the start to the exit.
void prosessina(benchmark::State& state, const QString& ohjelma) {
    QTemporaryDir lukot;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), lukot.path());
    for (auto _ : state) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setStandardErrorFile(QProcess::nullDevice());
        p.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer aika;
        aika.start();
        p.start(ohjelma, {});
        const bool päättyi = p.waitForFinished(30000);
        state.SetIterationTime(static_cast<double>(aika.nsecsElapsed()) / 1e9);
        if (!päättyi || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            state.SkipWithError("the program did not end by itself with code 0");
            break;
        }
    }
}

void BM_KaynnistysProsessina(benchmark::State& state) {
    prosessina(state, QStringLiteral(OPSARO_PROGRAM));
}
BENCHMARK(BM_KaynnistysProsessina)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_KaynnistysProsessina_floor(benchmark::State& state) {
    prosessina(state, QStringLiteral(OPSARO_BARE_QT));
}
BENCHMARK(BM_KaynnistysProsessina_floor)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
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
