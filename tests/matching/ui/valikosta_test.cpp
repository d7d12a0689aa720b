// The matching window as the learner reaches it: start-up on a copy of the
// demo installation, a login that goes straight on, the main menu walked to
// the matching exercise and Enter pressed on it. The words are paired with
// their sentences by a drag, a double click and the Enter key, one wrong
// pair among them; the end-of-exercise timer shows the final feedback and
// the bar's back button returns to the menu with the result stored. A
// damaged exercise file is refused with a message and leaves no result.
#include "demo_installation.h"
#include "fake_contracts.h"
#include "media/mediatila.h"
#include "modaaliajuri.h"
#include "naytolla.h"
#include "testing.h"
#include "valikosta.h"

#include "../aineisto.h"
#include "builder/builder.h"
#include "exercise/oppilasistunto.h"
#include "exercise/oppilastiedot.h"
#include "exercise/pisteytys.h"
#include "exercise/ui/frmpalaute.h"
#include "exercise/ui/modaalinen.h"
#include "matching/ui/frmyhdistely.h"
#include "matching/yhdistelykohdat.h"
#include "media/ajastimet.h"
#include "media/ui/kuvapalvelu.h"
#include "menu/palkkilomake.h"
#include "menu/palkkimalli.h"
#include "menu/ui/frmpaavalikko.h"
#include "menu/ui/valikkoikkunatila.h"
#include "menu/valikkotiedostot.h"
#include "menu/valikkotila.h"
#include "ohjelma/kaynnistys.h"
#include "platform/cipher.h"
#include "platform/colors.h"
#include "platform/drag.h"
#include "platform/popup_menu.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"
#include "startup/liitannat.h"
#include "users/kayttajatila.h"
#include "users/olemukset.h"
#include "users/olemusasetukset.h"
#include "users/tasot.h"

#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using matching::ui::FrmYhdistely;

namespace {

struct Havainnot {
    bool avattu = false;        // the window showed
    bool etuikkuna = false;     // the bar's window in front is the matching window
    int rivejä = 0;             // sentence rows laid out
    bool rivit_näytöllä = true; // every row between the two bars
    bool sanat_oikealla = true; // the word column right of the sentences
    int oikeat = 0, väärät = 0;
    std::vector<std::string> näytön_erot; // steps after which the screen was stale
    QStringList tapahtumat;               // answer events by item, as the scoring counted them
    int palaa_tila = 0;
    bool suljettu = false;
    bool mahtuu = true;        // the sentences fit their rows
    QStringList kaksisanainen; // the word pop-up of "mit zur", pressed on its first word
    QStringList yksisanainen;  // the word pop-up of "seit"
    QStringList lausevalikko;  // the pop-up of sentence 1, pressed on its first word
};

// Plays the matching window, shown, to its end and leaves by the bar's back
// button.
class Pelaaja {
  public:
    explicit Pelaaja(Havainnot& h) : h_(h) {}
    bool pelataan = true;
    // After every click, drag and key the screen is compared with the window
    // drawn afresh; the steps where they differ are noted.
    bool vertaa_näyttöä = false;

