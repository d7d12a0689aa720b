/*
 * Saves the learner's data through the installed saving contract and, when that fails, logs the
 * failure and tells the learner. Tallenna_ja_ilmoita drives this: a failed save goes on to
 * Ilmoita_epäonnistunut_tallennus, which stays silent, shows the plain message or adds the
 * folder's explanation. What was already told is remembered by the contract, not here, so these
 * routines keep no state of their own.
 */
#include "startup/tallennusvirhe.h"

#include "platform/files.h"
#include "platform/messagebox.h"
#include "startup/konteksti.h"
#include "startup/liitannat.h"

namespace startup {

QString Tallennusvirheen_teksti(const QString& tiedosto, Tallennuksen_jatko jatko) {
    QString teksti = tiedosto.isEmpty()
                         ? QStringLiteral("Tietojasi ei voitu tallentaa.")
                         : QStringLiteral("Tietojasi ei voitu tallentaa tiedostoon\n") + tiedosto;
    teksti += QStringLiteral("\n\nTekemääsi työtä ei ole tallennettu.");
    // Only a caller that will save again promises a new attempt; the orderly exit passes Ei_enää,
    // and its text ends with the work being unsaved.
    if (jatko == Tallennuksen_jatko::Myöhemmin)
        teksti += QStringLiteral(" Ohjelma yrittää tallentaa sen uudelleen seuraavalla "
                                 "tallennuskerralla.");
    return teksti;
}

QString Tallennusvirheen_lokirivi(const QString& tiedosto, const QString& syy) {
    // File "a.dat" with reason "levy" ends the line with "a.dat (levy)."; with both empty it ends
    // with "(tiedosto ei tiedossa)."
    return QStringLiteral("Tallennus epäonnistui, oppilaalle ilmoitettiin: ") +
           (tiedosto.isEmpty() ? QStringLiteral("(tiedosto ei tiedossa)") : tiedosto) +
           (syy.isEmpty() ? QString() : QStringLiteral(" (") + syy + u')') + u'.';
}

void Kirjaa_tallennusvirhe(const QString& tiedosto, const QString& syy) {
    startup::Konteksti().Tallennuspalvelu->Kirjoita_virhelogiin(
        Tallennusvirheen_lokirivi(tiedosto, syy));
}

void Ilmoita_tallennusvirhe(const QString& tiedosto, Tallennuksen_jatko jatko, const QString& syy) {
    // The line goes first: a learner who closes the program at the message
    // still leaves it for support.
    Kirjaa_tallennusvirhe(tiedosto, syy);
    platform::msgBox(Tallennusvirheen_teksti(tiedosto, jatko), QStringLiteral("Virhe"),
                     platform::MsgButtons::Ok, platform::MsgIcon::Critical);
}

void Ilmoita_epäonnistunut_tallennus(Tallennuksen_jatko jatko) {
    // Leaves before the log as well, so a refused save adds neither a message nor an error-log
    // line here.
    if (startup::Konteksti().Tallennuspalvelu->Tallennus_estetty()) return;
    const QString tiedosto = startup::Konteksti().Tallennuspalvelu->Tallentamaton_tiedosto();
    // Asked for once and kept, because asking marks the reason told: a second call here could
    // return it with kerrottu set, and the learner would miss the explanation.
    const Tallennusvirheen_selitys_t selitys =
        startup::Konteksti().Tallennuspalvelu->Tallennusvirheen_selitys();
    if (selitys.teksti.isEmpty()) {
        Ilmoita_tallennusvirhe(tiedosto, jatko);
        return;
    }
    // A folder where no save can succeed is explained once; a message at
    // every later save would tell nothing new.
    Kirjaa_tallennusvirhe(tiedosto);
    if (selitys.kerrottu) return;
    platform::msgBox(
        Tallennusvirheen_teksti(tiedosto, jatko) + QStringLiteral("\n\n") + selitys.teksti,
        QStringLiteral("Virhe"), platform::MsgButtons::Ok, platform::MsgIcon::Critical);
}

void Kirjaa_luotu_kansio(const QString& kansio, const QString& jaettu) {
    // The shared folder decides whether a line is written; the line itself names the created
    // folder and the account that owns it.
    if (!platform::writableByOthers(jaettu)) return;
    startup::Konteksti().Tallennuspalvelu->Kirjoita_virhelogiin(
        QStringLiteral("Rekisterin kansio ") + kansio +
        QStringLiteral(" puuttui, ja ohjelma loi sen. Sen omistaa käyttäjätili ") +
        platform::currentUserName() +
        QStringLiteral("; opettajan kannattaa luoda rekisterin kansiot valmiiksi omiin "
                       "nimiinsä, ettei yksi oppilas voi sulkea niitä muilta."));
}

// The result is that of the save alone. The notice of replaced changes is asked for after success
// and failure alike, so one call can show two messages, the failure first.
bool Tallenna_ja_ilmoita(Tallennuksen_jatko jatko) {
    auto& palvelu = *startup::Konteksti().Tallennuspalvelu;
    const bool tallennettu = palvelu.Tallenna_oppilastiedot();
    if (!tallennettu) Ilmoita_epäonnistunut_tallennus(jatko);
    // Another copy's changes that a save could not keep are told once.
    const QString korvattu = palvelu.Korvattujen_ilmoitus();
    if (!korvattu.isEmpty())
        platform::msgBox(korvattu, QStringLiteral("Ilmoitus"), platform::MsgButtons::Ok,
                         platform::MsgIcon::Information);
    return tallennettu;
}

} // namespace startup
