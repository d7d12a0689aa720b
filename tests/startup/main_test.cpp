// The start procedure on a copy of the demo installation: the nine loading
// steps, the hand-over to the login window and every way start-up can end.
#include "demo_installation.h"
#include "dictionary/sanastotila.h"
#include "exercise/harjoitustila.h"
#include "fake_contracts.h"
#include "fake_sound.h"
#include "media/mediatila.h"
#include "media/ui/kuvatila.h"
#include "testing.h"

#include "dictionary/sanakirjan_avaus.h"
#include "dictionary/sanastotiedostot.h"
#include "exercise/aiheluettelo.h"
#include "exercise/harjoitukset.h"
#include "exercise/lopeta_harjoitus.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/oppilasistunto.h"
#include "exercise/oppilastiedot.h"
#include "exercise/palautetekstit.h"
#include "exercise/pisteytys.h"
#include "exercise/ui/aanivalmistelu.h"
#include "media/aani.h"
#include "media/ajastimet.h"
#include "media/ui/kuvapalvelu.h"
#include "menu/palkkilomake.h"
#include "menu/palkkimalli.h"
#include "menu/palkkipiirto.h"
#include "menu/palvelut.h"
#include "menu/ui/frmpaavalikko.h"
#include "menu/ui/valikkoikkunatila.h"
#include "menu/valikkotila.h"
#include "ohjelma/kaynnistys.h"
#include "ohjelma/kytkennat.h"
#include "platform/cipher.h"
#include "platform/kuvakontrollit.h"
#include "platform/paths.h"
#include "platform/single_instance.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"
#include "startup/liitannat.h"
#include "startup/lopetus.h"
#include "startup/ohjelmatila.h"
#include "startup/tekstitiedostot.h"
#include "startup/toinen_kaynnistys.h"
#include "startup/ui/frmkaynnistys.h"
#include "startup/viestit.h"
#include "users/kayttajatiedosto.h"
#include "users/kayttajatila.h"
#include "users/kirjautumismalli.h"
#include "users/ui/frmkirjautuminen.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QLockFile>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace startup;
using testing_support::ProcessEnded;

namespace {

// The login window, the main menu and the companion program as a test
// records them; each call adds a line to one list.
struct Kirjautuminen : Kirjautumisikkuna_t {
    QStringList& kutsut;
    int ladattu = 0, näytetty = 0;
    QString nimi, salasana;
    explicit Kirjautuminen(QStringList& k) : kutsut(k) {}
    void Lataa() override {
        ++ladattu;
        kutsut << "lataa";
    }
    void Näytä() override {
        ++näytetty;
        kutsut << "kirjautuminen";
    }
    void Pura() override { kutsut << "pura"; }
    QString Nimi() const override { return nimi; }
    QString Salasana() const override { return salasana; }
};

struct Valikko : Päävalikko_t {
    QStringList& kutsut;
    // What the bar was told of the recording device.
    std::optional<std::int16_t> ei_äänitystä;
    explicit Valikko(QStringList& k) : kutsut(k) {}
    void Lataa_tasotiedot() override { kutsut << "tasot"; }
    void Alusta_palkki() override {
        kutsut << "palkki";
        ei_äänitystä = media::Median_tila().Äänilaitteet.Ei_äänityslaitetta;
    }
    void Lataa_valikkoteema(const QString& p) override {
        kutsut << "teema:" + QFileInfo(p).fileName();
    }
    void Lataa_harjoitustyypit(const QString& p) override {
        kutsut << "tyypit:" + QFileInfo(p).fileName();
    }
    void Näytä() override { kutsut << "valikko"; }
    void Pura() override { kutsut << "valikko pois"; }
};

struct Kirja : Kirjaohjelma_t {
    QStringList& kutsut;
    QWidget* edessä = nullptr;
    explicit Kirja(QStringList& k) : kutsut(k) {}
    void Käynnistä(const QString& kieli, const QString& n, const QString& s) override {
        kutsut << "kirja:" + kieli + "/" + n + "/" + s;
    }
    void Lopeta(QWidget* w) override { edessä = w; }
};

class Kaynnistysvaiheet : public ::testing::Test {
  protected:
    void SetUp() override {
        polku = dir.path() + u'/';
        testing_support::installDemoCopy(
            polku, {QStringLiteral("Data"), QStringLiteral("Kuvat"), QStringLiteral("Tehtavat")});
        platform::setCipherKey(QByteArray());
        kirjautuminen_asennettu.emplace(startup::Konteksti().Kirjautumisikkuna, kirjautuminen);
    }
    void TearDown() override {
        platform::releaseSingleInstance();
        platform::setProgramFolder(QString());
    }
    // Runs the start procedure; the exit code when it ended the program.
    std::optional<int> käynnistä() {
        try {
            Main();
            return std::nullopt;
        } catch (const ProcessEnded& e) {
            return e.code;
        }
    }

    // Started with the real login window, the sound devices not yet looked up.
    void käynnistä_kirjautumiseen(users::FrmKirjautuminen*& ikkuna) {
        media::Median_tila().Äänilaitteet = {};
        kirjautuminen_asennettu.reset();
        ASSERT_EQ(käynnistä(), std::nullopt);
        ikkuna = users::Kirjautumisikkunan_toteutus().ikkuna();
        ASSERT_NE(ikkuna, nullptr);
    }

