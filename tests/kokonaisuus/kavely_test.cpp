// A learner's walk through the whole program on a copy of the demo
// installation: the real start-up, a new user made at the login window,
// levels and looks chosen, exercises of every working kind played from the
// menu to their final feedback with right and wrong answers, the
// dictionary, the help screen, the settings opened and cancelled, the
// status report printed to a file and the about box opened, the user
// changed and logged in again to find the results in the menu, and the
// program left. Every step drives the screens with key and mouse events
// and looks at what the learner would see.
//
// With OPSARO_KAVELY_KUVAT naming a folder, the same walk runs as on a
// learner's desktop (under an X server): the real sound device and rule
// media play, and a picture of the screen is saved there at every screen.
#include "media/mediatila.h"
#include "oppija.h"

#include "demo_installation.h"
#include "exercise/nykyinen_harjoitus.h"
#include "fake_rule_media.h"
#include "fake_sound.h"
#include "naytolla.h"
#include "nayttokoko.h"
#include "raahaus.h"
#include "testing.h"

#include "crossword/ui/frmisoristikko.h"
#include "dictation/sanelu.h"
#include "dictation/ui/frmsanelu.h"
#include "dictionary/ui/frmsanakirja.h"
#include "exercise/kuuntelu.h"
#include "exercise/oppilasistunto.h"
#include "exercise/oppilaslukko.h"
#include "exercise/oppilastiedot.h"
#include "exercise/pisteytys.h"
#include "exercise/ui/aanivalmistelu.h"
#include "exercise/ui/frmpalaute.h"
#include "gapfill/aukkoharjoitus.h"
#include "gapfill/ui/frmaukko.h"
#include "help/ui/frmapu.h"
#include "help/ui/frmraportti.h"
#include "help/ui/saanto_ikkuna.h"
#include "help/ui/saantomediaikkuna.h"
#include "help/ui/tekstin_sovitus.h"
#include "help/ui/tietoja_ikkuna.h"
#include "matching/osumapeli.h"
#include "matching/ui/frmosuma.h"
#include "matching/ui/frmyhdistely.h"
#include "matching/yhdistelykohdat.h"
#include "media/aani.h"
#include "media/ajastimet.h"
#include "media/ui/kuvapalvelu.h"
#include "media/ui/kuvapohjat.h"
#include "menu/harjoitusindeksi.h"
#include "menu/palkkilomake.h"
#include "menu/palkkimalli.h"
#include "menu/ui/frmpaavalikko.h"
#include "menu/ui/valikkoikkunatila.h"
#include "menu/valikkopiirto.h"
#include "menu/valikkotiedostot.h"
#include "menu/valikkotila.h"
#include "ohjelma/kaynnistys.h"
#include "placement/naytto.h"
#include "placement/sijoittelu.h"
#include "placement/ui/frmsijoittelu.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/desktop.h"
#include "platform/drag.h"
#include "platform/paths.h"
#include "platform/pause.h"
#include "platform/popup_menu.h"
#include "platform/richtext_document.h"
#include "platform/richtext_view.h"
#include "platform/single_instance.h"
#include "platform/twips.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"
#include "startup/ohjelmatila.h"
#include "startup/ui/frmasetukset.h"
#include "startup/ui/odotusdlg.h"
#include "users/kayttajatiedosto.h"
#include "users/kayttajatila.h"
#include "users/olemusasetukset.h"
#include "users/tasot.h"
#include "users/tunnus.h"
#include "users/ui/frmkirjautuminen.h"

#include <QApplication>
#include <QBackingStore>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QVideoWidget>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

namespace kokonaisuus {
namespace {

const QString kNimi = QStringLiteral("Liisa");
const QString kSalasana = QStringLiteral("kissa");

// A pause of the program's handlers moves the virtual clock and handles
// nothing, as the real pause handles no timer while it waits.
class Virtuaalitauko : public platform::Pause {
  public:
    explicit Virtuaalitauko(testing_support::VirtualTime& aika) : aika_(aika) {
        platform::setPause(this);
    }
    ~Virtuaalitauko() override { platform::setPause(nullptr); }
    void wait(std::int32_t ms) override {
        if (ms > 0) aika_.pass(ms);
    }

  private:
    testing_support::VirtualTime& aika_;
};

// A key as the toolkit delivers it, to the widget that has the focus.
void näppäin(QWidget& w, int avain, const QString& teksti = QString()) {
    QKeyEvent alas(QEvent::KeyPress, avain, Qt::NoModifier, teksti);
    QApplication::sendEvent(&w, &alas);
    QKeyEvent ylös(QEvent::KeyRelease, avain, Qt::NoModifier, teksti);
    QApplication::sendEvent(&w, &ylös);
}

class Kavely;

// Text typed key by key, letters with their own key codes (ä, ö, ß too).
void kirjoita_näppäimin(QWidget& w, const QString& teksti) {
    for (const QChar c : teksti) {
        const char16_t iso = c.toUpper().unicode();
        näppäin(w, iso <= 0xFF ? int(iso) : int(Qt::Key_unknown), QString(c));
    }
}

// One exercise of the walk: its number, the part row of a multi-part
// exercise, and how the learner plays its window.
struct Harjoitus {
    int numero;
    const char* osa; // nullptr: a plain exercise row
    void (Kavely::*pelaa)(QWidget& ikkuna, bool virhe);
    bool virhe; // the learner answers one item wrong first
};

class Kavely : public ::testing::Test {
  public:
    void SetUp() override {
        if (!QFileInfo::exists(testing_support::demoInstallation() +
                               QStringLiteral("/Tehtavat/GER006.eat")))
            GTEST_SKIP() << "the demo installation has not been built";
        polku = dir.path() + u'/';
        testing_support::installDemoCopy(
            polku, {QStringLiteral("Data"), QStringLiteral("Kuvat"), QStringLiteral("Tehtavat"),
                    QStringLiteral("Aanet"), QStringLiteral("Saanto")});
        // Cheap password hashing: the walk types the password many times.
        users::Käyttäjien_tila().Salasanakierrokset = 1000;
        if (kuvakansio.isEmpty()) {
            ääni.emplace();
            help::ui::Aseta_sääntömediaikkunat(&sääntövideo, &sääntöääni);
        } else {
            QDir().mkpath(kuvakansio);
            modaalit.näytettäessä = [this](QWidget& w) {
                kuvaa(QString::fromLatin1(w.metaObject()->className()).section(u':', -1));
            };
        }
    }
    void TearDown() override {
        help::ui::Aseta_sääntömediaikkunat(nullptr, nullptr);
        help::ui::Aseta_tulostusdialogi({});
        platform::dragManager().reset();
        menu::ui::Valikkoikkunoiden_tila().Päävalikon_toteutus.Pura();
        platform::releaseSingleInstance();
        platform::setProgramFolder(QString());
    }

    // A picture of the whole screen as the learner sees it now, when the
    // walk takes pictures.
    void kuvaa(const QString& nimi) {
        if (kuvakansio.isEmpty()) return;
        // Real time for the X server to draw what was shown.
        QTest::qWait(150);
        QPixmap kuva;
        if (QScreen* ruutu = QGuiApplication::primaryScreen()) kuva = ruutu->grabWindow(0);
        if (kuva.isNull())
            if (QWidget* w = QApplication::activeWindow()) kuva = w->grab();
        kuva.save(QStringLiteral("%1/%2_%3.png")
                      .arg(kuvakansio)
                      .arg(++kuvia, 3, 10, QChar(u'0'))
                      .arg(nimi));
    }

    // ---- Steps ----

    users::FrmKirjautuminen& kirjautumisikkuna() {
        users::FrmKirjautuminen* w = users::Kirjautumisikkunan_toteutus().ikkuna();
        EXPECT_NE(w, nullptr);
        EXPECT_TRUE(w && w->isVisible());
        return *w;
    }

    void kirjoita(QLineEdit* kenttä, const QString& teksti) {
        kenttä->setFocus();
        QTest::keyClicks(kenttä, teksti);
        Odota_taustatyöt();
    }

    // The program starts and shows the login window, no message on the way.
    void käynnistä() {
        startup::Main();
        // The crossword is generated from the random source: the same one each run.
        platform::rng().seed(7);
        for (const auto& v : viestit.shown)
            ADD_FAILURE() << v.text.toStdString();
        kirjautumisikkuna();
        kuvaa(QStringLiteral("kirjautuminen"));
    }

    // Uusi: the name, the password typed twice.
    void luo_käyttäjä() {
        auto& w = kirjautumisikkuna();
        kirjoita(w.txtNimi, kNimi.toLower());
        EXPECT_EQ(w.txtNimi->text(), kNimi);
        kirjoita(w.txtSalasana, kSalasana);
        Napsauta(w.napit[users::Nappi_Uusi]);
        EXPECT_EQ(w.lblOtsikko->text(), QStringLiteral("Anna salasana uudestaan"));
        kirjoita(w.txtSalasana, kSalasana);
        QTest::keyClick(w.txtSalasana, Qt::Key_Return);
        Odota_taustatyöt();
        EXPECT_EQ(w.lblOtsikko->text(), QStringLiteral("Uusi käyttäjätunnus luotu."));
        kuvaa(QStringLiteral("uusi_kayttaja"));
    }

    // The level toggles: beginners off and on again.
    void valitse_tasot() {
        auto& w = kirjautumisikkuna();
        EXPECT_EQ(w.lblTaso->text(), QStringLiteral("Alkeet ja keskitaso valittuna."));
        QTest::mouseClick(w.btnTaso[1], Qt::LeftButton);
        EXPECT_EQ(w.lblTaso->text(), QStringLiteral("Keskitaso valittuna."));
        kuvaa(QStringLiteral("tasot"));
        QTest::mouseClick(w.btnTaso[1], Qt::LeftButton);
        EXPECT_EQ(w.lblTaso->text(), QStringLiteral("Alkeet ja keskitaso valittuna."));
    }

    // Olemus: another menu background from the list, OK.
    void valitse_olemus(const QString& tausta) {
        auto& w = kirjautumisikkuna();
        Napsauta(w.napit[users::Nappi_Skini]);
        ASSERT_TRUE(w.skinipaneeli_näkyvissä());
        QTest::mouseClick(w.btnOlemusValinta[0], Qt::LeftButton);
        QTreeWidget* taustat = w.TV_Skinit[0];
        QTreeWidgetItem* kohta = nullptr;
        for (int i = 0; i < taustat->topLevelItemCount(); ++i)
            if (taustat->topLevelItem(i)->text(0) == tausta) kohta = taustat->topLevelItem(i);
        ASSERT_NE(kohta, nullptr) << tausta.toStdString();
        taustat->scrollToItem(kohta);
        QTest::mouseClick(taustat->viewport(), Qt::LeftButton, Qt::NoModifier,
                          taustat->visualItemRect(kohta).center());
        EXPECT_FALSE(w.picPreview->Picture().isNull());
        kuvaa(QStringLiteral("olemus"));
        Napsauta(w.btnOKP[0]);
        EXPECT_FALSE(w.skinipaneeli_näkyvissä());
        EXPECT_EQ(users::Käyttäjien_tila().Olemusasetukset.Valikkotausta, tausta);
    }

    // The name and password, then OK: the main menu opens.
    void kirjaudu() {
        auto& w = kirjautumisikkuna();
        if (w.txtNimi->text().isEmpty()) {
            kirjoita(w.txtNimi, kNimi);
            kirjoita(w.txtSalasana, kSalasana);
            // A known learner is told when the program was last used.
            EXPECT_TRUE(w.lblViimeksiKäytetty->isVisibleTo(&w));
            EXPECT_EQ(w.lblViimeksiKäytetty->text(), QStringLiteral("tänään."));
        }
        Napsauta(w.napit[users::Nappi_OK]);
        QCoreApplication::processEvents();
        valikko = menu::ui::Valikkoikkunoiden_tila().Päävalikon_toteutus.Ikkuna();
        ASSERT_NE(valikko, nullptr);
        EXPECT_TRUE(valikko->isVisible());
        EXPECT_EQ(exercise::Oppilaan_istunto().Oppilaan_tiedot().Nimi, kNimi);
        for (const auto& v : viestit.shown)
            ADD_FAILURE() << v.text.toStdString();
        viestit.shown.clear();
        kuvaa(QStringLiteral("valikko"));
    }

    const menu::Valikkokohta& valittu_rivi() {
        auto& pino = valikko->Pino();
        return menu::Valikon_tila().Valikot(pino.Sarakevalikko(pino.Syvyys()), pino.Valittu_rivi());
    }

