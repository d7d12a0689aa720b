// The dictation window as the learner reaches it: start-up on a copy of the
// demo installation, the main menu walked to a dictation exercise and Enter
// pressed on it. The round is played by keyboard: a wrong answer first,
// marked letter by letter, then every row typed, Tab between the rows, and
// Enter. The end-of-exercise timer shows the final feedback, and the bar's
// back button returns to the menu with the result stored.
#include "demo_installation.h"
#include "fake_contracts.h"
#include "media/mediatila.h"
#include "modaaliajuri.h"
#include "testing.h"
#include "valikosta.h"

#include "dictation/asettelu.h"
#include "dictation/sanelu.h"
#include "dictation/tarkistus.h"
#include "dictation/ui/frmsanelu.h"
#include "exercise/oppilasistunto.h"
#include "exercise/oppilastiedot.h"
#include "exercise/pisteytys.h"
#include "exercise/ui/frmpalaute.h"
#include "exercise/ui/modaalinen.h"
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
#include "platform/kuvakontrollit.h"
#include "platform/richtext_view.h"
#include "platform/sound_device.h"
#include "platform/sound_qt.h"
#include "platform/twips.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"
#include "startup/liitannat.h"
#include "users/kayttajatila.h"
#include "users/olemukset.h"
#include "users/tasot.h"

#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

using dictation::ui::FrmSanelu;

namespace {

struct Havainnot {
    bool avattu = false;
    bool etuikkuna = false;
    int rivejä = 0;
    int sarakkeita = 0;         // speaker columns shown
    bool kaikilla_ruutu = true; // every row has a visible answer box
    QString väärä_teksti;       // the wrong answer as marked
    bool punaista = false;      // a letter of it is red
    bool vihreää = false;       // and one green
    int ratkaistuja = 0;
    int väärät = 0;
    bool suljettu = false;
};

// The right text typed by keys; a "ß" by its chord Ctrl+S.
void kirjoita(QWidget* w, const QString& teksti) {
    for (const QChar c : teksti) {
        if (c == u'ß') {
            QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
        } else if (c.unicode() < 128) {
            QTest::keyClicks(w, QString(c));
        } else {
            // A letter of the keyboard's own, such as "ä".
            const auto k = static_cast<Qt::Key>(c.toUpper().unicode());
            QTest::sendKeyEvent(QTest::Press, w, k, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, w, k, QString(c), Qt::NoModifier);
        }
    }
}

// Plays the dictation window, shown, to its end and leaves by the bar's back
// button.
class Pelaaja {
  public:
    explicit Pelaaja(Havainnot& h) : h_(h) {}

