#include "startup/kokoonpano/kytkennat.h"

#include "dictionary/nollaus.h"
#include "exercise/harjoitukset.h"
#include "exercise/infotekstit.h"
#include "exercise/lopeta_harjoitus.h"
#include "exercise/loppupalaute.h"
#include "exercise/modaalisuus.h"
#include "exercise/nollaus.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/oppilastiedot.h"
#include "exercise/pisteytys.h"
#include "exercise/ui/loppupalaute_ikkuna.h"
#include "exercise/ui/modaalinen.h"
#include "exercise/ui/tyokaluvihjeet.h"
#include "help/nollaus.h"
#include "media/aani.h"
#include "media/ajastimet.h"
#include "media/ikkunan_kehys.h"
#include "media/ui/kuvapalvelu.h"
#include "media/ui/nollaus.h"
#include "placement/nollaus.h"
#include "platform/process.h"
#include "platform/reset.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/kirjakomento.h"
#include "startup/kirjayhteys_tila.h"
#include "startup/kokoonpano/kaynnistys.h"
#include "startup/kokoonpano/tallennus.h"
#include "startup/liitannat.h"
#include "startup/lopetus.h"
#include "startup/ohjelmatila.h"
#include "startup/tiedostonimi.h"
#include "startup/ui/frmkaynnistys.h"
#include "startup/ui/odotusdlg.h"
#include "startup/viestit.h"
#include "users/nollaus.h"

#include <cstdio>

