// The login window's check of the typed name: is there a learner's file of
// that name in the register folder (case-blind)? Measured with the name not
// (yet) a learner's file, in folders of 100 to 10,000 files, against one
// stat() of the same path: the first key of a new name, with the folder
// listed beside the window as it opens (its floor timed in turns with it),
// and every key after it. The plain lookup lists the folder on every call.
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
// Its floor, one stat() of the same path after the same pause, is timed in
// the same iteration, before the key in every other one, so that both see
// the machine as it is then. The medians, their ratio and the worst key.
template <class Valmistele, class Kysy>
void ensimmäinen_näppäin(benchmark::State& state, const QString& puuttuva_polku,
                         Valmistele valmistele, Kysy kysy) {
    using Kello = std::chrono::steady_clock;
    const QByteArray polku = QFile::encodeName(puuttuva_polku);
    std::vector<double> ajat;
    std::vector<double> lattiat;
    const auto lattia = [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        const auto alku = Kello::now();
        struct stat st {};
        const bool löytyi = ::stat(polku.constData(), &st) == 0;
        lattiat.push_back(std::chrono::duration<double, std::micro>(Kello::now() - alku).count());
        benchmark::DoNotOptimize(löytyi);
    };
    bool lattia_ensin = false;
    for (auto _ : state) {
        if (lattia_ensin) lattia();
        auto valmis = valmistele();
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        const auto alku = Kello::now();
        if (kysy(valmis)) state.SkipWithError("found a file that is not there");
        const std::chrono::duration<double> kesto = Kello::now() - alku;
        state.SetIterationTime(kesto.count());
        ajat.push_back(kesto.count() * 1e6);
        if (!lattia_ensin) lattia();
        lattia_ensin = !lattia_ensin;
    }
    std::sort(ajat.begin(), ajat.end());
    std::sort(lattiat.begin(), lattiat.end());
    state.counters["median_us"] = ajat[ajat.size() / 2];
    state.counters["max_us"] = ajat.back();
    state.counters["floor_median_us"] = lattiat[lattiat.size() / 2];
    state.counters["ratio"] = ajat[ajat.size() / 2] / lattiat[lattiat.size() / 2];
}

// The first key of a new name, in the three folders, 50 keys each, timed by
// hand, beside its floor.
void BM_Nimen_tarkistus_ensimmainen(benchmark::State& state) {
    const QString kansion_polku = kansio(int(state.range(0))).path();
    ensimmäinen_näppäin(
        state, puuttuva(int(state.range(0))),
        [&] {
            auto haku = std::make_unique<platform::PlainFileFinder>();
            haku->prepare(kansion_polku);
            return haku;
        },
        [&, polku = puuttuva(int(state.range(0)))](auto& haku) { return haku->exists(polku); });
}
BENCHMARK(BM_Nimen_tarkistus_ensimmainen)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(50)
    ->UseManualTime()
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
