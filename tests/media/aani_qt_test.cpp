// The Qt Multimedia sound device with a real backend: a spoken demo clip
// played from a sound file by range and from memory. Skipped where the
// machine has no media backend or no speech tools.
#include "builder/builder.h"
#include "builder/sound_writers.h"
#include "common/testing.h"
#include "media/aani.h"
#include "media/aaniindeksi.h"
#include "media/ajastimet.h"
#include "media/mediatila.h"
#include "platform/files.h"
#include "platform/sound_qt.h"
#include "platform/sound_thread.h"
#include "platform/worker_pool.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QMetaObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>

namespace {

// German sentences spoken into one sound file as the builder writes the
// course's ("GER_easy.snd"), with its index read back.
struct Puhuttu_tiedosto {
    QTemporaryDir dir;
    builder::Äänitiedoston_lähde lähde;
    media::Ääniindeksitietue indeksi;
    QString polku() const { return dir.filePath(QStringLiteral("GER_easy.snd")); }
};

// Skips the test where the speech tools or the media backend are missing.
void puhu(Puhuttu_tiedosto& t, const QStringList& lauseet) {
    if (QStandardPaths::findExecutable(QStringLiteral("espeak-ng")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("lame")).isEmpty())
        GTEST_SKIP() << "espeak-ng or lame is not installed";
    if (!platform::QtSoundDevice::backendAvailable())
        GTEST_SKIP() << "Qt Multimedia has no media backend on this machine";
    t.lähde.nimi = QStringLiteral("_easy");
    for (int i = 0; i < lauseet.size(); ++i)
        t.lähde.leikkeet.push_back({i + 1, QStringLiteral("de"), lauseet[i], {}});
    for (auto& l : t.lähde.leikkeet)
        l.mp3 = builder::Puhu(l.teksti, l.ääni);
    builder::Kirjoita_äänitiedosto(t.dir.path() + u'/', QStringLiteral("GER"), t.lähde);
    QByteArray in2;
    ASSERT_TRUE(platform::readWholeFile(t.dir.filePath(QStringLiteral("GER_easy.in2")), in2));
    t.indeksi = media::Tulkitse_ääniindeksi(in2);
}

TEST(QtÄänilaite, PlaysASpokenClipByRangeAndFromMemory) {
    Puhuttu_tiedosto t;
    ASSERT_NO_FATAL_FAILURE(
        puhu(t, {QStringLiteral("der Hund"), QStringLiteral("die Schule ist groß")}));
    if (IsSkipped()) return;
    const auto& lähde = t.lähde;
    const auto& indeksi = t.indeksi;
    const auto toinen = indeksi.Äänijaksot(2);
    ASSERT_GT(toinen.Loppu - toinen.Alku, 500);

    // The same with the players made ready ahead, at once or step by step as
    // an exercise window has them made once it is painted (the media
    // libraries loaded on another thread), or after the libraries' loading
    // was started ahead: nothing of the playing changes.
    enum class Valmistelu { Ei, Kerralla, Askelin, Ladattu_ennalta };
    for (const Valmistelu valmisteltu :
         {Valmistelu::Ei, Valmistelu::Kerralla, Valmistelu::Askelin, Valmistelu::Ladattu_ennalta}) {
        SCOPED_TRACE(valmisteltu == Valmistelu::Ei         ? "players made on first use"
                     : valmisteltu == Valmistelu::Kerralla ? "players made ready ahead"
                     : valmisteltu == Valmistelu::Askelin  ? "players made ready step by step"
                                                           : "libraries loaded ahead, then steps");
        platform::QtSoundDevice laite;
        if (valmisteltu == Valmistelu::Kerralla) laite.prepare();
        if (valmisteltu == Valmistelu::Ladattu_ennalta) {
            laite.loadAhead(startup::Konteksti().Taustatyöt);
            laite.loadAhead(startup::Konteksti().Taustatyöt); // a second call starts nothing more
        }
        if (valmisteltu == Valmistelu::Askelin || valmisteltu == Valmistelu::Ladattu_ennalta) {
            using Step = platform::SoundDevice::Step;
            int askelia = 0;
            Step a = laite.prepareStep(startup::Konteksti().Taustatyöt);
            while (a != Step::Done) {
                ASSERT_LT(++askelia, 100) << "the preparation never ends";
                if (a == Step::Waiting)
                    ASSERT_TRUE(QTest::qWaitFor(
                        [&] {
                            return (a = laite.prepareStep(startup::Konteksti().Taustatyöt)) !=
                                   Step::Waiting;
                        },
                        30000));
                else
                    a = laite.prepareStep(startup::Konteksti().Taustatyöt);
            }
            EXPECT_EQ(laite.prepareStep(startup::Konteksti().Taustatyöt),
                      platform::SoundDevice::Step::Done);
        }
        if (valmisteltu != Valmistelu::Ei) {
            EXPECT_EQ(laite.mediaState(), platform::MediaState::Stopped);
            EXPECT_EQ(laite.clipState(), platform::MediaState::Stopped);
            EXPECT_TRUE(laite.mediaFile().isEmpty());
        }
        ASSERT_TRUE(laite.openMedia(t.polku()));
        // A range inside the file stops at its end, not at the end of the file.
        const auto eka = indeksi.Äänijaksot(1);
        laite.playMedia(eka.Alku, eka.Loppu);
        ASSERT_TRUE(QTest::qWaitFor([&] { return laite.mediaPosition() > 100; }, 30000))
            << laite.mediaError().toStdString();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return laite.mediaState() == platform::MediaState::Stopped; }, 30000));
        // Played to the range's end and stopped there by itself, well before
        // the file's end. (How soon after the end it stops depends on how busy
        // the machine is, and is not what this checks.)
        const auto ekanLoppu = laite.mediaPosition();
        EXPECT_GE(ekanLoppu, eka.Loppu - 50);
        EXPECT_LT(ekanLoppu, (toinen.Alku + toinen.Loppu) / 2);

        laite.playMedia(toinen.Alku, toinen.Loppu);
        EXPECT_EQ(laite.mediaState(), platform::MediaState::Playing);
        // The range plays to its end and the player stops there by itself.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return laite.mediaPosition() > toinen.Alku + 100; }, 30000))
            << laite.mediaError().toStdString();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return laite.mediaState() == platform::MediaState::Stopped; }, 30000));
        EXPECT_GE(laite.mediaPosition(), toinen.Loppu - 50);
        EXPECT_LE(laite.mediaPosition(), toinen.Loppu + 400);
        EXPECT_NEAR(double(laite.mediaDuration()), double(toinen.Loppu), 100.0);

        // A clip handed over as bytes plays from memory, and stops when asked.
        // It goes to the sound server's output where there is one, else to
        // the media player, which plays on what the media framework finds.
        const bool palvelimeton = QMediaDevices::defaultAudioOutput().isNull();
        laite.playClip(lähde.leikkeet[0].mp3, 1);
        EXPECT_EQ(laite.clipState(), platform::MediaState::Playing);
        ASSERT_TRUE(QTest::qWaitFor([&] { return laite.clipPosition() > 100; }, 30000));
        EXPECT_EQ(laite.clipOnPlayer(), palvelimeton);
        laite.stopClip();
        EXPECT_EQ(laite.clipState(), platform::MediaState::Stopped);
        // Asked again, it is played to its end, and stands there: its whole
        // length, as decoded.
        laite.playClip(lähde.leikkeet[0].mp3, 1);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return laite.clipState() == platform::MediaState::Stopped; }, 30000));
        EXPECT_EQ(laite.clipOnPlayer(), palvelimeton);
        EXPECT_NEAR(double(laite.clipDuration()), double(eka.Loppu - eka.Alku), 100.0);
        EXPECT_EQ(laite.clipPosition(), laite.clipDuration());
        std::printf(
            "[ measured ] range 0..%d ms stopped at %lld ms; range %d..%d ms stopped at %lld ms "
            "of %lld ms; clip of %d ms reported %lld ms\n",
            eka.Loppu, static_cast<long long>(ekanLoppu), toinen.Alku, toinen.Loppu,
            static_cast<long long>(laite.mediaPosition()),
            static_cast<long long>(laite.mediaDuration()), eka.Loppu - eka.Alku,
            static_cast<long long>(laite.clipDuration()));
    }
}

} // namespace