namespace startup {

namespace {

// ---- Contracts whose owners are built ----

class Oppilastietojen_tallennus final : public Tallennuspalvelu_t {
  public:
    // The startup:: qualifier is needed: inside the class the plain name finds this member, which
    // would call itself without end. The forwarding calls below are qualified for the same reason.
    bool Tallenna_oppilastiedot() override { return startup::Tallenna_oppilastiedot(); }
    void Kirjoita_virhelogiin(const QString& teksti) override {
        startup::Kirjoita_virhelogiin(teksti);
    }
};

// Gives the exit sequence its steps from the media module and the start window.
class Ohjelman_lopetusvaiheet final : public Lopetusvaiheet {
  public:
    // Stand-in until the bar is built: no bar pictures exist to release.
    void Vapauta_palkkikuvat() override {}
    void Poista_temp_kuvat() override { media::Poista_temp_kuvat(); }
    void Lopeta_äänet() override { media::Lopeta_äänet(); }
    // While the tables load, the start window is in front.
    QWidget* Edessä_oleva_ikkuna() override { return Käynnistysikkuna(); }
};

// ---- Stand-ins until their owners are built: each does what the program
// did while the owner was missing ----

// Without a login window the program has nowhere to go: showing it ends the
// program through its orderly exit.
class Kirjautumisikkunan_sijainen final : public Kirjautumisikkuna_t {
  public:
    void Lataa() override {}
    // The exit is called with no window to refer to.
    void Näytä() override { Lopeta_ohjelma(nullptr); }
    void Pura() override {}
    // Name and password are empty, so code that reads them gets no learner from this object.
    QString Nimi() const override { return {}; }
    QString Salasana() const override { return {}; }
};

class Päävalikon_sijainen final : public Päävalikko_t {
  public:
    void Lataa_tasotiedot() override {}
    void Alusta_palkki() override {}
    void Lataa_valikkoteema(const QString&) override {}
    void Lataa_harjoitustyypit(const QString&) override {}
    void Näytä() override {}
    void Pura() override {}
};

// No companion program is started or steered.
class Kirjaohjelman_sijainen final : public Kirjaohjelma_t {
  public:
    // While this object is installed, a start request returns at once and has no result that could
    // tell the caller so.
    void Käynnistä(const QString&, const QString&, const QString&) override {}
    void Lopeta(QWidget*) override {}
};

// The hit window and the bar's record icon; the final feedback is built.
class Ajastinvaiheiden_sijainen final : public media::Ajastinvaiheet {
  public:
    void Näytä_loppupalaute() override {
        // The display is reached through its own slot at the moment of the call, so that slot must
        // be filled before a timer can lead here.
        exercise::Loppupalautteen_näyttäjä->Näytä_loppupalaute(-1);
    }
    void Osuma_päättynyt() override {}
    void Palauta_äänityspainike() override {}
};

// The looks choice: no theme or menu-background package is chosen.
class Olemuspolkujen_sijainen final : public media::Olemuspolut {
  public:
    QString TeemaPaketti() const override { return {}; }
    QString TaustakuvaPaketti() const override { return {}; }
    QString Valikkotausta() const override { return {}; }
};

// The gap-fill engine: no gap-fill record can be read.
class Aukkoharjoituksen_lukijan_sijainen final : public exercise::Aukkoharjoitusliitäntä {
  public:
    // False is the answer for any data, so a caller must be ready for a record that could not be
    // read.
    bool Lue(const QByteArray&) override { return false; }
    void Tyhjennä() override {}
};

// The menu: the exercise table gives the largest number; there are no menu
// rows and no main-topic codes.
class Oppilastietolähteiden_sijainen final : public exercise::Oppilastietojen_lähteet {
  public:
    int Suurin_harjoitusnumero() const override {
        // The one real answer of this class; the row list and the topic codes stay empty for every
        // argument.
        return exercise::Taulukon_suurin_harjoitusnumero();
    }
    QStringList Päävalikon_rivit() const override { return {}; }
    QString Pääaihekoodi(int) const override { return {}; }
};

// The bar's progress strip.
class Edistymisnäytön_sijainen final : public exercise::Pisteytysliitännät {
  public:
    void Aseta_edistyminen(float, float) override {}
};

// The hit window is never open.
class Osumaikkunan_sijainen final : public Osumaliitäntä {
  public:
    // False tells callers that there is no hit window to work with, and Siirto_timer can then be
    // empty.
    bool Ikkuna_auki_ja_valmis() override { return false; }
    void Siirto_timer() override {}
};

// The bar of modal screens: no bar exists yet to switch or redraw.
class Modaalipalkin_sijainen final : public exercise::Modaalipalkki {
  public:
    void Tyhjä() override {}
    void Harjoitus() override {}
    void Päävalikko() override {}
    void Piirrä() override {}
    // Fixed at false, so a caller cannot learn from this object whether an exercise is running.
    bool Harjoitus_käynnissä() const override { return false; }
};

// No window hosts the bar.
class Etuikkunan_sijainen final : public exercise::ui::Etuikkuna {
  public:
    // Callers must take a null here as no form for the bar, and not use it as a parent without
    // looking.
    QWidget* Anna_palkkilomake() override { return nullptr; }
};

// Results as percentages, no grade scale.
class Tulosnäytön_sijainen final : public exercise::Tulosnäyttö {
  public:
    // The display mode 0 and the empty scale belong together; another mode would need a scale to
    // pick grades from.
    std::int32_t Tuloksen_näyttötapa() const override { return 0; }
    std::vector<exercise::Arvosana> Arvosana_asteikko() const override { return {}; }
};

// No bar skin is loaded: frames are drawn without its pictures.
class Kehyskuvien_sijainen final : public media::Kehyskuvien_lähde {
  public:
    // Returns a reference to the member, so the object must live as long as the pictures are used.
    // Static storage sees to that.
    const media::Kehyskuvat& Anna_kehyskuvat() override { return kuvat; }

