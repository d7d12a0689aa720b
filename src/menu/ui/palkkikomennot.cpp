/*
 * Carries out the bar commands that act the same on every window. A command that opens a modal
 * screen first makes a Harmaa_palkki, which switches the bar to its Tyhjä state and, when the
 * command returns, puts back the preset that fits by then. The recording commands set the bar's
 * state themselves, and the mode commands write the program settings and then show a note. The
 * bar's state is shared through Valikon_tila, the settings through Konteksti.
 */
#include "menu/ui/palkkikomennot.h"

#include "exercise/ui/naytonohje_ikkuna.h"
#include "media/aani.h"
#include "menu/palkkimalli.h"
#include "menu/ui/valikkoikkunatila.h"
#include "menu/valikkotila.h"
#include "platform/desktop.h"
#include "platform/messagebox.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"

#include <functional>

namespace menu::ui {

namespace {

// The preset of the window in front, asked again after the screen.
void palautaEsiasetus() {
    // The flag holds -1 while an exercise runs. Nothing is saved before the screen opens: the flag
    // is read once it has closed, so a change made meanwhile decides the preset.
    if (menu::Valikon_tila().HarjoitusKäynnissä == -1)
        menu::Valikon_tila().PalkkiTila.Harjoitus();
    else
        menu::Valikon_tila().PalkkiTila.Päävalikko();
}

// The bar greyed while a modal screen is open, and back afterwards even
// when the screen fails.
class Harmaa_palkki {
  public:
    // The guard must be a named local. A temporary would be destroyed at the end of its own
    // statement and bring the bar back before the screen opened.
    explicit Harmaa_palkki(bool piirrä) : piirrä_(piirrä) {
        menu::Valikon_tila().PalkkiTila.Tyhjä();
        if (piirrä_) menu::Valikon_tila().PalkkiTila.Piirrä(Anna_palkkilomake());
    }
    // The host is asked for again here rather than kept from the constructor, so the drawing goes
    // to the one that is current after the screen.
    ~Harmaa_palkki() {
        palautaEsiasetus();
        if (piirrä_) menu::Valikon_tila().PalkkiTila.Piirrä(Anna_palkkilomake());
    }
    // A copy would run the destructor twice and restore the bar while the screen is still open.
    Harmaa_palkki(const Harmaa_palkki&) = delete;
    Harmaa_palkki& operator=(const Harmaa_palkki&) = delete;

  private:
    bool piirrä_;
};

void ilmoitus(const QString& teksti, const QString& otsikko) {
    platform::msgBox(teksti, otsikko, platform::MsgButtons::Ok, platform::MsgIcon::Information);
}

} // namespace

QString Ohjetiedosto() {
    // The name is joined to Polku as it stands, so Polku has to end with a separator.
    return startup::Ohjelma_asetukset().Polku + QStringLiteral("opsaro.html");
}

void Palkin_komennot::Komento_Näytönohje() {
    Harmaa_palkki palkki(true);
    help::ui::Näytä_näytön_ohje();
}

void Palkin_komennot::Komento_Aloita_äänitys() {
    media::Aloita_äänitys();
    // The state changes only after the recording call has returned; Komento_Lopeta_äänitys moves
    // it on to Rec_Rec in the same order.
    menu::Valikon_tila().PalkkiTila.Rec_Stop();
}

void Palkin_komennot::Komento_Lopeta_äänitys() {
    media::Lopeta_äänitys();
    menu::Valikon_tila().PalkkiTila.Rec_Rec();
}

void Palkin_komennot::Komento_Soita_äänitys() {
    media::Soita_äänitys();
}

void Palkin_komennot::Komento_Raportti() {
    Harmaa_palkki palkki(true);
    // The guard relies on this call returning only when the window has closed; an earlier return
    // would bring the bar back under an open screen.
    menu::ui::Valikkoikkunoiden_tila().Palkin_näytöt->Näytä_tilanneraportti();
}

void Palkin_komennot::Komento_Asetukset() {
    Harmaa_palkki palkki(true);
    menu::ui::Valikkoikkunoiden_tila().Palkin_näytöt->Näytä_asetukset();
}

void Palkin_komennot::Komento_Ohjekirja() {
    // Without a viewer for it the learner is told, not left waiting.
    if (platform::openDocument(Ohjetiedosto())) return;
    // Made only after the opening has failed: a help file that opens leaves the bar as it was.
    Harmaa_palkki palkki(true);
    ilmoitus(QStringLiteral("Käyttöohjetta ei voitu avata, koska koneella ei ole ohjelmaa, joka "
                            "näyttäisi sen (esimerkiksi verkkoselainta).") +
                 startup::Rivinvaihto + startup::Rivinvaihto +
                 QStringLiteral("Käyttöohje on tiedostossa ") + Ohjetiedosto(),
             QStringLiteral("Käyttöohje"));
}

void Palkin_komennot::Komento_Erikoismerkit() {
    Harmaa_palkki palkki(true);
    const QString& rv = startup::Rivinvaihto;
    ilmoitus(QStringLiteral("Aksenttimerkit saa painamalla ensin haluttua aksentti-näppäintä") +
                 rv + QStringLiteral("ja sen jälkeen kirjainta, johon aksentti halutaan.") + rv +
                 rv +
                 QStringLiteral("Esim. sanaa kafé kirjoitettaessa é-kirjain saadaan painamalla "
                                "ensin askelpalauttimen") +
                 rv +
                 QStringLiteral("vasemmalla puolella olevaa aksenttinäppäintä ja sen jälkeen "
                                "painamalla e-näppäintä."),
             QStringLiteral("Erikoismerkit"));
}

void Palkin_komennot::Komento_Harjoitustila() {
    startup::Konteksti().Ohjelma_asetukset.Testi = 0;
    ilmoitus(QStringLiteral("Olet nyt ohjelman harjoitustilassa, apukeinojen käyttö harjoituksissa "
                            "on taas mahdollista."),
             QStringLiteral("Harjoitus-/testitila"));
}

void Palkin_komennot::Komento_Testitila() {
    // Testi is -1 in test mode and 0 in practice mode. It is written before the note, so the new
    // mode already holds while the note is open.
    startup::Konteksti().Ohjelma_asetukset.Testi = -1;
    ilmoitus(QStringLiteral("Olet nyt ohjelman testitilassa, apukeinojen käyttö harjoituksissa ei "
                            "ole mahdollista."),
             QStringLiteral("Harjoitus-/testitila"));
}

void Palkin_komennot::Komento_Tietoja() {
    // The bar keeps its last drawn look while the about box is open.
    Harmaa_palkki palkki(false);
    menu::ui::Valikkoikkunoiden_tila().Palkin_näytöt->Näytä_tietoja();
}

} // namespace menu::ui
