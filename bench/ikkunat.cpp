// Opening the program's windows on a copy of the demo installation, in
// process, with the program's own windows and composition: the demo learner
// logs in from the login window, and the clock runs from OK to the main menu
// shown and painted; then from Enter on an exercise row of the menu to the
// exercise window shown and painted. Floor: a plain window of the same size
// drawing one prepared background pixmap, shown and painted.
// Run it on an X display (xvfb-run -a); offscreen it paints as well.
#include "exercise/ui/modaalinen.h"
#include "menu/palkkimalli.h"
#include "menu/ui/frmpaavalikko.h"
#include "menu/valikkotiedostot.h"
#include "ohjelma/kaynnistys.h"
#include "ohjelma/kytkennat.h"
#include "platform/fonts.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/single_instance.h"
#include "users/ui/frmkirjautuminen.h"
#include "users/ui/kirjautumismalli.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

struct Hiljainen : platform::MessageService {
    platform::MsgResult show(const QString&, const QString&, platform::MsgButtons,
                             platform::MsgIcon) override {
        return platform::MsgResult::Ok;
    }
};

void vaiti(QtMsgType, const QMessageLogContext&, const QString&) {}

// Notes when a window, or any widget in it, has been painted.
class Piirtovahti : public QObject {
  public:
    QPointer<QWidget> ikkuna;
    bool piirretty = false;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && ikkuna && o->isWidgetType() &&
            static_cast<QWidget*>(o)->window() == ikkuna)
            piirretty = true;
        return false;
    }
    // Handles events until the window has been painted (at most five seconds).
    bool odota(QWidget* w) {
        if (w != ikkuna) {
            ikkuna = w;
            piirretty = false;
            // A paint already handled while the window was being shown counts.
        }
        QElapsedTimer t;
        t.start();
        while (!piirretty && t.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return piirretty;
    }
};

Piirtovahti& vahti() {
    static Piirtovahti* v = [] {
        auto* p = new Piirtovahti;
        qApp->installEventFilter(p);
        return p;
    }();
    return *v;
}

void kopioi(const QString& mistä, const QString& minne) {
    QDir().mkpath(minne);
    QDirIterator it(mistä, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString kohde = minne + u'/' + QDir(mistä).relativeFilePath(it.filePath());
        if (it.fileInfo().isDir())
            QDir().mkpath(kohde);
        else
            QFile::copy(it.filePath(), kohde);
    }
}

// Every modal screen goes here in place of a nested event loop.
struct Ajuri : exercise::ui::Modaaliajuri {
    std::function<void(QWidget&)> teko;
    void Näytä(QWidget& ikkuna) override {
        vahti().ikkuna = &ikkuna;
        vahti().piirretty = false;
        ikkuna.show();
        if (teko) {
            auto t = std::move(teko);
            t(ikkuna);
        } else {
            ikkuna.close();
        }
    }
};

void kirjoita(QWidget* w, const QString& teksti);

// The program started afresh on its own copy of the demo installation, the
// demo learner's name and password typed at the login window.
struct Ohjelma {
    QTemporaryDir kansio;
    Hiljainen hiljainen;
    Ajuri ajuri;

    Ohjelma() {
        kopioi(QStringLiteral(OPSARO_INSTALL_DIR), kansio.path());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(kansio.path()));
    }
    ~Ohjelma() {
        startup::Nollaa_koko_ohjelma();
        platform::releaseSingleInstance();
    }

    users::frmKirjautuminen_t* käynnistä() {
        startup::Nollaa_koko_ohjelma();
        platform::releaseSingleInstance();
        platform::setMessageService(&hiljainen);
        platform::setProgramFolder(kansio.path() + u'/');
        exercise::ui::Aseta_modaaliajuri(&ajuri);
        startup::Main();
        users::frmKirjautuminen_t* w = users::Kirjautumisikkunan_toteutus().ikkuna();
        if (!w) return nullptr;
        vahti().odota(w);
        w->txtNimi->setFocus();
        kirjoita(w->txtNimi, QStringLiteral("Demo"));
        w->txtSalasana->setFocus();
        kirjoita(w->txtSalasana, QStringLiteral("demo"));
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        return w;
    }

    // OK pressed; returns the main menu once shown and painted.
    menu::ui::frmPaavalikko* kirjaudu(users::frmKirjautuminen_t& w) {
        w.napit[users::Nappi_OK]->command();
        menu::ui::frmPaavalikko* valikko = menu::ui::Päävalikon_toteutus.Ikkuna();
        if (!valikko || !vahti().odota(valikko)) return nullptr;
        return valikko;
    }
};

// Keys and clicks as the toolkit delivers them.
void näppäin(QWidget* w, int avain, const QString& teksti = QString()) {
    QKeyEvent alas(QEvent::KeyPress, avain, Qt::NoModifier, teksti);
    QApplication::sendEvent(w, &alas);
    QKeyEvent ylös(QEvent::KeyRelease, avain, Qt::NoModifier, teksti);
    QApplication::sendEvent(w, &ylös);
}

void kirjoita(QWidget* w, const QString& teksti) {
    for (const QChar c : teksti) näppäin(w, c.toUpper().unicode(), QString(c));
}

void klikkaa(QWidget* w, QPoint p) {
    QPointer<QWidget> seuraaja(w);
    const QPointF g = w->mapToGlobal(QPointF(p));
    QMouseEvent alas(QEvent::MouseButtonPress, QPointF(p), g, Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &alas);
    if (!seuraaja) return;
    QMouseEvent ylös(QEvent::MouseButtonRelease, QPointF(p), g, Qt::LeftButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &ylös);
}