    void Pelaa(QWidget& w) {
        auto* ikkuna = dynamic_cast<FrmYhdistely*>(&w);
        ASSERT_NE(ikkuna, nullptr) << w.objectName().toStdString();
        // A refused exercise never shows.
        if (!ikkuna->isVisible()) return;
        h_.avattu = true;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ikkuna));
        h_.etuikkuna = menu::Anna_palkkilomake() == ikkuna;
        const QRect palkki = ikkuna->Palkkiruutu_palkki().geometry();
        const QRect otsikko = ikkuna->Palkkiruutu_otsikko().geometry();
        const matching::Yhdistelypeli& peli = ikkuna->Peli();
        h_.rivejä = peli.Määrä();
        for (int i = 1; i <= peli.Määrä(); ++i) {
            const QRect lause(ikkuna->lblLause(i)->mapTo(ikkuna, QPoint(0, 0)),
                              ikkuna->lblLause(i)->size());
            const QRect sana(ikkuna->lblSana(i)->mapTo(ikkuna, QPoint(0, 0)),
                             ikkuna->lblSana(i)->size());
            h_.rivit_näytöllä = h_.rivit_näytöllä && lause.top() > otsikko.bottom() &&
                                lause.bottom() < palkki.top() && sana.bottom() < palkki.top();
            h_.sanat_oikealla = h_.sanat_oikealla && sana.left() > lause.right();
        }
        h_.mahtuu = ikkuna->Lauseet_mahtuvat();
        if (pelataan) {
            avaa_valikot(*ikkuna);
            pelaa(*ikkuna);
        }
        h_.oikeat = peli.Oikeat_parit();
        h_.väärät = peli.Väärät_parit();
        h_.palaa_tila = menu::Valikon_tila().Palkkipainikkeet[menu::Palaa].Tila;
        if (media::Median_tila().Nappikuvat_äänet.Lopetuskello.Enabled())
            media::Lopetuskello_Timer();
        auto& palkkiruutu = ikkuna->Palkkiruutu_palkki();
        const auto& b = menu::Valikon_tila().Palkkipainikkeet[menu::Palaa];
        const QPoint p((b.Alku + b.Loppu) / 2,
                       menu::Valikon_tila().Palkin_mitat.Pääpalkin_yläreuna + 20);
        QPointer<QWidget> seuraaja(ikkuna);
        QTest::mousePress(&palkkiruutu, Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseRelease(&palkkiruutu, Qt::LeftButton, Qt::NoModifier, p);
        h_.suljettu = !seuraaja || !seuraaja->isVisible();
    }

  private:
    static QPoint keskelle(const QWidget* w) { return {w->width() / 2, w->height() / 2}; }

    // The word label that fits sentence s.
    static int sana_lauseelle(const FrmYhdistely& ikkuna, int s) {
        const matching::Yhdistelypeli& peli = ikkuna.Peli();
        for (int j = 1; j <= peli.Määrä(); ++j)
            if (!peli.Sana_oikein(j) && peli.Sanan_teksti(j).toLower() ==
                                            peli.Tiedot.Yhdistelykohdat[static_cast<size_t>(s)]
                                                .Aukkosanat.trimmed()
                                                .toLower())
                return j;
        return 0;
    }

