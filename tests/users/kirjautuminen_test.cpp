// The login window driven offscreen with keys and mouse: its states and
// buttons, the name filter, new users, renames, the switches of the
// settings, the levels, the skin panel, and a password field that never
// waits for the key derivation.
#include "exercise/oppilasistunto.h"
#include "exercise/oppilastiedot.h"
#include "fake_contracts.h"
#include "fake_sound.h"
#include "media/ui/kuvapalvelu.h"
#include "media/ui/nappikuvat.h"
#include "platform/file_finder.h"
#include "platform/kuvakontrollit.h"
#include "rekisterikiinnitys.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"
#include "startup/ohjelmatila.h"
#include "startup/tallennusvirhe.h"
#include "testing.h"
#include "toiset_tilit.h"
#include "users/kayttajatila.h"
#include "users/kirjautumismalli.h"
#include "users/olemukset.h"
#include "users/tasot.h"
#include "users/ui/frmkirjautuminen.h"

#include <QApplication>
#include <QCheckBox>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <future>
#include <map>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::MsgResult;
using users::Kirjautumismalli;

// Records the hand-overs to the main menu.
class Jatko : public users::Kirjautumisen_jatko {
  public:
    void Siirry_päävalikkoon() override { ++siirrot; }
    int siirrot = 0;
};

// The register's listing beside the window held until released (by a call
// or at the end of the test), so a test decides when it is done.
class PidättyListaus {
  public:
    PidättyListaus() {
        platform::setListingAheadHold([f = listaa_.get_future().share()] { f.wait(); });
    }
    ~PidättyListaus() { (*this)(); }
    PidättyListaus(const PidättyListaus&) = delete;
    PidättyListaus& operator=(const PidättyListaus&) = delete;
    void operator()() {
        if (!päästetty_) listaa_.set_value();
        päästetty_ = true;
    }

  private:
    std::promise<void> listaa_;
    bool päästetty_ = false;
};

class Kirjautuminen : public testing_support::Rekisteri {
  protected:
    void SetUp() override {
        Rekisteri::SetUp();
        auto& a = startup::Konteksti().Ohjelma_asetukset;
        const QString asennus = QStringLiteral(OPSARO_INSTALL_DIR);
        testing_support::copyFolder(asennus + QStringLiteral("/Kuvat"),
                                    tmp.path() + QStringLiteral("/Kuvat"));
        a.Kuvat = tmp.path() + QStringLiteral("/Kuvat/");
        a.Oletustietojentallennus = 1;
        startup::Muodosta_pakettipolut();
    }
    void TearDown() override {
        ikkuna_.reset();
        Rekisteri::TearDown();
    }
    users::FrmKirjautuminen& avaa(bool taustalla = false) {
        ikkuna_ = std::make_unique<users::FrmKirjautuminen>(taustalla ? users::Taustatarkistin()
                                                                      : users::Suora_tarkistin());
        ikkuna_->Lataa();
        ikkuna_->Näytä();
        QApplication::setActiveWindow(ikkuna_.get());
        return *ikkuna_;
    }
    Kirjautumismalli& m() { return ikkuna_->malli(); }
    void kirjoita(QLineEdit* kenttä, const QString& teksti) {
        kenttä->setFocus();
        QTest::keyClicks(kenttä, teksti);
    }
    void enter(QLineEdit* kenttä) { QTest::keyClick(kenttä, Qt::Key_Return); }
    void paina(int nappi) {
        QTest::mouseClick(ikkuna_->napit[static_cast<size_t>(nappi)], Qt::LeftButton);
    }
    static void luoKäyttäjä(const QString& nimi, const QString& salasana) {
        ASSERT_TRUE(users::Alusta_käyttäjätiedot(nimi, salasana));
        users::Muodosta_käyttäjäindeksi();
        ASSERT_TRUE(exercise::Oppilaan_istunto().Luo_oppilastiedot(nimi, salasana));
        ASSERT_TRUE(users::Tallenna_käyttäjätiedosto(nimi));
        users::Nollaa_käyttäjätiedot();
    }
    bool käytössä(int n) { return ikkuna_->napit[static_cast<size_t>(n)]->isEnabled(); }
    // The usable buttons as letters: O OK, P Peruuta, U Uusi, M Muuta, S Olemus, L Lopeta.
    QString napit() {
        QString s;
        const char* kirjain = "OPUMSL";
        for (int i = 0; i < users::Nappeja; ++i)
            if (käytössä(i)) s += QLatin1Char(kirjain[i]);
        return s;
    }
    bool tiedostoOn(const QString& nimi) {
        return QFile::exists(users::Käyttäjätiedoston_polku(nimi));
    }

    Jatko jatko;
    testing_support::Installed<users::Kirjautumisen_jatko> jatkoAsennettu{
        users::Käyttäjien_tila().Kirjautumisen_jatkaja, jatko};
    testing_support::FakeMessages viestit;
    std::unique_ptr<users::FrmKirjautuminen> ikkuna_;
};

TEST(Nimen_suodatus, JattaaSallitutMerkitJaIsotAlkukirjaimet) {
    struct Tapaus {
        const char* syöte;
        int kohdistin;
        const char* tulos;
        int uusiKohdistin;
    };
    const Tapaus tapaukset[] = {
        {"matti  meikä-läinen", 19, "Matti Meikä-Läinen", 18},
        {"  anna", 6, "Anna", 4},
        {"pekka1 ü é", 10, "Pekka ", 6},
        {"åke åström", 10, "Åke Åström", 10},
        {"JUHA", 4, "Juha", 4},
        // A character typed in the middle keeps the caret after it.
        {"Marxkku", 4, "Marxkku", 4},
        {"Ma1rkku", 3, "Markku", 2},
    };
    for (const Tapaus& t : tapaukset) {
        int k = t.kohdistin;
        EXPECT_EQ(users::Suodata_nimi(QString::fromUtf8(t.syöte), &k), QString::fromUtf8(t.tulos))
            << t.syöte;
        EXPECT_EQ(k, t.uusiKohdistin) << t.syöte;
    }
}

TEST(Viimeinen_kayttopaiva, TanaanTaiPaivamaaraIlmanEtunollia) {
    EXPECT_EQ(
        users::Viimeisin_käyttö(QStringLiteral("13.12.2026"), QStringLiteral("13.12.2026")).päivä,
        QStringLiteral("tänään."));
    const auto v =
        users::Viimeisin_käyttö(QStringLiteral("03.02.2026"), QStringLiteral("13.12.2026"));
    EXPECT_EQ(v.otsikko, QStringLiteral("Käytit ohjelmaa viimeksi:"));
    EXPECT_EQ(v.päivä, QStringLiteral(" 3.2.2026"));
    EXPECT_FALSE(users::Viimeisin_käyttö(QString(), QStringLiteral("13.12.2026")).näkyvissä);
}

