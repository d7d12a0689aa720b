// The crossword's help screen on the demo course's template and pictures: a
// word with its sound, translation, alternative, clue and topics.
#include "common/demo_installation.h"
#include "common/fake_contracts.h"
#include "common/modaaliajuri.h"
#include "common/naytolla.h"
#include "common/testing.h"
#include "exercise/aiheluettelo.h"
#include "exercise/harjoitustila.h"
#include "exercise/modaalisuus.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/ui/apunaytot.h"
#include "exercise/ui/ikkunatila.h"
#include "exercise/ui/modaalinen.h"
#include "help/apunaytto.h"
#include "help/ui/frmapu.h"
#include "media/ikkunan_kehys.h"
#include "media/mediatila.h"
#include "media/muistikuva.h"
#include "media/ui/kuvapalvelu.h"
#include "platform/kuvakontrollit.h"
#include "platform/richtext_view.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"
#include "startup/ohjelmatila.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

using namespace exercise::ui;

namespace {

class Palkki : public exercise::Modaalipalkki {
  public:
    void Tyhjä() override {}
    void Harjoitus() override {}
    void Päävalikko() override {}
    void Piirrä() override {}
    bool Harjoitus_käynnissä() const override { return true; }
};

class Lomake : public Etuikkuna {
  public:
    // The widget is a member, so the pointer is valid only while this object lives and the caller
    // must not delete it.
    QWidget* Anna_palkkilomake() override { return &ikkuna; }
    QWidget ikkuna;
};

} // namespace

TEST(Demoapu, CrosswordHelpShowsTheWordWithItsSoundAndClue) {
    const QString asennus = QStringLiteral(OPSARO_INSTALL_DIR "/");
    startup::Konteksti().Ohjelma_asetukset.Data = asennus + QStringLiteral("Data/");
    startup::Konteksti().Paketit.PalPin_paketti = asennus + QStringLiteral("Kuvat/PalPin.QVZ");
    startup::Konteksti().Paketit.Harjoituskuvapaketti = asennus + QStringLiteral("Kuvat/PW.QVZ");
    // Code 1.1 is at index 2, which is where "§2" in the expected link text comes from.
    exercise::Harjoitusten_tila().Aiheluettelo = {{"", ""}, {"1", "Substantiivit"}, {"1.1", "Sukupuoli ja artikkelit"}};
    // The type is not an argument of Näytä_apunäyttö, so it is set in the shared state. Type 2
    // reads the answers and translations from the lists filled below.
    exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_tyyppi = 2;
    Palkki palkki;
    Lomake lomake;
    testing_support::DemoFrame kehys(asennus + QStringLiteral("Kuvat/perus - harmaa.PPZ"));
    testing_support::FakeModalDriver ajuri;
    // The three connections are declared after the objects they refer to, so they are destroyed
    // first.
    testing_support::Installed<exercise::Modaalipalkki> p{
        exercise::Harjoitusten_tila().Modaalipalkin_liitäntä, palkki};
    testing_support::Installed<Etuikkuna> l{Harjoitusikkunoiden_tila().Etuikkunan_liitäntä, lomake};
    testing_support::Installed<media::Kehyskuvien_lähde> k{media::Median_tila().Kehyskuvien_liitäntä, kehys};

    help::Apunäytön_tiedot_t a;
    a.Oikeat_ratkaisut = {QStringLiteral("Brot")};
    a.Ratkaisujen_äänet = {4};
    a.Suomennokset = {QStringLiteral("leipä")};
    a.Lisävihjeteksti = QStringLiteral("Sitä syödään aamiaisella.");
    // Slot 0 is blank in the texts, so "Brötchen" at index 1 goes with sound 5.
    a.Vaihtoehdot = {QString(), QStringLiteral("Brötchen")};
    a.Vaihtoehtojen_äänet = {0, 5};
    a.Kohdan_aiheet = {QStringLiteral("1.1#kpl 3")};
    a.Harjoituksen_aiheet = {QStringLiteral("1")};
    QString teksti;
    ajuri.onShow = [&](QWidget& w) {
        // A cast to a reference throws if some other window is shown, so the test cannot go on
        // with the wrong one.
        auto& apu = dynamic_cast<help::ui::FrmApu&>(w);
        // Copied to a variable outside the callback, because the checks run after the window has
        // been closed.
        teksti = apu.TXapunäyttö->document().text();
        EXPECT_FALSE(apu.IM_TAUSTA->Picture().isNull());
        // A text that is only read has no caret, focused or not. (The
        // window's own timer shows the text a moment after the window.)
        apu.show();
        QCoreApplication::processEvents();
        apu.TXapunäyttö->show();
        EXPECT_FALSE(testing_support::Kohdistin_näkyy(*apu.TXapunäyttö));
        // A screenshot is saved only when this environment variable names a folder; an ordinary
        // run skips the block.
        const QByteArray kansio = qgetenv("OPSARO_KUVAKAAPPAUS");
        if (!kansio.isEmpty()) {
            apu.show();
            // Several rounds of events let the window settle before it is captured.
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
            apu.TXapunäyttö->show();
            apu.grab().save(QString::fromLocal8Bit(kansio) + QStringLiteral("/apunaytto.png"));
        }
        apu.close();
    };
    EXPECT_TRUE(help::ui::Näytä_apunäyttö(a));
    EXPECT_TRUE(teksti.contains(QStringLiteral("Brot")));
    EXPECT_TRUE(teksti.contains(QStringLiteral("leipä")));
    EXPECT_TRUE(teksti.contains(QStringLiteral("Brötchen")));
    EXPECT_TRUE(teksti.contains(QStringLiteral("Sukupuoli ja artikkelit §2 --> kpl 3")));
    EXPECT_TRUE(teksti.contains(QStringLiteral("Sitä syödään aamiaisella.")));
    EXPECT_FALSE(teksti.contains(u'<'));
    // The count of open modal displays must be back at zero, or the window would still be counted
    // as open.
    EXPECT_EQ(exercise::Harjoitusten_tila().Modaalinäyttö_auki, 0);
}
