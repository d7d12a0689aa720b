// The hit window on the demo course, opened as the main menu opens it: the
// mode selector, a round played by clicks in reading mode and by listening,
// and the final feedback three seconds after the last hit. With
// OPSARO_KUVAKAAPPAUS naming a folder the window is saved as pictures there.
#include "common/aanen_kuuntelu.h"
#include "common/fake_contracts.h"
#include "common/fake_sound.h"
#include "common/modaaliajuri.h"
#include "common/testing.h"
#include "demo_installation.h"
#include "exercise/harjoitustila.h"
#include "exercise/ui/ikkunatila.h"

#include "dictionary/sanakirjan_avaus.h"
#include "dictionary/sanastotila.h"
#include "exercise/aiheluettelo.h"
#include "exercise/harjoitukset.h"
#include "exercise/harjoitustila.h"
#include "exercise/infotekstit.h"
#include "exercise/loppupalaute.h"
#include "exercise/modaalisuus.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/oppilasistunto.h"
#include "exercise/oppilastiedot.h"
#include "exercise/pisteytys.h"
#include "exercise/ui/frmpalaute.h"
#include "exercise/ui/loppupalaute_ikkuna.h"
#include "exercise/ui/modaalinen.h"
#include "exercise/ui/tyokaluvihjeet.h"
#include "harjoitusajo.h"
#include "matching/osumadata.h"
#include "matching/ui/frmosuma.h"
#include "media/aani.h"
#include "media/aaniindeksi.h"
#include "media/ajastimet.h"
#include "media/ikkunan_kehys.h"
#include "media/mediatila.h"
#include "media/ui/kuvapalvelu.h"
#include "menu/aloita_harjoitus.h"
#include "menu/palkkimalli.h"
#include "menu/valikkotila.h"
#include "ohjelma/kaynnistys.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/kuvakontrollit.h"
#include "platform/richtext_view.h"
#include "platform/sound_qt.h"
#include "startup/apurutiinit.h"
#include "startup/kayttajaasetukset.h"
#include "startup/kirjakomento.h"
#include "startup/konteksti.h"
#include "startup/liitannat.h"
#include "startup/ohjelmatila.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <random>

using matching::ui::FrmOsuma;
using testing_support::Installed;

