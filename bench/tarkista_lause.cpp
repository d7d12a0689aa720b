// Sentence comparison on a typical answer (8 words, 2 errors) and on a long one (40 words).
#include "exercise/lausetarkastus.h"

#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

void vertaa(benchmark::State& tila, const QString& oikea, const QString& oppilaan) {
    // The results live outside the loop, so making and freeing them is not timed, and each round
    // is handed the same objects the round before used.
    QString koodit, merkitty;
    std::int16_t puuttuvat = 0;
    for (auto _ : tila) {
        benchmark::DoNotOptimize(
            exercise::Tarkista_lause(oikea, oppilaan, koodit, merkitty, puuttuvat));
    }
}

void Tavallinen(benchmark::State& tila) {
    vertaa(tila, QStringLiteral("Ich bin gestern mit Anna ins Kino gegangen."),
           QStringLiteral("Ich habe gestern mit Ana ins Kino gegangen."));
}
BENCHMARK(Tavallinen);

void Pitkä(benchmark::State& tila) {
    const QString lause = QStringLiteral(
        "Am Wochenende sind wir mit dem Zug nach München gefahren, weil meine Großmutter ihren "
        "achtzigsten Geburtstag gefeiert hat, und danach haben wir im Garten gesessen, Kuchen "
        "gegessen, "
        "Kaffee getrunken und über alte Zeiten gesprochen, bevor wir müde ins Bett gingen.");
    // Splitting at single spaces leaves punctuation on its word, and the indexes below count from
    // 0 into the 40 words.
    QStringList sanat = lause.split(u' ');
    // Four typing errors, two words swapped and one missing word.
    sanat[3] = QStringLiteral("wier");
    sanat[12] = QStringLiteral("Grosmutter");
    sanat[16] = QStringLiteral("gefeirt");
    sanat[23] = QStringLiteral("Gartn");
    // Turns "alte Zeiten" into "Zeiten alte".
    sanat.swapItemsAt(31, 32);
    // Drops the "wir" after "bevor", leaving 39 words. Removal comes last because it moves the
    // later words down by one index.
    sanat.removeAt(35);
    vertaa(tila, lause, sanat.join(u' '));
}
BENCHMARK(Pitkä);

} // namespace
