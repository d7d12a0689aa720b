// What the gap-fill window makes ready once it stands on the screen, ahead of
// the learner's first key: the snapshot box's picture, and the sound file of
// the answers when answers are spoken. On the demo installation's exercise 13.
#include "../fixture.h"

#include "exercise/nykyinen_harjoitus.h"
#include "exercise/ui/aanivalmistelu.h"
#include "gapfill/aukkotietue.h"
#include "gapfill/aukkotila.h"
#include "gapfill/ui/frmaukko.h"
#include "harjoitusajo.h"
#include "media/aani.h"
#include "media/mediatila.h"
#include "platform/richtext_view.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QWindow>

#include <functional>
#include <string_view>

namespace gapfill_tests {
namespace {

using namespace gapfill;

class Valmistelu : public Aukkotesti {
  protected:
    void SetUp() override {
        Aukkotesti::SetUp();
        ikkuna.reset();
        ASSERT_TRUE(käytä_demoasennusta());
        valitse_harjoitus(7, 3, 13, QStringLiteral("13. Adjektiivin taivutus"));
        auto& h = exercise::Nykyinen_ajo().Nykyinen_harjoitus;
        // As the menu row gives them: intermediate level, the fourth topic.
        h.Harjoituksen_taso = 2;
        h.Harjoituksen_pääaihe = 4;
    }
    void TearDown() override {
        ui::Pura_aukkoikkuna();
        Aukkotesti::TearDown();
    }
    // The window shown, painted, and the work after the paint done.
    ui::FrmAukko& näytä() {
        ui::FrmAukko& w = ui::Luo_aukkoikkuna(testing_support::Harjoitusajo(), ajotila);
        w.move(0, 0);
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !exercise::ui::Jälkitöitä_jäljellä(w); }, 10000));
        return w;
    }
    QString ensimmäinen_vastaus() {
        for (std::size_t i = 1; i < malli().AukkoJärjestys.size(); ++i)
            if (malli().AukkoJärjestys[i] > 0) {
                const Aukkotietue* t =
                    malli().Ladattu_aukkoharjoitus.Aukot.hae(malli().AukkoJärjestys[i]);
                const Vastausrivi* v = t ? t->Vastaukset.hae(0) : nullptr;
                return v ? v->Vastausteksti : QString();
            }
        return {};
    }
    static QImage kuvana(const QPixmap& p) {
        return p.toImage().convertToFormat(QImage::Format_RGB32);
    }
};

// The snapshot is the text as it stands at each showing, not an earlier
// picture left in the kept one.
TEST_F(Valmistelu, TheSnapshotShowsTheTextAsItStandsEachTime) {
    ui::FrmAukko& w = näytä();
    platform::RichTextView& tx = w.TXa_näkymä();
    const QString vastaus = ensimmäinen_vastaus();
    ASSERT_FALSE(vastaus.isEmpty());
    struct Vaihe {
        const char* nimi;
        std::function<void()> teko;
    };
    const Vaihe vaiheet[] = {
        {"as opened", [] {}},
        {"a letter typed", [&] { QTest::keyClicks(&tx, QStringLiteral("x")); }},
        {"the letter taken back", [&] { QTest::keyClick(&tx, Qt::Key_Backspace); }},
        {"the answer typed", [&] { QTest::keyClicks(&tx, vastaus); }},
        {"a larger text size", [&] { tx.setZoom(tx.zoom() + 40); }},
        {"the answer checked", [&] { QTest::keyClick(&tx, Qt::Key_Return); }},
    };
    QImage edellinen;
    for (const Vaihe& v : vaiheet) {
        SCOPED_TRACE(v.nimi);
        v.teko();
        QCoreApplication::processEvents();
        w.piilota_kansi();
        const QImage odotettu = kuvana(tx.grab());
        w.näytä_kansi();
        ASSERT_TRUE(w.kansi_näkyvissä());
        const QLabel& kansi = w.Pic_TX_Temp();
        EXPECT_EQ(kansi.geometry(), tx.geometry());
        EXPECT_EQ(kuvana(kansi.pixmap()), odotettu);
        if (!edellinen.isNull() && v.nimi != std::string_view("as opened")) {
            EXPECT_NE(odotettu, edellinen) << "the step changed nothing to see";
        }
        edellinen = odotettu;
        w.piilota_kansi();
        EXPECT_FALSE(w.kansi_näkyvissä());
        EXPECT_TRUE(kansi.pixmap().isNull());
    }
}

// Until the window is first on the screen nothing of it can be seen
// changing: the cover then takes no snapshot (the first activation, run in
// the show, covered the text for nothing with a picture of its size). Once
// the window stands, the cover shows the text as it is.
TEST_F(Valmistelu, TheCoverTakesASnapshotOnlyOnceTheWindowIsOnTheScreen) {
    ui::FrmAukko& w = ui::Luo_aukkoikkuna(testing_support::Harjoitusajo(), ajotila);
    w.move(0, 0);
    w.show();
    ASSERT_FALSE(w.windowHandle()->isExposed());
    EXPECT_FALSE(w.kansi_näkyvissä()) << "the first activation left the cover up";
    w.näytä_kansi();
    EXPECT_TRUE(w.kansi_näkyvissä());
    EXPECT_TRUE(w.Pic_TX_Temp().pixmap().isNull());
    w.piilota_kansi();

    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !exercise::ui::Jälkitöitä_jäljellä(w); }, 10000));
    platform::RichTextView& tx = w.TXa_näkymä();
    const QImage odotettu = kuvana(tx.grab());
    w.näytä_kansi();
    EXPECT_EQ(kuvana(w.Pic_TX_Temp().pixmap()), odotettu);
    w.piilota_kansi();
}

