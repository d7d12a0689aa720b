/*
 * Reads the topic index and the exclusion words into the shared exercise state and answers lookups
 * from there. Both loaders empty their list first, then hand the file's content to a parser that
 * works on plain input and can be used alone. The lookups scan the index in order, so the first
 * entry with a code wins, and they depend on the lists having been loaded before.
 */
#include "exercise/aiheluettelo.h"

#include "exercise/harjoitustila.h"
#include "media/merkkisiirto.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/vb.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"
#include "startup/tekstitiedostot.h"

#include <QFileInfo>

namespace exercise {

std::vector<Aihe> Lue_aiheluettelo_tekstistä(const QString& teksti) {
    std::vector<Aihe> lista(1);
    bool pääaihe_luettu = false;
    for (QString rivi : teksti.split(u'\n')) {
        rivi = platform::Trim(rivi);
        rivi.remove(u'\r');
        if (rivi.isEmpty() || rivi.startsWith(u';')) continue;
        const qsizetype b = rivi.indexOf(u' ');
        const qsizetype d = rivi.indexOf(u'.');
        // The code ends at the first blank, and a dot before that blank makes it a sub-topic: "1.2
        // Articles" has d = 1 and b = 3. "1 Nouns etc." has its dot after the blank and is a main
        // topic. A line without a blank has no name and is left out.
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
    Harjoitusten_tila().Aiheluettelo.assign(1, Aihe{});
    const QFileInfo tieto(platform::normalizePath(polku));
    const QString kansio = platform::withTrailingSeparator(tieto.path());
    // The reader splits at CR LF; joining back gives the text whole, which is
    // then split at LF alone.
    const QStringList rivit = startup::Lue_käynnistystiedosto(true, kansio, tieto.fileName());
    Harjoitusten_tila().Aiheluettelo = Lue_aiheluettelo_tekstistä(rivit.join(startup::Rivinvaihto));
}

QString Pura_poikkeussanat(const QByteArray& tavut) {
    if (tavut.isEmpty()) return {};
    QString lista = platform::lower1252(
        platform::fromCp1252(media::Poista_merkkisiirto(tavut, Poikkeussanojen_siirto)));
    // Ohita_alkusanat searches for a phrase with a line break on both sides, so the first line
    // needs one in front of it too.
    if (!lista.startsWith(u'\r')) lista.prepend(startup::Rivinvaihto);
    return lista;
}

void Lataa_poikkeussanat() {
    Harjoitusten_tila().Poikkeussanat.clear();
    const auto& as = startup::Ohjelma_asetukset();
    QString polku = as.Data + QStringLiteral("excl") + as.Kielikoodi + QStringLiteral(".qpz");
    if (!startup::Tiedosto_olemassa(polku, 1)) return;
    QByteArray tavut;
    // An unreadable list only means that nothing is skipped.
    if (!platform::readWholeFile(polku, tavut)) return;
    Harjoitusten_tila().Poikkeussanat = Pura_poikkeussanat(tavut);
}

AiheTulos Hae_aihe(const QString& avain, bool indeksi) {
    if (avain.isEmpty()) return {};
    QString k = avain;
    const qsizetype risu = k.indexOf(u'#');
    if (risu >= 0) k = k.left(risu);
    k.remove(QChar(0));
    k = platform::Trim(k);
    // "key12#x" becomes "12". The prefix is tested on the key as given, so one with blanks before
    // "key" keeps the prefix.
    if (avain.startsWith(QStringLiteral("key"))) k = k.mid(3);
    const auto& lista = Harjoitusten_tila().Aiheluettelo;
    // Entry 0 is skipped here, whereas Hae_aiheen_numero includes it and so answers 0 for a blank
    // code.
    for (size_t i = 1; i < lista.size(); ++i) {
        if (lista[i].koodi == k) {
            if (indeksi) return static_cast<std::int16_t>(i);
            return lista[i].nimi;
        }
    }
    return {};
}

std::int16_t Hae_aiheen_numero(const QString& avain) {
    const QString k = platform::Trim(avain);
    const auto& lista = Harjoitusten_tila().Aiheluettelo;
    for (size_t i = 0; i < lista.size(); ++i)
        if (lista[i].koodi == k) return static_cast<std::int16_t>(i);
    return -1;
}

QString Ohita_alkusanat(const QString& teksti, int pituus) {
    QString t = platform::Trim(teksti);
    const QString lista = platform::lower1252(Harjoitusten_tila().Poikkeussanat);
    // Goes from the last blank to the left, so the longest listed phrase wins: "in the old house"
    // tries "in the old", "in the", then "in". Stopping at 0 also keeps the start position from
    // becoming -1, which Qt takes as the last character.
    for (qsizetype kohta = t.lastIndexOf(u' '); kohta > 0; kohta = t.lastIndexOf(u' ', kohta - 1)) {
        const QString ehdokas =
            startup::Rivinvaihto + platform::lower1252(t.left(kohta)) + startup::Rivinvaihto;
        if (lista.contains(ehdokas)) {
            t = t.mid(kohta + 1);
            break;
        }
    }
    // left() returns the whole string for a negative length, so such a length is raised to 0 and
    // gives an empty text.
    return t.left(std::max(pituus, 0));
}

} // namespace exercise
