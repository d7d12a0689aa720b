// The end of an exercise on the demo course: 3 s after the last item the
// final feedback opens over the exercise window with the score, the
// comparison, an encouragement and one line per topic, with working links.
#include "common/demo_installation.h"
#include "common/fake_contracts.h"
#include "common/fake_sound.h"
#include "common/modaaliajuri.h"
#include "common/nayttokoko.h"
#include "common/testing.h"
#include "exercise/aiheluettelo.h"
#include "exercise/aihepalaute.h"
#include "exercise/harjoitustila.h"
#include "exercise/lopeta_harjoitus.h"
#include "exercise/loppupalaute.h"
#include "exercise/modaalisuus.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/oppilasistunto.h"
#include "exercise/oppilastiedot.h"
#include "exercise/palautetekstit.h"
#include "exercise/pisteytys.h"
#include "exercise/ui/frmpalaute.h"
#include "exercise/ui/ikkunatila.h"
#include "exercise/ui/loppupalaute_ikkuna.h"
#include "exercise/ui/modaalinen.h"
#include "help/ui/tekstin_sovitus.h"
#include "media/aani.h"
#include "media/ajastimet.h"
#include "media/ikkunan_kehys.h"
#include "media/mediatila.h"
#include "media/muistikuva.h"
#include "media/ui/kuvapalvelu.h"
#include "ohjelma/kaynnistys.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/richtext_view.h"
#include "platform/single_instance.h"
#include "platform/twips.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/kirjakomento.h"
#include "startup/konteksti.h"
#include "startup/liitannat.h"
#include "startup/lopetus.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

using namespace exercise;
using namespace exercise::ui;

namespace {

class Palkki : public Modaalipalkki {
  public:
    void Tyhjä() override { kutsut << "Tyhjä"; }
    void Harjoitus() override { kutsut << "Harjoitus"; }
    void Päävalikko() override { kutsut << "Päävalikko"; }
    void Piirrä() override { kutsut << "Piirrä"; }
    bool Harjoitus_käynnissä() const override { return true; }
    QStringList kutsut;
};

class Lomake : public Etuikkuna {
  public:
    QWidget* Anna_palkkilomake() override { return &ikkuna; }
    QWidget ikkuna;
};

class Asteikko : public Tulosnäyttö {
  public:
    std::int32_t Tuloksen_näyttötapa() const override { return 10; }
    std::vector<Arvosana> Arvosana_asteikko() const override {
        return {{49, "5"}, {59, "6"}, {69, "7"}, {79, "8"}, {89, "9"}, {100, "10"}};
    }
};

class Kirja : public startup::Kirjakomennot {
  public:
    void Lähetä_kirjakomento(std::int32_t k, const QString& a) override {
        lähetetyt.push_back({k, a});
    }
    std::vector<std::pair<int, QString>> lähetetyt;
};

// The login is not part of these tests: showing it does nothing.
class Hiljainen_kirjautuminen : public startup::Kirjautumisikkuna_t {
  public:
    void Lataa() override {}
    void Näytä() override {}
    void Pura() override {}
    QString Nimi() const override { return {}; }
    QString Salasana() const override { return {}; }
};

struct Linkki {
    QString teksti;
    int laji;
    QString data;
    bool operator==(const Linkki&) const = default;
};

std::vector<Linkki> linkit(platform::RichDocument& d) {
    std::vector<Linkki> l;
    for (int id : d.fieldIds())
        l.push_back({d.fieldText(id), d.fieldKind(id), d.fieldData(id)});
    return l;
}

class Harjoituksen_loppu : public ::testing::Test {
  protected:
    void SetUp() override {
        polku = dir.path() + u'/';
        testing_support::installDemoCopy(polku);
        startup::Main();
        for (const auto& v : viestit.shown)
            ADD_FAILURE() << v.text.toStdString();

        kehys = std::make_unique<testing_support::DemoFrame>(
            polku + QStringLiteral("Kuvat/perus - harmaa.PPZ"));
        media::Median_tila().Kehyskuvien_liitäntä.Asenna(kehys.get());
        Harjoitusten_tila().Modaalipalkin_liitäntä.Asenna(&palkki);
        Harjoitusikkunoiden_tila().Etuikkunan_liitäntä.Asenna(&lomake);
        exercise::Harjoitusten_tila().Tulosnäytön_liitäntä.Asenna(&asteikko);
        startup::Konteksti().Kirjakomentojen_liitäntä.Asenna(&kirja);
        Asenna_loppupalaute();
        media::Alusta_nappikuvat_äänet();
        // The media window's commands, as the sound-device probe at login sets them.
        media::Alusta_MCIkomennot();
        nappi = new QPushButton(&lomake.ikkuna);

        auto& t = Oppilaan_istunto().Oppilaan_tiedot();
        t.Nimi = QStringLiteral("Leena");
        t.Parhaat_tulokset.assign(10, 0);
        t.Suorituskerrat.assign(10, 0);
        t.Parhaat_tulokset[5] = 60;
        t.Suorituskerrat[5] = 2;
        auto& h = exercise::Nykyinen_ajo().Nykyinen_harjoitus;
        h.Harjoituksen_numero = 5;
        h.Harjoituksen_tyyppi = 4;
        h.Harjoituksen_pääaihe = 2;
        // Two items of the perfect tense, two of the two-way prepositions.
        exercise::Nykyinen_ajo().Pisteet.Alusta_pisteet(4, {QString(), "2.2", "2.2", "3.3", "3.3"});
        exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(1, Vastaus_oikein, -1, 100);
        exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(2, Vastaus_oikein, -1, 100);
        exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(3, Vastaus_oikein, -1, 100);
        exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(4, Vastaus_väärin, -1, 100);
    }
    void TearDown() override {
        media::Alusta_nappikuvat_äänet();
        startup::Konteksti().Kirjakomentojen_liitäntä.Asenna(nullptr);
        exercise::Harjoitusten_tila().Tulosnäytön_liitäntä.Asenna(nullptr);
        Harjoitusikkunoiden_tila().Etuikkunan_liitäntä.Asenna(nullptr);
        Harjoitusten_tila().Modaalipalkin_liitäntä.Asenna(nullptr);
        media::Median_tila().Kehyskuvien_liitäntä.Asenna(nullptr);
        platform::releaseSingleInstance();
        platform::setProgramFolder(QString());
    }
    QString otsikko(const char* koodi) {
        const QString k = QString::fromLatin1(koodi);
        return Aiheen_otsikko(Hae_aiheen_numero(k));
    }

