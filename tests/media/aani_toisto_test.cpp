// The sound player on the fake device: segments and runs through the media
// window, clip-by-clip play lists on virtual time, word clips and stopping.
#include "aani_fixture.h"
#include "media/mediatila.h"
#include "startup/konteksti.h"

using namespace testing_support;

namespace {

// Fixture with three small sound files written before each test. Time is virtual, and the fake
// device records opens, plays, clips and stops as events.
class Soitin : public Ääniasennus {
  protected:
    // Each triple is sound number, start and end in milliseconds, and its place in the list is its
    // row and clip number. Number 1005 is missing on purpose: several tests ask for it to see what
    // a gap does.
    Soitin() {
        // Chapter 3, level 2: kind 1 is GER_k03_tekstit.
        äänitiedosto(QStringLiteral("_k03_tekstit"),
                     {{1003, 0, 800}, {1004, 800, 2000}, {1006, 2000, 2500}});
        // These two hold word clips. Soita_leike reaches them as kinds 1 and 2, Soita_ääni as
        // kinds 5 and 6.
        äänitiedosto(QStringLiteral("_easy"), {{1, 100, 600}, {2, 600, 1500}, {3, 1500, 1800}});
        äänitiedosto(QStringLiteral("_sk"), {{1, 0, 300}, {2, 300, 700}});
    }
    // Mode -2 plays one segment and returns its length. Mode -1 plays a run to the end of the
    // range, and a positive mode is the number of the sound that ends the run; both return 0.
    std::int32_t soita(const QString& nro, std::int32_t tila, std::int32_t laji = 1) {
        return media::Soita_ääni(media::Median_tila().Nappikuvat_äänet.MCISoitin, nro, tila, laji,
                                 1);
    }
    // Collects the bounds sent to the media window. Clips are recorded as separate events, so an
    // empty result here does not by itself mean silence.
    std::vector<std::pair<std::int64_t, std::int64_t>> soitetut() const {
        std::vector<std::pair<std::int64_t, std::int64_t>> v;
        for (const auto& e : laite.of(QStringLiteral("play")))
            v.emplace_back(e.from, e.to);
        return v;
    }
    using Väli = std::vector<std::pair<std::int64_t, std::int64_t>>;
};

TEST_F(Soitin, MediaWindowPlaysSegmentsAndRunsByMode) {
    struct Tapaus {
        const char* numero;
        std::int32_t tila;
        Väli odotettu;
        std::int32_t tulos;
    };
    // Numbers are compared by value, not as text. A run becomes one play command from the start of
    // its first segment to the end of its last, so 1003 with mode -1 gives 0 to 2500.
    const Tapaus tapaukset[] = {
        {"1004", -2, {{800, 2000}}, 1200},
        {"01004", -2, {{800, 2000}}, 1200}, // leading zeros
        {"1005", -2, {}, 0},                // between two segments: one segment plays nothing
        {"1005", -1, {{2000, 2500}}, 0},    // a run starts at the next segment
        {"1003", -1, {{0, 2500}}, 0},
        {"1003", 1004, {{0, 2000}}, 0},
        {"1003", 1005, {{0, 800}}, 0}, // no segment numbered 1005: only the start plays
        {"OK", -2, {{0, 800}}, 800},   // the first segment of the range
        {"999", -1, {}, 0},            // below the first segment: never matches
        {"", -2, {}, 0},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(std::string(t.numero) + " " + std::to_string(t.tila));
        laite.events.clear();
        EXPECT_EQ(soita(QString::fromLatin1(t.numero), t.tila), t.tulos);
        EXPECT_EQ(soitetut(), t.odotettu);
        // The media window plays the segment by itself, so the play list timer has nothing to do.
        EXPECT_FALSE(media::Median_tila().Nappikuvat_äänet.Timer_Äänisoitto.Enabled());
    }
    EXPECT_EQ(media::Median_tila().Äänitekniikka, QStringLiteral("True"));
    EXPECT_EQ(laite.mediaFile(), äänipolku(QStringLiteral("_k03_tekstit")));
}

TEST_F(Soitin, MediaWindowReopensNothingForTheSameFile) {
    soita(QStringLiteral("1003"), -2);
    soita(QStringLiteral("1004"), -2);
    EXPECT_EQ(laite.of(QStringLiteral("open")).size(), 1u);
}

TEST_F(Soitin, ExerciseRangeAndTheWholeTableBeyondIt) {
    // Exercise 5 owns rows 2 to 3; exercise 4 row 1; exercise 6 and above nothing.
    äänitiedosto(QStringLiteral("_k03_aukot"), {{7, 0, 100}, {8, 100, 300}, {9, 300, 600}},
                 {{1, 1}, {2, 3}}, 4);
    EXPECT_EQ(soita(QStringLiteral("OK"), -2, 2), 200); // first row of exercise 5 is sound 8
    laite.events.clear();
    EXPECT_EQ(soita(QStringLiteral("7"), -1, 2), 0); // sound 7 lies before the range
    EXPECT_TRUE(soitetut().empty());
    soita(QStringLiteral("8"), -1, 2);
    EXPECT_EQ(soitetut(), (Väli{{100, 600}}));
    // The table ends at exercise 4 + 2 - 1 = 5. With 9 the limit falls away, and sound 7, refused
    // above, starts a run over rows 1 to 3.
    harjoitus.tiedot.Harjoituksen_numero = 9; // above the table: every row
    laite.events.clear();
    soita(QStringLiteral("7"), -1, 2);
    EXPECT_EQ(soitetut(), (Väli{{0, 600}}));
}

TEST_F(Soitin, SoundsOffPlaysNothingAtAll) {
    startup::Konteksti().Käyttäjäasetukset.Äänet_käytössä = 0;
    EXPECT_EQ(soita(QStringLiteral("1004"), -2), 0);
    media::Soita_leike(1, 2, 1);
    soita(QStringLiteral("1"), -2, 7);
    // Moving time on would bring out a clip left waiting in the play list; not even an open may
    // reach the device.
    aika.advance(5000);
    EXPECT_TRUE(laite.events.empty());
}

TEST_F(Soitin, ClipPlaybackStepsThePlayListByLength) {
    // When the media window cannot open the file, the player falls back to a timed list of clips.
    laite.mediaCanOpen = false;
    EXPECT_EQ(soita(QStringLiteral("1003"), -1), 0);
    EXPECT_EQ(media::Median_tila().Äänitekniikka, QStringLiteral("False"));
    // Row 0 of the play list is a placeholder, so three clips make four rows and an empty list has
    // size 1.
    ASSERT_EQ(media::Median_tila().Nappikuvat_äänet.Soittolista.size(), 4u);
    aika.advance(3000);
    const auto leikkeet = laite.of(QStringLiteral("clip"));
    ASSERT_EQ(leikkeet.size(), 3u);
    // The timer first fires after 1 ms and then waits out each clip: 1, 1 + 800 = 801, 801 + 1200
    // = 2001.
    const std::int64_t alut[] = {1, 801, 2001};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(leikkeet[std::size_t(k)].at, alut[k]);
        EXPECT_EQ(leikkeet[std::size_t(k)].clip, leike(QStringLiteral("_k03_tekstit"), k + 1));
        EXPECT_EQ(leikkeet[std::size_t(k)].flag, 1);
    }
    // All sounds are stopped when the last clip has had its length.
    const auto pysäytykset = laite.of(QStringLiteral("stop"));
    ASSERT_FALSE(pysäytykset.empty());
    // The last clip starts at 2001 and lasts 2500 - 2000 = 500 ms.
    EXPECT_EQ(pysäytykset.back().at, 2501);
    EXPECT_FALSE(media::Median_tila().Nappikuvat_äänet.Timer_Äänisoitto.Enabled());
    EXPECT_EQ(media::Median_tila().Nappikuvat_äänet.Soittolista.size(), 1u);
}

