// The rule viewer's playback on fake media windows: captions and slides by
// the audio position, the end of a segment, track switches, the knob, the
// video kept in step and the loads that show nothing.
#include "saanto_fixture.h"

#include "exercise/nykyinen_harjoitus.h"
#include "fake_sound.h"
#include "help/aputila.h"
#include "media/aani.h"

using namespace help;
using namespace saanto_testit;

namespace {

// Makes players on the fixture's fake windows and notes the slides they ask for by member name, so
// no picture has to exist.
class Saantosoitin : public SääntöKansio {
  protected:
    std::vector<QString> piirretyt;

    // Loads with the sounds on and checks the outcome. Files and answers to requests must be in
    // place before the call, since the load looks for them at once.
    std::unique_ptr<Sääntösoitin>
    lataa(Sääntösoitin::Lataus odotettu = Sääntösoitin::Lataus::Valmis) {
        auto s = std::make_unique<Sääntösoitin>(video, ääni, rata);
        // Set before Lataa, because in slide mode the load may already draw the first slide.
        s->Piirrä_dia = [this](const QString&, const QString& jäsen) {
            piirretyt.push_back(jäsen);
        };
        EXPECT_EQ(s->Lataa(true), odotettu);
        return s;
    }
    // Takes the video away, has the request for it cancelled, and puts a slide package in the
    // folder. The package is filler: its name is enough, as the slides are recorded and not
    // decoded.
    void slideMode() {
        QFile::remove(kansio + QStringLiteral("GER007.mpg"));
        kirjoita(QStringLiteral("GER2s1k.QWZ"), QByteArray(32, 'k'));
        peruKysymykset();
    }
};

TEST_F(Saantosoitin, LoadOpensTheVideoAndTheSpeechWithBackgroundSegment) {
    auto s = lataa();
    EXPECT_EQ(s->Sääntönumero(), QStringLiteral("7"));
    EXPECT_EQ(video.tiedosto, kansio + QStringLiteral("GER007.mpg"));
    EXPECT_EQ(ääni.tiedosto, kansio + QStringLiteral("GER2s1a.snd"));
    // With speech and background both on, the segment is track 03.
    EXPECT_EQ(s->Jakson_alku(), 30000);
    EXPECT_EQ(s->Jakson_loppu(), 40000);
    EXPECT_EQ(ääni.kohta, 30000);
    EXPECT_TRUE(s->Näkymä().Video_näkyy);
    EXPECT_FALSE(s->Näkymä().Dia_näkyy);
    EXPECT_TRUE(s->Näkymä().Dia_käytössä);
    EXPECT_TRUE(viestit.shown.empty());
}

TEST_F(Saantosoitin, CaptionsAndSlidesFollowThePosition) {
    slideMode();
    auto s = lataa();
    ASSERT_TRUE(s->Näkymä().Dia_näkyy);
    ASSERT_FALSE(s->Näkymä().Dia_käytössä); // no video: slides forced
    // The position is rounded to hundredths of a second and compared with both ends included, so
    // 2.2 belongs to two captions and to two slides at once. The last row jumps back to the start,
    // since the text must follow the position in either direction.
    const struct {
        std::int64_t ms; // into the segment
        const char* vieras;
        const char* dia;
    } tapaukset[] = {
        {0, "Das Adjektiv hat drei Formen.", "1"},
        {2194, "Das Adjektiv hat drei Formen.", "1"}, // rounds to 2.19
        {2200, "groß, größer, am größten", "1"}, // captions meet: the later; slides: the earlier
        {2204, "groß, größer, am größten", "1"}, // rounds to 2.20
        {2206, "groß, größer, am größten", "2"}, // rounds to 2.21
        {4600, "klein, kleiner", "2"},
        {8000, "klein, kleiner", "3"},
        {8010, "", "3"}, // no caption empties both lines; no slide keeps the last
        {0, "Das Adjektiv hat drei Formen.", "1"},
    };
    for (const auto& t : tapaukset) {
        // Reports carry the position in the sound file, so the segment's start is added to the
        // time within the rule.
        s->Kohtaraportti(30000 + t.ms);
        EXPECT_EQ(s->Näkymä().Vieras, QString::fromUtf8(t.vieras)) << t.ms;
        EXPECT_EQ(s->Näkymä().Suomennos.isEmpty(), QString::fromUtf8(t.vieras).isEmpty()) << t.ms;
        EXPECT_EQ(s->Näkymä().Dia_tag, QString::fromLatin1(t.dia)) << t.ms;
    }
    // Nine reports but four drawings: a slide is drawn when it changes, not at each report.
    EXPECT_EQ(piirretyt,
              (std::vector<QString>{QStringLiteral("007\\1.jpg"), QStringLiteral("007\\2.jpg"),
                                    QStringLiteral("007\\3.jpg"), QStringLiteral("007\\1.jpg")}));
}

// At 5 s the knob is at 3000 + 5 * 470 = 5350. At 10 s its left edge is at 7700 and its right edge
// at 8000, the end of the track.
TEST_F(Saantosoitin, KnobFollowsThePositionOnItsScale) {
    auto s = lataa();
    // (track width - knob width) / 10 s = 470 twips a second.
    const struct {
        std::int64_t ms;
        double vasen;
    } tapaukset[] = {{0, 3000}, {1000, 3470}, {5000, 5350}, {10000, 7700}};
    for (const auto& t : tapaukset) {
        s->Kohtaraportti(30000 + t.ms);
        EXPECT_DOUBLE_EQ(s->Näkymä().Nupin_vasen, t.vasen) << t.ms;
    }
}

TEST_F(Saantosoitin, PlayingToTheEndStopsAndRewinds) {
    auto s = lataa();
    s->Soittokytkin();
    EXPECT_TRUE(s->Näkymä().Toistaa);
    ASSERT_FALSE(ääni.komennot.empty());
    EXPECT_EQ(ääni.komennot.back(), QStringLiteral("play from 30000 to 40000"));
    EXPECT_FALSE(s->Näkymä().Dia_käytössä); // no switching while the audio plays
    // Twice the segment's length, so the end is passed in one go. The player must stop, return to
    // 30000 and free the slide switch.
    ääni.Kulje(20000);
    EXPECT_FALSE(s->Näkymä().Toistaa);
    EXPECT_EQ(ääni.tila, QStringLiteral("stopped"));
    EXPECT_EQ(ääni.kohta, 30000);
    EXPECT_TRUE(s->Näkymä().Dia_käytössä);
    // The next play starts at the segment's start.
    s->Soittokytkin();
    EXPECT_EQ(ääni.komennot.back(), QStringLiteral("play from 30000 to 40000"));
}

TEST_F(Saantosoitin, ModeReportPutsTheVideoInStep) {
    auto s = lataa();
    // The position is set before play starts. The video's place is worked out as a share of the
    // segment, 2500 / 10000 * 5000 = 1250, since the two differ in length.
    ääni.Aseta_kohta(32500); // a quarter into the segment
    s->Soittokytkin();
    EXPECT_EQ(video.kohta, 1250); // a quarter of the 5 s video
    EXPECT_EQ(video.tila, QStringLiteral("playing"));
    EXPECT_EQ(ääni.tila, QStringLiteral("playing"));
    // Stopping the audio stops the video.
    s->Soittokytkin();
    EXPECT_EQ(video.tila, QStringLiteral("stopped"));
}

TEST_F(Saantosoitin, VideoOfNoLengthIsLeftAlone) {
    // A video without a length gives no place to scale to. It gets no commands at all, and the
    // audio plays as usual.
    video.pituus = 0;
    auto s = lataa();
    s->Soittokytkin();
    EXPECT_EQ(video.kohta, 0);
    EXPECT_TRUE(video.komennot.empty());
    EXPECT_EQ(ääni.tila, QStringLiteral("playing"));
}

// The switches choose the track: both on 03, speech alone 02, background alone 01, and with both
// off 01 stays on at volume 0. The distance from the segment's start, here 1500 ms, is carried
// over to the new track.
TEST_F(Saantosoitin, TrackSwitchKeepsThePlaceAndGoesOnPlaying) {
    auto s = lataa();
    s->Soittokytkin();
    ääni.Kulje(1500);
    ASSERT_EQ(ääni.kohta, 31500);
    s->Ääniraitakytkin(); // speech off: background alone, track 01
    EXPECT_EQ(s->Jakson_alku(), 10000);
    EXPECT_EQ(s->Jakson_loppu(), 20000);
    EXPECT_EQ(ääni.kohta, 11500);
    ASSERT_FALSE(ääni.komennot.empty());
    EXPECT_EQ(ääni.komennot.back(), QStringLiteral("play from 11500 to 20000"));
    EXPECT_EQ(help::Avun_tila().Sääntökytkimet.Ääniraita_päällä, 0);
    // Both off: the segment runs on without sound.
    s->Taustamelukytkin();
    EXPECT_EQ(ääni.voimakkuus, 0);
    EXPECT_EQ(s->Jakson_alku(), 10000);
    EXPECT_EQ(ääni.tila, QStringLiteral("playing"));
    // Speech back on: track 02 at the same place, at the volume found at load.
    s->Ääniraitakytkin();
    EXPECT_EQ(s->Jakson_alku(), 20000);
    EXPECT_EQ(ääni.kohta, 21500);
    EXPECT_EQ(ääni.voimakkuus, 800);
}

TEST_F(Saantosoitin, SegmentWithoutIndexMatchIsNoTrack) {
    // Track 02 of rule 7 is left out. The row 1202 belongs to rule 12 and must not be taken for
    // it.
    kirjoitaIndeksi({{701, 10000, 20000, 1}, {703, 30000, 40000, 3}, {1202, 0, 5000, 4}});
    auto s = lataa();
    s->Taustamelukytkin(); // speech alone: track 02 is not in the index
    EXPECT_TRUE(s->Ei_raitaa());
    EXPECT_EQ(s->Jakson_alku(), 0);
    EXPECT_EQ(s->Jakson_loppu(), 0);
    EXPECT_FALSE(s->Näkymä().Nuppi_käytössä);
    // A segment from 0 to 0 has no length to divide by, yet a late position report must still give
    // a usable knob position.
    s->Kohtaraportti(1234);
    EXPECT_TRUE(std::isfinite(s->Näkymä().Nupin_vasen));
    // The number of commands before the click, to show that play sends nothing to the audio
    // window.
    const auto komentoja = ääni.komennot.size();
    s->Soittokytkin();
    EXPECT_FALSE(s->Näkymä().Toistaa);
    EXPECT_EQ(ääni.komennot.size(), komentoja);
    // Back to a track that is there.
    s->Taustamelukytkin();
    EXPECT_FALSE(s->Ei_raitaa());
    EXPECT_EQ(s->Jakson_alku(), 30000);
    EXPECT_TRUE(s->Näkymä().Nuppi_käytössä);
}

TEST_F(Saantosoitin, SwitchingWhilePlayingWithoutAMatchStops) {
    kirjoitaIndeksi({{703, 30000, 40000, 3}});
    auto s = lataa();
    s->Soittokytkin();
    ääni.Kulje(500);
    // Turning the background off asks for track 02, which this index lacks. There is nowhere to go
    // on playing, so the player has to stop instead of running on in the old track.
    s->Taustamelukytkin();
    EXPECT_FALSE(s->Näkymä().Toistaa);
    EXPECT_EQ(ääni.tila, QStringLiteral("stopped"));
}

// The knob moves by the distance from the point where it was grabbed: 1090 - 150 = 940, and 940 /
// 470 is 2 s. The audio is moved on release, to 30000 + 2000.
TEST_F(Saantosoitin, KnobDragSeeksWithinTheSegment) {
    auto s = lataa();
    s->Nuppi_alas(150, 120);
    s->Nuppi_liikkuu(150 + 940, true); // two seconds of track
    EXPECT_DOUBLE_EQ(s->Näkymä().Nupin_vasen, 3940);
    s->Kohtaraportti(30000); // a grabbed knob stays where it is dragged
    EXPECT_DOUBLE_EQ(s->Näkymä().Nupin_vasen, 3940);
    s->Nuppi_ylös();
    EXPECT_EQ(ääni.kohta, 32000);
    // Past either end the knob stops at the track's ends.
    s->Nuppi_alas(150, 120);
    s->Nuppi_liikkuu(-99999, true);
    EXPECT_DOUBLE_EQ(s->Näkymä().Nupin_vasen, 3000);
    s->Nuppi_liikkuu(99999, true);
    // The furthest left edge, 7700, stands for the full 10 s, so the release seeks to the
    // segment's end at 40000.
    EXPECT_DOUBLE_EQ(s->Näkymä().Nupin_vasen, 7700);
    s->Nuppi_ylös();
    EXPECT_EQ(ääni.kohta, 40000);
}

TEST_F(Saantosoitin, KnobGrabbedAtZeroNeitherFollowsNorMoves) {
    auto s = lataa();
    s->Kohtaraportti(31000);
    // One second into the segment, 3470. After the release the report for 35000 moves the knob to
    // 5350.
    const double ennen = s->Näkymä().Nupin_vasen;
    s->Nuppi_alas(0.3, 120); // X rounds to 0
    s->Nuppi_liikkuu(500, true);
    EXPECT_DOUBLE_EQ(s->Näkymä().Nupin_vasen, ennen);
    s->Kohtaraportti(35000);
    EXPECT_DOUBLE_EQ(s->Näkymä().Nupin_vasen, ennen);
    s->Nuppi_ylös();
    s->Kohtaraportti(35000);
    EXPECT_NE(s->Näkymä().Nupin_vasen, ennen);
}

TEST_F(Saantosoitin, SlideSwitchStopsAndRestartsTheVideo) {
    kirjoita(QStringLiteral("GER2s1k.QWZ"), QByteArray(32, 'k'));
    auto s = lataa();
    s->Diakytkin();
    EXPECT_TRUE(s->Näkymä().Dia_näkyy);
    EXPECT_FALSE(s->Näkymä().Video_näkyy);
    // Switches are stored as -1 for on and 0 for off.
    EXPECT_EQ(help::Avun_tila().Sääntökytkimet.Dianäyttö_päällä, -1);
    // One drawing in all: while the video was showing, the load drew no slide.
    EXPECT_EQ(piirretyt.size(), 1u);
    // In slide mode the position reports leave the hidden video alone.
    s->Soittokytkin();
    ääni.Kulje(2500);
    EXPECT_EQ(video.kohta, 0);
    // Switching is refused while the audio plays; stopping allows it again.
    s->Diakytkin();
    EXPECT_TRUE(s->Näkymä().Dia_näkyy);
    s->Soittokytkin();
    s->Diakytkin();
    EXPECT_TRUE(s->Näkymä().Video_näkyy);
    EXPECT_EQ(help::Avun_tila().Sääntökytkimet.Dianäyttö_päällä, 0);
}

TEST_F(Saantosoitin, SwitchStatesAreRememberedForTheNextLoad) {
    {
        // The first player ends with this block, before the windows it uses are replaced. What the
        // second load knows can then come only from the stored switches.
        auto s = lataa();
        s->Suomennoskytkin();
        s->Ääniraitakytkin();
        EXPECT_FALSE(s->Näkymä().Suomennos_näkyy);
    }
    video = {};
    // The new fake window starts without the fixture's video length, so it is set again.
    video.pituus = 5000;
    ääni = {};
    exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_numero = 17;
    auto s = lataa();
    EXPECT_FALSE(s->Näkymä().Suomennos_näkyy);
    EXPECT_TRUE(s->Näkymä().Vieras_näkyy);
    EXPECT_FALSE(s->Näkymä().Ääniraita_rasti);
    EXPECT_EQ(s->Jakson_alku(), 10000); // background alone
}

TEST_F(Saantosoitin, SoundsOffClearsAndDisablesTheSoundSwitches) {
    // Built by hand because lataa() loads with the sounds on.
    auto s = std::make_unique<Sääntösoitin>(video, ääni, rata);
    EXPECT_EQ(s->Lataa(false), Sääntösoitin::Lataus::Valmis);
    EXPECT_FALSE(s->Näkymä().Taustamelu_rasti);
    EXPECT_FALSE(s->Näkymä().Ääniraita_käytössä);
    EXPECT_EQ(ääni.voimakkuus, 0);
    // The sounds being off for this load must not overwrite the learner's own choice, which stays
    // on.
    EXPECT_EQ(help::Avun_tila().Sääntökytkimet.Taustaääni_päällä, -1); // not remembered
    s->Taustamelukytkin(); // a disabled switch takes no clicks
    EXPECT_FALSE(s->Näkymä().Taustamelu_rasti);
}

// Exercise numbers that lead to no rule, inside the table and beyond both its ends. Clicking play
// after such a load must be harmless, as there is no segment to play.
TEST_F(Saantosoitin, LoadsThatShowNoMedia) {
    const struct {
        std::int16_t harjoitus;
        const char* miksi;
    } tapaukset[] = {
        {18, "an entry without a rule number"},
        {19, "past the table"},
        {0, "below the table"},
        {-3, "a negative number"},
    };
    for (const auto& t : tapaukset) {
        exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_numero = t.harjoitus;
        Sääntösoitin s(video, ääni, rata);
        EXPECT_EQ(s.Lataa(true), Sääntösoitin::Lataus::Ei_mediaa) << t.miksi;
        s.Soittokytkin();
        EXPECT_FALSE(s.Näkymä().Toistaa) << t.miksi;
    }
}

TEST_F(Saantosoitin, CancelledCdRequestForTheRuleMediaShowsNothing) {
    QFile::remove(kansio + QStringLiteral("GERPicDat.dat"));
    peruKysymykset();
    Sääntösoitin s(video, ääni, rata);
    EXPECT_EQ(s.Lataa(true), Sääntösoitin::Lataus::Peruttu);
    // One request and no more: after the first Cancel the load gives up and does not go on to ask
    // for the sound file.
    EXPECT_EQ(viestit.shown.size(), 1u);
    EXPECT_TRUE(ääni.tiedosto.isEmpty());
}

TEST_F(Saantosoitin, CancelledCdRequestForTheAudioTrackShowsNothing) {
    QFile::remove(kansio + QStringLiteral("GER2s1a.snd"));
    peruKysymykset();
    Sääntösoitin s(video, ääni, rata);
    // Without the sound file there is nothing to show, so this Cancel ends the whole load, unlike
    // one for the video.
    EXPECT_EQ(s.Lataa(true), Sääntösoitin::Lataus::Peruttu);
}

TEST_F(Saantosoitin, CancelledRequestForTheVideoAloneLeavesSlides) {
    slideMode();
    auto s = lataa();
    EXPECT_TRUE(s->Näkymä().Dia_näkyy);
    // The fallback to slides is stored like a click on the switch, and the audio is opened all the
    // same.
    EXPECT_EQ(help::Avun_tila().Sääntökytkimet.Dianäyttö_päällä, -1);
    EXPECT_FALSE(ääni.tiedosto.isEmpty());
}

TEST_F(Saantosoitin, FallbackPlaysTheClipAndStepsOnATimer) {
    // Virtual time and the fake sound device are declared before the player, so they are in place
    // for the load and are destroyed after the player.
    testing_support::VirtualTime aika;
    testing_support::FakeSoundDevice laite;
    // The audio window refuses to open, so the clip is played another way. There is no position to
    // read or set there, and the knob is therefore disabled.
    ääni.avautuu = false;
    auto s = lataa();
    EXPECT_TRUE(s->Varasoitto());
    EXPECT_FALSE(s->Näkymä().Nuppi_käytössä);
    s->Soittokytkin();
    EXPECT_TRUE(s->Näkymä().Toistaa);
    EXPECT_FALSE(s->Näkymä().Taustamelu_käytössä);
    EXPECT_EQ(video.tila, QStringLiteral("playing"));
    // A timer stands in for the position reports. After 0.5 s the first caption shows, and after
    // 2.5 s the second.
    aika.advance(500);
    EXPECT_EQ(s->Näkymä().Vieras, QStringLiteral("Das Adjektiv hat drei Formen."));
    aika.advance(2000);
    EXPECT_EQ(s->Näkymä().Vieras, QStringLiteral("groß, größer, am größten"));
    // 12.5 s in all, past the 10 s of the segment. The end must switch the timer off, stop the
    // video and free the sound switches that were locked during play.
    aika.advance(10000);
    EXPECT_FALSE(s->Näkymä().Toistaa);
    EXPECT_FALSE(s->Vanha_soitto().Enabled());
    EXPECT_TRUE(s->Näkymä().Taustamelu_käytössä);
    EXPECT_EQ(video.tila, QStringLiteral("stopped"));
}

} // namespace