namespace {

struct Inforivi : exercise::Inforivi {
    void Aseta_infoteksti(const QString& t) override { rivit << t; }
    void Aseta_perusinfoteksti(const QString& t) override { rivit << t; }
    QStringList rivit;
};

struct Vihjeet : exercise::ui::Työkaluvihje {
    bool Create(QWidget*) override { return true; }
    void setMaxTipWidth(std::int16_t) override {}
    void setDelayTime(std::int32_t, std::int32_t) override {}
    bool AddTool(QWidget*, const QString&) override { return true; }
    QString ToolText(QWidget*) const override { return {}; }
    void setToolText(QWidget*, const QString&) override {}
};

struct Kirja : startup::Kirjakomennot {
    void Lähetä_kirjakomento(std::int32_t, const QString&) override {}
};

struct Sanakirja : dictionary::Sanakirjaikkuna_t {
    void Avaa_sanakirja(const dictionary::Sanakirjan_avaus& a) override {
        haut << a.Sanakirjan_hakusana;
        puolet.push_back(a.Sanakirjan_aloituspuoli);
        vihjeet << a.Sanakirjan_vihjeteksti + u'|' + a.Sanakirjan_vihjesana;
    }
    QStringList haut;
    std::vector<std::int32_t> puolet;
    QStringList vihjeet;
};

class Palkki : public exercise::Modaalipalkki {
  public:
    void Tyhjä() override {}
    void Harjoitus() override {}
    void Päävalikko() override {}
    void Piirrä() override {}
    bool Harjoitus_käynnissä() const override { return true; }
};

class Etuikkuna : public exercise::ui::Etuikkuna {
  public:
    QWidget* Anna_palkkilomake() override { return ikkuna; }
    QWidget* ikkuna = nullptr;
};

class Asteikko : public exercise::Tulosnäyttö {
  public:
    std::int32_t Tuloksen_näyttötapa() const override { return 10; }
    std::vector<exercise::Arvosana> Arvosana_asteikko() const override {
        return {{49, "5"}, {59, "6"}, {69, "7"}, {79, "8"}, {89, "9"}, {100, "10"}};
    }
};

class Hiljainen_kirjautuminen : public startup::Kirjautumisikkuna_t {
  public:
    void Lataa() override {}
    void Näytä() override {}
    void Pura() override {}
    QString Nimi() const override { return {}; }
    QString Salasana() const override { return {}; }
};

// A package member drawn as the picture service draws it into a picture box
// of the size given: what a window's box shows when its picture is right.
QImage palvelun_kuva(const QString& paketti, std::int16_t numero, const QString& nimi, int laji,
                     QSize koko, std::int16_t mittakaava) {
    platform::PictureBox b;
    b.ScaleMode = mittakaava;
    b.resize(koko);
    media::Näytä_kuva(&b, paketti, numero, nimi, laji);
    return b.Picture().convertToFormat(QImage::Format_RGB32);
}

void hiiri(QWidget& w, QEvent::Type tyyppi, QPoint p) {
    QMouseEvent e(tyyppi, QPointF(p), w.mapToGlobal(QPointF(p)), Qt::LeftButton,
                  tyyppi == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

void klikkaa(QWidget& w) {
    const QPoint keski = w.rect().center();
    hiiri(w, QEvent::MouseButtonPress, keski);
    hiiri(w, QEvent::MouseButtonRelease, keski);
}

class Osumaikkuna : public ::testing::Test {
  protected:
    void SetUp() override {
        polku = dir.path() + u'/';
        testing_support::installDemoCopy(polku);
        startup::Main();
        for (const auto& v : viestit.shown)
            ADD_FAILURE() << v.text.toStdString();
        viestit.shown.clear();
        kehys = std::make_unique<testing_support::DemoFrame>(
            polku + QStringLiteral("Kuvat/perus - harmaa.PPZ"));
        kehys_asennettu = std::make_unique<Installed<media::Kehyskuvien_lähde>>(
            media::Median_tila().Kehyskuvien_liitäntä, *kehys);
        ajuri.onShow = [this](QWidget& w) {
            if (kun_näytetään) kun_näytetään(w);
        };
        exercise::ui::Asenna_loppupalaute();
        media::Alusta_nappikuvat_äänet();
        media::Alusta_MCIkomennot();
        auto& t = exercise::Oppilaan_istunto().Oppilaan_tiedot();
        t.Nimi = QStringLiteral("Leena");
        t.Parhaat_tulokset.assign(30, 0);
        t.Suorituskerrat.assign(30, 0);
        platform::rng().seed(7);
    }
    // The window goes before the frame pictures it draws.
    void TearDown() override {
        ikkuna.reset();
        kehys_asennettu.reset();
    }

    // What the menu does before it opens the window.
    FrmOsuma& avaa(int numero, std::int16_t tila) {
        auto& h = exercise::Nykyinen_ajo().Nykyinen_harjoitus;
        h.Harjoituksen_numero = static_cast<std::int16_t>(numero);
        h.Harjoituksen_tyyppi = 1;
        EXPECT_NE(
            exercise::Lataa_harjoitus(exercise::Nykyinen_ajo(),
                                      QStringLiteral("%1.eat").arg(numero, 3, 10, QChar(u'0'))),
            0);
        menu::Valikon_tila().PalkkiTila.Harjoitus();
        menu::Harjoitusikkunan_avaus a;
        a.Ajo = testing_support::Harjoitusajo();
        a.Ikkuna = menu::Harjoitusikkunalaji::frmOsuma;
        a.Harjoitusnumero = static_cast<std::int16_t>(numero);
        a.Osuman_harjoitustila = tila;
        ikkuna = matching::ui::Luo_osumaikkuna(a);
        etu.ikkuna = ikkuna.get();
        EXPECT_TRUE(ikkuna->Lataa());
        return *ikkuna;
    }

    void kuvaksi(const char* nimi) {
        const QByteArray kansio = qgetenv("OPSARO_KUVAKAAPPAUS");
        if (kansio.isEmpty()) return;
        ikkuna->show();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        ikkuna->grab().save(QString::fromLocal8Bit(kansio) + u'/' + QString::fromLatin1(nimi));
    }

    // The mode selector opens after half a second.
    void valitse(int nappi) {
        EXPECT_FALSE(ikkuna->Tyyppinappi(nappi)->isEnabled());
        aika.advance(500);
        ASSERT_TRUE(ikkuna->Tyyppinappi(nappi)->isEnabled());
        klikkaa(*ikkuna->Tyyppinappi(nappi));
        EXPECT_TRUE(ikkuna->Valitsin()->isHidden());
    }

    // Clicks the picture of the asked label's item, letting the strip move
    // until that picture can be clicked; false when none comes.
    bool osu() {
        matching::Osumapeli& p = ikkuna->Peli();
        const QString tag = p.L1[static_cast<size_t>(p.Valittu_laatikko)].Tag;
        for (int t = 0; t < 3000; ++t) {
            for (int i = 0; i < p.Kuvia_rivissä; ++i)
                if (p.P2[static_cast<size_t>(i)].Tag == tag &&
                    p.P2[static_cast<size_t>(i)].Enabled) {
                    klikkaa(*ikkuna->Kuva(i));
                    return true;
                }
            aika.advance(10);
        }
        return false;
    }

    QTemporaryDir dir;
    QString polku;
    testing_support::FakeMessages viestit;
    testing_support::VirtualTime aika;
    testing_support::FakeSoundDevice ääni;
    Inforivi info;
    Installed<exercise::Inforivi> info_asennettu{exercise::Harjoitusten_tila().Inforivin_liitäntä,
                                                 info};
    Vihjeet vihjeet;
    Installed<exercise::ui::Työkaluvihje> vihjeet_asennettu{
        exercise::ui::Harjoitusikkunoiden_tila().Työkaluvihjeen_liitäntä, vihjeet};
    Kirja kirja;
    Installed<startup::Kirjakomennot> kirja_asennettu{startup::Konteksti().Kirjakomentojen_liitäntä,
                                                      kirja};
    Palkki palkki;
    Installed<exercise::Modaalipalkki> palkki_asennettu{
        exercise::Harjoitusten_tila().Modaalipalkin_liitäntä, palkki};
    Etuikkuna etu;
    Installed<exercise::ui::Etuikkuna> etu_asennettu{
        exercise::ui::Harjoitusikkunoiden_tila().Etuikkunan_liitäntä, etu};
    Asteikko asteikko;
    Installed<exercise::Tulosnäyttö> asteikko_asennettu{
        exercise::Harjoitusten_tila().Tulosnäytön_liitäntä, asteikko};
    Hiljainen_kirjautuminen kirjautuminen;
    Installed<startup::Kirjautumisikkuna_t> kirjautuminen_asennettu{
        startup::Konteksti().Kirjautumisikkuna, kirjautuminen};
    testing_support::FakeModalDriver ajuri;
    // What happens while a screen is shown.
    std::function<void(QWidget&)> kun_näytetään;
    std::unique_ptr<testing_support::DemoFrame> kehys;
    std::unique_ptr<Installed<media::Kehyskuvien_lähde>> kehys_asennettu;
    std::unique_ptr<FrmOsuma> ikkuna;
};

} // namespace

TEST_F(Osumaikkuna, WordsArePlayedByClicksToTheFinalFeedback) {
    avaa(1, 0);
    EXPECT_TRUE(viestit.shown.empty());
    EXPECT_FALSE(ikkuna->Valitsin()->isHidden());
    kuvaksi("osuma_valitsin.png");
    valitse(1);
    EXPECT_EQ(ikkuna->Peli().Tiedot.Tehtävälaji, 3);
    EXPECT_FALSE(ikkuna->Sana(0)->isHidden());
    // The window's motion timer moves the pictures.
    const int ennen = ikkuna->Kuva(1)->x();
    EXPECT_TRUE(ikkuna->Ohjelma_ajastin.Enabled());
    EXPECT_TRUE(ikkuna->Ikkuna_auki_ja_valmis());
    aika.advance(100);
    EXPECT_GT(ikkuna->Kuva(1)->x(), ennen);
    kuvaksi("osuma_sanat.png");

    int osumia = 0;
    while (!ikkuna->Peli().Kierros_valmis() && osumia < 40) {
        ASSERT_TRUE(osu());
        ++osumia;
        if (osumia == 2) kuvaksi("osuma_osuttu.png");
    }
    EXPECT_EQ(osumia, ikkuna->Peli().Tiedot.Osumapaikkoja);
    EXPECT_FLOAT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[0].Saadut_pisteet, 100.0f);
    EXPECT_FALSE(ikkuna->Ohjelma_ajastin.Enabled());
    EXPECT_TRUE(media::Median_tila().Nappikuvat_äänet.Lopetuskello.Enabled());
    EXPECT_TRUE(ikkuna->Peli().Osuma_päättymässä());
    aika.advance(3000);
    EXPECT_EQ(ajuri.count(), 1);
    EXPECT_FALSE(ikkuna->Peli().Osuma_päättymässä());
}

TEST_F(Osumaikkuna, SentencesArePlayedByListeningToTheFinalFeedback) {
    avaa(2, -1);
    EXPECT_TRUE(viestit.shown.empty());
    valitse(0);
    EXPECT_EQ(ikkuna->Peli().Tiedot.Tehtävälaji, 4);
    EXPECT_TRUE(ikkuna->Sana(0)->isHidden());
    EXPECT_FALSE(ikkuna->Kuulokkeet()->isHidden());
    {
        // The headphones as the picture service draws them, on a white base.
        auto* kuulokkeet = dynamic_cast<platform::PictureBox*>(ikkuna->Kuulokkeet());
        ASSERT_NE(kuulokkeet, nullptr);
        QWidget& pohja = *kuulokkeet->parentWidget();
        QImage odotettu(pohja.size(), QImage::Format_RGB32);
        odotettu.fill(Qt::white);
        QPainter maalari(&odotettu);
        maalari.drawImage(kuulokkeet->pos(),
                          palvelun_kuva(startup::Paketit().Sovelluspaketti, 0,
                                        QStringLiteral("KUULOKKEET1.JPG"), media::Laji_jpg,
                                        kuulokkeet->size(), kuulokkeet->ScaleMode));
        maalari.end();
        EXPECT_EQ(pohja.grab().toImage().convertToFormat(QImage::Format_RGB32), odotettu);
    }
    kuvaksi("osuma_kuuntelu.png");
    for (int kierros = 0; kierros < 10 && !ikkuna->Peli().Kierros_valmis(); ++kierros) {
        ikkuna->ppKuuntelu();
        aika.advance(1);
        ASSERT_FALSE(ääni.events.empty());
        ASSERT_TRUE(osu());
    }
    ASSERT_TRUE(ikkuna->Peli().Kierros_valmis());
    EXPECT_EQ(ikkuna->Peli().Vääriä, 0);
    aika.advance(3000);
    EXPECT_EQ(ajuri.count(), 1);
}

// The spoken words of listening mode wait while a modal screen stands over
// the window: none is heard under it, and they go on once it has closed.
TEST_F(Osumaikkuna, TheListeningModeSpeaksNoWordUnderAModalScreen) {
    avaa(1, 0);
    valitse(0);
    ASSERT_EQ(ikkuna->Peli().Tiedot.Tehtävälaji, 4);
    const auto kuultuja = [this] {
        return std::count_if(ääni.events.begin(), ääni.events.end(), [](const auto& e) {
            return e.what == QLatin1String("play") || e.what == QLatin1String("clip");
        });
    };
    // The listen command speaks a word at once, then again after 3 and 6 s.
    ikkuna->ppKuuntelu();
    aika.advance(1000);
    const auto ennen = kuultuja();
    ASSERT_GT(ennen, 0);
    ASSERT_TRUE(ikkuna->Peli().Lausunta_tauko.Enabled());

    std::int64_t kuultu_alla = -1;
    kun_näytetään = [&](QWidget&) {
        EXPECT_FALSE(ikkuna->Peli().Lausunta_tauko.Enabled());
        aika.advance(7000);
        kuultu_alla = kuultuja();
    };
    ikkuna->ppApunäyttö();
    ASSERT_EQ(ajuri.count(), 1) << "the help screen opened";
    EXPECT_EQ(kuultu_alla, ennen) << "a word was spoken under the help screen";
    // Closed, the word is asked again 3 s later.
    EXPECT_TRUE(ikkuna->Peli().Lausunta_tauko.Enabled());
    aika.advance(4000);
    EXPECT_GT(kuultuja(), ennen);
}

namespace {

// The program's own timers and its Qt Multimedia sound device in place of
// the fixture's virtual time and recording fake, while it lives.
struct Ohjelman_ääni {
    Ohjelman_ääni() {
        platform::Aseta_ajastintausta(nullptr);
        platform::setClock(nullptr);
        platform::setSoundDevice(&laite);
    }
    ~Ohjelman_ääni() {
        media::Lopeta_äänet();
        platform::setSoundDevice(nullptr);
    }
    platform::QtSoundDevice laite;
};

} // namespace

// The listening mode on the program's own timers and sound device, heard on
// the sound server: each of the asked word's three sayings is heard. Skipped
// where no sound server can be listened to.
TEST_F(Osumaikkuna, TheListeningModesSayingsAreHeard) {
    if (!platform::QtSoundDevice::backendAvailable())
        GTEST_SKIP() << "Qt Multimedia has no media backend on this machine";
    testing_support::Äänen_kuuntelija kuuntelija;
    if (const QString syy = kuuntelija.Aloita(); !syy.isEmpty()) GTEST_SKIP() << syy.toStdString();
    Ohjelman_ääni ohjelman;
    avaa(1, 0);
    ikkuna->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ikkuna->Tyyppinappi(0)->isEnabled(); }, 30000));
    klikkaa(*ikkuna->Tyyppinappi(0));
    matching::Osumapeli& p = ikkuna->Peli();
    ASSERT_EQ(p.Tiedot.Tehtävälaji, 4);
    klikkaa(*ikkuna->Kuulokkeet());
    // Where the recording stood as each saying was asked, and after the last
    // one had been played and a second more heard.
    std::int64_t alut[4] = {};
    std::int16_t sanat[3] = {};
    for (int kerta = 1; kerta <= 3; ++kerta) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return p.Lausuntakerrat >= kerta; }, 60000));
        alut[kerta - 1] = kuuntelija.Kohta();
        sanat[kerta - 1] =
            p.Tiedot.Osumapaikat[static_cast<size_t>(p.Kuunneltava_paikka)].Äänenumero;
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !ohjelman.laite.clipPlaying() &&
                   media::Median_tila().Nappikuvat_äänet.MCISoitin.Mode() !=
                       QLatin1String("playing") &&
                   !media::Median_tila().Nappikuvat_äänet.Timer_Äänisoitto.Enabled();
        },
        60000));
    const std::int64_t loppu =
        kuuntelija.Kohta() + testing_support::Äänen_kuuntelija::Näytteitä_sekunnissa;
    ASSERT_TRUE(QTest::qWaitFor([&] { return kuuntelija.Kohta() >= loppu; }, 60000));
    alut[3] = loppu;
    // Each saying is heard whole: as much sound as the word's own clip has
    // (give or take a block of the count at either end).
    QByteArray indeksi;
    ASSERT_TRUE(platform::readWholeFile(polku + QStringLiteral("Aanet/GER_easy.IND"), indeksi));
    QByteArray tiedosto;
    ASSERT_TRUE(platform::readWholeFile(polku + QStringLiteral("Aanet/GER_easy.snd"), tiedosto));
    for (int kerta = 1; kerta <= 3; ++kerta) {
        std::int64_t siirtymä = 0, pituus = 0;
        ASSERT_TRUE(media::Leikkeen_alue(
            indeksi,
            media::Median_tila().Ääniindeksi(12, 1).Äänijaksot(sanat[kerta - 1]).Leikenumero,
            tiedosto.size(), siirtymä, pituus));
        const std::int64_t sanassa =
            testing_support::Äänen_kuuntelija::Ääntä_leikkeessä(tiedosto.mid(siirtymä, pituus));
        const std::int64_t kuultu = kuuntelija.Ääntä(alut[kerta - 1], alut[kerta]);
        std::printf("[ measured ] saying %d: %lld ms of sound heard of the word's %lld ms\n", kerta,
                    static_cast<long long>(kuultu), static_cast<long long>(sanassa));
        ASSERT_GT(sanassa, 200);
        EXPECT_GE(kuultu, sanassa - 100) << "saying " << kerta << " was not heard whole";
    }
    ikkuna.reset();
}

