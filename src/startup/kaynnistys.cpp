/*
 * Runs the program from start to login window, then on to the main menu and back when the user
 * changes. Main takes the lock, connects the subsystems, reads the settings, and loads the tables
 * behind the start window, which Näytä_kirjautuminen destroys before it shows the login.
 * Siirry_päävalikkoon and Vaihda_käyttäjää then move between login and menu. The windows
 * themselves are reached through the hooks in Käynnistysliitännät, which have to be installed
 * before Main runs. The package paths, title and level texts are shared as globals that are filled
 * along the way.
 */
#include "startup/kaynnistys.h"

#include "dictionary/sanastotiedostot.h"
#include "exercise/aiheluettelo.h"
#include "exercise/harjoitukset.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/palautetekstit.h"
#include "exercise/pisteytys.h"
#include "gapfill/aukkotietue.h"
#include "media/aani.h"
#include "media/ikkunakuvat.h"
#include "media/kuvapalvelu.h"
#include "media/nappikuvat.h"
#include "media/tekstitiedostot.h"
#include "platform/clock.h"
#include "platform/process.h"
#include "platform/richtext_document.h"
#include "platform/single_instance.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/frmkaynnistys.h"
#include "startup/kayttajaasetukset.h"
#include "startup/lopetus.h"
#include "startup/odotusdlg.h"
#include "startup/tallennus.h"
#include "startup/viestit.h"
#include "users/tasot.h"

#include <QCoreApplication>

#include <memory>

