#include "platform/sound_qt.h"

#include "platform/paths.h"
#include "platform/worker_pool.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QAudioDevice>
#include <QAudioOutput>
#include <QAudioSink>
#include <QAudioSource>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLibraryInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <utility>
#include <vector>

#include <unistd.h>

namespace platform {

namespace {

// GStreamer's C interface, looked up in the library the media plugin has
// loaded: only what the preparation below calls.
struct GstList {
    void* data;
    GstList* next;
    GstList* prev;
};
struct Gst {
    using Init = int (*)(int*, char***, void**);
    using Make = void* (*)(const char*, const char*);
    using ListSinks = GstList* (*)(std::uint64_t, unsigned);
    using FreeList = void (*)(GstList*);
    using Create = void* (*)(void*, const char*);
    using SetState = int (*)(void*, int);
    using Unref = void (*)(void*);
    using GetName = char* (*)(void*);
    using Free = void (*)(void*);
    using GetRank = unsigned (*)(void*);
    using SetRank = void (*)(void*, unsigned);
    using ListProviders = GstList* (*)(unsigned);
    using Load = void* (*)(void*);

    Init init = nullptr;
    Make make = nullptr;
    ListSinks listSinks = nullptr;
    FreeList freeList = nullptr;
    Create create = nullptr;
    SetState setState = nullptr;
    Unref unref = nullptr;
    GetName name = nullptr;
    Free free = nullptr;
    GetRank rank = nullptr;
    SetRank setRank = nullptr;
    ListProviders listProviders = nullptr;
    Load load = nullptr;