TEST_F(Soitin, ClipPlaybackQueuesUpToTheLastNumber) {
    laite.mediaCanOpen = false;
    // Here an end number that no segment has still gives a run, up to the last sound not above it.
    // The media window plays just the first segment in the same case.
    soita(QStringLiteral("1003"), 1005);
    EXPECT_EQ(media::Median_tila().Nappikuvat_äänet.Soittolista.size(),
              3u); // 1003 and 1004; 1006 is above 1005
    laite.events.clear();
    // A new sound replaces the old list instead of joining it, leaving the placeholder and one
    // clip.
    EXPECT_EQ(soita(QStringLiteral("1004"), -2), 1200);
    ASSERT_EQ(media::Median_tila().Nappikuvat_äänet.Soittolista.size(), 2u);
    EXPECT_TRUE(media::Median_tila().Nappikuvat_äänet.Timer_Äänisoitto.Enabled());
    aika.advance(1);
    ASSERT_EQ(laite.of(QStringLiteral("clip")).size(), 1u);
    EXPECT_EQ(laite.of(QStringLiteral("clip"))[0].clip, leike(QStringLiteral("_k03_tekstit"), 2));
    // A number that matches nothing: the list is empty and the first tick stops.
    soita(QStringLiteral("1005"), -2);
    aika.advance(1);
    EXPECT_FALSE(media::Median_tila().Nappikuvat_äänet.Timer_Äänisoitto.Enabled());
}

