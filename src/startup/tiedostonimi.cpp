#include "startup/tiedostonimi.h"

#include "platform/paths.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"

#include <QFileInfo>
#include <QRandomGenerator>

namespace startup {
namespace {

std::function<int()> Kirjainlähde;

// Letters from the system's secure random source, all equally likely: the
// names of learners' files must not be guessable from one another.
QString kirjaimet(int n) {
    QString s;
    for (int i = 0; i < n; ++i) {
        const int r = Kirjainlähde ? Kirjainlähde() % 26
                                   : static_cast<int>(QRandomGenerator::system()->bounded(26));
        s += QChar(u'A' + static_cast<char16_t>(r));
    }
    return s;
}

} // namespace

void Aseta_kirjainlähde(std::function<int()> lähde) {
    Kirjainlähde = std::move(lähde);
}

QString Arvo_tiedostonimi(int kirjaimia, int päätteen_kirjaimia, int yrityksiä) {
    const QString kansio = platform::resolveCase(
        platform::withTrailingSeparator(startup::Ohjelma_asetukset().OppilasPolku));
    for (int yritys = 0;; ++yritys) {
        const QString pääte =
            päätteen_kirjaimia <= 0 ? QStringLiteral("USR") : kirjaimet(päätteen_kirjaimia);
        const QString nimi = kirjaimet(kirjaimia) + u'.' + pääte;
        if (!QFileInfo::exists(kansio + nimi)) return nimi;
        if (yrityksiä > 0 && yritys >= yrityksiä) return {};
        // Without a limit, a folder full of names would loop for ever.
        if (yritys > 100000) return {};
    }
}

} // namespace startup