    QTemporaryDir dir;
    QString polku;
    testing_support::FakeMessages viestit;
    QStringList kutsut;
    Kirjautuminen kirjautuminen{kutsut};
    Valikko valikko{kutsut};
    Kirja kirja{kutsut};
    std::optional<testing_support::Installed<Kirjautumisikkuna_t>> kirjautuminen_asennettu;
    testing_support::Installed<Päävalikko_t> valikko_asennettu{startup::Konteksti().Päävalikko,
                                                               valikko};
    testing_support::Installed<Kirjaohjelma_t> kirja_asennettu{Konteksti().Kirjaohjelma, kirja};
    int& ladattu = kirjautuminen.ladattu;
    int& näytetty = kirjautuminen.näytetty;
};

TEST_F(Kaynnistysvaiheet, DemoLoadsEveryTableAndHandsOverToLogin) {
    ASSERT_EQ(käynnistä(), std::nullopt);
    for (const auto& v : viestit.shown)
        ADD_FAILURE() << v.text.toStdString();
    EXPECT_EQ(ladattu, 1);
    EXPECT_EQ(näytetty, 1);
    EXPECT_EQ(Käynnistysikkuna(), nullptr); // unloaded before the login shows
    const auto& a = startup::Konteksti().Ohjelma_asetukset;
    EXPECT_EQ(a.Versioteksti, "ver 1.25 NET");
    EXPECT_EQ(a.Sanakirja, 1);
    EXPECT_EQ(exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_levy, 1);
    EXPECT_EQ(startup::Konteksti().Paketit.Aloituskuvapaketti, polku + "Kuvat/SGER.QVZ");
    EXPECT_GT(exercise::Harjoitusten_tila().Harjoitusluettelo.size(), 1u);
    EXPECT_FALSE(Anna_viesti(35).isEmpty());
    EXPECT_GT(exercise::Harjoitusten_tila().Aiheluettelo.size(), 1u);
    EXPECT_EQ(exercise::Harjoitusten_tila().Aihelaskurit.size(),
              exercise::Harjoitusten_tila().Aiheluettelo.size());
    EXPECT_FALSE(exercise::Harjoitusten_tila().Pistetaulukko.empty());
    EXPECT_FALSE(exercise::Harjoitusten_tila().Palautetekstit.empty());
    EXPECT_EQ(Hae_harjoitustyypin_numero("Tripla"), 11);
    EXPECT_GT(dictionary::Sanaston_tila().Sanaston_yläraja, 0);
}

TEST_F(Kaynnistysvaiheet, TheProgramsLoginWindowShowsAndHandsOverToTheMenu) {
    kirjautuminen_asennettu.reset(); // the program's own login window
    ASSERT_EQ(käynnistä(), std::nullopt);
    EXPECT_TRUE(viestit.shown.empty());
    users::FrmKirjautuminen* ikkuna = users::Kirjautumisikkunan_toteutus().ikkuna();
    ASSERT_NE(ikkuna, nullptr);
    EXPECT_TRUE(ikkuna->isVisible());
    EXPECT_EQ(ikkuna->lblOtsikko->text(), QStringLiteral("Käyttäjätiedot"));
    // Nothing of a learner was written before the login.
    EXPECT_TRUE(QDir(polku + "Oppilaat").entryList(QDir::Files).isEmpty());
    // An empty login is the default user: created, then the menu.
    ikkuna->malli().OK();
    EXPECT_TRUE(kutsut.contains(QStringLiteral("valikko")));
    EXPECT_EQ(users::Kirjautumisikkunan_toteutus().ikkuna(), nullptr);
    EXPECT_TRUE(QFile::exists(users::Käyttäjätiedoston_polku(QStringLiteral("Oletus"))));
}

// The start waits for its own work ahead (its pictures decoded on a worker),
// which runs at the program's priority; once the login shows, the learner's
// keys go first.
TEST_F(Kaynnistysvaiheet, WorkAheadYieldsToTheLearnerOnlyOnceTheLoginShows) {
    EXPECT_FALSE(startup::Konteksti().Taustatyöt.lowersWorkAhead());
    users::FrmKirjautuminen* ikkuna = nullptr;
    käynnistä_kirjautumiseen(ikkuna);
    EXPECT_TRUE(ikkuna->isVisible());
    EXPECT_TRUE(startup::Konteksti().Taustatyöt.lowersWorkAhead());
}

// Start windows among the program's windows: all of them, or the visible ones.
int käynnistysikkunoita(bool vain_näkyvät) {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<FrmKaynnistys*>(w) && (!vain_näkyvät || w->isVisible())) ++n;
    return n;
}

// The start window leaves the screen as the login window shows; it is
// unloaded and the sound devices are looked up once the login window has
// been painted. The sound players are left to the first exercise: made at
// the login they would hold their memory while the learner types.
TEST_F(Kaynnistysvaiheet, TheStartWindowIsHiddenAtTheLoginAndUnloadedAfterItsFirstPaint) {
    testing_support::FakeSoundDevice laite;
    laite.outputs = 0;
    laite.inputs = 2;
    users::FrmKirjautuminen* ikkuna = nullptr;
    ASSERT_NO_FATAL_FAILURE(käynnistä_kirjautumiseen(ikkuna));
    EXPECT_TRUE(ikkuna->isVisible());
    EXPECT_EQ(Käynnistysikkuna(), nullptr);
    EXPECT_EQ(käynnistysikkunoita(true), 0);
    EXPECT_EQ(laite.prepared, 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ikkuna));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !exercise::ui::Jälkitöitä_jäljellä(*ikkuna); }, 10000));
    EXPECT_EQ(käynnistysikkunoita(false), 0);
    EXPECT_EQ(media::Median_tila().Äänilaitteet.Ei_toistolaitetta, -1);
    EXPECT_EQ(media::Median_tila().Äänilaitteet.Ei_äänityslaitetta, 0);
    EXPECT_EQ(laite.prepared, 0);
}

