#include "builder/builder.h"
#include "builder/picture_scenes.h"

#include "platform/cipher.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/ini.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLockFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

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

std::string jsonVirhe(const QString& path, const QByteArray& data, const QJsonParseError& e) {
    // The parser counts bytes, and stands after the character it stopped at;
    // a teacher's editor counts lines and characters.
    const qsizetype kohta = std::clamp<qsizetype>(e.offset - 1, 0, data.size());
    const QByteArray ennen = data.left(kohta);
    const qsizetype rivinAlku = ennen.lastIndexOf('\n') + 1;
    const qsizetype sarake = QString::fromUtf8(ennen.mid(rivinAlku)).size() + 1;
    return QStringLiteral("%1 line %2, column %3: %4")
        .arg(path)
        .arg(ennen.count('\n') + 1)
        .arg(sarake)
        .arg(e.errorString())
        .toStdString();
}

QJsonDocument readJson(const QString& path) {
    const QByteArray data = readSource(path);
    QJsonParseError virhe{};
    QJsonDocument doc = QJsonDocument::fromJson(data, &virhe);
    if (virhe.error != QJsonParseError::NoError) throw BuildError(jsonVirhe(path, data, virhe));
    return doc;
}

QJsonObject readJsonObject(const QString& path) {
    const QJsonDocument doc = readJson(path);
    if (!doc.isObject()) throw BuildError(path.toStdString() + ": not a JSON object");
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

// The building folders beside the target, and the lock a running build holds
// in its own: a folder whose lock no running build holds was left by a build
// that was stopped.
const QString kRakennuskansio = QStringLiteral(".rakenna-");
const QString kRakennuslukko = QStringLiteral(".rakentaja.lukko");

// A name QTemporaryDir gives the building folder: the prefix and six
// letters or digits.
bool rakennuskansionNimi(const QString& nimi) {
    if (!nimi.startsWith(kRakennuskansio) || nimi.size() != kRakennuskansio.size() + 6)
        return false;
    for (const QChar c : nimi.mid(kRakennuskansio.size()))
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')))
            return false;
    return true;
}

// Removes the building folders that stopped builds of this account left
// beside the target: a folder of the builder's name, this account's, not a
// link, whose lock (a plain file of this account) names a builder process of
// this machine that has ended. Anything else beside the target, however it is
// named, may be somebody's own and stays. A folder without its lock is
// removed only when it is empty: a build stopped before it took its lock.
void poistaHylätyt(const QString& kansio) {
    const uid_t minä = ::geteuid();
    const QStringList nimet = QDir(kansio).entryList({kRakennuskansio + u'*'},
                                                     QDir::Dirs | QDir::Hidden | QDir::NoSymLinks);
    for (const QString& nimi : nimet) {
        if (!rakennuskansionNimi(nimi)) continue;
        const QString polku = kansio + u'/' + nimi;
        struct stat st;
        if (::lstat(QFile::encodeName(polku).constData(), &st) != 0 || !S_ISDIR(st.st_mode) ||
            st.st_uid != minä)
            continue;
        const QString lukkotiedosto = polku + u'/' + kRakennuslukko;
        struct stat lt;
        if (::lstat(QFile::encodeName(lukkotiedosto).constData(), &lt) != 0) {
            // A build that has just made its folder may not hold its lock yet.
            if (errno == ENOENT &&
                QFileInfo(polku).lastModified().secsTo(QDateTime::currentDateTime()) >= 60)
                (void)::rmdir(QFile::encodeName(polku).constData()); // only an empty one goes
            continue;
        }
        if (!S_ISREG(lt.st_mode) || lt.st_uid != minä) continue;
        QLockFile lukko(lukkotiedosto);
        qint64 pid = 0;
        QString kone, ohjelma;
        if (!lukko.getLockInfo(&pid, &kone, &ohjelma) || pid <= 0) continue;
        // Only a dead builder makes a lock stale, however long a build runs;
        // a lock of another machine is never taken for a dead one.
        lukko.setStaleLockTime(0);
        if (!lukko.tryLock(0)) continue;
        lukko.unlock();
        QDir(polku).removeRecursively();
    }
}

// Moves every file of the finished staging folder to its place in the
// target folder, each replacing the file of its name there. Files the build
// does not write (the program beside its installation, learners added since)
// stay. Gives the number of files moved.
int moveIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to,
                  bool ylin = false) {
    namespace fs = std::filesystem;
    std::error_code e;
    fs::create_directories(to, e);
    if (!fs::is_directory(to)) throw BuildError("cannot make the folder " + to.string());
    int siirretty = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        if (ylin && entry.path().filename() == kRakennuslukko.toStdString()) continue;
        const fs::path target = to / entry.path().filename();
        if (entry.is_directory() && !entry.is_symlink()) {
            siirretty += moveIntoPlace(entry.path(), target);
            continue;
        }
        if (fs::is_directory(fs::symlink_status(target))) fs::remove_all(target, e);
        fs::rename(entry.path(), target, e);
        if (e)
            throw BuildError("cannot move " + entry.path().string() +
                             " into place: " + e.message());
        ++siirretty;
    }
    return siirretty;
}

} // namespace

