#pragma once
// Writes learners into a student register: the user file, the student
// record and the looks file, as the program stores them.
#include "exercise/oppilastiedot.h"
#include "users/kayttajatiedosto.h"
#include "users/olemusasetukset.h"

#include <QString>

namespace builder {

struct Oppija {
    QString nimi;
    QString salasana;
    // The older stored form of the password (shifted, not hashed).
    bool vanha_muoto = false;
    int kielipaikka = 2;
    int kurssi = 2;
    exercise::Oppilastietue tiedot;
    users::Olemusasetukset_t olemus;
};

// The register folder ends in a separator. Returns the user record written
// (its table plain) so callers can find the data files.
users::Käyttäjätietue Kirjoita_oppija(const QString& rekisteri, const Oppija& o);

} // namespace builder