// The learner's Enter can come before the login window's first paint: the
// sound devices are looked up before the menu's bar is made, the login
// window is unloaded on the way to the menu and the start window, still
// waiting for that paint, goes with it.
TEST_F(Kaynnistysvaiheet, AnEnterBeforeTheLoginIsPaintedStillUnloadsTheStartWindow) {
    testing_support::FakeSoundDevice laite;
    laite.outputs = 1;
    laite.inputs = 0;
    users::FrmKirjautuminen* ikkuna = nullptr;
    ASSERT_NO_FATAL_FAILURE(käynnistä_kirjautumiseen(ikkuna));
    QTest::keyClick(ikkuna->txtNimi, Qt::Key_Return);
    EXPECT_TRUE(kutsut.contains(QStringLiteral("valikko")));
    EXPECT_EQ(valikko.ei_äänitystä, std::optional<std::int16_t>(-1));
    EXPECT_EQ(media::Median_tila().Äänilaitteet.Ei_toistolaitetta, 0);
    EXPECT_EQ(users::Kirjautumisikkunan_toteutus().ikkuna(), nullptr);
    // The unloaded login window is deleted once the event loop runs again.
    EXPECT_TRUE(QTest::qWaitFor([] { return käynnistysikkunoita(false) == 0; }, 5000));
    // The players were not made at a login that went before it waited:
    // they are left to the first exercise, not made under the menu's drawing.
    EXPECT_EQ(laite.prepared, 0);
}

// The learner's Enter can come while the login's work ahead is still under
// way (the menu's window being made ready band by band): the menu is shown
// and its first paint draws the background lined up with the screen before
// any of that work; the work left is done after that paint, as is the menu
// area's own picture, made a band per turn, and nothing of it is lost.
TEST_F(Kaynnistysvaiheet, AnEnterDuringTheWorkAheadDrawsTheMenuFirstAndTheWorkFollows) {
    testing_support::Installed<Päävalikko_t> oikea_valikko{
        startup::Konteksti().Päävalikko, menu::ui::Valikkoikkunoiden_tila().Päävalikon_toteutus};
    testing_support::FakeSoundDevice laite;
    users::FrmKirjautuminen* ikkuna = nullptr;
    ASSERT_NO_FATAL_FAILURE(käynnistä_kirjautumiseen(ikkuna));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ikkuna));
    // One turn at a time until the first piece of the work ahead has run.
    for (int kierros = 0; kierros < 1000 && käynnistysikkunoita(false) > 0; ++kierros)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    ASSERT_EQ(käynnistysikkunoita(false), 0);
    ASSERT_TRUE(exercise::ui::Jälkitöitä_jäljellä(*ikkuna));

    QTest::keyClick(ikkuna->txtNimi, Qt::Key_Return);
    menu::ui::FrmPaavalikko* valikko =
        menu::ui::Valikkoikkunoiden_tila().Päävalikon_toteutus.Ikkuna();
    ASSERT_NE(valikko, nullptr);
    EXPECT_TRUE(valikko->isVisible());
    EXPECT_EQ(users::Kirjautumisikkunan_toteutus().ikkuna(), nullptr);
    EXPECT_TRUE(exercise::ui::Jälkitöitä_jäljellä(*valikko));

    platform::PictureBox& alue = valikko->aluePic();
    const QImage& tausta = menu::Valikon_tila().Palkkikuvat.tausta.hdc();
    ASSERT_FALSE(tausta.isNull());
    QImage odotettu(alue.size(), QImage::Format_RGB32);
    odotettu.fill(Qt::black);
    {
        QPainter p(&odotettu);
        p.drawImage(QRect(QPoint(0, -alue.y()), valikko->screen()->size()), tausta);
    }
    // The first paint, before any turn of the event loop, and no sound
    // players made before it: the menu makes them while the learner chooses.
    EXPECT_EQ(alue.grab().toImage().convertToFormat(QImage::Format_RGB32), odotettu);
    EXPECT_EQ(laite.prepared, 0);

    ASSERT_TRUE(QTest::qWaitForWindowExposed(valikko));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !exercise::ui::Jälkitöitä_jäljellä(*valikko); }, 10000));
    EXPECT_EQ(alue.Image().convertToFormat(QImage::Format_RGB32), odotettu);
    EXPECT_EQ(alue.grab().toImage().convertToFormat(QImage::Format_RGB32), odotettu);
    // The menu's window made ahead was the one shown; the login window has gone.
    EXPECT_TRUE(QTest::qWaitFor(
        [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (dynamic_cast<users::FrmKirjautuminen*>(w)) return false;
            return true;
        },
        5000));
}

