// The largest demo gap exercise: loading and preparing it (read, decipher,
// load the document, build the gap table, write the placeholders and the
// document head), and one typed key in a gap through the whole handler chain.
#include "gapfill/aukkoharjoitus.h"
#include "builder/gap_writers.h"
#include "exercise/aiheluettelo.h"
#include "exercise/harjoitukset.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/pisteytys.h"
#include "gapfill/aukkotietue.h"
#include "gapfill/ui/frmaukko.h"
#include "ohjelma/kytkennat.h"
#include "platform/richtext_view.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"
#include "startup/viestit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

using namespace gapfill;

// A window without widgets: the document, text measured with the font's metrics.
class Teksti : public Tekstikontrolli {
  public:
    // The members are public because Ikkuna_ hooks its callbacks onto doc and the typing benchmark
    // sets the caret through it.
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
    // Positions lie on a fixed grid of 80 characters to a row, 100 units wide and 300 high, so no
    // layout is needed. Position 165 is column 5 of row 2, which gives the point (500, 600).
    // lineTop and documentHeight must use the same grid to agree with it.
    QPoint caretPoint(int pos) const override { return QPoint(pos % 80 * 100, pos / 80 * 300); }
    int lineTop(int pos) const override { return pos / 80 * 300; }
    int lineHeight(int) const override { return 300; }
    // One row is added to the full ones, so an empty document is still 300 high and one of 165
    // characters is 900.
    int documentHeight() const override { return doc.length() / 80 * 300 + 300; }
    int height() const override { return 9000; }
    int width() const override { return 12000; }
    QRect objectRect(int) const override { return {}; }
    void setObjectPosition(int, QPoint) override {}
};

// The window without widgets; with `näkymällä` its text is the window's own
// text view, laid out and measured as on the screen.
class Ikkuna_ : public Aukkoikkuna {
  public:
    Teksti teksti;
    // Declared before the wrapper that holds a reference to it: members are destroyed in reverse
    // order, so the wrapper goes first.
    std::unique_ptr<platform::RichTextView> näkymä;
    std::unique_ptr<ui::Tekstinäkymä> näkymän_teksti;
    platform::RichDocument temp;
    bool kansi = false;
    int max = 0;
    // The callbacks reach malli, which is declared last but is already built when this body runs.
    // Only one source is hooked up, the view or the plain document, so a change is reported once.
    explicit Ikkuna_(bool näkymällä = false) {
        if (näkymällä) {
            näkymä = std::make_unique<platform::RichTextView>();
            näkymä->resize(800, 600);
            näkymän_teksti = std::make_unique<ui::Tekstinäkymä>(*näkymä);
            näkymä->events.change = [this] { malli.TXa_Change(); };
            näkymä->events.selChange = [this] { malli.TXa_SelChange(); };
        } else {
            teksti.doc.onChange = [this] { malli.TXa_Change(); };
            teksti.doc.onSelChange = [this] { malli.TXa_SelChange(); };
        }
    }
    // This body runs before any member is destroyed, and malli, declared last, is then the first
    // to go. Without the clearing, a notification raised while the document or the view is torn
    // down would call into a destroyed malli.
    ~Ikkuna_() override {
        teksti.doc.onChange = nullptr;
        teksti.doc.onSelChange = nullptr;
        if (näkymä) näkymä->events = {};
    }
    // Chooses the text that malli works on. When the view exists, teksti stays unused.
    Tekstikontrolli& TXa() override {
        if (näkymän_teksti) return *näkymän_teksti;
        return teksti;
    }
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
    // Font metrics come in pixels and the result is in units of 15 to the pixel, rounded to the
    // nearest: a text 12.5 pixels wide gives 187.5 and so 188. A size of zero or less is measured
    // as 8 points, since Qt does not accept such a point size.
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

    // Must stay above malli, which is handed this object when it is constructed.
    Aukkonäytön_ajotila ajotila;
    Aukkoharjoitus malli{*this, ajotila, exercise::Nykyinen_ajo(), nullptr};
};

