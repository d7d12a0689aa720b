// A learner's keys and clicks in the exercise windows, each one timed from
// sending it to the window having handled it and painted what it changed:
// an exercise of every kind opened from the main menu on a copy of the demo
// installation, in process. The learner's scripts are fixed:
// - gap fill 13: a wrong letter and Backspace in the first gap, every answer
//   typed letter by letter, Left and Right inside the gap, Enter to the next
//   gap, and a click into a gap further on and back;
// - crossword 3: a wrong letter and Backspace, every word typed letter by
//   letter with Enter, Right and Left, Tab to the next word and a click into
//   another word;
// - word dictation 4 and sentence dictation 5: the first row's speaker
//   clicked twice, its answer typed with the last letter left out and checked
//   by Enter, End and Backspace until the box is empty, then every row typed
//   letter by letter ("ß" by its chord Ctrl+S) and Enter to check and go on;
// - placement 6 and 7: the answer rows scrolled into view by the scroll bar, one
//   word dropped on a wrong place and checked by Enter, then every word
//   dragged to its place (press, moves and release, as the drag manager
//   receives them) and Enter to check;
// - matching 8: a word double-clicked on a wrong sentence, then every pair
//   made by a drag, a click and a double click, or two clicks and Enter;
// - hit 1: the reading mode chosen on the selector, then word labels and
//   the moving pictures clicked while the program's own timer moves them: a
//   wrong picture once, then the picture of the asked word until the round
//   ends; hit 2 the same with sentences;
// - the other gap subtypes by their own ways of answering: typing with Tab,
//   Shift+Tab, F2 and the additional hint's link (9, 10, 11, 16, 17, 18), the
//   word bank by drags, clicks, arrows and Enter (12), options in the text
//   clicked and confirmed (14), option labels by clicks, double clicks,
//   letters, arrows and Enter (15); the word bank's second selection mode,
//   whose words stay for every gap they fit, by drags, a word clicked and its
//   gap double-clicked, or clicked into and Enter (22);
// - the crosswords 19 and 20 and the word dictation 21 by the scripts of 3 and 4;
// - the rule viewer that opens over exercise 17: its switches and play button;
// - the dictionary opened from exercise 9's bar (argument 0): words typed
//   letter by letter into both boxes, arrows, Backspace, list rows clicked.
// The keys and places come from the window's own right answers, and the
// random source is seeded alike before every opening, so the same events
// come every run (in the hit game the timer decides where a picture stands
// at a click). Each script starts once the window has settled on the screen,
// as a learner's first key comes after the window has appeared. Reported per
// exercise: the median, the 95th percentile and the worst event (ms), and the
// process's resident memory after the runs (MB); the frame is 16 ms; every
// event over a frame is also written to stderr with its place in the script.
// Floor: the gap exercise's events sent to a plain QLineEdit filling a window
// of the same size, with its worst event, 95th percentile and memory beside
// them. Run it on an X display (xvfb-run -a).
#include "ikkunat_yhteiset.h"
#include "muisti.h"

#include "crossword/peli.h"
#include "crossword/ruudukko.h"
#include "crossword/ui/frmisoristikko.h"
#include "dictation/sanelu.h"
#include "dictation/ui/frmsanelu.h"
#include "dictionary/ui/frmsanakirja.h"
#include "gapfill/aukkoharjoitus.h"
#include "gapfill/ui/frmaukko.h"
#include "help/ui/saanto_ikkuna.h"
#include "matching/osumapeli.h"
#include "matching/ui/frmosuma.h"
#include "matching/ui/frmyhdistely.h"
#include "matching/yhdistelykohdat.h"
#include "matching/yhdistelypeli.h"
#include "placement/naytto.h"
#include "placement/sijoittelu.h"
#include "placement/ui/frmsijoittelu.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/pause.h"
#include "platform/richtext_view.h"
#include "platform/twips.h"
#include "platform/vb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

using namespace penkki;

// One event of the script as it was sent, kept for the floor.
struct Tapahtuma {
    bool klikkaus = false;
    int avain = 0;
    QString teksti;
    Qt::KeyboardModifiers muuntimet = Qt::NoModifier;
    QString muu; // any other event: what it was ("press", "move", "scroll", ...)
};

// A key with its modifiers, pressed and released as the toolkit delivers it.
void näppäin_muuntimin(QWidget* w, int avain, const QString& teksti,
                       Qt::KeyboardModifiers muuntimet) {
    QKeyEvent alas(QEvent::KeyPress, avain, muuntimet, teksti);
    QApplication::sendEvent(w, &alas);
    QKeyEvent ylös(QEvent::KeyRelease, avain, muuntimet, teksti);
    QApplication::sendEvent(w, &ylös);
}

