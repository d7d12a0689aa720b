#include "exercise/aiheluettelo.h"

namespace exercise {

std::vector<Aihe> Aiheluettelo;
QString Poikkeussanat;

} // namespace exercise
