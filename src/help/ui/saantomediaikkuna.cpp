#include "help/ui/saantomediaikkuna.h"

#include "platform/paths.h"
#include "platform/sound_device.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <QVideoWidget>

#include <cstdlib>

namespace help::ui {

namespace {
constexpr int kRaporttiväli = 100; // ms between position reports

// The framework's load begun ahead for the sound players is waited for
// first: it chooses the audio output this player's output then goes to.
QMediaPlayer* uusi_soitin(QObject* omistaja) {
    platform::soundDevice().waitForLoad();
    return new QMediaPlayer(omistaja);
}
} // namespace

QtSaantomediaikkuna::QtSaantomediaikkuna(QVideoWidget* video, QObject* parent)
    : QObject(parent), soitin_(uusi_soitin(this)), kello_(new QTimer(this)) {
    if (video) {
        soitin_->setVideoOutput(video);
    } else {
        ulos_ = new QAudioOutput(this);
        soitin_->setAudioOutput(ulos_);
    }
    kello_->setInterval(kRaporttiväli);
    connect(kello_, &QTimer::timeout, this, &QtSaantomediaikkuna::kohtaMuuttui);
    connect(soitin_, &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus tila) {
                if (tila == QMediaPlayer::LoadedMedia || tila == QMediaPlayer::BufferedMedia) {
                    // What was asked while the file loaded happens now.
                    if (tila_ == QLatin1String("playing")) soitin_->play();
                    if (odottava_ >= 0) {
                        soitin_->setPosition(odottava_);
                        haettava_ = odottava_;
                        hakuja_ = 0;
                    }
                    odottava_ = -1;
                } else if (tila == QMediaPlayer::EndOfMedia) {
                    kello_->stop();
                    asetaTila(QStringLiteral("stopped"));
                } else if (tila == QMediaPlayer::InvalidMedia) {
                    // A file the backend cannot play is not held.
                    tiedosto_.clear();
                }
            });
    connect(soitin_, &QMediaPlayer::errorOccurred, this, [this] { tiedosto_.clear(); });
}

QtSaantomediaikkuna::~QtSaantomediaikkuna() {
    Tilaraportti = nullptr;
    Kohtaraportti = nullptr;
}

bool QtSaantomediaikkuna::ladattu() const {
    const auto s = soitin_->mediaStatus();
    return s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::BufferedMedia ||
           s == QMediaPlayer::BufferingMedia || s == QMediaPlayer::EndOfMedia;
}

void QtSaantomediaikkuna::asetaTila(const QString& tila) {
    if (tila_ == tila) return;
    tila_ = tila;
    if (Tilaraportti) Tilaraportti(tila_);
}

void QtSaantomediaikkuna::soita(std::int64_t alku) {
    if (alku >= 0) kohta_ = alku;
    // The backend seeks reliably only once it plays.
    if (ladattu()) {
        soitin_->play();
        soitin_->setPosition(kohta_);
        haettava_ = kohta_;
        hakuja_ = 0;
    } else {
        odottava_ = kohta_;
    }
    kello_->start();
    asetaTila(QStringLiteral("playing"));
}

void QtSaantomediaikkuna::kohtaMuuttui() {
    if (tila_ != QLatin1String("playing") || !ladattu() || odottava_ >= 0) return;
    const qint64 kohta = soitin_->position();
    if (haettava_ >= 0) {
        // A seek made before the pipeline ran can be lost: repeat it until
        // the player stands there.
        if (std::abs(kohta - haettava_) > 300 && ++hakuja_ < 20) {
            soitin_->setPosition(haettava_);
            return;
        }
        haettava_ = -1;
    }
    if (loppuun_ >= 0 && kohta >= loppuun_) {
        // The range has been played: stand at its end, as the media window did.
        soitin_->pause();
        kello_->stop();
        kohta_ = loppuun_;
        loppuun_ = -1;
        if (Kohtaraportti) Kohtaraportti(kohta_);
        asetaTila(QStringLiteral("stopped"));
        return;
    }
    if (kohta == kohta_) return;
    kohta_ = kohta;
    if (Kohtaraportti) Kohtaraportti(kohta_);
}

void QtSaantomediaikkuna::Komento(const QString& komento) {
    static const QRegularExpression väli(
        QStringLiteral("^play\\s+from\\s+(-?\\d+)(?:\\s+to\\s+(-?\\d+))?$"));
    const QString k = komento.trimmed().toLower();
    if (tiedosto_.isEmpty()) return;
    if (k == QLatin1String("play")) {
        loppuun_ = -1;
        soita(-1);
    } else if (const auto m = väli.match(k); m.hasMatch()) {
        loppuun_ = m.captured(2).isEmpty() ? -1 : m.captured(2).toLongLong();
        soita(m.captured(1).toLongLong());
    } else if (k == QLatin1String("pause") || k == QLatin1String("stop")) {
        // Stopping keeps the place, as the media window did.
        soitin_->pause();
        kello_->stop();
        if (k == QLatin1String("stop")) loppuun_ = -1;
        asetaTila(k == QLatin1String("stop") ? QStringLiteral("stopped")
                                             : QStringLiteral("paused"));
    }
}

void QtSaantomediaikkuna::Aseta_tiedosto(const QString& polku) {
    soitin_->stop();
    kello_->stop();
    tila_ = QStringLiteral("stopped");
    kohta_ = 0;
    loppuun_ = -1;
    odottava_ = -1;
    tiedosto_.clear();
    const QString levyllä = platform::resolveCase(polku);
    if (!QFileInfo(levyllä).isFile()) {
        soitin_->setSource({});
        return;
    }
    tiedosto_ = polku;
    soitin_->setSource(QUrl::fromLocalFile(levyllä));
}

std::int64_t QtSaantomediaikkuna::Pituus() const {
    return tiedosto_.isEmpty() ? 0 : soitin_->duration();
}

void QtSaantomediaikkuna::Aseta_kohta(std::int64_t ms) {
    kohta_ = ms;
    if (ladattu() && odottava_ < 0)
        soitin_->setPosition(ms);
    else
        odottava_ = ms;
    if (Kohtaraportti) Kohtaraportti(kohta_);
}

std::int32_t QtSaantomediaikkuna::Voimakkuus() const {
    return voimakkuus_;
}

void QtSaantomediaikkuna::Aseta_voimakkuus(std::int32_t voimakkuus) {
    voimakkuus_ = std::clamp(voimakkuus, 0, 1000);
    if (ulos_) ulos_->setVolume(float(voimakkuus_) / 1000.0f);
}

} // namespace help::ui
