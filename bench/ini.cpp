// The settings lookups of start-up on the demo installation's settings file:
// each key from "Yhteiset", then from the language section. The floor reads
// the same file once per lookup, the least a lookup that sees every change
// can do.
#include "platform/ini.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The literals join at compile time, so OPSARO_INSTALL_DIR has to be defined as a string literal.
const QString kFile = QStringLiteral(OPSARO_INSTALL_DIR "/VelmoSO.ini");

// Built on the first call and kept for the whole run. Both benchmarks reach it through
// lookupsOfBatch() before their timed loops, so building the list is never timed.
const QStringList& keys() {
    static const QStringList k = {QStringLiteral("Salausavain"),
                                  QStringLiteral("Tervetuloa"),
                                  QStringLiteral("Kirjautuminen"),
                                  QStringLiteral("Arvostelutiukkuus"),
                                  QStringLiteral("Apunäyttö"),
                                  QStringLiteral("Sanakirja"),
                                  QStringLiteral("Tekstora"),
                                  QStringLiteral("Asetusnäyttö"),
                                  QStringLiteral("Ääni"),
                                  QStringLiteral("Tulostus"),
                                  QStringLiteral("Tulostusmoodi"),
                                  QStringLiteral("VirheLogi"),
                                  QStringLiteral("Rekisteri"),
                                  QStringLiteral("Painikeohjeet"),
                                  QStringLiteral("Valikkokuva"),
                                  QStringLiteral("Painikepalkki"),
                                  QStringLiteral("Taustamalli"),
                                  QStringLiteral("Taustavaalennus"),
                                  QStringLiteral("Data"),
                                  QStringLiteral("Tehtavat"),
                                  QStringLiteral("Kuvat"),
                                  QStringLiteral("Aanet"),
                                  QStringLiteral("Aanet2"),
                                  QStringLiteral("Saanto"),
                                  QStringLiteral("Saanto2"),
                                  QStringLiteral("Users"),
                                  QStringLiteral("Oletustietojentallennus")};
    return k;
}

// Counts what one pass of the batch costs: one lookup for a key found in "Yhteiset", two for a key
// that falls through to the language section. With 20 of the 27 keys found at once that is 20 + 7
// * 2 = 34. The rule has to match the short-circuiting || in BM_IniLookup, or the time per lookup
// comes out wrong.
int lookupsOfBatch() {
    int n = 0;
    for (const QString& k : keys())
        n += platform::iniValue(kFile, QStringLiteral("Yhteiset"), k) ? 1 : 2;
    return n;
}

// The start-up batch, per lookup.
void BM_IniLookup(benchmark::State& state) {
    int found = 0;
    const int lookups = lookupsOfBatch();
    for (auto _ : state) {
        // Reset on each pass, so the check after the loop sees the last pass alone and not a sum
        // that grows with the iterations.
        found = 0;
        for (const QString& k : keys()) {
            if (platform::iniValue(kFile, QStringLiteral("Yhteiset"), k) ||
                platform::iniValue(kFile, QStringLiteral("saksa"), k))
                ++found;
        }
    }
    // Up to 7 of the 27 keys may be absent from both sections before the run counts as failed.
    if (found < 20) state.SkipWithError("the settings file was not read");
    // Rate and invert together give seconds per lookup: 1000 iterations of 34 lookups in 0.068 s
    // make 0.068 / 34000, or 2 microseconds.
    state.counters["per_lookup"] =
        benchmark::Counter(static_cast<double>(state.iterations() * lookups),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// The unit applies to the time columns; the counter stays in seconds.
BENCHMARK(BM_IniLookup)->Unit(benchmark::kMicrosecond);

// The floor: open, read and close of the file, as often as the batch looks up.
void BM_IniLookup_floor(benchmark::State& state) {
    // Encoded once outside the loop, so the floor times system calls and no string conversion.
    const QByteArray name = QFile::encodeName(kFile);
    const int lookups = lookupsOfBatch();
    char buffer[8192];
    for (auto _ : state) {
        for (int i = 0; i < lookups; ++i) {
            const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
            benchmark::DoNotOptimize(::read(fd, buffer, sizeof buffer));
            ::close(fd);
        }
    }
    // The same formula and lookup count as in BM_IniLookup, so the two counters compare directly.
    state.counters["per_lookup"] =
        benchmark::Counter(static_cast<double>(state.iterations() * lookups),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_IniLookup_floor)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Takes the library's own flags out of argv, so it must come before the benchmarks run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