TEST_F(Kirjautuminen, TilaNapitJaOtsikkoSeuraavatSyotetta) {
    luoKäyttäjä(QStringLiteral("Liisa"), QStringLiteral("KISSA"));
    struct Tapaus {
        const char* nimi;
        const char* salasana;
        bool enter;
        int tila;
        const char* napit;
        const char* otsikko;
    };
    const Tapaus tapaukset[] = {
        {"", "", false, 3, "OSL", "Käyttäjätiedot"},
        {"uusi", "", false, 3, "PUS", "Käyttäjätiedot"},
        {"liisa", "", false, 1, "PS", "Käyttäjätiedot"},
        {"liisa", "koira", false, 1, "PS", "Käyttäjätiedot"},
        {"liisa", "koira", true, 1, "PS", "Väärä salasana!"},
        {"liisa", "kissa", false, 1, "OPMS", "Käyttäjätiedot"},
    };
    for (const Tapaus& t : tapaukset) {
        auto& w = avaa();
        kirjoita(w.txtNimi, QString::fromUtf8(t.nimi));
        kirjoita(w.txtSalasana, QString::fromUtf8(t.salasana));
        if (t.enter) enter(w.txtSalasana);
        EXPECT_EQ(m().Kirjautumistila, t.tila) << t.nimi << '/' << t.salasana;
        EXPECT_EQ(napit(), QString::fromUtf8(t.napit)) << t.nimi << '/' << t.salasana;
        EXPECT_EQ(w.lblOtsikko->text(), QString::fromUtf8(t.otsikko))
            << t.nimi << '/' << t.salasana;
    }
    // The masked field keeps capitals; a changed name needs the password again.
    auto& w = avaa();
    kirjoita(w.txtNimi, QStringLiteral("liisa"));
    kirjoita(w.txtSalasana, QStringLiteral("kissa"));
    EXPECT_EQ(w.txtSalasana->text(), QStringLiteral("KISSA"));
    EXPECT_TRUE(w.lblViimeksiKäytetty->isVisibleTo(&w));
    EXPECT_EQ(w.lblViimeksiKäytetty->text(), QStringLiteral("tänään."));
    // "Käytit ohjelmaa viimeksi tänään." reads as one sentence: the date
    // stands one blank after the heading's last word, not at a fixed column.
    const QFontMetrics mitat(w.lblViimeksiKäytetty_Otsikko->font());
    const int väli = w.lblViimeksiKäytetty->x() -
                     (w.lblViimeksiKäytetty_Otsikko->x() +
                      mitat.horizontalAdvance(w.lblViimeksiKäytetty_Otsikko->text()));
    EXPECT_GT(väli, 0);
    EXPECT_LT(väli, mitat.horizontalAdvance(QStringLiteral("  ")));
    w.txtNimi->setFocus();
    QTest::keyClick(w.txtNimi, Qt::Key_Backspace);
    EXPECT_FALSE(käytössä(users::Nappi_OK));
    EXPECT_TRUE(w.txtSalasana->text().isEmpty());
}

// A character the register cannot take vanishes from the name, and the
// title says which for two seconds: typed one by one, pasted among others,
// or outside the basic plane; letters of the set say nothing.
TEST_F(Kirjautuminen, NimestaPudonnutMerkkiKerrotaanOtsikossa) {
    struct Tapaus {
        const char* syöte;
        bool liitetään; // pasted in one change instead of typed
        const char* nimi;
        const char* otsikko;
    };
    const Tapaus tapaukset[] = {
        {"łukasz", false, "Ukasz", "Nimessä ei sallita: ł"},
        {"Łukasz", false, "Ukasz", "Nimessä ei sallita: Ł"},
        {"Zoë Ødegård 2", true, "Zo Degård ", "Nimessä ei sallita: ë Ø 2"},
        {"Ana 😀", true, "Ana ", "Nimessä ei sallita: 😀"},
        {"åke", false, "Åke", "Käyttäjätiedot"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.syöte);
        testing_support::VirtualTime aika;
        auto& w = avaa();
        const QString syöte = QString::fromUtf8(t.syöte);
        if (t.liitetään) {
            w.txtNimi->setFocus();
            w.txtNimi->insert(syöte);
            emit w.txtNimi->textEdited(w.txtNimi->text());
        } else {
            // Key by key with the character each key types (keyClicks knows Latin-1 only).
            w.txtNimi->setFocus();
            for (const QChar c : syöte) {
                const char16_t iso = c.toUpper().unicode();
                const int koodi = iso < 0x80 ? int(iso) : int(Qt::Key_unknown);
                QKeyEvent alas(QEvent::KeyPress, koodi, Qt::NoModifier, QString(c));
                QApplication::sendEvent(w.txtNimi, &alas);
                QKeyEvent ylös(QEvent::KeyRelease, koodi, Qt::NoModifier, QString(c));
                QApplication::sendEvent(w.txtNimi, &ylös);
            }
        }
        EXPECT_EQ(w.txtNimi->text(), QString::fromUtf8(t.nimi));
        const QString otsikko = QString::fromUtf8(t.otsikko);
        EXPECT_EQ(w.lblOtsikko->text(), otsikko);
        // The title is read whole on its line.
        EXPECT_LE(w.lblOtsikko->fontMetrics().horizontalAdvance(otsikko), w.lblOtsikko->width());
        aika.advance(1999);
        EXPECT_EQ(w.lblOtsikko->text(), otsikko);
        aika.advance(1);
        EXPECT_EQ(w.lblOtsikko->text(), QStringLiteral("Käyttäjätiedot"));
    }
}

TEST_F(Kirjautuminen, VanhanMuodonSalasanaKelpaaJaTallentuuUudessaMuodossaOKlla) {
    ASSERT_TRUE(users::Alusta_käyttäjätiedot(QStringLiteral("Liisa"), QString()));
    users::Muodosta_käyttäjäindeksi();
    users::Käyttäjien_tila().NykyinenKäyttäjä.Nimi = users::Sala_salasana(QStringLiteral("Liisa"));
    users::Käyttäjien_tila().NykyinenKäyttäjä.Salasana =
        users::Sala_salasana(QStringLiteral("KISSA"));
    users::Käyttäjien_tila().NykyinenKäyttäjä.Suolattu = -1;
    ASSERT_TRUE(users::Tallenna_käyttäjätiedosto(QStringLiteral("Liisa")));
    auto& w = avaa();
    kirjoita(w.txtNimi, QStringLiteral("liisa"));
    kirjoita(w.txtSalasana, QStringLiteral("kissa"));
    EXPECT_TRUE(käytössä(users::Nappi_OK));
    // Typing leaves the file as it was.
    ASSERT_TRUE(users::Lue_käyttäjätiedosto(QStringLiteral("Liisa")));
    EXPECT_EQ(users::Käyttäjien_tila().NykyinenKäyttäjä.Suolattu, -1);
    paina(users::Nappi_OK);
    EXPECT_EQ(jatko.siirrot, 1);
    ASSERT_TRUE(users::Lue_käyttäjätiedosto(QStringLiteral("Liisa")));
    EXPECT_EQ(users::Käyttäjien_tila().NykyinenKäyttäjä.Suolattu, 1);
}

TEST_F(Kirjautuminen, SalasanaEnnenNimeaPoistetaanJaTyhjaPalauttaaOletukset) {
    auto& w = avaa();
    kirjoita(w.txtSalasana, QStringLiteral("abc"));
    EXPECT_TRUE(w.txtSalasana->text().isEmpty());
    kirjoita(w.txtNimi, QStringLiteral("x"));
    QTest::keyClick(w.txtNimi, Qt::Key_Backspace);
    EXPECT_EQ(m().Kirjautumistila, 3);
    EXPECT_EQ(napit(), QStringLiteral("OSL"));
}

TEST_F(Kirjautuminen, UusiKayttajaKahdellaSyotolla) {
    auto& w = avaa();
    kirjoita(w.txtNimi, QStringLiteral("pekka"));
    kirjoita(w.txtSalasana, QStringLiteral("lumi"));
    enter(w.txtSalasana); // first entry: Uusi
    EXPECT_EQ(w.lblOtsikko->text(), QStringLiteral("Anna salasana uudestaan"));
    EXPECT_TRUE(w.txtSalasana->text().isEmpty());
    kirjoita(w.txtSalasana, QStringLiteral("lumi"));
    enter(w.txtSalasana); // second entry: OK creates
    EXPECT_EQ(w.lblOtsikko->text(), QStringLiteral("Uusi käyttäjätunnus luotu."));
    EXPECT_TRUE(tiedostoOn(QStringLiteral("Pekka")));
    EXPECT_EQ(m().Kirjautumistila, 1);
    EXPECT_TRUE(käytössä(users::Nappi_Muuta));
    EXPECT_EQ(jatko.siirrot, 0);
    paina(users::Nappi_OK);
    EXPECT_EQ(jatko.siirrot, 1);
    // The user file, the student data and the looks file exist.
    users::Pura_käyttäjäindeksi();
    EXPECT_TRUE(QFile::exists(users::Datatiedoston_polku(2)));
    EXPECT_TRUE(QFile::exists(users::Datatiedoston_polku(0)));
}

