// Clips out of clip files, recording with its time limit, the end-of-exercise
// timer and the sound devices.
#include "aani_fixture.h"
#include "media/mediatila.h"
#include "startup/konteksti.h"

using namespace testing_support;

namespace {

// Checks how clips are cut out of clip files, how recording and its time limit work, how the
// end-of-exercise timer counts and how sound devices are reported. The media functions run against
// a sound device that notes each order in laite.events, and time moves only when a test calls
// aika.advance, so long waits cost nothing. What the functions leave behind is read from the
// shared media::Median_tila(). The recording and timer tests also install their own window steps
// there, which count the calls coming back.
TEST(Leikeindeksi, ClipRangesByTheirStartPositions) {
    // Clip 1 at byte 1, no clip 2, clip 3 at byte 11, then only empty entries.
    const QByteArray ind = media::Muodosta_leikeindeksi({1, 0, 11, 0}) + QByteArray("xy");
    struct Tapaus {
        std::int32_t leike;
        std::int64_t pituus_tiedosto;
        bool on;
        std::int64_t siirtymä, pituus;
    };
    // Starts are counted from 1 and offsets from 0. Clip 1 starts at 1, so its offset is 0, and it
    // ends where the next used start, 11, begins: 11 - 1 = 10 bytes, with the empty clip 2 skipped
    // over. Clip 3 has offset 10 and no start after it, so the file's length closes it: 20 - 10 =
    // 10 bytes.
    const Tapaus tapaukset[] = {
        {1, 20, true, 0, 10}, {2, 20, false, 0, 0}, {3, 20, true, 10, 10}, // last runs to the end
        {4, 20, false, 0, 0}, {0, 20, false, 0, 0}, {5, 20, false, 0, 0},
        {3, 10, false, 0, 0}, // starts at the end of the file
        {1, 5, false, 0, 0},  // the next start lies beyond the file
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.leike);
        std::int64_t s = 0, p = 0;
        ASSERT_EQ(media::Leikkeen_alue(ind, t.leike, t.pituus_tiedosto, s, p), t.on);
        // Offset and length are compared only for a clip that was found; for a refused one just
        // the false result counts.
        if (t.on) {
            EXPECT_EQ(s, t.siirtymä);
            EXPECT_EQ(p, t.pituus);
        }
    }
}

// Three adjoining clips, each given as number, start and end, so clip 3 is the last and has no
// later start to end it.
class Leikkeet : public Ääniasennus {
  protected:
    Leikkeet() { äänitiedosto(QStringLiteral("_sk"), {{1, 0, 300}, {2, 300, 700}, {3, 700, 900}}); }
};

TEST_F(Leikkeet, ClipPlayerReadsOneClipAndStopsThePreviousFirst) {
    const QString snd = äänipolku(QStringLiteral("_sk"));
    media::Soita_mp3_paketista(0, 2, 1, snd);
    media::Soita_mp3_paketista(0, 3, 5, snd);
    // Each call stops first, also the very first one when nothing plays yet, so two calls give
    // stop, clip, stop, clip.
    ASSERT_EQ(laite.events.size(), 4u);
    EXPECT_EQ(laite.events[0].what, QStringLiteral("clipstop"));
    EXPECT_EQ(laite.events[1].clip, leike(QStringLiteral("_sk"), 2));
    EXPECT_EQ(laite.events[2].what, QStringLiteral("clipstop"));
    EXPECT_EQ(laite.events[3].clip, leike(QStringLiteral("_sk"), 3)); // runs to the end of the file
    // The third argument reaches the device unchanged; 5 differs from the 1 of the first call, so
    // a fixed value would show.
    EXPECT_EQ(laite.events[3].flag, 5);
}