// The login window let go of at the Enter waits for the learner: while keys
// keep coming in the menu it stays, hidden, its password cleared and its
// timers stopped, and it goes once they have stopped for a moment, not before.
TEST_F(Kaynnistysvaiheet, TheLoginWindowGoesOnceTheLearnerHasBeenQuiet) {
    testing_support::Installed<Päävalikko_t> oikea_valikko{
        startup::Konteksti().Päävalikko, menu::ui::Valikkoikkunoiden_tila().Päävalikon_toteutus};
    testing_support::FakeSoundDevice laite;
    users::FrmKirjautuminen* ikkuna = nullptr;
    ASSERT_NO_FATAL_FAILURE(käynnistä_kirjautumiseen(ikkuna));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ikkuna));
    const QPointer<users::FrmKirjautuminen> kirjautuminen(ikkuna);
    QTest::keyClicks(ikkuna->txtSalasana, QStringLiteral("salainen"));
    // A title shown for a moment, and a skip of the login still to come.
    ikkuna->timerOtsikko.setEnabled(true);
    ikkuna->timerOhitaKirjautuminen.setEnabled(true);

    QTest::keyClick(ikkuna->txtNimi, Qt::Key_Return);
    menu::ui::FrmPaavalikko* valikko =
        menu::ui::Valikkoikkunoiden_tila().Päävalikon_toteutus.Ikkuna();
    ASSERT_NE(valikko, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(valikko));
    QElapsedTimer kello;
    kello.start();
    while (kello.elapsed() < 1500) {
        QTest::keyClick(valikko, Qt::Key_Shift);
        QTest::qWait(20);
        ASSERT_FALSE(kirjautuminen.isNull())
            << "gone " << kello.elapsed() << " ms into the learner's keys";
    }
    EXPECT_FALSE(kirjautuminen->isVisible());
    EXPECT_TRUE(kirjautuminen->txtSalasana->text().isEmpty());
    EXPECT_FALSE(kirjautuminen->timerOtsikko.Enabled());
    EXPECT_FALSE(kirjautuminen->timerOhitaKirjautuminen.Enabled());
    EXPECT_EQ(menu::ui::Valikkoikkunoiden_tila().Päävalikon_toteutus.Ikkuna(), valikko)
        << "the menu was opened once";

    QElapsedTimer hiljaa;
    hiljaa.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return kirjautuminen.isNull(); }, 5000));
    EXPECT_GE(hiljaa.elapsed(), 400) << "went before the learner had been quiet";
}

// The login window stands under the menu until the menu has been drawn,
// taking no keys or clicks meanwhile: a second Enter or a click on its OK
// logs in no second time. Then it leaves the screen.
TEST_F(Kaynnistysvaiheet, TheLoginStandsUnderTheMenuUntilItIsDrawnAndTakesNoInputMeanwhile) {
    testing_support::Installed<Päävalikko_t> oikea_valikko{
        startup::Konteksti().Päävalikko, menu::ui::Valikkoikkunoiden_tila().Päävalikon_toteutus};
    testing_support::FakeSoundDevice laite;
    users::FrmKirjautuminen* ikkuna = nullptr;
    ASSERT_NO_FATAL_FAILURE(käynnistä_kirjautumiseen(ikkuna));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ikkuna));
    const QPointer<users::FrmKirjautuminen> kirjautuminen(ikkuna);

    QTest::keyClick(ikkuna->txtNimi, Qt::Key_Return);
    const QPointer<menu::ui::FrmPaavalikko> valikko =
        menu::ui::Valikkoikkunoiden_tila().Päävalikon_toteutus.Ikkuna();
    ASSERT_FALSE(valikko.isNull());
    ASSERT_FALSE(kirjautuminen.isNull());
    EXPECT_TRUE(kirjautuminen->isVisible()) << "hidden before the menu was drawn";
    QTest::keyClick(kirjautuminen->txtNimi, Qt::Key_Return);
    QTest::keyClick(kirjautuminen->txtSalasana, Qt::Key_Return);
    platform::PictureButton* ok = kirjautuminen->napit[users::Nappi_OK];
    QTest::mouseClick(ok, Qt::LeftButton, Qt::NoModifier, ok->rect().center());
    EXPECT_EQ(menu::ui::Valikkoikkunoiden_tila().Päävalikon_toteutus.Ikkuna(), valikko.data())
        << "logged in again";

    ASSERT_TRUE(QTest::qWaitForWindowExposed(valikko));
    EXPECT_TRUE(QTest::qWaitFor([&] { return kirjautuminen.isNull() || !kirjautuminen->isVisible(); },
                                5000));
    EXPECT_TRUE(valikko->isVisible());
    EXPECT_EQ(menu::ui::Valikkoikkunoiden_tila().Päävalikon_toteutus.Ikkuna(), valikko.data());
}

// The bar's bitmaps and fonts loaded while the learner types draw the bar
// the Enter would have drawn with them loaded then: its main band is the
// same drawn again from the package.
TEST_F(Kaynnistysvaiheet, TheBarDrawnFromWhatWasLoadedAheadIsTheBarLoadedAtTheEnter) {
    testing_support::Installed<Päävalikko_t> oikea_valikko{
        startup::Konteksti().Päävalikko, menu::ui::Valikkoikkunoiden_tila().Päävalikon_toteutus};
    testing_support::FakeSoundDevice laite;
    users::FrmKirjautuminen* ikkuna = nullptr;
    ASSERT_NO_FATAL_FAILURE(käynnistä_kirjautumiseen(ikkuna));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ikkuna));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !exercise::ui::Jälkitöitä_jäljellä(*ikkuna); }, 10000));

    QTest::keyClick(ikkuna->txtNimi, Qt::Key_Return);
    menu::ui::FrmPaavalikko* valikko =
        menu::ui::Valikkoikkunoiden_tila().Päävalikon_toteutus.Ikkuna();
    ASSERT_NE(valikko, nullptr);
    ASSERT_FALSE(menu::Valikon_tila().Palkkikuvat.ikonit.hdc().isNull());
    ASSERT_FALSE(menu::Valikon_tila().Palkkikuvat.ikonit_maski.hdc().isNull());
    const int ylä = menu::Valikon_tila().Palkin_mitat.Pääpalkin_yläreuna;
    const QImage ennalta = valikko->picPalkki().Kuva().copy();
    ASSERT_LT(ylä, ennalta.height());

    menu::Alusta_palkki_päävalikolle();
    menu::Sijoita_palkki(*valikko);
    menu::Piirrä_palkki(*valikko);
    const QImage uudelleen = valikko->picPalkki().Kuva();
    const QRect pääpalkki(0, ylä, ennalta.width(), ennalta.height() - ylä);
    EXPECT_EQ(uudelleen.copy(pääpalkki), ennalta.copy(pääpalkki));
}

