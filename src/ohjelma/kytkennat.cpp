/*
 * Joins the subsystems at run time: small adapter classes forward the contracts that startup,
 * users, media, menu and exercise ask for to the code that carries them out. Kytke_palvelut puts
 * the addresses of these adapters, or of objects kept in the subsystems' states, into the contract
 * slots and registers a creator for the exercise window kinds. Tarkista_liitännät then ends the
 * program if a slot was left empty. Nollaa_koko_ohjelma takes the states down in a fixed order and
 * wires again, since the slots live in the states it resets. A new contract therefore needs a line
 * in both Kytke_palvelut and Puuttuvat_liitännät.
 */
#include "ohjelma/kytkennat.h"

#include "crossword/ui/frmisoristikko.h"
#include "crossword/ui/nollaus.h"
#include "dictation/ui/frmsanelu.h"
#include "dictation/ui/nollaus.h"
#include "dictionary/sanakirjan_avaus.h"
#include "dictionary/sanastotila.h"
#include "dictionary/ui/nollaus.h"
#include "dictionary/ui/sanakirjan_avaaminen.h"
#include "exercise/harjoitukset.h"
#include "exercise/harjoitustila.h"
#include "exercise/infotekstit.h"
#include "exercise/lopeta_harjoitus.h"
#include "exercise/loppupalaute.h"
#include "exercise/modaalisuus.h"
#include "exercise/nollaus.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/oppilasistunto.h"
#include "exercise/oppilaslukko.h"
#include "exercise/oppilastiedot.h"
#include "exercise/pisteytys.h"
#include "exercise/ui/apunaytot.h"
#include "exercise/ui/ikkunatila.h"
#include "exercise/ui/loppupalaute_ikkuna.h"
#include "exercise/ui/modaalinen.h"
#include "exercise/ui/tyokaluvihjeet.h"
#include "gapfill/aukkotietue.h"
#include "gapfill/ui/frmaukko.h"
#include "gapfill/ui/nollaus.h"
#include "help/nollaus.h"
#include "help/ui/nollaus.h"
#include "help/ui/tietoja_ikkuna.h"
#include "matching/ui/frmosuma.h"
#include "matching/ui/frmyhdistely.h"
#include "matching/ui/nollaus.h"
#include "media/aani.h"
#include "media/ajastimet.h"
#include "media/ikkunan_kehys.h"
#include "media/mediatila.h"
#include "media/ui/kuvapalvelu.h"
#include "media/ui/kuvatila.h"
#include "media/ui/nollaus.h"
#include "menu/aloita_harjoitus.h"
#include "menu/palkkilomake.h"
#include "menu/palkkimalli.h"
#include "menu/palvelut.h"
#include "menu/ui/etuikkuna.h"
#include "menu/ui/frmpaavalikko.h"
#include "menu/ui/harjoitusikkunat.h"
#include "menu/ui/nollaus.h"
#include "menu/ui/palkkikomennot.h"
#include "menu/ui/palvelut.h"
#include "menu/ui/valikkoikkunatila.h"
#include "menu/valikkotiedostot.h"
#include "menu/valikkotila.h"
#include "ohjelma/asetuspalvelut.h"
#include "ohjelma/kaynnistys.h"
#include "ohjelma/tallennus.h"
#include "placement/ui/frmsijoittelu.h"
#include "placement/ui/nollaus.h"
#include "platform/cp1252.h"
#include "platform/process.h"
#include "platform/reset.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/jarjestelmatiedot.h"
#include "startup/kayttajaasetukset.h"
#include "startup/kirjakomento.h"
#include "startup/kirjayhteys.h"
#include "startup/kirjayhteys_tila.h"
#include "startup/konteksti.h"
#include "startup/liitannat.h"
#include "startup/lopetus.h"
#include "startup/ohjelmatila.h"
#include "startup/tiedostonimi.h"
#include "startup/ui/frmasetukset.h"
#include "startup/ui/frmkaynnistys.h"
#include "startup/ui/kayttoliittymatila.h"
#include "startup/ui/odotusdlg.h"
#include "startup/viestit.h"
#include "users/kayttajatila.h"
#include "users/kirjautumismalli.h"
#include "users/olemukset.h"
#include "users/olemusasetukset.h"
#include "users/ui/frmkirjautuminen.h"
#include "users/ui/nollaus.h"