    QTemporaryDir dir;
    QString polku;
    testing_support::FakeMessages viestit;
    testing_support::VirtualTime aika;
    testing_support::FakeSoundDevice ääni;
    std::unique_ptr<testing_support::DemoFrame> kehys;
    Palkki palkki;
    Lomake lomake;
    Asteikko asteikko;
    // Shows nothing: the test looks into the window and closes it.
    testing_support::FakeModalDriver ajuri;
    Kirja kirja;
    Hiljainen_kirjautuminen kirjautuminen;
    testing_support::Installed<startup::Kirjautumisikkuna_t> kirjautuminen_asennettu{
        startup::Konteksti().Kirjautumisikkuna, kirjautuminen};
    QPushButton* nappi = nullptr;
};

TEST_F(Harjoituksen_loppu, FeedbackOpensThreeSecondsAfterTheLastItem) {
    QString teksti;
    std::vector<Linkki> l;
    ajuri.onShow = [&](QWidget& näytettävä) {
        auto& w = static_cast<FrmPalaute&>(näytettävä);
        EXPECT_EQ(Harjoitusten_tila().Modaalinäyttö_auki, -1);
        EXPECT_FALSE(nappi->isEnabled()); // the exercise window is locked
        EXPECT_EQ(w.windowTitle(), "Loppupalaute");
        EXPECT_FALSE(w.TXpalaute->isHidden());
        EXPECT_TRUE(w.TXohje->isHidden());
        teksti = w.TXpalaute->document().text();
        l = linkit(w.TXpalaute->document());
        EXPECT_FALSE(w.IM_TAUSTA->Picture().isNull()); // a background of the feedback package
        const QByteArray kansio = qgetenv("OPSARO_KUVAKAAPPAUS");
        if (!kansio.isEmpty()) {
            w.show();
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
            w.grab().save(QString::fromLocal8Bit(kansio) + QStringLiteral("/loppupalaute.png"));
        }
        // The links: the spoken encouragement and the topic in the textbook.
        ASSERT_EQ(l.size(), 3u);
        w.Linkki_napsautettu(l[0].laji, l[0].data);
        w.Linkki_napsautettu(l[1].laji, l[1].data + QStringLiteral(" muuta"));
        w.close();
    };
    media::Median_tila().Nappikuvat_äänet.Lopetuskello.setEnabled(true);
    aika.advance(2999);
    EXPECT_EQ(ajuri.count(), 0);
    aika.advance(1);
    ASSERT_EQ(ajuri.count(), 1);

    // 75 points (the fourth item was never right), grade 8, better than the best 60.
    EXPECT_TRUE(teksti.startsWith(
        "Hyvä Leena, teit harjoituksen 3. kerran ja onnistuit parantamaan tulostasi tässä "
        "harjoituksessa!\n\nArvosana: 8  Pisteet: 75\n\n"))
        << teksti.toStdString();
    const auto kannustus = std::find_if(
        Harjoitusten_tila().Palautetekstit.begin(), Harjoitusten_tila().Palautetekstit.end(),
        [&](const Palauteteksti& p) { return p.Otsikko == l[0].teksti; });
    ASSERT_NE(kannustus, Harjoitusten_tila().Palautetekstit.end());
    EXPECT_TRUE(kannustus->Alaraja <= 75 && 75 <= kannustus->Yläraja);
    EXPECT_NE(kannustus->Kannustusääni, 0);
    EXPECT_TRUE(teksti.contains(kannustus->Otsikko + u'\n' + kannustus->Kannustus +
                                "\n\nOsaamisesi syntaroasioittain:\n\n" + otsikko("2.2") + u'\n'));
    // Equal answers: the first topic, then the weaker one; the markers are gone.
    EXPECT_EQ(teksti.count(u'§'), 2);
    EXPECT_LT(teksti.indexOf(otsikko("2.2")), teksti.indexOf(otsikko("3.3")));
    EXPECT_FALSE(teksti.contains("%%%"));
    EXPECT_EQ(l[0], (Linkki{kannustus->Otsikko, 2, QString::number(kannustus->Kannustusääni)}));
    EXPECT_EQ(l[1], (Linkki{otsikko("2.2"), 1, "2.2"}));
    EXPECT_EQ(l[2], (Linkki{otsikko("3.3"), 1, "3.3"}));

    // The spoken encouragement plays from a feedback sound file on the next
    // step of the play list; the topic went to the textbook.
    aika.advance(200);
    bool avattu = false, soitettu = false;
    for (const auto& e : ääni.events) {
        if (e.what == "open") avattu = e.file.contains("_pal");
        if (e.what == "play" && avattu) soitettu = true;
    }
    EXPECT_TRUE(soitettu);
    EXPECT_EQ(kirja.lähetetyt, (std::vector<std::pair<int, QString>>{{6, "2.2"}}));

    // Everything is back, and the feedback is not shown again on leaving.
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Loppupalaute_näytetty, -1);
    EXPECT_EQ(Harjoitusten_tila().Modaalinäyttö_auki, 0);
    EXPECT_TRUE(nappi->isEnabled());
    EXPECT_EQ(palkki.kutsut, QStringList({"Tyhjä", "Piirrä", "Harjoitus", "Piirrä"}));
    EXPECT_EQ(Avoin_palauteikkuna(), nullptr);
    exercise::Lopeta_harjoitus(exercise::Nykyinen_ajo());
    EXPECT_EQ(ajuri.count(), 1);
    EXPECT_EQ(Oppilaan_istunto().Oppilaan_tiedot().Suorituskerrat[5], 3);
    EXPECT_EQ(Oppilaan_istunto().Oppilaan_tiedot().Parhaat_tulokset[5], 75);
}

