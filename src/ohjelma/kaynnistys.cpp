#include "ohjelma/kaynnistys.h"

#include "dictionary/sanastotiedostot.h"
#include "exercise/aiheluettelo.h"
#include "exercise/harjoitukset.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/palautetekstit.h"
#include "exercise/pisteytys.h"
#include "exercise/ui/aanivalmistelu.h"
#include "media/aani.h"
#include "media/cdnumerot.h"
#include "media/ikkunakuvat.h"
#include "media/ui/kuvapalvelu.h"
#include "media/ui/kuvapohjat.h"
#include "media/ui/nappikuvat.h"
#include "menu/palkkimalli.h"
#include "menu/ui/frmpaavalikko.h"
#include "menu/ui/valikkoikkunatila.h"
#include "menu/valikkotila.h"
#include "ohjelma/kytkennat.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/pointer.h"
#include "platform/pointer_environment.h"
#include "platform/process.h"
#include "platform/richtext_document.h"
#include "platform/session_bus.h"
#include "platform/single_instance.h"
#include "platform/toolkit_texts.h"
#include "platform/twips.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"
#include "startup/liitannat.h"
#include "startup/lopetus.h"
#include "startup/ohjelmatila.h"
#include "startup/tallennusvirhe.h"
#include "startup/toinen_kaynnistys.h"
#include "startup/ui/frmkaynnistys.h"
#include "startup/ui/odotusdlg.h"
#include "startup/ui/sovellus.h"
#include "startup/viestit.h"
#include "users/tasot.h"
#include "users/ui/frmkirjautuminen.h"

#include "platform/messagebox.h"
#include "startup/ui/kayttoliittymatila.h"
#include "users/kayttajatila.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <utility>

namespace startup {

namespace {

std::unique_ptr<frmKäynnistys_t>& käynnistysikkuna() {
    return Konteksti().Käynnistysikkuna.Anna().ikkuna;
}

const QString kLukitus = QStringLiteral("opsaro-saksa-2");

QString aloituskuvan_nimi() {
    const auto& a = startup::Ohjelma_asetukset();
    return QStringLiteral("käyn ") + a.Kielikoodi + u' ' + a.Taso + QStringLiteral(".jpg");
}

} // namespace

frmKäynnistys_t* Käynnistysikkuna() {
    return käynnistysikkuna().get();
}

// Whether this run has looked its sound devices up.
struct Äänilaitteiden_haku {
    bool tehty{};
};

void Tutki_äänilaitteet_kerran() {
    auto& haku = Konteksti().Äänilaitehaku.Anna();
    if (std::exchange(haku.tehty, true)) return;
    media::Tutki_äänilaitteet();
}

namespace {

// The program's window in front: a modal screen, else the top window shown.
void nostaEsiin() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w)
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible() && !t->isMinimized() && t->windowType() != Qt::ToolTip &&
                t->windowType() != Qt::Popup)
                w = t;
    if (!w)
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible()) w = t;
    if (!w) return;
    w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->raise();
    w->activateWindow();
}

} // namespace

void Ota_ohjelman_lukitus() {
    QString syy;
    const QString kansio = platform::singleInstanceFolder();
    switch (platform::acquireSingleInstance(kLukitus, kansio, &syy)) {
    case platform::InstanceLock::Taken:
        // A later start brings this copy to the front instead of a second window.
        Kuuntele_myöhempiä_käynnistyksiä(kLukitus, kansio, nostaEsiin);
        return;
    case platform::InstanceLock::HeldByAnother:
        // The running copy comes to the front; one that does not answer is
        // at least named, so the learner knows why no window opens.
        if (!Pyydä_käynnissä_olevaa_esiin(kLukitus, kansio))
            platform::msgBox(QStringLiteral("Ohjelma on jo käynnissä."), QStringLiteral("Ilmoitus"),
                             platform::MsgButtons::Ok, platform::MsgIcon::Information);
        platform::endProcess(0);
    case platform::InstanceLock::Failed:
        // Without a lock a second copy cannot be told apart; starting anyway
        // beats refusing to start at all.
        qWarning("Opsaro: the single-instance lock could not be taken (%s); starting anyway.",
                 qUtf8Printable(syy));
        platform::msgBox(QStringLiteral("Ohjelma ei voi tällä koneella tunnistaa, onko se jo "
                                        "käynnissä (") +
                             syy +
                             QStringLiteral("). Älä käynnistä ohjelmaa toista kertaa samaan "
                                            "aikaan: kahden ikkunan tallennukset korvaisivat "
                                            "toisensa."),
                         QStringLiteral("Ilmoitus"), platform::MsgButtons::Ok,
                         platform::MsgIcon::Information);
        return;
    }
}