// Fills the settings and the current exercise that the whole process shares, so it has to run
// before a window is opened. The result tells only whether the messages loaded; an exercise that
// fails to load shows later, in the gap count the benchmarks check.
bool asenna() {
    const QString asennus = QStringLiteral(OPSARO_INSTALL_DIR) + u'/';
    auto& a = startup::Konteksti().Ohjelma_asetukset;
    a.Kielikoodi = QStringLiteral("GER");
    a.Kielinumero = 2;
    // The folders end in a slash because file names are appended to them directly, as with
    // index.GER below.
    a.Data = asennus + QStringLiteral("Data/");
    a.Tehtavat = asennus + QStringLiteral("Tehtavat/");
    a.Kuvat = asennus + QStringLiteral("Kuvat/");
    const bool viestit = startup::Lue_ääniviestit().onnistui();
    exercise::Lataa_aiheluettelo(a.Data + QStringLiteral("index.GER"));
    exercise::Alusta_aihelaskurit();
    startup::Konteksti().Käyttäjäasetukset.Palauteäänet = 0;
    auto& h = exercise::Nykyinen_ajo().Nykyinen_harjoitus;
    h.Harjoituksen_numero = 13; // the largest: nine gaps with cue labels
    h.Harjoituksen_tyyppi = 7;
    h.Harjoituksen_alalaji = 3;
    return viestit;
}

// The load benchmarks time both steps; the typing benchmark does them once before its loop.
void avaa(Ikkuna_& ikkuna) {
    ikkuna.malli.Lataa_aukkoharjoitus_ikkunaan();
    ikkuna.malli.Ensimmäinen_aktivointi();
}

void BM_LoadAndPrepareLargestGapExercise(benchmark::State& state) {
    if (!asenna()) {
        state.SkipWithError("the demo installation's messages did not load");
        return;
    }
    // The window is built and destroyed inside the loop, so each round starts with a new model and
    // its time includes both.
    for (auto _ : state) {
        Ikkuna_ ikkuna;
        avaa(ikkuna);
        if (ikkuna.malli.Aukkoja_yhteensä != 9) state.SkipWithError("the exercise did not load");
        benchmark::DoNotOptimize(ikkuna.malli.Aukkoja_yhteensä);
    }
}
BENCHMARK(BM_LoadAndPrepareLargestGapExercise)->Unit(benchmark::kMillisecond);