TEST_F(Harjoituksen_loppu, LeavingBeforeTheTimerShowsTheFeedbackFirst) {
    int kerrat_näytettäessä = -1;
    ajuri.onShow = [&](QWidget& näytettävä) {
        auto& w = static_cast<FrmPalaute&>(näytettävä);
        kerrat_näytettäessä = Oppilaan_istunto().Oppilaan_tiedot().Suorituskerrat[5];
        w.close();
    };
    media::Median_tila().Nappikuvat_äänet.Lopetuskello.setEnabled(true);
    aika.advance(1000);
    exercise::Lopeta_harjoitus(exercise::Nykyinen_ajo());
    EXPECT_EQ(ajuri.count(), 1);
    EXPECT_EQ(kerrat_näytettäessä, 2); // compared with the earlier attempts
    EXPECT_FALSE(media::Median_tila().Nappikuvat_äänet.Lopetuskello.Enabled());
    aika.advance(5000);
    EXPECT_EQ(ajuri.count(), 1);
}

// Left after the first of four items of one topic: beside 25 points the
// topic's comment is one of the demo's comments for 21 to 40 % right, not
// the praise of a topic whose every answer was right.
TEST_F(Harjoituksen_loppu, TheCommentOfATopicLeftHalfDoneFitsItsScore) {
    exercise::Nykyinen_ajo().Pisteet.Alusta_pisteet(4, {QString(), "2.2", "2.2", "2.2", "2.2"});
    exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(1, Vastaus_oikein, -1, 100);
    QString teksti;
    ajuri.onShow = [&](QWidget& näytettävä) {
        auto& w = static_cast<FrmPalaute&>(näytettävä);
        teksti = w.TXpalaute->document().text();
        w.close();
    };
    exercise::Lopeta_harjoitus(exercise::Nykyinen_ajo());
    ASSERT_EQ(ajuri.count(), 1);
    EXPECT_TRUE(teksti.contains("Pisteet: 25")) << teksti.toStdString();
    QStringList kommentit;
    for (const QString& rivi : Harjoitusten_tila().Aihekommentit)
        if (rivi.startsWith(u'2')) kommentit << rivi.mid(1);
    ASSERT_FALSE(kommentit.isEmpty());
    const QString rivit = teksti.section(otsikko("2.2"), 1);
    EXPECT_TRUE(std::any_of(kommentit.begin(), kommentit.end(), [&](const QString& k) {
        return rivit.contains(k);
    })) << teksti.toStdString();
}

