// The crossword window on the demo course: a crossword is generated from
// the exercise's words, its pictures fill the clue columns, the learner
// types every word, and three seconds after the last one the final feedback
// opens over the window. With OPSARO_KUVAKAAPPAUS naming a folder the window
// is saved as pictures there (run under a virtual X display to see it as the
// screen shows it).
#include "demo_installation.h"
#include "dictionary/sanastotila.h"
#include "exercise/harjoitustila.h"
#include "exercise/ui/ikkunatila.h"
#include "harjoitusajo.h"
#include "ikkuna.h"
#include "media/mediatila.h"
#include "media/ui/kuvatila.h"
#include "modaaliajuri.h"

#include "crossword/ristikkosanat.h"
#include "crossword/tallennettu_asettelu.h"
#include "exercise/harjoitukset.h"
#include "exercise/loppupalaute.h"
#include "exercise/modaalisuus.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/oppilasistunto.h"
#include "exercise/oppilastiedot.h"
#include "exercise/ui/aanivalmistelu.h"
#include "exercise/ui/frmpalaute.h"
#include "exercise/ui/loppupalaute_ikkuna.h"
#include "exercise/ui/modaalinen.h"
#include "media/aani.h"
#include "media/ajastimet.h"
#include "media/ikkunan_kehys.h"
#include "media/muistikuva.h"
#include "media/ui/kuvapalvelu.h"
#include "menu/palkkimalli.h"
#include "menu/valikkotila.h"
#include "ohjelma/kaynnistys.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/popup_menu.h"
#include "platform/richtext_view.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"
#include "startup/liitannat.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace crossword;
using namespace crossword_ui_tests;
using crossword::ui::FrmIsoristikko;
using testing_support::Installed;

namespace {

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

class Teema : public media::Olemuspolut {
  public:
    QString TeemaPaketti() const override { return teema; }
    QString TaustakuvaPaketti() const override { return {}; }
    QString Valikkotausta() const override { return {}; }
    QString teema;
};

class Demoristikko : public ::testing::Test {
  protected:
    void SetUp() override {
        polku = dir.path() + u'/';
        testing_support::installDemoCopy(polku);
        startup::Main();
        for (const auto& v : viestit.shown)
            ADD_FAILURE() << v.text.toStdString();
        viestit.shown.clear();

        teema.teema = polku + QStringLiteral("Kuvat/");
        for (const QString& t : QDir(polku + QStringLiteral("Kuvat")).entryList({"*.TTZ"}))
            if (teema.teema.endsWith(u'/')) teema.teema += t;
        kehys = std::make_unique<testing_support::DemoFrame>(
            polku + QStringLiteral("Kuvat/perus - harmaa.PPZ"));
        asennukset.push_back(std::make_shared<Installed<media::Kehyskuvien_lähde>>(
            media::Median_tila().Kehyskuvien_liitäntä, *kehys));
        ajuri.onShow = [this](QWidget& w) {
            if (auto* p = dynamic_cast<exercise::ui::FrmPalaute*>(&w))
                palaute = p->TXpalaute->document().text();
        };
        exercise::ui::Asenna_loppupalaute();
        media::Alusta_nappikuvat_äänet();
        media::Alusta_MCIkomennot();
        startup::Konteksti().Käyttäjäasetukset.Painikevihjeet = 1;

        auto& t = exercise::Oppilaan_istunto().Oppilaan_tiedot();
        t.Nimi = QStringLiteral("Leena");
        t.Parhaat_tulokset.assign(30, 0);
        t.Suorituskerrat.assign(30, 0);
    }
    // The window goes before the frame pictures it draws.
    void TearDown() override {
        ikkuna.reset();
        asennukset.clear();
    }

