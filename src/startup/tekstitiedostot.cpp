/*
 * Reads a whole data text file, deciphers it when asked, decodes it from code page 1252 and splits
 * it into lines. Both public readers run the same lue and differ in the Lukija value they pass,
 * which travels with a failure to lopeta and there picks the immediate or the orderly end.
 * Failures go through functions that do not return, so a caller that gets a list back has had a
 * successful read.
 */
#include "startup/tekstitiedostot.h"

#include "platform/cipher.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/lopetus.h"

#include <QFileInfo>

namespace startup {

namespace {


enum class Lukija { Ohjelma, Käynnistys };

[[noreturn]] void lopeta(Lukija lukija, const QString& ilmoitus) {
    Lopeta_datavirheeseen(ilmoitus, lukija == Lukija::Käynnistys ? Lopetustapa::Heti
                                                                 : Lopetustapa::Hallitusti);
}

[[noreturn]] void vioittunut(Lukija lukija, const QString& polku, const QString& tiedosto) {
    // Name the folder the file really is in, so that the learner copies it
    // to the right place.
    const QString kopiokansio =
        platform::withTrailingSeparator(QFileInfo(platform::normalizePath(polku)).path());
    lopeta(lukija, QStringLiteral("Ohjelmatiedoston avauksessa tapahtui virhe!") + Rivinvaihto + Rivinvaihto +
                       QStringLiteral("Tiedosto ") + tiedosto +
                       QStringLiteral(" voi olla varattu tai vioittunut. Jos tiedosto on "
                                      "vioittunut, kopioi se CD-levyltä kansioon: ") +
                       kopiokansio + QStringLiteral(".") + Rivinvaihto + Rivinvaihto +
                       QStringLiteral("Ohjelman suoritus lopetetaan."));
}

// A missing file gets its own message; one that exists but cannot be read goes to vioittunut. The
// two names are joined as they stand, so kansio must end in a separator, or be the whole path when
// tiedosto is empty.
QStringList lue(Lukija lukija, bool salattu, const QString& kansio, const QString& tiedosto) {
    QString polku = kansio + tiedosto;
    if (!Tiedosto_olemassa(polku, 1)) {
        const QString teksti =
            tiedosto.isEmpty()
                ? QStringLiteral("Ohjelman avauksessa tapahtui virhe!") + Rivinvaihto + Rivinvaihto +
                      QStringLiteral("Tiedosto: ") + kansio + QStringLiteral(" puuttuu.") + Rivinvaihto +
                      Rivinvaihto + QStringLiteral("Ohjelman suoritus lopetetaan.")
                : QStringLiteral("Ohjelman avauksessa tapahtui virhe!") + Rivinvaihto + Rivinvaihto +
                      QStringLiteral("Tietokoneesi kansiosta ") + kansio +
                      QStringLiteral(" puuttuu tiedosto: ") + tiedosto + QStringLiteral(".") +
                      Rivinvaihto + Rivinvaihto + QStringLiteral("Ohjelman suoritus lopetetaan.");
        lopeta(lukija, teksti);
    }

    bool luettu = false;
    QStringList rivit;
    try {
        QByteArray tavut;
        if (salattu) {
            const auto koko = QFileInfo(platform::resolveCase(polku)).size();
            // The buffer gets the file's size before deciphering, and a result of 0 counts as
            // success. The size is asked of the case-resolved path because QFileInfo looks for the
            // name exactly as written where the file system tells cases apart.
            tavut = QByteArray(static_cast<qsizetype>(koko), ' ');
            luettu =
                platform::PuraTekstinSalaus(polku, static_cast<std::int32_t>(koko), tavut) == 0;
        } else {
            luettu = platform::readWholeFile(polku, tavut);
        }
        if (luettu) rivit = Pilko_teksti(platform::fromCp1252(tavut), Rivinvaihto);
    } catch (const std::exception&) {
        // An exception from reading, decoding or splitting ends in the same message as a plain
        // failure.
        luettu = false;
    }
    if (!luettu) vioittunut(lukija, polku, tiedosto);
    return rivit;
}

} // namespace

QStringList Lue_ohjelmatiedosto(bool salattu, const QString& kansio, const QString& tiedosto) {
    return lue(Lukija::Ohjelma, salattu, kansio, tiedosto);
}

QStringList Lue_käynnistystiedosto(bool salattu, const QString& kansio, const QString& tiedosto) {
    return lue(Lukija::Käynnistys, salattu, kansio, tiedosto);
}

void Ohjelmatiedosto_vioittunut(const QString& polku) {
    vioittunut(Lukija::Ohjelma, polku, QFileInfo(platform::normalizePath(polku)).fileName());
}

} // namespace startup
