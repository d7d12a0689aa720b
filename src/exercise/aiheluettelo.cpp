#include "exercise/aiheluettelo.h"

#include "media/merkkisiirto.h"
#include "media/tekstitiedostot.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/vb.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"

#include <QFileInfo>

namespace exercise {

std::vector<Aihe> Aiheluettelo;
QString Poikkeussanat;

std::vector<Aihe> Lue_aiheluettelo_tekstistä(const QString& teksti) {
    std::vector<Aihe> lista(1);
    bool pääaihe_luettu = false;
    for (QString rivi : teksti.split(u'\n')) {
        rivi = platform::Trim(rivi);
        rivi.remove(u'\r');
        if (rivi.isEmpty() || rivi.startsWith(u';')) continue;
        const qsizetype b = rivi.indexOf(u' ');
        const qsizetype d = rivi.indexOf(u'.');
        if (d >= 0 && d < b) {
            // A sub-topic belongs to the main topic above it.
            if (!pääaihe_luettu) continue;
        } else if (b >= 0) {
            pääaihe_luettu = true;
        } else {
            continue;
        }
        lista.push_back(Aihe{platform::Trim(rivi.left(b)), platform::Trim(rivi.mid(b + 1))});
    }
    return lista;
}

void Lataa_aiheluettelo(const QString& polku) {
    Aiheluettelo.assign(1, Aihe{});
    const QFileInfo tieto(platform::normalizePath(polku));
    const QString kansio = platform::withTrailingSeparator(tieto.path());
    // The reader splits at CR LF; joining back gives the text whole, which is
    // then split at LF alone.
    const QStringList rivit = media::Lue_käynnistystiedosto(true, kansio, tieto.fileName());
    Aiheluettelo = Lue_aiheluettelo_tekstistä(rivit.join(startup::Rivinvaihto));
}

QString Pura_poikkeussanat(const QByteArray& tavut) {
    if (tavut.isEmpty()) return {};
    QString lista = platform::lower1252(
        platform::fromCp1252(media::Poista_merkkisiirto(tavut, Poikkeussanojen_siirto)));
    if (!lista.startsWith(u'\r')) lista.prepend(startup::Rivinvaihto);
    return lista;
}

void Lataa_poikkeussanat() {
    Poikkeussanat.clear();
    const auto& as = startup::Ohjelma_asetukset;
    QString polku = as.Data + QStringLiteral("excl") + as.Kielikoodi + QStringLiteral(".qpz");
    if (!startup::Tiedosto_olemassa(polku, 1)) return;
    QByteArray tavut;
    // An unreadable list only means that nothing is skipped.
    if (!platform::readWholeFile(polku, tavut)) return;
    Poikkeussanat = Pura_poikkeussanat(tavut);
}

void Nollaa_aiheluettelo() {
    Aiheluettelo.clear();
    Poikkeussanat.clear();
}

} // namespace exercise
