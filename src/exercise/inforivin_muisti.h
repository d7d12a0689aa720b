#pragma once
// The last texts the shared info-line routines of the exercise windows sent,
// so that a text is sent again only when it changes or its flag is cleared.
#include <QString>

#include <array>
#include <cstdint>

namespace exercise {

struct Inforivin_muistipaikka {
    QString Teksti;
    std::int16_t Lähetetty = 0; // -1 sent
};

// Slots: 0 the result line, 1 the hint line, 2 the word hint.
extern std::array<Inforivin_muistipaikka, 3> Inforivin_muisti;

// Clears the three sent flags, so that each next text is sent again.
void Unohda_inforivin_lähetykset();
void Nollaa_inforivin_muisti();

} // namespace exercise