// The largest demo exercise made n gaps long: its text, sentences and gaps
// repeated, gap k of copy c numbered c * 9 + k; a gap past n stays plain text.
QJsonObject pitkä_lähde(int n) {
    QFile f(QStringLiteral(OPSARO_DEMO_DIR "/aukot/GER013.json"));
    // An empty object stands for failure here and below, and Pitkä_harjoitus checks for it.
    if (!f.open(QIODevice::ReadOnly)) return {};
    QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    const QJsonArray teksti = o.value(QStringLiteral("teksti")).toArray();
    const QJsonArray jaksot = o.value(QStringLiteral("jaksot")).toArray();
    const QJsonArray aukot = o.value(QStringLiteral("aukot")).toArray();
    // The highest gap number, not the number of records, is the step between copies, so numbers
    // from two copies cannot collide even if the numbering has holes.
    int kopiossa = 0;
    for (const QJsonValue g : aukot)
        kopiossa = std::max(kopiossa, g.toObject().value(QStringLiteral("numero")).toInt());
    // With a step of zero the copy loop's condition would hold forever for any positive n.
    if (kopiossa == 0) return {};
    // A gap is marked as [number:text]; the text may be empty but cannot contain a closing
    // bracket.
    static const QRegularExpression merkki(QStringLiteral("\\[(\\d+):([^\\]]*)\\]"));
    QJsonArray uusi_teksti, uudet_jaksot, uudet_aukot;
    // Copies are made until n is covered. With 9 gaps and n = 150 there are 17 copies, numbered up
    // to 153, and the last three gaps are dropped below.
    for (int c = 0; c * kopiossa < n; ++c) {
        for (const QJsonValue v : teksti) {
            const QString rivi = v.toString();
            QString uusi;
            // The end of the latest mark: what lies between it and the next mark is copied
            // unchanged, and a line without marks is copied whole after the loop.
            qsizetype kohta = 0;
            for (auto it = merkki.globalMatch(rivi); it.hasNext();) {
                const auto m = it.next();
                uusi += rivi.mid(kohta, m.capturedStart() - kohta);
                const int k = m.captured(1).toInt() + c * kopiossa;
                // The number is filled in first and the text last, so a percent sign in the text
                // is not taken for a place marker.
                uusi +=
                    k <= n ? QStringLiteral("[%1:%2]").arg(k).arg(m.captured(2)) : m.captured(2);
                kohta = m.capturedEnd();
            }
            uusi_teksti.append(uusi + rivi.mid(kohta));
        }
        for (const QJsonValue v : jaksot)
            uudet_jaksot.append(v);
        for (const QJsonValue v : aukot) {
            QJsonObject g = v.toObject();
            const int k = g.value(QStringLiteral("numero")).toInt() + c * kopiossa;
            // The same limit as for the marks in the text, so that marks and records stay in step:
            // at n = 150 both leave out 151 to 153.
            if (k > n) continue;
            g.insert(QStringLiteral("numero"), k);
            uudet_aukot.append(g);
        }
    }
    o.insert(QStringLiteral("teksti"), uusi_teksti);
    o.insert(QStringLiteral("jaksot"), uudet_jaksot);
    o.insert(QStringLiteral("aukot"), uudet_aukot);
    return o;
}

// The exercise files of the demo installation with exercise 13 made n gaps long.
class Pitkä_harjoitus {
  public:
    // Each early return leaves valmis_ false, which the benchmarks test before they use the
    // folder.
    explicit Pitkä_harjoitus(int n) {
        if (!kansio_.isValid()) return;
        const QDir asennus(QStringLiteral(OPSARO_INSTALL_DIR "/Tehtavat"));
        for (const QString& nimi : asennus.entryList(QDir::Files))
            QFile::copy(asennus.filePath(nimi), kansio_.filePath(nimi));
        const QJsonObject lähde = pitkä_lähde(n);
        if (lähde.isEmpty()) return;
        const QString polku = kansio_.filePath(QStringLiteral("GER013.tht"));
        // QFile::copy carries permissions over, so the copy of a read-only file could not be
        // opened for writing.
        QFile::remove(polku);
        QFile f(polku);
        // A failed write returns -1 and an empty one 0, and neither counts as ready. The file is
        // closed when f goes out of scope, before anything reads it.
        valmis_ = f.open(QIODevice::WriteOnly) &&
                  f.write(builder::gapExerciseFileBytes(builder::gapExerciseFromJson(lähde))) > 0;
    }
    bool valmis() const { return valmis_; }
    // Points the program's exercise folder at these files.
    void käyttöön() { startup::Konteksti().Ohjelma_asetukset.Tehtavat = kansio_.path() + u'/'; }

  private:
    // The folder is deleted with this object, so the object must outlive the loop that loads from
    // it. The next asenna() points the setting back at the installation.
    QTemporaryDir kansio_;
    bool valmis_ = false;
};

