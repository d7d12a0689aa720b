/*
 * Turns text commands such as play, pause and stop into calls on a media player built on first
 * need. A file must be set before commands have an effect. A place asked for before the media has
 * loaded is parked in odottava_ and applied by the status handler; a seek made by that handler or
 * by a start then stays in haettava_ until the timer sees it take or gives up. While playing, the
 * timer polls the position, passes changes to Kohtaraportti and halts at the end of a range. Mode
 * changes go out through Tilaraportti.
 */
#include "help/ui/saantomediaikkuna.h"

#include "platform/paths.h"
#include "platform/sound_device.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>

#include <cstdlib>

namespace help::ui {

namespace {
constexpr int kRaporttiväli = 100; // ms between position reports
} // namespace

QtSaantomediaikkuna::QtSaantomediaikkuna(QWidget* videoalue, QObject* parent)
    : QObject(parent), videoalue_(videoalue), kello_(new QTimer(this)) {
    kello_->setInterval(kRaporttiväli);
    connect(kello_, &QTimer::timeout, this, &QtSaantomediaikkuna::kohtaMuuttui);
}

// Builds the player on the first call and returns the same one afterwards. It is const because
// Pituus() may be the first to need it, hence the mutable pointer and the const_cast.
QMediaPlayer& QtSaantomediaikkuna::soitin() const {
    if (soitin_) return *soitin_;
    auto* self = const_cast<QtSaantomediaikkuna*>(this);
    // The framework's load begun ahead for the sound players is waited for
    // first: it chooses the audio output this player's output then goes to.
    platform::soundDevice().waitForLoad();
    soitin_ = new QMediaPlayer(self);
    if (videoalue_) {
        auto* video = new QVideoWidget(videoalue_);
        video->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* asettelu = new QVBoxLayout(videoalue_);
        asettelu->setContentsMargins(0, 0, 0, 0);
        asettelu->addWidget(video);
        video->show();
        soitin_->setVideoOutput(video);
    } else {
        // Only this branch sets an audio output, so the video plays silent. A volume chosen before
        // the player existed takes effect here.
        self->ulos_ = new QAudioOutput(self);
        ulos_->setVolume(float(voimakkuus_) / 1000.0f);
        soitin_->setAudioOutput(ulos_);
    }
    connect(soitin_, &QMediaPlayer::mediaStatusChanged, self,
            [self](QMediaPlayer::MediaStatus tila) {
                if (tila == QMediaPlayer::LoadedMedia || tila == QMediaPlayer::BufferedMedia) {
                    // What was asked while the file loaded happens now.
                    if (self->tila_ == QLatin1String("playing")) self->soitin_->play();
                    if (self->odottava_ >= 0) {
                        self->soitin_->setPosition(self->odottava_);
                        self->haettava_ = self->odottava_;
                        self->hakuja_ = 0;
                    }
                    // Until this is cleared kohtaMuuttui returns early, so no position is reported
                    // and no range end noticed during the load.
                    self->odottava_ = -1;
                } else if (tila == QMediaPlayer::EndOfMedia) {
                    self->kello_->stop();
                    self->asetaTila(QStringLiteral("stopped"));
                } else if (tila == QMediaPlayer::InvalidMedia) {
                    // A file the backend cannot play is not held.
                    self->tiedosto_.clear();
                }
            });
    connect(soitin_, &QMediaPlayer::errorOccurred, self, [self] { self->tiedosto_.clear(); });
    // The source goes in last, with the handlers connected, so that no status change of the load
    // is missed.
    if (!lähde_.isEmpty()) soitin_->setSource(QUrl::fromLocalFile(lähde_));
    return *soitin_;
}

QtSaantomediaikkuna::~QtSaantomediaikkuna() {
    // No report goes out from here on, while the timer and the player, children of this object,
    // are still to be deleted by the QObject base.
    Tilaraportti = nullptr;
    Kohtaraportti = nullptr;
}

// Never builds the player. EndOfMedia counts as loaded, so a file played through can be started
// again at once.
bool QtSaantomediaikkuna::ladattu() const {
    if (!soitin_) return false;
    const auto s = soitin_->mediaStatus();
    return s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::BufferedMedia ||
           s == QMediaPlayer::BufferingMedia || s == QMediaPlayer::EndOfMedia;
}

void QtSaantomediaikkuna::asetaTila(const QString& tila) {
    if (tila_ == tila) return;
    tila_ = tila;
    if (Tilaraportti) Tilaraportti(tila_);
}

// A negative start means going on from kohta_. Without loaded media the mode still becomes playing
// at once, which is what tells the status handler to start the player later.
void QtSaantomediaikkuna::soita(std::int64_t alku) {
    if (alku >= 0) kohta_ = alku;
    (void)soitin();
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
    // With haettava_ at 10000 a reading of 9800 counts as arrived, 9600 does not. After 19 repeats
    // the twentieth miss gives up, about two seconds at the timer's pace.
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
        // The end itself is reported, not the reading: a range to 5000 noticed at 5060 leaves
        // kohta_ at 5000.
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

// "play from 1500 to 4000" sets the start to 1500 and loppuun_ to 4000; without the "to" part
// loppuun_ is -1 and the file plays to its end. Case and outer spaces do not matter, and unknown
// commands are ignored.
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
        if (soitin_) soitin_->pause();
        kello_->stop();
        if (k == QLatin1String("stop")) loppuun_ = -1;
        asetaTila(k == QLatin1String("stop") ? QStringLiteral("stopped")
                                             : QStringLiteral("paused"));
    }
}

// Resets place, range and mode by direct assignment, so no report goes out. When the file is not
// on the disk tiedosto_ stays empty, which makes Komento ignore commands and Pituus return 0.
void QtSaantomediaikkuna::Aseta_tiedosto(const QString& polku) {
    if (soitin_) soitin_->stop();
    kello_->stop();
    tila_ = QStringLiteral("stopped");
    kohta_ = 0;
    loppuun_ = -1;
    odottava_ = -1;
    tiedosto_.clear();
    lähde_.clear();
    const QString levyllä = platform::resolveCase(polku);
    if (!QFileInfo(levyllä).isFile()) {
        if (soitin_) soitin_->setSource({});
        return;
    }
    tiedosto_ = polku;
    lähde_ = levyllä;
    if (soitin_)
        soitin_->setSource(QUrl::fromLocalFile(levyllä));
    else if (videoalue_)
        // The video's length is asked as soon as the sound plays with it.
        (void)soitin();
}

std::int64_t QtSaantomediaikkuna::Pituus() const {
    return tiedosto_.isEmpty() ? 0 : soitin().duration();
}

void QtSaantomediaikkuna::Aseta_kohta(std::int64_t ms) {
    kohta_ = ms;
    // A place still waiting for the load is replaced, not bypassed; otherwise the status handler
    // would jump back to the older one.
    if (ladattu() && odottava_ < 0)
        soitin_->setPosition(ms);
    else
        odottava_ = ms;
    if (Kohtaraportti) Kohtaraportti(kohta_);
}

std::int32_t QtSaantomediaikkuna::Voimakkuus() const {
    return voimakkuus_;
}

// The scale 0 to 1000 maps to 0.0 to 1.0: 250 gives 0.25, and 1200 is cut to 1000. Without an
// output the value is only stored.
void QtSaantomediaikkuna::Aseta_voimakkuus(std::int32_t voimakkuus) {
    voimakkuus_ = std::clamp(voimakkuus, 0, 1000);
    if (ulos_) ulos_->setVolume(float(voimakkuus_) / 1000.0f);
}

} // namespace help::ui