namespace {

// True from the start until the program has left its event loop: an exit()
// in that time comes from the toolkit, not from the program's own end.
bool ajossa = false;

// With the display gone no message can be shown: each goes to standard
// error, answered as if cancelled.
class Näytötön_viestipalvelu final : public platform::MessageService {
  public:
    platform::MsgResult show(const QString& teksti, const QString& otsikko,
                             platform::MsgButtons napit, platform::MsgIcon) override {
        std::fprintf(stderr, "Opsaro: %s: %s\n", qUtf8Printable(otsikko), qUtf8Printable(teksti));
        switch (napit) {
        case platform::MsgButtons::Ok:
            return platform::MsgResult::Ok;
        case platform::MsgButtons::YesNo:
            return platform::MsgResult::No;
        case platform::MsgButtons::AbortRetryIgnore:
            return platform::MsgResult::Abort;
        default:
            return platform::MsgResult::Cancel;
        }
    }
};
Näytötön_viestipalvelu näytötön_viestipalvelu;

// Qt's display plugin ends the process with exit() when the connection to
// the display breaks (the X server went, the session ended). The learner's
// work is saved as at any other exit, without messages, and the process ends
// before the static destructors, which would reach the lost display.
void näyttöMenetetty() {
    if (!ajossa) return;
    ajossa = false;
    platform::setMessageService(&näytötön_viestipalvelu);
    const auto yritä = [](auto&& vaihe) {
        try {
            vaihe();
        } catch (const std::exception&) {
        }
    };
    yritä([] { Tallenna_ja_ilmoita(Tallennuksen_jatko::Ei_enää); });
    // The work ahead stops, and the process ends without waiting for more.
    if (Konteksti_olemassa()) Konteksti().Taustatyöt.stop();
    yritä([] { Konteksti().Kirjaohjelma->Lopeta(nullptr); });
    yritä([] { Konteksti().Lopetuksen_vaiheet->Poista_temp_kuvat(); });
    platform::runProcessEndSteps();
    if (Konteksti_olemassa()) {
        Lopeta_kuuntelu();
        Konteksti().Lukitus.release();
    }
    std::fflush(nullptr);
    ::_exit(Virhekoodi);
}

// An exit() destroys the objects of the exiting thread's own storage before
// any static object, and the static objects of the libraries (the picture
// decoders' among them) are what the workers use: the end after a lost
// display runs first, from the window thread's storage, while everything
// is still there.
struct Näytön_menetyksen_vahti {
    bool asennettu = false;
    ~Näytön_menetyksen_vahti() {
        if (asennettu) näyttöMenetetty();
    }
};
thread_local Näytön_menetyksen_vahti näytön_vahti;

} // namespace

int Aja(const QStringList& komentorivi) {
    int koodi = 0;
    {
        Ohjelmakonteksti konteksti;
        Konteksti().Komentorivi = komentorivi;
        Kytke_palvelut();
        näytön_vahti.asennettu = true;
        // The session ending (SIGTERM, SIGHUP) or Ctrl+C ends through the exit.
        konteksti.Lopetussignaalit.watch([] { Lopeta_ohjelma(nullptr); });
        ajossa = true;
        try {
            Main();
            koodi = QCoreApplication::exec();
            // A loop stopped by other means still ends through the one exit.
            if (!platform::endUnderWay()) Lopeta_ohjelma(nullptr);
        } catch (const platform::ProcessEnd& loppu) {
            koodi = loppu.code;
        }
        if (platform::endUnderWay()) koodi = platform::endCode();
        ajossa = false;
        platform::endReachedMain();
        // Windows, timers and pictures go before the application object.
        Nollaa_koko_ohjelma();
    }
    return koodi;
}

int Ohjelma(int& argc, char** argv,
            const std::function<void(const QStringList& komentorivi)>& ennen_ajoa) {
    platform::skipUnreachableSessionBus();
    platform::showPointersStill();
    // The font configuration loads while the application connects to the display.
    platform::FontConfigPreload fonttiasetukset;
    ui::Sovellus sovellus(argc, argv);
    fonttiasetukset.wait();
    // Windows are unloaded and shown again in turn (start window, login,
    // main menu); closing one is never an exit of its own.
    sovellus.setQuitOnLastWindowClosed(false);
    platform::installFontSubstitutions();
    platform::installFinnishToolkitTexts();
    platform::followPointer();
    QStringList komentorivi = QCoreApplication::arguments();
    komentorivi.removeFirst();
    if (ennen_ajoa) ennen_ajoa(komentorivi);
    // The program is driven by its windows and timers until its one exit.
    return Aja(komentorivi);
}