    void Pelaa(QWidget& w) {
        auto* ikkuna = dynamic_cast<FrmSanelu*>(&w);
        ASSERT_NE(ikkuna, nullptr) << w.objectName().toStdString();
        h_.avattu = true;
        h_.etuikkuna = menu::Anna_palkkilomake() == ikkuna;
        h_.rivejä = ikkuna->Rivejä();
        h_.sarakkeita = ikkuna->Kuvapaneeli(1)->isVisible() ? 2 : 1;
        for (int r = 0; r < ikkuna->Rivejä(); ++r)
            h_.kaikilla_ruutu = h_.kaikilla_ruutu && ikkuna->Teksti(r)->isVisible() &&
                                ikkuna->Teksti(r)->width() > 10;
        // The boxes take keys once the focus timer has run.
        EXPECT_FALSE(ikkuna->Teksti(0)->isEnabled());
        ikkuna->TimerFocus.laukea();
        EXPECT_TRUE(ikkuna->Teksti(0)->isEnabled());
        EXPECT_EQ(ikkuna->Nykyinen_rivi(), 0);
        pelaa(*ikkuna);
        h_.väärät = ikkuna->Väärät_vastaukset();
        if (media::Median_tila().Nappikuvat_äänet.Lopetuskello.Enabled())
            media::Lopetuskello_Timer();
        auto& palkki = ikkuna->Palkkiruutu_palkki();
        const auto& b = menu::Valikon_tila().Palkkipainikkeet[menu::Palaa];
        const QPoint p((b.Alku + b.Loppu) / 2,
                       menu::Valikon_tila().Palkin_mitat.Pääpalkin_yläreuna + 20);
        QPointer<QWidget> seuraaja(ikkuna);
        QTest::mousePress(&palkki, Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseRelease(&palkki, Qt::LeftButton, Qt::NoModifier, p);
        h_.suljettu = !seuraaja || !seuraaja->isVisible();
    }

  private:
    void pelaa(FrmSanelu& ikkuna) {
        // A wrong answer in the first row: its last letter left out.
        {
            platform::RichTextView* t = ikkuna.Teksti(0);
            QString väärä = ikkuna.Malli().Tiedot().Sanelukierros[0].Oikea_teksti;
            for (qsizetype i = väärä.size() - 1; i >= 0; --i)
                if (väärä[i].isLetter()) {
                    väärä.remove(i, 1);
                    break;
                }
            kirjoita(t, väärä);
            QTest::keyClick(t, Qt::Key_Return);
            h_.väärä_teksti = t->document().text();
            // Enter checks; it makes no second line.
            EXPECT_FALSE(h_.väärä_teksti.contains(u'\n'));
            for (int i = 0; i < t->document().length(); ++i) {
                t->document().select(i, 1);
                const std::uint32_t v = t->document().foreColor();
                h_.punaista = h_.punaista || v == dictation::Väärin_väri;
                h_.vihreää = h_.vihreää || v == dictation::Oikein_väri;
            }
            EXPECT_FALSE(ikkuna.Ratkaistu(0));
            // The learner empties the box.
            t->document().select(0, 0);
            t->document().setSelStart(t->document().length());
            for (int i = t->document().length(); i > 0; --i)
                QTest::keyClick(t, Qt::Key_Backspace);
            EXPECT_EQ(t->document().text(), QString());
        }
        // Every row typed, Tab to the next, Enter in the last.
        const int n = ikkuna.Rivejä();
        const auto& kierros = ikkuna.Malli().Tiedot().Sanelukierros;
        for (int k = 0; k < n; ++k) {
            const int r = ikkuna.Nykyinen_rivi();
            platform::RichTextView* t = ikkuna.Teksti(r);
            kirjoita(t, kierros[static_cast<size_t>(r)].Oikea_teksti);
            EXPECT_EQ(t->document().text(), kierros[static_cast<size_t>(r)].Oikea_teksti);
            if (k + 1 < n) {
                QTest::keyClick(t, Qt::Key_Tab);
                // Tab moves on and types nothing.
                EXPECT_EQ(t->document().text(), kierros[static_cast<size_t>(r)].Oikea_teksti);
                EXPECT_EQ(ikkuna.Nykyinen_rivi(), (r + 1) % n);
            } else {
                QTest::keyClick(t, Qt::Key_Return);
            }
        }
        for (int r = 0; r < n; ++r)
            if (ikkuna.Ratkaistu(r)) ++h_.ratkaistuja;
    }

    Havainnot& h_;
};

class Valikosta : public testing_support::Valikosta {
  protected:
    void SetUp() override {
        testing_support::Valikosta::SetUp();
        if (IsSkipped()) return;
        startup::Konteksti().Käyttäjäasetukset.Äänet_käytössä = 0;
        startup::Konteksti().Käyttäjäasetukset.Valikkovalinnat.Näytä_tilarivi = 1;
        ajuri.onShow = [this](QWidget& w) { pelaaja.Pelaa(w); };
    }