    // The bar's next button until the exercise's row (or its part row) is
    // selected, then Enter.
    void aloita(int numero, const char* osa) {
        ASSERT_NE(valikko, nullptr);
        auto osuu = [&] {
            const menu::Valikkokohta& r = valittu_rivi();
            return r.On_harjoitus && r.Kohde == numero &&
                   (!osa || r.Teksti == QString::fromLatin1(osa));
        };
        for (int i = 0; i < 100 && !osuu(); ++i)
            Paina_infonappia(*valikko, menu::Seuraava);
        ASSERT_TRUE(osuu()) << numero;
        QTest::keyClick(valikko, Qt::Key_Return);
    }

    // The exercise opened from the menu and played; three seconds after the
    // last answer the final feedback comes, the learner closes it and leaves
    // by the bar's back button.
    void pelaa(const Harjoitus& h) {
        SCOPED_TRACE(h.numero);
        bool avattu = false;
        QString palaute;
        // The exercise window hosts the bars.
        auto harjoituksessa = modaalit.kun<menu::Palkkilomake>([&](menu::Palkkilomake& lomake) {
            avattu = true;
            auto& w = dynamic_cast<QWidget&>(lomake);
            EXPECT_EQ(menu::Anna_palkkilomake(), &lomake);
            // The caption bar names the exercise by its position in the course.
            EXPECT_TRUE(
                startup::Konteksti().Ikkunaotsikko.startsWith(QString::number(h.numero) + ". "))
                << startup::Konteksti().Ikkunaotsikko.toStdString();
            const QString nimi = QStringLiteral("harjoitus%1%2")
                                     .arg(h.numero)
                                     .arg(h.osa ? QString::fromLatin1(h.osa) : QString());
            kuvaa(nimi);
            (this->*h.pelaa)(w, h.virhe);
            if (::testing::Test::HasFatalFailure()) return;
            kuvaa(nimi + QStringLiteral("_valmis"));
            EXPECT_TRUE(media::Median_tila().Nappikuvat_äänet.Lopetuskello.Enabled());
            aika.advance(3000);
            EXPECT_FALSE(palaute.isEmpty());
            QPointer<QWidget> seuraaja(&w);
            Paina_palkin_nappia(w, menu::Palaa);
            EXPECT_TRUE(!seuraaja || !seuraaja->isVisible());
        });
        // Over a rule exercise, the rule viewer.
        auto säännössä = modaalit.kun<help::ui::FrmSaanto>(
            [&](help::ui::FrmSaanto& sääntö) { katso_sääntö(sääntö); });
        // Over it, the final feedback.
        auto palautteessa = modaalit.kun<exercise::ui::FrmPalaute>([&](auto& p) {
            palaute = p.TXpalaute->document().text();
            Napsauta(p.im_poistu);
        });
        // The rule viewer asks for the disc of its video as it opens.
        if (h.pelaa == &Kavely::pelaa_sääntö) viestit.answer(platform::MsgResult::Cancel);
        aloita(h.numero, h.osa);
        for (const auto& v : viestit.shown)
            ADD_FAILURE() << v.text.toStdString();
        viestit.shown.clear();
        ASSERT_TRUE(avattu);
        EXPECT_TRUE(palaute.contains(QStringLiteral("Pisteet"))) << palaute.toStdString();
        // Back in the menu with the result stored.
        EXPECT_EQ(menu::Valikon_tila().HarjoitusKäynnissä, 0);
        const double tulos = tulos_valikossa(h);
        if (h.virhe) {
            EXPECT_GT(tulos, 0);
            EXPECT_LT(tulos, 100);
        } else {
            EXPECT_EQ(tulos, 100);
        }
    }

    // ---- The exercise windows ----

    // Crossword: the letters of each word typed, Enter after each; one word
    // first with a wrong letter; the help screen of a word opened on the way.
    void pelaa_ristikko(QWidget& w, bool virhe) {
        auto& ikkuna = dynamic_cast<crossword::ui::FrmIsoristikko&>(w);
        const crossword::Ristikkopeli& peli = ikkuna.Peli();
        auto kirjoita_sana = [&](const QString& väärä) {
            const crossword::Ristikkoruudukko& r = peli.Ruudukko();
            bool alkanut = false;
            int i = 0;
            for (const crossword::Paikka p : r.Sanan_ruudut(peli.Nykyinen_sana())) {
                alkanut = alkanut || p == peli.Kursori();
                if (!alkanut) continue;
                const QString kirjain = i < väärä.size() ? väärä.mid(i, 1) : r(p).Oikea_kirjain;
                ++i;
                const QChar c = platform::lower1252(kirjain).at(0);
                const QChar iso = c.toUpper();
                näppäin(ikkuna,
                        iso >= u'A' && iso <= u'Z' ? int(iso.unicode()) : int(Qt::Key_unknown),
                        QString(c));
            }
            näppäin(ikkuna, Qt::Key_Return, QStringLiteral("\r"));
        };
        if (virhe) {
            kirjoita_sana(QStringLiteral("x"));
            EXPECT_GT(peli.Väärät_yritykset(), 0);
        }
        avaa_apunäyttö(ikkuna);
        for (int kierros = 0; kierros < 200 && !peli.Ruudukko().Ratkaistu(); ++kierros)
            kirjoita_sana(QString());
        EXPECT_TRUE(peli.Ruudukko().Ratkaistu());
    }

    // The bar's help button: the help screen of the item, closed by its button.
    void avaa_apunäyttö(QWidget& ikkuna) {
        QString teksti;
        auto odotus = modaalit.kun<help::ui::FrmApu>([&](help::ui::FrmApu& apu) {
            teksti = apu.TXapunäyttö->document().text();
            // The text shows once the screen's own timer has run.
            aika.advance(100);
            EXPECT_TRUE(apu.TXapunäyttö->isVisible());
            // The item's picture stands in the top right corner, clear of
            // the title at the left.
            EXPECT_TRUE(apu.Kuva->isVisible());
            EXPECT_GT(apu.Kuva->x(), apu.TXapunäyttö->width() / 2);
            EXPECT_LE(apu.TXapunäyttö->x() + apu.Kuva->geometry().right(), apu.VScroll1->x());
            kuvaa(QStringLiteral("apunaytto"));
            Napsauta(apu.im_poistu);
        });
        Paina_palkin_nappia(ikkuna, menu::Apunäyttö);
        EXPECT_FALSE(teksti.trimmed().isEmpty());
        apunäyttöjä += teksti.isEmpty() ? 0 : 1;
    }

    // Placement: every word dragged from the pool onto its place, Enter
    // after each task; with a wrong answer, the first task's first two
    // words go to each other's places first.
    void pelaa_sijoittelu(QWidget& w, bool virhe) {
        auto& ikkuna = dynamic_cast<placement::ui::FrmSijoittelu&>(w);
        const QRect palkki = ikkuna.findChild<QWidget*>(QStringLiteral("picPalkki"))->geometry();
        const QRect otsikko =
            ikkuna.findChild<QWidget*>(QStringLiteral("picCaptionBar"))->geometry();
        placement::Sijoittelumalli& malli = ikkuna.Malli();
        const auto& Sijoittelutehtävät = malli.Tiedot.Sijoittelutehtävät;
        auto sana = [&](int t, int j) -> const placement::Sijoittelusana& {
            return Sijoittelutehtävät.at(std::size_t(t)).Sanat.at(std::size_t(j));
        };
        // The word that belongs at place i of task t and is still in the pool.
        auto paikan_sana = [&](int t, int i) {
            for (int j = 1; j <= Sijoittelutehtävät.at(std::size_t(t)).Sanamäärä; ++j)
                if (sana(t, j).Paikka == i && sana(t, j).Siirrettävä == -1 &&
                    malli.Allasnimike(t, j).Näkyvä)
                    return j;
            return 0;
        };
        using testing_support::raahaa;
        auto keskelle = [](QWidget* w) { return QPoint(w->width() / 2, w->height() / 2); };
        for (int t = 1; t <= malli.Tiedot.Tehtävien_määrä; ++t) {
            const auto& tt = Sijoittelutehtävät.at(std::size_t(t));
            // Scrolled until the answer row is on view.
            QWidget* eka = ikkuna.Sananimike(malli.Vastausnimikkeen_indeksi(t, 1));
            for (int v = 0; v <= 100; ++v) {
                ikkuna.Vierityspalkki()->setValue(v);
                const QRect r(eka->mapTo(&ikkuna, QPoint(0, 0)), eka->size());
                if (r.top() >= otsikko.bottom() && r.bottom() < palkki.top()) break;
            }
            if (virhe && t == 1) {
                ASSERT_FALSE(placement::On_sanasijoittelu());
                const int a = paikan_sana(t, 1);
                const int b = paikan_sana(t, 2);
                ASSERT_TRUE(a && b);
                QWidget* paikka1 = ikkuna.Sananimike(malli.Vastausnimikkeen_indeksi(t, 1));
                QWidget* paikka2 = ikkuna.Sananimike(malli.Vastausnimikkeen_indeksi(t, 2));
                raahaa(ikkuna.Sananimike(sana(t, a).Sananimike), paikka2, keskelle(paikka2));
                raahaa(ikkuna.Sananimike(sana(t, b).Sananimike), paikka1, keskelle(paikka1));
                QTest::keyClick(&ikkuna, Qt::Key_Return);
                EXPECT_EQ(tt.Ratkaistu, 0);
            }
            for (int i = 1; i <= tt.Sanamäärä; ++i) {
                const int p = paikan_sana(t, i);
                if (p == 0) continue;
                QWidget* allas = ikkuna.Sananimike(sana(t, p).Sananimike);
                QWidget* paikka = ikkuna.Sananimike(malli.Vastausnimikkeen_indeksi(t, i));
                if (!placement::On_sanasijoittelu()) {
                    raahaa(allas, paikka, keskelle(paikka));
                } else if (tt.Sanat[std::size_t(i)].Sijoitettu >= 1) {
                    // In front of the word now at the position: the left half of its label.
                    raahaa(allas, paikka, QPoint(2, paikka->height() / 2));
                } else {
                    // After the row's words: the canvas right of the last label.
                    QWidget* viim =
                        ikkuna.Sananimike(malli.Vastausnimikkeen_indeksi(t, tt.Sanamäärä));
                    raahaa(allas, ikkuna.Pohja(),
                           viim->geometry().topRight() + QPoint(20, viim->height() / 2));
                }
            }
            QTest::keyClick(&ikkuna, Qt::Key_Return);
            EXPECT_EQ(tt.Ratkaistu, -1) << "task " << t;
        }
    }

    // Gap filling by typing: the active gap's answer typed and Enter, gap
    // after gap; with a wrong answer, the first gap gets one first, which
    // the learner then rubs out.
    void pelaa_aukot(QWidget& w, bool virhe) {
        auto& ikkuna = dynamic_cast<gapfill::ui::FrmAukko&>(w);
        gapfill::Aukkoharjoitus& m = ikkuna.Malli();
        platform::RichTextView& tx = ikkuna.TXa_näkymä();
        aika.advance(200);
        // The first key typed goes into the active gap.
        bool eka = true;
        for (int kierros = 0; kierros < 100 && m.Aukkoja_ratkaistu != -1; ++kierros) {
            const std::int16_t g = m.AktiivinenAukko;
            ASSERT_GE(g, 1);
            ASSERT_NE(m.Aukkotieto(g), nullptr) << g;
            const QString oikea = m.Aukkotieto(g)->Vastaukset(0).Vastausteksti;
            if (virhe && eka) {
                const QString väärä = QStringLiteral("xq");
                kirjoita_näppäimin(tx, väärä);
                QTest::keyClick(&tx, Qt::Key_Return);
                kuvaa(QStringLiteral("vaara_vastaus"));
                EXPECT_EQ(m.Aukkokentät[std::size_t(g)].Ratkaistu, 0);
                EXPECT_EQ(m.AktiivinenAukko, g);
                for (int i = 0; i < väärä.size(); ++i) {
                    QTest::keyClick(&tx, Qt::Key_Backspace);
                    QTest::keyClick(&tx, Qt::Key_Delete);
                }
            }
            eka = false;
            kirjoita_näppäimin(tx, oikea);
            QTest::keyClick(&tx, Qt::Key_Return);
            EXPECT_EQ(m.Aukkokentät[std::size_t(g)].Ratkaistu, -1)
                << g << " " << oikea.toStdString();
            if (m.Aukkokentät[std::size_t(g)].Ratkaistu != -1) return;
        }
        EXPECT_EQ(m.Aukkoja_ratkaistu, -1);
    }