namespace {

// How many numbers the program's random source has given since it was seeded.
int arvontoja_siemenestä(std::uint32_t siemen) {
    std::mt19937 e(siemen);
    for (int n = 0; n < 10000; ++n, e.discard(1))
        if (e == platform::rng().engine()) return n;
    return -1;
}

} // namespace

// What the learner sees as the window opens on the demo installation: the
// device over the panel and under its see-through buttons, the selector
// blended into it, the item pictures in the first places' order, each as the
// picture service draws it, and the random source drawn no more than the
// opening draws it. A click through the shown window on the asked item's
// picture then hits it. Words open on the selector; sentences without the
// bar's listening button open in reading mode at once.
TEST_F(Osumaikkuna, TheOpeningShowsEveryPictureAsTheServiceDrawsItAndAClickHits) {
    std::int16_t& toistolaite = media::Median_tila().Äänilaitteet.Ei_toistolaitetta;
    const std::int16_t toistolaite_ennen = toistolaite;
    for (const bool sanat : {true, false}) {
        SCOPED_TRACE(sanat ? "words, selector" : "sentences, reading mode at once");
        ikkuna.reset();
        // With no sound output the bar's listening button is off.
        toistolaite = sanat ? toistolaite_ennen : std::int16_t(-1);
        platform::rng().seed(7);
        avaa(sanat ? 1 : 2, sanat ? 0 : -1);
        ASSERT_TRUE(viestit.shown.empty());
        ASSERT_EQ(menu::Valikon_tila().Palkkipainikkeet[6].Tila == -1, !sanat);
        // The places' order is drawn as the exercise is read.
        EXPECT_EQ(arvontoja_siemenestä(7), sanat ? 11 : 3);
        FrmOsuma& w = *ikkuna;
        const startup::Pakettipolut& paketit = startup::Paketit();

        auto* paneeli = w.findChild<platform::PictureBox*>(QStringLiteral("Paneeli"));
        ASSERT_NE(paneeli, nullptr);
        const QImage laite =
            palvelun_kuva(paketit.Osumapaketti, 0, QStringLiteral("Osumalaite1.jpg"),
                          media::Laji_jpg, paneeli->size(), 3);
        ASSERT_FALSE(laite.isNull());
        EXPECT_EQ(paneeli->Picture(), laite) << "the device picture";
        for (const char* nimi : {"picNopeus_pohja", "picMIINUS", "picPLUS"}) {
            auto* b = w.findChild<platform::PictureBox*>(QString::fromLatin1(nimi));
            ASSERT_NE(b, nullptr) << nimi;
            EXPECT_EQ(b->Image(), laite.copy(b->geometry()))
                << nimi << " shows the device under it";
        }

        auto* valitsin = dynamic_cast<platform::PictureBox*>(w.Valitsin());
        ASSERT_NE(valitsin, nullptr);
        EXPECT_EQ(valitsin->isHidden(), !sanat);
        if (sanat) {
            // The device brightened by the mask and cut by the buttons-up
            // picture, each drawn at the selector's size.
            const QSize vk = valitsin->size();
            const QImage napit =
                palvelun_kuva(paketit.Osumapaketti, 0, QStringLiteral("Osumavalitsin11.bmp"),
                              media::Laji_bmp, vk, 3);
            const QImage maski =
                palvelun_kuva(paketit.Osumapaketti, 0, QStringLiteral("Osumavalitsinmaski.bmp"),
                              media::Laji_bmp, vk, 3);
            QImage odotettu = laite.copy(valitsin->geometry());
            for (int y = 0; y < odotettu.height(); ++y)
                for (int x = 0; x < odotettu.width(); ++x)
                    odotettu.setPixel(
                        x, y,
                        ((odotettu.pixel(x, y) | maski.pixel(x, y)) & napit.pixel(x, y)) |
                            0xFF000000u);
            EXPECT_EQ(valitsin->Picture().convertToFormat(QImage::Format_RGB32), odotettu)
                << "the selector";
        }

        matching::Osumapeli& p = w.Peli();
        ASSERT_GT(p.Kuvia_rivissä, 1);
        for (int i = 0; i < p.Kuvia_rivissä; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(p.P2[static_cast<size_t>(i)].Tag, QString::number(i));
            auto* kuva = dynamic_cast<platform::PictureBox*>(w.Kuva(i));
            ASSERT_NE(kuva, nullptr);
            const QImage oma =
                palvelun_kuva(paketit.Harjoituskuvapaketti,
                              p.Tiedot.Osumapaikat[static_cast<size_t>(i)].Kuvanumero, QString(),
                              media::Laji_wmf, kuva->size(), 1);
            ASSERT_FALSE(oma.isNull());
            EXPECT_EQ(kuva->Picture().convertToFormat(QImage::Format_RGB32), oma);
        }

        // Reading mode; the click goes to the window, which finds its picture.
        if (sanat) valitse(1);
        ASSERT_EQ(p.Tiedot.Tehtävälaji, 3);
        w.show();
        QCoreApplication::processEvents();
        const QString kysytty = p.L1[static_cast<size_t>(p.Valittu_laatikko)].Tag;
        const QRect pohja(w.Pohja()->mapTo(&w, QPoint(0, 0)), w.Pohja()->size());
        {
            // The strip as the window paints it: white, each shown picture over it.
            QImage odotettu(pohja.size(), QImage::Format_RGB32);
            odotettu.fill(Qt::white);
            QPainter maalari(&odotettu);
            for (int i = 0; i < p.Kuvia_rivissä; ++i)
                if (w.Kuva(i)->isVisible())
                    maalari.drawImage(w.Kuva(i)->pos(),
                                      dynamic_cast<platform::PictureBox*>(w.Kuva(i))->Picture());
            maalari.end();
            const QImage ruutu = w.grab(pohja).toImage().convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(ruutu, odotettu) << "the strip";
            EXPECT_EQ(odotettu.pixel(odotettu.width() - 1, odotettu.height() - 1),
                      qRgb(255, 255, 255));
        }
        int osuttava = -1;
        for (int t = 0; t < 3000 && osuttava < 0; ++t) {
            for (int i = 0; i < p.Kuvia_rivissä && osuttava < 0; ++i) {
                const QRect r(w.Kuva(i)->mapTo(&w, QPoint(0, 0)), w.Kuva(i)->size());
                if (p.P2[static_cast<size_t>(i)].Tag == kysytty &&
                    p.P2[static_cast<size_t>(i)].Enabled && w.Kuva(i)->isVisible() &&
                    pohja.contains(r.center()))
                    osuttava = i;
            }
            if (osuttava < 0) aika.advance(10);
        }
        ASSERT_GE(osuttava, 0) << "the asked picture never came into the strip";
        const QPoint kohta = w.Kuva(osuttava)->mapTo(&w, w.Kuva(osuttava)->rect().center());
        ASSERT_EQ(w.childAt(kohta), w.Kuva(osuttava));
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, Qt::NoModifier, kohta);
        EXPECT_EQ(p.Osumia, 1);
        EXPECT_EQ(p.Oikeita, 1);
        EXPECT_EQ(p.Vääriä, 0);
        w.hide();
    }
    toistolaite = toistolaite_ennen;
}

