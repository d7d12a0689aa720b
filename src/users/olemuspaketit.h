#pragma once
// The packages of the chosen looks, each the picture folder followed by the
// package file; set when the learner's looks are chosen.
#include <QString>

namespace users {

extern QString TaustakuvaPaketti;    // menu background, ".PTZ"
extern QString PainikepalkkiPaketti; // button bar, ".PPZ"
extern QString TeemaPaketti;         // exercise theme, ".TTZ"

void Nollaa_olemuspaketit();

} // namespace users
