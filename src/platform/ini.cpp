#include "platform/ini.h"

#include "platform/cp1252.h"
#include "platform/read_only_file.h"

#include <QMutex>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

namespace platform {
namespace {

QString decode(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    return fromCp1252(bytes);
}

// A file's sections in file order, each with its key lines in order; the
// values already trimmed, unquoted and cut.
struct Section {
    QString name;
    std::vector<std::pair<QString, QString>> entries;
};

std::vector<Section> parse(const QByteArray& bytes) {
    QString text = decode(bytes);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    std::vector<Section> sections;
    for (QString line : text.split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';')) continue;
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            sections.push_back({line.mid(1, close < 0 ? -1 : close - 1).trimmed(), {}});
            continue;
        }
        // Lines before the first section belong to none.
        if (sections.empty()) continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0) continue;
        QString value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        sections.back().entries.emplace_back(line.left(eq).trimmed(), value.left(254));
    }
    return sections;
}

std::optional<QString> lookUp(const std::vector<Section>& sections, const QString& section,
                              const QString& key) {
    // Only the first section of a name is looked at, and the first key in it.
    for (const Section& s : sections) {
        if (s.name.compare(section, Qt::CaseInsensitive) != 0) continue;
        for (const auto& [k, value] : s.entries) {
            if (k.compare(key, Qt::CaseInsensitive) != 0) continue;
            if (value.isEmpty()) return std::nullopt;
            return value;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// The files read last, parsed. A file is still read whole on every lookup,
// so a change is seen at once; only when its bytes are what they were is
// the parsed form used again.
struct Parsed {
    QString path;
    QByteArray bytes;
    std::vector<Section> sections;
};

constexpr size_t kKept = 4;
constexpr qsizetype kLargest = 1 << 20;

QMutex parsedLock;
std::vector<Parsed> parsedFiles; // the most recent first

} // namespace

std::optional<QString> iniValue(const QString& file, const QString& section, const QString& key) {
    std::optional<QByteArray> read = readRegularFile(file);
    if (!read) return std::nullopt;
    QByteArray bytes = std::move(*read);
    const QMutexLocker lock(&parsedLock);
    for (auto it = parsedFiles.begin(); it != parsedFiles.end(); ++it) {
        if (it->path != file || it->bytes != bytes) continue;
        std::rotate(parsedFiles.begin(), it, it + 1);
        return lookUp(parsedFiles.front().sections, section, key);
    }
    std::vector<Section> sections = parse(bytes);
    std::optional<QString> value = lookUp(sections, section, key);
    if (bytes.size() <= kLargest) {
        std::erase_if(parsedFiles, [&](const Parsed& p) { return p.path == file; });
        parsedFiles.insert(parsedFiles.begin(),
                           Parsed{file, std::move(bytes), std::move(sections)});
        if (parsedFiles.size() > kKept) parsedFiles.pop_back();
    }
    return value;
}

QString profileString(const QString& file, const QString& section, const QString& key) {
    return iniValue(file, section, key).value_or(kUnknown);
}

} // namespace platform