TEST_F(Osumaikkuna, AnExerciseThatCannotBePlayedIsToldAndDoesNotOpen) {
    // The attempt that never started is ended and saved; this test's
    // folder has no register, so the save is recorded instead.
    testing_support::ExitRecorder tallennus;
    auto& h = exercise::Nykyinen_ajo().Nykyinen_harjoitus;
    h.Harjoituksen_numero = 1;
    h.Harjoituksen_tyyppi = 1;
    ASSERT_NE(exercise::Lataa_harjoitus(exercise::Nykyinen_ajo(), QStringLiteral("001.eat")), 0);
    exercise::Nykyinen_ajo().Ladattu_harjoitus.Kohdat.resize(4); // three items left
    menu::Harjoitusikkunan_avaus a;
    a.Ajo = testing_support::Harjoitusajo();
    a.Harjoitusnumero = 1;
    ikkuna = matching::ui::Luo_osumaikkuna(a);
    EXPECT_FALSE(ikkuna->Lataa());
    ASSERT_EQ(viestit.shown.size(), 1u) << viestit.shown.back().text.toStdString();
    EXPECT_TRUE(viestit.shown[0].text.contains(QStringLiteral("alle 4")));
    ikkuna->show();
    EXPECT_FALSE(ikkuna->isVisible());
}