// Another desktop makes the same learner while this one types the password
// again: the press finds the file that is there now and leaves it, with the
// learner's records, as the other desktop wrote it.
TEST_F(Kirjautuminen, UusiEiKorvaaTiedostoaJokaIlmestyiNimenTarkistuksenJalkeen) {
    auto& w = avaa();
    kirjoita(w.txtNimi, QStringLiteral("pekka"));
    kirjoita(w.txtSalasana, QStringLiteral("lumi"));
    enter(w.txtSalasana); // first entry: Uusi
    ASSERT_EQ(w.lblOtsikko->text(), QStringLiteral("Anna salasana uudestaan"));
    ASSERT_FALSE(tiedostoOn(QStringLiteral("Pekka")));
    luoKäyttäjä(QStringLiteral("Pekka"), QStringLiteral("toinen"));
    // Every file of the register with its bytes.
    const auto rekisterin_tiedostot = [this] {
        std::map<QString, QByteArray> t;
        QDirIterator i(rekisteri(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (i.hasNext()) {
            const QString p = i.next();
            t[p] = lue(p);
        }
        return t;
    };
    const auto ennen = rekisterin_tiedostot();
    ASSERT_FALSE(lue(users::Käyttäjätiedoston_polku(QStringLiteral("Pekka"))).isEmpty());
    kirjoita(w.txtSalasana, QStringLiteral("lumi"));
    enter(w.txtSalasana); // second entry: OK
    EXPECT_TRUE(rekisterin_tiedostot() == ennen) << "no file written, replaced or removed";
    EXPECT_NE(w.lblOtsikko->text(), QStringLiteral("Uusi käyttäjätunnus luotu."));
    EXPECT_NE(m().Kirjautumistila, 1);
    EXPECT_EQ(jatko.siirrot, 0);
}

TEST_F(Kirjautuminen, EriSalasanatHylataanEikaMitaanKirjoiteta) {
    auto& w = avaa();
    kirjoita(w.txtNimi, QStringLiteral("pekka"));
    kirjoita(w.txtSalasana, QStringLiteral("lumi"));
    enter(w.txtSalasana);
    kirjoita(w.txtSalasana, QStringLiteral("lami"));
    enter(w.txtSalasana);
    EXPECT_EQ(w.lblOtsikko->text(), QStringLiteral("Salasanat eivät täsmää!"));
    EXPECT_TRUE(käytössä(users::Nappi_Uusi));
    EXPECT_EQ(m().Kirjautumistila, 3);
    EXPECT_FALSE(tiedostoOn(QStringLiteral("Pekka")));
    EXPECT_TRUE(tiedostot(QStringLiteral(".usr")).isEmpty());
}

TEST_F(Kirjautuminen, OletusOnVarattuNimi) {
    auto& w = avaa();
    kirjoita(w.txtNimi, QStringLiteral("oletus"));
    kirjoita(w.txtSalasana, QStringLiteral("abc"));
    enter(w.txtSalasana);
    kirjoita(w.txtSalasana, QStringLiteral("abc"));
    enter(w.txtSalasana);
    EXPECT_FALSE(tiedostoOn(QStringLiteral("Oletus")));
    EXPECT_EQ(w.lblOtsikko->text(), QStringLiteral("Tunnus Oletus on varattu!"));
    EXPECT_EQ(jatko.siirrot, 0);
}

TEST_F(Kirjautuminen, EpaonnistunutLuontiEiJataOrpoaOppilastiedostoa) {
    auto& w = avaa();
    kirjoita(w.txtNimi, QStringLiteral("pekka"));
    kirjoita(w.txtSalasana, QStringLiteral("lumi"));
    enter(w.txtSalasana);
    kirjoita(w.txtSalasana, QStringLiteral("lumi"));
    // The user file cannot be written (the disk is full when it is renamed in).
    testing_support::FileFaultScript viat;
    viat.fail(platform::FileStep::Rename, users::Käyttäjätiedoston_polku(QStringLiteral("Pekka")),
              ENOSPC);
    enter(w.txtSalasana);
    EXPECT_GT(viat.failures, 0);
    // The learner is told which file was not stored.
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_TRUE(
        viestit.shown[0].text.contains(users::Käyttäjätiedoston_polku(QStringLiteral("Pekka"))));
    // The log names the learner and says the system's reason.
    EXPECT_TRUE(loki().contains(
        QStringLiteral("\tPekka\t") +
        startup::Tallennusvirheen_lokirivi(users::Käyttäjätiedoston_polku(QStringLiteral("Pekka")),
                                           QString::fromLocal8Bit(std::strerror(ENOSPC)))))
        << loki().toStdString();
    EXPECT_EQ(m().Kirjautumistila, 3);
    EXPECT_TRUE(w.txtSalasana->text().isEmpty());
    QDir rekisteriKansio(rekisteri());
    const QStringList kansiot = rekisteriKansio.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& k : kansiot) {
        if (k.endsWith(QStringLiteral(".usr"))) continue;
        QDir d(rekisteri() + k);
        for (const QString& ala : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            EXPECT_TRUE(QDir(d.filePath(ala)).entryList(QDir::Files).isEmpty()) << qPrintable(ala);
    }
}

TEST_F(Kirjautuminen, MuutaNimeaJaSalasanaa) {
    luoKäyttäjä(QStringLiteral("Liisa"), QStringLiteral("KISSA"));
    luoKäyttäjä(QStringLiteral("Olli"), QStringLiteral("X"));
    struct Tapaus {
        const char* uusiNimi;
        const char* viesti; // message box title, or empty
        const char* otsikko;
        bool vanhaJää;
    };
    const Tapaus tapaukset[] = {
        {"Maija", "", "Tiedot muutettu.", false},
        {"Olli", "TUNNUS OLEMASSA", "Muuta tietoja", true},
        {"Oletus", "", "Tunnus Oletus on varattu!", true},
        {"", "", "Anna käyttäjätunnus!", true},
    };
    for (const Tapaus& t : tapaukset) {
        auto& w = avaa();
        kirjoita(w.txtNimi, QStringLiteral("liisa"));
        kirjoita(w.txtSalasana, QStringLiteral("kissa"));
        paina(users::Nappi_Muuta);
        EXPECT_EQ(m().Kirjautumistila, 2);
        w.txtNimi->selectAll();
        QTest::keyClick(w.txtNimi, Qt::Key_Delete);
        kirjoita(w.txtNimi, QString::fromUtf8(t.uusiNimi));
        viestit.shown.clear();
        paina(users::Nappi_OK);
        EXPECT_EQ(viestit.shown.empty() ? QString() : viestit.shown.back().title,
                  QString::fromUtf8(t.viesti))
            << t.uusiNimi;
        if (*t.viesti == 0) {
            EXPECT_EQ(w.lblOtsikko->text(), QString::fromUtf8(t.otsikko)) << t.uusiNimi;
        }
        EXPECT_EQ(tiedostoOn(QStringLiteral("Liisa")), t.vanhaJää) << t.uusiNimi;
        if (!t.vanhaJää) {
            EXPECT_TRUE(tiedostoOn(QStringLiteral("Maija")));
            EXPECT_EQ(m().Kirjautumistila, 1);
            paina(users::Nappi_OK);
            EXPECT_EQ(jatko.siirrot, 1);
            // Back for the next case.
            QFile::remove(users::Käyttäjätiedoston_polku(QStringLiteral("Maija")));
            luoKäyttäjä(QStringLiteral("Liisa"), QStringLiteral("KISSA"));
        }
    }
}

// Renaming a learner whose old user file cannot be deleted (a register
// that refuses it): the change is taken back and told, so the old name and
// password do not stay in force beside the new ones unknown to the learner.
TEST_F(Kirjautuminen, ARenameWhoseOldFileStaysIsTakenBackAndTold) {
    luoKäyttäjä(QStringLiteral("Liisa"), QStringLiteral("KISSA"));
    const QString vanha = users::Käyttäjätiedoston_polku(QStringLiteral("Liisa"));
    const QByteArray ennen = lue(vanha);
    struct Tapaus {
        const char* mitä;
        int kertaa; // removals that fail: the old file's, then the new one's
        bool uusiJää;
        const char* selitys;
    } tapaukset[] = {
        {"the old file stays: the new one is taken back", 1, false, "joten tietoja ei muutettu"},
        {"neither can be removed: both are told of", 2, true, "Pyydä opettajaa poistamaan"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.mitä);
        auto& w = avaa();
        kirjoita(w.txtNimi, QStringLiteral("liisa"));
        kirjoita(w.txtSalasana, QStringLiteral("kissa"));
        paina(users::Nappi_Muuta);
        w.txtNimi->selectAll();
        QTest::keyClick(w.txtNimi, Qt::Key_Delete);
        kirjoita(w.txtNimi, QStringLiteral("Maija"));
        viestit.shown.clear();
        testing_support::FileFaultScript viat;
        viat.fail(platform::FileStep::Remove, rekisteri(), EPERM, t.kertaa);
        paina(users::Nappi_OK);
        ASSERT_EQ(viestit.shown.size(), 1u);
        EXPECT_EQ(viestit.shown[0].title, QStringLiteral("Virhe!"));
        EXPECT_TRUE(viestit.shown[0].text.startsWith(
            QStringLiteral("Käyttäjätietojen muuttaminen ei onnistunut!")));
        EXPECT_TRUE(viestit.shown[0].text.contains(QString::fromUtf8(t.selitys)))
            << viestit.shown[0].text.toStdString();
        EXPECT_TRUE(viestit.shown[0].text.contains(vanha));
        EXPECT_EQ(m().Kirjautumistila, 2);
        EXPECT_EQ(lue(vanha), ennen);
        EXPECT_EQ(tiedostoOn(QStringLiteral("Maija")), t.uusiJää);
        EXPECT_TRUE(loki().contains(vanha)) << loki().toStdString();
        QFile::remove(users::Käyttäjätiedoston_polku(QStringLiteral("Maija")));
    }
}

TEST_F(Kirjautuminen, SalasananVaihtoKysyyUudestaanJaPeruutaPalauttaa) {
    luoKäyttäjä(QStringLiteral("Liisa"), QStringLiteral("KISSA"));
    auto& w = avaa();
    kirjoita(w.txtNimi, QStringLiteral("liisa"));
    kirjoita(w.txtSalasana, QStringLiteral("kissa"));
    paina(users::Nappi_Muuta);
    w.txtSalasana->selectAll();
    QTest::keyClick(w.txtSalasana, Qt::Key_Delete);
    kirjoita(w.txtSalasana, QStringLiteral("hiiri"));
    paina(users::Nappi_OK);
    EXPECT_EQ(w.lblOtsikko->text(), QStringLiteral("Anna salasana uudestaan."));
    kirjoita(w.txtSalasana, QStringLiteral("hiiri"));
    paina(users::Nappi_OK);
    EXPECT_EQ(w.lblOtsikko->text(), QStringLiteral("Tiedot muutettu."));
    ASSERT_TRUE(users::Lue_käyttäjätiedosto(QStringLiteral("Liisa")));
    EXPECT_TRUE(users::Tarkista_tunnukset(QStringLiteral("Liisa"), QStringLiteral("HIIRI")));

    // Peruuta in change data puts the name and password of before back.
    paina(users::Nappi_Muuta);
    kirjoita(w.txtNimi, QStringLiteral("x"));
    paina(users::Nappi_Peruuta);
    EXPECT_EQ(w.txtNimi->text(), QStringLiteral("Liisa"));
    EXPECT_EQ(m().Kirjautumistila, 1);
    paina(users::Nappi_OK);
    EXPECT_EQ(jatko.siirrot, 1);
}

TEST_F(Kirjautuminen, OletuskayttajaLuodaanJaKaytetaanUudelleen) {
    auto& w = avaa();
    paina(users::Nappi_OK);
    EXPECT_EQ(jatko.siirrot, 1);
    EXPECT_TRUE(tiedostoOn(QStringLiteral("Oletus")));
    avaa();
    paina(users::Nappi_OK);
    EXPECT_EQ(jatko.siirrot, 2);
    EXPECT_EQ(tiedostot(QStringLiteral(".usr")).size(), 1);
    (void)w;
}

TEST_F(Kirjautuminen, RekisteriPoisEstaaKentatJaKayttoOnNimetonta) {
    startup::Konteksti().Ohjelma_asetukset.Rekisteri = 0;
    auto& w = avaa();
    EXPECT_FALSE(w.txtNimi->isEnabled());
    EXPECT_FALSE(w.txtSalasana->isEnabled());
    EXPECT_FALSE(w.napit[users::Nappi_Uusi]->isVisibleTo(&w));
    EXPECT_FALSE(w.napit[users::Nappi_Muuta]->isVisibleTo(&w));
    paina(users::Nappi_OK);
    EXPECT_EQ(jatko.siirrot, 1);
    EXPECT_TRUE(tiedostot(QStringLiteral(".usr")).isEmpty());
}

TEST_F(Kirjautuminen, KirjautuminenPoisPainaaOKKerranNakymatta) {
    testing_support::VirtualTime aika;
    startup::Konteksti().Ohjelma_asetukset.Kirjautuminen = 0;
    auto& w = avaa();
    EXPECT_FALSE(w.isVisible());
    aika.advance(499);
    EXPECT_EQ(jatko.siirrot, 0);
    aika.advance(1);
    EXPECT_EQ(jatko.siirrot, 1);
    aika.advance(5000);
    EXPECT_EQ(jatko.siirrot, 1);
}

TEST_F(Kirjautuminen, EpaonnistuvaOhitusNayttaaEnintaanYhdenViestin) {
    testing_support::VirtualTime aika;
    testing_support::ExitRecorder lopetus;
    startup::Konteksti().Ohjelma_asetukset.Kirjautuminen = 0;
    // The default user's file cannot be written.
    testing_support::FileFaultScript viat;
    viat.fail(platform::FileStep::Rename, users::Käyttäjätiedoston_polku(QStringLiteral("Oletus")),
              ENOSPC);
    avaa();
    const auto koodi = testing_support::exitCodeOf([&] { aika.advance(500); });
    EXPECT_EQ(koodi, startup::Virhekoodi);
    EXPECT_EQ(viestit.shown.size(), 1u);
    EXPECT_EQ(jatko.siirrot, 0);
}

TEST_F(Kirjautuminen, LopetaKysyyJaEiTallenna) {
    testing_support::ExitRecorder lopetus;
    avaa();
    viestit.answer(MsgResult::No);
    paina(users::Nappi_Lopeta);
    ASSERT_FALSE(viestit.shown.empty());
    EXPECT_EQ(viestit.shown.back().text, QStringLiteral("Haluatko varmasti lopettaa?"));
    EXPECT_EQ(users::Käyttäjien_tila().Lopetetaan, 0);
    viestit.answer(MsgResult::Yes);
    const auto koodi = testing_support::exitCodeOf([&] { m().Lopeta(); });
    EXPECT_EQ(koodi, 0);
    EXPECT_EQ(users::Käyttäjien_tila().Lopetetaan, -1);
}

TEST_F(Kirjautuminen, EscPeruuttaaTaiKysyyLopetusta) {
    auto& w = avaa();
    kirjoita(w.txtNimi, QStringLiteral("pekka"));
    QTest::keyClick(w.txtNimi, Qt::Key_Escape);
    EXPECT_TRUE(w.txtNimi->text().isEmpty());
    EXPECT_TRUE(viestit.shown.empty());
    viestit.answer(MsgResult::No);
    QTest::keyClick(w.txtNimi, Qt::Key_Escape);
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_EQ(viestit.shown[0].title, QStringLiteral("Lopeta"));
    EXPECT_EQ(users::Käyttäjien_tila().Lopetetaan, 0);
}

TEST_F(Kirjautuminen, NappiToimiiVastaVapautuksessaSisalla) {
    auto& w = avaa();
    platform::PictureButton* ok = w.napit[users::Nappi_OK];
    QTest::mousePress(ok, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(ok->state(), 1);
    QTest::mouseRelease(ok, Qt::LeftButton, {}, QPoint(ok->width() + 20, 2));
    EXPECT_EQ(ok->state(), 2);
    EXPECT_EQ(jatko.siirrot, 0);
    ok->setFocus();
    QTest::keyPress(ok, Qt::Key_Space);
    EXPECT_EQ(ok->state(), 1);
    QTest::keyRelease(ok, Qt::Key_Space);
    EXPECT_EQ(jatko.siirrot, 1);
}

TEST_F(Kirjautuminen, TasonappiVaihtaaTasonJaOtsikon) {
    auto& w = avaa();
    EXPECT_EQ(w.lblTaso->text(), QStringLiteral("Alkeet ja keskitaso valittuna."));
    EXPECT_FALSE(w.btnTaso[3]->isEnabled());
    QTest::mouseClick(w.btnTaso[1], Qt::LeftButton);
    EXPECT_EQ(w.lblTaso->text(), QStringLiteral("Keskitaso valittuna."));
    EXPECT_EQ(users::Käyttäjien_tila().Tasot[0], 0);
    // Released outside: the press is undone.
    QTest::mousePress(w.btnTaso[2], Qt::LeftButton);
    EXPECT_EQ(w.btnTaso[2]->state(), 2);
    QTest::mouseRelease(w.btnTaso[2], Qt::LeftButton, {}, QPoint(-5, -5));
    EXPECT_EQ(users::Käyttäjien_tila().Tasot[1], -1);
    // Switching off the last level brings back the default.
    QTest::mouseClick(w.btnTaso[2], Qt::LeftButton);
    EXPECT_EQ(users::Käyttäjien_tila().Tasot, (std::array<std::int16_t, 3>{-1, -1, 0}));
    EXPECT_EQ(w.lblTaso->text(), QStringLiteral("Alkeet ja keskitaso valittuna."));
}

TEST_F(Kirjautuminen, OlemuspaneelinPeruutaPalauttaaValinnanJaPolut) {
    auto& w = avaa();
    const auto nykyiset = users::Käyttäjien_tila().NykyisetOlemukset;
    const QString tausta = users::Käyttäjien_tila().TaustakuvaPaketti;
    const QString palkki = users::Käyttäjien_tila().PainikepalkkiPaketti;
    QTest::mouseClick(w.napit[users::Nappi_Skini], Qt::LeftButton);
    ASSERT_TRUE(w.skinipaneeli_näkyvissä());
    EXPECT_FALSE(w.PictureTiedot->isVisibleTo(&w));
    EXPECT_EQ(w.lblSkinit->text(), QStringLiteral("Taustakuvat (3 kpl)"));
    // Another background and another bar are previewed.
    QTreeWidget* taustat = w.TV_Skinit[0];
    for (int i = 0; i < taustat->topLevelItemCount(); ++i)
        if (taustat->topLevelItem(i)->text(0) == QStringLiteral("vuoret"))
            w.Valitse_olemussolmu(0, i + 1);
    EXPECT_TRUE(users::Käyttäjien_tila().TaustakuvaPaketti.endsWith(QStringLiteral("vuoret.Ptz")));
    EXPECT_FALSE(w.picPreview->Picture().isNull());
    QTest::mouseClick(w.btnOlemusValinta[1], Qt::LeftButton);
    EXPECT_EQ(w.lblSkinit->text(), QStringLiteral("Painikepalkit (2 kpl)"));
    const users::Olemuspuu& palkit = users::Käyttäjien_tila().Olemuspuut[1];
    for (int i = 1; i <= palkit.määrä(); ++i)
        if (palkit.solmu(i).teksti == QStringLiteral("sininen")) w.Valitse_olemussolmu(1, i);
    EXPECT_NE(users::Käyttäjien_tila().PainikepalkkiPaketti, palkki);
    QTest::keyClick(w.TV_Skinit[1], Qt::Key_Escape);
    EXPECT_FALSE(w.skinipaneeli_näkyvissä());
    EXPECT_EQ(users::Käyttäjien_tila().NykyisetOlemukset, nykyiset);
    EXPECT_EQ(users::Käyttäjien_tila().TaustakuvaPaketti, tausta);
    EXPECT_EQ(users::Käyttäjien_tila().PainikepalkkiPaketti, palkki);
    EXPECT_EQ(m().Olemus_valittu, 0);
}

// The window's background and its panel's frame are the login package's
// pictures at their own size: the background stretched over the window, the
// frame tiled over a panel at least the layout's size.
TEST_F(Kirjautuminen, TaustaJaKehysOvatPaketinKuvatOmassaKoossaan) {
    auto& w = avaa();
    const auto& a = startup::Konteksti().Ohjelma_asetukset;
    const auto kuva = [](const QString& nimi) {
        platform::ImageBox laatikko;
        media::Näytä_kuva(&laatikko, startup::Konteksti().Paketit.Kirjautumispaketti, 0, nimi,
                          media::Laji_jpg);
        return laatikko.Picture();
    };
    const QImage tausta =
        kuva(QStringLiteral("kir_") + a.Kielikoodi + u'_' + a.Taso + QStringLiteral(".jpg"));
    ASSERT_FALSE(tausta.isNull());
    EXPECT_EQ(w.ImageTausta->Picture(), tausta);
    EXPECT_EQ(w.ImageTausta->geometry(), w.rect());
    const QImage kehys = kuva(QStringLiteral("kehystausta.jpg"));
    ASSERT_FALSE(kehys.isNull());
    const QSize koko = kehys.size().expandedTo(QSize(360, 260));
    EXPECT_EQ(w.PictureTiedot->size(), koko);
    const QImage paneeli = w.PictureTiedot->Picture();
    ASSERT_EQ(paneeli.size(), koko);
    for (int y = 0; y < koko.height(); y += kehys.height())
        for (int x = 0; x < koko.width(); x += kehys.width()) {
            const QRect pala = QRect(QPoint(x, y), kehys.size()).intersected(paneeli.rect());
            EXPECT_EQ(paneeli.copy(pala), kehys.copy(QRect(QPoint(0, 0), pala.size())))
                << x << "," << y;
        }
}

// The pictures the start-up decodes ahead on a worker while the start window
// stands are the ones the window decodes itself: every store box the window
// fills, its background and its panel; also when the window loads before the
// worker is through, and in another order.
TEST_F(Kirjautuminen, EnnaltaPuretutKuvatOvatIkkunanOmat) {
    using Kuvat = std::map<QString, QImage>;
    const auto lataa = [this] {
        auto& w = avaa();
        Kuvat k{{QStringLiteral("tausta"), w.ImageTausta->Picture()},
                {QStringLiteral("paneeli"), w.PictureTiedot->Picture()}};
        for (auto* b : media::frmNappikuvat().Laatikot())
            if (const QString nimi = b->property("Tag").toString(); !nimi.isEmpty())
                k[nimi] = b->Picture();
        ikkuna_.reset();
        return k;
    };
    media::Nollaa_kuvapalvelu();
    const Kuvat omat = lataa();
    const QStringList nimet = users::Kirjautumiskuvien_nimet();
    // Every box the window fills from the package is in the list.
    for (const auto& [nimi, kuva] : omat) {
        if (nimi == QLatin1String("tausta") || nimi == QLatin1String("paneeli")) continue;
        EXPECT_TRUE(nimet.contains(nimi)) << nimi.toStdString();
        EXPECT_FALSE(kuva.isNull()) << nimi.toStdString();
    }
    QStringList takaperin = nimet;
    std::reverse(takaperin.begin(), takaperin.end());
    // A name the package does not hold and no package at all leave the drawing as it was.
    const std::pair<QString, QStringList> tapaukset[] = {
        {startup::Konteksti().Paketit.Kirjautumispaketti, nimet},
        {startup::Konteksti().Paketit.Kirjautumispaketti, takaperin},
        {startup::Konteksti().Paketit.Kirjautumispaketti, {QStringLiteral("eiole_a.jpg")}},
        {QString(), nimet},
    };
    for (const auto& [paketti, järjestys] : tapaukset) {
        media::Nollaa_kuvapalvelu();
        media::Pura_ennalta(paketti, järjestys);
        const Kuvat ennalta = lataa();
        ASSERT_EQ(ennalta.size(), omat.size());
        for (const auto& [nimi, kuva] : omat)
            EXPECT_EQ(ennalta.at(nimi), kuva) << nimi.toStdString();
    }
}

// Opening the panel shows the preview of the skin chosen on its first free
// tab, the same picture its package gives at the preview's size, and again
// after Peruuta; also when the settings lock the first tab.
TEST_F(Kirjautuminen, OlemuspaneeliNayttaaValitunOlemuksenEsikatselun) {
    struct Tapaus {
        const char* valikkokuva;
        int laji;
        const char* otsikko;
    };
    const Tapaus tapaukset[] = {
        {"oletus", users::Laji_valikkotausta, "Taustakuvat (3 kpl)"},
        {"vuoret", users::Laji_painikepalkki, "Painikepalkit (2 kpl)"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.valikkokuva);
        startup::Konteksti().Ohjelma_asetukset.Valikkokuva = QString::fromLatin1(t.valikkokuva);
        auto& w = avaa();
        for (int kerta = 0; kerta < 2; ++kerta) {
            QTest::mouseClick(w.napit[users::Nappi_Skini], Qt::LeftButton);
            ASSERT_TRUE(w.skinipaneeli_näkyvissä());
            EXPECT_EQ(m().Valittu_olemuslaji, t.laji);
            EXPECT_EQ(w.lblSkinit->text(), QString::fromUtf8(t.otsikko));
            platform::PictureBox odotettu;
            odotettu.resize(w.picPreview->size());
            if (t.laji == users::Laji_valikkotausta)
                media::Näytä_kuva(&odotettu, users::Käyttäjien_tila().TaustakuvaPaketti, 0,
                                  w.TV_Skinit[0]->currentItem()->text(0) + QStringLiteral(".jpg"),
                                  media::Laji_jpg);
            else
                media::Näytä_kuva(&odotettu, users::Käyttäjien_tila().PainikepalkkiPaketti, 0,
                                  QStringLiteral("esikatselu.jpg"), media::Laji_jpg);
            ASSERT_FALSE(odotettu.Picture().isNull());
            EXPECT_EQ(w.picPreview->Picture(), odotettu.Picture());
            EXPECT_EQ(w.picOrig(), odotettu.Picture());
            QTest::mouseClick(w.btnOKP[1], Qt::LeftButton);
            EXPECT_FALSE(w.skinipaneeli_näkyvissä());
        }
    }
}

TEST_F(Kirjautuminen, OlemuspaneelinOKTallentaaJaLukittuLajiOhitetaan) {
    startup::Konteksti().Ohjelma_asetukset.Valikkokuva = QStringLiteral("vuoret");
    auto& w = avaa();
    EXPECT_FALSE(w.btnOlemusValinta[0]->isEnabled());
    QTest::mouseClick(w.napit[users::Nappi_Skini], Qt::LeftButton);
    // The locked kind is passed over: the bar tab opens.
    EXPECT_EQ(m().Valittu_olemuslaji, 1);
    QTest::mouseClick(w.btnOlemusValinta[2], Qt::LeftButton);
    EXPECT_TRUE(w.chkVaalennetut_taustat->isVisibleTo(&w));
    w.chkVaalennetut_taustat->setChecked(false);
    EXPECT_EQ(w.picPreview->Picture(), w.picOrig());
    w.chkVaalennetut_taustat->setChecked(true);
    EXPECT_NE(w.picPreview->Picture(), w.picOrig());
    w.chkVaalennetut_taustat->setChecked(false);
    QTest::mouseClick(w.btnOKP[0], Qt::LeftButton);
    EXPECT_FALSE(w.skinipaneeli_näkyvissä());
    EXPECT_EQ(m().Olemus_valittu, -1);
    EXPECT_EQ(users::Käyttäjien_tila().Olemusasetukset.Vaalennus, 0);
    EXPECT_EQ(users::Käyttäjien_tila().Olemusasetukset.Valikkotausta, QStringLiteral("vuoret"));
}

// The lighten box shows the stored value from the start: OK on the first
// tab keeps lightened backgrounds as the settings leave them.
TEST_F(Kirjautuminen, OlemuspaneelinOKEnsimmaiselläValilehdelläSailyttaaVaalennuksen) {
    auto& w = avaa();
    ASSERT_EQ(m().vaalennusruutu, 1);
    EXPECT_TRUE(w.chkVaalennetut_taustat->isChecked());
    QTest::mouseClick(w.napit[users::Nappi_Skini], Qt::LeftButton);
    ASSERT_TRUE(w.skinipaneeli_näkyvissä());
    EXPECT_EQ(m().Valittu_olemuslaji, 0);
    QTest::mouseClick(w.btnOKP[0], Qt::LeftButton);
    EXPECT_EQ(m().Olemus_valittu, -1);
    EXPECT_EQ(users::Käyttäjien_tila().Olemusasetukset.Vaalennus, 1);
    EXPECT_EQ(startup::Konteksti().Käyttäjäasetukset.Vaalennetut_taustat, 1);
}

// The tabs' looks: a locked one is grey from the start and after opening,
// a pressed one shows its pressed picture until the release.
TEST_F(Kirjautuminen, OlemusvalilehtienKuvat) {
    startup::Konteksti().Ohjelma_asetukset.Taustamalli = QStringLiteral("saksa 2");
    auto& w = avaa();
    const auto& n = media::frmNappikuvat();
    const QImage harmaa = n.PicOlemus_TabHarjoitusteema[2]->Picture();
    const QImage normaali = n.PicOlemus_TabPainikepalkki[0]->Picture();
    const QImage painettu = n.PicOlemus_TabPainikepalkki[1]->Picture();
    ASSERT_FALSE(harmaa.isNull());
    ASSERT_NE(normaali, painettu);
    platform::PictureButton* teema = w.btnOlemusValinta[2];
    platform::PictureButton* palkki = w.btnOlemusValinta[1];
    EXPECT_FALSE(teema->isEnabled());
    EXPECT_EQ(teema->picture(teema->state()), harmaa) << "at load";
    QTest::mouseClick(w.napit[users::Nappi_Skini], Qt::LeftButton);
    ASSERT_TRUE(w.skinipaneeli_näkyvissä());
    EXPECT_EQ(teema->picture(teema->state()), harmaa) << "when the panel opens";
    // With OPSARO_KUVAKAAPPAUS naming a folder the window is saved there.
    if (const QByteArray kansio = qgetenv("OPSARO_KUVAKAAPPAUS"); !kansio.isEmpty())
        w.grab().save(QString::fromLocal8Bit(kansio) + QStringLiteral("/olemuspaneeli.png"));
    QTest::mousePress(palkki, Qt::LeftButton);
    EXPECT_EQ(palkki->picture(palkki->state()), painettu) << "while pressed";
    QTest::mouseRelease(palkki, Qt::LeftButton);
    EXPECT_EQ(m().Valittu_olemuslaji, 1);
}

// Keys in a skin tree: typed letters leave the chosen skin alone; a move by
// the arrow keys chooses the skin it lands on, as a click does.
TEST_F(Kirjautuminen, OlemuspuunNappaimetEivatJataValintaaJaNakyvaaEriksi) {
    auto& w = avaa();
    QTest::mouseClick(w.napit[users::Nappi_Skini], Qt::LeftButton);
    QTreeWidget* puu = w.TV_Skinit[0];
    ASSERT_TRUE(puu->isVisible());
    ASSERT_GE(puu->topLevelItemCount(), 2);
    puu->setFocus();
    const auto ennen = users::Käyttäjien_tila().NykyisetOlemukset;
    const QString polku = users::Käyttäjien_tila().TaustakuvaPaketti;
    // The first letter of another skin's name.
    QTreeWidgetItem* muu = puu->topLevelItem(puu->currentItem() == puu->topLevelItem(0) ? 1 : 0);
    QTest::keyClicks(puu, muu->text(0).left(1));
    EXPECT_NE(puu->currentItem(), muu);
    EXPECT_EQ(users::Käyttäjien_tila().NykyisetOlemukset, ennen);
    EXPECT_EQ(users::Käyttäjien_tila().TaustakuvaPaketti, polku);
    // The arrow key moves and chooses.
    const int rivi = puu->indexOfTopLevelItem(puu->currentItem());
    QTest::keyClick(puu, rivi == 0 ? Qt::Key_Down : Qt::Key_Up);
    QTreeWidgetItem* nyt = puu->currentItem();
    ASSERT_NE(puu->indexOfTopLevelItem(nyt), rivi);
    EXPECT_EQ(users::Käyttäjien_tila().NykyisetOlemukset[0].nimi, nyt->text(0));
    EXPECT_NE(users::Käyttäjien_tila().TaustakuvaPaketti, polku);
}

TEST_F(Kirjautuminen, VioittunutOlemuspakettiEiKaadaIkkunaa) {
    testing_support::writeFile(startup::Konteksti().Ohjelma_asetukset.Kuvat +
                                   QStringLiteral("rikki.TTZ"),
                               QByteArray("\x40\x00\x00\x00\xff\xff\x7f\x00", 8));
    auto& w = avaa();
    EXPECT_EQ(users::Käyttäjien_tila().Teemapaketit.size(), 2u);
    EXPECT_EQ(users::Käyttäjien_tila().Olemusasetukset.Teema, QStringLiteral("saksa 2"));
    EXPECT_TRUE(w.isVisible());
}

TEST_F(Kirjautuminen, SalasanakenttaEiOdotaAvaimenJohtamista) {
    // A slow stored hash: each derivation takes far longer than a keystroke.
    users::Käyttäjien_tila().Salasanakierrokset = users::Suurin_kierrosmäärä;
    luoKäyttäjä(QStringLiteral("Liisa"), QStringLiteral("KISSA"));
    auto& w = avaa(true);
    kirjoita(w.txtNimi, QStringLiteral("liisa"));
    QElapsedTimer johto;
    johto.start();
    ASSERT_TRUE(users::Lue_käyttäjätiedosto(QStringLiteral("Liisa")));
    users::Tarkista_tiiviste(QStringLiteral("KISSA"),
                             users::Käyttäjien_tila().NykyinenKäyttäjä.Salasana);
    const qint64 yksiJohto = johto.nsecsElapsed();

    w.txtSalasana->setFocus();
    qint64 pisin = 0;
    for (const QChar c : QStringLiteral("kissa")) {
        QElapsedTimer t;
        t.start();
        QTest::keyClick(w.txtSalasana, c.toLatin1());
        pisin = std::max(pisin, t.nsecsElapsed());
    }
    std::printf("[ info ] slowest keystroke %.2f ms, one key derivation %.2f ms\n", pisin / 1e6,
                yksiJohto / 1e6);
    EXPECT_LT(pisin * 4, yksiJohto);
    // The answer arrives through the event loop and turns OK on.
    EXPECT_FALSE(käytössä(users::Nappi_OK));
    startup::Konteksti().Taustatyöt.waitForDone();
    QCoreApplication::processEvents();
    EXPECT_TRUE(käytössä(users::Nappi_OK));
    EXPECT_TRUE(käytössä(users::Nappi_Muuta));
    paina(users::Nappi_OK);
    EXPECT_EQ(jatko.siirrot, 1);
}

// The name is checked on every key while the register is still being listed
// beside the window: a learner's file of the name as typed is found at once,
// and one whose name differs in case only (written on another system) is
// found once the listing is done, the window then reacting as to the key.
TEST_F(Kirjautuminen, NimiTarkistetaanEnnenKuinRekisteriOnListattu) {
    luoKäyttäjä(QStringLiteral("Liisa"), QStringLiteral("KISSA"));
    luoKäyttäjä(QStringLiteral("Pekka"), QStringLiteral("LUMI"));
    const QString pekka = users::Käyttäjätiedoston_polku(QStringLiteral("Pekka"));
    const qsizetype kansio = pekka.lastIndexOf(u'/') + 1;
    ASSERT_TRUE(QFile::rename(pekka, pekka.left(kansio) + pekka.mid(kansio).toUpper()));
    PidättyListaus päästä;
    auto& w = avaa();
    kirjoita(w.txtNimi, QStringLiteral("liisa"));
    EXPECT_EQ(m().Kirjautumistila, 1);
    EXPECT_EQ(napit(), QStringLiteral("PS"));
    QTest::keyClick(w.txtNimi, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w.txtNimi, Qt::Key_Backspace);
    kirjoita(w.txtNimi, QStringLiteral("pekka"));
    // Not known yet: a new learner's name, for now.
    EXPECT_EQ(m().Kirjautumistila, 3);
    EXPECT_EQ(napit(), QStringLiteral("PUS"));
    päästä();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m().Kirjautumistila == 1; }, 10000));
    EXPECT_EQ(napit(), QStringLiteral("PS"));
    kirjoita(w.txtSalasana, QStringLiteral("lumi"));
    EXPECT_EQ(napit(), QStringLiteral("OPMS"));
    paina(users::Nappi_OK);
    EXPECT_EQ(jatko.siirrot, 1);
}

