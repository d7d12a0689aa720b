// The login window's check of the typed name: is there a learner's file of
// that name in the register folder (case-blind)? Measured with the name not
// (yet) a learner's file, in folders of 100 to 10,000 files, against one
// stat() of the same path: every key of a new name typed from the window's
// opening on, the folder listed beside the window meanwhile (each key's
// floor timed in turns with it), and any key once the listing is kept. The
// plain lookup lists the folder on every call.
#include "muisti.h"
#include "platform/file_finder.h"
#include "platform/paths.h"
#include "tilasto.h"
#include "users/tunnus.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <numeric>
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

// A name typed letter by letter into the login window, the register listed
// beside the window from its opening: every key, the first included, asks
// for the learner's file of the name so far (the user key's file, as the
// window names it). The first key comes `state.range(1)` ms after the window
// opened, the next ones 10 ms apart; each key's floor, one stat() of the same
// path, is timed beside it, before the key in every other iteration, so that
// both see the machine as it is then. Median, mean and worst of the keys and
// of their floor, the first keys apart, and the resident memory.
void BM_Nimen_tarkistus_nappaimet(benchmark::State& state) {
    using Kello = std::chrono::steady_clock;
    const int n = int(state.range(0));
    const QString kansion_polku = kansio(n).path() + u'/';
    const QString nimi = QStringLiteral("Uusi Oppilas");
    std::vector<QString> polut;
    for (qsizetype i = 1; i <= nimi.size(); ++i)
        polut.push_back(kansion_polku + users::Laske_Tunnusluku(nimi.left(i)) +
                        QStringLiteral(".usr"));
    std::vector<double> ajat, lattiat, ensimmäiset, ensimmäisten_lattiat;
    bool lattia_ensin = false;
    const auto us = [](Kello::duration d) {
        return std::chrono::duration<double, std::micro>(d).count();
    };
    int kierros = 0;
    for (auto _ : state) {
        platform::PlainFileFinder haku;
        haku.prepare(kansion_polku);
        std::this_thread::sleep_for(std::chrono::milliseconds(state.range(1)));
        // Whoever goes first after the pause meets the caches the pause left:
        // the first key and its floor take turns at that too.
        lattia_ensin = kierros++ % 2 == 1;
        double kesto = 0;
        for (std::size_t k = 0; k < polut.size(); ++k) {
            if (k > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const QByteArray tavut = QFile::encodeName(polut[k]);
            double lattia = 0;
            const auto stat_kerran = [&] {
                const auto alku = Kello::now();
                struct stat st {};
                benchmark::DoNotOptimize(::stat(tavut.constData(), &st));
                lattia = us(Kello::now() - alku);
            };
            if (lattia_ensin) stat_kerran();
            const auto alku = Kello::now();
            const bool löytyi = haku.existsNow(polut[k]).value_or(false);
            const double aika = us(Kello::now() - alku);
            if (!lattia_ensin) stat_kerran();
            lattia_ensin = !lattia_ensin;
            if (löytyi) state.SkipWithError("found a file that is not there");
            kesto += aika;
            ajat.push_back(aika);
            lattiat.push_back(lattia);
            if (k == 0) {
                ensimmäiset.push_back(aika);
                ensimmäisten_lattiat.push_back(lattia);
            }
        }
        state.SetIterationTime(kesto / 1e6);
    }
    const auto mediaani = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const auto keskiarvo = [](const std::vector<double>& v) {
        return std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
    };
    using penkki::suurin;
    auto& c = state.counters;
    c["keys"] = double(ajat.size());
    c["median_us"] = mediaani(ajat);
    c["mean_us"] = keskiarvo(ajat);
    c["max_us"] = suurin(ajat);
    c["floor_median_us"] = mediaani(lattiat);
    c["floor_mean_us"] = keskiarvo(lattiat);
    c["floor_max_us"] = suurin(lattiat);
    c["ratio"] = mediaani(ajat) / mediaani(lattiat);
    c["ratio_mean"] = keskiarvo(ajat) / keskiarvo(lattiat);
    c["first_median_us"] = mediaani(ensimmäiset);
    c["first_mean_us"] = keskiarvo(ensimmäiset);
    c["first_max_us"] = suurin(ensimmäiset);
    c["first_floor_median_us"] = mediaani(ensimmäisten_lattiat);
    c["first_floor_max_us"] = suurin(ensimmäisten_lattiat);
    c["first_ratio"] = mediaani(ensimmäiset) / mediaani(ensimmäisten_lattiat);
    c["rss_mb"] = penkki::resident_mb();
}
BENCHMARK(BM_Nimen_tarkistus_nappaimet)
    ->ArgNames({"files", "first_key_after_ms"})
    ->Args({100, 10})
    ->Args({1000, 10})
    ->Args({10000, 10})
    ->Args({100, 1000})
    ->Args({1000, 1000})
    ->Args({10000, 1000})
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Every key after the first.
void BM_Nimen_tarkistus(benchmark::State& state) {
    const QString polku = puuttuva(int(state.range(0)));
    platform::PlainFileFinder haku;
    haku.prepare(kansio(int(state.range(0))).path());
    haku.exists(polku);
    state.counters["rss_mb"] = penkki::resident_mb();
    for (auto _ : state)
        if (haku.exists(polku)) state.SkipWithError("found a file that is not there");
}
BENCHMARK(BM_Nimen_tarkistus)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same question without a kept listing, as every other lookup asks it.
void BM_Nimen_tarkistus_listaten(benchmark::State& state) {
    const QString polku = puuttuva(int(state.range(0)));
    for (auto _ : state)
        if (platform::plainFileExists(polku)) state.SkipWithError("found a file that is not there");
    state.counters["rss_mb"] = penkki::resident_mb();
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
    state.counters["rss_mb"] = penkki::resident_mb();
}
BENCHMARK(BM_Nimen_tarkistus_floor)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
