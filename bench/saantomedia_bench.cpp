// Reading and deciphering the rule media file, as the rule viewer's first
// opening does: n entries of one caption each. In one file every caption
// array starts at 1; in the other each starts just below the file's size,
// the farthest bound the reader admits, which a loop from 1 to the upper
// bound would walk step by step. Both should grow with n alone.
#include "help/aputila.h"
#include "help/saantomedia.h"
#include "platform/cipher.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray sääntömediat(int entries, bool farBounds) {
    help::Sääntömediataulu t;
    t.olemassa = true;
    t.alaraja = 1;
    t.rivit.resize(static_cast<std::size_t>(entries));
    QByteArray caption("Tag");
    platform::SalaaTeksti(caption);
    for (help::SääntöMedia& m : t.rivit) {
        m.Tekstitykset.olemassa = true;
        m.Tekstitykset.alaraja = 1;
        m.Tekstitykset.rivit.push_back({0, 1, caption, caption});
        m.Säännöt = QStringLiteral("7");
    }
    QByteArray bytes = help::Muodosta_PicDat(t);
    if (farBounds) {
        // The bounds take no bytes of their own: the size stays.
        for (help::SääntöMedia& m : t.rivit)
            m.Tekstitykset.alaraja = static_cast<std::int32_t>(bytes.size()) - 1;
        bytes = help::Muodosta_PicDat(t);
    }
    return bytes;
}

void readAndDecipher(benchmark::State& state, bool farBounds) {
    const QByteArray bytes = sääntömediat(static_cast<int>(state.range(0)), farBounds);
    for (auto _ : state) {
        help::Avun_tila().Sääntömediat = help::Tulkitse_PicDat(bytes);
        help::Pura_PicDat();
        benchmark::DoNotOptimize(help::Avun_tila().Sääntömediat.rivit.data());
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["bytes"] = static_cast<double>(bytes.size());
    help::Nollaa_sääntömediat();
}

void BM_CaptionsFromOne(benchmark::State& state) {
    readAndDecipher(state, false);
}
void BM_CaptionsNearTheEnd(benchmark::State& state) {
    readAndDecipher(state, true);
}

// 2,000 to 16,000 entries; the largest file is about 656 KB.
void sizes(benchmark::internal::Benchmark* b) {
    for (int n : {2000, 4000, 8000, 16000})
        b->Arg(n);
    b->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_CaptionsFromOne)->Apply(sizes);
BENCHMARK(BM_CaptionsNearTheEnd)->Apply(sizes);

} // namespace
