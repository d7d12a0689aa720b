#pragma once
// The learner's level choice: beginner, intermediate, advanced.
#include <array>
#include <cstdint>

namespace users {

// -1 for each level chosen, 0 otherwise.
extern std::array<std::int16_t, 3> Tasot;
void Nollaa_tasot();

} // namespace users
