// A bare Qt program that loads the libraries the workbook loads, starts its
// application object and maps one window titled as the login window: the
// floor of a whole-process start. By default a 400 x 300 blank window; with
// "--reilu" the fair floor of the login window: a screen-sized window with
// the workbook's font substitutions and what its first view draws in its
// fonts (a heading, labels, captions and two line edits). With "--lopeta" it
// ends by itself once its window has been painted.
#include "platform/fonts.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstring>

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

} // namespace

int main(int argc, char* argv[]) {
    bool reilu = false;
    bool lopeta = false;
    for (int i = 1; i < argc; ++i) {
        reilu = reilu || std::strcmp(argv[i], "--reilu") == 0;
        lopeta = lopeta || std::strcmp(argv[i], "--lopeta") == 0;
    }
    QApplication app(argc, argv);
    if (reilu) platform::installFontSubstitutions();
    QWidget ikkuna;
    ikkuna.setWindowTitle(QStringLiteral("Opsaro"));
    if (reilu) {
        ikkuna.setGeometry(ikkuna.screen()->geometry());
        auto* paneeli = new QWidget(&ikkuna);
        paneeli->setGeometry(ikkuna.width() / 2 - 185, ikkuna.height() / 2 - 120, 370, 240);
        const QFont tavallinen = tahoma(8.25, true);
        nimiö(paneeli, QStringLiteral("Käyttäjätiedot"), {0, 8, 370, 24}, tahoma(12, true))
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
    } else {
        ikkuna.resize(400, 300);
    }
    Lopettaja lopettaja;
    if (lopeta) ikkuna.installEventFilter(&lopettaja);
    ikkuna.show();
    return app.exec();
}
