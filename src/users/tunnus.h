#pragma once
// The user key that names a learner's user file, the shifted stored form of
// the name, and the salted password hash with its check.
#include <QString>

#include <cstdint>
#include <stdexcept>

namespace users {

// A name that no user key can be made of.
struct Kelvoton_nimi : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// The longest name (after trimming) that gets a key; the name field admits
// no more, and longer names could share a key with shorter ones.
constexpr int Nimen_enimmäispituus = 45;

// The 50-character user key of a name (case and outer blanks ignored).
// Throws Kelvoton_nimi for a name that is too long or holds a character
// other than A-Z, Å, Ä, Ö, blank or hyphen.
QString Laske_Tunnusluku(const QString& nimi);

// The fixed padding and name alphabet the key and the stored form use.
const QString& Nimen_täyte();
const QString& Nimen_aakkosto();

// The shifted stored form of a name (and of old passwords); blanks around
// the text do not count.
QString Sala_salasana(const QString& teksti);

constexpr std::int32_t Oletuskierrokset = 150000;
// Hash texts with a larger count are refused, so a tampered file cannot
// freeze the login: a check is made on every keystroke.
constexpr std::int32_t Suurin_kierrosmäärä = 2 * Oletuskierrokset;
void Nollaa_salasanakierrokset();

// "pbkdf2-sha256$<count>$<32 hex salt>$<64 hex key>" with a fresh salt.
QString Laske_salasanatiiviste(const QString& salasana);
// True when the password matches a hash text (constant-time compare of the key).
bool Tarkista_tiiviste(const QString& salasana, const QString& tiiviste);

// True when the typed name and password match the current user record; a
// match against the old stored form upgrades the record and stores it.
bool Tarkista_tunnukset(const QString& nimi, const QString& salasana);

} // namespace users
