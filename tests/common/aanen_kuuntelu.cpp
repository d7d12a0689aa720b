/*
 * Records the default sound output through a separate recorder process and measures how much of
 * the recording is loud. Aloita() starts the recorder, whose raw samples then collect in one
 * growing buffer. Kohta() gives a position in that buffer, and two such positions bound the
 * stretch that Ääntä() measures. The samples arrive through QProcess signals, so the event loop
 * has to run between the two positions. A clip is decoded to the same rate and sample format and
 * counted by the same code, which makes the two figures comparable.
 */
#include "aanen_kuuntelu.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QAudioDevice>
#include <QBuffer>
#include <QMediaDevices>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace testing_support {

// The recorder has to end here: kuultu_ is destroyed before nauhuri_, and output still coming in
// would be appended to it.
Äänen_kuuntelija::~Äänen_kuuntelija() {
    if (nauhuri_.state() == QProcess::NotRunning) return;
    nauhuri_.terminate();
    if (!nauhuri_.waitForFinished(10000)) {
        nauhuri_.kill();
        nauhuri_.waitForFinished(10000);
    }
}

QString Äänen_kuuntelija::Aloita() {
    const QAudioDevice ulos = QMediaDevices::defaultAudioOutput();
    if (ulos.isNull()) return QStringLiteral("no sound output on this machine");
    const QString parec = QStandardPaths::findExecutable(QStringLiteral("parec"));
    if (parec.isEmpty()) return QStringLiteral("parec is not installed");
    QObject::connect(&nauhuri_, &QProcess::readyReadStandardOutput, &nauhuri_,
                     [this] { kuultu_ += nauhuri_.readAllStandardOutput(); });
    // PulseAudio names an output's monitor after the output.
    nauhuri_.start(parec, {QStringLiteral("-d"), QString::fromUtf8(ulos.id() + ".monitor"),
                           QStringLiteral("--format=s16le"),
                           QStringLiteral("--rate=%1").arg(Näytteitä_sekunnissa),
                           QStringLiteral("--channels=1"), QStringLiteral("--raw")});
    if (!nauhuri_.waitForStarted(30000)) return QStringLiteral("parec does not start");
    // A monitor that is there sends its first samples at once.
    if (!QTest::qWaitFor([&] { return Kohta() > 0 || nauhuri_.state() != QProcess::Running; },
                         30000) ||
        Kohta() == 0)
        return QStringLiteral("the sound output has no monitor to listen on: ") +
               QString::fromLocal8Bit(nauhuri_.readAllStandardError());
    return {};
}

// A sample is two bytes, so 16000 bytes are 8000 samples, or one second. An odd last byte counts
// once its pair has come.
std::int64_t Äänen_kuuntelija::Kohta() const {
    return kuultu_.size() / 2;
}

std::int64_t Äänen_kuuntelija::Ääntä(std::int64_t alku, std::int64_t loppu) const {
    return ääntä(kuultu_, alku, loppu);
}

std::int64_t Äänen_kuuntelija::Ääntä_leikkeessä(const QByteArray& mp3) {
    QBuffer lähde;
    lähde.setData(mp3);
    lähde.open(QIODevice::ReadOnly);
    QAudioDecoder purku;
    QAudioFormat f;
    f.setSampleRate(Näytteitä_sekunnissa);
    f.setChannelCount(1);
    f.setSampleFormat(QAudioFormat::Int16);
    purku.setAudioFormat(f);
    purku.setSourceDevice(&lähde);
    QByteArray näytteet;
    bool valmis = false;
    QObject::connect(&purku, &QAudioDecoder::bufferReady, &purku, [&] {
        const QAudioBuffer b = purku.read();
        näytteet.append(b.constData<char>(), b.byteCount());
    });
    QObject::connect(&purku, &QAudioDecoder::finished, &purku, [&] { valmis = true; });
    // An error ends the wait too, and what was decoded before it is still measured. Only the
    // timeout gives 0 regardless.
    QObject::connect(&purku, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), &purku,
                     [&] { valmis = true; });
    purku.start();
    if (!QTest::qWaitFor([&] { return valmis; }, 60000)) return 0;
    return ääntä(näytteet, 0, näytteet.size() / 2);
}

std::int64_t Äänen_kuuntelija::ääntä(const QByteArray& näytteet, std::int64_t alku,
                                     std::int64_t loppu) {
    // Counted in blocks of 50 ms, each loud when a sample in it is.
    constexpr std::int64_t lohko = Näytteitä_sekunnissa / 20;
    constexpr int kynnys = 1000;
    // Positions outside the recording are cut to it, and an empty or reversed range gives 0.
    loppu = std::min(loppu, std::int64_t(näytteet.size() / 2));
    std::int64_t äänekkäitä = 0;
    for (std::int64_t i = std::max<std::int64_t>(alku, 0); i < loppu; i += lohko) {
        // The last block may be shorter, but when loud it counts as a full 50 ms.
        const std::int64_t n = std::min(lohko, loppu - i);
        bool äänekäs = false;
        for (std::int64_t k = 0; k < n && !äänekäs; ++k) {
            std::int16_t s = 0;
            std::memcpy(&s, näytteet.constData() + 2 * (i + k), 2);
            äänekäs = std::abs(int(s)) > kynnys;
        }
        if (äänekäs) ++äänekkäitä;
    }
    // A block is 8000 / 20 = 400 samples, so a second has 20 blocks, and 7 loud ones give 7 * 1000
    // / 20 = 350 ms.
    return äänekkäitä * 1000 / (Näytteitä_sekunnissa / lohko);
}

} // namespace testing_support
