// Lightening a band of a decoded background picture, as the crossword and
// matching windows do to every theme picture they show: an 800 × 600 picture,
// a band of half its width. The floor copies the same bytes row by row.
#include "media/ui/kuvaefektit.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

platform::Dib_kuva kuva() {
    QImage i(800, 600, QImage::Format_RGB32);
    for (int y = 0; y < i.height(); ++y)
        for (int x = 0; x < i.width(); ++x)
            i.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    return platform::Dib_kuva::kuvasta(i);
}

void BM_Vaalennus(benchmark::State& state) {
    const platform::Dib_kuva alku = kuva();
    platform::Dib_kuva d = alku;
    for (auto _ : state) {
        media::Korosta_paneeli(d, 0.25f, 0.5f, 0.4f);
        benchmark::DoNotOptimize(d.bitit.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Vaalennus)->Unit(benchmark::kMicrosecond);

void BM_Vaalennus_floor(benchmark::State& state) {
    const platform::Dib_kuva alku = kuva();
    platform::Dib_kuva d = alku;
    const qsizetype rivi = d.biSizeImage / d.biHeight;
    const int vasen = 200, leveys = 400;
    for (auto _ : state) {
        char* kohde = d.bitit.data();
        const char* lähde = alku.bitit.constData();
        for (int r = 0; r < d.biHeight; ++r)
            std::memcpy(kohde + r * rivi + 3 * vasen, lähde + r * rivi + 3 * vasen, 3 * leveys);
        benchmark::DoNotOptimize(d.bitit.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Vaalennus_floor)->Unit(benchmark::kMicrosecond);

} // namespace