TEST_F(Osumaikkuna, TheNextExerciseIsLaidOutInPlaceAndMovesOnOneTimer) {
    avaa(1, 0);
    valitse(1);
    ikkuna->ppSeuraavaharjoitus();
    const matching::Osumatiedot& tiedot = ikkuna->Peli().Tiedot;
    EXPECT_EQ(tiedot.Osuman_harjoitusnumero, 2);
    EXPECT_EQ(tiedot.Osuman_harjoitustila, -1);
    EXPECT_EQ(ikkuna->Peli().Tekstilaatikoita, 3);
    EXPECT_EQ(ikkuna->Peli().Osumia, 0);
    EXPECT_EQ(tiedot.Tehtävälaji, 3);
    // Ten ticks move every picture ten steps, not twenty.
    const double ennen = ikkuna->Peli().P2[1].Left;
    aika.advance(100);
    EXPECT_DOUBLE_EQ(ikkuna->Peli().P2[1].Left - ennen, 10.0 * ikkuna->Peli().Nopeus);
    ikkuna->ppEdellinenharjoitus();
    EXPECT_EQ(tiedot.Osuman_harjoitusnumero, 1);
    EXPECT_EQ(tiedot.Osuman_harjoitustila, 0);
}

// The motion timer belongs to its game: it steps only while its window is
// in front, it goes with its window in the middle of a round, and the next
// game moves one step a tick on its own timer.
TEST_F(Osumaikkuna, TheMotionTimerStepsItsOwnWindowInFrontAndGoesWithIt) {
    avaa(1, 0);
    valitse(1);
    ASSERT_TRUE(ikkuna->Ohjelma_ajastin.Enabled());
    const double alussa = ikkuna->Peli().P2[1].Left;
    etu.ikkuna = nullptr;
    aika.advance(100);
    EXPECT_DOUBLE_EQ(ikkuna->Peli().P2[1].Left, alussa);
    etu.ikkuna = ikkuna.get();
    aika.advance(100);
    EXPECT_DOUBLE_EQ(ikkuna->Peli().P2[1].Left - alussa, 10.0 * ikkuna->Peli().Nopeus);

    ikkuna.reset();
    etu.ikkuna = nullptr;
    aika.advance(100);
    avaa(1, 0);
    valitse(1);
    const double ennen = ikkuna->Peli().P2[1].Left;
    aika.advance(100);
    EXPECT_DOUBLE_EQ(ikkuna->Peli().P2[1].Left - ennen, 10.0 * ikkuna->Peli().Nopeus);
}

