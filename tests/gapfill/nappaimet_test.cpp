// Key sequences on a one-sentence exercise, through the engine's handlers
// and the fake window: the text of the gaps, their state and what happened.
#include "fixture.h"

#include "common/fake_contracts.h"

#include "exercise/nykyinen_harjoitus.h"
#include "exercise/pisteytys.h"
#include "gapfill/aukkotila.h"
#include "gapfill/nappaimet.h"
#include "media/ajastimet.h"
#include "media/mediatila.h"
#include "platform/keys.h"

#include <QStringList>

namespace gapfill_tests {
namespace {

using namespace gapfill;

// Scripted clicks and keys drive the gap-fill engine here, and the resulting gap texts, solved
// marks, scoring and message boxes are compared with a table. The fixture opens the one-sentence
// exercise, aja turns a blank-separated script into events on the fake window, and each Tapaus row
// pairs such a script with its expected outcome. Further tests use the same fixture for the
// caret's limits and for the timers, where time moves only when aika is advanced. Two tests
// without the fixture cover Lippuvahti, the scope guard that raises and drops a Lippu.
class Nappaimet : public Aukkotesti {
  protected:
    // The exercise has to be written before avaa opens it. A failed assertion here also keeps the
    // test body from running on an exercise that is not open.
    void SetUp() override {
        Aukkotesti::SetUp();
        kirjoita_harjoitus(1, yksi_lause());
        ASSERT_TRUE(avaa(6, 1, 1)); // Aukko1
    }

    // Aukon_alku is the place of the gap's opening bounding character, so the first place for
    // typed text is one further on. Gaps are numbered from 1.
    int sisä_alku(int k) const { return malli().Aukkokentät[std::size_t(k)].Aukon_alku + 1; }