// A learner created before the folder's listing is done stays one that OK
// logs in: the listing's end does not take the new file for a known
// learner's and wait for a password check no key starts.
TEST_F(Kirjautuminen, RekisterinMyohainenListausEiEstaJuuriLuotuaKayttajaa) {
    PidättyListaus päästä;
    auto& w = avaa();
    kirjoita(w.txtNimi, QStringLiteral("pekka"));
    kirjoita(w.txtSalasana, QStringLiteral("lumi"));
    enter(w.txtSalasana);
    kirjoita(w.txtSalasana, QStringLiteral("lumi"));
    // The second entry's OK waits for the listing, which ends as the
    // learner is created; its end is heard once the events are handled.
    päästä();
    enter(w.txtSalasana);
    ASSERT_EQ(w.lblOtsikko->text(), QStringLiteral("Uusi käyttäjätunnus luotu."));
    QTest::qWait(50);
    EXPECT_EQ(m().Kirjautumistila, 1);
    EXPECT_TRUE(käytössä(users::Nappi_OK));
    paina(users::Nappi_OK);
    EXPECT_EQ(jatko.siirrot, 1);
}

// OK trusts the check made beside the window only for the stored hash it
// was made against: a hash changed since is checked again, and the password
// that no longer matches is refused.
TEST_F(Kirjautuminen, OKTarkistaaUudestaanKunTallennettuTiivisteOnMuuttunut) {
    luoKäyttäjä(QStringLiteral("Liisa"), QStringLiteral("KISSA"));
    for (const bool muuttunut : {false, true}) {
        SCOPED_TRACE(muuttunut);
        jatko.siirrot = 0;
        auto& w = avaa(true);
        kirjoita(w.txtNimi, QStringLiteral("liisa"));
        kirjoita(w.txtSalasana, QStringLiteral("kissa"));
        startup::Konteksti().Taustatyöt.waitForDone();
        QCoreApplication::processEvents();
        ASSERT_TRUE(käytössä(users::Nappi_OK));
        if (muuttunut)
            users::Käyttäjien_tila().NykyinenKäyttäjä.Salasana =
                users::Laske_salasanatiiviste(QStringLiteral("KOIRA"));
        paina(users::Nappi_OK);
        EXPECT_EQ(jatko.siirrot, muuttunut ? 0 : 1);
        if (muuttunut) {
            EXPECT_EQ(w.lblOtsikko->text(), QStringLiteral("Väärä salasana!"));
        }
    }
}