    // The rule exercise: over the exercise the rule viewer opens by itself
    // (see katso_sääntö); the disc of the video, which the demo does not
    // have, is asked for and cancelled. Then the exercise is played by typing.
    void pelaa_sääntö(QWidget& w, bool virhe) {
        auto& ikkuna = dynamic_cast<gapfill::ui::FrmAukko&>(w);
        EXPECT_TRUE(ikkuna.Pic_sääntö().isVisible());
        // It opens once the exercise stands painted under it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return sääntöjä_nähty > 0; }, 5000));
        ASSERT_EQ(sääntöjä_nähty, 1);
        EXPECT_TRUE(ikkuna.Pic_sääntö().isEnabled());
        ASSERT_EQ(viestit.shown.size(), 1u);
        EXPECT_EQ(viestit.shown[0].buttons, platform::MsgButtons::OkCancel)
            << viestit.shown[0].text.toStdString();
        viestit.shown.clear();
        pelaa_aukot(w, virhe);
    }

    // The rule viewer: its slides with their captions, closed by its close
    // button, which brings back the exercise.
    void katso_sääntö(help::ui::FrmSaanto& s) {
        ++sääntöjä_nähty;
        if (auto* aukot = gapfill::ui::Aukkoikkuna_auki()) {
            EXPECT_FALSE(aukot->Pic_sääntö().isEnabled());
        }
        EXPECT_TRUE(s.Pic_DiaShow->isVisible());
        EXPECT_FALSE(s.Pic_DiaShow->Picture().isNull());
        EXPECT_FALSE(s.Lbl_Vieras->text().trimmed().isEmpty());
        EXPECT_FALSE(s.Lbl_Suomennos->text().trimmed().isEmpty());
        Napsauta(s.Lbl_Sulje);
        EXPECT_FALSE(s.isVisible());
    }
    int sääntöjä_nähty = 0;

    // Dictation: the focus timer lets the boxes take keys; the first row
    // gets a wrong answer first (its last letter left out), which the
    // learner rubs out; then every row typed, Tab between them, Enter last.
    void pelaa_sanelu(QWidget& w, bool virhe) {
        auto& ikkuna = dynamic_cast<dictation::ui::FrmSanelu&>(w);
        aika.advance(ikkuna.TimerFocus.Interval());
        ASSERT_TRUE(ikkuna.Teksti(0)->isEnabled());
        const int n = ikkuna.Rivejä();
        ASSERT_GT(n, 0);
        auto oikea = [&ikkuna](int r) {
            return ikkuna.Malli().Tiedot().Sanelukierros.at(std::size_t(r)).Oikea_teksti;
        };
        if (virhe) {
            platform::RichTextView* t = ikkuna.Teksti(0);
            QString väärä = oikea(0);
            for (qsizetype i = väärä.size() - 1; i >= 0; --i)
                if (väärä[i].isLetter()) {
                    väärä.remove(i, 1);
                    break;
                }
            kirjoita_sanelu(*t, väärä);
            QTest::keyClick(t, Qt::Key_Return);
            EXPECT_FALSE(ikkuna.Ratkaistu(0));
            EXPECT_EQ(ikkuna.Väärät_vastaukset(), 1);
            for (int i = t->document().length(); i > 0; --i) {
                t->document().setSelStart(t->document().length());
                QTest::keyClick(t, Qt::Key_Backspace);
            }
            EXPECT_EQ(t->document().text(), QString());
        }
        for (int k = 0; k < n; ++k) {
            const int r = ikkuna.Nykyinen_rivi();
            platform::RichTextView* t = ikkuna.Teksti(r);
            kirjoita_sanelu(*t, oikea(r));
            QTest::keyClick(t, k + 1 < n ? Qt::Key_Tab : Qt::Key_Return);
        }
        for (int r = 0; r < n; ++r)
            EXPECT_TRUE(ikkuna.Ratkaistu(r)) << r;
    }

    // The dictation boxes take a "ß" by its chord Ctrl+S.
    static void kirjoita_sanelu(QWidget& w, const QString& teksti) {
        for (const QChar c : teksti) {
            if (c == u'ß')
                QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
            else
                näppäin(w,
                        c.toUpper().unicode() <= 0xFF ? int(c.toUpper().unicode())
                                                      : int(Qt::Key_unknown),
                        QString(c));
        }
    }

    // Matching: each word clicked and double-clicked onto its sentence; with
    // a wrong answer, the first word goes to the second sentence first.
    void pelaa_yhdistely(QWidget& w, bool virhe) {
        auto& ikkuna = dynamic_cast<matching::ui::FrmYhdistely&>(w);
        const matching::Yhdistelypeli& peli = ikkuna.Peli();
        auto keskelle = [](QWidget* l) { return QPoint(l->width() / 2, l->height() / 2); };
        const int n = peli.Määrä();
        ASSERT_GT(n, 1);
        for (int s = 1; s <= n; ++s) {
            int j = 0;
            for (int k = 1; k <= n && !j; ++k)
                if (!peli.Sana_oikein(k) &&
                    peli.Sanan_teksti(k).toLower() == peli.Tiedot.Yhdistelykohdat.at(std::size_t(s))
                                                          .Aukkosanat.trimmed()
                                                          .toLower())
                    j = k;
            ASSERT_GT(j, 0) << s;
            QWidget* sana = ikkuna.lblSana(j);
            if (virhe && s == 1) {
                QTest::mouseClick(sana, Qt::LeftButton, Qt::NoModifier, keskelle(sana));
                QTest::mouseDClick(ikkuna.lblLause(2), Qt::LeftButton, Qt::NoModifier,
                                   keskelle(ikkuna.lblLause(2)));
                EXPECT_EQ(peli.Väärät_parit(), 1);
                aika.advance(1000);
            }
            QTest::mouseClick(sana, Qt::LeftButton, Qt::NoModifier, keskelle(sana));
            QTest::mouseDClick(ikkuna.lblLause(s), Qt::LeftButton, Qt::NoModifier,
                               keskelle(ikkuna.lblLause(s)));
            EXPECT_TRUE(peli.Lause_oikein(s)) << s;
        }
        EXPECT_EQ(peli.Oikeat_parit(), n);
    }

    // The hit game: the mode chosen on the selector, then the picture of
    // each asked word clicked as the strip brings it; by listening, the
    // bar's listen button says the word first. With a wrong answer, another
    // word's picture first.
    void pelaa_osuma(QWidget& w, bool virhe) { osuma(w, virhe, false); }
    void pelaa_osuma_kuunnellen(QWidget& w, bool virhe) { osuma(w, virhe, true); }
    void osuma(QWidget& w, bool virhe, bool kuunnellen) {
        auto& ikkuna = dynamic_cast<matching::ui::FrmOsuma&>(w);
        if (exercise::Kuuntelu_käytettävissä()) {
            ASSERT_FALSE(ikkuna.Valitsin()->isHidden());
            aika.advance(500);
            Napsauta(ikkuna.Tyyppinappi(kuunnellen ? 0 : 1));
        } else {
            // On a desktop without a playback device (no sound server) the
            // game offers no listening and goes straight to reading.
            kuunnellen = false;
        }
        EXPECT_TRUE(ikkuna.Valitsin()->isHidden());
        EXPECT_EQ(ikkuna.Sana(0)->isHidden(), kuunnellen);
        matching::Osumapeli& p = ikkuna.Peli();
        // The first picture on the strip that is (or is not) the asked word's.
        auto osu = [&](bool oikein) {
            if (kuunnellen) {
                const std::size_t ennen = ääni ? ääni->events.size() : 0;
                Paina_palkin_nappia(ikkuna, menu::Kuuntelu);
                aika.advance(1);
                if (ääni) {
                    EXPECT_GT(ääni->events.size(), ennen);
                }
            }
            const QString tag = p.L1.at(std::size_t(p.Valittu_laatikko)).Tag;
            for (int t = 0; t < 3000; ++t) {
                for (int i = 0; i < p.Kuvia_rivissä; ++i) {
                    const auto& kuva = p.P2.at(std::size_t(i));
                    if (kuva.Enabled && (kuva.Tag == tag) == oikein && kuva.Tag != "-1" &&
                        !kuva.Tag.isEmpty()) {
                        Napsauta(ikkuna.Kuva(i));
                        return true;
                    }
                }
                aika.advance(10);
            }
            return false;
        };
        if (virhe) {
            ASSERT_TRUE(osu(false));
            EXPECT_EQ(p.Vääriä, 1);
        }
        for (int osumia = 0; osumia < 40 && !p.Kierros_valmis(); ++osumia)
            ASSERT_TRUE(osu(true));
        EXPECT_TRUE(p.Kierros_valmis());
    }

    // Gap filling by choice: Valinta1 by clicks on the options in the
    // text, Valinta2 by double clicks on the labels beside it; with a wrong
    // answer, the first gap's wrong option first.
    void pelaa_valinnat(QWidget& w, bool virhe) {
        auto& ikkuna = dynamic_cast<gapfill::ui::FrmAukko&>(w);
        gapfill::Aukkoharjoitus& m = ikkuna.Malli();
        const bool valinta1 = m.AukkoTyyppi == gapfill::Valinta1;
        ASSERT_TRUE(valinta1 || m.AukkoTyyppi == gapfill::Valinta2);
        aika.advance(1000);
        // The field of a Valinta1 group whose marker starts so.
        auto kenttä = [&m](const QString& merkki) {
            for (std::size_t f = 1; f < m.Aukkokentät.size(); ++f)
                if (m.Aukkokentät[f].Merkki.startsWith(merkki)) return f;
            return std::size_t(0);
        };
        auto napsauta_kenttää = [&](std::size_t f) {
            const QPoint p = aukon_kohta(ikkuna, int(f));
            QWidget* vp = ikkuna.TXa_näkymä().viewport();
            QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, p);
            QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, p);
        };
        bool eka = true;
        for (int kierros = 0; kierros < 100 && m.Aukkoja_ratkaistu != -1; ++kierros) {
            const std::int16_t g = m.Kentän_aukko(m.AktiivinenAukko);
            ASSERT_GE(g, 1);
            ASSERT_NE(m.Aukkotieto(g), nullptr) << g;
            const QString oikea = m.Aukkotieto(g)->Vastaukset(0).Vastausteksti;
            const std::size_t vastauskenttä =
                valinta1 ? kenttä(QStringLiteral("O#%1").arg(g)) : std::size_t(g);
            ASSERT_GT(vastauskenttä, 0u);
            if (valinta1) {
                if (virhe && eka) {
                    const std::size_t väärä = kenttä(QStringLiteral("V#%1#").arg(g));
                    ASSERT_GT(väärä, 0u);
                    napsauta_kenttää(väärä);
                    EXPECT_EQ(m.Aukkokentät[vastauskenttä].Ratkaistu, 0);
                    aika.advance(1000);
                }
                napsauta_kenttää(vastauskenttä);
            } else {
                auto lappu = [&](bool oikein) -> QLabel* {
                    for (std::size_t i = 0; i < m.Lbl_YOVaihtoehto.size(); ++i)
                        if (m.Lbl_YOVaihtoehto[i].Aukko == g &&
                            (m.Lbl_YOVaihtoehto[i].Kuvateksti.mid(3) == oikea) == oikein)
                            return ikkuna.Lbl_YOVaihtoehto().at(i).data();
                    return nullptr;
                };
                if (virhe && eka) {
                    QLabel* l = lappu(false);
                    ASSERT_NE(l, nullptr);
                    QTest::mouseClick(l, Qt::LeftButton);
                    QTest::mouseDClick(l, Qt::LeftButton);
                    EXPECT_EQ(m.Aukkokentät[vastauskenttä].Ratkaistu, 0);
                    aika.advance(1000);
                }
                QLabel* l = lappu(true);
                ASSERT_NE(l, nullptr) << oikea.toStdString();
                QTest::mouseClick(l, Qt::LeftButton);
                QTest::mouseDClick(l, Qt::LeftButton);
            }
            eka = false;
            EXPECT_EQ(m.Aukkokentät[vastauskenttä].Ratkaistu, -1)
                << g << " " << oikea.toStdString();
            if (m.Aukkokentät[vastauskenttä].Ratkaistu != -1) return;
        }
        EXPECT_EQ(m.Aukkoja_ratkaistu, -1);
    }

    // The point of field f's middle in the text control's viewport.
    static QPoint aukon_kohta(gapfill::ui::FrmAukko& w, int f) {
        const auto& a = w.Malli().Aukkokentät.at(std::size_t(f));
        const QPoint t = w.TXa_näkymä().caretPoint((a.Aukon_alku + a.Aukon_loppu) / 2);
        return QPoint(platform::twipsToPixels(t.x()), platform::twipsToPixels(t.y()) + 4);
    }