// A search for another hit exercise that finds none (its neighbours load,
// but none is a hit exercise) leaves the round judged on its own answers:
// each load started a scoring of its own, and the round's is put back whole.
TEST_F(Osumaikkuna, ASearchThatFindsNoOtherHitExerciseKeepsTheRoundsScoring) {
    // In this installation exercise 2 is a crossword: 1 is the only hit exercise.
    const QString tehtävät = polku + QStringLiteral("Tehtavat/");
    ASSERT_TRUE(QFile::remove(tehtävät + QStringLiteral("GER002.eat")));
    ASSERT_TRUE(QFile::copy(tehtävät + QStringLiteral("GER003.eat"),
                            tehtävät + QStringLiteral("GER002.eat")));
    avaa(1, 0);
    valitse(1);
    matching::Osumapeli& p = ikkuna->Peli();
    // A wrong answer, then a right one.
    const QString kysytty = p.L1[static_cast<size_t>(p.Valittu_laatikko)].Tag;
    int väärä = -1;
    for (int i = 0; i < p.Kuvia_rivissä && väärä < 0; ++i)
        if (p.P2[static_cast<size_t>(i)].Tag != kysytty) väärä = i;
    ASSERT_GE(väärä, 0);
    klikkaa(*ikkuna->Kuva(väärä));
    ASSERT_EQ(p.Vääriä, 1);
    ASSERT_TRUE(osu());
    ASSERT_EQ(p.Oikeita, 1);

    const std::vector<exercise::Aihelaskuri> laskurit = exercise::Harjoitusten_tila().Aihelaskurit;
    const std::vector<exercise::KohtaTulos> tulokset =
        exercise::Nykyinen_ajo().Pisteet.Kohtatulokset;
    const auto vastauksia = [](const std::vector<exercise::Aihelaskuri>& l) {
        int n = 0;
        for (const exercise::Aihelaskuri& a : l)
            n += a.Oikein_harjoituksessa + a.Väärin_harjoituksessa;
        return n;
    };
    ASSERT_EQ(vastauksia(laskurit), 2);
    ikkuna->ppSeuraavaharjoitus();
    EXPECT_EQ(p.Tiedot.Osuman_harjoitusnumero, 1);
    EXPECT_EQ(p.Oikeita, 1);
    ASSERT_EQ(exercise::Harjoitusten_tila().Aihelaskurit.size(), laskurit.size());
    for (size_t i = 0; i < laskurit.size(); ++i) {
        const exercise::Aihelaskuri& a = exercise::Harjoitusten_tila().Aihelaskurit[i];
        EXPECT_EQ(a.Oikein_harjoituksessa, laskurit[i].Oikein_harjoituksessa) << i;
        EXPECT_EQ(a.Väärin_harjoituksessa, laskurit[i].Väärin_harjoituksessa) << i;
        EXPECT_EQ(a.Oikein_yhteensä, laskurit[i].Oikein_yhteensä) << i;
        EXPECT_EQ(a.Väärin_yhteensä, laskurit[i].Väärin_yhteensä) << i;
    }
    ASSERT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset.size(), tulokset.size());
    EXPECT_FLOAT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[0].Saadut_pisteet,
                    tulokset[0].Saadut_pisteet);
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[0].Väärät_vastaukset, 1);
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Pisteytys_käynnissä, -1);
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Loppupalaute_näytetty, 0);

    // The round goes on to its end on the same scoring.
    while (!p.Kierros_valmis())
        ASSERT_TRUE(osu());
    EXPECT_EQ(vastauksia(exercise::Harjoitusten_tila().Aihelaskurit), 1 + p.Tiedot.Osumapaikkoja);
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[0].Väärät_vastaukset, 1);
}

TEST_F(Osumaikkuna, DictionaryAndHelpOpenOnThePressedLabelsItemAndAreCharged) {
    Sanakirja sanakirja;
    Installed<dictionary::Sanakirjaikkuna_t> asennettu{dictionary::Sanaston_tila().Sanakirjaikkuna,
                                                       sanakirja};
    avaa(1, 0);
    valitse(1);
    matching::Osumapeli& p = ikkuna->Peli();
    QWidget& sana = *ikkuna->Sana(1);
    hiiri(sana, QEvent::MouseButtonPress, QPoint(5, 5));
    hiiri(sana, QEvent::MouseButtonRelease, QPoint(5, 5));
    ASSERT_EQ(p.Valittu_laatikko, 1);
    const matching::Osumapaikka& paikka =
        p.Tiedot.Osumapaikat[static_cast<size_t>(matching::Osumapeli::Paikka(p.L1[1].Tag))];
    // Every demo word starts with its article: the noun itself is looked up
    // ("der Baum" opens on "Baum", not on the entry after "der ...").
    const QString sana_itse =
        exercise::Ohita_alkusanat(paikka.Teksti, static_cast<int>(paikka.Teksti.size()));
    ASSERT_NE(sana_itse, paikka.Teksti);
    ikkuna->ppSanakirja();
    ASSERT_EQ(sanakirja.haut.size(), 1);
    EXPECT_EQ(sanakirja.haut[0], sana_itse);
    EXPECT_FALSE(sanakirja.haut[0].contains(u' ')) << sanakirja.haut[0].toStdString();
    EXPECT_EQ(sanakirja.puolet[0], 2);
    EXPECT_EQ(sanakirja.vihjeet[0], paikka.Hakuvihje1 + u'|' + paikka.Hakuvihje2);
    const auto& t =
        exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[static_cast<size_t>(paikka.Listaindeksi)];
    EXPECT_EQ(t.Sanakirjakerrat, 1);
    ikkuna->ppApunäyttö();
    EXPECT_EQ(ajuri.count(), 1);
    EXPECT_EQ(t.Apukerrat, 1);
}

namespace {

// What the learner sees of the hit window on a screen of one size: the
// window covers the screen, the bars (40 and 94 pixels on the demo skin)
// leave the device panel between them, and the device is laid out in a
// design space of 800 x 600 over the panel. The numbers below are worked
// out by hand from that rule, in pixels.
struct Laiteruutu {
    QSize näyttö;
    QRect pohja;     // the white strip within the panel
    int kuvakoko;    // the side of a moving picture
    int kuvia;       // picture boxes on the strip before the items in play limit them
    QPoint sana0;    // the first word label's top left
    int sanaleveys;  // a word label's width
    int sanarivi;    // from the first row of word labels to the second
    int sana1_vasen; // the second word label's left
    int sana2_vasen; // the third's
    int lauseleveys; // a sentence label's width
    int lauserivi;   // from one sentence label to the next
    int kuulokkeet;  // the side of the white listening panel
};

const Laiteruutu laiteruudut[] = {
    {{800, 600}, {102, 91, 587, 132}, 119, 6, {113, 244}, 173, 31, 300, 487, 613, 21, 71},
    {{800, 800}, {102, 129, 587, 188}, 175, 5, {113, 348}, 173, 43, 300, 487, 613, 29, 101},
    {{1024, 768}, {131, 123, 751, 179}, 166, 6, {136, 331}, 233, 42, 382, 629, 793, 28, 96},
    {{1280, 1024}, {163, 172, 939, 251}, 238, 5, {161, 463}, 301, 59, 476, 791, 997, 39, 135},
    {{1920, 1080}, {245, 183, 1409, 267}, 253, 7, {225, 492}, 472, 62, 711, 1196, 1509, 41, 143},
};

// Pixel positions may differ by one from the twips they come from.
::testing::AssertionResult lähellä(int saatu, int odotettu, const char* mikä) {
    if (std::abs(saatu - odotettu) <= 1) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << mikä << ": " << saatu << ", expected " << odotettu;
}

QRect paneelissa(const QWidget& w, const QWidget& paneeli) {
    return QRect(w.mapTo(&paneeli, QPoint(0, 0)), w.size());
}

} // namespace

