// The main menu window on a copy of the demo installation, reached through
// start-up and a login that goes straight on: keys, clicks, the bar's next
// button, an exercise started through a fake window, and a picture of three
// open columns with results (saved when OPSARO_KUVAKANSIO names a folder).
#include "builder/builder.h"
#include "demo_installation.h"
#include "exercise/harjoitustila.h"
#include "fake_contracts.h"
#include "modaaliajuri.h"
#include "nayttokoko.h"
#include "testing.h"
#include "valikosta.h"

#include "dictionary/sanakirjan_avaus.h"
#include "dictionary/ui/frmsanakirja.h"
#include "exercise/harjoitukset.h"
#include "exercise/lopeta_harjoitus.h"
#include "exercise/ui/aanivalmistelu.h"
#include "exercise/modaalisuus.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/oppilasistunto.h"
#include "exercise/oppilastiedot.h"
#include "exercise/pisteytys.h"
#include "exercise/ui/modaalinen.h"
#include "menu/aloita_harjoitus.h"
#include "menu/asetukset_kayttoon.h"
#include "menu/harjoitusindeksi.h"
#include "menu/inforivi.h"
#include "menu/palkkilomake.h"
#include "menu/palkkimalli.h"
#include "menu/palkkisyote.h"
#include "menu/ui/frmpaavalikko.h"
#include "menu/ui/harjoitusikkunat.h"
#include "menu/ui/palkkiruutu.h"
#include "menu/ui/tyokaluvihje.h"
#include "menu/ui/valikkoikkunatila.h"
#include "menu/valikkoasetukset.h"
#include "menu/valikkoteema.h"
#include "menu/valikkotiedostot.h"
#include "menu/valikkotila.h"
#include "ohjelma/kaynnistys.h"
#include "platform/cipher.h"
#include "platform/keys.h"
#include "platform/paths.h"
#include "platform/single_instance.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"
#include "startup/liitannat.h"
#include "users/olemukset.h"
#include "users/olemusasetukset.h"
#include "users/tasot.h"

#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

using namespace menu;

namespace {

// An exercise window that closes itself as soon as it is shown.
class Lyhyt_ikkuna : public QWidget {
  public:
    void showEvent(QShowEvent*) override {
        QMetaObject::invokeMethod(
            this, [this] { close(); }, Qt::QueuedConnection);
    }
};

class Paavalikko : public testing_support::Valikosta {
  protected:
    void SetUp() override {
        Valikosta::SetUp();
        ikkuna = valikko;
    }
    void näppäin(Qt::Key k) { QTest::keyClick(ikkuna, k); }

    // Moves the menu with its next-exercise button to the first exercise of
    // one part, whose stored result is the result its row shows; gives that
    // exercise's column and number, with a place kept for its result.
    struct Yksiosainen {
        int sarake = 0;
        std::size_t numero = 0;
    };
    Yksiosainen yksiosaiseen_harjoitukseen() {
        auto& pino = ikkuna->Pino();
        const auto yksiosainen = [&] {
            const Valikkokohta& r = menu::Valikon_tila().Valikot(pino.Sarakevalikko(pino.Syvyys()),
                                                                 pino.Valittu_rivi());
            if (!r.On_harjoitus) return false;
            for (const auto& h : exercise::Harjoitusten_tila().Harjoitusluettelo)
                if (h.Numero == r.Kohde)
                    return h.Tyyppinimi != QStringLiteral("Tripla") &&
                           h.Tyyppinimi != QStringLiteral("Cloze");
            return false;
        };
        for (int i = 0; i < 100 && !yksiosainen(); ++i)
            ikkuna->ppSeuraavaharjoitus();
        EXPECT_TRUE(yksiosainen());
        Yksiosainen y;
        y.sarake = pino.Syvyys();
        y.numero = static_cast<std::size_t>(
            menu::Valikon_tila().Valikot(pino.Sarakevalikko(y.sarake), pino.Valittu_rivi()).Kohde);
        auto& tulokset = exercise::Oppilaan_istunto().Oppilaan_tiedot().Parhaat_tulokset;
        tulokset.resize(std::max(tulokset.size(), y.numero + 1), 0.0);
        return y;
    }

