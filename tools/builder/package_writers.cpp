// Writers of package containers and of the picture-size tables.
#include "builder/builder.h"

#include "media/merkkisiirto.h"
#include "platform/cipher.h"
#include "platform/cp1252.h"
#include "platform/record.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <map>

namespace builder {
namespace {

void long32(QByteArray& b, std::int32_t v) {
    for (int i = 0; i < 4; ++i)
        b.append(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
}

// One member as its package source describes it: either by a description of
// its own or by a file of the source folder.
struct Jäsenlähde {
    QString polku;
    int numero = 0;
    QJsonObject kuvaus; // members described one by one
    QString tiedosto;   // members of a folder listing
};

std::vector<Jäsenlähde> jäsenlähteet(const Context& c) {
    const QJsonDocument doc = QJsonDocument::fromJson(readSource(c.source()));
    if (!doc.isObject()) throw BuildError("not a JSON object: " + c.source().toStdString());
    const QJsonObject juuri = doc.object();
    std::vector<Jäsenlähde> jäsenet;
    // Members described one by one.
    int seuraava = 1;
    for (const QJsonValue v : juuri.value(QStringLiteral("members")).toArray()) {
        Jäsenlähde m;
        m.kuvaus = v.toObject();
        m.polku = m.kuvaus.value(QStringLiteral("path")).toString();
        m.numero = m.kuvaus.value(QStringLiteral("number")).toInt(seuraava);
        seuraava = m.numero + 1;
        jäsenet.push_back(std::move(m));
    }
    // A folder of member files and a listing of "path;number" lines; each
    // member's file is the last part of its path.
    const QString kansio = juuri.value(QStringLiteral("folder")).toString();
    if (!kansio.isEmpty()) {
        const QString listaus =
            readSourceText(c.sourceDir + juuri.value(QStringLiteral("listing")).toString());
        for (QString rivi : listaus.split(u'\n')) {
            rivi = rivi.trimmed();
            if (rivi.isEmpty()) continue;
            const QStringList kentät = rivi.split(u';');
            if (kentät.size() != 2) throw BuildError("bad listing line: " + rivi.toStdString());
            Jäsenlähde m;
            m.polku = kentät[0];
            m.numero = kentät[1].toInt();
            m.tiedosto = c.sourceDir + kansio + u'/' + m.polku.section(u'\\', -1);
            jäsenet.push_back(std::move(m));
        }
    }
    return jäsenet;
}

std::vector<Pakettijäsen> jäsenetLähteestä(const Context& c) {
    std::vector<Pakettijäsen> jäsenet;
    for (const Jäsenlähde& l : jäsenlähteet(c))
        jäsenet.push_back(
            {l.polku, l.numero,
             l.tiedosto.isEmpty() ? jäsenenTavut(c, l.kuvaus) : readSource(l.tiedosto)});
    return jäsenet;
}

} // namespace

QByteArray kokoaPaketti(const QString& hakemisto,
                        const std::vector<std::optional<QByteArray>>& jäsenet) {
    const auto n = static_cast<std::int32_t>(jäsenet.size());
    QByteArray taulu;
    QByteArray data;
    for (const auto& j : jäsenet) {
        if (!j) {
            long32(taulu, 0);
            continue;
        }
        long32(taulu, static_cast<std::int32_t>(data.size() + 1));
        data.append(*j);
    }
    // Entry n is shifted from start 4(n - 1); over the whole table that is start 0.
    taulu = media::Poista_merkkisiirto(taulu, 0);
    QByteArray salattu = platform::toCp1252(hakemisto);
    platform::SalaaTeksti(salattu);
    const std::int32_t a = 4 * n + 9;
    const std::int32_t b = a + static_cast<std::int32_t>(salattu.size());
    QByteArray out;
    long32(out, a);
    long32(out, b);
    out.append(taulu);
    out.append(salattu);
    out.append(data);
    return out;
}

QByteArray kokoaPaketti(const std::vector<Pakettijäsen>& jäsenet) {
    std::map<int, const Pakettijäsen*> numeroittain;
    QStringList rivit;
    for (const auto& j : jäsenet) {
        if (j.numero < 1 || j.numero > 32767)
            throw BuildError("member number out of range: " + j.polku.toStdString());
        if (!numeroittain.emplace(j.numero, &j).second)
            throw BuildError("member number used twice: " + std::to_string(j.numero));
        rivit << j.polku + u';' + QString::number(j.numero);
    }
    const int n = numeroittain.empty() ? 0 : numeroittain.rbegin()->first;
    std::vector<std::optional<QByteArray>> tavut(static_cast<std::size_t>(n));
    for (const auto& [numero, j] : numeroittain)
        tavut[static_cast<std::size_t>(numero - 1)] = j->tavut;
    // No line feed after the last line: a final empty line would end every
    // unmatched name lookup before the fallback number is used.
    return kokoaPaketti(rivit.join(u'\n'), tavut);
}

std::vector<int> paketinJäsennumerot(const Context& c) {
    std::vector<int> numerot;
    for (const Jäsenlähde& l : jäsenlähteet(c))
        numerot.push_back(l.numero);
    return numerot;
}

QStringList paketinJäsenpolut(const Context& c) {
    QStringList polut;
    for (const Jäsenlähde& l : jäsenlähteet(c))
        polut << l.polku;
    return polut;
}

QByteArray jäsenenTavut(const Context& c, const QJsonObject& j) {
    if (j.contains(QStringLiteral("file")))
        return readSource(c.sourceDir + j.value(QStringLiteral("file")).toString());
    // A rich-text document of the source folder, stored enciphered.
    if (j.contains(QStringLiteral("document")))
        return storedDocument(
            readSource(c.sourceDir + j.value(QStringLiteral("document")).toString()));
    if (j.contains(QStringLiteral("text"))) {
        QByteArray b = dataText(j.value(QStringLiteral("text")).toString());
        if (j.value(QStringLiteral("enciphered")).toBool(true)) platform::SalaaTeksti(b);
        return b;
    }
    if (j.contains(QStringLiteral("draw"))) {
        const QString polku = j.value(QStringLiteral("path")).toString().toLower();
        const QString muoto = j.value(QStringLiteral("format")).toString();
        if (muoto == QStringLiteral("wmf") ||
            (muoto.isEmpty() && polku.endsWith(QStringLiteral(".wmf"))))
            return metatiedostoTavut(j);
        const QImage kuva = piirräKuva(j);
        if (muoto == QStringLiteral("bmp8")) return bmpTavut(kuva, 8);
        if (muoto == QStringLiteral("bmp32")) return bmpTavut(kuva, 32);
        if (muoto == QStringLiteral("bmp24") ||
            (muoto.isEmpty() && polku.endsWith(QStringLiteral(".bmp"))))
            return bmpTavut(kuva, 24);
        return jpegTavut(kuva, j.value(QStringLiteral("quality")).toInt(85));
    }
    throw BuildError("member without content: " +
                     j.value(QStringLiteral("path")).toString().toStdString());
}

void addPackageWriters(WriterTable& table) {
    // A package container from a JSON description of its members.
    table[QStringLiteral("package")] = [](const Context& c) {
        writeTarget(c.target(), kokoaPaketti(jäsenetLähteestä(c)));
    };
    // The ".vk" table: a Long n, then n + 1 rows of a name and a width and height in pixels.
    table[QStringLiteral("picture-sizes")] = [](const Context& c) {
        const QJsonArray rivit = c.entry.value(QStringLiteral("rows")).toArray();
        platform::RecordWriter w;
        w.i32(static_cast<std::int32_t>(rivit.size()) - 1);
        for (const QJsonValue v : rivit) {
            const QJsonArray r = v.toArray();
            w.text(r.at(0).toString());
            w.i32(r.at(1).toInt());
            w.i32(r.at(2).toInt());
        }
        writeTarget(c.target(), w.data());
    };
    // "wmf.kk": a Long n, then n + 1 rows of a width and height in twips.
    table[QStringLiteral("metafile-sizes")] = [](const Context& c) {
        const QJsonArray rivit = c.entry.value(QStringLiteral("rows")).toArray();
        platform::RecordWriter w;
        w.i32(static_cast<std::int32_t>(rivit.size()) - 1);
        for (const QJsonValue v : rivit) {
            const QJsonArray r = v.toArray();
            w.i32(r.at(0).toInt());
            w.i32(r.at(1).toInt());
        }
        writeTarget(c.target(), w.data());
    };
}

} // namespace builder