namespace startup {

Pakettipolut Paketit;
QString Ikkunaotsikko;
QString Tasokoodit;
QString Tasokirjaimet;
Käynnistyksen_liitännät Käynnistysliitännät;

namespace {

// Set from Main until Näytä_kirjautuminen resets it; null at all other times.
std::unique_ptr<frmKäynnistys_t> käynnistysikkuna;

// Copies find each other by this name, so changing it would let an older and a newer copy run side
// by side.
const QString kLukitus = QStringLiteral("opsaro-saksa-2");

// Calls a hook only when it is installed, since calling an empty std::function throws. The
// arguments are evaluated either way, and a returned value is dropped.
template <typename F, typename... A> void jos(const F& f, A&&... a) {
    if (f) f(std::forward<A>(a)...);
}

} // namespace

frmKäynnistys_t* Käynnistysikkuna() {
    return käynnistysikkuna.get();
}

void Kytke_palvelut() {
    auto& v = Lopetuksen_vaiheet;
    v.tallenna_oppilastiedot = [] { Tallenna_oppilastiedot(); };
    v.lopeta_äänet = media::Lopeta_äänet;
    // The window is looked up when the exit asks for it, not now: it does not exist yet at this
    // point and is gone again after start-up. The written return type turns the pointer into a
    // QWidget*.
    v.edessä_oleva_ikkuna = []() -> QWidget* { return käynnistysikkuna.get(); };

    // Sound gets a fresh copy of the exercise's figures at each call, so it sees the exercise in
    // use at that moment. The disc number is the one value it can write back, through aseta_levy
    // below.
    media::Äänen_harjoitusliitäntä.lue = [] {
        const auto& h = exercise::Nykyinen_harjoitus;
        media::Äänen_harjoitustiedot t;
        t.Harjoituksen_numero = h.Harjoituksen_numero;
        t.Harjoituksen_taso = h.Harjoituksen_taso;
        t.Harjoituksen_pääaihe = h.Harjoituksen_pääaihe;
        t.Harjoituksen_levy = h.Harjoituksen_levy;
        t.Harjoitusperhe = exercise::Harjoitusperhe;
        return t;
    };
    media::Äänen_harjoitusliitäntä.aseta_levy = [](std::int16_t levy) {
        exercise::Nykyinen_harjoitus.Harjoituksen_levy = levy;
    };
    exercise::Pisteytyksen_liitännät.tasot = [] { return users::Tasot; };

    // These getters read Paketit when called. That is why Main can connect them before
    // Muodosta_pakettipolut has composed the paths; copying the strings here would keep them
    // empty.
    auto& k = media::Kuvapolut;
    k.AukPin_paketti = [] { return Paketit.AukPin_paketti; };
    k.PalPin_paketti = [] { return Paketit.PalPin_paketti; };
    k.VJ_paketti = [] { return Paketit.VJ_paketti; };
    k.Harjoituskuvapaketti = [] { return Paketit.Harjoituskuvapaketti; };
    k.Sovelluspaketti = [] { return Paketit.Sovelluspaketti; };

    gapfill::Kytke_aukkoharjoituksen_lukija();
    platform::setPictureSource(media::Pakettikuva);
}

void Ota_ohjelman_lukitus() {
    QString syy;
    // Only Taken and Failed return to Main; a copy that finds the lock held ends with code 0, as a
    // normal exit.
    switch (platform::acquireSingleInstance(kLukitus, platform::userRuntimeFolder(), &syy)) {
    case platform::InstanceLock::Taken:
        return;
    case platform::InstanceLock::HeldByAnother:
        platform::endProcess(0);
    case platform::InstanceLock::Failed:
        // Without a lock a second copy cannot be told apart; starting anyway
        // beats refusing to start at all.
        qWarning("Opsaro: the single-instance lock could not be taken (%s); starting anyway.",
                 qUtf8Printable(syy));
        return;
    }
}

// The order matters. The lock comes first, so that a second copy ends before it touches any data.
// The settings must be read before the package paths are composed from them, and the paths must
// stand before the start window draws its picture.
void Main() {
    Ota_ohjelman_lukitus();
    Vaihda_hiiren_osoitin(11);
    platform::seedRandomFromClock();
    Kytke_palvelut();
    Alusta_ohjelmatiedot();
    Lue_asetustiedosto();
    Lue_lisäasetukset();
    // Done after both settings reads, so that the values read from file do not undo it.
    if (Ohjelma_asetukset.SilentLoad == -1) {
        Ohjelma_asetukset.Kirjautuminen = 0;
        Ohjelma_asetukset.Rekisteri = 0;
    }
    Muodosta_pakettipolut();
    media::Lue_CD_numerot();
    exercise::Nykyinen_harjoitus.Harjoituksen_levy = 1;
    Ohjelma_asetukset.Versioteksti = QStringLiteral("ver 1.25 NET");

    käynnistysikkuna = std::make_unique<frmKäynnistys_t>();
    Lataa_käynnistysikkuna(*käynnistysikkuna);
    Näytä_kirjautuminen();
}

void Lataa_käynnistysikkuna(frmKäynnistys_t& ikkuna) {
    const auto& a = Ohjelma_asetukset;
    ikkuna.lbVersio->setText(a.Versioteksti);
    ikkuna.lbCopyrights->setText(Valmistajarivi);

    // The start picture is drawn at the window's size in the work picture box.
    media::PictureBox* työ = media::frmNappikuvat().PictureTMP;
    // The box is sized in twips, 15 to a pixel at 96 DPI: a window 400 pixels wide gives 6000. The
    // picture's name is built from the language code and level, so both must be set by now.
    työ->setSizeTwips(ikkuna.width() * 15, ikkuna.height() * 15);
    media::Näytä_kuva(työ, Paketit.Aloituskuvapaketti, 0,
                      QStringLiteral("käyn ") + a.Kielikoodi + u' ' + a.Taso +
                          QStringLiteral(".jpg"),
                      media::Laji_jpg);
    // The window gets its own pixmap, so the shared work box is free for other pictures
    // afterwards. Setting it before show() puts the picture in the first paint.
    ikkuna.Aseta_taustakuva(QPixmap::fromImage(työ->Picture()));
    ikkuna.show();

    struct Vaihe {
        const char* rivi;
        std::function<void()> työ;
    };
    // The steps run in this order and all finish before the function returns, so capturing the
    // settings by reference is sound. The last step has no work and only shows its line.
    const Vaihe vaiheet[] = {
        {"Ladataan harjoitustietokanta...", [] { exercise::Lataa_harjoitusluettelo(); }},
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
        {"Haetaan ääniviestit...", [] { Lue_ääniviestit(); }},
        {"Haetaan syntaroasiat...",
         [&a] {
             exercise::Lataa_aiheluettelo(a.Data + QStringLiteral("index.") + a.Kielikoodi);
             exercise::Alusta_aihelaskurit();
         }},
        {"Ladataan pisteytystiedot...",
         [&a] { exercise::Lataa_pistetaulukko(a.Data + QStringLiteral("Pisteet.qpz")); }},
        {"Ladataan palautetiedot...",
         [] {
             exercise::Lataa_aihekommentit();
             exercise::Laske_kommenttiryhmät();
             exercise::Lataa_palautetekstit();
             Alusta_harjoitustyypit();
         }},
        {"Alustetaan kirjautuminen...", [] { jos(Käynnistysliitännät.lataa_kirjautuminen); }},
        {"Siirrytään kirjautumisnäyttöön...", [] {}},
    };
    for (const Vaihe& v : vaiheet) {
        // The line goes up before its work begins, so during a slow load the window names the step
        // in progress. The texts are UTF-8 bytes and need the explicit conversion.
        ikkuna.Lisää_tilarivi(QString::fromUtf8(v.rivi));
        // One round of pending events, so the window shows the new line.
        QCoreApplication::processEvents();
        v.työ();
    }
}

void Näytä_kirjautuminen() {
    käynnistysikkuna.reset();
    media::Alusta_kuvat();
    Vaihda_hiiren_osoitin(0);
    // Defaults hold until a learner's own preferences are taken into use.
    Aseta_oletusasetukset();
    media::Tutki_äänilaitteet();
    if (!Käynnistysliitännät.näytä_kirjautuminen) {
        // No login window yet: the program has nowhere to go.
        Lopeta_ohjelma(nullptr);
    }
    Käynnistysliitännät.näytä_kirjautuminen();
}

void Siirry_päävalikkoon() {
    auto& l = Käynnistysliitännät;
    const auto& a = Ohjelma_asetukset;
    Vaihda_hiiren_osoitin(11);
    // Detail, value, style and holder stay as they are.
    OdotusDlg.Avaa(QStringLiteral("Siirrytään päävalikkoon"), QStringLiteral("-1"), -1, -1,
                   QStringLiteral("-1"));
    if (a.Tekstora == 1) {
        OdotusDlg.Lisää(5, QStringLiteral("Alustetaan tekstora"));
        const QString nimi = l.kirjautumisnimi ? l.kirjautumisnimi() : QString();
        const QString salasana = l.kirjautumissalasana ? l.kirjautumissalasana() : QString();
        // Both name and password must be typed to be passed on. A name with an empty password
        // counts as neither: then the "Oletus" user is sent if default saving is on, otherwise two
        // empty strings.
        if (!nimi.isEmpty() && !salasana.isEmpty())
            jos(l.käynnistä_kirjaohjelma, a.Kieli, nimi, salasana);
        else if (a.Oletustietojentallennus == 1)
            jos(l.käynnistä_kirjaohjelma, a.Kieli, QStringLiteral("Oletus"), a.Oletussalasana);
        else
            jos(l.käynnistä_kirjaohjelma, a.Kieli, QString(), QString());
    }
    Valitse_tehtävävärit();
    Muodosta_tasokoodit(users::Tasot);
    OdotusDlg.Lisää(10, QStringLiteral("Ladataan tasotiedot"));
    jos(l.lataa_tasotiedot);
    Ikkunaotsikko = Valmistajarivi;
    OdotusDlg.Lisää(10, QStringLiteral("Ladataan painikepalkki"));
    jos(l.alusta_palkki);
    jos(l.lataa_valikkoteema, a.Data + QStringLiteral("Oletus.mtk"));
    OdotusDlg.Lisää(20, QStringLiteral("Ladataan harjoitustyyppitiedot"));
    jos(l.lataa_harjoitustyypit, a.Data + QStringLiteral("ht.ht"));
    OdotusDlg.Lisää(5, QStringLiteral("Suljetaan kirjautusmisnäyttö"));
    // Unloaded only now, because the name and password were read from this window above.
    jos(l.pura_kirjautuminen);
    OdotusDlg.Lisää(10, QStringLiteral("Näytetään päävalikko"));
    jos(l.näytä_päävalikko);
    Vaihda_hiiren_osoitin(0);
}

void Vaihda_käyttäjää() {
    Vaihda_hiiren_osoitin(11);
    // Saved first, while the leaving learner's data is still the current one.
    Tallenna_oppilastiedot();
    // The login window was unloaded on the way to the main menu.
    jos(Käynnistysliitännät.lataa_kirjautuminen);
    jos(Käynnistysliitännät.näytä_kirjautuminen);
    // The menu goes only after the login window has been shown, so the login takes its place
    // without a gap.
    jos(Käynnistysliitännät.pura_päävalikko);
    Vaihda_hiiren_osoitin(0);
}

// The parts are joined as they are, so Kuvat must already end in a separator. With Kuvat "/d/" and
// Kielikoodi "X", the start package becomes "/d/SX.QVZ".
void Muodosta_pakettipolut() {
    const QString& k = Ohjelma_asetukset.Kuvat;
    const QString& kieli = Ohjelma_asetukset.Kielikoodi;
    Paketit.Aloituskuvapaketti = k + u'S' + kieli + QStringLiteral(".QVZ");
    Paketit.Kirjautumispaketti = k + u'L' + kieli + QStringLiteral(".QVZ");
    Paketit.Harjoituskuvapaketti = k + QStringLiteral("PW.QVZ");
    Paketit.VJ_paketti = k + QStringLiteral("VJ") + kieli + QStringLiteral(".QVZ");
    Paketit.Sovelluspaketti = k + QStringLiteral("Sovellus.QVZ");
    Paketit.Tietojapaketti = k + QStringLiteral("Tietoja.QVZ");
    Paketit.Osumapaketti = k + QStringLiteral("osuma.QVZ");
    Paketit.AukPin_paketti = k + QStringLiteral("AukPin.QVZ");
    Paketit.PalPin_paketti = k + QStringLiteral("PalPin.QVZ");
    Paketit.Sääntöpaketti = k + QStringLiteral("Sääntö.QVZ");
    Paketit.Optt_paketti = k + QStringLiteral("Optt.QVZ");
    // Documents may show picture files of the program's own picture folder.
    platform::allowPictureFolder(k);
}

// Any flag other than -1 means not chosen. {-1, 0, -1} gives "A AK KA E EK KE" and "AE". With
// neighbouring levels the mixed codes repeat, {0, -1, 0} leaves a leading space, and no chosen
// level leaves both texts empty.
void Muodosta_tasokoodit(const std::array<std::int16_t, 3>& tasot) {
    Tasokoodit.clear();
    Tasokirjaimet.clear();
    if (tasot[0] == -1) {
        Tasokoodit += QStringLiteral("A AK KA");
        Tasokirjaimet += u'A';
    }
    if (tasot[1] == -1) {
        Tasokoodit += QStringLiteral(" K AK KA EK KE");
        Tasokirjaimet += u'K';
    }
    if (tasot[2] == -1) {
        Tasokoodit += QStringLiteral(" E EK KE");
        Tasokirjaimet += u'E';
    }
}

void Valitse_tehtävävärit() {
    auto& v = Ohjelma_asetukset.Tehtävävärit;
    // The whole array is assigned below, so the seventh value is kept aside and put back; only the
    // first six depend on the dimming.
    const std::int32_t spare = v[6];
    if (Ohjelma_asetukset.Vaalennus != 0)
        v = {0x008000, 0x00C0C0, 0x0000C0, 0xC00000, 0, 0xFF0000, spare};
    else
        v = {0x00FF00, 0x00FFFF, 0x0000FF, 0xFFFFFF, 0, 0xFF8080, spare};
}

// Clears this namespace's start-up state only. The connections made by Kytke_palvelut into other
// subsystems stay, and so does the lock.
void Nollaa_käynnistys() {
    käynnistysikkuna.reset();
    Käynnistysliitännät = {};
    Paketit = {};
    Ikkunaotsikko.clear();
    Tasokoodit.clear();
    Tasokirjaimet.clear();
}

} // namespace startup