// A user file that cannot be read is said to be so, with what to do, once;
// the right password is never called wrong.
TEST_F(Kirjautuminen, LukukelvotonKayttajatiedostoEiOleVaaraSalasana) {
    luoKäyttäjä(QStringLiteral("Liisa"), QStringLiteral("KISSA"));
    const QString polku = users::Käyttäjätiedoston_polku(QStringLiteral("Liisa"));
    QFile f(polku);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray tavut = f.readAll();
    f.close();
    testing_support::writeFile(polku, tavut.left(tavut.size() / 3));
    auto& w = avaa();
    kirjoita(w.txtNimi, QStringLiteral("liisa"));
    EXPECT_EQ(w.lblOtsikko->text(), QStringLiteral("Käyttäjätiedostoa ei voitu lukea!"));
    kirjoita(w.txtSalasana, QStringLiteral("kissa"));
    enter(w.txtSalasana);
    EXPECT_EQ(w.lblOtsikko->text(), QStringLiteral("Käyttäjätiedostoa ei voitu lukea!"));
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_TRUE(viestit.shown[0].text.contains(polku)) << viestit.shown[0].text.toStdString();
    EXPECT_TRUE(viestit.shown[0].text.contains(QStringLiteral("toisella tunnuksella")));
    EXPECT_FALSE(viestit.shown[0].text.contains(QStringLiteral("Väärä")));
    // Told once: a second Enter only keeps the caption.
    enter(w.txtSalasana);
    EXPECT_EQ(viestit.shown.size(), 1u);
    EXPECT_EQ(w.lblOtsikko->text(), QStringLiteral("Käyttäjätiedostoa ei voitu lukea!"));
    EXPECT_EQ(jatko.siirrot, 0);
}