    menu::ui::FrmPaavalikko* ikkuna = nullptr;
};

TEST_F(Paavalikko, StartUpReachesTheMenuWithColumnZeroAlone) {
    ASSERT_NE(ikkuna, nullptr);
    for (const auto& v : viestit.shown)
        ADD_FAILURE() << v.text.toStdString();
    EXPECT_TRUE(ikkuna->isVisible());
    EXPECT_EQ(menu::Valikon_tila().Päävalikkolomake, ikkuna);
    EXPECT_TRUE(ikkuna->vata(0).isVisible());
    for (int c = 1; c < 5; ++c)
        EXPECT_FALSE(ikkuna->vata(c).isVisible()) << c;
    EXPECT_GT(ikkuna->vata(0).height(), 0);
}

TEST_F(Paavalikko, KeysOpenColumnsAndTheStatusLineFollows) {
    ASSERT_NE(ikkuna, nullptr);
    näppäin(Qt::Key_Right);
    EXPECT_EQ(ikkuna->Pino().Syvyys(), 1);
    EXPECT_TRUE(ikkuna->vata(1).isVisible());
    EXPECT_TRUE(menu::Valikon_tila().Perusinfoteksti.contains(QStringLiteral("Valikko: ")) ||
                menu::Valikon_tila().Perusinfoteksti.contains(QStringLiteral("Harjoitus: ")));
    // The new column starts level with the row that opened it, right of column 0.
    EXPECT_GE(ikkuna->vata(1).x(), ikkuna->vata(0).x() + ikkuna->vata(0).width() / 2);
    näppäin(Qt::Key_Left);
    EXPECT_EQ(ikkuna->Pino().Syvyys(), 0);
    EXPECT_FALSE(ikkuna->vata(1).isVisible());
}

TEST_F(Paavalikko, AnExerciseStartsInItsWindowAndTheMenuComesBackAtIt) {
    ASSERT_NE(ikkuna, nullptr);
    std::vector<Harjoitusikkunan_avaus> avatut;
    for (auto laji : {Harjoitusikkunalaji::frmOsuma, Harjoitusikkunalaji::frmIsoristikko,
                      Harjoitusikkunalaji::FrmSanelu, Harjoitusikkunalaji::FrmSijoittelu,
                      Harjoitusikkunalaji::frmYhdistely, Harjoitusikkunalaji::FrmAukko})
        menu::ui::Valikkoikkunoiden_tila().Harjoitusikkunat_rekisteri.Rekisteröi(
            laji, [&avatut](const Harjoitusikkunan_avaus& a) {
                avatut.push_back(a);
                return std::make_unique<Lyhyt_ikkuna>();
            });
    // Walk with Next to the first exercise row and press Enter on it.
    auto& pino = ikkuna->Pino();
    for (int i = 0; i < 50; ++i) {
        const int m = pino.Sarakevalikko(pino.Syvyys());
        if (menu::Valikon_tila().Valikot(m, pino.Valittu_rivi()).On_harjoitus) break;
        ikkuna->ppSeuraavaharjoitus();
    }
    const int m = pino.Sarakevalikko(pino.Syvyys());
    const Valikkokohta rivi = menu::Valikon_tila().Valikot(m, pino.Valittu_rivi());
    ASSERT_TRUE(rivi.On_harjoitus);
    // A demo exercise without its file is told by the loader; the window opens all the same.
    näppäin(Qt::Key_Return);
    ASSERT_EQ(avatut.size(), 1U);
    EXPECT_EQ(avatut[0].Harjoitusnumero, rivi.Kohde);
    EXPECT_EQ(menu::Valikon_tila().HarjoitusKäynnissä, 0);
    EXPECT_EQ(exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_numero, rivi.Kohde);
    // Back at the exercise's row, its position in the field, the status line empty.
    EXPECT_EQ(
        menu::Valikon_tila().Valikot(pino.Sarakevalikko(pino.Syvyys()), pino.Valittu_rivi()).Kohde,
        rivi.Kohde);
    EXPECT_EQ(menu::Valikon_tila().Harjoitusnumerokenttä.Teksti,
              QString::number(Harjoituksen_paikka(rivi.Kohde)));
    EXPECT_TRUE(ikkuna->tmrHarjoitusnumero().Enabled());
}

// After the arrow keys moved the highlight, a click starts the clicked row:
// in the three-part exercise the part of that row.
TEST_F(Paavalikko, AClickAfterArrowKeysStartsTheClickedRow) {
    ASSERT_NE(ikkuna, nullptr);
    std::vector<std::pair<int, int>> avatut; // part, type
    menu::ui::Valikkoikkunoiden_tila().Harjoitusikkunat_rekisteri.Rekisteröi(
        Harjoitusikkunalaji::FrmAukko, [&avatut](const Harjoitusikkunan_avaus&) {
            const auto& h = exercise::Nykyinen_ajo().Nykyinen_harjoitus;
            avatut.emplace_back(h.Harjoituksen_osa, h.Harjoituksen_tyyppi);
            return std::make_unique<Lyhyt_ikkuna>();
        });
    int tripla = 0;
    for (const auto& r : exercise::Harjoitusten_tila().Harjoitusluettelo)
        if (r.Tyyppinimi == QStringLiteral("Tripla")) tripla = r.Numero;
    ASSERT_NE(tripla, 0);
    ikkuna->Siirry_valikkopolkuun(
        menu::Valikon_tila().Harjoituspolut[std::size_t(Harjoituksen_paikka(tripla))]);
    auto& pino = ikkuna->Pino();
    const int c = pino.Syvyys();
    const int m = pino.Sarakevalikko(c);
    ASSERT_TRUE(menu::Valikon_tila().Valikot(m, 3).On_harjoitus);
    const int H = Nykyinen_valikkoteema().RIVIKORKEUS;
    const auto rivi = [H](int r) { return QPoint(10, (r - 1) * H + H / 2); };
    QWidget* sarake = &ikkuna->vata(c);
    QTest::mouseMove(sarake, rivi(1));
    ASSERT_EQ(pino.Valittu_rivi(), 1);
    näppäin(Qt::Key_Down);
    näppäin(Qt::Key_Down);
    ASSERT_EQ(pino.Valittu_rivi(), 3);
    QTest::mouseClick(sarake, Qt::LeftButton, Qt::NoModifier, rivi(1));
    ASSERT_EQ(avatut.size(), 1u);
    EXPECT_EQ(avatut[0].first, 1);
    EXPECT_EQ(avatut[0].second,
              startup::Hae_harjoitustyypin_numero(menu::Valikon_tila().Valikot(m, 1).Teksti));
}

// An arrow key moves the highlight off the row under a resting pointer; the
// pointer, where the menu's own events left it, takes the highlight back only
// once it moves.
TEST_F(Paavalikko, AnArrowKeyKeepsItsRowUntilTheRestingPointerMoves) {
    ASSERT_NE(ikkuna, nullptr);
    // The pointer starts off the window, wherever an earlier test left it.
    QCursor::setPos(3000, 3000);
    QCoreApplication::processEvents();
    ikkuna->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ikkuna));
    ikkuna->ppSeuraavaharjoitus();
    auto& pino = ikkuna->Pino();
    const int c = pino.Syvyys();
    ASSERT_FALSE(menu::Valikon_tila().Valikot(pino.Sarakevalikko(c), 3).Teksti.isEmpty());
    const int H = Nykyinen_valikkoteema().RIVIKORKEUS;
    QWidget* sarake = &ikkuna->vata(c);
    const auto rivi = [&](int r) { return sarake->mapToGlobal(QPoint(10, (r - 1) * H + H / 2)); };
    const auto osoitin = [](QPoint p) {
        QCursor::setPos(p);
        QCoreApplication::processEvents();
    };
    osoitin(rivi(1));
    ASSERT_EQ(pino.Valittu_rivi(), 1);
    näppäin(Qt::Key_Down);
    ASSERT_EQ(pino.Valittu_rivi(), 2);
    // A move reported to the column where the pointer already rests (the
    // toolkit's own moves come only when it has moved).
    QMouseEvent paikallaan(QEvent::MouseMove, QPointF(sarake->mapFromGlobal(rivi(1))),
                           QPointF(rivi(1)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(sarake, &paikallaan);
    EXPECT_EQ(pino.Valittu_rivi(), 2) << "the pointer has not moved";
    osoitin(rivi(3));
    EXPECT_EQ(pino.Valittu_rivi(), 3);
}

TEST_F(Paavalikko, ThreeOpenColumnsWithResults) {
    ASSERT_NE(ikkuna, nullptr);
    // Results for every exercise of the table, so the columns show them.
    auto& t = exercise::Oppilaan_istunto().Oppilaan_tiedot().Parhaat_tulokset;
    t.resize(std::max<std::size_t>(t.size(), 1000), 0.0);
    int n = 0;
    for (const auto& r : exercise::Harjoitusten_tila().Harjoitusluettelo)
        if (r.Numero > 0 && static_cast<std::size_t>(r.Numero) < t.size())
            t[static_cast<std::size_t>(r.Numero)] = 35 + 13 * (n++ % 5);
    ikkuna->Piirrä_avoimet_valikot();
    // The deepest path of the demo tree opens three columns or more.
    QString syvin;
    for (const QString& p : menu::Valikon_tila().Harjoituspolut)
        if (p.count(u'.') > syvin.count(u'.')) syvin = p;
    ASSERT_GE(syvin.count(u'.'), 3) << qPrintable(syvin);
    ikkuna->Siirry_valikkopolkuun(syvin);
    ikkuna->Piirrä_avoimet_valikot();
    EXPECT_TRUE(ikkuna->vata(2).isVisible());
    // The exercise row shows its result: its bar is drawn in the result column.
    const int c = ikkuna->Pino().Syvyys();
    const QImage& kuva = ikkuna->vata(c).Image();
    const int T = Nykyinen_valikkoteema().TULOSLEVEYS;
    const int H = Nykyinen_valikkoteema().RIVIKORKEUS;
    const int y = (ikkuna->Pino().Valittu_rivi() - 1) * H + 1 + H / 2;
    const QColor täyttö = kuva.pixelColor(Nykyinen_valikkoteema().SARAKELEVEYS - T + 5, y);
    EXPECT_TRUE(täyttö == QColor(255, 255, 0) || täyttö == QColor(0, 255, 0))
        << täyttö.name().toStdString();
    const QString kansio = qEnvironmentVariable("OPSARO_KUVAKANSIO");
    if (!kansio.isEmpty()) {
        QCoreApplication::processEvents();
        QImage kuva = QGuiApplication::platformName() == QStringLiteral("xcb")
                          ? ikkuna->screen()->grabWindow(0).toImage()
                          : ikkuna->grab().toImage();
        kuva.save(QDir(kansio).filePath(QStringLiteral("paavalikko.png")));
    }
}

// A row's result is shown rounded, in every style the learner can choose: a
// best result of 89.6 draws the row exactly as 90 does (its text, and its bar
// green at the full-result limit of 90), not as 89.
TEST_F(Paavalikko, ARowShowsItsResultRounded) {
    ASSERT_NE(ikkuna, nullptr);
    const Yksiosainen valittu = yksiosaiseen_harjoitukseen();
    if (HasFailure()) return;
    const int c = valittu.sarake;
    const std::size_t numero = valittu.numero;
    auto& tulokset = exercise::Oppilaan_istunto().Oppilaan_tiedot().Parhaat_tulokset;
    ASSERT_EQ(menu::Valikon_tila().Valikkoasetukset.Täyden_tuloksen_raja, 90);
    const auto sarake = [&](double tulos) {
        tulokset[numero] = tulos;
        ikkuna->Piirrä_avoimet_valikot();
        return ikkuna->vata(c).Image().copy();
    };
    const struct {
        const char* nimi;
        std::int16_t tulosesitys; // the learner's choice in the settings
    } tavat[] = {{"percent", 1}, {"points", 2}, {"bar", 3}};
    for (const auto& t : tavat) {
        SCOPED_TRACE(t.nimi);
        startup::Konteksti().Käyttäjäasetukset.Valikkovalinnat.Tulosesitys = t.tulosesitys;
        Ota_asetukset_käyttöön();
        const QImage yhdeksänkymmentä = sarake(90);
        const QImage kahdeksankymmentäyhdeksän = sarake(89);
        ASSERT_NE(yhdeksänkymmentä, kahdeksankymmentäyhdeksän);
        EXPECT_EQ(sarake(89.6), yhdeksänkymmentä);
        EXPECT_EQ(sarake(89.4), kahdeksankymmentäyhdeksän);
    }
}

// In grade mode a row shows the grade its result gives: a limit of the scale
// is the highest result that still gives its grade, so a result exactly on a
// limit draws the row as the result below it does, and the next result up
// draws it with the next grade.
TEST_F(Paavalikko, AGradeModeRowOnAGradeLimitShowsThatLimitsGrade) {
    ASSERT_NE(ikkuna, nullptr);
    const Yksiosainen valittu = yksiosaiseen_harjoitukseen();
    if (HasFailure()) return;
    const int c = valittu.sarake;
    const std::size_t numero = valittu.numero;
    auto& tulokset = exercise::Oppilaan_istunto().Oppilaan_tiedot().Parhaat_tulokset;
    auto& valinnat = startup::Konteksti().Käyttäjäasetukset.Valikkovalinnat;
    valinnat.Tulosesitys = 5;
    valinnat.Asteikon_nimi = QStringLiteral("Oletus");
    Ota_asetukset_käyttöön();
    const auto& asteikko = menu::Valikon_tila().Arvosana_asteikko;
    ASSERT_EQ(asteikko.Nimi, QStringLiteral("Oletus"));
    const auto sarake = [&](double tulos) {
        tulokset[numero] = tulos;
        ikkuna->Piirrä_avoimet_valikot();
        return ikkuna->vata(c).Image().copy();
    };
    // Every limit below the top one, as the demo's scale gives them.
    int rajoja = 0;
    for (std::size_t i = 1; i + 1 < asteikko.Rajat.size(); ++i) {
        const int raja = asteikko.Rajat[i];
        SCOPED_TRACE(raja);
        ++rajoja;
        const QImage rajalla = sarake(raja);
        EXPECT_EQ(rajalla, sarake(raja - 1)) << "the limit's own grade";
        EXPECT_NE(rajalla, sarake(raja + 1)) << "the next grade only above the limit";
    }
    EXPECT_GE(rajoja, 3);
}

// A main topic's result is the average of its exercises done: one exercise
// of a topic done at 90 % shows 90 on the topic's row, however many of its
// exercises the learner has not tried yet.
TEST_F(Paavalikko, AMainTopicsResultAveragesOnlyTheExercisesDone) {
    ASSERT_NE(ikkuna, nullptr);
    auto& pino = ikkuna->Pino();
    ASSERT_EQ(pino.Syvyys(), 0);
    // A topic of the demo with several exercises of one part.
    const auto yksiosaiset = [](const QString& aihe) {
        std::vector<std::int16_t> n;
        for (const auto& h : exercise::Harjoitusten_tila().Harjoitusluettelo)
            if (h.Pääaihe == aihe && h.Tyyppinimi != QStringLiteral("Tripla") &&
                h.Tyyppinimi != QStringLiteral("Cloze"))
                n.push_back(h.Numero);
        return n;
    };
    int aihe = 0;
    std::vector<std::int16_t> harjoitukset;
    for (int r = 1; r <= std::min(20, int(menu::Valikon_tila().Valikot.Rivimäärä(0))) && !aihe;
         ++r) {
        harjoitukset = yksiosaiset(menu::Valikon_tila().Valikot(0, r).Teksti);
        if (harjoitukset.size() >= 2) aihe = r;
    }
    ASSERT_NE(aihe, 0) << "the demo has a main topic of two exercises or more";
    // The learner ends one of them with 90 points, as an exercise ends.
    auto& h = exercise::Nykyinen_ajo().Nykyinen_harjoitus;
    h.Harjoituksen_numero = harjoitukset.back();
    h.Harjoituksen_pääaihe = static_cast<std::int16_t>(aihe);
    h.Harjoituksen_osa = 0;
    exercise::Nykyinen_ajo().Pisteet.Kohtatulokset.assign(2, {});
    exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[0].Saadut_pisteet = 90;
    exercise::Nykyinen_ajo().Pisteet.Pisteytys_käynnissä = -1;
    exercise::Nykyinen_ajo().Pisteet.Loppupalaute_näytetty = -1;
    exercise::Lopeta_harjoitus(exercise::Nykyinen_ajo());
    // The topic's row, reached by the keys from the row beside it.
    const int viereinen = aihe > 1 ? aihe - 1 : aihe + 1;
    for (const int rivi : {viereinen, aihe})
        for (int i = 0; i < 40 && pino.Valittu_rivi() != rivi; ++i)
            näppäin(pino.Valittu_rivi() < rivi ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(pino.Valittu_rivi(), aihe);
    const QString& rivi = menu::Valikon_tila().Perusinfoteksti;
    EXPECT_TRUE(rivi.contains(QStringLiteral("Tulos: #v10090#n000")))
        << harjoitukset.size() << " exercises: " << rivi.toStdString();
}

// The status line of a main topic in the first column: its average result,
// and its right answers of all its answers.
TEST_F(Paavalikko, TheStatusLineOfAMainTopicCountsItsRightAnswers) {
    ASSERT_NE(ikkuna, nullptr);
    auto& pino = ikkuna->Pino();
    ASSERT_EQ(pino.Syvyys(), 0);
    ASSERT_GE(menu::Valikon_tila().Valikot.Rivimäärä(pino.Sarakevalikko(0)), 2);
    const auto aihe = static_cast<std::size_t>(pino.Valittu_rivi());
    ASSERT_GE(aihe, 1u);
    ASSERT_LE(aihe, 20u);
    const struct {
        const char* nimi;
        std::int32_t suorituksia, vastauksia, virheitä;
        float keskiarvo;
        const char* tulos;
        const char* oikein;
    } tapaukset[] = {
        {"nine right of twelve", 2, 12, 3, 74.5f, "74", "9"},
        {"nothing done yet", 0, 0, 0, 0, "0", "0"},
        {"every answer right", 1, 5, 0, 100, "100", "5"},
        {"every answer wrong", 3, 4, 4, 12.5f, "12", "0"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        auto& o = exercise::Oppilaan_istunto().Oppilaan_tiedot();
        o.Pääaihesuoritukset[aihe] = t.suorituksia;
        o.Pääaihevastaukset[aihe] = t.vastauksia;
        o.Pääaihevirheet[aihe] = t.virheitä;
        o.Pääaihekeskiarvot[aihe] = t.keskiarvo;
        // The learner moves down and back up to the topic.
        näppäin(Qt::Key_Down);
        näppäin(Qt::Key_Up);
        ASSERT_EQ(static_cast<std::size_t>(pino.Valittu_rivi()), aihe);
        EXPECT_TRUE(
            menu::Valikon_tila().Perusinfoteksti.startsWith(QStringLiteral("#n000Valikko: ")))
            << menu::Valikon_tila().Perusinfoteksti.toStdString();
        EXPECT_TRUE(menu::Valikon_tila().Perusinfoteksti.endsWith(
            QStringLiteral("#n000   Tulos: #v100%1#n000   Yritykset: #v100%2#n000 / %3 oikein.")
                .arg(QString::fromLatin1(t.tulos), QString::fromLatin1(t.oikein))
                .arg(t.vastauksia)))
            << menu::Valikon_tila().Perusinfoteksti.toStdString();
    }
}

} // namespace

TEST_F(Paavalikko, TheBarsDictionaryOpensTheDictionaryEmptyOnTheForeignSide) {
    ASSERT_NE(ikkuna, nullptr);
    ASSERT_NE(startup::Konteksti().Ohjelma_asetukset.Sanakirja, 0)
        << "the demo has the dictionary on";
    // What the modal window shown was like; its event loop does not run.
    struct {
        QStringList otsikot;
        std::int16_t auki = 0;
        std::int16_t sanakirjan_tila = 0;
        QString sana = QStringLiteral("-");
        std::int16_t puoli = 0;
        std::int16_t numero = -1;
    } näytetty;
    {
        testing_support::FakeModalDriver kirjaaja;
        kirjaaja.onShow = [&näytetty](QWidget& w) {
            näytetty.otsikot << w.windowTitle();
            näytetty.auki = exercise::Harjoitusten_tila().Modaalinäyttö_auki;
            näytetty.sanakirjan_tila = menu::Valikon_tila().Palkkipainikkeet[Sanakirja].Tila;
            if (auto* s = dynamic_cast<dictionary::ui::FrmSanakirja*>(&w)) {
                const dictionary::Sanakirjan_avaus& a = s->Malli().tila().Avaus;
                näytetty.sana = a.Sanakirjan_hakusana;
                näytetty.puoli = a.Sanakirjan_aloituspuoli;
                näytetty.numero = a.Sanakirjan_sananumero;
            }
        };
        ikkuna->ppSanakirja();
    }
    ASSERT_EQ(näytetty.otsikot.size(), 1);
    EXPECT_TRUE(näytetty.otsikot[0].endsWith(QStringLiteral("sanakirja")))
        << qPrintable(näytetty.otsikot[0]);
    EXPECT_EQ(näytetty.sana, QString());
    EXPECT_EQ(näytetty.puoli, 2);
    EXPECT_EQ(näytetty.numero, 0);
    EXPECT_EQ(näytetty.auki, -1);
    EXPECT_EQ(näytetty.sanakirjan_tila, -1) << "the bar is empty while the dictionary is open";
    // Closed: the main menu's bar is back.
    EXPECT_EQ(exercise::Harjoitusten_tila().Modaalinäyttö_auki, 0);
    EXPECT_EQ(menu::Valikon_tila().Palkkipainikkeet[Sanakirja].Tila, 0);
}

// The name that the demo's menu backgrounds carry stands where the menu
// area shows it, between the caption bar and the button bar, on this
// screen; the next test runs this on every screen size the program supports.
TEST_F(Paavalikko, TheBackgroundsNameStandsInTheMenuAreaOnThisScreen) {
    ASSERT_NE(ikkuna, nullptr);
    testing_support::Pyydetty_näyttö();
    const QSize näyttö = ikkuna->screen()->size();
    ASSERT_EQ(ikkuna->geometry(), QRect(QPoint(0, 0), näyttö));
    const QRectF alue = ikkuna->aluePic().geometry();
    // The menu backgrounds of the demo, as its build draws them: the name is
    // what differs from the same picture drawn without it.
    const QString demo = QStringLiteral(OPSARO_DEMO_DIR "/");
    QFile rakenne(demo + QStringLiteral("rakenna.json"));
    ASSERT_TRUE(rakenne.open(QIODevice::ReadOnly));
    int taustoja = 0;
    const QJsonDocument rakennus = QJsonDocument::fromJson(rakenne.readAll());
    for (const QJsonValue v : rakennus["files"].toArray()) {
        const QJsonObject rivi = v.toObject();
        if (!rivi.value("target").toString().toUpper().endsWith(QStringLiteral(".PTZ"))) continue;
        QFile lähde(demo + rivi.value("source").toString());
        ASSERT_TRUE(lähde.open(QIODevice::ReadOnly)) << lähde.fileName().toStdString();
        for (const QJsonValue j : QJsonDocument::fromJson(lähde.readAll())["members"].toArray()) {
            QJsonObject jäsen = j.toObject();
            SCOPED_TRACE(jäsen.value("label").toString().toStdString());
            const QImage kanssa = builder::piirräKuva(jäsen);
            jäsen.remove(QStringLiteral("label"));
            const QImage ilman = builder::piirräKuva(jäsen);
            QRect nimi;
            for (int y = 0; y < kanssa.height(); ++y)
                for (int x = 0; x < kanssa.width(); ++x)
                    if (kanssa.pixel(x, y) != ilman.pixel(x, y)) nimi |= QRect(x, y, 1, 1);
            ASSERT_FALSE(nimi.isEmpty());
            ++taustoja;
            // The area shows the picture stretched to the screen.
            const double sx = double(näyttö.width()) / kanssa.width();
            const double sy = double(näyttö.height()) / kanssa.height();
            const QRectF näytöllä(nimi.x() * sx, nimi.y() * sy, nimi.width() * sx,
                                  nimi.height() * sy);
            EXPECT_TRUE(alue.contains(näytöllä))
                << "the name at rows " << näytöllä.top() << ".." << näytöllä.bottom()
                << ", the area at " << alue.top() << ".." << alue.bottom();
        }
    }
    EXPECT_GE(taustoja, 2);
}

TEST(Paavalikon_naytot, TheBackgroundsNameStandsInTheMenuAreaOnEveryScreen) {
    const std::vector<QSize> koot(std::begin(testing_support::Tuetut_näytöt),
                                  std::end(testing_support::Tuetut_näytöt));
    for (const auto& tulos : testing_support::Aja_näytöillä(
             {QStringLiteral("Paavalikko.TheBackgroundsNameStandsInTheMenuAreaOnThisScreen")},
             koot))
        EXPECT_TRUE(tulos);
}

// The window manager's close (Alt+F4) and the caption bar's drawn close ask
// "Haluatko varmasti lopettaa?" as the login's Lopeta does: No leaves the
// menu as it was, Yes is the one exit, which saves.
TEST_F(Paavalikko, TheDrawnCloseAndTheWindowManagersCloseAskBeforeEnding) {
    ASSERT_NE(ikkuna, nullptr);
    auto* otsikko = ikkuna->findChild<QWidget*>(picCaptionBar_nimi);
    ASSERT_NE(otsikko, nullptr);
    const Palkkipainike& risti = menu::Valikon_tila().Otsikkopainikkeet.at(3);
    const QPoint ristin_kohta((risti.Alku + risti.Loppu) / 2,
                              menu::Valikon_tila().Palkin_mitat.Otsikkopalkin_korkeus / 2);
    auto paina_ristiä = [&] {
        QTest::mousePress(otsikko, Qt::LeftButton, Qt::NoModifier, ristin_kohta);
        QTest::mouseRelease(otsikko, Qt::LeftButton, Qt::NoModifier, ristin_kohta);
    };
    auto alt_f4 = [&] {
        // As the toolkit delivers the window manager's close: a spontaneous event.
        QCloseEvent e;
        QSpontaneKeyEvent::setSpontaneous(&e);
        qApp->notify(ikkuna, &e);
    };
    const struct {
        const char* nimi;
        std::function<void()> sulje;
    } tavat[] = {{"the drawn close", paina_ristiä}, {"Alt+F4", alt_f4}};
    for (const auto& t : tavat) {
        SCOPED_TRACE(t.nimi);
        viestit.shown.clear();
        viestit.answer(platform::MsgResult::No);
        t.sulje();
        ASSERT_EQ(viestit.shown.size(), 1u);
        EXPECT_EQ(viestit.shown[0].text, QStringLiteral("Haluatko varmasti lopettaa?"));
        EXPECT_EQ(viestit.shown[0].title, QStringLiteral("Lopeta"));
        EXPECT_EQ(viestit.shown[0].buttons, platform::MsgButtons::YesNo);
        EXPECT_EQ(menu::ui::Valikkoikkunoiden_tila().Päävalikon_toteutus.Ikkuna(), ikkuna);
        EXPECT_TRUE(ikkuna->isVisible());
    }

    // Yes ends the program without an error. The bar's handlers are called
    // straight: a test's end of the process is an exception, which the
    // toolkit's event dispatch does not unwind cleanly.
    viestit.shown.clear();
    viestit.answer(platform::MsgResult::Yes);
    const auto koodi = testing_support::exitCodeOf([&] {
        Palkki_MouseDown(picCaptionBar_nimi, *ikkuna, 1, 0, ristin_kohta.x(), ristin_kohta.y());
        Palkki_MouseUp(picCaptionBar_nimi, *ikkuna, 1, 0, ristin_kohta.x(), ristin_kohta.y());
    });
    EXPECT_EQ(koodi, 0);
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_EQ(viestit.shown[0].text, QStringLiteral("Haluatko varmasti lopettaa?"));
}

// The menu area shows the menu background lined up with the screen: what a
// black area with the picture drawn over it at the screen's size shows,
// whatever the picture's size, and a later drawing into the picture does
// not reach the area.
TEST_F(Paavalikko, TheMenuAreaShowsTheBackgroundLinedUpWithTheScreen) {
    ASSERT_NE(ikkuna, nullptr);
    const QSize näyttö = ikkuna->screen()->size();
    const QImage demon_kuva = menu::Valikon_tila().Palkkikuvat.tausta.hdc();
    ASSERT_FALSE(demon_kuva.isNull());
    QImage näytön_kokoinen = demon_kuva.scaled(näyttö);
    QImage pienempi = demon_kuva.scaled(näyttö / 2);
    struct Tapaus {
        const char* nimi;
        QImage kuva;
    };
    for (const Tapaus& t : {Tapaus{"the demo's own picture", demon_kuva},
                            Tapaus{"a picture of the screen's size", näytön_kokoinen},
                            Tapaus{"a smaller picture", pienempi}}) {
        SCOPED_TRACE(t.nimi);
        menu::Valikon_tila().Palkkikuvat.tausta.Ota_kuva(t.kuva);
        ikkuna->Piirrä_valikkotausta();
        platform::PictureBox& alue = ikkuna->aluePic();
        QImage odotettu(alue.size(), QImage::Format_RGB32);
        odotettu.fill(Qt::black);
        {
            QPainter p(&odotettu);
            p.drawImage(QRect(QPoint(0, -alue.y()), näyttö), t.kuva);
        }
        EXPECT_EQ(alue.Image().convertToFormat(QImage::Format_RGB32), odotettu);
        menu::Valikon_tila().Palkkikuvat.tausta.hdc().fill(Qt::red);
        EXPECT_EQ(alue.Image().convertToFormat(QImage::Format_RGB32), odotettu);
    }
}

// The menu's first paint draws the background itself while the area's own
// picture is made after it (a picture of another size than the screen's):
// the area painted then shows what its picture shows once made, the demo's
// background stretched to the screen. The next test runs this on every
// screen size the program supports.
TEST_F(Paavalikko, TheFirstPaintShowsTheBackgroundTheAreaThenHoldsOnThisScreen) {
    ASSERT_NE(ikkuna, nullptr);
    testing_support::Pyydetty_näyttö();
    platform::PictureBox& alue = ikkuna->aluePic();
    const QSize näyttö = ikkuna->screen()->size();
    const QImage& tausta = menu::Valikon_tila().Palkkikuvat.tausta.hdc();
    ASSERT_FALSE(tausta.isNull());
    if (tausta.size() != näyttö) {
        ASSERT_TRUE(exercise::ui::Jälkitöitä_jäljellä(*ikkuna))
            << "the area's picture is made after the first paint";
    }
    QImage odotettu(alue.size(), QImage::Format_RGB32);
    odotettu.fill(Qt::black);
    {
        QPainter p(&odotettu);
        p.drawImage(QRect(QPoint(0, -alue.y()), näyttö), tausta);
    }
    // The area alone, as a window's paint draws it into its backing store.
    QImage ensimmäinen(alue.size(), QImage::Format_RGB32);
    ensimmäinen.fill(Qt::magenta);
    alue.render(&ensimmäinen, QPoint(), QRegion(), QWidget::RenderFlags());
    EXPECT_TRUE(ensimmäinen == odotettu) << "the first paint";
    // Half of it again, as an uncovered part of a window is painted.
    QImage puolet(alue.size(), QImage::Format_RGB32);
    puolet.fill(Qt::magenta);
    const QRegion alaosa(0, alue.height() / 2, alue.width(), alue.height() - alue.height() / 2);
    // Drawn where it stands in the area: a region renders at the offset given.
    alue.render(&puolet, alaosa.boundingRect().topLeft(), alaosa, QWidget::RenderFlags());
    QImage puolet_odotettu(alue.size(), QImage::Format_RGB32);
    puolet_odotettu.fill(Qt::magenta);
    {
        QPainter p(&puolet_odotettu);
        p.setClipRegion(alaosa);
        p.drawImage(0, 0, odotettu);
    }
    EXPECT_TRUE(puolet == puolet_odotettu) << "the lower half painted, the upper left as it was";
    for (int i = 0; i < 500 && exercise::ui::Jälkitöitä_jäljellä(*ikkuna); ++i)
        QTest::qWait(10);
    EXPECT_TRUE(alue.Image().convertToFormat(QImage::Format_RGB32) == odotettu)
        << "the area's own picture";
}

TEST(Paavalikon_naytot, TheFirstPaintShowsTheBackgroundTheAreaThenHoldsOnEveryScreen) {
    const std::vector<QSize> koot(std::begin(testing_support::Tuetut_näytöt),
                                  std::end(testing_support::Tuetut_näytöt));
    for (const auto& tulos : testing_support::Aja_näytöillä(
             {QStringLiteral(
                 "Paavalikko.TheFirstPaintShowsTheBackgroundTheAreaThenHoldsOnThisScreen")},
             koot))
        EXPECT_TRUE(tulos);
}

// The balloon tips of the menu's controls are set up once the menu has been
// drawn: resting the pointer on an enabled button of the bar then shows its
// name.
TEST_F(Paavalikko, ABarButtonShowsItsNameOnceTheMenuIsDrawn) {
    ASSERT_NE(ikkuna, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ikkuna));
    QWidget& palkki = ikkuna->Palkkiruutu_palkki();
    auto& vihje = menu::ui::Työkaluvihje();
    // Tools wait for the turn after the first paint.
    for (int i = 0; i < 100 && vihje.ToolCount() == 0; ++i)
        QTest::qWait(10);
    ASSERT_GT(vihje.ToolCount(), 0);
    EXPECT_FALSE(vihje.AddTool(&palkki, QString())) << "the bar is a tool already";
    const auto& napit = menu::Valikon_tila().Palkkipainikkeet;
    const auto nappi = std::find_if(napit.begin() + 1, napit.end(),
                                    [](const Palkkipainike& b) { return b.Tila == 0; });
    ASSERT_NE(nappi, napit.end());
    const QPoint kohta((nappi->Alku + nappi->Loppu) / 2, 60);
    QTest::mouseMove(&palkki, kohta);
    QTest::mouseMove(&palkki, kohta + QPoint(1, 0));
    for (int i = 0; i < 200 && !vihje.Näkyvissä(); ++i)
        QTest::qWait(10);
    EXPECT_TRUE(vihje.Näkyvissä());
    EXPECT_FALSE(vihje.Näkyvä_teksti().isEmpty());
}
