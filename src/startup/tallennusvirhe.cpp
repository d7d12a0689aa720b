#include "startup/tallennusvirhe.h"

#include "platform/messagebox.h"
#include "startup/liitannat.h"

namespace startup {

QString Tallennusvirheen_teksti(const QString& tiedosto, Tallennuksen_jatko jatko) {
    QString teksti = tiedosto.isEmpty()
                         ? QStringLiteral("Tietojasi ei voitu tallentaa.")
                         : QStringLiteral("Tietojasi ei voitu tallentaa tiedostoon\n") + tiedosto;
    teksti += QStringLiteral("\n\nTekemääsi työtä ei ole tallennettu.");
    if (jatko == Tallennuksen_jatko::Myöhemmin)
        teksti += QStringLiteral(" Ohjelma yrittää tallentaa sen uudelleen seuraavalla "
                                 "tallennuskerralla.");
    return teksti;
}

QString Tallennusvirheen_lokirivi(const QString& tiedosto) {
    return QStringLiteral("Tallennus epäonnistui, oppilaalle ilmoitettiin: ") +
           (tiedosto.isEmpty() ? QStringLiteral("(tiedosto ei tiedossa)") : tiedosto) + u'.';
}

void Kirjaa_tallennusvirhe(const QString& tiedosto) {
    Tallennuspalvelu->Kirjoita_virhelogiin(Tallennusvirheen_lokirivi(tiedosto));
}

void Ilmoita_tallennusvirhe(const QString& tiedosto, Tallennuksen_jatko jatko) {
    // The line goes first: a learner who closes the program at the message
    // still leaves it for support.
    Kirjaa_tallennusvirhe(tiedosto);
    platform::msgBox(Tallennusvirheen_teksti(tiedosto, jatko), QStringLiteral("Virhe"),
                     platform::MsgButtons::Ok, platform::MsgIcon::Critical);
}

void Ilmoita_epäonnistunut_tallennus(Tallennuksen_jatko jatko) {
    if (Tallennuspalvelu->Tallennus_estetty()) return;
    Ilmoita_tallennusvirhe(Tallennuspalvelu->Tallentamaton_tiedosto(), jatko);
}

bool Tallenna_ja_ilmoita(Tallennuksen_jatko jatko) {
    if (Tallennuspalvelu->Tallenna_oppilastiedot()) return true;
    Ilmoita_epäonnistunut_tallennus(jatko);
    return false;
}

} // namespace startup