    // What the menu does before it opens the window.
    FrmIsoristikko& avaa(int numero) {
        auto& h = exercise::Nykyinen_ajo().Nykyinen_harjoitus;
        h.Harjoituksen_numero = static_cast<std::int16_t>(numero);
        h.Harjoituksen_tyyppi = 2;
        EXPECT_NE(
            exercise::Lataa_harjoitus(exercise::Nykyinen_ajo(),
                                      QStringLiteral("%1.eat").arg(numero, 3, 10, QChar(u'0'))),
            0);
        ikkuna.reset();
        ikkuna = std::make_unique<FrmIsoristikko>(testing_support::Harjoitusajo(),
                                                  static_cast<std::int16_t>(numero));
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

    // Types the rest of the word under the cursor, its letters in lower case.
    void kirjoita_sana(const QString& väärä = QString()) {
        const Ristikkopeli& peli = ikkuna->Peli();
        const Ristikkoruudukko& r = peli.Ruudukko();
        bool alkanut = false;
        int i = 0;
        for (const Paikka p : r.Sanan_ruudut(peli.Nykyinen_sana())) {
            alkanut = alkanut || p == peli.Kursori();
            if (!alkanut) continue;
            const QString kirjain = i < väärä.size() ? väärä.mid(i, 1) : r(p).Oikea_kirjain;
            ++i;
            merkki(*ikkuna, platform::lower1252(kirjain).at(0));
        }
    }
    void enter() { näppäin(*ikkuna, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")); }

    QTemporaryDir dir;
    QString polku;
    testing_support::FakeMessages viestit;
    testing_support::VirtualTime aika;
    testing_support::FakeSoundDevice ääni;
    Inforivi_kirjuri info;
    Installed<exercise::Inforivi> info_asennettu{exercise::Harjoitusten_tila().Inforivin_liitäntä,
                                                 info};
    Vihje_kirjuri vihje;
    Installed<exercise::ui::Työkaluvihje> vihje_asennettu{
        exercise::ui::Harjoitusikkunoiden_tila().Työkaluvihjeen_liitäntä, vihje};
    Kirja_kirjuri kirja;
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
    testing_support::FakeModalDriver ajuri;
    QString palaute; // the final feedback's text
    std::unique_ptr<testing_support::DemoFrame> kehys;
    std::vector<std::shared_ptr<void>> asennukset;
    Teema teema;
    Installed<media::Olemuspolut> teema_asennettu{media::ui::Kuvien_tila().Olemuksen_polut, teema};
    Hiljainen_kirjautuminen kirjautuminen;
    Installed<startup::Kirjautumisikkuna_t> kirjautuminen_asennettu{
        startup::Konteksti().Kirjautumisikkuna, kirjautuminen};
    Apuikkunat apu;
    Installed<dictionary::Sanakirjaikkuna_t> apu_asennettu{
        dictionary::Sanaston_tila().Sanakirjaikkuna, apu};
    std::unique_ptr<FrmIsoristikko> ikkuna;
};

TEST_F(Demoristikko, IsGeneratedTypedCheckedAndFinishedToTheFinalFeedback) {
    platform::rng().seed(2);
    avaa(3);
    EXPECT_TRUE(viestit.shown.empty());
    const Ristikkopeli& peli = ikkuna->Peli();
    // Every word with a picture has one in a visible slot, and the first
    // word's picture is framed.
    int kuvia = 0;
    for (int s = 1; s <= Kuvapaikkoja; ++s)
        if (ikkuna->Vihjekuvat[static_cast<size_t>(s)] &&
            !ikkuna->Vihjekuvat[static_cast<size_t>(s)]->Picture().isNull())
            ++kuvia;
    EXPECT_GT(kuvia, 0);
    ASSERT_TRUE(peli.Valittu_kuvapaikka().has_value());
    const int g = *peli.Valittu_kuvapaikka() <= 12 ? 0 : 1;
    EXPECT_FALSE(ikkuna->Valinta[static_cast<size_t>(g)]->isHidden());
    EXPECT_FALSE(ikkuna->valinta2[static_cast<size_t>(g)]->Picture().isNull());
    kuvaksi("ristikko_alussa.png");

    // One wrong letter first: it is coloured wrong and counted.
    kirjoita_sana(QStringLiteral("x"));
    enter();
    EXPECT_EQ(peli.Väärät_yritykset() > 0, true);
    kuvaksi("ristikko_virhe.png");

    for (int kierros = 0; kierros < 200 && !peli.Ruudukko().Ratkaistu(); ++kierros) {
        kirjoita_sana();
        enter();
    }
    ASSERT_TRUE(peli.Ruudukko().Ratkaistu());
    EXPECT_TRUE(media::Median_tila().Nappikuvat_äänet.Lopetuskello.Enabled());
    kuvaksi("ristikko_ratkaistu.png");
    aika.advance(3000);
    ASSERT_EQ(ajuri.count(), 1);
    EXPECT_TRUE(palaute.contains(QStringLiteral("Pisteet: "))) << palaute.toStdString();
    // A finished word was spoken from the exercise's sounds.
    bool soitettu = false;
    for (const auto& e : ääni.events)
        soitettu = soitettu || e.what == QLatin1String("play") || e.what == QLatin1String("clip");
    EXPECT_TRUE(soitettu);
}

TEST_F(Demoristikko, AListWithoutSharedLettersOpensOnItsStoredLayout) {
    avaa(20);
    EXPECT_TRUE(viestit.shown.empty());
    const Ristikkoruudukko& r = ikkuna->Peli().Ruudukko();
    const Ristikon_tiedot& tiedot = ikkuna->Peli().Tiedot;
    const Tallennettu_tulos t =
        Lue_tallennettu_asettelu(tiedot.Tallennettu_asettelu, tiedot.Ristikkosanat);
    ASSERT_FALSE(t.virhe);
    ASSERT_EQ(r.Sanoja(), static_cast<int>(t.sanat.size()) - 1);
    for (int i = 0; i < r.Sanoja(); ++i)
        EXPECT_EQ(r.Vihjeet[static_cast<size_t>(i)].Rivi, t.sanat[static_cast<size_t>(i) + 1].Rivi);
    kuvaksi("ristikko_tallennettu.png");
}

// In test mode the bar has no dictionary, help or listening: the word
// pop-up offers none of them either; at the end the bar takes the feedback
// preset at once, with no help and no dictionary for the three seconds.
TEST_F(Demoristikko, TestModesWordMenuFollowsTheBarAndTheEndTakesTheFeedbackPreset) {
    platform::ScriptedPopups valikot;
    platform::rng().seed(2);
    avaa(3);
    const Ristikkopeli& peli = ikkuna->Peli();
    const Paikka p = peli.Kursori();
    // The mouse passes over the word, which puts it on the clue line, and the
    // right button opens its pop-up.
    const auto oikea_painike = [&] {
        hiiri(*ikkuna->pohja, QEvent::MouseMove, ikkuna->Ruudun_keskipiste(p), Qt::NoButton);
        klikkaa(*ikkuna->pohja, ikkuna->Ruudun_keskipiste(p), Qt::RightButton);
    };
    // In practice the pop-up offers the dictionary and the help screen.
    menu::Valikon_tila().PalkkiTila.Harjoitus();
    oikea_painike();
    ASSERT_EQ(valikot.openings.size(), 1u);
    EXPECT_EQ(valikot.openings[0].menu, QStringLiteral("mnuPOPUP_Sana"));
    EXPECT_TRUE(valikot.openings[0].lines.contains(QStringLiteral("Sanakirja")));
    // In test mode the bar has none of them, and the pop-up offers none.
    startup::Konteksti().Ohjelma_asetukset.Testi = -1;
    menu::Valikon_tila().PalkkiTila.Harjoitus();
    ASSERT_EQ(menu::Valikon_tila().Palkkipainikkeet[menu::Apunäyttö].Tila, -1);
    kuvaksi("ristikko_testitila.png");
    oikea_painike();
    for (size_t i = 1; i < valikot.openings.size(); ++i)
        for (const char* pois : {"Sanakirja", "Apunäyttö", "Kuuntele sana", "Syntaroaiheet"})
            EXPECT_FALSE(valikot.openings[i].lines.contains(QString::fromUtf8(pois)))
                << pois << " in " << valikot.openings[i].lines.join(u'|').toStdString();
    EXPECT_EQ(ajuri.count(), 0) << "no help screen was shown";
    EXPECT_TRUE(apu.haut.empty());

    startup::Konteksti().Ohjelma_asetukset.Testi = 0;
    menu::Valikon_tila().PalkkiTila.Harjoitus();
    for (int kierros = 0; kierros < 200 && !peli.Ruudukko().Ratkaistu(); ++kierros) {
        kirjoita_sana();
        enter();
    }
    ASSERT_TRUE(peli.Ruudukko().Ratkaistu());
    ASSERT_TRUE(media::Median_tila().Nappikuvat_äänet.Lopetuskello.Enabled());
    for (int n : {menu::Apunäyttö, menu::Sanakirja, menu::Tekstora})
        EXPECT_EQ(menu::Valikon_tila().Palkkipainikkeet[static_cast<size_t>(n)].Tila, -1) << n;
    EXPECT_NE(menu::Valikon_tila().Palkkipainikkeet[menu::Palaa].Tila, -1);
}

} // namespace

// The word clips' file is taken once the window stands, before any key, and
// the first word solved is spoken from it without the file being opened again.
// With feedback sounds off nothing is opened ahead.
TEST_F(Demoristikko, TheWordSoundsFileIsTakenOnceTheWindowStands) {
    for (const std::int16_t palauteäänet : {1, 0}) {
        SCOPED_TRACE(palauteäänet);
        startup::Konteksti().Käyttäjäasetukset.Palauteäänet = palauteäänet;
        media::Median_tila().Äänikansio.clear();
        // The player holds no file, as at the program's start.
        ääni.openMedia(QString());
        ääni.events.clear();
        platform::rng().seed(2);
        avaa(3);
        ikkuna->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ikkuna.get()));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !exercise::ui::Jälkitöitä_jäljellä(*ikkuna); }, 10000));
        const auto avatut = ääni.of(QStringLiteral("open"));
        EXPECT_TRUE(ääni.of(QStringLiteral("play")).empty());
        EXPECT_TRUE(viestit.shown.empty());
        if (palauteäänet == 0) {
            EXPECT_TRUE(avatut.empty());
            continue;
        }
        ASSERT_EQ(avatut.size(), 1u);
        EXPECT_TRUE(avatut[0].file.endsWith(QStringLiteral("_easy.snd")))
            << avatut[0].file.toStdString();
        kirjoita_sana();
        enter();
        aika.advance(50);
        ASSERT_NO_FATAL_FAILURE(testing_support::expectPlayedFromFileOpenedAhead(ääni, avatut[0]));
    }
}