namespace {

// The whole path on real timers: a built course, the sound player, the media
// window and the play-list timer, playing through Qt Multimedia.
TEST(QtÄänilaite, BuiltCourseWordClipPlaysThroughThePlayListTimer) {
    if (QStandardPaths::findExecutable(QStringLiteral("espeak-ng")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("lame")).isEmpty())
        GTEST_SKIP() << "espeak-ng or lame is not installed";
    if (!platform::QtSoundDevice::backendAvailable())
        GTEST_SKIP() << "Qt Multimedia has no media backend on this machine";
    QTemporaryDir lähde, kohde;
    testing_support::writeFile(
        lähde.filePath(QStringLiteral("aanet.txt")),
        QStringLiteral("=== _easy\n1|de|der Hund\n2|de|die Katze\n").toUtf8());
    testing_support::writeFile(lähde.filePath(QStringLiteral("rakenna.json")),
                               R"({"files": [{"kind": "sounds", "source": "aanet.txt",
                               "target": "Aanet/", "language": "GER", "list": "Data/GER2SNDF.FLL"}]})");
    builder::buildCourse(lähde.path(), kohde.path());

    auto& a = startup::Konteksti().Ohjelma_asetukset;
    a.Kielikoodi = QStringLiteral("GER");
    a.Taso = QStringLiteral("2");
    a.Data = kohde.path() + QStringLiteral("/Data/");
    a.Aanet = kohde.path() + QStringLiteral("/Aanet/");
    media::Alusta_MCIkomennot();

    platform::QtSoundDevice laite;
    platform::setSoundDevice(&laite);
    media::Soita_leike(1, 2, 1);
    auto& ajastin = media::Median_tila().Nappikuvat_äänet.Timer_Äänisoitto;
    EXPECT_TRUE(ajastin.Enabled());
    EXPECT_EQ(media::Median_tila().Äänitekniikka, QStringLiteral("True"));
    // The word's own clip is played from memory, and the list waits for it
    // to be heard whole before it ends.
    ASSERT_TRUE(QTest::qWaitFor([&] { return laite.clipPlaying(); }, 30000));
    std::int64_t pisin = 0;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            pisin = std::max(pisin, laite.clipPosition());
            return !ajastin.Enabled();
        },
        30000));
    const auto& jakso = media::Median_tila().Ääniindeksi(12, 1).Äänijaksot(2);
    EXPECT_GE(pisin, jakso.Loppu - jakso.Alku - 100);
    EXPECT_LE(pisin, jakso.Loppu - jakso.Alku + 100);
    EXPECT_FALSE(laite.clipPlaying());
    EXPECT_EQ(media::Median_tila().Nappikuvat_äänet.MCISoitin.Mode(), QStringLiteral("stopped"));
    std::printf("[ measured ] word clip of %d ms played, the clip player got to %lld ms\n",
                jakso.Loppu - jakso.Alku, static_cast<long long>(pisin));

    platform::setSoundDevice(nullptr);
    media::Nollaa_äänet();
    startup::Nollaa_asetukset();
}

} // namespace

