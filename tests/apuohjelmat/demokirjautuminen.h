#pragma once
// What the tests' second processes share: the workbook started as main
// starts it, on the installation its settings file names, with the demo
// learner logged in through the login window as a learner would.
#include "ohjelma/kaynnistys.h"
#include "platform/paths.h"
#include "platform/worker_pool.h"
#include "startup/konteksti.h"
#include "users/ui/frmkirjautuminen.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace apuohjelma {

inline void kirjoita(QWidget* kenttä, const QString& teksti) {
    kenttä->setFocus();
    for (const QChar c : teksti) {
        QKeyEvent alas(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(kenttä, &alas);
        QKeyEvent ylös(QEvent::KeyRelease, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(kenttä, &ylös);
    }
}

// Once the start-up has shown the login window, the demo learner logs in.
// False while the window is not there yet.
inline bool kirjaudu_demona() {
    users::FrmKirjautuminen* w = users::Kirjautumisikkunan_toteutus().ikkuna();
    if (startup::Käynnistysikkuna() || !w || !w->isVisible()) return false;
    kirjoita(w->txtNimi, QStringLiteral("Demo"));
    kirjoita(w->txtSalasana, QStringLiteral("demo"));
    // The password is checked on a worker; its answer comes as an event.
    startup::Konteksti().Taustatyöt.waitForDone();
    QCoreApplication::processEvents();
    w->napit[users::Nappi_OK]->command();
    return true;
}

// As the program's main, on the installation of the settings file the
// command line names (not this program's folder): `kirjauduttu` is tried
// every 50 ms from the start until it answers true. `ennen_ajoa` runs first,
// once the application object exists.
inline int aja_kirjautuen(int& argc, char* argv[], std::function<bool()> kirjauduttu,
                          const std::function<void()>& ennen_ajoa = {}) {
    return startup::Ohjelma(argc, argv, [&](const QStringList& komentorivi) {
        if (ennen_ajoa) ennen_ajoa();
        for (const QString& a : komentorivi)
            if (a.startsWith(QStringLiteral("/INI:")))
                platform::setProgramFolder(QFileInfo(a.mid(5)).absolutePath() + u'/');
        auto* katse = new QTimer(QCoreApplication::instance());
        katse->setInterval(50);
        QObject::connect(katse, &QTimer::timeout, [katse, kirjauduttu] {
            if (kirjauduttu()) katse->stop();
        });
        katse->start();
    });
}

} // namespace apuohjelma
