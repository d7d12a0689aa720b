// The Qt Multimedia sound device with a real backend: a spoken demo clip
// played from a sound file by range and from memory. Skipped where the
// machine has no media backend or no speech tools.
#include "builder/sound_writers.h"
#include "media/aaniindeksi.h"
#include "platform/files.h"
#include "platform/sound_qt.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// The PulseAudio client library keeps its failed connection attempt for the
// life of the process; that is not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libpulse.so\n";
}

namespace {

TEST(QtÄänilaite, PlaysASpokenClipByRangeAndFromMemory) {
    if (QStandardPaths::findExecutable(QStringLiteral("espeak-ng")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("lame")).isEmpty())
        GTEST_SKIP() << "espeak-ng or lame is not installed";
    if (!platform::QtSoundDevice::backendAvailable())
        GTEST_SKIP() << "Qt Multimedia has no media backend on this machine";

    QTemporaryDir dir;
    builder::Äänitiedoston_lähde lähde;
    lähde.nimi = QStringLiteral("_easy");
    lähde.leikkeet = {{1, QStringLiteral("de"), QStringLiteral("der Hund"), {}},
                      {2, QStringLiteral("de"), QStringLiteral("die Schule ist groß"), {}}};
    for (auto& l : lähde.leikkeet)
        l.mp3 = builder::Puhu(l.teksti, l.ääni);
    builder::Kirjoita_äänitiedosto(dir.path() + u'/', QStringLiteral("GER"), lähde);
    QByteArray in2;
    ASSERT_TRUE(platform::readWholeFile(dir.filePath(QStringLiteral("GER_easy.in2")), in2));
    const auto indeksi = media::Tulkitse_ääniindeksi(in2);
    const auto toinen = indeksi.Äänijaksot(2);
    ASSERT_GT(toinen.Loppu - toinen.Alku, 500);

    platform::QtSoundDevice laite;
    ASSERT_TRUE(laite.openMedia(dir.filePath(QStringLiteral("GER_easy.snd"))));
    laite.playMedia(toinen.Alku, toinen.Loppu);
    EXPECT_EQ(laite.mediaState(), platform::MediaState::Playing);
    // The range plays to its end and the player stops there by itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return laite.mediaPosition() > toinen.Alku + 100; }, 10000))
        << laite.mediaError().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return laite.mediaState() == platform::MediaState::Stopped; },
                                15000));
    EXPECT_GE(laite.mediaPosition(), toinen.Loppu - 50);
    EXPECT_LE(laite.mediaPosition(), toinen.Loppu + 400);
    EXPECT_NEAR(double(laite.mediaDuration()), double(toinen.Loppu), 100.0);

    // A clip handed over as bytes plays from memory.
    laite.playClip(lähde.leikkeet[0].mp3, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return laite.clipDuration() > 0; }, 10000));
    const auto eka = indeksi.Äänijaksot(1);
    EXPECT_NEAR(double(laite.clipDuration()), double(eka.Loppu - eka.Alku), 100.0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return laite.clipPosition() > 100; }, 10000));
    laite.stopClip();
    EXPECT_EQ(laite.clipState(), platform::MediaState::Stopped);
    std::printf("[ measured ] range %d..%d ms stopped at %lld ms of %lld ms; clip of %d ms "
                "reported %lld ms\n",
                toinen.Alku, toinen.Loppu, static_cast<long long>(laite.mediaPosition()),
                static_cast<long long>(laite.mediaDuration()), eka.Loppu - eka.Alku,
                static_cast<long long>(laite.clipDuration()));
}

} // namespace