namespace {

// A sound file that is no audio at all: the player gives it up instead of
// reporting "playing" for ever, so a play list waiting on it goes on.
// A file let go of while it plays is no longer held, and nothing of it plays
// on; the file opened next plays its range to the end.
TEST(QtÄänilaite, AFileLetGoOfIsNotHeldAndTheNextOnePlays) {
    Puhuttu_tiedosto t;
    ASSERT_NO_FATAL_FAILURE(
        puhu(t, {QStringLiteral("der Hund und die Katze"), QStringLiteral("die Schule ist groß")}));
    if (IsSkipped()) return;
    platform::QtSoundDevice laite;
    ASSERT_TRUE(laite.openMedia(t.polku()));
    const auto eka = t.indeksi.Äänijaksot(1);
    laite.playMedia(eka.Alku, eka.Loppu);
    ASSERT_TRUE(QTest::qWaitFor([&] { return laite.mediaState() == platform::MediaState::Playing; },
                                30000));
    laite.closeMedia();
    EXPECT_EQ(laite.mediaFile(), QString());
    EXPECT_EQ(laite.mediaState(), platform::MediaState::Stopped);
    // The range's watch does not set it going again.
    QTest::qWait(600);
    EXPECT_EQ(laite.mediaState(), platform::MediaState::Stopped);
    EXPECT_EQ(laite.mediaFile(), QString());

    ASSERT_TRUE(laite.openMedia(t.polku()));
    const auto toka = t.indeksi.Äänijaksot(2);
    laite.playMedia(toka.Alku, toka.Loppu);
    ASSERT_TRUE(QTest::qWaitFor([&] { return laite.mediaState() == platform::MediaState::Stopped; },
                                30000));
    EXPECT_GE(laite.mediaPosition(), toka.Loppu - 50);
    EXPECT_LE(laite.mediaPosition(), toka.Loppu + 400);
}

TEST(QtÄänilaite, FileThatDoesNotPlayIsGivenUp) {
    if (!platform::QtSoundDevice::backendAvailable())
        GTEST_SKIP() << "Qt Multimedia has no media backend on this machine";
    QTemporaryDir dir;
    const QString polku = dir.filePath(QStringLiteral("GER_easy.snd"));
    testing_support::writeFile(polku, QByteArray(4096, 'x'));
    platform::QtSoundDevice laite;
    laite.openMedia(polku);
    laite.playMedia(0, 500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return laite.mediaState() == platform::MediaState::Stopped; },
                                30000));
    EXPECT_EQ(laite.mediaFile(), QString());
    // Asked again, it is not held and nothing waits on it.
    laite.playMedia(0, 500);
    EXPECT_EQ(laite.mediaState(), platform::MediaState::Stopped);
}

} // namespace

