#pragma once
// Virtual time for timers and a sound device that records what was played,
// when and for how long, instead of making sound.
#include "platform/ajastin.h"
#include "platform/clock.h"
#include "platform/sound_device.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

namespace testing_support {

// Installs a manual clock and a timer backend on it for its lifetime. Time
// moves only through advance(), which fires due timers in order.
class VirtualTime : public platform::Ajastintausta {
  public:
    VirtualTime();
    ~VirtualTime() override;
    void käynnistä(platform::Ajastin& ajastin, std::int32_t väli) override;
    void pysäytä(platform::Ajastin& ajastin) override;
    // Moves time forward, firing every timer that falls due on the way.
    void advance(std::int64_t ms);
    // Moves time forward without firing anything, as a pause of the program
    // does; timers that fell due on the way fire at the next advance().
    void pass(std::int64_t ms);
    std::int64_t now() { return clock_.monotonicMs(); }

  private:
    struct Armed {
        std::int64_t due;
        std::int32_t period;
        std::uint64_t seq;
    };
    platform::ManualClock clock_;
    std::map<platform::Ajastin*, Armed> armed_;
    std::uint64_t seq_ = 0;
};

class FakeSoundDevice : public platform::SoundDevice {
  public:
    struct Event {
        std::int64_t at; // virtual ms
        QString what;    // "open", "play", "pause", "stop", "close", "clip", "clipstop",
                      // "rec-open", "rec-format", "rec-start", "rec-stop", "rec-play", "rec-close"
        std::int64_t from = 0;
        std::int64_t to = 0;
        QByteArray clip;
        std::int32_t flag = 0;
        QString file;
    };
    FakeSoundDevice() { platform::setSoundDevice(this); }
    ~FakeSoundDevice() override { platform::setSoundDevice(nullptr); }

    bool openMedia(const QString& path) override;
    QString mediaFile() const override { return file_; }
    void playMedia(std::int64_t fromMs, std::int64_t toMs) override;
    void pauseMedia() override;
    void stopMedia() override;
    void closeMedia() override;
    platform::MediaState mediaState() const override;

    void playClip(const QByteArray& mp3, std::int32_t flag) override;
    void stopClip() override;

    std::int32_t openRecorder() override;
    std::int32_t setRecordFormat(int sampleRate, int bitsPerSample) override;
    std::int32_t startRecording() override;
    std::int32_t stopRecording() override;
    std::int32_t playRecording() override;
    std::int32_t closeRecorder() override;

    // Counted, not recorded among the events: nothing is heard.
    void prepare() override {
        ++prepared;
        playersMade = true;
    }
    void loadAhead(platform::WorkerPool&) override { ++loadedAhead; }
    bool playersReady() const override { return playersMade; }

    int outputDeviceCount() const override { return outputs; }
    int inputDeviceCount() const override { return inputs; }

    // What the fake can do.
    bool mediaCanOpen = true; // false: the media player opens no file (clip playback)
    int outputs = 1;
    int inputs = 1;
    int acceptedRate = 44100; // the only sample rate the recorder takes (0 = none)
    int acceptedBits = 16;
    std::int32_t openResult = 0;
    std::int32_t startResult = 0;

    std::vector<Event> events;
    int prepared = 0;        // times the players were made ready
    int loadedAhead = 0;     // times the framework's load was asked for ahead
    bool playersMade = true; // false: as before the first sound of a fresh process
    // Events of one kind.
    std::vector<Event> of(const QString& what) const;
    bool recording = false;
    int formatRate = 0;
    int formatBits = 0;

  private:
    std::int64_t now() const { return platform::clock().monotonicMs(); }
    QString file_;
    bool playing_ = false;
    bool paused_ = false;
    std::int64_t playStart_ = 0;
    std::int64_t playLength_ = 0;
    bool recorderOpen_ = false;
};

// The sound file a window opened ahead (`avattu`) was not opened again, and
// the first sound played since came from it.
inline void expectPlayedFromFileOpenedAhead(const FakeSoundDevice& ääni,
                                            const FakeSoundDevice::Event& avattu) {
    EXPECT_EQ(ääni.of(QStringLiteral("open")).size(), 1u);
    const auto ensimmäinen =
        std::find_if(ääni.events.begin(), ääni.events.end(), [](const FakeSoundDevice::Event& e) {
            return e.what == QLatin1String("play") || e.what == QLatin1String("clip");
        });
    ASSERT_NE(ensimmäinen, ääni.events.end());
    if (ensimmäinen->what == QLatin1String("clip")) {
        // A word's own clip, read out of that file.
        QFile f(avattu.file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << avattu.file.toStdString();
        ASSERT_FALSE(ensimmäinen->clip.isEmpty());
        EXPECT_TRUE(f.readAll().contains(ensimmäinen->clip));
        return;
    }
    EXPECT_EQ(ensimmäinen->file, avattu.file);
    EXPECT_LT(ensimmäinen->from, ensimmäinen->to);
}

} // namespace testing_support