void Main() {
    const QDateTime alku = platform::clock().now();
    Ota_ohjelman_lukitus();
    Vaihda_hiiren_osoitin(11);
    platform::seedRandomFromClock();
    // The program wires its services before it starts (Kytke_palvelut).
    Tarkista_liitännät();
    Alusta_ohjelmatiedot();
    Lue_asetustiedosto();
    Lue_lisäasetukset();
    // Saves killed before their rename left temporary files in the shared
    // register; those older than this start belong to no running save.
    platform::removeStaleTemporaries(Rekisterikansio(), alku);
    // No learner may lead another's files elsewhere by a link in the register.
    platform::setSharedFolder(Rekisterikansio());
    if (startup::Ohjelma_asetukset().SilentLoad == -1) {
        startup::Konteksti().Ohjelma_asetukset.Kirjautuminen = 0;
        startup::Konteksti().Ohjelma_asetukset.Rekisteri = 0;
    }
    Muodosta_pakettipolut();
    // The rich-text documents take their pictures from the picture packages.
    platform::setPictureSource(media::Pakettikuva);
    media::Lue_CD_numerot();
    menu::Valikon_tila().Harjoitusajo.Ajo().Nykyinen_harjoitus.Harjoituksen_levy = 1;
    startup::Konteksti().Ohjelma_asetukset.Versioteksti = QStringLiteral("ver 1.25 NET");

    // The start picture is decoded on a worker while the start window is
    // built, the login window's pictures while the start window stands.
    media::Pura_ennalta(startup::Paketit().Aloituskuvapaketti, {aloituskuvan_nimi()});
    käynnistysikkuna() = std::make_unique<frmKäynnistys_t>();
    // The display server draws the start window's first view before the next
    // status line can be drawn, and this thread would only wait for it:
    // meanwhile the login window's pictures go to the worker, and the login
    // window, which needs none of the data the start loads, is made.
    Lataa_käynnistysikkuna(*käynnistysikkuna(), [] {
        media::Pura_ennalta(startup::Paketit().Kirjautumispaketti,
                            users::Kirjautumiskuvien_nimet());
        // The program's own login window; one installed instead makes its own.
        if (startup::Konteksti().Kirjautumisikkuna.Toteutus() ==
            &users::Kirjautumisikkunan_toteutus())
            users::Kirjautumisikkunan_toteutus().Tee_ennalta();
    });
    Näytä_kirjautuminen();
}

void Lataa_käynnistysikkuna(frmKäynnistys_t& ikkuna, const std::function<void()>& näkyvissä) {
    const auto& a = startup::Ohjelma_asetukset();
    ikkuna.lbVersio->setText(a.Versioteksti);
    ikkuna.lbCopyrights->setText(Valmistajarivi);

    // The start picture is drawn at the window's size in the work picture box.
    platform::PictureBox* työ = media::frmNappikuvat().PictureTMP;
    työ->setSizeTwips(platform::pixelsToTwips(ikkuna.width()),
                      platform::pixelsToTwips(ikkuna.height()));
    media::Näytä_kuva(työ, startup::Paketit().Aloituskuvapaketti, 0, aloituskuvan_nimi(),
                      media::Laji_jpg);
    // Shared, not converted: a copy's new memory would cost more than the drawing.
    ikkuna.Aseta_taustakuva(työ->Picture());
    ikkuna.show();

    struct Vaihe {
        const char* rivi;
        std::function<void()> työ;
    };
    // A table that does not load ends the start-up at once; a damaged
    // message table ends it through the orderly exit.
    const Vaihe vaiheet[] = {
        {"Ladataan harjoitustietokanta...",
         [] { Vaadi(exercise::Lataa_harjoitusluettelo(), Lopetustapa::Heti); }},
        {"Alustetaan sanakirja...",
         [] {
             exercise::Lataa_poikkeussanat();
             dictionary::Lataa_aakkostustaulu();
         }},
        {"Ladataan sanakirja...",
         [] {
             dictionary::Lataa_sanastoindeksi();
             dictionary::Lataa_vieras_sanasto();
         }},
        {"Haetaan ääniviestit...", [] { Vaadi(Lue_ääniviestit(), Lopetustapa::Hallitusti); }},
        {"Haetaan syntaroasiat...",
         [&a] {
             exercise::Lataa_aiheluettelo(a.Data + QStringLiteral("index.") + a.Kielikoodi);
             exercise::Alusta_aihelaskurit();
         }},
        {"Ladataan pisteytystiedot...",
         [&a] {
             Vaadi(exercise::Lataa_pistetaulukko(a.Data + QStringLiteral("Pisteet.qpz")),
                   Lopetustapa::Heti);
         }},
        {"Ladataan palautetiedot...",
         [] {
             exercise::Lataa_aihekommentit();
             exercise::Laske_kommenttiryhmät();
             exercise::Lataa_palautetekstit();
             Alusta_harjoitustyypit();
         }},
        {"Alustetaan kirjautuminen...", [] { startup::Konteksti().Kirjautumisikkuna->Lataa(); }},
        {"Siirrytään kirjautumisnäyttöön...", [] {}},
    };
    bool ensimmäinen = true;
    for (const Vaihe& v : vaiheet) {
        ikkuna.Lisää_tilarivi(QString::fromUtf8(v.rivi));
        // One round of pending events, so the window shows the new line.
        QCoreApplication::processEvents();
        platform::continueEnd();
        if (std::exchange(ensimmäinen, false) && näkyvissä) näkyvissä();
        v.työ();
    }
}