// The program ends (the full reset, as at its end) right after an Enter,
// with the work handed to the menu not yet begun: nothing of it runs on
// windows that have gone.
TEST_F(Kaynnistysvaiheet, TheProgramCanEndWithTheWorkHandedToTheMenuNotRun) {
    testing_support::Installed<Päävalikko_t> oikea_valikko{
        startup::Konteksti().Päävalikko, menu::ui::Valikkoikkunoiden_tila().Päävalikon_toteutus};
    testing_support::FakeSoundDevice laite;
    users::FrmKirjautuminen* ikkuna = nullptr;
    ASSERT_NO_FATAL_FAILURE(käynnistä_kirjautumiseen(ikkuna));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ikkuna));
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QTest::keyClick(ikkuna->txtNimi, Qt::Key_Return);
    QWidget* valikko = menu::ui::Valikkoikkunoiden_tila().Päävalikon_toteutus.Ikkuna();
    ASSERT_NE(valikko, nullptr);
    ASSERT_TRUE(exercise::ui::Jälkitöitä_jäljellä(*valikko));
    startup::Nollaa_koko_ohjelma();
    QTest::qWait(50);
    EXPECT_EQ(käynnistysikkunoita(false), 0);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << w->metaObject()->className();
}

TEST_F(Kaynnistysvaiheet, SilentLoadHidesLoginAndSwitchesTheRegisterOff) {
    testing_support::writeDataText(polku + "Extra.ini", "[Options]\nSilentLoad=Kyllä\n", false);
    ASSERT_EQ(käynnistä(), std::nullopt);
    EXPECT_EQ(startup::Konteksti().Ohjelma_asetukset.Kirjautuminen, 0);
    EXPECT_EQ(startup::Konteksti().Ohjelma_asetukset.Rekisteri, 0);
}

TEST_F(Kaynnistysvaiheet, MissingStartUpFilesEndAtOnceWithTheirMessage) {
    struct Case {
        const char* tiedosto;
        const char* alku;
    } cases[] = {
        {"VelmoSO.ini", "Ohjelman käynnistyksessä tapahtui virhe!"},
        {"Data/GER2.Pak", "Ohjelman avauksessa tapahtui virhe!\r\n\r\nTietokoneesi kansiosta "},
        {"Data/viestit.qpz", "Ohjelman avauksessa tapahtui virhe!\r\n\r\nTietokoneesi kansiosta "},
        {"Data/Pisteet.qpz", ""},
        {"Data/KumuPal.qpz", "Ohjelman avauksessa tapahtui virhe!\r\n\r\nTiedosto: "},
        {"Data/palGER.qpz", "Ohjelman avauksessa tapahtui virhe!"},
        {"Data/GER.KT", ""},
        {"Data/index.GER", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tiedosto);
        const QString tiedosto = polku + QString::fromUtf8(c.tiedosto);
        const QString sivussa = tiedosto + ".pois";
        ASSERT_TRUE(QFile::rename(tiedosto, sivussa));
        viestit.shown.clear();
        Nollaa_käynnistys();
        const auto loppu = käynnistä();
        platform::releaseSingleInstance();
        // Code 1: ended at once, not through the orderly exit (which ends with 0).
        EXPECT_EQ(loppu, 1);
        ASSERT_FALSE(viestit.shown.empty());
        EXPECT_EQ(viestit.shown.back().title, "Virhe");
        EXPECT_TRUE(viestit.shown.back().text.startsWith(QString::fromUtf8(c.alku)))
            << viestit.shown.back().text.toStdString();
        EXPECT_TRUE(viestit.shown.back().text.contains(QFileInfo(tiedosto).fileName()))
            << viestit.shown.back().text.toStdString();
        ASSERT_TRUE(QFile::rename(sivussa, tiedosto));
    }
    EXPECT_EQ(näytetty, 0);
}

// Login windows among the program's windows.
int kirjautumisikkunoita() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<users::FrmKirjautuminen*>(w)) ++n;
    return n;
}

// The login window is made while the start window stands, before the tables
// load: a start that a missing table ends shows none, and the next start
// loads and shows that window whole, the only one there is.
TEST_F(Kaynnistysvaiheet, TheLoginWindowMadeDuringTheStartShowsOnlyOnceTheTablesHaveLoaded) {
    kirjautuminen_asennettu.reset(); // the program's own login window
    const QString taulu = polku + "Data/index.GER";
    ASSERT_TRUE(QFile::rename(taulu, taulu + ".pois"));
    EXPECT_EQ(käynnistä(), 1);
    platform::releaseSingleInstance();
    EXPECT_EQ(users::Kirjautumisikkunan_toteutus().ikkuna(), nullptr);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(dynamic_cast<users::FrmKirjautuminen*>(w) && w->isVisible());

    ASSERT_TRUE(QFile::rename(taulu + ".pois", taulu));
    viestit.shown.clear();
    Nollaa_käynnistys();
    ASSERT_EQ(käynnistä(), std::nullopt);
    EXPECT_TRUE(viestit.shown.empty());
    users::FrmKirjautuminen* ikkuna = users::Kirjautumisikkunan_toteutus().ikkuna();
    ASSERT_NE(ikkuna, nullptr);
    EXPECT_TRUE(ikkuna->isVisible());
    EXPECT_EQ(kirjautumisikkunoita(), 1);
    EXPECT_FALSE(ikkuna->ImageTausta->Picture().isNull());
    EXPECT_FALSE(ikkuna->PictureTiedot->Picture().isNull());
    EXPECT_EQ(ikkuna->lblOtsikko->text(), QStringLiteral("Käyttäjätiedot"));
    QTest::keyClicks(ikkuna->txtNimi, QStringLiteral("Demo"));
    EXPECT_EQ(ikkuna->malli().nimi, QStringLiteral("Demo"));
}

