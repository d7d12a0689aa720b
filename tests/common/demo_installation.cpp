/*
 * Sets up a temporary program folder for a test from the built demo installation, and loads the
 * frame pictures once for reuse. Copying ends by pointing the environment and the program folder
 * at the new copy, which changes the whole process and not just the calling test object. Learners
 * are generated from the course's manifest instead of being copied.
 */
#include "demo_installation.h"

#include "testing.h"

#include "builder/builder.h"
#include "media/muistikuva.h"
#include "media/ui/kuvapalvelu.h"
#include "platform/paths.h"
#include "startup/konteksti.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <stdexcept>

namespace testing_support {

QString demoInstallation() {
    return QStringLiteral(OPSARO_INSTALL_DIR);
}

int writeDemoLearners(const QString& folder) {
    int written = 0;
    const QString source = QStringLiteral(OPSARO_DEMO_DIR "/");
    const QJsonObject manifest = builder::readJsonObject(source + QStringLiteral("rakenna.json"));
    for (const QJsonValue& v : manifest.value(QStringLiteral("files")).toArray()) {
        const QJsonObject entry = v.toObject();
        // The manifest lists other kinds of files as well; they are passed over and not counted.
        if (entry.value(QStringLiteral("kind")).toString() != QStringLiteral("learner")) continue;
        builder::writers().at(QStringLiteral("learner"))(builder::Context{source, folder, entry});
        ++written;
    }
    return written;
}

void installDemoCopy(const QString& folder, const QStringList& folders) {
    const QString from = demoInstallation() + u'/';
    for (const QString& f : folders)
        copyFolder(from + f, folder + f);
    // QFile::copy does not overwrite, so a folder that already has either file also ends in the
    // exception, before the environment and the program folder are changed.
    for (const char* file : {"VelmoSO.ini", "Extra.ini"})
        if (!QFile::copy(from + QString::fromLatin1(file), folder + QString::fromLatin1(file)))
            throw std::runtime_error("cannot copy the demo installation's settings");
    QDir().mkpath(folder + QStringLiteral("Oppilaat"));
    // The lock of this test's own start-up lives in its own folder. The
    // environment is the process's: no worker may be reading it meanwhile.
    startup::Konteksti().Taustatyöt.waitForDone();
    // cleanPath drops the ending '/', so "/tmp/x/" is set as "/tmp/x".
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(QDir::cleanPath(folder)));
    platform::setProgramFolder(folder);
}

DemoFrame::DemoFrame(const QString& package) {
    auto load = [&](const char* name, int kind) {
        media::cMemoryPic picture;
        media::Näytä_kuva(&picture, package, 0, QString::fromUtf8(name), kind);
        return picture.hdc().convertToFormat(QImage::Format_RGB32);
    };
    pictures.Palkki = load("palkki.jpg", media::Laji_jpg);
    pictures.Ikonit = load("ikonit.bmp", media::Laji_bmp);
    pictures.Ikonimaski = load("ikonit maski.bmp", media::Laji_bmp);
}

} // namespace testing_support
