// A test's second process: the workbook as main starts it, with the demo
// learner logged in through the login window and results of this session
// not yet saved, and the workers decoding pictures (and, when asked, loading
// the media framework). It writes "valmis" and
// the learner's record file on its standard output, and runs on until its
// display goes away.
#include "demokirjautuminen.h"
#include "exercise/oppilasistunto.h"
#include "exercise/oppilastiedot.h"
#include "media/aani.h"
#include "platform/sound_device.h"
#include "platform/worker_pool.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"
#include "users/kayttajatiedosto.h"

#include <QBuffer>
#include <QImage>

#include <cstdio>

namespace {

// Once the start-up has shown the login window, the demo learner logs in;
// the session's results stay in memory. True when done.
bool kirjaudu() {
    if (!apuohjelma::kirjaudu_demona()) return false;
    auto& tiedot = exercise::Oppilaan_istunto().Oppilaan_tiedot();
    tiedot.Apukerrat = 4242;
    if (tiedot.Suorituskerrat.size() > 1) tiedot.Suorituskerrat[1] = 77;
    // The workers decode pictures until the program's end stops them, as
    // the work ahead does while the learner is in the menu.
    QByteArray jpeg;
    QBuffer puskuri(&jpeg);
    puskuri.open(QIODevice::WriteOnly);
    QImage(1024, 768, QImage::Format_RGB32).save(&puskuri, "JPEG");
    platform::WorkerPool& työt = startup::Konteksti().Taustatyöt;
    for (int i = 0; i < 2; ++i)
        työt.start([jpeg, &työt] {
            while (!työt.stopped())
                (void)QImage::fromData(jpeg, "JPEG");
        });
    // Asked for, the media framework starts loading on the pool as the menu
    // has it load, and the end comes while it loads.
    if (qEnvironmentVariableIsSet("OPSARO_AANIKEHYS_LATAUTUU")) {
        media::Lataa_äänikehys_ennalta();
        std::printf("aanikehys %d\n", platform::soundDevice().loadingAhead() ? 1 : 0);
    }
    const QString tiedosto = users::Datatiedoston_polku(startup::Kurssinumero());
    std::printf("valmis %s\n", qUtf8Printable(tiedosto));
    std::fflush(stdout);
    return true;
}

} // namespace

// As the program's main, with the login added.
int main(int argc, char* argv[]) {
    return apuohjelma::aja_kirjautuen(argc, argv, kirjaudu);
}
