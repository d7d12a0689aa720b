/*
 * Translates the media window's command texts, file name and mode into calls on the device from
 * platform::soundDevice(). These methods keep nothing in the window itself, so what Mode and
 * FileName return is the device's state at that moment.
 */
#include "media/aani_mediaikkuna.h"

#include "platform/sound_device.h"

#include <QRegularExpression>

namespace media {

// Letter case and outer spaces do not matter: "Play from 100 to 250" calls playMedia(100, 250),
// and without the "to" part the end is -1. Text that fits no branch does nothing.
void Mediaikkuna::setCommand(const QString& komento) {
    auto& laite = platform::soundDevice();
    const QString k = komento.trimmed().toLower();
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
    }
}

QString Mediaikkuna::FileName() const {
    return platform::soundDevice().mediaFile();
}

void Mediaikkuna::setFileName(const QString& polku) {
    platform::soundDevice().openMedia(polku);
}

QString Mediaikkuna::Mode() const {
    switch (platform::soundDevice().mediaState()) {
    case platform::MediaState::Playing:
        return QStringLiteral("playing");
    case platform::MediaState::Paused:
        return QStringLiteral("paused");
    default:
        return QStringLiteral("stopped");
    }
}

} // namespace media
