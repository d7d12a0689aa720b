#include "gapfill/sanahaku.h"

#include "platform/cp1252.h"
#include "platform/vb.h"

namespace gapfill {

namespace {

// The letters a "-" must stand between to stay in a word.
bool kirjain(QChar c) {
    static const QString kirjaimet =
        QStringLiteral("abcçdefghijklmnopqrsßtuvwxyüzåäöABCÇDEFGHIJKLMNOPQRSßTUVWXYÜZÅÄÖ");
    return kirjaimet.contains(c);
}

// The first occurrence at or after the 1-based start; 0 when none.
std::int64_t InStr(std::int64_t alku, const QString& teksti, const QString& haettu) {
    if (alku < 1 || alku > teksti.size()) return 0;
    const qsizetype p = teksti.indexOf(haettu, qsizetype(alku - 1));
    return p < 0 ? 0 : p + 1;
}

// The last occurrence beginning at or before the 1-based start (-1: the
// whole text); 0 when none.
std::int64_t InStrRev(const QString& teksti, const QString& haettu, std::int64_t alku) {
    if (alku == -1) alku = teksti.size();
    if (alku < 1 || alku > teksti.size()) return 0;
    const qsizetype p = teksti.lastIndexOf(haettu, qsizetype(alku - 1));
    return p < 0 ? 0 : p + 1;
}

// The delimiters in table order: filled once, a constant for the rest of the run.
const QStringList& välimerkit() {
    static const QStringList taulu = [] {
        QStringList t;
        Alusta_välimerkit(t);
        return t;
    }();
    return taulu;
}

} // namespace

void Alusta_välimerkit(QStringList& taulu) {
    taulu = QStringList{
        QStringLiteral(" "),
        QStringLiteral("."),
        QStringLiteral("!"),
        QStringLiteral("?"),
        QStringLiteral(","),
        QStringLiteral(";"),
        QStringLiteral(":"),
        QString(QChar(10)),
        QString(QChar(13)),
        QStringLiteral("-"),
        QString(QChar(34)),
        QStringLiteral("("),
        QStringLiteral(")"),
        QStringLiteral("/"),
        QString(QChar(0xA0)),
        QString(QChar(9)),
        QString(platform::cp1252Char(147)),
        QString(platform::cp1252Char(148)),
    };
}

QString Hae_sana_merkkikohdasta(const QString& teksti, std::int64_t paikka) {
    const QStringList& Välimerkit = välimerkit();
    std::int64_t loppu = teksti.size();
    std::int64_t alku = 0;
    for (const QString& d : Välimerkit) {
        if (d.isEmpty()) continue;
        if (const std::int64_t e = InStr(paikka + 1, teksti, d); e > 0 && e < loppu) loppu = e;
        if (const std::int64_t s = paikka - 1 == 0 ? 0 : InStrRev(teksti, d, paikka - 1);
            s > 0 && s > alku)
            alku = s;
    }
    if (alku == 0) alku = 1;
    QString sana =
        loppu >= alku ? teksti.mid(qsizetype(alku - 1), qsizetype(loppu - alku + 1)) : QString();
    sana = platform::Trim(sana);
    for (const QString& d : Välimerkit) {
        if (d.isEmpty() || d == QLatin1String(" ")) continue;
        if (d == QLatin1String("-")) {
            const qsizetype p = sana.indexOf(u'-');
            if (p < 0) continue;
            const bool välissä =
                p > 0 && p + 1 < sana.size() && kirjain(sana[p - 1]) && kirjain(sana[p + 1]);
            if (!välissä) {
                sana.remove(u'-');
            } else {
                // A dash that begins or ends the word never belongs to it.
                while (sana.startsWith(u'-'))
                    sana.remove(0, 1);
                while (sana.endsWith(u'-'))
                    sana.chop(1);
            }
            continue;
        }
        sana.remove(d);
    }
    return sana;
}

} // namespace gapfill