namespace {

// The first range asked of a file just opened starts where it is asked to,
// not at the file's beginning: a learner's first clip is that clip.
TEST(QtÄänilaite, TheFirstRangeOfAFileJustOpenedStartsAtItsStart) {
    Puhuttu_tiedosto t;
    ASSERT_NO_FATAL_FAILURE(
        puhu(t, {QStringLiteral("der Hund und die Katze"), QStringLiteral("die Schule ist groß"),
                 QStringLiteral("das Haus")}));
    if (IsSkipped()) return;
    const auto toinen = t.indeksi.Äänijaksot(2);
    ASSERT_GT(toinen.Alku, 500);

    // Asked at once after opening, and asked once the file has loaded.
    for (const bool ladattu : {false, true}) {
        SCOPED_TRACE(ladattu ? "asked once loaded" : "asked at once");
        platform::QtSoundDevice laite;
        ASSERT_TRUE(laite.openMedia(t.polku()));
        if (ladattu) QTest::qWait(500);
        laite.playMedia(toinen.Alku, toinen.Loppu);
        // Every position heard lies within the range.
        std::int64_t ensimmäinen = -1, pienin = -1;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const auto p = laite.mediaPosition();
                if (!laite.mediaMuted() && laite.mediaState() == platform::MediaState::Playing &&
                    p > 0) {
                    if (ensimmäinen < 0) ensimmäinen = p;
                    pienin = pienin < 0 ? p : std::min(pienin, p);
                }
                return laite.mediaState() == platform::MediaState::Stopped;
            },
            30000));
        EXPECT_FALSE(laite.mediaMuted());
        EXPECT_GE(ensimmäinen, toinen.Alku - 50);
        EXPECT_GE(pienin, toinen.Alku - 50);
        EXPECT_GE(laite.mediaPosition(), toinen.Loppu - 50);
        EXPECT_LE(laite.mediaPosition(), toinen.Loppu + 400);
    }
}

} // namespace

