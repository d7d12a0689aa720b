#pragma once
// Whole processes on the X display (run under xvfb-run). Every rule here
// judges the program and its floor alike: a window counts as mapped once a
// viewable top-level window with its title stands on the display, and as
// drawn once a strip of the screen where its first view puts text or a
// picture holds more than one colour (a window mapped but not yet painted
// shows the one colour of what lay under it, the empty root window).
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

// The one call of the X test extension used here (its header is not
// installed everywhere the library is).
extern "C" int XTestFakeKeyEvent(Display*, unsigned int keycode, int is_press, unsigned long delay);

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace penkki {

inline constexpr const char* kValikon_otsikko = "Syntaro Opsaro - saksa 2 ";

// The viewable top-level window with the title, or none.
inline Window näkyvä_ikkuna(Display* näyttö, const char* otsikko) {
    Window juuri = 0, isä = 0;
    Window* lapset = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(näyttö, DefaultRootWindow(näyttö), &juuri, &isä, &lapset, &n)) return 0;
    Window löytyi = 0;
    for (unsigned int i = 0; i < n && !löytyi; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(näyttö, lapset[i], &a) || a.map_state != IsViewable) continue;
        char* nimi = nullptr;
        if (XFetchName(näyttö, lapset[i], &nimi) && nimi) {
            if (std::strcmp(nimi, otsikko) == 0) löytyi = lapset[i];
            XFree(nimi);
        }
    }
    if (lapset) XFree(lapset);
    return löytyi;
}

// The strip's pixels as the screen shows them now; empty when it cannot be read.
inline std::vector<unsigned long> kaistan_pikselit(Display* näyttö, const QRect& alue) {
    std::vector<unsigned long> pikselit;
    XImage* kuva = XGetImage(näyttö, DefaultRootWindow(näyttö), alue.x(), alue.y(),
                             unsigned(alue.width()), unsigned(alue.height()), AllPlanes, ZPixmap);
    if (!kuva) return pikselit;
    pikselit.reserve(size_t(alue.width()) * size_t(alue.height()));
    for (int y = 0; y < alue.height(); ++y)
        for (int x = 0; x < alue.width(); ++x)
            pikselit.push_back(XGetPixel(kuva, x, y));
    XDestroyImage(kuva);
    return pikselit;
}

// Whether the strip of the screen holds more than one colour, and (given
// what it showed before) is no longer that: a window mapped over another one
// shows what stood there until it draws itself.
inline bool piirretty(Display* näyttö, const QRect& alue,
                      const std::vector<unsigned long>* ennen = nullptr) {
    const std::vector<unsigned long> nyt = kaistan_pikselit(näyttö, alue);
    if (nyt.empty()) return false;
    if (ennen && nyt == *ennen) return false;
    return std::any_of(nyt.begin(), nyt.end(), [&](unsigned long p) { return p != nyt.front(); });
}

// Where the login window (and the fair floor) puts the heading of its
// panel: a screen-sized window with the 360 x 260 panel centred across,
// its top at 1.3 panel heights above the bottom.
inline QRect otsikkorivi(const QRect& ikkuna) {
    return {ikkuna.x() + ikkuna.width() / 2 - 150, ikkuna.y() + ikkuna.height() - 330, 300, 24};
}

// A strip across the main menu's background, below its bars, where the
// floor's picture is drawn as well.
inline QRect valikon_rivi(const QRect& ikkuna) {
    return {ikkuna.x() + ikkuna.width() / 4, ikkuna.y() + ikkuna.height() / 2, ikkuna.width() / 2,
            4};
}

// The strip the function gives for a screen-sized window, as the screen
// shows it now.
inline std::vector<unsigned long> näytön_kaista(Display* näyttö, QRect (*alue)(const QRect&)) {
    const QRect näytön_ala(0, 0, DisplayWidth(näyttö, DefaultScreen(näyttö)),
                           DisplayHeight(näyttö, DefaultScreen(näyttö)));
    return kaistan_pikselit(näyttö, alue(näytön_ala));
}

struct Ajat {
    double kartalla_ms = -1;
    double piirretty_ms = -1;
    double muisti_mb = -1; // the process's resident memory once drawn, where asked for
    Window ikkuna = 0;
    bool onnistui() const { return piirretty_ms >= 0; }
};