void Näytä_kirjautuminen() {
    // The start window leaves the screen now and is unloaded once the login
    // window has been drawn, so its unloading does not hold up that drawing.
    std::shared_ptr<frmKäynnistys_t> lähtevä(käynnistysikkuna().release());
    if (lähtevä) lähtevä->hide();
    media::Alusta_kuvat();
    Vaihda_hiiren_osoitin(0);
    Aseta_oletusasetukset();
    startup::Konteksti().Kirjautumisikkuna->Näytä();
    QWidget* kirjautuminen = users::Kirjautumisikkunan_toteutus().ikkuna();
    if (!kirjautuminen || !kirjautuminen->isVisible()) return;
    // The learner can type now: what is made ready from here on yields to
    // the keys. The start's own work, which the start waited for, did not.
    Konteksti().Taustatyöt.lowerWorkAhead();
    // While the learner types, only what the Enter needs is made ready, each
    // piece short or on a worker, so that no key waits for it; what only an
    // exercise needs is made ready once the menu stands (it holds memory the
    // learner may never use).
    if (lähtevä)
        exercise::ui::Piirron_jälkeen(*kirjautuminen, "opsaro_kaynnistysikkuna_pois",
                                      [lähtevä]() mutable { lähtevä.reset(); });
    // The measuring label loads its font (the exercises' own) for its size.
    exercise::ui::Piirron_jälkeen(*kirjautuminen, "opsaro_fonttilabel",
                                  [] { media::frmNappikuvat().fonttilabel->adjustSize(); });
    // The main menu's pictures of the looks now chosen are decoded on a
    // worker, so the menu opens without decoding them.
    exercise::ui::Piirron_jälkeen(*kirjautuminen, "opsaro_valikon_kuvat", [] {
        for (const auto& [paketti, nimet] : menu::Palkin_jpg_kuvat())
            media::Pura_ennalta(paketti, nimet);
    });
    // The menu's bar asks whether there is anything to record with; looking
    // the devices up starts the media framework (some milliseconds).
    exercise::ui::Piirron_jälkeen(*kirjautuminen, "opsaro_aanilaitteet", Tutki_äänilaitteet_kerran);
    // The Enter opens the wait dialog first: its window is made now, a
    // piece per turn.
    exercise::ui::Piirron_jälkeen_osissa(*kirjautuminen, "opsaro_odotusikkuna", [] {
        return startup::Käyttöliittymän_tila().OdotusDlg.Valmistele()
                   ? exercise::ui::Jälkityön_tila::Jatkuu
                   : exercise::ui::Jälkityön_tila::Valmis;
    });
    // The menu's window is made too, its surface ready in the display
    // server, a band per turn so that the learner's keys wait for none.
    exercise::ui::Piirron_jälkeen_osissa(*kirjautuminen, "opsaro_valikon_ikkuna", [] {
        return startup::Konteksti().Päävalikko->Valmistele() ? exercise::ui::Jälkityön_tila::Jatkuu
                                                             : exercise::ui::Jälkityön_tila::Valmis;
    });
}

