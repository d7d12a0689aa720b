/*
 * Runs timers and sound playback on a clock that tests move by hand, so both can be checked
 * without waiting or hearing anything. Armed timers sit in a table with their due times, and
 * advance() steps the clock from one due time to the next, firing as it goes. The sound device
 * stamps its media, clip and recorder commands with the platform's clock and appends them to one
 * event list, refused commands included. Whether media still plays is worked out from that clock
 * when asked, so no timer ends a playback.
 */
#include "fake_sound.h"

#include "platform/paths.h"

#include <QFileInfo>

#include <algorithm>

namespace testing_support {

VirtualTime::VirtualTime() {
    platform::setClock(&clock_);
    platform::Aseta_ajastintausta(this);
}

VirtualTime::~VirtualTime() {
    platform::Aseta_ajastintausta(nullptr);
    platform::setClock(nullptr);
    // Timers still armed here must not call back into a dead backend.
    for (auto& [a, _] : std::map<platform::Ajastin*, Armed>(armed_))
        a->nollaa(a->Interval());
}

void VirtualTime::käynnistä(platform::Ajastin& ajastin, std::int32_t väli) {
    // Arming a timer again overwrites its entry, so a timer has one due time at most. The fresh
    // seq tells this arming from an earlier one.
    armed_[&ajastin] = Armed{clock_.monotonicMs() + väli, väli, ++seq_};
}

void VirtualTime::pysäytä(platform::Ajastin& ajastin) {
    armed_.erase(&ajastin);
}

void VirtualTime::pass(std::int64_t ms) {
    clock_.advance(ms);
}

void VirtualTime::advance(std::int64_t ms) {
    const std::int64_t target = clock_.monotonicMs() + ms;
    for (;;) {
        platform::Ajastin* next = nullptr;
        Armed best{};
        for (const auto& [a, e] : armed_) {
            // A timer due exactly at the target still fires.
            if (e.due > target) continue;
            // The earliest due time wins; among equal ones the lower seq, the one armed first,
            // goes ahead.
            if (!next || e.due < best.due || (e.due == best.due && e.seq < best.seq)) {
                next = a;
                best = e;
            }
        }
        if (!next) break;
        // A timer overdue after a pass() fires now; time never runs back.
        clock_.advance(std::max<std::int64_t>(0, best.due - clock_.monotonicMs()));
        next->laukea();
        // A timer the handler left alone ticks again one period later.
        const auto it = armed_.find(next);
        // A handler that re-armed its timer gave it a new seq, and that new due time must stand.
        if (it != armed_.end() && it->second.seq == best.seq) {
            // Counted from the old due time, not from the clock: a period of 30 armed at 0 fires
            // three times in advance(0) after pass(100), for 30, 60 and 90, and is next due at
            // 120.
            it->second.due += it->second.period;
            it->second.seq = ++seq_;
        }
    }
    clock_.advance(target - clock_.monotonicMs());
}

std::vector<FakeSoundDevice::Event> FakeSoundDevice::of(const QString& what) const {
    std::vector<Event> out;
    for (const auto& e : events)
        if (e.what == what) out.push_back(e);
    return out;
}

bool FakeSoundDevice::openMedia(const QString& path) {
    playing_ = false;
    paused_ = false;
    const bool ok = mediaCanOpen && QFileInfo(platform::resolveCase(path)).isFile();
    // A failed open leaves no file, so a later playMedia() is recorded but starts nothing. The
    // event still carries the path asked for.
    file_ = ok ? path : QString();
    events.push_back(Event{now(), QStringLiteral("open"), 0, 0, {}, 0, path});
    return ok;
}

void FakeSoundDevice::playMedia(std::int64_t fromMs, std::int64_t toMs) {
    events.push_back(Event{now(), QStringLiteral("play"), fromMs, toMs, {}, 0, file_});
    if (file_.isEmpty()) return;
    playing_ = true;
    paused_ = false;
    playStart_ = now();
    // A negative bound gives length 0, which mediaState() reports as stopped at once. Playing 1000
    // to 4000 from time 500 lasts until 3500.
    playLength_ = toMs < 0 || fromMs < 0 ? 0 : toMs - fromMs;
}

void FakeSoundDevice::pauseMedia() {
    events.push_back(Event{now(), QStringLiteral("pause"), 0, 0, {}, 0, file_});
    // A playback that has already run out stays stopped instead of turning paused.
    if (mediaState() == platform::MediaState::Playing) {
        playing_ = false;
        paused_ = true;
    }
}

void FakeSoundDevice::stopMedia() {
    events.push_back(Event{now(), QStringLiteral("stop"), 0, 0, {}, 0, file_});
    playing_ = false;
    paused_ = false;
}

void FakeSoundDevice::closeMedia() {
    events.push_back(Event{now(), QStringLiteral("close"), 0, 0, {}, 0, file_});
    file_.clear();
    playing_ = false;
    paused_ = false;
}

platform::MediaState FakeSoundDevice::mediaState() const {
    if (paused_) return platform::MediaState::Paused;
    if (playing_ && now() < playStart_ + playLength_) return platform::MediaState::Playing;
    return platform::MediaState::Stopped;
}

void FakeSoundDevice::playClip(const QByteArray& mp3, std::int32_t flag) {
    events.push_back(Event{now(), QStringLiteral("clip"), 0, 0, mp3, flag, {}});
}

void FakeSoundDevice::stopClip() {
    events.push_back(Event{now(), QStringLiteral("clipstop"), 0, 0, {}, 0, {}});
}

std::int32_t FakeSoundDevice::openRecorder() {
    events.push_back(Event{now(), QStringLiteral("rec-open"), 0, 0, {}, 0, {}});
    if (inputs <= 0) return platform::kSoundNoDevice;
    if (openResult != 0) return openResult;
    recorderOpen_ = true;
    return 0;
}

std::int32_t FakeSoundDevice::setRecordFormat(int sampleRate, int bitsPerSample) {
    // The from and to fields carry the sample rate and the bits here.
    events.push_back(
        Event{now(), QStringLiteral("rec-format"), sampleRate, bitsPerSample, {}, 0, {}});
    if (!recorderOpen_) return platform::kSoundNotOpen;
    if (sampleRate != acceptedRate || bitsPerSample != acceptedBits)
        return platform::kSoundBadFormat;
    formatRate = sampleRate;
    formatBits = bitsPerSample;
    return 0;
}

std::int32_t FakeSoundDevice::startRecording() {
    events.push_back(Event{now(), QStringLiteral("rec-start"), 0, 0, {}, 0, {}});
    // A format must have been accepted since the recorder was opened; rate 0 means none was.
    if (!recorderOpen_ || formatRate == 0) return platform::kSoundNotOpen;
    if (startResult != 0) return startResult;
    recording = true;
    return 0;
}

std::int32_t FakeSoundDevice::stopRecording() {
    events.push_back(Event{now(), QStringLiteral("rec-stop"), 0, 0, {}, 0, {}});
    if (!recorderOpen_) return platform::kSoundNotOpen;
    recording = false;
    return 0;
}

std::int32_t FakeSoundDevice::playRecording() {
    events.push_back(Event{now(), QStringLiteral("rec-play"), 0, 0, {}, 0, {}});
    return recorderOpen_ ? 0 : platform::kSoundNotOpen;
}

std::int32_t FakeSoundDevice::closeRecorder() {
    events.push_back(Event{now(), QStringLiteral("rec-close"), 0, 0, {}, 0, {}});
    const bool was = recorderOpen_;
    recorderOpen_ = false;
    recording = false;
    // The format is forgotten, so a reopened recorder has to be given one again.
    formatRate = formatBits = 0;
    return was ? 0 : platform::kSoundNotOpen;
}

} // namespace testing_support
