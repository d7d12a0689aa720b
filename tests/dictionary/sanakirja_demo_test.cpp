// The dictionary window on the demo course: the built vocabulary, the
// background of the window package, the frame of the bar skin and the
// entries' spoken words.
#include "common/demo_installation.h"
#include "common/fake_contracts.h"
#include "common/fake_sound.h"
#include "common/modaaliajuri.h"
#include "common/testing.h"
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
#include "media/aani.h"
#include "media/ajastimet.h"
#include "media/ikkunan_kehys.h"
#include "media/mediatila.h"
#include "media/muistikuva.h"
#include "media/ui/kuvapalvelu.h"
#include "ohjelma/kaynnistys.h"
#include "platform/paths.h"
#include "platform/richtext_view.h"
#include "platform/single_instance.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"
#include "startup/liitannat.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>
#include <memory>

#include <gtest/gtest.h>

using namespace dictionary;

// Its own names, apart from the files compiled with it.
namespace sanakirja_demo_testit {

namespace {

// Tooltip service kept in memory: it records the text given to each widget and shows nothing, so
// the window can set and read tips during a test. Width and delay settings are ignored.
class Vihje : public exercise::ui::Työkaluvihje {
  public:
    bool Create(QWidget*) override { return true; }
    void setMaxTipWidth(std::int16_t) override {}
    void setDelayTime(std::int32_t, std::int32_t) override {}
    // A second call for the same widget replaces its earlier text, just as setToolText does, and
    // success is reported in every case.
    bool AddTool(QWidget* k, const QString& t) override {
        tekstit[k] = t;
        return true;
    }
    // Looks the widget up with find, so asking about an unknown widget gives an empty string and
    // adds no entry to the map.
    QString ToolText(QWidget* k) const override {
        const auto i = tekstit.find(k);
        return i == tekstit.end() ? QString() : i->second;
    }
    void setToolText(QWidget* k, const QString& t) override { tekstit[k] = t; }
    std::map<QWidget*, QString> tekstit;
};

// An exercise bar that ignores every change of state and reports a running exercise at all times,
// so the dictionary is opened here as it would be from within an exercise.
class Palkki : public exercise::Modaalipalkki {
  public:
    void Tyhjä() override {}
    void Harjoitus() override {}
    void Päävalikko() override {}
    void Piirrä() override {}
    bool Harjoitus_käynnissä() const override { return true; }
};

// The front window offers its own member widget as the bar form. Callers get a plain pointer to
// it, so it stays owned by the fixture and must not be deleted by them.
class Lomake : public exercise::ui::Etuikkuna {
  public:
    QWidget* Anna_palkkilomake() override { return &ikkuna; }
    QWidget ikkuna;
};

// A login window that shows nothing and answers with an empty name and password, so the start of
// the program does not have to wait for anyone.
class Hiljainen_kirjautuminen : public startup::Kirjautumisikkuna_t {
  public:
    void Lataa() override {}
    void Näytä() override {}
    void Pura() override {}
    QString Nimi() const override { return {}; }
    QString Salasana() const override { return {}; }
};

// Runs the real startup on a private copy of the demo course, with time, sound, messages and modal
// windows under the test's control. The members are built before SetUp, so the replacements are
// connected when startup::Main runs. Members are destroyed in reverse order: each Installed member
// is declared after the object it connects and is therefore gone before it.
class Demosanakirja : public ::testing::Test {
  protected:
    void SetUp() override {
        // The trailing slash matters, because later paths are made by plain joining: polku
        // followed by "Kuvat/..." must name a file inside the folder.
        polku = dir.path() + u'/';
        testing_support::installDemoCopy(polku);
        startup::Main();
        // A message shown during startup counts as a failure and its text is reported. ADD_FAILURE
        // does not stop the function, so the rest of the set-up still runs.
        for (const auto& v : viestit.shown)
            ADD_FAILURE() << v.text.toStdString();
        // The frame is read from the copied course, so it can be made only after installDemoCopy.
        // This is why it is a pointer filled here and not a plain member.
        kehys = std::make_unique<testing_support::DemoFrame>(
            polku + QStringLiteral("Kuvat/perus - harmaa.PPZ"));
        kehys_asennettu = std::make_unique<testing_support::Installed<media::Kehyskuvien_lähde>>(
            media::Median_tila().Kehyskuvien_liitäntä, *kehys);
        media::Alusta_nappikuvat_äänet();
        media::Alusta_MCIkomennot();
    }
    // Undoes what outlives the fixture. The frame source is disconnected first, while the frame
    // still exists; the program folder is cleared because the temporary folder disappears with the
    // fixture.
    void TearDown() override {
        kehys_asennettu.reset();
        media::Alusta_nappikuvat_äänet();
        platform::releaseSingleInstance();
        platform::setProgramFolder(QString());
    }