    Gst(QLibrary& lib, QLibrary& glib)
        : init(reinterpret_cast<Init>(lib.resolve("gst_init_check"))),
          make(reinterpret_cast<Make>(lib.resolve("gst_element_factory_make"))),
          listSinks(
              reinterpret_cast<ListSinks>(lib.resolve("gst_element_factory_list_get_elements"))),
          freeList(reinterpret_cast<FreeList>(lib.resolve("gst_plugin_feature_list_free"))),
          create(reinterpret_cast<Create>(lib.resolve("gst_element_factory_create"))),
          setState(reinterpret_cast<SetState>(lib.resolve("gst_element_set_state"))),
          unref(reinterpret_cast<Unref>(lib.resolve("gst_object_unref"))),
          name(reinterpret_cast<GetName>(lib.resolve("gst_object_get_name"))),
          free(reinterpret_cast<Free>(glib.resolve("g_free"))),
          rank(reinterpret_cast<GetRank>(lib.resolve("gst_plugin_feature_get_rank"))),
          setRank(reinterpret_cast<SetRank>(lib.resolve("gst_plugin_feature_set_rank"))),
          listProviders(reinterpret_cast<ListProviders>(
              lib.resolve("gst_device_provider_factory_list_get_device_providers"))),
          load(reinterpret_cast<Load>(lib.resolve("gst_plugin_feature_load"))) {}
    bool complete() const {
        return init && make && listSinks && freeList && create && setState && unref && name &&
               free && rank && setRank;
    }
};

// The elements the players build their pipelines of: made once here, their
// plugins are loaded and their types set up off the window's thread.
constexpr const char* kPlayerElements[] = {
    "pipeline",     "bin",           "queue",          "input-selector",
    "typefind",     "fakesink",      "filesrc",        "uridecodebin",
    "decodebin",    "audioconvert",  "audioresample",  "volume",
    "videoconvert", "autoaudiosink", "mpegaudioparse", "mpg123audiodec",
};

// The audio output is found as the framework's automatic sink finds it: the
// sinks in order of rank, the first that opens its device is used. Each
// player's output repeats that search on the window's thread, and a sink that
// cannot open (no sound server, no JACK) may wait there before it gives up.
// The search is made once here; the sinks that failed ahead of the one that
// works, or all of them when none works, are not offered again, so a player
// goes straight to the working sink, or to the silent stand-in the automatic
// sink uses when there is none, as it would have after its own search.
// Whether a JACK server may be running for this user: its socket stands in
// the shared memory folder. Without one, the JACK sink is not tried at all:
// its client library locks a database shared by every process of the user,
// and a process that ends while it holds that lock leaves every later JACK
// client, the sound players of the next start among them, waiting for ever.
bool jackServerRunning() {
    if (!qEnvironmentVariableIsEmpty("JACK_DEFAULT_SERVER") ||
        !qEnvironmentVariableIsEmpty("JACK_PROMISCUOUS_SERVER"))
        return true;
    const QRegularExpression socket(
        QStringLiteral("^jack_.+_%1_\\d+$").arg(static_cast<unsigned long>(::getuid())));
    const QStringList names =
        QDir(QStringLiteral("/dev/shm")).entryList({QStringLiteral("jack_*")}, QDir::System);
    return std::any_of(names.begin(), names.end(),
                       [&](const QString& n) { return socket.match(n).hasMatch(); });
}

void findAudioOutputOnce(const Gst& gst) {
    constexpr std::uint64_t kSink = 1ULL << 2;
    constexpr std::uint64_t kAudio = 1ULL << 50;
    constexpr unsigned kMarginal = 64;
    constexpr int kReady = 2;
    constexpr int kNull = 1;
    constexpr int kFailure = 0;
    GstList* list = gst.listSinks(kSink | kAudio, kMarginal);
    struct Sink {
        void* factory;
        unsigned rank;
        QByteArray name;
    };
    std::vector<Sink> sinks;
    for (GstList* l = list; l; l = l->next) {
        char* name = gst.name(l->data);
        sinks.push_back({l->data, gst.rank(l->data), QByteArray(name)});
        gst.free(name);
    }
    // The automatic sink's order: higher rank first, then by name.
    std::stable_sort(sinks.begin(), sinks.end(), [](const Sink& a, const Sink& b) {
        return a.rank != b.rank ? a.rank > b.rank : a.name < b.name;
    });
    std::vector<void*> failed;
    const bool jack = jackServerRunning();
    for (const Sink& s : sinks) {
        if (s.name == "jackaudiosink" && !jack) {
            failed.push_back(s.factory);
            continue;
        }
        void* element = gst.create(s.factory, nullptr);
        if (!element) {
            failed.push_back(s.factory);
            continue;
        }
        const bool opened = gst.setState(element, kReady) != kFailure;
        gst.setState(element, kNull);
        gst.unref(element);
        if (opened) break;
        failed.push_back(s.factory);
    }
    for (void* f : failed)
        gst.setRank(f, 0);
    gst.freeList(list);
}

// The plugins of the device providers, which the framework's device monitor
// loads as the first player is made (every provider ranked above none, as
// the monitor asks for them): loaded here, so that the window's thread need
// not load them.
void loadDeviceProviders(const Gst& gst) {
    if (!gst.listProviders || !gst.load) return;
    GstList* list = gst.listProviders(1);
    for (GstList* l = list; l; l = l->next)
        if (void* loaded = gst.load(l->data)) gst.unref(loaded);
    gst.freeList(list);
}

// Loads the libraries of the media framework the players will use, has
// GStreamer read its plugin registry, load the plugins of the players'
// elements and of the device providers and find the audio output: all of it
// is safe on any thread and takes the most of a first player's making.
// Nothing of Qt's own is made here.
void loadMediaBackend() {
    QByteArray name = qgetenv("QT_MEDIA_BACKEND");
    if (name.isEmpty()) name = QByteArrayLiteral("gstreamer");
    const QString plugin =
        QLibraryInfo::path(QLibraryInfo::PluginsPath) +
        QStringLiteral("/multimedia/lib%1mediaplugin.so").arg(QString::fromLatin1(name));
    // Kept loaded, as the framework keeps it once it has chosen it.
    QLibrary library(plugin);
    library.setLoadHints(QLibrary::PreventUnloadHint);
    if (!library.load() || name != "gstreamer") return;
    QLibrary lib(QStringLiteral("gstreamer-1.0"), 0);
    lib.setLoadHints(QLibrary::PreventUnloadHint);
    QLibrary glib(QStringLiteral("glib-2.0"), 0);
    glib.setLoadHints(QLibrary::PreventUnloadHint);
    const Gst gst(lib, glib);
    if (!gst.init || !gst.init(nullptr, nullptr, nullptr) || !gst.complete()) return;
    for (const char* e : kPlayerElements)
        if (void* element = gst.make(e, nullptr)) gst.unref(element);
    findAudioOutputOnce(gst);
    loadDeviceProviders(gst);
}

// How long a player may stand still before it is set going again, how long a
// file may take to load, and how often a range or clip is set going again
// before it is given up. A loaded machine starts a player in well under a
// second; the waits leave room for more.
constexpr int kStallMs = 2500;
constexpr int kLoadMs = 6000;
constexpr int kRestarts = 3;
constexpr int kWatchMs = 250;
// An end of the file reported this far before where the range ends belongs
// to an earlier pass through the file.
constexpr std::int64_t kEndSlackMs = 150;
// How far a player's position may run ahead of the time it has played.
constexpr std::int64_t kAheadMs = 300;

} // namespace

QtSoundDevice::QtSoundDevice(QObject* parent) : QObject(parent) {}

QtSoundDevice::~QtSoundDevice() {
    // The sink and source read our buffers; stop them first.
    sink_.reset();
    source_.reset();
    endClip();
    delete clipDecoder_;
    // The players let go of their files while they are whole: a player
    // destroyed with its decoder still in place is called back by it
    // half destroyed.
    if (media_) media_->setSource(QUrl());
    if (clipPlayer_) clipPlayer_->setSource(QUrl());
    delete media_;
    delete clipPlayer_;
    delete mediaOut_;
    delete clipOut_;
}

bool QtSoundDevice::backendAvailable() {
    QMediaPlayer probe;
    return probe.isAvailable();
}

void QtSoundDevice::loadBackend() {
    loadMediaBackend();
}

bool QtSoundDevice::mediaAvailable() const {
    return !media_ || media_->isAvailable();
}

void QtSoundDevice::ensureMedia() {
    makeMediaPlayer();
    makeMediaOutput();
}

void QtSoundDevice::awaitBackend() {
    // A player made while the worker still prepares the framework waits for
    // it: the worker changes the sinks' ranks the players' outputs read. A
    // job not begun yet is not waited for behind the pool's other work.
    const std::shared_ptr<BackendLoad> job = backendJob_.lock();
    backendJob_.reset();
    if (job && !job->taken.exchange(true)) {
        backendLoad_ = {};
        return;
    }
    if (backendLoad_.valid()) backendLoad_.wait();
}

void QtSoundDevice::makeMediaPlayer() {
    if (media_) return;
    awaitBackend();
    media_ = new QMediaPlayer;
    // A range ends where its end position is reached: the position reports
    // come only every so often, so a timer set to the range's length checks too.
    rangeTimer_ = new QTimer(this);
    rangeTimer_->setSingleShot(true);
    rangeTimer_->setTimerType(Qt::PreciseTimer);
    connect(rangeTimer_, &QTimer::timeout, this, [this] { checkRangeEnd(); });
    connect(media_, &QMediaPlayer::positionChanged, this, [this](qint64) { checkRangeEnd(); });
    watchdog_ = new QTimer(this);
    watchdog_->setInterval(kWatchMs);
    connect(watchdog_, &QTimer::timeout, this, [this] { watchRange(); });
    // A position asked for while the file was still loading is applied once it has loaded.
    connect(media_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus s) {
        if ((s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::BufferedMedia) &&
            pendingFrom_ >= 0)
            startPending();
        else if (s == QMediaPlayer::InvalidMedia)
            dropFile();
        else if (s == QMediaPlayer::EndOfMedia && awaitingLength_)
            endOfFileBeforeLength();
        else if (s == QMediaPlayer::EndOfMedia && rangeFrom_ >= 0)
            endOfFileInRange();
    });
    // A file that turns out not to play must not count as playing for ever:
    // whoever waits for the player to stop would wait without end.
    connect(media_, &QMediaPlayer::errorOccurred, this, [this] { dropFile(); });
    connect(media_, &QMediaPlayer::durationChanged, this, [this](qint64 d) {
        if (d > 0 && awaitingLength_ && pendingFrom_ >= 0) startPending();
    });
}

