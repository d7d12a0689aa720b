// A learner's keys and clicks in the exercise windows, each one timed from
// sending it to the window having handled it and painted what it changed:
// gap-fill exercise 13 and crossword exercise 3 opened from the main menu on
// a copy of the demo installation, in process. The learner's script is fixed:
// in the gap exercise a wrong letter and Backspace in the first gap, every
// answer typed letter by letter, Left and Right inside the gap, Enter to the
// next gap, and a click into a gap further on and back; in the crossword a
// wrong letter and Backspace, every word typed letter by letter with Enter,
// Right and Left, Tab to the next word and a click into another word. The
// letters are the window's own right answers, and the random source is
// seeded alike before every opening, so the same keys come every run. The
// script starts once the window has settled on the screen, as a learner's
// first key comes after the window has appeared. Reported per exercise: the
// median, the 95th percentile and the worst event (ms); the frame is 16 ms;
// every event over a frame is also written to stderr with its place in the
// script. Floor: the same events sent to a plain QLineEdit filling a window
// of the same size. Run it on an X display (xvfb-run -a).
#include "ikkunat_yhteiset.h"

#include "crossword/peli.h"
#include "crossword/ruudukko.h"
#include "crossword/ui/frmisoristikko.h"
#include "gapfill/aukkotietue.h"
#include "gapfill/aukkotila.h"
#include "gapfill/ui/frmaukko.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/richtext_view.h"
#include "platform/twips.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeySequence>
#include <QLineEdit>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace penkki;

// One event of the script as it was sent, kept for the floor.
struct Tapahtuma {
    bool klikkaus = false;
    int avain = 0;
    QString teksti;
};

std::vector<Tapahtuma> aukkojen_tapahtumat;
QSize aukkoikkunan_koko;

// Sends events to a window and times each until handled and painted.
class Mittari {
  public:
    explicit Mittari(QWidget& ikkuna) : ikkuna_(&ikkuna) {}

    void näppäin(QWidget* w, int avain, const QString& teksti = QString()) {
        tapahtumat.push_back({false, avain, teksti});
        mittaa([&] { penkki::näppäin(w, avain, teksti); });
    }
    // A character typed without modifiers.
    void merkki(QWidget* w, QChar c) {
        const QChar iso = c.toUpper();
        näppäin(w, iso >= u'A' && iso <= u'Z' ? int(iso.unicode()) : int(Qt::Key_unknown),
                QString(c));
    }
    void kirjoita(QWidget* w, const QString& teksti) {
        for (const QChar c : teksti)
            merkki(w, c);
    }
    void klikkaa(QWidget* w, QPoint p) {
        tapahtumat.push_back({true, 0, {}});
        mittaa([&] { penkki::klikkaa(w, p); });
    }

    std::vector<double> ajat; // ms per event
    std::vector<Tapahtuma> tapahtumat;
    int piirretyt = 0; // events after which the window painted

    double suurin() const { return ajat.empty() ? 0 : *std::max_element(ajat.begin(), ajat.end()); }
    // What event i of the script was.
    QString mikä(std::size_t i) const {
        const Tapahtuma& t = tapahtumat[i];
        return t.klikkaus ? QStringLiteral("click") : QKeySequence(t.avain).toString();
    }
    // The slowest event: its place in the script and what it was.
    QString hitain() const {
        if (ajat.empty()) return {};
        const auto i = std::size_t(std::max_element(ajat.begin(), ajat.end()) - ajat.begin());
        return QStringLiteral("slowest #%1 of %2: %3").arg(i + 1).arg(ajat.size()).arg(mikä(i));
    }
    // Every event past one frame, on stderr, so that a slow one can be found.
    void kerro_hitaat(const QString& otsikko) const {
        for (std::size_t i = 0; i < ajat.size(); ++i)
            if (ajat[i] > 16.0)
                fprintf(stderr, "%s: event #%zu of %zu (%s) took %.1f ms\n",
                        qPrintable(otsikko), i + 1, ajat.size(), qPrintable(mikä(i)), ajat[i]);
    }

  private:
    template <class F> void mittaa(F&& lähetä) {
        if (!ikkuna_) {
            tapahtumat.pop_back(); // the window has gone: nothing sent
            return;
        }
        // Whatever was still pending belongs to the event before.
        QCoreApplication::processEvents();
        vahti().ikkuna = ikkuna_;
        vahti().piirretty = false;
        QElapsedTimer kello;
        kello.start();
        lähetä();
        // The toolkit's posted updates paint the changed parts here.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        ajat.push_back(double(kello.nsecsElapsed()) / 1e6);
        if (vahti().piirretty) ++piirretyt;
    }
    QPointer<QWidget> ikkuna_;
};

// A learner types into a window only once it stands on the screen: the
// display's own repaints of a newly shown window (its exposure, a resize to
// the screen) and what the window does once it has been painted belong to the
// opening, not to the first key. Waits until nothing in the window has been
// painted for a tenth of a second (at most three seconds).
void asettunut(QWidget& ikkuna) {
    QElapsedTimer kaikkiaan;
    kaikkiaan.start();
    do {
        vahti().ikkuna = &ikkuna;
        vahti().piirretty = false;
        QElapsedTimer jakso;
        jakso.start();
        while (jakso.elapsed() < 100)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    } while (vahti().piirretty && kaikkiaan.elapsed() < 3000);
}