TEST_F(Soitin, WordClipWaitsForTheOnePlayingAndReplacesOnlyWaitingOnes) {
    // A word's own clip goes to the clip player.
    const auto sanat = [&] {
        std::vector<QByteArray> v;
        for (const auto& e : laite.of(QStringLiteral("clip")))
            v.push_back(e.clip);
        return v;
    };
    const QByteArray sana1 = leike(QStringLiteral("_easy"), 1);
    const QByteArray sana2 = leike(QStringLiteral("_easy"), 2);
    const QByteArray sana3 = leike(QStringLiteral("_easy"), 3);
    // Word clips take this route even when the media window works: they are queued and the timer
    // starts them.
    media::Soita_leike(1, 2, 1); // 600..1500
    aika.advance(1);
    ASSERT_EQ(sanat(), (std::vector<QByteArray>{sana2}));
    EXPECT_TRUE(soitetut().empty());
    // While it plays the timer polls every 500 ms.
    media::Soita_leike(1, 1, 1);
    ASSERT_EQ(media::Median_tila().Nappikuvat_äänet.Soittolista.size(), 3u);
    media::Soita_leike(1, 3, 1); // replaces the waiting clip 1
    ASSERT_EQ(media::Median_tila().Nappikuvat_äänet.Soittolista.size(), 3u);
    // 500 ms have now passed, but clip 2 lasts 1500 - 600 = 900 ms, so the waiting clip must not
    // have started.
    aika.advance(499);
    EXPECT_EQ(sanat().size(), 1u);
    aika.advance(5000);
    EXPECT_EQ(sanat(), (std::vector<QByteArray>{sana2, sana3}));
    // Guards the test itself: if clips 1 and 3 had equal bytes, the comparison above could not
    // tell which one played.
    EXPECT_NE(sana1, sana3);
    EXPECT_FALSE(media::Median_tila().Nappikuvat_äänet.Timer_Äänisoitto.Enabled());
}

TEST_F(Soitin, WordClipsWithFlagZeroAreNeverReplaced) {
    media::Soita_leike(2, 1, 0);
    media::Soita_leike(2, 2, 0);
    // Flag 1 lets a clip take the place of waiting ones, but those queued with flag 0 stay. The
    // list is the placeholder plus three clips, played in the order they were asked for.
    media::Soita_leike(2, 1, 1);
    ASSERT_EQ(media::Median_tila().Nappikuvat_äänet.Soittolista.size(), 4u);
    aika.advance(10000);
    std::vector<QByteArray> sanat;
    for (const auto& e : laite.of(QStringLiteral("clip")))
        sanat.push_back(e.clip);
    const QByteArray sana1 = leike(QStringLiteral("_sk"), 1);
    EXPECT_EQ(sanat, (std::vector<QByteArray>{sana1, leike(QStringLiteral("_sk"), 2), sana1}));
}

