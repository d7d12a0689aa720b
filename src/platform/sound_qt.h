#pragma once
// The sound device on Qt Multimedia: one media player for sound files, a
// decoder and audio sink for clips held in memory (with a media player of
// their own where the sink cannot play), and an audio source and sink for
// recording.
#include "platform/sound_device.h"

#include <QAudioFormat>
#include <QBuffer>
#include <QElapsedTimer>
#include <QObject>

#include <atomic>
#include <future>
#include <memory>

class QMediaPlayer;
class QAudioDecoder;
class QAudioOutput;
class QAudioSource;
class QAudioSink;
class QTimer;

namespace platform {

class QtSoundDevice : public QObject, public SoundDevice {
    Q_OBJECT
  public:
    explicit QtSoundDevice(QObject* parent = nullptr);
    ~QtSoundDevice() override;

    bool openMedia(const QString& path) override;
    QString mediaFile() const override { return file_; }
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
    // Makes the media and clip players; the first loads the media framework
    // and its plugins.
    void prepare() override;
    void loadAhead(WorkerPool& pool) override;
    bool loadingAhead() const override;
    bool playersReady() const override;
    Step prepareStep(WorkerPool& pool) override;

    // Whether a media backend is there at all (false on a machine without one).
    static bool backendAvailable();
    // Loads what the players are made of (the media framework's libraries and
    // plugins) on the calling thread; safe on any thread, and once loaded a
    // second call costs little. Nothing of Qt's own is made.
    static void loadBackend();
    // Whether the media player, once made, can play at all (true before).
    bool mediaAvailable() const;
    // The media player's own position and length, for checks of the backend.
    std::int64_t mediaPosition() const;
    std::int64_t mediaDuration() const;
    QString mediaError() const;
    // Whether the media player's output is muted now (while a range waits
    // for the file's length, see startPending).
    bool mediaMuted() const;
    // The clip player's state, position and length (0 until it is known).
    // A clip played to its end stands at its length.
    MediaState clipState() const;
    std::int64_t clipPosition() const;
    std::int64_t clipDuration() const;
    // Whether the clip in hand went to the clip's media player because the
    // sound server's sink could not play it.
    bool clipOnPlayer() const { return clipOnPlayer_; }

  private:
    void awaitBackend();
    void ensureMedia();
    void ensureClip();
    void makeMediaPlayer();
    void makeMediaOutput();
    void makeClipPlayer();
    void makeClipOutput();
    void startPending();
    void endAwaitingLength();
    void endOfFileBeforeLength();
    void endOfFileInRange();
    void checkRangeEnd();
    void endRange();
    // The file could not be played after all: nothing waits and nothing is held.
    void dropFile();
    // A range asked for is watched until it has played to its end.
    void watchRange();
    void stopWatching();
    void resumeRange(std::int64_t at);
    bool mayRestart();
    std::int64_t rangePosition(std::int64_t reported) const;
    void clipDecoded();
    void endClip();
    // The clip is handed to a media player instead: no sink to play on, a
    // decoder or sink that fails, or one that does not get going.
    void clipToPlayer();
    void startClipPlayer();
    // The clip in hand is watched until it has played to its end or has
    // been given up, so that nothing waits on it for ever.
    void watchClip();
    void startClipWatch();
    void clipProgress();

    QMediaPlayer* media_ = nullptr;
    QAudioOutput* mediaOut_ = nullptr;
    QString file_;
    std::int64_t stopAt_ = -1;
    std::int64_t pendingFrom_ = -1;
    // A range asked of a file whose length is not known yet: it plays muted
    // from where it stands until the length comes.
    bool awaitingLength_ = false;
    bool rangeEnded_ = false;
    QTimer* rangeTimer_ = nullptr;
    // The range in play (-1 when none) and how it is watched: a player that
    // stops short of the range's end, or stands still, is set going again a
    // few times before the range is given up.
    std::int64_t rangeFrom_ = -1;
    std::int64_t lastSeen_ = -1;
    int restarts_ = 0;
    int stillTicks_ = 0;
    QTimer* watchdog_ = nullptr;
    QElapsedTimer sinceProgress_;
    QElapsedTimer rangeClock_;

    // A clip is decoded whole and its samples are written to the sound
    // server as they are: a player synchronised to a clock drops the samples
    // of a stream that starts late, and a word is then heard only in part.
    QAudioDecoder* clipDecoder_ = nullptr;
    QBuffer clipSource_;
    QBuffer clipPcm_;
    QAudioFormat clipFormat_;
    std::unique_ptr<QAudioSink> clipSink_;
    bool clipDecoding_ = false;
    bool clipPlayed_ = false;
    QTimer* clipWatch_ = nullptr;
    QElapsedTimer clipSinceProgress_;
    std::int64_t clipSeen_ = -1;
    int clipStillTicks_ = 0;
    int clipRestarts_ = 0;
    // The fallback: the clip's bytes played by a media player of their own,
    // made at the first clip that needs it.
    QMediaPlayer* clipPlayer_ = nullptr;
    QAudioOutput* clipOut_ = nullptr;
    std::unique_ptr<QBuffer> clipData_;
    bool clipOnPlayer_ = false;

    // The media framework's libraries, loaded by a job of the program's pool
    // ahead of the players; a job the pool drops unrun leaves it broken, and
    // the first player then loads them itself.
    std::future<void> backendLoad_;
    struct BackendLoad {
        std::atomic<bool> taken{false}; // begun by the job, or given up by a player
        std::promise<void> done;
    };
    // Held by the queued job only: a job the pool drops lets its promise go.
    std::weak_ptr<BackendLoad> backendJob_;
    int preparedSteps_ = 0;

    bool recorderOpen_ = false;
    QAudioFormat recordFormat_;
    std::unique_ptr<QAudioSource> source_;
    std::unique_ptr<QAudioSink> sink_;
    QBuffer recorded_;
    QBuffer playback_;
};

} // namespace platform