// A damaged student record is told of after OK, not while the password is
// typed, where the Enter meant for OK would close the message unread.
TEST_F(Kirjautuminen, VioittunutOppilastiedostoKerrotaanKirjautumisenJalkeen) {
    luoKäyttäjä(QStringLiteral("Liisa"), QStringLiteral("KISSA"));
    ASSERT_TRUE(users::Lue_käyttäjätiedosto(QStringLiteral("Liisa")));
    const QString polku = users::Datatiedoston_polku(2);
    ASSERT_FALSE(polku.isEmpty());
    testing_support::writeFile(polku, QByteArray("\x05\x00", 2));
    users::Nollaa_käyttäjätiedot();
    auto& w = avaa();
    kirjoita(w.txtNimi, QStringLiteral("liisa"));
    kirjoita(w.txtSalasana, QStringLiteral("kissa"));
    EXPECT_TRUE(käytössä(users::Nappi_OK));
    EXPECT_TRUE(viestit.shown.empty());
    enter(w.txtSalasana);
    EXPECT_EQ(jatko.siirrot, 1);
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_TRUE(
        viestit.shown[0].text.startsWith(QStringLiteral("Oppilastiedostosi oli vioittunut")))
        << viestit.shown[0].text.toStdString();
}

// Two learners, each on a desktop account of his own, share a register of
// the class group. In the shared accounts' layout (not sticky) the other
// account checks the password and logs in; in the personal layout (sticky)
// the user file is its owner's only, and the other account is told whose it
// is and what to do, never that the password is wrong.
TEST_F(Kirjautuminen, ToisenTunnuksenTiedostojaEiKutsutaVaaraksiSalasanaksi) {
    const auto tilit = testing_support::unusedAccounts();
    if (!tilit) GTEST_SKIP() << "needs root to act as two learners' accounts";
    testing_support::letOthersPass(tmp.path());
    const QByteArray r = QFile::encodeName(rekisteri());
    struct Tapaus {
        mode_t rekisteri;
        mode_t käyttäjätiedosto;
        bool kirjautuu;
    } tapaukset[] = {
        {02770, 0660, true},  // learners share the class's accounts
        {03770, 0600, false}, // every learner has an account of his own
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(QString::number(t.rekisteri, 8).toStdString());
        QDir(rekisteri()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(rekisteri()));
        ASSERT_EQ(::chown(r.constData(), 0, tilit->group), 0);
        ASSERT_EQ(::chmod(r.constData(), t.rekisteri), 0);
        // Liisa makes her user on her own account, and the default user too.
        const int luonti = testing_support::runAs(tilit->first, tilit->group, [] {
            int virheet = 0;
            for (const QString& nimi : {QStringLiteral("Liisa"), QStringLiteral("Oletus")}) {
                if (!users::Alusta_käyttäjätiedot(nimi, QStringLiteral("KISSA"))) virheet |= 1;
                users::Muodosta_käyttäjäindeksi();
                if (!exercise::Oppilaan_istunto().Luo_oppilastiedot(nimi, QStringLiteral("KISSA")))
                    virheet |= 2;
                if (!users::Tallenna_käyttäjätiedosto(nimi)) virheet |= 4;
                users::Nollaa_käyttäjätiedot();
            }
            return virheet;
        });
        ASSERT_EQ(luonti, 0);
        struct stat st {};
        ASSERT_EQ(
            ::lstat(QFile::encodeName(users::Käyttäjätiedoston_polku("Liisa")).constData(), &st),
            0);
        EXPECT_EQ(st.st_mode & 07777, t.käyttäjätiedosto);
        EXPECT_EQ(st.st_uid, tilit->first);

        // Matti, on his own account, types Liisa's name and password, then
        // tries the default user (empty boxes).
        // The child's answer is the first check that failed, 0 when none did.
        const int yritys = testing_support::runAs(tilit->second, tilit->group, [&] {
            auto& w = avaa();
            kirjoita(w.txtNimi, QStringLiteral("liisa"));
            kirjoita(w.txtSalasana, QStringLiteral("kissa"));
            enter(w.txtSalasana);
            if (t.kirjautuu) return jatko.siirrot == 1 && viestit.shown.empty() ? 0 : 1;
            if (jatko.siirrot != 0) return 2;
            if (w.lblOtsikko->text() != QStringLiteral("Toisen tunnuksen tiedostot!")) return 3;
            if (viestit.shown.size() != 1) return 4;
            const QString viesti = viestit.shown[0].text;
            // Whose the files are, which account this is, and what to do.
            if (!viesti.contains(QStringLiteral("käyttäjätunnukselle %1.").arg(tilit->first)))
                return 5;
            if (!viesti.contains(QStringLiteral("tunnuksella %1,").arg(tilit->second))) return 6;
            if (!viesti.contains(QStringLiteral("Kirjaudu tietokoneelle omalla tunnuksellasi")) ||
                viesti.contains(QStringLiteral("Väärä")) ||
                viesti.contains(QStringLiteral("varmuuskopiosta")))
                return 7;
            // Said once; the caption keeps saying it.
            enter(w.txtSalasana);
            if (viestit.shown.size() != 1 ||
                w.lblOtsikko->text() != QStringLiteral("Toisen tunnuksen tiedostot!"))
                return 8;
            paina(users::Nappi_Peruuta);
            paina(users::Nappi_OK);
            if (jatko.siirrot != 0) return 9;
            if (viestit.shown.size() != 2 ||
                !viestit.shown[1].text.startsWith(QStringLiteral("Käyttäjän Oletus tiedostot")))
                return 10;
            return 0;
        });
        EXPECT_EQ(yritys, 0);
    }
}

} // namespace
