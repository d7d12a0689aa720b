#include "users/tasot.h"

namespace users {

std::array<std::int16_t, 3> Tasot{};

void Nollaa_tasot() {
    Tasot = {};
}

} // namespace users