    // Aukko 2: the gaps' hint labels stand beside the text; the answers are
    // typed into the gaps.
    void pelaa_vihjeaukot(QWidget& w, bool virhe) {
        auto& ikkuna = dynamic_cast<gapfill::ui::FrmAukko&>(w);
        gapfill::Aukkoharjoitus& m = ikkuna.Malli();
        ASSERT_EQ(m.AukkoTyyppi, gapfill::Aukko2);
        aika.advance(m.Aukkoajastimet.Timer1.Interval());
        int näkyviä = 0;
        for (const auto& l : ikkuna.SANA())
            if (l && l->isVisible() && !l->text().trimmed().isEmpty()) ++näkyviä;
        EXPECT_GT(näkyviä, 0);
        pelaa_aukot(w, virhe);
    }

    // Gap filling from the word bank: each gap's word dragged onto it; with
    // a wrong answer, another gap's word onto the first gap first.
    void pelaa_sanapankki(QWidget& w, bool virhe) {
        auto& ikkuna = dynamic_cast<gapfill::ui::FrmAukko&>(w);
        gapfill::Aukkoharjoitus& m = ikkuna.Malli();
        ASSERT_EQ(m.AukkoTyyppi, gapfill::Cloze2);
        aika.advance(m.Aukkoajastimet.Timer1.Interval());
        ASSERT_TRUE(ikkuna.fC().isVisible());
        QWidget* teksti = ikkuna.TXa_näkymä().viewport();
        auto lappu = [&](const QString& sana) -> QLabel* {
            for (const auto& l : ikkuna.SANA())
                if (l && l->isVisible() && l->text() == sana) return l.data();
            return nullptr;
        };
        auto raahaa = [&](QWidget* mistä, int g) {
            ASSERT_NE(mistä, nullptr);
            const QPoint alku(mistä->width() / 2, mistä->height() / 2);
            const QPoint kohta = aukon_kohta(ikkuna, g);
            QTest::mousePress(mistä, Qt::LeftButton, Qt::NoModifier, alku);
            QTest::mouseMove(mistä, alku + QPoint(3, 3));
            QTest::mouseMove(teksti, kohta);
            QTest::mouseRelease(teksti, Qt::LeftButton, Qt::NoModifier, kohta);
        };
        bool eka = true;
        for (int kierros = 0; kierros < 100 && m.Aukkoja_ratkaistu != -1; ++kierros) {
            const std::int16_t g = m.AktiivinenAukko;
            ASSERT_GE(g, 1);
            ASSERT_NE(m.Aukkotieto(g), nullptr) << g;
            const QString oikea = m.Aukkotieto(g)->Vastaukset(0).Vastausteksti;
            if (virhe && eka) {
                QLabel* muu = nullptr;
                for (const auto& l : ikkuna.SANA())
                    if (!muu && l && l->isVisible() && l->text() != oikea) muu = l.data();
                raahaa(muu, g);
                EXPECT_EQ(m.Aukkokentät[std::size_t(g)].Ratkaistu, 0);
                aika.advance(500);
            }
            eka = false;
            raahaa(lappu(oikea), g);
            EXPECT_EQ(m.Aukkokentät[std::size_t(g)].Ratkaistu, -1)
                << g << " " << oikea.toStdString();
            if (m.Aukkokentät[std::size_t(g)].Ratkaistu != -1) return;
        }
        EXPECT_EQ(m.Aukkoja_ratkaistu, -1);
    }

    // The word bank whose words serve every gap they fit: each word stands
    // once and a used label stays for the next gap of the same word. Words
    // are dragged onto the gaps and chosen with the arrow keys and Enter in
    // turn; with a wrong answer, an extra word clicked goes into the first
    // gap first by Enter.
    void pelaa_jaettu_sanapankki(QWidget& w, bool virhe) {
        auto& ikkuna = dynamic_cast<gapfill::ui::FrmAukko&>(w);
        gapfill::Aukkoharjoitus& m = ikkuna.Malli();
        ASSERT_EQ(m.AukkoTyyppi, gapfill::Cloze2);
        aika.advance(m.Aukkoajastimet.Timer1.Interval());
        platform::RichTextView& tx = ikkuna.TXa_näkymä();
        auto näkyvät = [&] {
            QStringList sanat;
            for (const auto& l : ikkuna.SANA())
                if (l && l->isVisible()) sanat << l->text();
            sanat.sort();
            return sanat;
        };
        auto lappu = [&](const QString& sana) -> QLabel* {
            for (const auto& l : ikkuna.SANA())
                if (l && l->isVisible() && l->text() == sana) return l.data();
            return nullptr;
        };
        auto keskelle = [](QWidget* l) { return QPoint(l->width() / 2, l->height() / 2); };
        auto raahaa = [&](QLabel* mistä, int g) {
            ASSERT_NE(mistä, nullptr);
            const QPoint kohta = aukon_kohta(ikkuna, g);
            QTest::mousePress(mistä, Qt::LeftButton, Qt::NoModifier, keskelle(mistä));
            QTest::mouseMove(mistä, keskelle(mistä) + QPoint(3, 3));
            QTest::mouseMove(tx.viewport(), kohta);
            QTest::mouseRelease(tx.viewport(), Qt::LeftButton, Qt::NoModifier, kohta);
        };
        auto valitse_ja_enter = [&](QLabel* l) {
            ASSERT_NE(l, nullptr);
            QTest::mouseClick(l, Qt::LeftButton, Qt::NoModifier, keskelle(l));
            QTest::keyClick(&tx, Qt::Key_Return);
        };
        // Down until the selected (bold) word is the one wanted, then Enter.
        auto nuolilla_ja_enter = [&](const QString& sana) {
            auto valittu = [&]() -> QString {
                for (const auto& l : ikkuna.SANA())
                    if (l && l->isVisible() && l->font().bold()) return l->text();
                return QString();
            };
            for (int i = 0; i < 20 && valittu() != sana; ++i)
                QTest::keyClick(&tx, Qt::Key_Down);
            ASSERT_EQ(valittu(), sana);
            QTest::keyClick(&tx, Qt::Key_Return);
        };
        const QStringList alussa = näkyvät();
        QStringList vastaukset;
        for (std::size_t i = 1; i < m.AukkoJärjestys.size(); ++i) {
            const std::int16_t g = m.AukkoJärjestys[i];
            ASSERT_NE(m.Aukkotieto(g), nullptr) << g;
            vastaukset << m.Aukkotieto(g)->Vastaukset(0).Vastausteksti;
        }
        // Every gap's word is in the bank from the start, a shared one once.
        for (const QString& v : vastaukset)
            EXPECT_EQ(alussa.count(v), 1) << v.toStdString();
        EXPECT_LT(QSet<QString>(vastaukset.begin(), vastaukset.end()).size(), vastaukset.size());
        int kierros = 0;
        for (; kierros < 100 && m.Aukkoja_ratkaistu != -1; ++kierros) {
            const std::int16_t g = m.AktiivinenAukko;
            ASSERT_GE(g, 1);
            ASSERT_NE(m.Aukkotieto(g), nullptr) << g;
            const QString oikea = m.Aukkotieto(g)->Vastaukset(0).Vastausteksti;
            if (virhe && kierros == 0) {
                QLabel* lisäsana = nullptr;
                for (const QString& s : alussa)
                    if (!lisäsana && !vastaukset.contains(s)) lisäsana = lappu(s);
                valitse_ja_enter(lisäsana);
                EXPECT_EQ(m.Aukkokentät[std::size_t(g)].Ratkaistu, 0);
                EXPECT_EQ(m.AktiivinenAukko, g);
                aika.advance(500);
            }
            if (kierros % 2 == 0)
                raahaa(lappu(oikea), g);
            else
                nuolilla_ja_enter(oikea);
            EXPECT_EQ(m.Aukkokentät[std::size_t(g)].Ratkaistu, -1)
                << g << " " << oikea.toStdString();
            if (m.Aukkokentät[std::size_t(g)].Ratkaistu != -1) return;
        }
        EXPECT_EQ(m.Aukkoja_ratkaistu, -1);
        EXPECT_EQ(kierros, vastaukset.size());
        // No label left the bank.
        EXPECT_EQ(näkyvät(), alussa);
    }

    // ---- The screens of the bars ----

    // The dictionary from the menu's bar: a word typed on the foreign side
    // shows its entry.
    void sanakirja() {
        QString sisältö;
        auto odotus = modaalit.kun<dictionary::ui::FrmSanakirja>([&](auto& w) {
            kirjoita(w.Englantilainen_teksti, QStringLiteral("apf"));
            aika.advance(100);
            kuvaa(QStringLiteral("sanakirja_apfel"));
            sisältö = w.SKinfo->document().text();
            QTest::keyClick(w.Englantilainen_teksti, Qt::Key_Escape);
        });
        Paina_palkin_nappia(*valikko, menu::Sanakirja);
        EXPECT_TRUE(sisältö.contains(QStringLiteral("Apfel = omena"))) << sisältö.toStdString();
    }

    // The settings from the menu's bar: a box changed, then Cancel, which
    // takes nothing.
    void asetukset() {
        const std::int16_t ennen =
            startup::Konteksti().Käyttäjäasetukset.Valikkovalinnat.Näytä_tilarivi;
        bool avattu = false;
        auto odotus = modaalit.kun<startup::FrmAsetukset>([&](startup::FrmAsetukset& a) {
            avattu = true;
            EXPECT_EQ(a.windowTitle(), QStringLiteral("Asetukset"));
            EXPECT_FALSE(a.BtnKäytä->isEnabled());
            Napsauta(a.Ruutu(startup::Asetuskontrolli::ChkValikonTilarivi));
            EXPECT_TRUE(a.BtnKäytä->isEnabled());
            Napsauta(a.BtnPeruuta);
            EXPECT_FALSE(a.isVisible());
        });
        Paina_palkin_nappia(*valikko, menu::Asetukset);
        EXPECT_TRUE(avattu);
        EXPECT_EQ(startup::Konteksti().Käyttäjäasetukset.Valikkovalinnat.Näytä_tilarivi, ennen);
    }

    // The status report from the menu's bar, printed to a file.
    void raportti(int tehtyjä, int kaikkiaan) {
        const QString pdf = polku + QStringLiteral("raportti.pdf");
        help::ui::Aseta_tulostusdialogi(
            [&](QWidget*, QPrinter& p, int sivuja, help::ui::Tulostusvalinta& v) {
                p.setOutputFormat(QPrinter::PdfFormat);
                p.setOutputFileName(pdf);
                v = {1, sivuja, 1};
                return true;
            });
        QString teksti;
        auto odotus = modaalit.kun<help::ui::FrmRaportti>([&](help::ui::FrmRaportti& r) {
            teksti = r.TXraportti->document().text();
            // The report shows once the screen's own timer has run.
            aika.advance(400);
            EXPECT_TRUE(r.TXraportti->isVisible());
            kuvaa(QStringLiteral("raportti"));
            Napsauta(r.Im_Tulosta);
            EXPECT_FALSE(r.Tulostetut_sivut().empty());
            Napsauta(r.im_poistu);
        });
        Paina_palkin_nappia(*valikko, menu::Raportti);
        // The learner's name, and the exercises done of those of the course.
        EXPECT_TRUE(teksti.contains(QStringLiteral("Oppilas: ") + kNimi))
            << teksti.left(300).toStdString();
        EXPECT_TRUE(teksti.contains(
            QStringLiteral("Tehdyt harjoitukset\n%1 / %2").arg(tehtyjä).arg(kaikkiaan)))
            << teksti.left(300).toStdString();
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.read(5).startsWith("%PDF"));
    }

    // The about box from the caption bar: its tabs, then Esc.
    void tietoja() {
        QStringList sivut;
        auto odotus = modaalit.kun<help::ui::FrmTietoja>([&](help::ui::FrmTietoja& t) {
            for (platform::PictureBox* nappi : t.PicNappi) {
                if (!nappi || !nappi->isVisible()) continue;
                Napsauta(nappi);
                kuvaa(QStringLiteral("tietoja"));
                platform::RichTextView* ruutu = t.TX.at(std::size_t(t.Valittu()));
                sivut << ruutu->document().text();
                EXPECT_FALSE(ruutu->horizontalScrollBar()->isVisible());
            }
            QTest::keyClick(&t, Qt::Key_Escape);
            EXPECT_FALSE(t.isVisible());
        });
        Paina_otsikkonappia(*valikko, menu::Tietoja);
        EXPECT_FALSE(sivut.isEmpty());
        for (const QString& s : sivut)
            EXPECT_FALSE(s.trimmed().isEmpty());
        EXPECT_TRUE(sivut.join(u' ').contains(QStringLiteral("ver 1.25 NET")))
            << sivut.join(u'|').toStdString();
    }

    // Back to the login through the back button's pop-up menu.
    void kirjaudu_ulos() {
        valikot.pick({QStringLiteral("Palaa kirjautumisnäyttöön")});
        Paina_palkin_nappia(*valikko, menu::Palaa);
        ASSERT_FALSE(valikot.openings.empty());
        EXPECT_EQ(valikot.openings.back().lines,
                  (QStringList{"Palaa kirjautumisnäyttöön", "-", "Poistu ohjelmasta"}));
        QCoreApplication::processEvents();
        valikko = nullptr;
        EXPECT_EQ(menu::ui::Valikkoikkunoiden_tila().Päävalikon_toteutus.Ikkuna(), nullptr);
        auto& w = kirjautumisikkuna();
        EXPECT_TRUE(w.txtSalasana->text().isEmpty());
        kuvaa(QStringLiteral("kirjautuminen_uudelleen"));
    }

    // Leaving the program through the same menu: the one exit, code 0.
    void lopeta() {
        valikot.pick({QStringLiteral("Poistu ohjelmasta")});
        const auto koodi = testing_support::exitCodeOf(
            [&] { Paina_palkin_nappia_ohi_tapahtumien(*valikko, menu::Palaa); });
        EXPECT_EQ(koodi, 0);
    }

    int apunäyttöjä = 0;

    // The result the menu shows on the exercise's row (a part's own row
    // for a multi-part exercise).
    int tulos_valikossa(const Harjoitus& h) {
        int rivi = 0;
        if (h.osa)
            for (int m = 0; m <= menu::Valikon_tila().Valikot.Viimeinen_valikko; ++m)
                for (int r = 1; r <= menu::Valikon_tila().Valikot.Rivimäärä(m); ++r)
                    if (menu::Valikon_tila().Valikot(m, r).On_harjoitus &&
                        menu::Valikon_tila().Valikot(m, r).Kohde == h.numero &&
                        menu::Valikon_tila().Valikot(m, r).Teksti == QString::fromLatin1(h.osa))
                        rivi = r;
        return menu::Rivin_tulos(h.numero, rivi);
    }

    QTemporaryDir dir;
    QString polku;
    testing_support::FakeMessages viestit;
    testing_support::VirtualTime aika;
    Virtuaalitauko tauko{aika};
    const QString kuvakansio = qEnvironmentVariable("OPSARO_KAVELY_KUVAT");
    int kuvia = 0;
    // The sound and the rule media of the walk offscreen: nothing is heard.
    std::optional<testing_support::FakeSoundDevice> ääni;
    saanto_testit::FakeMediaikkuna sääntövideo;
    saanto_testit::FakeMediaikkuna sääntöääni;
    platform::ScriptedPopups valikot;
    Modaalit modaalit;
    menu::ui::FrmPaavalikko* valikko = nullptr;
};