Rakennustulos buildCourse(const QString& sourceDir, const QString& targetDir) {
    const QString src = QDir(sourceDir).absolutePath() + u'/';
    const QString dst = QDir(targetDir).absolutePath() + u'/';
    const QString manifesti = src + QStringLiteral("rakenna.json");
    const QJsonObject root = readJsonObject(manifesti);
    if (!root.value(QStringLiteral("files")).isArray())
        throw BuildError(manifesti.toStdString() + ": \"files\" is not a list of entries");
    const QJsonArray tiedostot = root.value(QStringLiteral("files")).toArray();
    for (qsizetype i = 0; i < tiedostot.size(); ++i) {
        const QString kuvaus = QStringLiteral("%1: entry %2 ").arg(manifesti).arg(i + 1);
        if (!tiedostot[i].isObject())
            throw BuildError((kuvaus + QStringLiteral("is not an object")).toStdString());
        const QString kind = tiedostot[i].toObject().value(QStringLiteral("kind")).toString();
        if (!writers().count(kind))
            throw BuildError(
                (kuvaus + QStringLiteral("has an unknown kind of file: \"%1\"").arg(kind))
                    .toStdString());
    }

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

    Rakennustulos tulos;
    tulos.kohde = QDir(targetDir).absolutePath();
    if (const QString huomautus = emojihuomautus(src, root, emojifonttiAsennettu());
        !huomautus.isEmpty())
        tulos.huomautukset << huomautus;

    // The course is built beside the target and moved in only when every
    // file was written: a refused source leaves the target as it was.
    const QString parent = QFileInfo(QDir(targetDir).absolutePath()).path();
    QDir().mkpath(parent);
    poistaHylätyt(parent);
    QTemporaryDir staging(parent + u'/' + kRakennuskansio + QStringLiteral("XXXXXX"));
    if (!staging.isValid())
        throw BuildError("cannot make a building folder in " + parent.toStdString());
    // Held while the build runs, so that a build beside this one leaves the
    // folder alone; released (before the folder goes) however the build ends.
    auto lukko = std::make_unique<QLockFile>(staging.filePath(kRakennuslukko));
    if (!lukko->tryLock(0))
        throw BuildError("cannot lock the building folder " + staging.path().toStdString());
    const QString work = staging.path() + u'/';

    for (const QJsonValue v : tiedostot) {
        const QJsonObject e = v.toObject();
        writers().at(e.value(QStringLiteral("kind")).toString())(Context{src, work, e});
    }
    tulos.tiedostoja =
        moveIntoPlace(std::filesystem::path(QFile::encodeName(staging.path()).toStdString()),
                      std::filesystem::path(QFile::encodeName(dst).toStdString()), true);
    return tulos;
}

} // namespace builder