TEST_F(Harjoituksen_loppu, NothingWhileAnotherModalScreenIsOpen) {
    Harjoitusten_tila().Modaalinäyttö_auki = -1;
    Näytä_loppupalaute(-1);
    EXPECT_EQ(ajuri.count(), 0);
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Loppupalaute_näytetty, 0);
    EXPECT_TRUE(palkki.kutsut.isEmpty());
    Harjoitusten_tila().Modaalinäyttö_auki = 0;
    Näytä_loppupalaute(-1);
    Näytä_loppupalaute(-1);
    EXPECT_EQ(ajuri.count(), 1);
}

TEST_F(Harjoituksen_loppu, ExitButtonClosesOnlyWhenReleasedOverIt) {
    bool suljettu_ulkona = true;
    ajuri.onShow = [&](QWidget& näytettävä) {
        auto& w = static_cast<FrmPalaute&>(näytettävä);
        QPointer<FrmPalaute> p(&w);
        w.show();
        const QPoint keski = w.im_poistu->rect().center();
        QMouseEvent painallus(QEvent::MouseButtonPress, keski, w.im_poistu->mapToGlobal(keski),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.im_poistu, &painallus);
        const QPoint ulkona(w.im_poistu->width() + 5, keski.y());
        QMouseEvent irti(QEvent::MouseButtonRelease, ulkona, w.im_poistu->mapToGlobal(ulkona),
                         Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.im_poistu, &irti);
        suljettu_ulkona = !p || !p->isVisible();
        // Keys are cancelled: the text stays as it is.
        const QString ennen = w.TXpalaute->document().text();
        w.TXpalaute->setFocus();
        for (int k : {Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_A}) {
            QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, k == Qt::Key_A ? "a" : "");
            QCoreApplication::sendEvent(w.TXpalaute, &e);
        }
        EXPECT_EQ(w.TXpalaute->document().text(), ennen);
        QCoreApplication::sendEvent(w.im_poistu, &painallus);
        QMouseEvent irti_päällä(QEvent::MouseButtonRelease, keski, w.im_poistu->mapToGlobal(keski),
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.im_poistu, &irti_päällä);
        EXPECT_TRUE(!p || !p->isVisible());
    };
    Näytä_loppupalaute(-1);
    EXPECT_FALSE(suljettu_ulkona);
}

