// Writers of the dictionary files: the vocabulary with its Finnish-order
// index, and the collation table.
#include "builder/builder.h"

#include "dictionary/sanastotiedostot.h"
#include "platform/cp1252.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <numeric>

namespace builder {

namespace {

// The collation form the dictionary's searches order the vocabulary by: the
// trimmed word lower-cased, each character with a collation text replaced by
// that text trimmed, lower-cased again.
QString järjestysavain(const QString& sana, const dictionary::Aakkostustaulukko& taulu) {
    QString avain;
    for (const QChar c : platform::lower1252(sana.trimmed())) {
        const int koodi = platform::cp1252Code(c);
        if (koodi >= 0 && koodi < dictionary::kAakkostustaulunKoko &&
            taulu[static_cast<size_t>(koodi)].Käytössä == -1)
            avain += taulu[static_cast<size_t>(koodi)].Teksti.trimmed();
        else
            avain += c;
    }
    return platform::lower1252(avain);
}

bool onNumero(const QString& s) {
    if (s.isEmpty()) return true;
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); });
}

// Every line of a collation source is a remark (no "=") or one character,
// "=" and its text.
void tarkistaAakkostus(const QString& lähde, const QString& nimi) {
    const QStringList rivit = lähde.split(u'\n');
    for (qsizetype i = 0; i < rivit.size(); ++i) {
        const QString rivi = QString(rivit[i]).remove(u'\r');
        const auto yhtäsuuret = rivi.count(u'=');
        if (yhtäsuuret == 0) continue;
        const qsizetype kohta = rivi.indexOf(u'=');
        if (yhtäsuuret > 1 || kohta != 1 || platform::cp1252Code(rivi[0]) < 0)
            throw BuildError(QStringLiteral("%1 line %2: expected one character, \"=\" and a text")
                                 .arg(nimi)
                                 .arg(i + 1)
                                 .toStdString());
    }
}

QString kenttä(const QJsonObject& o, const char* nimi) {
    return o.value(QString::fromUtf8(nimi)).toString();
}

} // namespace

void addDictionaryWriters(WriterTable& table) {
    // The collation table, enciphered.
    table[QStringLiteral("dictionary-collation")] = [](const Context& c) {
        const QString lähde = readSourceText(c.source());
        tarkistaAakkostus(lähde, c.source());
        writeTarget(c.target(), encipheredDataText(lähde));
    };

    // The vocabulary ("target") and its index ("index") from a JSON list of
    // entries, ordered by the collation table named by "collation".
    table[QStringLiteral("dictionary")] = [](const Context& c) {
        dictionary::Aakkostustaulukko taulu;
        const QString aakkostus = c.entry.value(QStringLiteral("collation")).toString();
        if (!aakkostus.isEmpty()) {
            QString teksti = readSourceText(c.sourceDir + aakkostus);
            teksti.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            teksti.replace(u'\n', QStringLiteral("\r\n"));
            dictionary::Tulkitse_aakkostusrivit(teksti, taulu);
        }
        const QString indeksi = c.entry.value(QStringLiteral("index")).toString();
        if (indeksi.isEmpty()) throw BuildError("dictionary entry without \"index\"");

        QJsonParseError virhe{};
        const QJsonDocument doc = QJsonDocument::fromJson(readSource(c.source()), &virhe);
        if (!doc.isArray())
            throw BuildError(c.source().toStdString() + ": not a JSON list of entries (" +
                             virhe.errorString().toStdString() + ")");
        std::vector<dictionary::Sanastotietue> sanat;
        for (const QJsonValue v : doc.array()) {
            const QJsonObject o = v.toObject();
            dictionary::Sanastotietue t;
            // The searches compare the words trimmed; store them so.
            t.Vieras_sana = kenttä(o, "vieras").trimmed();
            t.Perusmuoto = kenttä(o, "perusmuoto");
            t.Taivutus = kenttä(o, "taivutus");
            t.Suomi_sana = kenttä(o, "suomi").trimmed();
            t.Lisätieto = kenttä(o, "lisätieto");
            t.Kuvanumero = kenttä(o, "kuva");
            t.Ääninumero = kenttä(o, "ääni");
            t.Hakusana = o.value(QStringLiteral("hakusana")).toBool() ? -1 : 0;
            if (t.Vieras_sana.isEmpty() || t.Suomi_sana.isEmpty())
                throw BuildError(c.source().toStdString() + ": entry without a word: " +
                                 QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString());
            if (!onNumero(t.Kuvanumero) || !onNumero(t.Ääninumero))
                throw BuildError(c.source().toStdString() +
                                 ": picture and sound are numbers: " + t.Vieras_sana.toStdString());
            sanat.push_back(std::move(t));
        }
        if (sanat.size() < 2 || sanat.size() > 32767)
            throw BuildError(c.source().toStdString() + ": a vocabulary holds 2 to 32767 entries");

        // Homonyms stay in the order of the source.
        std::stable_sort(sanat.begin(), sanat.end(), [&](const auto& a, const auto& b) {
            return järjestysavain(a.Vieras_sana, taulu) < järjestysavain(b.Vieras_sana, taulu);
        });
        // Position 0 is an empty record that every reader may touch.
        sanat.insert(sanat.begin(), dictionary::Sanastotietue{});

        // The index: positions 1.. in the order of the lower-cased Finnish words.
        std::vector<std::int16_t> järjestys(sanat.size() - 1);
        std::iota(järjestys.begin(), järjestys.end(), std::int16_t{1});
        std::stable_sort(järjestys.begin(), järjestys.end(), [&](std::int16_t a, std::int16_t b) {
            return platform::lower1252(sanat[static_cast<size_t>(a)].Suomi_sana.trimmed()) <
                   platform::lower1252(sanat[static_cast<size_t>(b)].Suomi_sana.trimmed());
        });
        järjestys.insert(järjestys.begin(), std::int16_t{0});

        writeTarget(c.target(), dictionary::Muodosta_sanastotiedosto(sanat));
        writeTarget(c.targetDir + indeksi, dictionary::Muodosta_indeksitiedosto(järjestys));
    };
}

} // namespace builder
