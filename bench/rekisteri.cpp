// The login window's check of the typed name: is there a learner's file of
// that name in the register folder (case-blind)? Measured with the name not
// (yet) a learner's file, in folders of 100 to 10,000 files, against one
// stat() of the same path: the first key of a new name, with the folder
// listed beside the window as it opens, and every key after it. The plain
// lookup lists the folder on every call.
#include "platform/file_finder.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <map>
#include <memory>
#include <thread>

#include <benchmark/benchmark.h>

#include <sys/stat.h>

namespace {

// A register folder with n learners' files.
const QTemporaryDir& kansio(int n) {
    static std::map<int, std::unique_ptr<QTemporaryDir>> kansiot;
    auto& k = kansiot[n];
    if (!k) {
        k = std::make_unique<QTemporaryDir>();
        for (int i = 0; i < n; ++i) {
            QFile f(k->filePath(QStringLiteral("K%1.usr").arg(i, 8, 10, QChar(u'0'))));
            f.open(QIODevice::WriteOnly);
        }
    }
    return *k;
}

QString puuttuva(int n) {
    return kansio(n).path() + QStringLiteral("/Uusioppilas.usr");
}

// The first key: the window lists the folder when it opens, and the first
// key comes no sooner than the window is on the screen (tens of ms).
void BM_Nimen_tarkistus_ensimmainen(benchmark::State& state) {
    const QString polku = puuttuva(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto haku = std::make_unique<platform::PlainFileFinder>();
        haku->prepare(kansio(int(state.range(0))).path());
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        state.ResumeTiming();
        if (haku->exists(polku)) state.SkipWithError("found a file that is not there");
        state.PauseTiming();
        haku.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Nimen_tarkistus_ensimmainen)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(50)
    ->Unit(benchmark::kMicrosecond);

// Its floor: one stat() of the same path after the same pause, so a cold
// cache and a sleeping core count on both sides.
void BM_Nimen_tarkistus_ensimmainen_floor(benchmark::State& state) {
    const QByteArray polku = QFile::encodeName(puuttuva(int(state.range(0))));
    for (auto _ : state) {
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        state.ResumeTiming();
        struct stat st {};
        benchmark::DoNotOptimize(::stat(polku.constData(), &st));
    }
}
BENCHMARK(BM_Nimen_tarkistus_ensimmainen_floor)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(50)
    ->Unit(benchmark::kMicrosecond);

// Every key after the first.
void BM_Nimen_tarkistus(benchmark::State& state) {
    const QString polku = puuttuva(int(state.range(0)));
    platform::PlainFileFinder haku;
    haku.prepare(kansio(int(state.range(0))).path());
    haku.exists(polku);
    for (auto _ : state)
        if (haku.exists(polku)) state.SkipWithError("found a file that is not there");
}
BENCHMARK(BM_Nimen_tarkistus)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same question without a kept listing, as every other lookup asks it.
void BM_Nimen_tarkistus_listaten(benchmark::State& state) {
    const QString polku = puuttuva(int(state.range(0)));
    for (auto _ : state)
        if (platform::plainFileExists(polku)) state.SkipWithError("found a file that is not there");
}
BENCHMARK(BM_Nimen_tarkistus_listaten)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

void BM_Nimen_tarkistus_floor(benchmark::State& state) {
    const QByteArray polku = QFile::encodeName(puuttuva(int(state.range(0))));
    for (auto _ : state) {
        struct stat st {};
        benchmark::DoNotOptimize(::stat(polku.constData(), &st));
    }
}
BENCHMARK(BM_Nimen_tarkistus_floor)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