void katso_palaute(exercise::ui::FrmPalaute& p);

const Harjoitus harjoitukset[] = {
    {3, nullptr, &Kavely::pelaa_ristikko, true},    // crossword
    {6, nullptr, &Kavely::pelaa_sijoittelu, true},  // sentence placement
    {7, nullptr, &Kavely::pelaa_sijoittelu, false}, // word placement
    {9, nullptr, &Kavely::pelaa_aukot, true},       // Aukko 1
    {11, nullptr, &Kavely::pelaa_aukot, false},     // Cloze 1
    {13, nullptr, &Kavely::pelaa_aukot, true},      // Cloze 3
    {16, nullptr, &Kavely::pelaa_aukot, true},      // Muunnos
    {18, "Aukko", &Kavely::pelaa_aukot, false},     // Tripla, its typing parts
    {18, "Cloze", &Kavely::pelaa_aukot, true},
    {4, nullptr, &Kavely::pelaa_sanelu, true},             // word dictation
    {5, nullptr, &Kavely::pelaa_sanelu, false},            // sentence dictation
    {8, nullptr, &Kavely::pelaa_yhdistely, true},          // matching
    {1, nullptr, &Kavely::pelaa_osuma, true},              // hit game, reading
    {2, nullptr, &Kavely::pelaa_osuma_kuunnellen, false},  // hit game, listening
    {14, nullptr, &Kavely::pelaa_valinnat, true},          // Valinta 1
    {15, nullptr, &Kavely::pelaa_valinnat, true},          // Valinta 2
    {10, nullptr, &Kavely::pelaa_vihjeaukot, true},        // Aukko 2
    {12, nullptr, &Kavely::pelaa_sanapankki, true},        // Cloze 2
    {22, nullptr, &Kavely::pelaa_jaettu_sanapankki, true}, // Cloze 2, shared words
    {17, nullptr, &Kavely::pelaa_sääntö, true},            // rule viewer, then typing
};

TEST_F(Kavely, ALearnerWalksThroughTheWholeProgram) {
    käynnistä();
    luo_käyttäjä();
    valitse_tasot();
    valitse_olemus(QStringLiteral("vuoret"));
    kirjaudu();
    if (HasFatalFailure()) return;
    // Every kind's final feedback shows all its lines.
    const auto kuvaaja = modaalit.näytettäessä;
    modaalit.näytettäessä = [&](QWidget& w) {
        if (kuvaaja) kuvaaja(w);
        if (auto* p = dynamic_cast<exercise::ui::FrmPalaute*>(&w)) katso_palaute(*p);
    };
    std::map<std::pair<int, QString>, int> tulokset;
    for (const Harjoitus& h : harjoitukset) {
        pelaa(h);
        if (HasFatalFailure()) return;
        tulokset[{h.numero, QString::fromLatin1(h.osa)}] = tulos_valikossa(h);
    }
    EXPECT_EQ(apunäyttöjä, 1);
    sanakirja();
    asetukset();
    raportti(19, 22);
    tietoja();
    kirjaudu_ulos();
    kirjaudu();
    if (HasFatalFailure()) return;
    // The results of before, read back from the learner's file, in the menu.
    for (const Harjoitus& h : harjoitukset) {
        EXPECT_EQ(tulos_valikossa(h), (tulokset[{h.numero, QString::fromLatin1(h.osa)}]))
            << h.numero;
        EXPECT_EQ(
            exercise::Oppilaan_istunto().Oppilaan_tiedot().Suorituskerrat.at(std::size_t(h.numero)),
            h.osa ? 2 : 1)
            << h.numero;
    }
    lopeta();
}

// What the learner sees of a final feedback: every line of its text within
// the text's box on the screen, at a size still read, no heading left
// without its lines, and no caret.
void katso_palaute(exercise::ui::FrmPalaute& p) {
    platform::RichTextView& t = *p.TXpalaute;
    const QString teksti = t.document().text();
    SCOPED_TRACE(teksti.toStdString());
    qsizetype viimeinen = teksti.size() - 1;
    while (viimeinen > 0 && teksti[viimeinen].isSpace())
        --viimeinen;
    ASSERT_GT(viimeinen, 0);
    // No heading ends the text with nothing under it, as if cut short.
    EXPECT_NE(teksti[viimeinen], u':');
    EXPECT_EQ(t.scrollTop(), 0);
    const int ala = t.lineTop(int(viimeinen)) + t.lineHeight(int(viimeinen));
    EXPECT_LE(ala, platform::pixelsToTwips(t.viewport()->height()))
        << "the text ends below its box";
    for (int i = 0; i <= viimeinen; i += 7) {
        t.document().select(i, 1);
        EXPECT_GE(t.document().fontSize(), help::Pienin_fonttikoko) << i;
    }
    t.document().setSelLength(0);
    // The box and the window on the screen.
    EXPECT_TRUE(p.rect().contains(t.geometry()));
    const QRect näyttö = p.screen()->geometry();
    EXPECT_TRUE(näyttö.contains(p.geometry())) << p.geometry().height();
    EXPECT_FALSE(testing_support::Kohdistin_näkyy(t));
}