    Havainnot h;
    Pelaaja pelaaja{h};
    // The final feedback is closed at once.
    testing_support::FakeModalDriver ajuri{
        {.show = true, .waitExposed = true, .closeFinalFeedback = true}};
};

TEST_F(Valikosta, WordAndSentenceDictationPlayByKeyboardToTheFinalFeedback) {
    struct Tapaus {
        int numero;
        int rivejä;
        int sarakkeita;
    };
    // An even and an odd number of words, and sentences in one column.
    for (const Tapaus t : {Tapaus{4, 6, 2}, Tapaus{21, 5, 2}, Tapaus{5, 7, 1}}) {
        SCOPED_TRACE(t.numero);
        h = Havainnot{};
        ajuri.finalFeedbacks = 0;
        aloita(t.numero);
        for (const auto& v : viestit.shown)
            ADD_FAILURE() << v.text.toStdString();
        ASSERT_TRUE(h.avattu);
        EXPECT_TRUE(h.etuikkuna);
        EXPECT_EQ(h.rivejä, t.rivejä);
        EXPECT_EQ(h.sarakkeita, t.sarakkeita);
        EXPECT_TRUE(h.kaikilla_ruutu);
        // The wrong answer is marked letter by letter.
        EXPECT_TRUE(h.punaista) << h.väärä_teksti.toStdString();
        EXPECT_TRUE(h.vihreää) << h.väärä_teksti.toStdString();
        EXPECT_EQ(h.ratkaistuja, t.rivejä);
        EXPECT_EQ(h.väärät, 1);
        EXPECT_GT(ajuri.finalFeedbacks, 0);
        EXPECT_TRUE(h.suljettu);
        EXPECT_EQ(menu::Valikon_tila().HarjoitusKäynnissä, 0);
        const double paras = exercise::Oppilaan_istunto().Oppilaan_tiedot().Parhaat_tulokset.at(
            static_cast<size_t>(t.numero));
        EXPECT_GT(paras, 50.0);
        EXPECT_LT(paras, 100.0);
    }
}

} // namespace

namespace {

// With sounds on and the program's own sound device: the speaker of the row
// plays its word through the players' own thread. The click returns at once,
// the player holds the exercise's file, a key typed right after the click is
// in the box, and the word is heard and ends by itself, the play list with it.
TEST_F(Valikosta, TheSpeakerPlaysItsRowWhileTheBoxTakesKeys) {
    if (!platform::QtSoundDevice::backendAvailable())
        GTEST_SKIP() << "Qt Multimedia has no media backend on this machine";
    startup::Konteksti().Käyttäjäasetukset.Äänet_käytössä = 1;
    // A machine without a sound device (the test command's) plays into the
    // framework's silent sink, in real time all the same.
    media::Median_tila().Äänilaitteet.Ei_toistolaitetta = 0;
    QString tiedosto, kirjoitettu;
    bool soi = false, pysähtyi = false, suljettu = false;
    ajuri.onShow = [&](QWidget& w) {
        auto* ikkuna = dynamic_cast<FrmSanelu*>(&w);
        ASSERT_NE(ikkuna, nullptr);
        ikkuna->TimerFocus.laukea();
        auto& soitin = media::Median_tila().Nappikuvat_äänet.MCISoitin;
        QTest::mouseClick(ikkuna->Kaiutin(0), Qt::LeftButton);
        kirjoita(ikkuna->Teksti(0), QStringLiteral("d"));
        kirjoitettu = ikkuna->Teksti(0)->document().text();
        tiedosto = soitin.FileName();
        // A word is heard as its own clip, a sentence as a range of the file.
        const auto soimassa = [&] {
            return platform::soundDevice().clipPlaying() ||
                   soitin.Mode() == QStringLiteral("playing");
        };
        soi = QTest::qWaitFor(soimassa, 30000);
        const auto& lista = media::Median_tila().Nappikuvat_äänet.Timer_Äänisoitto;
        pysähtyi = QTest::qWaitFor([&] { return !soimassa() && !lista.Enabled(); }, 30000);
        auto& palkki = ikkuna->Palkkiruutu_palkki();
        const auto& b = menu::Valikon_tila().Palkkipainikkeet[menu::Palaa];
        const QPoint p((b.Alku + b.Loppu) / 2,
                       menu::Valikon_tila().Palkin_mitat.Pääpalkin_yläreuna + 20);
        QPointer<QWidget> seuraaja(ikkuna);
        QTest::mousePress(&palkki, Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseRelease(&palkki, Qt::LeftButton, Qt::NoModifier, p);
        suljettu = !seuraaja || !seuraaja->isVisible();
    };
    aloita(4);
    for (const auto& v : viestit.shown)
        ADD_FAILURE() << v.text.toStdString();
    EXPECT_EQ(kirjoitettu, QStringLiteral("d"));
    EXPECT_TRUE(tiedosto.endsWith(QStringLiteral(".snd"), Qt::CaseInsensitive))
        << tiedosto.toStdString();
    EXPECT_TRUE(soi);
    EXPECT_TRUE(pysähtyi);
    EXPECT_TRUE(suljettu);
}

} // namespace

namespace {

// What the dictation window shows behind its areas as it opens.
struct Taustat {
    bool avattu = false;
    dictation::Sanelun_asettelu asettelu;
    std::array<QRect, 3> alueet; // the slice of each area in the stretched picture
    std::array<QImage, 3> kuvat; // the picture each area shows
};

// The theme picture `kuva` stretched over the three areas as the window
// stretches it (nearest pixel), the bands lightened when `vaalennus`, and
// cut into each area's slice; past the picture a slice is black.
std::array<QImage, 3> odotetut_viipaleet(const QImage& kuva, const Taustat& t, bool vaalennus) {
    const dictation::Sanelun_asettelu& a = t.asettelu;
    const auto px = [](std::int32_t twips) { return platform::twipsToPixels(twips); };
    const QSize koko(std::max(1, px(a.Kuvapaneeli[0].Leveys) + px(a.Paneeli.Leveys) +
                                     px(a.Kuvapaneeli[1].Leveys)),
                     std::max(1, px(a.Kuvapaneeli[0].Korkeus)));
    QImage iso(koko, QImage::Format_RGB32);
    {
        QPainter p(&iso);
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(iso.rect(), kuva);
    }
    if (vaalennus) {
        const double W = a.Kuvapaneeli[0].Leveys + a.Paneeli.Leveys +
                         (a.Oikea_sarake ? a.Kuvapaneeli[1].Leveys + 10 : 0);
        const double k0 = a.Kuvapaneeli[0].Leveys / W;
        const double p = a.Paneeli.Leveys / W;
        const double k1 = a.Kuvapaneeli[1].Leveys / W;
        const auto kaista = [&](double alku, double leveys, double voima) {
            const int w = koko.width();
            const int x0 = std::clamp(static_cast<int>(std::lround(alku * w)), 0, w);
            const int x1 = std::clamp(static_cast<int>(std::lround((alku + leveys) * w)), 0, w);
            const auto vaalea = [&](int c) {
                return std::clamp(static_cast<int>(std::lround(c + voima * (255 - c))), 0, 255);
            };
            for (int y = 0; y < koko.height(); ++y)
                for (int x = x0; x < x1; ++x) {
                    const QRgb v = iso.pixel(x, y);
                    iso.setPixel(x, y, qRgb(vaalea(qRed(v)), vaalea(qGreen(v)), vaalea(qBlue(v))));
                }
        };
        kaista(0, k0, 0.7);
        kaista(k0, p, 0.5);
        if (p + k0 < 1) kaista(p + k0, k1, 0.7);
    }
    std::array<QImage, 3> viipaleet;
    for (size_t i = 0; i < viipaleet.size(); ++i) {
        viipaleet[i] = QImage(t.alueet[i].size(), QImage::Format_RGB32);
        viipaleet[i].fill(Qt::black);
        QPainter p(&viipaleet[i]);
        p.drawImage(0, 0, iso, t.alueet[i].x(), 0, t.alueet[i].width(), t.alueet[i].height());
    }
    return viipaleet;
}

// Every pixel's colour alike (the unused fourth byte aside).
bool samat(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xFFFFFFu) != (b.pixel(x, y) & 0xFFFFFFu)) return false;
    return true;
}

class Taustasta : public testing_support::Valikosta {
  protected:
    void SetUp() override {
        testing_support::Valikosta::SetUp();
        if (IsSkipped()) return;
        startup::Konteksti().Käyttäjäasetukset.Äänet_käytössä = 0;
        ajuri.onShow = [this](QWidget& w) {
            auto* ikkuna = dynamic_cast<FrmSanelu*>(&w);
            ASSERT_NE(ikkuna, nullptr);
            t.avattu = true;
            t.asettelu = ikkuna->Asettelu();
            const std::array<QWidget*, 3> alueet{ikkuna->Kuvapaneeli(0), ikkuna->Kuvapaneeli(1),
                                                 ikkuna->Paneeli()};
            for (size_t i = 0; i < alueet.size(); ++i) {
                auto* laatikko = dynamic_cast<platform::PictureBox*>(alueet[i]);
                ASSERT_NE(laatikko, nullptr);
                t.alueet[i] = QRect(i == 0 ? 0 : laatikko->x(), 0, std::max(1, laatikko->width()),
                                    std::max(1, laatikko->height()));
                t.kuvat[i] = laatikko->Image().copy();
            }
        };
    }

