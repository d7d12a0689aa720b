// The login and the way on from it, as whole processes on the X display (run
// under xvfb-run), each beside its floor from the same run and with resident
// memory beside every time:
// - BM_MuistiKirjautumisessa: resident memory once the login window is drawn,
//   and the most of it over the 3 s after, before any Enter, against the fair
//   floor of the login window (bench_tyhja_qt --reilu);
// - BM_EnterValikkoon/<ms>: the Enter pressed ms after the login is drawn,
//   until the main menu is mapped and drawn, against the floor's Enter to its
//   menu-like window (bench_tyhja_qt --valikko);
// - BM_HarjoitusTuoreena/<n>: a fresh process, the demo learner logged in as
//   soon as the login shows, Enter on exercise n's row as soon as the menu
//   stands, until the exercise window has settled (this program as a child
//   of itself, in process with the workbook); floor: a fresh process whose
//   menu-sized window opens a second one at its Enter, settled alike;
// - BM_KaikkiHarjoitukset: a fresh process opens and leaves every exercise of
//   the demo course once; resident memory at the end.
#include "ikkunat_yhteiset.h"
#include "muisti.h"

#include "builder/builder.h"
#include "ohjelma/kaynnistys.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <benchmark/benchmark.h>

// Xlib's macros come after every Qt header.
#include "x_ikkunat.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using penkki::Ajat;
using penkki::kValikon_otsikko;
using penkki::Käynnistystapa;
using penkki::Käynnistäjä;
using penkki::mediaani;
using penkki::odota_ikkunaa;
using penkki::otsikkorivi;
using penkki::suurin;
using penkki::valikon_kuva;
using penkki::valikon_rivi;

// ---- Memory ----

// Resident memory of a process in megabytes (its status file), -1 once it has gone.
double rss_mt(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& rivi : f.readAll().split('\n'))
        if (rivi.startsWith("VmRSS:"))
            return rivi.mid(6).trimmed().split(' ').at(0).toDouble() / 1024;
    return -1;
}

// The process's own anonymous resident memory (its heap and pictures, no
// library pages), in megabytes.
double oma_anon_mt() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& rivi : f.readAll().split('\n'))
        if (rivi.startsWith("RssAnon:"))
            return rivi.mid(8).trimmed().split(' ').at(0).toDouble() / 1024;
    return -1;
}