// The final feedbacks with the longest texts show all their lines on this
// screen (the offscreen screen of 800 x 600 in the test command; the whole
// walk above checks every kind's feedback there too): exercises played with
// a wrong answer and then again better, which gives the longest comparison,
// and the hit game, whose answers count under no topic. The next test runs
// this on a large screen.
TEST_F(Kavely, EveryFinalFeedbackShowsAllItsLines) {
    testing_support::Pyydetty_näyttö();
    käynnistä();
    luo_käyttäjä();
    kirjaudu();
    if (HasFatalFailure()) return;
    int palautteita = 0;
    const auto kuvaaja = modaalit.näytettäessä;
    modaalit.näytettäessä = [&](QWidget& w) {
        if (kuvaaja) kuvaaja(w);
        if (auto* p = dynamic_cast<exercise::ui::FrmPalaute*>(&w)) {
            ++palautteita;
            katso_palaute(*p);
        }
    };
    const Harjoitus kierros[] = {
        {1, nullptr, &Kavely::pelaa_osuma, true},       {13, nullptr, &Kavely::pelaa_aukot, true},
        {6, nullptr, &Kavely::pelaa_sijoittelu, true},  {4, nullptr, &Kavely::pelaa_sanelu, true},
        {1, nullptr, &Kavely::pelaa_osuma, false},      {13, nullptr, &Kavely::pelaa_aukot, false},
        {6, nullptr, &Kavely::pelaa_sijoittelu, false}, {4, nullptr, &Kavely::pelaa_sanelu, false},
    };
    for (const Harjoitus& h : kierros) {
        pelaa(h);
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(palautteita, int(std::size(kierros)));
}

TEST(Kavelyn_naytot, TheLongestFinalFeedbacksShowAllTheirLinesOnALargeScreen) {
    if (!QFileInfo::exists(testing_support::demoInstallation() +
                           QStringLiteral("/Tehtavat/GER006.eat")))
        GTEST_SKIP() << "the demo installation has not been built";
    EXPECT_TRUE(testing_support::Aja_näytöllä(
        QStringLiteral("Kavely.EveryFinalFeedbackShowsAllItsLines"), QSize(1920, 1080)));
}

// The window manager's close (Alt+F4, the title bar's cross) as the window
// receives it: a spontaneous close event.
void sulje_ikkunanhallinnasta(QWidget& w) {
    QCloseEvent e;
    QSpontaneKeyEvent::setSpontaneous(&e);
    // As the toolkit's own tests deliver it: sending would clear the mark.
    qApp->notify(&w, &e);
}

// The main menu's pictures are decoded while the login window waits, once
// it has been drawn; the menu then opens with the very pictures it decodes
// itself, and the login goes on as before.
TEST_F(Kavely, TheMenuPicturesDecodedWhileTheLoginWaitsAreTheMenusOwn) {
    käynnistä();
    auto& w = kirjautumisikkuna();
    // The work waits for the window's first paint (on a real display the
    // window may already have been exposed and painted by now).
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        EXPECT_TRUE(exercise::ui::Jälkitöitä_jäljellä(w));
    }
    for (int i = 0; i < 200 && exercise::ui::Jälkitöitä_jäljellä(w); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_FALSE(exercise::ui::Jälkitöitä_jäljellä(w));
    // No memory is held ahead for the menu's area: mapping it at the Enter
    // costs less than holding a screen's worth while the learner types.
    startup::Konteksti().Taustatyöt.waitForDone();
    EXPECT_EQ(media::Kuvapohjia_valmiina(), 0);
    luo_käyttäjä();
    kirjaudu();
    const QImage valikko_ennalta = valikko->grab().toImage();
    const auto& k = menu::Valikon_tila().Palkkikuvat;
    const QImage ennalta[] = {k.tausta.hdc(), k.captionbar.hdc(), k.infobar.hdc(), k.palkki.hdc(),
                              k.kieli.hdc()};
    // Decoded afresh, without the work done ahead.
    startup::Konteksti().Taustatyöt.waitForDone();
    media::Nollaa_kuvapalvelu();
    menu::Alusta_palkki();
    const QImage omat[] = {k.tausta.hdc(), k.captionbar.hdc(), k.infobar.hdc(), k.palkki.hdc(),
                           k.kieli.hdc()};
    for (std::size_t i = 0; i < std::size(omat); ++i) {
        EXPECT_FALSE(omat[i].isNull()) << i;
        EXPECT_EQ(ennalta[i], omat[i]) << i;
    }
    // The menu drawn again in memory of its own shows the same.
    media::Nollaa_kuvapohjat();
    valikko->Piirrä_valikkotausta();
    EXPECT_EQ(valikko->grab().toImage(), valikko_ennalta);
}

// The menu's window is made while the login waits, hidden, its surface of
// the screen's size; that window is the menu shown, and it is drawn as a
// menu made on the spot is.
TEST_F(Kavely, TheMenuWindowMadeWhileTheLoginWaitsIsTheOneShownAndDrawnAlike) {
    käynnistä();
    auto& w = kirjautumisikkuna();
    for (int i = 0; i < 200 && exercise::ui::Jälkitöitä_jäljellä(w); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_FALSE(exercise::ui::Jälkitöitä_jäljellä(w));
    const auto valikkoikkunat = [] {
        std::vector<menu::ui::FrmPaavalikko*> v;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* m = dynamic_cast<menu::ui::FrmPaavalikko*>(t)) v.push_back(m);
        return v;
    };
    const auto ennalta = valikkoikkunat();
    ASSERT_EQ(ennalta.size(), 1u);
    menu::ui::FrmPaavalikko* valmis = ennalta.front();
    EXPECT_FALSE(valmis->isVisible());
    EXPECT_EQ(menu::ui::Valikkoikkunoiden_tila().Päävalikon_toteutus.Ikkuna(), nullptr);
    ASSERT_NE(valmis->backingStore(), nullptr);
    EXPECT_EQ(valmis->backingStore()->size(), w.screen()->size());

    luo_käyttäjä();
    kirjaudu();
    if (HasFatalFailure()) return;
    EXPECT_EQ(valikko, valmis);
    EXPECT_EQ(valikkoikkunat().size(), 1u);
    const QImage valmiista = valikko->grab().toImage();

    // Out and in again: no window was made ahead this time.
    kirjaudu_ulos();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(valikkoikkunat().empty());
    kirjaudu();
    if (HasFatalFailure()) return;
    EXPECT_EQ(valikkoikkunat().size(), 1u);
    EXPECT_EQ(valikko->grab().toImage(), valmiista);
}

TEST_F(Kavely, TheWindowManagersCloseOfTheLoginWindowAsksToEndTheProgram) {
    käynnistä();
    auto& w = kirjautumisikkuna();
    viestit.answer(platform::MsgResult::No);
    sulje_ikkunanhallinnasta(w);
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_EQ(viestit.shown[0].text, QStringLiteral("Haluatko varmasti lopettaa?"));
    // Answered no, the login goes on in the same window.
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(users::Kirjautumisikkunan_toteutus().ikkuna(), &w);
}

TEST_F(Kavely, TheWindowManagersCloseOfAnExerciseIsTheBackCommand) {
    käynnistä();
    luo_käyttäjä();
    kirjaudu();
    if (HasFatalFailure()) return;
    QString palaute;
    bool suljettu = false;
    auto harjoituksessa = modaalit.kun<menu::Palkkilomake>([&](menu::Palkkilomake& lomake) {
        auto& w = dynamic_cast<QWidget&>(lomake);
        pelaa_aukot(w, false);
        sulje_ikkunanhallinnasta(w);
        suljettu = true;
        // Closed at once: the final feedback comes without the three seconds' wait.
        aika.advance(3000);
        EXPECT_TRUE(!w.isVisible() || !palaute.isEmpty());
    });
    auto palautteessa = modaalit.kun<exercise::ui::FrmPalaute>([&](auto& p) {
        palaute = p.TXpalaute->document().text();
        Napsauta(p.im_poistu);
    });
    aloita(11, nullptr);
    ASSERT_TRUE(suljettu);
    EXPECT_TRUE(palaute.contains(QStringLiteral("Pisteet"))) << palaute.toStdString();
    // The attempt was ended and stored, and the menu is no longer in an exercise.
    EXPECT_EQ(menu::Valikon_tila().HarjoitusKäynnissä, 0);
    EXPECT_EQ(exercise::Oppilaan_istunto().Oppilaan_tiedot().Suorituskerrat.at(11), 1);
    EXPECT_EQ(tulos_valikossa({11, nullptr, nullptr, false}), 100);
}

// The learner presses Enter on an exercise while the menu still has work of
// its own to do after its paint: the exercise window is drawn and does its
// own work first, a paint of the menu under it lets none of the menu's work
// run, and that work is done once the learner is back in the menu.
TEST_F(Kavely, TheMenusWorkWaitsWhileAnExerciseOpenedOverItStands) {
    käynnistä();
    luo_käyttäjä();
    kirjaudu();
    if (HasFatalFailure()) return;
    int valikon_työ = 0;
    exercise::ui::Piirron_jälkeen(*valikko, "testin_valikkotyo", [&] { ++valikon_työ; });
    // Painted: the work runs from the next turn of the event loop on.
    valikko->repaint();
    ASSERT_EQ(valikon_työ, 0);
    bool avattu = false;
    auto harjoituksessa = modaalit.kun<menu::Palkkilomake>([&](menu::Palkkilomake& lomake) {
        avattu = true;
        auto& w = dynamic_cast<QWidget&>(lomake);
        for (int i = 0; i < 400 && exercise::ui::Jälkitöitä_jäljellä(w); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        EXPECT_FALSE(exercise::ui::Jälkitöitä_jäljellä(w));
        valikko->repaint();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        EXPECT_EQ(valikon_työ, 0);
        EXPECT_TRUE(exercise::ui::Jälkitöitä_jäljellä(*valikko));
        sulje_ikkunanhallinnasta(w);
        aika.advance(3000);
    });
    auto palautteessa = modaalit.kun<exercise::ui::FrmPalaute>(
        [&](exercise::ui::FrmPalaute& p) { Napsauta(p.im_poistu); });
    aloita(13, nullptr);
    ASSERT_TRUE(avattu);
    EXPECT_TRUE(QTest::qWaitFor([&] { return valikon_työ == 1; }, 5000));
    EXPECT_FALSE(exercise::ui::Jälkitöitä_jäljellä(*valikko));
}

TEST_F(Kavely, TheFinalFeedbackStillComesAfterTheDictionaryOpenedInItsWait) {
    käynnistä();
    luo_käyttäjä();
    kirjaudu();
    if (HasFatalFailure()) return;
    QString palaute;
    bool sanakirjassa = false;
    auto harjoituksessa = modaalit.kun<menu::Palkkilomake>([&](menu::Palkkilomake& lomake) {
        auto& w = dynamic_cast<QWidget&>(lomake);
        pelaa_aukot(w, false);
        ASSERT_TRUE(media::Median_tila().Nappikuvat_äänet.Lopetuskello.Enabled());
        aika.advance(1000);
        {
            auto odotus = modaalit.kun<dictionary::ui::FrmSanakirja>([&](auto& s) {
                sanakirjassa = true;
                // The wait does not run out under the dictionary: its timer stands.
                EXPECT_FALSE(media::Median_tila().Nappikuvat_äänet.Lopetuskello.Enabled());
                aika.advance(5000);
                EXPECT_TRUE(palaute.isEmpty());
                QTest::keyClick(s.Englantilainen_teksti, Qt::Key_Escape);
            });
            Paina_palkin_nappia(w, menu::Sanakirja);
        }
        EXPECT_TRUE(sanakirjassa);
        // Three seconds from the dictionary's closing.
        aika.advance(2999);
        EXPECT_TRUE(palaute.isEmpty());
        aika.advance(1);
        EXPECT_FALSE(palaute.isEmpty());
        Paina_palkin_nappia(w, menu::Palaa);
    });
    auto palautteessa = modaalit.kun<exercise::ui::FrmPalaute>([&](auto& p) {
        palaute = p.TXpalaute->document().text();
        Napsauta(p.im_poistu);
    });
    aloita(11, nullptr);
    EXPECT_TRUE(palaute.contains(QStringLiteral("Pisteet"))) << palaute.toStdString();
    EXPECT_EQ(menu::Valikon_tila().HarjoitusKäynnissä, 0);
}

// The user guide opens in the desktop's viewer; without one the learner is told.
class Katselija : public platform::DocumentOpener {
  public:
    explicit Katselija(bool onnistuu) : onnistuu_(onnistuu) { platform::setDocumentOpener(this); }
    ~Katselija() override { platform::setDocumentOpener(nullptr); }
    bool open(const QString& polku) override {
        avatut << polku;
        return onnistuu_;
    }
    QStringList avatut;

  private:
    bool onnistuu_;
};

TEST_F(Kavely, TheUserGuideSaysWhenNothingCanShowIt) {
    käynnistä();
    luo_käyttäjä();
    kirjaudu();
    if (HasFatalFailure()) return;
    {
        Katselija selain(true);
        Paina_palkin_nappia(*valikko, menu::Ohjekirja);
        ASSERT_EQ(selain.avatut.size(), 1);
        EXPECT_TRUE(selain.avatut[0].endsWith(QStringLiteral("opsaro.html")));
        EXPECT_TRUE(viestit.shown.empty());
    }
    Katselija ei_selainta(false);
    Paina_palkin_nappia(*valikko, menu::Ohjekirja);
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_TRUE(viestit.shown[0].text.startsWith(QStringLiteral("Käyttöohjetta ei voitu avata")))
        << viestit.shown[0].text.toStdString();
    EXPECT_TRUE(viestit.shown[0].text.contains(ei_selainta.avatut.value(0)));
}

// A solved gap leaves the text around it as it stood: the number of a gap at
// the start of a quoted sentence stays behind the opening quote.
TEST_F(Kavely, ASolvedGapKeepsTheOpeningQuoteBeforeIt) {
    käynnistä();
    luo_käyttäjä();
    kirjaudu();
    if (HasFatalFailure()) return;
    QString ennen, jälkeen;
    const auto rivi = [](const QString& teksti) {
        for (const QString& r : teksti.split(u'\n'))
            if (r.contains(QStringLiteral("ich heute Abend ins Kino"))) return r;
        return QString();
    };
    auto harjoituksessa = modaalit.kun<menu::Palkkilomake>([&](menu::Palkkilomake& lomake) {
        auto& w = dynamic_cast<gapfill::ui::FrmAukko&>(lomake);
        gapfill::Aukkoharjoitus& m = w.Malli();
        aika.advance(m.Aukkoajastimet.Timer1.Interval());
        ennen = rivi(w.TXa_näkymä().document().text());
        pelaa_aukot(w, false);
        jälkeen = rivi(w.TXa_näkymä().document().text());
        aika.advance(3000);
        Paina_palkin_nappia(w, menu::Palaa);
    });
    auto palautteessa =
        modaalit.kun<exercise::ui::FrmPalaute>([&](auto& p) { Napsauta(p.im_poistu); });
    aloita(10, nullptr);
    ASSERT_TRUE(ennen.startsWith(QStringLiteral("\u201E"))) << ennen.toStdString();
    EXPECT_TRUE(jälkeen.startsWith(QStringLiteral("\u201E"))) << jälkeen.toStdString();
    EXPECT_TRUE(jälkeen.contains(QStringLiteral("Darf ich heute Abend"))) << jälkeen.toStdString();
    // Only the gap changed: the number stands where it stood.
    const int numero = ennen.indexOf(u'(');
    ASSERT_GT(numero, 0);
    EXPECT_EQ(jälkeen.indexOf(u'('), numero) << jälkeen.toStdString();
}

// Without a playback device nothing offers listening. In every kind of
// exercise window the bar's listening button is off and its command plays
// nothing, the window's own listening controls look and act off, and no
// listening is charged.
TEST_F(Kavely, WithoutAPlaybackDeviceNoWindowOffersListening) {
    // The machine has no sound output; the start-up finds that out.
    if (!ääni) GTEST_SKIP() << "the walk with pictures plays on the real sound device";
    ääni->outputs = 0;
    käynnistä();
    luo_käyttäjä();
    kirjaudu();
    if (HasFatalFailure()) return;
    ASSERT_EQ(media::Median_tila().Äänilaitteet.Ei_toistolaitetta, -1);
    const auto kuuntelukerrat = [] {
        int n = 0;
        for (const exercise::KohtaTulos& k : exercise::Nykyinen_ajo().Pisteet.Kohtatulokset)
            n += k.Kuuntelukerrat;
        return n;
    };
    // A pop-up opened by the right button, and none of its lines is listening.
    const auto ilman_kuuntelua = [&] {
        ASSERT_FALSE(valikot.openings.empty());
        for (const QString& rivi : valikot.openings.back().lines)
            EXPECT_FALSE(rivi.trimmed().startsWith(QStringLiteral("Kuuntele")))
                << rivi.toStdString();
    };
    const struct {
        int numero;
        const char* laji;
        std::function<void(QWidget&)> omat; // the window's own listening controls
    } ikkunat[] = {
        {9, "gap-fill",
         [&](QWidget& w) {
             auto& a = dynamic_cast<gapfill::ui::FrmAukko&>(w);
             gapfill::Aukkoharjoitus& m = a.Malli();
             aika.advance(m.Aukkoajastimet.Timer1.Interval());
             // The listening command asks nothing.
             a.ppKuuntelu();
             EXPECT_TRUE(valikot.openings.empty());
             // The right button on the active gap.
             platform::RichTextView& t = a.TXa_näkymä();
             const std::int64_t alku =
                 m.Aukkokentät.at(std::size_t(m.AktiivinenAukko)).Aukon_alku + 1;
             const QPoint p = (t.caretPoint(int(alku)) + QPoint(0, t.lineHeight(int(alku)) / 2)) /
                              platform::kTwipsPerPixel;
             QTest::mouseClick(t.viewport(), Qt::RightButton, Qt::NoModifier, p);
             ilman_kuuntelua();
         }},
        {4, "dictation",
         [&](QWidget& w) {
             auto& s = dynamic_cast<dictation::ui::FrmSanelu&>(w);
             aika.advance(s.TimerFocus.Interval());
             // Every row's headphones are grey and take no click.
             for (int r = 0; r < s.Rivejä(); ++r) {
                 auto* k = dynamic_cast<platform::PictureBox*>(s.Kaiutin(r));
                 ASSERT_NE(k, nullptr);
                 EXPECT_FALSE(k->isEnabled()) << r;
                 const QImage kuva = k->Picture();
                 ASSERT_FALSE(kuva.isNull());
                 int värillisiä = 0;
                 for (int y = 0; y < kuva.height(); ++y)
                     for (int x = 0; x < kuva.width(); ++x) {
                         const QRgb v = kuva.pixel(x, y);
                         värillisiä += qRed(v) != qGreen(v) || qGreen(v) != qBlue(v);
                     }
                 EXPECT_EQ(värillisiä, 0) << r;
             }
             QTest::mouseClick(s.Teksti(0)->viewport(), Qt::RightButton, Qt::NoModifier,
                               QPoint(5, 5));
             ilman_kuuntelua();
         }},
        {3, "crossword",
         [&](QWidget& w) {
             // A click on the clue would say the word.
             QTest::mouseClick(dynamic_cast<crossword::ui::FrmIsoristikko&>(w).LB_vihje,
                               Qt::LeftButton);
         }},
        {6, "placement", nullptr},
        {8, "matching", nullptr},
        {1, "hit game",
         [&](QWidget& w) {
             // Straight to reading: listening is not offered as a way to play.
             EXPECT_FALSE(dynamic_cast<matching::ui::FrmOsuma&>(w).Valitsin()->isVisible());
         }},
    };
    for (const auto& i : ikkunat) {
        SCOPED_TRACE(i.laji);
        bool avattu = false;
        auto harjoituksessa = modaalit.kun<menu::Palkkilomake>([&](menu::Palkkilomake& lomake) {
            avattu = true;
            auto& w = dynamic_cast<QWidget&>(lomake);
            EXPECT_EQ(menu::Valikon_tila().Palkkipainikkeet[menu::Kuuntelu].Tila, -1);
            valikot.openings.clear();
            // The learner presses where the button is drawn all the same.
            auto* palkki = w.findChild<QWidget*>(QStringLiteral("picPalkki"));
            ASSERT_NE(palkki, nullptr);
            const menu::Palkkipainike& b = menu::Valikon_tila().Palkkipainikkeet[menu::Kuuntelu];
            const QPoint p((b.Alku + b.Loppu) / 2,
                           menu::Valikon_tila().Palkin_mitat.Pääpalkin_yläreuna +
                               menu::Valikon_tila().Palkin_mitat.Pääpalkin_korkeus / 2);
            const auto soitot = ääni->events.size();
            QTest::mouseClick(palkki, Qt::LeftButton, Qt::NoModifier, p);
            EXPECT_TRUE(valikot.openings.empty());
            EXPECT_EQ(ääni->events.size(), soitot);
            if (i.omat) i.omat(w);
            EXPECT_EQ(kuuntelukerrat(), 0);
            Paina_palkin_nappia(w, menu::Palaa);
        });
        auto palautteessa =
            modaalit.kun<exercise::ui::FrmPalaute>([&](auto& p) { Napsauta(p.im_poistu); });
        aloita(i.numero, nullptr);
        ASSERT_TRUE(avattu);
        viestit.shown.clear();
    }
}

// The rule viewer of exercise 17 with the program's own media windows: no
// media player and no video widget is made while it only shows its slides
// (the demo has no video; its disc is cancelled), so the first opening does
// not wait for the media framework; play makes the sound's player.
TEST_F(Kavely, TheRuleViewerMakesItsSoundPlayerOnlyWhenItPlays) {
    käynnistä();
    luo_käyttäjä();
    kirjaudu();
    if (HasFatalFailure()) return;
    help::ui::Aseta_sääntömediaikkunat(nullptr, nullptr);
    bool nähty = false;
    auto säännössä = modaalit.kun<help::ui::FrmSaanto>([&](help::ui::FrmSaanto& s) {
        nähty = true;
        auto* ääni = dynamic_cast<help::ui::QtSaantomediaikkuna*>(&s.Ääni());
        auto* video = dynamic_cast<help::ui::QtSaantomediaikkuna*>(&s.Video());
        ASSERT_NE(ääni, nullptr);
        ASSERT_NE(video, nullptr);
        EXPECT_TRUE(s.Pic_DiaShow->isVisible());
        EXPECT_FALSE(ääni->Tiedosto().isEmpty()) << "the demo's rule has a sound track";
        EXPECT_FALSE(ääni->Soitin_tehty());
        EXPECT_FALSE(video->Soitin_tehty());
        EXPECT_TRUE(s.findChildren<QVideoWidget*>().isEmpty());
        Napsauta(s.Lbl_Play);
        EXPECT_TRUE(ääni->Soitin_tehty());
        EXPECT_EQ(ääni->Tila(), QStringLiteral("playing"));
        EXPECT_FALSE(video->Soitin_tehty());
        EXPECT_TRUE(s.findChildren<QVideoWidget*>().isEmpty());
        Napsauta(s.Lbl_Sulje);
        EXPECT_NE(ääni->Tila(), QStringLiteral("playing"));
    });
    auto harjoituksessa = modaalit.kun<menu::Palkkilomake>([&](menu::Palkkilomake& lomake) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return nähty; }, 5000));
        Paina_palkin_nappia(dynamic_cast<QWidget&>(lomake), menu::Palaa);
    });
    auto palautteessa =
        modaalit.kun<exercise::ui::FrmPalaute>([&](auto& p) { Napsauta(p.im_poistu); });
    viestit.answer(platform::MsgResult::Cancel);
    aloita(17, nullptr);
    EXPECT_TRUE(nähty);
}

