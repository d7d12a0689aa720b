// The rule media file from its readable source: per exercise its rule
// numbers, captions and slides; the captions are stored enciphered.
#include "builder/builder.h"

#include "help/saantomedia.h"
#include "platform/cipher.h"
#include "platform/cp1252.h"

#include <QJsonArray>

namespace builder {

// Works in two passes: the first finds the highest exercise number, the second fills a table sized
// to it, so exercise n sits in row n - 1. Numbers absent from the source keep a default row:
// exercises 1 and 3 give three rows, the middle one default. With no number of 1 or above the
// table comes back with olemassa unset.
help::Sääntömediataulu sääntömediatJsonista(const QJsonObject& o) {
    help::Sääntömediataulu taulu;
    const QJsonArray harjoitukset = o.value(QStringLiteral("exercises")).toArray();
    int suurin = 0;
    for (const QJsonValue v : harjoitukset)
        suurin = std::max(suurin, v.toObject().value(QStringLiteral("exercise")).toInt());
    if (suurin < 1) return taulu;
    taulu.olemassa = true;
    taulu.alaraja = 1;
    taulu.rivit.resize(static_cast<std::size_t>(suurin));
    for (const QJsonValue v : harjoitukset) {
        const QJsonObject h = v.toObject();
        const int numero = h.value(QStringLiteral("exercise")).toInt();
        // Without this, a 0 listed beside valid numbers would wrap to a huge index in the cast
        // below.
        if (numero < 1) throw BuildError("rule media: exercise number below 1");
        help::SääntöMedia& m = taulu.rivit[static_cast<std::size_t>(numero - 1)];
        m.Säännöt = h.value(QStringLiteral("rules")).toString();
        // Set even when the exercise has no captions, so its caption table exists but is empty,
        // unlike the default row of a number that was skipped.
        m.Tekstitykset.olemassa = true;
        m.Tekstitykset.alaraja = 1;
        for (const QJsonValue t : h.value(QStringLiteral("captions")).toArray()) {
            const QJsonObject k = t.toObject();
            help::Tekstitys tt;
            tt.Alku = k.value(QStringLiteral("from")).toDouble();
            tt.Loppu = k.value(QStringLiteral("to")).toDouble();
            // Conversion must come before enciphering: SalaaTeksti changes the converted text in
            // place, and the enciphered result is what enters the row.
            tt.Vieras_teksti = platform::toCp1252(k.value(QStringLiteral("foreign")).toString());
            tt.Suomennosteksti = platform::toCp1252(k.value(QStringLiteral("finnish")).toString());
            platform::SalaaTeksti(tt.Vieras_teksti);
            platform::SalaaTeksti(tt.Suomennosteksti);
            m.Tekstitykset.rivit.push_back(tt);
        }
        m.Diat.olemassa = true;
        m.Diat.alaraja = 1;
        for (const QJsonValue d : h.value(QStringLiteral("slides")).toArray()) {
            const QJsonObject k = d.toObject();
            m.Diat.rivit.push_back(help::Dia{k.value(QStringLiteral("from")).toDouble(),
                                             k.value(QStringLiteral("to")).toDouble()});
        }
    }
    return taulu;
}

void addRuleMediaWriters(WriterTable& table) {
    // Kielikoodi "PicDat.dat": the caption and slide timelines of each exercise.
    table[QStringLiteral("rule-media")] = [](const Context& c) {
        writeTarget(c.target(),
                    help::Muodosta_PicDat(sääntömediatJsonista(readJsonObject(c.source()))));
    };
}

} // namespace builder
