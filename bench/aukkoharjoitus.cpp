// The largest demo gap exercise: loading and preparing it (read, decipher,
// load the document, build the gap table, write the placeholders and the
// document head), and one typed key in a gap through the whole handler chain.
#include "exercise/aiheluettelo.h"
#include "exercise/harjoitukset.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/pisteytys.h"
#include "gapfill/aukkonakyma.h"
#include "gapfill/aukkotietue.h"
#include "gapfill/aukkotila.h"
#include "gapfill/ilmoitukset.h"
#include "gapfill/nappaimet.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/viestit.h"

#include <QFontMetricsF>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace gapfill;

// A window without widgets: the document, text measured with the font's metrics.
class Teksti : public Tekstikontrolli {
  public:
    platform::RichDocument doc;
    int tila = 0;
    bool piilo = false;
    bool lukko = false;
    platform::RichDocument& asiakirja() override { return doc; }
    int zoom() const override { return 100; }
    void setZoom(int) override {}
    int scrollTop() const override { return 0; }
    void setScrollTop(int) override {}
    int scrollLeft() const override { return 0; }
    void setScrollLeft(int) override {}
    int editMode() const override { return tila; }
    void setEditMode(int m) override { tila = m; }
    bool hideSelection() const override { return piilo; }
    void setHideSelection(bool h) override { piilo = h; }
    bool redrawLocked() const override { return lukko; }
    void setRedrawLocked(bool l) override { lukko = l; }
    void refresh() override {}
    QPoint caretPoint(int pos) const override { return QPoint(pos % 80 * 100, pos / 80 * 300); }
    int lineTop(int pos) const override { return pos / 80 * 300; }
    int lineHeight(int) const override { return 300; }
    int documentHeight() const override { return doc.length() / 80 * 300 + 300; }
    int height() const override { return 9000; }
    int width() const override { return 12000; }
    QRect objectRect(int) const override { return {}; }
    void setObjectPosition(int, QPoint) override {}
};

class Ikkuna_ : public Aukkoikkuna {
  public:
    Teksti teksti;
    platform::RichDocument temp;
    bool kansi = false;
    int max = 0;
    Ikkuna_() {
        teksti.doc.onChange = [] { TXa_Change(); };
        teksti.doc.onSelChange = [] { TXa_SelChange(); };
        Aseta_aukkoikkuna(this);
    }
    ~Ikkuna_() override {
        Aseta_aukkoikkuna(nullptr);
        teksti.doc.onChange = nullptr;
        teksti.doc.onSelChange = nullptr;
    }
    Tekstikontrolli& TXa() override { return teksti; }
    platform::RichDocument& TempTX() override { return temp; }
    bool kansi_näkyvissä() const override { return kansi; }
    void näytä_kansi() override { kansi = true; }
    void piilota_kansi() override { kansi = false; }
    bool vierityspalkki_näkyvissä() const override { return true; }
    int vierityspalkin_arvo() const override { return 0; }
    void aseta_vierityspalkin_arvo(int) override {}
    int vierityspalkin_max() const override { return max; }
    void aseta_vierityspalkin_rajat(int m, int, int) override { max = m; }
    void näytä_vihjelaput(const std::vector<Vihjelappu>&) override {}
    QSize mittaa(const QString& t, const Fontti& k) override {
        QFont f(k.Nimi);
        f.setPointSizeF(k.Koko > 0 ? k.Koko : 8);
        f.setBold(k.Lihava);
        const QFontMetricsF m(f);
        return QSize(int(std::lround(m.horizontalAdvance(t) * 15)),
                     int(std::lround(m.height() * 15)));
    }
    void aseta_perusinfoteksti(const QString&) override {}
    void aseta_infoteksti(const QString&) override {}
    void aseta_työkaluvihje(const QString&) override {}
    void aseta_osoitin(int) override {}
    void aseta_edistyminen(float, float) override {}
    void näytä_valintalaput(const std::vector<Valintalappu>&,
                            const std::vector<Valintalappu>&) override {}
    QSize sarakkeen_koko() override { return QSize(3000, 9000); }
    void äänimerkki() override {}
    bool näytä_aukkoapu(std::int16_t) override { return false; }
    void aseta_palkki_tyhjäksi(bool) override {}
};

bool asenna() {
    const QString asennus = QStringLiteral(OPSARO_INSTALL_DIR) + u'/';
    auto& a = startup::Ohjelma_asetukset;
    a.Kielikoodi = QStringLiteral("GER");
    a.Kielinumero = 2;
    a.Data = asennus + QStringLiteral("Data/");
    a.Tehtavat = asennus + QStringLiteral("Tehtavat/");
    a.Kuvat = asennus + QStringLiteral("Kuvat/");
    const bool viestit = startup::Lue_ääniviestit().onnistui();
    exercise::Lataa_aiheluettelo(a.Data + QStringLiteral("index.GER"));
    exercise::Alusta_aihelaskurit();
    startup::Käyttäjäasetukset.Palauteäänet = 0;
    exercise::Aukkoharjoituksen_lukija.Asenna(&Aukkotietueen_lukija);
    auto& h = exercise::Nykyinen_harjoitus;
    h.Harjoituksen_numero = 13; // the largest: nine gaps with cue labels
    h.Harjoituksen_tyyppi = 7;
    h.Harjoituksen_alalaji = 3;
    return viestit;
}

void avaa() {
    Nollaa_aukkomoottori();
    Lataa_aukkoharjoitus_ikkunaan();
    Ensimmäinen_aktivointi();
}

void BM_LoadAndPrepareLargestGapExercise(benchmark::State& state) {
    if (!asenna()) {
        state.SkipWithError("the demo installation's messages did not load");
        return;
    }
    for (auto _ : state) {
        Ikkuna_ ikkuna;
        avaa();
        if (Aukkoja_yhteensä != 9) state.SkipWithError("the exercise did not load");
        benchmark::DoNotOptimize(Aukkoja_yhteensä);
    }
}
BENCHMARK(BM_LoadAndPrepareLargestGapExercise)->Unit(benchmark::kMillisecond);

// Typing "x" then Backspace in the first gap: two key-downs and two key-presses
// with every notification they raise.
void BM_TypedKeyInAGap(benchmark::State& state) {
    if (!asenna()) {
        state.SkipWithError("the demo installation's messages did not load");
        return;
    }
    Ikkuna_ ikkuna;
    avaa();
    ikkuna.teksti.doc.setSelStart(Aukkokentät[std::size_t(AukkoJärjestys[1])].Aukon_alku + 1);
    for (auto _ : state) {
        int näppäin = 'X', vaihto = 0, merkki = 'x';
        TXa_KeyDown(näppäin, vaihto);
        TXa_KeyPress(merkki);
        int poisto = 8, ei = 0, pois = 8;
        TXa_KeyDown(poisto, ei);
        TXa_KeyPress(pois);
    }
    state.counters["keys"] =
        benchmark::Counter(double(state.iterations()) * 2, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TypedKeyInAGap)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