// Waits until the window with the title is mapped and drawn, timed on the
// clock given; given the strip as the screen showed it before, drawn once it
// shows something else. Gives up when the program has ended or after ten
// seconds.
inline Ajat odota_ikkunaa(Display* näyttö, QProcess& p, const char* otsikko,
                          QRect (*alue)(const QRect&), const QElapsedTimer& kello,
                          const std::vector<unsigned long>* ennen = nullptr) {
    Ajat a;
    QElapsedTimer raja;
    raja.start();
    const auto jatkuu = [&] { return raja.elapsed() < 10000 && p.state() != QProcess::NotRunning; };
    while (!(a.ikkuna = näkyvä_ikkuna(näyttö, otsikko)) && jatkuu())
        QThread::usleep(200);
    if (!a.ikkuna) return a;
    a.kartalla_ms = double(kello.nsecsElapsed()) / 1e6;
    XWindowAttributes w;
    if (!XGetWindowAttributes(näyttö, a.ikkuna, &w)) return a;
    const QRect kohta = alue(QRect(w.x, w.y, w.width, w.height));
    while (!piirretty(näyttö, kohta, ennen)) {
        if (!jatkuu()) return a;
        QThread::usleep(200);
    }
    a.piirretty_ms = double(kello.nsecsElapsed()) / 1e6;
    return a;
}

// How the launcher starts each process.
struct Käynnistystapa {
    // The lock folder in a memory file system, as a learner's runtime folder
    // is: the lock written there waits for no disk, as it would in /tmp on a disk.
    bool lukot_muistiin = false;
    // Returns only once the process runs.
    bool odota_käynnistystä = false;
};

// The display named by DISPLAY, or null without one. An X server resets
// when its last client leaves (xvfb-run's does), and a connection asked for
// while it resets is refused: the bench's own closing between two
// benchmarks can be that last client, so a refusal is tried again for a while.
inline Display* avaa_näyttö() {
    const char* nimi = std::getenv("DISPLAY");
    if (!nimi || !*nimi) return nullptr;
    QElapsedTimer kello;
    kello.start();
    for (;;) {
        if (Display* näyttö = XOpenDisplay(nullptr)) return näyttö;
        if (kello.elapsed() > 3000) return nullptr;
        QThread::msleep(5);
    }
}

// Runs one program at a time on the display: a fresh lock folder for each,
// and none started while the window of the one before still stands.
class Käynnistäjä {
  public:
    Display* näyttö = avaa_näyttö();
    // A window can go between listing it and asking for its attributes (the
    // start window closing, the ended program's windows); Xlib's own handler
    // would end this program on that error, so it is passed over.
    explicit Käynnistäjä(Käynnistystapa tapa = {})
        : tapa_(tapa), aiempi_(XSetErrorHandler([](Display*, XErrorEvent*) { return 0; })) {
        env_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    }
    ~Käynnistäjä() {
        if (näyttö) XCloseDisplay(näyttö);
        XSetErrorHandler(aiempi_);
    }
    Käynnistäjä(const Käynnistäjä&) = delete;
    Käynnistäjä& operator=(const Käynnistäjä&) = delete;

    // `tuloste`: the process's standard output is kept for reading.
    std::unique_ptr<QProcess> käynnistä(const QString& ohjelma, const QStringList& argumentit,
                                        QElapsedTimer& kello, bool tuloste = false) {
        QElapsedTimer odotus;
        odotus.start();
        while ((näkyvä_ikkuna(näyttö, "Opsaro") || näkyvä_ikkuna(näyttö, kValikon_otsikko)) &&
               odotus.elapsed() < 5000)
            QThread::usleep(1000);
        lukot_ = tapa_.lukot_muistiin && QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                     ? std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/opsaro-XXXXXX"))
                     : std::make_unique<QTemporaryDir>();
        env_.insert(QStringLiteral("XDG_RUNTIME_DIR"), lukot_->path());
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env_);
        p->setStandardErrorFile(QProcess::nullDevice());
        if (!tuloste) p->setStandardOutputFile(QProcess::nullDevice());
        kello.start();
        p->start(ohjelma, argumentit);
        if (tapa_.odota_käynnistystä) p->waitForStarted(10000);
        return p;
    }
    static void lopeta(QProcess& p) {
        p.kill();
        p.waitForFinished(5000);
    }

  private:
    Käynnistystapa tapa_;
    XErrorHandler aiempi_;
    QProcessEnvironment env_ = QProcessEnvironment::systemEnvironment();
    std::unique_ptr<QTemporaryDir> lukot_;
};

// A screen-sized picture for the floor's menu, written once as a JPEG.
inline QString valikon_kuva(const QTemporaryDir& kansio, Display* näyttö) {
    const int w = DisplayWidth(näyttö, DefaultScreen(näyttö));
    const int h = DisplayHeight(näyttö, DefaultScreen(näyttö));
    QImage kuva(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            kuva.setPixel(x, y, qRgb((x * 255) / w, (y * 255) / h, ((x ^ y) & 0xff)));
    const QString polku = kansio.filePath(QStringLiteral("valikko.jpg"));
    kuva.save(polku, "JPG", 85);
    return polku;
}

} // namespace penkki