    Taustat t;
    testing_support::FakeModalDriver ajuri{
        {.show = true,
         .waitExposed = true,
         .after = testing_support::FakeModalDriver::After::Back}};
};

// The areas of a word and a sentence dictation show the slices of one of the
// theme's pictures stretched over them, lightened in three bands when the
// looks ask for it and as drawn when not.
TEST_F(Taustasta, TheAreasShowTheirSlicesOfTheThemePictureLightenedOrNot) {
    const QString teema = users::Käyttäjien_tila().TeemaPaketti;
    for (const int numero : {21, 5}) {
        for (const int vaalennus : {1, 0}) {
            SCOPED_TRACE(testing::Message()
                         << "exercise " << numero << ", lightening " << vaalennus);
            users::Käyttäjien_tila().Olemusasetukset.Vaalennus = vaalennus;
            t = Taustat{};
            aloita(numero);
            ASSERT_TRUE(t.avattu);
            // The picture drawn is one of the theme's: exactly its slices are shown.
            int osuvia = 0;
            for (int n = 1; n <= media::kTeemakuvia; ++n) {
                const QImage kuva = media::Pura_jpg_jäsen(teema, n);
                if (kuva.isNull()) continue;
                const std::array<QImage, 3> odotetut = odotetut_viipaleet(kuva, t, vaalennus == 1);
                if (samat(odotetut[0], t.kuvat[0]) && samat(odotetut[1], t.kuvat[1]) &&
                    samat(odotetut[2], t.kuvat[2]))
                    ++osuvia;
            }
            EXPECT_EQ(osuvia, 1);
        }
    }
}

} // namespace
