/*
 * Finds the folder that holds a sound or rule media file. Hae_äänipolku goes through the places in
 * turn and, when none has the file, asks for the course disc and starts over, until the file turns
 * up or the learner cancels. The disc roots come from lister when one is set, otherwise from the
 * mounted volumes. Whether the last search was cancelled is left in the state shared through
 * Median_tila().
 */
#include "media/aanipolku.h"

#include "media/aani.h"
#include "media/mediatila.h"
#include "platform/cp1252.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"
#include "startup/tekstitiedostot.h"

#include <QStorageInfo>

#include <algorithm>

namespace media {

namespace {

Optisten_levyjen_lista lister;

// Volumes that are not ready are passed over, so they add no root to the search. Sorting makes the
// search order independent of the order in which the system lists the volumes.
QStringList järjestelmän_levyt() {
    QStringList juuret;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady()) continue;
        const QByteArray tyyppi = v.fileSystemType().toLower();
        const QByteArray laite = v.device();
        if (tyyppi == "iso9660" || tyyppi == "udf" || laite.startsWith("/dev/sr") ||
            laite.startsWith("/dev/cdrom"))
            juuret << platform::withTrailingSeparator(v.rootPath());
    }
    std::sort(juuret.begin(), juuret.end());
    return juuret;
}

// Both names are upper-cased before they are compared, so letter case makes no difference.
bool listassa(const QString& tiedosto) {
    const QStringList rivit = startup::Lue_ohjelmatiedosto(true, startup::Ohjelma_asetukset().Data,
                                                           Äänitiedostolistan_nimi());
    const QString haettu = platform::upper1252(tiedosto);
    return std::any_of(rivit.begin(), rivit.end(),
                       [&](const QString& r) { return platform::upper1252(r) == haettu; });
}

bool löytyy(const QString& kansio, const QString& tiedosto) {
    // An unset folder is no folder (not the root).
    if (kansio.trimmed().isEmpty() || kansio == QLatin1String("/")) return false;
    QString polku = kansio + tiedosto;
    return startup::Tiedosto_olemassa(polku, 1);
}

} // namespace

void Aseta_optiset_levyt(Optisten_levyjen_lista lista) {
    lister = std::move(lista);
}

QStringList Optiset_levyt() {
    return lister ? lister() : järjestelmän_levyt();
}

QString Äänitiedostolistan_nimi() {
    return startup::Ohjelma_asetukset().Kielikoodi + startup::Ohjelma_asetukset().Taso +
           QStringLiteral("SNDF.FLL");
}

void Unohda_cd_peruutus() {
    Median_tila().Ei_CD_levyä = 0;
}

void Nollaa_äänipolku() {
    lister = {};
}

QString Hae_äänipolku(const QString& tiedosto, std::int16_t laji, bool kysy_levyä) {
    const auto& a = startup::Ohjelma_asetukset();
    for (;;) {
        // Cleared on each round, so a -1 after the search can only come from a cancel in this
        // search.
        Median_tila().Ei_CD_levyä = 0;
        if (laji == 0 && !listassa(tiedosto)) return QStringLiteral("Ei!");
        const QString eka = startup::Lisää_kenoviiva(laji == 0 ? a.Aanet : a.Saanto);
        if (löytyy(eka, tiedosto)) return eka;
        const QString toka = startup::Lisää_kenoviiva(laji == 0 ? a.Aanet2 : a.Saanto2);
        if (löytyy(toka, tiedosto)) return toka;
        for (const QString& juuri : Optiset_levyt()) {
            const QString ehdokas =
                platform::withTrailingSeparator(juuri) +
                (laji == 0 ? QStringLiteral("aanet/") : QStringLiteral("saanto/"));
            if (löytyy(ehdokas, tiedosto)) return ehdokas;
        }
        // This empty answer leaves Ei_CD_levyä at 0, which tells it apart from a cancel.
        if (!kysy_levyä) return QString();
        auto tiedot = Nykyinen_ääniharjoitus();
        // The request names a disc number, so an exercise without one gets disc 1. tiedot is a
        // copy, hence the number is set both in the exercise and here.
        if (tiedot.Harjoituksen_levy == 0) {
            Aseta_äänen_harjoituslevy(1);
            tiedot.Harjoituksen_levy = 1;
        }
        const auto vastaus = platform::msgBox(
            QStringLiteral("Aseta ") + a.Ohjelmaotsikko + QStringLiteral(" CD-ROM ") +
                QString::number(tiedot.Harjoituksen_levy) + QStringLiteral(" CD-asemaan."),
            QStringLiteral("Aseta CD-levy asemaan."), platform::MsgButtons::OkCancel,
            platform::MsgIcon::None);
        if (vastaus != platform::MsgResult::Ok) {
            Median_tila().Ei_CD_levyä = -1;
            return QString();
        }
    }
}

} // namespace media
