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

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <thread>
#include <vector>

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
        // A folder changed within the file system's time step is listed
        // again when asked; a learner's register is older than that.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    return *k;
}

QString puuttuva(int n) {
    return kansio(n).path() + QStringLiteral("/Uusioppilas.usr");
}

// Times the first key `kysy` after `valmistele` and a pause of 40 ms: the
// window lists the folder when it opens, and the first key comes no sooner
// than the window is on the screen, so a cold cache and a sleeping core count.
// The median and the worst key beside the mean.
template <class Valmistele, class Kysy>
void ensimmäinen_näppäin(benchmark::State& state, Valmistele valmistele, Kysy kysy) {
    std::vector<double> ajat;
    for (auto _ : state) {
        auto valmis = valmistele();
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        const auto alku = std::chrono::steady_clock::now();
        if (kysy(valmis)) state.SkipWithError("found a file that is not there");
        const std::chrono::duration<double> kesto = std::chrono::steady_clock::now() - alku;
        state.SetIterationTime(kesto.count());
        ajat.push_back(kesto.count() * 1e6);
    }
    std::sort(ajat.begin(), ajat.end());
    state.counters["median_us"] = ajat[ajat.size() / 2];
    state.counters["max_us"] = ajat.back();
}

// Both first-key measurements: the three folders, 50 keys each, timed by hand.
void ensimmäisen_näppäimen_ajot(benchmark::internal::Benchmark* b) {
    b->Arg(100)->Arg(1000)->Arg(10000)->Iterations(50)->UseManualTime()->Unit(
        benchmark::kMicrosecond);
}

// The first key of a new name.
void BM_Nimen_tarkistus_ensimmainen(benchmark::State& state) {
    const QString kansion_polku = kansio(int(state.range(0))).path();
    const QString polku = puuttuva(int(state.range(0)));
    ensimmäinen_näppäin(
        state,
        [&] {
            auto haku = std::make_unique<platform::PlainFileFinder>();
            haku->prepare(kansion_polku);
            return haku;
        },
        [&](auto& haku) { return haku->exists(polku); });
}
BENCHMARK(BM_Nimen_tarkistus_ensimmainen)->Apply(ensimmäisen_näppäimen_ajot);

// Its floor: one stat() of the same path after the same pause.
void BM_Nimen_tarkistus_ensimmainen_floor(benchmark::State& state) {
    const QByteArray polku = QFile::encodeName(puuttuva(int(state.range(0))));
    ensimmäinen_näppäin(
        state, [] { return 0; },
        [&](int) {
            struct stat st {};
            return ::stat(polku.constData(), &st) == 0;
        });
}
BENCHMARK(BM_Nimen_tarkistus_ensimmainen_floor)->Apply(ensimmäisen_näppäimen_ajot);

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
