/*
 * Turns text commands into calls on the sound device. Nothing is kept here: the file name and mode
 * are asked of the device each time, so they follow its present state.
 */
#include "platform/mediaikkuna.h"

#include "platform/sound_device.h"

#include <QRegularExpression>

namespace platform {

void Mediaikkuna::setCommand(const QString& komento) {
    auto& laite = soundDevice();
    const QString k = komento.trimmed().toLower();
    // Matched against the trimmed, lower-case command: "play from 500 to 2000" plays 500 to 2000,
    // and "play from 500" passes -1 as the end. The anchors reject trailing text, and a command
    // that matches no branch is silently ignored.
    static const QRegularExpression väli(
        QStringLiteral("^play\\s+from\\s+(-?\\d+)(?:\\s+to\\s+(-?\\d+))?$"));
    if (k == QLatin1String("play")) {
        laite.playMedia(-1, -1);
    } else if (const auto m = väli.match(k); m.hasMatch()) {
        const qint64 alku = m.captured(1).toLongLong();
        const qint64 loppu = m.captured(2).isEmpty() ? -1 : m.captured(2).toLongLong();
        laite.playMedia(alku, loppu);
    } else if (k == QLatin1String("pause")) {
        laite.pauseMedia();
    } else if (k == QLatin1String("stop")) {
        laite.stopMedia();
    } else if (k == QLatin1String("close")) {
        laite.closeMedia();
    }
}

QString Mediaikkuna::FileName() const {
    return soundDevice().mediaFile();
}

void Mediaikkuna::setFileName(const QString& polku) {
    soundDevice().openMedia(polku);
}

QString Mediaikkuna::Mode() const {
    switch (soundDevice().mediaState()) {
    case MediaState::Playing:
        return QStringLiteral("playing");
    case MediaState::Paused:
        return QStringLiteral("paused");
    default:
        return QStringLiteral("stopped");
    }
}

} // namespace platform
