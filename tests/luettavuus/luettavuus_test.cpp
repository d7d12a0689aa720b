// Every text a learner must read stands at 4.5:1 or more against what is
// drawn behind it, on the demo installation's themes with the lightening on
// and off: the main menu's rows (on and off the open path, both menu styles,
// bands on and off, a result as text), the hit game's words (plain, selected,
// wrongly dropped) on the device picture, a dictation answer marked letter by
// letter, and a gap-fill answer's letters on the active gap's highlight.
// Each screen is reached from the menu as the learner reaches it and measured
// on the pixels the window draws: the text's colour as drawn (the window's
// own colour where its pixels show it) against the colours behind it.
#include "fake_sound.h"
#include "modaaliajuri.h"
#include "testing.h"
#include "valikosta.h"

#include "crossword/nakyma.h"
#include "crossword/ruudukko.h"
#include "crossword/ui/frmisoristikko.h"

#include "dictation/sanelu.h"
#include "dictation/tarkistus.h"
#include "dictation/ui/frmsanelu.h"
#include "exercise/oppilasistunto.h"
#include "exercise/oppilastiedot.h"
#include "exercise/ui/frmpalaute.h"
#include "exercise/ui/modaalinen.h"
#include "gapfill/aukkoharjoitus.h"
#include "gapfill/aukkotyyppi.h"
#include "gapfill/lippuvahti.h"
#include "gapfill/ui/frmaukko.h"
#include "matching/osumapeli.h"
#include "matching/ui/frmosuma.h"
#include "matching/ui/frmyhdistely.h"
#include "matching/yhdistelypeli.h"
#include "menu/palkkilomake.h"
#include "menu/valikkoasetukset.h"
#include "menu/valikkoteema.h"
#include "menu/valikkotiedostot.h"
#include "menu/valikkotila.h"
#include "platform/colors.h"
#include "platform/cp1252.h"
#include "platform/kuvakontrollit.h"
#include "platform/messagebox.h"
#include "platform/richtext_view.h"
#include "platform/twips.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"
#include "startup/ohjelmatila.h"
#include "users/kayttajatila.h"
#include "users/olemusasetukset.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <utility>