    // Runs the actions: "k1"/"k2" click at a gap's inside start, "t:text"
    // types, and named keys.
    void aja(const QString& toimet) {
        // Blanks separate the actions, so a typed text writes its own blanks as "~": "t:~~heiße~"
        // types two blanks, the word and one blank. An unknown action ends only aja; the caller's
        // checks still run.
        for (const QString& t : toimet.split(u' ', Qt::SkipEmptyParts)) {
            FakeIkkuna& w = *ikkuna;
            // In the calls of näppäin below, the second argument is the modifier (1 Shift, 2 Ctrl,
            // 4 Alt) and the third the character the key produces, which for Ctrl with a letter is
            // a control code: Ctrl+S gives 19. Keys that produce no character, such as Delete and
            // the arrows, leave both out.
            if (t == QLatin1String("k1") || t == QLatin1String("k2"))
                w.napsauta(sisä_alku(t.at(1).digitValue()));
            else if (t.startsWith(QLatin1String("t:")))
                w.kirjoita(t.mid(2).replace(u'~', u' '));
            else if (t == QLatin1String("ent"))
                w.näppäin(platform::vkReturn, 0, 13);
            else if (t == QLatin1String("bs"))
                w.näppäin(platform::vkBack, 0, 8);
            else if (t == QLatin1String("del"))
                w.näppäin(platform::vkDelete);
            else if (t == QLatin1String("tab"))
                w.näppäin(platform::vkTab, 0, 9);
            else if (t == QLatin1String("stab"))
                w.näppäin(platform::vkTab, 1, 9);
            else if (t == QLatin1String("left"))
                w.näppäin(platform::vkLeft);
            else if (t == QLatin1String("home"))
                w.näppäin(platform::vkHome);
            else if (t == QLatin1String("end"))
                w.näppäin(platform::vkEnd);
            else if (t == QLatin1String("ctrl+s"))
                w.näppäin('S', 2, 19);
            else if (t == QLatin1String("ctrl+c"))
                w.näppäin('C', 2, 3);
            else if (t == QLatin1String("ctrl+v"))
                w.näppäin('V', 2, 22);
            else if (t == QLatin1String("alt+k"))
                w.näppäin('K', 4, 'k');
            else if (t == QLatin1String("shift+k"))
                w.näppäin('K', 1, 'K');
            else
                FAIL() << "unknown action " << t.toStdString();
        }
    }
};

struct Tapaus {
    const char* nimi;
    const char* toimet;
    const char* aukko1; // "_" stands for a no-break space
    const char* aukko2;
    // -1 for a solved gap, 0 for an open one.
    int ratkaistu1;
    int ratkaistu2;
    // Counts the solved gaps only while one is still open. With both solved it is -1, not 2, as in
    // the row that types heiße and wohne before one Enter.
    int ratkaistuja; // Aukkoja_ratkaistu
    int väärät;      // wrong answers scored
    int viestejä;    // message boxes
    // The gap active after the last action. Solving gap 1 moves on to 2, and solving gap 2 first
    // goes back to the open gap 1.
    int aktiivinen;
};

// An untouched gap is seven characters: two bounding ones and five fillers. A typed letter uses up
// a filler, so "_ç_____" is still seven long, but a deletion does not give one back: "ab" and
// Backspace leave "_a____", six. Six letters outgrow the fillers and make "_heisse_", eight. A
// solved gap keeps only its answer.
const Tapaus tapaukset[] = {
    {"right answer solves the gap and moves on", "k1 t:heiße ent", "heiße", "_______", -1, 0, 1, 0,
     0, 2},
    {"blanks around and inside are no fault", "k1 t:~~heiße~ ent", "heiße", "_______", -1, 0, 1, 0,
     0, 2},
    {"a wrong letter is scored and shown marked", "k1 t:heise ent", "_heise _", "_______", 0, 0, 0,
     1, 0, 1},
    {"right in principle only tells so", "k1 t:heisse ent", "_heisse_", "_______", 0, 0, 0, 0, 1,
     1},
    {"Enter in a gap never edited does nothing", "k1 ent", "_______", "_______", 0, 0, 0, 0, 0, 1},
    {"Enter checks every gap edited since its check", "k1 t:heiße k2 t:wohne ent", "heiße", "wohne",
     -1, -1, -1, 0, 0, 1},
    {"an accepted alternative solves the gap", "k2 t:lebe ent", "_______", "lebe", 0, -1, 1, 0, 0,
     1},
    {"Ctrl+S types ß", "k1 t:hei ctrl+s t:e ent", "heiße", "_______", -1, 0, 1, 0, 0, 2},
    {"Ctrl+C types ç, Ctrl+V and Alt+K nothing", "k1 ctrl+c ctrl+v alt+k", "_ç_____", "_______", 0,
     0, 0, 0, 0, 1},
    {"Shift+K types a capital K", "k1 shift+k", "_K_____", "_______", 0, 0, 0, 0, 0, 1},
    {"Backspace at the inside start removes nothing", "k1 bs bs", "_______", "_______", 0, 0, 0, 0,
     0, 1},
    {"Backspace removes the letter before the caret", "k1 t:ab bs", "_a____", "_______", 0, 0, 0, 0,
     0, 1},
    {"Delete at the inside end removes nothing", "k1 end del del", "_______", "_______", 0, 0, 0, 0,
     0, 1},
    {"Delete removes the letter after the caret", "k1 t:ab home del", "_b____", "_______", 0, 0, 0,
     0, 0, 1},
    {"Tab goes to the next open gap, Shift+Tab back", "k1 tab t:wohne stab t:heiße ent", "heiße",
     "wohne", -1, -1, -1, 0, 0, 2},
    {"a key outside every gap is typed into the active gap", "t:x t:h", "_xh____", "_______", 0, 0,
     0, 0, 0, 1},
    {"a solved gap takes no more keys", "k1 t:heiße ent k1 t:x bs", "heiße", "_______", -1, 0, 1, 0,
     0, 1},
};

TEST_F(Nappaimet, KeySequencesGiveTextStateAndEvents) {
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        uusi_tapaus();
        // The collected boxes would otherwise add up over the rows, while viestejä is the number
        // for one row.
        viestit.shown.clear();
        aja(QString::fromUtf8(t.toimet));
        EXPECT_EQ(aukko(1), QString::fromUtf8(t.aukko1));
        EXPECT_EQ(aukko(2), QString::fromUtf8(t.aukko2));
        EXPECT_EQ(malli().Aukkokentät[1].Ratkaistu, t.ratkaistu1);
        EXPECT_EQ(malli().Aukkokentät[2].Ratkaistu, t.ratkaistu2);
        EXPECT_EQ(malli().Aukkoja_ratkaistu, t.ratkaistuja);
        // Entry 0 is not one of the gaps' own entries; the last test reads those at 1 and 2.
        EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[0].Väärät_vastaukset, t.väärät);
        EXPECT_EQ(int(viestit.shown.size()), t.viestejä);
        EXPECT_EQ(malli().AktiivinenAukko, t.aktiivinen);
        // No re-entry flag is left set.
        EXPECT_FALSE(malli().Ohjelmallinen_muutos.päällä());
        EXPECT_FALSE(malli().Muutoksen_esto.päällä());
        EXPECT_FALSE(malli().Kenttiä_päivitetään.päällä());
        EXPECT_FALSE(malli().Kuvaa_lisätään.päällä());
        EXPECT_FALSE(malli().Näppäin_käsittelyssä.päällä());
        // The bounding characters of every open gap stay.
        for (int k : {1, 2}) {
            // A solved gap has lost its bounding characters ("heiße"), so the check holds for open
            // gaps only.
            if (malli().Aukkokentät[std::size_t(k)].Ratkaistu) continue;
            EXPECT_TRUE(aukko(k).startsWith(u'_') && aukko(k).endsWith(u'_'))
                << aukko(k).toStdString();
        }
    }
}

