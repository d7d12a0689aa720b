#pragma once
// A looks file that could not be read at login (a read error, not damage)
// may still hold the learner's looks: the saves leave it as it is until the
// learner changes the looks.
#include "users/olemusasetukset.h"

namespace exercise {

// The looks file could not be read while these looks were in use.
void Olemustiedosto_lukematta(const users::Olemusasetukset_t& käytössä);
// True when a save must leave the looks file alone: it was not read, and the
// looks now are still those that were in use then.
bool Olemustiedosto_säästetään(const users::Olemusasetukset_t& nyt);
// The looks file was read or written: the saves write it again.
void Olemustiedosto_omaksi();

} // namespace exercise