void QtSoundDevice::makeMediaOutput() {
    if (mediaOut_) return;
    makeMediaPlayer();
    mediaOut_ = new QAudioOutput;
    media_->setAudioOutput(mediaOut_);
}

void QtSoundDevice::endOfFileBeforeLength() {
    // The length is surely known at the end; should it still not be, the
    // range is given up rather than left waiting for ever.
    if (media_->duration() > 0) {
        startPending();
        return;
    }
    pendingFrom_ = -1;
    stopAt_ = -1;
    endAwaitingLength();
    stopWatching();
    media_->stop();
}

void QtSoundDevice::endOfFileInRange() {
    // The pipeline's end of the file can arrive after a range that ended
    // there was paused and the next range was sought and started; it then
    // stops that range where it has just begun. A range stopped short of its
    // end goes on from where it stands.
    const std::int64_t end = stopAt_ >= 0 ? stopAt_ : media_->duration();
    const std::int64_t at = rangePosition(media_->position());
    if (end > 0 && at < end - kEndSlackMs && mayRestart()) {
        resumeRange(at);
        return;
    }
    stopAt_ = -1;
    stopWatching();
}

std::int64_t QtSoundDevice::rangePosition(std::int64_t reported) const {
    // Just after a seek the player may still report where it stood before
    // it: a position the range cannot have reached in the time it has
    // played is not taken, and the time played tells where it stands.
    // One still before the range's start has not got there yet.
    if (rangeFrom_ < 0) return reported;
    if (reported < rangeFrom_) return rangeFrom_;
    const std::int64_t byClock = rangeFrom_ + rangeClock_.elapsed();
    if (reported <= byClock + kAheadMs) return reported;
    return stopAt_ >= 0 ? std::min(byClock, stopAt_) : byClock;
}

