/*
 * Turns a picture package member, named or numbered, into either a decoded image or a reference
 * inside a rich-text document. Both routes open the package afresh, let jäsenen_numero settle a
 * name and check the number against the member count. The document route hands over only the
 * package path and "#n", the form jäsenen_numero reads back, and shares one flag in the media
 * state that silences further error messages.
 */
#include "media/ikkunakuvat.h"

#include "media/kuvapaketti.h"
#include "media/mediatila.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/richtext_document.h"
#include "startup/apurutiinit.h"
#include "startup/konteksti.h"
#include "startup/ohjelmatila.h"

#include <QFileInfo>

#include <algorithm>

namespace media {

namespace {

bool numeroina(const QString& teksti) {
    // "WP" alone leaves nothing after the prefix; false here keeps it empty instead of padding it
    // to "0000".
    if (teksti.isEmpty()) return false;
    for (QChar c : teksti)
        if (!c.isDigit()) return false;
    return true;
}

// The member's number in the package: "#n", or the name by the stem rule.
// 0 when the name is not in the directory; -1 when the directory ends the search.
int jäsenen_numero(Kuvapaketti& p, const QString& jäsen) {
    if (jäsen.startsWith(u'#')) {
        bool ok = false;
        const int n = jäsen.mid(1).toInt(&ok);
        // "#12" gives 12, while "#x" gives 0, the same answer as a name not found.
        return ok ? n : 0;
    }
    const auto hakemisto = p.hakemisto();
    if (!hakemisto) return -1;
    int numero = 0;
    switch (Etsi_jäsen(*hakemisto, jäsen, Nimisääntö::Runko, numero)) {
    case Hakutulos::Löytyi:
        return numero;
    case Hakutulos::Ei_osumaa:
        return 0;
    case Hakutulos::Keskeytetty:
        break;
    }
    return -1;
}

void ilmoita_pakettivirhe(const QString& paketti) {
    if (Median_tila().Kuvavirheet_ohitetaan == -1) return;
    const QFileInfo tieto(platform::normalizePath(paketti));
    const QString rv = startup::Rivinvaihto;
    const QString kansio = QString(tieto.path()).replace(u'/', u'\\') + u'\\';
    const auto vastaus = platform::msgBox(
        QStringLiteral("Kuvanlatausvirhe paketista: ") + rv + tieto.fileName() + rv +
            QStringLiteral("(") + kansio + QStringLiteral(")") + rv +
            QStringLiteral("Näytetäänkö muita kuvanlatausvirheitä?"),
        QStringLiteral("Virhe!"), platform::MsgButtons::YesNo, platform::MsgIcon::Exclamation);
    if (vastaus == platform::MsgResult::No) Median_tila().Kuvavirheet_ohitetaan = -1;
}

} // namespace

QString Ikkunakuvan_nimi(const QString& nimi) {
    if (!nimi.startsWith(QLatin1String("WP")) && !nimi.startsWith(QLatin1String("JV"))) return nimi;
    const QString loput = nimi.mid(2);
    // Padding never shortens: "WP12345" gives "12345", and "JVtalo" gives "talo".
    return numeroina(loput) ? loput.rightJustified(4, u'0') : loput;
}

QImage Pakettikuva(const QString& paketti, const QString& jäsen) {
    if (paketti.isEmpty()) return platform::loadPictureFile(jäsen);
    Kuvapaketti p;
    if (!p.avaa(paketti)) return {};
    const int n = jäsenen_numero(p, jäsen);
    if (n < 1 || n > p.jäsenmäärä()) return {};
    const auto tavut = p.lue_jäsen(n, Seuraava_jäsen::Seuraava_ei_tyhjä);
    return tavut ? QImage::fromData(*tavut) : QImage();
}

std::int16_t Lataa_kuva_ikkunaan(std::int32_t tila, std::int16_t& numero,
                                 platform::RichDocument& asiakirja, int objekti, QString& nimi,
                                 const QString& paketti) {
    QString pk = paketti;
    if (pk.isEmpty()) {
        if (tila == 1) pk = startup::Paketit().VJ_paketti;
        if (tila == 2) pk = startup::Paketit().Harjoituskuvapaketti;
    }
    QString koe = pk;
    if (pk.isEmpty() || !startup::Tiedosto_olemassa(koe, 1)) return 0;
    Kuvapaketti p;
    if (!p.avaa(pk)) return 0;
    if (!nimi.isEmpty()) {
        nimi = Ikkunakuvan_nimi(nimi);
        const int n = jäsenen_numero(p, nimi);
        // A search the directory cut short ends quietly here; only number 0 goes on to the error
        // message.
        if (n < 0) return 0;
        // The clamp keeps the cast from wrapping: 40000 would become -25536, but as 32767 it meets
        // the range check below.
        numero = std::int16_t(std::clamp(n, 0, 32767));
    }
    if (numero == 0) {
        ilmoita_pakettivirhe(pk);
        return 0;
    }
    if (numero < 1 || numero > p.jäsenmäärä()) return 0;
    // The next non-empty member sets the end: with addresses 1, 0 and 501, member 1 is 500 bytes
    // long. The range is only tested here; no picture bytes are read.
    const auto alue = p.alue(numero, Seuraava_jäsen::Seuraava_ei_tyhjä);
    if (!alue) return 0;
    try {
        asiakirja.setObjectPicture(objekti, pk, QStringLiteral("#%1").arg(numero));
    } catch (const platform::RichTextError&) {
        return 0;
    }
    return -1;
}

} // namespace media