void aukkoa_kohden(benchmark::State& state, int n) {
    // The rate is n times the iterations divided by the time, and inverting it gives seconds per
    // gap: 100 rounds of 144 gaps in 1.44 s come to 0.0001 s.
    state.counters["per_gap"] = benchmark::Counter(
        n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Loading and preparing an exercise of n gaps: the time should grow with n
// in a straight line and stay within one frame (16 ms) at 150 gaps.
void BM_LoadAndPrepareGaps(benchmark::State& state) {
    const int n = int(state.range(0));
    Pitkä_harjoitus tiedostot(n);
    if (!tiedostot.valmis() || !asenna()) {
        state.SkipWithError("the long exercise could not be made");
        return;
    }
    // Must follow asenna(), which sets the exercise folder to the installation's and would undo
    // this.
    tiedostot.käyttöön();
    for (auto _ : state) {
        Ikkuna_ ikkuna(true);
        avaa(ikkuna);
        if (ikkuna.malli.Aukkoja_yhteensä != n) state.SkipWithError("the exercise did not load");
    }
    aukkoa_kohden(state, n);
}
BENCHMARK(BM_LoadAndPrepareGaps)
    ->Arg(9)
    ->Arg(36)
    ->Arg(72)
    ->Arg(144)
    ->Arg(150)
    ->Unit(benchmark::kMillisecond);

// Its floor: reading the same exercise file, loading its document into the
// same text view and laying it out, nothing prepared.
void BM_LoadAndPrepareGaps_floor(benchmark::State& state) {
    // The setup matches BM_LoadAndPrepareGaps, so for the same n the difference between the two
    // times is the cost of preparing.
    const int n = int(state.range(0));
    Pitkä_harjoitus tiedostot(n);
    if (!tiedostot.valmis() || !asenna()) {
        state.SkipWithError("the long exercise could not be made");
        return;
    }
    tiedostot.käyttöön();
    for (auto _ : state) {
        Ikkuna_ ikkuna(true);
        // The number must be that of the file Pitkä_harjoitus replaces, GER013.tht.
        if (ikkuna.malli.Lataa_harjoitustiedosto(13) == 0) state.SkipWithError("no exercise");
        ikkuna.TXa().asiakirja().load(ikkuna.malli.Ladattu_aukkoharjoitus.Asiakirja.tavut);
        ikkuna.malli.AsetaTX();
        benchmark::DoNotOptimize(ikkuna.TXa().documentHeight());
    }
    aukkoa_kohden(state, n);
}
BENCHMARK(BM_LoadAndPrepareGaps_floor)
    ->Arg(9)
    ->Arg(36)
    ->Arg(72)
    ->Arg(144)
    ->Arg(150)
    ->Unit(benchmark::kMillisecond);

// Typing "x" then Backspace in the first gap: two key-downs and two key-presses
// with every notification they raise.
void BM_TypedKeyInAGap(benchmark::State& state) {
    if (!asenna()) {
        state.SkipWithError("the demo installation's messages did not load");
        return;
    }
    Ikkuna_ ikkuna;
    avaa(ikkuna);
    Aukkoharjoitus& m = ikkuna.malli;
    // AukkoJärjestys is read from index 1 and gives the index into Aukkokentät. One past the gap's
    // start puts the caret inside it.
    ikkuna.teksti.doc.setSelStart(m.Aukkokentät[std::size_t(m.AukkoJärjestys[1])].Aukon_alku + 1);
    for (auto _ : state) {
        // The arguments are set afresh each round, so a value changed by a handler cannot carry
        // over into the next. Key-down takes the key's code, 'X', and key-press the character,
        // 'x'.
        int näppäin = 'X', vaihto = 0, merkki = 'x';
        m.TXa_KeyDown(näppäin, vaihto);
        m.TXa_KeyPress(merkki);
        // The Backspace takes the x away again, so the gap does not grow with the number of
        // rounds.
        int poisto = 8, ei = 0, pois = 8;
        m.TXa_KeyDown(poisto, ei);
        m.TXa_KeyPress(pois);
    }
    // Two keys a round: 1000 rounds in half a second are reported as 4000 keys per second.
    state.counters["keys"] =
        benchmark::Counter(double(state.iterations()) * 2, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TypedKeyInAGap)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Must precede QApplication, which picks its platform plugin when constructed. It replaces any
    // value set by the caller, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Windows and pictures reach the program context.
    startup::Ohjelmakonteksti konteksti;
    // The exercise's run is the menu's, as in the program.
    startup::Kytke_palvelut();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