  private:
    media::Kehyskuvat kuvat;
};

// No companion program takes commands.
class Kirjakomentojen_sijainen final : public Kirjakomennot {
  public:
    void Lähetä_kirjakomento(std::int32_t, const QString&) override {}
};

// No exercise window is open.
class Harjoitusikkunan_aiheiden_sijainen final : public exercise::Harjoitusikkunan_aiheet {
  public:
    const std::vector<exercise::Aihepari>* Aiheet(std::int16_t, int) const override {
        // Null, and not an empty list, is the answer for every exercise type and number, so a
        // caller must test the pointer before reading topics.
        return nullptr;
    }
    std::int16_t Tehtävälaji() const override { return 0; }
    std::int16_t Sanelutyyppi() const override { return 0; }
};

// No info line is shown.
class Inforivin_sijainen final : public exercise::Inforivi {
  public:
    void Aseta_infoteksti(const QString&) override {}
    void Aseta_perusinfoteksti(const QString&) override {}
};

// No balloon tooltip is shown.
class Työkaluvihjeen_sijainen final : public exercise::ui::Työkaluvihje {
  public:
    // Create and AddTool report failure, and ToolText stays empty even after setToolText, because
    // no text is stored.
    bool Create(QWidget*) override { return false; }
    void setMaxTipWidth(std::int16_t) override {}
    void setDelayTime(std::int32_t, std::int32_t) override {}
    bool AddTool(QWidget*, const QString&) override { return false; }
    QString ToolText(QWidget*) const override { return {}; }
    void setToolText(QWidget*, const QString&) override {}
};

// The slots are given the addresses of these objects, so they have static storage and are not made
// inside Kytke_palvelut, where they would be gone on return.
Oppilastietojen_tallennus tallennus;
Ohjelman_lopetusvaiheet lopetusvaiheet;
Kirjautumisikkunan_sijainen kirjautumisikkuna;
Päävalikon_sijainen päävalikko;
Kirjaohjelman_sijainen kirjaohjelma;
Ajastinvaiheiden_sijainen ajastinvaiheet;
Olemuspolkujen_sijainen olemuspolut;
Aukkoharjoituksen_lukijan_sijainen aukkoharjoituksen_lukija;
Oppilastietolähteiden_sijainen oppilastietolähteet;
Edistymisnäytön_sijainen edistymisnäyttö;
Osumaikkunan_sijainen osumaikkuna;
Modaalipalkin_sijainen modaalipalkki;
Etuikkunan_sijainen etuikkuna;
Tulosnäytön_sijainen tulosnäyttö;
Kehyskuvien_sijainen kehyskuvat;
Kirjakomentojen_sijainen kirjakomennot;
Harjoitusikkunan_aiheiden_sijainen harjoitusikkunan_aiheet;
Inforivin_sijainen inforivi;
Työkaluvihjeen_sijainen työkaluvihje;

// A template because each contract has its own slot type. The slot's name is read as UTF-8, which
// keeps letters such as "ä" whole in the message.
template <typename T> void lisääJosPuuttuu(QStringList& lista, const Liitäntä<T>& l) {
    if (!l.Asennettu()) lista << QString::fromUtf8(l.Nimi());
}

} // namespace

void Kytke_palvelut() {
    Tallennuspalvelu.Asenna(&tallennus);
    Lopetuksen_vaiheet.Asenna(&lopetusvaiheet);
    Kirjautumisikkuna.Asenna(&kirjautumisikkuna);
    Päävalikko.Asenna(&päävalikko);
    Kirjaohjelma.Asenna(&kirjaohjelma);
    Osumaikkuna.Asenna(&osumaikkuna);
    // This service comes ready from the exercise module, so no object of this file stands behind
    // it.
    media::Äänen_harjoitusliitäntä.Asenna(&exercise::Äänen_harjoitus);
    media::Ajastimien_vaiheet.Asenna(&ajastinvaiheet);
    media::Olemuksen_polut.Asenna(&olemuspolut);
    exercise::Aukkoharjoituksen_lukija.Asenna(&aukkoharjoituksen_lukija);
    exercise::Oppilastietolähteet.Asenna(&oppilastietolähteet);
    // The final feedback has an installing function of its own in place of an Asenna call here.
    exercise::ui::Asenna_loppupalaute();
    exercise::Pisteytyksen_liitännät.Asenna(&edistymisnäyttö);
    exercise::Modaalipalkin_liitäntä.Asenna(&modaalipalkki);
    exercise::ui::Etuikkunan_liitäntä.Asenna(&etuikkuna);
    exercise::Tulosnäytön_liitäntä.Asenna(&tulosnäyttö);
    media::Kehyskuvien_liitäntä.Asenna(&kehyskuvat);
    Kirjakomentojen_liitäntä.Asenna(&kirjakomennot);
    exercise::Harjoitusikkunan_aiheiden_liitäntä.Asenna(&harjoitusikkunan_aiheet);
    exercise::Inforivin_liitäntä.Asenna(&inforivi);
    exercise::ui::Työkaluvihjeen_liitäntä.Asenna(&työkaluvihje);
}

// Gives the names of the empty slots in the order of installing; an empty list means that all the
// listed ones are filled. It only looks and changes nothing, so it can be called at any time.
QStringList Puuttuvat_liitännät() {
    QStringList puuttuvat;
    lisääJosPuuttuu(puuttuvat, Tallennuspalvelu);
    lisääJosPuuttuu(puuttuvat, Lopetuksen_vaiheet);
    lisääJosPuuttuu(puuttuvat, Kirjautumisikkuna);
    lisääJosPuuttuu(puuttuvat, Päävalikko);
    lisääJosPuuttuu(puuttuvat, Kirjaohjelma);
    lisääJosPuuttuu(puuttuvat, Osumaikkuna);
    lisääJosPuuttuu(puuttuvat, media::Äänen_harjoitusliitäntä);
    lisääJosPuuttuu(puuttuvat, media::Ajastimien_vaiheet);
    lisääJosPuuttuu(puuttuvat, media::Olemuksen_polut);
    lisääJosPuuttuu(puuttuvat, exercise::Aukkoharjoituksen_lukija);
    lisääJosPuuttuu(puuttuvat, exercise::Oppilastietolähteet);
    lisääJosPuuttuu(puuttuvat, exercise::Loppupalautteen_näyttäjä);
    lisääJosPuuttuu(puuttuvat, exercise::Pisteytyksen_liitännät);
    lisääJosPuuttuu(puuttuvat, exercise::Modaalipalkin_liitäntä);
    lisääJosPuuttuu(puuttuvat, exercise::ui::Etuikkunan_liitäntä);
    lisääJosPuuttuu(puuttuvat, exercise::Tulosnäytön_liitäntä);
    lisääJosPuuttuu(puuttuvat, media::Kehyskuvien_liitäntä);
    lisääJosPuuttuu(puuttuvat, Kirjakomentojen_liitäntä);
    lisääJosPuuttuu(puuttuvat, exercise::Harjoitusikkunan_aiheiden_liitäntä);
    lisääJosPuuttuu(puuttuvat, exercise::Inforivin_liitäntä);
    lisääJosPuuttuu(puuttuvat, exercise::ui::Työkaluvihjeen_liitäntä);
    return puuttuvat;
}

// Names every empty slot in one message, so one run shows them all. With two missing, the line
// ends in the form "first, second".
void Tarkista_liitännät() {
    const QStringList puuttuvat = Puuttuvat_liitännät();
    if (puuttuvat.isEmpty()) return;
    std::fprintf(stderr, "Contracts not installed: %s\n",
                 qPrintable(puuttuvat.join(QStringLiteral(", "))));
    // Ends the process with the error code, so the program does not go on to call through an empty
    // slot.
    platform::endProcess(Virhekoodi);
}

// Resets the startup module only; the other modules are left to Nollaa_koko_ohjelma.
void Nollaa_kaikki() {
    // The core.
    Nollaa_asetukset();
    Nollaa_käyttäjäasetukset();
    Nollaa_apurutiinit();
    Nollaa_ohjelmatila();
    Ääniviestit.clear();
    // Back to the initial values: the print permission counts as unsent, the not-installed notice
    // may appear again and the title is empty.
    Kirjayhteys = {};
    Aseta_kirjainlähde({});
    // The windows and the spine.
    Nollaa_odotusdlg();
    Nollaa_käynnistys();
    Nollaa_tallennus();
}

void Nollaa_koko_ohjelma() {
    // Windows first: they may still point into the state below them.
    Nollaa_kaikki();
    placement::Nollaa_kaikki();
    media::Nollaa_kaikki();
    help::Nollaa_kaikki();
    dictionary::Nollaa_kaikki();
    exercise::Nollaa_kaikki();
    users::Nollaa_kaikki();
    // The platform layer goes after the modules that are built on it.
    platform::resetAll();
    // Last, so that the services are in place whatever the resets above did to the slots.
    Kytke_palvelut();
}

} // namespace startup