TEST_F(Soitin, WordClipWithClipPlaybackGoesStraightToTheClipPlayer) {
    laite.mediaCanOpen = false;
    // No time is advanced here: in clip playback the word starts during the call, without list or
    // timer, and the flag is handed on unchanged.
    media::Soita_leike(2, 2, 7);
    const auto leikkeet = laite.of(QStringLiteral("clip"));
    ASSERT_EQ(leikkeet.size(), 1u);
    EXPECT_EQ(leikkeet[0].clip, leike(QStringLiteral("_sk"), 2));
    EXPECT_EQ(leikkeet[0].flag, 7);
    EXPECT_FALSE(media::Median_tila().Nappikuvat_äänet.Timer_Äänisoitto.Enabled());
}

TEST_F(Soitin, StopAllFromEveryState) {
    // Stops from the state the caller has set up, then checks that list, timer, position and
    // device are back at rest. Events are cleared first, so the counts of one stop and one
    // clipstop belong to this call alone.
    auto tarkista = [&](const char* tila) {
        SCOPED_TRACE(tila);
        laite.events.clear();
        media::Lopeta_äänet();
        EXPECT_EQ(media::Median_tila().Nappikuvat_äänet.Soittolista.size(), 1u);
        EXPECT_FALSE(media::Median_tila().Nappikuvat_äänet.Timer_Äänisoitto.Enabled());
        EXPECT_TRUE(media::Median_tila().Nappikuvat_äänet.Timer_Äänisoitto.Tag.isEmpty());
        EXPECT_EQ(media::Median_tila().Nappikuvat_äänet.Soittokohta, 0);
        EXPECT_EQ(laite.of(QStringLiteral("stop")).size(), 1u);
        EXPECT_EQ(laite.of(QStringLiteral("clipstop")).size(), 1u);
        EXPECT_EQ(laite.mediaState(), platform::MediaState::Stopped);
        laite.events.clear();
        // Longer than any list set up below, so a timer left running would show itself.
        aika.advance(10000);
        EXPECT_TRUE(laite.events.empty()) << "something played after the stop";
    };
    tarkista("idle");
    soita(QStringLiteral("1003"), -1);
    tarkista("media window playing");
    media::Soita_leike(1, 1, 1);
    media::Soita_leike(1, 2, 1);
    aika.advance(1);
    tarkista("word-clip list playing");
    laite.mediaCanOpen = false;
    // A file that is already open is not opened again. Giving the device an empty name makes the
    // next call try to open the file, fail, and fall back to clips.
    laite.openMedia(QString());
    soita(QStringLiteral("1003"), -1);
    // The second clip started at 801 and would last until 2001, so the stop lands inside it with a
    // third still queued.
    aika.advance(900);
    tarkista("clip list half way");
}

TEST_F(Soitin, StopBeforeCommandTextsSendsAnEmptyCommand) {
    // Without its command texts the player has no stop command for the media window. Stopping the
    // clip player does not depend on them.
    media::Median_tila().MCIkomennot = media::MCIkomennot_t{};
    media::Lopeta_äänet();
    EXPECT_TRUE(laite.of(QStringLiteral("stop")).empty());
    EXPECT_EQ(laite.of(QStringLiteral("clipstop")).size(), 1u);
}

TEST_F(Soitin, PlayListTickSkipsWhatItCannotPlayAndNeverHangs) {
    using R = media::Soittolistan_rivi;
    // The list is filled by hand instead of through the player, so the indexes it refers to must
    // be loaded first.
    media::Lataa_ääniindeksit(3);
    // After the first field, a row holds the clip's row, its length in milliseconds and the sound
    // file index, where 12 is _easy and 13 is _sk.
    media::Median_tila().Nappikuvat_äänet.Soittolista = {
        R{}, R{0, 1, 700, 16}, R{0, 9, 400, 12}, R{0, 1, 0, 12}, R{0, 2, -5, 13}, R{0, 2, 300, 12}};
    auto& a = media::Median_tila().Nappikuvat_äänet.Timer_Äänisoitto;
    a.setInterval(1);
    a.setEnabled(true);
    // One tick comes at 1 ms and the next 700 ms later, when the first entry's length has run out.
    aika.advance(701);
    EXPECT_TRUE(soitetut().empty()); // kind 16 holds the list for its length, plays nothing
    EXPECT_EQ(a.Tag, QStringLiteral("2"));
    aika.advance(3000);
    // Row 9 is outside the index; the lengthless entries are skipped; row 2 plays.
    const auto leikkeet = laite.of(QStringLiteral("clip"));
    ASSERT_EQ(leikkeet.size(), 1u);
    EXPECT_EQ(leikkeet[0].clip, leike(QStringLiteral("_easy"), 2));
    EXPECT_EQ(media::Median_tila().Nappikuvat_äänet.Soittokohta, 0); // the list came to its end
    EXPECT_FALSE(a.Enabled());
}

