/*
 * Holds the three package paths as globals and empties them together on request.
 */
#include "users/olemuspaketit.h"

namespace users {

QString TaustakuvaPaketti;
QString PainikepalkkiPaketti;
QString TeemaPaketti;

void Nollaa_olemuspaketit() {
    TaustakuvaPaketti.clear();
    PainikepalkkiPaketti.clear();
    TeemaPaketti.clear();
}

} // namespace users
