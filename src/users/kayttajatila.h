#pragma once
// The learner logged in, the looks and the login: what lives for the whole run. A part of the
// program context (startup::Konteksti()), made at its first use and destroyed with the context or
// by the program's full reset.
#include "users/kayttajatiedosto.h"
#include "users/kirjautumismalli.h"
#include "users/olemukset.h"
#include "users/olemusasetukset.h"
#include "users/tasot.h"
#include "users/tunnus.h"

namespace users {

struct Käyttäjätila {
    // The logged-in learner's record.
    Käyttäjätietue NykyinenKäyttäjä{};
    // The data file being read or written.
    QString KäyttäjäTiedosto{};
    // -1 after the learner chose to quit at the login window.
    std::int16_t Lopetetaan = 0;
    // The learner logging in (or logged in) by the name typed, "Oletus" for the
    // default learner: the error log names them before any record does.
    QString Kirjautuva_nimi{};
    // True once a learner's record was loaded or made for the login: from then
    // on it is saved (the default learner's too, whose names may be empty).
    bool Oppilastiedot_käytössä = false;
    // The system's reason of the last failed write of a user file; empty after
    // a success.
    QString Käyttäjätiedoston_virheen_syy{};
    startup::Liitäntä<Kirjautumisen_jatko> Kirjautumisen_jatkaja{"users::Kirjautumisen_jatkaja"};
    startup::Liitäntä<Oppilastiedot_kirjautumiselle> Kirjautumisen_oppilastiedot{
        "users::Kirjautumisen_oppilastiedot"};
    // Entry lists; element 0 is always the empty entry.
    std::vector<OlemusPaketti> Taustakuvapaketit{1};
    std::vector<OlemusPaketti> Painikepalkkipaketit{1};
    std::vector<OlemusPaketti> Teemapaketit{1};
    std::array<Olemuspuu, 3> Olemuspuut{};
    // The current looks, one entry per kind.
    std::array<OlemusPaketti, 3> NykyisetOlemukset{};
    // Package paths of the current looks: the picture folder and the package file.
    QString TaustakuvaPaketti{};
    QString PainikepalkkiPaketti{};
    QString TeemaPaketti{};
    // The looks in use.
    Olemusasetukset_t Olemusasetukset{};
    // -1 for each level chosen, 0 otherwise.
    std::array<std::int16_t, 3> Tasot{};
    // Iteration count of new password hashes. Stored hashes carry their own.
    // The login window checks on every keystroke, so one check must stay well
    // under the time between two keys (about 80 ms at this count on a current
    // server core); current guidance asks for more where time allows.
    std::int32_t Salasanakierrokset = Oletuskierrokset;
};

// The part of the current context.
Käyttäjätila& Käyttäjien_tila();

// The changes other subsystems make to the part: the learner's record
// names its files, the learner logging in and the looks it read.
void Aseta_käyttäjätiedosto(const QString& polku);
void Aseta_kirjautuva_nimi(const QString& nimi);
void Merkitse_oppilastiedot_käyttöön(bool käytössä);
void Aseta_olemusasetukset(const Olemusasetukset_t& olemukset);
// Forgets the file pair of a language place (0..3) and course (0 the looks
// file): a name that could lead outside the register.
void Unohda_tiedostopari(int paikka, int kurssi);

} // namespace users