TEST_F(Harjoituksen_loppu, LinkDataIsCleanedBeforeUse) {
    FrmPalaute w;
    const struct {
        int laji;
        QString data;
        std::vector<std::pair<int, QString>> lähetetty;
    } tapaukset[] = {
        {1, "3.3 Vaihtoprepositiot", {{6, "3.3"}}},
        {1, QString("2.1") + QChar(0), {{6, "2.1"}}},
        {1, "   ", {}},
        {2, "0", {}},
        {7, "2.1", {}},
    };
    for (const auto& t : tapaukset) {
        kirja.lähetetyt.clear();
        w.Linkki_napsautettu(t.laji, t.data);
        EXPECT_EQ(kirja.lähetetyt, t.lähetetty) << t.data.toStdString();
    }
    // A sound link of 0 stops what plays and plays nothing.
    ääni.events.clear();
    w.Linkki_napsautettu(2, "0");
    for (const auto& e : ääni.events)
        EXPECT_NE(e.what, "play");
    EXPECT_TRUE(w.Palauteääni == 7 || w.Palauteääni == 8);
}

// A wheel turned over a widget, as the toolkit delivers it.
void rulla(QWidget& w, int askel) {
    const QPointF p(w.width() / 2.0, w.height() / 2.0);
    QWheelEvent e(p, w.mapToGlobal(p), QPoint(), QPoint(0, askel), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&w, &e);
}

void näppäin(QWidget& w, int avain, Qt::KeyboardModifiers muuntimet = Qt::NoModifier) {
    QKeyEvent e(QEvent::KeyPress, avain, muuntimet);
    QCoreApplication::sendEvent(&w, &e);
}

// A feedback whose text does not fit its box even at the smallest size it
// is fitted to can be read to its last line: it has a scroll bar, and the
// wheel and the scrolling keys move it; the text stays as it is. A text
// that fits stays at its top whatever the learner turns.
TEST_F(Harjoituksen_loppu, EveryLineOfAFeedbackTooLongForItsBoxCanBeScrolledTo) {
    testing_support::Pyydetty_näyttö();
    for (const bool pitkä : {false, true}) {
        SCOPED_TRACE(pitkä ? "too long" : "fits");
        if (pitkä) {
            QStringList sanat;
            for (int i = 0; i < 2000; ++i)
                sanat << QStringLiteral("harjoittelu");
            for (Palauteteksti& p : Harjoitusten_tila().Palautetekstit)
                p.Kannustus = sanat.join(u' ');
        }
        exercise::Nykyinen_ajo().Pisteet.Loppupalaute_näytetty = 0;
        bool katsottu = false;
        ajuri.onShow = [&](QWidget& näytettävä) {
            auto& w = static_cast<FrmPalaute&>(näytettävä);
            w.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
            platform::RichTextView& t = *w.TXpalaute;
            const QString teksti = t.document().text();
            EXPECT_EQ(t.scrollTop(), 0);
            EXPECT_EQ(t.verticalScrollBar()->isVisible(), pitkä);
            const int viimeinen = int(teksti.size()) - 1;
            const auto viimeinen_näkyy = [&] {
                return t.lineTop(viimeinen) >= 0 &&
                       t.lineTop(viimeinen) + t.lineHeight(viimeinen) <=
                           platform::pixelsToTwips(t.viewport()->height());
            };
            EXPECT_NE(viimeinen_näkyy(), pitkä);
            // Lines wrap beside the bar: none runs past the visible width.
            EXPECT_LE(t.document().page().width, platform::pixelsToTwips(t.viewport()->width()));
            rulla(*t.viewport(), -120);
            EXPECT_EQ(t.scrollTop() > 0, pitkä);
            näppäin(t, Qt::Key_End, Qt::ControlModifier);
            EXPECT_TRUE(viimeinen_näkyy());
            const int lopussa = t.scrollTop();
            näppäin(t, Qt::Key_PageUp);
            EXPECT_EQ(t.scrollTop() < lopussa, pitkä);
            näppäin(t, Qt::Key_Home, Qt::ControlModifier);
            EXPECT_EQ(t.scrollTop(), 0);
            EXPECT_GE(t.lineTop(0), 0); // the first line whole
            näppäin(t, Qt::Key_PageDown);
            näppäin(t, Qt::Key_Down);
            EXPECT_EQ(t.scrollTop() > 0, pitkä);
            EXPECT_EQ(t.document().text(), teksti);
            katsottu = true;
            w.close();
        };
        Näytä_loppupalaute(-1);
        EXPECT_TRUE(katsottu);
    }
}