// Runs on the screen the test program has (the offscreen screen unless told
// otherwise); the next test runs it once for every screen of the table.
TEST_F(Osumaikkuna, TheDeviceStandsWhereItsRulePutsItOnThisScreen) {
    const QSize näyttö = QGuiApplication::primaryScreen()->geometry().size();
    const QByteArray pyydetty = qgetenv("OPSARO_OSUMA_NAYTTO");
    if (!pyydetty.isEmpty()) {
        ASSERT_EQ(QString::fromLatin1(pyydetty),
                  QStringLiteral("%1x%2").arg(näyttö.width()).arg(näyttö.height()));
    }
    const Laiteruutu* r = nullptr;
    for (const Laiteruutu& l : laiteruudut)
        if (l.näyttö == näyttö) r = &l;
    if (!r && pyydetty.isEmpty())
        GTEST_SKIP() << "no row for a screen of " << näyttö.width() << "x" << näyttö.height();
    ASSERT_NE(r, nullptr) << "no row for a screen of " << näyttö.width() << "x" << näyttö.height();
    ASSERT_EQ(menu::Valikon_tila().Palkin_mitat.Otsikkopalkin_korkeus, 40);
    ASSERT_EQ(menu::Valikon_tila().Palkin_mitat.Palkin_korkeus, 94);

    // Demo exercise 1 is played with words, 2 with sentences.
    for (const bool sanat : {true, false}) {
        SCOPED_TRACE(sanat ? "words" : "sentences");
        platform::rng().seed(7);
        avaa(sanat ? 1 : 2, sanat ? 0 : -1);
        ASSERT_TRUE(viestit.shown.empty());
        FrmOsuma& w = *ikkuna;
        EXPECT_EQ(w.geometry(), QRect(QPoint(0, 0), näyttö));
        auto* paneeli = w.findChild<QWidget*>(QStringLiteral("Paneeli"));
        ASSERT_NE(paneeli, nullptr);
        EXPECT_EQ(paneeli->geometry(), QRect(0, 39, näyttö.width(), näyttö.height() - 127))
            << "the panel runs from under the caption bar into the button bar";

        // The mode selector is drawn for an 800 x 600 screen: 316 x 144
        // pixels on every screen, centred, its two buttons side by side in it.
        const QRect valitsin = paneelissa(*w.Valitsin(), *paneeli);
        EXPECT_TRUE(lähellä(valitsin.width(), 316, "selector width"));
        EXPECT_TRUE(lähellä(valitsin.height(), 144, "selector height"));
        EXPECT_TRUE(lähellä(valitsin.center().x(), paneeli->width() / 2, "selector centre"));
        const QRect kuuntelu = w.Tyyppinappi(0)->geometry();
        const QRect luku = w.Tyyppinappi(1)->geometry();
        EXPECT_TRUE(lähellä(kuuntelu.left(), 43, "listening button"));
        EXPECT_TRUE(lähellä(kuuntelu.width(), 110, "listening button"));
        EXPECT_TRUE(lähellä(luku.left(), 160, "reading button"));
        EXPECT_TRUE(lähellä(luku.width(), 116, "reading button"));
        for (const QRect& b : {kuuntelu, luku}) {
            EXPECT_TRUE(lähellä(b.top(), 29, "mode button top"));
            EXPECT_TRUE(lähellä(b.height(), 102, "mode button height"));
            EXPECT_TRUE(QRect(QPoint(0, 0), valitsin.size()).contains(b));
        }
        EXPECT_FALSE(kuuntelu.intersects(luku));
        // It stands above the labels' place, at 0.7 of their top.
        EXPECT_TRUE(lähellä(valitsin.top(), r->sana0.y() * 7 / 10, "selector top"));

        valitse(1);

        // The strip and the speed slider between the minus and plus buttons.
        const QRect pohja = w.Pohja()->geometry();
        EXPECT_TRUE(lähellä(pohja.left(), r->pohja.left(), "strip left"));
        EXPECT_TRUE(lähellä(pohja.top(), r->pohja.top(), "strip top"));
        EXPECT_TRUE(lähellä(pohja.width(), r->pohja.width(), "strip width"));
        EXPECT_TRUE(lähellä(pohja.height(), r->pohja.height(), "strip height"));
        const QRect nopeus = w.findChild<QWidget*>(QStringLiteral("picNopeus_pohja"))->geometry();
        const QRect miinus = w.findChild<QWidget*>(QStringLiteral("picMIINUS"))->geometry();
        const QRect plus = w.findChild<QWidget*>(QStringLiteral("picPLUS"))->geometry();
        EXPECT_LT(miinus.right(), nopeus.left());
        EXPECT_LT(nopeus.right(), plus.left());
        EXPECT_GT(nopeus.top(), pohja.bottom());
        EXPECT_TRUE(paneeli->rect().contains(plus));

        // The pictures: square, one step apart, inside the strip's height;
        // as many as fit (at most nine) and no more than the items in play.
        const int kuvia = std::min(r->kuvia, static_cast<int>(w.Peli().Tiedot.Osumapaikkoja));
        int näkyviä = 0;
        for (int i = 0; i < matching::Osumalaatikoita; ++i)
            if (w.Kuva(i)->isVisibleTo(&w)) ++näkyviä;
        EXPECT_EQ(näkyviä, kuvia);
        std::vector<int> vasemmat;
        for (int i = 0; i < kuvia; ++i) {
            const QRect k = w.Kuva(i)->geometry();
            EXPECT_TRUE(lähellä(k.width(), r->kuvakoko, "picture width")) << i;
            EXPECT_EQ(k.height(), k.width()) << i;
            EXPECT_GT(k.top(), 0) << i;
            EXPECT_LE(k.bottom(), pohja.height()) << i;
            vasemmat.push_back(k.left());
        }
        // The round has put them in its own order, on the slots of the strip.
        std::sort(vasemmat.begin(), vasemmat.end());
        for (size_t i = 1; i < vasemmat.size(); ++i)
            EXPECT_TRUE(lähellä(vasemmat[i] - vasemmat[i - 1], r->kuvakoko + 7, "picture step"))
                << i;

        // The labels below the strip and above the slider, inside the panel,
        // none over another: words in two rows of three, sentences in one column.
        const int laatikoita = sanat ? 6 : 3;
        std::vector<QRect> sanat_näkyvissä;
        for (int i = 0; i < matching::Osumalaatikoita; ++i) {
            QWidget* l = w.Sana(i);
            EXPECT_EQ(l->isVisibleTo(&w), i < laatikoita) << i;
            if (i >= laatikoita) continue;
            const QRect g = l->geometry();
            sanat_näkyvissä.push_back(g);
            EXPECT_TRUE(paneeli->rect().contains(g)) << i;
            EXPECT_GT(g.top(), pohja.bottom()) << i;
            EXPECT_LT(g.bottom(), nopeus.top()) << i;
            EXPECT_TRUE(lähellä(g.width(), sanat ? r->sanaleveys : r->lauseleveys, "label width"))
                << i;
            // The fitted text fits the label.
            const QFontMetrics fm(l->font());
            EXPECT_LE(fm.horizontalAdvance(static_cast<QLabel*>(l)->text()), g.width())
                << static_cast<QLabel*>(l)->text().toStdString();
            const int sarake = sanat ? i % 3 : 0;
            const int rivi = sanat ? i / 3 : i;
            const int askel = sanat ? r->sanarivi : r->lauserivi;
            const int vasen = sarake == 0   ? r->sana0.x()
                              : sarake == 1 ? r->sana1_vasen
                                            : r->sana2_vasen;
            EXPECT_TRUE(lähellä(g.left(), vasen, "label left")) << i;
            EXPECT_TRUE(lähellä(g.top(), r->sana0.y() + rivi * askel, "label top")) << i;
        }
        for (size_t i = 0; i < sanat_näkyvissä.size(); ++i)
            for (size_t j = i + 1; j < sanat_näkyvissä.size(); ++j)
                EXPECT_FALSE(sanat_näkyvissä[i].intersects(sanat_näkyvissä[j])) << i << " " << j;

        // The white listening panel: a square centred on the panel, a quarter
        // of a label's height above the labels, the headphones inside it.
        auto* pohja_k = w.findChild<QWidget*>(QStringLiteral("Kuuntelu_pohja"));
        ASSERT_NE(pohja_k, nullptr);
        const QRect kp = pohja_k->geometry();
        EXPECT_TRUE(lähellä(kp.width(), r->kuulokkeet, "listening panel"));
        EXPECT_TRUE(lähellä(kp.height(), kp.width(), "listening panel height"));
        EXPECT_TRUE(lähellä(kp.center().x(), paneeli->width() / 2, "listening panel centre"));
        EXPECT_LT(kp.top(), r->sana0.y());
        EXPECT_TRUE(QRect(QPoint(0, 0), kp.size()).contains(w.Kuulokkeet()->geometry()));
        EXPECT_TRUE(lähellä(w.Kuulokkeet()->x(), 5, "headphones left"));
        ikkuna.reset();
    }
}