TEST_F(Kaynnistysvaiheet, MalformedMessageTableEndsThroughTheOrderlyExitWithTheErrorCode) {
    testing_support::writeDataText(polku + "Data/viestit.qpz", "21 ilman yhtäsuuruutta\nteksti\n",
                                   true);
    // The orderly exit is given the start window as the window in front, and
    // ends with the error's code, not with that of success.
    EXPECT_EQ(käynnistä(), Virhekoodi);
    EXPECT_NE(kirja.edessä, nullptr);
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_TRUE(viestit.shown[0].text.startsWith(
        "Virhe luettaessa ääniviestejä. Kopioi CD:ltä tiedosto: viestit.qpz"));
}

// Every fatal start-up path ends with the error code, never with the 0 of a
// successful end: damaged and missing files alike, at once or through the
// orderly exit.
TEST_F(Kaynnistysvaiheet, EveryFatalStartUpPathEndsWithTheErrorCode) {
    struct Case {
        const char* tiedosto;
        QByteArray sisältö; // written plain; empty: the file is removed
        bool salattu;
    } cases[] = {
        {"VelmoSO.ini", {}, false},
        {"VelmoSO.ini", "[Yhteiset]\nData=Data\\\nKuvat=Kuvat\\\n", false}, // no Tehtavat
        {"Data/GER2.Pak", {}, false},
        {"Data/viestit.qpz", "21 ilman yhtäsuuruutta\nteksti\n", true},
        {"Data/viestit.qpz", "21 x=0", true},
        {"Data/GER.KT", "\x05", false},
        {"Data/Pisteet.qpz", "1;1;1;50;20;10\n", true},
        {"Data/index.GER", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tiedosto) + " " + c.sisältö.toStdString());
        const QString tiedosto = polku + QString::fromUtf8(c.tiedosto);
        const QString sivussa = tiedosto + ".talteen";
        ASSERT_TRUE(QFile::rename(tiedosto, sivussa));
        if (!c.sisältö.isEmpty())
            testing_support::writeDataText(tiedosto, QString::fromUtf8(c.sisältö), c.salattu);
        viestit.shown.clear();
        Nollaa_käynnistys();
        EXPECT_EQ(käynnistä(), Virhekoodi);
        platform::releaseSingleInstance();
        EXPECT_FALSE(viestit.shown.empty());
        QFile::remove(tiedosto);
        ASSERT_TRUE(QFile::rename(sivussa, tiedosto));
    }
    EXPECT_EQ(näytetty, 0);
}

// A program file that cannot be read after start-up ends through the orderly
// exit, with the window in front and the error code.
TEST_F(Kaynnistysvaiheet, ProgramFileFailingAfterStartUpEndsWithTheErrorCode) {
    testing_support::ExitRecorder lopetus;
    QWidget edessä;
    lopetus.front = &edessä;
    EXPECT_EQ(testing_support::exitCodeOf([&] {
                  (void)Lue_ohjelmatiedosto(true, polku + "Data/", QStringLiteral("puuttuu.qpz"));
              }),
              Virhekoodi);
    EXPECT_EQ(lopetus.saves, 1);
    EXPECT_EQ(lopetus.companionWindow, &edessä);
}

// The program wires every contract before it starts; one left out stops the
// start at once, and each one is checked by name.
TEST_F(Kaynnistysvaiheet, EveryContractIsInstalledAndAMissingOneStopsTheStart) {
    kirjautuminen_asennettu.reset();
    Kytke_palvelut();
    EXPECT_EQ(Puuttuvat_liitännät(), QStringList());

    struct Case {
        const char* nimi;
        std::function<void()> pura;
    } cases[] = {
        {"startup::Tallennuspalvelu",
         [] { startup::Konteksti().Tallennuspalvelu.Asenna(nullptr); }},
        {"startup::Lopetuksen_vaiheet", [] { Konteksti().Lopetuksen_vaiheet.Asenna(nullptr); }},
        {"startup::Kirjautumisikkuna",
         [] { startup::Konteksti().Kirjautumisikkuna.Asenna(nullptr); }},
        {"users::Kirjautumisen_jatkaja",
         [] { users::Käyttäjien_tila().Kirjautumisen_jatkaja.Asenna(nullptr); }},
        {"users::Kirjautumisen_oppilastiedot",
         [] { users::Käyttäjien_tila().Kirjautumisen_oppilastiedot.Asenna(nullptr); }},
        {"startup::Päävalikko", [] { startup::Konteksti().Päävalikko.Asenna(nullptr); }},
        {"startup::Kirjaohjelma", [] { Konteksti().Kirjaohjelma.Asenna(nullptr); }},
        {"media::Äänen_harjoitusliitäntä",
         [] { media::Median_tila().Äänen_harjoitusliitäntä.Asenna(nullptr); }},
        {"media::Ajastimien_vaiheet",
         [] { media::Median_tila().Ajastimien_vaiheet.Asenna(nullptr); }},
        {"media::Olemuksen_polut",
         [] { media::ui::Kuvien_tila().Olemuksen_polut.Asenna(nullptr); }},
        {"exercise::Harjoitusajon_haltija",
         [] { exercise::Harjoitusten_tila().Harjoitusajon_haltija.Asenna(nullptr); }},
        {"exercise::Oppilastietolähteet",
         [] { exercise::Oppilaan_istunto().Oppilastietolähteet.Asenna(nullptr); }},
        {"exercise::Loppupalautteen_näyttäjä",
         [] { exercise::Harjoitusten_tila().Loppupalautteen_näyttäjä.Asenna(nullptr); }},
        {"exercise::Pisteytyksen_liitännät",
         [] { exercise::Harjoitusten_tila().Pisteytyksen_liitännät.Asenna(nullptr); }},
        {"dictionary::Sanakirjaikkuna",
         [] { dictionary::Sanaston_tila().Sanakirjaikkuna.Asenna(nullptr); }},
        {"menu::Harjoitusikkunat", [] { menu::Valikon_tila().Harjoitusikkunat.Asenna(nullptr); }},
        {"menu::Palkkikomennot", [] { menu::Valikon_tila().Palkkikomennot.Asenna(nullptr); }},
        {"menu::Palkkikuvien_lataaja",
         [] { menu::Valikon_tila().Palkkikuvien_lataaja.Asenna(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nimi);
        Kytke_palvelut();
        c.pura();
        EXPECT_EQ(Puuttuvat_liitännät(), QStringList{QString::fromUtf8(c.nimi)});
    }
    // Nothing is read before the check: the settings stay untouched.
    EXPECT_EQ(käynnistä(), Virhekoodi);
    EXPECT_TRUE(startup::Konteksti().Ohjelma_asetukset.Initiedosto.isEmpty());
    EXPECT_TRUE(viestit.shown.empty());
}

// Reaching a contract nobody installed stops the program with its name,
// never passes over the step.
TEST(LiitantaDeathTest, UninstalledContractStopsTheProgramWithItsName) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            media::Median_tila().Ajastimien_vaiheet.Asenna(nullptr);
            media::Lopetuskello_Timer();
        },
        "media::Ajastimien_vaiheet");
}

