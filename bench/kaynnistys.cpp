// The start-up sequence in-process on the demo installation, from the start
// procedure to the end of the ninth loading step (windows offscreen).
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

void BM_Kaynnistys(benchmark::State& state) {
    Hiljainen hiljainen;
    platform::setMessageService(&hiljainen);
    platform::setProgramFolder(QStringLiteral(OPSARO_INSTALL_DIR));
    QTemporaryDir lukot;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(lukot.path()));
    Kirjautuminen kirjautuminen;
    startup::Kytke_palvelut();
    startup::Kirjautumisikkuna.Asenna(&kirjautuminen);
    for (auto _ : state) {
        startup::Nollaa_asetukset();
        startup::Nollaa_käynnistys();
        startup::Main();
        platform::releaseSingleInstance();
    }
    platform::setMessageService(nullptr);
}
BENCHMARK(BM_Kaynnistys)->Unit(benchmark::kMillisecond);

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
