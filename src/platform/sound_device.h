#pragma once
// The sound device: a media player that holds one sound file and plays ranges
// of it, a clip player that plays MPEG audio held in memory, a wave recorder
// and the count of playback and recording devices. The program uses the Qt
// Multimedia implementation; tests install a fake that runs on virtual time.
#include <QByteArray>
#include <QString>

#include <cstdint>

namespace platform {

class WorkerPool;

enum class MediaState { Stopped, Playing, Paused };

class SoundDevice {
  public:
    virtual ~SoundDevice() = default;

    // Media player. Opens the file; false when it cannot be played.
    virtual bool openMedia(const QString& path) = 0;
    // The file the player holds ("" when none).
    virtual QString mediaFile() const = 0;
    // Plays from one position to another (milliseconds); from < 0 plays on from
    // where the player stands, to < 0 plays to the end.
    virtual void playMedia(std::int64_t fromMs, std::int64_t toMs) = 0;
    virtual void pauseMedia() = 0;
    virtual void stopMedia() = 0;
    // Stops the player and lets go of its file ("" as the file after it).
    virtual void closeMedia() = 0;
    virtual MediaState mediaState() const = 0;

    // Clip player: starts the clip and returns while it plays. The flag is
    // passed through unchanged; an empty clip only stops.
    virtual void playClip(const QByteArray& mp3, std::int32_t flag) = 0;
    virtual void stopClip() = 0;
    // Whether a clip is still being made ready or heard.
    virtual bool clipPlaying() const { return false; }

    // Wave recorder. Each call gives 0 on success, else an error code.
    virtual std::int32_t openRecorder() = 0;
    virtual std::int32_t setRecordFormat(int sampleRate, int bitsPerSample) = 0;
    virtual std::int32_t startRecording() = 0;
    virtual std::int32_t stopRecording() = 0;
    // Plays what was recorded, from its start, without waiting for the end.
    virtual std::int32_t playRecording() = 0;
    // Discards the recording and closes the recorder.
    virtual std::int32_t closeRecorder() = 0;

    virtual int outputDeviceCount() const = 0;
    virtual int inputDeviceCount() const = 0;

    // Makes the players ready ahead of the first sound, so that the sound
    // starts without the set-up delay; nothing is heard and nothing changes.
    virtual void prepare() {}

    // Starts, as a job of the program's pool, what the players are made of
    // (the media framework and its plugins) and returns at once, so that the
    // first player made finds it loaded; nothing is made on this thread and
    // nothing is heard. The pool's stop at the program's end waits for it.
    virtual void loadAhead(WorkerPool& pool) { (void)pool; }
    // Waits for what loadAhead started, or does it here if no worker has
    // begun it: a media player made elsewhere (the rule video's) then finds
    // the audio output chosen, and no two threads look for it at once.
    virtual void waitForLoad() {}
    // Whether the players are made (by prepare() or its steps, or by a sound).
    virtual bool playersReady() const { return true; }
    // Whether what loadAhead started is still loading.
    virtual bool loadingAhead() const { return false; }

    // prepare() in steps, each short, for a window that keeps its thread free
    // for the learner's keys: Done when nothing is left for the caller's
    // thread, More for another step, Waiting while work on another thread is
    // not finished.
    enum class Step { Done, More, Waiting };
    virtual Step prepareStep(WorkerPool& pool) {
        (void)pool;
        prepare();
        return Step::Done;
    }
};

// Error codes of the recorder.
constexpr std::int32_t kSoundNoDevice = 1;
constexpr std::int32_t kSoundNotOpen = 2;
constexpr std::int32_t kSoundBadFormat = 3;
constexpr std::int32_t kSoundFailed = 4;

// The device in use: the Qt Multimedia one, its players on a thread of their
// own, unless another was installed.
SoundDevice& soundDevice();
// Installs a device (not owned); nullptr restores the Qt Multimedia one.
void setSoundDevice(SoundDevice* device);

} // namespace platform