#include <cstdio>
#include <memory>

namespace startup {

namespace {

// ---- Contracts whose owners are built ----

class Oppilastietojen_tallennus final : public Tallennuspalvelu_t {
  public:
    // True also when there was nothing to save, false after three failed attempts or at once when
    // the session's saves are refused. The startup:: in these methods is needed: the member hides
    // the namespace's function of the same name, so an unqualified call would not compile here,
    // and in the methods with matching parameters it would call itself without end.
    bool Tallenna_oppilastiedot() override {
        return startup::Tallenna_oppilastiedot(exercise::Oppilaan_istunto());
    }
    // Writes nothing when the VirheLogi setting is 0. A line the log file cannot take goes to the
    // program's warning output instead, so the caller gets no word of it.
    void Kirjoita_virhelogiin(const QString& teksti) override {
        startup::Kirjoita_virhelogiin(teksti);
    }
    // The file of the last failed attempt; empty again as soon as a save succeeds.
    QString Tallentamaton_tiedosto() const override { return startup::Tallentamaton_tiedosto(); }
    bool Tallennus_estetty() const override {
        return exercise::Oppilaan_istunto().Tallennus_estetty();
    }
    // Asking changes state: the folder is marked as told. The first call for a folder returns the
    // explanation with false, the next one the same text with true, so call it only when the
    // answer is going to be used.
    Tallennusvirheen_selitys_t Tallennusvirheen_selitys() override {
        return startup::Tallennusvirheen_selitys();
    }
    QString Korvattujen_ilmoitus() override {
        return exercise::Oppilaan_istunto().Korvattujen_ilmoitus();
    }
};

// The steps the program's exit needs from menu and media, reached through a contract so that the
// exit code in startup does not depend on those subsystems. It holds no state of its own.
class Ohjelman_lopetusvaiheet final : public Lopetusvaiheet {
  public:
    void Vapauta_palkkikuvat() override { menu::Vapauta_palkkikuvat(); }
    void Poista_temp_kuvat() override { media::Poista_temp_kuvat(); }
    void Lopeta_äänet() override { media::Lopeta_äänet(); }
    // While the tables load, the start window is in front; then the login.
    QWidget* Edessä_oleva_ikkuna() override {
        // Käynnistysikkuna gives nullptr outside start-up, so this one test makes the choice
        // between the two windows.
        if (QWidget* k = Käynnistysikkuna()) return k;
        return users::Kirjautumisikkunan_toteutus().ikkuna();
    }
};

class Päävalikkoon_siirtyminen final : public users::Kirjautumisen_jatko {
  public:
    // Passed again after each change of user; the device lookup does its work once a run, so only
    // the first passage can have to wait for it.
    void Siirry_päävalikkoon() override {
        // The menu's bar asks whether there is anything to record with.
        startup::Tutki_äänilaitteet_kerran();
        startup::Siirry_päävalikkoon();
    }
};

// The learner's record that the login loads and makes.
class Kirjautumisen_oppilastietojen_toteutus final : public users::Oppilastiedot_kirjautumiselle {
  public:
    bool Lataa(const QString& nimi, const QString& salasana) override {
        return istunto().Lataa_oppilastiedot(nimi, salasana);
    }
    bool Luo(const QString& nimi, const QString& salasana) override {
        return istunto().Luo_oppilastiedot(nimi, salasana);
    }
    QString Käyttöpäivä() const override { return istunto().Oppilaan_tiedot().Käyttöpäivä; }
    // The session's name, which may be empty while the record's own Nimi is not, as with the
    // default learner. That is why Varaa_käyttöön compares the record's name and not this one.
    QString Nimi() const override { return istunto().Oppilaan_nimi(); }
    QString Salasana() const override { return istunto().Oppilaan_salasana(); }
    void Aloita_istunto() override { istunto().Aloita_istunto(); }
    void Näytä_ilmoitus() override { istunto().Näytä_oppilastiedoston_ilmoitus(); }
    // Marks the learner's file as in use by this copy and returns a warning, empty when there is
    // nothing to tell. No mark is made when the session's saves are refused or the record is the
    // default learner's; the name is compared in lower case, so "Oletus" and "OLETUS" both count
    // as "oletus".
    Käyttövaroitus_t Varaa_käyttöön(const QString& datatiedosto) override {
        // The default learner is everybody's: a class using it on every
        // desktop would be warned at every login.
        if (istunto().Tallennus_estetty() ||
            platform::lower1252(istunto().Oppilaan_tiedot().Nimi) == QStringLiteral("oletus"))
            return {};
        const auto tulos = istunto().Lukitse_oppilastiedosto(datatiedosto);
        // A failure to make the mark is looked at before Toinen: without a mark nothing certain
        // can be said about another user, so the learner is told that the check could not be made.
        if (!tulos.Virhe.isEmpty()) {
            // The log gets the lock file's name and the system's reason for whoever maintains the
            // folder. With the log turned off this writes nothing, and the warning returned below
            // is the only trace.
            startup::Kirjoita_virhelogiin(QStringLiteral("Kirjautumismerkintää ") +
                                          exercise::Lukkotiedosto(datatiedosto) +
                                          QStringLiteral(" ei voitu tehdä: ") + tulos.Virhe + u'.');
            return {exercise::Lukko_ei_käytössä_teksti(datatiedosto, tulos.Virhe),
                    QStringLiteral("Tunnuksen käyttöä ei voitu tarkistaa")};
        }
        // Toinen is set when another copy already holds the mark, and its details go into the
        // text. It is dereferenced only inside this test.
        if (tulos.Toinen)
            return {exercise::Käytössä_muualla_teksti(*tulos.Toinen),
                    QStringLiteral("Tunnus on käytössä muualla")};
        // An empty warning: the mark is made and nobody else was found using the learner.
        return {};
    }
    // The counterpart of Varaa_käyttöön. Between the two, a successful Tallenna_oppilastiedot
    // refreshes the mark, so it shows when this copy last saved.
    void Vapauta_käytöstä() override { istunto().Vapauta_oppilaslukko(); }

