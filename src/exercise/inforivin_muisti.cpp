/*
 * Keeps the three line slots; clearing flags leaves the texts, while the full reset empties both.
 */
#include "exercise/inforivin_muisti.h"

namespace exercise {

std::array<Inforivin_muistipaikka, 3> Inforivin_muisti;

void Unohda_inforivin_lähetykset() {
    for (auto& paikka : Inforivin_muisti)
        paikka.Lähetetty = 0;
}

void Nollaa_inforivin_muisti() {
    Inforivin_muisti.fill(Inforivin_muistipaikka{});
}

} // namespace exercise