TEST_F(Kaynnistysvaiheet, MissingDictionaryOnlyWarns) {
    QFile::remove(polku + "Data/GERsanastoVieras.ari");
    ASSERT_EQ(käynnistä(), std::nullopt);
    EXPECT_EQ(startup::Konteksti().Ohjelma_asetukset.Sanakirja, 0);
    EXPECT_FALSE(viestit.shown.empty());
    EXPECT_EQ(näytetty, 1);
}

// A save killed before its rename left its temporary file in the shared
// register: the next start removes it, and nothing of another name.
TEST_F(Kaynnistysvaiheet, AStrayTemporaryFileOfASaveIsRemovedAtStart) {
    const QString rekisteri = polku + "Oppilaat/";
    ASSERT_TRUE(QDir().mkpath(rekisteri + "Saksa2"));
    const QString jäänne = rekisteri + "Saksa2/ABCDE.dat.tmp~kone~4242~aB3xYz";
    const QString muu = rekisteri + "Saksa2/ABCDE.dat.vanha";
    for (const QString& p : {jäänne, muu}) {
        testing_support::writeFile(p, "record");
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(-1),
                                  QFileDevice::FileModificationTime));
    }
    ASSERT_EQ(käynnistä(), std::nullopt);
    EXPECT_FALSE(QFile::exists(jäänne));
    EXPECT_TRUE(QFile::exists(muu));
}