namespace {

// One text and what stands behind it, as measured.
struct Mittaus {
    QString näyttö;
    QString teksti;
    QColor väri;   // the text's colour as drawn
    QColor tausta; // the colour behind it that reads worst with it
    double suhde = 0;
};

int etäisyys(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

// Near enough to be the same colour drawn (a picture's JPEG noise, rounding).
constexpr int kSama = 24;
// A pixel this near a colour shows a letter drawn in it: the thin strokes of
// a small text never reach their full colour.
constexpr int kPiirretty = 60;

// The colours that cover at least a fifth of an area, apart from the text's
// own: the flat bands a text is drawn on.
std::vector<QColor> pohjavärit(const QImage& kuva, const std::vector<QColor>& tekstivärit) {
    std::map<QRgb, int> määrät;
    for (int y = 0; y < kuva.height(); ++y)
        for (int x = 0; x < kuva.width(); ++x)
            ++määrät[kuva.pixel(x, y) | 0xFF000000u];
    const int pikseleitä = kuva.width() * kuva.height();
    std::vector<QColor> värit;
    for (const auto& [rgb, n] : määrät) {
        const QColor c = QColor::fromRgb(rgb);
        const bool tekstiä = std::any_of(tekstivärit.begin(), tekstivärit.end(),
                                         [&](const QColor& t) { return etäisyys(c, t) <= kSama; });
        if (!tekstiä && n * 5 >= pikseleitä) värit.push_back(c);
    }
    return värit;
}

// The text's colour in its pixels: the window's own colour where a pixel of
// the area shows it, else the pixel that stands farthest from the backgrounds.
QColor piirretty_väri(const QImage& kuva, const std::vector<QColor>& taustat,
                      std::optional<QColor> oma) {
    QColor kaukaisin;
    double paras = 0;
    for (int y = 0; y < kuva.height(); ++y)
        for (int x = 0; x < kuva.width(); ++x) {
            const QColor c = kuva.pixelColor(x, y);
            if (oma && etäisyys(c, *oma) <= kPiirretty) return *oma;
            double k = 21.0;
            for (const QColor& t : taustat)
                k = std::min(k, platform::Kontrasti(c, t));
            if (k > paras) {
                paras = k;
                kaukaisin = c;
            }
        }
    return kaukaisin;
}

Mittaus heikoin(QString näyttö, QString teksti, const QColor& väri,
                const std::vector<QColor>& taustat) {
    Mittaus m{std::move(näyttö), std::move(teksti), väri, QColor(), 21.0};
    if (taustat.empty() || !väri.isValid()) m.suhde = 0;
    for (const QColor& t : taustat) {
        const double k = platform::Kontrasti(väri, t);
        if (k < m.suhde) {
            m.suhde = k;
            m.tausta = t;
        }
    }
    return m;
}

// A text on flat bands: `kuva` the area of the text and around it.
Mittaus tasaisella(const QString& näyttö, const QString& teksti, const QImage& kuva,
                   std::optional<QColor> oma, const std::vector<QColor>& muut_tekstivärit = {}) {
    std::vector<QColor> tekstivärit = muut_tekstivärit;
    if (oma) tekstivärit.push_back(*oma);
    const std::vector<QColor> taustat = pohjavärit(kuva, tekstivärit);
    return heikoin(näyttö, teksti, piirretty_väri(kuva, taustat, oma), taustat);
}

// A text on a picture: `kuva` the area drawn, `pohja` the picture behind it
// alone. Behind the text is the picture's every pixel under a letter's pixel.
Mittaus kuvalla(const QString& näyttö, const QString& teksti, const QImage& kuva,
                const QImage& pohja, const QColor& oma) {
    std::vector<QColor> taustat;
    bool näkyy = false;
    for (int y = 0; y < std::min(kuva.height(), pohja.height()); ++y)
        for (int x = 0; x < std::min(kuva.width(), pohja.width()); ++x) {
            const QColor c = kuva.pixelColor(x, y);
            const QColor p = pohja.pixelColor(x, y);
            if (etäisyys(c, p) <= kSama) continue;
            taustat.push_back(p);
            näkyy = näkyy || etäisyys(c, oma) <= kPiirretty;
        }
    return heikoin(näyttö, teksti, näkyy ? oma : QColor(), taustat);
}

void hiiri(QWidget& w, QEvent::Type tyyppi) {
    const QPoint p = w.rect().center();
    QMouseEvent e(tyyppi, QPointF(p), w.mapToGlobal(QPointF(p)), Qt::LeftButton,
                  tyyppi == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

void klikkaa(QWidget& w) {
    hiiri(w, QEvent::MouseButtonPress);
    hiiri(w, QEvent::MouseButtonRelease);
}

void näppäin(QWidget& w, int avain, const QString& teksti) {
    QKeyEvent alas(QEvent::KeyPress, avain, Qt::NoModifier, teksti);
    QApplication::sendEvent(&w, &alas);
    QKeyEvent ylös(QEvent::KeyRelease, avain, Qt::NoModifier, teksti);
    QApplication::sendEvent(&w, &ylös);
}

// The message boxes answered as the fake answers them, with a step run while
// the first one stands open.
class Kysyvät_viestit : public testing_support::FakeMessages {
  public:
    platform::MsgResult show(const QString& text, const QString& title,
                             platform::MsgButtons buttons, platform::MsgIcon icon) override {
        if (auto k = std::exchange(kun_näytetään, nullptr)) k();
        return FakeMessages::show(text, title, buttons, icon);
    }
    std::function<void()> kun_näytetään;
};

class Luettavuus : public testing_support::Valikosta,
                   public ::testing::WithParamInterface<std::int16_t> {
  protected:
    void SetUp() override {
        testing_support::Valikosta::SetUp();
        if (IsSkipped()) return;
        const std::int16_t vaalennus = GetParam();
        users::Käyttäjien_tila().Olemusasetukset.Vaalennus = vaalennus;
        startup::Konteksti().Käyttäjäasetukset.Vaalennetut_taustat = vaalennus;
        startup::Konteksti().Ohjelma_asetukset.Vaalennus = vaalennus;
        startup::Valitse_tehtävävärit();
        startup::Konteksti().Käyttäjäasetukset.Äänet_käytössä = 0;
        // The first screen shown runs the steps, once.
        ajuri.onShow = [this](QWidget& w) {
            if (!kun_näytetään) return;
            auto k = std::move(kun_näytetään);
            kun_näytetään = nullptr;
            k(w);
            nähty = true;
        };
    }

    // Opens an exercise from the menu and runs `vaiheet` on its window.
    void pelaa(int numero, std::function<void(QWidget&)> vaiheet) {
        nähty = false;
        kun_näytetään = std::move(vaiheet);
        ASSERT_NO_FATAL_FAILURE(aloita(numero));
        EXPECT_TRUE(nähty) << "exercise " << numero << " did not open";
    }

    void valikon_rivit(const QString& tyyli);
    void osumapelin_sanat(QWidget& w);
    void yhdistelyn_rivit(QWidget& w);
    void sanelun_kirjaimet(QWidget& w);
    void aukon_kirjaimet(QWidget& w);
    void vaihtoehtojen_tekstit(QWidget& w);
    void ristikon_kirjaimet(QWidget& w);
    void väärä_sana_aukossa(QWidget& w);
    void vihjelaput_kysymyksen_aikana(QWidget& w);
    void mittaa_ristikko(crossword::ui::FrmIsoristikko& r, const QString& vaihe);
    // The letters of a run of the gap text, each in its own cell, against
    // the backgrounds of the whole run.
    void tekstin_kirjaimet(gapfill::Aukkoharjoitus& m, const QString& näyttö, const QString& mikä,
                           platform::RichTextView& tx, int alku, int loppu);

    testing_support::VirtualTime aika;
    testing_support::FakeSoundDevice ääni;
    // Runs a screen's steps where the modal show would wait, then leaves it
    // by the bar's back button; a final feedback is closed at once.
    testing_support::FakeModalDriver ajuri{
        {.show = true,
         .waitExposed = true,
         .closeFinalFeedback = true,
         .after = testing_support::FakeModalDriver::After::Back}};
    std::function<void(QWidget&)> kun_näytetään;
    bool nähty = false;
    std::optional<Kysyvät_viestit> kysyvät;
    std::vector<Mittaus> taulu;
};

// Every row of every column on view, along the open path and off it.
void Luettavuus::valikon_rivit(const QString& tyyli) {
    const menu::Valikkoteema& T = menu::Nykyinen_valikkoteema();
    auto& pino = valikko->Pino();
    for (int s = 0; s <= pino.Syvyys(); ++s) {
        if (!valikko->vata(s).isVisible()) continue;
        const QImage sarake = valikko->vata(s).grab().toImage();
        const int valikkonumero = pino.Sarakevalikko(s);
        const int H = T.RIVIKORKEUS;
        for (int r = 1; r <= menu::Valikon_tila().Valikot.Rivimäärä(valikkonumero); ++r) {
            const menu::Valikkokohta& k = menu::Valikon_tila().Valikot(valikkonumero, r);
            const int y0 = (r - 1) * H + 1;
            // The text between the type symbol and the result column.
            const int vasen = k.On_harjoitus ? T.TXT_MARGINAALI_LEFT + H - 2 : 5;
            const int oikea =
                k.On_harjoitus ? T.SARAKELEVEYS - T.TULOSLEVEYS - 4 : sarake.width() - 4;
            const QImage alue = sarake.copy(QRect(vasen, y0 + 2, oikea - vasen, H - 5));
            const bool polulla = s == pino.Syvyys() || r == pino.Sarakerivi(s);
            taulu.push_back(tasaisella(QStringLiteral("menu %1").arg(tyyli),
                                       QStringLiteral("column %1 row %2%3 \"%4\"")
                                           .arg(s)
                                           .arg(r)
                                           .arg(polulla ? QString() : QStringLiteral(" (off path)"))
                                           .arg(k.Teksti),
                                       alue, std::nullopt));
            if (k.On_harjoitus &&
                exercise::Oppilaan_istunto().Oppilaan_tiedot().Parhaat_tulokset.size() >
                    static_cast<std::size_t>(std::max<int>(k.Kohde, 0))) {
                const QImage tulos = sarake.copy(
                    QRect(T.SARAKELEVEYS - T.TULOSLEVEYS + 4, y0 + 4, T.TULOSLEVEYS - 12, H - 9));
                taulu.push_back(tasaisella(QStringLiteral("menu %1").arg(tyyli),
                                           QStringLiteral("column %1 row %2 result").arg(s).arg(r),
                                           tulos, std::nullopt));
            }
        }
    }
}

// The words on the device picture, plain and selected, and again after a
// wrong picture was hit.
void Luettavuus::osumapelin_sanat(QWidget& w) {
    auto& o = dynamic_cast<matching::ui::FrmOsuma&>(w);
    // Reading mode, where the exercise leaves the choice to the learner.
    if (!o.Valitsin()->isHidden()) {
        aika.advance(500);
        ASSERT_TRUE(o.Tyyppinappi(1)->isEnabled());
        klikkaa(*o.Tyyppinappi(1));
    }
    matching::Osumapeli& peli = o.Peli();
    const auto mittaa_sanat = [&](const QString& vaihe) {
        for (int i = 0; i < matching::Osumalaatikoita; ++i) {
            QWidget* l = o.Sana(i);
            if (!l->isVisible()) continue;
            auto* paneeli = static_cast<platform::PictureBox*>(l->parentWidget());
            l->ensurePolished();
            const QImage kuva =
                paneeli->grab(l->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
            const QImage pohja = paneeli->Image().copy(l->geometry());
            const std::int32_t malli = peli.L1[static_cast<std::size_t>(i)].ForeColor;
            const QString laji = malli == matching::Valitun_väri  ? QStringLiteral("selected")
                                 : malli == matching::Väärän_väri ? QStringLiteral("wrong")
                                                                  : QStringLiteral("plain");
            taulu.push_back(kuvalla(QStringLiteral("hit game"),
                                    QStringLiteral("%1: word %2 (%3) \"%4\"")
                                        .arg(vaihe)
                                        .arg(i)
                                        .arg(laji, peli.L1[static_cast<std::size_t>(i)].Caption),
                                    kuva, pohja, l->palette().color(l->foregroundRole())));
        }
    };
    mittaa_sanat(QStringLiteral("start"));
    // A picture that is not the selected word's, hit.
    const auto valittu = static_cast<std::size_t>(peli.Valittu_laatikko);
    const QString tag = peli.L1[valittu].Tag;
    bool osui = false;
    for (int t = 0; t < 3000 && !osui; ++t) {
        for (int i = 0; i < peli.Kuvia_rivissä && !osui; ++i) {
            const auto& k = peli.P2[static_cast<std::size_t>(i)];
            if (k.Tag != tag && k.Enabled && o.Kuva(i)->isVisible()) {
                klikkaa(*o.Kuva(i));
                osui = true;
            }
        }
        if (!osui) aika.advance(10);
    }
    ASSERT_TRUE(osui);
    ASSERT_EQ(peli.L1[valittu].ForeColor, matching::Väärän_väri);
    mittaa_sanat(QStringLiteral("after a wrong hit"));
}

// The words and sentences on the theme picture, one word selected.
void Luettavuus::yhdistelyn_rivit(QWidget& w) {
    auto& y = dynamic_cast<matching::ui::FrmYhdistely&>(w);
    const int n = y.Peli().Määrä();
    ASSERT_GT(n, 1);
    const auto mittaa = [&](const QString& vaihe) {
        for (int i = 1; i <= n; ++i)
            for (QLabel* l :
                 {static_cast<QLabel*>(y.lblSana(i)), static_cast<QLabel*>(y.lblLause(i))}) {
                if (!l->isVisible()) continue;
                l->ensurePolished();
                const QRect r = l->geometry().intersected(y.PicTausta->rect());
                const QImage kuva =
                    y.PicTausta->grab(r).toImage().convertToFormat(QImage::Format_RGB32);
                const QImage pohja = y.PicTausta->Image().copy(r);
                taulu.push_back(
                    kuvalla(QStringLiteral("matching"),
                            QStringLiteral("%1: %2 %3 \"%4\"")
                                .arg(vaihe, l == y.lblSana(i) ? QStringLiteral("word")
                                                              : QStringLiteral("sentence"))
                                .arg(i)
                                .arg(l->text()),
                            kuva, pohja, l->palette().color(l->foregroundRole())));
            }
    };
    mittaa(QStringLiteral("start"));
    klikkaa(*y.lblSana(1));
    ASSERT_EQ(y.Peli().Sanan_tila(1), matching::Nimikkeen_tila::Valittu);
    mittaa(QStringLiteral("word 1 selected"));
}

// A sentence typed with two words in each other's places: right letters
// green, letters in the wrong place yellow, wrong ones red.
void Luettavuus::sanelun_kirjaimet(QWidget& w) {
    auto& s = dynamic_cast<dictation::ui::FrmSanelu&>(w);
    s.TimerFocus.laukea();
    platform::RichTextView* t = s.Teksti(s.Nykyinen_rivi());
    const QString oikea =
        s.Malli().Tiedot().Sanelukierros[static_cast<std::size_t>(s.Nykyinen_rivi())].Oikea_teksti;
    const QStringList sanat = oikea.split(u' ');
    QString väärä;
    for (qsizetype i = 0; i < sanat.size() && väärä.isEmpty(); ++i)
        for (qsizetype j = i + 1; j < sanat.size() && väärä.isEmpty(); ++j) {
            QStringList vaihdettu = sanat;
            vaihdettu.swapItemsAt(i, j);
            const auto tuomio = dictation::Tarkista_sanelulause(oikea, vaihdettu.join(u' '), {});
            if (std::find(tuomio.värit.begin(), tuomio.värit.end(), dictation::Sijainti_väri) !=
                tuomio.värit.end())
                väärä = vaihdettu.join(u' ');
        }
    ASSERT_FALSE(väärä.isEmpty()) << "no swap of two words of \"" << oikea.toStdString()
                                  << "\" puts a letter in the wrong place";
    for (const QChar c : väärä) {
        if (c.unicode() < 128) {
            QTest::keyClicks(t, QString(c));
        } else if (c == u'ß') {
            QTest::keyClick(t, Qt::Key_S, Qt::ControlModifier);
        } else {
            const auto k = static_cast<Qt::Key>(c.toUpper().unicode());
            QTest::sendKeyEvent(QTest::Press, t, k, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, t, k, QString(c), Qt::NoModifier);
        }
    }
    QTest::keyClick(t, Qt::Key_Return);
    ASSERT_FALSE(s.Ratkaistu(s.Nykyinen_rivi()));
    platform::RichDocument& d = t->document();
    std::vector<QColor> värit;
    for (int i = 0; i < d.length(); ++i) {
        d.select(i, 1);
        värit.push_back(platform::colorFromBgr(d.foreColor()));
    }
    d.select(d.length(), 0);
    const QImage kuva = t->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The backgrounds from the whole box, each letter's colour in its own cell.
    const std::vector<QColor> taustat = pohjavärit(kuva, värit);
    for (int i = 0; i < d.length(); ++i) {
        if (d.textRange(i, 1).trimmed().isEmpty()) continue;
        const int x0 = t->caretPoint(i).x() / 15;
        const int x1 = t->caretPoint(i + 1).x() / 15;
        if (x1 <= x0) continue; // the last letter of a line
        const QImage solu =
            kuva.copy(QRect(x0, t->lineTop(i) / 15, x1 - x0, t->lineHeight(i) / 15));
        taulu.push_back(heikoin(
            QStringLiteral("dictation"),
            QStringLiteral("letter %1 \"%2\" of \"%3\"").arg(i).arg(d.textRange(i, 1), väärä),
            piirretty_väri(solu, taustat, värit[static_cast<std::size_t>(i)]), taustat));
    }
}

// A wrong answer in a gap that stays the active one: its letters on the
// gap's highlight.
void Luettavuus::aukon_kirjaimet(QWidget& w) {
    auto& f = dynamic_cast<gapfill::ui::FrmAukko&>(w);
    gapfill::Aukkoharjoitus& m = f.Malli();
    platform::RichTextView& tx = f.TXa_näkymä();
    QTest::keyClick(&tx, Qt::Key_Tab);
    QTest::keyClick(&tx, Qt::Key_Tab, Qt::ShiftModifier);
    const std::int16_t g = m.AktiivinenAukko;
    QTest::keyClicks(&tx, QStringLiteral("langes"));
    QTest::keyClick(&tx, Qt::Key_Return);
    const gapfill::Aukkokenttä& a = m.Aukkokentät[static_cast<std::size_t>(g)];
    ASSERT_EQ(a.Ratkaistu, 0);
    ASSERT_EQ(m.AktiivinenAukko, g);
    tekstin_kirjaimet(m, QStringLiteral("gap fill"), QStringLiteral("gap %1 (active)").arg(g), tx,
                      a.Aukon_alku, a.Aukon_loppu);
}

void Luettavuus::tekstin_kirjaimet(gapfill::Aukkoharjoitus& m, const QString& näyttö,
                                   const QString& mikä, platform::RichTextView& tx, int alku,
                                   int loppu) {
    platform::RichDocument& d = tx.document();
    std::vector<QColor> värit;
    {
        gapfill::Lippuvahti oma(m.Ohjelmallinen_muutos);
        const int valinta = d.selStart();
        const int pituus = d.selLength();
        for (int p = alku; p < loppu; ++p) {
            d.select(p, 1);
            värit.push_back(platform::colorFromBgr(d.foreColor()));
        }
        d.select(valinta, pituus);
    }
    const QImage kuva = tx.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int ylä = tx.lineTop(alku) / 15;
    const int korkeus = tx.lineHeight(alku) / 15;
    const int x0 = tx.caretPoint(alku).x() / 15;
    const int x1 = tx.caretPoint(loppu).x() / 15;
    ASSERT_GT(x1, x0) << mikä.toStdString() << " runs over a line end";
    const std::vector<QColor> taustat =
        pohjavärit(kuva.copy(QRect(x0, ylä, x1 - x0, korkeus)), värit);
    for (int p = alku; p < loppu; ++p) {
        const QString merkki = d.textRange(p, 1);
        if (merkki.trimmed().isEmpty() || merkki == QString(QChar(0xA0))) continue;
        const int c0 = tx.caretPoint(p).x() / 15;
        const int c1 = tx.caretPoint(p + 1).x() / 15;
        const QImage solu = kuva.copy(QRect(c0, ylä, std::max(1, c1 - c0), korkeus));
        taulu.push_back(heikoin(
            näyttö, QStringLiteral("%1 letter \"%2\"").arg(mikä, merkki),
            piirretty_väri(solu, taustat, värit[static_cast<std::size_t>(p - alku)]), taustat));
    }
}

// The options of a choice in the text: white on the options' shade, the
// first group's on the active group's.
void Luettavuus::vaihtoehtojen_tekstit(QWidget& w) {
    auto& f = dynamic_cast<gapfill::ui::FrmAukko&>(w);
    gapfill::Aukkoharjoitus& m = f.Malli();
    platform::RichTextView& tx = f.TXa_näkymä();
    ASSERT_EQ(m.AukkoTyyppi, gapfill::Valinta1);
    for (std::size_t k = 1; k < m.Aukkokentät.size(); ++k) {
        const gapfill::Aukkokenttä& a = m.Aukkokentät[k];
        if (a.Poissa != 0 || a.Aukon_loppu <= a.Aukon_alku ||
            !(a.Merkki.startsWith(u'V') || a.Merkki.startsWith(u'O')))
            continue;
        if (tx.lineTop(a.Aukon_alku) != tx.lineTop(a.Aukon_loppu)) continue;
        tekstin_kirjaimet(m, QStringLiteral("choice"), QStringLiteral("option %1").arg(a.Merkki),
                          tx, a.Aukon_alku, a.Aukon_loppu);
    }
}

// The crossword's letters in their cells, each on its cell's fill: typed,
// then a word checked wrong, then the words checked right.
void Luettavuus::ristikon_kirjaimet(QWidget& w) {
    auto& r = dynamic_cast<crossword::ui::FrmIsoristikko&>(w);
    const crossword::Ristikkopeli& peli = r.Peli();
    const auto kirjoita = [&](const QString& väärä) {
        const crossword::Ristikkoruudukko& ruudukko = peli.Ruudukko();
        bool alkanut = false;
        int i = 0;
        for (const crossword::Paikka p : ruudukko.Sanan_ruudut(peli.Nykyinen_sana())) {
            alkanut = alkanut || p == peli.Kursori();
            if (!alkanut) continue;
            const QString kirjain = i < väärä.size() ? väärä.mid(i, 1) : ruudukko(p).Oikea_kirjain;
            ++i;
            const QChar c = platform::lower1252(kirjain).at(0);
            const QChar iso = c.toUpper();
            näppäin(r, iso >= u'A' && iso <= u'Z' ? int(iso.unicode()) : int(Qt::Key_unknown),
                    QString(c));
        }
        näppäin(r, Qt::Key_Return, QStringLiteral("\r"));
    };
    kirjoita(QStringLiteral("xq"));
    ASSERT_GT(peli.Väärät_yritykset(), 0);
    mittaa_ristikko(r, QStringLiteral("a word checked wrong"));
    for (int kierros = 0; kierros < 3 && !peli.Ruudukko().Ratkaistu(); ++kierros)
        kirjoita(QString());
    mittaa_ristikko(r, QStringLiteral("words checked right"));
}

void Luettavuus::mittaa_ristikko(crossword::ui::FrmIsoristikko& r, const QString& vaihe) {
    const crossword::Ristikkopeli& peli = r.Peli();
    const crossword::Ristikkoruudukko& ruudukko = peli.Ruudukko();
    const QImage kuva = r.pohja->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < crossword::Ruudukon_rivit; ++y)
        for (int x = 0; x < crossword::Ruudukon_sarakkeet; ++x) {
            const crossword::Ruutu& c = ruudukko(x, y);
            if (!c.Kirjainruutu() || c.Näytetty_kirjain.trimmed().isEmpty()) continue;
            const QRect t = crossword::Ruudun_alue(r.Mitat(), {x, y});
            // Inside the cell's border, which would read as a letter.
            const QRect alue = QRect(t.x() / platform::twips, t.y() / platform::twips,
                                     t.width() / platform::twips, t.height() / platform::twips)
                                   .adjusted(2, 2, -2, -2);
            const std::int32_t täyttö = crossword::Ruudun_täyttöväri(peli, {x, y}).value_or(0);
            const QString tila = c.Tila == crossword::Kirjaintila::Oikein ? QStringLiteral("right")
                                 : c.Tila == crossword::Kirjaintila::Väärin
                                     ? QStringLiteral("wrong")
                                     : QStringLiteral("typed");
            // A bold letter covers much of a small cell: behind it is the
            // cell's fill, and its colour the pixel that stands out most.
            const std::vector<QColor> pohja{platform::colorFromBgr(std::uint32_t(täyttö))};
            taulu.push_back(heikoin(QStringLiteral("crossword"),
                                    QStringLiteral("%1: %2 letter \"%3\" on %4")
                                        .arg(vaihe, tila, c.Näytetty_kirjain, pohja[0].name()),
                                    piirretty_väri(kuva.copy(alue), pohja, std::nullopt), pohja));
        }
}

// A wrong word dropped into a word-bank gap, as it stands there for the
// moment before it goes back.
void Luettavuus::väärä_sana_aukossa(QWidget& w) {
    auto& f = dynamic_cast<gapfill::ui::FrmAukko&>(w);
    gapfill::Aukkoharjoitus& m = f.Malli();
    ASSERT_EQ(m.AukkoTyyppi, gapfill::Cloze2);
    aika.advance(m.Aukkoajastimet.Timer1.Interval());
    platform::RichTextView& tx = f.TXa_näkymä();
    const std::int16_t g = m.AktiivinenAukko;
    ASSERT_GE(g, 1);
    const QString oikea = m.Aukkotieto(g)->Vastaukset(0).Vastausteksti;
    QLabel* muu = nullptr;
    for (const auto& l : f.SANA())
        if (!muu && l && l->isVisible() && l->text() != oikea) muu = l.data();
    ASSERT_NE(muu, nullptr);
    const gapfill::Aukkokenttä& a = m.Aukkokentät[static_cast<std::size_t>(g)];
    const QPoint t = tx.caretPoint((a.Aukon_alku + a.Aukon_loppu) / 2);
    const QPoint kohta(platform::twipsToPixels(t.x()), platform::twipsToPixels(t.y()) + 4);
    const QPoint alku(muu->width() / 2, muu->height() / 2);
    QTest::mousePress(muu, Qt::LeftButton, Qt::NoModifier, alku);
    QTest::mouseMove(muu, alku + QPoint(3, 3));
    QTest::mouseMove(tx.viewport(), kohta);
    QTest::mouseRelease(tx.viewport(), Qt::LeftButton, Qt::NoModifier, kohta);
    ASSERT_EQ(a.Ratkaistu, 0);
    ASSERT_EQ(m.Korostettu_kohta, g) << "the wrong word did not stay in the gap";
    tekstin_kirjaimet(m, QStringLiteral("word bank"),
                      QStringLiteral("gap %1 with the wrong word \"%2\"").arg(g).arg(muu->text()),
                      tx, a.Aukon_alku, a.Aukon_loppu);
}

// The cue labels above the gaps of the rule exercise while the rule viewer,
// opening over it, asks for the disc of its video.
void Luettavuus::vihjelaput_kysymyksen_aikana(QWidget& w) {
    auto& f = dynamic_cast<gapfill::ui::FrmAukko&>(w);
    const auto mittaa = [&](const QString& vaihe) {
        QCoreApplication::processEvents();
        const QImage ikkuna = f.grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (std::size_t i = 1; i < f.lbl_Sana().size(); ++i) {
            QLabel* l = f.lbl_Sana()[i];
            if (!l || !l->isVisible()) continue;
            const QRect alue(l->mapTo(&f, QPoint(0, 0)), l->size());
            taulu.push_back(tasaisella(
                QStringLiteral("rule exercise"),
                QStringLiteral("%1: cue label %2 \"%3\"").arg(vaihe).arg(i).arg(l->text()),
                ikkuna.copy(alue), std::nullopt));
        }
    };
    mittaa(QStringLiteral("open"));
    bool kysytty = false;
    kysyvät->kun_näytetään = [&] {
        kysytty = true;
        mittaa(QStringLiteral("while the disc is asked for"));
    };
    kysyvät->answer(platform::MsgResult::Cancel);
    EXPECT_TRUE(QTest::qWaitFor([&] { return kysytty; }, 5000));
}

TEST_P(Luettavuus, EveryTextALearnerReadsStandsAtLeastFourAndAHalfToOne) {
    pelaa(1, [this](QWidget& w) { osumapelin_sanat(w); });
    pelaa(5, [this](QWidget& w) { sanelun_kirjaimet(w); });
    pelaa(8, [this](QWidget& w) { yhdistelyn_rivit(w); });
    pelaa(13, [this](QWidget& w) { aukon_kirjaimet(w); });
    pelaa(14, [this](QWidget& w) { vaihtoehtojen_tekstit(w); });
    pelaa(3, [this](QWidget& w) { ristikon_kirjaimet(w); });
    pelaa(12, [this](QWidget& w) { väärä_sana_aukossa(w); });
    {
        kysyvät.emplace();
        pelaa(17, [this](QWidget& w) { vihjelaput_kysymyksen_aikana(w); });
        kysyvät.reset();
        // The fixture's own fake answers again.
        platform::setMessageService(&viestit);
    }
    // The menu with its path open to the last exercise, with results to show.
    exercise::Oppilaan_istunto().Oppilaan_tiedot().Parhaat_tulokset.assign(30, 80);
    for (const QString& tyyli : {QStringLiteral("Oletus"), QStringLiteral("Sininen")}) {
        menu::Lataa_valikkoteema(
            startup::Konteksti().Ohjelma_asetukset.Data + tyyli + QStringLiteral(".mtk"), 0);
        for (const std::int16_t liukuväri : {std::int16_t(-1), std::int16_t(0)}) {
            menu::Valikon_tila().Valikkoasetukset.Rivien_liukuvärjäys = liukuväri;
            menu::Valikon_tila().Valikkoasetukset.Tuloksen_näyttötapa = 5;
            ASSERT_TRUE(siirry(13));
            valikko->Piirrä_avoimet_valikot();
            valikon_rivit(tyyli + (liukuväri ? QStringLiteral(", bands") : QString()));
        }
    }

    // Each kind of pairing was met, and every one reads.
    const auto on = [&](const QString& näyttö, const QString& osa) {
        return std::any_of(taulu.begin(), taulu.end(), [&](const Mittaus& m) {
            return m.näyttö.startsWith(näyttö) && m.teksti.contains(osa);
        });
    };
    EXPECT_TRUE(on(QStringLiteral("menu"), QStringLiteral("(off path)")));
    EXPECT_TRUE(on(QStringLiteral("menu"), QStringLiteral("result")));
    EXPECT_TRUE(on(QStringLiteral("hit game"), QStringLiteral("(selected)")));
    EXPECT_TRUE(on(QStringLiteral("hit game"), QStringLiteral("(wrong)")));
    EXPECT_TRUE(on(QStringLiteral("dictation"), QStringLiteral("letter")));
    EXPECT_TRUE(on(QStringLiteral("gap fill"), QStringLiteral("letter")));
    EXPECT_TRUE(on(QStringLiteral("choice"), QStringLiteral("letter")));
    EXPECT_TRUE(on(QStringLiteral("crossword"), QStringLiteral("wrong letter")));
    EXPECT_TRUE(on(QStringLiteral("crossword"), QStringLiteral("right letter")));
    EXPECT_TRUE(on(QStringLiteral("word bank"), QStringLiteral("wrong word")));
    EXPECT_TRUE(on(QStringLiteral("rule exercise"), QStringLiteral("while the disc is asked for")));
    std::string rivit;
    bool kaikki = true;
    for (const Mittaus& m : taulu) {
        const bool lukee = m.suhde >= platform::kLuettava_kontrasti;
        kaikki = kaikki && lukee;
        rivit += QStringLiteral("%1 | %2 | %3 | %4 | %5%6\n")
                     .arg(m.näyttö, m.teksti, m.väri.name(), m.tausta.name())
                     .arg(m.suhde, 0, 'f', 2)
                     .arg(lukee ? QString() : QStringLiteral("  <-- below 4.5"))
                     .toStdString();
    }
    EXPECT_TRUE(kaikki) << "screen | text | colour drawn | background | ratio\n" << rivit;
    if (qEnvironmentVariableIsSet("OPSARO_LUETTAVUUS")) std::cout << rivit;
}

INSTANTIATE_TEST_SUITE_P(Vaalennus, Luettavuus, ::testing::Values(0, 1), [](const auto& i) {
    return i.param ? std::string("Lightened") : std::string("NotLightened");
});

} // namespace