// The rule viewer opens over its exercise without covering the bar with its
// info line, and stays on the screen.
TEST_F(Kavely, TheRuleViewerLeavesTheBarAndItsInfoLineInSight) {
    käynnistä();
    luo_käyttäjä();
    kirjaudu();
    if (HasFatalFailure()) return;
    QRect palkki;
    QRect sääntö;
    // The viewer opens by itself once the exercise window is on screen.
    auto säännössä = modaalit.kun<help::ui::FrmSaanto>([&](help::ui::FrmSaanto& s) {
        auto* w = gapfill::ui::Aukkoikkuna_auki();
        ASSERT_NE(w, nullptr);
        const QWidget& p = w->Palkkiruutu_palkki();
        palkki = QRect(p.mapToGlobal(QPoint(0, 0)), p.size());
        sääntö = s.frameGeometry();
        kuvaa(QStringLiteral("saanto_harjoituksen_paalla"));
        // The player's pictures, decoded on a worker while the window was
        // built, are those decoded in place.
        const auto laitekuvat = [&s] {
            return std::vector<QImage>{s.Pic_palkki->Picture(), s.Pic_VideoLaite[0]->Picture(),
                                       s.Pic_VideoLaite[1]->Picture(),
                                       s.Pic_VideoLaite[2]->Picture()};
        };
        const std::vector<QImage> ennalta = laitekuvat();
        startup::Konteksti().Taustatyöt.waitForDone();
        media::Nollaa_kuvapalvelu();
        s.HaeVideolaitekuvat();
        const std::vector<QImage> paikalla = laitekuvat();
        for (std::size_t i = 0; i < ennalta.size(); ++i) {
            EXPECT_FALSE(paikalla[i].isNull()) << i;
            EXPECT_EQ(ennalta[i], paikalla[i]) << i;
        }
        // The play button's look on the device follows each change, also
        // after the device's pictures were loaded again.
        const QRect nappi = s.Lbl_Play->geometry();
        const auto näyttää = [&](int kuva) {
            return s.Pic_VideoLaite[2]->Picture().copy(nappi) ==
                   s.Pic_VideoLaite[kuva]->Picture().copy(nappi);
        };
        ASSERT_FALSE(s.Pic_VideoLaite[0]->Picture().copy(nappi) ==
                     s.Pic_VideoLaite[1]->Picture().copy(nappi));
        EXPECT_TRUE(näyttää(0));
        s.VideoNappi(s.Lbl_Play, 1);
        EXPECT_TRUE(näyttää(1));
        s.VideoNappi(s.Lbl_Play, 1);
        EXPECT_TRUE(näyttää(1));
        s.HaeVideolaitekuvat();
        EXPECT_TRUE(näyttää(0));
        s.VideoNappi(s.Lbl_Play, 1);
        EXPECT_TRUE(näyttää(1));
        s.VideoNappi(s.Lbl_Play, 0);
        EXPECT_TRUE(näyttää(0));
        Napsauta(s.Lbl_Sulje);
    });
    auto harjoituksessa = modaalit.kun<menu::Palkkilomake>([&](menu::Palkkilomake& lomake) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !sääntö.isEmpty(); }, 5000));
        Paina_palkin_nappia(dynamic_cast<QWidget&>(lomake), menu::Palaa);
    });
    auto palautteessa =
        modaalit.kun<exercise::ui::FrmPalaute>([&](auto& p) { Napsauta(p.im_poistu); });
    // The disc of the video is asked for and cancelled.
    viestit.answer(platform::MsgResult::Cancel);
    aloita(17, nullptr);
    ASSERT_FALSE(sääntö.isEmpty());
    ASSERT_FALSE(palkki.isEmpty());
    EXPECT_FALSE(sääntö.intersects(palkki))
        << "viewer " << sääntö.y() << ".." << sääntö.bottom() << ", bar from " << palkki.y();
    const QScreen* näyttö = QGuiApplication::primaryScreen();
    ASSERT_NE(näyttö, nullptr);
    EXPECT_TRUE(näyttö->geometry().contains(sääntö));
}

// A sentence typed longer than its answer box stays on the box's one line:
// the box follows the caret sideways, so what the learner types is in sight,
// and Home brings back the start.
TEST_F(Kavely, ALongDictationAnswerStaysOnItsLineInSight) {
    käynnistä();
    luo_käyttäjä();
    kirjaudu();
    if (HasFatalFailure()) return;
    bool avattu = false;
    auto harjoituksessa = modaalit.kun<menu::Palkkilomake>([&](menu::Palkkilomake& lomake) {
        avattu = true;
        auto& s = dynamic_cast<dictation::ui::FrmSanelu&>(lomake);
        aika.advance(s.TimerFocus.Interval());
        platform::RichTextView* t = s.Teksti(0);
        ASSERT_TRUE(t->isEnabled());
        const int tw = platform::kTwipsPerPixel;
        const QRect näkyvä(QPoint(0, 0), t->viewport()->size() * tw);
        const auto näkyvissä = [&](int kohta) {
            const QPoint p = t->caretPoint(kohta);
            return näkyvä.contains(p) && p.y() + t->lineHeight(kohta) <= näkyvä.bottom() + tw;
        };
        // The round's longest sentence and more, as far as the box takes
        // letters: the boxes are as wide as the longest sentence.
        QString lause;
        for (const auto& rivi : s.Malli().Tiedot().Sanelukierros)
            if (rivi.Oikea_teksti.size() > lause.size()) lause = rivi.Oikea_teksti;
        kirjoita_sanelu(*t, lause + QLatin1Char(' ') + lause);
        kuvaa(QStringLiteral("sanelu_pitka_vastaus"));
        const platform::RichDocument& d = t->document();
        ASSERT_GT(d.length(), lause.size());
        // One line, its end where the caret is, in sight.
        EXPECT_EQ(t->lineTop(d.length()), t->lineTop(0));
        EXPECT_EQ(d.selStart(), d.length());
        EXPECT_TRUE(näkyvissä(d.length()))
            << t->caretPoint(d.length()).x() << " of " << näkyvä.width();
        EXPECT_GT(t->scrollLeft(), 0)
            << d.length() << " typed of " << lause.size() << ", caret at "
            << t->caretPoint(d.length()).x() << " of " << näkyvä.width() << " page "
            << d.page().width << " doc " << d.textDocument()->size().width();
        // Home: the start of the answer comes back into sight.
        QTest::keyClick(t, Qt::Key_Home);
        EXPECT_EQ(t->scrollLeft(), 0);
        EXPECT_TRUE(näkyvissä(0));
        Paina_palkin_nappia(dynamic_cast<QWidget&>(lomake), menu::Palaa);
    });
    auto palautteessa =
        modaalit.kun<exercise::ui::FrmPalaute>([&](auto& p) { Napsauta(p.im_poistu); });
    aloita(5, nullptr); // sentence dictation
    ASSERT_TRUE(avattu);
}