namespace {

// A range that ends at the end of the file is paused there while the
// pipeline's own report of the file's end is still on its way. The next range
// asked at once is heard whole all the same, also when that report comes
// after the range has been sought and started.
TEST(QtÄänilaite, ARangeAskedRightAfterOneThatEndedAtTheFileEndIsHeard) {
    Puhuttu_tiedosto t;
    ASSERT_NO_FATAL_FAILURE(
        puhu(t, {QStringLiteral("der Hund"), QStringLiteral("die Schule ist groß")}));
    if (IsSkipped()) return;
    const auto eka = t.indeksi.Äänijaksot(1);
    const auto viimeinen = t.indeksi.Äänijaksot(2);
    platform::QtSoundDevice laite;
    ASSERT_TRUE(laite.openMedia(t.polku()));
    // The report arrives a few to a few hundred milliseconds after the end:
    // a few rounds meet it on the way.
    for (int kierros = 1; kierros <= 4; ++kierros) {
        SCOPED_TRACE(kierros);
        laite.playMedia(viimeinen.Alku, viimeinen.Loppu);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return laite.mediaState() == platform::MediaState::Stopped; }, 30000));
        if (kierros == 1) {
            // The range did end at the file's end.
            EXPECT_NEAR(double(laite.mediaDuration()), double(viimeinen.Loppu), 100.0);
        }
        laite.playMedia(eka.Alku, eka.Loppu);
        // The furthest position heard within the range (a report from
        // before the seek is not one).
        std::int64_t pisin = -1;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const auto p = laite.mediaPosition();
                if (laite.mediaState() == platform::MediaState::Playing && !laite.mediaMuted() &&
                    p <= eka.Loppu + 300)
                    pisin = std::max(pisin, p);
                return laite.mediaState() == platform::MediaState::Stopped;
            },
            30000));
        // Heard well into the range (the polls of a busy machine may miss its
        // last reports) and stopped at its end, not at its start.
        EXPECT_GE(pisin, (eka.Alku + eka.Loppu) / 2);
        EXPECT_GE(laite.mediaPosition(), eka.Loppu - 50);
        EXPECT_LE(laite.mediaPosition(), eka.Loppu + 300);
    }
}

} // namespace

namespace {

// The framework's load ahead is queued on a pool that cannot run it now:
// its workers are all busy, or it has stopped at the program's end. The
// first clip asked for makes its player at once and plays, without waiting
// for the pool's other work; the load left in the queue does nothing later.
TEST(QtÄänilaite, TheFirstClipPlaysWhileTheLoadAheadCannotRun) {
    Puhuttu_tiedosto t;
    ASSERT_NO_FATAL_FAILURE(puhu(t, {QStringLiteral("der Hund")}));
    if (IsSkipped()) return;
    enum class Allas { Varattu, Pysäytetty };
    for (const Allas tila : {Allas::Varattu, Allas::Pysäytetty}) {
        SCOPED_TRACE(tila == Allas::Varattu ? "every worker busy" : "the pool stopped");
        platform::WorkerPool allas;
        std::promise<void> vapauta;
        const std::shared_future<void> vapautettu = vapauta.get_future().share();
        if (tila == Allas::Varattu)
            for (const auto kumpi :
                 {platform::WorkerPool::Priority::Ahead, platform::WorkerPool::Priority::Normal})
                for (int i = 0; i < 4; ++i)
                    allas.start([vapautettu] { vapautettu.wait(); }, kumpi);
        else
            allas.stop();
        platform::QtSoundDevice laite;
        laite.loadAhead(allas);
        EXPECT_EQ(laite.loadingAhead(), tila == Allas::Varattu);
        laite.playClip(t.lähde.leikkeet[0].mp3, 1);
        EXPECT_FALSE(laite.loadingAhead());
        ASSERT_TRUE(QTest::qWaitFor([&] { return laite.clipPosition() > 100; }, 30000));
        laite.stopClip();
        vapauta.set_value();
        allas.waitForDone();
    }
}

} // namespace