void QtSoundDevice::stopWatching() {
    rangeFrom_ = -1;
    lastSeen_ = -1;
    stillTicks_ = 0;
    if (watchdog_) watchdog_->stop();
}

bool QtSoundDevice::mayRestart() {
    return ++restarts_ <= kRestarts;
}

void QtSoundDevice::resumeRange(std::int64_t at) {
    // Started from the event loop, outside the player's own notification.
    rangeFrom_ = -1;
    pendingFrom_ = at;
    sinceProgress_.restart();
    QTimer::singleShot(0, this, [this] {
        if (pendingFrom_ < 0 || awaitingLength_ || !media_) return;
        // Stopped first: a player that still counts as playing ignores a
        // play, and one at the file's end plays from its start. Its report
        // of being loaded again may start the range already.
        media_->stop();
        if (pendingFrom_ >= 0 && !awaitingLength_) startPending();
    });
}

void QtSoundDevice::watchRange() {
    if (rangeFrom_ < 0 && pendingFrom_ < 0) {
        watchdog_->stop();
        return;
    }
    const qint64 pos = media_->position();
    const bool playing = media_->playbackState() == QMediaPlayer::PlayingState;
    if (playing && pos != lastSeen_) {
        lastSeen_ = pos;
        stillTicks_ = 0;
        sinceProgress_.restart();
        return;
    }
    // A busy machine can hold this thread for a while, the player's reports
    // with it: standing still counts only over enough checks that came.
    const bool loading = pendingFrom_ >= 0 && !awaitingLength_;
    const int wait = loading ? kLoadMs : kStallMs;
    if (++stillTicks_ < wait / kWatchMs || sinceProgress_.elapsed() < wait) return;
    stillTicks_ = 0;
    if (rangeFrom_ >= 0 && stopAt_ >= 0 && rangePosition(pos) >= stopAt_ - kEndSlackMs) {
        // Stood still at the range's end: it has played.
        endRange();
        return;
    }
    if (!mayRestart()) {
        // Given up: whoever waits for the player to stop goes on.
        stopMedia();
        return;
    }
    sinceProgress_.restart();
    lastSeen_ = -1;
    if (loading) {
        // The file never got loaded: it is opened again, and the range
        // starts once it has loaded.
        const QUrl source = media_->source();
        const std::int64_t from = pendingFrom_;
        media_->setSource(QUrl());
        media_->setSource(source);
        pendingFrom_ = from;
    } else if (awaitingLength_) {
        media_->pause();
        media_->play();
    } else {
        resumeRange(rangePosition(pos));
    }
}

void QtSoundDevice::endAwaitingLength() {
    if (!awaitingLength_) return;
    awaitingLength_ = false;
    mediaOut_->setMuted(false);
}

void QtSoundDevice::dropFile() {
    stopAt_ = -1;
    pendingFrom_ = -1;
    endAwaitingLength();
    stopWatching();
    rangeEnded_ = false;
    if (rangeTimer_) rangeTimer_->stop();
    file_.clear();
    media_->stop();
}

void QtSoundDevice::ensureClip() {
    makeClipPlayer();
    makeClipOutput();
}

void QtSoundDevice::makeClipPlayer() {
    if (clipDecoder_) return;
    awaitBackend();
    clipDecoder_ = new QAudioDecoder;
    connect(clipDecoder_, &QAudioDecoder::bufferReady, this, [this] {
        const QAudioBuffer b = clipDecoder_->read();
        if (!b.isValid()) return;
        clipFormat_ = b.format();
        clipPcm_.buffer().append(b.constData<char>(), b.byteCount());
    });
    connect(clipDecoder_, &QAudioDecoder::finished, this, [this] { clipDecoded(); });
    // A clip the decoder cannot read may still play on a media player.
    connect(clipDecoder_, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), this, [this] {
        if (clipDecoding_) clipToPlayer();
    });
}

void QtSoundDevice::makeClipOutput() {
    // The clip's sink is made for each clip, in the clip's own format.
    makeClipPlayer();
}