TEST_F(Leikkeet, ClipPlayerPlaysNothingForWhatIsNotThere) {
    // Kinds asked for with an empty path look in this folder, so it has to be set before the
    // calls. The "_sk" file lies there and an "_easy" one does not.
    media::Median_tila().Äänikansio = startup::Konteksti().Ohjelma_asetukset.Aanet;
    const QString snd = äänipolku(QStringLiteral("_sk"));
    struct Tapaus {
        std::int32_t laji;
        std::int16_t leike;
        QString polku;
    } tapaukset[] = {
        {0, 4, snd},                       // above the entries
        {0, 0, snd},                       // no clip 0
        {0, 1, snd + QStringLiteral("x")}, // no such file
        {3, 1, QString()},                 // unknown kind without a path
        {1, 1, QString()},                 // no "_easy" clip file
    };
    for (const auto& t : tapaukset) {
        // Events are cleared for each case, so exactly one left means the stop alone was sent and
        // no clip after it.
        laite.events.clear();
        media::Soita_mp3_paketista(t.laji, t.leike, 1, t.polku);
        ASSERT_EQ(laite.events.size(), 1u);
        EXPECT_EQ(laite.events[0].what,
                  QStringLiteral("clipstop")); // still stopped the previous one
    }
    // With an empty path kind 2 takes the dictionary clip file of the sound folder.
    laite.events.clear();
    media::Soita_mp3_paketista(2, 1, 1, QString());
    ASSERT_EQ(laite.of(QStringLiteral("clip")).size(), 1u);
    EXPECT_EQ(laite.of(QStringLiteral("clip"))[0].clip, leike(QStringLiteral("_sk"), 1));
}

class Äänitys : public Ääniasennus {
  protected:
    // The windows' end-of-exercise and recording steps as a test records them.
    struct Vaiheet : media::Ajastinvaiheet {
        // Empty by default rather than unset, since calling an unset std::function throws.
        std::function<void()> palaute = [] {};
        int palautteet = 0, osumat = 0, painikkeet = 0;
        void Näytä_loppupalaute() override {
            ++palautteet;
            palaute();
        }
        void Osuma_päättynyt() override { ++osumat; }
        void Palauta_äänityspainike() override { ++painikkeet; }
    } vaiheet;
    // Declared after vaiheet on purpose: members are built in order and destroyed in reverse, so
    // the steps exist before they are installed and outlive the installation.
    Installed<media::Ajastinvaiheet> vaiheet_asennettu{media::Median_tila().Ajastimien_vaiheet,
                                                       vaiheet};
};

TEST_F(Äänitys, RecordingTriesFormatsInOrderAndStopsAfterTwentySeconds) {
    const int& painike = vaiheet.painikkeet;
    // Only the third format tried fits this device: 44100/16 fails on both values, 22050/16 on the
    // bits, and 22050/8 is taken.
    laite.acceptedRate = 22050;
    laite.acceptedBits = 8;
    EXPECT_EQ(media::Aloita_äänitys(), 0);
    EXPECT_EQ(media::Median_tila().Äänitetään, -1);
    std::vector<std::pair<std::int64_t, std::int64_t>> muodot;
    for (const auto& e : laite.of(QStringLiteral("rec-format")))
        muodot.emplace_back(e.from, e.to);
    EXPECT_EQ(muodot, (std::vector<std::pair<std::int64_t, std::int64_t>>{
                          {44100, 16}, {22050, 16}, {22050, 8}}));
    // Playing while recording does nothing.
    media::Soita_äänitys();
    EXPECT_TRUE(laite.of(QStringLiteral("rec-play")).empty());
    // One millisecond short of the limit the recording still runs; the next one makes 20000 and
    // ends it.
    aika.advance(19999);
    EXPECT_TRUE(laite.recording);
    aika.advance(1);
    EXPECT_FALSE(laite.recording);
    EXPECT_EQ(media::Median_tila().Äänitetään, 0);
    EXPECT_EQ(painike, 1);
    EXPECT_FALSE(media::Median_tila().Nappikuvat_äänet.TimerÄänitys.Enabled());
    media::Soita_äänitys();
    EXPECT_EQ(laite.of(QStringLiteral("rec-play")).size(), 1u);
    // Another minute brings no second call to restore the button: the limit's timer went off with
    // the first.
    aika.advance(60000);
    EXPECT_EQ(painike, 1);
}

TEST_F(Äänitys, NewRecordingDiscardsTheOldAndGetsItsOwnTwentySeconds) {
    media::Aloita_äänitys();
    aika.advance(15000);
    EXPECT_EQ(media::Lopeta_äänitys(), -1);
    // The second recording starts at 18000 ms. Had the first one's timer lived on, it would fire
    // at 20000, only 2000 ms into the new recording; the check at 19000 ms of the new one would
    // catch that.
    aika.advance(3000);
    media::Aloita_äänitys();
    EXPECT_EQ(laite.of(QStringLiteral("rec-close")).size(), 2u);
    aika.advance(19000);
    EXPECT_TRUE(laite.recording);
    aika.advance(1000);
    EXPECT_FALSE(laite.recording);
}

