#include "help/ui/saantomediaikkuna.h"

#include "platform/paths.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QRegularExpression>
#include <QUrl>
#include <QVideoWidget>

namespace help::ui {

QtSaantomediaikkuna::QtSaantomediaikkuna(QVideoWidget* video, QObject* parent)
    : QObject(parent), soitin_(new QMediaPlayer(this)) {
    if (video) {
        soitin_->setVideoOutput(video);
    } else {
        ulos_ = new QAudioOutput(this);
        soitin_->setAudioOutput(ulos_);
    }
    connect(soitin_, &QMediaPlayer::positionChanged, this, &QtSaantomediaikkuna::kohtaMuuttui);
    connect(soitin_, &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus tila) {
                if (tila == QMediaPlayer::EndOfMedia) asetaTila(QStringLiteral("stopped"));
                // A file the backend cannot play is not held.
                if (tila == QMediaPlayer::InvalidMedia) tiedosto_.clear();
            });
    connect(soitin_, &QMediaPlayer::errorOccurred, this, [this] { tiedosto_.clear(); });
}

QtSaantomediaikkuna::~QtSaantomediaikkuna() {
    Tilaraportti = nullptr;
    Kohtaraportti = nullptr;
}

void QtSaantomediaikkuna::asetaTila(const QString& tila) {
    if (tila_ == tila) return;
    tila_ = tila;
    if (Tilaraportti) Tilaraportti(tila_);
}

void QtSaantomediaikkuna::kohtaMuuttui(qint64 kohta) {
    if (tila_ != QLatin1String("playing")) return;
    if (loppuun_ >= 0 && kohta >= loppuun_) {
        // The range has been played: stand at its end, as the media window did.
        soitin_->pause();
        kohta_ = loppuun_;
        loppuun_ = -1;
        if (Kohtaraportti) Kohtaraportti(kohta_);
        asetaTila(QStringLiteral("stopped"));
        return;
    }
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
        soitin_->play();
        asetaTila(QStringLiteral("playing"));
    } else if (const auto m = väli.match(k); m.hasMatch()) {
        const qint64 alku = m.captured(1).toLongLong();
        loppuun_ = m.captured(2).isEmpty() ? -1 : m.captured(2).toLongLong();
        kohta_ = alku;
        soitin_->setPosition(alku);
        soitin_->play();
        asetaTila(QStringLiteral("playing"));
    } else if (k == QLatin1String("pause")) {
        soitin_->pause();
        asetaTila(QStringLiteral("paused"));
    } else if (k == QLatin1String("stop")) {
        // Stopping keeps the place, as the media window did.
        soitin_->pause();
        loppuun_ = -1;
        asetaTila(QStringLiteral("stopped"));
    }
}

void QtSaantomediaikkuna::Aseta_tiedosto(const QString& polku) {
    soitin_->stop();
    tila_ = QStringLiteral("stopped");
    kohta_ = 0;
    loppuun_ = -1;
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
    soitin_->setPosition(ms);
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
