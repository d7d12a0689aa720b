// A save that fails is told to the learner and logged on every path that
// saves: the exercise end, the settings dialog's OK, the login with a looks
// choice, the change of user and the status report. The disk fails inside
// the platform's own file steps, once or from that call on; the record on
// disk stays whole and the data stay in memory for the next save.
#include "builder/oppijat.h"
#include "exercise/lopeta_harjoitus.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/oppilasistunto.h"
#include "exercise/oppilastiedot.h"
#include "fake_contracts.h"
#include "help/raporttitiedot.h"
#include "ohjelma/kaynnistys.h"
#include "ohjelma/tallennus.h"
#include "platform/files.h"
#include "startup/konteksti.h"
#include "startup/lopetus.h"
#include "startup/ohjelmatila.h"
#include "startup/tallennusvirhe.h"
#include "startup/ui/frmasetukset.h"
#include "startup/ui/kayttoliittymatila.h"
#include "testing.h"
#include "users/kayttajatila.h"
#include "users/kirjautumismalli.h"
#include "users/olemusasetukset.h"
#include "users/rekisterikiinnitys.h"
#include "users/ui/frmkirjautuminen.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>

namespace {

enum class Polku { Harjoituksen_loppu, Asetukset, Kirjautuminen, Käyttäjän_vaihto, Raportti };

const char* nimi(Polku p) {
    switch (p) {
    case Polku::Harjoituksen_loppu:
        return "ExerciseEnd";
    case Polku::Asetukset:
        return "SettingsOK";
    case Polku::Kirjautuminen:
        return "LoginWithLooks";
    case Polku::Käyttäjän_vaihto:
        return "ChangeOfUser";
    case Polku::Raportti:
        return "StatusReport";
    }
    return "";
}

// The settings dialog's services other than saving, which stays the program's own.
struct Asetuspalvelut : startup::Asetusnäytön_palvelut_t {
    startup::Olemustiedot Olemukset() override { return {1, {"vuoret", "antiikin_maailma"}}; }
    void Näytä_taustakuva(platform::ImageBox*, const QString&) override {}
    void Ota_olemusvalinta(const startup::Olemusvalinta&) override {}
    void Päivitä_tilarivi(bool) override {}
    void Ota_asetukset_käyttöön() override {}
    void Sovita_aukkoikkuna() override {}
    QString Äänikokeen_polku(std::int32_t) override { return QString(); }
};

// The login window and the main menu at a change of user.
struct Ikkunat : startup::Kirjautumisikkuna_t, startup::Päävalikko_t {
    void Lataa() override { kutsut << QStringLiteral("kirjautuminen"); }
    void Näytä() override {}
    void Pura() override {}
    QString Nimi() const override { return {}; }
    QString Salasana() const override { return {}; }
    void Lataa_tasotiedot() override {}
    void Alusta_palkki() override {}
    void Lataa_valikkoteema(const QString&) override {}
    void Lataa_harjoitustyypit(const QString&) override {}
    QStringList kutsut;
};

struct Jatko : users::Kirjautumisen_jatko {
    void Siirry_päävalikkoon() override { ++siirrot; }
    int siirrot = 0;
};

class Tallennusvirhe : public testing_support::Rekisteri,
                       public ::testing::WithParamInterface<std::tuple<Polku, bool>> {
  protected:
    static constexpr const char* kNimi = "Anna Maija";
    static constexpr const char* kSalasana = "pw";

    void SetUp() override {
        Rekisteri::SetUp();
        builder::Oppija o;
        o.nimi = QString::fromUtf8(kNimi);
        o.salasana = QString::fromUtf8(kSalasana);
        o.tiedot.Istuntoja = 3;
        o.tiedot.Parhaat_tulokset = {0, 50, 0};
        o.tiedot.Suorituskerrat = {0, 1, 0};
        o.tiedot.Aiheiden_vastaukset = {0, 0, 0};
        o.tiedot.Aiheiden_virheet = {0, 0, 0};
        o.olemus.Vaalennus = 1;
        builder::Kirjoita_oppija(rekisteri(), o);
        ASSERT_TRUE(users::Lue_käyttäjätiedosto(o.nimi));
        ASSERT_TRUE(exercise::Oppilaan_istunto().Lataa_oppilastiedot(o.nimi, o.salasana));
        data = users::Datatiedoston_polku(2);
        olemus = users::Datatiedoston_polku(0);
        dataEnnen = lue(data);
        olemusEnnen = lue(olemus);
        ASSERT_FALSE(dataEnnen.isEmpty());
        ASSERT_FALSE(olemusEnnen.isEmpty());
    }
    void TearDown() override {
        kirjautumisikkuna.reset();
        Rekisteri::TearDown();
    }

    // The learner's action on the path; it changes what the save should store.
    void toimi(Polku p) {
        switch (p) {
        case Polku::Harjoituksen_loppu:
            exercise::Oppilaan_istunto().Oppilaan_tiedot().Suorituskerrat[2] = 5;
            exercise::Lopeta_harjoitus(exercise::Nykyinen_ajo());
            break;
        case Polku::Asetukset: {
            Asetuspalvelut palvelut;
            testing_support::Installed<startup::Asetusnäytön_palvelut_t> a{
                startup::Käyttöliittymän_tila().Asetusnäytön_palvelut, palvelut};
            startup::Näytä_asetukset([](QWidget& w) {
                auto& d = static_cast<startup::FrmAsetukset&>(w);
                d.Ruutu(startup::Asetuskontrolli::ChkNumeroiAukko)->click();
                QTest::mouseClick(d.BtnOK, Qt::LeftButton);
            });
            break;
        }
        case Polku::Kirjautuminen:
            kirjaudu();
            break;
        case Polku::Käyttäjän_vaihto:
            exercise::Oppilaan_istunto().Oppilaan_tiedot().Suorituskerrat[2] = 5;
            startup::Vaihda_käyttäjää();
            break;
        case Polku::Raportti:
            exercise::Oppilaan_istunto().Oppilaan_tiedot().Suorituskerrat[2] = 5;
            help::Laske_raporttitiedot();
            break;
        }
    }

    // Logs in at the window with the lighter backgrounds switched off in
    // the looks panel, so that the login saves the looks record.
    void kirjaudu() {
        auto& a = startup::Konteksti().Ohjelma_asetukset;
        testing_support::copyFolder(QStringLiteral(OPSARO_INSTALL_DIR) + QStringLiteral("/Kuvat"),
                                    tmp.path() + QStringLiteral("/Kuvat"));
        a.Kuvat = tmp.path() + QStringLiteral("/Kuvat/");
        startup::Muodosta_pakettipolut();
        users::Nollaa_käyttäjätiedot();
        kirjautumisikkuna = std::make_unique<users::FrmKirjautuminen>(users::Suora_tarkistin());
        auto& w = *kirjautumisikkuna;
        w.Lataa();
        w.Näytä();
        QApplication::setActiveWindow(&w);
        w.txtNimi->setFocus();
        QTest::keyClicks(w.txtNimi, QString::fromUtf8(kNimi));
        w.txtSalasana->setFocus();
        QTest::keyClicks(w.txtSalasana, QString::fromUtf8(kSalasana));
        QTest::mouseClick(w.napit[users::Nappi_Skini], Qt::LeftButton);
        QTest::mouseClick(w.btnOlemusValinta[2], Qt::LeftButton);
        w.chkVaalennetut_taustat->setChecked(false);
        QTest::mouseClick(w.btnOKP[0], Qt::LeftButton);
        QTest::mouseClick(w.napit[users::Nappi_OK], Qt::LeftButton);
    }

    // The change is still in memory.
    bool muistissa(Polku p) const {
        switch (p) {
        case Polku::Asetukset:
            return startup::Konteksti().Käyttäjäasetukset.Numeroi_aukot != numerointiEnnen;
        case Polku::Kirjautuminen:
            return users::Käyttäjien_tila().Olemusasetukset.Vaalennus == 0;
        default:
            return exercise::Oppilaan_istunto().Oppilaan_tiedot().Suorituskerrat[2] == 5;
        }
    }
    // The change is in the files on disk.
    bool levyllä(Polku p) const {
        switch (p) {
        case Polku::Asetukset:
            return exercise::Lue_oppilastietue(lue(data)).Asetukset.Numeroi_aukot !=
                   numerointiEnnen;
        case Polku::Kirjautuminen:
            return users::Lue_olemusasetukset(lue(olemus)).Vaalennus == 0;
        default:
            return exercise::Lue_oppilastietue(lue(data)).Suorituskerrat[2] == 5;
        }
    }

    QString data, olemus;
    QByteArray dataEnnen, olemusEnnen;
    std::int16_t numerointiEnnen = 0;
    testing_support::FakeMessages viestit;
    Ikkunat ikkunat;
    testing_support::Installed<startup::Kirjautumisikkuna_t> k{
        startup::Konteksti().Kirjautumisikkuna, ikkunat};
    testing_support::Installed<startup::Päävalikko_t> v{startup::Konteksti().Päävalikko, ikkunat};
    Jatko jatko;
    testing_support::Installed<users::Kirjautumisen_jatko> j{
        users::Käyttäjien_tila().Kirjautumisen_jatkaja, jatko};
    std::unique_ptr<users::FrmKirjautuminen> kirjautumisikkuna;
};

TEST_P(Tallennusvirhe, IsToldAndLoggedOnceAndTheDataStayForTheNextSave) {
    const auto [polku, pysyvä] = GetParam();
    numerointiEnnen = startup::Konteksti().Käyttäjäasetukset.Numeroi_aukot;
    // The login saves the looks record last; the others fail at the data file.
    const QString kohde = polku == Polku::Kirjautuminen ? olemus : data;
    QFile::remove(rekisteri() + QStringLiteral("virheet.log"));
    {
        testing_support::FileFaultScript viat;
        viat.fail(platform::FileStep::Write, kohde, ENOSPC, pysyvä ? -1 : 1);
        toimi(polku);
        EXPECT_GT(viat.failures, 0);
    }
    const QString rivi = startup::Tallennusvirheen_lokirivi(kohde);
    std::vector<testing_support::FakeMessages::Shown> virheet;
    for (const auto& s : viestit.shown)
        if (s.title == QStringLiteral("Virhe")) virheet.push_back(s);
    if (!pysyvä) {
        // The second attempt stored it: nothing to tell.
        EXPECT_TRUE(virheet.empty());
        EXPECT_FALSE(loki().contains(rivi));
        EXPECT_TRUE(
            loki().contains(QStringLiteral("Oppilastietojen uudelleentallennus onnistui.")));
        EXPECT_TRUE(levyllä(polku));
        return;
    }
    ASSERT_EQ(virheet.size(), 1u) << qPrintable(loki());
    EXPECT_TRUE(virheet[0].text.contains(kohde)) << qPrintable(virheet[0].text);
    EXPECT_TRUE(virheet[0].text.contains(QStringLiteral("Tekemääsi työtä ei ole tallennettu.")));
    EXPECT_EQ(virheet[0].icon, platform::MsgIcon::Critical);
    EXPECT_EQ(loki().count(rivi), 1) << qPrintable(loki());
    // The records on disk are the old ones, whole.
    EXPECT_EQ(lue(polku == Polku::Kirjautuminen ? olemus : data),
              polku == Polku::Kirjautuminen ? olemusEnnen : dataEnnen);
    EXPECT_TRUE(muistissa(polku));
    if (polku == Polku::Käyttäjän_vaihto) {
        // The learner stays in the menu: a new login would drop the unsaved data.
        EXPECT_FALSE(ikkunat.kutsut.contains(QStringLiteral("kirjautuminen")));
    }
    if (polku == Polku::Kirjautuminen) {
        // The login goes on to the menu with the looks in memory.
        EXPECT_EQ(jatko.siirrot, 1);
    }
    // The disk works again: the next save stores what was kept.
    ASSERT_TRUE(startup::Tallenna_oppilastiedot(exercise::Oppilaan_istunto()));
    EXPECT_TRUE(levyllä(polku));
}

INSTANTIATE_TEST_SUITE_P(
    Polut, Tallennusvirhe,
    ::testing::Combine(::testing::Values(Polku::Harjoituksen_loppu, Polku::Asetukset,
                                         Polku::Kirjautuminen, Polku::Käyttäjän_vaihto,
                                         Polku::Raportti),
                       ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<Polku, bool>>& i) {
        return std::string(nimi(std::get<0>(i.param))) +
               (std::get<1>(i.param) ? "_FailsFromThenOn" : "_FailsOnce");
    });

using Tallennusvirhe_lopussa = Tallennusvirhe;

// The exit tells of the failure too, without promising a later save, and
// still ends the program.
TEST_F(Tallennusvirhe_lopussa, ExitTellsAndEnds) {
    testing_support::FileFaultScript viat;
    viat.fail(platform::FileStep::Write, data, ENOSPC);
    exercise::Oppilaan_istunto().Oppilaan_tiedot().Suorituskerrat[2] = 5;
    EXPECT_EQ(testing_support::exitCodeOf([] { startup::Lopeta_ohjelma(nullptr); }),
              std::optional<int>(0));
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_TRUE(viestit.shown[0].text.contains(data));
    EXPECT_FALSE(viestit.shown[0].text.contains(QStringLiteral("uudelleen")));
    EXPECT_EQ(lue(data), dataEnnen);
}

} // namespace