void QtSoundDevice::clipDecoded() {
    if (!clipDecoding_) return;
    clipDecoding_ = false;
    clipDecoder_->stop();
    const QAudioDevice out = QMediaDevices::defaultAudioOutput();
    // Without a sound server there is no output to write to: the media
    // player plays the clip on what the media framework finds instead.
    if (clipPcm_.buffer().isEmpty() || !clipFormat_.isValid() || out.isNull()) {
        clipToPlayer();
        return;
    }
    clipPcm_.open(QIODevice::ReadOnly);
    clipSink_ = std::make_unique<QAudioSink>(out, clipFormat_);
    // A sink that has run out of samples has played the whole clip. It is
    // not stopped then: the sound server's late calls to a stopped sink fail.
    connect(clipSink_.get(), &QAudioSink::stateChanged, this, [this](QAudio::State s) {
        if (s == QAudio::IdleState) clipPlayed_ = true;
    });
    clipSink_->start(&clipPcm_);
    if (clipSink_->error() != QAudio::NoError || clipSink_->state() == QAudio::StoppedState) {
        clipToPlayer();
        return;
    }
    startClipWatch();
}

void QtSoundDevice::endClip() {
    clipDecoding_ = false;
    if (clipDecoder_) clipDecoder_->stop();
    clipPlayed_ = false;
    if (clipWatch_) clipWatch_->stop();
    // Suspended before it goes: the sound server's calls for more samples
    // still on their way are then passed over instead of failing.
    if (clipSink_) clipSink_->suspend();
    clipSink_.reset();
    if (clipOnPlayer_ && clipPlayer_) clipPlayer_->stop();
    clipOnPlayer_ = false;
}

void QtSoundDevice::clipToPlayer() {
    // What the decoder left half done tells nothing of the clip's length.
    if (clipDecoding_) clipFormat_ = QAudioFormat();
    clipDecoding_ = false;
    if (clipDecoder_) clipDecoder_->stop();
    if (clipSink_) clipSink_->suspend();
    clipSink_.reset();
    if (!clipPlayer_) {
        clipPlayer_ = new QMediaPlayer;
        clipOut_ = new QAudioOutput;
        clipPlayer_->setAudioOutput(clipOut_);
        connect(clipPlayer_, &QMediaPlayer::mediaStatusChanged, this,
                [this](QMediaPlayer::MediaStatus s) {
                    if (s != QMediaPlayer::EndOfMedia || !clipOnPlayer_) return;
                    clipPlayed_ = true;
                    if (clipWatch_) clipWatch_->stop();
                });
    }
    clipOnPlayer_ = true;
    clipRestarts_ = 0;
    if (!clipPlayer_->isAvailable()) {
        if (clipWatch_) clipWatch_->stop();
        return;
    }
    startClipPlayer();
}

void QtSoundDevice::startClipPlayer() {
    // The player reads the clip from a buffer of its own, which lives until
    // the next clip.
    clipPlayer_->setSourceDevice(nullptr);
    clipData_ = std::make_unique<QBuffer>();
    clipData_->setData(clipSource_.data());
    clipData_->open(QIODevice::ReadOnly);
    clipPlayer_->setSourceDevice(clipData_.get(), QUrl(QStringLiteral("clip.mp3")));
    clipPlayer_->play();
    startClipWatch();
}

void QtSoundDevice::startClipWatch() {
    if (!clipWatch_) {
        clipWatch_ = new QTimer(this);
        clipWatch_->setInterval(kWatchMs);
        connect(clipWatch_, &QTimer::timeout, this, [this] { watchClip(); });
    }
    clipSeen_ = -1;
    clipStillTicks_ = 0;
    clipSinceProgress_.restart();
    clipWatch_->start();
}