void raportoi(benchmark::State& state, std::vector<double> ajat, int piirretyt) {
    if (ajat.empty()) return;
    std::sort(ajat.begin(), ajat.end());
    auto osuus = [&](double p) {
        return ajat[std::min(ajat.size() - 1, std::size_t(p * double(ajat.size() - 1) + 0.5))];
    };
    state.counters["events"] = double(ajat.size());
    state.counters["median_ms"] = osuus(0.5);
    state.counters["p95_ms"] = osuus(0.95);
    state.counters["max_ms"] = ajat.back();
    state.counters["over_16ms"] =
        double(std::count_if(ajat.begin(), ajat.end(), [](double t) { return t > 16.0; }));
    state.counters["painted"] = double(piirretyt) / double(ajat.size());
}

// The gap exercise's script. Gap positions are read just before each click,
// since the text grows as the learner types.
void pelaa_aukot(gapfill::ui::FrmAukko_w& ikkuna, Mittari& m) {
    using namespace gapfill;
    platform::RichTextView& tx = ikkuna.TXa_näkymä();
    std::vector<int> aukot;
    for (std::size_t i = 1; i < AukkoJärjestys.size(); ++i)
        if (AukkoJärjestys[i] > 0) aukot.push_back(AukkoJärjestys[i]);
    auto vastaus = [](int aukko) {
        const Aukkotietue* t = Ladattu_aukkoharjoitus.Aukot.hae(aukko);
        const Vastausrivi* v = t ? t->Vastaukset.hae(0) : nullptr;
        return v ? v->Vastausteksti : QString();
    };
    auto aukon_kohta = [&](int aukko) {
        const Aukkokenttä& k = Aukkokentät.at(std::size_t(aukko));
        const QPoint p = tx.caretPoint(k.Aukon_alku + 1) / platform::kTwipsPerPixel;
        return p + QPoint(1, tx.lineHeight(k.Aukon_alku + 1) / platform::kTwipsPerPixel / 2);
    };
    for (std::size_t i = 0; i < aukot.size(); ++i) {
        const QString sana = vastaus(aukot[i]);
        if (i == 0) {
            m.merkki(&tx, u'x');
            m.näppäin(&tx, Qt::Key_Backspace);
        }
        m.kirjoita(&tx, sana);
        m.näppäin(&tx, Qt::Key_Left);
        m.näppäin(&tx, Qt::Key_Right);
        if (i == 1 && i + 2 < aukot.size()) {
            // Into a gap further on and back.
            m.klikkaa(tx.viewport(), aukon_kohta(aukot[i + 2]));
            m.klikkaa(tx.viewport(), aukon_kohta(aukot[i]));
        }
        m.näppäin(&tx, Qt::Key_Return, QStringLiteral("\r"));
    }
}

// The crossword's script: the words in Tab order, each typed from the cursor.
void pelaa_ristikko(crossword::ui::FrmIsoristikko& ikkuna, Mittari& m) {
    using namespace crossword;
    const Ristikkopeli& peli = ikkuna.Peli();
    const Ristikkoruudukko& r = peli.Ruudukko();
    const int sanoja = r.Sanoja();
    for (int n = 0; n < sanoja && !r.Ratkaistu(); ++n) {
        const int sana = peli.Nykyinen_sana();
        if (!r.Sana_olemassa(sana)) break;
        if (n == 0) {
            m.merkki(&ikkuna, u'x');
            m.näppäin(&ikkuna, Qt::Key_Backspace);
        }
        if (n == 1) {
            // A click into another word, and back to this one's first cell.
            for (int toinen = 0; toinen < Vihjerivejä; ++toinen)
                if (toinen != sana && r.Sana_olemassa(toinen) && !peli.Sana_ratkaistu(toinen)) {
                    m.klikkaa(ikkuna.pohja, ikkuna.Ruudun_keskipiste(r.Ensimmäinen_ruutu(toinen)));
                    break;
                }
            m.klikkaa(ikkuna.pohja, ikkuna.Ruudun_keskipiste(r.Ensimmäinen_ruutu(sana)));
        }
        bool alkanut = false;
        for (const Paikka p : r.Sanan_ruudut(sana)) {
            alkanut = alkanut || p == peli.Kursori();
            if (!alkanut || r(p).Valmis) continue;
            m.merkki(&ikkuna, platform::lower1252(r(p).Oikea_kirjain).at(0));
        }
        m.näppäin(&ikkuna, Qt::Key_Return, QStringLiteral("\r"));
        m.näppäin(&ikkuna, Qt::Key_Right);
        m.näppäin(&ikkuna, Qt::Key_Left);
        m.näppäin(&ikkuna, Qt::Key_Tab, QStringLiteral("\t"));
    }
}

