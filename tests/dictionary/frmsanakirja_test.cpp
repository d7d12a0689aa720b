// The dictionary window offscreen: opened through the modal protocol, it
// shows the model's sides and entry text, takes the learner's typing, keys
// and clicks, and plays through the sound service.
#include "dictionary/sanakirjan_avaus.h"
#include "dictionary/sanastotiedostot.h"
#include "dictionary/sanastotila.h"
#include "dictionary/ui/frmsanakirja.h"
#include "dictionary/ui/sanakirjan_avaaminen.h"
#include "exercise/harjoitustila.h"
#include "exercise/modaalisuus.h"
#include "exercise/ui/ikkunatila.h"
#include "exercise/ui/modaalinen.h"
#include "exercise/ui/tyokaluvihjeet.h"
#include "fake_contracts.h"
#include "fake_sound.h"
#include "media/aani.h"
#include "media/ikkunan_kehys.h"
#include "media/mediatila.h"
#include "modaaliajuri.h"
#include "platform/caps_lock.h"
#include "platform/keys.h"
#include "platform/kuvakontrollit.h"
#include "platform/richtext_view.h"
#include "platform/twips.h"
#include "sanastokiinnitys.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"
#include "startup/viestit.h"
#include "testing.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <map>
#include <memory>

#include <gtest/gtest.h>

using namespace dictionary;
using namespace sanastokiinnitys;