// The test above on every screen of its table, each in a test program of
// its own started on an offscreen screen of that size.
TEST(Osumaikkunan_asettelu, TheDeviceIsLaidOutByItsRuleOnEveryScreenSize) {
    QTemporaryDir kansio;
    for (const Laiteruutu& r : laiteruudut) {
        const QString koko = QStringLiteral("%1x%2").arg(r.näyttö.width()).arg(r.näyttö.height());
        SCOPED_TRACE(koko.toStdString());
        const QString asetukset = kansio.path() + QStringLiteral("/naytto.json");
        {
            QFile f(asetukset);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QStringLiteral(R"({"screens":[{"name":"N","x":0,"y":0,"width":%1,)"
                                   R"("height":%2,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})")
                        .arg(r.näyttö.width())
                        .arg(r.näyttö.height())
                        .toUtf8());
        }
        QProcess ohjelma;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"),
                   QStringLiteral("offscreen:configfile=") + asetukset);
        env.insert(QStringLiteral("OPSARO_OSUMA_NAYTTO"), koko);
        // The one test runs whole in its program, whatever share of the tests this one runs.
        env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        ohjelma.setProcessEnvironment(env);
        ohjelma.setProcessChannelMode(QProcess::MergedChannels);
        ohjelma.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--gtest_filter=Osumaikkuna."
                                      "TheDeviceStandsWhereItsRulePutsItOnThisScreen")});
        ASSERT_TRUE(ohjelma.waitForFinished(120000));
        const QString tuloste = QString::fromUtf8(ohjelma.readAll());
        EXPECT_EQ(ohjelma.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(ohjelma.exitCode(), 0) << tuloste.toStdString();
        EXPECT_TRUE(tuloste.contains(QStringLiteral("[  PASSED  ] 1 test")))
            << tuloste.toStdString();
    }
}

// The motion ticks find where the pointer rests from the window's own mouse
// events: resting over a word for the hover's ten ticks gives the word's hint
// line once, and a pointer that has left the window gives none.
TEST_F(Osumaikkuna, APointerRestingOverAWordGivesItsHintAndOneOffTheWindowNone) {
    // The pointer starts off the window, wherever an earlier test left it.
    QCursor::setPos(3000, 3000);
    QCoreApplication::processEvents();
    avaa(1, 0);
    valitse(1);
    ikkuna->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ikkuna.get()));
    matching::Osumapeli& p = ikkuna->Peli();
    QLabel* sana = nullptr;
    QString vihje;
    for (int i = 0; i < p.Tekstilaatikoita && !sana; ++i) {
        auto* l = ikkuna->findChild<QLabel*>(QStringLiteral("L1_%1").arg(i));
        const int s = matching::Osumapeli::Paikka(p.L1[static_cast<size_t>(i)].Tag);
        if (l && l->isVisible() && s >= 0) {
            sana = l;
            vihje = p.Tiedot.Osumapaikat[static_cast<size_t>(s)].Vihjeteksti;
        }
    }
    ASSERT_TRUE(sana);
    ASSERT_FALSE(vihje.isEmpty());
    const auto hintit = [&] {
        return std::count_if(info.rivit.cbegin(), info.rivit.cend(),
                             [&](const QString& r) { return r.contains(vihje); });
    };

    QCursor::setPos(sana->mapToGlobal(sana->rect().center()));
    QCoreApplication::processEvents();
    aika.advance(90);
    EXPECT_EQ(hintit(), 0) << "before the pointer has rested ten ticks";
    aika.advance(20);
    EXPECT_EQ(hintit(), 1);
    aika.advance(500);
    EXPECT_EQ(hintit(), 1) << "a resting pointer gives the hint once";

    // Off the window and resting there: no hint, however long it rests.
    info.rivit.clear();
    exercise::Tyhjennä_inforivin_muisti();
    QCursor::setPos(3000, 3000);
    QCoreApplication::processEvents();
    aika.advance(1000);
    EXPECT_EQ(hintit(), 0);
    // Back over the word, it rests anew.
    QCursor::setPos(sana->mapToGlobal(sana->rect().center()));
    QCoreApplication::processEvents();
    aika.advance(110);
    EXPECT_EQ(hintit(), 1);
}