TEST(Lippuvahti, AFlagFallsBackAlsoWhenTheWorkFails) {
    Lippu lippu;
    try {
        Lippuvahti vahti(lippu);
        EXPECT_TRUE(lippu.päällä());
        throw std::runtime_error("step failed");
    } catch (const std::runtime_error&) {
    }
    // Unwinding destroys vahti before the handler is entered, so the flag is already down here.
    EXPECT_FALSE(lippu.päällä());
}

TEST(Lippuvahti, AnInnerGuardEndsTheFlagOrGivesItsValueBack) {
    // A guard ends the flag even inside another one; one made with
    // Ennallaan leaves the outer one's value standing.
    Lippu lippu;
    {
        Lippuvahti ulompi(lippu);
        { Lippuvahti sisempi(lippu, Lippuvahti::Ennallaan); }
        // The inner guard found the flag up and put that value back.
        EXPECT_TRUE(lippu.päällä());
        { Lippuvahti sisempi(lippu); }
        // The plain inner guard has dropped the flag although ulompi is still in scope: guards are
        // not counted. Work nested in a guarded step needs Ennallaan if the rest of that step
        // relies on the flag.
        EXPECT_FALSE(lippu.päällä());
    }
    { Lippuvahti yksin(lippu, Lippuvahti::Ennallaan); }
    EXPECT_FALSE(lippu.päällä());
}

TEST_F(Nappaimet, CaretStaysInsideTheActiveGap) {
    FakeIkkuna& w = *ikkuna;
    auto& d = w.teksti.doc;
    w.napsauta(sisä_alku(1));
    EXPECT_EQ(w.teksti.muokkaus, 0); // editable inside an open gap
    // TXa_KeyDown swallows a key by setting it to 0 through its argument, hence variables instead
    // of constants. The caret is at the inside start, where Left would leave the gap.
    int vasen = platform::vkLeft, ylös = platform::vkUp, vaihto = 0;
    malli().TXa_KeyDown(vasen, vaihto);
    malli().TXa_KeyDown(ylös, vaihto);
    EXPECT_EQ(vasen, 0);
    EXPECT_EQ(ylös, 0);
    // A caret put after a gap's last character goes before it.
    d.setSelStart(malli().Aukkokentät[1].Aukon_loppu);
    // Aukon_loppu is the place just after the closing bounding character. For a gap from 10 to 17
    // the caret may stand from 11 to 16, so 17 becomes 16.
    EXPECT_EQ(d.selStart(), malli().Aukkokentät[1].Aukon_loppu - 1);
    // A selection from inside the gap past its end is cut at the inside end.
    d.select(sisä_alku(1), 20);
    // With the same numbers, 20 characters from 11 would reach 31; the selection is cut to end at
    // 16.
    EXPECT_EQ(d.selStart() + d.selLength(), malli().Aukkokentät[1].Aukon_loppu - 1);
    // Outside every gap without a selection the text is read-only.
    d.setSelStart(1);
    EXPECT_EQ(w.teksti.muokkaus, 2);
}

