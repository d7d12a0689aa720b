// Writers of the final feedback's texts: the encouragement texts of an
// edition language and the topic comments. Both are checked against the
// rules the program relies on, then stored enciphered.
#include "builder/builder.h"

#include "exercise/palautetekstit.h"

#include <QRegularExpression>

namespace builder {

namespace {

// The source's lines; the stored file ends each of them with CR LF.
QStringList lähteenRivit(const QString& lähde) {
    QString teksti = lähde;
    teksti.remove(u'\r');
    if (teksti.endsWith(u'\n')) teksti.chop(1);
    return teksti.split(u'\n');
}

[[noreturn]] void virhe(const Context& c, qsizetype rivi, const QString& mikä) {
    throw BuildError(
        QStringLiteral("%1 line %2: %3").arg(c.source()).arg(rivi + 1).arg(mikä).toStdString());
}

// The lowest and highest score the final feedback can ask an encouragement for.
constexpr int kPienin = 0;
constexpr int kSuurin = 100;

} // namespace

void addFeedbackWriters(WriterTable& table) {
    // "pal" + language code + ".qpz": heading;text;lowest;highest;sound per line.
    table[QStringLiteral("feedback-texts")] = [](const Context& c) {
        const QStringList rivit = lähteenRivit(readSourceText(c.source()));
        const QRegularExpression luku(QStringLiteral("^\\s*-?\\d{1,5}\\s*$"));
        std::vector<bool> katettu(kSuurin - kPienin + 1, false);
        for (qsizetype i = 0; i < rivit.size(); ++i) {
            const QString rivi = rivit[i].trimmed();
            if (rivi.isEmpty()) virhe(c, i, QStringLiteral("empty line between entries"));
            const QStringList kentät = rivi.split(u';');
            if (kentät.size() < 5) virhe(c, i, QStringLiteral("fewer than five fields"));
            if (kentät[0].trimmed().isEmpty() || kentät[1].trimmed().isEmpty())
                virhe(c, i, QStringLiteral("empty heading or text"));
            // Scores and the sound number are 16-bit numbers in the program.
            for (int k = 2; k <= 4; ++k) {
                const int arvo = kentät[k].trimmed().toInt();
                if (!luku.match(kentät[k]).hasMatch() || arvo < -32768 || arvo > 32767)
                    virhe(c, i, QStringLiteral("field %1 is no 16-bit whole number").arg(k + 1));
            }
            const int ala = kentät[2].trimmed().toInt();
            const int ylä = kentät[3].trimmed().toInt();
            if (ala > ylä) virhe(c, i, QStringLiteral("bad score range"));
            for (int s = std::max(ala, kPienin); s <= std::min(ylä, kSuurin); ++s)
                katettu[static_cast<size_t>(s - kPienin)] = true;
        }
        // The final feedback draws until an entry covers the score.
        for (int s = kPienin; s <= kSuurin; ++s)
            if (!katettu[static_cast<size_t>(s - kPienin)])
                throw BuildError(QStringLiteral("%1: no entry covers the score %2")
                                     .arg(c.source())
                                     .arg(s)
                                     .toStdString());
        writeTarget(c.target(), encipheredDataText(rivit.join(u'\n') + u'\n'));
    };

    // "KumuPal.qpz": band digit 1..6 and the comment, bands in order, each
    // band with at least one line; remarks only after the last band.
    table[QStringLiteral("topic-comments")] = [](const Context& c) {
        const QStringList rivit = lähteenRivit(readSourceText(c.source()));
        int edellinen = 0;
        bool loppuosa = false;
        for (qsizetype i = 0; i < rivit.size(); ++i) {
            const int ryhmä = exercise::Kommenttiryhmä(rivit[i]);
            if (ryhmä == 0) {
                if (edellinen != 6)
                    virhe(c, i,
                          QStringLiteral("only band lines may stand before the last band-6 line"));
                loppuosa = true;
                continue;
            }
            if (loppuosa) virhe(c, i, QStringLiteral("band line after a remark"));
            if (ryhmä != edellinen && ryhmä != edellinen + 1)
                virhe(c, i, QStringLiteral("bands must run 1 to 6 in order, none empty"));
            if (rivit[i].mid(1).trimmed().isEmpty()) virhe(c, i, QStringLiteral("empty comment"));
            edellinen = ryhmä;
        }
        if (edellinen != 6)
            throw BuildError(c.source().toStdString() + ": bands 1 to 6 are not all present");
        writeTarget(c.target(), encipheredDataText(rivit.join(u'\n') + u'\n'));
    };
}

} // namespace builder