// Opens the exercise from the main menu, replays the script in its window and
// leaves by the bar's back button; every iteration opens it afresh.
void BM_Nappaimet(benchmark::State& state) {
    const int numero = int(state.range(0));
    const QtMessageHandler aiempi = qInstallMessageHandler(vaiti);
    Ohjelma ohjelma;
    menu::ui::frmPaavalikko* valikko = harjoituksen_kohdalle(ohjelma, numero);
    if (!valikko) {
        state.SkipWithError("the exercise row was not found");
        qInstallMessageHandler(aiempi);
        return;
    }
    std::vector<double> ajat;
    int piirretyt = 0;
    double ratkaistu = 0;
    QString nimi, hitain;
    double pahin = -1;
    int kerta = 0;
    for (auto _ : state) {
        bool pelattu = false;
        double kesto = 0;
        ++kerta;
        ohjelma.ajuri.teko = [&](QWidget& ikkuna) {
            if (!vahti().odota(&ikkuna)) return;
            asettunut(ikkuna);
            Mittari m(ikkuna);
            if (auto* a = dynamic_cast<gapfill::ui::FrmAukko_w*>(&ikkuna)) {
                pelaa_aukot(*a, m);
                ratkaistu = gapfill::Aukkoja_ratkaistu == -1 ? 1.0 : 0.0;
                aukkojen_tapahtumat = m.tapahtumat;
                aukkoikkunan_koko = ikkuna.size();
            } else if (auto* r = dynamic_cast<crossword::ui::FrmIsoristikko*>(&ikkuna)) {
                pelaa_ristikko(*r, m);
                ratkaistu = r->Peli().Ruudukko().Ratkaistu() ? 1.0 : 0.0;
            }
            m.kerro_hitaat(QStringLiteral("%1 run %2")
                               .arg(QString::fromLatin1(ikkuna.metaObject()->className()))
                               .arg(kerta));
            pelattu = !m.ajat.empty();
            for (double t : m.ajat)
                kesto += t;
            ajat.insert(ajat.end(), m.ajat.begin(), m.ajat.end());
            piirretyt += m.piirretyt;
            nimi = QString::fromLatin1(ikkuna.metaObject()->className());
            if (m.suurin() > pahin) {
                pahin = m.suurin();
                hitain = QStringLiteral("run %1, ").arg(kerta) + m.hitain();
            }
            if (!ikkuna.isVisible()) return;
            klikkaa_palkin_nappia(ikkuna, menu::Palaa);
            if (ikkuna.isVisible()) ikkuna.close();
        };
        // The same seed every opening: the same layout, the same script.
        platform::rng().seed(36);
        näppäin(valikko, Qt::Key_Return, QStringLiteral("\r"));
        if (!pelattu) {
            state.SkipWithError("the exercise window did not open or took no events");
            break;
        }
        state.SetIterationTime(kesto / 1e3);
        QCoreApplication::processEvents();
    }
    raportoi(state, ajat, piirretyt);
    // 1 when the script solved the whole exercise.
    state.counters["solved"] = ratkaistu;
    state.SetLabel((nimi + QStringLiteral("; worst: ") + hitain).toStdString());
    qInstallMessageHandler(aiempi);
}
BENCHMARK(BM_Nappaimet)
    ->ArgName("harjoitus")
    ->Arg(13)
    ->Arg(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The gap exercise's events sent to a plain line edit filling a window of
// the gap window's size; clicks land in its middle.
void BM_Nappaimet_floor(benchmark::State& state) {
    if (aukkojen_tapahtumat.empty()) {
        state.SkipWithError("run after BM_Nappaimet/harjoitus:13, whose events it replays");
        return;
    }
    const QSize koko = aukkoikkunan_koko.isValid() ? aukkoikkunan_koko : QSize(1024, 768);
    std::vector<double> ajat;
    int piirretyt = 0;
    for (auto _ : state) {
        QWidget ikkuna;
        auto* rivi = new QLineEdit(&ikkuna);
        auto* asettelu = new QVBoxLayout(&ikkuna);
        asettelu->setContentsMargins(0, 0, 0, 0);
        asettelu->addWidget(rivi);
        ikkuna.resize(koko);
        ikkuna.show();
        rivi->setFocus();
        if (!vahti().odota(&ikkuna)) {
            state.SkipWithError("the window was not painted");
            break;
        }
        asettunut(ikkuna);
        Mittari m(ikkuna);
        for (const Tapahtuma& t : aukkojen_tapahtumat) {
            if (t.klikkaus)
                m.klikkaa(rivi, rivi->rect().center());
            else
                m.näppäin(rivi, t.avain, t.teksti);
        }
        double kesto = 0;
        for (double t : m.ajat)
            kesto += t;
        state.SetIterationTime(kesto / 1e3);
        ajat.insert(ajat.end(), m.ajat.begin(), m.ajat.end());
        piirretyt += m.piirretyt;
        state.SetLabel((QStringLiteral("last run's ") + m.hitain()).toStdString());
    }
    raportoi(state, ajat, piirretyt);
}
BENCHMARK(BM_Nappaimet_floor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return penkki::aja_ikkunapenkit(argc, argv);
}
