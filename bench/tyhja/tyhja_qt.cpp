// A bare Qt program that loads the libraries the workbook loads, starts its
// application object and maps one window titled as the login window: the
// floor of a whole-process start. By default a 400 x 300 blank window; with
// "--reilu" the fair floor of the login window: a screen-sized window with
// the workbook's font substitutions and what its first view draws in its
// fonts (a heading, labels, captions and two line edits), its panel where the
// login window puts it. With "--lopeta" it ends by itself once its window has
// been painted. With "--valikko <picture>" the Enter released in its name box
// closes the window and shows one like the main menu: screen-sized, titled as
// the menu, drawing the picture (a JPEG file) as its background. As the
// workbook prepares its menu while the learner types, the picture is decoded
// and the menu's window made, its surface ready in the display server by the
// workbook's own means, once the login window has been painted; an Enter
// before that does the rest then.
#include "platform/fonts.h"
#include "platform/surface_warmer.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstring>
#include <memory>

namespace {

QFont tahoma(double koko, bool lihava) {
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(koko);
    f.setBold(lihava);
    return f;
}

QLabel* nimiö(QWidget* isä, const QString& teksti, QRect paikka, const QFont& f) {
    auto* l = new QLabel(teksti, isä);
    l->setFont(f);
    l->setGeometry(paikka);
    return l;
}

// Ends the program on the turn after the window's first paint.
class Lopettaja : public QObject {
  public:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return false;
    }
};

// The main menu's like: a screen-sized window drawing its background picture.
class Valikko : public QWidget {
  public:
    QImage tausta;
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(rect(), tausta);
    }
};

// The menu made ahead, after the login window's first paint; the Enter
// released in the name box closes the login window and shows the menu.
class Enter : public QObject {
  public:
    QWidget* kirjautuminen = nullptr;
    QString kuva;
    std::unique_ptr<Valikko> valikko;
    std::unique_ptr<platform::SurfaceWarmer> pinta;
    bool näytetty = false;
    void valmistele() {
        if (valikko) return;
        valikko = std::make_unique<Valikko>();
        valikko->setWindowTitle(QStringLiteral("Syntaro Opsaro - saksa 2 "));
        valikko->tausta = QImage(kuva);
        valikko->setGeometry(kirjautuminen->screen()->geometry());
        pinta = std::make_unique<platform::SurfaceWarmer>(*valikko);
        valmistele_pintaa();
    }
    // A band per turn, as the workbook does it.
    void valmistele_pintaa() {
        if (!pinta || näytetty) return;
        if (pinta->step())
            pinta.reset();
        else
            QTimer::singleShot(0, this, [this] { valmistele_pintaa(); });
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == kirjautuminen) {
            if (e->type() == QEvent::Paint && !valikko)
                QTimer::singleShot(0, this, [this] { valmistele(); });
            return false;
        }
        if (e->type() != QEvent::KeyRelease || näytetty) return false;
        const int avain = static_cast<QKeyEvent*>(e)->key();
        if (avain != Qt::Key_Return && avain != Qt::Key_Enter) return false;
        kirjautuminen->hide();
        valmistele();
        näytetty = true;
        pinta.reset();
        valikko->show();
        return true;
    }
};

} // namespace

int main(int argc, char* argv[]) {
    bool reilu = false;
    bool lopeta = false;
    const char* valikon_kuva = nullptr;
    for (int i = 1; i < argc; ++i) {
        reilu = reilu || std::strcmp(argv[i], "--reilu") == 0;
        lopeta = lopeta || std::strcmp(argv[i], "--lopeta") == 0;
        if (std::strcmp(argv[i], "--valikko") == 0 && i + 1 < argc) valikon_kuva = argv[++i];
    }
    reilu = reilu || valikon_kuva;
    QApplication app(argc, argv);
    if (reilu) platform::installFontSubstitutions();
    QWidget ikkuna;
    Enter enter;
    ikkuna.setWindowTitle(QStringLiteral("Opsaro"));
    if (reilu) {
        ikkuna.setGeometry(ikkuna.screen()->geometry());
        auto* paneeli = new QWidget(&ikkuna);
        paneeli->setGeometry(ikkuna.width() / 2 - 180, ikkuna.height() - 338, 360, 260);
        const QFont tavallinen = tahoma(8.25, true);
        nimiö(paneeli, QStringLiteral("Käyttäjätiedot"), {0, 8, 360, 24}, tahoma(12, true))
            ->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        nimiö(paneeli, QStringLiteral("Nimi:"), {100, 44, 60, 18}, tavallinen);
        nimiö(paneeli, QStringLiteral("Salasana:"), {100, 76, 60, 18}, tavallinen);
        nimiö(paneeli, QStringLiteral("Käytit ohjelmaa viimeksi:"), {100, 106, 160, 16},
              tahoma(8.25, false));
        const char* const napit[] = {"OK", "Uusi", "Muuta", "Skini", "Lopeta"};
        int y = 40;
        for (const char* n : napit) {
            nimiö(paneeli, QString::fromLatin1(n), {16, y, 65, 25}, tavallinen);
            y += 32;
        }
        auto* nimi = new QLineEdit(paneeli);
        nimi->setGeometry(164, 42, 180, 22);
        auto* salasana = new QLineEdit(paneeli);
        salasana->setGeometry(164, 74, 180, 22);
        salasana->setEchoMode(QLineEdit::Password);
        nimi->setFocus();
        if (valikon_kuva) {
            enter.kirjautuminen = &ikkuna;
            enter.kuva = QString::fromLocal8Bit(valikon_kuva);
            nimi->installEventFilter(&enter);
            ikkuna.installEventFilter(&enter);
        }
    } else {
        ikkuna.resize(400, 300);
    }
    Lopettaja lopettaja;
    if (lopeta) ikkuna.installEventFilter(&lopettaja);
    ikkuna.show();
    return app.exec();
}