void klikkaa_infonappia(QWidget& ikkuna, int nappi) {
    auto* ruutu = ikkuna.findChild<QWidget*>(QStringLiteral("picPalkki"));
    if (!ruutu) return;
    const menu::Palkkipainike& b = menu::Infopainikkeet.at(std::size_t(nappi));
    const QPoint p((b.Alku + b.Loppu) / 2, (13 + menu::Palkin_mitat.Pääpalkin_yläreuna) / 2);
    klikkaa(ruutu, p);
}

void klikkaa_palkin_nappia(QWidget& ikkuna, int nappi) {
    auto* ruutu = ikkuna.findChild<QWidget*>(QStringLiteral("picPalkki"));
    if (!ruutu) return;
    const menu::Palkkipainike& b = menu::Palkkipainikkeet.at(std::size_t(nappi));
    const QPoint p((b.Alku + b.Loppu) / 2,
                   menu::Palkin_mitat.Pääpalkin_yläreuna + menu::Palkin_mitat.Pääpalkin_korkeus / 2);
    klikkaa(ruutu, p);
}

bool valitse_harjoitus(menu::ui::frmPaavalikko& valikko, int numero) {
    auto osuu = [&] {
        auto& pino = valikko.Pino();
        const menu::Valikkokohta& r =
            menu::Valikot(pino.Sarakevalikko(pino.Syvyys()), pino.Valittu_rivi());
        return r.On_harjoitus && r.Kohde == numero;
    };
    for (int i = 0; i < 100 && !osuu(); ++i) klikkaa_infonappia(valikko, menu::Seuraava);
    return osuu();
}

QSize valikon_koko;

void BM_KirjautuminenValikkoon(benchmark::State& state) {
    const QtMessageHandler aiempi = qInstallMessageHandler(vaiti);
    Ohjelma ohjelma;
    for (auto _ : state) {
        state.PauseTiming();
        users::frmKirjautuminen_t* w = ohjelma.käynnistä();
        if (!w) {
            state.SkipWithError("no login window");
            break;
        }
        state.ResumeTiming();
        menu::ui::frmPaavalikko* valikko = ohjelma.kirjaudu(*w);
        if (!valikko) {
            state.SkipWithError("the main menu did not open");
            break;
        }
        valikon_koko = valikko->size();
    }
    qInstallMessageHandler(aiempi);
}
BENCHMARK(BM_KirjautuminenValikkoon)->Unit(benchmark::kMillisecond)->Iterations(8);

// Enter on the exercise's row of the menu until its window is shown and
// painted; the learner leaves by the bar's back button (not timed).
void BM_ValikostaHarjoitukseen(benchmark::State& state) {
    const int numero = int(state.range(0));
    const QtMessageHandler aiempi = qInstallMessageHandler(vaiti);
    Ohjelma ohjelma;
    users::frmKirjautuminen_t* w = ohjelma.käynnistä();
    menu::ui::frmPaavalikko* valikko = w ? ohjelma.kirjaudu(*w) : nullptr;
    if (!valikko || !valitse_harjoitus(*valikko, numero)) {
        state.SkipWithError("the exercise row was not found");
        qInstallMessageHandler(aiempi);
        return;
    }
    QString nimi;
    for (auto _ : state) {
        QElapsedTimer kello;
        bool piirretty = false;
        ohjelma.ajuri.teko = [&](QWidget& ikkuna) {
            piirretty = vahti().odota(&ikkuna);
            state.SetIterationTime(double(kello.nsecsElapsed()) / 1e9);
            nimi = QString::fromLatin1(ikkuna.metaObject()->className());
            klikkaa_palkin_nappia(ikkuna, menu::Palaa);
            if (ikkuna.isVisible()) ikkuna.close();
        };
        kello.start();
        näppäin(valikko, Qt::Key_Return, QStringLiteral("\r"));
        if (!piirretty) {
            state.SkipWithError("the exercise window did not open");
            break;
        }
        QCoreApplication::processEvents();
    }
    state.SetLabel(nimi.toStdString());
    qInstallMessageHandler(aiempi);
}
BENCHMARK(BM_ValikostaHarjoitukseen)
    ->ArgName("harjoitus")
    ->Arg(3)
    ->Arg(13)
    ->Arg(6)
    ->Arg(8)
    ->Arg(1)
    ->Arg(4)
    ->Arg(14)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

// A plain window of the main menu's size drawing one prepared pixmap,
// shown and painted.
class Taustaikkuna : public QWidget {
  public:
    QPixmap tausta;
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawPixmap(0, 0, tausta);
    }
};

void BM_Ikkuna_floor(benchmark::State& state) {
    const QSize koko = valikon_koko.isValid() ? valikon_koko : QSize(1024, 768);
    QImage kuva(koko, QImage::Format_RGB32);
    kuva.fill(Qt::darkCyan);
    const QPixmap tausta = QPixmap::fromImage(kuva);
    for (auto _ : state) {
        auto w = std::make_unique<Taustaikkuna>();
        w->tausta = tausta;
        w->resize(koko);
        w->show();
        if (!vahti().odota(w.get())) {
            state.SkipWithError("the window was not painted");
            break;
        }
        state.PauseTiming();
        w.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Ikkuna_floor)->Unit(benchmark::kMillisecond)->Iterations(8);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    platform::installFontSubstitutions();
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
