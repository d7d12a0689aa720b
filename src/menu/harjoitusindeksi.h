#pragma once
// The lookups the menu builds when it loads: exercise number to position in
// the exercise table, and position to the menu path that leads to it.
#include <QString>

#include <cstdint>
#include <vector>

namespace menu {

// The most columns a path can open.
constexpr int Sarakkeita_enintään = 5;

void Luo_harjoitusindeksi();
void Luo_harjoituspolut();
// The position of an exercise number, 0 for a number outside the index.
std::int32_t Harjoituksen_paikka(std::int32_t numero);

// The code is one of the blank-separated codes of the list (Tasokoodit
// when the list is empty); tokens compare whole and exactly.
bool OnkoKoodiListassa(const QString& koodi, const QString& lista);

void Nollaa_harjoitusindeksi();

} // namespace menu