namespace {

// Holds the players' thread until let go, as the framework's load or a
// player's making holds it; let go of by itself after a long while, which
// the test then sees as a caller that waited for the thread.
class Tukos {
  public:
    explicit Tukos(QThread* säie) {
        olio_.moveToThread(säie);
        QMetaObject::invokeMethod(
            &olio_,
            [auki = auki_, ohi = ohi_] {
                if (auki.wait_for(std::chrono::seconds(20)) != std::future_status::ready)
                    ohi->store(true);
            },
            Qt::QueuedConnection);
    }
    ~Tukos() { päästä(); }
    void päästä() {
        if (!päästetty_) vapauta_.set_value();
        päästetty_ = true;
    }
    // Whether it had to let go by itself: someone waited for the thread.
    bool odotettiin() const { return ohi_->load(); }

  private:
    QObject olio_;
    std::promise<void> vapauta_;
    std::shared_future<void> auki_ = vapauta_.get_future().share();
    std::shared_ptr<std::atomic<bool>> ohi_ = std::make_shared<std::atomic<bool>>(false);
    bool päästetty_ = false;
};

// The program's device: the players on a thread of their own. What the
// window's thread gives and asks while that thread is busy returns at once
// and reads as the commands will leave it; then the thread plays them in
// order, and what is asked reads as the players stand.
TEST(Äänisäie, CommandsGoWhileItsThreadIsBusyAndAreCarriedOutInOrder) {
    Puhuttu_tiedosto t;
    ASSERT_NO_FATAL_FAILURE(
        puhu(t, {QStringLiteral("der Hund"), QStringLiteral("die Schule ist groß")}));
    if (IsSkipped()) return;
    const auto eka = t.indeksi.Äänijaksot(1);
    const auto toka = t.indeksi.Äänijaksot(2);
    platform::WorkerPool allas;
    platform::SoundThreadDevice laite;
    {
        Tukos tukos(laite.playersThread());
        laite.loadAhead(allas);
        EXPECT_FALSE(laite.openMedia(t.dir.filePath(QStringLiteral("GER_none.snd"))));
        EXPECT_EQ(laite.mediaFile(), QString());
        ASSERT_TRUE(laite.openMedia(t.polku()));
        EXPECT_EQ(laite.mediaFile(), t.polku());
        EXPECT_EQ(laite.mediaState(), platform::MediaState::Stopped);
        laite.playMedia(eka.Alku, eka.Loppu);
        EXPECT_EQ(laite.mediaState(), platform::MediaState::Playing);
        laite.playClip(t.lähde.leikkeet[1].mp3, 1);
        EXPECT_TRUE(laite.clipPlaying());
        tukos.päästä();
        laite.waitForCommands();
        EXPECT_FALSE(tukos.odotettiin()) << "a call waited for the players' thread";
    }
    // The range stops at its own end, well before the next one, and the clip
    // is heard to its end.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return laite.mediaState() == platform::MediaState::Stopped && !laite.clipPlaying(); },
        30000));
    std::int64_t kohta = 0, leike = 0;
    QThread* säie = nullptr;
    laite.ask([&](platform::QtSoundDevice& d) {
        kohta = d.mediaPosition();
        leike = d.clipPosition();
        säie = QThread::currentThread();
    });
    EXPECT_GE(kohta, eka.Loppu - 50);
    EXPECT_LT(kohta, (toka.Alku + toka.Loppu) / 2);
    EXPECT_GE(leike, toka.Loppu - toka.Alku - 100);
    EXPECT_EQ(säie, laite.playersThread());
    EXPECT_NE(säie, QThread::currentThread());
    EXPECT_TRUE(laite.playersReady());
    EXPECT_FALSE(laite.loadingAhead());

    // A command and its undoing given together leave it undone.
    laite.playMedia(toka.Alku, toka.Loppu);
    laite.stopMedia();
    laite.waitForCommands();
    EXPECT_EQ(laite.mediaState(), platform::MediaState::Stopped);
    laite.closeMedia();
    EXPECT_EQ(laite.mediaFile(), QString());
}

