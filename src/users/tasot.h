#pragma once
// The learner's level choice: beginner, intermediate, advanced.
#include <QString>

#include <array>
#include <cstdint>

namespace users {

void Nollaa_tasot();

// The edition's default: levels 1 up to the course level on, the others off.
void Valitse_taso(int taso);
// Switches one level (1..3).
void Vaihda_taso(int indeksi);
// Brings back the default when no level is on; true when it did.
bool Tutki_tasot(int taso);
// The caption that says which levels are on.
QString Tasoteksti(const std::array<std::int16_t, 3>& tasot);

} // namespace users