    // Right clicks near the left edge of labels; the menus are dismissed.
    void avaa_valikot(FrmYhdistely& ikkuna) {
        platform::ScriptedPopups valikot;
        const matching::Yhdistelypeli& peli = ikkuna.Peli();
        const auto oikea = [&](QWidget* w) {
            valikot.openings.clear();
            QTest::mousePress(w, Qt::RightButton, Qt::NoModifier, QPoint(2, 2));
            QTest::mouseRelease(w, Qt::RightButton, Qt::NoModifier, QPoint(2, 2));
            return valikot.openings.empty() ? QStringList() : valikot.openings.back().lines;
        };
        for (int j = 1; j <= peli.Määrä(); ++j) {
            if (peli.Sanan_teksti(j) == QLatin1String("mit zur"))
                h_.kaksisanainen = oikea(ikkuna.lblSana(j));
            if (peli.Sanan_teksti(j) == QLatin1String("seit"))
                h_.yksisanainen = oikea(ikkuna.lblSana(j));
        }
        h_.lausevalikko = oikea(ikkuna.lblLause(1));
        QTest::mouseClick(ikkuna.PicTausta, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    }

    // Notes a step after which the screen does not show the window as it is.
    void tarkista(FrmYhdistely& ikkuna, const char* askel, int s) {
        if (!vertaa_näyttöä) return;
        const std::string ero = testing_support::näytön_ero(ikkuna);
        if (!ero.empty())
            h_.näytön_erot.push_back(std::string(askel) + " " + std::to_string(s) + ": " + ero);
    }

    void pelaa(FrmYhdistely& ikkuna) {
        const matching::Yhdistelypeli& peli = ikkuna.Peli();
        const int n = peli.Määrä();
        for (int s = 1; s <= n; ++s) {
            const int j = sana_lauseelle(ikkuna, s);
            ASSERT_GT(j, 0) << s;
            QWidget* sana = ikkuna.lblSana(j);
            QWidget* lause = ikkuna.lblLause(s);
            if (s == 1) {
                // A wrong pair first: the word double-clicked on another sentence.
                QTest::mouseClick(sana, Qt::LeftButton, Qt::NoModifier, keskelle(sana));
                tarkista(ikkuna, "word chosen", s);
                QTest::mouseDClick(ikkuna.lblLause(2), Qt::LeftButton, Qt::NoModifier,
                                   keskelle(ikkuna.lblLause(2)));
                tarkista(ikkuna, "wrong pair", s);
                EXPECT_EQ(peli.Valittu_sana(), j);
                EXPECT_EQ(peli.Sanan_tila(j), matching::Nimikkeen_tila::Virhepari);
                EXPECT_TRUE(ikkuna.timerPalauta_värit.Enabled());
                // Then dragged onto its own sentence.
                QTest::mousePress(sana, Qt::LeftButton, Qt::NoModifier, keskelle(sana));
                QTest::mouseMove(sana, keskelle(sana) + QPoint(3, 3));
                tarkista(ikkuna, "drag started", s);
                EXPECT_TRUE(platform::dragManager().dragging());
                QTest::mouseMove(lause, keskelle(lause));
                QTest::mouseRelease(lause, Qt::LeftButton, Qt::NoModifier, keskelle(lause));
                tarkista(ikkuna, "dropped", s);
                EXPECT_FALSE(platform::dragManager().dragging());
            } else if (s % 2 == 0) {
                QTest::mouseClick(sana, Qt::LeftButton, Qt::NoModifier, keskelle(sana));
                tarkista(ikkuna, "word chosen", s);
                QTest::mouseDClick(lause, Qt::LeftButton, Qt::NoModifier, keskelle(lause));
                tarkista(ikkuna, "double-clicked", s);
            } else {
                QTest::mouseClick(lause, Qt::LeftButton, Qt::NoModifier, keskelle(lause));
                tarkista(ikkuna, "sentence chosen", s);
                QTest::mouseClick(sana, Qt::LeftButton, Qt::NoModifier, keskelle(sana));
                tarkista(ikkuna, "word chosen", s);
                QTest::keyClick(&ikkuna, Qt::Key_Return);
                tarkista(ikkuna, "Enter", s);
            }
            EXPECT_TRUE(peli.Lause_oikein(s)) << s;
            EXPECT_TRUE(peli.Sana_oikein(j)) << s;
            // The whole sentence replaces the gapped one.
            EXPECT_EQ(ikkuna.lblLause(s)->text(),
                      peli.Tiedot.Yhdistelykohdat[static_cast<size_t>(s)].Lause.trimmed());
        }
    }

    Havainnot& h_;
};

class Valikosta : public testing_support::Valikosta {
  protected:
    void SetUp() override {
        testing_support::Valikosta::SetUp();
        if (IsSkipped()) return;
        startup::Konteksti().Käyttäjäasetukset.Äänet_käytössä = 0;
        ajuri.onShow = [this](QWidget& w) { pelaaja.Pelaa(w); };
    }