// A file the players' thread finds it cannot play is let go of there, and
// the window's thread then reads no file and nothing playing.
TEST(Äänisäie, AFileItsThreadCannotPlayIsLetGoOf) {
    if (!platform::QtSoundDevice::backendAvailable())
        GTEST_SKIP() << "Qt Multimedia has no media backend on this machine";
    QTemporaryDir dir;
    const QString polku = dir.filePath(QStringLiteral("GER_easy.snd"));
    testing_support::writeFile(polku, QByteArray(4096, 'x'));
    platform::SoundThreadDevice laite;
    EXPECT_TRUE(laite.openMedia(polku));
    laite.playMedia(0, 500);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return laite.mediaState() == platform::MediaState::Stopped &&
                   laite.mediaFile().isEmpty();
        },
        30000));
}

// The device goes (the program's end) while the framework loads, on the
// pool or on its own thread, and while a player is being made.
TEST(Äänisäie, GoesWhileTheFrameworkLoadsOrAPlayerIsMade) {
    if (!platform::QtSoundDevice::backendAvailable())
        GTEST_SKIP() << "Qt Multimedia has no media backend on this machine";
    for (int kierros = 0; kierros < 6; ++kierros) {
        SCOPED_TRACE(kierros);
        platform::WorkerPool allas;
        if (kierros % 3 == 1) allas.stop();
        auto laite = std::make_unique<platform::SoundThreadDevice>();
        laite->loadAhead(allas);
        if (kierros % 3 == 2) laite->playClip(QByteArray(64, 'x'), 1);
        if (kierros >= 3) QTest::qWait(20);
        laite.reset();
        allas.waitForDone();
    }
}

} // namespace

namespace {

// A media player made outside the device (the rule video's) waits for the
// framework's load begun ahead, or does it itself when no worker has begun
// it; the device's players follow on their own thread either way.
TEST(Äänisäie, APlayerMadeElsewhereWaitsForTheLoadAheadOrDoesIt) {
    if (!platform::QtSoundDevice::backendAvailable())
        GTEST_SKIP() << "Qt Multimedia has no media backend on this machine";
    // The load not begun by any worker, begun by one, or begun by the
    // players' thread for a sound asked for first.
    enum class Lataaja { Ei_kukaan, Työntekijä, Äänisäie };
    for (const Lataaja kuka : {Lataaja::Ei_kukaan, Lataaja::Työntekijä, Lataaja::Äänisäie}) {
        SCOPED_TRACE(kuka == Lataaja::Ei_kukaan    ? "every worker busy"
                     : kuka == Lataaja::Työntekijä ? "a worker free"
                                                   : "a sound asked for first");
        platform::WorkerPool allas;
        std::promise<void> vapauta;
        const std::shared_future<void> vapautettu = vapauta.get_future().share();
        if (kuka != Lataaja::Työntekijä)
            for (const auto kumpi :
                 {platform::WorkerPool::Priority::Ahead, platform::WorkerPool::Priority::Normal})
                for (int i = 0; i < 4; ++i)
                    allas.start([vapautettu] { vapautettu.wait(); }, kumpi);
        platform::SoundThreadDevice laite;
        laite.loadAhead(allas);
        EXPECT_TRUE(laite.loadingAhead());
        if (kuka == Lataaja::Äänisäie) {
            laite.stopClip();
            laite.waitForCommands();
        }
        laite.waitForLoad();
        ASSERT_TRUE(QTest::qWaitFor([&] { return laite.playersReady(); }, 30000));
        EXPECT_FALSE(laite.loadingAhead());
        vapauta.set_value();
        allas.waitForDone();
    }
}

} // namespace
