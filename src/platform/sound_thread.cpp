#include "platform/sound_thread.h"

#include "platform/paths.h"
#include "platform/sound_qt.h"
#include "platform/worker_pool.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QMetaObject>
#include <QTimer>

#include <future>
#include <memory>
#include <utility>

namespace platform {

namespace {

// How often the sound thread looks at a player that may change by itself (a
// range or clip that plays to its end, a file found unplayable as it loads),
// and how long after an open a file is watched for that.
constexpr int kToldWatchMs = 25;
constexpr qint64 kToldOpenMs = 3000;

} // namespace

// The framework's load, begun by the pool's worker or, when the pool has
// not got to it, by the sound thread itself; a job the pool drops unrun
// leaves it to the sound thread.
struct SoundThreadDevice::BackendLoad {
    std::atomic<bool> taken{false};
    std::promise<void> done;
    std::shared_future<void> finished = done.get_future().share();

    // Whether the caller is the one to do the load: no one has begun it.
    bool begin() { return !taken.exchange(true); }
    void run() {
        QtSoundDevice::loadBackend();
        done.set_value();
    }
    // Done here unless another has begun it, then waited for; true when
    // done here.
    bool runOrWait() {
        if (!begin()) {
            finished.wait();
            return false;
        }
        run();
        return true;
    }
};

SoundThreadDevice::SoundThreadDevice(QObject* parent)
    : QObject(parent), alive_(std::make_shared<Alive>()) {
    alive_->device = this;
    thread_.setObjectName(QStringLiteral("opsaro-sound"));
    anchor_ = new QObject;
    anchor_->moveToThread(&thread_);
    thread_.start();
    // The device object itself is light: its players are made on demand.
    QMetaObject::invokeMethod(
        anchor_,
        [this] {
            device_ = new QtSoundDevice;
            watch_ = new QTimer;
            watch_->setInterval(kToldWatchMs);
            QObject::connect(watch_, &QTimer::timeout, anchor_, [this] { tell(); });
        },
        Qt::QueuedConnection);
}

SoundThreadDevice::~SoundThreadDevice() {
    {
        // A worker that loads the framework now finds no one to tell.
        const std::lock_guard<std::mutex> hold(alive_->lock);
        alive_->device = nullptr;
    }
    if (thread_.isRunning()) {
        QMetaObject::invokeMethod(
            anchor_,
            [this] {
                load_.reset();
                delete watch_;
                watch_ = nullptr;
                delete device_;
                device_ = nullptr;
            },
            Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }
    delete anchor_;
}

SoundThreadDevice::View SoundThreadDevice::view() const {
    const std::lock_guard<std::mutex> hold(lock_);
    return toldAfter_ == given_ ? told_ : expected_;
}

void SoundThreadDevice::command(std::function<void(QtSoundDevice&)> work, const View& expected) {
    const std::uint64_t n = ++given_;
    {
        const std::lock_guard<std::mutex> hold(lock_);
        expected_ = expected;
    }
    QMetaObject::invokeMethod(
        anchor_,
        [this, n, work = std::move(work)] {
            // A player made by the command waits for the framework's load.
            settleLoad();
            work(*device_);
            done_ = n;
            tell();
        },
        Qt::QueuedConnection);
}

void SoundThreadDevice::tell() {
    View v;
    v.file = device_->mediaFile();
    v.state = device_->mediaState();
    v.clip = device_->clipPlaying();
    mediaAvailable_.store(device_->mediaAvailable());
    const bool opening = opened_.isValid() && opened_.elapsed() < kToldOpenMs;
    const bool moving = v.state == MediaState::Playing || v.clip || (opening && !v.file.isEmpty());
    {
        const std::lock_guard<std::mutex> hold(lock_);
        told_ = std::move(v);
        toldAfter_ = done_;
    }
    if (moving && !watch_->isActive())
        watch_->start();
    else if (!moving && watch_->isActive())
        watch_->stop();
}

void SoundThreadDevice::ask(const std::function<void(QtSoundDevice&)>& question) const {
    QMetaObject::invokeMethod(
        anchor_, [this, &question] { question(*device_); }, Qt::BlockingQueuedConnection);
}

template <typename R> R SoundThreadDevice::answer(R (QtSoundDevice::*question)()) {
    R r{};
    ask([&r, question](QtSoundDevice& d) { r = (d.*question)(); });
    return r;
}

void SoundThreadDevice::waitForCommands() {
    ask([](QtSoundDevice&) {});
}

bool SoundThreadDevice::openMedia(const QString& path) {
    View v = view();
    // The file may differ in case from the name asked for; the player still
    // answers with the name it was given. One it cannot take leaves the
    // player as it stands, holding no file.
    const QFileInfo info(resolveCase(path));
    const bool playable = info.isFile() && info.isReadable() && mediaAvailable_.load();
    v.file = playable ? path : QString();
    if (playable) v.state = MediaState::Stopped;
    command(
        [this, path](QtSoundDevice& d) {
            opened_.start();
            (void)d.openMedia(path);
        },
        v);
    return playable;
}

QString SoundThreadDevice::mediaFile() const {
    return view().file;
}

void SoundThreadDevice::playMedia(std::int64_t fromMs, std::int64_t toMs) {
    View v = view();
    if (!v.file.isEmpty()) v.state = MediaState::Playing;
    command([fromMs, toMs](QtSoundDevice& d) { d.playMedia(fromMs, toMs); }, v);
}

void SoundThreadDevice::pauseMedia() {
    View v = view();
    if (v.state == MediaState::Playing) v.state = MediaState::Paused;
    command([](QtSoundDevice& d) { d.pauseMedia(); }, v);
}

void SoundThreadDevice::stopMedia() {
    View v = view();
    v.state = MediaState::Stopped;
    command([](QtSoundDevice& d) { d.stopMedia(); }, v);
}

void SoundThreadDevice::closeMedia() {
    View v = view();
    v.state = MediaState::Stopped;
    v.file.clear();
    command([](QtSoundDevice& d) { d.closeMedia(); }, v);
}

MediaState SoundThreadDevice::mediaState() const {
    return view().state;
}

void SoundThreadDevice::playClip(const QByteArray& mp3, std::int32_t flag) {
    View v = view();
    v.clip = !mp3.isEmpty();
    command([mp3, flag](QtSoundDevice& d) { d.playClip(mp3, flag); }, v);
}

void SoundThreadDevice::stopClip() {
    View v = view();
    v.clip = false;
    command([](QtSoundDevice& d) { d.stopClip(); }, v);
}

bool SoundThreadDevice::clipPlaying() const {
    return view().clip;
}

std::int32_t SoundThreadDevice::openRecorder() {
    return answer(&QtSoundDevice::openRecorder);
}

std::int32_t SoundThreadDevice::setRecordFormat(int sampleRate, int bitsPerSample) {
    std::int32_t r = 0;
    ask([&](QtSoundDevice& d) { r = d.setRecordFormat(sampleRate, bitsPerSample); });
    return r;
}

std::int32_t SoundThreadDevice::startRecording() {
    return answer(&QtSoundDevice::startRecording);
}

std::int32_t SoundThreadDevice::stopRecording() {
    return answer(&QtSoundDevice::stopRecording);
}

std::int32_t SoundThreadDevice::playRecording() {
    return answer(&QtSoundDevice::playRecording);
}

std::int32_t SoundThreadDevice::closeRecorder() {
    return answer(&QtSoundDevice::closeRecorder);
}

int SoundThreadDevice::outputDeviceCount() const {
    int n = 0;
    ask([&n](QtSoundDevice& d) { n = d.outputDeviceCount(); });
    return n;
}

int SoundThreadDevice::inputDeviceCount() const {
    int n = 0;
    ask([&n](QtSoundDevice& d) { n = d.inputDeviceCount(); });
    return n;
}

void SoundThreadDevice::prepare() {
    ask([this](QtSoundDevice&) { makePlayers(); });
}

void SoundThreadDevice::loadAhead(WorkerPool& pool) {
    if (askedAhead_ || ready_.load()) return;
    askedAhead_ = true;
    loading_.store(true);
    auto load = std::make_shared<BackendLoad>();
    ahead_ = load;
    QMetaObject::invokeMethod(
        anchor_, [this, load] { load_ = load; }, Qt::QueuedConnection);
    // At the program's own priority: the framework's threads begun here live
    // on, and a thread keeps the priority of the one that made it.
    pool.start(
        [load, alive = alive_] {
            if (!load->begin()) return;
            load->run();
            const std::lock_guard<std::mutex> hold(alive->lock);
            if (alive->device)
                QMetaObject::invokeMethod(
                    alive->device->anchor_, [device = alive->device] { device->makePlayers(); },
                    Qt::QueuedConnection);
        },
        WorkerPool::Priority::Normal);
}

void SoundThreadDevice::settleLoad() {
    const std::shared_ptr<BackendLoad> load = std::move(load_);
    load_.reset();
    if (!load) return;
    // A job the pool has not begun (its workers busy, or stopped) is done
    // here rather than waited for behind the pool's other work; one begun
    // is waited for, as it changes what the players are made of. Done here,
    // the rest of the players follow what asked for it.
    if (load->runOrWait())
        QMetaObject::invokeMethod(
            anchor_, [this] { makePlayers(); }, Qt::QueuedConnection);
}

void SoundThreadDevice::makePlayers() {
    // Asked for behind the device's end.
    if (!device_) return;
    settleLoad();
    if (!ready_.load()) device_->prepare();
    ready_.store(true);
    loading_.store(false);
    tell();
}

void SoundThreadDevice::waitForLoad() {
    const std::shared_ptr<BackendLoad> load = std::move(ahead_);
    ahead_.reset();
    // Done here, the players follow on their thread, as after a worker's load.
    if (load && load->runOrWait())
        QMetaObject::invokeMethod(
            anchor_, [this] { makePlayers(); }, Qt::QueuedConnection);
}

bool SoundThreadDevice::loadingAhead() const {
    return loading_.load();
}

bool SoundThreadDevice::playersReady() const {
    return ready_.load();
}

SoundDevice::Step SoundThreadDevice::prepareStep(WorkerPool& pool) {
    loadAhead(pool);
    return Step::Done;
}

} // namespace platform