    Havainnot h;
    Pelaaja pelaaja{h};
    // The modal windows run in place of a nested event loop; the final
    // feedback is closed at once.
    testing_support::FakeModalDriver ajuri{{.show = true, .closeFinalFeedback = true}};
};

TEST_F(Valikosta, TheDemoExercisePlaysFromTheMenuToTheFinalFeedbackAndBack) {
    aloita(8);
    for (const auto& v : viestit.shown)
        ADD_FAILURE() << v.text.toStdString();
    ASSERT_TRUE(h.avattu);
    EXPECT_TRUE(h.etuikkuna);
    EXPECT_EQ(h.rivejä, 6);
    EXPECT_TRUE(h.rivit_näytöllä);
    EXPECT_TRUE(h.sanat_oikealla);
    EXPECT_EQ(h.oikeat, 6);
    EXPECT_EQ(h.väärät, 1);
    // The dictionary lists the label's words, the one pressed ticked; a
    // one-word label has a direct dictionary entry instead.
    EXPECT_TRUE(h.kaksisanainen.contains(QStringLiteral("  mit [x]")))
        << h.kaksisanainen.join(" | ").toStdString();
    EXPECT_TRUE(h.kaksisanainen.contains(QStringLiteral("  zur")))
        << h.kaksisanainen.join(" | ").toStdString();
    EXPECT_TRUE(h.yksisanainen.contains(QStringLiteral("Sanakirja")))
        << h.yksisanainen.join(" | ").toStdString();
    EXPECT_FALSE(h.yksisanainen.contains(QStringLiteral("  seit")));
    EXPECT_TRUE(h.lausevalikko.contains(QStringLiteral("  Ich [x]")))
        << h.lausevalikko.join(" | ").toStdString();
    EXPECT_FALSE(h.lausevalikko.contains(QStringLiteral("  _____")));
    // The feedback preset leaves the back button usable.
    EXPECT_EQ(h.palaa_tila, 0);
    EXPECT_GT(ajuri.finalFeedbacks, 0);
    EXPECT_TRUE(h.suljettu);
    EXPECT_EQ(menu::Valikon_tila().HarjoitusKäynnissä, 0);
    // One wrong pair cost part of one sentence's points.
    const double tulos = exercise::Oppilaan_istunto().Oppilaan_tiedot().Parhaat_tulokset.at(8);
    EXPECT_GT(tulos, 80.0);
    EXPECT_LT(tulos, 100.0);
}

// Each click, drag and key repaints all it changes: the colours of a chosen,
// wrongly paired and rightly paired word and sentence, and the sentence made
// whole, show on the screen as the window now draws them.
TEST_F(Valikosta, TheScreenShowsThePairsAsTheyNowStandAfterEveryStep) {
    pelaaja.vertaa_näyttöä = true;
    aloita(8);
    ASSERT_TRUE(h.avattu);
    EXPECT_EQ(h.oikeat, 6);
    for (const std::string& ero : h.näytön_erot)
        ADD_FAILURE() << ero;
}

TEST_F(Valikosta, ADamagedExerciseIsRefusedWithAMessageAndLeavesNoResult) {
    // The learner's result and times done of exercise 8, 0 while the record has none.
    const auto tulos = [] {
        const auto& t = exercise::Oppilaan_istunto().Oppilaan_tiedot();
        return std::pair<double, std::int32_t>(
            t.Parhaat_tulokset.size() > 8 ? t.Parhaat_tulokset[8] : 0.0,
            t.Suorituskerrat.size() > 8 ? t.Suorituskerrat[8] : 0);
    };
    const auto ennen = tulos();
    struct Tapaus {
        const char* mitä;
        exercise::Harjoitusaineisto a;
    } tapaukset[] = {
        {"a template without its marker",
         matching_tests::aineisto({{"Ich wohne (1) Berlin.", {"in", "mit"}}})},
        {"a sound number that is no number",
         matching_tests::aineisto({{"Ich wohne (1) Berlin.", {"in"}, "", "x"}})},
        {"no practice item", matching_tests::aineisto({{"Ich (1).", {"in"}, "", "0", 1, 1}})},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.mitä);
        QFile f(polku + QStringLiteral("Tehtavat/GER008.eat"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(builder::exerciseFileBytes(t.a));
        f.close();
        viestit.shown.clear();
        h = Havainnot{};
        aloita(8);
        EXPECT_FALSE(h.avattu);
        ASSERT_EQ(viestit.shown.size(), 1u);
        EXPECT_EQ(viestit.shown[0].text, matching::Yhdistely_ei_avaudu_viesti());
        EXPECT_EQ(menu::Valikon_tila().HarjoitusKäynnissä, 0);
        EXPECT_EQ(tulos(), ennen);
    }
}

TEST_F(Valikosta, RowsThatDoNotFitTheScreenAreToldAndTheWindowStillOpens) {
    std::vector<matching_tests::Kohta> kohdat;
    for (int i = 0; i < 40; ++i)
        kohdat.push_back({QStringLiteral("Ich wohne seit langer Zeit (1) Berlin."), {"in"}});
    QFile f(polku + QStringLiteral("Tehtavat/GER008.eat"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(builder::exerciseFileBytes(matching_tests::aineisto(kohdat)));
    f.close();
    pelaaja.pelataan = false;
    aloita(8);
    EXPECT_TRUE(h.avattu);
    EXPECT_EQ(h.rivejä, 40);
    EXPECT_FALSE(h.mahtuu);
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_EQ(viestit.shown[0].text,
              QStringLiteral("Harjoituksen lauseet eivät mahdu kokonaan näytölle."));
    EXPECT_TRUE(h.suljettu);
}

} // namespace

namespace {

// What the matching window shows behind its rows as it opens.
struct Tausta {
    bool avattu = false;
    QImage kuva; // the box's picture
    // Each word and sentence label: where it lies on the box and the colour
    // of its text, and the colour of its state.
    struct Nimike {
        QRect alue;
        QColor teksti;
        QColor tilan_väri;
    };
    std::vector<Nimike> nimikkeet;
};

// A lightened channel value as the window's bands lighten one.
int vaalennettu(int c, double voima) {
    return std::clamp(
        static_cast<int>(std::nearbyint(
            static_cast<float>(c) + static_cast<float>(voima) * (255.0f - static_cast<float>(c)))),
        0, 255);
}

// Whether every pixel of column x is the plain picture's lightened by `voima`.
bool sarake_vaalennettu(const QImage& näytetty, const QImage& pelkkä, int x, double voima) {
    for (int y = 0; y < näytetty.height(); ++y) {
        const QRgb a = pelkkä.pixel(x, y), b = näytetty.pixel(x, y);
        if (qRed(b) != vaalennettu(qRed(a), voima) || qGreen(b) != vaalennettu(qGreen(a), voima) ||
            qBlue(b) != vaalennettu(qBlue(a), voima))
            return false;
    }
    return true;
}

// The shades under an area as sampled pixel by pixel from a copy of it,
// smoothed to half its size.
std::vector<QColor> sävyt_käsin(const QImage& kuva, const QRect& alue) {
    const QRect osa = alue.intersected(kuva.rect());
    const QImage pieni = kuva.copy(osa)
                             .scaled(std::max(1, osa.width() / 2), std::max(1, osa.height() / 2),
                                     Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB32);
    QColor tummin = pieni.pixelColor(0, 0), vaalein = tummin;
    for (int y = 0; y < pieni.height(); ++y)
        for (int x = 0; x < pieni.width(); ++x) {
            const QColor c = pieni.pixelColor(x, y);
            if (platform::Luminanssi(c) < platform::Luminanssi(tummin)) tummin = c;
            if (platform::Luminanssi(c) > platform::Luminanssi(vaalein)) vaalein = c;
        }
    return {tummin, vaalein};
}

class Taustasta : public testing_support::Valikosta {
  protected:
    void SetUp() override {
        testing_support::Valikosta::SetUp();
        if (IsSkipped()) return;
        startup::Konteksti().Käyttäjäasetukset.Äänet_käytössä = 0;
        ajuri.onShow = [this](QWidget& w) {
            auto* ikkuna = dynamic_cast<FrmYhdistely*>(&w);
            ASSERT_NE(ikkuna, nullptr);
            t.avattu = true;
            t.kuva = ikkuna->PicTausta->Image().copy();
            const auto& värit = startup::Ohjelma_asetukset().Tehtävävärit;
            for (int i = 1; i <= ikkuna->Peli().Määrä(); ++i)
                for (QLabel* l : {static_cast<QLabel*>(ikkuna->lblSana(i)),
                                  static_cast<QLabel*>(ikkuna->lblLause(i))}) {
                    // The text as the label draws it.
                    QImage kuva(l->size(), QImage::Format_ARGB32);
                    kuva.fill(Qt::transparent);
                    l->render(&kuva);
                    QColor teksti;
                    for (int y = 0; y < kuva.height() && !teksti.isValid(); ++y)
                        for (int x = 0; x < kuva.width(); ++x)
                            if (qAlpha(kuva.pixel(x, y)) == 255) {
                                teksti = QColor(kuva.pixel(x, y));
                                break;
                            }
                    t.nimikkeet.push_back(
                        {l->geometry(), teksti, platform::colorFromBgr(värit[3])});
                }
        };
    }

    Tausta t;
    testing_support::FakeModalDriver ajuri{
        {.show = true,
         .waitExposed = true,
         .after = testing_support::FakeModalDriver::After::Back}};
};

// The box shows one of the theme's pictures stretched over it, lightened in
// two bands from the left edge (the rows, then the word column) when the
// looks ask for it and as drawn when not; each label's text is drawn in the
// colour of its state made readable on the shades under it.
TEST_F(Taustasta, TheBoxShowsOneThemePictureInItsBandsAndTheLabelsReadOnIt) {
    const QString teema = users::Käyttäjien_tila().TeemaPaketti;
    for (const int vaalennus : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "lightening " << vaalennus);
        users::Käyttäjien_tila().Olemusasetukset.Vaalennus = vaalennus;
        t = Tausta{};
        aloita(8);
        ASSERT_TRUE(t.avattu);
        ASSERT_FALSE(t.kuva.isNull());
        int osuvia = 0;
        for (int n = 1; n <= media::kTeemakuvia; ++n) {
            const QImage kuva = media::Pura_jpg_jäsen(teema, n);
            if (kuva.isNull()) continue;
            // Stretched nearest pixel, as a picture box stretches it.
            QImage pelkkä(t.kuva.size(), QImage::Format_RGB32);
            {
                QPainter p(&pelkkä);
                p.setRenderHint(QPainter::SmoothPixmapTransform, false);
                p.setCompositionMode(QPainter::CompositionMode_Source);
                p.drawImage(pelkkä.rect(), kuva);
            }
            std::vector<double> voimat;
            bool osuu = true;
            for (int x = 0; x < t.kuva.width() && osuu; ++x) {
                const double voima = vaalennus == 0                               ? 0.0
                                     : sarake_vaalennettu(t.kuva, pelkkä, x, 0.7) ? 0.7
                                     : sarake_vaalennettu(t.kuva, pelkkä, x, 0.5) ? 0.5
                                                                                  : -1.0;
                osuu = voima >= 0 && (voima > 0 || sarake_vaalennettu(t.kuva, pelkkä, x, 0.0));
                if (voimat.empty() || voimat.back() != voima) voimat.push_back(voima);
            }
            if (!osuu) continue;
            ++osuvia;
            if (vaalennus == 1) {
                EXPECT_EQ(voimat, (std::vector<double>{0.7, 0.5}));
            }
        }
        EXPECT_EQ(osuvia, 1);
        ASSERT_EQ(t.nimikkeet.size(), 12u);
        for (const Tausta::Nimike& l : t.nimikkeet) {
            ASSERT_TRUE(l.teksti.isValid());
            EXPECT_EQ(l.teksti.name(),
                      platform::Luettava_väri(l.tilan_väri, sävyt_käsin(t.kuva, l.alue)).name())
                << l.alue.x() << "," << l.alue.y();
        }
    }
}

} // namespace