namespace {

// Pixels times this factor give twips, so a control's place can be compared with a layout number
// kept in twips.
constexpr int twips = platform::kTwipsPerPixel;

// The vocabulary behind the window tests, in alphabetical order with an umlaut filed beside its
// plain letter. Expectations depend on its details: the third value comes back as the clip number
// ("12" of Bach is heard as "12/1", "35" of Zug as "35/1"), the two Bank entries are the homonyms,
// and Bücher is the inflected form that leads to Buch. A new word starting with "ba" or falling
// before Buch would change the rows the typing test expects.
std::vector<Sanastotietue> sanat() {
    // Garçon and Straße are here for the replacement letters: a typed ç or ß stays in the box only
    // if some word goes on with it.
    return {
        hs("Abend", "ilta", "2", "der, -s, -e"),
        hs("Apfel", "omena", "4", "der, -s, Äpfel"),
        muoto("Äpfel", "Apfel", "omenat", "5"),
        hs("Bach", "puro", "12", "der, -(e)s, Bäche"),
        hs("Ball", "pallo", "13", "der, -(e)s, Bälle"),
        hs("Bank", "pankki", "14", "die, -, -en", "rahalaitos"),
        hs("Bank", "penkki", "15", "die, -, Bänke", "istuin"),
        hs("Baum", "puu", "17", "der, -(e)s, Bäume"),
        hs("Buch", "kirja", "27", "das, -(e)s, Bücher"),
        muoto("Bücher", "Buch", "kirjat", "28", true),
        hs("Garçon", "tarjoilija", "40", "der, -s, -s"),
        hs("gehen", "mennä", "29", "geht, ging, ist gegangen"),
        muoto("ging", "gehen", "meni", "30"),
        hs("Katze", "kissa", "31", "die, -, -n"),
        hs("Straße", "katu", "34", "die, -, -n"),
        hs("Zug", "juna", "35", "der, -(e)s, Züge"),
    };
}

// The strip's pieces in plain colours.
media::Kehyskuvat kehyskuvat() {
    // The mask has the same size as the icon picture it belongs to. Plain fills are enough, since
    // the tests ask whether a button's painted area is empty and not what it looks like.
    media::Kehyskuvat k;
    k.Palkki = QImage(278, 53, QImage::Format_RGB32);
    k.Palkki.fill(QColor(90, 90, 140));
    k.Ikonit = QImage(656, 41, QImage::Format_RGB32);
    k.Ikonit.fill(Qt::white);
    k.Ikonimaski = QImage(656, 41, QImage::Format_RGB32);
    k.Ikonimaski.fill(Qt::black);
    return k;
}

// Hands out a reference to its own member, so this object has to outlive the window that paints
// from it.
class Kehys : public media::Kehyskuvien_lähde {
  public:
    const media::Kehyskuvat& Anna_kehyskuvat() override { return kuvat; }
    media::Kehyskuvat kuvat = kehyskuvat();
};

// Keeps the tooltips in a map instead of showing them. Adding a tool and changing its text write
// the same entry, so the latest text wins, and a control that was not added reads as an empty
// text. The widget pointer serves as a key and is not followed.
class Vihje : public exercise::ui::Työkaluvihje {
  public:
    bool Create(QWidget*) override { return true; }
    void setMaxTipWidth(std::int16_t) override {}
    void setDelayTime(std::int32_t, std::int32_t) override {}
    bool AddTool(QWidget* k, const QString& t) override {
        tekstit[k] = t;
        return true;
    }
    QString ToolText(QWidget* k) const override {
        // A lookup by find leaves the map as it was; indexing would add an empty entry and could
        // not be used in a const method.
        const auto i = tekstit.find(k);
        return i == tekstit.end() ? QString() : i->second;
    }
    void setToolText(QWidget* k, const QString& t) override { tekstit[k] = t; }
    std::map<QWidget*, QString> tekstit;
};

// Writes down the bar's calls in order, so a test can check both which state was asked for and
// that a repaint followed it. The flag `harjoitus` plays the part of a running exercise and
// decides which state the bar should get back when the dictionary closes.
class Palkki : public exercise::Modaalipalkki {
  public:
    void Tyhjä() override { kutsut << "Tyhjä"; }
    void Harjoitus() override { kutsut << "Harjoitus"; }
    void Päävalikko() override { kutsut << "Päävalikko"; }
    void Piirrä() override { kutsut << "Piirrä"; }
    bool Harjoitus_käynnissä() const override { return harjoitus; }
    QStringList kutsut;
    bool harjoitus = false;
};

// Stands for the window in front, which the dictionary locks. The fixture puts a button in it and
// reads the lock from the button's enabled state.
class Lomake : public exercise::ui::Etuikkuna {
  public:
    QWidget* Anna_palkkilomake() override { return &ikkuna; }
    QWidget ikkuna;
};

// Records sound requests as text instead of playing: a stop is "stop", and a clip is its number
// and flag, so clip 12 with flag 1 becomes "12/1". One list for both keeps their order visible.
class Äänet : public Sanakirjan_äänipalvelu {
  public:
    void Lopeta_äänet() override { tapahtumat << "stop"; }
    void Soita_leike(std::int16_t n, std::int32_t lippu) override {
        tapahtumat << QStringLiteral("%1/%2").arg(n).arg(lippu);
    }
    QStringList tapahtumat;
};

// Opens real dictionary windows over test doubles. A test hands `avaa` a script, the modal driver
// runs it while the window is shown, and checks after `avaa` see the state once the window is
// closed. The vocabulary, settings and messages are program-wide state, so `SetUp` writes them
// anew for each test.
class Sanakirjan_ikkuna : public ::testing::Test {
  public:
    void SetUp() override {
        Sanaston_tila().Vieras_sanasto = v.tiedot.sanasto;
        Sanaston_tila().Sanastoindeksi = v.tiedot.indeksi;
        Sanaston_tila().Aakkostustaulu = v.taulu;
        // The upper limit is the last index and not the count, held in 16 bits.
        Sanaston_tila().Sanaston_yläraja =
            static_cast<std::int16_t>(Sanaston_tila().Vieras_sanasto.size() - 1);
        auto& a = startup::Konteksti().Ohjelma_asetukset;
        a.Kieli = QStringLiteral("saksa");
        a.Kielikoodi = QStringLiteral("GER");
        startup::Konteksti().Käyttäjäasetukset.Äänet_käytössä = 1;
        // The list outlives a single test. Without the clearing, the new messages would be
        // appended after the old ones and the indexes below would no longer hold.
        startup::Konteksti().Ääniviestit.clear();
        // Each message carries its own index, so a tooltip reading "viesti 224" proves that
        // message 224 was picked. Those outside 221 to 226 are empty, and a wrong index there
        // shows up as a missing text.
        for (int i = 0; i < 230; ++i)
            startup::Konteksti().Ääniviestit
                << (i >= 221 && i <= 226 ? QStringLiteral("viesti %1").arg(i) : QString());
        // The window is shown and the test's script runs in it instead of
        // an event loop.
        ajuri.onShow = [this](QWidget& w) {
            // Read before the script runs, while the dictionary is certainly still open. A missing
            // button counts as locked.
            lukittu = !lomake_nappi || !lomake_nappi->isEnabled();
            // The cast is unchecked: the driver must be shown no window but the dictionary in
            // these tests.
            if (skripti) skripti(static_cast<ui::FrmSanakirja&>(w));
            // No event loop runs here, so a window closed with a deferred deletion would linger.
            // Delivering those events by hand destroys it before the driver goes on.
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        ui::Aseta_sanakirjan_äänet(&äänet);
        // The front form owns the button as its child, so it is freed with the form.
        lomake_nappi = new QPushButton(&lomake.ikkuna);
    }

    // Opens the dictionary with the hints given and runs the script while it is open.
    void avaa(const QString& sana, int puoli, std::function<void(ui::FrmSanakirja&)> skripti,
              const QString& vihjeteksti = QString(), const QString& vihjesana = QString()) {
        // The parameter hides the member of the same name, hence `this->`. The script stays stored
        // after the window closes and would run again in a window opened by another route, unless
        // the test clears it.
        this->skripti = std::move(skripti);
        ui::Avaa_sanakirja(Sanakirjan_avaus_sanalle(sana, puoli, 0, vihjeteksti, vihjesana));
    }
    // The row texts from top to bottom. Callers take rows with `value(0)` or `mid`, so a list that
    // is too short fails a comparison instead of reading past its end.
    static QStringList rivit(const QListWidget* l) {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            r << l->item(i)->text();
        return r;
    }
    // A white background marks the box of the active side; the other side's box has another
    // colour.
    static bool valkoinen(const QLineEdit* r) {
        return r->palette().color(QPalette::Base) == QColor(255, 255, 255);
    }
    // Types as the learner does, letter by letter (umlauts too).
    static void kirjoita(QWidget* ruutu, const QString& teksti) {
        // The events go straight to the box, whether or not it has the focus, and each is handled
        // before the next is sent. The search therefore sees every step: "ban" arrives as "b",
        // "ba" and "ban".
        for (const QChar c : teksti) {
            // Qt's key codes for Latin-1 letters equal the capital's character code, so "ä" (0xE4)
            // is sent as key 0xC4 while the event's text stays the small letter. A character that
            // is no letter keeps its own code.
            const int näppäin = c.isLetter() ? c.toUpper().unicode() : c.unicode();
            QKeyEvent alas(QEvent::KeyPress, näppäin, Qt::NoModifier, QString(c));
            QApplication::sendEvent(ruutu, &alas);
            QKeyEvent ylös(QEvent::KeyRelease, näppäin, Qt::NoModifier, QString(c));
            QApplication::sendEvent(ruutu, &ylös);
        }
    }

    // No window package here: its picture is reported missing.
    testing_support::FakeMessages viestit;
    // Timers move only when a test advances this clock, so the delay of the entry text can be
    // checked to the millisecond without waiting.
    testing_support::VirtualTime aika;
    const Testisanasto v{sanat()};
    Kehys kehys;
    Vihje vihje;
    Palkki palkki;
    Lomake lomake;
    // The installations are declared after the objects they refer to. Members are destroyed in
    // reverse order, so each installation ends while its object still exists; moving one above its
    // object would break that.
    testing_support::Installed<media::Kehyskuvien_lähde> kehys_asennettu{
        media::Median_tila().Kehyskuvien_liitäntä, kehys};
    testing_support::Installed<exercise::ui::Työkaluvihje> vihje_asennettu{
        exercise::ui::Harjoitusikkunoiden_tila().Työkaluvihjeen_liitäntä, vihje};
    testing_support::Installed<exercise::Modaalipalkki> palkki_asennettu{
        exercise::Harjoitusten_tila().Modaalipalkin_liitäntä, palkki};
    testing_support::Installed<exercise::ui::Etuikkuna> lomake_asennettu{
        exercise::ui::Harjoitusikkunoiden_tila().Etuikkunan_liitäntä, lomake};
    testing_support::FakeModalDriver ajuri{{.show = true, .activate = true}};
    bool lukittu = false; // the window in front was locked while the window was shown
    QPushButton* lomake_nappi = nullptr;
    std::function<void(ui::FrmSanakirja&)> skripti;
    Äänet äänet;
    // Caps Lock as the test sets it, independent of the keyboard of the machine that runs the
    // tests.
    platform::FixedCapsLock lukot;
};

TEST_F(Sanakirjan_ikkuna, FromTheMainMenuItOpensEmptyOnTheForeignSideAndRestoresTheMenu) {
    // Set inside the script and checked at the end; if the window were never shown, the
    // expectations in the script would be skipped and the test would pass without them.
    bool katsottu = false;
    avaa(QString(), 2, [&](ui::FrmSanakirja& w) {
        katsottu = true;
        EXPECT_EQ(w.windowTitle(), QStringLiteral("suomi - saksa / saksa - suomi   sanakirja"));
        EXPECT_EQ(w.focusWidget(), w.Englantilainen_teksti);
        EXPECT_TRUE(valkoinen(w.Englantilainen_teksti));
        EXPECT_FALSE(valkoinen(w.Suomalainen_teksti));
        EXPECT_TRUE(w.Englantilainen_teksti->text().isEmpty());
        EXPECT_EQ(w.Lista_englanti->count(), 0);
        EXPECT_EQ(w.Lista_suomi->count(), 0);
        // The open flag is -1 for true and 0 for false. It is what keeps a second modal screen
        // from opening.
        EXPECT_EQ(exercise::Harjoitusten_tila().Modaalinäyttö_auki, -1);
        // The German edition: no picture panel, the foreign side widened over it.
        EXPECT_FALSE(w.Picture1->isVisible());
        EXPECT_EQ(w.Englantilainen_teksti->x() * twips, 3945);
        EXPECT_EQ(w.Vihje(w.im_poistu), QStringLiteral("viesti 221"));
        EXPECT_EQ(w.Vihje(w.Englantilainen_teksti), QStringLiteral("viesti 226"));
    });
    EXPECT_TRUE(katsottu);
    EXPECT_TRUE(lukittu) << "the window in front is locked while the dictionary is open";
    EXPECT_TRUE(lomake_nappi->isEnabled());
    EXPECT_EQ(exercise::Harjoitusten_tila().Modaalinäyttö_auki, 0);
    // The first pair belongs to the opening, which empties the bar, and the second to the closing,
    // which brings the main menu back because no exercise is running. Each change is followed by a
    // repaint.
    EXPECT_EQ(palkki.kutsut, (QStringList{"Tyhjä", "Piirrä", "Päävalikko", "Piirrä"}));
    EXPECT_TRUE(ui::Avoin_sanakirja().isNull());
}

TEST_F(Sanakirjan_ikkuna, WhileAnotherModalScreenIsOpenNothingOpens) {
    // The flag is set by hand, as if another screen had opened. The refusal has to come before
    // anything is touched: no window is shown and the bar gets no call.
    exercise::Harjoitusten_tila().Modaalinäyttö_auki = -1;
    ui::Avaa_sanakirja(
        Sanakirjan_avaus_sanalle(QStringLiteral("Bank"), 1, 7, QStringLiteral("penkki")));
    EXPECT_EQ(ajuri.count(), 0);
    EXPECT_TRUE(palkki.kutsut.isEmpty());
    EXPECT_TRUE(ui::Avoin_sanakirja().isNull());
    // The flag is shared with later tests, and left at -1 it would stop them from opening a
    // window.
    exercise::Harjoitusten_tila().Modaalinäyttö_auki = 0;
}

// The opening the window is given: word, side or entry position, and hints,
// with a side outside 16 bits taken for no side.
TEST(Sanakirjan_avaus, AnOpeningKeepsWhatTheCallerGave) {
    // The side comes in as 32 bits and is kept as 16. Plain narrowing would turn 70000 into 4464
    // and -70000 into -4464, both of them wrong sides, so the two large cases expect 0.
    struct Tapaus {
        std::int32_t puoli;
        std::int16_t odotettu;
    } tapaukset[] = {{1, 1}, {2, 2}, {0, 0}, {70000, 0}, {-70000, 0}};
    for (const Tapaus& t : tapaukset) {
        const Sanakirjan_avaus a = Sanakirjan_avaus_sanalle(
            QStringLiteral("Bank"), t.puoli, 7, QStringLiteral("penkki"), QStringLiteral("Bank"));
        EXPECT_EQ(a.Sanakirjan_hakusana, QStringLiteral("Bank"));
        EXPECT_EQ(a.Sanakirjan_aloituspuoli, t.odotettu) << t.puoli;
        EXPECT_EQ(a.Sanakirjan_sananumero, 7);
        EXPECT_EQ(a.Sanakirjan_vihjeteksti, QStringLiteral("penkki"));
        EXPECT_EQ(a.Sanakirjan_vihjesana, QStringLiteral("Bank"));
        // The search counter is not the caller's to give: it starts from zero in every opening.
        EXPECT_EQ(a.Sanakirjan_hakulaskuri, 0);
    }
}

TEST_F(Sanakirjan_ikkuna, TheContractOpensTheSameWindow) {
    // With an exercise running, closing must restore the exercise bar and not the main menu's.
    palkki.harjoitus = true;
    avaa(QStringLiteral("Zug"), 2, [](ui::FrmSanakirja& w) {
        EXPECT_EQ(rivit(w.Lista_englanti).value(0), QStringLiteral("Zug, der, -(e)s, Züge"));
    });
    // The next opening does not go through `avaa`, so the stored script would otherwise run in it
    // too.
    skripti = nullptr;
    Sanaston_tila().Sanakirjaikkuna->Avaa_sanakirja(QStringLiteral("Zug"), 2, 0);
    EXPECT_EQ(ajuri.count(), 2);
    // Two openings make eight calls. Skipping the first two leaves the closing of the first
    // window, then the opening and closing of the second, which shows that the contract takes the
    // same steps as the direct call.
    EXPECT_EQ(palkki.kutsut.mid(2),
              (QStringList{"Harjoitus", "Piirrä", "Tyhjä", "Piirrä", "Harjoitus", "Piirrä"}));
}

TEST_F(Sanakirjan_ikkuna, AnExerciseHintSteersTheOpeningToTheHomonymMeant) {
    // "Bänke" is no word of the vocabulary: the hints stay for the search.
    avaa(
        QStringLiteral("Bänke"), 2,
        [](ui::FrmSanakirja& w) {
            // "Bänke" finds nothing and loses its last letter; "Bänk" then matches Bank, so ä is
            // compared as a here, while the box keeps the letters as they were given.
            EXPECT_EQ(w.Englantilainen_teksti->text(), QStringLiteral("Bänk"))
                << "the opening word is shortened until it matches";
            // Checked with ASSERT because with no row selected the current item is null and the
            // next line would follow it.
            ASSERT_GE(w.Lista_englanti->currentRow(), 0);
            EXPECT_EQ(w.Lista_englanti->currentItem()->text(),
                      QStringLiteral("Bank, die, -, Bänke"));
            // Without the hints the search would stop at the first Bank, "pankki". The hint text
            // "penkki" moves the choice to the second one.
            EXPECT_EQ(rivit(w.Lista_suomi), QStringList{"penkki"});
        },
        QStringLiteral("penkki"), QStringLiteral("Bank"));
    avaa(
        QStringLiteral("bank"), 2,
        [](ui::FrmSanakirja& w) {
            EXPECT_EQ(rivit(w.Lista_suomi), QStringList{"pankki"})
                << "a word the vocabulary has drops the hints: the first homonym";
            EXPECT_TRUE(w.Malli().tila().Avaus.Sanakirjan_vihjeteksti.isEmpty());
        },
        QStringLiteral("penkki"));
    // A later opening without hints has none, whatever an earlier one had.
    avaa(QStringLiteral("Bänke"), 2, [](ui::FrmSanakirja& w) {
        EXPECT_TRUE(w.Malli().tila().Avaus.Sanakirjan_vihjeteksti.isEmpty());
        EXPECT_TRUE(w.Malli().tila().Avaus.Sanakirjan_vihjesana.isEmpty());
    });
}

TEST_F(Sanakirjan_ikkuna, TypingSearchesAndARefusedLetterIsTakenBack) {
    avaa(QString(), 2, [&](ui::FrmSanakirja& w) {
        // Two letters match four entries, and the list still runs on to Buch, which does not begin
        // with them. The row after "Bank, die, -, -en" is Baum, so the second Bank gets no row of
        // its own.
        kirjoita(w.Englantilainen_teksti, QStringLiteral("ba"));
        // The list goes on from the first match, one row for the homonyms.
        EXPECT_EQ(
            rivit(w.Lista_englanti).mid(0, 5),
            (QStringList{"Bach, der, -(e)s, Bäche", "Ball, der, -(e)s, Bälle", "Bank, die, -, -en",
                         "Baum, der, -(e)s, Bäume", "Buch, das, -(e)s, Bücher"}));
        EXPECT_EQ(w.Lista_englanti->currentRow(), 0);
        EXPECT_EQ(rivit(w.Lista_suomi), QStringList{"puro"});
        // The entry text comes 100 ms after the selection settles.
        EXPECT_TRUE(w.SKinfo->document().text().isEmpty());
        // One millisecond short of the delay and then the last one: together they pin the limit at
        // exactly 100 ms.
        aika.advance(99);
        EXPECT_TRUE(w.SKinfo->document().text().isEmpty());
        aika.advance(1);
        EXPECT_EQ(w.SKinfo->document().text(),
                  QStringLiteral("Sana: Bach = puro Taivutus: der, -(e)s, Bäche"));
        // No word begins with "bax". The box must return to "ba" with the cursor at its end, or
        // the "n" typed next would land in the wrong place.
        kirjoita(w.Englantilainen_teksti, QStringLiteral("x"));
        EXPECT_EQ(w.Englantilainen_teksti->text(), QStringLiteral("ba"));
        EXPECT_EQ(w.Englantilainen_teksti->cursorPosition(), 2);
        kirjoita(w.Englantilainen_teksti, QStringLiteral("n"));
        EXPECT_EQ(w.Englantilainen_teksti->text(), QStringLiteral("ban"));
        EXPECT_EQ(rivit(w.Lista_suomi), QStringList{"pankki"});
    });
}

TEST_F(Sanakirjan_ikkuna, ReplacementLettersFollowCapsLockAndShift) {
    // Shift and Caps Lock cancel each other: either one alone gives Ç, both or neither give ç. The
    // ß rows expect the same small letter with both and with neither. "garÇ" is kept although the
    // word is written Garçon, so the search ignores case.
    struct Tapaus {
        const char* alku;
        Qt::Key näppäin;
        Qt::KeyboardModifiers vaihto;
        bool caps;
        QString odotus;
    } tapaukset[] = {
        {"stra", Qt::Key_S, Qt::ControlModifier, false, QStringLiteral("straß")},
        {"stra", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, true, QStringLiteral("straß")},
        {"gar", Qt::Key_C, Qt::ControlModifier, false, QStringLiteral("garç")},
        {"gar", Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, false, QStringLiteral("garÇ")},
        {"gar", Qt::Key_C, Qt::ControlModifier, true, QStringLiteral("garÇ")},
        {"gar", Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, true, QStringLiteral("garç")},
        // No word goes on with œ: the letter is refused like any other.
        {"gar", Qt::Key_O, Qt::ControlModifier, false, QStringLiteral("gar")},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(std::string(t.alku) + " " + t.odotus.toStdString());
        lukot.on = t.caps;
        // A fresh window for each case, so no text or selection carries over from the one before.
        avaa(QString(), 2, [&](ui::FrmSanakirja& w) {
            kirjoita(w.Englantilainen_teksti, QString::fromLatin1(t.alku));
            QTest::keyClick(w.Englantilainen_teksti, t.näppäin, t.vaihto);
            EXPECT_EQ(w.Englantilainen_teksti->text(), t.odotus);
        });
    }
}

TEST_F(Sanakirjan_ikkuna, KeysOfTheWindow) {
    // One case of the key table. The steps run in order: `ennen` prepares the window, 100 ms pass
    // so that the entry text is written, `heti_ennen` makes a last change, the key is pressed, and
    // `tarkista` checks. A step left null is skipped.
    struct Tapaus {
        const char* nimi;
        std::function<void(ui::FrmSanakirja&)> ennen;
        // Right before the key, after the entry text was written.
        std::function<void(ui::FrmSanakirja&)> heti_ennen;
        Qt::Key näppäin;
        std::function<void(ui::FrmSanakirja&, Sanakirjan_ikkuna&)> tarkista;
    };
    // Moves the focus away from the search box, so that the key in the test reaches the entry text
    // first.
    auto tekstiin = [](ui::FrmSanakirja& w) {
        w.SKinfo->setFocus();
        EXPECT_EQ(w.focusWidget(), w.SKinfo);
    };
    auto ba = [](ui::FrmSanakirja& w) { kirjoita(w.Englantilainen_teksti, QStringLiteral("ba")); };
    const Tapaus tapaukset[] = {
        {"Down selects the next row", ba, nullptr, Qt::Key_Down,
         [](ui::FrmSanakirja& w, Sanakirjan_ikkuna&) {
             // "ba" starts on Bach, so one step down is Ball, and the Finnish list follows with
             // "pallo". The focus stays in the box and the learner can go on typing.
             EXPECT_EQ(w.Lista_englanti->currentRow(), 1);
             EXPECT_EQ(rivit(w.Lista_suomi), QStringList{"pallo"});
             EXPECT_EQ(w.focusWidget(), w.Englantilainen_teksti);
         }},
        {"Up on the first row of a list that starts with a match does nothing",
         [](ui::FrmSanakirja& w) { kirjoita(w.Englantilainen_teksti, QStringLiteral("a")); },
         nullptr, Qt::Key_Up,
         [](ui::FrmSanakirja& w, Sanakirjan_ikkuna&) {
             EXPECT_EQ(w.Lista_englanti->currentRow(), 0);
             EXPECT_EQ(rivit(w.Lista_englanti).value(0), QStringLiteral("Abend, der, -s, -e"));
         }},
        {"an arrow in the entry text only brings the focus back to the box", ba, tekstiin,
         Qt::Key_Down,
         [](ui::FrmSanakirja& w, Sanakirjan_ikkuna&) {
             EXPECT_EQ(w.focusWidget(), w.Englantilainen_teksti);
             // The row is still the first: this press is spent on the focus, and the selection
             // does not move.
             EXPECT_EQ(w.Lista_englanti->currentRow(), 0);
         }},
        {"F3 after an entry was shown makes the other side active and empty",
         [](ui::FrmSanakirja& w) { kirjoita(w.Englantilainen_teksti, QStringLiteral("ba")); },
         nullptr, Qt::Key_F3,
         [](ui::FrmSanakirja& w, Sanakirjan_ikkuna&) {
             EXPECT_EQ(w.focusWidget(), w.Suomalainen_teksti);
             EXPECT_TRUE(valkoinen(w.Suomalainen_teksti));
             EXPECT_FALSE(valkoinen(w.Englantilainen_teksti));
             EXPECT_EQ(w.Lista_englanti->count(), 0);
             EXPECT_TRUE(w.SKinfo->document().text().isEmpty());
         }},
        {"F5 on the foreign side plays the entry's word", ba, nullptr, Qt::Key_F5,
         [](ui::FrmSanakirja&, Sanakirjan_ikkuna& f) {
             EXPECT_EQ(f.äänet.tapahtumat, (QStringList{"stop", "12/1"}));
         }},
        {"F5 with empty lists plays nothing", nullptr, nullptr, Qt::Key_F5,
         [](ui::FrmSanakirja&, Sanakirjan_ikkuna& f) {
             EXPECT_TRUE(f.äänet.tapahtumat.isEmpty());
         }},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // The recorder is shared by all the cases, so a clip played in one would otherwise be
        // counted in the next.
        äänet.tapahtumat.clear();
        avaa(QString(), 2, [&](ui::FrmSanakirja& w) {
            if (t.ennen) t.ennen(w);
            aika.advance(100);
            if (t.heti_ennen) t.heti_ennen(w);
            // The key goes to whatever has the focus at that moment, as a real key press would,
            // and not always to the search box.
            QTest::keyClick(w.focusWidget(), t.näppäin);
            t.tarkista(w, *this);
        });
    }
}

TEST_F(Sanakirjan_ikkuna, EscAndTheExitButtonClose) {
    // Esc closes without stopping the sound.
    QPointer<ui::FrmSanakirja> ikkuna;
    avaa(QString(), 2, [&](ui::FrmSanakirja& w) {
        ikkuna = &w;
        QTest::keyClick(w.Englantilainen_teksti, Qt::Key_Escape);
        // The pointer turns null only when the window is really destroyed, so the deferred
        // deletion is delivered here. After this line `w` refers to a window that is gone and must
        // not be used.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(ikkuna.isNull());
    });
    EXPECT_TRUE(äänet.tapahtumat.isEmpty());

    avaa(QString(), 2, [&](ui::FrmSanakirja& w) {
        ikkuna = &w;
        // Released outside the button: the window stays.
        QTest::mousePress(w.im_poistu, Qt::LeftButton, {}, QPoint(5, 5));
        // The model holds 1 while the button is down and 0 once it is up.
        EXPECT_EQ(w.Malli().kehys().poistu, 1);
        // The release is sent to the button with a position outside it, as happens when the mouse
        // is dragged away with the button held. It must cancel the press and leave the window
        // open.
        QTest::mouseRelease(w.im_poistu, Qt::LeftButton, {}, QPoint(200, 5));
        EXPECT_EQ(w.Malli().kehys().poistu, 0);
        EXPECT_FALSE(w.Malli().tila().Suljettu);
        QTest::mousePress(w.im_poistu, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(w.im_poistu, Qt::LeftButton, {}, QPoint(5, 5));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(ikkuna.isNull());
    });
    // The list was not cleared after the first part, so the single "stop" comes from the exit
    // button alone.
    EXPECT_EQ(äänet.tapahtumat, QStringList{"stop"});
}

TEST_F(Sanakirjan_ikkuna, TheBaseFormLinkLeadsToTheBaseAndTheBackButtonReturnsOnce) {
    avaa(QString(), 2, [&](ui::FrmSanakirja& w) {
        kirjoita(w.Englantilainen_teksti, QStringLiteral("bücher"));
        aika.advance(100);
        platform::RichDocument& d = w.SKinfo->document();
        // Stops the script when there is no link, since taking the first of an empty list is
        // undefined.
        ASSERT_EQ(d.fieldIds().size(), 1u);
        const int id = d.fieldIds().front();
        EXPECT_EQ(d.fieldText(id), QStringLiteral("Buch"));
        EXPECT_TRUE(w.Kehys().Palaa.isEmpty());
        // The control raises the link's click with its data.
        w.SKinfo->events.linkClicked(d.fieldKind(id), d.fieldData(id));
        // Following the link changes the selection, and the entry text comes after the usual
        // delay. Reading the document sooner would still give the old entry.
        aika.advance(100);
        EXPECT_EQ(w.Lista_englanti->currentItem()->text(),
                  QStringLiteral("Buch, das, -(e)s, Bücher"));
        EXPECT_TRUE(d.text().startsWith(QStringLiteral("Sana: Buch = kirja")));
        EXPECT_FALSE(w.Kehys().Palaa.isEmpty()) << "the back button is painted";
        QTest::mousePress(w.IM_PALAA, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(w.Malli().kehys().palaa, 1);
        QTest::mouseRelease(w.IM_PALAA, Qt::LeftButton, {}, QPoint(5, 5));
        aika.advance(100);
        // Going back uses the button up: its painted area is empty again and the entry is the
        // inflected form the learner came from.
        EXPECT_TRUE(w.Kehys().Palaa.isEmpty());
        EXPECT_TRUE(w.SKinfo->document().text().startsWith(QStringLiteral("Sana: Bücher")))
            << w.SKinfo->document().text().toStdString();
        // A second press where the button was does nothing.
        const QString ennen = w.SKinfo->document().text();
        QTest::mouseClick(w.IM_PALAA, Qt::LeftButton, {}, QPoint(5, 5));
        aika.advance(100);
        EXPECT_EQ(w.SKinfo->document().text(), ennen);
        // The value stays at 2, the state without a button. A press in that place must not turn it
        // into the 1 of a pressed button.
        EXPECT_EQ(w.Malli().kehys().palaa, 2);
    });
}

TEST_F(Sanakirjan_ikkuna, TheSoundButtonPlaysOnlyWhenReleasedOverIt) {
    avaa(QString(), 2, [&](ui::FrmSanakirja& w) {
        // With both lists empty there is no entry to take a clip number from, so not even a "stop"
        // is recorded.
        QTest::mouseClick(w.IM_SOITA, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_TRUE(äänet.tapahtumat.isEmpty()) << "both lists empty";
        kirjoita(w.Englantilainen_teksti, QStringLiteral("zug"));
        QTest::mousePress(w.IM_SOITA, Qt::LeftButton, {}, QPoint(5, 5));
        // Three pixels to the left of the button: the press began on it, but a release outside
        // does not count as a click.
        QTest::mouseRelease(w.IM_SOITA, Qt::LeftButton, {}, QPoint(-3, 5));
        EXPECT_TRUE(äänet.tapahtumat.isEmpty());
        QTest::mouseClick(w.IM_SOITA, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(äänet.tapahtumat, (QStringList{"stop", "35/1"}));
    });
}

TEST_F(Sanakirjan_ikkuna, WithSoundsOffTheSoundButtonIsGoneAndTheEntryTextStartsEarlier) {
    // Carried from the first window to the second, because the two layouts can be compared only by
    // opening the dictionary twice.
    int vasen_päällä = 0;
    avaa(QString(), 2, [&](ui::FrmSanakirja& w) {
        EXPECT_TRUE(w.IM_SOITA->isVisible());
        vasen_päällä = w.SKinfo->x();
    });
    // Changed between the openings. `SetUp` turns sounds on again for each test, so nothing needs
    // restoring here.
    startup::Konteksti().Käyttäjäasetukset.Äänet_käytössä = 0;
    avaa(QString(), 2, [&](ui::FrmSanakirja& w) {
        EXPECT_FALSE(w.IM_SOITA->isVisible());
        EXPECT_TRUE(w.Kehys().Kuuntele.isEmpty());
        // The entry text moves left by the width of one button, taken here from the close button.
        EXPECT_EQ(vasen_päällä - w.SKinfo->x(), w.Kehys().Sulje.width());
        kirjoita(w.Englantilainen_teksti, QStringLiteral("zug"));
        // An entry is selected, so neither the key nor the click is silent for lack of a word: the
        // setting alone must stop them.
        QTest::keyClick(w.Englantilainen_teksti, Qt::Key_F5);
        QTest::mouseClick(w.IM_SOITA, Qt::LeftButton, {}, QPoint(5, 5));
    });
    EXPECT_TRUE(äänet.tapahtumat.isEmpty());
}

TEST_F(Sanakirjan_ikkuna, WithoutAPlaybackDeviceTheSoundButtonStaysOff) {
    // Sounds are on, but the machine has no sound output.
    media::Median_tila().Äänilaitteet.Ei_toistolaitetta = -1;
    // The sound setting is still on, so the missing device alone must hide the button and silence
    // F5.
    avaa(QString(), 2, [&](ui::FrmSanakirja& w) {
        EXPECT_FALSE(w.IM_SOITA->isVisible());
        EXPECT_TRUE(w.Kehys().Kuuntele.isEmpty());
        kirjoita(w.Englantilainen_teksti, QStringLiteral("zug"));
        QTest::keyClick(w.Englantilainen_teksti, Qt::Key_F5);
    });
    // `SetUp` does not write this flag, so the test puts it back itself for the ones that follow.
    media::Median_tila().Äänilaitteet.Ei_toistolaitetta = 0;
    EXPECT_TRUE(äänet.tapahtumat.isEmpty());
}

TEST_F(Sanakirjan_ikkuna, TheEntryTextShowsTheBaseFormTooltipOnlyForAnEntryWithOne) {
    avaa(QString(), 2, [&](ui::FrmSanakirja& w) {
        kirjoita(w.Englantilainen_teksti, QStringLiteral("bücher"));
        aika.advance(100);
        EXPECT_EQ(w.Vihje(w.SKinfo), QStringLiteral("viesti 224"));
        // Six presses empty the box of "bücher". Without them the "z" would make "bücherz", which
        // no word begins with, and be refused.
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(w.Englantilainen_teksti, Qt::Key_Backspace);
        kirjoita(w.Englantilainen_teksti, QStringLiteral("zug"));
        aika.advance(100);
        // The tooltip has to be taken away when the entry changes; otherwise Zug, a base form
        // itself, would still offer the link's hint.
        EXPECT_EQ(w.Vihje(w.SKinfo), QString())
            << w.Englantilainen_teksti->text().toStdString() << " | "
            << w.SKinfo->document().text().toStdString();
        // Keys in the entry text do nothing there.
        const QString ennen = w.SKinfo->document().text();
        kirjoita(w.SKinfo, QStringLiteral("abc"));
        EXPECT_EQ(w.SKinfo->document().text(), ennen);
    });
}

} // namespace