// A feedback without topics (the hit game's) ends with blank lines after
// its encouragement. A text fitted to its box at a size above the smallest
// shows whole, with no scroll bar: the blank lines need no scrolling to, and
// a bar would narrow the text and push its last line out of sight. Only a
// text at the smallest size may scroll. Encouragements of many lengths, so
// that some end just above the bottom of the box on any screen, up to one
// that does not fit at the smallest size.
TEST_F(Harjoituksen_loppu, BlankLinesAfterAFittedFeedbackBringNoScrollBar) {
    testing_support::Pyydetty_näyttö();
    // Items that count under no topic.
    exercise::Nykyinen_ajo().Pisteet.Alusta_pisteet(2, {});
    exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(1, Vastaus_oikein, -1, 100);
    exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(2, Vastaus_oikein, -1, 100);
    int pienimmällä = 0;
    for (int sanoja = 4; sanoja <= 1500; sanoja += std::max(4, sanoja / 8)) {
        SCOPED_TRACE(sanoja);
        QStringList sanat;
        for (int i = 0; i < sanoja; ++i)
            sanat << QStringLiteral("harjoittelu");
        for (Palauteteksti& p : Harjoitusten_tila().Palautetekstit)
            p.Kannustus = sanat.join(u' ');
        exercise::Nykyinen_ajo().Pisteet.Loppupalaute_näytetty = 0;
        bool katsottu = false;
        ajuri.onShow = [&](QWidget& näytettävä) {
            auto& w = static_cast<FrmPalaute&>(näytettävä);
            w.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
            platform::RichTextView& t = *w.TXpalaute;
            const QString teksti = t.document().text();
            ASSERT_TRUE(teksti.endsWith(QStringLiteral("harjoittelu\n\n")));
            const int viimeinen = int(teksti.size()) - 3;
            t.document().select(viimeinen, 1);
            const double koko = t.document().fontSize();
            t.document().setSelLength(0);
            const bool palkki = t.verticalScrollBar()->isVisible();
            if (koko > help::Pienin_fonttikoko) {
                EXPECT_FALSE(palkki) << koko;
                EXPECT_LE(t.lineTop(viimeinen) + t.lineHeight(viimeinen),
                          platform::pixelsToTwips(t.viewport()->height()))
                    << koko;
            } else {
                ++pienimmällä;
            }
            katsottu = true;
            w.close();
        };
        Näytä_loppupalaute(-1);
        EXPECT_TRUE(katsottu);
    }
    // The longest encouragements reach the smallest size.
    EXPECT_GT(pienimmällä, 0);
}

// The same on every screen size the program supports, the window a share
// of the screen.
TEST(Loppupalautteen_naytot, EveryLineOfTheFeedbackCanBeReadOnEveryScreenSize) {
    const std::vector<QSize> koot(std::begin(testing_support::Tuetut_näytöt),
                                  std::end(testing_support::Tuetut_näytöt));
    for (const auto& tulos : testing_support::Aja_näytöillä(
             {QStringLiteral(
                  "Harjoituksen_loppu.EveryLineOfAFeedbackTooLongForItsBoxCanBeScrolledTo"),
              QStringLiteral("Harjoituksen_loppu.BlankLinesAfterAFittedFeedbackBringNoScrollBar")},
             koot))
        EXPECT_TRUE(tulos);
}

} // namespace