    QTemporaryDir dir;
    QString polku;
    testing_support::FakeMessages viestit;
    testing_support::VirtualTime aika;
    testing_support::FakeSoundDevice ääni;
    std::unique_ptr<testing_support::DemoFrame> kehys;
    Vihje vihje;
    Palkki palkki;
    Lomake lomake;
    // Declared after kehys so that, even without the reset in TearDown, the connection would be
    // destroyed before the frame it refers to.
    std::unique_ptr<testing_support::Installed<media::Kehyskuvien_lähde>> kehys_asennettu;
    // Member initialisers run in order of declaration, so vihje, palkki and lomake have to stand
    // above the lines that connect them.
    testing_support::Installed<exercise::ui::Työkaluvihje> vihje_asennettu{
        exercise::ui::Harjoitusikkunoiden_tila().Työkaluvihjeen_liitäntä, vihje};
    testing_support::Installed<exercise::Modaalipalkki> palkki_asennettu{
        exercise::Harjoitusten_tila().Modaalipalkin_liitäntä, palkki};
    testing_support::Installed<exercise::ui::Etuikkuna> lomake_asennettu{
        exercise::ui::Harjoitusikkunoiden_tila().Etuikkunan_liitäntä, lomake};
    // The dictionary is shown and the test's script runs in it.
    testing_support::FakeModalDriver ajuri{{.show = true, .activate = true}};
    Hiljainen_kirjautuminen kirjautuminen;
    // Being a member, this connection is in place before SetUp calls startup::Main.
    testing_support::Installed<startup::Kirjautumisikkuna_t> kirjautuminen_asennettu{
        startup::Konteksti().Kirjautumisikkuna, kirjautuminen};
};

TEST_F(Demosanakirja, AnExerciseOpensItOnTheHomonymMeantAndF5SpeaksTheWord) {
    // Guards the rest of the test: without a loaded vocabulary the checks below would fail for a
    // less obvious reason.
    ASSERT_GT(Sanaston_tila().Sanaston_yläraja, 500);
    // A matching exercise's item "penkit" asks for its word "Bänke", which
    // the vocabulary lacks: the hints steer to the homonym meant.
    bool katsottu = false;
    // The script runs while the dictionary is open, inside Avaa_sanakirja. An ASSERT in here
    // leaves only the lambda, so katsottu is set before the first of them and tells whether the
    // window was shown at all.
    ajuri.onShow = [&](QWidget& ikkuna) {
        // The cast is unchecked and relies on the dictionary being the window that the driver
        // shows in this test.
        auto& w = static_cast<ui::FrmSanakirja&>(ikkuna);
        katsottu = true;
        EXPECT_FALSE(w.Tausta().isNull()) << "a background of the window package";
        EXPECT_FALSE(w.Kehys().Sulje.isEmpty());
        EXPECT_FALSE(w.Kehys().Kuuntele.isEmpty());
        // With no selected row currentRow is -1 and currentItem is null, so this has to stop the
        // script before the next line uses the item.
        ASSERT_GE(w.Lista_englanti->currentRow(), 0);
        EXPECT_TRUE(w.Lista_englanti->currentItem()->text().startsWith(QStringLiteral("Bank")));
        ASSERT_GE(w.Lista_suomi->count(), 1);
        EXPECT_EQ(w.Lista_suomi->item(0)->text(), QStringLiteral("penkki"));
        // The entry text is written only when a 100 ms wait is over; moving the virtual time past
        // it brings the text without real waiting.
        aika.advance(100);
        const QString teksti = w.SKinfo->document().text();
        EXPECT_TRUE(teksti.startsWith(QStringLiteral("Sana: Bank = penkki")))
            << teksti.toStdString();
        // The entry text lies inside the sunken field of the frame.
        EXPECT_TRUE(w.Kehys().Paneeli.adjusted(-1, -1, 1, 1).contains(w.SKinfo->geometry()))
            << w.SKinfo->geometry().x() << "," << w.SKinfo->geometry().y();

        // If the environment variable names a folder, pictures of the window are saved there;
        // unset or empty, it changes nothing in the test. The rounds of processEvents let pending
        // layout and painting finish before the window is grabbed.
        const QByteArray kansio = qgetenv("OPSARO_KUVAKAAPPAUS");
        if (!kansio.isEmpty()) {
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
            w.grab().save(QString::fromLocal8Bit(kansio) + QStringLiteral("/sanakirja.png"));
        }

        // Earlier sounds are forgotten, so a clip found below was opened by the F5 press.
        ääni.events.clear();
        QTest::keyClick(w.Englantilainen_teksti, Qt::Key_F5);
        aika.advance(200);
        bool sanakirjan_leike = false;
        for (const auto& e : ääni.events)
            if (e.what == QLatin1String("open") && e.file.contains(QLatin1String("_sk")))
                sanakirjan_leike = true;
        EXPECT_TRUE(sanakirjan_leike) << "the word is spoken from the dictionary's clip file";

        // The Finnish side: typing a Finnish word lists it with its translations.
        QTest::keyClick(w.Englantilainen_teksti, Qt::Key_F3);
        // F3 can change sides here because the entry has already been shown.
        EXPECT_EQ(w.focusWidget(), w.Suomalainen_teksti);
        QTest::keyClicks(w.Suomalainen_teksti, QStringLiteral("omena"));
        aika.advance(100);
        ASSERT_GE(w.Lista_suomi->currentRow(), 0);
        EXPECT_TRUE(w.Lista_suomi->currentItem()->text().startsWith(QStringLiteral("omena")));
        EXPECT_GE(w.Lista_englanti->count(), 1);
        if (!kansio.isEmpty()) {
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
            w.grab().save(QString::fromLocal8Bit(kansio) + QStringLiteral("/sanakirja_suomi.png"));
        }
        w.close();
    };
    // "Bänke" is not in the vocabulary, and "Bank" has more than one meaning. The hints "penkki"
    // and "Bank" make the search choose the bench; side 2 is the foreign one.
    ui::Avaa_sanakirja(Sanakirjan_avaus_sanalle(QStringLiteral("Bänke"), 2, 0,
                                                QStringLiteral("penkki"), QStringLiteral("Bank")));
    // Without this check the test would pass even if the window never opened and no expectation in
    // the script was tried.
    EXPECT_TRUE(katsottu);
}

// A letter that starts no word is taken back whole: typed over the selected
// word (Ctrl+A) or inside it, the box gives the word back, and the list and
// the entry still belong to it. A letter that starts words replaces the
// word as typing over a selection does.
TEST_F(Demosanakirja, ARefusedLetterGivesTheWordBackWithItsListAndEntry) {
    // One case: type sana, place the caret with ennen, type kirjain, then compare. When ruutu
    // equals sana the letter is expected to be refused, and that equality also chooses which
    // checks run below.
    struct Tapaus {
        const char* nimi;
        int puoli; // 1 Finnish, 2 foreign
        QString sana;
        std::function<void(QLineEdit*)> ennen; // where the learner puts the caret
        QString kirjain;
        QString ruutu;       // the box afterwards
        QString ensimmäinen; // how the first row of the box's list begins afterwards
    };
    // Ctrl+A selects the word so that the letter would replace it; Home puts the caret in front,
    // where "x" would make "xbank".
    auto kaikki = [](QLineEdit* r) { QTest::keyClick(r, Qt::Key_A, Qt::ControlModifier); };
    auto alkuun = [](QLineEdit* r) { QTest::keyClick(r, Qt::Key_Home); };
    const Tapaus tapaukset[] = {
        {"foreign, over the selected word", 2, "bank", kaikki, "x", "bank", "Bank"},
        {"foreign, before the word", 2, "bank", alkuun, "x", "bank", "Bank"},
        {"Finnish, over the selected word", 1, "omena", kaikki, "x", "omena", "omena"},
        {"a letter that starts words replaces the word", 2, "bank", kaikki, "w", "w", "w"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        bool katsottu = false;
        // Set anew for each case, since the script refers to this round's t and katsottu, which
        // end with the round.
        ajuri.onShow = [&](QWidget& ikkuna) {
            auto& w = static_cast<ui::FrmSanakirja&>(ikkuna);
            katsottu = true;
            // The box and list of the side being typed on; the opposite list holds the
            // translations of the selected word.
            QLineEdit* ruutu = t.puoli == 1 ? w.Suomalainen_teksti : w.Englantilainen_teksti;
            QListWidget* lista = t.puoli == 1 ? w.Lista_suomi : w.Lista_englanti;
            QListWidget* käännökset = t.puoli == 1 ? w.Lista_englanti : w.Lista_suomi;
            ruutu->setFocus();
            QTest::keyClicks(ruutu, t.sana);
            // The entry has to be written before it is remembered, otherwise the later comparison
            // would be between empty texts.
            aika.advance(100);
            const QString sana = w.SKinfo->document().text();
            ASSERT_TRUE(sana.startsWith(QStringLiteral("Sana: "))) << sana.toStdString();
            QStringList rivit, käännösrivit;
            for (int i = 0; i < lista->count(); ++i)
                rivit << lista->item(i)->text();
            for (int i = 0; i < käännökset->count(); ++i)
                käännösrivit << käännökset->item(i)->text();

            t.ennen(ruutu);
            QTest::keyClicks(ruutu, t.kirjain);
            // Time is given again, so that an entry text still waiting after the letter is written
            // before the state is compared.
            aika.advance(100);
            EXPECT_EQ(ruutu->text(), t.ruutu);
            ASSERT_GE(lista->count(), 1);
            EXPECT_TRUE(lista->item(0)->text().startsWith(t.ensimmäinen, Qt::CaseInsensitive))
                << lista->item(0)->text().toStdString();
            // A refused letter must leave all three as they were: the rows, the translations and
            // the entry. When "w" replaces "bank", the entry must have become another one.
            if (t.ruutu == t.sana) {
                QStringList nyt, käännökset_nyt;
                for (int i = 0; i < lista->count(); ++i)
                    nyt << lista->item(i)->text();
                for (int i = 0; i < käännökset->count(); ++i)
                    käännökset_nyt << käännökset->item(i)->text();
                EXPECT_EQ(nyt, rivit);
                EXPECT_EQ(käännökset_nyt, käännösrivit);
                EXPECT_EQ(w.SKinfo->document().text(), sana);
            } else {
                EXPECT_NE(w.SKinfo->document().text(), sana);
            }
            w.close();
        };
        // Opened without a word, so the script starts from an empty box on the side of the case.
        ui::Avaa_sanakirja(Sanakirjan_avaus_sanalle(QString(), t.puoli, 0));
        EXPECT_TRUE(katsottu);
    }
}

} // namespace

} // namespace sanakirja_demo_testit