TEST_F(Nappaimet, TheDisplayFollowsTypingOnceItPauses) {
    // The window's timers work from the load on, whatever ran before.
    malli().Aukkoajastimet.Timer1.Tick = nullptr;
    // Loading again must put back the Tick handler removed above; without it the display count
    // below would not rise.
    kirjoita_harjoitus(1, yksi_lause());
    ASSERT_TRUE(avaa(6, 1, 1));
    aika.advance(100); // the tick the first activation starts
    // Taken after the activation's own tick, so that only the display caused by typing is counted.
    const int ennen = ikkuna->lappujen_näyttöjä;
    aja(QStringLiteral("k1 t:he"));
    // aja does not move the clock, so the pause runs from the last key: nothing at 1499 ms, one
    // display at 1500.
    aika.advance(1499);
    EXPECT_EQ(ikkuna->lappujen_näyttöjä, ennen);
    aika.advance(1);
    EXPECT_EQ(ikkuna->lappujen_näyttöjä, ennen + 1);
}

TEST_F(Nappaimet, SolvingPlaysTheAnswerThenSchedulesItsContext) {
    aja(QStringLiteral("k1 t:heiße ent"));
    // The sentence around the gap is its context: it waits for the answer's sound.
    EXPECT_TRUE(malli().Aukkoajastimet.TimerAukkoBgTauko.Enabled());
    EXPECT_EQ(malli().Aukkoajastimet.TimerAukkoBgTauko.Tag, QStringLiteral("001001001"));
    // The wait ends within these five milliseconds, and the tag, filled while the context was
    // pending, is emptied with it.
    aika.advance(5);
    EXPECT_FALSE(malli().Aukkoajastimet.TimerAukkoBgTauko.Enabled());
    EXPECT_TRUE(malli().Aukkoajastimet.TimerAukkoBgTauko.Tag.isEmpty());
}

TEST_F(Nappaimet, TheLastGapEndsTheExerciseOnce) {
    struct Vaiheet : media::Ajastinvaiheet {
        void Näytä_loppupalaute() override { ++palautteita; }
        void Osuma_päättynyt() override {}
        void Palauta_äänityspainike() override {}
        int palautteita = 0;
    } vaiheet;
    // Declared after vaiheet, so it is destroyed first and the installed object outlives its
    // installation.
    testing_support::Installed<media::Ajastinvaiheet> asennettu(
        media::Median_tila().Ajastimien_vaiheet, vaiheet);
    const int& palautteita = vaiheet.palautteita;
    // No click is needed before wohne, because solving gap 1 has made gap 2 active.
    aja(QStringLiteral("k1 t:heiße ent t:wohne ent"));
    EXPECT_EQ(malli().Aukkoja_ratkaistu, -1);
    EXPECT_TRUE(media::Median_tila().Nappikuvat_äänet.Lopetuskello.Enabled());
    // More Enters after the end, while the closing clock runs, must not bring a second feedback.
    aja(QStringLiteral("ent ent"));
    aika.advance(2999);
    EXPECT_EQ(palautteita, 0);
    aika.advance(1);
    EXPECT_EQ(palautteita, 1);
    // Ten more seconds show that the clock fires once and does not repeat.
    aika.advance(10000);
    EXPECT_EQ(palautteita, 1);
    // Two gaps of 50 points, both right at the first try.
    EXPECT_FLOAT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[1].Saadut_pisteet, 50.0f);
    EXPECT_FLOAT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[2].Saadut_pisteet, 50.0f);
}

} // namespace
} // namespace gapfill_tests