  private:
    // Asked for anew at each call and not kept as a member: this object is built with the
    // program's statics, before Aja has made the program context.
    static exercise::Oppilasistunto& istunto() { return exercise::Oppilaan_istunto(); }
};

// The looks chosen at login.
class Olemuksen_polut_t final : public media::Olemuspolut {
  public:
    // Read from the users' state at each call, so a look chosen at a later login is found without
    // wiring anything again.
    QString TeemaPaketti() const override { return users::Käyttäjien_tila().TeemaPaketti; }
    QString TaustakuvaPaketti() const override {
        return users::Käyttäjien_tila().TaustakuvaPaketti;
    }
    QString Valikkotausta() const override {
        return users::Käyttäjien_tila().Olemusasetukset.Valikkotausta;
    }
};

// ---- Stand-ins until their owners are built: each does what the program
// did while the owner was missing ----

// The final feedback, the hit exercise's ending flag and the bar's record icon.
class Ajastinvaiheiden_toteutus final : public media::Ajastinvaiheet {
  public:
    // Goes through another contract's slot, so the wiring must be complete before a timer can end
    // up here.
    void Näytä_loppupalaute() override {
        exercise::Harjoitusten_tila().Loppupalautteen_näyttäjä->Näytä_loppupalaute(-1);
    }
    void Osuma_päättynyt() override { matching::ui::Osuma_päättynyt(); }
    void Palauta_äänityspainike() override { menu::Palauta_äänityspainike(); }
};

// The report, the settings dialog and the about box.
class Palkin_näyttöjen_toteutus final : public menu::ui::Palkin_näytöt_t {
  public:
    void Näytä_tilanneraportti() override { help::ui::Näytä_tilanneraportti(); }
    // The way of showing a dialog modally belongs to exercise and is handed over as a function;
    // the settings dialog and the about box thus need not know that subsystem.
    void Näytä_asetukset() override { startup::Näytä_asetukset(exercise::ui::Näytä_modaalisesti); }
    void Näytä_tietoja() override { help::ui::Näytä_tietoja(exercise::ui::Näytä_modaalisesti); }
};

// Back to the login from the main menu's pop-up menu.
class Kirjautumiseen_paluu final : public menu::ui::Käyttäjän_vaihto_t {
  public:
    void Vaihda_käyttäjää() override { startup::Vaihda_käyttäjää(); }
};

// No exercise window is open.
class Harjoitusikkunan_aiheiden_sijainen final : public exercise::Harjoitusikkunan_aiheet {
  public:
    // The answer is nullptr and not an empty list, whatever is asked, so a caller has to test it
    // before reading any topics.
    const std::vector<exercise::Aihepari>* Aiheet(std::int16_t, int) const override {
        return nullptr;
    }
    std::int16_t Tehtävälaji() const override { return 0; }
    std::int16_t Sanelutyyppi() const override { return 0; }
};

// The slots hold plain pointers to these objects and do not own them. Static storage keeps the
// addresses valid through a reset, after which Kytke_palvelut installs the same objects again.
Oppilastietojen_tallennus tallennus;
Ohjelman_lopetusvaiheet lopetusvaiheet;
Päävalikkoon_siirtyminen päävalikkoon_siirtyminen;
Kirjautumisen_oppilastietojen_toteutus kirjautumisen_oppilastiedot;
Ajastinvaiheiden_toteutus ajastinvaiheet;
Olemuksen_polut_t olemuspolut;
Asetusnäytön_palvelut_toteutus asetusnäytön_palvelut;
Palkin_näyttöjen_toteutus palkin_näytöt;
Kirjautumiseen_paluu kirjautumiseen_paluu;
Harjoitusikkunan_aiheiden_sijainen harjoitusikkunan_aiheet;

// Works for a slot of any contract type, as it needs only Asennettu and Nimi. The name is stored
// as UTF-8 and must be decoded as such, or its ä and ö would be garbled in the message.
template <typename T> void lisääJosPuuttuu(QStringList& lista, const Liitäntä<T>& l) {
    if (!l.Asennettu()) lista << QString::fromUtf8(l.Nimi());
}

} // namespace

// Must run before Main, and again after the states are reset. Many addresses point into subsystem
// states, such as Harjoitusajo in the menu's, so these have to exist when the wiring runs.
void Kytke_palvelut() {
    startup::Konteksti().Tallennuspalvelu.Asenna(&tallennus);
    Konteksti().Lopetuksen_vaiheet.Asenna(&lopetusvaiheet);
    startup::Konteksti().Kirjautumisikkuna.Asenna(&users::Kirjautumisikkunan_toteutus());
    users::Käyttäjien_tila().Kirjautumisen_jatkaja.Asenna(&päävalikkoon_siirtyminen);
    users::Käyttäjien_tila().Kirjautumisen_oppilastiedot.Asenna(&kirjautumisen_oppilastiedot);
    startup::Konteksti().Päävalikko.Asenna(&menu::ui::Valikkoikkunoiden_tila().Päävalikon_toteutus);
    // Kirjayhteyden_toteutus serves two contracts, this one and Kirjakomentojen_liitäntä below; a
    // change to it touches both.
    Konteksti().Kirjaohjelma.Asenna(&startup::Konteksti().Kirjayhteyden_toteutus);
    media::Median_tila().Äänen_harjoitusliitäntä.Asenna(
        &exercise::Harjoitusten_tila().Äänen_harjoitus);
    exercise::Harjoitusten_tila().Harjoitusajon_haltija.Asenna(&menu::Valikon_tila().Harjoitusajo);
    media::Median_tila().Ajastimien_vaiheet.Asenna(&ajastinvaiheet);
    media::ui::Kuvien_tila().Olemuksen_polut.Asenna(&olemuspolut);
    exercise::Oppilaan_istunto().Oppilastietolähteet.Asenna(
        &menu::Valikon_tila().Oppilastietolähde);
    // Loppupalautteen_näyttäjä has no Asenna line here although Puuttuvat_liitännät asks for it:
    // the exercise windows' own function does the installing. Asenna_sanakirja at the end does the
    // same for Sanakirjaikkuna.
    exercise::ui::Asenna_loppupalaute();
    exercise::Harjoitusten_tila().Pisteytyksen_liitännät.Asenna(
        &menu::Valikon_tila().Edistymisnäyttö);
    exercise::Harjoitusten_tila().Modaalipalkin_liitäntä.Asenna(
        &menu::ui::Valikkoikkunoiden_tila().Modaalipalkkipalvelu);
    exercise::ui::Harjoitusikkunoiden_tila().Etuikkunan_liitäntä.Asenna(
        &menu::ui::Valikkoikkunoiden_tila().Etuikkunapalvelu);
    exercise::Harjoitusten_tila().Tulosnäytön_liitäntä.Asenna(
        &menu::ui::Valikkoikkunoiden_tila().Tulosnäyttöpalvelu);
    media::Median_tila().Kehyskuvien_liitäntä.Asenna(
        &menu::ui::Valikkoikkunoiden_tila().Kehyskuvapalvelu);
    startup::Konteksti().Kirjakomentojen_liitäntä.Asenna(
        &startup::Konteksti().Kirjayhteyden_toteutus);
    exercise::Harjoitusten_tila().Harjoitusikkunan_aiheiden_liitäntä.Asenna(
        &harjoitusikkunan_aiheet);
    exercise::Harjoitusten_tila().Inforivin_liitäntä.Asenna(&menu::Valikon_tila().Inforivipalvelu);
    exercise::ui::Harjoitusikkunoiden_tila().Työkaluvihjeen_liitäntä.Asenna(
        &menu::ui::Valikkoikkunoiden_tila().Työkaluvihjepalvelu);
    // One registry stands behind both this contract and Harjoitusikkunoiden_näyttäjä, and it is
    // the same one that the window creators are registered in further down.
    menu::Valikon_tila().Harjoitusikkunat.Asenna(
        &menu::ui::Valikkoikkunoiden_tila().Harjoitusikkunat_rekisteri);
    menu::Valikon_tila().Harjoitusikkunoiden_näyttäjä.Asenna(
        &menu::ui::Valikkoikkunoiden_tila().Harjoitusikkunat_rekisteri);
    menu::Valikon_tila().Palkkikomennot.Asenna(
        &menu::ui::Valikkoikkunoiden_tila().Palkkikomentojen_toteutus);
    menu::ui::Valikkoikkunoiden_tila().Palkin_näytöt.Asenna(&palkin_näytöt);
    startup::Käyttöliittymän_tila().Asetusnäytön_palvelut.Asenna(&asetusnäytön_palvelut);
    menu::ui::Valikkoikkunoiden_tila().Käyttäjän_vaihto.Asenna(&kirjautumiseen_paluu);
    menu::Valikon_tila().Palkkikuvien_lataaja.Asenna(
        &menu::ui::Valikkoikkunoiden_tila().Palkkikuvapalvelu);
    // The exercise windows: each window type registers its window here.
    menu::ui::Valikkoikkunoiden_tila().Harjoitusikkunat_rekisteri.Rekisteröi(
        menu::Harjoitusikkunalaji::FrmAukko,
        // What the gap-fill screen keeps for the run lives as long as its creator.
        [ajotila = std::make_shared<gapfill::Aukkonäytön_ajotila>()](
            const menu::Harjoitusikkunan_avaus& a) -> std::unique_ptr<QWidget> {
            // The shared_ptr keeps the lambda copyable, and its copies reach one and the same run
            // state. A new wiring makes a new state, so nothing kept for the run survives
            // Nollaa_koko_ohjelma.
            return gapfill::ui::Avaa_aukkoikkuna(a.Ajo, *ajotila);
        });
    menu::ui::Valikkoikkunoiden_tila().Harjoitusikkunat_rekisteri.Rekisteröi(
        menu::Harjoitusikkunalaji::frmIsoristikko,
        [](const menu::Harjoitusikkunan_avaus& a) -> std::unique_ptr<QWidget> {
            // The return type is spelled out so that the creator yields a unique_ptr to QWidget,
            // whatever window type the subsystem's function returns. The caller owns the window.
            return crossword::ui::Luo_ristikkoikkuna(a);
        });
    menu::ui::Valikkoikkunoiden_tila().Harjoitusikkunat_rekisteri.Rekisteröi(
        menu::Harjoitusikkunalaji::frmOsuma,
        [](const menu::Harjoitusikkunan_avaus& a) -> std::unique_ptr<QWidget> {
            return matching::ui::Luo_osumaikkuna(a);
        });
    menu::ui::Valikkoikkunoiden_tila().Harjoitusikkunat_rekisteri.Rekisteröi(
        menu::Harjoitusikkunalaji::FrmSijoittelu, [](const menu::Harjoitusikkunan_avaus& a) {
            return placement::ui::Luo_sijoitteluikkuna(a.Ajo, a.Harjoitusnumero);
        });
    menu::ui::Valikkoikkunoiden_tila().Harjoitusikkunat_rekisteri.Rekisteröi(
        menu::Harjoitusikkunalaji::frmYhdistely,
        [](const menu::Harjoitusikkunan_avaus& a) -> std::unique_ptr<QWidget> {
            return matching::ui::Luo_yhdistelyikkuna(a);
        });
    menu::ui::Valikkoikkunoiden_tila().Harjoitusikkunat_rekisteri.Rekisteröi(
        menu::Harjoitusikkunalaji::FrmSanelu, [](const menu::Harjoitusikkunan_avaus& a) {
            return dictation::ui::Luo_saneluikkuna(a.Ajo, a.Harjoitusnumero);
        });
    dictionary::ui::Asenna_sanakirja();
}

// Only looks and installs nothing. The names come in the order of the lines below, and an empty
// list means the wiring is complete. The window kinds given to Rekisteröi are not contracts and do
// not show here.
QStringList Puuttuvat_liitännät() {
    QStringList puuttuvat;
    lisääJosPuuttuu(puuttuvat, startup::Konteksti().Tallennuspalvelu);
    lisääJosPuuttuu(puuttuvat, Konteksti().Lopetuksen_vaiheet);
    lisääJosPuuttuu(puuttuvat, startup::Konteksti().Kirjautumisikkuna);
    lisääJosPuuttuu(puuttuvat, users::Käyttäjien_tila().Kirjautumisen_jatkaja);
    lisääJosPuuttuu(puuttuvat, users::Käyttäjien_tila().Kirjautumisen_oppilastiedot);
    lisääJosPuuttuu(puuttuvat, startup::Konteksti().Päävalikko);
    lisääJosPuuttuu(puuttuvat, Konteksti().Kirjaohjelma);
    lisääJosPuuttuu(puuttuvat, media::Median_tila().Äänen_harjoitusliitäntä);
    lisääJosPuuttuu(puuttuvat, media::Median_tila().Ajastimien_vaiheet);
    lisääJosPuuttuu(puuttuvat, media::ui::Kuvien_tila().Olemuksen_polut);
    lisääJosPuuttuu(puuttuvat, exercise::Harjoitusten_tila().Harjoitusajon_haltija);
    lisääJosPuuttuu(puuttuvat, exercise::Oppilaan_istunto().Oppilastietolähteet);
    lisääJosPuuttuu(puuttuvat, exercise::Harjoitusten_tila().Loppupalautteen_näyttäjä);
    lisääJosPuuttuu(puuttuvat, exercise::Harjoitusten_tila().Pisteytyksen_liitännät);
    lisääJosPuuttuu(puuttuvat, exercise::Harjoitusten_tila().Modaalipalkin_liitäntä);
    lisääJosPuuttuu(puuttuvat, exercise::ui::Harjoitusikkunoiden_tila().Etuikkunan_liitäntä);
    lisääJosPuuttuu(puuttuvat, exercise::Harjoitusten_tila().Tulosnäytön_liitäntä);
    lisääJosPuuttuu(puuttuvat, media::Median_tila().Kehyskuvien_liitäntä);
    lisääJosPuuttuu(puuttuvat, startup::Konteksti().Kirjakomentojen_liitäntä);
    lisääJosPuuttuu(puuttuvat, exercise::Harjoitusten_tila().Harjoitusikkunan_aiheiden_liitäntä);
    lisääJosPuuttuu(puuttuvat, exercise::Harjoitusten_tila().Inforivin_liitäntä);
    lisääJosPuuttuu(puuttuvat, exercise::ui::Harjoitusikkunoiden_tila().Työkaluvihjeen_liitäntä);
    lisääJosPuuttuu(puuttuvat, menu::Valikon_tila().Harjoitusikkunat);
    lisääJosPuuttuu(puuttuvat, menu::Valikon_tila().Palkkikomennot);
    lisääJosPuuttuu(puuttuvat, menu::Valikon_tila().Harjoitusikkunoiden_näyttäjä);
    lisääJosPuuttuu(puuttuvat, menu::ui::Valikkoikkunoiden_tila().Palkin_näytöt);
    lisääJosPuuttuu(puuttuvat, startup::Käyttöliittymän_tila().Asetusnäytön_palvelut);
    lisääJosPuuttuu(puuttuvat, menu::ui::Valikkoikkunoiden_tila().Käyttäjän_vaihto);
    lisääJosPuuttuu(puuttuvat, menu::Valikon_tila().Palkkikuvien_lataaja);
    lisääJosPuuttuu(puuttuvat, dictionary::Sanaston_tila().Sanakirjaikkuna);
    return puuttuvat;
}

// Run after Kytke_palvelut, so that an empty slot stops the program at start and not in the middle
// of a learner's exercise.
void Tarkista_liitännät() {
    const QStringList puuttuvat = Puuttuvat_liitännät();
    if (puuttuvat.isEmpty()) return;
    // Two empty slots A and B give "Contracts not installed: A, B". The bytes from qPrintable live
    // only until the end of this statement, so they must not be kept in a variable.
    std::fprintf(stderr, "Contracts not installed: %s\n",
                 qPrintable(puuttuvat.join(QStringLiteral(", "))));
    platform::endProcess(Virhekoodi);
}

// Resets startup's own state only. The other subsystems have functions of the same name in their
// namespaces, and Nollaa_koko_ohjelma calls them one by one.
void Nollaa_kaikki() {
    // The core.
    Nollaa_asetukset();
    Nollaa_käyttäjäasetukset();
    Nollaa_apurutiinit();
    Nollaa_ohjelmatila();
    startup::Konteksti().Ääniviestit.clear();
    Konteksti().Kirjayhteys = {};
    Nollaa_kirjayhteys();
    Nollaa_järjestelmätiedot();
    Aseta_kirjainlähde({});
    // The windows and the spine.
    users::Nollaa_kirjautumisikkuna();
    Nollaa_odotusdlg();
    Nollaa_käynnistys();
    // Also takes away a storage device set with Aseta_tallennuslaite, so later saves go to the
    // disk again, and forgets which folders the learner has been told of.
    Nollaa_tallennus();
}

// The order is the point: background work stops, windows go, then the subsystems' states, their
// parts in the context and the platform. Only then may background work go on and the wiring be
// made anew. Without a context the steps that need one are skipped.
void Nollaa_koko_ohjelma() {
    // The work off the window's thread ends before what it reaches goes.
    if (Konteksti_olemassa()) Konteksti().Taustatyöt.stop();
    // Windows first: they may still point into the state below them.
    help::ui::Nollaa_ikkunat();
    // Unqualified, so this is startup's own reset, which also unloads the login and start windows
    // before the other subsystems' states go.
    Nollaa_kaikki();
    menu::Nollaa_kaikki();
    crossword::Nollaa_kaikki();
    placement::Nollaa_kaikki();
    dictation::Nollaa_kaikki();
    matching::Nollaa_kaikki();
    media::Nollaa_kaikki();
    help::Nollaa_kaikki();
    dictionary::Nollaa_kaikki();
    gapfill::Nollaa_kaikki();
    exercise::Nollaa_kaikki();
    users::Nollaa_kaikki();
    // What the subsystems keep in the context goes with them.
    if (Konteksti_olemassa()) Konteksti().Pura_osat();
    platform::resetAll();
    // Pairs with the stop at the top; background work left stopped would stay so in the next run
    // within the same process.
    if (Konteksti_olemassa()) Konteksti().Taustatyöt.resume();
    // Main does not wire the services itself and ends the program at an empty slot, so the reset
    // is not complete without this last step.
    Kytke_palvelut();
}

} // namespace startup
