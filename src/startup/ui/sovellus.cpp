/*
 * Dispatches each event and stops whatever a handler throws from passing through the toolkit's
 * loop, turning it into an orderly end of the program.
 */
#include "startup/ui/sovellus.h"

#include "platform/process.h"
#include "startup/lopetus.h"

#include <exception>

namespace startup::ui {

Sovellus::Sovellus(int& argc, char** argv) : QApplication(argc, argv) {}

bool Sovellus::notify(QObject* kohde, QEvent* tapahtuma) {
    if (platform::eventsStopped()) return false;
    try {
        return QApplication::notify(kohde, tapahtuma);
    } catch (const platform::ProcessEnd& loppu) {
        platform::beginEnd(loppu.code);
    } catch (const std::exception& virhe) {
        const QString kuvaus = QString::fromLocal8Bit(virhe.what());
        // The fatal-error path may itself end the program by throwing, so its ProcessEnd is caught
        // here too.
        try {
            Lopeta_poikkeukseen(QApplication::activeWindow(), kuvaus);
        } catch (const platform::ProcessEnd& loppu) {
            platform::beginEnd(loppu.code);
        }
    }
    return true;
}

} // namespace startup::ui