void Siirry_päävalikkoon() {
    const auto& a = startup::Ohjelma_asetukset();
    // The login's work ahead not done yet waits for the menu's first paint.
    const QPointer<QWidget> kirjautuminen = users::Kirjautumisikkunan_toteutus().ikkuna();
    Vaihda_hiiren_osoitin(11);
    // Detail, value, style and holder stay as they are.
    startup::Käyttöliittymän_tila().OdotusDlg.Avaa(QStringLiteral("Siirrytään päävalikkoon"),
                                                   QStringLiteral("-1"), -1, -1,
                                                   QStringLiteral("-1"));
    if (a.Tekstora == 1) {
        startup::Käyttöliittymän_tila().OdotusDlg.Lisää(5, QStringLiteral("Alustetaan tekstora"));
        const QString nimi = startup::Konteksti().Kirjautumisikkuna->Nimi();
        const QString salasana = startup::Konteksti().Kirjautumisikkuna->Salasana();
        if (!nimi.isEmpty() && !salasana.isEmpty())
            Konteksti().Kirjaohjelma->Käynnistä(a.Kieli, nimi, salasana);
        else if (a.Oletustietojentallennus == 1)
            Konteksti().Kirjaohjelma->Käynnistä(a.Kieli, QStringLiteral("Oletus"),
                                                a.Oletussalasana);
        else
            Konteksti().Kirjaohjelma->Käynnistä(a.Kieli, QString(), QString());
    }
    Valitse_tehtävävärit();
    Muodosta_tasokoodit(users::Käyttäjien_tila().Tasot);
    startup::Käyttöliittymän_tila().OdotusDlg.Lisää(10, QStringLiteral("Ladataan tasotiedot"));
    startup::Konteksti().Päävalikko->Lataa_tasotiedot();
    Konteksti().Ikkunaotsikko = Valmistajarivi;
    startup::Käyttöliittymän_tila().OdotusDlg.Lisää(10, QStringLiteral("Ladataan painikepalkki"));
    startup::Konteksti().Päävalikko->Alusta_palkki();
    startup::Konteksti().Päävalikko->Lataa_valikkoteema(a.Data + QStringLiteral("Oletus.mtk"));
    startup::Käyttöliittymän_tila().OdotusDlg.Lisää(
        20, QStringLiteral("Ladataan harjoitustyyppitiedot"));
    startup::Konteksti().Päävalikko->Lataa_harjoitustyypit(a.Data + QStringLiteral("ht.ht"));
    startup::Käyttöliittymän_tila().OdotusDlg.Lisää(5,
                                                    QStringLiteral("Suljetaan kirjautusmisnäyttö"));
    startup::Konteksti().Kirjautumisikkuna->Pura();
    startup::Käyttöliittymän_tila().OdotusDlg.Lisää(10, QStringLiteral("Näytetään päävalikko"));
    startup::Konteksti().Päävalikko->Näytä();
    QWidget* valikko = menu::ui::Valikkoikkunoiden_tila().Päävalikon_toteutus.Ikkuna();
    if (kirjautuminen && valikko) {
        exercise::ui::Siirrä_jälkityöt(*kirjautuminen, *valikko);
        // The login leaves the screen once the menu stands over it, first of
        // the work after the menu's paint: hidden before, the display
        // server's answer its hiding waits for would hold that paint up.
        exercise::ui::Piirron_jälkeen_ensin(*valikko, "opsaro_kirjautuminen_piiloon",
                                            [kirjautuminen] {
                                                if (kirjautuminen) kirjautuminen->hide();
                                            });
    } else if (kirjautuminen) {
        kirjautuminen->hide();
    }
    Vaihda_hiiren_osoitin(0);
}

void Vaihda_käyttäjää() {
    Vaihda_hiiren_osoitin(11);
    if (!Tallenna_ja_ilmoita()) {
        // The next login would replace the unsaved data: the learner stays
        // in the menu, where a later save or the exit can still store them.
        Vaihda_hiiren_osoitin(0);
        return;
    }
    // The login window was unloaded on the way to the main menu.
    startup::Konteksti().Kirjautumisikkuna->Lataa();
    startup::Konteksti().Kirjautumisikkuna->Näytä();
    startup::Konteksti().Päävalikko->Pura();
    Vaihda_hiiren_osoitin(0);
}

void Nollaa_käynnistys() {
    käynnistysikkuna().reset();
    Lopeta_kuuntelu();
}

} // namespace startup
