// Time of one password check at the iteration count of new hashes and at the
// largest count a stored hash may carry: the login window checks on every
// change of the password field.
#include "users/kayttajatila.h"
#include "users/tunnus.h"

#include <benchmark/benchmark.h>

namespace {

void BM_Salasanan_tarkistus(benchmark::State& state) {
    users::Käyttäjien_tila().Salasanakierrokset = static_cast<std::int32_t>(state.range(0));
    const QString tiiviste = users::Laske_salasanatiiviste(QStringLiteral("Salasana"));
    // A refused hash costs nothing, so the figure would tell nothing.
    if (!users::Tarkista_tiiviste(QStringLiteral("Salasana"), tiiviste))
        state.SkipWithError("the hash was refused");
    for (auto _ : state)
        benchmark::DoNotOptimize(users::Tarkista_tiiviste(QStringLiteral("salasana"), tiiviste));
    users::Nollaa_salasanakierrokset();
}
BENCHMARK(BM_Salasanan_tarkistus)
    ->Arg(users::Oletuskierrokset)
    ->Arg(users::Suurin_kierrosmäärä)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

} // namespace
