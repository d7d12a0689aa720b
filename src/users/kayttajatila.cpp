/*
 * Gives the user part of the program context and the setters through which other subsystems change
 * it. The part is fetched anew at each call, so nothing here outlives a change of context.
 */
#include "users/kayttajatila.h"

#include "startup/konteksti.h"

namespace users {

Käyttäjätila& Käyttäjien_tila() {
    return startup::Konteksti().Käyttäjät.Anna();
}

void Aseta_käyttäjätiedosto(const QString& polku) {
    Käyttäjien_tila().KäyttäjäTiedosto = polku;
}

void Aseta_kirjautuva_nimi(const QString& nimi) {
    Käyttäjien_tila().Kirjautuva_nimi = nimi;
}

void Merkitse_oppilastiedot_käyttöön(bool käytössä) {
    Käyttäjien_tila().Oppilastiedot_käytössä = käytössä;
}

void Aseta_olemusasetukset(const Olemusasetukset_t& olemukset) {
    Käyttäjien_tila().Olemusasetukset = olemukset;
}

// An index outside the table does nothing. Only the record in memory changes; the stored one
// follows at the next save.
void Unohda_tiedostopari(int paikka, int kurssi) {
    auto& tiedostot = Käyttäjien_tila().NykyinenKäyttäjä.Tiedostot;
    if (paikka < 0 || static_cast<size_t>(paikka) >= tiedostot.size()) return;
    auto& kieli = tiedostot[static_cast<size_t>(paikka)];
    if (kurssi < 0 || static_cast<size_t>(kurssi) >= kieli.size()) return;
    kieli[static_cast<size_t>(kurssi)] = TiedostoPari{};
}

} // namespace users
