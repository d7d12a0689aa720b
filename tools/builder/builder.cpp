#include "builder/builder.h"

#include "platform/cipher.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/ini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <filesystem>

#include <limits>

namespace builder {

const WriterTable& writers() {
    static const WriterTable table = [] {
        WriterTable t;
        addTextWriters(t);
        addExerciseWriters(t);
        addDictionaryWriters(t);
        addFeedbackWriters(t);
        addLearnerWriters(t);
        addSoundWriters(t);
        addPackageWriters(t);
        addRuleMediaWriters(t);
        addPictureWriters(t);
        addDocumentWriters(t);
        addMenuWriters(t);
        addGapWriters(t);
        return t;
    }();
    return table;
}

QString Context::source() const {
    return sourceDir + entry.value(QStringLiteral("source")).toString();
}
QString Context::target() const {
    return targetDir + entry.value(QStringLiteral("target")).toString();
}

std::int16_t jsonInt16(const QJsonValue& value, const char* field) {
    const double v = value.toDouble(0);
    if (v < std::numeric_limits<std::int16_t>::min() ||
        v > std::numeric_limits<std::int16_t>::max())
        throw BuildError(std::string("value out of range: ") + field);
    return static_cast<std::int16_t>(v);
}

QByteArray readSource(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw BuildError("cannot read " + path.toStdString());
    return f.readAll();
}

QString readSourceText(const QString& path) {
    return QString::fromUtf8(readSource(path));
}

QJsonObject readJsonObject(const QString& path) {
    QJsonParseError virhe{};
    const QJsonDocument doc = QJsonDocument::fromJson(readSource(path), &virhe);
    if (!doc.isObject())
        throw BuildError(path.toStdString() +
                         ": not a JSON object: " + virhe.errorString().toStdString());
    return doc.object();
}

void writeTarget(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).path());
    if (!platform::writeFileAtomically(path, data))
        throw BuildError("cannot write " + path.toStdString());
}

QByteArray dataText(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\n', QStringLiteral("\r\n"));
    return platform::toCp1252(t);
}

QByteArray encipheredDataText(const QString& text) {
    QByteArray b = dataText(text);
    platform::SalaaTeksti(b);
    return b;
}

namespace {

// Moves every file of the finished staging folder to its place in the
// target folder, each replacing the file of its name there. Files the build
// does not write (the program beside its installation, learners added since)
// stay.
void moveIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    std::error_code e;
    fs::create_directories(to, e);
    if (!fs::is_directory(to)) throw BuildError("cannot make the folder " + to.string());
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        const fs::path target = to / entry.path().filename();
        if (entry.is_directory() && !entry.is_symlink()) {
            moveIntoPlace(entry.path(), target);
            continue;
        }
        if (fs::is_directory(fs::symlink_status(target))) fs::remove_all(target, e);
        fs::rename(entry.path(), target, e);
        if (e)
            throw BuildError("cannot move " + entry.path().string() +
                             " into place: " + e.message());
    }
}

} // namespace

void buildCourse(const QString& sourceDir, const QString& targetDir) {
    const QString src = QDir(sourceDir).absolutePath() + u'/';
    const QString dst = QDir(targetDir).absolutePath() + u'/';
    const QJsonDocument doc =
        QJsonDocument::fromJson(readSource(src + QStringLiteral("rakenna.json")));
    if (!doc.isObject()) throw BuildError("rakenna.json is not a JSON object");
    const QJsonObject root = doc.object();

    // The course's cipher key: the one its settings file names, or the built-in one.
    const QString settings = root.value(QStringLiteral("settings")).toString();
    const auto key = settings.isEmpty()
                         ? std::nullopt
                         : platform::iniValue(src + settings, QStringLiteral("Yhteiset"),
                                              QStringLiteral("Salausavain"));
    platform::setCipherKey(key ? platform::toCp1252(*key) : QByteArray());

    // Sources that name a missing clip, picture or topic are refused before
    // anything is written.
    tarkistaViittaukset(src, root);

    // The course is built beside the target and moved in only when every
    // file was written: a refused source leaves the target as it was.
    const QString parent = QFileInfo(QDir(targetDir).absolutePath()).path();
    QDir().mkpath(parent);
    QTemporaryDir staging(parent + QStringLiteral("/.rakenna-XXXXXX"));
    if (!staging.isValid())
        throw BuildError("cannot make a building folder in " + parent.toStdString());
    const QString work = staging.path() + u'/';

    for (const QJsonValue v : root.value(QStringLiteral("files")).toArray()) {
        const QJsonObject e = v.toObject();
        const QString kind = e.value(QStringLiteral("kind")).toString();
        const auto it = writers().find(kind);
        if (it == writers().end()) throw BuildError("unknown kind of file: " + kind.toStdString());
        it->second(Context{src, work, e});
    }
    moveIntoPlace(std::filesystem::path(QFile::encodeName(staging.path()).toStdString()),
                  std::filesystem::path(QFile::encodeName(dst).toStdString()));
}

} // namespace builder