void QtSoundDevice::watchClip() {
    if (clipPlayed_) {
        clipWatch_->stop();
        return;
    }
    // How far the clip has come: samples decoded, samples the sound server
    // has taken, or the player's position.
    std::int64_t at = 0;
    bool going = false;
    int wait = kStallMs;
    if (clipDecoding_) {
        at = clipPcm_.buffer().size();
        going = true;
        wait = kLoadMs;
    } else if (clipOnPlayer_) {
        const auto status = clipPlayer_->mediaStatus();
        if (status == QMediaPlayer::InvalidMedia || clipPlayer_->error() != QMediaPlayer::NoError) {
            // Given up: whoever waits for the clip goes on.
            clipWatch_->stop();
            clipPlayer_->stop();
            return;
        }
        at = clipPlayer_->position();
        going = clipPlayer_->playbackState() == QMediaPlayer::PlayingState;
        if (status == QMediaPlayer::LoadingMedia) wait = kLoadMs;
    } else if (clipSink_) {
        at = clipSink_->processedUSecs();
        if (clipSink_->state() == QAudio::StoppedState) {
            // The sound server failed the sink before the clip's end.
            if (at == 0) {
                clipToPlayer();
            } else {
                clipWatch_->stop();
                clipSink_.reset();
            }
            return;
        }
        going = clipSink_->state() == QAudio::ActiveState;
        if (at == 0) wait = kLoadMs;
    } else {
        clipWatch_->stop();
        return;
    }
    if (going && at != clipSeen_) {
        clipSeen_ = at;
        clipStillTicks_ = 0;
        clipSinceProgress_.restart();
        return;
    }
    // A busy machine can hold this thread for a while, the reports with it:
    // standing still counts only over enough checks that came.
    if (++clipStillTicks_ < wait / kWatchMs || clipSinceProgress_.elapsed() < wait) return;
    clipStillTicks_ = 0;
    clipSinceProgress_.restart();
    clipSeen_ = -1;
    if (clipDecoding_ || (!clipOnPlayer_ && at == 0)) {
        // A decoder or a sink that never got going.
        clipToPlayer();
    } else if (!clipOnPlayer_) {
        // A sink that stopped taking samples halfway is given up.
        clipWatch_->stop();
        clipSink_->suspend();
        clipSink_.reset();
    } else if (++clipRestarts_ > kRestarts) {
        clipWatch_->stop();
        clipPlayer_->stop();
    } else {
        startClipPlayer();
    }
}

bool QtSoundDevice::openMedia(const QString& path) {
    // The file may differ in case from the name asked for; the player still
    // answers with the name it was given.
    const QFileInfo info(resolveCase(path));
    ensureMedia();
    if (!info.isFile() || !info.isReadable() || !media_->isAvailable()) {
        file_.clear();
        return false;
    }
    stopAt_ = -1;
    pendingFrom_ = -1;
    endAwaitingLength();
    stopWatching();
    media_->stop();
    media_->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    if (media_->error() != QMediaPlayer::NoError) {
        file_.clear();
        return false;
    }
    file_ = path;
    return true;
}

void QtSoundDevice::endRange() {
    // The player is paused at the range's end and counts as stopped.
    stopAt_ = -1;
    rangeEnded_ = true;
    rangeTimer_->stop();
    stopWatching();
    media_->pause();
}

void QtSoundDevice::checkRangeEnd() {
    if (stopAt_ < 0 || awaitingLength_ || media_->playbackState() != QMediaPlayer::PlayingState)
        return;
    const std::int64_t pos = rangePosition(media_->position());
    // Within a few milliseconds of the end counts as there.
    if (pos >= stopAt_ - 5) {
        endRange();
    } else if (!rangeTimer_->isActive()) {
        rangeTimer_->start(int(stopAt_ - pos));
    }
}

void QtSoundDevice::startPending() {
    rangeEnded_ = false;
    // The framework seeks only in a file whose length it knows, and a file
    // just opened learns it only while it plays: a position asked before
    // that is passed over and the file plays from its start. Until the
    // length comes the file plays muted, and the range starts then.
    if (pendingFrom_ > 0 && media_->duration() <= 0) {
        if (!awaitingLength_) {
            awaitingLength_ = true;
            mediaOut_->setMuted(true);
            media_->play();
        }
        return;
    }
    const std::int64_t from = pendingFrom_;
    pendingFrom_ = -1;
    endAwaitingLength();
    // A player at the file's end goes back to the start on play or pause,
    // and a seek to where it already stands is passed over: one standing
    // there is moved away first, so that the seek takes it off the end.
    if (media_->mediaStatus() == QMediaPlayer::EndOfMedia && media_->position() == from)
        media_->setPosition(from + 1);
    media_->setPosition(from);
    media_->play();
    rangeFrom_ = from;
    rangeClock_.start();
    lastSeen_ = -1;
    stillTicks_ = 0;
    sinceProgress_.restart();
    if (!watchdog_->isActive()) watchdog_->start();
    if (stopAt_ >= 0) rangeTimer_->start(int(std::max<std::int64_t>(stopAt_ - from, 0)));
}