// One mouse event at a point of a widget, with the buttons held after it.
void hiiri(QWidget* w, QEvent::Type laji, QPoint p, Qt::MouseButton nappi, Qt::MouseButtons napit) {
    const QPointF g = w->mapToGlobal(QPointF(p));
    QMouseEvent e(laji, QPointF(p), g, nappi, napit, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

std::vector<Tapahtuma> aukkojen_tapahtumat;
QSize aukkoikkunan_koko;

// Sends events to a window and times each until handled and painted.
// Where a handler waits a moment showing the screen (the program's pause:
// placement shows a checked answer for half a second, a wrong one for three),
// the learner sees the event's result once the pause has begun and repainted;
// the wait itself is no handling time. Such an event is timed to the pause's
// repaint, and what the handler does after the pause is timed as an event of
// its own, from the pause's end until handled and painted.
class Mittari : platform::Pause {
  public:
    explicit Mittari(QWidget& ikkuna) : ikkuna_(&ikkuna) { platform::setPause(this); }
    ~Mittari() override { platform::setPause(nullptr); }
    Mittari(const Mittari&) = delete;
    Mittari& operator=(const Mittari&) = delete;

    void wait(std::int32_t ms) override {
        if (!mittaamassa_ || ms <= 0) {
            oikea_tauko_.wait(ms);
            return;
        }
        platform::repaintPending();
        jaot_.push_back({kello_.nsecsElapsed(), 0, ms, vahti().piirretty});
        oikea_tauko_.wait(ms);
        vahti().piirretty = false;
        jaot_.back().loppu = kello_.nsecsElapsed();
    }

    void näppäin(QWidget* w, int avain, const QString& teksti = QString()) {
        tapahtumat.push_back({false, avain, teksti, Qt::NoModifier, {}});
        mittaa([&] { penkki::näppäin(w, avain, teksti); });
    }
    void näppäin(QWidget* w, int avain, const QString& teksti, Qt::KeyboardModifiers muuntimet) {
        tapahtumat.push_back({false, avain, teksti, muuntimet, {}});
        mittaa([&] { näppäin_muuntimin(w, avain, teksti, muuntimet); });
    }
    // A letter as a learner types it on a Finnish keyboard: "ß" by its chord
    // Ctrl+S, "ä" and the like by their own keys.
    void kirjain(QWidget* w, QChar c) {
        if (c == u'ß')
            näppäin(w, Qt::Key_S, QStringLiteral("\x13"), Qt::ControlModifier);
        else if (c.unicode() >= 128 && c.isLetter())
            näppäin(w, int(c.toUpper().unicode()), QString(c));
        else
            merkki(w, c);
    }
    void kirjaimin(QWidget* w, const QString& teksti) {
        for (const QChar c : teksti)
            kirjain(w, c);
    }
    // Mouse events one at a time, as a drag is made of them.
    void paina(QWidget* w, QPoint p) {
        hiirellä(QStringLiteral("press"),
                 [&] { hiiri(w, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton); });
    }
    void liikuta(QWidget* w, QPoint p) {
        hiirellä(QStringLiteral("move"),
                 [&] { hiiri(w, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton); });
    }
    void päästä(QWidget* w, QPoint p) {
        hiirellä(QStringLiteral("release"),
                 [&] { hiiri(w, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton); });
    }
    // A double click: the second press comes to a widget as a double click.
    void kaksoisklikkaa(QWidget* w, QPoint p) {
        hiirellä(QStringLiteral("double click"), [&] {
            QPointer<QWidget> s(w);
            hiiri(w, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
            if (s) hiiri(w, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
            if (s) hiiri(w, QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton);
            if (s) hiiri(w, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
        });
    }
    // A drag from the middle of one widget to a point of another.
    void raahaa(QWidget* mistä, QWidget* mihin, QPoint kohta) {
        const QPoint alku(mistä->width() / 2, mistä->height() / 2);
        paina(mistä, alku);
        liikuta(mistä, alku + QPoint(3, 3));
        liikuta(mihin, kohta);
        päästä(mihin, kohta);
    }
    // Something else the learner does, such as moving the scroll bar.
    template <class F> void muu(const QString& mikä, F&& teko) { hiirellä(mikä, teko); }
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
        tapahtumat.push_back({true, 0, {}, Qt::NoModifier, {}});
        mittaa([&] { penkki::klikkaa(w, p); });
    }

    std::vector<double> ajat; // ms per event
    std::vector<Tapahtuma> tapahtumat;
    int piirretyt = 0; // events after which the window painted

    double suurin() const { return ajat.empty() ? 0 : *std::max_element(ajat.begin(), ajat.end()); }
    // What event i of the script was.
    QString mikä(std::size_t i) const {
        const Tapahtuma& t = tapahtumat[i];
        if (!t.muu.isEmpty()) return t.muu;
        return t.klikkaus ? QStringLiteral("click")
                          : QKeySequence(int(t.muuntimet) | t.avain).toString();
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
                fprintf(stderr, "%s: event #%zu of %zu (%s) took %.1f ms\n", qPrintable(otsikko),
                        i + 1, ajat.size(), qPrintable(mikä(i)), ajat[i]);
    }

  private:
    template <class F> void hiirellä(const QString& mikä, F&& lähetä) {
        Tapahtuma t;
        t.muu = mikä;
        tapahtumat.push_back(t);
        mittaa(lähetä);
    }
    template <class F> void mittaa(F&& lähetä) {
        if (!ikkuna_) {
            tapahtumat.pop_back(); // the window has gone: nothing sent
            return;
        }
        // Whatever was still pending belongs to the event before.
        QCoreApplication::processEvents();
        vahti().ikkuna = ikkuna_;
        vahti().piirretty = false;
        jaot_.clear();
        mittaamassa_ = true;
        kello_.start();
        lähetä();
        // The toolkit's posted updates paint the changed parts here.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const qint64 loppu = kello_.nsecsElapsed();
        mittaamassa_ = false;
        if (jaot_.empty()) {
            ajat.push_back(double(loppu) / 1e6);
            if (vahti().piirretty) ++piirretyt;
            return;
        }
        ajat.push_back(double(jaot_.front().alku) / 1e6);
        if (jaot_.front().piirretty_ennen) ++piirretyt;
        for (std::size_t k = 0; k < jaot_.size(); ++k) {
            const bool viimeinen = k + 1 == jaot_.size();
            Tapahtuma t;
            t.muu = QStringLiteral("after its %1 ms pause").arg(jaot_[k].ms);
            tapahtumat.push_back(t);
            ajat.push_back(double((viimeinen ? loppu : jaot_[k + 1].alku) - jaot_[k].loppu) / 1e6);
            if (viimeinen ? vahti().piirretty : jaot_[k + 1].piirretty_ennen) ++piirretyt;
        }
    }
    // A pause within the event being timed, in ns from its sending.
    struct Jako {
        qint64 alku = 0;
        qint64 loppu = 0;
        std::int32_t ms = 0;
        bool piirretty_ennen = false; // the window painted before the pause
    };
    QPointer<QWidget> ikkuna_;
    platform::RepaintingPause oikea_tauko_;
    QElapsedTimer kello_;
    bool mittaamassa_ = false;
    std::vector<Jako> jaot_;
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
    state.counters["rss_mb"] = resident_mb();
}

// The gap exercise's script. Gap positions are read just before each click,
// since the text grows as the learner types.
void pelaa_aukot(gapfill::ui::FrmAukko& ikkuna, Mittari& m) {
    using namespace gapfill;
    platform::RichTextView& tx = ikkuna.TXa_näkymä();
    const Aukkoharjoitus& harjoitus = ikkuna.Malli();
    std::vector<int> aukot;
    for (std::size_t i = 1; i < harjoitus.AukkoJärjestys.size(); ++i)
        if (harjoitus.AukkoJärjestys[i] > 0) aukot.push_back(harjoitus.AukkoJärjestys[i]);
    auto vastaus = [&harjoitus](int aukko) {
        const Aukkotietue* t = harjoitus.Ladattu_aukkoharjoitus.Aukot.hae(aukko);
        const Vastausrivi* v = t ? t->Vastaukset.hae(0) : nullptr;
        return v ? v->Vastausteksti : QString();
    };
    auto aukon_kohta = [&](int aukko) {
        const Aukkokenttä& k = harjoitus.Aukkokentät.at(std::size_t(aukko));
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

// The crossword's script: the words in Tab order, each typed from the cursor
// ("ß" by its chord, as a learner types it); then any word left unsolved
// (one the Tab order did not reach) clicked into and typed. A word still
// unsolved is written to stderr.
void pelaa_ristikko(crossword::ui::FrmIsoristikko& ikkuna, Mittari& m) {
    using namespace crossword;
    const Ristikkopeli& peli = ikkuna.Peli();
    const Ristikkoruudukko& r = peli.Ruudukko();
    const int sanoja = r.Sanoja();
    auto kirjoita_sana = [&](int sana) {
        bool alkanut = false;
        for (const Paikka p : r.Sanan_ruudut(sana)) {
            alkanut = alkanut || p == peli.Kursori();
            if (!alkanut || r(p).Valmis) continue;
            m.kirjain(&ikkuna, platform::lower1252(r(p).Oikea_kirjain).at(0));
        }
        m.näppäin(&ikkuna, Qt::Key_Return, QStringLiteral("\r"));
    };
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
        kirjoita_sana(sana);
        m.näppäin(&ikkuna, Qt::Key_Right);
        m.näppäin(&ikkuna, Qt::Key_Left);
        m.näppäin(&ikkuna, Qt::Key_Tab, QStringLiteral("\t"));
    }
    for (int sana = 0; sana < Vihjerivejä && !r.Ratkaistu() && ikkuna.isVisible(); ++sana) {
        if (!r.Sana_olemassa(sana) || peli.Sana_ratkaistu(sana)) continue;
        // A cell of two words: a second click turns to the other one.
        for (int klikki = 0; klikki < 2 && peli.Nykyinen_sana() != sana; ++klikki)
            m.klikkaa(ikkuna.pohja, ikkuna.Ruudun_keskipiste(r.Ensimmäinen_ruutu(sana)));
        if (peli.Nykyinen_sana() == sana) kirjoita_sana(sana);
    }
    for (int sana = 0; sana < Vihjerivejä; ++sana) {
        if (!r.Sana_olemassa(sana) || peli.Sana_ratkaistu(sana)) continue;
        QString oikea, näkyvä;
        for (const Paikka p : r.Sanan_ruudut(sana)) {
            oikea += r(p).Oikea_kirjain;
            näkyvä += r(p).Näytetty_kirjain.isEmpty() ? QStringLiteral("_") : r(p).Näytetty_kirjain;
        }
        fprintf(stderr, "crossword: word %d unsolved: \"%s\" shows \"%s\"\n", sana,
                qPrintable(oikea), qPrintable(näkyvä));
    }
}

// Handles events until the condition holds (at most the time given, ms);
// nothing here is timed: it is the learner waiting.
template <class F> bool odota_kunnes(F&& ehto, int enintään) {
    QElapsedTimer t;
    t.start();
    while (!ehto() && t.elapsed() < enintään)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return ehto();
}

QPoint keskelle(const QWidget* w) {
    return {w->width() / 2, w->height() / 2};
}

// Where the middle of a gap-table entry stands in the text's viewport,
// read just before a click: the text moves as the learner works.
QPoint kentän_keskelle(gapfill::ui::FrmAukko& ikkuna, const gapfill::Aukkokenttä& k) {
    platform::RichTextView& tx = ikkuna.TXa_näkymä();
    const int p = std::clamp((k.Aukon_alku + k.Aukon_loppu) / 2, 0, tx.document().length());
    const QPoint t = tx.caretPoint(p) / platform::kTwipsPerPixel;
    return t + QPoint(1, tx.lineHeight(p) / platform::kTwipsPerPixel / 2);
}

// The gaps of the run in the learner's order.
std::vector<std::int16_t> aukot_järjestyksessä(const gapfill::Aukkoharjoitus& h) {
    std::vector<std::int16_t> aukot;
    for (std::size_t i = 1; i < h.AukkoJärjestys.size(); ++i)
        if (h.AukkoJärjestys[i] > 0) aukot.push_back(h.AukkoJärjestys[i]);
    return aukot;
}

QString oikea_vastaus(const gapfill::Aukkoharjoitus& h, int aukko) {
    const gapfill::Aukkotietue* t = h.Ladattu_aukkoharjoitus.Aukot.hae(aukko);
    const gapfill::Vastausrivi* v = t ? t->Vastaukset.hae(0) : nullptr;
    return v ? v->Vastausteksti : QString();
}

// Valinta1: the options stand in the text around each gap. The first group's
// wrong option is clicked and confirmed by Enter; then every gap's right
// option is clicked and confirmed, Left and Right stepping between options
// on the way.
void pelaa_tekstivalinnat(gapfill::ui::FrmAukko& ikkuna, Mittari& m) {
    using namespace gapfill;
    Aukkoharjoitus& h = ikkuna.Malli();
    platform::RichTextView& tx = ikkuna.TXa_näkymä();
    // The entry whose mark is the given one: "O#g" the gap, "V#g#i" an option.
    auto merkitty = [&](const QString& alku) -> const Aukkokenttä* {
        for (std::size_t k = 1; k < h.Aukkokentät.size(); ++k)
            if (h.Aukkokentät[k].Merkki.startsWith(alku) && h.Aukkokentät[k].Ratkaistu == 0)
                return &h.Aukkokentät[k];
        return nullptr;
    };
    bool ensimmäinen = true;
    for (int kierros = 0; kierros < 200 && h.Aukkoja_ratkaistu != -1; ++kierros) {
        int g = 0;
        for (const std::int16_t a : aukot_järjestyksessä(h))
            if (merkitty(QStringLiteral("O#%1").arg(a))) {
                g = a;
                break;
            }
        if (g == 0) break;
        if (ensimmäinen) {
            if (const Aukkokenttä* v = merkitty(QStringLiteral("V#%1#").arg(g))) {
                m.klikkaa(tx.viewport(), kentän_keskelle(ikkuna, *v));
                m.näppäin(&tx, Qt::Key_Return, QStringLiteral("\r"));
            }
            m.näppäin(&tx, Qt::Key_Right);
            m.näppäin(&tx, Qt::Key_Left);
            ensimmäinen = false;
        }
        const Aukkokenttä* o = merkitty(QStringLiteral("O#%1").arg(g));
        if (!o) continue;
        m.klikkaa(tx.viewport(), kentän_keskelle(ikkuna, *o));
        m.näppäin(&tx, Qt::Key_Return, QStringLiteral("\r"));
        if (merkitty(QStringLiteral("O#%1").arg(g))) break; // not taken: the script is lost
    }
}

// Valinta2: the options are labels of the side column. The first gap's
// wrong label is chosen by its letter key and committed by Enter; then the
// gaps' right labels are committed in turn by a click and a double click,
// by Up and Down and Enter, or by a letter key and Enter.
void pelaa_valintalaput(gapfill::ui::FrmAukko& ikkuna, Mittari& m) {
    using namespace gapfill;
    Aukkoharjoitus& h = ikkuna.Malli();
    platform::RichTextView& tx = ikkuna.TXa_näkymä();
    auto lappu = [&](int g, bool oikea) {
        const QString vastaus = oikea_vastaus(h, g);
        for (std::size_t i = 0; i < h.Lbl_YOVaihtoehto.size(); ++i) {
            const Valintalappu& l = h.Lbl_YOVaihtoehto[i];
            if (l.Aukko == g && l.Näkyvissä && l.Kuvateksti.mid(3).trimmed() == vastaus) {
                if (oikea) return int(i);
            } else if (l.Aukko == g && l.Näkyvissä && !oikea) {
                return int(i);
            }
        }
        return -1;
    };
    auto kirjaimella = [&](int i) {
        const QString t = h.Lbl_YOVaihtoehto[std::size_t(i)].Kuvateksti;
        if (!t.isEmpty()) m.merkki(&tx, t.at(0));
    };
    int n = 0;
    for (const std::int16_t g : aukot_järjestyksessä(h)) {
        const Aukkokenttä* a = &h.Aukkokentät.at(std::size_t(g));
        if (a->Ratkaistu != 0 || a->Poissa != 0) continue;
        if (h.AktiivinenAukko != g) {
            m.klikkaa(tx.viewport(), kentän_keskelle(ikkuna, *a));
        }
        if (n == 0) {
            if (const int v = lappu(g, false); v >= 0) {
                kirjaimella(v);
                m.näppäin(&tx, Qt::Key_Return, QStringLiteral("\r"));
            }
        }
        const int i = lappu(g, true);
        if (i < 0) break;
        QLabel* l = ikkuna.Lbl_YOVaihtoehto().at(std::size_t(i));
        switch (n++ % 3) {
        case 0:
            if (!l) return;
            m.klikkaa(l, keskelle(l));
            m.kaksoisklikkaa(l, keskelle(l));
            break;
        case 1:
            // Down and Up step through the gap's labels; the right one by its letter.
            m.näppäin(&tx, Qt::Key_Down);
            m.näppäin(&tx, Qt::Key_Up);
            kirjaimella(i);
            m.näppäin(&tx, Qt::Key_Return, QStringLiteral("\r"));
            break;
        default:
            kirjaimella(i);
            m.näppäin(&tx, Qt::Key_Return, QStringLiteral("\r"));
            break;
        }
    }
}

// Cloze2: the answers are words of the bank. A word no gap takes is dropped
// on the first gap (it goes back by itself); then each gap gets its word
// dragged onto it, or the word clicked (which activates its gap) and Enter,
// Up and Down stepping through the bank on the way. In the bank's second
// selection mode a word stays in the bank for every gap it fits and chooses
// no gap: each gap gets its word by a drag, by the word clicked and the gap
// double-clicked, or by the word clicked, the gap clicked and Enter.
void pelaa_sanapankki(gapfill::ui::FrmAukko& ikkuna, Mittari& m) {
    using namespace gapfill;
    Aukkoharjoitus& h = ikkuna.Malli();
    platform::RichTextView& tx = ikkuna.TXa_näkymä();
    const auto& osiot = h.Ladattu_aukkoharjoitus.Otsikko.Osiot;
    const bool jaetut = osiot.size() > 1 && platform::Val(osiot[1].Valintatila) == 1;
    auto sanalappu = [&](const QString& sana, bool oikea) -> QLabel* {
        for (std::size_t i = 1; i < h.SANA.size() && i < ikkuna.SANA().size(); ++i) {
            QLabel* l = ikkuna.SANA()[i];
            if (l && l->isVisible() && (h.SANA[i].Teksti.trimmed() == sana) == oikea) return l;
        }
        return nullptr;
    };
    // The bank is laid out a moment after the window shows; the learner waits for it.
    odota_kunnes(
        [&] {
            for (const auto& l : ikkuna.SANA())
                if (l && l->isVisible()) return true;
            return false;
        },
        3000);
    int n = 0;
    for (const std::int16_t g : aukot_järjestyksessä(h)) {
        const Aukkokenttä& a = h.Aukkokentät.at(std::size_t(g));
        if (a.Ratkaistu != 0 || a.Poissa != 0) continue;
        const QString sana = oikea_vastaus(h, g);
        if (n == 0) {
            if (QLabel* väärä = sanalappu(sana, false)) {
                m.raahaa(väärä, tx.viewport(), kentän_keskelle(ikkuna, a));
                // The learner sees it go back before the next try.
                odota_kunnes([&] { return h.Aukkokentät.at(std::size_t(g)).Kenttädata.isEmpty(); },
                             2000);
            }
            m.näppäin(&tx, Qt::Key_Down);
            m.näppäin(&tx, Qt::Key_Up);
        }
        QLabel* l = sanalappu(sana, true);
        if (!l) break;
        const auto aukko = [&] {
            return kentän_keskelle(ikkuna, h.Aukkokentät.at(std::size_t(g)));
        };
        if (jaetut) {
            switch (n++ % 3) {
            case 0:
                m.raahaa(l, tx.viewport(), aukko());
                break;
            case 1:
                m.klikkaa(l, keskelle(l));
                m.kaksoisklikkaa(tx.viewport(), aukko());
                break;
            default:
                m.klikkaa(l, keskelle(l));
                m.klikkaa(tx.viewport(), aukko());
                m.näppäin(&tx, Qt::Key_Return, QStringLiteral("\r"));
                break;
            }
        } else if (n++ % 2 == 0) {
            m.raahaa(l, tx.viewport(), aukko());
        } else {
            m.klikkaa(l, keskelle(l));
            m.näppäin(&tx, Qt::Key_Return, QStringLiteral("\r"));
        }
    }
}

// The typed subtypes: the shared typing script, then the keys a learner
// reaches for on the way: Tab to the next open gap and back, F2 into the
// active gap, and a click on the additional hint's link where there is one.
void pelaa_kirjoitus(gapfill::ui::FrmAukko& ikkuna, Mittari& m) {
    platform::RichTextView& tx = ikkuna.TXa_näkymä();
    m.näppäin(&tx, Qt::Key_Tab, QStringLiteral("\t"));
    m.näppäin(&tx, Qt::Key_Backtab, QString(), Qt::ShiftModifier);
    m.näppäin(&tx, Qt::Key_F2);
    const int linkki = tx.document().text().indexOf(QStringLiteral("Lisäohje"));
    if (linkki >= 0) {
        const QPoint p = tx.caretPoint(linkki + 3) / platform::kTwipsPerPixel;
        const QPoint kohta =
            p + QPoint(1, tx.lineHeight(linkki + 3) / platform::kTwipsPerPixel / 2);
        m.klikkaa(tx.viewport(), kohta); // opens the hint
        m.klikkaa(tx.viewport(), kohta); // and closes it
    }
    pelaa_aukot(ikkuna, m);
}

// Every gap subtype by its own way of answering.
void pelaa_aukkoharjoitus(gapfill::ui::FrmAukko& ikkuna, Mittari& m) {
    switch (ikkuna.Malli().AukkoTyyppi) {
    case gapfill::Valinta1:
        pelaa_tekstivalinnat(ikkuna, m);
        break;
    case gapfill::Valinta2:
        pelaa_valintalaput(ikkuna, m);
        break;
    case gapfill::Cloze2:
        pelaa_sanapankki(ikkuna, m);
        break;
    case gapfill::Cloze3:
        pelaa_aukot(ikkuna, m);
        break;
    default:
        pelaa_kirjoitus(ikkuna, m);
        break;
    }
}

// The dictation script: the speaker twice, a wrong answer checked and
// emptied, then every row typed and checked by Enter, which moves on.
void pelaa_sanelu(dictation::ui::FrmSanelu& ikkuna, Mittari& m) {
    const auto& Sanelukierros = ikkuna.Malli().Tiedot().Sanelukierros;
    // The boxes take keys once the window's focus timer has run.
    if (ikkuna.Rivejä() < 1 || !odota_kunnes([&] { return ikkuna.Teksti(0)->isEnabled(); }, 3000))
        return;
    const int n = ikkuna.Rivejä();
    {
        const int r = ikkuna.Nykyinen_rivi();
        QWidget* t = ikkuna.Teksti(r);
        if (QWidget* k = ikkuna.Kaiutin(r); k && k->isVisible()) {
            m.klikkaa(k, keskelle(k));
            m.klikkaa(k, keskelle(k));
        }
        QString väärä = Sanelukierros.at(std::size_t(r)).Oikea_teksti;
        for (qsizetype i = väärä.size() - 1; i >= 0; --i)
            if (väärä[i].isLetter()) {
                väärä.remove(i, 1);
                break;
            }
        m.kirjaimin(t, väärä);
        m.näppäin(t, Qt::Key_Return, QStringLiteral("\r"));
        m.näppäin(t, Qt::Key_End);
        for (int i = ikkuna.Teksti(r)->document().length(); i > 0; --i)
            m.näppäin(t, Qt::Key_Backspace);
    }
    for (int k = 0; k < 2 * n; ++k) {
        int ratkaistu = 0;
        for (int r = 0; r < n; ++r)
            ratkaistu += ikkuna.Ratkaistu(r) ? 1 : 0;
        if (ratkaistu == n) break;
        const int r = ikkuna.Nykyinen_rivi();
        if (r < 0 || r >= n || ikkuna.Ratkaistu(r)) break;
        QWidget* t = ikkuna.Teksti(r);
        m.kirjaimin(t, Sanelukierros.at(std::size_t(r)).Oikea_teksti);
        m.näppäin(t, Qt::Key_Return, QStringLiteral("\r"));
    }
}

bool sanelu_ratkaistu(const dictation::ui::FrmSanelu& ikkuna) {
    for (int r = 0; r < ikkuna.Rivejä(); ++r)
        if (!ikkuna.Ratkaistu(r)) return false;
    return ikkuna.Rivejä() > 0;
}

// The placement script: each task's answer row scrolled into view, every word
// dragged from the pool onto its place, Enter to check. In the first task a
// word is first dropped on the place before its own and checked.
void pelaa_sijoittelu(placement::ui::FrmSijoittelu& ikkuna, Mittari& m) {
    const placement::Sijoittelumalli& malli = ikkuna.Malli();
    const auto& Sijoittelutehtävät = malli.Tiedot.Sijoittelutehtävät;
    const int ylä = ikkuna.Palkkiruutu_otsikko().geometry().bottom();
    const int ala = ikkuna.Palkkiruutu_palkki().geometry().top();
    for (int t = 1; t <= malli.Tiedot.Tehtävien_määrä; ++t) {
        const auto& tt = Sijoittelutehtävät.at(std::size_t(t));
        QWidget* eka = ikkuna.Sananimike(malli.Vastausnimikkeen_indeksi(t, 1));
        if (!eka) return;
        QScrollBar* vieritys = ikkuna.Vierityspalkki();
        auto näkyvissä = [&] {
            const QRect r(eka->mapTo(&ikkuna, QPoint(0, 0)), eka->size());
            return r.top() >= ylä && r.bottom() < ala;
        };
        for (int v = vieritys->value(); !näkyvissä() && v <= vieritys->maximum(); ++v)
            m.muu(QStringLiteral("scroll"), [&] { vieritys->setValue(v); });
        // The entry whose word belongs at answer position i.
        auto oikea = [&](int i) {
            for (int j = 1; j <= tt.Sanamäärä; ++j) {
                const auto& w = tt.Sanat.at(std::size_t(j));
                if (w.Paikka == i && w.Siirrettävä == -1) return j;
            }
            return 0;
        };
        auto pudota = [&](int p, int i) {
            QWidget* allas = ikkuna.Sananimike(tt.Sanat.at(std::size_t(p)).Sananimike);
            QWidget* paikka = ikkuna.Sananimike(malli.Vastausnimikkeen_indeksi(t, i));
            if (allas && paikka && allas->isVisible()) m.raahaa(allas, paikka, keskelle(paikka));
        };
        if (t == 1 && tt.Sanamäärä >= 2 && oikea(1) && oikea(2)) {
            pudota(oikea(2), 1);
            m.näppäin(&ikkuna, Qt::Key_Return, QStringLiteral("\r"));
        }
        for (int i = 1; i <= tt.Sanamäärä; ++i)
            if (const int p = oikea(i)) pudota(p, i);
        m.näppäin(&ikkuna, Qt::Key_Return, QStringLiteral("\r"));
    }
}

bool sijoittelu_ratkaistu(placement::ui::FrmSijoittelu& ikkuna) {
    const placement::Sijoittelutiedot& tiedot = ikkuna.Malli().Tiedot;
    for (int t = 1; t <= tiedot.Tehtävien_määrä; ++t)
        if (tiedot.Sijoittelutehtävät.at(std::size_t(t)).Ratkaistu != -1) return false;
    return tiedot.Tehtävien_määrä > 0;
}

// The matching script: a wrong pair first, then each sentence's word paired
// with it by a drag, by a click and a double click, or by two clicks and Enter.
void pelaa_yhdistely(matching::ui::FrmYhdistely& ikkuna, Mittari& m) {
    const matching::Yhdistelypeli& peli = ikkuna.Peli();
    const int n = peli.Määrä();
    auto sana_lauseelle = [&](int s) {
        const QString oikea =
            peli.Tiedot.Yhdistelykohdat.at(std::size_t(s)).Aukkosanat.trimmed().toLower();
        for (int j = 1; j <= n; ++j)
            if (!peli.Sana_oikein(j) && peli.Sanan_teksti(j).toLower() == oikea) return j;
        return 0;
    };
    for (int s = 1; s <= n; ++s) {
        const int j = sana_lauseelle(s);
        if (j == 0) continue;
        QWidget* sana = ikkuna.lblSana(j);
        QWidget* lause = ikkuna.lblLause(s);
        if (s == 1 && n >= 2) {
            // The word double-clicked on another sentence, then dragged onto its own.
            m.klikkaa(sana, keskelle(sana));
            m.kaksoisklikkaa(ikkuna.lblLause(2), keskelle(ikkuna.lblLause(2)));
            m.raahaa(sana, lause, keskelle(lause));
        } else if (s % 2 == 0) {
            m.klikkaa(sana, keskelle(sana));
            m.kaksoisklikkaa(lause, keskelle(lause));
        } else {
            m.klikkaa(lause, keskelle(lause));
            m.klikkaa(sana, keskelle(sana));
            m.näppäin(&ikkuna, Qt::Key_Return, QStringLiteral("\r"));
        }
    }
}

bool yhdistely_ratkaistu(const matching::ui::FrmYhdistely& ikkuna) {
    const matching::Yhdistelypeli& peli = ikkuna.Peli();
    for (int s = 1; s <= peli.Määrä(); ++s)
        if (!peli.Lause_oikein(s)) return false;
    return peli.Määrä() > 0;
}

// The hit game's script: reading mode chosen once the selector takes clicks;
// then, while the program's timer moves the pictures, a word label chosen, a
// wrong picture clicked once, and the picture of the asked word clicked as
// soon as one stands wholly on the strip, until the round is over.
void pelaa_osuma(matching::ui::FrmOsuma& ikkuna, Mittari& m) {
    matching::Osumapeli& peli = ikkuna.Peli();
    if (QWidget* valitsin = ikkuna.Valitsin(); valitsin && valitsin->isVisible()) {
        QWidget* lukeminen = ikkuna.Tyyppinappi(1);
        if (!odota_kunnes([&] { return lukeminen->isEnabled(); }, 3000)) return;
        m.klikkaa(lukeminen, keskelle(lukeminen));
    }
    QWidget* nauha = ikkuna.Pohja();
    // A picture that can be clicked: shown, enabled and wholly on the strip.
    auto näkyvä = [&](int i) {
        QWidget* k = ikkuna.Kuva(i);
        if (!k || !k->isVisible() || !peli.P2.at(std::size_t(i)).Enabled) return false;
        const QRect r(k->mapTo(nauha, QPoint(0, 0)), k->size());
        return nauha->rect().adjusted(8, 0, -8, 0).contains(r);
    };
    auto etsi = [&](bool oikea) {
        const QString tag = peli.L1.at(std::size_t(peli.Valittu_laatikko)).Tag;
        for (int i = 0; i < peli.Kuvia_rivissä; ++i)
            if (näkyvä(i) && (peli.P2.at(std::size_t(i)).Tag == tag) == oikea) return i;
        return -1;
    };
    bool väärä_klikattu = false;
    bool sana_valittu = false;
    for (int kierros = 0; kierros < 200 && !peli.Kierros_valmis() && ikkuna.isVisible();
         ++kierros) {
        if (!sana_valittu) {
            // The learner chooses the word to look for by its label.
            for (int i = 0; i < peli.Tekstilaatikoita; ++i) {
                QWidget* l = ikkuna.Sana(i);
                const auto& t = peli.L1.at(std::size_t(i));
                if (l && l->isVisible() && t.Enabled && t.Tag != QStringLiteral("-1") &&
                    i != peli.Valittu_laatikko) {
                    m.klikkaa(l, keskelle(l));
                    break;
                }
            }
            sana_valittu = true;
        }
        if (!väärä_klikattu) {
            int i = -1;
            odota_kunnes([&] { return (i = etsi(false)) >= 0; }, 2000);
            if (i >= 0) m.klikkaa(ikkuna.Kuva(i), keskelle(ikkuna.Kuva(i)));
            väärä_klikattu = true;
        }
        int i = -1;
        if (!odota_kunnes([&] { return peli.Kierros_valmis() || (i = etsi(true)) >= 0; }, 5000) ||
            i < 0)
            break;
        m.klikkaa(ikkuna.Kuva(i), keskelle(ikkuna.Kuva(i)));
    }
}

// The rule viewer takes no keys: its switches are clicked on and off, and
// its play button pressed twice.
void pelaa_sääntö(help::ui::FrmSaanto& ikkuna, Mittari& m) {
    for (QLabel* kytkin :
         {ikkuna.Lbl_DiaRasti, ikkuna.Lbl_TaustameluRasti, ikkuna.Lbl_AaniraitaRasti,
          ikkuna.Lbl_DiaShow, ikkuna.Lbl_Taustamelu, ikkuna.Lbl_Aaniraita})
        if (kytkin && kytkin->isVisible()) {
            m.klikkaa(kytkin, keskelle(kytkin));
            m.klikkaa(kytkin, keskelle(kytkin));
        }
    if (QLabel* play = ikkuna.Lbl_Play; play && play->isVisible()) {
        m.klikkaa(play, keskelle(play));
        m.klikkaa(play, keskelle(play));
    }
}

// The dictionary: words of its own lists, chosen by a seeded shuffle, typed
// letter by letter into the German box (the first letter into a fresh
// window included) and erased by Backspace; the list stepped by Down and
// Up; Finnish words typed into the Finnish box; a row clicked and a row
// double-clicked.
void pelaa_sanakirja(dictionary::ui::FrmSanakirja& ikkuna, Mittari& m) {
    auto sanat = [](QListWidget* lista) {
        QStringList t;
        for (int i = 0; i < lista->count(); ++i)
            if (const QString s = lista->item(i)->text().trimmed(); !s.isEmpty()) t << s;
        return t;
    };
    std::mt19937 sekoitus(36);
    QStringList saksa = sanat(ikkuna.Lista_englanti);
    QStringList suomi = sanat(ikkuna.Lista_suomi);
    std::shuffle(saksa.begin(), saksa.end(), sekoitus);
    std::shuffle(suomi.begin(), suomi.end(), sekoitus);
    if (saksa.isEmpty()) saksa = {QStringLiteral("Abend"), QStringLiteral("Straße")};
    if (suomi.isEmpty()) suomi = {QStringLiteral("ilta"), QStringLiteral("työ")};
    auto kirjoita_ja_pyyhi = [&](QLineEdit* ruutu, const QString& sana) {
        m.kirjaimin(ruutu, sana);
        m.näppäin(ruutu, Qt::Key_Down);
        m.näppäin(ruutu, Qt::Key_Down);
        m.näppäin(ruutu, Qt::Key_Up);
        for (int i = int(ruutu->text().size()); i > 0; --i)
            m.näppäin(ruutu, Qt::Key_Backspace);
    };
    for (int i = 0; i < 3 && i < saksa.size(); ++i)
        kirjoita_ja_pyyhi(ikkuna.Englantilainen_teksti, saksa[i]);
    m.klikkaa(ikkuna.Suomalainen_teksti, keskelle(ikkuna.Suomalainen_teksti));
    for (int i = 0; i < 3 && i < suomi.size(); ++i)
        kirjoita_ja_pyyhi(ikkuna.Suomalainen_teksti, suomi[i]);
    m.kirjaimin(ikkuna.Suomalainen_teksti, suomi.first());
    QListWidget* lista = ikkuna.Lista_suomi;
    if (lista->count() > 1) {
        const QRect r1 = lista->visualItemRect(lista->item(1));
        m.klikkaa(lista->viewport(), r1.center());
        const QRect r0 = lista->visualItemRect(lista->item(0));
        m.kaksoisklikkaa(lista->viewport(), r0.center());
    }
}

// Answers Cancel where a question offers it, as a learner without the
// course disc does when asked to put it in; Ok to anything else.
struct Ilman_levyä : platform::MessageService {
    platform::MsgResult show(const QString&, const QString&, platform::MsgButtons napit,
                             platform::MsgIcon) override {
        return napit == platform::MsgButtons::OkCancel ? platform::MsgResult::Cancel
                                                       : platform::MsgResult::Ok;
    }
};

// Opens the exercise from the main menu, replays the script in its window and
// leaves by the bar's back button; every iteration opens it afresh.
void BM_Nappaimet(benchmark::State& state) {
    // 0: the dictionary, opened from the bar of gap exercise 9.
    const bool sanakirja = state.range(0) == 0;
    const int numero = sanakirja ? 9 : int(state.range(0));
    const QtMessageHandler aiempi = qInstallMessageHandler(vaiti);
    Ohjelma ohjelma;
    menu::ui::FrmPaavalikko* valikko = harjoituksen_kohdalle(ohjelma, numero);
    // Without the course disc the learner cancels the question for it.
    Ilman_levyä ilman_levyä;
    if (numero == 17) platform::setMessageService(&ilman_levyä);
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
        // Times the script of a window shown by the program.
        auto pelaa = [&](QWidget& ikkuna) {
            if (!vahti().odota(&ikkuna)) return;
            asettunut(ikkuna);
            Mittari m(ikkuna);
            if (auto* a = dynamic_cast<gapfill::ui::FrmAukko*>(&ikkuna)) {
                pelaa_aukkoharjoitus(*a, m);
                ratkaistu = a->Malli().Aukkoja_ratkaistu == -1 ? 1.0 : 0.0;
                if (numero == 13) {
                    aukkojen_tapahtumat = m.tapahtumat;
                    aukkoikkunan_koko = ikkuna.size();
                }
            } else if (auto* r = dynamic_cast<crossword::ui::FrmIsoristikko*>(&ikkuna)) {
                pelaa_ristikko(*r, m);
                ratkaistu = r->Peli().Ruudukko().Ratkaistu() ? 1.0 : 0.0;
            } else if (auto* d = dynamic_cast<dictation::ui::FrmSanelu*>(&ikkuna)) {
                pelaa_sanelu(*d, m);
                ratkaistu = sanelu_ratkaistu(*d) ? 1.0 : 0.0;
            } else if (auto* p = dynamic_cast<placement::ui::FrmSijoittelu*>(&ikkuna)) {
                pelaa_sijoittelu(*p, m);
                ratkaistu = sijoittelu_ratkaistu(*p) ? 1.0 : 0.0;
            } else if (auto* y = dynamic_cast<matching::ui::FrmYhdistely*>(&ikkuna)) {
                pelaa_yhdistely(*y, m);
                ratkaistu = yhdistely_ratkaistu(*y) ? 1.0 : 0.0;
            } else if (auto* o = dynamic_cast<matching::ui::FrmOsuma*>(&ikkuna)) {
                pelaa_osuma(*o, m);
                ratkaistu = o->Peli().Kierros_valmis() ? 1.0 : 0.0;
            } else if (auto* s = dynamic_cast<help::ui::FrmSaanto*>(&ikkuna)) {
                pelaa_sääntö(*s, m);
                ratkaistu = 1.0;
            } else if (auto* k = dynamic_cast<dictionary::ui::FrmSanakirja*>(&ikkuna)) {
                pelaa_sanakirja(*k, m);
                ratkaistu = 1.0;
            }
            m.kerro_hitaat(QStringLiteral("%1 run %2")
                               .arg(QString::fromLatin1(ikkuna.metaObject()->className()))
                               .arg(kerta));
            pelattu = !m.ajat.empty();
            for (double t : m.ajat)
                kesto += t;
            ajat.insert(ajat.end(), m.ajat.begin(), m.ajat.end());
            piirretyt += m.piirretyt;
            const QString luokka = QString::fromLatin1(ikkuna.metaObject()->className());
            if (!nimi.split(u'+').contains(luokka)) nimi += (nimi.isEmpty() ? "" : "+") + luokka;
            if (m.suurin() > pahin) {
                pahin = m.suurin();
                hitain = QStringLiteral("run %1, ").arg(kerta) + m.hitain();
            }
        };
        ohjelma.ajuri.teko = [&](QWidget& ikkuna) {
            if (numero == 17) {
                // The rule viewer opens by itself over its exercise: it is
                // played first, then the exercise's gaps.
                ohjelma.ajuri.teko = [&](QWidget& s) {
                    pelaa(s);
                    if (s.isVisible()) s.close();
                };
                if (vahti().odota(&ikkuna)) asettunut(ikkuna);
                ohjelma.ajuri.teko = nullptr;
                pelaa(ikkuna);
            } else if (sanakirja) {
                // The dictionary opened from the exercise's bar is the window timed.
                if (!vahti().odota(&ikkuna)) return;
                asettunut(ikkuna);
                ohjelma.ajuri.teko = [&](QWidget& s) {
                    pelaa(s);
                    if (s.isVisible()) s.close();
                };
                klikkaa_palkin_nappia(ikkuna, menu::Sanakirja);
                ohjelma.ajuri.teko = nullptr;
            } else {
                pelaa(ikkuna);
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
    ->Arg(4)
    ->Arg(5)
    ->Arg(6)
    ->Arg(8)
    ->Arg(1)
    ->Arg(2)
    ->Arg(7)
    ->Arg(9)
    ->Arg(10)
    ->Arg(11)
    ->Arg(12)
    ->Arg(14)
    ->Arg(15)
    ->Arg(16)
    ->Arg(18)
    ->Arg(19)
    ->Arg(20)
    ->Arg(21)
    ->Arg(22)
    ->Arg(17)
    ->Arg(0)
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
            if (!t.muu.isEmpty()) continue;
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