TEST_F(Äänitys, FailuresGiveTheirCodeAndOnlyAFailedStartIsTold) {
    laite.acceptedRate = 0; // no format is accepted
    EXPECT_EQ(media::Aloita_äänitys(), platform::kSoundBadFormat);
    EXPECT_TRUE(viestit.shown.empty());
    EXPECT_FALSE(media::Median_tila().Nappikuvat_äänet.TimerÄänitys.Enabled());

    // The format is accepted again, so the failure now comes from the start itself, the one case
    // that shows a message.
    laite.acceptedRate = 44100;
    laite.startResult = platform::kSoundFailed;
    EXPECT_EQ(media::Aloita_äänitys(), platform::kSoundFailed);
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_EQ(viestit.shown[0].text, QStringLiteral("Äänittäminen ei onnistu!"));
    EXPECT_EQ(viestit.shown[0].title, QStringLiteral("Varoitus"));
    EXPECT_EQ(viestit.shown[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(media::Median_tila().Äänitetään, 0);
    EXPECT_FALSE(media::Median_tila().Nappikuvat_äänet.TimerÄänitys.Enabled());

    // startResult still says failed, yet the code for no device comes back: the lack of an input
    // is noticed before a start is tried.
    laite.inputs = 0;
    EXPECT_EQ(media::Aloita_äänitys(), platform::kSoundNoDevice);
    EXPECT_EQ(media::Median_tila().Äänityslaite, 0);
    EXPECT_EQ(media::Lopeta_äänitys(), 0); // a stop without a recording does no harm
    EXPECT_EQ(viestit.shown.size(), 1u);
}

TEST_F(Äänitys, SoundDevicesAreCounted) {
    struct Tapaus {
        int ulos, sisään;
        std::int16_t ei_toistoa, ei_äänitystä;
    } tapaukset[] = {{1, 1, 0, 0}, {0, 2, -1, 0}, {3, 0, 0, -1}, {0, 0, -1, -1}};
    // The flags are -1 for none and 0 for one or more; the number itself is not kept. The rows
    // follow each other on the same state, so the third also shows that a -1 left by the second is
    // cleared by a new count.
    for (const auto& t : tapaukset) {
        laite.outputs = t.ulos;
        laite.inputs = t.sisään;
        media::Tutki_äänilaitteet();
        EXPECT_EQ(media::Median_tila().Äänilaitteet.Ei_toistolaitetta, t.ei_toistoa);
        EXPECT_EQ(media::Median_tila().Äänilaitteet.Ei_äänityslaitetta, t.ei_äänitystä);
    }
}

TEST_F(Äänitys, EndOfExerciseTimerShowsFeedbackOnce3SecondsAfterTheLastStart) {
    const int& palautteet = vaiheet.palautteet;
    const int& osuma = vaiheet.osumat;
    // Runs inside Näytä_loppupalaute, at the moment the feedback is shown; a check after the timer
    // could not tell which came first.
    vaiheet.palaute = [&] {
        EXPECT_FALSE(laite.recording); // a recording is stopped first
    };
    auto& kello = media::Median_tila().Nappikuvat_äänet.Lopetuskello;
    // Gives the timer something to stop. The feedback comes 5000 ms later, far below the
    // recording's own twenty seconds, so only the end-of-exercise timer can have ended it.
    media::Aloita_äänitys();
    kello.setEnabled(true);
    aika.advance(2000);
    // The 2000 ms already counted are dropped. With 2999 ms after the new start nothing has
    // happened, though 4999 have passed since the first.
    kello.setEnabled(false); // the gap-fill engine restarts the count
    kello.setEnabled(true);
    aika.advance(2999);
    EXPECT_EQ(palautteet, 0);
    aika.advance(1);
    EXPECT_EQ(palautteet, 1);
    EXPECT_EQ(osuma, 1);
    aika.advance(10000);
    EXPECT_EQ(palautteet, 1); // once per enabling
    // Disabling before the tick cancels it.
    kello.setEnabled(true);
    aika.advance(1000);
    kello.setEnabled(false);
    aika.advance(10000);
    EXPECT_EQ(palautteet, 1);
}

} // namespace