TEST_F(Soitin, EmptiedTagStartsTheListAgain) {
    laite.mediaCanOpen = false;
    soita(QStringLiteral("1003"), -1);
    aika.advance(900); // clips 1 and 2 started
    // The timer's Tag carries the list position from one tick to the next, and an empty one means
    // start from the top. The tick due at 2001 therefore plays clip 1 instead of clip 3; the
    // following one, at 2801, lies beyond the 2100 ms reached.
    media::Median_tila().Nappikuvat_äänet.Timer_Äänisoitto.Tag.clear();
    aika.advance(1200);
    const auto leikkeet = laite.of(QStringLiteral("clip"));
    ASSERT_EQ(leikkeet.size(), 3u);
    EXPECT_EQ(leikkeet[2].clip, leike(QStringLiteral("_k03_tekstit"), 1));
}

TEST_F(Soitin, FileNamesByKindLevelChapterAndDisc) {
    // Index -1 asks for the index to be worked out from kind and level. A given index wins over
    // both, as in the last row, where 7 yields level letter e although the level is 4.
    struct Tapaus {
        std::int32_t indeksi, laji;
        std::int16_t taso, luku, levy;
        const char* nimi;
        std::int32_t käytetty;
    };
    // Kinds 1 to 3 use index 3 * (level - 1) + kind - 1, so kind 3 on level 3 is 6 + 2 = 8. Kind 4
    // uses 9 to 11 by level, and kinds 5 to 9 use kind + 7. Levels 1 to 3 give the letters a, k
    // and e; chapter 0 is named as 01 in the kind 4 file.
    const Tapaus tapaukset[] = {
        {-1, 1, 2, 3, 0, "GER_k03_tekstit", 3}, {-1, 2, 1, 3, 0, "GER_a03_aukot", 1},
        {-1, 3, 3, 12, 0, "GER_e12_bg", 8},     {-1, 4, 2, 3, 0, "GER_k03_ohje", 10},
        {-1, 4, 1, 0, 0, "GER_a01_ohje", 9},    {-1, 5, 2, 3, 0, "GER_easy", 12},
        {-1, 6, 2, 3, 0, "GER_sk", 13},         {-1, 7, 2, 3, 0, "GER_pal1", 14},
        {-1, 8, 2, 3, 0, "GER_pal2", 15},       {-1, 9, 2, 3, 1, "GER2s1a", 16},
        {5, -1, 2, 3, 0, "GER_k03_bg", 5},      {7, 1, 4, 3, 0, "GER_e03_aukot", 7},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        harjoitus.tiedot.Harjoituksen_taso = t.taso;
        harjoitus.tiedot.Harjoituksen_pääaihe = t.luku;
        harjoitus.tiedot.Harjoituksen_levy = t.levy;
        // The index goes in by reference and comes back as the one used, so each case needs a copy
        // it can change.
        std::int32_t i = t.indeksi;
        EXPECT_EQ(media::Muodosta_äänitiedoston_nimi(i, t.laji), QString::fromLatin1(t.nimi));
        EXPECT_EQ(i, t.käytetty);
    }
    // 16 is the highest index, reached by kind 9, so 17 and the unknown kind 10 both raise an
    // error instead of giving a name.
    std::int32_t ulkona = 17;
    EXPECT_THROW(media::Muodosta_äänitiedoston_nimi(ulkona, -1), media::Ajovirhe);
    std::int32_t tuntematon = -1;
    EXPECT_THROW(media::Muodosta_äänitiedoston_nimi(tuntematon, 10), media::Ajovirhe);
}