void QtSoundDevice::playMedia(std::int64_t fromMs, std::int64_t toMs) {
    if (!media_ || file_.isEmpty()) return;
    if (media_->mediaStatus() == QMediaPlayer::InvalidMedia) {
        dropFile();
        return;
    }
    stopAt_ = toMs;
    restarts_ = 0;
    stopWatching();
    if (fromMs < 0) {
        rangeEnded_ = false;
        pendingFrom_ = -1;
        endAwaitingLength();
        media_->play();
        return;
    }
    pendingFrom_ = fromMs;
    sinceProgress_.restart();
    watchdog_->start();
    const auto s = media_->mediaStatus();
    if (s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::BufferedMedia ||
        s == QMediaPlayer::EndOfMedia)
        startPending();
}

void QtSoundDevice::pauseMedia() {
    rangeEnded_ = false;
    // A range still waiting for the file's length is not started after all.
    if (awaitingLength_) pendingFrom_ = -1;
    endAwaitingLength();
    stopWatching();
    if (media_) media_->pause();
}

void QtSoundDevice::stopMedia() {
    stopAt_ = -1;
    pendingFrom_ = -1;
    endAwaitingLength();
    stopWatching();
    rangeEnded_ = false;
    if (rangeTimer_) rangeTimer_->stop();
    if (media_) media_->stop();
}

void QtSoundDevice::closeMedia() {
    if (!media_) return;
    dropFile();
    // The player's decoder and output stop their threads here, which takes
    // some milliseconds; a player opening another file would wait for the
    // same first.
    media_->setSource(QUrl());
}

static MediaState stateOf(const QMediaPlayer* p) {
    if (!p) return MediaState::Stopped;
    switch (p->playbackState()) {
    case QMediaPlayer::PlayingState:
        return MediaState::Playing;
    case QMediaPlayer::PausedState:
        return MediaState::Paused;
    default:
        return MediaState::Stopped;
    }
}

MediaState QtSoundDevice::mediaState() const {
    // A range asked for while the file loads already counts as playing; one
    // that has reached its end is paused by us and counts as stopped.
    if (pendingFrom_ >= 0) return MediaState::Playing;
    const MediaState s = stateOf(media_);
    return s == MediaState::Paused && rangeEnded_ ? MediaState::Stopped : s;
}

std::int64_t QtSoundDevice::mediaPosition() const {
    return media_ ? media_->position() : 0;
}
std::int64_t QtSoundDevice::mediaDuration() const {
    return media_ ? media_->duration() : 0;
}
bool QtSoundDevice::mediaMuted() const {
    return mediaOut_ && mediaOut_->isMuted();
}
QString QtSoundDevice::mediaError() const {
    return media_ ? media_->errorString() : QString();
}
MediaState QtSoundDevice::clipState() const {
    if (clipDecoding_) return MediaState::Playing;
    if (clipOnPlayer_) return stateOf(clipPlayer_);
    if (!clipSink_) return MediaState::Stopped;
    switch (clipSink_->state()) {
    case QAudio::ActiveState:
        return MediaState::Playing;
    case QAudio::SuspendedState:
        return MediaState::Paused;
    default:
        return MediaState::Stopped;
    }
}
std::int64_t QtSoundDevice::clipPosition() const {
    // A clip played to its end stands there. The sink counts what the sound
    // server has taken, which lags behind the end of the clip once every
    // sample has been handed over; the player's reports come only every so
    // often.
    if (clipPlayed_) {
        if (const std::int64_t d = clipDuration(); d > 0) return d;
    }
    if (clipOnPlayer_) return clipPlayer_ ? clipPlayer_->position() : 0;
    return clipSink_ ? clipSink_->processedUSecs() / 1000 : 0;
}
std::int64_t QtSoundDevice::clipDuration() const {
    if (!clipDecoding_ && clipFormat_.isValid() && !clipPcm_.buffer().isEmpty())
        return clipFormat_.durationForBytes(static_cast<qint32>(clipPcm_.buffer().size())) / 1000;
    if (clipOnPlayer_ && clipPlayer_) return clipPlayer_->duration();
    return 0;
}

bool QtSoundDevice::clipPlaying() const {
    return clipState() == MediaState::Playing;
}

void QtSoundDevice::playClip(const QByteArray& mp3, std::int32_t /*flag*/) {
    stopClip();
    if (mp3.isEmpty()) return;
    // A decoder stopped halfway through a clip does not start on the next
    // one: each clip has a decoder of its own.
    delete clipDecoder_;
    clipDecoder_ = nullptr;
    ensureClip();
    clipPcm_.close();
    clipPcm_.setData(QByteArray());
    clipFormat_ = QAudioFormat();
    // The decoder reads the clip from our buffer, which lives until the next clip.
    clipSource_.close();
    clipSource_.setData(mp3);
    clipSource_.open(QIODevice::ReadOnly);
    clipDecoder_->setSourceDevice(&clipSource_);
    clipDecoding_ = true;
    startClipWatch();
    clipDecoder_->start();
}

