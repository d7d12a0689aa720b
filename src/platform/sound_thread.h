#pragma once
// The sound device the program uses: the Qt Multimedia players live on a
// thread of their own, so that neither their making (the pipelines built,
// the sound server reached) nor their work holds the window's thread.
//
// Commands go to that thread in the order given and return at once. What the
// window's thread asks of the file, the player's state and the clip is
// answered from what the sound thread last told once it has carried out
// every command given, and until then from what those commands make of it
// (a file opened is held, a range asked for plays). The recorder and the
// device counts are asked of the thread and waited for.
#include "platform/sound_device.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class QTimer;

namespace platform {

class QtSoundDevice;

class SoundThreadDevice : public QObject, public SoundDevice {
  public:
    explicit SoundThreadDevice(QObject* parent = nullptr);
    // The players go on their own thread, then the thread ends.
    ~SoundThreadDevice() override;
    SoundThreadDevice(const SoundThreadDevice&) = delete;
    SoundThreadDevice& operator=(const SoundThreadDevice&) = delete;

    // Opens the file on the sound thread; false at once when there is no
    // such file to read. A file the player then cannot play is let go of
    // there, and the file name asked after that is "".
    bool openMedia(const QString& path) override;
    QString mediaFile() const override;
    void playMedia(std::int64_t fromMs, std::int64_t toMs) override;
    void pauseMedia() override;
    void stopMedia() override;
    void closeMedia() override;
    MediaState mediaState() const override;

    void playClip(const QByteArray& mp3, std::int32_t flag) override;
    void stopClip() override;
    bool clipPlaying() const override;

    std::int32_t openRecorder() override;
    std::int32_t setRecordFormat(int sampleRate, int bitsPerSample) override;
    std::int32_t startRecording() override;
    std::int32_t stopRecording() override;
    std::int32_t playRecording() override;
    std::int32_t closeRecorder() override;

    int outputDeviceCount() const override;
    int inputDeviceCount() const override;

    // Makes the players now and waits for them.
    void prepare() override;
    // Has a worker of the pool load the media framework, and the sound thread
    // make the players once it has; returns at once.
    void loadAhead(WorkerPool& pool) override;
    void waitForLoad() override;
    bool loadingAhead() const override;
    bool playersReady() const override;
    // Nothing of the making runs on the caller's thread: the first step
    // starts it (as loadAhead) and is the last.
    Step prepareStep(WorkerPool& pool) override;

    // Waits until the sound thread has carried out every command given so far.
    void waitForCommands();
    // The thread the players live on.
    QThread* playersThread() { return &thread_; }
    // Runs a question of the device on its thread and waits for the answer
    // (for checks of the players themselves).
    void ask(const std::function<void(QtSoundDevice&)>& question) const;

  private:
    // What the window's thread may ask without waiting.
    struct View {
        QString file;
        MediaState state = MediaState::Stopped;
        bool clip = false;
    };
    View view() const;
    // Sends the command to the sound thread; `expected` is what it makes of
    // the view until the thread has told.
    void command(std::function<void(QtSoundDevice&)> work, const View& expected);
    template <typename R> R answer(R (QtSoundDevice::*question)());
    // On the sound thread: tells the view as it stands after the commands up
    // to `done`, and watches it while it may change by itself.
    void tell();
    // On the sound thread: the framework's load asked ahead, done or waited
    // for; then the players made.
    void settleLoad();
    void makePlayers();

    struct BackendLoad;
    // Whom a worker that has loaded the framework tells; cleared at the end.
    struct Alive {
        std::mutex lock;
        SoundThreadDevice* device = nullptr;
    };
    std::shared_ptr<Alive> alive_;

    QThread thread_;
    // Lives on the sound thread: the commands run in its name.
    QObject* anchor_ = nullptr;
    // Made, used and destroyed on the sound thread only.
    QtSoundDevice* device_ = nullptr;
    QTimer* watch_ = nullptr;
    std::uint64_t done_ = 0;
    QElapsedTimer opened_;
    std::shared_ptr<BackendLoad> load_;

    // The window's thread's side.
    std::uint64_t given_ = 0;
    View expected_;
    bool askedAhead_ = false;
    std::shared_ptr<BackendLoad> ahead_;

    mutable std::mutex lock_;
    View told_;                   // guarded by lock_
    std::uint64_t toldAfter_ = 0; // guarded by lock_
    std::atomic<bool> ready_{false};
    std::atomic<bool> loading_{false};
    std::atomic<bool> mediaAvailable_{true};
};

} // namespace platform
