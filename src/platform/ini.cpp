#include "platform/ini.h"

#include "platform/cp1252.h"
#include "platform/files.h"

#include <QStringDecoder>
#include <QStringList>

namespace platform {
namespace {

QString decode(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    return fromCp1252(bytes);
}

} // namespace

std::optional<QString> iniValue(const QString& file, const QString& section, const QString& key) {
    QByteArray bytes;
    if (!readWholeFile(file, bytes)) return std::nullopt;
    QString text = decode(bytes);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    bool inSection = false;
    bool seenSection = false;
    for (QString line : text.split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';')) continue;
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            const QString name = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
            // Only the first section of a name is looked at.
            if (inSection) break;
            inSection = !seenSection && name.compare(section, Qt::CaseInsensitive) == 0;
            seenSection = seenSection || inSection;
            continue;
        }
        if (!inSection) continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0) continue;
        if (line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0) continue;
        QString value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        value = value.left(254);
        if (value.isEmpty()) return std::nullopt;
        return value;
    }
    return std::nullopt;
}

QString profileString(const QString& file, const QString& section, const QString& key) {
    return iniValue(file, section, key).value_or(kUnknown);
}

} // namespace platform