void QtSoundDevice::stopClip() {
    endClip();
}

std::int32_t QtSoundDevice::openRecorder() {
    if (QMediaDevices::audioInputs().isEmpty()) return kSoundNoDevice;
    recorderOpen_ = true;
    recordFormat_ = QAudioFormat();
    return 0;
}

std::int32_t QtSoundDevice::setRecordFormat(int sampleRate, int bitsPerSample) {
    if (!recorderOpen_) return kSoundNotOpen;
    QAudioFormat f;
    f.setSampleRate(sampleRate);
    f.setChannelCount(1);
    f.setSampleFormat(bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    if (!QMediaDevices::defaultAudioInput().isFormatSupported(f)) return kSoundBadFormat;
    recordFormat_ = f;
    return 0;
}

std::int32_t QtSoundDevice::startRecording() {
    if (!recorderOpen_ || !recordFormat_.isValid()) return kSoundNotOpen;
    sink_.reset();
    source_.reset();
    recorded_.close();
    recorded_.setData(QByteArray());
    recorded_.open(QIODevice::WriteOnly);
    source_ = std::make_unique<QAudioSource>(QMediaDevices::defaultAudioInput(), recordFormat_);
    source_->start(&recorded_);
    if (source_->error() != QAudio::NoError) {
        source_.reset();
        return kSoundFailed;
    }
    return 0;
}

std::int32_t QtSoundDevice::stopRecording() {
    if (!source_) return kSoundNotOpen;
    source_->stop();
    recorded_.close();
    return 0;
}

std::int32_t QtSoundDevice::playRecording() {
    if (!recorderOpen_ || !recordFormat_.isValid()) return kSoundNotOpen;
    if (QMediaDevices::audioOutputs().isEmpty()) return kSoundNoDevice;
    sink_.reset();
    playback_.close();
    playback_.setData(recorded_.data());
    playback_.open(QIODevice::ReadOnly);
    sink_ = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), recordFormat_);
    sink_->start(&playback_);
    return sink_->error() == QAudio::NoError ? 0 : kSoundFailed;
}

std::int32_t QtSoundDevice::closeRecorder() {
    sink_.reset();
    source_.reset();
    recorded_.close();
    recorded_.setData(QByteArray());
    const bool wasOpen = recorderOpen_;
    recorderOpen_ = false;
    return wasOpen ? 0 : kSoundNotOpen;
}

void QtSoundDevice::prepare() {
    ensureMedia();
    ensureClip();
}

void QtSoundDevice::loadAhead(WorkerPool& pool) {
    if (preparedSteps_ > 0) return;
    preparedSteps_ = 1;
    // Players made already have loaded the framework themselves.
    if (media_ || clipDecoder_) return;
    auto load = std::make_shared<BackendLoad>();
    backendLoad_ = load->done.get_future();
    backendJob_ = load;
    // At the program's own priority: the framework's threads begun here live on.
    pool.start(
        [load] {
            // A player made while the job still waited in the queue has loaded
            // the framework itself.
            if (load->taken.exchange(true)) return;
            loadMediaBackend();
            load->done.set_value();
        },
        WorkerPool::Priority::Normal);
}

bool QtSoundDevice::loadingAhead() const {
    using namespace std::chrono_literals;
    return backendLoad_.valid() && backendLoad_.wait_for(0s) != std::future_status::ready;
}

bool QtSoundDevice::playersReady() const {
    return media_ && mediaOut_ && clipDecoder_;
}

SoundDevice::Step QtSoundDevice::prepareStep(WorkerPool& pool) {
    switch (preparedSteps_) {
    case 0:
        loadAhead(pool);
        return Step::More;
    case 1:
        if (loadingAhead()) return Step::Waiting;
        break;
    case 2:
        makeMediaPlayer();
        break;
    case 3:
        makeMediaOutput();
        break;
    case 4:
        makeClipPlayer();
        break;
    case 5:
        makeClipOutput();
        break;
    default:
        return Step::Done;
    }
    ++preparedSteps_;
    return preparedSteps_ > 5 ? Step::Done : Step::More;
}

int QtSoundDevice::outputDeviceCount() const {
    return static_cast<int>(QMediaDevices::audioOutputs().size());
}

int QtSoundDevice::inputDeviceCount() const {
    return static_cast<int>(QMediaDevices::audioInputs().size());
}

} // namespace platform