TEST_F(Soitin, SegmentCommand) {
    EXPECT_EQ(media::Sijoita_soittoväli(1200, 2950), QStringLiteral("play from 1200 to 2950"));
    // The command is built from a stored text. When that text is empty the result is empty too,
    // not a pair of bare numbers.
    media::Median_tila().MCIkomennot = media::MCIkomennot_t{};
    EXPECT_TRUE(media::Sijoita_soittoväli(1, 2).isEmpty());
}

TEST_F(Soitin, FeedbackSoundsUseSlotOneAndTheirWholeTable) {
    äänitiedosto(QStringLiteral("_pal1"), {{1, 0, 400}, {2, 400, 900}});
    // Sound 2 is found although exercise 5 is current and the file has no exercise ranges; 900 -
    // 400 = 500 ms.
    EXPECT_EQ(soita(QStringLiteral("2"), -2, 7), 500);
    EXPECT_TRUE(media::Median_tila().Ääniindeksi(14, 1).ladattu());
}

} // namespace

namespace {

TEST_F(Soitin, MediaWindowCommandsAndModes) {
    auto& w = media::Median_tila().Nappikuvat_äänet.MCISoitin;
    EXPECT_EQ(w.Mode(), QStringLiteral("stopped"));
    // The directories are turned to upper case and the file name to lower case, so the path as
    // given differs from the one on disk.
    w.setFileName(
        äänipolku(QStringLiteral("_k03_tekstit"))
            .toUpper()
            .replace(QStringLiteral("GER_K03_TEKSTIT.SND"), QStringLiteral("ger_k03_tekstit.snd")));
    EXPECT_FALSE(w.FileName().isEmpty()); // found whatever the case of the name
    w.setCommand(QStringLiteral("play from 100 to 600"));
    EXPECT_EQ(w.Mode(), QStringLiteral("playing"));
    w.setCommand(QStringLiteral("pause"));
    EXPECT_EQ(w.Mode(), QStringLiteral("paused"));
    w.setCommand(QStringLiteral("play"));
    w.setCommand(QStringLiteral("stop"));
    EXPECT_EQ(w.Mode(), QStringLiteral("stopped"));
    w.setCommand(QStringLiteral("close"));
    EXPECT_TRUE(w.FileName().isEmpty());
    // Unknown and empty commands are ignored without an error and leave no play event.
    w.setCommand(QStringLiteral("rewind everything"));
    w.setCommand(QString());
    // The play without bounds after the pause is recorded as -1 to -1.
    EXPECT_EQ(soitetut(), (Väli{{100, 600}, {-1, -1}}));
    // A missing file leaves the name empty, which is how a caller can tell that nothing was
    // opened.
    w.setFileName(polku(QStringLiteral("Aanet/puuttuu.snd")));
    EXPECT_TRUE(w.FileName().isEmpty());
}

TEST_F(Soitin, NumbersNoRowCanHoldFailSilently) {
    // The values lie far outside the integer range, above or below the numbers in the file, or are
    // not numbers at all. Unlike "OK", the text "abc" does not stand for the first segment.
    for (const char* nro : {"1e30", "-1e30", "99999", "0", "abc"}) {
        SCOPED_TRACE(nro);
        // Clip rows count from 1, so row 0 must be refused as well.
        media::Soita_leike(1, 0, 1);
        EXPECT_EQ(media::Soita_ääni(media::Median_tila().Nappikuvat_äänet.MCISoitin,
                                    QString::fromLatin1(nro), -2, 5, 1),
                  0);
        // Repeats the lookup with the media window refused. Kind 6 is a different file from kind
        // 5, so one that is already open cannot serve.
        laite.mediaCanOpen = false;
        EXPECT_EQ(media::Soita_ääni(media::Median_tila().Nappikuvat_äänet.MCISoitin,
                                    QString::fromLatin1(nro), -2, 6, 1),
                  0);
        laite.mediaCanOpen = true;
        // Lets any wrongly queued clip start. Events are not cleared between rounds, so the two
        // checks at the end cover the whole loop.
        aika.advance(2000);
    }
    EXPECT_TRUE(laite.of(QStringLiteral("play")).empty());
    EXPECT_TRUE(laite.of(QStringLiteral("clip")).empty());
}

} // namespace