// With answers spoken, the player takes their file once the window stands;
// the first right answer then plays from it without opening it again. With
// sounds, feedback sounds or spoken answers off, nothing is opened before a key.
TEST_F(Valmistelu, TheAnswerSoundsFileIsTakenOnceTheWindowStands) {
    struct Tapaus {
        const char* nimi;
        std::int16_t äänet, palauteäänet, vastaus;
        bool valmisteltu;
    };
    const Tapaus tapaukset[] = {
        {"answers spoken", 1, 1, 1, true},
        {"sounds off", 0, 1, 1, false},
        {"no feedback sounds", 1, 0, 1, false},
        {"answers not spoken", 1, 1, 0, false},
    };
    auto& k = startup::Konteksti().Käyttäjäasetukset;
    const startup::Käyttäjäasetukset_t aiemmat = k;
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        k.Äänet_käytössä = t.äänet;
        k.Palauteäänet = t.palauteäänet;
        k.Kuuntele_vastaus = t.vastaus;
        media::Median_tila().Äänikansio.clear();
        // The player holds no file, as at the program's start.
        ääni.openMedia(QString());
        ääni.events.clear();
        ui::FrmAukko& w = näytä();
        const auto avatut = ääni.of(QStringLiteral("open"));
        EXPECT_TRUE(ääni.of(QStringLiteral("play")).empty());
        EXPECT_TRUE(viestit.shown.empty()) << "nothing is asked of the learner";
        if (!t.valmisteltu) {
            EXPECT_TRUE(avatut.empty());
        } else {
            ASSERT_EQ(avatut.size(), 1u);
            EXPECT_TRUE(avatut[0].file.endsWith(QStringLiteral("/GER_k04_aukot.snd")))
                << avatut[0].file.toStdString();
            platform::RichTextView& tx = w.TXa_näkymä();
            QTest::keyClicks(&tx, ensimmäinen_vastaus());
            QTest::keyClick(&tx, Qt::Key_Return);
            aika.advance(50);
            ASSERT_NO_FATAL_FAILURE(
                testing_support::expectPlayedFromFileOpenedAhead(ääni, avatut[0]));
        }
        ui::Pura_aukkoikkuna();
        k = aiemmat;
    }
}

// A file of another exercise that the player holds is let go of before the
// window is first drawn, so that taking the answers' file after the drawing
// waits for no letting go; the exercise's own file is kept as it is, and a
// later showing lets go of nothing.
TEST_F(Valmistelu, AnotherExercisesSoundFileIsLetGoOfBeforeTheWindowIsDrawn) {
    auto& k = startup::Konteksti().Käyttäjäasetukset;
    const startup::Käyttäjäasetukset_t aiemmat = k;
    k.Äänet_käytössä = 1;
    k.Palauteäänet = 1;
    k.Kuuntele_vastaus = 1;
    media::Median_tila().Äänikansio.clear();
    media::Valmistele_äänitiedosto(2);
    const QString oma = ääni.mediaFile();
    ASSERT_TRUE(oma.endsWith(QStringLiteral("/GER_k04_aukot.snd"))) << oma.toStdString();
    const QString vieras = QFileInfo(oma).dir().filePath(QStringLiteral("GER_easy.snd"));
    ASSERT_TRUE(QFileInfo(vieras).isFile());

    // Notes how many sound events had come by the window's first paint.
    struct Piirtovahti : QObject {
        const testing_support::FakeSoundDevice& laite;
        std::size_t ennen = 0;
        bool piirretty = false;
        explicit Piirtovahti(const testing_support::FakeSoundDevice& l) : laite(l) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint && !piirretty) {
                piirretty = true;
                ennen = laite.events.size();
            }
            return false;
        }
    };
    const auto kohta = [&](const QString& mikä) {
        for (std::size_t i = 0; i < ääni.events.size(); ++i)
            if (ääni.events[i].what == mikä) return i;
        return ääni.events.size();
    };
    for (const bool toisen : {true, false}) {
        SCOPED_TRACE(toisen ? "another exercise's file held" : "its own file held");
        ääni.openMedia(toisen ? vieras : oma);
        ääni.events.clear();
        Piirtovahti vahti(ääni);
        ui::FrmAukko& w = ui::Luo_aukkoikkuna(testing_support::Harjoitusajo(), ajotila);
        w.installEventFilter(&vahti);
        w.move(0, 0);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !exercise::ui::Jälkitöitä_jäljellä(w); }, 10000));
        ASSERT_TRUE(vahti.piirretty);
        w.removeEventFilter(&vahti);
        const auto suljetut = ääni.of(QStringLiteral("close"));
        const auto avatut = ääni.of(QStringLiteral("open"));
        if (toisen) {
            ASSERT_EQ(suljetut.size(), 1u);
            EXPECT_EQ(suljetut[0].file, vieras);
            EXPECT_LT(kohta(QStringLiteral("close")), vahti.ennen) << "let go of before the paint";
            ASSERT_EQ(avatut.size(), 1u);
            EXPECT_EQ(avatut[0].file, oma);
            EXPECT_GE(kohta(QStringLiteral("open")), vahti.ennen) << "taken after the paint";
            // Shown again (restored), the window lets go of nothing: a sound
            // of its own that plays then is not cut.
            ääni.openMedia(vieras);
            ääni.events.clear();
            w.hide();
            w.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
            EXPECT_TRUE(ääni.of(QStringLiteral("close")).empty());
        } else {
            EXPECT_TRUE(suljetut.empty());
            EXPECT_TRUE(avatut.empty());
            EXPECT_EQ(ääni.mediaFile(), oma);
        }
        ui::Pura_aukkoikkuna();
    }
    k = aiemmat;
}

} // namespace
} // namespace gapfill_tests
