#include "exercise/olemustiedoston_suoja.h"

#include <optional>

namespace exercise {

namespace {
// The stored form of the looks in use when the file could not be read.
std::optional<QByteArray> lukemattomanAikaan;
} // namespace

void Olemustiedosto_lukematta(const users::Olemusasetukset_t& käytössä) {
    lukemattomanAikaan = users::Kirjoita_olemusasetukset(käytössä);
}

bool Olemustiedosto_säästetään(const users::Olemusasetukset_t& nyt) {
    return lukemattomanAikaan && *lukemattomanAikaan == users::Kirjoita_olemusasetukset(nyt);
}

void Olemustiedosto_omaksi() {
    lukemattomanAikaan.reset();
}

} // namespace exercise