// A second start brings the running copy to the front and ends at once; the
// running copy keeps its lock. Here this test is the running copy.
TEST_F(Kaynnistysvaiheet, SecondCopyBringsTheFirstToTheFrontAndEnds) {
    ASSERT_EQ(platform::acquireSingleInstance("opsaro-saksa-2", platform::userRuntimeFolder()),
              platform::InstanceLock::Taken);
    int esiin = 0;
    ASSERT_TRUE(startup::Kuuntele_myöhempiä_käynnistyksiä(
        "opsaro-saksa-2", platform::userRuntimeFolder(), [&] { ++esiin; }));
    QProcess toinen;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", dir.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    toinen.setProcessEnvironment(env);
    toinen.start(QStringLiteral(OPSARO_PROGRAM), {"/INI:" + polku + "VelmoSO.ini"});
    // The running copy answers from its event loop.
    QElapsedTimer kello;
    kello.start();
    while (toinen.state() != QProcess::NotRunning && kello.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        toinen.waitForFinished(10);
    }
    ASSERT_EQ(toinen.state(), QProcess::NotRunning) << "the second copy did not end";
    EXPECT_EQ(toinen.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(toinen.exitCode(), 0);
    EXPECT_EQ(esiin, 1);
    // The first copy still holds its lock.
    QLockFile lukko(dir.path() + "/opsaro-saksa-2.lock");
    EXPECT_FALSE(lukko.tryLock(0));
    startup::Lopeta_kuuntelu();
}

// The lock lives in the user's own runtime folder; without one, in a private
// folder of this machine in the user's home. When no lock can be taken at all
// (here: neither that folder nor the shared fall-back is usable, as when
// another user owns the fall-back's name, and the home is no folder), the
// program starts anyway and says so where the learner sees it, instead of
// ending as if another copy ran.
TEST_F(Kaynnistysvaiheet, ALockThatCannotBeTakenStartsAnywayWithAWarning) {
    ASSERT_EQ(käynnistä(), std::nullopt);
    EXPECT_TRUE(QFile::exists(dir.path() + "/opsaro-saksa-2.lock"));
    platform::releaseSingleInstance();
    EXPECT_FALSE(QFile::exists(dir.path() + "/opsaro-saksa-2.lock"));

    QTemporaryDir väliaikainen;
    const passwd* käyttäjä = getpwuid(geteuid());
    ASSERT_NE(käyttäjä, nullptr);
    testing_support::writeFile(väliaikainen.path() + "/runtime-" + käyttäjä->pw_name, "x");
    testing_support::writeFile(dir.path() + "/ei-kansio", "x");
    const QByteArray vanhaTmp = qgetenv("TMPDIR");
    const QByteArray vanhaKoti = qgetenv("HOME");
    // No job of an earlier test reads the environment while it changes.
    startup::Konteksti().Taustatyöt.waitForDone();
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path() + "/ei-kansio"));
    qputenv("TMPDIR", QFile::encodeName(väliaikainen.path()));
    struct Tapaus {
        const char* koti;
        bool lukittu; // the lock taken in the home's private folder
    } tapaukset[] = {{"koti", true}, {"ei-kansio", false}};
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.koti);
        const QString koti = dir.path() + u'/' + QString::fromLatin1(t.koti);
        // The environment is the process's: the last start's pictures, decoded
        // on workers, read it meanwhile (the JPEG library asks for a setting).
        startup::Konteksti().Taustatyöt.waitForDone();
        qputenv("HOME", QFile::encodeName(koti));
        static QStringList varoitukset;
        varoitukset.clear();
        const QtMessageHandler vanha = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& m) { varoitukset << m; });
        const QString kansio = platform::userRuntimeFolder();
        näytetty = 0;
        viestit.shown.clear();
        const auto loppu = käynnistä();
        qInstallMessageHandler(vanha);
        EXPECT_TRUE(kansio.isEmpty()) << kansio.toStdString();
        EXPECT_EQ(loppu, std::nullopt);
        EXPECT_EQ(näytetty, 1);
        const QString oma = koti + "/.cache/opsaro-" + QSysInfo::machineHostName();
        if (t.lukittu) {
            EXPECT_TRUE(QFile::exists(oma + "/opsaro-saksa-2.lock"));
            struct stat st;
            ASSERT_EQ(::stat(QFile::encodeName(oma).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0700u);
            EXPECT_TRUE(viestit.shown.empty());
        } else {
            ASSERT_EQ(viestit.shown.size(), 1u);
            EXPECT_TRUE(viestit.shown[0].text.startsWith(
                QStringLiteral("Ohjelma ei voi tällä koneella tunnistaa, onko se jo käynnissä")))
                << viestit.shown[0].text.toStdString();
            EXPECT_TRUE(varoitukset.filter("single-instance lock could not be taken").size() == 1)
                << varoitukset.join('\n').toStdString();
        }
        platform::releaseSingleInstance();
        startup::Lopeta_kuuntelu();
    }
    startup::Konteksti().Taustatyöt.waitForDone();
    qputenv("HOME", vanhaKoti);
    if (vanhaTmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", vanhaTmp);
}

// Another copy of this user holds the lock but does not answer the call to
// come to the front: the start says that the program runs, ends at once with
// code 0, loads nothing, and leaves that copy's lock in place.
TEST_F(Kaynnistysvaiheet, AnotherCopysLockEndsTheStartAndStaysInPlace) {
    QLockFile toinen(dir.path() + "/opsaro-saksa-2.lock");
    ASSERT_TRUE(toinen.tryLock(0));
    EXPECT_EQ(käynnistä(), 0);
    EXPECT_EQ(näytetty, 0);
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_EQ(viestit.shown[0].text, QStringLiteral("Ohjelma on jo käynnissä."));
    EXPECT_TRUE(QFile::exists(dir.path() + "/opsaro-saksa-2.lock"));
    QLockFile kolmas(dir.path() + "/opsaro-saksa-2.lock");
    EXPECT_FALSE(kolmas.tryLock(0));
}

TEST_F(Kaynnistysvaiheet, ChangeOfUserShowsTheLoginAgainAndUnloadsTheMenu) {
    Vaihda_käyttäjää();
    EXPECT_EQ(kutsut, (QStringList{"lataa", "kirjautuminen", "valikko pois"}));
}

TEST_F(Kaynnistysvaiheet, MoveToMainMenuStartsTheCompanionAndLoadsTheMenu) {
    struct Case {
        const char* nimi;
        const char* salasana;
        int oletus;
        const char* odotettuNimi;
        const char* odotettuSalasana;
    } cases[] = {
        {"Anna", "pw", 0, "Anna", "pw"},
        {"Anna", "", 1, "Oletus", "OLETUS"},
        {"", "pw", 0, "", ""},
    };
    for (const Case& c : cases) {
        startup::Konteksti().Ohjelma_asetukset.Tekstora = 1;
        startup::Konteksti().Ohjelma_asetukset.Oletustietojentallennus =
            static_cast<std::int16_t>(c.oletus);
        startup::Konteksti().Ohjelma_asetukset.Data = polku + "Data/";
        kutsut.clear();
        kirjautuminen.nimi = QString::fromUtf8(c.nimi);
        kirjautuminen.salasana = QString::fromUtf8(c.salasana);
        startup::Konteksti().Ohjelma_asetukset.Kieli = "saksa";
        Siirry_päävalikkoon();
        EXPECT_EQ(kutsut, (QStringList{"kirja:saksa/" + QString::fromUtf8(c.odotettuNimi) + "/" +
                                           QString::fromUtf8(c.odotettuSalasana),
                                       "tasot", "palkki", "teema:Oletus.mtk", "tyypit:ht.ht",
                                       "pura", "valikko"}));
        EXPECT_EQ(Konteksti().Ikkunaotsikko, Valmistajarivi);
    }
}

} // namespace
