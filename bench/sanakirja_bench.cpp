// Searches of the dictionary on a generated vocabulary of 50,000 entries:
// the shared binary search of a typed prefix, the sound lookup of a word, and
// a letter typed into the window's box (the prefix search with its 13 rows,
// the first row selected and its translations listed). The Finnish side runs
// on 32,767 entries, as many as its 16-bit index holds.
#include "builder/builder.h"
#include "builder/dictionary_writers.h"
#include "dictionary/sanakirjamalli.h"
#include "dictionary/sanastohaku.h"
#include "exercise/aiheluettelo.h"
#include "exercise/harjoitustila.h"
#include "platform/cp1252.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>

namespace {

using namespace dictionary;

const QString kPoikkeussanat = QStringLiteral("der\ndie\ndas\nden\ndem\ndes\nein\neine\neinen\n"
                                              "einem\neiner\neines\nsich\nzu\n");

class Ei_ajastinta : public Sanakirjan_ajastin {
  public:
    void Käynnistä(int) override {}
    void Pysäytä() override {}
};

class Ei_ääniä : public Sanakirjan_äänipalvelu {
  public:
    void Lopeta_äänet() override {}
    void Soita_leike(std::int16_t, std::int32_t) override {}
};

struct Aineisto {
    Aakkostustaulukko taulu;
    builder::Järjestetty_sanasto tiedot;
    QStringList etuliitteet; // typed prefixes of three letters
    QStringList sanat;       // whole words
    QStringList suomeksi;    // Finnish prefixes

    explicit Aineisto(int määrä) {
        Tulkitse_aakkostusrivit(
            QStringLiteral("ä=a\r\nö=o\r\nü=u\r\nÄ=a\r\nÖ=o\r\nÜ=u\r\nß=ss\r\n"), taulu);
        exercise::Harjoitusten_tila().Poikkeussanat =
            exercise::Pura_poikkeussanat(builder::exclusionFileBytes(kPoikkeussanat));
        tiedot = builder::Järjestä_sanasto(builder::Tuota_sanasto(määrä, 1), taulu, kPoikkeussanat);
        std::mt19937 arpa(2);
        for (int i = 0; i < 1000; ++i) {
            const auto& t = tiedot.sanasto[1 + arpa() % (tiedot.sanasto.size() - 1)];
            etuliitteet << platform::lower1252(t.Vieras_sana.left(3));
            sanat << t.Vieras_sana;
            suomeksi << t.Suomi_sana.left(3);
        }
    }
    Sanastonäkymä näkymä() const { return {tiedot.sanasto, tiedot.indeksi, &taulu}; }

    // The order keys of the entries, computed once: what a search that kept
    // them could halve over.
    const std::vector<QString>& avaimet() const {
        if (avaimet_.empty())
            for (const auto& t : tiedot.sanasto)
                avaimet_.push_back(Järjestysavain(t.Vieras_sana, &taulu));
        return avaimet_;
    }

  private:
    mutable std::vector<QString> avaimet_;
};

// The least a prefix lookup can cost: the query's key, one halving over keys
// kept ready, and the prefix test of the entry found.
std::size_t alaraja(const Aineisto& a, const QString& etuliite) {
    const auto& k = a.avaimet();
    const QString avain = Järjestysavain(etuliite, &a.taulu);
    const auto p = std::lower_bound(k.begin() + 1, k.end(), avain);
    return p != k.end() && p->startsWith(avain) ? static_cast<std::size_t>(p - k.begin()) : 0;
}

const Aineisto& vieras() {
    static const Aineisto a(50000);
    return a;
}

const Aineisto& suomi() {
    static const Aineisto a(32767);
    return a;
}

void BM_Hae_sanastosta(benchmark::State& state) {
    const auto& a = vieras();
    const auto s = a.näkymä();
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            Hae_sanastosta(s, a.etuliitteet[i++ % a.etuliitteet.size()], Keskikohta::Parillinen));
    }
}
BENCHMARK(BM_Hae_sanastosta)->Unit(benchmark::kMicrosecond);

void BM_Hae_sanastosta_floor(benchmark::State& state) {
    const auto& a = vieras();
    a.avaimet();
    qsizetype i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(alaraja(a, a.etuliitteet[i++ % a.etuliitteet.size()]));
}
BENCHMARK(BM_Hae_sanastosta_floor)->Unit(benchmark::kMicrosecond);

void BM_Etsi_vieras_sana(benchmark::State& state) {
    const auto& a = vieras();
    const auto s = a.näkymä();
    qsizetype i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Etsi_vieras_sana(s, a.sanat[i++ % a.sanat.size()]));
}
BENCHMARK(BM_Etsi_vieras_sana)->Unit(benchmark::kMicrosecond);

// A letter typed into the foreign box: the search, the first row selected and
// its translations listed (the entry text waits for the timer).
void BM_Vieras_kirjoitus(benchmark::State& state) {
    const auto& a = vieras();
    Ei_ajastinta kello;
    Ei_ääniä äänet;
    Sanakirjamalli malli(a.näkymä(), kello, äänet, {});
    qsizetype i = 0;
    for (auto _ : state) {
        // An emptied box searches nothing; the next text is always a change.
        malli.Ruutu_muuttui(Puoli::Vieras, QString());
        malli.Ruutu_muuttui(Puoli::Vieras, a.etuliitteet[i++ % a.etuliitteet.size()]);
    }
}
BENCHMARK(BM_Vieras_kirjoitus)->Unit(benchmark::kMicrosecond);

// Its floor: the halving over kept keys and the 13 rows and the first row's
// translation written out.
void BM_Vieras_kirjoitus_floor(benchmark::State& state) {
    const auto& a = vieras();
    a.avaimet();
    qsizetype i = 0;
    for (auto _ : state) {
        const std::size_t p = alaraja(a, a.etuliitteet[i++ % a.etuliitteet.size()]);
        QStringList rivit;
        for (std::size_t q = p; q < a.tiedot.sanasto.size() && rivit.size() < 13; ++q) {
            const auto& t = a.tiedot.sanasto[q];
            rivit << (t.Taivutus.isEmpty() ? t.Vieras_sana
                                           : t.Vieras_sana + QStringLiteral(", ") + t.Taivutus);
        }
        rivit << a.tiedot.sanasto[p].Suomi_sana;
        benchmark::DoNotOptimize(rivit);
    }
}
BENCHMARK(BM_Vieras_kirjoitus_floor)->Unit(benchmark::kMicrosecond);

void BM_Suomi_kirjoitus(benchmark::State& state) {
    const auto& a = suomi();
    Ei_ajastinta kello;
    Ei_ääniä äänet;
    Sanakirjamalli malli(a.näkymä(), kello, äänet, {});
    qsizetype i = 0;
    for (auto _ : state) {
        malli.Ruutu_muuttui(Puoli::Suomi, QString());
        malli.Ruutu_muuttui(Puoli::Suomi, a.suomeksi[i++ % a.suomeksi.size()]);
    }
}
BENCHMARK(BM_Suomi_kirjoitus)->Unit(benchmark::kMicrosecond);

} // namespace
