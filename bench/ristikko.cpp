// The crossword generator on the demo crosswords (16, 16 and 5 words; the
// last one shares no letters and never comes together) and on a 40-word list.
// Counters: share of calls that gave a crossword, words placed per call.
#include "crossword/generaattori.h"
#include "exercise/harjoitukset.h"
#include "platform/cipher.h"
#include "platform/files.h"

#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

// Element 0 of the returned list is a filler and the words start at 1. If the file can't be read,
// the filler comes back alone, so the word count, size() - 1, is 0.
std::vector<crossword::Ristikkosana> demosanat(const char* tiedosto) {
    platform::setCipherKey(QByteArray());
    QByteArray tavut;
    if (!platform::readWholeFile(
            QStringLiteral(OPSARO_INSTALL_DIR "/Tehtavat/") + QString::fromUtf8(tiedosto), tavut))
        return std::vector<crossword::Ristikkosana>(1);
    exercise::Harjoitusaineisto a = exercise::Lue_harjoitusaineisto_tavuista(tavut);
    exercise::Pura_harjoitustekstit(a);
    return crossword::Ristikkosanat_aineistosta(a, 0);
}

std::vector<crossword::Ristikkosana> neljäkymmentä() {
    const QStringList sanat =
        QStringLiteral(
            "Apfel Birne Brot Butter Käse Milch Wasser Saft Kaffee Tee Zucker Salz Pfeffer Suppe "
            "Fleisch Fisch Kuchen Straße Fuß Mädchen Tür Fenster Schule Lehrer Heft Stift Tafel "
            "Hund "
            "Katze Maus Vogel Pferd Baum Blume Wiese Wald Berg Sonne Regen Bahnhof")
            .split(u' ');
    // Starts with the filler at index 0, so the 40 words take 1 to 40 and size() is 41.
    std::vector<crossword::Ristikkosana> lista(1);
    for (const QString& s : sanat) {
        crossword::Ristikkosana r;
        r.Sana = s;
        r.Vihje = QStringLiteral("vihje");
        lista.push_back(r);
    }
    return lista;
}

void generoi(benchmark::State& tila, const std::vector<crossword::Ristikkosana>& sanat) {
    platform::Random satunnainen;
    std::uint32_t siemen = 0;
    std::int64_t kutsuja = 0, onnistui = 0, sijoitettu = 0;
    QString esimerkki;
    for (auto _ : tila) {
        // Seeds run 1, 2, 3 and so on, starting over whenever the library calls the benchmark
        // again, so equal iteration counts try the same seeds.
        satunnainen.seed(++siemen);
        crossword::Ristikkogeneraattori g(sanat, satunnainen);
        const bool ok = g.Luo_ristikko();
        ++kutsuja;
        onnistui += ok ? 1 : 0;
        // Added for failed calls too, so the average includes the words of crosswords that did not
        // come together.
        sijoitettu += g.Sijoitettujen_määrä();
        // Only seed 1 fills the label, so it does not depend on how many iterations run.
        if (siemen == 1) {
            for (size_t i = 1; i < g.Sijoitetut().size(); ++i)
                esimerkki += (i > 1 ? QStringLiteral(" ") : QString()) + g.Sijoitetut()[i].Sana;
            // The words are joined on after the last arg(), so a percent sign in one is not taken
            // for a place marker.
            esimerkki = QStringLiteral("%1 of %2%3: ")
                            .arg(g.Sijoitettujen_määrä())
                            .arg(sanat.size() - 1)
                            .arg(ok ? QString() : QStringLiteral(" (failed)")) +
                        esimerkki;
        }
    }
    // Converted before dividing: 3 successes in 4 calls give 0.75, not 0.
    tila.counters["onnistui"] = double(onnistui) / double(kutsuja);
    tila.counters["sanoja"] = double(sijoitettu) / double(kutsuja);
    tila.SetLabel(esimerkki.toStdString());
}

void Ruoka(benchmark::State& tila) {
    // Static, because the library may call this function several times while settling the
    // iteration count; the file is read once, outside the timed loop.
    static const auto sanat = demosanat("GER003.eat");
    generoi(tila, sanat);
}
BENCHMARK(Ruoka);

void Arkisanat(benchmark::State& tila) {
    static const auto sanat = demosanat("GER019.eat");
    generoi(tila, sanat);
}
BENCHMARK(Arkisanat);

void Erilliset(benchmark::State& tila) {
    static const auto sanat = demosanat("GER020.eat");
    generoi(tila, sanat);
}
BENCHMARK(Erilliset);

void Neljäkymmentä(benchmark::State& tila) {
    static const auto sanat = neljäkymmentä();
    generoi(tila, sanat);
}
BENCHMARK(Neljäkymmentä);

} // namespace