// The default learner (both boxes empty) whose record was damaged: the new
// record is theirs by name, the exercise played next is saved, and the next
// login reads it back from the file.
TEST_F(Kavely, TheDefaultLearnersResultsAreSavedAfterTheirRecordWasDamaged) {
    käynnistä();
    auto oletuksena = [&] {
        Napsauta(kirjautumisikkuna().napit[users::Nappi_OK]);
        QCoreApplication::processEvents();
        valikko = menu::ui::Valikkoikkunoiden_tila().Päävalikon_toteutus.Ikkuna();
        ASSERT_NE(valikko, nullptr);
        EXPECT_EQ(exercise::Oppilaan_istunto().Oppilaan_tiedot().Nimi, QStringLiteral("Oletus"));
    };
    oletuksena();
    if (HasFatalFailure()) return;
    const QString data = users::Datatiedoston_polku(2);
    ASSERT_FALSE(data.isEmpty());
    kirjaudu_ulos();
    testing_support::writeFile(data, QByteArray("\x05\x00", 2));
    oletuksena();
    if (HasFatalFailure()) return;
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_TRUE(
        viestit.shown[0].text.startsWith(QStringLiteral("Oppilastiedostosi oli vioittunut")));
    viestit.shown.clear();
    pelaa({11, nullptr, &Kavely::pelaa_aukot, false});
    if (HasFatalFailure()) return;
    const auto tallessa = [&] {
        QFile f(data);
        return f.open(QIODevice::ReadOnly) ? exercise::Lue_oppilastietue(f.readAll())
                                           : exercise::Oppilastietue{};
    };
    EXPECT_EQ(tallessa().Nimi, QStringLiteral("Oletus"));
    ASSERT_GT(tallessa().Suorituskerrat.size(), 11u);
    EXPECT_EQ(tallessa().Suorituskerrat[11], 1);
    kirjaudu_ulos();
    oletuksena();
    EXPECT_EQ(exercise::Oppilaan_istunto().Oppilaan_tiedot().Suorituskerrat.at(11), 1);
    EXPECT_EQ(tulos_valikossa({11, nullptr, nullptr, false}), 100);
    EXPECT_TRUE(viestit.shown.empty());
}

// The learner's session across logins: a wrong answer and a finished
// exercise stay in the learner's record through a change of learner and a
// login again; the learner logged in between sees none of them; and what
// the learner did last before leaving by the menu reaches the file with
// the orderly end.
TEST_F(Kavely, EachLearnersRecordKeepsTheirOwnWorkAcrossLoginsAndTheEnd) {
    const auto virheitä = [](const exercise::Oppilastietue& t) {
        std::int64_t n = 0;
        for (const auto v : t.Aiheiden_virheet)
            n += v;
        for (const auto v : t.Pääaihevirheet)
            n += v;
        return n;
    };
    const auto kerrat = [](const exercise::Oppilastietue& t, std::size_t e) {
        return e < t.Suorituskerrat.size() ? t.Suorituskerrat[e] : 0;
    };
    const Harjoitus aukot{11, nullptr, &Kavely::pelaa_aukot, true};
    käynnistä();
    luo_käyttäjä();
    kirjaudu();
    if (HasFatalFailure()) return;
    const QString data = users::Datatiedoston_polku(2);
    pelaa(aukot);
    if (HasFatalFailure()) return;
    const exercise::Oppilastietue liisan = exercise::Oppilaan_istunto().Oppilaan_tiedot();
    ASSERT_EQ(kerrat(liisan, 11), 1);
    ASSERT_GT(virheitä(liisan), 0);
    const double liisan_tulos = tulos_valikossa(aukot);
    ASSERT_GT(liisan_tulos, 0);

    // Another learner on the same desktop: the default learner.
    kirjaudu_ulos();
    Napsauta(kirjautumisikkuna().napit[users::Nappi_OK]);
    QCoreApplication::processEvents();
    valikko = menu::ui::Valikkoikkunoiden_tila().Päävalikon_toteutus.Ikkuna();
    ASSERT_NE(valikko, nullptr);
    const exercise::Oppilastietue& toisen = exercise::Oppilaan_istunto().Oppilaan_tiedot();
    EXPECT_EQ(toisen.Nimi, QStringLiteral("Oletus"));
    EXPECT_EQ(kerrat(toisen, 11), 0);
    EXPECT_EQ(virheitä(toisen), 0);
    EXPECT_EQ(tulos_valikossa(aukot), 0);
    viestit.shown.clear();

    // Back as the first learner: the record read from the file holds it all.
    kirjaudu_ulos();
    kirjaudu();
    if (HasFatalFailure()) return;
    const exercise::Oppilastietue& taas = exercise::Oppilaan_istunto().Oppilaan_tiedot();
    EXPECT_EQ(kerrat(taas, 11), 1);
    EXPECT_EQ(virheitä(taas), virheitä(liisan));
    EXPECT_EQ(taas.Aiheiden_vastaukset, liisan.Aiheiden_vastaukset);
    EXPECT_EQ(tulos_valikossa(aukot), liisan_tulos);

    // Seven minutes more in the menu: only the end's save counts them into
    // the learner's time of use.
    const auto tallessa = [&] {
        QFile f(data);
        return f.open(QIODevice::ReadOnly) ? exercise::Lue_oppilastietue(f.readAll())
                                           : exercise::Oppilastietue{};
    };
    const auto minuutit = [](const exercise::Oppilastietue& t) {
        return (t.Käyttöpäivät * 24 + t.Käyttötunnit) * 60 + t.Käyttöminuutit;
    };
    const int ennen = minuutit(tallessa());
    aika.pass(7 * 60000);
    lopeta();
    const exercise::Oppilastietue lopussa = tallessa();
    EXPECT_EQ(lopussa.Nimi, kNimi);
    EXPECT_GE(minuutit(lopussa), ennen + 7);
    EXPECT_EQ(kerrat(lopussa, 11), 1);
    EXPECT_EQ(virheitä(lopussa), virheitä(liisan));
}

// One learner on two desktops: while another copy of the program has the
// learner's record open, the login warns what saving from both would do. A
// mark that copy left behind by a crash or on a machine long gone does not.
TEST_F(Kavely, ALearnerLoggedInElsewhereIsWarnedAtLogin) {
    käynnistä();
    luo_käyttäjä();
    kirjaudu();
    if (HasFatalFailure()) return;
    const QString lukko = exercise::Lukkotiedosto(users::Datatiedoston_polku(2));
    ASSERT_TRUE(QFile::exists(lukko));
    kirjaudu_ulos();
    // Logged out, the record is no longer open here.
    EXPECT_FALSE(QFile::exists(lukko));

    const QDateTime nyt = platform::clock().now();
    struct Tapaus {
        const char* mitä;
        exercise::Oppilaslukko_t toinen;
        bool varoitus;
    } tapaukset[] = {
        {"another desktop now", {QStringLiteral("luokka-12"), 4242, nyt.addSecs(-60)}, true},
        {"another desktop, long gone",
         {QStringLiteral("luokka-12"), 4242, nyt.addSecs(-3 * 3600)},
         false},
        {"a crashed copy of this desktop",
         {QSysInfo::machineHostName(), 999999999, nyt.addSecs(-60)},
         false},
        // Desktops cloned from one image share the host name.
        {"a desktop cloned from this one's image",
         [&] {
             exercise::Oppilaslukko_t l = exercise::Oma_lukko();
             l.Prosessi = 999999999;
             l.Aika = nyt.addSecs(-60);
             l.Käynnistys = QStringLiteral("0badc0de-0000-4000-8000-000000000001");
             return l;
         }(),
         true},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.mitä);
        testing_support::writeFile(lukko, exercise::Kirjoita_lukko(t.toinen));
        viestit.shown.clear();
        auto& w = kirjautumisikkuna();
        kirjoita(w.txtNimi, kNimi);
        kirjoita(w.txtSalasana, kSalasana);
        Napsauta(w.napit[users::Nappi_OK]);
        QCoreApplication::processEvents();
        valikko = menu::ui::Valikkoikkunoiden_tila().Päävalikon_toteutus.Ikkuna();
        ASSERT_NE(valikko, nullptr);
        if (t.varoitus) {
            ASSERT_EQ(viestit.shown.size(), 1u);
            EXPECT_EQ(viestit.shown[0].title, QStringLiteral("Tunnus on käytössä muualla"));
            EXPECT_TRUE(viestit.shown[0].text.contains(QStringLiteral("kone ") + t.toinen.Kone))
                << viestit.shown[0].text.toStdString();
            EXPECT_TRUE(viestit.shown[0].text.contains(
                QStringLiteral("kummassakin tehdyt tulokset tallentuvat")));
        } else {
            EXPECT_TRUE(viestit.shown.empty());
        }
        // Whatever was there, the mark is this copy's now.
        QFile f(lukko);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const auto oma = exercise::Lue_lukko(f.readAll());
        ASSERT_TRUE(oma.has_value());
        EXPECT_EQ(oma->Prosessi, QCoreApplication::applicationPid());
        kirjaudu_ulos();
    }

    // A folder at the mark's place would silence the warning: the learner is
    // told that the check could not be made, and the log says where.
    ASSERT_TRUE(QDir().mkpath(lukko));
    viestit.shown.clear();
    auto& w = kirjautumisikkuna();
    kirjoita(w.txtNimi, kNimi);
    kirjoita(w.txtSalasana, kSalasana);
    Napsauta(w.napit[users::Nappi_OK]);
    QCoreApplication::processEvents();
    valikko = menu::ui::Valikkoikkunoiden_tila().Päävalikon_toteutus.Ikkuna();
    ASSERT_NE(valikko, nullptr);
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_EQ(viestit.shown[0].title, QStringLiteral("Tunnuksen käyttöä ei voitu tarkistaa"));
    EXPECT_TRUE(viestit.shown[0].text.contains(lukko)) << viestit.shown[0].text.toStdString();
    kirjaudu_ulos();
    EXPECT_TRUE(QFileInfo(lukko).isDir());
}

// Counts the wait windows that went to the screen and off it again without
// having been drawn in between.
class Odotusikkunat : public QObject {
  public:
    int näytetty = 0;
    int piirtämättä_pois = 0;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!dynamic_cast<startup::FrmOdotusProgress*>(o)) return false;
        if (e->type() == QEvent::Show) {
            ++näytetty;
            piirtämättä_.insert(o);
        } else if (e->type() == QEvent::Paint) {
            piirtämättä_.remove(o);
        } else if (e->type() == QEvent::Hide && piirtämättä_.remove(o)) {
            ++piirtämättä_pois;
        }
        return false;
    }

  private:
    QSet<QObject*> piirtämättä_;
};

// The hand-over to the menu and the openings of the exercises of every kind
// run to their end without yielding to the window system: their wait window
// could never be drawn, and none goes to the screen and off again undrawn.
TEST_F(Kavely, NoWaitWindowFlashesUndrawnOnTheWayToTheMenuOrAnExercise) {
    käynnistä();
    luo_käyttäjä();
    Odotusikkunat odotus;
    qApp->installEventFilter(&odotus);
    kirjaudu();
    if (HasFatalFailure()) return;
    int avattu = 0;
    auto harjoituksessa = modaalit.kun<menu::Palkkilomake>([&](menu::Palkkilomake& lomake) {
        ++avattu;
        Paina_palkin_nappia(dynamic_cast<QWidget&>(lomake), menu::Palaa);
    });
    auto palautteessa =
        modaalit.kun<exercise::ui::FrmPalaute>([&](auto& p) { Napsauta(p.im_poistu); });
    viestit.answer(platform::MsgResult::Cancel);
    for (const int numero : {13, 3, 21, 6, 8, 2}) {
        SCOPED_TRACE(numero);
        aloita(numero, nullptr);
        if (HasFatalFailure()) return;
    }
    qApp->removeEventFilter(&odotus);
    EXPECT_EQ(avattu, 6);
    EXPECT_EQ(odotus.piirtämättä_pois, 0);
    EXPECT_EQ(odotus.näytetty, 0);
}

} // namespace
} // namespace kokonaisuus