// A clean copy of the demo installation: its learners written by the
// course's builder, not copied from a folder a program run writes into.
class Asennus {
  public:
    QTemporaryDir kansio;
    Asennus() {
        const QString mistä = QStringLiteral(OPSARO_INSTALL_DIR);
        for (const char* osa : {"Data", "Kuvat", "Tehtavat", "Aanet", "Saanto"})
            if (QFileInfo::exists(mistä + u'/' + QLatin1String(osa)))
                penkki::kopioi(mistä + u'/' + QLatin1String(osa), polku(QLatin1String(osa)));
        for (const char* ini : {"VelmoSO.ini", "Extra.ini"})
            QFile::copy(mistä + u'/' + QLatin1String(ini), polku(QLatin1String(ini)));
        QDir().mkpath(polku(QStringLiteral("Oppilaat")));
        const QString lähde = QStringLiteral(OPSARO_DEMO_DIR "/");
        const QJsonObject luettelo =
            builder::readJsonObject(lähde + QStringLiteral("rakenna.json"));
        for (const QJsonValue& v : luettelo.value(QStringLiteral("files")).toArray())
            if (v.toObject().value(QStringLiteral("kind")).toString() == QStringLiteral("learner"))
                builder::writers().at(QStringLiteral("learner"))(
                    builder::Context{lähde, kansio.path() + u'/', v.toObject()});
    }
    QString polku(const QString& nimi) const { return kansio.path() + u'/' + nimi; }
    QString ini() const { return QStringLiteral("/INI:") + polku(QStringLiteral("VelmoSO.ini")); }
    // The marks a killed run left beside the learners' records go.
    void poista_merkit() const {
        QDirIterator it(polku(QStringLiteral("Oppilaat")), {QStringLiteral("*.lukko")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            QFile::remove(it.next());
    }
};

// The program on the clean installation, or its floor with the arguments
// given, the marks of the run before gone.
std::unique_ptr<QProcess> käynnistä_vuorossa(Käynnistäjä& k, const Asennus& asennus, bool lattia,
                                             const QStringList& lattian_argumentit,
                                             QElapsedTimer& kello) {
    asennus.poista_merkit();
    return lattia ? k.käynnistä(QStringLiteral(OPSARO_BARE_QT), lattian_argumentit, kello)
                  : k.käynnistä(QStringLiteral(OPSARO_PROGRAM), {asennus.ini()}, kello);
}

// Resident memory once the window is drawn, and the most of it over the
// time after, sampled every 10 ms.
struct Muisti {
    double piirrettäessä = -1;
    double suurin = -1;
};

Muisti seuraa_muistia(QProcess& p, int ms) {
    Muisti m;
    m.piirrettäessä = rss_mt(p.processId());
    m.suurin = m.piirrettäessä;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms && p.state() != QProcess::NotRunning) {
        QThread::msleep(10);
        m.suurin = std::max(m.suurin, rss_mt(p.processId()));
    }
    return m;
}

void BM_MuistiKirjautumisessa(benchmark::State& state) {
    Käynnistäjä k(Käynnistystapa{.lukot_muistiin = false, .odota_käynnistystä = true});
    if (!k.näyttö) {
        state.SkipWithError("no X display: run under xvfb-run");
        return;
    }
    Asennus asennus;
    std::vector<double> ohjelma_piirretty, lattia_piirretty, ohjelma_rss, lattia_rss,
        ohjelma_huippu, lattia_huippu;
    int kierros = 0;
    for (auto _ : state) {
        for (int vuoro = 0; vuoro < 2; ++vuoro) {
            const bool lattia = (vuoro + kierros) % 2 == 1;
            QElapsedTimer kello;
            auto p = käynnistä_vuorossa(k, asennus, lattia, {QStringLiteral("--reilu")}, kello);
            const Ajat a = odota_ikkunaa(k.näyttö, *p, "Opsaro", otsikkorivi, kello);
            if (a.onnistui()) {
                const Muisti m = seuraa_muistia(*p, 3000);
                (lattia ? lattia_piirretty : ohjelma_piirretty).push_back(a.piirretty_ms);
                (lattia ? lattia_rss : ohjelma_rss).push_back(m.piirrettäessä);
                (lattia ? lattia_huippu : ohjelma_huippu).push_back(m.suurin);
                if (!lattia) state.SetIterationTime(a.piirretty_ms / 1e3);
            }
            Käynnistäjä::lopeta(*p);
        }
        ++kierros;
    }
    auto& c = state.counters;
    c["drawn_ms"] = mediaani(ohjelma_piirretty);
    c["floor_drawn_ms"] = mediaani(lattia_piirretty);
    c["rss_login_mb"] = mediaani(ohjelma_rss);
    c["rss_login_max_mb"] = suurin(ohjelma_rss);
    c["floor_rss_mb"] = mediaani(lattia_rss);
    c["rss_before_enter_max_mb"] = suurin(ohjelma_huippu);
    c["floor_rss_max_mb"] = suurin(lattia_huippu);
    if (!lattia_rss.empty() && mediaani(lattia_rss) > 0) {
        c["ratio_rss_login"] = suurin(ohjelma_rss) / mediaani(lattia_rss);
        c["ratio_rss_before_enter"] = suurin(ohjelma_huippu) / mediaani(lattia_huippu);
    }
    if (ohjelma_rss.empty()) state.SkipWithError("the login window was not drawn");
}
BENCHMARK(BM_MuistiKirjautumisessa)->Iterations(6)->UseManualTime()->Unit(benchmark::kMillisecond);

// Enter at the login window, the given time after it is drawn, until the
// main menu is mapped and drawn: pressed and released in the name box
// through the X server, the boxes left empty for the default learner.
void BM_EnterValikkoon(benchmark::State& state) {
    const int viive = int(state.range(0));
    Käynnistäjä k(Käynnistystapa{.lukot_muistiin = false, .odota_käynnistystä = true});
    if (!k.näyttö) {
        state.SkipWithError("no X display: run under xvfb-run");
        return;
    }
    Asennus asennus;
    const KeyCode enter = XKeysymToKeycode(k.näyttö, XK_Return);
    QTemporaryDir kansio;
    const QString kuva = valikon_kuva(kansio, k.näyttö);
    std::vector<double> ohjelma_kartalla, ohjelma_piirretty, lattia_kartalla, lattia_piirretty,
        ohjelma_rss, lattia_rss;
    int kierros = 0, epäonnistui = 0;
    for (auto _ : state) {
        for (int vuoro = 0; vuoro < 2; ++vuoro) {
            const bool lattia = (vuoro + kierros) % 2 == 1;
            QElapsedTimer kello;
            auto p =
                käynnistä_vuorossa(k, asennus, lattia, {QStringLiteral("--valikko"), kuva}, kello);
            const Ajat kirjautuminen = odota_ikkunaa(k.näyttö, *p, "Opsaro", otsikkorivi, kello);
            Ajat a;
            if (kirjautuminen.onnistui()) {
                XSetInputFocus(k.näyttö, kirjautuminen.ikkuna, RevertToParent, CurrentTime);
                XSync(k.näyttö, False);
                const double odota =
                    viive - (double(kello.nsecsElapsed()) / 1e6 - kirjautuminen.piirretty_ms);
                if (odota > 0) QThread::usleep((unsigned long)(odota * 1000));
                // The menu is drawn once its strip no longer shows the login.
                const std::vector<unsigned long> ennen =
                    penkki::näytön_kaista(k.näyttö, valikon_rivi);
                kello.start();
                XTestFakeKeyEvent(k.näyttö, enter, True, CurrentTime);
                XTestFakeKeyEvent(k.näyttö, enter, False, CurrentTime);
                XFlush(k.näyttö);
                a = odota_ikkunaa(k.näyttö, *p, kValikon_otsikko, valikon_rivi, kello, &ennen);
            }
            if (a.onnistui()) {
                (lattia ? lattia_kartalla : ohjelma_kartalla).push_back(a.kartalla_ms);
                (lattia ? lattia_piirretty : ohjelma_piirretty).push_back(a.piirretty_ms);
                (lattia ? lattia_rss : ohjelma_rss).push_back(rss_mt(p->processId()));
                if (!lattia) state.SetIterationTime(a.piirretty_ms / 1e3);
            } else {
                ++epäonnistui;
            }
            Käynnistäjä::lopeta(*p);
        }
        ++kierros;
    }
    auto& c = state.counters;
    c["map_ms"] = mediaani(ohjelma_kartalla);
    c["drawn_ms"] = mediaani(ohjelma_piirretty);
    c["drawn_max_ms"] = suurin(ohjelma_piirretty);
    c["floor_map_ms"] = mediaani(lattia_kartalla);
    c["floor_drawn_ms"] = mediaani(lattia_piirretty);
    c["floor_drawn_max_ms"] = suurin(lattia_piirretty);
    if (!lattia_piirretty.empty()) {
        c["ratio_map"] = mediaani(ohjelma_kartalla) / mediaani(lattia_kartalla);
        c["ratio_drawn"] = mediaani(ohjelma_piirretty) / mediaani(lattia_piirretty);
    }
    c["rss_menu_mb"] = mediaani(ohjelma_rss);
    c["floor_rss_mb"] = mediaani(lattia_rss);
    c["failed"] = epäonnistui;
    if (ohjelma_piirretty.empty()) state.SkipWithError("no round reached the menu drawn");
}
BENCHMARK(BM_EnterValikkoon)
    ->ArgName("ms")
    ->Arg(150)
    ->Arg(1500)
    ->Iterations(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// ---- Fresh processes that open exercise windows (this program as its own child) ----

// What a child wrote: "<key> <value>" lines.
std::map<std::string, double> lue_tuloste(QProcess& p, int enintään_ms) {
    std::map<std::string, double> arvot;
    if (!p.waitForFinished(enintään_ms)) Käynnistäjä::lopeta(p);
    for (const QByteArray& rivi : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> osat = rivi.trimmed().split(' ');
        if (osat.size() == 2) arvot[osat[0].toStdString()] = osat[1].toDouble();
    }
    return arvot;
}

QString tämä_ohjelma() {
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

// Exercise n's window opened from a fresh process, program and floor in
// turn. Counters: the settled time (median and worst), the first paint, the
// floor's, and resident memory at the settling.
void BM_HarjoitusTuoreena(benchmark::State& state) {
    const int numero = int(state.range(0));
    Käynnistäjä k(Käynnistystapa{.lukot_muistiin = false, .odota_käynnistystä = true});
    if (!k.näyttö) {
        state.SkipWithError("no X display: run under xvfb-run");
        return;
    }
    Asennus asennus;
    std::vector<double> asettui, piirtyi, lattia_asettui, lattia_piirtyi, rss, lattia_rss;
    int epäonnistui = 0;
    for (auto _ : state) {
        QElapsedTimer kello;
        asennus.poista_merkit();
        auto p = k.käynnistä(
            tämä_ohjelma(), {QStringLiteral("--harjoitus"), QString::number(numero), asennus.ini()},
            kello, true);
        auto tulos = lue_tuloste(*p, 60000);
        auto l = k.käynnistä(tämä_ohjelma(), {QStringLiteral("--lattia")}, kello, true);
        auto lattia = lue_tuloste(*l, 30000);
        if (!tulos.count("settled_ms") || !lattia.count("settled_ms")) {
            ++epäonnistui;
            continue;
        }
        asettui.push_back(tulos["settled_ms"]);
        piirtyi.push_back(tulos["drawn_ms"]);
        rss.push_back(tulos["rss_mb"]);
        lattia_asettui.push_back(lattia["settled_ms"]);
        lattia_piirtyi.push_back(lattia["drawn_ms"]);
        lattia_rss.push_back(lattia["rss_mb"]);
        state.SetIterationTime(tulos["settled_ms"] / 1e3);
    }
    auto& c = state.counters;
    c["drawn_ms"] = mediaani(piirtyi);
    c["settled_ms"] = mediaani(asettui);
    c["settled_max_ms"] = suurin(asettui);
    c["floor_drawn_ms"] = mediaani(lattia_piirtyi);
    c["floor_settled_ms"] = mediaani(lattia_asettui);
    c["floor_settled_max_ms"] = suurin(lattia_asettui);
    c["rss_mb"] = mediaani(rss);
    c["floor_rss_mb"] = mediaani(lattia_rss);
    c["failed"] = epäonnistui;
    if (asettui.empty()) state.SkipWithError("no exercise window settled");
}
BENCHMARK(BM_HarjoitusTuoreena)
    ->ArgName("harjoitus")
    ->DenseRange(1, 22)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Every exercise opened and left once in one fresh process; resident memory
// at the end, beside the floor's fresh process.
void BM_KaikkiHarjoitukset(benchmark::State& state) {
    Käynnistäjä k(Käynnistystapa{.lukot_muistiin = false, .odota_käynnistystä = true});
    if (!k.näyttö) {
        state.SkipWithError("no X display: run under xvfb-run");
        return;
    }
    Asennus asennus;
    std::vector<double> rss, huippu, anon, lattia_rss;
    for (auto _ : state) {
        QElapsedTimer kello;
        asennus.poista_merkit();
        auto p =
            k.käynnistä(tämä_ohjelma(), {QStringLiteral("--kaikki"), asennus.ini()}, kello, true);
        auto tulos = lue_tuloste(*p, 300000);
        const double kesto_s = double(kello.nsecsElapsed()) / 1e9;
        auto l = k.käynnistä(tämä_ohjelma(), {QStringLiteral("--lattia")}, kello, true);
        auto lattia = lue_tuloste(*l, 30000);
        if (!tulos.count("rss_mb")) {
            state.SkipWithError("the walk through the exercises did not end");
            break;
        }
        rss.push_back(tulos["rss_mb"]);
        huippu.push_back(tulos["rss_max_mb"]);
        anon.push_back(tulos["rss_anon_mb"]);
        lattia_rss.push_back(lattia["rss_mb"]);
        state.SetIterationTime(kesto_s);
    }
    state.counters["rss_after_all_mb"] = suurin(rss);
    state.counters["rss_max_mb"] = suurin(huippu);
    state.counters["rss_anon_mb"] = suurin(anon);
    state.counters["floor_rss_mb"] = mediaani(lattia_rss);
}
BENCHMARK(BM_KaikkiHarjoitukset)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- The child's side ----

// Records when a top-level window was first painted.
class Ensimmäinen_piirto : public QObject {
  public:
    QPointer<QWidget> odotettu;
    qint64 piirretty_ns = -1;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && odotettu && piirretty_ns < 0 && o->isWidgetType() &&
            static_cast<QWidget*>(o)->window() == odotettu)
            piirretty_ns = penkki::vahti().kello.nsecsElapsed();
        return false;
    }
};

void tulosta(const char* avain, double arvo) {
    std::printf("%s %.3f\n", avain, arvo);
    std::fflush(stdout);
}

// The workbook as a learner meets it: logs in as soon as the login window
// shows, goes to each exercise's row as soon as the menu stands and presses
// Enter there; each window settled is left by the bar's back button.
void aja_harjoitukset(const std::vector<int>& numerot, bool kaikki) {
    using namespace penkki;
    auto* kirjautuminen = users::Kirjautumisikkunan_toteutus().ikkuna();
    if (!kirjautuminen || !vahti().odota(kirjautuminen)) std::_Exit(2);
    kirjoita(kirjautuminen->txtNimi, QStringLiteral("Demo"));
    kirjautuminen->txtSalasana->setFocus();
    kirjoita(kirjautuminen->txtSalasana, QStringLiteral("demo"));
    // The password is checked on a worker; its answer comes as an event.
    startup::Konteksti().Taustatyöt.waitForDone();
    QCoreApplication::processEvents();
    kirjautuminen->napit[users::Nappi_OK]->command();
    auto* valikko = menu::ui::Valikkoikkunoiden_tila().Päävalikon_toteutus.Ikkuna();
    if (!valikko || !vahti().odota(valikko)) std::_Exit(3);
    // The process ends inside this function: these live until then.
    Ajuri ajuri;
    exercise::ui::Aseta_modaaliajuri(&ajuri);
    Ilman_kurssilevyä ilman_levyä;
    platform::setMessageService(&ilman_levyä);
    platform::Aseta_ajastintausta(&tikit());
    double huippu = penkki::resident_mb();
    for (const int numero : numerot) {
        if (!valitse_harjoitus(*valikko, numero)) std::_Exit(4);
        QElapsedTimer kello;
        bool avattu = false;
        ajuri.teko = [&](QWidget& ikkuna) {
            avattu = vahti().odota(&ikkuna);
            const double piirretty = double(kello.nsecsElapsed()) / 1e6;
            const double asettui = asettumiseen_ms(ikkuna, kello);
            huippu = std::max(huippu, penkki::resident_mb());
            if (!kaikki) {
                tulosta("drawn_ms", piirretty);
                tulosta("settled_ms", asettui);
                tulosta("rss_mb", penkki::resident_mb());
                std::_Exit(0);
            }
            klikkaa_palkin_nappia(ikkuna, menu::Palaa);
            if (ikkuna.isVisible()) ikkuna.close();
        };
        kello.start();
        näppäin(valikko, Qt::Key_Return, QStringLiteral("\r"));
        if (!avattu) std::_Exit(5);
        käsittele_kunnes([] { return false; }, 50);
    }
    // What the menu keeps after the walk, its own work after it done too.
    käsittele_kunnes([] { return false; }, 1000);
    tulosta("rss_mb", penkki::resident_mb());
    tulosta("rss_anon_mb", oma_anon_mt());
    tulosta("rss_max_mb", std::max(huippu, penkki::resident_mb()));
    std::_Exit(0);
}

// The floor's fresh process: a menu-sized window, then at once a second one
// as the exercise window, settled alike.
int aja_lattia(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::installFontSubstitutions();
    using namespace penkki;
    const QSize koko = app.primaryScreen()->size();
    QImage kuva(koko, QImage::Format_RGB32);
    kuva.fill(Qt::darkCyan);
    Taustaikkuna valikko;
    valikko.tausta = QPixmap::fromImage(kuva);
    valikko.setGeometry(app.primaryScreen()->geometry());
    valikko.show();
    if (!vahti().odota(&valikko)) return 3;
    QElapsedTimer kello;
    kello.start();
    Taustaikkuna ikkuna;
    ikkuna.tausta = QPixmap::fromImage(kuva);
    ikkuna.setGeometry(app.primaryScreen()->geometry());
    ikkuna.show();
    if (!vahti().odota(&ikkuna)) return 5;
    tulosta("drawn_ms", double(kello.nsecsElapsed()) / 1e6);
    tulosta("settled_ms", asettumiseen_ms(ikkuna, kello));
    tulosta("rss_mb", penkki::resident_mb());
    std::_Exit(0);
}

int aja_lapsena(int argc, char** argv, const std::vector<int>& numerot, bool kaikki) {
    return startup::Ohjelma(argc, argv, [numerot, kaikki](const QStringList& komentorivi) {
        for (const QString& a : komentorivi)
            if (a.startsWith(QStringLiteral("/INI:")))
                platform::setProgramFolder(QFileInfo(a.mid(5)).absolutePath() + u'/');
        penkki::vahti();
        // Looks for the login window until the start-up has shown it.
        auto* katse = new QTimer(QCoreApplication::instance());
        katse->setInterval(5);
        QObject::connect(katse, &QTimer::timeout, [katse, numerot, kaikki] {
            auto* w = users::Kirjautumisikkunan_toteutus().ikkuna();
            if (startup::Käynnistysikkuna() || !w || !w->isVisible()) return;
            katse->stop();
            aja_harjoitukset(numerot, kaikki);
        });
        katse->start();
    });
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--lattia") == 0) return aja_lattia(argc, argv);
        if (std::strcmp(argv[i], "--harjoitus") == 0 && i + 1 < argc)
            return aja_lapsena(argc, argv, {std::atoi(argv[i + 1])}, false);
        if (std::strcmp(argv[i], "--kaikki") == 0) {
            std::vector<int> kaikki;
            for (int n = 1; n <= 22; ++n)
                kaikki.push_back(n);
            return aja_lapsena(argc, argv, kaikki, true);
        }
    }
    QApplication app(argc, argv);
    // The course's builder, which writes the learners, reaches the program context.
    startup::Ohjelmakonteksti konteksti;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
